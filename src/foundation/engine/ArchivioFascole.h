#pragma once
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Schema.h"

namespace db {
class Database;
}

// The case-file archive: its schema, stated once here, its creation and the upgrade of
// archives written by earlier releases.

// The revision that SchemaArchivioFascole() describes: what a new archive records and what
// the upgrade brings an older one to.
inline const QString RevisioneArchivioCorrente = QStringLiteral("030104");

// The archive's ten tables at the current revision, in the order they are created.
const std::vector<db::Table>& SchemaArchivioFascole();

// The archive's indexes besides the tables' keys, as statements that make each one unless it
// is there: the fee items of a document by its identifier (a reprint, a cancel, the check that
// an identifier is free) and by the number and year it holds (the check that no document of
// the year bears a number). Indexes change nothing of what the archive holds: every release
// reads an archive with or without them.
const std::vector<std::string>& IndiciArchivioFascole();

// The table of the documents issued, which an archive holds besides the ten tables of its
// revision: one row for each document an issue committed, whatever its lines bill, keyed by the
// client code and the document's `idfattura`, so that a client has one document of each
// identifier; with the document letter and the registration part of its file name ("00000"
// when it was not posted), and the identity of the issue (ColonnaEmissione). It is made, with
// its index on the number and year the identifier holds, unless it is there
// (IstruzioniDocumentiEmessi): by the creation of an archive and by the upgrade at every start,
// so that an archive written by an earlier release gets it. Like the indexes it changes nothing
// of the tables of the revision: every release reads an archive with or without it.
const db::Table& TabellaDocumentiEmessi();
const std::vector<std::string>& IstruzioniDocumentiEmessi();

// The column of the table of the documents issued that says whether the document billed fee
// items (yes/no, no by default): the table made by an earlier release lacks it.
db::Column ColonnaCompetenzeFatturate();
// The column of the table of the documents issued that holds the identity of the issue that
// committed the document: a number drawn at random by each issue, which its print database and
// stored copy carry too, so that a file is told from the file of another issue of the same name
// (a document cancelled, and issued again under the same case file, date and number). Null or
// empty in a record written by an earlier release.
constexpr int LunghezzaEmissione = 10;
db::Column ColonnaEmissione();
// The condition, on a row of `DocumentiEmessi` named by the table's name, that a fee item still
// carries the record's identifier.
extern const char* const CompetenzeDelDocumentoEmesso;
// Adds the columns to the table of the documents issued that lacks them, in one write
// transaction: whether the document billed fee items, with the column's default for the rows an
// earlier release writes (a record whose fee items carry its identifier is of a document that
// billed them; any other is taken for a document of typed lines); and the identity of the
// issue, empty in the records there. Nothing is written when both are there. Throws db::DbError.
void CompletaDocumentiEmessi(db::Database& archivio);

// One column of one table, as an upgrade step adds or drops it.
struct ColonnaArchivio {
    std::string tabella;
    db::Column colonna;
};

// One step of the revision chain: the changes that bring an archive from revision `da` to
// revision `a`. Its columns are added at the end of their tables in this order, then its
// data are converted, then the columns it drops (each one an earlier step added) go.
struct PassoRevisione {
    QString da;
    QString a;
    std::vector<ColonnaArchivio> aggiunte;
    std::vector<ColonnaArchivio> tolte;
    std::function<void(db::Database&)> conversione;  // empty when the data stay as they are
};

// The chain from the oldest known revision to RevisioneArchivioCorrente, in order.
const std::vector<PassoRevisione>& PassiRevisioneArchivio();

// Whether something stands at the archive's path `Percorso` (as the program stores it): an empty
// file does not count (sys::IsNameReservation). It is what a creation stopped between reserving
// the archive's name and renaming the archive onto it left, where names are taken by a
// reservation; no archive is ever an empty file, and a new archive takes its place.
bool ArchivioPresente(const QString& Percorso);

// The same rule for an archive the program opens but never creates (the accounting archive, the
// companies list): a file at `Percorso` that is empty is refused with db::DbError 3343, the
// error of a file that is no database, naming the file and that it is empty. Opened as it is,
// it would read as an archive of no tables, and fail at each look-up on a table it lacks.
// Nothing when no file is there: the opening says so.
void RifiutaArchivioVuoto(const QString& Percorso);

// Creates a new, empty archive at `Percorso`, all or nothing: it is
// built under another name (NomeArchivioInCostruzione) and given its own name only when
// complete, so that a failure, or the program stopped half-way, leaves no archive rather
// than half of one that would stop every later start. When a statement fails the file being
// built is removed. An archive that appeared under the name meanwhile (another workstation
// made it) is kept, and this one is given up with the error 3204; an empty file under the name
// (ArchivioPresente) is no archive, and the new one takes its place, unless it is the name
// another workstation has just reserved for the archive it is renaming there
// (sys::RemoveNameReservation): this one is then given up with the error 3204 as well. The
// program's session is closed first: it must not stay on a file that the new one replaces.
// Failures go to the error handler. True when this call made the archive.
bool DefinizioneDataBase(const QString& Percorso);
// The same at AmbienteLavoro().PathArchivioFascole, the archive the configuration names.
void DefinizioneDataBase();

// The name under which the archive `Percorso` is built: beside it, named after this computer
// and this process (sys::TemporaryName), so that no two workstations ever build on the same
// file. A creation removes the files of such names (and their journals) that a process of this
// computer no longer running left beside `Percorso`.
QString NomeArchivioInCostruzione(const QString& Percorso);

// Brings the case-file archive reached through `archivio` (the session) to
// RevisioneArchivioCorrente one step at a time, each step with its revision write in one
// transaction, then adds the table of the documents issued (IstruzioniDocumentiEmessi, then
// CompletaDocumentiEmessi) and the indexes (IndiciArchivioFascole) it lacks. The table of the
// documents issued is no step of the chain: it is made whatever the revision table says. An empty
// revision table or a revision outside the chain is reported, and the tables of the revision are
// left as they are. A revision table that cannot be read because the archive has lost it (one
// dropped) goes to the error handler: left, the indexes are not made; skipped, the archive keeps
// its revision and the indexes are made.
//
// True when the archive was read and the table of the documents issued is there: the archive at
// the current revision, or one whose revision is reported as above. False when the archive could
// not be read (a lock or a damaged file, however answered: nothing more is tried on it), when a
// step was left, or when the table of the documents issued could not be made. An index that
// could not be made only slows the look-ups and changes nothing of the answer.
bool VerificaRevisioneDb(db::Database& archivio);

#pragma once
#include <QString>
#include <optional>
#include <string>

#include "invoice/engine/DocumentiNumerati.h"
#include "invoice/engine/Ristampa.h"

namespace db {
class Database;
}

// The documents the case-file archive knows as issued: the one place that says whether a
// document exists. Every issue records its document in the table `DocumentiEmessi`
// (TabellaDocumentiEmessi) in the transaction that commits it, whatever its lines bill: a
// credit note of lines typed on the tab bills no fee item, and is a document all the same. A
// cancel forgets the record in the transaction that makes the fee items billable again
// (AnnullamentoNellArchivio). A document issued before documents were recorded is known by
// the fee items that carry its `idfattura`.
//
// An earlier release that knows nothing of the records cancels a document its own way: the fee
// items are billable again and the stored copy goes, the record stays. So a record says whether
// its document billed fee items (`competenzefatturate`, written by the issue once they are
// marked): one that did, none of which carries its identifier any more, stands for a document
// cancelled elsewhere (DocumentoAnnotatoInVigore), unless its stored copy is still there, which
// counts by itself. Such a record stands for nothing, and the next issue of its identifier
// replaces it. A record of typed lines billed none, and stands whether or not a copy was kept.
//
// A cancel gives the document's number back: issued again on the same case file and date, a
// document has the identifier, and its file the name, of the one cancelled. So each issue draws
// an identity of its own (NuovaEmissione), which its record and its print database, and the
// stored copy made of it, all carry: a file is of the document the archive records only when it
// carries the record's identity (FileDellEmissione). Records and files written by an earlier
// release carry none (""), and go together by their name; so does a file whose header cannot be
// read.

// The condition, on a row of `DocumentiEmessi` named by the table's name, that the record still
// stands for its document: it billed no fee item, or a fee item still carries its identifier
// (CompetenzeDelDocumentoEmesso).
const std::string& DocumentoAnnotatoInVigore();

// A document the archive knows.
struct DocumentoEsistente {
    DocumentoNumerato Documento;  // its letter "" when only its fee items tell of it
    QString Registrazione;        // the registration part of its file name, "00000" when not posted
    bool Annotato = false;        // recorded by its issue; else known by its fee items only
    QString Emissione;            // the identity of its issue; "" when an earlier release issued it
};

// The identity of a new issue: a whole number above 0 drawn at random, in figures (no longer
// than LunghezzaEmissione), which a print database holds in its header.
QString NuovaEmissione();

// Whether the print database or stored copy at `path` is of the issue `emissione` (the identity
// a record holds, "" for a record an earlier release wrote): the one rule by which a file is
// taken for a document's, reading the identity the file carries (EmissioneArchivioStampa). The
// same identity ("" for both: written by an earlier release); or a file whose header cannot be
// read (damaged, or held by another program at that moment): its name alone tells, and it is
// taken for the issue's.
bool FileDellEmissione(const QString& path, const QString& emissione);

// Records the document of client `cliente` with identifier `idfattura`, letter `lettera`,
// registration part `registrazione` and the identity of its issue `emissione`, as billing no fee
// item yet, in the caller's transaction; a record of that identifier that no longer stands (a
// document cancelled elsewhere) is replaced. False, writing nothing, when the client has a
// document recorded under that identifier that stands (another workstation's issue of the same
// case file, date and number committed first). Throws db::DbError.
bool AnnotazioneDocumentoEmesso(db::Database& archivio, const QString& cliente, const QString& idfattura,
                                const QString& lettera, const QString& registrazione, const QString& emissione);

// The identity of the issue that the record of client `cliente`'s document `idfattura` holds,
// whether the record stands or not: "" when there is no record, or an earlier release wrote it.
// Throws db::DbError.
QString EmissioneAnnotata(db::Database& archivio, const QString& cliente, const QString& idfattura);

// The recorded document of client `cliente` with identifier `idfattura` billed fee items: the
// issue says so, in its transaction, once it has marked them. Throws db::DbError.
void AnnotazioneCompetenzeFatturate(db::Database& archivio, const QString& cliente, const QString& idfattura);

// The document of client `cliente` that bears `idfattura`: its record while it stands, or else
// the fee items that carry the identifier. Nothing when there is none. Throws db::DbError.
std::optional<DocumentoEsistente> DocumentoConIdFattura(db::Database& archivio, const QString& cliente,
                                                        const QString& idfattura);

// The document that exists of the file at `path`, named after `documento` (a stored copy or a
// print database, its name read as a document of client `codiceCliente`): one recorded with that
// letter and registration number, the file being of the issue recorded (FileDellEmissione: the
// file of a document cancelled elsewhere is of none, and so is the file of one cancelled and then
// issued again under its name), or one known by its fee items, which an earlier release issued.
// Nothing when there is none. Throws db::DbError.
std::optional<DocumentoEsistente> DocumentoDelFile(db::Database& archivio, const DocumentoArchiviato& documento,
                                                   const QString& codiceCliente, const QString& path);

// A file of a document that exists, with the client its fee items belong to.
struct DocumentoDiUnFile {
    DocumentoArchiviato Documento;  // the document, as the file's name tells it
    QString CodiceCliente;          // the client code, as the user writes it
    QString Emissione;              // the identity of its issue as recorded; "" when an earlier release issued it
};

// The document that exists (DocumentoDelFile) of the file at `path`, under the name `nome` (a
// stored copy or a print database; `path` may be a temporary name of it): the one place that
// says which document a file is. The name is read as the link to the accounting archive writes it
// (`collegato`) and, failing that, as it is written the other way: a document issued before the
// link was switched on or off is found all the same. Nothing when the file is of no document that
// exists. Throws db::DbError.
std::optional<DocumentoDiUnFile> DocumentoDelNome(db::Database& archivio, const QString& nome, bool collegato,
                                                  const QString& path);

// Whether the stored copy named after `documento` is listed as a document of client
// `codiceCliente`: every stored copy stands for the document it was made of (one of typed
// lines issued by an earlier release has neither record nor fee items, yet counts for its
// number and can be reprinted and cancelled), but one named after an identifier that the
// archive records for another document (another letter or registration). Throws db::DbError.
bool CopiaDiUnDocumento(db::Database& archivio, const DocumentoArchiviato& documento, const QString& codiceCliente);

// The cancel's middle step: the document of client `codiceCliente` with identifier `idfattura`
// whose issue has the identity `emissione` (EmissioneAnnotata when it was listed) is forgotten
// and its fee items are billable again (not invoiced, no `idfattura`), all in one transaction.
// Returns how many fee items. Nothing, changing nothing, when the archive records the identifier
// for another issue, or no longer records the issue: the document was cancelled elsewhere (and
// perhaps issued again). Throws db::DbError.
std::optional<int> AnnullamentoNellArchivio(db::Database& archivio, const QString& codiceCliente,
                                            const QString& idfattura, const QString& emissione);

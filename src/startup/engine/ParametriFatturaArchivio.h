#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/engine/RigaLetta.h"

class Procedura;
struct ParametriFatturaRec;
namespace db {
class Database;
}

// The financial years a company's folder offers: characters 7 to 10 of the name of each
// accounting archive ("00007_2003.mdb" gives 2003), in name order, each year once; the
// package's "filc" archive is no year.
QStringList EserciziDaArchivi(const QString& cartellaDitta);

// The folder of the company `acronimo` in the companies list `pathDitte`, its "Dove"
// followed by its "Acronimo"; `cartella` stays empty when the list has no such company.
// Statements run under `proc`; false when the procedure was left.
bool CartellaDitta(Procedura& proc, const QString& pathDitte, const QString& acronimo,
                   std::optional<QString>& cartella);

// The invoicing parameters the office shares, in the single AmbienteFascola row of the
// case-file archive: the row's id and the columns the parameters dialog writes, as
// CONTINUA spells them. The date and number of the document being issued are each
// workstation's own and have no column; the notes are the notes dialog's.
const FormaRiga& FormaParametri();

// The parameters row as read (FormaParametri); nothing when the archive held none.
using RigaParametri = std::optional<ValoriLetti>;

// The parameters row as stored now: the first, as the start-up reads it. Throws db::DbError.
RigaParametri LetturaRigaParametri(db::Database& archivio);

// A column of the parameters row, by its name (compared without regard to case).
using ColonnaParametri = std::function<db::Value(const char* colonna)>;
// The columns of a row read as FormaParametri.
ColonnaParametri ColonnaDellaRiga(const ValoriLetti& riga);

// The statements that take the office's parameters from the parameters row into `p`, one per
// field, in the order of the fields: linked, and with the row's year and register not Null, the
// company, year, register, detail rows and posting as stored, otherwise their defaults; the
// numbering mode; then `dopoNumerazione`, when given; then stamp duty, withholdings, copy,
// preview and header lines, a Null text taking its default. The date and number of the document
// being issued are left as they are. Each statement may raise db::DbError (a Null company in a
// linked row is error 94), to be run under the caller's procedure.
std::vector<std::function<void()>> LetturaParametriUfficio(const ColonnaParametri& colonna, bool collegato,
                                                           ParametriFatturaRec& p,
                                                           const std::function<void()>& dopoNumerazione = {});

// Whether the office's documents print the headings above their lines (the case file's and
// the titles of its tasks and jobs): as the parameters choose (`scelta`, asked only then) where
// they hold the office's accounting choices (`contabili`: linked, with a year and a register);
// an office not linked always prints them, whatever its row or the dialog's box says. The start
// and CONTINUA of the parameters both put it in force through here.
bool DettaglioFascolaInVigore(bool contabili, const std::function<bool()>& scelta);

// Writes the parameters `p` into the parameters row as the dialog read it (`letta`), in one
// write transaction, so that a change another workstation stored since is never written over:
// then nothing is written and the error is 3197 (changed, or a row stored where none was read)
// or 3167 (deleted), through the handler of `proc`. A new row gets empty notes; the notes of an
// existing one are left as they are. On success `letta` holds the row as stored. False when the
// procedure was left.
bool MemorizzaParametriFattura(db::Database& archivio, Procedura& proc, RigaParametri& letta,
                               const ParametriFatturaRec& p);

#pragma once
#include <QString>

#include "invoice/engine/RigheFattura.h"

namespace db {
class Database;
}

// The fee items a document bills: each gets the document's identifier `idfattura` and is
// marked invoiced, so that no later selection offers it again; the reprint form's cancel finds
// them again by client and `idfattura`.

// The document's identifier, fifteen characters read by position everywhere:
//   1-4   the case number, zero-padded on the left ("7" gives "0007"; a longer one keeps its
//         last four characters);
//   5-10  the document date as yymmdd, or "NoData" when `dataFattura` is no date;
//   11-15 the document number without the blanks around it, zero-padded to five characters
//         on the left, or its last five characters when longer ("12 A" gives "012 A").
// Case "0007", date 15/01/2004 and number "12" give "000704011500012".
QString IdFattura(const QString& npra, const QString& dataFattura, const QString& numeroDocumento);
// Characters 11-15 of the identifier of a document numbered `numeroDocumento`.
QString NumeroInIdFattura(const QString& numeroDocumento);

// True when some fee item of `cliente` carries `idfattura`: a document with that identifier
// billed them. Throws db::DbError.
bool CompetenzeConIdFattura(db::Database& archivio, const QString& cliente, const QString& idfattura);

// How the fee items of a document's lines stand against what the selection read of them
// (RigaFattura::Letti), one count per line of a fee item that is no longer as read.
struct CompetenzeCambiate {
    int Fatturate = 0;   // billed since by another document
    int Corrette = 0;    // changed since in any other way
    int Cancellate = 0;  // no longer stored
    bool nessuna() const { return Fatturate == 0 && Corrette == 0 && Cancellate == 0; }
};

// Whether the selection is still what is stored: each line that came from a fee item
// (RigaFattura::DaCompetenza) is compared with its item as the selection read it, every stored
// value exactly (StatoDellaRigaLetta) but the identifier of a document, which a cancel empties:
// a billed item tells by its mark; a line typed on the tab is compared with nothing. The
// issue asks it inside its write transaction before it writes anything, so that no other
// workstation can change an item between the answer and the marks. std::logic_error for a line
// of a fee item that carries no values read. Throws db::DbError.
CompetenzeCambiate CompetenzeCambiateDopoLaSelezione(db::Database& archivio, const TabellaRigheFattura& righe);

struct EsitoFatturazioneCompetenze {
    int Fatturate = 0;  // items marked
};

// Marks the fee item of every line that came from one (RigaFattura::DaCompetenza) invoiced with
// `idfattura`, in `competenze` of the case-file archive reached through `archivio` (inside the
// caller's transaction when there is one); a line typed on the tab marks none, and no fee item
// refuses it. The items are those CompetenzeCambiateDopoLaSelezione found as read, in the same
// transaction: the marks go over nothing another document or workstation wrote. Throws
// db::DbError.
EsitoFatturazioneCompetenze FatturazioneCompetenze(db::Database& archivio, const TabellaRigheFattura& righe,
                                                   const QString& idfattura);

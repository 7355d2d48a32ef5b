#pragma once
#include <QString>
#include <string>

namespace db {
class Database;
}

// Look-ups of clients and accounts in the linked accounting archive, or, for the client
// data, in the program's own client registry when the link is off. Each runs on `archivio`:
// the session (both archives), or a connection to the one archive the look-up reads.

// Fills DatiClienteFattura() (all but Nome) with the address, VAT number and tax code of
// the client `CodiceCliente`: from the accounting archive's `anagrafe` when linked, from
// `mpxanagrafe` of the case-file archive otherwise. A client in neither gives empty fields.
// The client is always taken as subject to VAT, without an exemption reason. True when the
// data were read whole; when a statement failed and the error handler's answer left it or
// skipped it, the fields are emptied (SvuotaDatiClienteFattura), never left with what they
// held of the client shown before, and the answer is false.
bool LetturaDatiCliente(db::Database& archivio, const QString& CodiceCliente);

// The SQL condition that `colonna` holds the name given as the condition's one parameter, a
// name as a user types it: the blanks around either text are no part of the name, and case
// does not count. Accounts and clients are looked up by their names so.
std::string StessoNome(const std::string& colonna);

// The code of the postable account named `DescrizioneConto` (StessoNome; headings never), or ""
// when there is none or the link is off.
QString LetturaDescrizionePianoDeiConti(db::Database& archivio, const QString& DescrizioneConto);

// The name of the account `CodiceConto` (headings too); "" when the link is off or the code
// names no account (NessunConto), and "" after the message "inserire un codice esistente"
// when the code does not exist.
QString LetturaPdC(db::Database& archivio, const QString& CodiceConto);

#pragma once
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "platform/system/ComboRow.h"

namespace db {
class Database;
}

// The clients of the case files: the clients of the accounting archive's chart while the link is
// on (ClientiContabili.h), the program's own registry `mpxanagrafe` otherwise. Every look-up runs
// on the session it is given (the accounting archive attached to it while linked) and throws
// db::DbError; the caller runs it under its own error-handler text.

// The name a case file's client is shown with when it cannot be read (no client of its code, or
// the clients could not be read): "??? Cliente non definito in contabilità ???" while linked,
// "??? Cliente non definito in archivio ???" otherwise.
QString NomeClienteNonDefinito(bool collegato);
// Whether `nome` is that name, linked or not: the name of no client, which no document bears.
bool NomeClienteNonLetto(const QString& nome);

// A client as a window chose it by its name: its code, and its name as the archive gave it
// then (the name typed may differ from it in case).
struct ClienteScelto {
    QString codice;
    QString nome;
};

// The first client named `nome` (StessoNome: blanks around a name are no part of it), with its
// name as stored; nothing when no client has that name.
std::optional<ClienteScelto> ClienteDelNome(db::Database& archivio, const QString& nome);

// The name of the client `codice`: the account's description when linked, the registry's
// `ragione` otherwise; nothing when there is no such client.
std::optional<QString> NomeDelCliente(db::Database& archivio, const QString& codice);
// The same with the link given, for work that carries its own (the document being issued, a
// stored document read by its name, which tells how it was issued).
std::optional<QString> NomeDelCliente(db::Database& archivio, const QString& codice, bool collegato);

// Raises db::DbError 3167 unless `codice` still names the client a window chose, the one it
// read then as `nome` (ClienteDelNome): a client deleted since, or another client given its
// code since, is refused alike; so is, linked or not, a client renamed meanwhile, which the
// archive cannot tell from another one. Asked inside the write transaction of what is stored
// under a client (a new case file, a client's billing parameters), before anything is written,
// so that the answer holds until the commit: the rows would otherwise go, with their fixed
// items, to a client the user never saw.
void VerificaCliente(db::Database& archivio, const QString& codice, const QString& nome);

// The names of the clients `codici` in one query, by code; codes of no client are missing.
QHash<QString, QString> NomiDeiClienti(db::Database& archivio, const std::vector<QString>& codici);

// The names offered in the client-name box, alphabetically (when linked the postable client
// accounts only, never the headings ending in ".0000").
std::vector<ui::ComboRow> ElencoClienti(db::Database& archivio);

// The codes of the clients, in code order, with the link given (the reprint form's client box).
std::vector<ui::ComboRow> ElencoCodiciClienti(db::Database& archivio, bool collegato);

// The catalogue's element codes, in order, for the fee-element search criterion.
std::vector<ui::ComboRow> ElencoElementi(db::Database& archivio);

#pragma once
#include <QString>
#include <optional>
#include <string>

namespace db {
class Database;
}

// The clients of the linked accounting archive: the accounts of its chart (`pianodeiconti`) of
// nature "C", never a heading (a code ending in ".0000"). This rule alone tells whether a code
// or a name is a client of the chart, wherever the program asks it: the client chosen for a
// case file and the name shown for it, the client tree, the client parameters, the document
// issued and the reprint form's client box; so a client a document is issued to is one the
// reprint form reaches, to reprint or cancel it.

// The condition a row of `pianodeiconti` meets when it is a client, on the bare names of its
// columns, for the queries that list, find or join clients.
inline const std::string CondizioneClienteContabile = "natura = 'C' AND codice NOT LIKE '%.0000'";

// The name of the client `codice` of the chart reached through `archivio` (the session, with
// the accounting archive attached, or that archive itself): its description, "" when it has
// none; nothing when the chart holds no client of that code. Throws db::DbError.
std::optional<QString> NomeClienteContabile(db::Database& archivio, const QString& codice);

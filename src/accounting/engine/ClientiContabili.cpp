/*
 * Looks up a client's description in the chart under CondizioneClienteContabile; when a code
 * repeats, the earliest row by rowid is taken.
 */
#include "accounting/engine/ClientiContabili.h"

#include "platform/db/Database.h"

std::optional<QString> NomeClienteContabile(db::Database& archivio, const QString& codice) {
    db::Statement st(archivio,
                     "SELECT descrizione FROM pianodeiconti WHERE codice = ? AND " + CondizioneClienteContabile +
                         " ORDER BY rowid LIMIT 1",
                     {codice});
    if (!st.step()) return std::nullopt;
    return st.column(0).textOr(QString());
}

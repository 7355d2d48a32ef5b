/*
 * Checks one level at a time that the case file, and then the task and the job a row is added
 * under, are still stored, and throws at the first level that is missing.
 */
#include "casefiles/engine/Appartenenza.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace {

// An empty number and "0000" both mean no task or job, so that level is not checked.
bool nessuno(const QString& numero) { return numero.isEmpty() || numero == QStringLiteral("0000"); }

void richiesto(db::Database& archivio, const std::string& sql, const db::Params& chiave) {
    if (archivio.scalar(sql, chiave).isNull()) throw db::err::recordDeleted();
}

}  // namespace

void VerificaAppartenenza(db::Database& archivio, const QString& cliente, const QString& npra, const QString& ntask,
                          const QString& njob) {
    richiesto(archivio, "SELECT 1 FROM fascola WHERE cliente = ? AND npra = ?", {cliente, npra});
    if (!nessuno(ntask))
        richiesto(archivio, "SELECT 1 FROM task WHERE cliente = ? AND npra = ? AND ntask = ?", {cliente, npra, ntask});
    if (!nessuno(njob))
        richiesto(archivio, "SELECT 1 FROM job WHERE cliente = ? AND npra = ? AND ntask = ? AND njob = ?",
                  {cliente, npra, ntask, njob});
}

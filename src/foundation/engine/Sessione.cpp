#include "foundation/engine/Sessione.h"

#include <optional>
#include <stdexcept>

#include "foundation/engine/Ambiente.h"
#include "foundation/engine/ArchivioFascole.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/SchemaContabile.h"
#include "platform/db/Schema.h"

Sessione::Sessione(const QString& pathFascole, const QString& pathContabile)
    : db_(db::Database::open(pathFascole.toStdString())), pathFascole_(pathFascole) {
    if (!pathContabile.isEmpty()) collega(pathContabile);
}

void Sessione::collega(const QString& pathContabile) {
    if (pathContabile == pathContabile_ && !vuoto_) return;
    if (!pathContabile_.isEmpty() || vuoto_) {
        db_->detach(SchemaContabile);
        pathContabile_.clear();
        vuoto_ = false;
    }
    if (pathContabile.isEmpty()) return;
    RifiutaArchivioVuoto(pathContabile);
    db_->attach(pathContabile.toStdString(), SchemaContabile);
    pathContabile_ = pathContabile;
}

void Sessione::collegaVuoto(const QString& pathSostituito) {
    collega({});
    db_->attachInMemory(SchemaContabile);
    vuoto_ = true;
    pathSostituito_ = pathSostituito;
    for (const db::Table& tabella : SchemaArchivioContabile())
        db_->execute(db::createTableSql(tabella, false, SchemaContabile));
}

namespace {

std::unique_ptr<Sessione> gSessione;
// Why the accounting archive wanted is not attached; empty while it is (or none is wanted).
std::optional<db::DbError> gMancaContabile;

QString ContabileVoluto() {
    const AmbienteLavoroRec& a = AmbienteLavoro();
    return a.CollegatoContabilita ? a.PathArchivioContabile : QString();
}

}  // namespace

Connessione ArchivioInUso() {
    // No archive to open: the start has said so, and that nothing can be done until the next one.
    if (SenzaArchivio())
        throw RifiutoGiaDetto(db::err::FileNotFound, "Archivio delle fascole non indicato: il file di configurazione "
                                                     "non è stato letto.");
    const QString& fascole = AmbienteLavoro().PathArchivioFascole;
    const QString contabile = ContabileVoluto();
    if (gSessione && gSessione->pathFascole() != fascole) {
        if (gSessione->db().inTransaction())
            throw std::logic_error("the case-file archive changed inside a transaction");
        gSessione.reset();
    }
    if (!gSessione) {
        gSessione = std::make_unique<Sessione>(fascole);
        gMancaContabile.reset();
    }
    const bool collegato = AmbienteLavoro().CollegatoContabilita;
    // What stands in for a missing accounting archive stays until the next start or another
    // archive is wanted: the user was told once that it is missing.
    const bool sostituito = collegato && gSessione->vuoto() && gSessione->pathSostituito() == contabile;
    if (sostituito && SoloConsultazione()) return gSessione->connessione();
    if (gSessione->pathContabile() != contabile || gSessione->vuoto()) {
        if (gSessione->db().inTransaction())
            throw std::logic_error("the accounting archive changed inside a transaction");
        try {
            gSessione->collega(contabile);
            gMancaContabile.reset();
        } catch (const db::DbError& e) {
            gMancaContabile = e;
        }
    }
    if (collegato && gSessione->pathContabile().isEmpty() && SoloConsultazione() && !gSessione->db().inTransaction())
        gSessione->collegaVuoto(contabile);
    return gSessione->connessione();
}

Connessione ArchivioInUso(Procedura& proc) {
    Connessione archivio;
    proc.essenziale([&] { archivio = ArchivioInUso(); });
    return archivio;
}

namespace {

// The session with the accounting archive wanted attached; `consultazione`: or the empty one
// that stands in for it after a start not read whole.
Connessione ArchivioContabile(bool consultazione) {
    Connessione sessione = ArchivioInUso();
    const bool sostituito = consultazione && gSessione->vuoto();
    if (!sostituito && gSessione->pathContabile() != ContabileVoluto())
        throw gMancaContabile.value_or(db::DbError(db::err::FileNotFound, "Archivio contabile non collegato."));
    return sessione;
}

}  // namespace

Connessione ArchivioContabileInUso() { return ArchivioContabile(false); }

Connessione ArchivioContabileInUso(Procedura& proc) {
    Connessione archivio;
    proc.essenziale([&] { archivio = ArchivioContabile(false); });
    return archivio;
}

Connessione ArchivioContabileDaConsultare(Procedura& proc) {
    Connessione archivio;
    proc.essenziale([&] { archivio = ArchivioContabile(true); });
    return archivio;
}

void ChiudiSessione() {
    gSessione.reset();
    gMancaContabile.reset();
}

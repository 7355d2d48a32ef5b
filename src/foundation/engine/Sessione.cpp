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

void Sessione::collegaVuoto() {
    collega({});
    db_->attachInMemory(SchemaContabile);
    vuoto_ = true;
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

// The session on the case-file archive the configuration names: opened at first use, and
// again when another archive is named.
void ApriSessione() {
    const QString& fascole = AmbienteLavoro().PathArchivioFascole;
    if (gSessione && gSessione->pathFascole() != fascole) {
        if (gSessione->db().inTransaction())
            throw std::logic_error("the case-file archive changed inside a transaction");
        gSessione.reset();
    }
    if (!gSessione) {
        gSessione = std::make_unique<Sessione>(fascole);
        gMancaContabile.reset();
    }
}

// Attaches the accounting archive `contabile` (empty: none) in place of what the session
// has: db::DbError, kept as the reason it is missing, when it cannot be.
void CollegaContabile(const QString& contabile) {
    if (gSessione->db().inTransaction()) throw std::logic_error("the accounting archive changed inside a transaction");
    try {
        gSessione->collega(contabile);
        gMancaContabile.reset();
    } catch (const db::DbError& e) {
        gMancaContabile = e;
        throw;
    }
}

}  // namespace

Connessione ArchivioInUso() {
    // No archive to open: the start has said so, and that nothing can be done until the next one.
    if (SenzaArchivio())
        throw RifiutoGiaDetto(db::err::FileNotFound, "Archivio delle fascole non indicato: il file di configurazione "
                                                     "non è stato letto.");
    ApriSessione();
    // What stands in for an accounting archive the start could not read stays until a way back
    // reads it again: the user was told once that it is missing, and no look-up of the display
    // finds it there now and not a moment later.
    if (ArchivioContabileNonLetto()) {
        if (!gSessione->vuoto() && !gSessione->db().inTransaction()) gSessione->collegaVuoto();
        return gSessione->connessione();
    }
    const QString contabile = ContabileVoluto();
    if (gSessione->pathContabile() != contabile || gSessione->vuoto()) {
        try {
            CollegaContabile(contabile);
        } catch (const db::DbError&) {
            // Kept: told by the use that needs the archive.
        }
    }
    return gSessione->connessione();
}

Connessione ArchivioInUso(Procedura& proc) {
    Connessione archivio;
    proc.essenziale([&] { archivio = ArchivioInUso(); });
    return archivio;
}

Connessione ArchivioContabileInUso() {
    Connessione sessione = ArchivioInUso();
    if (ArchivioContabileNonLetto())
        throw db::DbError(db::err::FileNotFound, MessaggioAvvioIncompleto().toStdString());
    if (gSessione->pathContabile() != ContabileVoluto())
        throw gMancaContabile.value_or(db::DbError(db::err::FileNotFound, "Archivio contabile non collegato."));
    return sessione;
}

namespace {

enum class Rifiuto { Detto, Taciuto };

// The session for a use of the accounting archive, as a statement of `proc`; after a start
// that could not read that archive, nothing, the user told why or not.
Connessione ArchivioContabile(Procedura& proc, Rifiuto rifiuto) {
    Connessione archivio;
    bool nonLetto = false;
    if (!proc.essenziale([&] {
            archivio = ArchivioInUso();
            nonLetto = ArchivioContabileNonLetto();
            if (!nonLetto) archivio = ArchivioContabileInUso();
        }))
        return {};
    if (!nonLetto) return archivio;
    if (rifiuto == Rifiuto::Detto) MostraAvvioIncompleto();
    return {};
}

}  // namespace

Connessione ArchivioContabileInUso(Procedura& proc) { return ArchivioContabile(proc, Rifiuto::Detto); }

Connessione ArchivioContabileSeLetto(Procedura& proc) { return ArchivioContabile(proc, Rifiuto::Taciuto); }

std::vector<ui::ComboRow> ElencoContabile(const QString& descrizione,
                                          const std::function<std::vector<ui::ComboRow>(db::Database&)>& leggi) {
    std::vector<ui::ComboRow> righe;
    Procedura proc(descrizione);
    if (const Connessione archivio = ArchivioContabileSeLetto(proc)) proc.esegui([&] { righe = leggi(*archivio); });
    return righe;
}

std::vector<ui::ComboRow> ElencoArchivioFascole(const QString& descrizione,
                                                const std::function<std::vector<ui::ComboRow>(db::Database&)>& leggi) {
    std::vector<ui::ComboRow> righe;
    Procedura proc(descrizione);
    proc.esegui([&] { righe = leggi(*ArchivioInUso()); });
    return righe;
}

Connessione ArchivioContabileDaConsultare(Procedura& proc) {
    Connessione archivio;
    proc.essenziale([&] {
        archivio = ArchivioInUso();
        if (!ArchivioContabileNonLetto()) archivio = ArchivioContabileInUso();
    });
    return archivio;
}

Connessione ArchivioContabileRiletto(Procedura& proc) {
    Connessione archivio;
    proc.essenziale([&] {
        ApriSessione();
        const QString contabile = ContabileVoluto();
        // Whatever stood in for it, or kept it away at the last attempt, is let go: the file
        // is opened now, and an error is one of now.
        if (gSessione->pathContabile() != contabile || gSessione->vuoto()) CollegaContabile(contabile);
        archivio = gSessione->connessione();
    });
    return archivio;
}

void ChiudiSessione() {
    gSessione.reset();
    gMancaContabile.reset();
}

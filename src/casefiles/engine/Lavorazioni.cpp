/*
 * Maps job rows to Lavorazione values and back through the same numbered-item helpers the tasks
 * use, with a four-column key ending in njob and five data columns. A job is numbered within its
 * task, so reads and additions pass cliente, npra and ntask as the parent key, and the helpers
 * supply or match njob.
 */
#include "casefiles/engine/Lavorazioni.h"

#include "casefiles/engine/Appartenenza.h"
#include "casefiles/engine/VociNumerate.h"
#include "platform/db/Database.h"

namespace {

const FormaRiga& forma() {
    static const FormaRiga f{
        "job", {"cliente", "npra", "ntask", "njob"}, {"tipo", "descrizione", "data", "idpuntatore", "puntatore"}};
    return f;
}

// Column positions in the values read: the key columns first, then the data columns in forma()'s
// order.
enum Colonna { Cliente, Npra, Ntask, Njob, Tipo, Descrizione, Data, Idpuntatore, Puntatore };

Lavorazione lavorazione(ValoriLetti letti) {
    Lavorazione l;
    l.njob = letti[Njob].textOr(QString());
    l.tipo = letti[Tipo].textOr(QString());
    l.descrizione = letti[Descrizione].textOr(QString());
    l.data = DataLetta(letti[Data]);
    l.idpuntatore = letti[Idpuntatore].textOr(QString());
    l.puntatore = letti[Puntatore].textOr(QString());
    l.letti = std::move(letti);
    return l;
}

Campi campi(const Lavorazione& l) {
    return {{"tipo", l.tipo},
            {"descrizione", l.descrizione},
            {"data", DataArchiviata(l.data)},
            {"idpuntatore", l.idpuntatore},
            {"puntatore", l.puntatore}};
}

}  // namespace

std::vector<Lavorazione> LavorazioniDellIncarico(db::Database& archivio, const QString& cliente, const QString& npra,
                                                 const QString& ntask) {
    std::vector<Lavorazione> lavori;
    for (ValoriLetti& letti : LeggiVoci(archivio, forma(), {cliente, npra, ntask}))
        lavori.push_back(lavorazione(std::move(letti)));
    return lavori;
}

std::optional<Lavorazione> LeggiLavorazione(db::Database& archivio, const QString& cliente, const QString& npra,
                                            const QString& ntask, const QString& njob) {
    std::optional<ValoriLetti> letti = LeggiVoce(archivio, forma(), {cliente, npra, ntask}, njob);
    if (!letti) return std::nullopt;
    return lavorazione(std::move(*letti));
}

EsitoAggiunta AggiungiLavorazione(db::Database& archivio, const QString& cliente, const QString& npra,
                                  const QString& ntask, Lavorazione& nuova) {
    db::Transaction scrittura(archivio);
    // Checks both the case file and the task, since deleting either one leaves the job with
    // nothing to belong to.
    VerificaAppartenenza(archivio, cliente, npra, ntask);
    std::optional<ValoriLetti> letti = AggiungiVoce(archivio, forma(), {cliente, npra, ntask}, campi(nuova));
    scrittura.commit();
    // The transaction is committed before the result is looked at; nothing from the helper means
    // the task's numbers are used up.
    if (!letti) return EsitoAggiunta::NumerazioneEsaurita;
    nuova = lavorazione(std::move(*letti));
    return EsitoAggiunta::Aggiunta;
}

void CorreggiLavorazione(db::Database& archivio, Lavorazione& letta, const Lavorazione& dati) {
    AggiornaRigaLetta(archivio, forma(), letta.letti, campi(dati));
    letta = lavorazione(std::move(letta.letti));
}

EsitoCancellazioneLavorazione CancellaLavorazione(db::Database& archivio, const Lavorazione& letta) {
    // Any value from CancellaVoce means competenze still has rows for the job; nothing means the
    // job was deleted.
    return CancellaVoce(archivio, forma(), letta.letti, {"competenze"}) ? EsitoCancellazioneLavorazione::HaCompetenze
                                                                         : EsitoCancellazioneLavorazione::Cancellata;
}

/*
 * Maps task rows to Incarico values and back through a single row shape used by the generic
 * numbered-item helpers: the key columns cliente, npra and ntask, then four data columns. Reads
 * convert the returned values by column position, and writes turn an Incarico into named fields.
 * Each stored task keeps the values it was read with, and corrections and deletions pass those
 * values back.
 */
#include "casefiles/engine/Incarichi.h"

#include "casefiles/engine/Appartenenza.h"
#include "casefiles/engine/VociNumerate.h"
#include "platform/db/Database.h"

namespace {

const FormaRiga& forma() {
    static const FormaRiga f{"task", {"cliente", "npra", "ntask"}, {"data", "titolo", "camponote", "stato"}};
    return f;
}

// These are positions in the values read, in the row shape's order of key columns and then data
// columns, so they must follow forma() if that shape changes.
enum Colonna { Cliente, Npra, Ntask, Data, Titolo, Camponote, Stato };

Incarico incarico(ValoriLetti letti) {
    Incarico i;
    i.ntask = letti[Ntask].textOr(QString());
    i.data = DataLetta(letti[Data]);
    i.titolo = letti[Titolo].textOr(QString());
    i.camponote = letti[Camponote].textOr(QString());
    i.stato = letti[Stato].boolOr(false);
    // Moved last, after every field above has been read from it.
    i.letti = std::move(letti);
    return i;
}

Campi campi(const Incarico& i) {
    return {{"data", DataArchiviata(i.data)}, {"titolo", i.titolo}, {"camponote", i.camponote}, {"stato", i.stato}};
}

}  // namespace

std::vector<Incarico> IncarichiDellaFascola(db::Database& archivio, const QString& cliente, const QString& npra) {
    std::vector<Incarico> incarichi;
    for (ValoriLetti& letti : LeggiVoci(archivio, forma(), {cliente, npra}))
        incarichi.push_back(incarico(std::move(letti)));
    return incarichi;
}

std::optional<Incarico> LeggiIncarico(db::Database& archivio, const QString& cliente, const QString& npra,
                                      const QString& ntask) {
    std::optional<ValoriLetti> letti = LeggiVoce(archivio, forma(), {cliente, npra}, ntask);
    if (!letti) return std::nullopt;
    return incarico(std::move(*letti));
}

EsitoAggiunta AggiungiIncarico(db::Database& archivio, const QString& cliente, const QString& npra, Incarico& nuovo) {
    db::Transaction scrittura(archivio);
    VerificaAppartenenza(archivio, cliente, npra);
    std::optional<ValoriLetti> letti = AggiungiVoce(archivio, forma(), {cliente, npra}, campi(nuovo));
    scrittura.commit();
    if (!letti) return EsitoAggiunta::NumerazioneEsaurita;
    nuovo = incarico(std::move(*letti));
    return EsitoAggiunta::Aggiunta;
}

void CorreggiIncarico(db::Database& archivio, Incarico& letto, const Incarico& dati) {
    AggiornaRigaLetta(archivio, forma(), letto.letti, campi(dati));
    letto = incarico(std::move(letto.letti));
}

EsitoCancellazioneIncarico CancellaIncarico(db::Database& archivio, const Incarico& letto) {
    // The result is read as an index into the list of dependent tables (0 for job, 1 for
    // competenze); nothing, turned into 2, means the task was deleted.
    switch (CancellaVoce(archivio, forma(), letto.letti, {"job", "competenze"}).value_or(2)) {
    case 0: return EsitoCancellazioneIncarico::HaLavorazioni;
    case 1: return EsitoCancellazioneIncarico::HaCompetenze;
    default: return EsitoCancellazioneIncarico::Cancellato;
    }
}

/*
 * Serves the invoice dialogs: combo lists read by query, captions beside payment and VAT codes,
 * and the notes kept as defaults. The captions run their look-up inside a Procedura named with the
 * error text, and pad or cut the description to a fixed width. The notes are written to the first
 * row of `ambientefascola` in one UPDATE built from the marked columns only.
 */
#include "invoice/engine/DettaglioRigaFattura.h"

#include "accounting/engine/CodiciContabili.h"
#include "foundation/engine/ElencoCombo.h"
#include "foundation/engine/Procedura.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"

namespace {

// `testo` followed by blanks, cut to `lunghezza` characters.
QString aLunghezza(const QString& testo, int lunghezza) { return basic::Left(testo + basic::Space(lunghezza), lunghezza); }

}  // namespace

std::vector<ui::ComboRow> ElencoIncarichiFascola(db::Database& sessione, const QString& cliente, const QString& npra) {
    return ElencoDaQuery(sessione, "SELECT ntask FROM task WHERE cliente = ? AND npra = ? ORDER BY ntask", {cliente, npra});
}

std::vector<ui::ComboRow> ElencoLavorazioniIncarico(db::Database& sessione, const QString& cliente,
                                                    const QString& npra, const QString& ntask) {
    return ElencoDaQuery(sessione, "SELECT njob FROM job WHERE cliente = ? AND npra = ? AND ntask = ? ORDER BY njob",
                  {cliente, npra, ntask});
}

std::vector<ui::ComboRow> ElencoContiPrimaNota(db::Database& sessione) {
    return ElencoDaQuery(sessione,
                  "SELECT descrizione, codice FROM pianodeiconti WHERE codice NOT LIKE '%.0000' AND natura = 'P' "
                  "ORDER BY descrizione");
}

QString DefinizionePagamento(db::Database& sessione, bool collegato, const QString& codice) {
    // Not linked, no query is made.
    if (!collegato) return {};
    Procedura proc("Funzione di definizione pagamento");
    QString testo;
    proc.esegui([&] {
        // A code the archive lacks leaves the caption "".
        if (const auto pagamento = PagamentoDaCodice(sessione, codice)) testo = aLunghezza(pagamento->descrizione, 29);
    });
    return testo;
}

std::optional<QString> DescrizioneCodiceIva(db::Database& sessione, const QString& codice) {
    Procedura proc("Decodifica codice iva - dettaglio elementi in fattura");
    // The optional is set only inside the procedure, so it stays empty if the look-up does not run
    // to the end.
    std::optional<QString> testo;
    proc.essenziale([&] {
        const std::optional<CodiceIva> iva = IvaDaCodice(sessione, codice);
        testo = iva ? aLunghezza(iva->descrizione, 25) : CodiceIvaNonDefinito;
    });
    return testo;
}

EsitoNoteCostanti MemorizzaNoteCostanti(db::Database& sessione, const std::array<QString, 4>& note,
                                       const std::array<bool, 4>& costanti) {
    std::string assegnazioni;
    db::Params parametri;
    // Only marked notes enter the SET: marks {true, false, true, false} give "nota1 = ?, nota3 =
    // ?" with two parameters in that order.
    for (size_t i = 0; i < 4; ++i) {
        if (!costanti[i]) continue;
        assegnazioni += (assegnazioni.empty() ? "nota" : ", nota") + std::to_string(i + 1) + " = ?";
        parametri.push_back(note[i]);
    }
    // With nothing marked, no statement is run.
    if (assegnazioni.empty()) return EsitoNoteCostanti::NessunaCostante;

    Procedura proc("Funzione di definizione camponote alla fattura");
    int scritte = 0;
    // The row the start-up reads the notes from: the first one.
    if (!proc.essenziale([&] {
            scritte = sessione.execute("UPDATE ambientefascola SET " + assegnazioni +
                                           " WHERE rowid = (SELECT min(rowid) FROM ambientefascola)",
                                       parametri);
        }))
        return EsitoNoteCostanti::NonMemorizzate;
    // No rows changed means `ambientefascola` has no row yet.
    return scritte ? EsitoNoteCostanti::Memorizzate : EsitoNoteCostanti::MancaRigaParametri;
}

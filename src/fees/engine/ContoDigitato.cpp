/*
 * Reads an account box's text into a sottoconto of the chart. It tries the text as a description
 * first, then as a code, and shows at most one message for each refusal. `rifiutato` separates a
 * refusal from a box left blank.
 */
#include "fees/engine/ContoDigitato.h"

#include "accounting/engine/LetturaContabile.h"
#include "platform/system/MessageService.h"

std::optional<ContoPdC> LetturaContoDigitato(db::Database& archivio, const QString& testo, const ScegliConto& scelta,
                                             bool* rifiutato) {
    // Cleared first, so an empty or blank text reports no refusal.
    if (rifiutato) *rifiutato = false;
    // The blanks typed around the words or the code are no part of them.
    QString digitato = testo.trimmed();
    if (digitato.isEmpty()) return std::nullopt;
    const QString descritto = LetturaDescrizionePianoDeiConti(archivio, digitato);
    // A description counts only when its code is itself a sottoconto. Otherwise the text goes on
    // to be read as a code.
    if (auto conto = descritto.isEmpty() ? std::nullopt : SottocontoDaCodice(archivio, descritto)) return conto;
    if (rifiutato) *rifiutato = true;
    // Words with a blank that do not start with a digit are refused as a description, e.g. "spese
    // varie". A text like "4 1 1 1" goes on to be read as a code. The empty text has already
    // returned, so front() has a character.
    const bool frase = digitato.contains(u' ') && !digitato.front().isDigit();
    if (frase) {
        ui::MessageService::show(MessaggioDescrizioneSenzaConto(digitato), TitoloControlloCodicePdC);
        return std::nullopt;
    }
    const QString codice = NormalizzaCodicePdC(archivio, digitato, scelta);
    if (auto conto = codice == CodicePdCVuoto ? std::nullopt : SottocontoDaCodice(archivio, codice)) {
        // The code reading succeeded, so the refusal set above no longer holds.
        if (rifiutato) *rifiutato = false;
        return conto;
    }
    // Refused with its own message, or nothing chosen.
    if (codice == CodicePdCVuoto) return std::nullopt;
    ui::MessageService::show("Il codice " + codice + " non è un sottoconto del piano dei conti",
                             TitoloControlloCodicePdC);
    return std::nullopt;
}

QString MessaggioDescrizioneSenzaConto(const QString& descrizione) {
    return "Nessun sottoconto del piano dei conti ha la descrizione «" + descrizione + "»";
}

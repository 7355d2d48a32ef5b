#include "fees/engine/ContoDigitato.h"

#include "accounting/engine/LetturaContabile.h"
#include "platform/system/MessageService.h"

std::optional<ContoPdC> LetturaContoDigitato(db::Database& archivio, const QString& testo, const ScegliConto& scelta,
                                             bool* rifiutato) {
    if (rifiutato) *rifiutato = false;
    if (testo.isEmpty()) return std::nullopt;
    const QString descritto = LetturaDescrizionePianoDeiConti(archivio, testo);
    if (!descritto.isEmpty()) return ContoPdC{descritto, testo};
    // The blanks typed around a code are no part of it.
    QString digitato = testo.trimmed();
    if (digitato.isEmpty()) return std::nullopt;
    const bool frase = digitato.contains(u' ') && !digitato.front().isDigit();
    if (frase) return std::nullopt;
    const QString codice = NormalizzaCodicePdC(archivio, digitato, scelta);
    if (auto conto = codice == CodicePdCVuoto ? std::nullopt : SottocontoDaCodice(archivio, codice)) return conto;
    if (rifiutato) *rifiutato = true;
    // Refused with its own message, or nothing chosen.
    if (codice == CodicePdCVuoto) return std::nullopt;
    ui::MessageService::show("Il codice " + codice + " non è un sottoconto del piano dei conti",
                             TitoloControlloCodicePdC);
    return std::nullopt;
}

/*
 * Reads a typed payment by one rule. An empty code is no payment. Linked, the code is looked up
 * and replaced by the archive's code and description, or kept as read when no archive is given.
 * Not linked, it must be digits alone.
 */
#include "accounting/engine/PagamentoDigitato.h"

#include "accounting/engine/CodiciContabili.h"
#include "foundation/engine/Generale.h"

bool GiorniInCifre(const QString& pagamento) { return SoloCifre(pagamento); }

QString MessaggioPagamentoNonDefinito(const QString& codice) {
    return "Il codice pagamento " + codice + " non è definito nell'archivio contabile: sceglierne uno dall'elenco";
}

PagamentoLetto LetturaPagamentoDigitato(const QString& testo, bool collegato, db::Database* archivio) {
    PagamentoLetto letto{CodicePagamentoDigitato(testo), {}};
    if (letto.codice.isEmpty()) return letto;
    if (collegato) {
        if (archivio) {
            const auto pagamento = PagamentoDaCodice(*archivio, letto.codice);
            if (!pagamento) {
                letto.rifiuto = MessaggioPagamentoNonDefinito(letto.codice);
                return letto;
            }
            letto.codice = pagamento->codice;
            letto.descrizione = pagamento->descrizione;
        }
    } else if (!GiorniInCifre(letto.codice)) {
        letto.rifiuto = MessaggioScadenzaNonInGiorni;
        return letto;
    }
    // Checked after the look-up, so the archive's form of the code is what is measured.
    if (letto.codice.size() > LarghezzaPagamento) letto.rifiuto = MessaggioPagamentoTroppoLungo;
    return letto;
}

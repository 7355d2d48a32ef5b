/*
 * Reads a payment combo's text as a payment code, writes the code back into the combo when it
 * differs from the text, and returns the refusal only for text the user changed, or for any text
 * when asked.
 */
#include "accounting/forms/PagamentoDelCampo.h"

#include "accounting/engine/PagamentoDigitato.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/ui/RefillCombo.h"

QString LetturaPagamentoDelCampo(ui::RefillCombo& combo, bool ancheInvariato) {
    const QString testo = combo.currentText();
    const bool collegato = AmbienteLavoro().CollegatoContabilita;
    // A reading that fails leaves the code as read.
    PagamentoLetto letto{CodicePagamentoDigitato(testo), {}};
    if (!letto.codice.isEmpty()) {
        Procedura proc("Funzione di definizione pagamento");
        // The accounting archive is attached only while the link is on; otherwise an empty
        // connection is passed to the reading.
        const Connessione archivio = collegato ? ArchivioContabileSeLetto(proc) : Connessione();
        proc.esegui([&] { letto = LetturaPagamentoDigitato(testo, collegato, archivio.get()); });
    }
    if (letto.codice != testo) combo.setEditText(letto.codice);
    return ancheInvariato || combo.shownTextChanged() ? letto.rifiuto : QString();
}

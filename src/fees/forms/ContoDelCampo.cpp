#include "fees/forms/ContoDelCampo.h"

#include <QLabel>

#include "accounting/forms/NormalizzaCampoPdC.h"
#include "fees/engine/ContoDigitato.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/ui/RefillCombo.h"

void LetturaContoDelCampo(ui::RefillCombo& combo, QLabel& codice) {
    if (!combo.shownTextChanged()) return;
    // No code stands for a text it does not name.
    codice.clear();
    const QString testo = combo.currentText();
    if (!testo.isEmpty()) {
        Procedura proc("Funzione di lettura conto");
        Connessione archivio = ArchivioContabileInUso(proc);
        if (!archivio) return;
        std::optional<ContoPdC> conto;
        if (!proc.essenziale([&] { conto = LetturaContoDigitato(*archivio, testo, SceltaNelCampo(combo)); })) return;
        if (conto) {
            codice.setText(conto->codice);
            combo.setEditText(conto->descrizione);
        }
    }
    combo.keepShownText();
}

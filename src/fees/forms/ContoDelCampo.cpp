#include "fees/forms/ContoDelCampo.h"

#include <QLabel>

#include "accounting/forms/NormalizzaCampoPdC.h"
#include "fees/engine/ContoDigitato.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/ui/RefillCombo.h"

EsitoContoDelCampo LetturaContoDelCampo(ui::RefillCombo& combo, QLabel& codice, bool ancheInvariato) {
    if (!ancheInvariato && !combo.shownTextChanged()) return EsitoContoDelCampo::Invariato;
    // No code stands for a text it does not name.
    codice.clear();
    const QString testo = combo.currentText();
    EsitoContoDelCampo esito = EsitoContoDelCampo::Letto;
    if (!testo.isEmpty()) {
        Procedura proc("Funzione di lettura conto");
        Connessione archivio = ArchivioContabileInUso(proc);
        if (!archivio) return EsitoContoDelCampo::NonLetto;
        std::optional<ContoPdC> conto;
        bool rifiutato = false;
        if (!proc.essenziale(
                [&] { conto = LetturaContoDigitato(*archivio, testo, SceltaNelCampo(combo), &rifiutato); }))
            return EsitoContoDelCampo::NonLetto;
        if (conto) {
            codice.setText(conto->codice);
            combo.setEditText(conto->descrizione);
        } else {
            esito = rifiutato ? EsitoContoDelCampo::Rifiutato : EsitoContoDelCampo::NessunConto;
        }
    }
    combo.keepShownText();
    return esito;
}

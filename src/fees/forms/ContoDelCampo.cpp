#include "fees/forms/ContoDelCampo.h"

#include <QLabel>

#include "accounting/forms/NormalizzaCampoPdC.h"
#include "fees/engine/ContoDigitato.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/ui/FocusEvents.h"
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
        } else if (rifiutato) {
            esito = EsitoContoDelCampo::Rifiutato;
        }
    }
    combo.keepShownText();
    return esito;
}

void ContiDelDialogo::aggiungi(ui::RefillCombo& combo, QLabel& codice) {
    conti_.emplace_back(&combo, &codice);
    ui::onFocusChange(combo, {}, [this, &combo, &codice] {
        if (leggi(combo, codice, false) != EsitoContoDelCampo::Invariato && Rifiutato(combo)) detti_.insert(&combo);
    });
}

ui::RefillCombo* ContiDelDialogo::PrimoRifiutato() {
    const QSet<const ui::RefillCombo*> detti = std::exchange(detti_, {});
    for (const auto& [combo, codice] : conti_) {
        leggi(*combo, *codice, Rifiutato(*combo) && !detti.contains(combo));
        if (Rifiutato(*combo)) {
            combo->setFocus(Qt::OtherFocusReason);
            return combo;
        }
    }
    return nullptr;
}

EsitoContoDelCampo ContiDelDialogo::leggi(ui::RefillCombo& combo, QLabel& codice, bool ancheInvariato) {
    if (!AmbienteLavoro().CollegatoContabilita) return EsitoContoDelCampo::Invariato;
    const EsitoContoDelCampo esito = LetturaContoDelCampo(combo, codice, ancheInvariato);
    switch (esito) {
    case EsitoContoDelCampo::Invariato: break;
    case EsitoContoDelCampo::Letto:
        rifiutati_.remove(&combo);
        detti_.remove(&combo);
        break;
    case EsitoContoDelCampo::Rifiutato:
    case EsitoContoDelCampo::NonLetto: rifiutati_.insert(&combo); break;
    }
    return esito;
}

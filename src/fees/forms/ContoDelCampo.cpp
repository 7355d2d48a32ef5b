#include "fees/forms/ContoDelCampo.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>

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

// The confirming button of a dialog of account combos. A press on it that takes the focus from a
// combo whose text is refused shows the refusal's message box before the button has the press,
// and the box takes the release: left to itself the button would stay held down, its click never
// coming. So the press that follows a refusal told as the button took the focus is the click.
class PressioneDellaConferma final : public QObject {
public:
    explicit PressioneDellaConferma(QAbstractButton& pulsante) : QObject(&pulsante), pulsante_(pulsante) {
        pulsante.installEventFilter(this);
    }
    // A refusal was told as the focus went to the button.
    void rifiutoDetto() { rifiutoDetto_ = true; }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut) rifiutoDetto_ = false;
        if (evento->type() != QEvent::MouseButtonPress || !rifiutoDetto_ ||
            static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
            return false;
        rifiutoDetto_ = false;
        pulsante_.click();
        return true;
    }

private:
    QAbstractButton& pulsante_;
    bool rifiutoDetto_ = false;
};

void ContiDelDialogo::aggiungi(ui::RefillCombo& combo, QLabel& codice) {
    conti_.emplace_back(&combo, &codice);
    ui::onFocusChange(combo, {}, [this, &combo, &codice] {
        if (leggi(combo, codice, false) == EsitoContoDelCampo::Invariato || !Rifiutato(combo)) return;
        detti_.insert(&combo);
        // The window's own focus widget: while the message box is shown, and until the window
        // is active again, the application has another or none.
        if (conferma_ && combo.window()->focusWidget() == conferma_->parent()) conferma_->rifiutoDetto();
    });
}

void ContiDelDialogo::conferma(QAbstractButton& pulsante) { conferma_ = new PressioneDellaConferma(pulsante); }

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

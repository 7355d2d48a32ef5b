#pragma once
#include <QPointer>
#include <QSet>
#include <utility>
#include <vector>

class PressioneDellaConferma;
class QAbstractButton;
class QLabel;
namespace ui {
class RefillCombo;
}

// What the reading of an account combo found.
enum class EsitoContoDelCampo {
    Invariato,  // the text is as it was shown: nothing read, the label as it was
    Letto,      // the label holds the code of the account the text names, or none for no text
    Rifiutato,  // a text that names no account, refused where it was typed (the user was told
                // why), or the picker left without a choice: no code
    NonLetto,   // the accounting archive could not be reached: no code
};

// Leaving an account combo, linked: the code label `codice` beside it follows the text. A text
// left as it was shown keeps the code it stood for (whichever account of that description it
// is), unless `ancheInvariato` asks it to be read all the same; any other gives the code of the
// account it names (LetturaContoDigitato), the combo then showing that account, or no code at
// all, after the message that refuses the text typed. Nothing changes but the label, emptied,
// when the accounting archive cannot be reached.
EsitoContoDelCampo LetturaContoDelCampo(ui::RefillCombo& combo, QLabel& codice, bool ancheInvariato = false);

// The account combos of a dialog confirmed by one button (an invoice line's ALTRI DATI, a fee
// item's detail), linked; not linked there is no chart to read an account from, and each keeps
// its code. Each combo is read as the user leaves it (LetturaContoDelCampo) and, at the button,
// once more when it was changed without being left (Enter presses the button). A combo whose
// text was refused keeps the dialog open on it at the button and gives the record no account:
// the record keeps the one it had. A refusal is told once however the button is reached: the
// button reads a refused combo again, to say why, only when nothing has said it since the
// button was last pressed (leaving the combo for the button with the mouse has just said it).
// The dialog is then as Enter leaves it, however the button was reached: the focus in the
// refused combo and the button not held down, though the press on it that left the combo lost
// its release to the message box.
class ContiDelDialogo {
public:
    // Watches `combo`, whose account's code is the label `codice`.
    void aggiungi(ui::RefillCombo& combo, QLabel& codice);
    // `pulsante` is the button that confirms the dialog, whose click asks PrimoRifiutato.
    void conferma(QAbstractButton& pulsante);
    // At the button: the first combo whose text names no account it can take, which then has
    // the focus; nullptr when each names its account, or is empty, or not linked.
    ui::RefillCombo* PrimoRifiutato();
    // The combo's text was refused when it was last read: the record keeps its account.
    bool Rifiutato(const ui::RefillCombo& combo) const { return rifiutati_.contains(&combo); }

private:
    // Reads the combo as LetturaContoDelCampo does (Invariato, not linked).
    EsitoContoDelCampo leggi(ui::RefillCombo& combo, QLabel& codice, bool ancheInvariato);

    std::vector<std::pair<ui::RefillCombo*, QLabel*>> conti_;
    // Watches the confirming button for the press whose release a refusal's message took.
    QPointer<PressioneDellaConferma> conferma_;
    QSet<const ui::RefillCombo*> rifiutati_;
    // The refused combos whose refusal was told since the button was last pressed.
    QSet<const ui::RefillCombo*> detti_;
};

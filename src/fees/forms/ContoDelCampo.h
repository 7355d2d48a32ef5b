#pragma once

class QLabel;
namespace ui {
class RefillCombo;
}

// What the reading of an account combo found.
enum class EsitoContoDelCampo {
    Invariato,  // the text is as it was shown: nothing read, the label as it was
    Letto,      // the label holds the code of the account the text names, or none for no text
    NessunConto,  // the text names no account (a description of none): no code, and no word
    Rifiutato,  // a code refused where it was typed (the user was told why), or the picker left
                // without a choice: no code
    NonLetto,   // the accounting archive could not be reached: no code
};

// Leaving an account combo, linked: the code label `codice` beside it follows the text. A text
// left as it was shown keeps the code it stood for (whichever account of that description it
// is), unless `ancheInvariato` asks it to be read all the same; any other gives the code of the
// account it names (LetturaContoDigitato), the combo then showing that account, or no code at
// all, after the message that refuses a code typed. Nothing changes but the label, emptied,
// when the accounting archive cannot be reached.
EsitoContoDelCampo LetturaContoDelCampo(ui::RefillCombo& combo, QLabel& codice, bool ancheInvariato = false);

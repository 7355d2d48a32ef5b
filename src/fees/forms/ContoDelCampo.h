#pragma once

class QLabel;
namespace ui {
class RefillCombo;
}

// Leaving an account combo, linked: the code label `codice` beside it follows the text. A text
// left as it was shown keeps the code it stood for (whichever account of that description it
// is); any other gives the code of the account it names (LetturaContoDigitato), the combo then
// showing that account, or no code at all, after the message that refuses a code typed.
// Nothing changes but the label, emptied, when the accounting archive cannot be reached.
void LetturaContoDelCampo(ui::RefillCombo& combo, QLabel& codice);

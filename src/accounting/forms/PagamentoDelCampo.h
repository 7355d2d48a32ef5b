#pragma once
#include <QString>

namespace ui {
class RefillCombo;
}

// Reading a payment combo (a fee item's on "Competenze", an invoice line's ALTRI DATI, a client's
// price list): its text becomes the code it reads as by the rule of every typed payment
// (LetturaPagamentoDigitato: " r60" is R60, linked as the accounting archive writes it), so that
// the code stored and printed is the one the box shows. The answer is why the payment is refused,
// empty when it is taken: only a text the user changed since the program put it in the combo
// (ui::RefillCombo::shownTextChanged) is refused, unless `ancheInvariato` asks for the payment
// shown to be refused too; otherwise a payment the program showed (proposed, or stored before)
// is taken as it stands. An archive the start could not read, or one that cannot be read now
// (the error handler was told), takes the code as read.
QString LetturaPagamentoDelCampo(ui::RefillCombo& combo, bool ancheInvariato = false);

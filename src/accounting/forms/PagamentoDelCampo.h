#pragma once

class QComboBox;

// Reading a payment combo (an invoice line's ALTRI DATI, a fee item's, a client's price list):
// its text becomes the code it reads as, as every typed payment code reads
// (CodicePagamentoDigitato: " r60" is R60) and, linked, as the accounting archive spells it when
// the archive holds it (PagamentoDaCodice), so that the code stored and printed is the
// archive's own. An archive the start could not read, or one that cannot be read now, leaves
// the code as read.
void LetturaPagamentoDelCampo(QComboBox& combo);

#pragma once
#include <QString>

namespace db {
class Database;
}

// A payment typed in a box (a fee item's on "Competenze", an invoice line's ALTRI DATI, a
// catalogue element's, a row of a client's price list) is read by one rule wherever it is typed,
// so that no fee item, line or document carries a payment its books cannot read.

// Not linked, a payment term is a whole number of days written in digits alone ("30"): "30.5",
// "60.0", "-30" or "3O" are none.
bool GiorniInCifre(const QString& pagamento);
inline const QString MessaggioScadenzaNonInGiorni =
    QStringLiteral("La scadenza deve essere indicata in numero di giorni");

// The most characters a payment takes: the width the fee items and the price lists give it.
constexpr int LarghezzaPagamento = 3;
inline const QString MessaggioPagamentoTroppoLungo = QStringLiteral("Il pagamento non può superare i 3 caratteri");

// Linked, a payment code the accounting archive does not hold, named as it was read.
QString MessaggioPagamentoNonDefinito(const QString& codice);

struct PagamentoLetto {
    QString codice;       // the payment as the row takes it
    QString rifiuto;      // why it is refused; empty when it is taken
    QString descrizione;  // linked, the archive's description of the code taken
};

// The payment typed as `testo`, read as every typed payment code reads (CodicePagamentoDigitato:
// the blanks around it dropped before its length counts, its letters capitals). An empty text is
// no payment, and no refusal: whether a box may be left empty is the box's own rule.
// Linked (`collegato`), a code of the accounting archive reached through `archivio` (the session,
// or that archive), as the archive writes it and with its description (PagamentoDaCodice: "r60"
// is R60), or refused
// naming it (MessaggioPagamentoNonDefinito); `archivio` null stands for an archive the start
// could not read, and the code is taken as read. Not linked, a whole number of days
// (GiorniInCifre), or refused with MessaggioScadenzaNonInGiorni. Either way a payment longer than
// LarghezzaPagamento is refused with MessaggioPagamentoTroppoLungo. Throws db::DbError.
PagamentoLetto LetturaPagamentoDigitato(const QString& testo, bool collegato, db::Database* archivio);

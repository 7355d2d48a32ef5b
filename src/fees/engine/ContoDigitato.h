#pragma once
#include <QString>
#include <optional>

#include "accounting/engine/NormalizzaCodicePdC.h"
#include "fees/engine/CatalogoContabile.h"

namespace db {
class Database;
}

// The account a text typed into an account box names, linked: one reading for every box that
// takes an account (the catalogue's, a fee item's detail, an invoice line's ALTRI DATI), so
// that what one stores as an account another stores too. The blanks typed around the text are
// no part of it. The text is, in this order:
// - the description of a postable account (LetturaDescrizionePianoDeiConti): that account,
//   the box then showing its description as the chart gives it;
// - unless it is words apart that do not begin with a digit (a description mistyped), a code
//   as every code box reads one (NormalizzaCodicePdC: "04.01.01.0001", "4.1.1.1", a word of
//   the chart, "?" for the picker `scelta`, which also chooses among the accounts of a word),
//   when the chart holds it as a sottoconto: that account, the box then showing its
//   description.
// Nothing when the text names no account: empty or blank, which is no account at all; else
// refused where it is typed, the user told why (titled TitoloControlloCodicePdC): words that
// describe no sottoconto (MessaggioDescrizioneSenzaConto), a code NormalizzaCodicePdC refuses
// with its own message, or a code the chart does not hold as a sottoconto (missing, or a
// heading: "Il codice … non è un sottoconto del piano dei conti"). `rifiutato`, when given,
// tells a refusal, or the picker left without a choice, from no text at all.
// `archivio` is the session with the accounting archive attached. Throws db::DbError.
std::optional<ContoPdC> LetturaContoDigitato(db::Database& archivio, const QString& testo, const ScegliConto& scelta,
                                             bool* rifiutato = nullptr);

// The refusal of words typed in an account box that describe no sottoconto of the chart.
QString MessaggioDescrizioneSenzaConto(const QString& descrizione);

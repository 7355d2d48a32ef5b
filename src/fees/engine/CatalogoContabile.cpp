/*
 * Answers the catalogue form's look-ups into the accounting tables with parameterised queries on
 * the archive given: one row by code or description, or a list of descriptions for a combo. Each
 * single look-up stops at the first row and turns "no row" into an empty optional; database
 * failures still throw. The VAT label is built and parsed here without the archive, and the two
 * functions must agree on the " (" separator.
 */
#include "fees/engine/CatalogoContabile.h"

#include <cmath>

#include "accounting/engine/CodicePdC.h"
#include "foundation/engine/ElencoCombo.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"

namespace {

// Only the first column of the first row is read; a NULL there gives empty text, not nothing.
std::optional<QString> primo(db::Database& archivio, const std::string& sql, const QString& valore) {
    db::Statement st(archivio, sql, {valore});
    if (!st.step()) return std::nullopt;
    return st.column(0).textOr(QString());
}

// The account `codice` (a sottoconto only, when `sottoconto` asks for one).
std::optional<ContoPdC> conto(db::Database& archivio, const QString& codice, bool sottoconto) {
    if (NessunConto(codice)) return std::nullopt;
    std::string sql = "SELECT codice, descrizione FROM pianodeiconti WHERE codice = ?";
    db::Params parametri{codice};
    if (sottoconto) {
        // The pattern from db::likePattern is matched with backslash as its escape character;
        // codes that match it, the headings, are excluded.
        sql += " AND codice NOT LIKE ? ESCAPE '\\'";
        parametri.push_back(db::likePattern("*.0000"));
    }
    db::Statement st(archivio, sql + " LIMIT 1", parametri);
    if (!st.step()) return std::nullopt;
    return ContoPdC{st.column(0).textOr(QString()), st.column(1).textOr(QString())};
}

}  // namespace

QString DidascaliaIva(const CodiceIva& iva) {
    // The rate is held in hundredths of a percent: 1050 / 100 = 10.5, floored to 10.
    const auto percentuale = static_cast<long long>(std::floor(iva.aliquota / 100));
    return iva.codice + " (" + basic::Str(percentuale) + "%)";
}

QString CodiceDaDidascaliaIva(const QString& didascalia) {
    // Only the first " (" counts, so a code that itself contained that sequence would be cut
    // there.
    const qsizetype fine = didascalia.indexOf(" (");
    return basic::Trim(fine < 0 ? didascalia : didascalia.left(fine));
}

std::optional<ContoPdC> ContoDaCodice(db::Database& archivio, const QString& codice) {
    return conto(archivio, codice, false);
}

std::optional<ContoPdC> SottocontoDaCodice(db::Database& archivio, const QString& codice) {
    return conto(archivio, codice, true);
}

std::optional<QString> PagamentoDaDescrizione(db::Database& archivio, const QString& descrizione) {
    return primo(archivio, "SELECT codice FROM codicipagamento WHERE descrizione = ? LIMIT 1", descrizione);
}

std::optional<QString> DescrizioneCodicePagamento(db::Database& archivio, const QString& codice) {
    const std::optional<CodicePagamento> pagamento = PagamentoDaCodice(archivio, codice);
    if (!pagamento) return std::nullopt;
    return pagamento->descrizione;
}

std::vector<ui::ComboRow> ElencoIva(db::Database& archivio) {
    return ElencoDaQuery(archivio, "SELECT descrizione FROM ivacodici ORDER BY descrizione");
}

std::vector<ui::ComboRow> ElencoPagamenti(db::Database& archivio) {
    // Combos carry descriptions only; the code is found afterwards by description, and
    // PagamentoDaDescrizione takes the first row when descriptions repeat.
    return ElencoDaQuery(archivio, "SELECT descrizione FROM codicipagamento ORDER BY descrizione");
}

std::vector<ui::ComboRow> ElencoContiPatrimoniali(db::Database& archivio) {
    // Same heading filter as SottocontoDaCodice, further limited to nature "P".
    return ElencoDaQuery(archivio,
                  "SELECT descrizione FROM pianodeiconti WHERE codice NOT LIKE ? ESCAPE '\\' AND natura = ? "
                  "ORDER BY descrizione",
                  {db::likePattern("*.0000"), "P"});
}

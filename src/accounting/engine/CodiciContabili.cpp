/*
 * Reads one row of the archive's VAT codes or payment codes. The typed code is first put into the
 * archive's form (CodiceIvaDigitato with the linked flag set, or CodicePagamentoDigitato), then
 * bound as the one parameter. The VAT look-ups share a helper that splices their fixed condition
 * into the SQL. LIMIT 1 takes the first match when several rows qualify.
 */
#include "accounting/engine/CodiciContabili.h"

#include "foundation/engine/Generale.h"
#include "platform/db/Database.h"

namespace {

std::optional<CodiceIva> iva(db::Database& archivio, const std::string& condizione, const QString& valore) {
    db::Statement st(archivio, "SELECT codice, descrizione, aliquota FROM ivacodici WHERE " + condizione + " LIMIT 1",
                     {valore});
    if (!st.step()) return std::nullopt;
    const db::Value aliquota = st.column(2);
    // A VAT code with no rate reads as rate 0.
    return CodiceIva{st.column(0).textOr(QString()), st.column(1).textOr(QString()),
                     aliquota.isNull() ? 0.0 : aliquota.toDouble()};
}

}  // namespace

std::optional<CodiceIva> IvaDaCodice(db::Database& archivio, const QString& codice) {
    return iva(archivio, "codice = ?", CodiceIvaDigitato(codice, true));
}

std::optional<CodiceIva> IvaDaDescrizione(db::Database& archivio, const QString& descrizione) {
    return iva(archivio, "descrizione = ?", descrizione);
}

std::optional<CodicePagamento> PagamentoDaCodice(db::Database& archivio, const QString& codice) {
    db::Statement st(archivio, "SELECT codice, descrizione, periodo FROM codicipagamento WHERE codice = ? LIMIT 1",
                     {CodicePagamentoDigitato(codice)});
    if (!st.step()) return std::nullopt;
    // A payment code with no period falls due after 0 days.
    return CodicePagamento{st.column(0).textOr(QString()), st.column(1).textOr(QString()), st.column(2).intOr(0)};
}

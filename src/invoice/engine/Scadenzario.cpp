/*
 * Works out one invoice line's due date, its description and the amount falling due. The term
 * comes from one of two places. When `aliquote` is linked, it is the payment code looked up in the
 * session's archive. Otherwise it is a whole number of days typed on the line. The date is then
 * counted from the invoice date, and the amount is the taxable amount plus the line's VAT. Each
 * archive or date step runs through `proc`, and a failure returns the `Scadenza` filled only up to
 * that point.
 */
#include "invoice/engine/Scadenzario.h"

#include <optional>
#include <stdexcept>

#include "accounting/engine/CodiciContabili.h"
#include "accounting/engine/PagamentoDigitato.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "invoice/engine/CalcoloIva.h"
#include "invoice/engine/Importi.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"

namespace {

struct Termine {
    qint64 giorni = 0;
    QString descrizione;
};

}  // namespace

Scadenza CalcoloScadenzario(const RigaFattura& riga, const QString& DataFattura, LettoreAliquoteIva& aliquote) {
    Procedura proc("Funzione di calcolo dello scadenzario");
    Scadenza s;

    std::optional<Termine> termine;
    if (aliquote.collegato()) {
        // Thrown outside `proc`, so it reaches the caller instead of the error handler.
        if (!aliquote.sessione()) throw std::logic_error("a linked due-date computation needs a session");
        if (!proc.esegui([&] {
                if (const auto pagamento = PagamentoDaCodice(*aliquote.sessione(), riga.pagamento))
                    termine = Termine{pagamento->periodo,
                                      riga.pagamento + " - " + basic::Left(pagamento->descrizione, 20)};
            }))
            return s;
    } else if (GiorniInCifre(riga.pagamento)) {
        if (!proc.esegui([&] {
                // Whole units of the typed term, e.g. "30" gives 30 days and "0" gives 0 ("Rimessa
                // diretta").
                const int64_t giorni = basic::CCur(riga.pagamento).raw() / Currency::Scale;
                termine = Termine{giorni,
                                  giorni == 0 ? QString("Rimessa diretta") : riga.pagamento + " gg. data fattura"};
            }))
            return s;
    }
    // No term was found: the code is not held, or the term is no number of days, so all three
    // fields stay empty.
    if (!termine) return s;

    if (!proc.esegui([&] {
            const auto data = basic::ToDate(DataFattura);
            if (!data) throw db::err::typeMismatch();
            s.ScadenzaData = basic::Format(data->addDays(termine->giorni), "dd/mm/yyyy");
        }))
        return s;
    s.ScadenzaDescrizione = termine->descrizione;
    // The plain figure is set first, so a zero line, an abandoned rate read or a missing rate
    // still shows an amount.
    s.ScadenzaImporto = TestoInCifre(riga.impofat);
    if (riga.impofat.isZero()) return s;

    const auto aliquota = aliquote.leggi(riga.CodiceIva, proc);
    if (proc.abbandonata()) return s;
    // The line's VAT as the document prints it, so that the amount agrees with the page.
    std::optional<Currency> imposta;
    // No rate, or a rate of 0, leaves `imposta` empty, and UnitaInScadenza then adds no VAT.
    if (aliquota && aliquota->Percentuale > Currency()) imposta = ImpostaRiga(riga, *aliquota);
    s.ScadenzaImporto = QString::number(UnitaInScadenza(riga.impofat, imposta));
    return s;
}

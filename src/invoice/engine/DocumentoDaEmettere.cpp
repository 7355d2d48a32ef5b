/*
 * Converts document kinds to their letters and back, and builds the document to issue by copying
 * the invoice composition, parameters, notes, client data and environment as they stand now,
 * together with the totals and case file the caller passes in.
 */
#include "invoice/engine/DocumentoDaEmettere.h"

// The enum's underlying char is the letter itself, so NotaCredito gives "H".
QString LetteraDocumento(TipoDocumento tipo) { return QString(QChar::fromLatin1(static_cast<char>(tipo))); }

std::optional<TipoDocumento> TipoDaLettera(const QString& lettera) {
    // The comparison is exact, so lowercase "f" or any other text gives nullopt.
    for (TipoDocumento t : {TipoDocumento::Fattura, TipoDocumento::NotaDebito, TipoDocumento::NotaCredito})
        if (lettera == LetteraDocumento(t)) return t;
    return std::nullopt;
}

DocumentoDaEmettere DocumentoInComposizione(TipoDocumento tipo, const RiepilogoIva& riepilogo,
                                            const FascolaEmessa& fascola) {
    DocumentoDaEmettere d;
    d.Tipo = tipo;
    d.RigheFattura = FatturaInComposizione().RigheFattura;
    d.RigheVisualizzate = FatturaInComposizione().RigheVisualizzate;
    d.ArchiviComposizione = FatturaInComposizione().ArchiviComposizione;
    d.Riepilogo = riepilogo;
    d.Fascola = fascola;
    d.Parametri = ParametriFattura();
    d.Note = NoteFattura();
    d.DatiCliente = DatiClienteFattura();
    d.Ambiente = AmbienteLavoro();
    return d;
}

/*
 * Turns an element's calculation mode and kind into one CasoCalcolo, and from it lays out the
 * amount boxes, works out the amount to invoice and chooses the columns an entry stores.
 * DefinizioneCalcolo and ProdottoDaFattore branch on the CasoDiCalcolo result. ImportiRichiestiPer
 * and ValoriDaScrivere test the raw mode and kind strings instead. Amount texts are read through
 * ImportoDelBox. Its db::DbError becomes a LetturaImporto or an empty result, except in
 * ValoriDaScrivere, which lets it propagate.
 */
#include "fees/engine/CalcoloCompetenza.h"

#include <algorithm>
#include <cstdint>

#include "foundation/engine/Generale.h"
#include "platform/db/DbError.h"
#include "platform/system/BasicRuntime.h"

namespace {

// Amounts taken from a stored row are shown with the short mask, while worked-out amounts
// (ImportoDaFattore) use MascheraImportoEsteso.
QString fmt(Currency valore) { return basic::Format(valore, MascheraImporto); }

// Turns a box off but leaves it showing zero, so a layout that needs no amount or factor never
// keeps a figure left by an earlier element.
void spento(QString& box, bool& attivo) {
    box = QStringLiteral("0,00");
    attivo = false;
}

}  // namespace

// Both bounds are inclusive: exactly ImportoMassimo or its negative is still taken.
bool ImportoAmmesso(Currency importo) { return -ImportoMassimo <= importo && importo <= ImportoMassimo; }

int LarghezzaImportoAmmesso(const QString& maschera) {
    // The negative is formatted too because its minus sign can make it one character longer; the
    // wider of the two texts sets the column.
    return int(std::max(basic::Format(ImportoMassimo, maschera).size(), basic::Format(-ImportoMassimo, maschera).size()));
}

LetturaImporto LetturaDiImporto(const QString& testo) {
    try {
        // ImportoDelBox throws on text it cannot read; a readable amount is then only checked
        // against the range.
        return ImportoAmmesso(ImportoDelBox(testo)) ? LetturaImporto::Ammesso : LetturaImporto::FuoriMisura;
    } catch (const db::DbError& e) {
        // Number 6 is the out-of-range error ProdottoDaFattore documents, so it reads as too
        // large; any other DbError means the text is no number.
        return e.number == 6 ? LetturaImporto::FuoriMisura : LetturaImporto::NonNumerico;
    }
}

LetturaImporto LetturaInCifre(const QString& testo) {
    // NumeroInCifre screens out an empty text first, which LetturaDiImporto alone would read as 0
    // and accept.
    return NumeroInCifre(testo) ? LetturaDiImporto(testo) : LetturaImporto::NonNumerico;
}

// Kind is tested before mode, so an advance is Anticipazione under any mode, and a mode that does
// not fit its kind, such as ImportoUnitario with kind Costo, falls to Nessuno.
CasoCalcolo CasoDiCalcolo(const QString& calcolo, const QString& tipo) {
    if (tipo == tipo::Anticipazione) return CasoCalcolo::Anticipazione;
    if (tipo == tipo::Costo) {
        if (calcolo == calcolo::Percentuale) return CasoCalcolo::CostoPercentuale;
        if (calcolo == calcolo::Richiesta) return CasoCalcolo::CostoRichiesto;
    }
    if (tipo == tipo::Competenza) {
        if (calcolo == calcolo::Listino) return CasoCalcolo::Listino;
        if (calcolo == calcolo::Richiesta) return CasoCalcolo::ImportoRichiesto;
        if (calcolo == calcolo::ImportoUnitario) return CasoCalcolo::PrezzoUnitario;
        if (calcolo == calcolo::Percentuale) return CasoCalcolo::Percentuale;
    }
    return CasoCalcolo::Nessuno;
}

CampiImporto DefinizioneCalcolo(const ElementoDaFatturare& elemento, const std::optional<Currency>& prezzoCliente,
                                const Competenza* m, CampiImporto c) {
    // The client's price takes precedence over the element's own amount; it is only used below
    // when no stored item `m` is given.
    const QString prezzo = fmt(prezzoCliente.value_or(elemento.importo));
    switch (CasoDiCalcolo(elemento.calcolo, elemento.tipo)) {
    case CasoCalcolo::Nessuno: return c;
    case CasoCalcolo::CostoPercentuale:
        c.LblCheCao = "Costo";
        c.LblFattore = "Percent";
        // For cost percentage the price goes into the factor box; for a new element the amount box
        // keeps the text it had in `c`.
        c.ImportoAttivo = c.FattoreAttivo = true;
        if (m) c.Importo = fmt(m->importo);
        c.Fattore = m ? m->fattore : prezzo;
        break;
    case CasoCalcolo::CostoRichiesto:
    case CasoCalcolo::Anticipazione:
        c.LblCheCao = elemento.tipo == tipo::Anticipazione ? "Anticipazione" : "Costo";
        c.LblFattore.clear();
        c.ImportoAttivo = true;
        if (m) c.Importo = fmt(m->importo);
        spento(c.Fattore, c.FattoreAttivo);
        break;
    case CasoCalcolo::Listino:
        c.LblCheCao.clear();
        c.LblFattore.clear();
        // List price turns both boxes off; for a new element the price becomes the amount to
        // invoice, and for a stored one its impofat replaces it below.
        spento(c.Importo, c.ImportoAttivo);
        spento(c.Fattore, c.FattoreAttivo);
        if (!m) c.Impofatt = prezzo;
        break;
    case CasoCalcolo::ImportoRichiesto:
        c.LblCheCao.clear();
        c.LblFattore.clear();
        spento(c.Importo, c.ImportoAttivo);
        spento(c.Fattore, c.FattoreAttivo);
        // A typed amount to invoice starts empty for a new element, so the user has to enter it.
        c.Impofatt.clear();
        break;
    case CasoCalcolo::PrezzoUnitario:
        c.LblCheCao = "dir. unitario";
        c.LblFattore = "quantità";
        c.ImportoAttivo = c.FattoreAttivo = true;
        // A new element priced 3,00 shows 3,00 with quantity 1; a stored item shows its
        // addebitounitario and its factor text as typed.
        c.Importo = m ? fmt(m->addebitounitario) : prezzo;
        c.Fattore = m ? m->fattore : QStringLiteral("1");
        break;
    case CasoCalcolo::Percentuale:
        c.LblCheCao = "Base imponibile";
        c.LblFattore = "Percent";
        c.ImportoAttivo = c.FattoreAttivo = true;
        c.Importo = m ? fmt(m->importo) : QStringLiteral("1");
        c.Fattore = m ? m->fattore : prezzo;
        break;
    }
    // After every layout except Nessuno, which has already returned, a stored item's amount to
    // invoice replaces what the layout set.
    if (m) c.Impofatt = fmt(m->impofat);
    return c;
}

std::optional<Currency> ProdottoDaFattore(CasoCalcolo caso, const QString& importo, const QString& fattore) {
    if (caso != CasoCalcolo::CostoPercentuale && caso != CasoCalcolo::Percentuale &&
        caso != CasoCalcolo::PrezzoUnitario)
        return std::nullopt;
    // Both texts must be figures, so an empty box or a text with letters gives nothing rather than
    // a partial number.
    if (!NumeroInCifre(importo) || !NumeroInCifre(fattore)) return std::nullopt;
    // Percentages are hundredths, so a base of 80 at 25 gives 80 × 25 / 100 = 20,00; a unit price
    // is multiplied as it is: 3,00 × 4 = 12,00.
    const int64_t divisore = caso == CasoCalcolo::PrezzoUnitario ? 1 : 100;
    return Currency::productInCents(ImportoDelBox(importo), ImportoDelBox(fattore), divisore);
}

std::optional<QString> ImportoDaFattore(CasoCalcolo caso, const QString& importo, const QString& fattore) {
    if (caso == CasoCalcolo::Anticipazione) {
        // An advance copies the typed amount unchanged; an empty box leaves the amount to invoice
        // as it was.
        if (importo.isEmpty()) return std::nullopt;
        return importo;
    }
    try {
        if (const auto prodotto = ProdottoDaFattore(caso, importo, fattore))
            return basic::Format(*prodotto, MascheraImportoEsteso);
    } catch (const db::DbError&) {
        // A product beyond range: the box keeps its text.
    }
    return std::nullopt;
}

ImportiRichiesti ImportiRichiestiPer(const QString& calcolo, const QString& tipo) {
    ImportiRichiesti r;
    if ((calcolo == calcolo::Richiesta && tipo == tipo::Costo) || tipo == tipo::Anticipazione) r.Fattore = false;
    // Fees at list price or with a typed amount need neither box. Every other pair, including
    // those CasoDiCalcolo maps to Nessuno, keeps both required unless the rule above dropped the
    // factor.
    if ((calcolo == calcolo::Richiesta || calcolo == calcolo::Listino) && tipo == tipo::Competenza)
        r.Importo = r.Fattore = false;
    return r;
}

// The order matters: the price list wins even for a client who pays on its own terms, and the
// client's account is used only while linked.
OrigineCodicePagamento OrigineDelPagamento(bool inListino, bool pagamentoDelCliente, bool collegato) {
    if (inListino) return OrigineCodicePagamento::Listino;
    if (pagamentoDelCliente && collegato) return OrigineCodicePagamento::Anagrafe;
    return OrigineCodicePagamento::Catalogo;
}

DettaglioCompetenzaRec DettaglioDiDefault(const ElementoDaFatturare& e) {
    DettaglioCompetenzaRec d;
    // The posting accounts are passed from the element's dare, avere and contofat; its code and
    // description are copied onto the item.
    d.apriDaFatturare(e.dare, e.avere, e.contofat);
    d.elemento = e.codice;
    d.DescrizioneElemento = e.descrizione;
    return d;
}

Competenza ValoriDaScrivere(const ElementoDaFatturare& e, const CampiCompetenza& campi,
                            const DettaglioCompetenzaRec& d) {
    // Only these two kinds store the typed amount as importo; unit price stores the same text as
    // addebitounitario instead.
    const bool costo = e.tipo == tipo::Anticipazione || e.tipo == tipo::Costo;
    const bool unitario = e.calcolo == calcolo::ImportoUnitario;
    Competenza v;
    v.descrizione = campi.Descrizione;
    const std::optional<QDate> data = basic::ToDate(campi.Data);
    // A date text that cannot be converted aborts the whole entry with a type mismatch instead of
    // storing no date.
    if (!data) throw db::err::typeMismatch();
    v.data = *data;
    if (costo) v.importo = ImportoDelBox(campi.Importo);
    v.impofat = ImportoDelBox(campi.Impofatt);
    // The bookkeeping columns are copied from `d` as they are; this function never changes them.
    v.primanota = d.primanota;
    v.darepn = d.darepn;
    v.averepn = d.averepn;
    v.idpn = d.idpn;
    v.fatturato = d.fatturato;
    v.ricavi = d.ricavi;
    v.idfattura = d.idfattura;
    v.spuntato = d.spuntato;
    v.pagamento = campi.Pagamento;
    if (unitario) v.addebitounitario = ImportoDelBox(campi.Importo);
    // The factor is stored as the typed text, not as a number.
    if (unitario || e.calcolo == calcolo::Percentuale) v.fattore = campi.Fattore;
    return v;
}

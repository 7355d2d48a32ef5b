/*
 * Works out a document's amounts in three stages. CalcoloRiepilogoIva reads each line's VAT code
 * through the reader, adds up the lines' taxable amounts and VAT, and groups the lines by code.
 * CalcoloRitenute takes each withholding that is switched on off the summary's total. CalcoloBollo
 * then adds the stamp duty to what is left and picks the line that bears it. The stamp functions
 * look up lines' groups through gruppoDelCodice, so the summary they are given must have been
 * built from the same lines.
 */
#include "invoice/engine/ImportiDocumento.h"

#include <unordered_map>

#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "invoice/engine/CalcoloIva.h"
#include "invoice/engine/Importi.h"

namespace {

// The base is brought to the cent first, and the amount is worked out from that rounded base. For
// example, lines of 1.000,00 with a share of 50 give a base of 500,00, and a rate of 20 then gives
// 100,00.
Ritenuta calcolaRitenuta(const TabellaRigheFattura& righe, const QString& descrizione, const QString& criterio,
                         const NumeroParametro& percImponibile, const NumeroParametro& perc) {
    Ritenuta r;
    r.Applicata = true;
    r.Descrizione = descrizione;
    // Each figure from the exact product of those it is made of, as it is printed: the amount
    // is the printed base times the rate.
    r.Imponibile = Currency::productInCents(BaseRitenuta(righe, criterio), percImponibile.valore(), 100);
    r.Importo = Currency::productInCents(r.Imponibile, perc.valore(), 100);
    r.Perc = perc;
    return r;
}

}  // namespace

Currency SommaImponibileGruppo(Currency gruppo, Currency importo) { return AlCentesimo(gruppo + importo); }

// Scans the groups in order and compares the codes as CodiceIvaDigitato reads them under the
// summary's own link state, so " 10" finds the group of "10".
const GruppoIva* RiepilogoIva::gruppoDelCodice(const QString& codice) const {
    const QString letto = CodiceIvaDigitato(codice, Collegato);
    for (const GruppoIva& g : GruppiIva)
        if (CodiceIvaDigitato(g.Codice, Collegato) == letto) return &g;
    return nullptr;
}

std::optional<RiepilogoIva> CalcoloRiepilogoIva(const TabellaRigheFattura& righe, LettoreAliquoteIva& aliquote) {
    // The rate text is the first thing the summary asks of a code.
    Procedura proc(QStringLiteral("Funzione di definizione aliquota iva"));
    RiepilogoIva r;
    r.Collegato = aliquote.collegato();
    r.ImpostaRighe.reserve(size_t(righe.NumeroRighe()));
    Currency imponibile, iva;
    std::unordered_map<QString, int, HashCodice> gruppoDi;
    for (const RigaFattura& riga : righe) {
        // A code that cannot be read stops the whole summary, so no partial summary is ever
        // returned.
        const AliquotaIva* aliquota = aliquote.leggiSenzaCopia(riga.CodiceIva, proc);
        if (!aliquota) return std::nullopt;
        const bool numerica = aliquota->TestoImposta == AliquotaIva::Imposta::Importo;
        const Currency imposta = ImpostaRiga(riga, *aliquota);
        r.ImpostaRighe.push_back(imposta);
        imponibile += riga.impofat;
        iva += imposta;

        // The map is keyed on the code as read, not on the line's raw text. A new group's index is
        // the group count before the group is pushed.
        const auto trovato = gruppoDi.find(aliquota->Codice);
        if (trovato == gruppoDi.end()) {
            gruppoDi.emplace(aliquota->Codice, r.NumeroGruppiIva());
            GruppoIva g;
            g.Codice = aliquota->Codice;
            g.Imponibile = SommaImponibileGruppo(Currency(), riga.impofat);
            g.Aliquota = aliquota->TestoAliquota;
            // A group whose VAT is a text keeps Imposta at zero and takes its text from its first
            // line only. Later lines of that group add only their taxable amount.
            g.Imposta = numerica ? imposta : Currency();
            g.ImpostaNumerica = numerica;
            if (!numerica) g.TestoImposta = TestoImpostaRiga(riga, *aliquota);
            g.Percentuale = aliquota->Percentuale;
            g.CodiceSconosciuto = aliquota->Sconosciuto;
            r.GruppiIva.push_back(std::move(g));
            continue;
        }
        GruppoIva& g = r.GruppiIva[size_t(trovato->second)];
        g.Imponibile = SommaImponibileGruppo(g.Imponibile, riga.impofat);
        if (numerica) g.Imposta += imposta;
    }
    // The totals are rounded once, here, while a group's taxable amount is rounded line by line in
    // SommaImponibileGruppo.
    r.TotaleImponibile = AlCentesimo(imponibile);
    r.TotaleIva = AlCentesimo(iva);
    r.TotaleDocumento = r.TotaleIva + r.TotaleImponibile;
    return r;
}

Currency BaseRitenuta(const TabellaRigheFattura& righe, const QString& criterio) {
    Currency base;
    for (const RigaFattura& riga : righe) {
        const bool entra = criterio == "1" || (criterio == "2" && (riga.Tipo == "C" || riga.Tipo == "X")) ||
                           (criterio == "3" && riga.Tipo == "X");
        if (entra) base += riga.impofat;
    }
    return base;
}

RitenuteDocumento CalcoloRitenute(const TabellaRigheFattura& righe, const ParametriFatturaRec& p,
                                  Currency totaleDocumento) {
    RitenuteDocumento r;
    r.TotaleDocumento = totaleDocumento;
    // Both withholdings take their bases from the lines on their own, so the second is never
    // worked out on what the first left.
    if (p.RitenutaAcconto) {
        r.Ritenuta1 = calcolaRitenuta(righe, "Ritenuta di acconto", p.CriterioRA, p.RAPercImponibile, p.RitAccPerc);
        r.TotaleDocumento -= r.Ritenuta1.Importo;
    }
    if (p.AltreRitenute) {
        r.Ritenuta2 = calcolaRitenuta(righe, p.AltreRitTesto, p.AltreRitCriterio, p.AltreRitPercImponibile,
                                      p.AltreRitPerc);
        r.TotaleDocumento -= r.Ritenuta2.Importo;
    }
    return r;
}

namespace {

// A line whose code matches no group counts as not zero-rate.
bool AliquotaZero(const RiepilogoIva& riepilogo, const RigaFattura& riga) {
    const GruppoIva* g = riepilogo.gruppoDelCodice(riga.CodiceIva);
    return g && g->Percentuale.isZero();
}

// A line whose amount enters the stamp base of criteria "2" to "4" (criterion "1" sums the
// groups' taxable texts); under criterion "1" the lines of the zero-rate groups.
bool NellaBaseBollo(const RigaFattura& riga, const RiepilogoIva& riepilogo, const QString& criterio) {
    if (criterio == "1") return AliquotaZero(riepilogo, riga);
    if (criterio == "2") return riga.Tipo != "A" && AliquotaZero(riepilogo, riga);
    if (criterio == "3" || criterio == "4")
        return riepilogo.TotaleIva.isZero() && (criterio == "3" || riga.Tipo != "A");
    return false;
}

}  // namespace

Currency BaseBollo(const TabellaRigheFattura& righe, const RiepilogoIva& riepilogo, const QString& criterio) {
    Currency base;
    // Criterion "1" sums the groups' amounts, which are already rounded, so its base matches the
    // printed summary.
    if (criterio == "1") {
        for (const GruppoIva& g : riepilogo.GruppiIva)
            if (g.Percentuale.isZero()) base += g.Imponibile;
        return base;
    }
    for (const RigaFattura& riga : righe)
        if (NellaBaseBollo(riga, riepilogo, criterio)) base += riga.impofat;
    return base;
}

int RigaDelBollo(const TabellaRigheFattura& righe, const RiepilogoIva& riepilogo, const QString& criterio) {
    int primaNellaBase = 0;
    for (int i = 1; i <= righe.NumeroRighe(); ++i) {
        const RigaFattura& riga = righe.riga(i);
        if (!NellaBaseBollo(riga, riepilogo, criterio)) continue;
        if (AliquotaZero(riepilogo, riga)) {
            const GruppoIva* gruppo = riepilogo.gruppoDelCodice(riga.CodiceIva);
            for (int j = 1; j <= i; ++j)
                if (riepilogo.gruppoDelCodice(righe.riga(j).CodiceIva) == gruppo) return j;
        }
        // This is reached only by lines in the base whose group is not zero-rate, which happens
        // only under criteria "3" and "4".
        if (!primaNellaBase) primaNellaBase = i;
    }
    return primaNellaBase;
}

ImpostaBollo CalcoloBollo(const TabellaRigheFattura& righe, const RiepilogoIva& riepilogo,
                          const ParametriFatturaRec& p, Currency totaleDocumento) {
    ImpostaBollo b;
    b.TotaleDocumento = totaleDocumento;
    Currency bollo;  // the stamp amount's value when the document bears it
    if (p.Bollo) {
        b.Base = BaseBollo(righe, riepilogo, p.CriterioBollo);
        // A base of nothing bears no stamp, whatever the threshold.
        if (b.Base > Currency() && b.Base >= p.SogliaBollo.valore()) {
            b.BolloDocumento = p.ImportoBollo;
            bollo = AlCentesimo(p.ImportoBollo.valore());
        }
    }
    // The stamp stays at zero when duty is switched off, the base is short of the threshold, or
    // the typed amount is not above zero; Riga then stays 0.
    if (bollo > Currency()) {
        b.Importo = bollo;
        b.TotaleDocumento += bollo;
        b.Riga = RigaDelBollo(righe, riepilogo, p.CriterioBollo);
    }
    return b;
}

ImportiDocumento ComposizioneDocumento(const RiepilogoIva& riepilogo, const TabellaRigheFattura& righe,
                                       const ParametriFatturaRec& parametri) {
    ImportiDocumento d;
    d.Riepilogo = riepilogo;
    // The order matters: withholdings come off the total including VAT, and the stamp is added
    // afterwards, so no withholding ever reduces it.
    d.Ritenute = CalcoloRitenute(righe, parametri, d.Riepilogo.TotaleDocumento);
    d.Bollo = CalcoloBollo(righe, d.Riepilogo, parametri, d.Ritenute.TotaleDocumento);
    d.TotaleDocumento = d.Bollo.TotaleDocumento;
    return d;
}

std::optional<ImportiDocumento> CalcoloImportiDocumento(const TabellaRigheFattura& righe,
                                                        const ParametriFatturaRec& parametri,
                                                        LettoreAliquoteIva& aliquote) {
    // With no summary, neither withholdings nor stamp are worked out.
    const auto riepilogo = CalcoloRiepilogoIva(righe, aliquote);
    if (!riepilogo) return std::nullopt;
    return ComposizioneDocumento(*riepilogo, righe, parametri);
}

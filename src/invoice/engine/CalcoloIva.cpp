/*
 * Works out what a VAT code means and derives line VAT and the summary texts from that meaning.
 * AliquotaDellArchivio reads the code from the archive's ivacodici, while AliquotaDaCodiceDigitato
 * reads a typed code as a rate. LettoreAliquoteIva caches meanings and elefat rows per code,
 * running archive reads under a Procedura so that a read not carried out is never cached.
 * CalcoloIva first settles a line's code from its catalogue element, then computes VAT through the
 * same reader that DefinizioneAliquotaIva and CalcoloImpostaIva use.
 */
#include "invoice/engine/CalcoloIva.h"

#include <cmath>
#include <stdexcept>

#include "accounting/engine/CodiciContabili.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "invoice/engine/Importi.h"
#include "invoice/engine/ImportiDocumento.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"

// Codice starts as the normalised typed code. It stays so for an unknown code and is replaced by
// the archive's spelling when the row exists.
AliquotaIva AliquotaDellArchivio(db::Database& sessione, const QString& codice) {
    AliquotaIva a;
    a.Codice = CodiceIvaDigitato(codice, true);
    const std::optional<CodiceIva> iva = IvaDaCodice(sessione, a.Codice);
    // Unknown codes keep Percentuale at zero and TestoImposta at Importo, so their VAT prints as
    // 0,00.
    if (!iva) {
        a.TestoAliquota = "0,00";
        a.Sconosciuto = true;
        return a;
    }
    a.Codice = iva->codice;
    // `aliquota` holds hundredths of a percent; Currency holds ten-thousandths of a unit.
    a.Percentuale = Currency::fromRaw(std::llrint(iva->aliquota) * (Currency::Scale / 100));
    a.TestoAliquota = basic::Format(a.Percentuale, "#0.00");
    // A zero rate prints the archive's exemption description in place of an amount.
    if (a.Percentuale.isZero()) {
        a.TestoImposta = AliquotaIva::Imposta::Descrizione;
        a.Descrizione = iva->descrizione;
    }
    return a;
}

// The code doubles as the rate text. TestoImposta switches from Codice to Importo only when
// AliquotaDigitata yields a rate.
AliquotaIva AliquotaDaCodiceDigitato(const QString& testo) {
    AliquotaIva a;
    const QString codice = CodiceIvaDigitato(testo, false);
    a.Codice = codice;
    a.TestoAliquota = codice;
    a.TestoImposta = AliquotaIva::Imposta::Codice;
    // Digits the amount reading refuses ("1-2") carry no rate, as a code without digits.
    if (const auto percentuale = AliquotaDigitata(codice)) {
        a.Percentuale = *percentuale;
        a.TestoImposta = AliquotaIva::Imposta::Importo;
    }
    return a;
}

// Lines whose code has no group in the summary are skipped. The first offending line, counting
// from 1, wins.
int PrimaRigaConAliquotaNonAmmessa(const TabellaRigheFattura& righe, const RiepilogoIva& riepilogo) {
    for (int i = 1; i <= righe.NumeroRighe(); ++i) {
        const GruppoIva* gruppo = riepilogo.gruppoDelCodice(righe.riga(i).CodiceIva);
        if (gruppo && !AliquotaAmmessa(gruppo->Percentuale)) return i;
    }
    return 0;
}

// Three outcomes are possible. Pure figures are checked for range, digits mixed with other signs
// are refused, and a code without digits is accepted.
std::optional<QString> RifiutoCodiceIvaDigitato(const QString& codice) {
    if (!NumeroInCifre(codice)) {
        if (ContieneCifre(codice)) return MessaggioAliquotaNonInCifre;
        return std::nullopt;
    }
    if (!AliquotaDigitataAmmessa(codice)) return MessaggioAliquotaNonAmmessa;
    return std::nullopt;
}

// The raw key is tried first, so an already normalised code skips CodiceIvaDigitato. Results are
// stored under the normalised key only. Not linked, a meaning always results; linked, `a` stays
// empty when esegui does not carry out the read, which returns nullptr and stores nothing.
const AliquotaIva* LettoreAliquoteIva::leggiSenzaCopia(const QString& codice, Procedura& procedura) {
    // Codes are remembered as they read (CodiceIvaDigitato); most come so.
    if (const auto letto = letti_.find(codice); letto != letti_.end()) return &letto->second;
    QString chiave = CodiceIvaDigitato(codice, collegato_);
    if (const auto letto = letti_.find(chiave); letto != letti_.end()) return &letto->second;
    std::optional<AliquotaIva> a;
    if (!collegato_) {
        a = AliquotaDaCodiceDigitato(chiave);
    } else {
        if (!sessione_) throw std::logic_error("a linked VAT reader needs a session");
        // The result of esegui is not checked; whether `a` was set tells whether the read
        // happened.
        procedura.esegui([&] { a = AliquotaDellArchivio(*sessione_, chiave); });
    }
    if (!a) return nullptr;
    return &letti_.emplace(std::move(chiave), std::move(*a)).first->second;
}

// Never reads and never stores, using the same two-key lookup as leggiSenzaCopia.
const AliquotaIva* LettoreAliquoteIva::lettaSenzaCopia(const QString& codice) const {
    auto letto = letti_.find(codice);
    if (letto == letti_.end()) letto = letti_.find(CodiceIvaDigitato(codice, collegato_));
    return letto == letti_.end() ? nullptr : &letto->second;
}

std::optional<AliquotaIva> LettoreAliquoteIva::leggi(const QString& codice, Procedura& procedura) {
    const AliquotaIva* a = leggiSenzaCopia(codice, procedura);
    return a ? std::optional<AliquotaIva>(*a) : std::nullopt;
}

std::optional<AliquotaIva> LettoreAliquoteIva::letta(const QString& codice) const {
    const AliquotaIva* a = lettaSenzaCopia(codice);
    return a ? std::optional<AliquotaIva>(*a) : std::nullopt;
}

const std::optional<ElementoCatalogoIva>* LettoreAliquoteIva::elementoSenzaCopia(const QString& codice,
                                                                               db::Database& sessione,
                                                                               Procedura& procedura) {
    // Elements are cached under the raw code as given, without normalising it.
    if (const auto letto = elementi_.find(codice); letto != elementi_.end()) return &letto->second;
    std::optional<ElementoCatalogoIva> elemento;
    if (!procedura.esegui([&] {
            // Each run of the body starts with no row, so a row from an earlier run is not kept.
            elemento.reset();
            db::Statement r(sessione, "SELECT iva, ivacee, tipo FROM elefat WHERE codice = ?", {codice});
            if (r.step())
                elemento = ElementoCatalogoIva{r.column(0).textOr(QString()), r.column(1).textOr(QString()),
                                               r.column(2).textOr(QString())};
        }))
        return nullptr;
    // A missing element is cached as an empty row and not queried again. Only a read not carried
    // out stays uncached.
    return &elementi_.emplace(codice, std::move(elemento)).first->second;
}

// An empty outer value means the read was not carried out; an empty inner value means the
// catalogue has no such element.
std::optional<std::optional<ElementoCatalogoIva>> LettoreAliquoteIva::elemento(const QString& codice,
                                                                            db::Database& sessione,
                                                                            Procedura& procedura) {
    const std::optional<ElementoCatalogoIva>* e = elementoSenzaCopia(codice, sessione, procedura);
    if (!e) return std::nullopt;
    return *e;
}

Currency ImpostaRiga(const RigaFattura& riga, const AliquotaIva& aliquota) {
    return ImpostaSuImponibile(riga.impofat, aliquota.Percentuale);
}

QString TestoImpostaRiga(const RigaFattura& riga, const AliquotaIva& aliquota) {
    // Importo falls through to the amount formatted below.
    switch (aliquota.TestoImposta) {
    case AliquotaIva::Imposta::Descrizione: return aliquota.Descrizione;
    case AliquotaIva::Imposta::Codice: return aliquota.Codice;
    case AliquotaIva::Imposta::Importo: break;
    }
    return basic::Format(ImpostaRiga(riga, aliquota), "#########0.00");
}

Currency CalcoloIva(RigaFattura& riga, bool ivaCee, db::Database& sessione, LettoreAliquoteIva& aliquote) {
    Procedura proc(QStringLiteral("Funzione di calcolo iva"));
    // A line whose code was fixed by hand never consults the catalogue.
    if (!riga.IvaBloccata) {
        const auto* elemento = aliquote.elementoSenzaCopia(riga.elemento, sessione, proc);
        if (!elemento) return {};
        if (*elemento) {
            riga.Tipo = (*elemento)->Tipo;
            const QString& codice = ivaCee ? (*elemento)->IvaCee : (*elemento)->Iva;
            // Not linked, a rate the catalogue stored as "22,00" is the line's 22, as typed in
            // ALTRI DATI; linked, the catalogue holds the archive's own code.
            riga.CodiceIva = aliquote.collegato() ? codice : CodiceIvaDigitato(codice, false);
        }
    }
    // The VAT follows whatever code the line holds now, whether it came from the catalogue or was
    // fixed by hand.
    const AliquotaIva* aliquota = aliquote.leggiSenzaCopia(riga.CodiceIva, proc);
    return aliquota ? ImpostaRiga(riga, *aliquota) : Currency();
}

QString DefinizioneAliquotaIva(const RigaFattura& riga, LettoreAliquoteIva& aliquote) {
    Procedura proc(QStringLiteral("Funzione di definizione aliquota iva"));
    // Reads through the reader's cache, so the text matches the rate used for the totals.
    const AliquotaIva* aliquota = aliquote.leggiSenzaCopia(riga.CodiceIva, proc);
    return aliquota ? aliquota->TestoAliquota : QString();
}

QString CalcoloImpostaIva(const RigaFattura& riga, LettoreAliquoteIva& aliquote) {
    Procedura proc(QStringLiteral("Funzione di calcolo imposta iva"));
    const AliquotaIva* aliquota = aliquote.leggiSenzaCopia(riga.CodiceIva, proc);
    return aliquota ? TestoImpostaRiga(riga, *aliquota) : QString();
}

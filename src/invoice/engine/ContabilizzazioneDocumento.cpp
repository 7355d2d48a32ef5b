/*
 * Turns a document about to be issued into an accounting registration, checking first that it can
 * be posted. RigheClienteERicavi opens a RigheRegistrazione with the client row for the document
 * total, then adds one revenue row per account and side, keeping a running Ricavi total.
 * AccreditaBollo adds to the same rows and total, so it must come before ServeRigaIva and
 * AggiungiRigaIva, whose VAT row is the total minus Ricavi. PrimaRigaNonContabilizzabile checks
 * accounts and VAT codes on the session before posting. RegistrazioneDocumento then wraps the rows
 * with the VAT summary and the header fields.
 */
#include "invoice/engine/ContabilizzazioneDocumento.h"

#include <QHash>
#include <algorithm>

#include "accounting/engine/CodicePdC.h"
#include "invoice/engine/CalcoloIva.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"

namespace {

// The width that DescrizioneRegistrazione cuts the registration description to.
constexpr int LarghezzaDescrizione = 100;

// Adds `importo` to the row of account `conto` on side `segno`, or appends a row for it.
void Accredita(RigheRegistrazione& r, const QString& segno, const QString& conto, Currency importo) {
    // Rows are merged by account and side: two invoice lines of 100 and 50 on the same revenue
    // account give one row of 150.
    auto riga = std::find_if(r.Righe.begin(), r.Righe.end(),
                             [&](const RigaRegistrazione& x) { return x.Conto == conto && x.Segno == segno; });
    if (riga != r.Righe.end()) riga->Importo += importo;
    else r.Righe.push_back({segno, conto, importo});
    // Ricavi sums every amount credited here, stamp duty included, but not the client row; the VAT
    // row is worked out from it.
    r.Ricavi += importo;
}

// Why the revenue account of a posted line cannot take its amount; "" when it can.
QString MotivoConto(db::Database& sessione, const QString& conto) {
    // An account that NessunConto rejects is reported without querying the chart of accounts.
    if (NessunConto(conto)) return QStringLiteral("manca il conto ricavi");
    // The account must exist in `pianodeiconti` and not end in ".0000", the heading accounts,
    // which take no amounts.
    const bool sottoconto = !sessione
                                 .scalar("SELECT 1 FROM pianodeiconti WHERE codice = ? AND codice NOT LIKE '%.0000'",
                                         {conto})
                                 .isNull();
    return sottoconto ? QString() : "il conto ricavi " + conto + " non è un sottoconto del piano dei conti";
}

// Why the VAT code of the group `gruppo` cannot be posted into the archive the session reaches;
// "" when it can. The tab composed the document on the archive linked then, which may not be
// the one posted into: the code must be there, at the rate the document's VAT was worked out at.
QString MotivoCodiceIva(db::Database& sessione, const GruppoIva& gruppo) {
    // The rate is read from the archive the session reaches now, not from the one the document was
    // composed on.
    const AliquotaIva aliquota = AliquotaDellArchivio(sessione, gruppo.Codice);
    const QString& codice = aliquota.Codice;
    if (aliquota.Sconosciuto)
        return codice.isEmpty() ? QStringLiteral("manca il codice IVA")
                                : "il codice IVA " + codice + " non è nell'archivio contabile";
    // A code unknown when the document was composed, or a percentage that differs since, means the
    // document's VAT amounts no longer match the archive.
    if (gruppo.CodiceSconosciuto || aliquota.Percentuale != gruppo.Percentuale)
        return "il codice IVA " + codice + " nell'archivio contabile è al " + aliquota.TestoAliquota +
               "%, il documento è stato composto con un'altra aliquota: rifare la selezione";
    return {};
}

}  // namespace

bool ContabilizzazioneAmmessa(const DocumentoDaEmettere& d) {
    // Posting needs the link to the accounting archive, and is refused for documents with a
    // withholding tax of either kind.
    return d.Ambiente.CollegatoContabilita && !d.Parametri.RitenutaAcconto && !d.Parametri.AltreRitenute;
}

// A credit note swaps the sides: the client goes on the credit side ("A") and the revenues on the
// debit side ("D").
QString SegnoCliente(TipoDocumento tipo) { return tipo == TipoDocumento::NotaCredito ? "A" : "D"; }

QString SegnoRicavi(TipoDocumento tipo) { return tipo == TipoDocumento::NotaCredito ? "D" : "A"; }

RigheRegistrazione RigheClienteERicavi(const DocumentoDaEmettere& d, Currency totaleDocumento) {
    RigheRegistrazione r;
    // The client row is on the side opposite the revenues, so Accredita never merges an amount
    // into it.
    r.Righe.push_back({SegnoCliente(d.Tipo), d.Fascola.CodiceCliente, totaleDocumento});
    const QString ricavi = SegnoRicavi(d.Tipo);
    // Lines with a zero amount add no revenue row.
    for (const RigaFattura& riga : d.RigheFattura)
        if (!riga.impofat.isZero()) Accredita(r, ricavi, riga.ricavi, riga.impofat);
    return r;
}

void AccreditaBollo(RigheRegistrazione& righe, TipoDocumento tipo, const QString& conto, Currency bollo) {
    Accredita(righe, SegnoRicavi(tipo), conto, bollo);
}

// When revenues differ from the total, the difference is VAT: revenues 1000 and total 1220 need a
// VAT row.
bool ServeRigaIva(const RigheRegistrazione& righe, Currency totaleDocumento) { return righe.Ricavi != totaleDocumento; }

void AggiungiRigaIva(RigheRegistrazione& righe, TipoDocumento tipo, const QString& contoIvaVendite,
                     Currency totaleDocumento) {
    // With revenues of 1000 and a total of 1220 this row takes 220, on the revenue side; it needs
    // every revenue and stamp-duty amount already credited.
    righe.Righe.push_back({SegnoRicavi(tipo), contoIvaVendite, totaleDocumento - righe.Ricavi});
}

std::optional<RigaNonContabilizzabile> PrimaRigaNonContabilizzabile(db::Database& sessione,
                                                                   const DocumentoDaEmettere& d,
                                                                   const ImportiDocumento& importi) {
    // A reason is cached even when it is "", so an account that passed is not queried again.
    QHash<QString, QString> motivoDelConto;  // each account and VAT code is looked up once
    QHash<QString, QString> motivoDelCodice;
    for (int i = 1; i <= d.RigheFattura.NumeroRighe(); ++i) {
        const RigaFattura& riga = d.RigheFattura.riga(i);
        RigaNonContabilizzabile r{i, {}};
        // The stamp-duty line is checked even at zero amount, since its account receives the stamp
        // duty.
        if (!riga.impofat.isZero() || i == importi.Bollo.Riga) {
            auto motivo = motivoDelConto.constFind(riga.ricavi);
            if (motivo == motivoDelConto.cend())
                motivo = motivoDelConto.insert(riga.ricavi, MotivoConto(sessione, riga.ricavi));
            if (!motivo->isEmpty()) r.Motivi << *motivo;
        }
        // A line whose VAT code has no group in the summary gets no VAT check.
        if (const GruppoIva* gruppo = importi.Riepilogo.gruppoDelCodice(riga.CodiceIva)) {
            auto motivo = motivoDelCodice.constFind(gruppo->Codice);
            if (motivo == motivoDelCodice.cend())
                motivo = motivoDelCodice.insert(gruppo->Codice, MotivoCodiceIva(sessione, *gruppo));
            if (!motivo->isEmpty()) r.Motivi << *motivo;
        }
        // The first line with any reason is returned with all of its reasons, account first, then
        // VAT code.
        if (!r.Motivi.isEmpty()) return r;
    }
    return std::nullopt;
}

QString DescrizioneRegistrazione(TipoDocumento tipo, const QString& numeroDocumento, const QString& nomeCliente) {
    QString testo;
    switch (tipo) {
    case TipoDocumento::Fattura: testo = "EMESSA FATTURA "; break;
    case TipoDocumento::NotaDebito: testo = "EMESSA NOTA DI DEBITO (var. in Aumento) "; break;
    case TipoDocumento::NotaCredito: testo = "EMESSA NOTA DI CREDITO (var. in Diminuizione) "; break;
    }
    // The description is cut to LarghezzaDescrizione characters, so a long client name may be
    // truncated.
    return basic::Left(testo + "N. " + numeroDocumento + " A " + nomeCliente, LarghezzaDescrizione);
}

Registrazione RegistrazioneDocumento(const DocumentoDaEmettere& d, const ImportiDocumento& importi,
                                     const RigheRegistrazione& righe, const QString& numeroDocumento,
                                     const QString& numeroRegistrazione) {
    Registrazione r;
    const ImpostaBollo& bollo = importi.Bollo;
    // A stamp-duty line number of 0 or less means no stamp duty, so no group takes it.
    const GruppoIva* gruppoBollo =
        bollo.Riga > 0 ? importi.Riepilogo.gruppoDelCodice(d.RigheFattura.riga(bollo.Riga).CodiceIva) : nullptr;
    Currency totaleIvato;
    for (const GruppoIva& g : importi.Riepilogo.GruppiIva) {
        // The group is found by address: a group with a taxable amount of 500 and stamp duty of 2
        // is posted at 502.
        const Currency imponibile = &g == gruppoBollo ? g.Imponibile + bollo.Importo : g.Imponibile;
        r.RigheIva.push_back({g.Codice, imponibile, g.Imposta});
        // TotaleIva is the sum over the groups of taxable amount plus tax, stamp duty included.
        totaleIvato += imponibile + g.Imposta;
    }
    r.Righe = righe.Righe;

    TestataRegistrazione& t = r.Testata;
    t.Madre = QStringLiteral("FASCOLA");
    t.Tipo = QStringLiteral("C");
    t.ConIva = true;
    t.Valuta = QStringLiteral("EUR");
    t.Cambio = Currency::fromUnits(1);
    t.DataRegistrazione = d.Parametri.DataFattura;
    t.NumeroRegistrazione = numeroRegistrazione;
    t.DataDocumento = d.Parametri.DataFattura;
    t.Protocollo = d.Fascola.Npra;
    t.Competenza = false;
    t.Descrizione = DescrizioneRegistrazione(d.Tipo, numeroDocumento, d.Fascola.NomeCliente);
    t.TipoDocumentoIva = LetteraDocumento(d.Tipo);
    t.RegistroIva = d.Parametri.RegistroIva;
    t.ClienteFornitoreIva = d.Fascola.CodiceCliente;
    t.ProtocolloIva = numeroDocumento;
    t.TotaleIva = totaleIvato;
    t.CompetenzaIva = false;
    t.Programma = QStringLiteral("FASCOLA");
    t.PathArchivio = d.Ambiente.PathArchivioContabile;
    t.Appunti = false;
    t.Immagine = QStringLiteral("NO");
    return r;
}

QString RiferimentoContabile(const QString& dataFattura, const QString& numeroRegistrazione) {
    return dataFattura + " - " + numeroRegistrazione;
}

QString ContoIvaVendite(db::Database& sessione) {
    const QString conto =
        basic::Trim(sessione.scalar("SELECT ContoIvaVendite FROM parametri ORDER BY rowid LIMIT 1").textOr(QString()));
    // An account that NessunConto rejects is returned as "".
    return NessunConto(conto) ? QString() : conto;
}

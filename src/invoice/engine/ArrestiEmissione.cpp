/*
 * Turns the stop code of an issue (EsitoEmissione::Arresto) into one warning shown to the user.
 * The text is built from the document's parameters and the details the writing stages gathered in
 * DettagliArresto. Spiega picks the text for the stop and ends it with the shared "not issued"
 * suffix. It can then add a note on typed numbers under automatic numbering, and the reason the
 * accounting link is off, before showing everything in a single OK box. DomandaNumeroRipetuto
 * builds the question asked before a number already used in the year is given again, and the
 * unnamed-namespace helpers describe a line and its VAT rate for the texts.
 */
#include "invoice/engine/ArrestiEmissione.h"

#include "accounting/engine/ArchivioContabile.h"
#include "fees/engine/CalcoloCompetenza.h"  // MascheraImporto
#include "foundation/engine/Generale.h"
#include "invoice/engine/ArchivioStampaFattura.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/MessageService.h"

// The number is trimmed and each document description gets its own line. With an empty list the
// header runs straight into the blank-line gap and the question.
QString DomandaNumeroRipetuto(const QString& numero, const QStringList& documenti) {
    return "Il numero " + basic::Trim(numero) + " è già stato dato nello stesso anno a:\n" + documenti.join("\n") +
           "\n\nSi vuole emettere il documento con lo stesso numero? (Una serie a parte, come le note di credito, "
           "può ripetere il numero di una fattura.)";
}

namespace {

// Suffix for the two stops about a character that a file name refuses. It goes before NonEmesso.
const QString NomeFileNonAmmesso = QStringLiteral(", che non può stare nel nome del file del documento");
// Closes the text of every stop except Errore, whose sentence already says the document was not
// issued.
const QString NonEmesso = QStringLiteral(": il documento non è stato emesso");

// Under automatic numbering the user may not expect a typed number to matter: linked, a
// document with a withholding is not posted, and takes the number typed, which its refusal
// concerns.
bool NumeroDigitatoPerLaRitenuta(ArrestoEmissione arresto, const DocumentoDaEmettere& d) {
    // Only the five stops listed are about the typed number itself. All three conditions must
    // hold: linked, automatic numbering, and ContabilizzazioneAmmessa false. Any other stop
    // returns false and gets no note.
    switch (arresto) {
    case ArrestoEmissione::NumeroMancante:
    case ArrestoEmissione::NumeroNonAmmesso:
    case ArrestoEmissione::NumeroGiaUsato:
    case ArrestoEmissione::NumeroOltreIlSuccessivo:
    case ArrestoEmissione::NumeroNonProgressivo:
        return d.Ambiente.CollegatoContabilita && d.Parametri.NumerazioneAutomatica && !ContabilizzazioneAmmessa(d);
    default: return false;
    }
}

QString DescrizioneRiga(const DocumentoDaEmettere& d, int indice) {
    const RigaFattura& riga = d.RigheFattura.riga(indice);
    return "E." + riga.elemento + " «" + basic::Trim(riga.descrizione) + "»";
}

// The code is shown as CodiceIvaDigitato spells it for the summary's link state. A code with no
// group in the summary shows a zero Currency, formatted by MascheraImporto, as its percent.
QString AliquotaDellaRiga(const DocumentoDaEmettere& d, int indice) {
    const QString& codice = d.RigheFattura.riga(indice).CodiceIva;
    const GruppoIva* gruppo = d.Riepilogo.gruppoDelCodice(codice);
    return CodiceIvaDigitato(codice, d.Riepilogo.Collegato) + " (" +
           basic::Format(gruppo ? gruppo->Percentuale : Currency(), MascheraImporto) + " %)";
}

}  // namespace

void Spiega(const EsitoEmissione& e, const DocumentoDaEmettere& d, const DettagliArresto& dettagli) {
    // Copied once because several register stops name it.
    const QString registro = d.Parametri.RegistroIva;
    // A linked office that runs not linked: whatever stopped the issue, the user learns why the
    // link is off and how it comes back.
    const QString nonCollegato = SpiegazioneNonCollegato(d.Ambiente);
    QString testo;
    switch (e.Arresto) {
    // Both this return and the one for NumeroNonConfermato leave before anything is shown. Not
    // even the link explanation appears.
    case ArrestoEmissione::Nessuno: return;
    case ArrestoEmissione::NessunaRiga: testo = "Non ci sono righe da fatturare" + NonEmesso; break;
    case ArrestoEmissione::CollegamentoCambiato:
        // Linked, the text names the ditta and esercizio the parameters hold now. Not linked, it
        // says there is no archive.
        testo = "Il collegamento all'archivio contabile è cambiato dopo la selezione (ora " +
                (d.Ambiente.CollegatoContabilita
                     ? "ditta " + d.Parametri.Ditta + ", esercizio " + d.Parametri.Esercizio
                     : QStringLiteral("nessun archivio contabile")) +
                "): visualizzare di nuovo la fascola e applicare di nuovo la selezione" + NonEmesso;
        break;
    // dettagli.Parametro is dereferenced, so it must be set for this stop. A blank or all-space
    // value reads "(ora manca)"; any other value is quoted untrimmed.
    case ArrestoEmissione::NumeroParametroNonInCifre: {
        const QString& numero = TestoDelNumero(d.Parametri, *dettagli.Parametro);
        testo = RichiestaNumeroInCifre(d.Parametri, *dettagli.Parametro) +
                (basic::Trim(numero).isEmpty() ? " (ora manca)" : " (ora «" + numero + "»)") +
                " nei PARAMETRI FATTURAZIONE" + NonEmesso;
        break;
    }
    case ArrestoEmissione::DataNonValida:
        testo = "La data del documento (" + d.Parametri.DataFattura + ") non è una data valida" + NonEmesso;
        break;
    // dettagli.Esercizio must be set. A valid year gives its first and last day as dd/mm/yyyy. An
    // invalid one shows the raw year and start month, because no range can be checked.
    case ArrestoEmissione::DataFuoriEsercizio: {
        const EsercizioContabile& esercizio = *dettagli.Esercizio;
        testo = esercizio.Valido()
                    ? "La data del documento (" + d.Parametri.DataFattura + ") è fuori dall'esercizio contabile " +
                          esercizio.Esercizio + " dell'archivio collegato, dal " +
                          basic::Format(esercizio.Inizio, "dd/mm/yyyy") + " al " +
                          basic::Format(esercizio.Fine, "dd/mm/yyyy") +
                          "; scegliere nei PARAMETRI FATTURAZIONE l'esercizio del documento, o correggere la data"
                    : "L'archivio contabile collegato non indica un esercizio valido (esercizio «" +
                          esercizio.Esercizio + "», mese di inizio «" + esercizio.MeseInizio +
                          "») e la data del documento non si può verificare";
        testo += NonEmesso;
        break;
    }
    // dettagli.RigaAliquota must be a line index that riga() accepts. The same index feeds both
    // the description and the rate.
    case ArrestoEmissione::AliquotaNonAmmessa:
        testo = "Non si può fatturare la riga " + DescrizioneRiga(d, dettagli.RigaAliquota) + " all'aliquota IVA " +
                AliquotaDellaRiga(d, dettagli.RigaAliquota) +
                ": l'aliquota va da 0 a meno di 100; correggerla in ALTRI DATI o negli Elementi da fatturare" +
                NonEmesso;
        break;
    case ArrestoEmissione::CodiceClienteNonAmmesso:
        testo = "Il codice cliente " + d.Fascola.CodiceCliente + " contiene il carattere " +
                CarattereNonAmmessoInNomeFile(d.Fascola.CodiceCliente) + NomeFileNonAmmesso + NonEmesso;
        break;
    // e.Importi is dereferenced, so the amounts must be set for this stop.
    case ArrestoEmissione::TroppiGruppiIva: {
        const int gruppi = e.Importi->Riepilogo.NumeroGruppiIva();
        // The number of documents is a ceiling division by GruppiIvaStampati. With a limit of G,
        // 2G+1 groups give (3G)/G = 3 documents.
        testo = "Le righe del documento hanno " + QString::number(gruppi) +
                " codici IVA diversi, ma il riepilogo IVA di un documento ne riporta al massimo " +
                QString::number(GruppiIvaStampati) + ": dividerle in " +
                QString::number((gruppi + GruppiIvaStampati - 1) / GruppiIvaStampati) + " documenti" + NonEmesso;
        break;
    }
    case ArrestoEmissione::NumeroMancante: testo = "Manca il numero del documento" + NonEmesso; break;
    case ArrestoEmissione::NumeroNonAssegnato:
        testo = "Il registro IVA " + registro + " non ha dato un numero al documento" + NonEmesso;
        break;
    case ArrestoEmissione::RegistroInesistente:
        testo = "Il registro IVA " + registro + " non è nell'archivio contabile" + NonEmesso;
        break;
    case ArrestoEmissione::NumeroGiaUsato:
        // An empty Documento means the clash is inside the IVA register. Otherwise it names the
        // unposted document of the year that bears the number.
        testo = dettagli.Documento.isEmpty()
                    ? "Il numero " + e.NumeroDocumento + " è già stato dato a un altro documento del registro IVA " +
                          registro + NonEmesso
                    : "Il numero " + e.NumeroDocumento + " è già stato dato nello stesso anno a un documento non " +
                          "registrato in contabilità (" + dettagli.Documento + ")" + NonEmesso;
        break;
    case ArrestoEmissione::NumeroGiaDato:
        testo = "Il numero " + e.NumeroDocumento + " è stato dato nel frattempo a un altro documento (" +
                dettagli.Documento + ")" + NonEmesso;
        break;
    case ArrestoEmissione::NumeroNonConfermato: return;
    // The next number is always the last plus one, e.g. last 41, next 42. The typed number is
    // shown as the user wrote it.
    case ArrestoEmissione::NumeroOltreIlSuccessivo:
        testo = "Il numero " + e.NumeroDocumento + " lascerebbe dei numeri non usati nel registro IVA " + registro +
                " (l'ultimo dato è " + QString::number(dettagli.UltimoNumero) + ", il prossimo è " +
                QString::number(dettagli.UltimoNumero + 1) + ")" + NonEmesso;
        break;
    case ArrestoEmissione::NumeroNonProgressivo:
        testo = "Il numero del documento " + e.NumeroDocumento + " non è un numero progressivo del registro IVA " +
                registro + NonEmesso;
        break;
    case ArrestoEmissione::ClienteNonContabile:
        testo = "Il codice cliente " + d.Fascola.CodiceCliente +
                " non è un cliente del piano dei conti dell'archivio contabile collegato" + NonEmesso;
        break;
    // The advice to show the case file again is added only when the link is not off.
    case ArrestoEmissione::ClienteNonLetto:
        // Not linked for want of the accounting archive, the client of the accounts is in no
        // registry the program reads: showing the case file again would not help.
        testo = "Il nome del cliente " + d.Fascola.CodiceCliente + " non è stato letto (la fascola mostra «" +
                d.Fascola.NomeCliente + "»)" +
                (nonCollegato.isEmpty() ? ": visualizzare di nuovo la fascola quando il cliente si può leggere"
                                        : QString()) +
                NonEmesso;
        break;
    // dettagli.Riga must be set. Its Motivi are joined with "; " inside the parentheses.
    case ArrestoEmissione::RigaNonContabilizzabile:
        testo = "Non si può registrare in contabilità la riga " + DescrizioneRiga(d, dettagli.Riga->Riga) + " (" +
                dettagli.Riga->Motivi.join("; ") + ")" + NonEmesso;
        break;
    case ArrestoEmissione::NumeroNonAmmesso:
        testo = "Il numero del documento " + e.NumeroDocumento + " contiene il carattere " +
                CarattereNonAmmessoInNomeFile(e.NumeroDocumento) + NomeFileNonAmmesso + NonEmesso;
        break;
    case ArrestoEmissione::NumeroRegistrazioneMancante:
        testo = "Non è stato possibile assegnare il numero di registrazione contabile" + NonEmesso;
        break;
    case ArrestoEmissione::ContoIvaVenditeMancante:
        testo = "Nei parametri della contabilità manca il conto IVA vendite" + NonEmesso;
        break;
    case ArrestoEmissione::RegistrazioneNonEseguita:
        testo = "La registrazione contabile non è stata eseguita" + NonEmesso;
        break;
    case ArrestoEmissione::IdFatturaInUso:
        testo = "Il cliente ha già un documento della stessa fascola, data e numero (" + dettagli.Documento + ")" +
                NonEmesso;
        break;
    // Only positive counters are listed. For example, Fatturate 2 and Cancellate 1 give the two
    // sentences joined by "; ", then "; rifare la selezione".
    case ArrestoEmissione::CompetenzeGiaFatturate: {
        const CompetenzeCambiate& c = dettagli.Cambiate;
        QStringList quante;
        if (c.Fatturate > 0)
            quante << "Competenze già fatturate con un altro documento: " + QString::number(c.Fatturate);
        if (c.Corrette > 0) quante << "Competenze corrette dopo la selezione: " + QString::number(c.Corrette);
        if (c.Cancellate > 0) quante << "Competenze cancellate dopo la selezione: " + QString::number(c.Cancellate);
        testo = quante.join("; ") + "; rifare la selezione" + NonEmesso;
        break;
    }
    case ArrestoEmissione::Errore:
        testo = "Il documento non è stato emesso: gli archivi sono rimasti come erano prima della stampa";
        break;
    }
    // Each appended part starts with ".\n", since the main texts end without a full stop.
    if (NumeroDigitatoPerLaRitenuta(e.Arresto, d))
        testo += ".\nUn documento con ritenuta non è numerato dal registro IVA, anche con il funzionamento "
                 "AUTOMATICO: prende il numero scritto nei PARAMETRI FATTURAZIONE.";
    // Added for any stop shown, whatever the cause, so the user always learns why the link is off.
    if (!nonCollegato.isEmpty()) testo += ".\n" + nonCollegato;
    ui::MessageService::show(testo, TitoloEmissione, ui::Buttons::Ok, ui::Icon::Warning);
}

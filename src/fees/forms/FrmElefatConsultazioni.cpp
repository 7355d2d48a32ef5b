#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "accounting/engine/PagamentoDigitato.h"
#include "fees/engine/CatalogoContabile.h"
#include "fees/engine/VerificaElemento.h"
#include "fees/forms/ElefatArchivio.h"
#include "fees/forms/FrmElefat.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "foundation/engine/Generale.h"
#include "platform/db/DbError.h"
#include "platform/system/BasicRuntime.h"
#include "platform/ui/RefillCombo.h"

using namespace elefat;

// --- look-ups in the accounting archive ----------------------------------------------------
// What they show beside the boxes, and the VAT and payment texts they read back, wait for an
// accounting archive the start could read: until then the boxes keep what they hold. Storing
// the element is what is refused (Controlli). An element on display still shows the codes it
// stores, each in the label that holds it, without the description or rate only that archive
// gives (codiceSenzaDescrizione).

namespace {

// The pair of a code of the element on display that the accounting archive could not be asked
// about: after a start that could not read it, the code in its label and the description box
// empty; after a failure of the look-up itself, told by the error handler, as it was.
void codiceSenzaDescrizione(ui::RefillCombo& combo, QLabel& etichetta, const QString& codice) {
    if (!ArchivioContabileNonLetto()) return;
    combo.setEditText({});
    combo.keepShownText();
    etichetta.setText(codice);
}

}  // namespace

void FrmElefat::CoerenzaCodificaIva(int selettore) {
    ui::RefillCombo* combo = selettore == Ordinaria ? DbcIva : DbcIvacee;
    QLabel* etichetta = selettore == Ordinaria ? LblIva : LblIvacee;
    if (!Collegato()) {
        if (!basic::IsNumeric(combo->currentText())) {
            combo->setEditText({});
            etichetta->clear();
        }
        return;
    }
    Procedura proc("Funzione di coerenza codifica iva");
    Connessione archivio = ArchivioContabileSeLetto(proc);
    if (!archivio) return;
    std::optional<CodiceIva> trovato;
    if (!proc.essenziale([&] { trovato = IvaDaDescrizione(*archivio, combo->currentText()); })) return;
    if (trovato) {
        etichetta->setText(DidascaliaIva(*trovato));
    } else {
        combo->setEditText({});
        etichetta->clear();
    }
}

void FrmElefat::DefinizioneCampoIva(int selettore) {
    const ElementoLetto* riga = inVisione();
    if (!riga) return;
    ui::RefillCombo* combo = selettore == Ordinaria ? DbcIva : DbcIvacee;
    QLabel* etichetta = selettore == Ordinaria ? LblIva : LblIvacee;
    const QString codice = selettore == Ordinaria ? riga->elemento.iva : riga->elemento.ivacee;
    Procedura proc("Funzione di definizione campo iva per elemento");
    Connessione archivio = ArchivioContabileSeLetto(proc);
    if (!archivio) {
        codiceSenzaDescrizione(*combo, *etichetta, codice);
        return;
    }
    std::optional<CodiceIva> trovato;
    if (!proc.essenziale([&] { trovato = IvaDaCodice(*archivio, codice); })) return;
    combo->setEditText(trovato ? trovato->descrizione : QString());
    etichetta->setText(trovato ? DidascaliaIva(*trovato) : QString());
}

void FrmElefat::AssegnazioneConto(int selettore) {
    const ElementoLetto* riga = inVisione();
    if (!riga) return;
    ui::RefillCombo* combo = selettore == ContoRicavi ? DbcContofat : selettore == ContoDare ? DbcDare : DbcAvere;
    QLabel* etichetta = selettore == ContoRicavi ? LblContofat : selettore == ContoDare ? LblDare : LblAvere;
    const ElementoDaFatturare& e = riga->elemento;
    const QString codice = selettore == ContoRicavi ? e.contofat : selettore == ContoDare ? e.dare : e.avere;
    Procedura proc("Funzione di assegnazione conto");
    Connessione archivio = ArchivioContabileSeLetto(proc);
    if (!archivio) {
        codiceSenzaDescrizione(*combo, *etichetta, codice);
        return;
    }
    std::optional<ContoPdC> conto;
    if (!proc.essenziale([&] { conto = ContoDaCodice(*archivio, codice); })) return;
    etichetta->setText(conto ? conto->codice : QString());
    combo->setEditText(conto ? conto->descrizione : QString());
    combo->keepShownText();
}

void FrmElefat::ComePaga() {
    // An option the program turns on counts as clicked: on an element on display that is
    // a correction.
    auto scegli = [this](QRadioButton* opzione) {
        if (opzione->isChecked()) return;
        opzione->setChecked(true);
        CampoCliccato();
    };
    if (!Collegato()) {
        // Not linked the term is a number of days, which only "Applica " can hold.
        scegli(OptPagaCod);
    } else if (!OptPagaCod->isChecked()) {
        scegli(OptPagaCli);
        LblCodicePagamento->setText(PagamentoDelCliente);
        return;
    }
    // A refusal is told by CONFERMA and CORREGGI (Controlli).
    LetturaPagamento();
}

QString FrmElefat::LetturaPagamento() {
    const QString testo = DbcPagamento->currentText();
    // An empty box is no term of the element's own, as ever.
    if (testo.isEmpty()) {
        LblCodicePagamento->setText(PagamentoDelCliente);
        return {};
    }
    // The term shown is the element's as it stores it.
    if (!DbcPagamento->shownTextChanged()) return {};
    PagamentoLetto letto;
    if (!Collegato()) {
        letto = LetturaPagamentoDigitato(testo, false, nullptr);
        DbcPagamento->setEditText(letto.codice);
    } else {
        Procedura proc("Funzione di definizione codice pagamento");
        Connessione archivio = ArchivioContabileSeLetto(proc);
        if (!archivio) return {};
        // The description of a term, as the list offers it, or, typed in its place, its code:
        // the box then shows the term by its description.
        std::optional<QString> descritto;
        if (!proc.essenziale([&] {
                descritto = PagamentoDaDescrizione(*archivio, testo);
                if (!descritto) letto = LetturaPagamentoDigitato(testo, true, archivio.get());
            }))
            return {};
        if (descritto) letto.codice = *descritto;
        else if (letto.rifiuto.isEmpty()) DbcPagamento->setEditText(letto.descrizione);
    }
    // No code stands for a text that names no term.
    LblCodicePagamento->setText(letto.rifiuto.isEmpty() ? letto.codice : QString());
    return letto.rifiuto;
}

void FrmElefat::DescrizionePagamento() {
    const QString codice = LblCodicePagamento->text();
    // The box shows the element's term as it stores it: only a term typed over it is read.
    const auto mostra = [this](const QString& testo) {
        DbcPagamento->setEditText(testo);
        DbcPagamento->keepShownText();
    };
    if (!Collegato()) {
        mostra(codice);
        return;
    }
    Procedura proc("Funzione di definizione descrizione codice pagamento");
    Connessione archivio = ArchivioContabileSeLetto(proc);
    if (!archivio) {
        // As for a code the archive does not describe: the box shows it bare.
        if (ArchivioContabileNonLetto()) mostra(codice);
        return;
    }
    std::optional<QString> descrizione;
    if (!proc.essenziale([&] { descrizione = DescrizioneCodicePagamento(*archivio, codice); })) return;
    mostra(descrizione.value_or(codice));
}

// --- field handlers ------------------------------------------------------------------------

void FrmElefat::DbcCodice_LostFocus() {
    const QString testo = DbcCodice->currentText();
    if (!testo.isEmpty()) DbcCodice->setEditText(testo.toUpper());
}

void FrmElefat::dbcdescrizione_LostFocus() {
    const QString testo = DbcDescrizione->currentText();
    if (testo.size() > LunghezzaDescrizione) DbcDescrizione->setEditText(testo.left(LunghezzaDescrizione));
}

void FrmElefat::TxtImporto_LostFocus() {
    // A text that is no number in figures stays as typed, for the checks to point out: the
    // figures picked out of "1.2OO,00" are no price to show.
    try {
        if (const auto importo = ValoreInCifre(TxtImporto->text()))
            TxtImporto->setText(basic::Format(*importo, AmbienteLavoro().FormatoImporto));
    } catch (const db::DbError&) {
        // Beyond the range of an amount: the text stays for the checks to point out.
    }
}

void FrmElefat::DtaSelezionati_Validate(int Action, int) { SpostaRecord(Action); }

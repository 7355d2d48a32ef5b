/*
 * Edits the two lists of a client's parameters: the fixed-billing items, each an element and where
 * it applies, and the dedicated price list, each an element, a price and a payment. Each element
 * box, on losing focus, looks up the typed description and puts the element's code into a label.
 * The add buttons check that code against the list with the engine's Verifica functions, append a
 * row with the catalogue description, redraw the grid by emptying and refilling it, and clear the
 * entry fields. The remove buttons take the code from the same label. The rows live in
 * ElementiFissi and ElementiListino, which parametriAVideo reads when storing.
 */
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "accounting/forms/PagamentoDelCampo.h"
#include "clients/engine/ParametriClienteListe.h"
#include "clients/forms/FrmParCli.h"
#include "clients/forms/ParCliArchivio.h"
#include "foundation/engine/Ambiente.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/MessageService.h"
#include "platform/ui/RefillCombo.h"

namespace {

// Shown by both remove buttons when the code in the label matches no row of the list.
const QString NonInElenco = QStringLiteral("l'elemento indicato non è compreso nell'elenco");

// The catalogue description of an element just checked, or "Non Definito" when it has gone
// from the catalogue meanwhile.
QString descrizioneNuovaRiga(db::Database& archivio, const QString& elemento) {
    const QString descrizione = DescrizioneElemento(archivio, elemento);
    return descrizione.isEmpty() ? QStringLiteral("Non Definito") : descrizione;
}

}  // namespace

void FrmParCli::DbcElementoFisso_LostFocus() {
    std::optional<ElementoDaFatturare> trovato;
    // A description that is not in the catalogue leaves the label empty, and adding then checks an
    // empty code.
    if (!parcli::InArchivio("Funzione di rilascio campo elemento a fatturazione fissa", [&](db::Database& a) {
            trovato = ElementoPerDescrizione(a, DbcElementoFisso->currentText());
        }))
        return;
    LblEleFisso->setText(trovato ? trovato->codice : QString());
}

void FrmParCli::DbcElementoListino_LostFocus() {
    std::optional<ElementoDaFatturare> trovato;
    if (!parcli::InArchivio("Funzione di rilascio elementto di listino per cliente", [&](db::Database& a) {
            trovato = ElementoPerDescrizione(a, DbcElementoListino->currentText());
        }))
        return;
    LblEleListino->setText(trovato ? trovato->codice : QString());
    // LblListino shows the catalogue amount of the element, while TxtListino holds the client's
    // own price; "NON DEF." appears when the element is not found.
    LblListino->setText(trovato ? QString::fromStdString(trovato->importo.toPlainString()) : QStringLiteral("NON DEF."));
}

void FrmParCli::TxtListino_LostFocus() {
    // An empty price box is left alone.
    if (TxtListino->text().isEmpty()) return;
    // A text that is no amount stays as typed, for the check to refuse.
    if (const std::optional<Currency> prezzo = PrezzoListino(TxtListino->text()))
        TxtListino->setText(basic::Format(*prezzo, AmbienteLavoro().FormatoImporto));
}

// Only the entry fields and the application buttons are cleared; the list and its grid stay, and
// the focus returns to the element box for the next row.
void FrmParCli::SvuotaVociFisse() {
    DbcElementoFisso->setEditText({});
    spegniApplicazioni();
    LblEleFisso->clear();
    DbcElementoFisso->setFocus();
}

void FrmParCli::SvuotaVociListino() {
    DbcElementoListino->setEditText({});
    TxtListino->clear();
    DbcPagamento->setEditText({});
    LblEleListino->clear();
    LblListino->clear();
    DbcElementoListino->setFocus();
}

void FrmParCli::CmdAggiungiFisso_Click() {
    const QString elemento = LblEleFisso->text();
    const QString applica = applicazioneScelta();
    std::optional<RifiutoRiga> rifiuto;
    if (!parcli::InArchivio("Funzione di verifica elementi a fatturazione fissa", [&](db::Database& a) {
            // The check gets the current list, the code and the chosen application; a refusal
            // names the field at fault, and that field takes the focus: the application buttons,
            // otherwise the element box.
            rifiuto = VerificaElementiFissi(a, ElementiFissi, elemento, applica);
        }))
        return;
    if (rifiuto) {
        ui::MessageService::show(rifiuto->messaggio);
        if (rifiuto->campo == RifiutoRiga::Applicazione)
            OptPerFascola->setFocus();
        else
            DbcElementoFisso->setFocus();
        return;
    }
    QString descrizione;
    // The description is read in a second archive step, so an element that has left the catalogue
    // in between is added as "Non Definito".
    if (!parcli::InArchivio("Funzione di aggiunta elemento fisso in parametri cliente",
                            [&](db::Database& a) { descrizione = descrizioneNuovaRiga(a, elemento); }))
        return;
    ElementiFissi.push_back({elemento, applica, descrizione});
    // The grid is always rebuilt whole from the list rather than extended by one row.
    VuotaGrigliaFissi();
    MostraGrigliaFissi();
    SvuotaVociFisse();
}

void FrmParCli::CmdTogliFisso_Click() {
    // A row is removed by the code in LblEleFisso, and the entry fields are cleared only when a
    // row was removed.
    if (!TogliElementoFisso(ElementiFissi, LblEleFisso->text())) {
        ui::MessageService::show(NonInElenco);
        DbcElementoFisso->setFocus();
        return;
    }
    VuotaGrigliaFissi();
    MostraGrigliaFissi();
    SvuotaVociFisse();
}

void FrmParCli::CmdAggiungilistino_Click() {
    const QString elemento = LblEleListino->text();
    const QString prezzo = TxtListino->text();
    LetturaPagamentoDelCampo(*DbcPagamento);
    const QString pagamento = DbcPagamento->currentText();
    std::optional<RifiutoRiga> rifiuto;
    const auto verifica = [&](db::Database& a) {
        rifiuto = VerificaElementiListino(a, ElementiListino, elemento, prezzo, pagamento,
                                          AmbienteLavoro().CollegatoContabilita);
    };
    // Linked, a payment code is looked for in the accounting archive.
    const QString funzione = QStringLiteral("Funzione di verifica elementi a listino dedicato");
    // With no payment typed, the check needs only the parameters archive.
    if (!(pagamento.isEmpty() ? parcli::InArchivio(funzione, verifica) : parcli::InArchivioContabile(funzione, verifica)))
        return;
    if (rifiuto) {
        ui::MessageService::show(rifiuto->messaggio);
        // The refused field takes the focus: a price refusal goes to the price box, a payment
        // refusal to the payment box, and any other refusal to the element box.
        switch (rifiuto->campo) {
        case RifiutoRiga::Prezzo: TxtListino->setFocus(); break;
        case RifiutoRiga::Pagamento: DbcPagamento->setFocus(); break;
        default: DbcElementoListino->setFocus(); break;
        }
        return;
    }
    QString descrizione;
    if (!parcli::InArchivio("Funzione di aggiunta listino in parametri contabilità",
                            [&](db::Database& a) { descrizione = descrizioneNuovaRiga(a, elemento); }))
        return;
    // The row keeps the price as PrezzoListino converts it and the payment as PagamentoListino
    // gives it, not the typed texts.
    ElementiListino.push_back({elemento, *PrezzoListino(prezzo), PagamentoListino(pagamento), descrizione});
    VuotaGrigliaListino();
    MostraGrigliaListino();
    SvuotaVociListino();
}

void FrmParCli::CmdTogliListino_Click() {
    // Works as the fixed-item removal does, with the code from LblEleListino.
    if (!TogliRigaListino(ElementiListino, LblEleListino->text())) {
        ui::MessageService::show(NonInElenco);
        DbcElementoListino->setFocus();
        return;
    }
    VuotaGrigliaListino();
    MostraGrigliaListino();
    SvuotaVociListino();
}

// The invoice tab's line editing: the grid click that loads a line, the element chosen for a
// new line and its defaults, the amount boxes, and the commands that add, insert, correct
// and remove lines. Every change works on the lines in memory only.
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "casefiles/forms/FrmFascola.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Procedura.h"
#include "invoice/forms/FascolaInFattura.h"
#include "invoice/forms/FrmDettElemFattura.h"
#include "invoice/forms/TabFattura.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/MessageService.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RefillCombo.h"

namespace {

// Shown when the code stored on a line finds no element in the archive; the click then loads
// nothing of that line.
const QString MessaggioElementoCancellato = QStringLiteral("Sono stati cancellati elementi usati in fascola");

}  // namespace

// --- Buttons and fields.

void TabFattura::F_AbilitaPulsanti(QString& maschera) {
    // The mask is rewritten in place, and the caller sees the result. It is cut to six characters
    // and padded with zeros, so a short mask still covers all six buttons: "11" becomes
    // "11000000", and buttons three to six are disabled.
    maschera = basic::Left(maschera, 6) + "000000";
    // Mask positions follow this order: "111011" enables every button but F_CmdAggiungi.
    QPushButton* const pulsanti[] = {F_CmdVediAltriDati, F_CmdVuota, F_CmdAnnulla,
                                     F_CmdAggiungi,      F_CmdCorreggi, F_CmdTogli};
    for (int i = 0; i < 6; ++i) {
        const QChar c = maschera[i];
        // A '*' leaves its button as it is, '1' enables it, and any other character disables it.
        if (c != u'*') pulsanti[i]->setEnabled(c == u'1');
    }
}

void TabFattura::F_AbilitaElemento(bool abilita) {
    F_DbcElemento->setEnabled(abilita);
    F_DbcDescrizione->setEnabled(abilita);
}

void TabFattura::F_AbilitaDescrizione(bool abilita) { F_TxtDescrizione->setEnabled(abilita); }

// Disabling also hides the amount and factor boxes and clears their captions, while the invoice
// amount stays visible. Enabling shows the boxes again but restores no caption; mostraImporti does
// that.
void TabFattura::F_AbilitaImporti(bool abilita) {
    for (QLineEdit* box : {F_TxtImporto, F_TxtFattore, F_TxtImpofatt}) box->setEnabled(abilita);
    F_TxtImporto->setVisible(abilita);
    F_TxtFattore->setVisible(abilita);
    if (!abilita) {
        F_LblCheCao->clear();
        F_LblFattore->clear();
    }
}

// Resets the line fields. Only F_CmdVuota stays enabled (mask "010000"), the element boxes are
// locked, and no calculation case or element is kept for verificaRiga.
void TabFattura::F_PulisciCampi() {
    F_DbcElemento->setEditText({});
    F_DbcDescrizione->setEditText({});
    F_TxtDescrizione->clear();
    F_LblCheCao->clear();
    F_TxtImporto->clear();
    F_TxtImporto->setEnabled(false);
    F_TxtImporto->setVisible(false);
    F_LblFattore->clear();
    F_TxtFattore->clear();
    F_TxtFattore->setEnabled(false);
    F_TxtFattore->setVisible(false);
    QString maschera = "010000";
    F_AbilitaPulsanti(maschera);
    F_AbilitaElemento(false);
    F_TxtDescrizione->setEnabled(false);
    F_TxtImpofatt->clear();
    F_TxtImpofatt->setEnabled(false);
    casoCalcolo_ = CasoCalcolo::Nessuno;
    elementoMostrato_.reset();
    // What stays in the fields' staging is no longer a line of the table: the detail dialog
    // must not write into one.
    FatturaInComposizione().RigaFatturaInCorso.Modo = 0;
}

// Captures the amount boxes as they stand; the calculation routines take this as their starting
// state and return the state that mostraImporti shows.
CampiImporto TabFattura::campiImporto() const {
    CampiImporto c;
    c.LblCheCao = F_LblCheCao->text();
    c.LblFattore = F_LblFattore->text();
    c.Importo = F_TxtImporto->text();
    c.ImportoAttivo = F_TxtImporto->isEnabled();
    c.Fattore = F_TxtFattore->text();
    c.FattoreAttivo = F_TxtFattore->isEnabled();
    c.Impofatt = F_TxtImpofatt->text();
    return c;
}

// The amount and factor boxes are shown only when the calculation makes them active; the invoice
// amount is always enabled and visible.
void TabFattura::mostraImporti(const CampiImporto& c) {
    F_LblCheCao->setText(c.LblCheCao);
    F_LblFattore->setText(c.LblFattore);
    F_TxtImporto->setEnabled(c.ImportoAttivo);
    F_TxtImporto->setVisible(c.ImportoAttivo);
    F_TxtImporto->setText(c.Importo);
    F_TxtFattore->setEnabled(c.FattoreAttivo);
    F_TxtFattore->setVisible(c.FattoreAttivo);
    F_TxtFattore->setText(c.Fattore);
    F_TxtImpofatt->setEnabled(true);
    F_TxtImpofatt->setVisible(true);
    F_TxtImpofatt->setText(c.Impofatt);
}

// The field order here is what the line checks and NuovaRigaFattura/CorreggiRigaFattura read:
// element code, description, amount, factor, invoice amount.
CampiRiga TabFattura::campiRiga() const {
    return {F_DbcElemento->currentText(), F_TxtDescrizione->text(), F_TxtImporto->text(), F_TxtFattore->text(),
            F_TxtImpofatt->text()};
}

// --- The grid.

void TabFattura::F_FlxFattura_Click(int riga) {
    Evidenziatore& evidenzia = finestra_.Evidenziazione;
    evidenzia.RigaCliccata = riga;
    // Kept apart from the highlighter: F_FlxFattura_MouseDown opens the quick menu only once a row
    // has been clicked.
    rigaCliccataFattura_ = riga;
    F_FlxFattura->setCol(0);
    // The first character of column 0 tells the row's kind. "I" and "L" rows are highlighted and
    // empty the fields, and only "E" rows load a line. Any other row is recorded as clicked and
    // changes nothing else.
    const QString k = basic::Left(F_FlxFattura->text(riga, 0), 1);
    if (k == "I" || k == "L") {
        evidenzia.EvidenziaRiga("F", 1);
        F_PulisciCampi();
        return;
    }
    if (k != "E") return;

    FatturaInComposizioneRec& fattura = FatturaInComposizione();
    const TabellaRigheVisualizzate& righe = fattura.RigheVisualizzate;
    // A grid row that maps to no displayed line, or to an index missing from the table, returns
    // before RigaCorrente moves.
    if (!righe.contiene(riga) || !fattura.RigheFattura.contiene(righe.riga(riga).IndiceRiga)) return;
    fattura.RigaCorrente = righe.riga(riga).IndiceRiga;
    const RigaFattura& linea = fattura.RigheFattura.riga(fattura.RigaCorrente);

    Procedura proc("Funzione di puntamento a riga fattura");
    std::optional<ElementoDaFatturare> elemento;
    Connessione s = sessione(proc.descrizione());
    // Without a session, or when the lookup fails under essenziale, the method returns before any
    // field is touched.
    if (!s || !proc.essenziale([&] { elemento = ElementoPerCodice(*s, linea.elemento); })) return;
    if (!elemento) {
        ui::MessageService::show(MessaggioElementoCancellato);
        // Nothing of the line is loaded, so nothing of the previous one may stay in the fields.
        evidenzia.EvidenziaRiga("F", 0);
        F_PulisciCampi();
        return;
    }

    evidenzia.EvidenziaRiga("F", 1);
    F_AbilitaElemento(true);
    F_AbilitaDescrizione(true);
    F_AbilitaImporti(true);
    F_DbcElemento->setEditText(linea.elemento);
    F_DbcDescrizione->setEditText(elemento->descrizione);
    // The boxes are enabled only long enough to receive the line's code and description; locked
    // again, they keep the element of an existing line from being changed.
    F_AbilitaElemento(false);
    F_TxtDescrizione->setText(linea.descrizione);
    F_TxtDescrizione->setEnabled(true);
    casoCalcolo_ = CasoDiCalcolo(elemento->calcolo, elemento->tipo);
    elementoMostrato_ = elemento;
    mostraImporti(DefinizioneCalcoloRiga(*elemento, linea, campiImporto()));
    // A loaded line can be corrected, removed or detailed; F_CmdAggiungi stays off.
    QString maschera = "111011";
    F_AbilitaPulsanti(maschera);

    RigaFatturaInCorsoRec& inCorso = fattura.RigaFatturaInCorso;
    inCorso.Ntask = linea.ntask;
    inCorso.Njob = linea.njob;
    inCorso.AverePn = linea.averepn;
    inCorso.DarePn = linea.darepn;
    inCorso.Ricavi = linea.ricavi;
    inCorso.Pagamento = linea.pagamento;
    inCorso.CodiceIva = linea.CodiceIva;
    inCorso.IvaBloccata = linea.IvaBloccata;
    // Modo 1 lets the detail dialog write its changes back into the selected line of the table.
    inCorso.Modo = 1;
}

bool TabFattura::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == F_FlxFattura->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        // The event is still passed on, so a right press both opens the menu and reaches the grid.
        if (mouse->button() == Qt::RightButton) F_FlxFattura_MouseDown(mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TabFattura::F_FlxFattura_MouseDown(const QPoint& dove) {
    // The quick menu opens only while adding is allowed and a row has been clicked since the tab
    // started.
    if (F_CmdAggiungi->isEnabled() && rigaCliccataFattura_ > 0) mnurapido->popup(dove);
}

// --- A new element.

void TabFattura::F_DbcElemento_LostFocus() {
    // The element is looked up by code only when a code is typed and no description is set. When
    // both boxes are filled, leaving either one does nothing.
    if (F_DbcDescrizione->currentText().isEmpty() && !F_DbcElemento->currentText().isEmpty())
        DefinizioneDefaultFattura(SceltaElemento::PerCodice);
}

void TabFattura::F_DbcDescrizione_LostFocus() {
    if (F_DbcElemento->currentText().isEmpty() && !F_DbcDescrizione->currentText().isEmpty())
        DefinizioneDefaultFattura(SceltaElemento::PerDescrizione);
}

void TabFattura::DefinizioneDefaultFattura(SceltaElemento modo) {
    // Linked, a line takes the client's payment from the accounting archive.
    Procedura proc("Funzione di definizione default fattura");
    // With no accounting archive connection, no default is applied and the fields stay as typed.
    Connessione s = ArchivioContabileInUso(proc);
    if (!s) return;
    const QString scelto = modo == SceltaElemento::PerCodice ? F_DbcElemento->currentText()
                                                             : F_DbcDescrizione->currentText();
    FatturaInComposizioneRec& fattura = FatturaInComposizione();
    const EsitoDefault esito = ::DefinizioneDefaultFattura(*s, modo, scelto, FascolaSulTab().Cliente,
                                                           AmbienteLavoro().CollegatoContabilita, fattura);
    if (esito.ElementoInesistente) {
        ui::MessageService::show(MessaggioElementoAnomalo);
        return;
    }
    // An element neither missing nor giving defaults ends here without a message.
    if (!esito.Default) return;
    const DefaultRigaFattura& d = *esito.Default;
    // Whichever box was not typed is filled from the element found, so code and description agree.
    if (modo == SceltaElemento::PerCodice) F_DbcDescrizione->setEditText(d.Elemento.descrizione);
    else F_DbcElemento->setEditText(d.Elemento.codice);
    F_TxtDescrizione->setText(d.Elemento.descrizione);

    RigaFatturaInCorsoRec& inCorso = fattura.RigaFatturaInCorso;
    inCorso.Pagamento = d.Pagamento;
    inCorso.DarePn = d.DarePn;
    inCorso.AverePn = d.AverePn;
    inCorso.Ricavi = d.Ricavi;
    inCorso.Ntask = d.Ntask;
    inCorso.Njob = d.Njob;
    inCorso.CodiceIva = d.CodiceIva;
    inCorso.IvaBloccata = false;
    // A line being composed: the detail dialog writes into no line of the table.
    inCorso.Modo = 0;

    // A new line can be added but not corrected or removed, since it is not in the table yet.
    QString maschera = "111100";
    F_AbilitaPulsanti(maschera);
    F_AbilitaDescrizione(true);
    F_AbilitaImporti(true);
    casoCalcolo_ = CasoDiCalcolo(d.Elemento.calcolo, d.Elemento.tipo);
    elementoMostrato_ = d.Elemento;
    std::optional<Currency> prezzo;
    // A price from the price list reaches the calculation only when the element has a list entry.
    if (d.Listino) prezzo = d.Listino->Importo;
    mostraImporti(DefinizioneCalcolo(d.Elemento, prezzo, nullptr, campiImporto()));
}

void TabFattura::F_TxtImporti_LostFocus() {
    // The invoice amount is recomputed only when the case, amount and factor yield a value;
    // otherwise the typed amount stays.
    if (const auto impofat = ImportoDaFattore(casoCalcolo_, F_TxtImporto->text(), F_TxtFattore->text()))
        F_TxtImpofatt->setText(*impofat);
}

// --- Check and commands.

std::optional<QString> TabFattura::verificaRiga(int sostituita) {
    Connessione s = sessione("Funzione di verifica dati form fattura");
    if (!s) return std::nullopt;
    const EsitoVerificaRiga esito =
        ::VerificaDatiFattura(*s, campiRiga(), elementoMostrato_ ? &*elementoMostrato_ : nullptr,
                              sostituita == 0 ? ScopoVoce::Aggiunta : ScopoVoce::Correzione);
    if (!esito.Valida) {
        // A refusal with no message returns without moving the focus.
        if (esito.Messaggio.isEmpty()) return std::nullopt;
        ui::MessageService::show(esito.Messaggio);
        // The focus goes to the field the check names, and to the element box when it names none
        // of the others.
        QWidget* campo = F_DbcElemento;
        if (esito.Campo == CampoRiga::Descrizione) campo = F_TxtDescrizione;
        if (esito.Campo == CampoRiga::Importo) campo = F_TxtImporto;
        if (esito.Campo == CampoRiga::Fattore) campo = F_TxtFattore;
        if (esito.Campo == CampoRiga::Impofatt) campo = F_TxtImpofatt;
        campo->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // An empty invoice amount is written as zero, so the total check and the line built from the
    // fields read a number.
    if (F_TxtImpofatt->text().isEmpty()) F_TxtImpofatt->setText("0,00");
    if (const auto fuoriMisura =
            VerificaTotaleFattura(FatturaInComposizione().RigheFattura, F_TxtImpofatt->text(), sostituita)) {
        ui::MessageService::show(*fuoriMisura);
        F_TxtImpofatt->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return esito.Calcolo;
}

// The same checks for a new line, reduced to pass or fail.
bool TabFattura::VerificaDatiFattura() { return verificaRiga().has_value(); }

void TabFattura::InserimentoNuovaRiga(QChar modo) {
    const std::optional<QString> calcolo = verificaRiga();
    if (!calcolo) return;
    FatturaInComposizioneRec& fattura = FatturaInComposizione();
    const FascolaInFattura fascola = FascolaSulTab();
    Procedura proc("Funzione di inserimento nuova riga");
    int p = 0;
    // The line is built whole before it enters the table: an amount that cannot be read
    // leaves the table as it was.
    if (!proc.essenziale([&] {
            RigaFattura nuova = NuovaRigaFattura(campiRiga(), fattura.RigaFatturaInCorso, fascola.Cliente,
                                                 fascola.Npra, *calcolo, basic::Today());
            const int n = fattura.RigheFattura.NumeroRighe() + 1;
            // n is one past the current count; PosizioneInserimento places the line from the mode
            // and the selected line, and `p` gets the position it took.
            p = fattura.RigheFattura.inserisci(PosizioneInserimento(modo, fattura.RigaSelezionata(), n),
                                               std::move(nuova));
        }))
        return;
    fattura.ComponiNellArchivioCollegato();
    DefinizioneRigaFattura();
    VisualizzazioneElementiDaFatturare();
    F_PulisciCampi();
    // Set after F_PulisciCampi, so the new line is current once the fields are emptied.
    fattura.RigaCorrente = p;
}

void TabFattura::F_CmdAggiungi_Click() {
    InserimentoNuovaRiga(u'F');
    F_AbilitaFattura();
}

void TabFattura::F_CmdCorreggi_Click() {
    FatturaInComposizioneRec& fattura = FatturaInComposizione();
    // Checked as a correction of the selected line, so that line's index is passed to the total
    // check.
    const std::optional<QString> calcolo = verificaRiga(fattura.RigaSelezionata());
    if (!calcolo) return;
    // With no selected line, the verified fields are discarded and nothing changes.
    RigaFattura* linea = fattura.LineaSelezionata();
    if (!linea) return;
    Procedura proc("Funzione di correzione dati in fascola");
    if (!proc.essenziale([&] { CorreggiRigaFattura(*linea, campiRiga(), fattura.RigaFatturaInCorso, *calcolo); }))
        return;
    fattura.ComponiNellArchivioCollegato();
    DefinizioneRigaFattura();
    VisualizzazioneElementiDaFatturare();
    F_PulisciCampi();
    F_AbilitaFattura();
}

void TabFattura::F_CmdTogli_Click() {
    FatturaInComposizioneRec& fattura = FatturaInComposizione();
    // A removal that fails leaves table, grid and fields as they were.
    if (!fattura.RigheFattura.rimuovi(fattura.RigaSelezionata())) return;
    // The last line removed: the displayed rows are emptied and the tab goes back to its starting
    // state instead of redrawing an empty grid.
    if (fattura.RigheFattura.vuota()) {
        fattura.RigheVisualizzate.svuota();
        F_StatoIniziale();
    } else {
        DefinizioneRigaFattura();
        VisualizzazioneElementiDaFatturare();
        F_PulisciCampi();
    }
    // After a removal no line is current, whichever branch ran.
    fattura.RigaCorrente = 0;
}

void TabFattura::F_CmdVuota_Click() {
    F_VuotaGriglia();
    F_AzzeraRighe();
    F_StatoIniziale();
    FatturaInComposizione().RigaCorrente = 0;
}

void TabFattura::F_CmdAnnulla_Click() {
    // Unlike F_PulisciCampi alone, the element boxes are reopened so a new element can be chosen;
    // the staging record is already detached from the table (Modo 0).
    F_PulisciCampi();
    F_AbilitaElemento(true);
}

void TabFattura::F_CmdVediAltriDati_Click() {
    FatturaInComposizioneRec& fattura = FatturaInComposizione();
    // The staging description comes from the description combo, not from the line's own
    // description box.
    fattura.RigaFatturaInCorso.Descrizione = F_DbcDescrizione->currentText();
    const FascolaInFattura fascola = FascolaSulTab();
    FrmDettElemFattura dialogo(fascola.Cliente, fascola.Npra, this);
    // A line of the table changed by the dialog is shown again, so that the totals under the
    // grid are those the document will carry.
    if (dialogo.exec() == QDialog::Accepted && dialogo.RigaScritta()) {
        DefinizioneRigaFattura();
        VisualizzazioneElementiDaFatturare();
    }
}

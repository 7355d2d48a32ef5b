// The fee-item tab's entry: the element chosen and its defaults, the amount boxes of its
// mode, the grid click that loads a stored item, and the five commands.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/engine/ElenchiContabili.h"
#include "accounting/forms/PagamentoDelCampo.h"
#include "casefiles/engine/FascolaCorrente.h"
#include "casefiles/forms/FrmFascola.h"
#include "casefiles/forms/SchedaVoci.h"
#include "fees/engine/ComandiCompetenza.h"
#include "fees/engine/DettaglioCompetenza.h"
#include "fees/forms/FrmDettaglioElemento.h"
#include "fees/forms/TabCompetenze.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/MessageService.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RefillCombo.h"

namespace {

// Shown when a grid click finds the stored fee item but ElementoPerCodice no longer finds its
// element code; nothing is loaded into the boxes then.
const QString MessaggioElementoCancellato =
    QStringLiteral("E' stato cancellato un elemento in uso, ripristinare la normale condizione");

// Both dates the tab shows go through this one pattern: today's date on a new item
// (DefinizioneDefault) and the stored date on a loaded one (C_FlxCompetenze_Click).
QString testoData(const QDate& data) { return basic::Format(data, QStringLiteral("dd/mm/yyyy")); }

}  // namespace

// Each connect here adds a connection, so running this a second time would run every command twice
// on a single click.
void TabCompetenze::collegaEventi() {
    // Turns an archive reader into a refill function that runs it through ElencoArchivioFascole
    // under the list procedure. Only the function pointer is captured, so the refill stays valid
    // after collegaEventi returns.
    const auto elenco = [](std::vector<ui::ComboRow> (*leggi)(db::Database&)) {
        return [leggi] { return ElencoArchivioFascole("Funzione di lista elementi da fatturare", leggi); };
    };
    C_DbcElemento->setRefill(elenco(ElencoCodiciElementi));
    C_DbcDescrizEle->setRefill(elenco(ElencoDescrizioniElementi));
    // Not linked, the payment is a number of days typed by hand: there is no list to offer.
    C_DbcPagamento->setRefill([this] {
        if (!AmbienteLavoro().CollegatoContabilita) return std::vector<ui::ComboRow>{};
        return ElencoContabile("Funzione di lista codici di pagamento", ElencoCodiciPagamento);
    });
    // Leaving the payment combo reads its text at once. The result is dropped here, and
    // VerificaCoerenzaDati reads it again to get the refusal it checks.
    ui::onFocusChange(*C_DbcPagamento, {}, [this] { LetturaPagamentoDelCampo(*C_DbcPagamento); });
    ui::onFocusChange(*C_DbcElemento, {}, [this] { C_DbcElemento_LostFocus(); });
    ui::onFocusChange(*C_DbcDescrizEle, {}, [this] { C_DbcDescrizEle_LostFocus(); });
    OggiQuandoSiEntraVuota(*C_TxtData);
    // textEdited comes only from the user's typing, not from setText. Filling the boxes in
    // C_DefinizioneCalcolo therefore never marks them stale; typing does, and leaving either box
    // then recomputes the amount to invoice.
    for (QLineEdit* box : {C_TxTImporto, C_TxtFattore}) {
        connect(box, &QLineEdit::textEdited, this, [this] { daRicalcolare_ = true; });
        ui::onFocusChange(*box, {}, [this] { C_CalcoloImpoFatt(); });
    }

    connect(C_FlxCompetenze, &ui::Grid::clicked, this, &TabCompetenze::C_FlxCompetenze_Click);
    connect(C_CmdAggiungi, &QPushButton::clicked, this, &TabCompetenze::C_CmdAggiungi_Click);
    connect(C_CmdCorreggi, &QPushButton::clicked, this, &TabCompetenze::C_CmdCorreggi_Click);
    connect(C_CmdCancella, &QPushButton::clicked, this, &TabCompetenze::C_CmdCancella_Click);
    connect(C_CmdVuota, &QPushButton::clicked, this, &TabCompetenze::C_CmdVuota_Click);
    connect(C_CmdVediAltriDati, &QPushButton::clicked, this, &TabCompetenze::C_CmdVediAltriDati_Click);
}

// Opens the fascicle archive under a procedure named by `descrizione`. Every caller stops when the
// returned Connessione is empty.
Connessione TabCompetenze::sessione(const QString& descrizione) {
    Procedura proc(descrizione);
    return ArchivioInUso(proc);
}

// --- The element chosen and its amount boxes.

// The defaults apply only while the other combo of the pair is empty: once both show an
// element, leaving either changes nothing.
void TabCompetenze::C_DbcElemento_LostFocus() {
    if (C_DbcDescrizEle->currentText().isEmpty() && !C_DbcElemento->currentText().isEmpty())
        DefinizioneDefault(SceltaElemento::PerCodice);
}

void TabCompetenze::C_DbcDescrizEle_LostFocus() {
    if (C_DbcElemento->currentText().isEmpty() && !C_DbcDescrizEle->currentText().isEmpty())
        DefinizioneDefault(SceltaElemento::PerDescrizione);
}

// Proposes a new item's values from the element chosen in one combo of the pair. There are three
// outcomes: an unknown element shows a message, an empty Default changes nothing, and a Default
// fills the other combo, the description, the amount boxes, the payment and today's date.
void TabCompetenze::DefinizioneDefault(SceltaElemento modo) {
    // Linked, a fee item takes the client's payment from the accounting archive.
    Procedura proc("Funzione di definizione dei default");
    Connessione s = ArchivioContabileInUso(proc);
    // Without the accounting archive nothing is proposed and every box keeps what it holds.
    if (!s) return;
    const QString scelto =
        modo == SceltaElemento::PerCodice ? C_DbcElemento->currentText() : C_DbcDescrizEle->currentText();
    // The leading :: calls the engine's free function, not this member of the same name.
    const EsitoDefaultCompetenza esito = ::DefinizioneDefault(
        *s, modo, scelto, FascolaCorrente().CodiceClienteCorrente(), AmbienteLavoro().CollegatoContabilita);
    if (esito.ElementoInesistente) {
        ui::MessageService::show(MessaggioElementoAnomalo);
        return;
    }
    if (!esito.Default) return;
    const DefaultCompetenza& d = *esito.Default;
    if (modo == SceltaElemento::PerCodice) C_DbcDescrizEle->setEditText(d.Elemento.descrizione);
    else C_DbcElemento->setEditText(d.Elemento.codice);
    C_TxtDescrizione->setText(d.Elemento.descrizione);
    // The client's list price, when there is one, becomes the proposed amount. Without a price
    // list entry the engine gets no price.
    std::optional<Currency> prezzo;
    if (d.Listino) prezzo = d.Listino->Importo;
    // A null stored item marks this as new, so C_DefinizioneCalcolo leaves daRicalcolare_ set.
    C_DefinizioneCalcolo(d.Elemento, prezzo, nullptr);
    mostraPagamento(d.Pagamento);
    C_TxtData->setText(testoData(basic::Today()));
    // Replaces the detail record, so anything set in the detail dialog for the previous element is
    // dropped.
    dettaglio_ = d.Dettaglio;
    elementoMostrato_ = d.Elemento;
}

// Sends a snapshot of the captions, texts and enabled states to the engine's DefinizioneCalcolo
// and shows what comes back. The mode is kept in modoCalcolo_ for C_CalcoloImpoFatt.
void TabCompetenze::C_DefinizioneCalcolo(const ElementoDaFatturare& elemento,
                                         const std::optional<Currency>& prezzoCliente,
                                         const Competenza* memorizzata) {
    const CasoCalcolo caso = CasoDiCalcolo(elemento.calcolo, elemento.tipo);
    // A pair no layout names leaves the boxes, their captions and the mode as they were.
    if (caso == CasoCalcolo::Nessuno) return;
    // Passing the boxes as they stand lets the engine keep whatever the mode leaves alone.
    CampiImporto c;
    c.LblCheCao = C_LblCheCao->text();
    c.LblFattore = C_LblFattore->text();
    c.Importo = C_TxTImporto->text();
    c.ImportoAttivo = C_TxTImporto->isEnabled();
    c.Fattore = C_TxtFattore->text();
    c.FattoreAttivo = C_TxtFattore->isEnabled();
    c.Impofatt = C_TxtImpoFatt->text();
    c = DefinizioneCalcolo(elemento, prezzoCliente, memorizzata, c);

    C_LblCheCao->setText(c.LblCheCao);
    C_LblFattore->setText(c.LblFattore);
    C_TxTImporto->setEnabled(c.ImportoAttivo);
    // A box the mode does not use is hidden as well as disabled.
    C_TxTImporto->setVisible(c.ImportoAttivo);
    C_TxTImporto->setText(c.Importo);
    C_TxtFattore->setEnabled(c.FattoreAttivo);
    C_TxtFattore->setVisible(c.FattoreAttivo);
    C_TxtFattore->setText(c.Fattore);
    C_TxtImpoFatt->setEnabled(true);
    C_TxtImpoFatt->setVisible(true);
    C_TxtImpoFatt->setText(c.Impofatt);
    // When the early return is taken for CasoCalcolo::Nessuno, this line is skipped, so
    // modoCalcolo_ keeps the previous element's mode.
    modoCalcolo_ = caso;
    // A new item's proposed amount and factor have not made its amount to invoice yet; a
    // stored item's amount to invoice is what was stored, until the user changes a box.
    daRicalcolare_ = memorizzata == nullptr;
}

// Runs as either amount box is left, and only after the user typed in one of them. When
// ImportoDaFattore gives no result, the flag stays set and the next leave tries again.
void TabCompetenze::C_CalcoloImpoFatt() {
    if (!daRicalcolare_) return;
    if (const auto impofat = ImportoDaFattore(modoCalcolo_, C_TxTImporto->text(), C_TxtFattore->text())) {
        C_TxtImpoFatt->setText(*impofat);
        daRicalcolare_ = false;
    }
}

// --- The grid.

void TabCompetenze::C_FlxCompetenze_Click(int riga) {
    FascolaCorrenteRec& f = FascolaCorrente();
    // Saved before the destination moves to the clicked item, so C_CmdVuota_Click can put it back.
    destinazioneSalvata_ = std::pair{f.NtaskCompetenze(), f.NjobCompetenze()};
    finestra_.Evidenziazione.RigaCliccata = riga;
    C_FlxCompetenze->setCol(0);
    if (riga < 1 || riga > int(righe_.size())) return;  // a line without a fee item
    const ChiaveCompetenza mostrata = righe_[size_t(riga - 1)].chiave();
    // The destination moves before any read, so it points at the clicked item even when a read
    // below fails.
    f.DestinaCompetenze(mostrata.ntask, mostrata.njob);

    Procedura proc("Funzione di pntamento a competenza");
    Connessione s = ArchivioInUso(proc);
    std::optional<CompetenzaLetta> letta;
    // A failed or empty read returns before any box is touched.
    if (!s || !proc.essenziale([&] { letta = LeggiCompetenza(*s, mostrata); })) return;
    // Deleted meanwhile by another workstation: nothing to load.
    if (!letta) return;
    std::optional<ElementoDaFatturare> elemento;
    if (!proc.essenziale([&] { elemento = ElementoPerCodice(*s, letta->elemento); })) return;
    if (!elemento) {
        ui::MessageService::show(MessaggioElementoCancellato);
        return;
    }

    // The highlight, the enabling and the filled boxes come only after both reads succeed.
    finestra_.Evidenziazione.EvidenziaRiga("C", 1);
    C_AbilitaElemento(true);
    C_AbilitaDescrizione(true);
    C_AbilitaImporti(true);
    C_DbcElemento->setEditText(letta->elemento);
    C_DbcDescrizEle->setEditText(elemento->descrizione);
    // The element combo is locked once its text is set. The loaded item therefore keeps the code
    // that chiave() and the commands use as its key.
    C_AbilitaElemento(false);
    C_TxtDescrizione->setText(letta->descrizione);
    mostraPagamento(letta->pagamento);
    C_TxtData->setText(testoData(letta->data));
    C_DefinizioneCalcolo(*elemento, std::nullopt, &*letta);
    // A pair no layout names keeps what the boxes held: nothing is worked out from it.
    daRicalcolare_ = false;

    // Copies the Competenza part of the item read into the detail record. Its other fields stay as
    // they were, apart from the element's description set next.
    static_cast<Competenza&>(dettaglio_) = *letta;
    dettaglio_.DescrizioneElemento = elemento->descrizione;
    // Correggi and Cancella hand the engine this stored copy. The move comes after the last use of
    // `letta`.
    caricata_ = std::move(letta);
    elementoMostrato_ = std::move(elemento);
}

// --- Commands.

CampiCompetenza TabCompetenze::campi() const {
    // Brace initialisation fills CampiCompetenza in member order, so this order must follow its
    // declaration.
    return {C_DbcElemento->currentText(), C_TxtDescrizione->text(), C_TxTImporto->text(), C_TxtFattore->text(),
            C_TxtImpoFatt->text(),        C_DbcPagamento->currentText(), C_TxtData->text()};
}

// The client and practice come from the current fascicle, the task and job from the fee
// destination (moved by a grid click, restored by Vuota), and the element from its combo.
ChiaveCompetenza TabCompetenze::chiave() const {
    const FascolaCorrenteRec& f = FascolaCorrente();
    return {f.CodiceClienteCorrente(), f.NpraCorrente(), f.NtaskCompetenze(), f.NjobCompetenze(),
            C_DbcElemento->currentText()};
}

// keepShownText records this text as the one shown, the reference that shownTextChanged compares
// against.
void TabCompetenze::mostraPagamento(const QString& pagamento) {
    C_DbcPagamento->setEditText(pagamento);
    C_DbcPagamento->keepShownText();
}

bool TabCompetenze::VerificaCoerenzaDati(ScopoVoce scopo) {
    // A payment typed is the fee item's as every payment code reads, its box left or not.
    const QString rifiutoPagamento = LetturaPagamentoDelCampo(*C_DbcPagamento);
    Connessione s = sessione("Funzione di verifica coerenza dati inseriti");
    if (!s) return false;
    const EsitoVerifica esito = ::VerificaCoerenzaDati(*s, campi(), mostrato(), scopo, rifiutoPagamento);
    if (esito.Valida) return true;
    if (esito.Messaggio.isEmpty()) return false;  // the error handler was told
    ui::MessageService::show(esito.Messaggio);
    // The element combo takes the focus for Elemento and for any value the switch does not list.
    QWidget* campo = C_DbcElemento;
    switch (esito.Campo) {
    case CampoCompetenza::Elemento: break;
    case CampoCompetenza::Descrizione: campo = C_TxtDescrizione; break;
    case CampoCompetenza::Importo: campo = C_TxTImporto; break;
    case CampoCompetenza::Fattore: campo = C_TxtFattore; break;
    case CampoCompetenza::Impofatt: campo = C_TxtImpoFatt; break;
    case CampoCompetenza::Pagamento: campo = C_DbcPagamento; break;
    case CampoCompetenza::Data: campo = C_TxtData; break;
    }
    // A new item's description, payment and date are taken as proposed; when the proposal
    // is what fails, the user is let into that field to put it right.
    if (campo == C_TxtDescrizione || campo == C_DbcPagamento || campo == C_TxtData) campo->setEnabled(true);
    campo->setFocus(Qt::OtherFocusReason);
    return false;
}

// After a command goes through, the boxes are emptied and the element combo is open for the next
// item. The grid is then redrawn from the archive.
void TabCompetenze::aggiornaDopoComando() {
    C_PulisciCampi();
    C_AbilitaImporti(false);
    C_AbilitaDescrizione(false);
    C_AbilitaElemento(true);
    C_MostraGriglia();
}

// Checks the fields first, then that the fascicle is InVisione, then opens the session. A
// duplicate still empties the boxes after its message; any other failure leaves them for another
// try.
void TabCompetenze::C_CmdAggiungi_Click() {
    if (!VerificaCoerenzaDati(ScopoVoce::Aggiunta)) return;
    if (!FascolaCorrente().InVisione()) return;
    Connessione s = sessione("Funzione di aggiunta di un elemento in fascola");
    if (!s) return;
    const ChiaveCompetenza k = chiave();
    switch (AggiungiCompetenza(*s, k, campi(), dettaglio_, mostrato())) {
    case EsitoCompetenza::Registrata: break;
    case EsitoCompetenza::Duplicata: ui::MessageService::show(MessaggioDuplicata(k.elemento)); break;
    default: return;
    }
    aggiornaDopoComando();
}

// Sends the stored copy loaded from the grid, or nullptr when none was loaded. Only a registered
// correction empties the boxes; each refusal leaves them as typed.
void TabCompetenze::C_CmdCorreggi_Click() {
    if (!VerificaCoerenzaDati(ScopoVoce::Correzione)) return;
    if (!FascolaCorrente().InVisione()) return;
    Connessione s = sessione("Funzione di correzione elemento in fascola");
    if (!s) return;
    switch (CorreggiCompetenza(*s, chiave(), campi(), dettaglio_, caricata_ ? &*caricata_ : nullptr, mostrato())) {
    case EsitoCompetenza::Registrata: aggiornaDopoComando(); return;
    case EsitoCompetenza::NonDefinita: ui::MessageService::show(MessaggioNonDefinita); return;
    case EsitoCompetenza::Fatturata: ui::MessageService::show(MessaggioFatturataCorreggi); return;
    case EsitoCompetenza::Contabilizzata: ui::MessageService::show(MessaggioContabilizzataCorreggi); return;
    default: return;
    }
}

// Only a non-empty element is required here, with no coherence check; the key comes from chiave().
void TabCompetenze::C_CmdCancella_Click() {
    if (C_DbcElemento->currentText().isEmpty()) {
        ui::MessageService::show(MessaggioCancellaVuoto);
        return;
    }
    if (!FascolaCorrente().InVisione()) return;
    Connessione s = sessione("Funzione di cancellazione di un elemento in fascola");
    if (!s) return;
    switch (CancellaCompetenza(*s, chiave(), caricata_ ? &*caricata_ : nullptr)) {
    case EsitoCompetenza::Registrata: aggiornaDopoComando(); return;
    case EsitoCompetenza::NonDefinita: ui::MessageService::show(MessaggioNonDefinita); return;
    case EsitoCompetenza::Fatturata: ui::MessageService::show(MessaggioFatturataCancella); return;
    case EsitoCompetenza::Contabilizzata: ui::MessageService::show(MessaggioContabilizzataCancella); return;
    default: return;
    }
}

// InVisione is read once, before the boxes are emptied. It decides both whether the element combo
// opens and whether the saved destination is restored.
void TabCompetenze::C_CmdVuota_Click() {
    const bool inVisione = FascolaCorrente().InVisione();
    C_PulisciCampi();
    C_AbilitaImporti(false);
    C_AbilitaDescrizione(false);
    C_AbilitaElemento(inVisione);
    finestra_.Evidenziazione.EvidenziaRiga("C", 0);
    // New items go back to the task and job chosen before the last click on the grid.
    if (inVisione && destinazioneSalvata_)
        FascolaCorrente().DestinaCompetenze(destinazioneSalvata_->first, destinazioneSalvata_->second);
}

// The dialog edits dettaglio_ in place and is modal. A grid click or new defaults replace that
// record afterwards.
void TabCompetenze::C_CmdVediAltriDati_Click() {
    FrmDettaglioElemento dialogo(dettaglio_, this);
    dialogo.exec();
}

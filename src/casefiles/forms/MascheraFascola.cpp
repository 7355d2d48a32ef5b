/*
 * Builds the case-file mask inside the window's first tab: its controls and layout, the focus-out
 * and click handlers on its fields, which fields can be used in each mode, clearing and defaults,
 * and the checks run before a case file is stored. The record form (SchedaRecord) drives the modes
 * and calls back here through the overrides MascheraDiRicerca, CampiNuovi, Controlli, TogliRiga,
 * Trovati and AzioneAnnullata. Several objects are shared: clearing the fields also empties
 * FascolaCorrente(), the search result Selezionate is held jointly with the client tree, and the
 * window's AvvioFinestra signal puts the mask back in its initial state.
 */
#include "casefiles/forms/MascheraFascola.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "casefiles/engine/ClientiFascola.h"
#include "casefiles/engine/FascolaCorrente.h"
#include "casefiles/forms/AlberoClienti.h"
#include "casefiles/forms/EtichetteValore.h"
#include "casefiles/forms/FrmFascola.h"
#include "casefiles/forms/NavigatoreRecord.h"
#include "casefiles/forms/OpzioniCriterio.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Sessione.h"
#include "platform/ui/ClickEvents.h"
#include "platform/ui/FormUtil.h"
#include "platform/system/BasicRuntime.h"
#include "platform/ui/FocusEvents.h"
#include "platform/system/MessageService.h"
#include "platform/ui/RefillCombo.h"

namespace {

// A value label of the given width that shows `testo` until a case file or PulisciCampi replaces
// it.
QLabel* etichettaValore(const char* nome, int larghezza, const QString& testo) {
    QLabel* l = Valore(nome, larghezza);
    l->setText(testo);
    return l;
}

// What the caption of the action in progress says: in search, in insertion, right after a
// search (nothing of its own: the view's), in view, in correction.
const std::array<QString, 5> TestiAzione = {
    QStringLiteral("definisci i campi per la ricerca"), QStringLiteral("Inserimento nuova Fascola"), QString(),
    QStringLiteral("Visualizzazione Fascole"), QStringLiteral("Correzione Fascola")};

}  // namespace

// The controls must exist before collegaEventi wires them and before fillPage places the mask. The
// client tree model is prepared on the window's TrvFascole.
MascheraFascola::MascheraFascola(FrmFascola& finestra)
    : QWidget(finestra.PaginaFascola()), finestra_(finestra), albero_(PreparaAlberoClienti(*finestra.TrvFascole)) {
    setObjectName("MascheraFascola");
    costruisci();
    collegaEventi();
    // The case number shown is the one of the case file on display or being added.
    connect(&FascolaCorrente(), &FascolaCorrenteRec::FascolaCambiata, this,
            [this] { LblNpra->setText(FascolaCorrente().NpraCorrente()); });
    // Places the finished mask into the window's first tab page, so it has to come after
    // costruisci.
    ui::fillPage(*finestra.PaginaFascola(), *this);
    // The window starts on the archive in force: no case file on display, the mask in its
    // initial state, and no search result to browse or to see in the tree (another archive's,
    // once the archive in force has changed).
    connect(&finestra, &FrmFascola::AvvioFinestra, this, [this] {
        RecordInVisione = false;
        LasciaTrovati();
        // Assigns a fresh list rather than clearing the old one, because the old list may still be
        // shared. The client tree is emptied separately on the next line.
        Selezionate = std::make_shared<ElencoFascole>();
        DtaSelezionatiFascola->setCaption({});
        albero_->Svuota();
        // Runs last, once the display flag, the result, the navigator caption and the tree are all
        // reset.
        StatoIniziale();
    });
}

// Removes the focus handlers that collegaEventi installed with ui::onFocusChange.
MascheraFascola::~MascheraFascola() { ui::dropFocusHandlers(*this); }

void MascheraFascola::costruisci() {
    DbcNomeCliente = ui::named<ui::RefillCombo>("DbcNomeCliente");
    DbcNomeCliente->setMinimumWidth(230);
    // Linked, the clients are those of the accounting archive: none, and no word, when the start
    // could not read it.
    DbcNomeCliente->setRefill([] { return ElencoContabile("Funzione di definizione nome cliente", ElencoClienti); });
    // The code and case-number labels start with placeholder text. LblNpra is later updated by
    // FascolaCorrente's FascolaCambiata connection.
    LblCodiceCliente = etichettaValore("LblCodiceCliente", LarghezzaCodice, "GG.MM.CC.SSSS");
    LblNpra = etichettaValore("LblNpra", LarghezzaNumero, "NNNN");
    LblNumeroAssoluto = etichettaValore("LblNumeroAssoluto", LarghezzaCodice, {});
    TxtData = ui::named<QLineEdit>("TxtData");
    TxtData->setMaxLength(10);
    TxtData->setMaximumWidth(110);
    criteri_ = new QButtonGroup(this);
    // The five options go into criteri_ in this order, and the tie receives them in the same
    // order. criterioScelto and mostraCriterio work through the group, not through the single
    // buttons.
    std::tie(OptFineMese, OptAnticipazioni, OptOgniVoce, OptFineLavoro, OptFineFascola) = CreaOpzioniCriterio(
        *criteri_, {"OptFineMese", "OptAnticipazioni", "OptOgniVoce", "OptFineLavoro", "OptFineFascola"},
        {"Fine mese", "Anticipazioni", "Per ogni voce", "Ogni fine incarico", "A chiusura fascola"});
    ChkStato = ui::named<QCheckBox>("ChkStato", "Fascola Aperta");
    TxtRifCli = ui::named<QLineEdit>("TxtRifCli");
    TxtRifCli->setMaxLength(20);
    TxtNote = ui::named<QLineEdit>("TxtNote");
    TxtNote->setMaxLength(255);
    LblAzioneInCorsoFascola = ui::boldLabel("LblAzioneInCorsoFascola", "xxxxxx");
    // Sizes the caption label against all five action captions, the empty one included, so its
    // width does not change when the mode changes.
    MisuraFissa(*LblAzioneInCorsoFascola, 0, {TestiAzione.begin(), TestiAzione.end()});

    // CreaComandi returns the buttons in the order of the names, and the tie relies on that order.
    std::tie(CmdAggiungiFascola, CmdRicercaFascola, CmdCorreggiFascola, CmdCancellaFascola, CmdConfermaFascola,
             CmdAnnullaFascola) = CreaComandi({"CmdAggiungiFascola", "CmdRicercaFascola", "CmdCorreggiFascola",
                                                "CmdCancellaFascola", "CmdConfermaFascola", "CmdAnnullaFascola"});
    CmdStampaFascola = ui::commandButton("CmdStampaFascola", "STAMPA PROSPETTO FASCOLA");
    DtaSelezionatiFascola = ui::named<NavigatoreRecord>("DtaSelezionatiFascola");

    FrmCriteriRicerca = ui::named<QGroupBox>("FrmCriteriRicerca", "Altri criteri di ricerca");
    OptTutte = ui::named<QRadioButton>("OptTutte", "Tutte");
    OptAperte = ui::named<QRadioButton>("OptAperte", "Aperte");
    OptChiuse = ui::named<QRadioButton>("OptChiuse", "Chiuse");
    // This group only makes the three status options exclude each other. The options themselves
    // are set directly, for example in PulisciCampi.
    auto* stati = new QButtonGroup(this);
    for (QRadioButton* o : {OptTutte, OptAperte, OptChiuse}) stati->addButton(o);
    TxtRicercaDocumento = ui::named<QLineEdit>("TxtRicercaDocumento");
    TxtRicercaIncarico = ui::named<QLineEdit>("TxtRicercaIncarico");
    DbcRicercaCompetenza = ui::named<ui::RefillCombo>("DbcRicercaCompetenza");
    DbcRicercaCompetenza->setRefill(
        [] { return ElencoArchivioFascole("Funzione di ricerca fascole", ElencoElementi); });
    TxtRicercaImporto = ui::named<QLineEdit>("TxtRicercaImporto");

    auto* dati = new QGroupBox("dati caratteristici della fascola");
    dati->setObjectName("FrmDatiFascola");
    auto* griglia = new QGridLayout(dati);
    griglia->addWidget(new QLabel("Cliente"), 0, 0);
    griglia->addWidget(ui::row({DbcNomeCliente, LblCodiceCliente}), 0, 1);
    griglia->addWidget(new QLabel("Numero relativo di FASCOLA:"), 1, 0);
    griglia->addWidget(ui::row({LblNpra, new QLabel("Numerazione assoluta fascola"), LblNumeroAssoluto}), 1, 1);
    griglia->addWidget(new QLabel("Data apertura"), 2, 0);
    griglia->addWidget(ui::row({TxtData, ChkStato}), 2, 1);
    auto* criterio = new QGroupBox("Criterio di fatturazione");
    auto* opzioni = new QGridLayout(criterio);
    int posto = 0;
    for (QRadioButton* o : {OptFineMese, OptAnticipazioni, OptOgniVoce, OptFineLavoro, OptFineFascola}) {
        // Three options per row. For example, posto 3 (OptFineLavoro) lands at row 1, column 0,
        // and posto 4 (OptFineFascola) at row 1, column 1.
        opzioni->addWidget(o, posto / 3, posto % 3, Qt::AlignLeft);
        ++posto;
    }
    // The criterion box spans both columns of row 3.
    griglia->addWidget(criterio, 3, 0, 1, 2);
    griglia->addWidget(new QLabel("Riferimento cliente:"), 4, 0);
    griglia->addWidget(TxtRifCli, 4, 1);
    griglia->addWidget(new QLabel("Note generali sulla fascola"), 5, 0);
    griglia->addWidget(TxtNote, 5, 1);

    QVBoxLayout* pulsanti = ui::buttonColumn({CmdAggiungiFascola, CmdRicercaFascola, CmdCorreggiFascola,
                                              CmdCancellaFascola, CmdConfermaFascola, CmdAnnullaFascola,
                                              CmdStampaFascola});

    auto* ricerca = new QGridLayout(FrmCriteriRicerca);
    ricerca->addWidget(new QLabel("Ricerca estesa alle fascole:"), 0, 0);
    ricerca->addWidget(ui::row({OptTutte, OptAperte, OptChiuse}), 0, 1);
    ricerca->addWidget(new QLabel("Lavoro o documento"), 1, 0);
    ricerca->addWidget(TxtRicercaDocumento, 1, 1);
    ricerca->addWidget(new QLabel("per titolo Incarico"), 2, 0);
    ricerca->addWidget(TxtRicercaIncarico, 2, 1);
    ricerca->addWidget(new QLabel("per competenza "), 3, 0);
    ricerca->addWidget(DbcRicercaCompetenza, 3, 1);
    ricerca->addWidget(new QLabel("con addebito"), 4, 0);
    ricerca->addWidget(TxtRicercaImporto, 4, 1);

    auto* sopra = new QHBoxLayout;
    // Stretch factor 1 gives the extra width to the data box, so the button column keeps its own
    // width.
    sopra->addWidget(dati, 1);
    sopra->addLayout(pulsanti);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(sopra);
    tutto->addWidget(ui::row({LblAzioneInCorsoFascola}));
    tutto->addWidget(DtaSelezionatiFascola);
    tutto->addWidget(FrmCriteriRicerca);
    // The stretch keeps the controls packed at the top of the tab when the page is taller than
    // they need.
    tutto->addStretch();
}

void MascheraFascola::collegaEventi() {
    // The date is completed and checked when it loses focus, and so is the client name.
    ui::onFocusChange(*TxtData, {}, [this] { TxtData_LostFocus(); });
    ui::onFocusChange(*DbcNomeCliente, {}, [this] { DbcNomeCliente_LostFocus(); });

    // The name box's own click is the one on its list button; its text is a field of its own.
    for (QWidget* campo :
         std::initializer_list<QWidget*>{TxtData, TxtNote, TxtRifCli, DbcNomeCliente, DbcNomeCliente->lineEdit()})
        ui::onClick(*campo, [this] { CampoCliccato(); });
    // A click on the status box or on any criterion option counts as a click on a field, just like
    // a click in the text fields.
    connect(ChkStato, &QCheckBox::clicked, this, [this] { CampoCliccato(); });
    connect(criteri_, &QButtonGroup::buttonClicked, this, [this] { CampoCliccato(); });

    // Hands the command buttons, the caption label, the navigator and the five captions (in
    // TestiAzione order) to the record form, together with the titles of its add and check
    // functions.
    CollegaScheda(*this,
                  {CmdAggiungiFascola, CmdRicercaFascola, CmdCorreggiFascola, CmdCancellaFascola, CmdConfermaFascola,
                   CmdAnnullaFascola, CmdStampaFascola, true, {}},
                  *LblAzioneInCorsoFascola, *DtaSelezionatiFascola,
                  {TestiAzione[0], TestiAzione[1], TestiAzione[2], TestiAzione[3], TestiAzione[4]},
                  {QStringLiteral("Funzione di aggiunta di una nuova fascola"),
                   QStringLiteral("Funzione di verifica dati in fascola")});
    // The print button gets its own handler here, alongside the record form's wiring.
    connect(CmdStampaFascola, &QPushButton::clicked, this, [this] { CmdStampafascola_Click(); });
}

void MascheraFascola::MascheraDiRicerca() {
    // PulisciCampi also empties FascolaCorrente(), so entering search mode ends the display of a
    // case file.
    PulisciCampi();
    FrmCriteriRicerca->setVisible(true);
    for (QLineEdit* t : {TxtRicercaDocumento, TxtRicercaIncarico, TxtRicercaImporto}) t->clear();
    DbcRicercaCompetenza->setEditText({});

    // In search mode the name, date and client reference can be typed as criteria. The billing
    // criterion, notes and status are locked.
    DbcNomeCliente->setEnabled(true);
    for (QAbstractButton* o : criteri_->buttons()) o->setEnabled(false);
    TxtData->setEnabled(true);
    TxtNote->setEnabled(false);
    TxtRifCli->setEnabled(true);
    ChkStato->setEnabled(false);

    // No case file is on display while searching, so the exposure button is switched off.
    finestra_.AbilitaEsposizione(false);
}

// Unlocks every field, including the ones that search mode locks.
void MascheraFascola::AbilitaCampi() {
    DbcNomeCliente->setEnabled(true);
    for (QAbstractButton* o : criteri_->buttons()) o->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtData, TxtNote, TxtRifCli, ChkStato}) w->setEnabled(true);
}

// Also ends the display of a case file: the other tabs empty themselves.
void MascheraFascola::PulisciCampi() {
    DbcNomeCliente->setEditText({});
    mostraCodice({});
    LblNumeroAssoluto->clear();
    for (QLineEdit* t : {TxtData, TxtNote, TxtRifCli, TxtRicercaDocumento, TxtRicercaIncarico, TxtRicercaImporto})
        t->clear();
    DbcRicercaCompetenza->setEditText({});
    FascolaCorrente().Svuota();
    spegniCriteri();
    // Default values: the case file is open, and a search covers only open case files.
    ChkStato->setChecked(true);
    OptTutte->setChecked(false);
    OptAperte->setChecked(true);
    OptChiuse->setChecked(false);
}

void MascheraFascola::CampiNuovi() {
    FrmCriteriRicerca->setVisible(false);
    PulisciCampi();
    // A new case file opens today, written in the dd/MM/yyyy form that the date field's ten
    // characters hold.
    TxtData->setText(basic::Today().toString("dd/MM/yyyy"));
    ChkStato->setChecked(true);
}

QWidget& MascheraFascola::CampoChiave() { return *DbcNomeCliente; }

void MascheraFascola::Trovati() {
    FrmCriteriRicerca->setVisible(false);
    DefinizioneAlberoClienti();
}

// Passing no name also drops the client name read with the previous code.
void MascheraFascola::AzioneAnnullata() { mostraCodice("         "); }

// The tree goes on showing the result as it was found.
void MascheraFascola::TogliRiga(long posizione) {
    // When the client tree still shares the list (use count above 1), the row is removed from a
    // private copy, so the tree keeps its row.
    if (Selezionate.use_count() > 1) Selezionate = std::make_shared<ElencoFascole>(*Selezionate);
    // `posizione` counts from 1: position 1 erases the first element.
    Selezionate->erase(Selezionate->begin() + (posizione - 1));
}

void MascheraFascola::mostraCodice(const QString& codice, const QString& nomeLetto) {
    // Code and name are always set together, so a new code never keeps the name that belonged to
    // an earlier one.
    codiceMostrato_ = codice;
    nomeLetto_ = nomeLetto;
    LblCodiceCliente->setText(codice);
}

// PosSelezionata counts from 1: position 3 is element 2.
Fascola& MascheraFascola::selezionata() { return (*Selezionate)[size_t(PosSelezionata - 1)]; }

bool MascheraFascola::Controlli() {
    // Checks run in order: client name, billing criterion, opening date. The first failing check
    // passes its control and message to ui::refuse, and its result is returned.
    if (DbcNomeCliente->currentText().isEmpty()) return ui::refuse(*DbcNomeCliente, "Definire il cliente");
    if (criterioScelto().isEmpty())
        return ui::refuse(*OptFineFascola, "selezionare il criterio di fatturazione voluto");
    if (!basic::IsDate(TxtData->text()))
        return ui::refuse(*TxtData, "Bisogna definire una data di apertura della fascola");
    // A stored case file never has an empty note or reference: the empty value is a blank.
    if (TxtNote->text().isEmpty()) TxtNote->setText(" ");
    if (TxtRifCli->text().isEmpty()) TxtRifCli->setText(" ");
    return true;
}

QString MascheraFascola::criterioScelto() const { return ui::checkedValue(*criteri_); }

void MascheraFascola::spegniCriteri() { ui::uncheckAll(*criteri_); }

void MascheraFascola::mostraCriterio(const QString& lettera) { ui::checkValue(*criteri_, lettera); }

void MascheraFascola::TxtData_LostFocus() {
    // The typed text is first completed by CompletaData. Only when the completed text is a valid
    // date does it replace what was typed; otherwise a message is shown and the text stays as it
    // is.
    const QString completa = CompletaData(TxtData->text());
    if (basic::IsDate(completa)) {
        TxtData->setText(completa);
        return;
    }
    ui::MessageService::show("Scrivere una data nel giusto formato!", "CONTROLLO DATI INSERITI");
}

// The Save argument is not used, and Action goes straight to the record form's SpostaRecord.
void MascheraFascola::DtaSelezionatiFascola_Validate(int Action, int) { SpostaRecord(Action); }

/*
 * Builds and runs the dialog that edits one billable element. The constructor creates the controls
 * and layouts, wires the refill, focus and click handlers, and then loads the form into its
 * starting state. The SchedaRecord base drives the modes through the overrides here.
 * MascheraDiRicerca and AbilitaCampi set which fields are enabled, PulisciCampi sets the defaults,
 * Controlli checks the element before it is stored, and Visualizza shows row PosSelezionata of
 * RsSelezionati. Whether the accounting archive is linked (Collegato) is checked on every call. It
 * decides which lists the VAT and payment combos offer, whether the account boxes are enabled, and
 * what the boxes show.
 */
#include "fees/forms/FrmElefat.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"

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

#include "casefiles/forms/NavigatoreRecord.h"
#include "fees/engine/CatalogoContabile.h"
#include "fees/engine/VerificaElemento.h"
#include "fees/forms/ContoDelCampo.h"
#include "fees/forms/ElefatArchivio.h"
#include "fees/forms/StampaElementiDaFatturare.h"
#include "foundation/engine/Generale.h"
#include "platform/system/MessageService.h"
#include "platform/ui/ClickEvents.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/FormUtil.h"
#include "platform/ui/RefillCombo.h"
#include "startup/forms/DefinizioneValoriDefault.h"

using namespace elefat;

namespace {

// Caption put beside each account box when the archive is not linked, while the box itself shows
// "*" (see PulisciCampi).
const QString NonCollegato = QStringLiteral("Non collegato alla contabilità");

// The list the combo holds now: what a combo not bound to any archive keeps.
std::vector<ui::ComboRow> righeAttuali(const QComboBox& combo) {
    std::vector<ui::ComboRow> righe;
    // Each row keeps its text and its data read as a string, so a refill when not linked gives
    // back the same list and the box appears unchanged.
    for (int i = 0; i < combo.count(); ++i) righe.push_back({combo.itemText(i), combo.itemData(i).toString()});
    return righe;
}

}  // namespace

// costruisci must run first because collegaEventi and Form_Load use the control pointers it sets;
// Form_Load comes last so the handlers are already wired when StatoIniziale runs.
FrmElefat::FrmElefat(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmElefat");
    setWindowTitle("Elementi da Fatturare");
    setModal(true);
    costruisci();
    ui::enterPresses(*this, nullptr);
    collegaEventi();
    Form_Load();
}

FrmElefat::~FrmElefat() = default;

void FrmElefat::costruisci() {
    LblTitolo = ui::titleLabel("LblTitolo", "GESTIONE ARCHIVIO DEGLI ELEMENTI DA FATTURARE", 1);

    DbcCodice = ui::named<ui::RefillCombo>("DbcCodice");
    // The typed code is limited to LunghezzaCodice characters; DbcCodice_LostFocus also
    // upper-cases it when the box is left.
    DbcCodice->lineEdit()->setMaxLength(LunghezzaCodice);
    DbcCodice->setMinimumWidth(80);
    DbcDescrizione = ui::named<ui::RefillCombo>("DbcDescrizione");
    DbcDescrizione->lineEdit()->setMaxLength(LunghezzaDescrizione);
    DbcDescrizione->setMinimumWidth(330);
    ChkAccoda = ui::named<QCheckBox>("ChkAccoda", "Descrizione completata automaticamente con dati documento");

    FrameCalcolo =
        ui::named<QGroupBox>("FrameCalcolo", "Criterio di determinazione dell'importo da fatturare ");
    OptPercentuale = ui::valueOption(
        "OptPercentuale", "Percentuale: l'importo si calcola applicando una percentuale di aumento al costo;",
        calcolo::Percentuale);
    OptRichiesta = ui::valueOption("OptRichiesta",
                           "Richiesta: l'importo sarà richiesto al momento dell'inserimento dell'elemento;",
                           calcolo::Richiesta);
    OptListino = ui::valueOption("OptListino",
                         "Listino fisso: quando si inserisce l'elemento viene proposto l'importo definito",
                         calcolo::Listino);
    OptImportoUnitario =
        ui::valueOption("OptImportoUnitario",
                "Importo unitario:l'importo sarà determinato moltiplicando per una quantità richiesta",
                calcolo::ImportoUnitario);
    // The group makes the four options exclusive and is the object campi() reads with checkedValue
    // and Visualizza sets with checkValue, using the value given to each option.
    calcoli_ = new QButtonGroup(this);
    auto* calcolo = new QVBoxLayout(FrameCalcolo);
    for (QRadioButton* o : {OptPercentuale, OptRichiesta, OptListino, OptImportoUnitario}) {
        calcoli_->addButton(o);
        calcolo->addWidget(o);
    }
    TxtImporto = ui::named<QLineEdit>("TxtImporto");
    TxtImporto->setFixedWidth(120);
    TxtImporto->setAlignment(Qt::AlignRight);
    TxtArrotonda = ui::named<QLineEdit>("TxtArrotonda");
    TxtArrotonda->setFixedWidth(120);
    TxtArrotonda->setAlignment(Qt::AlignRight);

    FrameIva = ui::named<QGroupBox>("FrameIva", " Trattamento I.V.A. ");
    DbcIva = ui::named<ui::RefillCombo>("DbcIva");
    DbcIva->setMinimumWidth(220);
    LblIva = ui::valueLabel("LblIva", 90);
    DbcIvacee = ui::named<ui::RefillCombo>("DbcIvacee");
    DbcIvacee->setMinimumWidth(220);
    LblIvacee = ui::valueLabel("LblIvacee", 90);
    // Each caption spans two columns on rows 0 and 2, with its combo and rate label on the row
    // below it.
    auto* iva = new QGridLayout(FrameIva);
    iva->addWidget(new QLabel("Iva per servizi prestati nel territorio internazionale"), 0, 0, 1, 2);
    iva->addWidget(DbcIva, 1, 0);
    iva->addWidget(LblIva, 1, 1);
    iva->addWidget(new QLabel("Iva per servizi prestati nel territorio comunitario"), 2, 0, 1, 2);
    iva->addWidget(DbcIvacee, 3, 0);
    iva->addWidget(LblIvacee, 3, 1);

    FrameTipo = ui::named<QGroupBox>("FrameTipo", "Tipo dell'elemento da fatturare ");
    OptCosto = ui::valueOption("OptCosto", "Addebito costo", tipo::Costo);
    OptAnticipazione = ui::valueOption("OptAnticipazione", "Rimborso anticipazione", tipo::Anticipazione);
    OptCompetenza = ui::valueOption("OptCompetenza", "Competenza professionale", tipo::Competenza);
    tipi_ = new QButtonGroup(this);
    auto* tipo = new QVBoxLayout(FrameTipo);
    for (QRadioButton* o : {OptCosto, OptAnticipazione, OptCompetenza}) {
        tipi_->addButton(o);
        tipo->addWidget(o);
    }

    FrameConti = ui::named<QGroupBox>("FrameConti", "Contropartite contabili ");
    DbcContofat = ui::named<ui::RefillCombo>("DbcContofat");
    LblContofat = ui::valueLabel("LblContofat", 110);
    DbcDare = ui::named<ui::RefillCombo>("DbcDare");
    LblDare = ui::valueLabel("LblDare", 110);
    DbcAvere = ui::named<ui::RefillCombo>("DbcAvere");
    LblAvere = ui::valueLabel("LblAvere", 110);
    auto* conti = new QGridLayout(FrameConti);
    int riga = 0;
    // Each tuple is caption, combo and code label; riga places them on rows 0, 1 and 2 in this
    // order.
    for (auto [testo, combo, etichetta] :
         {std::tuple{"Ricavi per fatturazione (Avere)", DbcContofat, LblContofat},
          std::tuple{"Prima nota automatica - Dare", DbcDare, LblDare},
          std::tuple{"Prima nota automatica - Avere", DbcAvere, LblAvere}}) {
        combo->setMinimumWidth(260);
        conti->addWidget(new QLabel(testo), riga, 0);
        conti->addWidget(combo, riga, 1);
        conti->addWidget(etichetta, riga, 2);
        ++riga;
    }

    FramePagamenti = ui::named<QGroupBox>("FramePagamenti",
                                          "Criterio di pagamento degli importi dovuti per questa voce:");
    OptPagaCli = ui::named<QRadioButton>("OptPagaCli", "Pagamento definito nella scheda cliente");
    // Set on one row with DbcPagamento and the code label, so this option reads as "Applica"
    // followed by the chosen term.
    OptPagaCod = ui::named<QRadioButton>("OptPagaCod", "Applica ");
    pagamenti_ = new QButtonGroup(this);
    pagamenti_->addButton(OptPagaCli);
    pagamenti_->addButton(OptPagaCod);
    DbcPagamento = ui::named<ui::RefillCombo>("DbcPagamento");
    DbcPagamento->setMinimumWidth(260);
    LblCodicePagamento = ui::valueLabel("LblCodicePagamento", 60);
    auto* pagamento = new QVBoxLayout(FramePagamenti);
    pagamento->addWidget(OptPagaCli);
    pagamento->addWidget(ui::row({OptPagaCod, DbcPagamento, LblCodicePagamento}));

    LblAzioneInCorso = ui::boldLabel("LblAzioneInCorso");
    // The six buttons are assigned by position, so the order of the names must match the order in
    // std::tie.
    std::tie(CmdAggiungi, CmdRicerca, CmdCorreggi, CmdCancella, CmdConferma, CmdAnnulla) =
        CreaComandi({"CmdAggiungi", "CmdRicerca", "CmdCorreggi", "CmdCancella", "CmdConferma", "CmdAnnulla"});
    CmdStampa = ui::commandButton("CmdStampa", "STAMPA");
    CmdFine = ui::commandButton("CmdFine", "FINE");
    DtaSelezionati = ui::named<NavigatoreRecord>("DtaSelezionati");

    auto* dati = new QGridLayout;
    dati->addWidget(new QLabel("Codice elemento"), 0, 0);
    dati->addWidget(new QLabel("Descrizione"), 0, 1);
    dati->addWidget(DbcCodice, 1, 0);
    dati->addWidget(DbcDescrizione, 1, 1);
    dati->addWidget(ChkAccoda, 2, 0, 1, 2);
    dati->setColumnStretch(1, 1);

    auto* importi = new QGridLayout;
    importi->addWidget(new QLabel("Importo"), 0, 0);
    importi->addWidget(TxtImporto, 0, 1);
    importi->addWidget(new QLabel("Arrotonda alle"), 1, 0);
    importi->addWidget(TxtArrotonda, 1, 1);
    importi->addWidget(new QLabel("(unità superiori)"), 1, 2);
    // The stretch on the empty row 2 keeps the two amount rows at the top of the column.
    importi->setRowStretch(2, 1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(FrameCalcolo, 1);
    centro->addLayout(importi);

    auto* mezzo = new QHBoxLayout;
    mezzo->addWidget(FrameTipo);
    mezzo->addWidget(FrameIva, 1);

    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(dati);
    sinistra->addLayout(centro);
    sinistra->addLayout(mezzo);
    sinistra->addWidget(FrameConti);
    sinistra->addWidget(FramePagamenti);

    Impagina(*this, *LblTitolo, sinistra,
             {CmdAggiungi, CmdRicerca, CmdCorreggi, CmdCancella, CmdConferma, CmdAnnulla, CmdStampa}, *CmdFine,
             *LblAzioneInCorso, *DtaSelezionati);
}

void FrmElefat::collegaEventi() {
    DbcCodice->setRefill(
        [] { return ElencoArchivioFascole("Funzione di lettura elenco elementi", ElencoCodiciElementi); });
    DbcDescrizione->setRefill(
        [] { return ElencoArchivioFascole("Funzione di lettura elenco elementi", ElencoDescrizioniElementi); });
    // Not linked the VAT and payment combos take a typed number and keep whatever list they had.
    for (ui::RefillCombo* combo : {DbcIva, DbcIvacee})
        combo->setRefill([combo] {
            // Linked, the list comes from the accounting archive. Not linked, the combo refills
            // with its own current rows, so a typed rate is left as it is.
            return Collegato() ? ElencoContabile("Funzione di lettura elenco codici iva", ElencoIva) : righeAttuali(*combo);
        });
    DbcPagamento->setRefill([this] {
        return Collegato() ? ElencoContabile("Funzione di lettura elenco codici pagamento", ElencoPagamenti)
                           : righeAttuali(*DbcPagamento);
    });
    // These three always refill from the accounting archive; abilitaCampi keeps them disabled when
    // the archive is not linked.
    for (ui::RefillCombo* combo : {DbcContofat, DbcDare, DbcAvere})
        combo->setRefill([] { return ElencoContabile("Funzione di lettura elenco conti", ElencoContiPatrimoniali); });

    ui::onFocusChange(*DbcCodice, {}, [this] { DbcCodice_LostFocus(); });
    ui::onFocusChange(*DbcDescrizione, {}, [this] { dbcdescrizione_LostFocus(); });
    // Leaving a VAT box checks its text. Not linked, a text that is not a number is cleared.
    // Linked, a description found in the archive sets the rate label, and one not found is
    // cleared.
    ui::onFocusChange(*DbcIva, {}, [this] { CoerenzaCodificaIva(Ordinaria); });
    ui::onFocusChange(*DbcIvacee, {}, [this] { CoerenzaCodificaIva(Comunitaria); });
    ui::onFocusChange(*DbcPagamento, {}, [this] { ComePaga(); });
    // Leaving an account box puts the code of the typed account into the label beside it, which is
    // what Controlli and campi() read.
    for (auto [combo, codice] : {std::pair{DbcContofat, LblContofat}, {DbcDare, LblDare}, {DbcAvere, LblAvere}})
        ui::onFocusChange(*combo, {}, [combo, codice] { LetturaContoDelCampo(*combo, *codice); });
    ui::onFocusChange(*TxtImporto, {}, [this] { TxtImporto_LostFocus(); });

    // Both the combo and its line edit are hooked, because a click inside the edit area reaches
    // the line edit widget and not the combo.
    for (ui::RefillCombo* combo :
         {DbcCodice, DbcDescrizione, DbcIva, DbcIvacee, DbcPagamento, DbcContofat, DbcDare, DbcAvere}) {
        ui::onClick(*combo, [this] { CampoCliccato(); });
        ui::onClick(*combo->lineEdit(), [this] { CampoCliccato(); });
    }
    for (QLineEdit* box : {TxtImporto, TxtArrotonda}) ui::onClick(*box, [this] { CampoCliccato(); });
    // buttonClicked fires only for user clicks, not for setChecked, which is why ComePaga calls
    // CampoCliccato itself when it checks an option.
    for (QButtonGroup* gruppo : {calcoli_, tipi_, pagamenti_})
        connect(gruppo, &QButtonGroup::buttonClicked, this, [this] { CampoCliccato(); });
    connect(ChkAccoda, &QCheckBox::clicked, this, [this] { CampoCliccato(); });

    CollegaScheda(*this,
                  {CmdAggiungi, CmdRicerca, CmdCorreggi, CmdCancella, CmdConferma, CmdAnnulla, CmdStampa,
                   /*stampaInInserimento=*/false, {}},
                  *LblAzioneInCorso, *DtaSelezionati,
                  {QStringLiteral("definisci i campi per selezione di ricerca"),
                   QStringLiteral("Inserimento di un nuovo elemento"),
                   QStringLiteral("Visualizzazione Elementi da fatturare"),
                   QStringLiteral("Visualizzazione di un elemento"),
                   QStringLiteral("Correzione elemento visualizzato")},
                  {QStringLiteral("Funzione di definizione nuovo elemento"),
                   QStringLiteral("Funzione di dati elemento definito")});
    // The STAMPA click goes to CmdStampa_Click; Stampa below is the default action it runs.
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    Stampa = [this] {
        // Linked, the list prints the descriptions of the accounting archive's codes.
        Procedura proc("Stampa Codici elementi da fatturare");
        // If the accounting archive cannot be used, nothing is printed.
        if (const Connessione archivio = ArchivioContabileInUso(proc))
            proc.esegui([&] { StampaElementiDaFatturare(*archivio, report::Screen, {}, this); });
    };
    connect(CmdFine, &QPushButton::clicked, this, [this] { CmdFine_Click(); });
}

void FrmElefat::Form_Load() {
    ui::CentraForm(*this);
    DefinizioneValoriDefault();
    // Not linked, a VAT combo holds the rate that is stored as it was typed.
    for (ui::RefillCombo* combo : {DbcIva, DbcIvacee})
        combo->lineEdit()->setMaxLength(Collegato() ? 32767 : LunghezzaIva);
    // Cleared before StatoIniziale so that the starting state counts no element as on display.
    RecordInVisione = false;
    StatoIniziale();
}

void FrmElefat::done(int risultato) {
    // scaricato_ makes Form_Unload run only once, even when done is reached more than once.
    if (!scaricato_) Form_Unload();
    QDialog::done(risultato);
}

void FrmElefat::Form_Unload() {
    // Set before AnnullaAzione, so a further call to done made while the action is being cancelled
    // does not unload the form again.
    scaricato_ = true;
    AnnullaAzione();
}

// --- the fields in each mode ----------------------------------------------------------------

void FrmElefat::abilitaCampi(bool abilita) {
    // DbcCodice and DbcDescrizione are left out because their callers enable them separately as
    // the search keys.
    for (QWidget* w : std::initializer_list<QWidget*>{
             FrameCalcolo, FrameTipo, FrameIva, ChkAccoda, OptPercentuale, OptRichiesta, OptListino,
             OptImportoUnitario, TxtImporto, TxtArrotonda, DbcIva, DbcIvacee, OptCosto, OptAnticipazione,
             OptCompetenza, OptPagaCli, OptPagaCod, DbcPagamento})
        w->setEnabled(abilita);
    // The account boxes are enabled only when the archive is linked. For example, abilita true
    // while not linked gives false.
    const bool conti = abilita && Collegato();
    for (QWidget* w : std::initializer_list<QWidget*>{FrameConti, DbcContofat, DbcDare, DbcAvere})
        w->setEnabled(conti);
}

void FrmElefat::MascheraDiRicerca() {
    DbcCodice->setEnabled(true);
    DbcDescrizione->setEnabled(true);
    abilitaCampi(false);
    // The browser moves through a search result on display only.
    DtaSelezionati->setEnabled(false);
    PulisciCampi();
}

void FrmElefat::AbilitaCampi() {
    DbcCodice->setEnabled(true);
    DbcDescrizione->setEnabled(true);
    abilitaCampi(true);
}

void FrmElefat::PulisciCampi() {
    for (ui::RefillCombo* combo : {DbcCodice, DbcDescrizione, DbcIva, DbcIvacee, DbcPagamento})
        combo->setEditText({});
    // Marks the empty text as the one shown, so LetturaPagamento treats the box as unchanged until
    // the user types into it.
    DbcPagamento->keepShownText();
    TxtImporto->clear();
    TxtArrotonda->clear();
    for (QLabel* l : {LblIva, LblIvacee, LblCodicePagamento}) l->clear();
    ChkAccoda->setChecked(false);
    // The defaults for a new element are Listino, Competenza and the client's own payment term;
    // CampiNuovi starts from these.
    OptListino->setChecked(true);
    OptCompetenza->setChecked(true);
    OptPagaCli->setChecked(true);
    const bool conCodici = Collegato();
    for (ui::RefillCombo* combo : {DbcContofat, DbcDare, DbcAvere}) {
        // Not linked, each account box shows "*" and its label shows NonCollegato. Linked, both
        // are empty. keepShownText records this as the text shown.
        combo->setEditText(conCodici ? QString() : QStringLiteral("*"));
        combo->keepShownText();
    }
    for (QLabel* l : {LblContofat, LblDare, LblAvere}) l->setText(conCodici ? QString() : NonCollegato);
}

void FrmElefat::CampiNuovi() { PulisciCampi(); }

QWidget& FrmElefat::CampoChiave() { return *DbcCodice; }

// The check uses the code of the displayed row, so editing the code box during a correction does
// not change which element is looked up.
bool FrmElefat::RecordInUso() { return Bollato(codiceInVisione()); }

// --- the record ----------------------------------------------------------------------------

CampiElemento FrmElefat::campi() const {
    CampiElemento c;
    c.codice = DbcCodice->currentText();
    c.descrizione = DbcDescrizione->currentText();
    c.accoda = ChkAccoda->isChecked();
    c.calcolo = ui::checkedValue(*calcoli_);
    c.importo = TxtImporto->text();
    c.arrotonda = TxtArrotonda->text();
    c.iva = DbcIva->currentText();
    c.ivacee = DbcIvacee->currentText();
    c.lblIva = LblIva->text();
    c.lblIvacee = LblIvacee->text();
    c.tipo = ui::checkedValue(*tipi_);
    c.contofat = DbcContofat->currentText();
    c.dare = DbcDare->currentText();
    c.avere = DbcAvere->currentText();
    c.lblContofat = LblContofat->text();
    c.lblDare = LblDare->text();
    c.lblAvere = LblAvere->text();
    c.pagaCli = OptPagaCli->isChecked();
    c.lblCodicePagamento = LblCodicePagamento->text();
    return c;
}

bool FrmElefat::Controlli() {
    if (Collegato()) {
        // Linked, an element is stored with the codes of the accounting archive: one the start
        // could not read stores none, told once why.
        Procedura proc("Funzione di controllo dati elemento");
        // With no usable accounting archive, the element is refused before any field is checked.
        if (!ArchivioContabileInUso(proc)) return false;
        // What is stored is the codes beside the accounts: a box changed without being left
        // (Enter on a command) is read now, so that no code stands for a text it does not name.
        for (auto [combo, codice] : {std::pair{DbcContofat, LblContofat}, {DbcDare, LblDare}, {DbcAvere, LblAvere}})
            LetturaContoDelCampo(*combo, *codice);
    }
    // The result is a field and a message, or nothing when the element passes. The linkage is
    // passed so the rules can differ for each case.
    std::optional<RifiutoElemento> rifiuto = VerificaElemento(campi(), Collegato());
    // Last, a term typed under "Applica ", its box left or not: the element stores none that
    // the documents could not bear.
    if (!rifiuto && OptPagaCod->isChecked())
        if (const QString pagamento = LetturaPagamento(); !pagamento.isEmpty())
            rifiuto = RifiutoElemento{CampoElemento::Pagamento, pagamento};
    if (!rifiuto) return true;
    ui::MessageService::show(rifiuto->messaggio);
    QWidget* fuoco = nullptr;
    // Focus goes to the control of the refused field. For the calculation and type groups, it goes
    // to the Listino and Competenza options.
    switch (rifiuto->campo) {
    case CampoElemento::Codice: fuoco = DbcCodice; break;
    case CampoElemento::Descrizione: fuoco = DbcDescrizione; break;
    case CampoElemento::Calcolo: fuoco = OptListino; break;
    case CampoElemento::Importo: fuoco = TxtImporto; break;
    case CampoElemento::Arrotonda: fuoco = TxtArrotonda; break;
    case CampoElemento::Iva: fuoco = DbcIva; break;
    case CampoElemento::IvaCee: fuoco = DbcIvacee; break;
    case CampoElemento::Tipo: fuoco = OptCompetenza; break;
    case CampoElemento::Contofat: fuoco = DbcContofat; break;
    case CampoElemento::Dare: fuoco = DbcDare; break;
    case CampoElemento::Avere: fuoco = DbcAvere; break;
    case CampoElemento::Pagamento: fuoco = DbcPagamento; break;
    }
    fuoco->setFocus();
    return false;
}

bool FrmElefat::Bollato(const QString& codice) {
    Procedura proc("Funzione di integrità referenziale elemento");
    bool usato = false;
    // usato stays false when the archive cannot be opened or the check does not complete.
    if (Connessione archivio = ArchivioInUso(proc)) proc.esegui([&] { usato = ElementoInUso(*archivio, codice); });
    return usato;
}

ElementoLetto* FrmElefat::inVisione() {
    // PosSelezionata counts from 1. With 3 rows, position 3 gives index 2, while 0 or 4 gives
    // nullptr.
    if (PosSelezionata < 1 || PosSelezionata > long(RsSelezionati.size())) return nullptr;
    return &RsSelezionati[size_t(PosSelezionata - 1)];
}

QString FrmElefat::codiceInVisione() const {
    // Falls back to the text of the code box when no row is on display.
    if (PosSelezionata >= 1 && PosSelezionata <= long(RsSelezionati.size()))
        return RsSelezionati[size_t(PosSelezionata - 1)].elemento.codice;
    return DbcCodice->currentText();
}

void FrmElefat::Visualizza() {
    ElementoLetto* riga = inVisione();
    if (!riga) return;
    // The row as it stands now: another workstation may have corrected it since the search.
    {
        Procedura proc("Funzione di visualizzazione elemento");
        if (Connessione archivio = ArchivioInUso(proc))
            proc.esegui([&] {
                // The row is replaced in place inside RsSelezionati, so later look-ups through
                // inVisione see the fresh data. If the element is not found, the row read by the
                // search stays.
                if (auto ora = LeggiElemento(*archivio, riga->elemento.codice)) *riga = std::move(*ora);
            });
    }
    const ElementoDaFatturare& e = riga->elemento;
    DbcCodice->setEditText(e.codice);
    DbcDescrizione->setEditText(e.descrizione);
    ChkAccoda->setChecked(e.accoda);
    ui::checkValue(*calcoli_, e.calcolo);
    // The amounts are formatted by TestoInCifre before being shown.
    TxtImporto->setText(TestoInCifre(e.importo));
    TxtArrotonda->setText(TestoInCifre(e.arrotonda));
    // Linked, DefinizioneCampoIva turns the stored codes into descriptions and rates. Not linked,
    // the stored rates are shown as they are and the labels are cleared.
    if (Collegato()) {
        DefinizioneCampoIva(Ordinaria);
        DefinizioneCampoIva(Comunitaria);
    } else {
        DbcIva->setEditText(e.iva);
        DbcIvacee->setEditText(e.ivacee);
        LblIva->clear();
        LblIvacee->clear();
    }
    ui::checkValue(*tipi_, e.tipo);
    (e.pagamento ? OptPagaCli : OptPagaCod)->setChecked(true);
    // The code must be in the label first, because DescrizionePagamento reads it from there to
    // fill the box.
    LblCodicePagamento->setText(e.codicepagamento);
    DescrizionePagamento();
    // The account boxes are filled from the stored codes only when the archive is linked; each
    // call looks up the displayed row through inVisione.
    if (Collegato()) {
        AssegnazioneConto(ContoRicavi);
        AssegnazioneConto(ContoDare);
        AssegnazioneConto(ContoAvere);
    }
}

/*
 * Builds the case-file main window and routes its commands: a menu bar, an icon toolbar, a left
 * column that switches between a quick-selection frame and the client tree, and six tabs whose
 * pages the tab subsystems and the mask fill. Commands that open dialogs are grouped per Dialogo
 * in comandiDialogo_ and stay disabled until ImpostaDialogo installs an opener for that dialog.
 * Mostra runs the opener and re-enables the window after the dialogs that leave it disabled.
 * Form_Load sizes and centres the window, records the start folder, runs the defaults and emits
 * AvvioFinestra. SeguiArchivioInForza emits it again whenever the archive path differs from the
 * one started on.
 */
#include "casefiles/forms/FrmFascola.h"

#include <QLayout>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/FormUtil.h"
#include "casefiles/engine/FascolaCorrente.h"
#include "casefiles/forms/MascheraFascola.h"
#include "casefiles/forms/TabIncarichi.h"
#include "casefiles/forms/TabLavorazioni.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/forms/FrmComandoSql.h"
#include "foundation/forms/FrmInformazioni.h"
#include "foundation/engine/Generale.h"
#include "platform/system/MessageService.h"
#include "startup/forms/DefinizioneValoriDefault.h"

namespace {

// The toolbar keys that act; the other buttons carry none and do nothing.
const QString TastoAlbero = QStringLiteral("Albero");
const QString TastoVeloce = QStringLiteral("Veloce");
const QString TastoCliente = QStringLiteral("Cliente");

// Adds a menu entry with an object name, so the entry can be found by name.
QAction* voce(QMenu* menu, const QString& nome, const QString& testo) {
    QAction* azione = menu->addAction(testo);
    azione->setObjectName(nome);
    return azione;
}

QAction* separatore(QMenu* menu, const QString& nome) {
    QAction* azione = menu->addSeparator();
    azione->setObjectName(nome);
    return azione;
}

// The same name goes on the menu and on the action that shows it in the bar.
QMenu* menu(QMenuBar* barra, const QString& nome, const QString& testo) {
    QMenu* m = barra->addMenu(testo);
    m->setObjectName(nome);
    m->menuAction()->setObjectName(nome);
    return m;
}

// An empty, named page; the subsystems fill it later.
QWidget* contenitore(const QString& nome, QWidget* parent) {
    auto* pagina = new QWidget(parent);
    pagina->setObjectName(nome);
    return pagina;
}

// A framed list of the quick-selection column; nothing fills or reads it.
QGroupBox* elenco(const QString& titolo, const QString& nome, QWidget* parent) {
    // The list carries the name, not the frame.
    auto* riquadro = new QGroupBox(titolo, parent);
    auto* lista = new QListWidget(riquadro);
    lista->setObjectName(nome);
    auto* layout = new QVBoxLayout(riquadro);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lista);
    return riquadro;
}

}  // namespace

FrmFascola::FrmFascola(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FrmFascola");
    creaMenu();
    creaBarraIcone();

    auto* divisore = new QSplitter(this);
    // Neither side can be collapsed to zero width. The tabs (index 1) take all extra width,
    // starting from 230 and 790 pixels.
    divisore->setChildrenCollapsible(false);
    divisore->addWidget(creaColonnaSinistra());
    divisore->addWidget(creaSchede());
    divisore->setStretchFactor(1, 1);
    divisore->setSizes({230, 790});
    setCentralWidget(divisore);

    // The order matters. The pages exist only after creaSchede, TabIncarichi takes the
    // TabLavorazioni already made, and the mask comes last, receiving the whole window.
    Lavorazioni = new TabLavorazioni(*paginaLavorazioni_, Evidenziazione);
    Incarichi = new TabIncarichi(*paginaIncarichi_, *Lavorazioni, Evidenziazione);
    Maschera = new MascheraFascola(*this);

    resize(1024, 720);
}

void FrmFascola::creaMenu() {
    QMenuBar* barra = menuBar();

    QMenu* fascole = menu(barra, "Fascole", "&Fascole");
    // Fine lavoro closes the window directly; entries given no connection in this method do
    // nothing.
    connect(voce(fascole, "Fine_lavoro", "&Fine lavoro fascole"), &QAction::triggered, this, &QWidget::close);
    comandiDialogo_[Dialogo::CollegamentoArchivi].push_back(
        voce(fascole, "MnuCollegamentoArchivi", "&Collegamento Archivi"));

    QMenu* strumenti = menu(barra, "strumenti", "Str&umenti");
    voce(strumenti, "Contabilizza", "&Contabilizza Elementi in fascola");
    separatore(strumenti, "linea1strumenti");
    voce(strumenti, "Spunta_elementi", "&Spunta elementi in fascola");
    separatore(strumenti, "linea3strumenti");
    // Client management goes through Definizione_clienti_Click, which refuses while the accounting
    // link is active. It is also listed under Anagrafe, so it is enabled and disabled together
    // with that dialog.
    QAction* clienti = voce(strumenti, "Definizione_clienti", "&Gestione archivio Clienti");
    connect(clienti, &QAction::triggered, this, &FrmFascola::Definizione_clienti_Click);
    comandiDialogo_[Dialogo::Anagrafe].push_back(clienti);
    comandiDialogo_[Dialogo::ParCli].push_back(voce(strumenti, "Parametri_clienti", "&Parametri economici Clienti"));
    comandiDialogo_[Dialogo::Elefat].push_back(voce(strumenti, "Elementi_da_fatturare", "&Elementi da fatturare"));

    QMenu* stampe = menu(barra, "Stampe", "&Stampe");
    voce(stampe, "frontespizio_fascole", "&Frontespizio fascole");
    voce(stampe, "stampa_generale_fascole", "&Fascole");
    voce(stampe, "dettaglio_contabilizzazione", "&Dettaglio contabilizzazione elementi");

    menu(barra, "Statistiche", "S&tatistiche");

    QMenu* fatturazione = menu(barra, "Fatturazione", "&Fatturazione");
    comandiDialogo_[Dialogo::Ristampa].push_back(voce(fatturazione, "mnuFatturazioneRistampa", "&Ristampa / Annulla"));
    separatore(fatturazione, "mnuriganulla");
    voce(fatturazione, "Fatturazione_Automatica", "Fatturazione &Automatica");

    QMenu* utilita = menu(barra, "utilità", "&Utilità");
    voce(utilita, "Archiviazione_fascole", "&Archiviazione fascole");
    // The SQL and product-information dialogs run modally and are tied to no Dialogo, so
    // ImpostaDialogo never disables them.
    connect(voce(utilita, "Comando_Sql", "&Comando SQL"), &QAction::triggered, this, [this] {
        FrmComandoSql dialogo(this);
        dialogo.exec();
    });

    QMenu* aiuto = menu(barra, "Help", "&?");
    connect(voce(aiuto, "informazioni_prodotto", "&Informazioni sul prodotto"), &QAction::triggered, this, [this] {
        FrmInformazioni dialogo(this);
        dialogo.exec();
    });
    voce(aiuto, "manuale", "&Manuale");

    // These dialogs open straight through Mostra. Anagrafe is left out because its commands pass
    // through Definizione_clienti_Click or the toolbar handler.
    for (Dialogo dialogo : {Dialogo::CollegamentoArchivi, Dialogo::ParCli, Dialogo::Elefat, Dialogo::Ristampa}) {
        for (QAction* azione : comandiDialogo_[dialogo])
            connect(azione, &QAction::triggered, this, [this, dialogo] { Mostra(dialogo); });
    }
    // Every dialog command starts disabled; ImpostaDialogo enables it once an opener is installed.
    for (auto& [dialogo, azioni] : comandiDialogo_)
        for (QAction* azione : azioni) azione->setEnabled(false);
}

void FrmFascola::creaBarraIcone() {
    BarraIcone = addToolBar("BarraIcone");
    BarraIcone->setObjectName("BarraIcone");
    BarraIcone->setMovable(false);
    BarraIcone->setIconSize(QSize(24, 24));

    // A button with an empty key has no effect in BarraIcone_ButtonClick.
    const struct {
        QStyle::StandardPixmap icona;
        QString tasto;
        QString descrizione;
    } pulsanti[] = {
        {QStyle::SP_FileIcon, {}, "Definizione di una nuova fascola"},
        {QStyle::SP_TrashIcon, {}, "Cancella una fascola"},
        {QStyle::SP_FileDialogContentsView, {}, "Ricerca una fascola"},
        {QStyle::SP_FileDialogDetailedView, TastoAlbero, "Criterio di Visualizzazione albero delle fascole"},
        {QStyle::SP_FileDialogListView, TastoVeloce, "Visualizza selezione rapida"},
        {QStyle::SP_DirHomeIcon, TastoCliente, "Definizione cliente Destinatario e/o Mittente"},
        {QStyle::SP_DialogApplyButton, {}, "Contabilizzazione degli elementi in fascola"},
        {QStyle::SP_FileDialogInfoView, {}, "Fatturazione"},
        {QStyle::SP_DialogCloseButton, {}, "Fine lavoro"},
    };
    int indice = 0;
    for (const auto& p : pulsanti) {
        QAction* pulsante = BarraIcone->addAction(style()->standardIcon(p.icona), p.descrizione);
        // Buttons are named BarraIcone_1 to BarraIcone_9 in table order.
        pulsante->setObjectName(QString("BarraIcone_%1").arg(++indice));
        pulsante->setToolTip(p.descrizione);
        // The key travels in the action's data and is the only thing the click handler reads.
        pulsante->setData(p.tasto);
        // The client button follows the Anagrafe dialog, like its menu entry.
        if (p.tasto == TastoCliente) {
            comandiDialogo_[Dialogo::Anagrafe].push_back(pulsante);
            pulsante->setEnabled(false);
        }
    }
    // One slot serves every toolbar action.
    connect(BarraIcone, &QToolBar::actionTriggered, this, &FrmFascola::BarraIcone_ButtonClick);
}

// The quick-selection frame and the client tree share one place; at most one of them shows.
QWidget* FrmFascola::creaColonnaSinistra() {
    auto* colonna = new QWidget(this);
    auto* posto = new QGridLayout(colonna);
    posto->setContentsMargins(0, 0, 0, 0);

    FrmVeloce = new QGroupBox("Selezione Rapida", colonna);
    FrmVeloce->setObjectName("FrmVeloce");
    auto* veloce = new QVBoxLayout(FrmVeloce);
    veloce->addWidget(new QLabel("Cliente", FrmVeloce));
    auto* clienti = new QListWidget(FrmVeloce);
    clienti->setObjectName("LstCliente");
    veloce->addWidget(clienti);
    veloce->addWidget(elenco("Fascola", "LstFascola", FrmVeloce));
    veloce->addWidget(elenco("Incarico", "LstIncarico", FrmVeloce));
    veloce->addWidget(elenco("Lavoro o Documento", "LstLavoro", FrmVeloce));

    TrvFascole = new QTreeView(colonna);
    TrvFascole->setObjectName("TrvFascole");
    TrvFascole->setHeaderHidden(true);
    TrvFascole->setUniformRowHeights(true);
    TrvFascole->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The quick-selection frame shows first; the tree stays hidden until the Albero button is
    // pressed.
    TrvFascole->hide();

    // Both widgets sit in the same grid cell, so visibility alone decides which one is seen.
    posto->addWidget(FrmVeloce, 0, 0);
    posto->addWidget(TrvFascole, 0, 0);
    return colonna;
}

QWidget* FrmFascola::creaSchede() {
    NellaFascola = new QTabWidget(this);
    NellaFascola->setObjectName("NellaFascola");

    // Tab 0: the mask, and below it the exposure button of the frame.
    auto* scheda0 = new QWidget(NellaFascola);
    paginaFascola_ = contenitore("PaginaFascola", scheda0);
    E_CmdCalcola = new QPushButton("VISUALIZZA ESPOSIZIONE", scheda0);
    E_CmdCalcola->setObjectName("E_CmdCalcola");
    // The button stays disabled until AbilitaEsposizione asks for it and an Esposizione opener
    // exists.
    E_CmdCalcola->setEnabled(false);
    connect(E_CmdCalcola, &QPushButton::clicked, this, &FrmFascola::E_CmdCalcola_Click);
    auto* layout0 = new QVBoxLayout(scheda0);
    layout0->addWidget(paginaFascola_, 1);
    auto* riga0 = new QHBoxLayout;
    riga0->addStretch();
    riga0->addWidget(E_CmdCalcola);
    layout0->addLayout(riga0);

    paginaIncarichi_ = contenitore("PaginaIncarichi", NellaFascola);
    paginaLavorazioni_ = contenitore("PaginaLavorazioni", NellaFascola);

    // Tab 3 is a placeholder page that only holds a notice.
    auto* riservata = new QWidget(NellaFascola);
    auto* layout3 = new QVBoxLayout(riservata);
    layout3->addWidget(new QLabel("Form non utilizzato, riservato per prossime revisioni", riservata), 0,
                       Qt::AlignCenter);

    paginaCompetenze_ = contenitore("PaginaCompetenze", NellaFascola);

    // Tab 5: the invoice tab, and below it the frame's VAT-regime options in a group of
    // their own, so that no other option of the tab clears them.
    auto* scheda5 = new QWidget(NellaFascola);
    paginaFattura_ = contenitore("PaginaFattura", scheda5);
    // The regime options live in their own widget, which makes them an auto-exclusive group of
    // their own.
    auto* regime = new QWidget(scheda5);
    OptIvaInter = new QRadioButton("Internazionale", regime);
    OptIvaInter->setObjectName("OptIvaInter");
    OptIvaCee = new QRadioButton("CEE", regime);
    OptIvaCee->setObjectName("OptIvaCee");
    connect(OptIvaCee, &QRadioButton::clicked, this, &FrmFascola::OptIvaCee_Click);
    connect(OptIvaInter, &QRadioButton::clicked, this, &FrmFascola::OptIvaInter_Click);
    // The options show the regime held by the case file object, whoever sets it.
    connect(&FascolaCorrente(), &FascolaCorrenteRec::RegimeIvaCambiato, this, [this] {
        // Exclusive options cannot both be off otherwise; both are before the first choice.
        for (QRadioButton* o : {OptIvaCee, OptIvaInter}) o->setAutoExclusive(false);
        OptIvaCee->setChecked(FascolaCorrente().IvaCee());
        OptIvaInter->setChecked(FascolaCorrente().IvaInter());
        for (QRadioButton* o : {OptIvaCee, OptIvaInter}) o->setAutoExclusive(true);
    });
    auto* rigaRegime = new QHBoxLayout(regime);
    rigaRegime->setContentsMargins(0, 0, 0, 0);
    rigaRegime->addStretch();
    rigaRegime->addWidget(OptIvaInter);
    rigaRegime->addWidget(OptIvaCee);
    auto* layout5 = new QVBoxLayout(scheda5);
    layout5->addWidget(paginaFattura_, 1);
    layout5->addWidget(regime);

    // Tab indices follow this addTab order, 0 to 5; NellaFascola_Click compares the current one
    // against SchedaFattura.
    NellaFascola->addTab(scheda0, "&Fascola");
    NellaFascola->addTab(paginaIncarichi_, "&Incarichi");
    NellaFascola->addTab(paginaLavorazioni_, "&Lavori e Documenti");
    NellaFascola->addTab(riservata, "Tab 3");
    NellaFascola->addTab(paginaCompetenze_, "&Competenze");
    NellaFascola->addTab(scheda5, "&Fattura");

    // A click on a tab, whether it changes the current tab or not.
    connect(NellaFascola, &QTabWidget::currentChanged, this, &FrmFascola::NellaFascola_Click);
    // tabBarClicked fires before the current tab changes, so indice equals the current index only
    // when the current tab is clicked again. A click on another tab is handled by currentChanged,
    // which gives one call per click.
    connect(NellaFascola, &QTabWidget::tabBarClicked, this, [this](int indice) {
        if (indice == NellaFascola->currentIndex()) NellaFascola_Click();
    });
    return NellaFascola;
}

void FrmFascola::MisuraSchede() {
    // A hidden page does not pass its contents' sizes on to the tabs (the subsystems fill the
    // pages after the window is built): without this, the first showing of a page would widen
    // the window and shift every control.
    for (int i = 0; i < NellaFascola->count(); ++i) {
        QWidget* pagina = NellaFascola->widget(i);
        for (QWidget* w : pagina->findChildren<QWidget*>()) w->updateGeometry();
        // Layouts are invalidated so that the next activate recomputes them from fresh size hints.
        for (QLayout* l : pagina->findChildren<QLayout*>()) l->invalidate();
        if (QLayout* l = pagina->layout()) l->activate();
    }
    NellaFascola->updateGeometry();
    if (layout()) layout()->activate();
    // The window only grows: a 1024x720 window with a 1100x700 minimum hint becomes 1100x720.
    resize(size().expandedTo(minimumSizeHint()));
}

void FrmFascola::Form_Load(const QString& CartellaAvvio) {
    // Sizes are settled before centring, so the window is centred at its final size.
    MisuraSchede();
    ui::CentraForm(*this);
    // The start folder goes into the shared environment before the defaults run.
    AmbienteLavoro().CartellaAvvio = CartellaAvvio;
    // The start gives the window its caption.
    DefinizioneValoriDefault();
    AvvioSullArchivioInForza();
}

void FrmFascola::AvvioSullArchivioInForza() {
    // The path started on is kept so that SeguiArchivioInForza can tell when the archive in force
    // has changed.
    archivioAvviato_ = AmbienteLavoro().PathArchivioFascole;
    emit AvvioFinestra();
}

// A path written otherwise for the same file counts as another archive: starting again costs
// the user a search, keeping what another archive gave costs a wrong write.
void FrmFascola::SeguiArchivioInForza() {
    if (AmbienteLavoro().PathArchivioFascole != archivioAvviato_) AvvioSullArchivioInForza();
}

void FrmFascola::ImpostaDialogo(Dialogo dialogo, Apertura apertura) {
    // Availability is read before the move, since the moved-from opener cannot be tested. An empty
    // opener disables the dialog's commands.
    const bool disponibile = static_cast<bool>(apertura);
    dialoghi_[dialogo] = std::move(apertura);
    for (QAction* azione : comandiDialogo_[dialogo]) azione->setEnabled(disponibile);
    // Installing or removing the Esposizione opener re-checks the button against the wish last
    // given to AbilitaEsposizione.
    if (dialogo == Dialogo::Esposizione) AbilitaEsposizione(esposizioneVoluta_);
}

bool FrmFascola::DialogoDisponibile(Dialogo dialogo) const {
    // A dialog with no entry, or with an empty opener, counts as unavailable.
    const auto trovato = dialoghi_.find(dialogo);
    return trovato != dialoghi_.end() && trovato->second;
}

void FrmFascola::ImpostaAttiva(bool attiva) {
    attiva_ = attiva;
    // The window's own controls, not the dialogs it owns: those must stay usable.
    centralWidget()->setEnabled(attiva);
    menuBar()->setEnabled(attiva);
    BarraIcone->setEnabled(attiva);
}

void FrmFascola::AbilitaEsposizione(bool abilita) {
    // The wish is remembered even while no opener exists, so that ImpostaDialogo can enable the
    // button later; the button needs both the wish and the opener.
    esposizioneVoluta_ = abilita;
    E_CmdCalcola->setEnabled(abilita && DialogoDisponibile(Dialogo::Esposizione));
}

void FrmFascola::Mostra(Dialogo dialogo) {
    // Unavailable dialogs are ignored without any message.
    if (!DialogoDisponibile(dialogo)) return;
    // The opener is called with this window.
    dialoghi_[dialogo](this);
    // These dialogs give the window back its input when they close, whichever way.
    if (dialogo == Dialogo::Anagrafe || dialogo == Dialogo::ParCli || dialogo == Dialogo::Elefat ||
        dialogo == Dialogo::Esposizione)
        ImpostaAttiva(true);
}

void FrmFascola::BarraIcone_ButtonClick(const QAction* pulsante) {
    // Keys are compared one by one, and an empty key matches none of them.
    const QString tasto = pulsante->data().toString();
    if (tasto == TastoCliente) Definizione_clienti_Click();
    if (tasto == TastoAlbero) {
        FrmVeloce->setEnabled(false);
        FrmVeloce->setVisible(false);
        TrvFascole->setEnabled(true);
        TrvFascole->setVisible(true);
    }
    // Switching back hides the tree and shows the frame.
    if (tasto == TastoVeloce) {
        TrvFascole->setEnabled(false);
        TrvFascole->setVisible(false);
        FrmVeloce->setVisible(true);
    }
}

// Linked to the accounting archive, the clients are the accounting package's.
void FrmFascola::Definizione_clienti_Click() {
    // While the accounting link is active, the Anagrafe dialog is never opened from here; a
    // message points to the accounting client register instead.
    if (AmbienteLavoro().CollegatoContabilita) {
        ui::MessageService::show("Utilizzare l'anagrafica clienti della contabilità", "DEFINIZIONE CLIENTI");
        return;
    }
    Mostra(Dialogo::Anagrafe);
}

void FrmFascola::NellaFascola_Click() {
    // Only the invoice tab is announced; a click on any other tab does nothing here.
    if (NellaFascola->currentIndex() == SchedaFattura) emit SchedaFatturaScelta();
}

void FrmFascola::OptIvaCee_Click() {
    // The regime is stored in the shared case-file object (true means CEE), then announced by the
    // window's own signal.
    FascolaCorrente().ImpostaRegimeIva(true);
    emit RegimeIvaCambiato();
}

void FrmFascola::OptIvaInter_Click() {
    FascolaCorrente().ImpostaRegimeIva(false);
    emit RegimeIvaCambiato();
}

void FrmFascola::E_CmdCalcola_Click() {
    // Nothing is disabled when no opener is installed.
    if (!DialogoDisponibile(Dialogo::Esposizione)) return;
    // The window is disabled while the exposure dialog runs; Mostra turns it back on after the
    // opener returns.
    ImpostaAttiva(false);
    Mostra(Dialogo::Esposizione);
}

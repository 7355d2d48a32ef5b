/*
 * Builds the invoicing-parameters dialog, fills it from the office's stored parameters and, on
 * CONTINUA, validates and stores what was typed. The constructor lays out every control in
 * costruisci, hooks the three combos so that they fill their lists when they take the focus, then
 * runs Form_Load. Form_Load starts from the in-force record ParametriFattura(), overlays the
 * stored row, and keeps the result in mostrati_ and the row as read in letta_. CmdContinua copies
 * the controls over a copy of mostrati_ and stores it against letta_. Only on success does the
 * copy replace the in-force record; on failure MostraSeCambiati rereads both members.
 */
#include "startup/forms/FrmParametriFattura.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "accounting/engine/ArchivioContabile.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/NumeriDeiParametri.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/ui/FormUtil.h"
#include "platform/system/Paths.h"
#include "platform/ui/FocusEvents.h"
#include "platform/system/MessageService.h"
#include "platform/ui/RefillCombo.h"
#include "startup/engine/ParametriFatturaArchivio.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/SceltaAmbiente.h"
#include "startup/forms/TitoloFinestraPrincipale.h"

namespace {

// A text box as wide as the column that stores it, so that CONTINUA never fails on it.
QLineEdit* casella(const char* nome, int larghezza = 0) {
    // A larghezza of 0, the default, leaves Qt's own maximum length in place, as for the date and
    // number boxes.
    auto* box = ui::named<QLineEdit>(nome);
    if (larghezza > 0) box->setMaxLength(larghezza);
    return box;
}

// Ids start at 1 in the order given: in GruppoCriterioBollo, OptBolloSempre is 1 and
// OptBolloNoIvaNoAnticip is 4. These ids are the letters that mostraCriterio reads and
// criterioScelto writes. The group is a child of padre, so it lives as long as the dialog even
// where the pointer is dropped.
QButtonGroup* gruppo(QObject* padre, std::initializer_list<QRadioButton*> opzioni) {
    auto* g = new QButtonGroup(padre);
    int id = 1;
    for (QRadioButton* o : opzioni) g->addButton(o, id++);
    return g;
}

// The option of `lettera` ("1" for the first one...) on and the others off; a letter outside
// the group turns none on.
void mostraCriterio(QButtonGroup& g, const QString& lettera) {
    // Only a single digit counts: "3" gives id 3, OptBolloNoIvaTutti in the stamp group, while "",
    // "12" or "A" give 0. No button has id 0, so every option ends off.
    const int id = lettera.size() == 1 && lettera[0].isDigit() ? lettera.toInt() : 0;
    // An exclusive group does not let its checked button be turned off by setChecked(false), so
    // exclusivity is lifted while every option is set. Without this, a letter outside the group
    // would leave the old option on.
    g.setExclusive(false);
    for (QAbstractButton* opzione : g.buttons()) opzione->setChecked(g.id(opzione) == id);
    g.setExclusive(true);
}

// The letter of the option that is on; with none on the member keeps its value.
QString criterioScelto(const QButtonGroup& g, const QString& attuale) {
    // checkedId() is -1 with nothing on, and ids start at 1, so any positive id is a real choice.
    // OptRACompetenze on gives "3".
    return g.checkedId() > 0 ? QString::number(g.checkedId()) : attuale;
}

// Only one of the pair is set: both sit in an exclusive group, which turns the other off.
void impostaOpzioni(QRadioButton* si, QRadioButton* no, bool valore) {
    (valore ? si : no)->setChecked(true);
}

// Caption handed to OffriEsercizi for its messages about the company.
const QString TitoloDitta = QStringLiteral("Conferma definizione nuova ditta");
// Used both as the window title and as the caption of the warning raised on a non-numeric value.
const QString TitoloParametri = QStringLiteral("PARAMETRI FATTURAZIONE");

}  // namespace

FrmParametriFattura::FrmParametriFattura(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmParametriFattura");
    setWindowTitle(TitoloParametri);
    // The controls must exist before the focus hooks and Form_Load use their pointers.
    costruisci();
    ui::enterPresses(*this, nullptr);

    // The lists are not filled when the dialog opens; each combo fills its own list only when it
    // takes the focus.
    ui::onFocusChange(*DbcZolpa, [this] { DbcZolpa_GotFocus(); }, {});
    ui::onFocusChange(*CmbEsercizio, [this] { CmbEsercizio_GotFocus(); }, [this] { LasciaEsercizi(*CmbEsercizio); });
    ui::onFocusChange(*DbcRegIva, [this] { DbcRegIva_GotFocus(); }, {});
    connect(CmdContinua, &QPushButton::clicked, this, &FrmParametriFattura::CmdContinua_Click);

    // Filling runs last, once every control and hook is in place.
    Form_Load();
}

void FrmParametriFattura::costruisci() {
    ChkDettaglioFascola = ui::named<QCheckBox>("ChkDettaglioFascola",
                                               "In fattura Visualizza le righe di specifica fascola lav. Inc.");
    ChkAnteprimaStampa = ui::named<QCheckBox>("ChkAnteprimaStampa", "Su comando stampa fattura visualizza anteprima");
    ChkMemorizzaFattura = ui::named<QCheckBox>("ChkMemorizzaFattura", "Memorizza fattura emessa in fascola");
    CmdContinua = ui::named<QPushButton>("CmdContinua", "CONTINUA");

    FrameZolpa = ui::named<QGroupBox>("FrameZolpa", "Contabilità");
    OptRegistraSi = ui::named<QRadioButton>("OptRegistraSi", "SI");
    OptRegistraNo = ui::named<QRadioButton>("OptRegistraNo", "NO");
    DbcZolpa = ui::named<ui::RefillCombo>("DbcZolpa");
    // Column widths: 30 characters for the company, 4 for the year, 1 for the VAT register.
    DbcZolpa->lineEdit()->setMaxLength(30);
    CmbEsercizio = ui::named<QComboBox>("CmbEsercizio");
    CmbEsercizio->setEditable(true);
    // With no completer, typing a year is not completed from the list. NoInsert keeps Enter from
    // adding what was typed to the list.
    CmbEsercizio->setCompleter(nullptr);
    CmbEsercizio->setInsertPolicy(QComboBox::NoInsert);
    CmbEsercizio->lineEdit()->setMaxLength(4);
    DbcRegIva = ui::named<ui::RefillCombo>("DbcRegIva");
    DbcRegIva->lineEdit()->setMaxLength(1);
    // The returned group is not kept, because the registration choice is read straight from
    // OptRegistraSi.
    gruppo(this, {OptRegistraSi, OptRegistraNo});
    auto* zolpa = new QGridLayout(FrameZolpa);
    zolpa->addWidget(ui::row({new QLabel("Registrazione contabile automatica:"), OptRegistraSi, OptRegistraNo}), 0, 0, 1, 2);
    zolpa->addWidget(new QLabel("Nome ditta"), 1, 0);
    zolpa->addWidget(DbcZolpa, 1, 1);
    zolpa->addWidget(new QLabel("Esercizio contabile:"), 2, 0);
    zolpa->addWidget(CmbEsercizio, 2, 1);
    zolpa->addWidget(new QLabel("Registro IVA"), 3, 0);
    zolpa->addWidget(DbcRegIva, 3, 1);

    FrameDataNumero = ui::named<QGroupBox>("FrameDataNumero", "Data e Numero fattura");
    // No length cap is set on the date and number boxes.
    TxtDataFattura = casella("TxtDataFattura");
    TxtNumeroFattura = casella("TxtNumeroFattura");
    OptNumeroAutomatico = ui::named<QRadioButton>("OptNumeroAutomatico", "Funzionamento AUTOMATICO");
    OptNumeroManuale = ui::named<QRadioButton>("OptNumeroManuale", "MANUALE");
    gruppo(this, {OptNumeroAutomatico, OptNumeroManuale});
    auto* dataNumero = new QGridLayout(FrameDataNumero);
    dataNumero->addWidget(new QLabel("Data"), 0, 0);
    dataNumero->addWidget(TxtDataFattura, 0, 1);
    dataNumero->addWidget(new QLabel("Numero"), 1, 0);
    dataNumero->addWidget(TxtNumeroFattura, 1, 1);
    dataNumero->addWidget(ui::row({OptNumeroAutomatico, OptNumeroManuale}), 2, 0, 1, 2);

    // Despite its name, this is the group box that frames the whole stamp-duty section.
    OptBolloNoIvaNoAnticipazioni = ui::named<QGroupBox>("OptBolloNoIvaNoAnticipazioni", "Applicazione bollo ");
    ChkBollo = ui::named<QCheckBox>("ChkBollo", "Applicare l'imposta di Bollo dell'importo di ");
    TxtImportoBollo = casella("TxtImportoBollo", 10);
    TxtSogliaBollo = casella("TxtSogliaBollo", 10);
    OptBolloSempre = ui::named<QRadioButton>("OptBolloSempre", "Sempre per importi non imponibili maggiori della soglia");
    OptBolloSempreNoAnticipazioni = ui::named<QRadioButton>(
        "OptBolloSempreNoAnticipazioni", "Sempre, per importi non imponibili diversi da anticipazioni");
    OptBolloNoIvaTutti = ui::named<QRadioButton>("OptBolloNoIvaTutti",
                                                 "Se nella fattura non c'è iva, applicata su tutti gli importi");
    OptBolloNoIvaNoAnticip = ui::named<QRadioButton>("OptBolloNoIvaNoAnticip",
                                                     "Se nella fattura non c'è iva, solo per esenti non anticipaz.");
    // Order matters: it fixes the letters 1 to 4 stored in CriterioBollo.
    GruppoCriterioBollo =
        gruppo(this, {OptBolloSempre, OptBolloSempreNoAnticipazioni, OptBolloNoIvaTutti, OptBolloNoIvaNoAnticip});
    auto* bollo = new QVBoxLayout(OptBolloNoIvaNoAnticipazioni);
    bollo->addWidget(ui::row({ChkBollo, TxtImportoBollo}));
    bollo->addWidget(ui::row({new QLabel("Soglia di applicabilità"), TxtSogliaBollo}));
    bollo->addWidget(new QLabel("Criterio di applicazione:"));
    for (QRadioButton* o : {OptBolloSempre, OptBolloSempreNoAnticipazioni, OptBolloNoIvaTutti, OptBolloNoIvaNoAnticip})
        bollo->addWidget(o);

    FrameRitenutaAcconto = ui::named<QGroupBox>("FrameRitenutaAcconto", "Ritenuta di Acconto");
    ChkRitenutaAcconto = ui::named<QCheckBox>("ChkRitenutaAcconto", "Applicare la ritenuta di acconto nella misura % del");
    TxtRitAccPerc = casella("TxtRitAccPerc", 10);
    TxtRAPercImponibile = casella("TxtRAPercImponibile", 10);
    OptRATutti = ui::named<QRadioButton>("OptRATutti", "Calcolare su tutti gli importi in fattura");
    OptRACostiCompetenze = ui::named<QRadioButton>("OptRACostiCompetenze", "Calcolare solo su Costi e Competenze");
    OptRACompetenze = ui::named<QRadioButton>("OptRACompetenze", "Calcolare solo sulle competenze");
    GruppoCriterioRA = gruppo(this, {OptRATutti, OptRACostiCompetenze, OptRACompetenze});
    auto* ritenuta = new QVBoxLayout(FrameRitenutaAcconto);
    ritenuta->addWidget(ui::row({ChkRitenutaAcconto, TxtRitAccPerc}));
    ritenuta->addWidget(ui::row({new QLabel("su"), TxtRAPercImponibile, new QLabel("%"), new QLabel("imponibile")}));
    for (QRadioButton* o : {OptRATutti, OptRACostiCompetenze, OptRACompetenze}) ritenuta->addWidget(o);

    FrameAltreRitenute = ui::named<QGroupBox>("FrameAltreRitenute", "Altre Ritenute");
    chkAltreRitenute = ui::named<QCheckBox>("chkAltreRitenute", "Applicare la ritenuta  nella misura % del");
    TxtAltreRitPerc = casella("TxtAltreRitPerc", 10);
    TxtAltreRitPercImponibile = casella("TxtAltreRitPercImponibile", 10);
    TxtAltreRitTesto = casella("TxtAltreRitTesto", 25);
    OptAltreRitTutti = ui::named<QRadioButton>("OptAltreRitTutti", "Calcolare su tutti gli importi in fattura");
    OptAltreRitCostiComp = ui::named<QRadioButton>("OptAltreRitCostiComp", "Calcolare solo su Costi e Competenze");
    OptAltreRitComp = ui::named<QRadioButton>("OptAltreRitComp", "Calcolare solo sulle competenze");
    GruppoAltreRitCriterio = gruppo(this, {OptAltreRitTutti, OptAltreRitCostiComp, OptAltreRitComp});
    auto* altre = new QVBoxLayout(FrameAltreRitenute);
    altre->addWidget(ui::row({chkAltreRitenute, TxtAltreRitPerc}));
    altre->addWidget(ui::row({new QLabel("su"), TxtAltreRitPercImponibile, new QLabel("%"), new QLabel("imponibile")}));
    altre->addWidget(ui::row({new QLabel("Descrizione ritenuta"), TxtAltreRitTesto}));
    for (QRadioButton* o : {OptAltreRitTutti, OptAltreRitCostiComp, OptAltreRitComp}) altre->addWidget(o);

    FrameIntestazione = ui::named<QGroupBox>("FrameIntestazione", "Intestazione fattura");
    TxtRigaTestata1 = casella("TxtRigaTestata1", 25);
    TxtRigaTestata2 = casella("TxtRigaTestata2", 40);
    TxtRigaTestata3 = casella("TxtRigaTestata3", 40);
    TxtRigaTestata4 = casella("TxtRigaTestata4", 40);
    TxtRigaTestata5 = casella("TxtRigaTestata5", 40);
    TxtRigaTestata6 = casella("TxtRigaTestata6", 40);
    auto* intestazione = new QVBoxLayout(FrameIntestazione);
    intestazione->addWidget(new QLabel("Definire le righe che si vogliono stampate in testata"));
    for (QLineEdit* t : {TxtRigaTestata1, TxtRigaTestata2, TxtRigaTestata3, TxtRigaTestata4, TxtRigaTestata5,
                         TxtRigaTestata6})
        intestazione->addWidget(t);

    // The six numeric boxes get a common fixed width of 90 pixels.
    for (QLineEdit* t : {TxtImportoBollo, TxtSogliaBollo, TxtRitAccPerc, TxtRAPercImponibile, TxtAltreRitPerc,
                         TxtAltreRitPercImponibile})
        t->setFixedWidth(90);

    auto* pagina = new QGridLayout(this);
    pagina->addWidget(ChkDettaglioFascola, 0, 0);
    pagina->addWidget(ChkAnteprimaStampa, 1, 0);
    pagina->addWidget(ChkMemorizzaFattura, 2, 0);
    // CONTINUA spans the three checkbox rows in the right-hand column.
    pagina->addWidget(CmdContinua, 0, 1, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    pagina->addWidget(FrameZolpa, 3, 0);
    pagina->addWidget(FrameDataNumero, 3, 1);
    pagina->addWidget(OptBolloNoIvaNoAnticipazioni, 4, 0);
    pagina->addWidget(FrameIntestazione, 4, 1);
    pagina->addWidget(FrameRitenutaAcconto, 5, 0);
    pagina->addWidget(FrameAltreRitenute, 5, 1);
}

void FrmParametriFattura::Form_Load() {
    ui::CentraForm(*this);
    ParametriFatturaRec& p = ParametriFattura();
    // p is a reference, so today's date in dd/MM/yyyy also stays in the in-force record, not only
    // in the dialog.
    if (p.DataFattura.isEmpty()) p.DataFattura = QDate::currentDate().toString("dd/MM/yyyy");
    mostrati_ = p;
    // If the read fails, mostrati_ keeps the record's values and letta_ keeps its default.
    LeggiParametriArchiviati(mostrati_, letta_);
    Mostra(mostrati_);
}

bool FrmParametriFattura::LeggiParametriArchiviati(ParametriFatturaRec& p, RigaParametri& letta) {
    Procedura proc("Funzione di lettura parametri di fatturazione");
    RigaParametri riga;
    Connessione archivio = ArchivioInUso(proc);
    // With no connection, or a failed read, the function returns false before touching p or letta.
    if (!archivio || !proc.essenziale([&] { riga = LetturaRigaParametri(*archivio); })) return false;
    // A field that cannot be read (a Null company of a linked row) shows what is in force.
    if (riga) {
        const bool collegato = AmbienteLavoro().CollegatoContabilita;
        // The steps run in order, and the first that fails stops the rest. Fields read before it
        // stay in p, and the function still returns true.
        for (const auto& passo : LetturaParametriUfficio(ColonnaDellaRiga(*riga), collegato, p))
            if (!proc.esegui(passo)) break;
    }
    // The row is kept even when a step failed, so a later store compares against the row actually
    // read.
    letta = std::move(riga);
    return true;
}

void FrmParametriFattura::Mostra(const ParametriFatturaRec& p) {
    // Not linked, the detail checkbox and the company, year and register are left untouched, and
    // their frame is disabled.
    if (AmbienteLavoro().CollegatoContabilita) {
        ChkDettaglioFascola->setChecked(p.DettaglioFascola);
        FrameZolpa->setEnabled(true);
        impostaOpzioni(OptRegistraSi, OptRegistraNo, p.Registrazione);
        DbcZolpa->setEditText(p.Ditta);
        CmbEsercizio->setEditText(p.Esercizio);
        DbcRegIva->setEditText(p.RegistroIva);
    } else {
        FrameZolpa->setEnabled(false);
    }
    impostaOpzioni(OptNumeroAutomatico, OptNumeroManuale, p.NumerazioneAutomatica);

    TxtDataFattura->setText(p.DataFattura);
    TxtNumeroFattura->setText(p.NumeroDocumento);

    ChkBollo->setChecked(p.Bollo);
    TxtImportoBollo->setText(p.ImportoBollo);
    TxtSogliaBollo->setText(p.SogliaBollo);
    mostraCriterio(*GruppoCriterioBollo, p.CriterioBollo);

    ChkRitenutaAcconto->setChecked(p.RitenutaAcconto);
    TxtRitAccPerc->setText(p.RitAccPerc);
    TxtRAPercImponibile->setText(p.RAPercImponibile);
    mostraCriterio(*GruppoCriterioRA, p.CriterioRA);

    chkAltreRitenute->setChecked(p.AltreRitenute);
    TxtAltreRitPerc->setText(p.AltreRitPerc);
    TxtAltreRitPercImponibile->setText(p.AltreRitPercImponibile);
    mostraCriterio(*GruppoAltreRitCriterio, p.AltreRitCriterio);
    TxtAltreRitTesto->setText(p.AltreRitTesto);

    ChkMemorizzaFattura->setChecked(p.MemorizzaFattura);
    ChkAnteprimaStampa->setChecked(p.AnteprimaStampa);

    TxtRigaTestata1->setText(p.RigaTestata1);
    TxtRigaTestata2->setText(p.RigaTestata2);
    TxtRigaTestata3->setText(p.RigaTestata3);
    TxtRigaTestata4->setText(p.RigaTestata4);
    TxtRigaTestata5->setText(p.RigaTestata5);
    TxtRigaTestata6->setText(p.RigaTestata6);
}

void FrmParametriFattura::MostraSeCambiati() {
    // Working on a copy leaves mostrati_ intact when the read fails or nothing changed.
    ParametriFatturaRec ora = mostrati_;
    RigaParametri riga;
    // Another workstation is detected only by the stored row differing from letta_. When it is the
    // same, everything typed stays on screen.
    if (!LeggiParametriArchiviati(ora, riga) || riga == letta_) return;
    letta_ = std::move(riga);
    // A row deleted meanwhile leaves nothing to show: what was typed stays, to be stored anew.
    if (!letta_) return;
    // Of what was typed, only the date and number survive; every other control is overwritten with
    // the stored values.
    ora.DataFattura = TxtDataFattura->text();
    ora.NumeroDocumento = TxtNumeroFattura->text();
    mostrati_ = ora;
    Mostra(mostrati_);
}

// Fills the company list; a missing companies list turns the posting off and closes the frame.
void FrmParametriFattura::DbcZolpa_GotFocus() {
    const QString& pathDitte = AmbienteLavoro().PathArchivioDitte;
    // A missing path, or one naming a directory, counts as undefined.
    if (!QFileInfo(sys::LocalPath(pathDitte)).isFile()) {
        ui::MessageService::show("il DB delle ditte della contabilità non è correttamente definito",
                                 "INIZIALIZZAZIONE PARAMETRI FATTURA");
        // The posting is turned off and the year and register are cleared to a single space, so a
        // later CONTINUA stores no registration.
        OptRegistraNo->setChecked(true);
        CmbEsercizio->setEditText(" ");
        DbcRegIva->setEditText(" ");
        FrameZolpa->setEnabled(false);
        return;
    }
    OffriDitte(*DbcZolpa, pathDitte, "Definizione ditte selezionabili");
}

// Offers the years of which the company typed or chosen has an accounting archive.
void FrmParametriFattura::CmbEsercizio_GotFocus() {
    // The year list depends on the company text currently in DbcZolpa, whether typed or picked.
    OffriEsercizi(*CmbEsercizio, *DbcZolpa, AmbienteLavoro().PathArchivioDitte, DbcZolpa->currentText(), TitoloDitta);
}

// The sales registers of the accounting archive in use.
void FrmParametriFattura::DbcRegIva_GotFocus() {
    const AmbienteLavoroRec& ambiente = AmbienteLavoro();
    // With no accounting archive path, or the link off, the list is left as it was.
    if (ambiente.PathArchivioContabile.isEmpty() || !ambiente.CollegatoContabilita) return;
    DbcRegIva->setRows(ElencoContabile("Definizione registri IVA selezionabili", [](db::Database& archivio) {
        std::vector<ui::ComboRow> righe;
        // Only registers of type "V" are offered, ordered by code. The code is both the text shown
        // and the value taken.
        db::Statement elenco(archivio, "select codice from ivaregistri where tipo = ? order by codice", {"V"});
        while (elenco.step()) {
            // A null code comes through as an empty string.
            const QString codice = elenco.column(0).textOr(QString());
            righe.push_back({codice, codice});
        }
        return righe;
    }));
}

void FrmParametriFattura::CopiaNelRecord(ParametriFatturaRec& p) const {
    p.DettaglioFascola = ChkDettaglioFascola->isChecked();
    p.Registrazione = OptRegistraSi->isChecked();
    p.Ditta = DbcZolpa->currentText();
    p.Esercizio = CmbEsercizio->currentText();
    p.RegistroIva = DbcRegIva->currentText();
    p.NumerazioneAutomatica = OptNumeroAutomatico->isChecked();
    p.DataFattura = TxtDataFattura->text();
    p.NumeroDocumento = TxtNumeroFattura->text();
    p.Bollo = ChkBollo->isChecked();
    p.ImportoBollo = TxtImportoBollo->text();
    p.SogliaBollo = TxtSogliaBollo->text();
    // With no option on, each criterion keeps the letter p already had, so p must start from the
    // shown values, as CmdContinua does.
    p.CriterioBollo = criterioScelto(*GruppoCriterioBollo, p.CriterioBollo);
    p.RitenutaAcconto = ChkRitenutaAcconto->isChecked();
    p.RitAccPerc = TxtRitAccPerc->text();
    p.RAPercImponibile = TxtRAPercImponibile->text();
    p.CriterioRA = criterioScelto(*GruppoCriterioRA, p.CriterioRA);
    p.AltreRitenute = chkAltreRitenute->isChecked();
    p.AltreRitPerc = TxtAltreRitPerc->text();
    p.AltreRitPercImponibile = TxtAltreRitPercImponibile->text();
    p.AltreRitCriterio = criterioScelto(*GruppoAltreRitCriterio, p.AltreRitCriterio);
    p.AltreRitTesto = TxtAltreRitTesto->text();
    p.MemorizzaFattura = ChkMemorizzaFattura->isChecked();
    p.AnteprimaStampa = ChkAnteprimaStampa->isChecked();
    p.RigaTestata1 = TxtRigaTestata1->text();
    p.RigaTestata2 = TxtRigaTestata2->text();
    p.RigaTestata3 = TxtRigaTestata3->text();
    p.RigaTestata4 = TxtRigaTestata4->text();
    p.RigaTestata5 = TxtRigaTestata5->text();
    p.RigaTestata6 = TxtRigaTestata6->text();
}

// Maps each numeric parameter to its box, so that the warning can leave the focus where the bad
// value is.
QLineEdit* FrmParametriFattura::CasellaDel(NumeroDeiParametri numero) const {
    switch (numero) {
    case NumeroDeiParametri::ImportoBollo: return TxtImportoBollo;
    case NumeroDeiParametri::SogliaBollo: return TxtSogliaBollo;
    case NumeroDeiParametri::RitAccPerc: return TxtRitAccPerc;
    case NumeroDeiParametri::RAPercImponibile: return TxtRAPercImponibile;
    case NumeroDeiParametri::AltreRitPerc: return TxtAltreRitPerc;
    case NumeroDeiParametri::AltreRitPercImponibile: return TxtAltreRitPercImponibile;
    }
    return nullptr;
}

void FrmParametriFattura::CmdContinua_Click() {
    // Starting from mostrati_ carries over the fields that have no control, and criteria with no
    // option on.
    ParametriFatturaRec scelti = mostrati_;
    CopiaNelRecord(scelti);
    // A stamp duty or a withholding ticked works on its numbers: one that is no number in
    // figures would be read as a figure the user never typed ("abc" as 0: no stamp at all).
    // Nothing is kept until they all are.
    if (const auto numero = PrimoNumeroNonInCifre(scelti)) {
        ui::MessageService::show(RichiestaNumeroInCifre(scelti, *numero), TitoloParametri, ui::Buttons::Ok,
                                 ui::Icon::Warning);
        // The store is not attempted, and the dialog stays open with the focus on the offending
        // box.
        CasellaDel(*numero)->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The row is stored whole first (an error answered Ignore gives the store up, as Abort
    // does); the records take the values only once the archive holds them, so that no issue
    // works on parameters that the archive does not keep. The accounting archive is then
    // resolved for the company and year now chosen.
    bool memorizzati = false;
    {
        // The braces end the connection and the operation before MostraSeCambiati, which opens its
        // own connection.
        OperazioneIndivisibile memorizzazione;
        Procedura proc("Funzione di conferma parametri di fatturazione");
        Connessione archivio = ArchivioInUso(proc);
        // letta_ is passed as the row the user saw. With no archive the expression short-circuits
        // and nothing is stored.
        memorizzati = archivio && MemorizzaParametriFattura(*archivio, proc, letta_, scelti) &&
                      !memorizzazione.interrotta();
    }
    // The dialog stays open; it shows the stored values only if another workstation changed them.
    if (!memorizzati) {
        MostraSeCambiati();
        return;
    }
    // Only now does the in-force record change, once the archive holds the same values.
    ParametriFattura() = scelti;
    // The box is the office's choice only while linked: not linked, the documents print the
    // headings as the start puts them, whatever the box says.
    ParametriFattura().DettaglioFascola =
        DettaglioFascolaInVigore(AmbienteLavoro().CollegatoContabilita, [&] { return scelti.DettaglioFascola; });
    // After a start that could not read the parameters, what it left unread is read now: the
    // archive has just kept them whole.
    RiletturaParametriNonLetti();
    // Runs after the record takes the new company and year, which it resolves the archive from.
    DefinizionePathNameZolpa();

    AggiornaTitoloFinestraPrincipale();
    // Closes the dialog as Accepted; no other path in this class calls accept().
    accept();
}

void FrmParametriFattura::keyPressEvent(QKeyEvent* evento) {
    // Only CONTINUA closes the dialog with what was typed: Escape would drop it all, at the
    // first run the whole of the parameters.
    if (evento->matches(QKeySequence::Cancel)) {
        // Accepting the event and skipping the base call keeps QDialog from rejecting on Escape.
        // Any other key still reaches QDialog.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

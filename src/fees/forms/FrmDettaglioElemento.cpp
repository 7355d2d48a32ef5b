/*
 * Shows and edits, as a modal dialog, the bookkeeping record that the fee-item tab lends it. The
 * constructor builds the widgets, gives the three account combos their chart lists, hands them and
 * CONTINUA to ContiDelDialogo, and then loads the record. Each account's code lives in the label
 * beside its combo. Form_Load puts the stored codes there and, linked, each account's description
 * in its combo; AggiornaDettaglio copies the labels back unless the combo's text was refused.
 * CONTINUA accepts only when PrimoRifiutato finds no refused combo, and done() writes the record
 * back however the dialog closes.
 */
#include "fees/forms/FrmDettaglioElemento.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "fees/engine/CatalogoContabile.h"
#include "fees/forms/ContoDelCampo.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/FormUtil.h"
#include "platform/ui/RefillCombo.h"

namespace {

// Read on each call, so every refill and every load sees the current link state.
bool collegato() { return AmbienteLavoro().CollegatoContabilita; }

}  // namespace

FrmDettaglioElemento::FrmDettaglioElemento(DettaglioCompetenzaRec& dettaglio, QWidget* parent)
    : QDialog(parent), dettaglio_(dettaglio) {
    setObjectName("FrmDettaglioElemento");
    setWindowTitle("Dettaglio Elemento in Competenza");
    costruisci();
    ui::enterPresses(*this, DC_CmdNascondi);

    // Not linked, every combo offers an empty list. Linked, the same ElencoContiPatrimoniali list
    // serves all three, the revenue combo too.
    for (ui::RefillCombo* conto : {DC_DbcDarepn, DC_DbcAverepn, DC_DbcRicavi}) {
        conto->setRefill([] {
            if (!collegato()) return std::vector<ui::ComboRow>{};
            return ElencoContabile("Funzione di lista conti dettaglio elemento", ElencoContiPatrimoniali);
        });
    }
    // PrimoRifiutato checks the combos in the order they are added here: debit, credit, revenue.
    conti_.aggiungi(*DC_DbcDarepn, *DC_LblDarepn);
    conti_.aggiungi(*DC_DbcAverepn, *DC_LblAverepn);
    conti_.aggiungi(*DC_DbcRicavi, *DC_LblRicavi);
    conti_.conferma(*DC_CmdNascondi);
    connect(DC_CmdNascondi, &QPushButton::clicked, this, &FrmDettaglioElemento::DC_CmdNascondi_Click);

    // Loads last, once the combos are watched. Its keepShownText makes the loaded descriptions
    // count as unchanged, so leaving a combo without typing reads nothing.
    Form_Load();
}

// The focus handlers that aggiungi installed refer to conti_, a member that goes with the dialog.
FrmDettaglioElemento::~FrmDettaglioElemento() { ui::dropFocusHandlers(*this); }

void FrmDettaglioElemento::costruisci() {
    DC_LblCodiceElemento = ui::valueLabel("DC_LblCodiceElemento", 50);
    DC_LblDescrizioneElemento = ui::valueLabel("DC_LblDescrizioneElemento", 300);
    DC_ChkPrimanota = ui::named<QCheckBox>("DC_ChkPrimanota", "Competenza già in prima nota");
    DC_LblIdpn = ui::valueLabel("DC_LblIdpn", 110);
    DC_DbcDarepn = ui::named<ui::RefillCombo>("DC_DbcDarepn");
    DC_LblDarepn = ui::valueLabel("DC_LblDarepn", 110);
    DC_DbcAverepn = ui::named<ui::RefillCombo>("DC_DbcAverepn");
    DC_LblAverepn = ui::valueLabel("DC_LblAverepn", 110);
    DC_ChkFatturato = ui::named<QCheckBox>("DC_ChkFatturato", "Competenza già fatturata");
    DC_LbLIdfattura = ui::valueLabel("DC_LbLIdfattura", 130);
    DC_DbcRicavi = ui::named<ui::RefillCombo>("DC_DbcRicavi");
    DC_LblRicavi = ui::valueLabel("DC_LblRicavi", 110);
    DC_ChkSpuntato = ui::named<QCheckBox>("DC_ChkSpuntato", "Competenza già spuntata per controllo");
    DC_CmdNascondi = ui::named<QPushButton>("DC_CmdNascondi", "CONTINUA");
    for (ui::RefillCombo* c : {DC_DbcDarepn, DC_DbcAverepn, DC_DbcRicavi}) c->setMinimumWidth(280);

    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(DC_LblCodiceElemento, r, 0);
    // The r++ on a row's last widget moves to the next row, so each row holds a label or mark with
    // its code or identifier beside it.
    g->addWidget(DC_LblDescrizioneElemento, r++, 1, 1, 2);
    g->addWidget(DC_ChkPrimanota, r, 0, 1, 2);
    g->addWidget(DC_LblIdpn, r++, 2);
    g->addWidget(new QLabel("DA"), r, 0);
    g->addWidget(DC_DbcDarepn, r, 1);
    g->addWidget(DC_LblDarepn, r++, 2);
    g->addWidget(new QLabel("A"), r, 0);
    g->addWidget(DC_DbcAverepn, r, 1);
    g->addWidget(DC_LblAverepn, r++, 2);
    g->addWidget(DC_ChkFatturato, r, 0, 1, 2);
    g->addWidget(DC_LbLIdfattura, r++, 2);
    g->addWidget(new QLabel("Conto Ricavi:"), r, 0);
    g->addWidget(DC_DbcRicavi, r, 1);
    g->addWidget(DC_LblRicavi, r++, 2);
    g->addWidget(DC_ChkSpuntato, r++, 0, 1, 3);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(g);
    tutto->addWidget(DC_CmdNascondi, 0, Qt::AlignRight);
    // Tabbing moves through the checkboxes, the combos and CONTINUA only; the value labels are
    // skipped.
    setTabOrder(DC_ChkPrimanota, DC_DbcDarepn);
    setTabOrder(DC_DbcDarepn, DC_DbcAverepn);
    setTabOrder(DC_DbcAverepn, DC_ChkFatturato);
    setTabOrder(DC_ChkFatturato, DC_DbcRicavi);
    setTabOrder(DC_DbcRicavi, DC_ChkSpuntato);
    setTabOrder(DC_ChkSpuntato, DC_CmdNascondi);
}

void FrmDettaglioElemento::Form_Load() {
    const DettaglioCompetenzaRec& d = dettaglio_;
    DC_LblCodiceElemento->setText(d.elemento);
    DC_LblDescrizioneElemento->setText(d.DescrizioneElemento);
    DC_ChkPrimanota->setChecked(d.primanota);
    DC_LblIdpn->setText(d.idpn);
    DC_LblDarepn->setText(d.darepn);
    DC_LblAverepn->setText(d.averepn);
    DC_ChkFatturato->setChecked(d.fatturato);
    // The document that billed the item, beside its invoiced mark.
    DC_LbLIdfattura->setText(d.idfattura);
    DC_LblRicavi->setText(d.ricavi);
    DC_ChkSpuntato->setChecked(d.spuntato);
    // Every combo starts empty, so an account that is not found shows no description.
    for (ui::RefillCombo* c : {DC_DbcDarepn, DC_DbcAverepn, DC_DbcRicavi}) c->setEditText({});

    if (collegato()) {
        // An account the chart does not hold leaves its combo empty and its code in place; so
        // does one of a chart that the start could not read.
        Procedura proc("Funzione di definizione default dettaglio elemnento");
        if (Connessione s = ArchivioContabileSeLetto(proc)) {
            const std::pair<ui::RefillCombo*, QLabel*> conti[] = {
                {DC_DbcDarepn, DC_LblDarepn}, {DC_DbcAverepn, DC_LblAverepn}, {DC_DbcRicavi, DC_LblRicavi}};
            for (const auto& [combo, codice] : conti) {
                proc.esegui([&] {
                    // Each account is looked up by the code just placed in its label.
                    if (const auto conto = ContoDaCodice(*s, codice->text())) combo->setEditText(conto->descrizione);
                });
            }
        }
    }
    // Runs whether or not the lookups ran, so whatever each combo shows counts as unchanged.
    for (ui::RefillCombo* c : {DC_DbcDarepn, DC_DbcAverepn, DC_DbcRicavi}) c->keepShownText();
    DC_ChkPrimanota->setFocus(Qt::OtherFocusReason);
}

void FrmDettaglioElemento::DC_CmdNascondi_Click() {
    // PrimoRifiutato reads again any combo still needing it and puts the focus on the first one
    // refused. The dialog accepts only when none is refused.
    if (!conti_.PrimoRifiutato()) accept();
}

void FrmDettaglioElemento::AggiornaDettaglio() {
    DettaglioCompetenzaRec& d = dettaglio_;
    // An account whose box holds a refused text stays as it was.
    const auto conto = [this](QString& codice, const ui::RefillCombo& combo, const QLabel& etichetta) {
        // The flags are always copied. idpn and idfattura are shown but never written back.
        if (!conti_.Rifiutato(combo)) codice = etichetta.text();
    };
    d.primanota = DC_ChkPrimanota->isChecked();
    conto(d.darepn, *DC_DbcDarepn, *DC_LblDarepn);
    conto(d.averepn, *DC_DbcAverepn, *DC_LblAverepn);
    d.fatturato = DC_ChkFatturato->isChecked();
    conto(d.ricavi, *DC_DbcRicavi, *DC_LblRicavi);
    d.spuntato = DC_ChkSpuntato->isChecked();
}

// Every way out of the dialog writes its state back.
void FrmDettaglioElemento::done(int risultato) {
    // Writes the record before QDialog::done, so it is up to date by the time exec returns.
    AggiornaDettaglio();
    QDialog::done(risultato);
}

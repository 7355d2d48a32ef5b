#include "invoice/forms/FrmDettElemFattura.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/engine/LetturaContabile.h"
#include "accounting/forms/PagamentoDelCampo.h"
#include "fees/forms/ContoDelCampo.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "invoice/engine/CalcoloIva.h"
#include "invoice/engine/DettaglioRigaFattura.h"
#include "invoice/engine/RigheFattura.h"
#include "platform/system/MessageService.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/FormUtil.h"
#include "platform/ui/RefillCombo.h"

namespace {

bool collegato() { return AmbienteLavoro().CollegatoContabilita; }

const QString DescrizioneLista = QStringLiteral("Funzione di lista dettaglio elementi in fattura");

}  // namespace

FrmDettElemFattura::FrmDettElemFattura(const QString& cliente, const QString& npra, QWidget* parent)
    : QDialog(parent), cliente_(cliente), npra_(npra) {
    setObjectName("FrmDettElemFattura");
    setWindowTitle("DETTAGLIO ELEMENTO IN FATTURA");
    costruisci();
    ui::enterPresses(*this, CmdContinua);

    // The case file's tasks and jobs are offered whatever became of the accounting archive.
    DbcNtask->setRefill([this] {
        return ElencoArchivioFascole(DescrizioneLista,
                                     [this](db::Database& s) { return ElencoIncarichiFascola(s, cliente_, npra_); });
    });
    ui::onFocusChange(*DbcNjob, [this] {
        if (DbcNtask->currentText().isEmpty()) DbcNtask->setEditText("0000");
    }, {});
    DbcNjob->setRefill([this] {
        return ElencoArchivioFascole(DescrizioneLista, [this](db::Database& s) {
            return ElencoLavorazioniIncarico(s, cliente_, npra_, DbcNtask->currentText());
        });
    });
    const auto soloCollegato = [](std::vector<ui::ComboRow> (*leggi)(db::Database&)) {
        return [leggi] { return collegato() ? ElencoContabile(DescrizioneLista, leggi) : std::vector<ui::ComboRow>{}; };
    };
    for (ui::RefillCombo* conto : {DbcDarePn, DbcAverePn, DbcRicavi}) conto->setRefill(soloCollegato(ElencoContiPrimaNota));
    DbcPagamento->setRefill(soloCollegato(ElencoCodiciPagamento));
    DbcIva->setRefill(soloCollegato(ElencoCodiciIva));

    conti_.aggiungi(*DbcDarePn, *LblDarePn);
    conti_.aggiungi(*DbcAverePn, *LblAverePn);
    conti_.aggiungi(*DbcRicavi, *LblRicavi);
    conti_.conferma(*CmdContinua);
    ui::onFocusChange(*DbcPagamento, {}, [this] { DbcPagamento_LostFocus(); });
    ui::onFocusChange(*DbcIva, {}, [this] { DbcIva_LostFocus(); });
    connect(CmdContinua, &QPushButton::clicked, this, &FrmDettElemFattura::CmdContinua_Click);

    Form_Load();
}

FrmDettElemFattura::~FrmDettElemFattura() { ui::dropFocusHandlers(*this); }

void FrmDettElemFattura::costruisci() {
    LblElemento = ui::valueLabel("LblElemento", 300);
    DbcNtask = ui::named<ui::RefillCombo>("DbcNtask");
    DbcNjob = ui::named<ui::RefillCombo>("DbcNjob");
    DbcDarePn = ui::named<ui::RefillCombo>("DbcDarePn");
    LblDarePn = ui::valueLabel("LblDarePn", 110);
    DbcAverePn = ui::named<ui::RefillCombo>("DbcAverePn");
    LblAverePn = ui::valueLabel("LblAverePn", 110);
    DbcRicavi = ui::named<ui::RefillCombo>("DbcRicavi");
    LblRicavi = ui::valueLabel("LblRicavi", 110);
    DbcPagamento = ui::named<ui::RefillCombo>("DbcPagamento");
    LblPagamento = ui::valueLabel("LblPagamento", 220);
    CmdContinua = ui::named<QPushButton>("CmdContinua", "CONTINUA");
    DbcIva = ui::named<ui::RefillCombo>("DbcIva");
    LblDescrizione = ui::valueLabel("LblDescrizione", 200);
    ChkIvaBloccata = ui::named<QCheckBox>("ChkIvaBloccata", "Codice iva Bloccato");
    for (ui::RefillCombo* c : {DbcDarePn, DbcAverePn, DbcRicavi}) c->setMinimumWidth(260);
    for (ui::RefillCombo* c : {DbcNtask, DbcNjob}) c->lineEdit()->setMaxLength(4);

    auto* griglia = new QGridLayout;
    int r = 0;
    griglia->addWidget(LblElemento, r++, 0, 1, 3);
    griglia->addWidget(new QLabel("Incarico: "), r, 0);
    griglia->addWidget(DbcNtask, r++, 1);
    griglia->addWidget(new QLabel("Lavorazione:"), r, 0);
    griglia->addWidget(DbcNjob, r++, 1);
    griglia->addWidget(new QLabel("Conto in dare per prima nota"), r, 0);
    griglia->addWidget(DbcDarePn, r, 1);
    griglia->addWidget(LblDarePn, r++, 2);
    griglia->addWidget(new QLabel("Conto in avere per prima nota:"), r, 0);
    griglia->addWidget(DbcAverePn, r, 1);
    griglia->addWidget(LblAverePn, r++, 2);
    griglia->addWidget(new QLabel("Conto per Ricavi"), r, 0);
    griglia->addWidget(DbcRicavi, r, 1);
    griglia->addWidget(LblRicavi, r++, 2);
    griglia->addWidget(new QLabel("Pagamento"), r, 0);
    griglia->addWidget(DbcPagamento, r, 1);
    griglia->addWidget(LblPagamento, r++, 2);
    griglia->addWidget(new QLabel("Codice iva"), r, 0);
    griglia->addWidget(DbcIva, r, 1);
    griglia->addWidget(LblDescrizione, r++, 2);
    griglia->addWidget(ChkIvaBloccata, r++, 1);

    auto* attenzione = new QLabel(
        "ATTENZIONE: il programma controlla e ricalcola il codice iva di ogni elemento, se si vuole un valore "
        "fisso \"Check-are\"");
    attenzione->setWordWrap(true);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(griglia);
    tutto->addWidget(attenzione);
    tutto->addWidget(CmdContinua, 0, Qt::AlignRight);
}

void FrmDettElemFattura::Form_Load() {
    ui::CentraForm(*this);
    const RigaFatturaInCorsoRec& r = FatturaInComposizione().RigaFatturaInCorso;
    DbcNtask->setEditText(r.Ntask);
    DbcNjob->setEditText(r.Njob);
    Procedura proc("Funzione di lettura conti della riga");
    if (Connessione archivio = ArchivioContabileSeLetto(proc)) {
        DbcDarePn->setEditText(LetturaPdC(*archivio, r.DarePn));
        DbcAverePn->setEditText(LetturaPdC(*archivio, r.AverePn));
        DbcRicavi->setEditText(LetturaPdC(*archivio, r.Ricavi));
    }
    // The line's payment stands as it is: only one typed over it is read, and may be refused.
    DbcPagamento->setEditText(r.Pagamento);
    DbcPagamento->keepShownText();
    DbcIva->setEditText(r.CodiceIva);
    ChkIvaBloccata->setChecked(r.IvaBloccata);
    LblDarePn->setText(r.DarePn);
    LblAverePn->setText(r.AverePn);
    LblRicavi->setText(r.Ricavi);
    LblPagamento->setText(DefinizionePagamento(r.Pagamento));
    LblElemento->setText(r.Descrizione);
    for (ui::RefillCombo* c : {DbcDarePn, DbcAverePn, DbcRicavi}) c->keepShownText();
    DbcNtask->setFocus(Qt::OtherFocusReason);
}

QString FrmDettElemFattura::DefinizionePagamento(const QString& codice) {
    if (!collegato()) return {};
    Procedura proc("Funzione di definizione pagamento");
    const Connessione s = ArchivioContabileSeLetto(proc);
    if (!s) return {};
    return ::DefinizionePagamento(*s, true, codice);
}

void FrmDettElemFattura::DbcPagamento_LostFocus() {
    // The box shows the code as the line will carry it.
    LetturaPagamentoDelCampo(*DbcPagamento);
    LblPagamento->setText(DefinizionePagamento(DbcPagamento->currentText()));
}

void FrmDettElemFattura::DbcIva_LostFocus() {
    // The box shows the code as the line will carry it.
    const QString codice = CodiceIvaDigitato(DbcIva->currentText(), collegato());
    if (codice != DbcIva->currentText()) DbcIva->setEditText(codice);
    if (!collegato()) return;
    Procedura proc("Decodifica codice iva - dettaglio elementi in fattura");
    const Connessione s = ArchivioContabileSeLetto(proc);
    if (!s) return;
    if (const auto testo = DescrizioneCodiceIva(*s, codice)) LblDescrizione->setText(*testo);
}

void FrmDettElemFattura::CmdContinua_Click() {
    // An account refused keeps the dialog open on its box, and the line its account.
    if (conti_.PrimoRifiutato()) return;
    // A payment changed without being left (Enter presses CONTINUA) is read now; the line takes
    // none its books cannot read. Not linked, a line's payment that is no number of days (stored
    // so by an earlier version) is refused here even untouched: the dialog is where it is mended.
    if (const QString rifiuto = LetturaPagamentoDelCampo(*DbcPagamento, !collegato()); !rifiuto.isEmpty()) {
        ui::MessageService::show(rifiuto);
        DbcPagamento->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Not linked, the VAT code is the rate the line bills: the line takes none a document may
    // not bear.
    if (!collegato()) {
        if (const auto rifiuto = RifiutoCodiceIvaDigitato(DbcIva->currentText())) {
            ui::MessageService::show(*rifiuto);
            DbcIva->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    FatturaInComposizioneRec& fattura = FatturaInComposizione();
    RigaFatturaInCorsoRec& r = fattura.RigaFatturaInCorso;
    r.Ntask = DbcNtask->currentText();
    r.Njob = DbcNjob->currentText();
    r.AverePn = LblAverePn->text();
    r.DarePn = LblDarePn->text();
    r.Ricavi = LblRicavi->text();
    r.Pagamento = DbcPagamento->currentText();
    // The code as every VAT code reads, so that the line, the page's VAT groups, the check before
    // the posting and the VAT register carry the code the archive holds, or, not linked, one
    // code for one rate.
    r.CodiceIva = CodiceIvaDigitato(DbcIva->currentText(), collegato());
    r.IvaBloccata = ChkIvaBloccata->isChecked();
    // The accounts and the VAT code are those of the archive linked now.
    fattura.ComponiNellArchivioCollegato();
    // Only a line loaded from the grid is written; a line still being composed takes the
    // values when it is added.
    if (RigaFattura* linea = r.Modo == 1 ? fattura.LineaSelezionata() : nullptr) {
        linea->ntask = r.Ntask;
        linea->njob = r.Njob;
        linea->averepn = r.AverePn;
        linea->darepn = r.DarePn;
        linea->ricavi = r.Ricavi;
        linea->pagamento = r.Pagamento;
        linea->CodiceIva = r.CodiceIva;
        linea->IvaBloccata = r.IvaBloccata;
        rigaScritta_ = true;
    }
    accept();
}

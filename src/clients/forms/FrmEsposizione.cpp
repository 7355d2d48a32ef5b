/*
 * Builds and fills the client exposure window: twenty-six right-aligned amount labels in three
 * framed groups and a totals box. Form_Load runs from the constructor. It gets the accounting
 * connection and computes the figures once through CalcolaEsposizione, with a progress bar
 * standing where the client's name will go. mostra writes each figure with the office's amount
 * formats. exec then declines to show the window when the load set rifiutata_.
 */
#include "clients/forms/FrmEsposizione.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "foundation/engine/Ambiente.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/system/BasicRuntime.h"
#include "platform/ui/FormUtil.h"

namespace {

// Every amount label shows this text until mostra overwrites it.
const QString ImportoZero = QStringLiteral("0,00");

// The frame and the filled background make each amount look like a cell. The filled background is
// also what lets a palette colour, such as LblT's yellow, show.
QLabel* importo(const char* nome) {
    auto* l = ui::named<QLabel>(nome, ImportoZero);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Plain);
    l->setMinimumWidth(96);
    l->setAutoFillBackground(true);
    l->setContentsMargins(4, 1, 4, 1);
    return l;
}

QLabel* intestazione(const QString& testo, Qt::Alignment allineamento = Qt::AlignCenter) {
    auto* l = new QLabel(testo);
    l->setAlignment(allineamento | Qt::AlignVCenter);
    return l;
}

// The colour is painted through the Window role, which shows only with autoFillBackground on. The
// height is fixed at 2 pixels.
QFrame* linea(const QColor& colore) {
    auto* l = new QFrame;
    l->setFixedHeight(2);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colore);
    l->setPalette(p);
    return l;
}

// A frame of amounts: column headings over rows of a heading and its amounts, the rows
// parted by lines of one colour.
struct RigaImporti {
    QLabel* titolo;
    // An initializer_list refers to a temporary array that lives only as long as the caller's
    // braced list, so riquadro must use it within that call.
    std::initializer_list<QLabel*> importi;
};

QGroupBox* riquadro(const QString& titolo, const QStringList& colonne, std::initializer_list<RigaImporti> righe,
                    const QColor& colore) {
    auto* box = new QGroupBox(titolo);
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // The headings start at column 1, because column 0 holds the row titles.
    for (int c = 0; c < colonne.size(); ++c) g->addWidget(intestazione(colonne[c]), 0, c + 1);
    int riga = 1;
    for (const RigaImporti& r : righe) {
        // Each row takes two grid rows: a line across every column, then the title and its
        // amounts. Two rows under three headings fill grid rows 1 to 4 over four columns.
        g->addWidget(linea(colore), riga++, 0, 1, int(colonne.size()) + 1);
        g->addWidget(r.titolo, riga, 0);
        int c = 1;
        for (QLabel* l : r.importi) g->addWidget(l, riga, c++);
        ++riga;
    }
    // Only the title column stretches, so the amount cells keep their width.
    g->setColumnStretch(0, 1);
    return box;
}

}  // namespace

FrmEsposizione::FrmEsposizione(const QString& CodiceCliente, const QString& NomeCliente, const QString& Npra,
                               QWidget* parent)
    : QDialog(parent), codiceCliente_(CodiceCliente), nomeCliente_(NomeCliente), npra_(Npra) {
    setObjectName("FrmEsposizione");
    setWindowTitle("ESPOSIZIONE CLIENTE");
    costruisci();
    // CmdContinua exists only once costruisci has run, so this call must come after it.
    ui::enterPresses(*this, CmdContinua);
    // The figures are computed inside the constructor, so the figures or the refusal are already
    // set when exec is called.
    Form_Load();
}

void FrmEsposizione::costruisci() {
    LblNomeCliente = ui::named<QLabel>("LblNomeCliente");
    QFont nome = LblNomeCliente->font();
    nome.setBold(true);
    // The size is scaled from the current one; a 9-point font becomes 10.8 points.
    nome.setPointSizeF(nome.pointSizeF() * 1.2);
    LblNomeCliente->setFont(nome);
    LblNomeCliente->setAlignment(Qt::AlignCenter);
    PrgBarra = ui::named<QProgressBar>("PrgBarra");
    PrgBarra->setTextVisible(false);
    // The bar stays hidden until Form_Load shows it.
    PrgBarra->setVisible(false);

    LblSCEPD = importo("LblSCEPD");
    LblSCEPA = importo("LblSCEPA");
    LblSCEPS = importo("LblSCEPS");
    LblSCEAD = importo("LblSCEAD");
    LblSCEAA = importo("LblSCEAA");
    LblSCEAS = importo("LblSCEAS");
    LblAPAF = importo("LblAPAF");
    LblAPCF = importo("LblAPCF");
    LblAPKF = importo("LblAPKF");
    LblAPTF = importo("LblAPTF");
    LblAPANF = importo("LblAPANF");
    LblAPCNF = importo("LblAPCNF");
    LblAPKNF = importo("LblAPKNF");
    LblAPTNF = importo("LblAPTNF");
    LblPCAF = importo("LblPCAF");
    LblPCCF = importo("LblPCCF");
    LblPCKF = importo("LblPCKF");
    LblPCTF = importo("LblPCTF");
    LblPCANF = importo("LblPCANF");
    LblPCCNF = importo("LblPCCNF");
    LblPCKNF = importo("LblPCKNF");
    LblPCTNF = importo("LblPCTNF");
    LblSC = importo("LblSC");
    LblAP = importo("LblAP");
    LblPC = importo("LblPC");
    LblT = importo("LblT");
    QPalette giallo = LblT->palette();
    giallo.setColor(QPalette::Window, QColor(255, 255, 128));
    // LblT's yellow background shows because importo turned on autoFillBackground.
    LblT->setPalette(giallo);
    CmdContinua = ui::named<QPushButton>("CmdContinua", "CONTINUA");

    // Each call makes a new label, since one widget can sit in only one layout.
    auto nonFatturato = [] {
        QLabel* l = intestazione("Non fatturato", Qt::AlignLeft);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
        return l;
    };
    const QStringList tipi = {"Anticipazioni", "Costi", "Competenze", "TOTALE"};

    auto* contabile = riquadro("Situazione Contabile", {"DARE", "AVERE", "SALDO"},
                               {{intestazione("Esercizio precedente", Qt::AlignLeft), {LblSCEPD, LblSCEPA, LblSCEPS}},
                                {intestazione("Esercizio attuale", Qt::AlignLeft), {LblSCEAD, LblSCEAA, LblSCEAS}}},
                               Qt::red);
    auto* altre = riquadro("Altre fascole ", tipi,
                           {{intestazione("Fatturato", Qt::AlignLeft), {LblAPAF, LblAPCF, LblAPKF, LblAPTF}},
                            {nonFatturato(), {LblAPANF, LblAPCNF, LblAPKNF, LblAPTNF}}},
                           Qt::yellow);
    auto* corrente = riquadro("Fascola corrente", tipi,
                              {{intestazione("Fatturato", Qt::AlignLeft), {LblPCAF, LblPCCF, LblPCKF, LblPCTF}},
                               {nonFatturato(), {LblPCANF, LblPCCNF, LblPCKNF, LblPCTNF}}},
                              Qt::cyan);
    // The object names come from the titles with the trailing blank trimmed, so "Altre fascole "
    // becomes "Altre fascole".
    for (QGroupBox* box : {contabile, altre, corrente}) box->setObjectName(box->title().trimmed());

    auto* totale = new QGroupBox("Esposizione totale");
    totale->setObjectName("Esposizione totale");
    auto* t = new QGridLayout(totale);
    int riga = 0;
    const std::pair<const char*, QLabel*> voci[] = {{"Saldo situazione contabile", LblSC},
                                                    {"Esposizione da altre fascole", LblAP},
                                                    {"Esposizione fascola corrente", LblPC},
                                                    {"ESPOSIZIONE TOTALE", LblT}};
    for (const auto& [testo, etichetta] : voci) {
        t->addWidget(intestazione(QString::fromUtf8(testo), Qt::AlignLeft), riga, 0);
        t->addWidget(etichetta, riga++, 1);
    }

    auto* sopra = new QGridLayout;
    sopra->addWidget(LblNomeCliente, 0, 0);
    // The bar and the name share one cell, so the bar covers the spot where the name appears once
    // the load is complete.
    sopra->addWidget(PrgBarra, 0, 0);

    auto* sotto = new QHBoxLayout;
    sotto->addWidget(totale);
    sotto->addStretch();
    sotto->addWidget(CmdContinua, 0, Qt::AlignBottom);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(sopra);
    tutto->addWidget(contabile);
    tutto->addWidget(altre);
    tutto->addWidget(corrente);
    tutto->addLayout(sotto);

    connect(CmdContinua, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmEsposizione::Form_Load() {
    LblNomeCliente->clear();
    // CalcolaEsposizione's callback writes its values straight into this range, with no scaling
    // here.
    PrgBarra->setRange(0, 160);
    PrgBarra->setValue(0);
    PrgBarra->setVisible(true);

    const AmbienteLavoroRec& ambiente = AmbienteLavoro();
    RichiestaEsposizione richiesta{codiceCliente_, npra_, ambiente.CollegatoContabilita,
                                   ambiente.PathArchivioContabile, ambiente.PathArchivioFascole};
    Procedura proc("Funzione di inizializzazione Form Esposizione");
    // Left at a failure, the window opens with what was read, the bar still on show. Linked,
    // the balances are the accounting archive's: one the start could not read shows none, and
    // the user is told why; one that cannot be had now leaves every figure unread.
    const Connessione sessione = ArchivioContabileInUso(proc);
    // Without a connection an empty Esposizione is shown, so every label is blank. rifiutata_ then
    // decides whether exec opens the window.
    if (!sessione) {
        rifiutata_ = ArchivioContabileNonLetto();
        mostra(Esposizione());
        return;
    }
    // The lambda captures this; that is sound because the computation ends before Form_Load
    // returns.
    const Esposizione e = CalcolaEsposizione(*sessione, richiesta, [this](int valore) { PrgBarra->setValue(valore); });
    mostra(e);
    // The name appears only after a complete computation; otherwise the bar stays over its place.
    if (!e.completa) return;
    PrgBarra->setVisible(false);
    LblNomeCliente->setText(nomeCliente_);
}

// QDialog::Rejected is returned at once, so the window never opens and the caller sees a cancel.
int FrmEsposizione::exec() { return rifiutata_ ? int(QDialog::Rejected) : QDialog::exec(); }

void FrmEsposizione::mostra(const Esposizione& e) {
    const AmbienteLavoroRec& ambiente = AmbienteLavoro();
    // Empty office formats fall back to fixed patterns: the short one for the single figures, the
    // extended one for balances and totals.
    const QString breve = ambiente.FormatoImporto.isEmpty() ? QStringLiteral("###,##0.00") : ambiente.FormatoImporto;
    const QString esteso =
        ambiente.FormatoImportoEsteso.isEmpty() ? QStringLiteral("#,###,##0.00") : ambiente.FormatoImportoEsteso;
    // A figure not read is shown empty: a zero would be taken for what the client owes.
    auto scrivi = [](QLabel* etichetta, const Cifra& cifra, const QString& formato) {
        // A Cifra tests like an optional. An unread debit leaves its label empty rather than
        // showing "0,00".
        etichetta->setText(cifra ? basic::Format(*cifra, formato) : QString());
    };
    auto saldo = [&](const SaldoGiornale& s, QLabel* dare, QLabel* avere, QLabel* differenza) {
        scrivi(dare, s.dare, breve);
        scrivi(avere, s.avere, breve);
        // The balance is derived by s.saldo(), so it is left empty whenever the debit or the
        // credit behind it was not read.
        scrivi(differenza, s.saldo(), esteso);
    };
    auto gruppo = [&](const CompetenzePerTipo& c, std::initializer_list<QLabel*> etichette) {
        // The labels are read by index, so each call must pass exactly four, in the order
        // advances, costs, fees, total.
        auto l = etichette.begin();
        scrivi(l[0], c.anticipazioni, breve);
        scrivi(l[1], c.costi, breve);
        scrivi(l[2], c.competenze, breve);
        scrivi(l[3], c.totale(), esteso);
    };
    saldo(e.esercizioPrecedente, LblSCEPD, LblSCEPA, LblSCEPS);
    saldo(e.esercizioAttuale, LblSCEAD, LblSCEAA, LblSCEAS);
    gruppo(e.altreFatturate, {LblAPAF, LblAPCF, LblAPKF, LblAPTF});
    gruppo(e.altreNonFatturate, {LblAPANF, LblAPCNF, LblAPKNF, LblAPTNF});
    gruppo(e.correnteFatturate, {LblPCAF, LblPCCF, LblPCKF, LblPCTF});
    gruppo(e.correnteNonFatturate, {LblPCANF, LblPCCNF, LblPCKNF, LblPCTNF});
    scrivi(LblSC, e.saldoContabile(), esteso);
    // Each group adds only its not-invoiced total to the exposure; the invoiced figures show above
    // but are left out here.
    scrivi(LblAP, e.altreNonFatturate.totale(), esteso);
    scrivi(LblPC, e.correnteNonFatturate.totale(), esteso);
    scrivi(LblT, e.totale(), esteso);
}

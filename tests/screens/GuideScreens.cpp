// The pictures of the guide, taken from the program as an office uses it: a surveyor's office
// linked to its accounting, a case file with its tasks and jobs on display, the same case
// file composed on the "Fattura" tab, and the invoice issued from it printed to a PDF file
// through the preview (scripts/pictures.sh draws its first page and copies the pictures
// into docs/pictures/).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

#include "casefiles/forms/MascheraFixture.h"
#include "casefiles/forms/NodiAlbero.h"
#include "invoice/forms/StampaDiProva.h"
#include "invoice/forms/TabFattura.h"
#include "support/ModalHelper.h"

namespace {

// The firm code, fiscal year and client code are shared by the accounting archive, the invoicing
// parameters and the test. The client is the first of the three in archivioContabile, and it is
// the only one whose case file gets tasks, jobs and fee items.
const QString Ditta = QStringLiteral("FERRI");
const QString Esercizio = QStringLiteral("2025");
const QString Cliente = QStringLiteral("01.01.01.0004");

// Creates SCREENS_DIR if it is missing and saves the widget as it is drawn now. A failed save is a
// fatal gtest failure carrying the file name, but inside this helper it only returns from salva,
// so the calling test goes on.
void salva(QWidget& finestra, const QString& nome) {
    QDir().mkpath(SCREENS_DIR);
    ASSERT_TRUE(finestra.grab().save(QDir(SCREENS_DIR).filePath(nome))) << nome.toStdString();
}

// Builds on MascheraFixture. It adds an accounting fixture that lives in the same temporary
// folder, so both archives and the ini file sit side by side.
class GuideScreens : public maschera::MascheraFixture {
protected:
    // The office's accounting archive of 2025, with the clients of its case files.
    void archivioContabile() {
        // Kept in a member rather than a local because avviaStudio later asks it for pathDitte()
        // to write into the ini file.
        contabilita_ = std::make_unique<AccountingFixture>(cartella.path());
        contabilita_->aggiungiDitta(Ditta, 1);
        // The firm's archive for the year is created and opened. Each client below then gets an
        // account of kind "C" and a registry entry under the same code.
        auto archivio = AccountingFixture::apri(contabilita_->creaArchivio(Ditta, Esercizio));
        // Two of the three rows leave the sixth address field null; the first fills every field.
        const struct {
            const char* codice;
            const char* nome;
            AccountingFixture::Indirizzo dati;
        } clienti[] = {
            {"01.01.01.0004", "Immobiliare Lago Verde S.r.l.",
             {"Via dei Mille", "24", "20129", "Milano", "MI", "04567890123", "04567890123", "R30"}},
            {"01.01.01.0005", "Condominio Parco Sempione",
             {"Corso Sempione", "81", "20154", "Milano", "MI", nullptr, "97012340158", "R30"}},
            {"01.01.01.0006", "Bassi Giovanna",
             {"Via Lecco", "5", "20900", "Monza", "MB", nullptr, "BSSGNN62D45F704K", "RD"}},
        };
        for (const auto& c : clienti) {
            AccountingFixture::aggiungiConto(*archivio, c.codice, c.nome, "C");
            AccountingFixture::aggiungiAnagrafe(*archivio, c.codice, c.dati);
        }
    }

    // The catalogue, the case files and their fee items, and the invoicing parameters.
    void fascoleDelloStudio() {
        // The conto of each row is the revenue account that the fee items below copy through
        // ricavi. Elements with importo 0 use calcolo "R"; FRA and DOC carry fixed amounts with
        // "F".
        const struct {
            const char* codice;
            const char* descrizione;
            const char* calcolo;
            const char* tipo;
            double importo;
            const char* iva;
            const char* conto;
        } catalogo[] = {
            {"RIL", "Rilievo topografico", "R", "X", 0, "22", "04.01.01.0001"},
            {"FRA", "Redazione tipo di frazionamento", "F", "X", 850, "22", "04.01.01.0001"},
            {"DOC", "Pratica DOCFA di accatastamento", "F", "X", 650, "22", "04.01.01.0001"},
            {"TRA", "Spese di trasferta", "R", "C", 0, "22", "04.01.01.0002"},
            {"DIR", "Diritti catastali", "R", "A", 0, "E15", "04.01.02.0001"},
        };
        // The same VAT code is written both as "iva" and as "ivacee".
        for (const auto& e : catalogo)
            fascole.addCatalogueItem(e.codice, {{"descrizione", e.descrizione},
                                                {"calcolo", e.calcolo},
                                                {"tipo", e.tipo},
                                                {"importo", e.importo},
                                                {"iva", e.iva},
                                                {"ivacee", e.iva},
                                                {"contofat", e.conto}});

        // Three case files, each numbered "0001" under its own client. Only the one of Cliente
        // gets tasks, jobs and items, so it is the one shown in the tree and billed.
        fascole.addCaseFile(Cliente, "0001", "2025-03-10",
                            {{"criterio", "P"},
                             {"camponote", "Frazionamento e accatastamento lotto di via Manin"},
                             {"rifcli", "Vs. ordine 14/2025"},
                             {"stato", true},
                             {"numpranno", "2025.00007"}});
        fascole.addCaseFile("01.01.01.0005", "0001", "2025-02-03",
                            {{"criterio", "M"}, {"camponote", "Attestati di prestazione energetica"},
                             {"rifcli", "Assemblea del 20/01"}, {"stato", true}, {"numpranno", "2025.00003"}});
        fascole.addCaseFile("01.01.01.0006", "0001", "2025-01-21",
                            {{"criterio", "V"}, {"camponote", "Successione Bassi - visure e volture"},
                             {"rifcli", " "}, {"stato", true}, {"numpranno", "2025.00001"}});

        // Task 0001 holds jobs 0001 and 0002, and task 0002 holds job 0001. The fee items below
        // are addressed by exactly these numbers.
        fascole.addTask(Cliente, "0001", "0001", {{"titolo", "Rilievo e frazionamento"}, {"data", "2025-03-10"}});
        fascole.addJob(Cliente, "0001", "0001", "0001", {{"descrizione", "Sopralluogo e rilievo"}, {"tipo", "L"}});
        fascole.addJob(Cliente, "0001", "0001", "0002", {{"descrizione", "Tipo di frazionamento"}, {"tipo", "D"}});
        fascole.addTask(Cliente, "0001", "0002", {{"titolo", "Accatastamento fabbricato"}, {"data", "2025-03-24"}});
        fascole.addJob(Cliente, "0001", "0002", "0001", {{"descrizione", "Pratica DOCFA"}, {"tipo", "D"}});

        // Six items with importo equal to impofat, summing to 1200+54+850+95+650+50 = 2899. These
        // six are the six lines the test expects once every item is applied on the tab.
        const struct {
            const char* ntask;
            const char* njob;
            const char* elemento;
            const char* descrizione;
            double importo;
            double impofat;
        } voci[] = {
            {"0001", "0001", "RIL", "Rilievo topografico del lotto", 1200, 1200},
            {"0001", "0001", "TRA", "Spese di trasferta per il rilievo", 54, 54},
            {"0001", "0002", "FRA", "Redazione tipo di frazionamento", 850, 850},
            {"0001", "0002", "DIR", "Diritti catastali tipo di frazionamento", 95, 95},
            {"0002", "0001", "DOC", "Pratica DOCFA di accatastamento", 650, 650},
            {"0002", "0001", "DIR", "Diritti catastali DOCFA", 50, 50},
        };
        // Each item with the revenue account its element gave it when it was entered.
        auto ricavi = [&catalogo](const QString& elemento) {
            // A linear search of the catalogue. An unknown element would give an empty account,
            // but every element used in voci is in catalogo.
            for (const auto& e : catalogo)
                if (elemento == e.codice) return QString(e.conto);
            return QString();
        };
        // Every item goes to Cliente's case file "0001", with the same date and payment code.
        for (const auto& v : voci)
            fascole.addFeeItem(Cliente, "0001", v.ntask, v.njob, v.elemento,
                               {{"descrizione", v.descrizione},
                                {"ricavi", ricavi(v.elemento)},
                                {"data", "2025-04-10"},
                                {"importo", v.importo},
                                {"impofat", v.impofat},
                                {"pagamento", "R30"}});

        // Ties invoicing to the same firm and year that archivioContabile created, so the
        // registration has an archive to work on.
        fascole.setParameters({{"Registrazione", true},
                               {"ditta", Ditta},
                               {"esercizio", Esercizio},
                               {"registroiva", "V"},
                               {"numerazioneautomatica", true},
                               {"bollo", true},
                               {"importobollo", "2,00"},
                               {"sogliabollo", "77,47"},
                               {"criteriobollo", "1"},
                               {"dettagliofascola", true},
                               {"memorizzafattura", true},
                               {"anteprimastampa", true},
                               {"rigatestata1", "Studio Tecnico Ferri"},
                               {"rigatestata2", "Geom. Luca Ferri"},
                               {"rigatestata3", "Via Solferino 12 - 20121 Milano"},
                               {"rigatestata4", "P.IVA 01234560157"},
                               {"rigatestata5", "Tel. 02 8765432"},
                               {"rigatestata6", "studio@ferri-geometri.it"},
                               {"nota1", "Pagamento a 30 giorni data fattura con bonifico bancario"},
                               {"nota2", "IBAN IT60 X054 2811 1010 0000 0123 456"}});
    }

    // The program started on that office, linked to its accounting archive.
    void avviaStudio() {
        // Both archives must exist before the ini file is written, because it records their paths
        // together with the invoice folder and the program version.
        archivioContabile();
        fascoleDelloStudio();
        const QString fatture = cartella.file("fatture");
        QDir().mkpath(fatture);
        scriviFascolaIni(cartella.path(), {fascole.path(), contabilita_->pathDitte(), fatture, VersioneDelProgramma()});
        // The case-file archive is closed before Form_Load. Form_Load is given the folder that
        // holds the ini file, not the archive itself.
        fascole.close();
        MontaggioFinestra(finestra);
        finestra.Form_Load(cartella.path());
        finestra.show();
        // Made the active window so that the clicks and key events of the test reach it.
        QApplication::setActiveWindow(&finestra);
    }

    // Null until archivioContabile runs.
    std::unique_ptr<AccountingFixture> contabilita_;
};

TEST_F(GuideScreens, FromTheCaseFileToThePrintedInvoice) {
    avviaStudio();
    // The link comes from the accounting path written into the ini file. Without it, the invoice
    // would be issued without touching the accounting archive.
    ASSERT_TRUE(AmbienteLavoro().CollegatoContabilita);

    // The case file on display, in the client tree opened whole.
    cercaTutte();
    // The search order of the three case files is not assumed. At most three steps are taken, one
    // per case file created, until the current one belongs to Cliente.
    for (int i = 0; i < 3 && FascolaCorrente().CodiceClienteCorrente() != Cliente; ++i)
        clic(m().DtaSelezionatiFascola->Successivo);
    ASSERT_EQ(FascolaCorrente().CodiceClienteCorrente(), Cliente);
    finestra.findChild<QAction*>("BarraIcone_4")->trigger();
    // The whole tree is opened so that both tasks and their jobs appear in the picture.
    albero::apriTutto(*finestra.TrvFascole);
    salva(finestra, "Guida_fascola.png");

    // Every unbilled item of the case file on the "Fattura" tab.
    ParametriFattura().DataFattura = "15/04/2025";
    finestra.NellaFascola->setCurrentIndex(FrmFascola::SchedaFattura);
    auto& tab = *finestra.findChild<TabFattura*>("TabFattura");
    // The per-item selection, once applied, loads one invoice line for each of the six unbilled
    // fee items.
    clic(tab.F_OptPerOgniVoce);
    clic(tab.F_CmdApplicaSelezione);
    ASSERT_EQ(FatturaInComposizione().RigheFattura.NumeroRighe(), 6);
    salva(finestra, "Guida_scheda_fattura.png");

    // STAMPA issues it; the preview prints it to a PDF file, as a user would choose.
    const QString pdf = QDir(SCREENS_DIR).filePath("Guida_fattura.pdf");
    // An old PDF is removed so that the size check below can only pass on a file written by this
    // run.
    QFile::remove(pdf);
    ModalHelper modali;
    // The handler is registered before the click, because the preview is modal and would otherwise
    // block clic until it is closed.
    modali.onNextModal([&pdf](QWidget* w) { stampa_di_prova::AnteprimaSuPdf(w, pdf); });
    clic(tab.F_CmdStampa);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(ParametriFattura().NumeroDocumento, "13");
}

}  // namespace

// The README's first run, and the guide's road on the sample accounting archive, followed step
// by step as they are worded, on the real main window started in an empty working folder: a
// first invoice issued and kept, reprinted and cancelled. What the test presses, types and
// chooses in a step must stand in the words of that step, so that the guide and the program
// cannot part without this test failing.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/GuidaSeguita.h"
#include "app/MontaggioFinestra.h"
#include "casefiles/engine/FascolaCorrente.h"
#include "casefiles/forms/FrmFascola.h"
#include "casefiles/forms/MascheraFascola.h"
#include "clients/forms/FrmAnagrafe.h"
#include "fees/forms/FrmElefat.h"
#include "fees/forms/TabCompetenze.h"
#include "fixtures/CartellaBreve.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/DatiCliente.h"
#include "invoice/engine/RigheFattura.h"
#include "invoice/forms/FrmRistampa.h"
#include "invoice/forms/StampaDiProva.h"
#include "invoice/forms/TabFattura.h"
#include "platform/db/Database.h"
#include "platform/system/Paths.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RefillCombo.h"
#include "startup/engine/TerminaProgramma.h"
#include "startup/forms/FrmFascolaINI.h"
#include "startup/forms/FrmParametriFattura.h"
#include "support/ModalHelper.h"
#include "support/PdfTestTools.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/UserInput.h"

namespace {

using ui::Answer;

struct Terminato {};

using guida_seguita::Sezione;
const Sezione Readme{"README.md", "## A first run"};
const Sezione Campione{"docs/setup.md", "### The sample accounting archive"};

class PrimaEsecuzione : public ::testing::Test, public UserInput {
protected:
    PrimaEsecuzione() {
        RipristinaAmbiente();
        RipristinaFascolaCorrente();
        RipristinaDatiClienteFattura();
        RipristinaFatturaInComposizione();
        sys::OverrideHostName(QStringLiteral("PCNUOVO"));
        ImpostaTerminazione([] { throw Terminato{}; });
        // The program is started from its working folder, as scripts/run.sh starts it.
        QDir().mkpath(lavoro);
        QDir::setCurrent(lavoro);
        MontaggioFinestra(finestra);
    }
    ~PrimaEsecuzione() override {
        QDir::setCurrent(cartellaPrima);
        ImpostaTerminazione({});
        sys::OverrideHostName(std::nullopt);
        RipristinaFatturaInComposizione();
        RipristinaDatiClienteFattura();
        RipristinaFascolaCorrente();
        RipristinaAmbiente();
    }

    using Passo = guida_seguita::GuidaSeguita::Passo;
    void citato(const QString& testo) { guida.citato(testo); }

    void premi(QAbstractButton* b) {
        citato(b->text());
        clic(b);
    }
    // An option named by the frame it stands in.
    void scegliNelRiquadro(QAbstractButton* b) {
        QWidget* w = b->parentWidget();
        while (w && !qobject_cast<QGroupBox*>(w)) w = w->parentWidget();
        ASSERT_NE(w, nullptr) << b->objectName().toStdString();
        citato(static_cast<QGroupBox*>(w)->title());
        clic(b);
    }
    // Typed as the guide writes it, in backticks; then the box is left for `dopo`.
    template <class Box>
    void digita(Box* box, const QString& testo, QWidget* dopo) {
        citato("`" + testo + "`");
        scrivi(box, testo);
        entra(dopo);
    }
    // Chosen from the list the combo offers when it is entered.
    void scegliDallaLista(QComboBox* combo, const QString& voce, bool citata = true) {
        if (citata) citato("`" + voce + "`");
        scegliVoce(combo, voce);
    }
    // A menu item chosen: "Menu > Item".
    void scegliDalMenu(const char* nome) {
        auto* voce = finestra.findChild<QAction*>(nome);
        ASSERT_NE(voce, nullptr) << nome;
        ASSERT_TRUE(voce->isEnabled()) << nome;
        citato(qobject_cast<QMenu*>(voce->parent())->title() + " > " + voce->text());
        voce->trigger();
        QApplication::setActiveWindow(&finestra);
    }
    // A click on a tab of the main window's strip.
    void scheda(FrmFascola::Scheda s) {
        QTabBar* barra = finestra.NellaFascola->tabBar();
        citato("\"" + barra->tabText(s) + "\"");
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(s).center());
        ASSERT_EQ(finestra.NellaFascola->currentIndex(), s);
    }

    MascheraFascola& m() { return *finestra.Maschera; }
    TabCompetenze& competenze() { return dynamic_cast<TabCompetenze&>(*finestra.Competenze); }
    TabFattura& fattura() { return *finestra.findChild<TabFattura*>("TabFattura"); }
    QStringList copie() const { return QDir(QDir(lavoro).filePath("fatture")).entryList(QDir::Files); }
    std::unique_ptr<db::Database> archivio() const {
        return db::Database::open(QDir(lavoro).filePath("fascole.mdb").toStdString());
    }

    // What differs between the two roads.
    struct Strada {
        bool collegata;
        QString pathDitte;       // linked: the companies list written by the sample's tool
        QString nomeCliente;     // as the case file's client box takes it
        QString codiceCliente;   // as "Ristampa / Annulla" takes it
        QString numero;          // the document's number
    };

    // The start in an empty working folder: the set-up dialog names the archive, the invoice
    // folder and (linked) the companies list; the first invoicing parameters keep each document's
    // copy and show it in a preview, and, linked, take the company, the year and the register
    // typed, since the register list has no archive in force yet to offer its registers from.
    void avvio(const Strada& s) {
        ModalHelper modali;
        modali.onNextModal([this, &s](QWidget* w) {
            Passo passo = s.collegata ? Passo(guida, Campione, 2, "the set-up dialog, linked")
                                      : Passo(guida, Readme, 1, "the set-up dialog");
            auto* d = qobject_cast<FrmFascolaINI*>(w);
            ASSERT_NE(d, nullptr);
            digita(d->TxtFascola, "fascole.mdb", d->TxtFatture);
            if (s.collegata) {
                premi(d->ChkZolpa);
                scrivi(d->TxtCasaZolpa, s.pathDitte);  // the companies list the sample's tool wrote
            }
            digita(d->TxtFatture, "fatture", d->CmdConferma);
            box.expectMessage(Answer::Yes, "La cartella delle fatture \"fatture\" non esiste. Si vuole crearla?");
            box.expectMessage(Answer::Ok, std::nullopt, "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE");
            premi(d->CmdConferma);
        });
        modali.onNextModal([this, &s](QWidget* w) {
            auto* p = qobject_cast<FrmParametriFattura*>(w);
            ASSERT_NE(p, nullptr);
            if (s.collegata) {
                Passo passo(guida, Campione, 3, "company, year and register");
                EXPECT_TRUE(p->DbcZolpa->currentText().isEmpty());
                EXPECT_TRUE(p->CmbEsercizio->currentText().isEmpty());
                scegliDallaLista(p->DbcZolpa, "ROSSI");
                scegliDallaLista(p->CmbEsercizio, QString::number(QDate::currentDate().year()), false);
                entra(p->DbcRegIva);
                EXPECT_EQ(p->DbcRegIva->count(), 0);  // none in force yet to list them from
                digita(p->DbcRegIva, "V", p->TxtRigaTestata1);
                premi(p->OptNumeroAutomatico);
            }
            {
                Passo passo(guida, Readme, 2, "the first invoicing parameters");
                scrivi(p->TxtRigaTestata1, "Studio Bianchi");
                premi(p->ChkMemorizzaFattura);
                premi(p->ChkAnteprimaStampa);
            }
            Passo passo = s.collegata ? Passo(guida, Campione, 3, "CONTINUA") : Passo(guida, Readme, 2, "CONTINUA");
            premi(p->CmdContinua);
        });
        finestra.Form_Load();
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        ASSERT_EQ(modali.pending(), 0);
        ASSERT_EQ(box.pending(), 0);
        ASSERT_EQ(AmbienteLavoro().CollegatoContabilita, s.collegata);
    }

    // The first client, entered in the registry when not linked (linked the chart has it and the
    // registry only says so), and the billable element, priced as a list price.
    void clienteEdElemento(const Strada& s) {
        Passo passo(guida, Readme, 3, "the first client and billable item");
        if (s.collegata) {
            Passo linked(guida, Campione, 4, "the clients are the chart's");
            box.expectMessage(Answer::Ok, "Utilizzare l'anagrafica clienti della contabilità");
            citato("Utilizzare l'anagrafica clienti della contabilità");
            scegliDalMenu("Definizione_clienti");
            citato("`" + s.nomeCliente + "`");
        } else {
            ModalHelper modali;
            modali.onNextModal([&s](QWidget* w) {
                auto* f = qobject_cast<FrmAnagrafe*>(w);
                ASSERT_NE(f, nullptr);
                clic(f->cmdAggiungi);
                scrivi(f->DbcCodice, s.codiceCliente);
                scrivi(f->TxtRagione, s.nomeCliente);
                scrivi(f->TxtIndirizzo, "Via Roma 1");
                scrivi(f->TxtCap, "20100");
                scrivi(f->TxtLocalita, "Milano");
                scrivi(f->TxtProvincia, "MI");
                scrivi(f->TxtPicf, "RSSMRA70A01F205X");
                clic(f->cmdConferma);
                clic(f->cmdFine);
            });
            scegliDalMenu("Definizione_clienti");
            ASSERT_EQ(modali.pending(), 0);
        }
        ModalHelper modali;
        modali.onNextModal([this, &s](QWidget* w) {
            auto* f = qobject_cast<FrmElefat*>(w);
            ASSERT_NE(f, nullptr);
            clic(f->CmdAggiungi);
            scrivi(f->DbcCodice, "ONO");
            scrivi(f->DbcDescrizione, "Onorario");
            clic(f->OptListino);
            scrivi(f->TxtImporto, "100");
            scrivi(f->TxtArrotonda, "1");
            clic(f->OptCompetenza);
            if (s.collegata) {
                Passo linked(guida, Campione, 4, "the element's VAT codes and accounts");
                scegliDallaLista(f->DbcIva, "Aliquota ordinaria 22%");
                scegliDallaLista(f->DbcIvacee, "Aliquota ordinaria 22%");
                digita(f->DbcContofat, "04.01.01.0001", f->DbcDare);
                digita(f->DbcDare, "04.01.01.0001", f->DbcAvere);
                digita(f->DbcAvere, "04.01.01.0001", f->CmdFine);
            } else {
                scrivi(f->DbcIva, "22");
                scrivi(f->DbcIvacee, "22");
                entra(f->CmdFine);
            }
            clic(f->CmdConferma);
            clic(f->CmdFine);
        });
        scegliDalMenu("Elementi_da_fatturare");
        ASSERT_EQ(modali.pending(), 0);
        ASSERT_EQ(archivio()->scalar("SELECT count(*) FROM elefat").toInt(), 1);
    }

    // A case file added for the client; CONFERMA leaves the mask empty, so it is searched to be
    // shown.
    void fascola(const Strada& s) {
        Passo passo(guida, Readme, 4, "a case file for the client");
        scheda(FrmFascola::SchedaFascola);
        premi(m().CmdAggiungiFascola);
        scrivi(m().DbcNomeCliente, s.nomeCliente);
        entra(m().TxtRifCli);
        scegliNelRiquadro(m().OptOgniVoce);
        premi(m().CmdConfermaFascola);
        premi(m().CmdAnnullaFascola);
        premi(m().CmdRicercaFascola);
        ASSERT_TRUE(FascolaCorrente().InVisione());
        EXPECT_EQ(FascolaCorrente().CodiceClienteCorrente(), s.codiceCliente);
    }

    // A fee item of the element on the case file shown.
    void competenza() {
        Passo passo(guida, Readme, 5, "a fee item");
        scheda(FrmFascola::SchedaCompetenze);
        scrivi(competenze().C_DbcElemento, "ONO");
        entra(competenze().C_FlxCompetenze);
        premi(competenze().C_CmdAggiungi);
        ASSERT_EQ(archivio()->scalar("SELECT count(*) FROM competenze WHERE fatturato = 0").toInt(), 1);
    }

    // The document composed from every fee item and issued; not linked its number is typed first,
    // since the catalogue's opening emptied it, while linked the register gives it.
    void emissione(const Strada& s) {
        Passo passo(guida, Readme, 6, "APPLICA, the number, STAMPA");
        scheda(FrmFascola::SchedaFattura);
        premi(fattura().F_OptPerOgniVoce);
        premi(fattura().F_CmdApplicaSelezione);
        ASSERT_EQ(FatturaInComposizione().RigheFattura.NumeroRighe(), 1);
        ModalHelper modali;
        if (!s.collegata) {
            modali.onNextModal([this](QWidget* w) {
                auto* p = qobject_cast<FrmParametriFattura*>(w);
                ASSERT_NE(p, nullptr);
                EXPECT_TRUE(p->TxtNumeroFattura->text().isEmpty());  // emptied by the catalogue's opening
                digita(p->TxtNumeroFattura, "1", p->TxtDataFattura);
                premi(p->CmdContinua);
            });
            premi(fattura().F_CmdParametriFattura);
            ASSERT_EQ(modali.pending(), 0);
        }
        QString anteprima;
        modali.onNextModal([&anteprima](QWidget* w) {
            anteprima = w->windowTitle();
            w->close();
        });
        premi(fattura().F_CmdStampa);
        EXPECT_EQ(anteprima, "STAMPA FATTURA");
        EXPECT_EQ(ParametriFattura().NumeroDocumento, s.numero);
        EXPECT_EQ(copie().size(), 1) << copie().join(", ").toStdString();
        EXPECT_EQ(archivio()->scalar("SELECT count(*) FROM competenze WHERE fatturato = 1").toInt(), 1);
    }

    // The document listed by the client's code, reprinted to a PDF from its preview, then
    // cancelled: its copy goes and its fee item is billable again.
    void ristampaEAnnullamento(const Strada& s) {
        Passo passo(guida, Readme, 7, "reprint and cancel");
        const QString pdf = casa.file("ristampa.pdf");
        ModalHelper modali(5000);
        modali.onNextModal([&](QWidget* w) {
            auto* f = qobject_cast<FrmRistampa*>(w);
            ASSERT_NE(f, nullptr);
            QApplication::setActiveWindow(f);
            citato(f->Label1->text());
            if (s.collegata) {
                Passo linked(guida, Campione, 4, "the client's code is its account");
                digita(f->DbcCliente, s.codiceCliente, f->FlxFatture);
            } else {
                scrivi(f->DbcCliente, s.codiceCliente);
                entra(f->FlxFatture);
            }
            ASSERT_EQ(f->NumeroFatture(), 1);
            clicRiga(*f->FlxFatture, 1);
            premi(f->OptRistampa);
            modali.onNextModal([&pdf](QWidget* anteprima) { stampa_di_prova::AnteprimaSuPdf(anteprima, pdf); });
            premi(f->CmdEsegui);
            QApplication::setActiveWindow(f);

            entra(f->FlxFatture);  // the client's box left again lists the document again
            ASSERT_EQ(f->NumeroFatture(), 1);
            clicRiga(*f->FlxFatture, 1);
            premi(f->OptAnnulla);
            premi(f->CmdEsegui);
            premi(f->CmdFine);
        });
        scegliDalMenu("mnuFatturazioneRistampa");
        ASSERT_EQ(modali.pending(), 0);

        const QString stampato = squeezedLines(pdfText(pdf)).join("\n");
        EXPECT_TRUE(stampato.contains("N. " + s.numero + " del " + QDate::currentDate().toString("dd/MM/yyyy")))
            << stampato.toStdString();
        EXPECT_TRUE(stampato.contains("Studio Bianchi")) << stampato.toStdString();
        // Cancelled: its copy gone, its fee item billable again.
        EXPECT_TRUE(copie().isEmpty()) << copie().join(", ").toStdString();
        EXPECT_EQ(archivio()->scalar("SELECT count(*) FROM competenze WHERE fatturato = 0").toInt(), 1);
        clic(fattura().F_OptPerOgniVoce);
        clic(fattura().F_CmdApplicaSelezione);
        EXPECT_EQ(FatturaInComposizione().RigheFattura.NumeroRighe(), 1);
    }

    // The road from the set-up dialog to the document cancelled.
    void primaEsecuzione(const Strada& s) {
        avvio(s);
        if (HasFatalFailure()) return;
        clienteEdElemento(s);
        if (HasFatalFailure()) return;
        fascola(s);
        if (HasFatalFailure()) return;
        competenza();
        if (HasFatalFailure()) return;
        emissione(s);
        if (HasFatalFailure()) return;
        ristampaEAnnullamento(s);
    }

    const QString cartellaPrima = QDir::currentPath();
    TempDir casa;
    const QString lavoro = casa.file("Fascole");
    ScriptedMessages box;
    FrmFascola finestra;
    guida_seguita::GuidaSeguita guida;
};

TEST_F(PrimaEsecuzione, NotLinkedFromAnEmptyWorkingFolderToAnInvoiceIssuedReprintedAndCancelled) {
    primaEsecuzione({false, {}, "Rossi Mario", "ROSSI", "1"});
    guida.confronta(Readme, {Readme});
}

TEST_F(PrimaEsecuzione, LinkedToTheSampleArchiveOfThisYear) {
    // The sample written by its tool run without a year, which makes this year's archive, so that
    // the document dated today falls in its accounting year. The companies list keeps the folder
    // in 50 characters, as a folder under a home does.
    const QString contabilita = casa.file("Contabilita");
    QDir().mkpath(contabilita);
    const fixtures::CartellaBreve breve(contabilita);
    {
        Passo passo(guida, Campione, 1, "the sample's tool");
        QProcess strumento;
        strumento.start(CREA_ARCHIVIO_CONTABILE, {breve.path()});
        ASSERT_TRUE(strumento.waitForFinished(30000));
        ASSERT_EQ(strumento.exitCode(), 0) << strumento.readAllStandardError().toStdString();
        citato("`build/tests/" + QFileInfo(CREA_ARCHIVIO_CONTABILE).fileName() + " ~/Contabilita`");
    }
    primaEsecuzione({true, breve.path() + "/ditte.mdb", "Rossi Mario S.r.l.", "01.01.01.0001", "13"});
    guida.confronta(Campione, {Readme, Campione});

    // The document posted: its journal entry on register V and its VAT row; the cancel leaves
    // the journal as it was.
    auto contabile = db::Database::open(sys::LocalPath(AmbienteLavoro().PathArchivioContabile).toStdString());
    const QString testata = "SELECT registroiva || '|' || protocolloiva || '|' || clientefornitoreiva || '|' || "
                            "totaleiva FROM giornale";
    EXPECT_EQ(contabile->scalar(testata.toStdString()).textOr(QString()), "V|13|01.01.01.0001|122");
    EXPECT_EQ(contabile->scalar("SELECT codiceiva || '|' || imponibile || '|' || imposta FROM ivadettaglio")
                  .textOr(QString()),
              "22|100|22");
    EXPECT_EQ(contabile->scalar("SELECT numerofattura FROM ivaregistri WHERE codice = 'V'").toInt(), 13);

    // The parameters opened again, once CONTINUA has put the archive in force, offer its sales
    // registers.
    ModalHelper modali;
    modali.onNextModal([](QWidget* w) {
        auto* p = qobject_cast<FrmParametriFattura*>(w);
        ASSERT_NE(p, nullptr);
        entra(p->DbcRegIva);
        EXPECT_EQ(p->DbcRegIva->count(), 3);
        clic(p->CmdContinua);
    });
    clic(fattura().F_CmdParametriFattura);
    EXPECT_EQ(modali.pending(), 0);
}

}  // namespace

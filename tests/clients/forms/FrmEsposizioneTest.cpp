/*
 * Tests the client exposure window, which shows a client's figures as 26 formatted captions. They
 * cover the journal debit, credit and balance of the previous and current accounting year, fee
 * items of other case files and of the current one split by kind and by invoiced or not, and the
 * totals of the exposure. The fixture builds a temporary case-file archive with catalogue items of
 * kinds A, C and X, and sets the amount formats. collegaConGiornali adds a linked accounting
 * office whose journals give known figures, and conGiornali gives the expected captions, blanking
 * the parts that an empty, held or missing archive leaves unread.
 */
#include "clients/forms/FrmEsposizione.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <QFile>

#include "fixtures/AccountingFixture.h"
#include "fixtures/ArchivioBloccato.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Sessione.h"
#include "platform/system/Paths.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

using ui::Answer;

namespace {

// Parses with '.' as the decimal separator, so "1234.5" is one thousand two hundred thirty-four
// and a half.
Currency euro(const char* testo) { return *Currency::parse(testo, '.'); }

const QString Cliente = "01.01.01.0001";

class FrmEsposizioneTest : public ::testing::Test {
protected:
    FrmEsposizioneTest() : fascole(cartella.file("fascole.mdb")) {
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        AmbienteLavoro().PathArchivioFascole = fascole.path();
        // These formats give two decimals with thousands grouping, as in the expected
        // "1.001.234,50".
        AmbienteLavoro().FormatoImporto = "###,##0.00";
        AmbienteLavoro().FormatoImportoEsteso = "#,###,##0.00";
        // ANT, COS and ONO have kinds A, C and X; the window's columns for the fee items follow
        // these kinds.
        for (const auto& [codice, tipo] : {std::pair{"ANT", "A"}, {"COS", "C"}, {"ONO", "X"}})
            fascole.addCatalogueItem(codice, {{"tipo", tipo}});
    }
    ~FrmEsposizioneTest() override { RipristinaAmbiente(); }

    void voce(const char* npra, const char* ntask, const char* elemento, const char* importo, bool fatturato,
              const QString& cliente = Cliente) {
        // Each fee item belongs to a client and a case file (npra). The window compares npra with
        // its current case file, and the invoiced flag decides its row.
        fascole.addFeeItem(cliente, npra, ntask, "0000", elemento,
                           {{"impofat", euro(importo)}, {"fatturato", fatturato}});
    }

    // The labels' captions, in the order of their figures.
    static QStringList importi(const FrmEsposizione& f) {
        // Order of the captions: 6 journal figures (previous year then current, each debit, credit
        // and balance); 8 for other case files (invoiced A, C, X and their total, then the same
        // not invoiced); 8 in the same layout for the current case file; then the totals SC, AP,
        // PC and T.
        QStringList t;
        for (QLabel* l : {f.LblSCEPD, f.LblSCEPA, f.LblSCEPS, f.LblSCEAD, f.LblSCEAA, f.LblSCEAS, f.LblAPAF, f.LblAPCF,
                          f.LblAPKF, f.LblAPTF, f.LblAPANF, f.LblAPCNF, f.LblAPKNF, f.LblAPTNF, f.LblPCAF, f.LblPCCF,
                          f.LblPCKF, f.LblPCTF, f.LblPCANF, f.LblPCCNF, f.LblPCKNF, f.LblPCTNF, f.LblSC, f.LblAP,
                          f.LblPC, f.LblT})
            t << l->text();
        return t;
    }

    // What stands at the previous year's archive's path: an archive with a debit of 200 for the
    // client, or an empty file.
    enum class AnnoPrecedente { ConGiornale, FileVuoto };

    // A linked office (company ROSSI, 2004) with the client's journal lines of the current year,
    // the previous year's archive as `precedente` says, and fee items of both kinds of case file;
    // the session has the current year's archive attached.
    void collegaConGiornali(AnnoPrecedente precedente) {
        // Kept in the member so pathPrecedente can build the previous year's path after this
        // function returns.
        AccountingFixture& contab = accounting.emplace(cartella.path());
        contab.creaCampione();
        contab.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
        // One journal entry and one detail line for the client; segno D is a debit and A a credit.
        auto riga = [](db::Database& giornale, const char* giorno, const char* importo, const char* segno) {
            AccountingFixture::inserisci(giornale, "giornale", {{"giorno", giorno}, {"numero", 1}, {"tipo", "F"}});
            AccountingFixture::inserisci(giornale, "giornaledettaglio",
                                         {{"giorno", giorno}, {"numero", 1}, {"codice", Cliente},
                                          {"importo", euro(importo)}, {"segno", segno}});
        };
        riga(*AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile), "2004-02-01", "1000", "D");
        riga(*AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile), "2004-03-01", "400", "A");
        // The previous year's archive holds a single 200 debit for the client.
        if (precedente == AnnoPrecedente::ConGiornale)
            riga(*AccountingFixture::apri(contab.creaArchivio(AccountingFixture::AcronimoCampione, "2003", false)),
                 "2003-05-10", "200", "D");
        if (precedente == AnnoPrecedente::FileVuoto) {
            // An empty file, neither an archive nor missing, stands at the previous year's path.
            ASSERT_TRUE(QFile(sys::LocalPath(pathPrecedente())).open(QIODevice::WriteOnly));
        }
        // Case file 0002 is another case file when the window opens on 0001: ONO 300 not invoiced.
        // Case 0001 has COS 50 not invoiced and ONO 70 invoiced.
        voce("0002", "0001", "ONO", "300", false);
        voce("0001", "0001", "COS", "50", false);
        voce("0001", "0001", "ONO", "70", true);
        *ArchivioInUso();
    }
    QString pathPrecedente() const { return accounting->pathArchivio(AccountingFixture::AcronimoCampione, "2003"); }

    // The parts of the figures of collegaConGiornali's office, by the archive they are read from.
    enum Parte { Precedente = 1, Attuale = 2, Competenze = 4 };

    // The captions of collegaConGiornali's office, in the order of importi(): every figure read
    // but those of the parts `nonLette`, which are empty, with every total they are part of.
    static QStringList conGiornali(int nonLette) {
        // Worked figures: the previous year is 200 debit; the current year is 1000 debit and 400
        // credit, balance 600; SC = 200 + 600 = 800. AP is the 300 not invoiced elsewhere, PC is
        // the 50 not invoiced in case 0001, and T = 800 + 300 + 50 = 1150. The invoiced 70 shows
        // but counts in no total.
        QStringList t = {
            "200,00", "0,00", "200,00", "1.000,00", "400,00", "600,00",  // journal
            "0,00",   "0,00", "0,00",   "0,00",     "0,00",   "0,00",   "300,00", "300,00",  // other case files
            "0,00",   "0,00", "70,00",  "70,00",    "0,00",   "50,00",  "0,00",   "50,00",   // current
            "800,00", "300,00", "50,00", "1.150,00",                                         // exposure
        };
        auto svuota = [&](std::initializer_list<int> indici) {
            for (int i : indici) t[i].clear();
        };
        // An unread year blanks its three journal figures and the totals it feeds: SC (22) and T
        // (25).
        if (nonLette & Precedente) svuota({0, 1, 2, 22, 25});
        if (nonLette & Attuale) svuota({3, 4, 5, 22, 25});
        // Unread fee items blank every fee figure from 6 to 21 and the totals AP, PC and T.
        if (nonLette & Competenze) {
            for (int i = 6; i < 22; ++i) t[i].clear();
            svuota({23, 24, 25});
        }
        return t;
    }

    TempDir cartella;
    fixtures::CaseFileArchive fascole;
    std::optional<AccountingFixture> accounting;
};

TEST_F(FrmEsposizioneTest, UnlinkedTheExposureIsTheFeeItemsNotYetInvoiced) {
    voce("0002", "0001", "ANT", "1234.5", false);
    // Totals are 1234.50 + 1000000 = 1.001.234,50 not invoiced in case 0002. Case 0001 shows as
    // another case file: 99,99 invoiced and 0,10 not. The 777 item belongs to another client and
    // counts nowhere.
    voce("0002", "0001", "ONO", "1000000", false);
    voce("0002", "0002", "ONO", "250", true);
    voce("0001", "0001", "COS", "0.1", false);
    voce("0001", "0001", "ONO", "99.99", true);
    voce("0002", "0001", "COS", "777", false, "01.01.01.0002");

    FrmEsposizione f(Cliente, "Rossi Mario S.r.l.", "0002");
    f.show();
    EXPECT_EQ(f.windowTitle(), "ESPOSIZIONE CLIENTE");
    EXPECT_EQ(importi(f), QStringList({
                              "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",                 // journal
                              "0,00", "0,00", "99,99", "99,99", "0,00", "0,10", "0,00", "0,10",  // other case files
                              "0,00", "0,00", "250,00", "250,00",                              // current, invoiced
                              "1.234,50", "0,00", "1.000.000,00", "1.001.234,50",              // current, not
                              "0,00", "0,10", "1.001.234,50", "1.001.234,60",                  // exposure
                          }));
    EXPECT_EQ(f.LblNomeCliente->text(), "Rossi Mario S.r.l.");
    EXPECT_FALSE(f.PrgBarra->isVisible());
    // At the end the bar is hidden and stands at 160; the failure test checks that it stops at 40.
    EXPECT_EQ(f.PrgBarra->value(), 160);
    EXPECT_EQ(f.LblT->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(f.LblT->palette().color(QPalette::Window), QColor(255, 255, 128));

    // Continua closes the dialog as accepted.
    QTest::mouseClick(f.CmdContinua, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FrmEsposizioneTest, LinkedACreditBalanceShowsNegativeAndTheMissingPreviousYearZero) {
    AccountingFixture contab(cartella.path());
    contab.creaCampione();
    contab.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
    {
        auto giornale = AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
        AccountingFixture::inserisci(*giornale, "giornale", {{"giorno", "2004-02-01"}, {"numero", 1}, {"tipo", "P"}});
        AccountingFixture::inserisci(*giornale, "giornaledettaglio",
                                     {{"giorno", "2004-02-01"}, {"numero", 1}, {"codice", Cliente},
                                      {"importo", euro("1500")}, {"segno", "A"}});
        AccountingFixture::inserisci(*giornale, "giornaledettaglio",
                                     {{"giorno", "2004-02-01"}, {"numero", 1}, {"codice", Cliente},
                                      {"importo", euro("265.5")}, {"segno", "D"}});
    }
    voce("0001", "0001", "ONO", "200", false);

    FrmEsposizione f(Cliente, "Rossi Mario S.r.l.", "0001");
    const QStringList t = importi(f);
    // Not linked to a previous year, its figures show zeros with no message. The current year has
    // a 265,50 debit and a 1.500,00 credit, balance -1.234,50.
    EXPECT_EQ(t.mid(0, 6), QStringList({"0,00", "0,00", "0,00", "265,50", "1.500,00", "-1.234,50"}));
    EXPECT_EQ(f.LblSC->text(), "-1.234,50");
    EXPECT_EQ(f.LblPC->text(), "200,00");
    // T = -1.234,50 + the 200,00 not invoiced in the current case file = -1.034,50.
    EXPECT_EQ(f.LblT->text(), "-1.034,50");
}

TEST_F(FrmEsposizioneTest, LeftAtAFailureTheWindowShowsOnlyWhatWasRead) {
    voce("0001", "0001", "ONO", "200", false);
    // With the catalogue table renamed the fee items cannot be read; the answer is Abort.
    fascole.db().execute("ALTER TABLE elefat RENAME TO catalogo");
    ScriptedMessages box;
    box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");

    FrmEsposizione f(Cliente, "Rossi Mario S.r.l.", "0001");
    // Not linked, the journal counts nothing: its zeros are true ones.
    QStringList attesi(26);
    // Only the journal figures and SC are real zeros; every other caption stays empty.
    for (int i : {0, 1, 2, 3, 4, 5, 22}) attesi[i] = "0,00";
    EXPECT_EQ(importi(f), attesi);
    EXPECT_TRUE(f.LblNomeCliente->text().isEmpty());
    EXPECT_FALSE(f.PrgBarra->isHidden());
    EXPECT_EQ(f.PrgBarra->value(), 40);
    // The message names the case-file archive as NomeNelMessaggio writes its path.
    EXPECT_TRUE(box.messageTexts().value(0).contains("Archivio delle fascole " + NomeNelMessaggio(fascole.path())));
}

// Whether the window got to the end of its computation: the client's name shown and the bar
// gone, or, left at a failure, neither.
void finita(const FrmEsposizione& f, bool completa) {
    // Completed, the window shows the client's name and hides the bar; left at a failure it shows
    // neither.
    EXPECT_EQ(f.LblNomeCliente->text(), completa ? "Rossi Mario S.r.l." : "");
    EXPECT_EQ(f.PrgBarra->isHidden(), completa);
}

TEST_F(FrmEsposizioneTest, AnEmptyPreviousYearsArchiveIsToldOnceByNameAndItsFiguresShowEmpty) {
    collegaConGiornali(AnnoPrecedente::FileVuoto);
    const QString precedente = NomeNelMessaggio(pathPrecedente());
    // Ignore leaves only the previous year blank and the window completes. Retry finds the file
    // still empty and asks again; Abort then leaves every figure blank.
    const struct {
        std::vector<Answer> risposte;
        int nonLette;
        bool completa;
    } casi[] = {
        {{Answer::Ignore}, Precedente, true},
        {{Answer::Retry, Answer::Abort}, Precedente | Attuale | Competenze, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(int(c.risposte.size()));
        ScriptedMessages box;
        for (const Answer a : c.risposte) box.expectMessage(a, std::nullopt, "GESTIONE DEGLI ERRORI");
        FrmEsposizione f(Cliente, "Rossi Mario S.r.l.", "0001");
        EXPECT_EQ(importi(f), conGiornali(c.nonLette));
        finita(f, c.completa);
        for (const QString& testo : box.messageTexts()) {
            // Each message names the empty file and the step that found it.
            EXPECT_TRUE(testo.contains(precedente + " è vuoto")) << testo.toStdString();
            EXPECT_TRUE(testo.contains("Funzione di inizializzazione Form Esposizione"));
        }
    }
}

TEST_F(FrmEsposizioneTest, ACurrentYearsArchiveHeldByAnotherProgramShowsWhatWasReadAndNothingElse) {
    collegaConGiornali(AnnoPrecedente::ConGiornale);
    const QString attuale = AmbienteLavoro().PathArchivioContabile;
    // Ignore blanks only the current year; Abort also blanks the fee items. With Retry the other
    // program lets go after the message, so every figure is read.
    const struct {
        const char* caso;
        bool bloccato;
        std::optional<Answer> risposta;
        std::optional<int64_t> rilascioMs;  // the other program lets go after the message
        int nonLette;
        bool completa;
    } casi[] = {
        {"nobody holds it", false, std::nullopt, std::nullopt, 0, true},
        {"Interrompi", true, Answer::Abort, std::nullopt, Attuale | Competenze, false},
        {"Ignora", true, Answer::Ignore, std::nullopt, Attuale, true},
        {"Riprova", true, Answer::Retry, 60000, 0, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ScriptedMessages box;
        if (c.risposta) box.expectMessage(*c.risposta, std::nullopt, "GESTIONE DEGLI ERRORI");
        std::optional<ArchivioBloccato> blocco;
        // ArchivioBloccato keeps the current year's archive held, for the times given, by
        // something other than this process.
        if (c.bloccato) blocco.emplace(attuale, 20000, c.rilascioMs);
        FrmEsposizione f(Cliente, "Rossi Mario S.r.l.", "0001");
        EXPECT_EQ(importi(f), conGiornali(c.nonLette));
        finita(f, c.completa);
        for (const QString& testo : box.messageTexts()) {
            EXPECT_TRUE(testo.contains("Archivio contabile " + NomeNelMessaggio(attuale))) << testo.toStdString();
            // Every message about the held archive includes a 15-second wait in its text.
            EXPECT_TRUE(testo.contains("15 secondi"));
        }
    }
}

TEST_F(FrmEsposizioneTest, ACurrentYearsArchiveGoneSinceTheStartLeavesEveryFigureEmpty) {
    collegaConGiornali(AnnoPrecedente::ConGiornale);
    // The session is closed before the file is removed, so the window must open the current year's
    // archive again and finds it gone.
    ChiudiSessione();
    const QString attuale = AmbienteLavoro().PathArchivioContabile;
    ASSERT_TRUE(QFile::remove(sys::LocalPath(attuale)));
    ScriptedMessages box;
    box.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");

    FrmEsposizione f(Cliente, "Rossi Mario S.r.l.", "0001");
    // Ignored, the missing archive still leaves every caption empty, journal and fee figures
    // alike.
    for (const QString& testo : importi(f)) EXPECT_EQ(testo, "");
    finita(f, false);
    EXPECT_TRUE(box.messageTexts().value(0).contains(attuale));
}

}  // namespace

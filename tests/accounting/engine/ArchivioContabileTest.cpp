/*
 * Tests how the accounting archive's file name and network path are composed, and how
 * DefinizionePathNameZolpa finds the archive through the companies list for the invoicing company
 * and year. The two composing functions are checked case by case from tables of inputs and
 * expected paths. DefinizionePath resets the process-wide working environment, lock wait and
 * accounting parameters before each test, and the environment, host name override and mount root
 * after it, since the lookup reads and writes that shared state. Each lookup test builds archives
 * with AccountingFixture, links them, runs the lookup and checks CollegatoContabilita,
 * PathArchivioContabile and the parameters read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "accounting/engine/ArchivioContabile.h"
#include "accounting/engine/ParametriContabili.h"
#include "foundation/engine/SchemaContabile.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/GestioneErrori.h"
#include "platform/system/Paths.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

// The id keeps only its last five digits, left-padded with zeros: "7" gives 00007, "123456" gives
// 23456; the acronym enters the path unchanged, quotes included.
TEST(NomeArchivioContabile, JoinsFolderAcronymFiveDigitIdAndYear) {
    struct Caso {
        const char* dove;
        const char* acronimo;
        const char* id;
        const char* esercizio;
        const char* atteso;
    };
    const Caso casi[] = {
        {"C:\\CONTAB\\", "ROSSI", "7", "2003", "C:\\CONTAB\\ROSSI\\00007_2003.mdb"},
        {"C:\\CONTAB\\", "ROSSI", "12345", "2003", "C:\\CONTAB\\ROSSI\\12345_2003.mdb"},
        {"C:\\CONTAB\\", "ROSSI", "123456", "2003", "C:\\CONTAB\\ROSSI\\23456_2003.mdb"},
        {"D:\\DATI\\", "D'ANGELO \"SRL\"", "40", "2010", "D:\\DATI\\D'ANGELO \"SRL\"\\00040_2010.mdb"},
    };
    // The id is printed on failure to tell the cases apart.
    for (const Caso& c : casi)
        EXPECT_EQ(NomeArchivioContabile(c.dove, c.acronimo, c.id, c.esercizio), c.atteso) << c.id;
}

// A drive path becomes a share of the companies list's machine only when that machine differs from
// this one, compared with case: C:\CONTAB\... seen from PC1 with the list on SERVER becomes
// \\SERVER\C\CONTAB\...; the second argument is this machine, the third the list's.
TEST(PercorsoDiRete, DriveOfTheCompaniesListMachineBecomesItsShare) {
    struct Caso {
        const char* locale;
        const char* archivio;
        const char* percorso;
        const char* atteso;
    };
    const Caso casi[] = {
        {"PC1", "SERVER", "C:\\CONTAB\\ROSSI\\00007_2003.mdb", "\\\\SERVER\\C\\CONTAB\\ROSSI\\00007_2003.mdb"},
        {"SERVER", "SERVER", "C:\\CONTAB\\ROSSI\\00007_2003.mdb", "C:\\CONTAB\\ROSSI\\00007_2003.mdb"},
        // Names are compared with their case.
        {"server", "SERVER", "C:\\CONTAB\\ROSSI\\00007_2003.mdb", "\\\\SERVER\\C\\CONTAB\\ROSSI\\00007_2003.mdb"},
        // A folder already given as a network path is reached as it is.
        {"PC1", "SERVER", "\\\\NAS\\CONTAB\\ROSSI\\00007_2003.mdb", "\\\\NAS\\CONTAB\\ROSSI\\00007_2003.mdb"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PercorsoDiRete(c.percorso, c.locale, c.archivio), c.atteso) << c.locale << " " << c.archivio;
}

// The lookup works on global state, so each test starts from a reset environment and cleared
// parameters and leaves no host override or mount root behind for the next test.
class DefinizionePath : public ::testing::Test {
protected:
    void SetUp() override {
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        // Cleared so a test can tell whether the lookup read the archive's parameters at all.
        ParametriContabili() = {};
    }
    void TearDown() override {
        RipristinaAmbiente();
        // Undoes the host name the network-share test forces.
        sys::OverrideHostName(std::nullopt);
        qunsetenv("FASCOLE_MOUNT_ROOT");
    }

    TempDir dir;
    ScriptedMessages box;  // no message is expected unless a test says so
};

TEST_F(DefinizionePath, FindsTheArchiveAndReadsItsParameters) {
    AccountingFixture contab(dir.path());
    const QString archivio = contab.creaCampione();
    contab.collega("ROSSI", "2004");
    // A stale path, to show the lookup overwrites it rather than keeping what was there.
    AmbienteLavoro().PathArchivioContabile = "left over";

    DefinizionePathNameZolpa();

    EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, contab.dove() + "ROSSI\\00007_2004.mdb");
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, archivio);
    // This account comes from the sample archive's parameters row, so it proves the parameters
    // were read from the archive found.
    EXPECT_EQ(ParametriContabili().ContoIvaVendite, "02.02.01.0001");
}

// The companies list holds the folder of the company folders in 50 characters, while a
// test's folder lies wherever the temporary folder is: however deep, the path composed from
// the list reaches the archive.
TEST_F(DefinizionePath, FindsTheArchiveHoweverDeepTheFixturesFolderLies) {
    // A shallow folder and a 100-character one; the sample is rebuilt and relinked in each round.
    for (const int profondita : {1, 100}) {
        SCOPED_TRACE(profondita);
        ParametriContabili() = {};
        // Each depth gets its own folder inside the test's temporary one.
        const QString cartella = dir.file(QString(profondita, 'x'));
        ASSERT_TRUE(QDir().mkpath(cartella));
        AccountingFixture contab(cartella);
        const QString archivio = contab.creaCampione();
        contab.collega("ROSSI", "2004");

        // The lookup must rebuild the same path the fixture stored, whatever the depth.
        DefinizionePathNameZolpa();

        EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, archivio);
        EXPECT_EQ(QFileInfo(sys::LocalPath(archivio)).canonicalFilePath(),
                  QFileInfo(cartella + "/ROSSI/00007_2004.mdb").canonicalFilePath());
        EXPECT_EQ(ParametriContabili().ContoIvaVendite, "02.02.01.0001");
        RipristinaAmbiente();  // the session lets the archive go before its fixture does
    }
}

TEST_F(DefinizionePath, LinkOffOpensNothing) {
    AmbienteLavoro().CollegatoContabilita = false;
    AmbienteLavoro().PathArchivioDitte = dir.file("missing/ditte.mdb");
    // With the link off, a stale path is cleared and the missing companies list is never touched,
    // so no error box appears.
    AmbienteLavoro().PathArchivioContabile = "left over";

    DefinizionePathNameZolpa();

    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, "");
    EXPECT_FALSE(AmbienteLavoro().CollegatoContabilita);
    EXPECT_TRUE(box.asked().empty());
}

// An unknown company and a year with no archive both end with the link off, no path and no
// message; the untouched account shows no parameters were read.
TEST_F(DefinizionePath, UnknownCompanyOrMissingYearSwitchesTheLinkOffSilently) {
    AccountingFixture contab(dir.path());
    contab.creaCampione();
    ParametriContabili().ContoIvaVendite = "untouched";
    for (auto [ditta, esercizio] : {std::pair{"BIANCHI", "2004"}, std::pair{"ROSSI", "2005"}}) {
        // Relinked in each round, since the round before switched the link off; the company and
        // year it looks up are then replaced by the case's.
        contab.collega("ROSSI", "2004");
        ParametriFattura().Ditta = ditta;
        ParametriFattura().Esercizio = esercizio;

        DefinizionePathNameZolpa();

        EXPECT_FALSE(AmbienteLavoro().CollegatoContabilita) << ditta << esercizio;
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, "") << ditta << esercizio;
    }
    EXPECT_EQ(ParametriContabili().ContoIvaVendite, "untouched");
    EXPECT_TRUE(box.asked().empty());
}

TEST_F(DefinizionePath, AcronymMatchesWhateverTheCaseAndThePathKeepsTheConfiguredOne) {
    AccountingFixture contab(dir.path());
    contab.aggiungiDitta("rossi", 12345);
    contab.creaArchivio("rossi", "2004");
    // The list's acronym is made uppercase after the archive was created in the lowercase folder:
    // the match ignores case, and the path is built from the configured "rossi".
    AccountingFixture::apri(contab.pathDitte())->execute("UPDATE ditte SET Acronimo = 'ROSSI'");
    contab.collega("rossi", "2004");

    DefinizionePathNameZolpa();

    EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, contab.dove() + "rossi\\12345_2004.mdb");
}

TEST_F(DefinizionePath, QuotesInTheAcronymAreMatchedLikeAnyOtherCharacter) {
    AccountingFixture contab(dir.path());
    const QString acronimo = "D'ANGELO \"SRL\"";
    // Another company first, so a lookup ignoring the acronym would pick the wrong row; the id
    // 123456 also exercises the five-digit cut to 23456.
    contab.aggiungiDitta("ALTRA", 1);
    contab.aggiungiDitta(acronimo, 123456);
    const QString archivio = contab.creaArchivio(acronimo, "2004");
    contab.collega(acronimo, "2004");

    DefinizionePathNameZolpa();

    EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, archivio);
    // The archive file name carries the cut id.
    EXPECT_TRUE(archivio.endsWith("\\23456_2004.mdb"));
}

// The companies list on SERVER, this computer PC1: the drive path stored in the list is
// reached through SERVER's share of that drive (mounted here under FASCOLE_MOUNT_ROOT).
TEST_F(DefinizionePath, CompaniesListOnAnotherMachineReachesTheArchiveThroughItsShare) {
    // Shares of other machines are looked for under the temporary folder, and this computer is
    // made to be PC1.
    qputenv("FASCOLE_MOUNT_ROOT", dir.path().toUtf8());
    sys::OverrideHostName("PC1");
    // The place standing for SERVER's C drive share, holding the CONTAB folder.
    const QString condivisa = dir.path() + "/SERVER/C/CONTAB";
    QDir().mkpath(condivisa + "/ROSSI");
    AccountingFixture contab(condivisa);
    // The list stores the folder as SERVER sees it, a C: drive path, not the share's local place.
    contab.aggiungiDitta("ROSSI", 7, "C:\\CONTAB\\");
    {
        // The 2003 archive is made directly at the share's local place; the scope closes it before
        // the lookup opens it.
        auto db = db::Database::create((condivisa + "/ROSSI/00007_2003.mdb").toStdString());
        AccountingFixture::creaTabelle(*db, SchemaArchivioContabile());
        AccountingFixture::riempiCampione(*db, "2003");
    }
    fixtures::CaseFileArchive fascole(dir.file("Fascole.mdb"));
    AmbienteLavoro().PathArchivioFascole = fascole.path();
    AmbienteLavoro().CollegatoContabilita = true;
    // The list itself is named by its network path, while the two machine names tell the lookup
    // whether a drive path must go through a share.
    AmbienteLavoro().PathArchivioDitte = "\\\\SERVER\\C\\CONTAB\\ditte.mdb";
    AmbienteLavoro().MacchinaLocale = "PC1";
    AmbienteLavoro().MacchinaArchivioDitte = "SERVER";
    ParametriFattura().Ditta = "ROSSI";
    ParametriFattura().Esercizio = "2003";

    DefinizionePathNameZolpa();

    EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
    // The archive path is the share form of the stored drive path.
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, "\\\\SERVER\\C\\CONTAB\\ROSSI\\00007_2003.mdb");
    // The year read from the parameters shows the archive reached through the share was opened.
    EXPECT_EQ(ParametriContabili().Esercizio, "2003");
}

TEST_F(DefinizionePath, UnreadableCompaniesListGoesToTheErrorHandler) {
    AmbienteLavoro().CollegatoContabilita = true;
    // No file exists here, so reading the companies list fails.
    AmbienteLavoro().PathArchivioDitte = dir.file("ditte.mdb");
    ParametriFattura().Ditta = "ROSSI";
    ParametriFattura().Esercizio = "2004";
    // The error handler asks once; the scripted answer Abort ends the lookup.
    box.expectMessage(ui::Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");

    DefinizionePathNameZolpa();

    ASSERT_EQ(box.messageTexts().size(), 1);
    EXPECT_TRUE(box.messageTexts()[0].contains("Funzione: Funzione di definizione PathName di Zolpa"));
    // A failed lookup leaves no archive path set.
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, "");
}

}  // namespace

/*
 * Each test builds an installation on disk, runs the start-up routine DefinizioneValoriDefault and
 * checks what it leaves behind: the installation is a Fascola.ini written through scriviIni and,
 * where needed, an invoicing archive made with CaseFileArchive. The checked results are the file
 * as read back by leggiIni, the archive's rows and the records AmbienteLavoro, ParametriFattura
 * and NoteFattura. The routine blocks on message boxes and modal dialogs, so every expected
 * message (ScriptedMessages) and every dialog handler (ModalHelper) must be registered before the
 * call, in the order they will appear. The records are shared state that outlives a call, which
 * several tests use on purpose to show what a second run resets. LinkedStartUp adds an accounting
 * installation so the link to the accounts can be exercised.
 */
#include "startup/forms/DefinizioneValoriDefault.h"

#include <QDate>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/forms/FrmComandoSql.h"
#include "platform/db/Database.h"
#include "startup/forms/FrmFascolaINI.h"
#include "startup/forms/FrmParametriFattura.h"
#include "startup/engine/Installazione.h"
#include "startup/engine/Versione.h"
#include "foundation/engine/Sessione.h"
#include "support/CartellaSolaLettura.h"
#include "support/ModalHelper.h"
#include "support/RadiceCondivisioni.h"
#include "support/ScriptedMessages.h"

using ui::Answer;

namespace {

// Shown when the archive has no parameters row. Its lines are joined by \r\n, so the expected text
// must keep those exact separators to match.
const QString PrimaEsecuzione =
    "Prima esecuzione del programma con questo archivio, è necessario definire\r\n"
    "i parametri generali di fatturazione, sarà attivata la maschera di gestione,\r\n"
    "per un corretto funzionamento definire tutti i campi che interessano.";
const QString TitoloPrimaEsecuzione = "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE";

QString oggi() { return QDate::currentDate().toString("dd/MM/yyyy"); }

// Adds to Installazione the helpers that put an archive and a file in place, so a test can reach
// the routine's later steps.
class StartUp : public Installazione {
protected:
    // An archive whose parameters row holds `campi`.
    void archivioConParametri(const fixtures::Fields& campi = {{"criteriobollo", "1"}}) {
        // The default row of a single column is enough for a parameters row to exist, so no
        // first-run message or dialog appears.
        fixtures::CaseFileArchive archivio(pathArchivio());
        archivio.setParameters(campi);
    }
    // Lines in order: archive path, companies list ("NO" means not linked), invoices folder,
    // program version.
    QStringList iniNonCollegato(const QString& versione = VersioneDelProgramma()) const {
        return {pathArchivio(), "NO", "NO", versione};
    }
    // Opens a fresh connection on each call. A count of 0 means the parameters were never stored;
    // 1 means CONTINUA stored them.
    int righeParametri(const QString& archivio) const {
        return int(db::Database::open(archivio.toStdString())->scalar("select count(*) from AmbienteFascola").toInt());
    }
    // One major version up with .0.0 is newer whatever the running minor and patch are, e.g. major
    // 3 gives "4.0.0".
    QString versioneSuccessiva() const { return QString::number(FASCOLE_VERSION_MAJOR + 1) + ".0.0"; }
};

// Handler for the parameters dialog that accepts what it shows. The ASSERT returns from this void
// function before the click, so a wrong dialog fails the test without being pressed.
void continua(QWidget* w) {
    auto* dialogo = qobject_cast<FrmParametriFattura*>(w);
    ASSERT_NE(dialogo, nullptr);
    QTest::mouseClick(dialogo->CmdContinua, Qt::LeftButton);
}

}  // namespace

// Giving up the set-up dialog must end the program and leave no trace: neither an archive nor the
// file.
TEST_F(StartUp, ANewUserWhoGivesUpEndsTheProgramAndNothingIsCreated) {
    ScriptedMessages box;
    ModalHelper modal;
    modal.onNextModal([](QWidget* w) {
        auto* dialogo = qobject_cast<FrmFascolaINI*>(w);
        ASSERT_NE(dialogo, nullptr);
        dialogo->TxtFascola->setText("fascole.mdb");
        QTest::mouseClick(dialogo->CmdRinuncia, Qt::LeftButton);
    });
    // Registered before the call, because this message comes after the dialog closes while the
    // routine is still running.
    box.expectMessage(Answer::Ok, "Non è possibile procedere senza inizializzazione");

    EXPECT_THROW(DefinizioneValoriDefault(), ProgrammaTerminato);
    ASSERT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(box.asked()[0].title, "");  // the application's own name
    EXPECT_EQ(box.asked()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(box.asked()[0].icon, ui::Icon::None);
    // The name typed before giving up is never created, and no Fascola.ini is written either: the
    // test folder stays empty.
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(StartUp, ANewUserIsLedThroughSetUpArchiveAndParameters) {
    ScriptedMessages box;
    ModalHelper modal;
    const QString archivio = cartella.file("dati/fascole.mdb");
    // Only the folder is made here; the archive file inside it is created by the routine after
    // confirmation.
    QDir().mkpath(cartella.file("dati"));
    modal.onNextModal([&](QWidget* w) {
        auto* dialogo = qobject_cast<FrmFascolaINI*>(w);
        ASSERT_NE(dialogo, nullptr);
        QTest::keyClicks(dialogo->TxtFascola, archivio);
        QTest::mouseClick(dialogo->CmdConferma, Qt::LeftButton);
    });
    // Expectations are queued in order: first the first-run message, then the parameters dialog.
    box.expectMessage(Answer::Ok, PrimaEsecuzione, TitoloPrimaEsecuzione);
    modal.onNextModal([](QWidget* w) {
        auto* dialogo = qobject_cast<FrmParametriFattura*>(w);
        ASSERT_NE(dialogo, nullptr);
        // The defaults of a first run are on show.
        EXPECT_EQ(dialogo->TxtRitAccPerc->text(), "20");
        EXPECT_EQ(dialogo->TxtDataFattura->text(), oggi());
        QTest::keyClicks(dialogo->TxtRigaTestata1, "Studio Rossi");
        QTest::mouseClick(dialogo->CmdContinua, Qt::LeftButton);
    });

    DefinizioneValoriDefault();

    // Written as local 8-bit text, each line ending in \r\n, the last one included.
    EXPECT_EQ(leggiIni(), (archivio + "\r\nNO\r\nNO\r\n" + VersioneDelProgramma() + "\r\n").toLocal8Bit());
    ASSERT_TRUE(QFile::exists(archivio));
    auto db = db::Database::open(archivio.toStdString());
    EXPECT_EQ(db->scalar("select count(*) from AmbienteFascola").toInt(), 1);
    EXPECT_EQ(db->scalar("select rigatestata1 from AmbienteFascola").toText(), "Studio Rossi");
    EXPECT_EQ(db->scalar("select nota1 from AmbienteFascola").toText(), "");

    const AmbienteLavoroRec& a = AmbienteLavoro();
    EXPECT_EQ(a.PathArchivioFascole, archivio);
    EXPECT_FALSE(a.CollegatoContabilita);
    EXPECT_EQ(a.PathArchivioContabile, "");
    EXPECT_EQ(a.MacchinaLocale, "PCTEST");
    EXPECT_EQ(a.MacchinaArchivioDitte, "PCTEST");
    EXPECT_EQ(a.RevisioneArchivio, "030104");
    EXPECT_EQ(a.FormatoImporto, "###,##0.00");
    EXPECT_EQ(a.FormatoImportoEsteso, "#,###,##0.00");
    EXPECT_EQ(ParametriFattura().RigaTestata1, "Studio Rossi");
}

// At the first run Escape in the parameters dialog drops nothing: the dialog stays open and
// CONTINUA stores what was typed before it.
TEST_F(StartUp, EscapeInTheFirstParametersDialogDropsNothing) {
    archivioConParametri();
    // Emptying the table leaves a valid archive with no parameters, which takes the first-run path
    // without the set-up dialog.
    db::Database::open(pathArchivio().toStdString())->execute("delete from AmbienteFascola");
    scriviIni(iniNonCollegato());
    ScriptedMessages box;
    ModalHelper modal;
    box.expectMessage(Answer::Ok, PrimaEsecuzione, TitoloPrimaEsecuzione);
    modal.onNextModal([](QWidget* w) {
        auto* dialogo = qobject_cast<FrmParametriFattura*>(w);
        ASSERT_NE(dialogo, nullptr);
        QTest::keyClicks(dialogo->TxtRigaTestata1, "Studio Rossi");
        // Escape goes first to the line edit, then to the dialog itself. Neither clears the text
        // or closes the dialog.
        QTest::keyClick(dialogo->TxtRigaTestata1, Qt::Key_Escape);
        QTest::keyClick(dialogo, Qt::Key_Escape);
        // If the dialog had closed, this ASSERT returns from the handler and CONTINUA is never
        // clicked, so the row count below fails.
        ASSERT_TRUE(dialogo->isVisible());
        QTest::mouseClick(dialogo->CmdContinua, Qt::LeftButton);
    });
    DefinizioneValoriDefault();
    EXPECT_EQ(righeParametri(pathArchivio()), 1);
    EXPECT_EQ(db::Database::open(pathArchivio().toStdString())->scalar("select rigatestata1 from AmbienteFascola").toText(),
              "Studio Rossi");
    EXPECT_EQ(ParametriFattura().RigaTestata1, "Studio Rossi");
}

TEST_F(StartUp, AFileWithoutItsVersionLineIsRewrittenWithFourLines) {
    struct Caso {
        QStringList righe;
        QStringList riscritte;
    };
    archivioConParametri();
    const QString v = VersioneDelProgramma();
    // Three lines with no version; an older version followed by two extra lines, which the rewrite
    // drops; a version line that is not a version.
    const Caso casi[] = {
        {{pathArchivio(), "NO", "NO"}, {pathArchivio(), "NO", "NO", v}},
        {{pathArchivio(), "NO", "NO", "0.9.9", "quinta", "sesta"}, {pathArchivio(), "NO", "NO", v}},
        // A version line that is no version is read as none, not as a newer program's.
        {{pathArchivio(), "NO", "NO", "zz"}, {pathArchivio(), "NO", "NO", v}},
    };
    // Each case writes its own file first, so the outcome does not depend on the previous case.
    for (const Caso& c : casi) {
        ScriptedMessages box;
        scriviIni(c.righe);
        DefinizioneValoriDefault();
        QByteArray atteso;
        // The expected bytes add \r\n after every line, matching what scriviIni writes and
        // leggiIni reads.
        for (const QString& r : c.riscritte) atteso += r.toLocal8Bit() + "\r\n";
        EXPECT_EQ(leggiIni(), atteso);
    }
}

// When the recorded version equals the program's, even the extra fifth line is kept byte for byte:
// the rewrite happens only when the version is missing, older or unreadable.
TEST_F(StartUp, TheSameVersionLeavesTheFileAsItIs) {
    ScriptedMessages box;
    archivioConParametri();
    scriviIni({pathArchivio(), "NO", "NO", VersioneDelProgramma(), "quinta"});
    const QByteArray prima = leggiIni();
    DefinizioneValoriDefault();
    EXPECT_EQ(leggiIni(), prima);
}

TEST_F(StartUp, ANewerRecordedVersionIsRefusedAndTheFileUntouched) {
    ScriptedMessages box;
    archivioConParametri();
    const QString recorded = versioneSuccessiva();
    // An unlinked file whose only anomaly is the newer version, so the refusal below is caused by
    // that alone.
    scriviIni(iniNonCollegato(recorded));
    const QByteArray prima = leggiIni();
    box.expectMessage(Answer::Ok,
                      "ATTENZIONE: è stata ripristinata una versione del programma\r\n"
                      " antecedente a quella che era in esecuzione, per poter\r\n"
                      "eseguire il programma è necessario attivare una versione\r\n"
                      " uguale o successiva alla " + recorded + "\r\n"
                      " Per ora Non è possibile eseguire il programma.",
                      "REVISIONE SOFTWARE ERRATA");

    EXPECT_THROW(DefinizioneValoriDefault(), ProgrammaTerminato);
    EXPECT_EQ(leggiIni(), prima);
    EXPECT_EQ(ParametriFattura().DataFattura, "");  // the parameters were never reached
}

// The text "NO" is compared exactly, with case and trailing spaces, so every other spelling counts
// as a path to a companies list.
TEST_F(StartUp, OnlyTheExactTextNOUnlinks) {
    archivioConParametri();
    {
        ScriptedMessages box;
        scriviIni(iniNonCollegato());
        DefinizioneValoriDefault();
        EXPECT_FALSE(AmbienteLavoro().CollegatoContabilita);
    }
    for (const QString ditte : {"no", "No", "NO "}) {
        ScriptedMessages box;
        scriviIni({pathArchivio(), ditte, "NO", VersioneDelProgramma()});
        // Linked: the start-up goes looking for that companies list and fails to open it; then
        // it tells that list as what it could not read.
        box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        // The second message has the incomplete-start title and names the unreadable list.
        box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
        DefinizioneValoriDefault();
        ASSERT_EQ(box.asked().size(), 2u);
        EXPECT_TRUE(box.asked()[0].text.contains("Funzione di definizione PathName di Zolpa"));
        // The list is quoted as it stands in the file; for "NO " the trailing space is inside the
        // quotes.
        EXPECT_TRUE(box.asked()[1].text.contains("l'archivio delle ditte della contabilità \"" + ditte + "\""));
        EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita) << ditte.toStdString();
        // Kept untrimmed, exactly as read.
        EXPECT_EQ(AmbienteLavoro().PathArchivioDitte, ditte);
    }
}

// The comma in the name must not split the line: the whole path is the archive.
TEST_F(StartUp, APathWithACommaIsReadWhole) {
    ScriptedMessages box;
    const QString archivio = cartella.file("dati,2004.mdb");
    scriviIni({archivio, "NO", "NO", VersioneDelProgramma()});
    // The archive is missing: it is created there, and being new it has no parameters yet.
    ModalHelper modal;
    box.expectMessage(Answer::Ok, PrimaEsecuzione, TitoloPrimaEsecuzione);
    // Accepting the defaults stores the single parameters row checked below.
    modal.onNextModal(continua);
    DefinizioneValoriDefault();
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, archivio);
    EXPECT_EQ(AmbienteLavoro().PathArchivioDitte, "NO");
    EXPECT_EQ(righeParametri(archivio), 1);
}

// Closing the dialog with reject keeps the defaults in memory only. No row is stored, so the
// second turn meets the first-run message and dialog again.
TEST_F(StartUp, AClosedParametersDialogLeavesTheDefaultsAndComesBackAtTheNextRun) {
    archivioConParametri();
    db::Database::open(pathArchivio().toStdString())->execute("delete from AmbienteFascola");
    scriviIni(iniNonCollegato());
    for (int giro = 0; giro < 2; ++giro) {
        ScriptedMessages box;
        ModalHelper modal;
        box.expectMessage(Answer::Ok, PrimaEsecuzione, TitoloPrimaEsecuzione);
        modal.onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        // Set to a non-default value before the call, so the "20" below proves the routine reset
        // it rather than left it alone.
        ParametriFattura().RitAccPerc = "99";
        DefinizioneValoriDefault();
        EXPECT_EQ(ParametriFattura().RitAccPerc, "20");
        EXPECT_EQ(ParametriFattura().CriterioBollo, "4");
        EXPECT_TRUE(ParametriFattura().DettaglioFascola);
        // Still no row after either turn, which is why the next run asks again.
        EXPECT_EQ(righeParametri(pathArchivio()), 0);
    }
}

TEST_F(StartUp, EveryRunReadsTheRowAfreshAndForgetsTheDocumentInProgress) {
    ScriptedMessages box;
    // A stored ritaccperc of 4 differs from the default of 20, so the second run visibly takes the
    // stored value.
    archivioConParametri({{"nota1", "Pagamento a vista"}, {"ritaccperc", "4"}});
    scriviIni(iniNonCollegato());
    DefinizioneValoriDefault();
    ParametriFatturaRec& p = ParametriFattura();
    // These mimic an invoice in progress. The second run must drop them in favour of today's date,
    // empty number and letter, and the stored row.
    p.DataFattura = "01/01/2000";
    p.NumeroDocumento = "12";
    p.LetteraDocumento = "F";
    p.RitAccPerc = "10";
    NoteFattura().Nota1 = "solo per questa fattura";

    DefinizioneValoriDefault();
    EXPECT_EQ(p.DataFattura, oggi());
    EXPECT_EQ(p.NumeroDocumento, "");
    EXPECT_EQ(p.LetteraDocumento, "");
    EXPECT_EQ(p.RitAccPerc, "4");
    EXPECT_EQ(NoteFattura().Nota1, "Pagamento a vista");
}

// An archive removed since the last run, or an empty file in its place (what a creation stopped
// between reserving the archive's name and renaming the archive onto it leaves, where names are
// taken by a reservation): no archive, and the start makes a new one without a word of error.
TEST_F(StartUp, AnArchiveRemovedSinceTheLastRunIsCreatedAgain) {
    // Two turns: the archive file deleted, and a zero-byte file left in its place. Both must be
    // handled as no archive at all.
    for (const bool fileVuoto : {false, true}) {
        SCOPED_TRACE(fileVuoto ? "an empty file in its place" : "removed");
        ScriptedMessages box;
        archivioConParametri();
        scriviIni(iniNonCollegato());
        DefinizioneValoriDefault();
        // The session is closed before the file goes, and again at the end of the turn, so each
        // turn starts with no session open.
        ChiudiSessione();
        ASSERT_TRUE(QFile::remove(pathArchivio()));
        if (fileVuoto) writeFile(pathArchivio(), "");

        ModalHelper modal;
        box.expectMessage(Answer::Ok, PrimaEsecuzione, TitoloPrimaEsecuzione);
        modal.onNextModal(continua);
        DefinizioneValoriDefault();
        // No expected message is left unshown: the first-run message really appeared.
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(righeParametri(pathArchivio()), 1);
        ChiudiSessione();
        // Removed so the next turn's archivioConParametri starts from no file.
        QFile::remove(pathArchivio());
    }
}

namespace {

const QString TitoloArchivio = "ARCHIVIO DELLE FASCOLE";

// Builds the expected text, e.g. archive "/a.mdb" with reason "è una cartella, non un file" gives
// "Non è possibile aprire né creare l'archivio delle fascole \"/a.mdb\": è una cartella, non un
// file.\r\nIndicare l'archivio su cui lavorare.".
QString archivioInutilizzabile(const QString& archivio, const QString& motivo) {
    return "Non è possibile aprire né creare l'archivio delle fascole \"" + archivio + "\": " + motivo +
           ".\r\nIndicare l'archivio su cui lavorare.";
}

// The set-up dialog offered on the configuration in force.
FrmFascolaINI* dialogoAmbiente(QWidget* w) {
    // EXPECT rather than ASSERT because the function returns a value; callers ASSERT on the result
    // before using it.
    auto* dialogo = qobject_cast<FrmFascolaINI*>(w);
    EXPECT_NE(dialogo, nullptr);
    return dialogo;
}

}  // namespace

// Fascola.ini, written before or naming a share not connected, names an archive that can be
// neither opened nor created: one message says which and why, the set-up dialog follows on the
// configuration in force, and given up the program ends as a first run given up does, with
// no error box, no folder made and the file as it was.
TEST_F(StartUp, AnArchiveThatCanBeNeitherOpenedNorCreatedIsToldAndGivingUpTheSetUpEndsTheProgram) {
    RadiceCondivisioni montaggio(cartella.file("rete"));
    const QString unaCartella = cartella.file("cartella.mdb");
    QDir().mkpath(unaCartella);
    const QString testo = cartella.file("note.mdb");
    writeFile(testo, "non sono un archivio");
    const QString altroArchivio = cartella.file("ditte.mdb");
    // A real database that holds only an unrelated table: it opens, but it is not an invoicing
    // archive.
    db::Database::create(altroArchivio.toStdString())->execute("create table ditte (acronimo text)");
    const QString solaLettura = cartella.file("sola_lettura");
    QDir().mkpath(solaLettura);
    const QString fatture = cartella.file("fatture") + "/";
    struct Caso {
        QString archivio;
        QString motivo;
        bool cartellaSolaLettura = false;
        // Only the network case gives a companies path, so the dialog's linked fields are checked
        // both filled and empty.
        QString ditte = "NO";
    };
    // Each case names the archive and the reason the message must give for refusing it.
    const Caso casi[] = {
        {"/nonexistent_dir/arch.mdb", "la cartella \"/nonexistent_dir\" non esiste o non è raggiungibile"},
        {cartella.file("manca/fascole.mdb"),
         "la cartella \"" + cartella.file("manca") + "\" non esiste o non è raggiungibile"},
        {"\\\\SERVER\\dati\\fascole.mdb", "la cartella di rete \"\\\\SERVER\\dati\" non è raggiungibile", false,
         "\\\\SERVER\\contab\\ditte.mdb"},
        {unaCartella, "è una cartella, non un file"},
        {testo, "il file non è un archivio delle fascole"},
        {altroArchivio, "il file non è un archivio delle fascole"},
        {solaLettura + "/fascole.mdb", "nella cartella \"" + solaLettura + "\" non si può scrivere", true},
    };
    for (const Caso& c : casi) {
        scriviIni({c.archivio, c.ditte, fatture, VersioneDelProgramma()});
        const QByteArray prima = leggiIni();
        // Constructed only for the read-only case and destroyed at the end of its turn, so later
        // turns run on the folder as made.
        std::optional<CartellaSolaLettura> guardia;
        if (c.cartellaSolaLettura) guardia.emplace(solaLettura);
        ScriptedMessages box;
        ModalHelper modal;
        box.expectMessage(Answer::Ok, archivioInutilizzabile(c.archivio, c.motivo), TitoloArchivio);
        modal.onNextModal([&](QWidget* w) {
            FrmFascolaINI* dialogo = dialogoAmbiente(w);
            ASSERT_NE(dialogo, nullptr);
            // The configuration in force, to be mended.
            EXPECT_EQ(dialogo->TxtFascola->text(), c.archivio);
            // The companies line drives three widgets: the check box, the enabled frame and the
            // path field, which stays empty when the line is "NO".
            EXPECT_EQ(dialogo->ChkZolpa->isChecked(), c.ditte != "NO");
            EXPECT_EQ(dialogo->FramZolpa->isEnabled(), c.ditte != "NO");
            EXPECT_EQ(dialogo->TxtCasaZolpa->text(), c.ditte != "NO" ? c.ditte : QString());
            EXPECT_EQ(dialogo->TxtFatture->text(), fatture);
            QTest::mouseClick(dialogo->CmdRinuncia, Qt::LeftButton);
        });
        box.expectMessage(Answer::Ok, "Non è possibile procedere senza inizializzazione");

        EXPECT_THROW(DefinizioneValoriDefault(), ProgrammaTerminato) << c.archivio.toStdString();
        // Exactly two messages, the reason and the give-up notice, both shown; and the file is
        // unchanged.
        EXPECT_EQ(box.pending(), 0) << c.archivio.toStdString();
        EXPECT_EQ(box.asked().size(), 2u) << c.archivio.toStdString();
        EXPECT_EQ(leggiIni(), prima);
    }
    // No attempt created a folder: not the missing one, not the absolute path, and nothing inside
    // the read-only folder.
    EXPECT_FALSE(QFileInfo::exists(cartella.file("manca")));
    EXPECT_FALSE(QFileInfo::exists("/nonexistent_dir"));
    EXPECT_TRUE(QDir(solaLettura).isEmpty());
}

// An archive that has lost its revision table (dropped through the SQL console) is still the
// program's: the revision check fails through the error handler, and whichever way it is
// answered the start goes on with that archive, its parameters read, without the set-up
// dialog. The table is not made again: the next start asks again.
TEST_F(StartUp, AnArchiveWithoutItsRevisionTableGoesToTheErrorHandlerAndTheStartGoesOn) {
    // Both answers to the error handler must lead to the same outcome.
    for (const Answer risposta : {Answer::Ignore, Answer::Abort}) {
        SCOPED_TRACE(int(risposta));
        // The records are reset at each turn, and the start folder is set back to the test folder
        // after the reset.
        RipristinaAmbiente();
        AmbienteLavoro().CartellaAvvio = cartella.path();
        // A different file per answer, so the second turn does not meet the archive of the first.
        const QString archivio = cartella.file(QString("senza_revisione_%1.mdb").arg(int(risposta)));
        {
            // Scoped so this handle is destroyed before the routine opens the same file.
            fixtures::CaseFileArchive fascole(archivio);
            fascole.setParameters({{"rigatestata1", "Studio Rossi"}});
            fascole.db().execute("DROP TABLE Revisione");
        }
        scriviIni({archivio, "NO", "NO", VersioneDelProgramma()});
        ScriptedMessages box;
        ModalHelper modal;  // no dialog expected: one left open fails the test
        // The only message expected. With no dialog handler queued, the routine must not offer the
        // set-up dialog.
        box.expectMessage(risposta, std::nullopt, "GESTIONE DEGLI ERRORI");

        DefinizioneValoriDefault();

        ASSERT_EQ(box.asked().size(), 1u);
        // The newlines on both sides pin the text to a whole line of the handler's report.
        EXPECT_TRUE(box.asked()[0].text.contains("\nFunzione: Sub di di verifica revisione db Fascola\n"))
            << box.asked()[0].text.toStdString();
        EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, archivio);
        EXPECT_EQ(ParametriFattura().RigaTestata1, "Studio Rossi");
        EXPECT_EQ(leggiIni(), (archivio + "\r\nNO\r\nNO\r\n" + VersioneDelProgramma() + "\r\n").toLocal8Bit());
        // The routine does not recreate the dropped table, so the next start meets the same
        // question.
        EXPECT_FALSE(db::Database::open(archivio.toStdString())->tableExists("Revisione"));
        // The archive was read: the lost table is no piece of the configuration missing.
        EXPECT_TRUE(AvvioCompleto());
    }
}

// The office puts the table back through the SQL console, one statement at a time: the next
// start finds the archive's revision and asks nothing.
TEST_F(StartUp, ARevisionTablePutBackThroughTheSqlConsoleEndsTheQuestion) {
    archivioConParametri();
    db::Database::open(pathArchivio().toStdString())->execute("DROP TABLE Revisione");
    scriviIni(iniNonCollegato());
    ScriptedMessages box;
    box.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");
    DefinizioneValoriDefault();

    FrmComandoSql console;
    // Each statement runs separately through the console and is answered by its own success
    // message.
    for (const char* istruzione :
         {"CREATE TABLE \"Revisione\" (\"revisione\" TEXT COLLATE NOCASE CONSTRAINT \"len_revisione\" "
          "CHECK(length(\"revisione\") <= 6) CONSTRAINT \"nonempty_revisione\" CHECK(\"revisione\" <> ''))",
          "INSERT INTO Revisione (revisione) VALUES ('030104')"}) {
        // Replaces the console text, so each click runs one statement only.
        console.TxtComandoSql->setPlainText(istruzione);
        box.expectMessage(Answer::Ok, "Il comando è stato eseguito con successo");
        QTest::mouseClick(console.CmdEsegui, Qt::LeftButton);
    }
    DefinizioneValoriDefault();
    EXPECT_EQ(box.pending(), 0);
    // Three messages in all: the error handler of the first run and the two successes. The second
    // run asked nothing.
    EXPECT_EQ(box.asked().size(), 3u);
}

// Confirmed with another archive, the new Fascola.ini replaces the old one and the start-up
// goes on with it: a new archive is created and asks for its parameters.
TEST_F(StartUp, AnotherArchiveNamedInTheSetUpReplacesTheFileAndTheStartUpGoesOnWithIt) {
    const QString perso = cartella.file("manca/fascole.mdb");
    const QString nuovo = cartella.file("nuovo.mdb");
    const QString fatture = cartella.file("fatture") + "/";
    QDir().mkpath(fatture);
    // The third line names a real invoices folder, so the rewrite can be seen to keep it.
    scriviIni({perso, "NO", fatture, VersioneDelProgramma()});
    ScriptedMessages box;
    ModalHelper modal;
    box.expectMessage(Answer::Ok,
                      archivioInutilizzabile(perso, "la cartella \"" + cartella.file("manca") +
                                                        "\" non esiste o non è raggiungibile"),
                      TitoloArchivio);
    modal.onNextModal([&](QWidget* w) {
        FrmFascolaINI* dialogo = dialogoAmbiente(w);
        ASSERT_NE(dialogo, nullptr);
        // Cleared first, because the field opens holding the refused path.
        dialogo->TxtFascola->clear();
        QTest::keyClicks(dialogo->TxtFascola, nuovo);
        QTest::mouseClick(dialogo->CmdConferma, Qt::LeftButton);
    });
    box.expectMessage(Answer::Ok, PrimaEsecuzione, TitoloPrimaEsecuzione);
    modal.onNextModal(continua);

    DefinizioneValoriDefault();
    EXPECT_EQ(box.pending(), 0);
    // Only the archive line changes: the companies line and the invoices folder are kept, and the
    // version is the program's.
    EXPECT_EQ(leggiIni(), (nuovo + "\r\nNO\r\n" + fatture + "\r\n" + VersioneDelProgramma() + "\r\n").toLocal8Bit());
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, nuovo);
    EXPECT_EQ(AmbienteLavoro().CartellaFatture, fatture);
    EXPECT_EQ(righeParametri(nuovo), 1);
    // The archive in use for the session is the newly named one.
    EXPECT_EQ(ArchivioInUso()->path(), nuovo.toStdString());
    EXPECT_FALSE(QFileInfo::exists(cartella.file("manca")));
}

// The same at a later run (the catalogue opened, the linking dialog confirmed) when the
// archive's folder has gone meanwhile: the program does not go on without an archive, and
// naming an existing one takes it up with its parameters.
TEST_F(StartUp, ALaterRunOnAnArchiveWhoseFolderHasGoneOffersTheSetUpToo) {
    const QString dati = cartella.file("dati");
    QDir().mkpath(dati);
    const QString archivio = dati + "/fascole.mdb";
    // Two archives with different stored values (4 here, 7 at pathArchivio), so the value read
    // shows which archive was taken up.
    fixtures::CaseFileArchive(archivio).setParameters({{"ritaccperc", "4"}});
    archivioConParametri({{"ritaccperc", "7"}});
    scriviIni({archivio, "NO", "NO", VersioneDelProgramma()});
    {
        ScriptedMessages box;
        DefinizioneValoriDefault();
        EXPECT_EQ(ParametriFattura().RitAccPerc, "4");
    }
    // The session is closed before the folder is deleted, so the next run has to open the archive
    // again.
    ChiudiSessione();
    ASSERT_TRUE(QDir(dati).removeRecursively());

    ScriptedMessages box;
    ModalHelper modal;
    box.expectMessage(Answer::Ok,
                      archivioInutilizzabile(archivio,
                                             "la cartella \"" + dati + "\" non esiste o non è raggiungibile"),
                      TitoloArchivio);
    modal.onNextModal([&](QWidget* w) {
        FrmFascolaINI* dialogo = dialogoAmbiente(w);
        ASSERT_NE(dialogo, nullptr);
        dialogo->TxtFascola->setText(pathArchivio());
        QTest::mouseClick(dialogo->CmdConferma, Qt::LeftButton);
    });
    DefinizioneValoriDefault();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, pathArchivio());
    // 7 is the value stored in the archive named in the dialog, so its parameters were read.
    EXPECT_EQ(ParametriFattura().RitAccPerc, "7");
    EXPECT_FALSE(QFileInfo::exists(dati));
}

// A file of a newer program is refused as ever, whatever archive it names: the set-up dialog
// is no way round the refusal.
TEST_F(StartUp, ANewerRecordedVersionIsRefusedBeforeAnotherArchiveIsOffered) {
    // The version check comes before any archive check: there is one message only, and no archive
    // message or set-up dialog.
    scriviIni({cartella.file("manca/fascole.mdb"), "NO", "NO", versioneSuccessiva()});
    const QByteArray prima = leggiIni();
    ScriptedMessages box;
    box.expectMessage(Answer::Ok, std::nullopt, "REVISIONE SOFTWARE ERRATA");
    EXPECT_THROW(DefinizioneValoriDefault(), ProgrammaTerminato);
    EXPECT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(leggiIni(), prima);
}

namespace {

// A linked installation: the sample company ROSSI with its 2004 archive.
class LinkedStartUp : public StartUp {
protected:
    // Built on the base fixture's folder, which already exists because the base is constructed
    // before this member.
    LinkedStartUp() : contab(cartella.path()) { contab.creaCampione(); }

    // A linked file names the sample companies list on its second line; an unlinked one has "NO".
    void configura(bool collegato, const fixtures::Fields& campi) {
        archivioConParametri(campi);
        scriviIni({pathArchivio(), collegato ? contab.pathDitte() : QString("NO"), "NO", VersioneDelProgramma()});
    }

    AccountingFixture contab;
};

// Every column with a non-default value, so each field read can be told apart from its default.
const fixtures::Fields RigaCompleta = {
    {"dettagliofascola", false}, {"registrazione", true}, {"ditta", "ROSSI"}, {"esercizio", "2004"},
    {"registroiva", "V"},        {"numerazioneautomatica", true}, {"bollo", true},
    {"importobollo", "1,81"},    {"sogliabollo", "77,47"},  {"criteriobollo", "2"},
    {"ritenutaacconto", true},   {"ritaccperc", "4"},       {"rapercimponibile", "50"},
    {"criteriora", "1"},         {"altreritenute", true},   {"altreritperc", "2"},
    {"altreritpercimponibile", "60"}, {"altreritcriterio", "2"}, {"altrerittesto", "Enasarco"},
    {"memorizzafattura", true},  {"anteprimastampa", true}, {"rigatestata1", "Studio"},
    {"rigatestata6", "Sesta"},   {"nota1", "N1"},           {"nota4", "N4"},
};

// The row with some of its columns changed.
fixtures::Fields con(fixtures::Fields campi, const fixtures::Fields& modifiche) {
    // Works on the copy taken by value. Only names already in the row are changed; others are
    // ignored, not added. E.g. {{"ditta", nullptr}} gives the full row with a Null company.
    for (const auto& [nome, valore] : modifiche)
        for (auto& campo : campi)
            if (campo.first == nome) campo.second = valore;
    return campi;
}

}  // namespace

TEST_F(LinkedStartUp, ALinkedRowIsTakenAsStored) {
    ScriptedMessages box;
    // Linked, with company ROSSI, year 2004 and register V, which the sample installation holds.
    configura(true, RigaCompleta);
    DefinizioneValoriDefault();

    const ParametriFatturaRec& p = ParametriFattura();
    EXPECT_FALSE(p.DettaglioFascola);
    EXPECT_TRUE(p.Registrazione);
    EXPECT_EQ(p.Ditta, "ROSSI");
    EXPECT_EQ(p.Esercizio, "2004");
    EXPECT_EQ(p.RegistroIva, "V");
    EXPECT_TRUE(p.NumerazioneAutomatica);
    EXPECT_TRUE(p.Bollo);
    EXPECT_EQ(p.ImportoBollo, "1,81");
    EXPECT_EQ(p.SogliaBollo, "77,47");
    EXPECT_EQ(p.CriterioBollo, "2");
    EXPECT_TRUE(p.RitenutaAcconto);
    EXPECT_EQ(p.RitAccPerc, "4");
    EXPECT_EQ(p.RAPercImponibile, "50");
    EXPECT_EQ(p.CriterioRA, "1");
    EXPECT_TRUE(p.AltreRitenute);
    EXPECT_EQ(p.AltreRitPerc, "2");
    EXPECT_EQ(p.AltreRitPercImponibile, "60");
    EXPECT_EQ(p.AltreRitCriterio, "2");
    EXPECT_EQ(p.AltreRitTesto, "Enasarco");
    EXPECT_TRUE(p.MemorizzaFattura);
    EXPECT_TRUE(p.AnteprimaStampa);
    EXPECT_EQ(p.RigaTestata1, "Studio");
    EXPECT_EQ(p.RigaTestata2, "");  // Null gives empty
    EXPECT_EQ(p.RigaTestata6, "Sesta");
    EXPECT_EQ(NoteFattura().Nota1, "N1");
    EXPECT_EQ(NoteFattura().Nota2, "");
    EXPECT_EQ(NoteFattura().Nota4, "N4");
    EXPECT_EQ(p.DataFattura, oggi());

    EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
    // The accounting archive is the one for the row's company and year.
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, contab.pathArchivio("ROSSI", "2004"));
}

TEST_F(LinkedStartUp, WithoutTheLinkOrItsYearAndRegisterTheAccountingFieldsTakeTheirDefaults) {
    struct Caso {
        const char* nome;
        bool collegato;
        fixtures::Fields modifiche;
    };
    // Unlinked, or linked with a Null year or register: in all three the accounting fields take
    // their defaults.
    const Caso casi[] = {
        {"not linked", false, {}},
        {"year Null", true, {{"esercizio", nullptr}}},
        {"register Null", true, {{"registroiva", nullptr}}},
    };
    for (const Caso& c : casi) {
        ScriptedMessages box;
        // Removed so configura creates each turn's archive afresh.
        QFile::remove(pathArchivio());
        configura(c.collegato, con(RigaCompleta, c.modifiche));
        DefinizioneValoriDefault();
        const ParametriFatturaRec& p = ParametriFattura();
        // DettaglioFascola and Registrazione take the opposite of the stored values, and the
        // company, year and register stay empty though the row holds them.
        EXPECT_TRUE(p.DettaglioFascola) << c.nome;
        EXPECT_FALSE(p.Registrazione) << c.nome;
        EXPECT_EQ(p.Ditta, "") << c.nome;
        EXPECT_EQ(p.Esercizio, "") << c.nome;
        EXPECT_EQ(p.RegistroIva, "") << c.nome;
        // The rest of the row is read all the same.
        EXPECT_EQ(p.AltreRitTesto, "Enasarco") << c.nome;
    }
}

TEST_F(LinkedStartUp, NullTextsTakeTheirDefaults) {
    ScriptedMessages box;
    // Only criteriobollo is given, and it is Null. The other text columns are left unset and still
    // come back with their defaults.
    configura(false, {{"criteriobollo", nullptr}});
    DefinizioneValoriDefault();
    const ParametriFatturaRec& p = ParametriFattura();
    EXPECT_EQ(p.CriterioBollo, "4");
    EXPECT_EQ(p.RitAccPerc, "20");
    EXPECT_EQ(p.RAPercImponibile, "100");
    EXPECT_EQ(p.CriterioRA, "3");
    EXPECT_EQ(p.AltreRitPerc, "20");
    EXPECT_EQ(p.AltreRitPercImponibile, "100");
    EXPECT_EQ(p.AltreRitCriterio, "3");
    // These two have no default and come back empty.
    EXPECT_EQ(p.ImportoBollo, "");
    EXPECT_EQ(NoteFattura().Nota3, "");
}

TEST_F(LinkedStartUp, ANullCompanyGoesToTheErrorHandlerWhoseAnswerDecides) {
    // Linked, with the whole row except a Null company.
    configura(true, con(RigaCompleta, {{"ditta", nullptr}}));
    // Whatever the answer, the parameters in force are not the archive's: the start is not
    // whole, and says so once.
    const QString nonLetti = "i parametri di fatturazione dell'archivio delle fascole \"" + pathArchivio() + "\"";
    {
        // Go on: the company keeps what it held and the rest of the row is read.
        ScriptedMessages box;
        // Preset so the check below can show that Ignore leaves the company as it was.
        ParametriFattura().Ditta = "PRIMA";
        box.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");
        box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
        DefinizioneValoriDefault();
        ASSERT_EQ(box.asked().size(), 2u);
        EXPECT_TRUE(box.asked()[0].text.contains("Funzione di definizione valori default Fascola"));
        EXPECT_TRUE(box.asked()[1].text.contains(nonLetti));
        EXPECT_EQ(ParametriFattura().Ditta, "PRIMA");
        EXPECT_EQ(ParametriFattura().Esercizio, "2004");
        EXPECT_EQ(ParametriFattura().AltreRitTesto, "Enasarco");
        // The accounting archive is not looked for under a company that was not read: the
        // office stays linked.
        EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, "");
    }
    {
        // Leave: the routine stops there; nothing after it runs.
        ScriptedMessages box;
        // Reset to an empty record, so fields that the Abort turn does not read stay visibly
        // empty.
        ParametriFattura() = ParametriFatturaRec{};
        // Preset so its survival shows that the accounting lookup did not run after Abort.
        AmbienteLavoro().PathArchivioContabile = "prima";
        box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
        DefinizioneValoriDefault();
        EXPECT_TRUE(box.asked()[1].text.contains(nonLetti));
        EXPECT_EQ(ParametriFattura().Esercizio, "");
        EXPECT_EQ(ParametriFattura().AltreRitTesto, "");
        EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, "prima");
    }
}

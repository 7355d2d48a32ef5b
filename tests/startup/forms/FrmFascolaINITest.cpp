/*
 * Drives the working-environment setup dialog with real mouse and key events. It then checks the
 * INI file it writes, the environment's IniDefinito flag, the dialog's result and the message
 * boxes it raises through a scripted message service. The fixture points the environment at
 * pathIni(), sets the program version and shows one dialog per test. Tests that expect a message
 * queue it before clicking Conferma, then require pending() to be zero, so each queued message was
 * really asked. A written file always has four CRLF-ended lines: the archive path, the companies
 * list or NO, the invoice folder or NO, and the version.
 */
#include "startup/forms/FrmFascolaINI.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "fixtures/CaseFileArchive.h"
#include "platform/db/Database.h"
#include "startup/engine/FileIni.h"
#include "support/CartellaSolaLettura.h"
#include "support/Files.h"
#include "support/ScriptedMessages.h"
#include "startup/engine/Installazione.h"

using ui::Answer;

namespace {

class SetUpDialog : public Installazione {
protected:
    // The form member is built before this body runs, so the dialog's constructor sees the
    // environment before these two assignments; the path and version are read later, when Conferma
    // writes the file.
    SetUpDialog() {
        AmbienteLavoro().PathFileIni = pathIni();
        // This is the value that every accepted confirmation writes as the fourth line.
        AmbienteLavoro().VersioneProgramma = "3.1.4";
        // Showing the form and making it the active window lets QApplication::focusWidget report
        // where the dialog moves the focus after a refusal, which several tests check.
        form.show();
        QApplication::setActiveWindow(&form);
    }

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The box is given the focus before the keys arrive, as it would be for a user typing into it.
    void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    FrmFascolaINI form;
};

}  // namespace

TEST_F(SetUpDialog, OpensCentredWithTheLinkOffAndItsFrameClosed) {
    EXPECT_EQ(form.windowTitle(), "DEFINIZIONE AMBIENTE LAVORO");
    // The link starts unticked and its frame disabled, so the companies box cannot be typed into
    // until ChkZolpa is clicked.
    EXPECT_FALSE(form.ChkZolpa->isChecked());
    EXPECT_FALSE(form.FramZolpa->isEnabled());
    for (QLineEdit* box : {form.TxtFascola, form.TxtCasaZolpa, form.TxtFatture}) EXPECT_TRUE(box->text().isEmpty());
    // The controls are looked up by object name, so renaming one in the form breaks this check.
    for (const char* nome : {"Label1", "TxtFascola", "CmdSfoglia1", "ChkZolpa", "FramZolpa", "TxtCasaZolpa",
                             "CmdCasaZolpa", "TxtFatture", "CmdSfoglia3", "CmdConferma", "CmdRinuncia"})
        EXPECT_NE(form.findChild<QWidget*>(nome), nullptr) << nome;
}

TEST_F(SetUpDialog, ConfirmWritesTheFourLinesWithNoForTheMissingParts) {
    ScriptedMessages box;
    // The archive's folder is made first, so no creation question is asked and box.asked() must
    // stay empty.
    QDir().mkpath(cartella.file("dati,2004"));
    const QString archivio = cartella.file("dati,2004") + "\\fascole.mdb";
    type(form.TxtFascola, archivio);
    click(form.CmdConferma);
    // Worked case: with only the archive typed, the file holds the archive path, NO, NO and 3.1.4,
    // each line followed by CRLF, in the local 8-bit encoding.
    EXPECT_EQ(leggiIni(), (archivio + "\r\nNO\r\nNO\r\n3.1.4\r\n").toLocal8Bit());
    EXPECT_TRUE(AmbienteLavoro().IniDefinito);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(box.asked().empty());
}

TEST_F(SetUpDialog, ConfirmWritesTheCompaniesListAndInvoiceFolderAsTyped) {
    ScriptedMessages box;
    const QString ditte = cartella.file("ditte.mdb");
    // Opening a temporary QFile for writing creates an empty file, so the companies list exists
    // when the dialog checks it.
    QFile(ditte).open(QIODevice::WriteOnly);
    // The blanks around the archive name are kept in the written line, so the path is not trimmed.
    type(form.TxtFascola, " archivio.mdb ");
    // The link is ticked before typing, because TxtCasaZolpa sits in the frame that the tick
    // enables.
    click(form.ChkZolpa);
    type(form.TxtCasaZolpa, ditte);
    const QString fatture = cartella.file("fatture") + "/";
    QDir().mkpath(fatture);
    // The trailing slash typed here reappears unchanged in the third line.
    type(form.TxtFatture, fatture);
    click(form.CmdConferma);
    EXPECT_EQ(leggiIni(), (" archivio.mdb \r\n" + ditte + "\r\n" + fatture + "\r\n3.1.4\r\n").toLocal8Bit());
    EXPECT_TRUE(box.asked().empty());
}

// A missing invoice folder is offered for creation: a relative one in the working folder. One
// the user will not have created, or that cannot be created, keeps the dialog open and
// writes nothing.
TEST_F(SetUpDialog, AMissingInvoiceFolderIsCreatedOnlyWhenTheUserAgrees) {
    const QString titolo = "INIZIALIZZAZIONE FASCOLE";
    const QString unFile = cartella.file("un_file");
    QFile(unFile).open(QIODevice::WriteOnly);
    struct Caso {
        QString cartella;
        Answer risposta;
        QString rifiuto;  // the message after the question; "" when the folder is taken
    };
    // Case one, the relative folder "copie" answered No, ends at the question. Case two, a folder
    // under a plain file answered Yes, fails to be made and is followed by an Ok message with the
    // reason.
    const Caso casi[] = {
        {"copie", Answer::No, ""},
        {unFile + "/sotto", Answer::Yes, "Non è possibile creare la cartella delle fatture \"" + unFile + "/sotto\"" +
                                             ": indicare una cartella esistente o che si possa creare"},
    };
    // A single scripted service serves every case; each case queues its messages in the order the
    // dialog must ask them.
    ScriptedMessages box;
    for (const Caso& c : casi) {
        // A fresh dialog per case keeps one case's typed text and focus out of the next.
        FrmFascolaINI f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.TxtFascola->setText("a.mdb");
        f.TxtFatture->setText(c.cartella);
        box.expectMessage(c.risposta,
                          "La cartella delle fatture \"" + c.cartella + "\" non esiste. Si vuole crearla?", titolo);
        if (!c.rifiuto.isEmpty()) box.expectMessage(Answer::Ok, c.rifiuto, titolo);
        click(f.CmdConferma);
        EXPECT_EQ(box.pending(), 0) << c.cartella.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f.TxtFatture) << c.cartella.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(QFile::exists(pathIni()));
    }
    // The refusal in case one means the relative folder was never made in the working folder.
    EXPECT_FALSE(QFile::exists(cartella.file("copie")));
    // A file in place of the folder is no folder.
    form.TxtFascola->setText("a.mdb");
    form.TxtFatture->setText(unFile);
    // A path naming an existing file is refused at once, with no creation question.
    box.expectMessage(Answer::Ok,
                      "Il percorso \"" + unFile + "\" non è una cartella: indicare la cartella delle fatture", titolo);
    click(form.CmdConferma);
    EXPECT_FALSE(QFile::exists(pathIni()));

    // A relative path with a trailing slash is made, nested folders included, and is stored
    // exactly as typed.
    form.TxtFatture->setText("copie/2026/");
    box.expectMessage(Answer::Yes, "La cartella delle fatture \"copie/2026/\" non esiste. Si vuole crearla?", titolo);
    click(form.CmdConferma);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(QFileInfo(cartella.file("copie/2026")).isDir());
    EXPECT_EQ(leggiIni(), QByteArray("a.mdb\r\nNO\r\ncopie/2026/\r\n3.1.4\r\n"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The archive's folder is treated as the invoice folder is: a missing one is offered for
// creation; not wanted, the dialog stays open and writes nothing; made, the dialog goes on.
TEST_F(SetUpDialog, AnArchiveInAMissingFolderIsTakenOnlyOnceTheUserHasTheFolderMade) {
    const QString titolo = "INIZIALIZZAZIONE FASCOLE";
    const QString cartellaArchivio = cartella.file("dati/2026");
    const QString archivio = cartellaArchivio + "/fascole.mdb";
    const QString domanda =
        "La cartella \"" + cartellaArchivio + "\" dell'archivio delle fascole non esiste. Si vuole crearla?";
    ScriptedMessages box;
    type(form.TxtFascola, archivio);
    // The first answer is No. The same dialog is confirmed again below with Yes, showing that a
    // refusal leaves it usable.
    box.expectMessage(Answer::No, domanda, titolo);
    click(form.CmdConferma);
    EXPECT_EQ(box.pending(), 0);
    // Exactly one box was shown, and it was a Yes/No question with the question icon.
    ASSERT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(box.asked()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(box.asked()[0].icon, ui::Icon::Question);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.TxtFascola);
    EXPECT_FALSE(QFile::exists(pathIni()));
    EXPECT_FALSE(AmbienteLavoro().IniDefinito);
    // Not even the parent folder "dati" was made after the No.
    EXPECT_FALSE(QFileInfo::exists(cartella.file("dati")));

    box.expectMessage(Answer::Yes, domanda, titolo);
    click(form.CmdConferma);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(QFileInfo(cartellaArchivio).isDir());
    EXPECT_EQ(leggiIni(), (archivio + "\r\nNO\r\nNO\r\n3.1.4\r\n").toLocal8Bit());
    EXPECT_TRUE(AmbienteLavoro().IniDefinito);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A path where the start-up could neither open nor create the archive is refused with the
// reason: the dialog stays open on the archive box and the configuration in force is kept.
TEST_F(SetUpDialog, AnArchiveThatCanBeNeitherOpenedNorCreatedIsRefusedAndTheFileKept) {
    const QString titolo = "INIZIALIZZAZIONE FASCOLE";
    const QString unFile = cartella.file("un_file");
    writeFile(unFile, "testo");
    const QString unaCartella = cartella.file("cartella.mdb");
    QDir().mkpath(unaCartella);
    const QString testo = cartella.file("note.mdb");
    writeFile(testo, "non sono un archivio");
    const QString altroArchivio = cartella.file("ditte.mdb");
    // A real database holding some other table opens fine but is still refused, because it is not
    // the case-file archive.
    db::Database::create(altroArchivio.toStdString())->execute("create table ditte (acronimo text)");
    const QString solaLettura = cartella.file("sola_lettura");
    QDir().mkpath(solaLettura);
    struct Caso {
        QString archivio;
        QString motivo;
        bool cartellaSolaLettura = false;
    };
    // The five ways to refuse are: a path under a file, a folder named like the archive, a text
    // file, another program's database, and a read-only folder.
    const Caso casi[] = {
        {unFile + "/sotto/fascole.mdb", "\"" + unFile + "\" è un file, non una cartella"},
        {unaCartella, "è una cartella, non un file"},
        {testo, "il file non è un archivio delle fascole"},
        {altroArchivio, "il file non è un archivio delle fascole"},
        {solaLettura + "/fascole.mdb", "nella cartella \"" + solaLettura + "\" non si può scrivere", true},
    };
    // A previous configuration is written and its bytes kept, to show that each refusal leaves it
    // untouched.
    scriviIni({"vecchio.mdb", "NO", "NO", "1.0.0"});
    const QByteArray prima = leggiIni();
    ScriptedMessages box;
    for (const Caso& c : casi) {
        // The read-only guard exists only in the case that asks for it and is destroyed at the end
        // of that iteration, so the folder is writable again in the following cases.
        std::optional<CartellaSolaLettura> guardia;
        if (c.cartellaSolaLettura) guardia.emplace(solaLettura);
        FrmFascolaINI f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.TxtFascola->setText(c.archivio);
        box.expectMessage(Answer::Ok, "L'archivio delle fascole \"" + c.archivio + "\" non si può usare: " + c.motivo,
                          titolo);
        click(f.CmdConferma);
        EXPECT_EQ(box.pending(), 0) << c.archivio.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f.TxtFascola) << c.archivio.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(AmbienteLavoro().IniDefinito);
        EXPECT_EQ(leggiIni(), prima) << c.archivio.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(unFile + "/sotto"));
    // Nothing was created inside the read-only folder.
    EXPECT_TRUE(QDir(solaLettura).isEmpty());
}

// An archive that has lost only its revision table is the program's: it is taken, and the
// start-up's revision check tells what it lacks.
TEST_F(SetUpDialog, AnArchiveWithoutItsRevisionTableIsTaken) {
    ScriptedMessages box;
    const QString archivio = cartella.file("senza_revisione.mdb");
    // The temporary archive object is destroyed at the end of this statement, before the dialog
    // opens the file with its revision table dropped.
    fixtures::CaseFileArchive(archivio).db().execute("DROP TABLE Revisione");
    type(form.TxtFascola, archivio);
    click(form.CmdConferma);
    EXPECT_EQ(leggiIni(), (archivio + "\r\nNO\r\nNO\r\n3.1.4\r\n").toLocal8Bit());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(box.asked().empty());
}

// An empty file under the archive's name (what a creation stopped between reserving the name and
// renaming the archive onto it leaves, where names are taken by a reservation) is no archive: it
// is taken as the place of a new one, which the start-up then makes.
TEST_F(SetUpDialog, AnEmptyFileUnderTheArchivesNameIsTakenAsTheNewArchivesPlace) {
    ScriptedMessages box;
    const QString archivio = cartella.file("vuoto.mdb");
    // A zero-byte file stands in the archive's place.
    writeFile(archivio, "");
    type(form.TxtFascola, archivio);
    click(form.CmdConferma);
    EXPECT_EQ(leggiIni(), (archivio + "\r\nNO\r\nNO\r\n3.1.4\r\n").toLocal8Bit());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(box.asked().empty());
}

// Enter typed in a box presses no button: no chooser opens (the scripted service would fail on
// one), nothing is written and the dialog stays open on what was typed.
TEST_F(SetUpDialog, EnterInABoxOpensNoChooserAndWritesNothing) {
    // Nothing is scripted, so any message or file chooser opened by Enter would fail the test.
    ScriptedMessages box;
    // The link is ticked so that the companies box is enabled and takes keys.
    click(form.ChkZolpa);
    for (QLineEdit* campo : {form.TxtFascola, form.TxtCasaZolpa, form.TxtFatture}) {
        type(campo, "fascole.mdb");
        // Both Return from the main keyboard and Enter from the keypad are tried in each box.
        QTest::keyClick(campo, Qt::Key_Return);
        QTest::keyClick(campo, Qt::Key_Enter);
    }
    EXPECT_TRUE(box.asked().empty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(QFile::exists(pathIni()));
    EXPECT_EQ(form.TxtFascola->text(), "fascole.mdb");
}

TEST_F(SetUpDialog, EachFailedCheckShowsItsMessageMovesTheFocusAndWritesNothing) {
    struct Caso {
        QString archivio;
        bool collega;
        QString ditte;
        QString messaggio;
        QString titolo;
    };
    ScriptedMessages box;
    // Each case fails one check: an empty archive, a link with no companies list, a missing
    // companies file, or a folder given as the list. The last two come under a different title.
    const Caso casi[] = {
        {"", false, "", "Si deve definire il pathname dell'archivio di lavoro", "INIZIALIZZAZIONE FASCOLE"},
        {"a.mdb", true, "", "Definire il pathname della cartella di lavoro della contabilità",
         "INIZIALIZZAZIONE FASCOLE"},
        {"a.mdb", true, cartella.file("manca.mdb"), "il DB delle ditte della contabilità non è correttamente definito",
         "INIZIALIZZAZIONE PARAMETRI"},
        {"a.mdb", true, cartella.path(), "il DB delle ditte della contabilità non è correttamente definito",
         "INIZIALIZZAZIONE PARAMETRI"},   // a folder is no companies list
    };
    for (const Caso& c : casi) {
        FrmFascolaINI f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.TxtFascola->setText(c.archivio);
        f.ChkZolpa->setChecked(c.collega);
        f.TxtCasaZolpa->setText(c.ditte);
        box.expectMessage(Answer::Ok, c.messaggio, c.titolo);
        click(f.CmdConferma);
        // Focus rule: with no archive the focus goes back to the archive box; every other case
        // here puts it in the companies box.
        EXPECT_EQ(QApplication::focusWidget(), c.archivio.isEmpty() ? f.TxtFascola : f.TxtCasaZolpa) << c.messaggio.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(QFile::exists(pathIni()));
        EXPECT_FALSE(AmbienteLavoro().IniDefinito);
    }
    EXPECT_EQ(box.pending(), 0);
}

TEST_F(SetUpDialog, ClearingTheLinkEmptiesTheCompaniesListAndClosesTheFrame) {
    click(form.ChkZolpa);
    EXPECT_TRUE(form.FramZolpa->isEnabled());
    type(form.TxtCasaZolpa, "/x/ditte.mdb");
    // Unticking the link clears the companies box as well as disabling the frame.
    click(form.ChkZolpa);
    EXPECT_FALSE(form.FramZolpa->isEnabled());
    EXPECT_TRUE(form.TxtCasaZolpa->text().isEmpty());
    // Ticking the link again does not bring the cleared text back.
    click(form.ChkZolpa);
    EXPECT_TRUE(form.TxtCasaZolpa->text().isEmpty());
}

TEST_F(SetUpDialog, BrowseButtonsAskTheirChooserAndKeepTheTextWhenCancelled) {
    ScriptedMessages box;
    click(form.ChkZolpa);
    // Three chooser answers are queued, one for each browse button in click order, each keyed by
    // its expected caption.
    box.expectFile("/dati/fascole.mdb", "Scegliere l'archivio di lavoro a cui collegarsi")
        .expectFile("/contab/ditte.mdb", "Indicare la cartella di lavoro della contabilità Zolpa")
        .expectFile("/fatture/2004/qualsiasi.txt", "Scegliere la cartella di memorizzazione delle fatture");
    click(form.CmdSfoglia1);
    click(form.CmdCasaZolpa);
    click(form.CmdSfoglia3);
    EXPECT_EQ(form.TxtFascola->text(), "/dati/fascole.mdb");
    EXPECT_EQ(form.TxtCasaZolpa->text(), "/contab/ditte.mdb");
    // The invoice chooser returns a file; the box takes that file's folder with a trailing slash,
    // so "/fatture/2004/qualsiasi.txt" becomes "/fatture/2004/".
    EXPECT_EQ(form.TxtFatture->text(), "/fatture/2004/");

    const auto& chiesto = box.asked();
    ASSERT_EQ(chiesto.size(), 3u);
    EXPECT_EQ(chiesto[0].file.filter, "Archivi (*.mdb) |*.mdb|");
    EXPECT_EQ(chiesto[0].file.defaultExtension, ".mdb");
    EXPECT_FALSE(chiesto[0].file.save);
    // The companies chooser's filter has no description before the pattern, unlike the archive
    // chooser's.
    EXPECT_EQ(chiesto[1].file.filter, "(*.mdb) |*.mdb|");
    // The invoice chooser is a save dialog, so a name that does not exist yet can be given.
    EXPECT_TRUE(chiesto[2].file.save);
    EXPECT_EQ(chiesto[2].file.filterIndex, 0);
    // The chooser opens where the box's path lies, else in the start folder.
    EXPECT_EQ(chiesto[0].file.initialPath, cartella.path());

    // A nullopt answer stands for a cancelled chooser.
    box.expectFile(std::nullopt).expectFile(std::nullopt).expectFile(std::nullopt);
    click(form.CmdSfoglia1);
    click(form.CmdCasaZolpa);
    click(form.CmdSfoglia3);
    EXPECT_EQ(form.TxtFascola->text(), "/dati/fascole.mdb");
    EXPECT_EQ(form.TxtCasaZolpa->text(), "/contab/ditte.mdb");
    EXPECT_EQ(form.TxtFatture->text(), "/fatture/2004/");
    // The fourth chooser, the archive one opened a second time, starts in "/dati/", the folder of
    // the path the box now holds.
    EXPECT_EQ(box.asked()[3].file.initialPath, "/dati/");
}

TEST_F(SetUpDialog, ConfirmReplacesAnExistingFileAndGivingUpLeavesItAlone) {
    ScriptedMessages box;
    scriviIni({"vecchio.mdb", "NO", "NO", "1.0.0", "quinta"});
    type(form.TxtFascola, "nuovo.mdb");
    // Giving up leaves the five-line file byte for byte and rejects the dialog, even with new text
    // typed.
    click(form.CmdRinuncia);
    EXPECT_EQ(leggiIni(), QByteArray("vecchio.mdb\r\nNO\r\nNO\r\n1.0.0\r\nquinta\r\n"));
    EXPECT_FALSE(AmbienteLavoro().IniDefinito);
    EXPECT_EQ(form.result(), QDialog::Rejected);

    FrmFascolaINI again;
    again.show();
    again.TxtFascola->setText("nuovo.mdb");
    click(again.CmdConferma);
    // Confirming rewrites the whole file with exactly four lines, so the old fifth line "quinta"
    // is dropped.
    EXPECT_EQ(leggiIni(), QByteArray("nuovo.mdb\r\nNO\r\nNO\r\n3.1.4\r\n"));
}

TEST_F(SetUpDialog, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
    ScriptedMessages box;
    // The INI path lies in a folder that does not exist, so writing the file fails.
    AmbienteLavoro().PathFileIni = cartella.file("manca/Fascola.ini");
    type(form.TxtFascola, "a.mdb");
    // Only the title is checked; std::nullopt leaves the reported error text unchecked.
    box.expectMessage(Answer::Ok, std::nullopt, "INIZIALIZZAZIONE FASCOLE");
    click(form.CmdConferma);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(AmbienteLavoro().IniDefinito);
}

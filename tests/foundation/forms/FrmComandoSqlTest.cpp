/*
 * Checks the dialog that runs one SQL statement typed by the user on the case file archive. Each
 * test makes a new archive in a temporary directory whose fascola table has two rows, both with
 * stato 1, and shows the form. It then enters a statement and presses ESEGUI COMANDO SQL.
 * ScriptedMessages answers each expected message box and records what was shown. A test then
 * checks the messages, the text left in the box and how many rows still have stato 1.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/engine/Ambiente.h"
#include "foundation/forms/FrmComandoSql.h"
#include "foundation/engine/GestioneErrori.h"
#include "platform/db/Database.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

using ui::Answer;

namespace {

const QString Successo = "Il comando è stato eseguito con successo";
const QString TitoloErrori = "GESTIONE DEGLI ERRORI";

// Builds the whole handler text for one error. There are two spaces before the number, then the
// description, the function line and "Nessun suggerimento". For example, 3065 gives a text
// starting "Si è verificato l'errore  3065\n".
QString messaggioErrore(int numero, const QString& descrizione) {
    return "Si è verificato l'errore  " + QString::number(numero) + "\n" + descrizione +
           "\nFunzione: Routine di esecuzione comando SQL\nNessun suggerimento";
}

class FrmComandoSqlTest : public ::testing::Test {
protected:
    // The environment and the wait state are reset before the path is pointed into the temporary
    // directory. The archive is made before the form is shown, so aperte() starts at 2.
    void SetUp() override {
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        AmbienteLavoro().PathArchivioFascole = dir.file("Fascole.mdb");
        auto db = db::Database::create(AmbienteLavoro().PathArchivioFascole.toStdString());
        db->execute("CREATE TABLE fascola (npra TEXT PRIMARY KEY, stato INTEGER)");
        db->execute("INSERT INTO fascola VALUES ('0001', 1), ('0002', 1)");
        form.show();
    }
    void TearDown() override { RipristinaAmbiente(); }

    // Sets the text in one step and clicks the button, with no key typing.
    void esegui(const QString& comando) {
        form.TxtComandoSql->setPlainText(comando);
        QTest::mouseClick(form.CmdEsegui, Qt::LeftButton);
    }

    // Opens its own connection on every call, so it reads only what the form has already written
    // to the file.
    int aperte() {
        auto db = db::Database::open(AmbienteLavoro().PathArchivioFascole.toStdString());
        return int(db->scalar("SELECT COUNT(*) FROM fascola WHERE stato = 1").toInt());
    }

    // Members are destroyed in reverse order, so the form goes before the temporary directory that
    // holds its archive.
    TempDir dir;
    FrmComandoSql form;
};

TEST_F(FrmComandoSqlTest, CaptionsAsDesigned) {
    EXPECT_EQ(form.windowTitle(), "COMANDO SQL");
    EXPECT_EQ(form.CmdEsegui->text(), "ESEGUI COMANDO SQL");
    EXPECT_EQ(form.CmdRinuncia->text(), "RINUNCIA");
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>("TxtComandoSql"));
}

TEST_F(FrmComandoSqlTest, EmptyStatementIsRefusedWithoutOpeningTheArchive) {
    // A missing archive would reach the error handler, which nobody scripted here.
    AmbienteLavoro().PathArchivioFascole = dir.file("NonEsiste.mdb");
    // A null string, blanks, and a mix of newline, tab and space all count as empty. Each one gets
    // the single Ok warning.
    for (const QString& comando : {QString(), QString("   "), QString("\n\t ")}) {
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, "Se non sai come usare SQL è bene che rinunci!");
        esegui(comando);
        EXPECT_EQ(box.asked().size(), 1u);
        EXPECT_EQ(box.asked()[0].buttons, ui::Buttons::Ok);
    }
}

TEST_F(FrmComandoSqlTest, UpdateChangesTheRowsReportsSuccessAndEmptiesTheBox) {
    ScriptedMessages box;
    box.expectMessage(Answer::Ok, Successo);
    QTest::keyClicks(form.TxtComandoSql, "UPDATE fascola SET stato = 0 WHERE npra = '0002'");
    QTest::mouseClick(form.CmdEsegui, Qt::LeftButton);
    EXPECT_EQ(aperte(), 1);
    ASSERT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(box.asked()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(form.TxtComandoSql->toPlainText().isEmpty());
}

// Enter in the statement box breaks the line, and runs nothing: a statement runs from ESEGUI
// COMANDO SQL, reached from the box with Tab and pressed with Enter or the space bar.
TEST_F(FrmComandoSqlTest, EnterInTheBoxBreaksTheLineAndTheButtonRunsTheStatement) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The same steps are run once for each key that presses the button. Return and Enter in the
    // box each add a line break, which is where the blank line in the expected text comes from.
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Space}) {
        ScriptedMessages box;
        form.TxtComandoSql->setFocus();
        QTest::keyClicks(form.TxtComandoSql, "UPDATE fascola SET stato = 0");
        QTest::keyClick(form.TxtComandoSql, Qt::Key_Return);
        QTest::keyClick(form.TxtComandoSql, Qt::Key_Enter);
        QTest::keyClicks(form.TxtComandoSql, "WHERE npra = '0002'");
        EXPECT_EQ(form.TxtComandoSql->toPlainText(), "UPDATE fascola SET stato = 0\n\nWHERE npra = '0002'");
        EXPECT_EQ(aperte(), 2);
        EXPECT_TRUE(box.asked().empty());

        box.expectMessage(Answer::Ok, Successo);
        QTest::keyClick(form.TxtComandoSql, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.CmdEsegui);
        QTest::keyClick(form.CmdEsegui, tasto);
        // No scripted message is left unused, so the success message was shown exactly once.
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(aperte(), 1);
        // Empties the box and sets every row back to stato 1, so the next pass starts again from
        // 2.
        form.TxtComandoSql->clear();
        auto db = db::Database::open(AmbienteLavoro().PathArchivioFascole.toStdString());
        db->execute("UPDATE fascola SET stato = 1");
    }
}

TEST_F(FrmComandoSqlTest, RefusedStatementsGoToTheErrorHandlerAndClaimNoSuccess) {
    const struct {
        QString comando;
        int numero;
        QString descrizione;  // start of the engine's description
    } casi[] = {
        {"SELECT * FROM fascola", 3065, "Impossibile eseguire una query di selezione."},
        {"UPDATE fascola SET stato = 0; DELETE FROM fascola", 3142,
         "Caratteri trovati dopo la fine dell'istruzione SQL."},
        {"UPDATE nessuna SET stato = 0", 3078, "Impossibile trovare la tabella"},
        {"UPDAT fascola", 3075, "Errore di sintassi"},
    };
    // Each statement is tried with both Abort and Ignore. With either answer the text stays in the
    // box and no row changes, not even from the UPDATE that comes before the semicolon.
    for (const auto& c : casi) {
        for (Answer risposta : {Answer::Abort, Answer::Ignore}) {
            ScriptedMessages box;
            box.expectMessage(risposta, std::nullopt, TitoloErrori);
            esegui(c.comando);
            ASSERT_EQ(box.asked().size(), 1u) << c.comando.toStdString();
            EXPECT_TRUE(box.asked()[0].text.startsWith(
                "Si è verificato l'errore  " + QString::number(c.numero) + "\n" + c.descrizione))
                << box.asked()[0].text.toStdString();
            EXPECT_EQ(form.TxtComandoSql->toPlainText(), c.comando) << "the statement stays to be mended";
            EXPECT_EQ(aperte(), 2) << c.comando.toStdString();
        }
    }
}

TEST_F(FrmComandoSqlTest, RetryRunsTheStatementAgain) {
    ScriptedMessages box;
    box.expectMessage(Answer::Retry, std::nullopt, TitoloErrori);
    box.expectMessage(Answer::Abort, std::nullopt, TitoloErrori);
    // Retry runs the same failing statement again, so the same text appears twice, and Abort then
    // stops.
    esegui("SELECT 1");
    EXPECT_EQ(box.messageTexts(),
              QStringList({messaggioErrore(3065, "Impossibile eseguire una query di selezione."),
                           messaggioErrore(3065, "Impossibile eseguire una query di selezione.")}));
}

TEST_F(FrmComandoSqlTest, MissingArchiveIsReportedAndNothingRuns) {
    AmbienteLavoro().PathArchivioFascole = dir.file("Sparito.mdb");
    ScriptedMessages box;
    box.expectMessage(Answer::Ignore, std::nullopt, TitoloErrori);
    esegui("DELETE FROM fascola");
    ASSERT_EQ(box.asked().size(), 1u);
    EXPECT_TRUE(box.asked()[0].text.startsWith("Si è verificato l'errore  3024\n"));
}

// RINUNCIA hides the form and ends it with the Rejected result.
TEST_F(FrmComandoSqlTest, RinunciaClosesTheForm) {
    QTest::mouseClick(form.CmdRinuncia, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

}  // namespace

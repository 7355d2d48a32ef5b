/*
 * Tests the chart-of-accounts picker against the sample archive of company ROSSI, 2004, plus two
 * added clients. Each test builds a fresh form through apri with a target widget, a word and a
 * nature. It then drives the form with real key and mouse events and reads the grid back column by
 * column. Natures are not shown in the grid, so they are fetched from the archive for each listed
 * code. ScriptedMessages answers the error handler's boxes, and ModalHelper acts on the dialog
 * that Avvia runs modally.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <memory>

#include "accounting/engine/ClientiContabili.h"
#include "accounting/forms/FrmHelpPianoDeiConti.h"
#include "fixtures/AccountingFixture.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/GestioneErrori.h"
#include "platform/ui/RefillCombo.h"
#include "support/ModalHelper.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

using ui::Answer;

namespace {

// The sample archive of company ROSSI, 2004, with two more clients, one of them with an
// apostrophe in the name.
class Picker : public ::testing::Test {
protected:
    void SetUp() override {
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        contab.creaCampione();
        contab.collega("ROSSI", "2004");
        // The archive is opened through the path the environment holds once collega has run, so
        // the extra accounts land in the archive the picker reads.
        auto db = AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
        AccountingFixture::aggiungiConto(*db, "01.01.01.0004", "D'Angelo Carla", "C", "DANGELO");
        AccountingFixture::aggiungiConto(*db, "01.01.01.0005", "Abete Rosso S.r.l.", "C", "ROSSO");
    }
    void TearDown() override { RipristinaAmbiente(); }

    // Assigning to the unique_ptr destroys any form from an earlier call, so a test can reopen the
    // picker with other arguments.
    void apri(QObject* campo, const QString& parola, const QString& natura) {
        form = std::make_unique<FrmHelpPianoDeiConti>();
        form->Form_Load(campo, parola, natura);
        form->show();
        // The form is made the active window so that focus changes and the simulated keys reach
        // its controls.
        QApplication::setActiveWindow(form.get());
    }

    QStringList colonna(int c) const {
        QStringList valori;
        // Every row is expected to have an item in column c; a missing item would be dereferenced
        // as null.
        for (int r = 0; r < form->DbgPianoDeiConti->rowCount(); ++r) valori << form->DbgPianoDeiConti->item(r, c)->text();
        return valori;
    }
    QStringList codici() const { return colonna(0); }
    QStringList descrizioni() const { return colonna(1); }

    // The natures of the rows listed, read back from the archive.
    QStringList nature() const {
        // A second connection is opened on each call, and one query is run per listed code in grid
        // order, so a comparison checks both the natures and the row count.
        auto db = AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
        QStringList n;
        for (const QString& c : codici())
            n << db->scalar("SELECT natura FROM pianodeiconti WHERE codice = ?", {c}).toText<QString>();
        return n;
    }

    void scrivi(const QString& testo) {
        form->TxtCaratteri->setFocus(Qt::MouseFocusReason);
        // The old text is selected first so that typing replaces it instead of appending to it.
        form->TxtCaratteri->selectAll();
        // Empty text cannot be typed, so Delete is pressed to clear the selection and with it the
        // filter.
        if (testo.isEmpty()) QTest::keyClick(form->TxtCaratteri, Qt::Key_Delete);
        else QTest::keyClicks(form->TxtCaratteri, testo);
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    TempDir dir;
    AccountingFixture contab{dir.path()};
    ScriptedMessages box;
    std::unique_ptr<FrmHelpPianoDeiConti> form;
};

TEST_F(Picker, OpensOnTheNatureAskedForByDescriptionWithoutHeadings) {
    ui::RefillCombo campo;
    apri(&campo, "", "C");
    EXPECT_EQ(form->windowTitle(), "HELP PIANO DEI CONTI");
    // Ordered by description: Abete Rosso (0005), Bianchi (0002), D'Angelo (0004), L'Ottica
    // (0003), Rossi Mario (0001).
    EXPECT_EQ(codici(), QStringList({"01.01.01.0005", "01.01.01.0002", "01.01.01.0004", "01.01.01.0003",
                                     "01.01.01.0001"}));
    EXPECT_TRUE(form->OptDescrizione->isChecked());
    EXPECT_FALSE(form->OptCodice->isChecked());
    EXPECT_TRUE(form->TxtCaratteri->text().isEmpty());
    EXPECT_TRUE(form->CmdOK->isEnabled());
    EXPECT_EQ(form->DbgPianoDeiConti->currentRow(), 0);

    // With no nature every nature is listed, but no heading code ending in .0000 appears, and
    // descriptions sort without regard to case.
    apri(&campo, "", "");
    QStringList tutte = nature();
    tutte.removeDuplicates();
    tutte.sort();
    EXPECT_EQ(tutte, QStringList({"C", "F", "P"}));
    for (const QString& c : codici()) EXPECT_FALSE(c.endsWith(".0000")) << c.toStdString();
    QStringList ordinate = descrizioni();
    std::sort(ordinate.begin(), ordinate.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(descrizioni(), ordinate);
}

// Opened on clients, by the clients' option or by a word, the picker offers the accounts the
// program takes as clients of the chart (NomeClienteContabile), and only those: a heading of
// nature "C" and a supplier never.
TEST_F(Picker, OnClientsItOffersTheClientsOfTheChartAndOnlyThose) {
    auto db = AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
    // Turning the heading into nature C checks that the picker still leaves it out, as
    // NomeClienteContabile does.
    db->execute("UPDATE pianodeiconti SET natura = 'C' WHERE codice = '01.01.01.0000'");
    QStringList clienti;
    {
        db::Statement conti(*db, "SELECT codice FROM pianodeiconti ORDER BY codice");
        while (conti.step()) {
            const QString codice = conti.column(0).textOr(QString());
            if (NomeClienteContabile(*db, codice)) clienti << codice;
        }
    }
    // Five clients: the three of the sample plus the two added in SetUp.
    ASSERT_EQ(clienti.size(), 5);
    // The codes are sorted because the picker lists by description, while the expected list is in
    // code order.
    const auto offerti = [this] {
        QStringList c = codici();
        c.sort();
        return c;
    };
    apri(nullptr, "", "C");
    EXPECT_EQ(offerti(), clienti);
    click(form->OptCodice);
    // With the code option on, the grid order itself matches, with no sorting.
    EXPECT_EQ(codici(), clienti);
    apri(nullptr, "ROSS*", "C");
    EXPECT_EQ(offerti(), QStringList({"01.01.01.0001", "01.01.01.0005"}));
    apri(nullptr, "", "");
    click(form->OptClienti);
    EXPECT_EQ(offerti(), clienti);
}

// "ros" matches in the middle of "Abete Rosso" and at the start of "Rossi Mario", with case
// ignored.
TEST_F(Picker, TypedCharactersFilterTheDescriptionAnywhere) {
    apri(nullptr, "", "");
    scrivi("ros");
    EXPECT_EQ(descrizioni(), QStringList({"Abete Rosso S.r.l.", "Rossi Mario S.r.l."}));
    scrivi("");
    // Clearing the filter brings back all 16 non-heading accounts.
    EXPECT_EQ(codici().size(), 16);

    // The nature asked for stays while the user types.
    apri(nullptr, "", "F");
    scrivi("a");
    EXPECT_EQ(nature(), QStringList({"F", "F"}));
}

TEST_F(Picker, ADescriptionWithAnApostropheFiltersLikeAnyOther) {
    apri(nullptr, "", "");
    scrivi("D'Angelo");
    EXPECT_EQ(codici(), QStringList({"01.01.01.0004"}));
    scrivi("L'Ottica");
    EXPECT_EQ(codici(), QStringList({"01.01.01.0003"}));
    // No message box was raised, so the apostrophe did not break the query.
    EXPECT_TRUE(box.asked().empty());
}

TEST_F(Picker, OptionsChooseNatureAndOrder) {
    apri(nullptr, "", "");
    click(form->OptCodice);
    QStringList perCodice = codici();
    EXPECT_TRUE(std::is_sorted(perCodice.begin(), perCodice.end()));
    // The same 16 accounts as the unfiltered description list.
    EXPECT_EQ(perCodice.size(), 16);

    // A nature always lists by description, whatever the order option shows.
    click(form->OptClienti);
    EXPECT_EQ(descrizioni(), QStringList({"Abete Rosso S.r.l.", "Bianchi & Figli S.n.c.", "D'Angelo Carla",
                                          "L'Ottica di Verdi Anna", "Rossi Mario S.r.l."}));
    click(form->OptCodice);
    EXPECT_EQ(codici(), QStringList({"01.01.01.0001", "01.01.01.0002", "01.01.01.0003", "01.01.01.0004",
                                     "01.01.01.0005"}));
    click(form->OptFornitori);
    // Both suppliers of the archive are listed.
    EXPECT_EQ(nature(), QStringList({"F", "F"}));
    click(form->OptPdC);
    for (const QString& n : nature()) EXPECT_EQ(n, "P");
}

TEST_F(Picker, AWordFiltersTheListWithItsWildcard) {
    apri(nullptr, "ROSS*", "");
    EXPECT_EQ(codici(), QStringList({"01.01.01.0005", "01.01.01.0001"}));
    // The word stays in every list that follows.
    click(form->OptCodice);
    // The code order reverses the description order of the same two rows, so the word is still
    // applied.
    EXPECT_EQ(codici(), QStringList({"01.01.01.0001", "01.01.01.0005"}));
    apri(nullptr, "ROSSI", "");
    // Without a wildcard the word keeps only Rossi Mario.
    EXPECT_EQ(codici(), QStringList({"01.01.01.0001"}));
}

TEST_F(Picker, AFilterThatMatchesNothingEmptiesTheGridAndDisablesOk) {
    apri(nullptr, "", "");
    scrivi("nessuno xyz");
    EXPECT_EQ(form->DbgPianoDeiConti->rowCount(), 0);
    // An empty grid leaves nothing to choose, yet the exit button still works.
    EXPECT_FALSE(form->CmdOK->isEnabled());
    EXPECT_TRUE(form->CmdUscita->isEnabled());
    scrivi("");
    EXPECT_TRUE(form->CmdOK->isEnabled());
}

TEST_F(Picker, AListThatCannotBeReadKeepsTheOneShown) {
    apri(nullptr, "", "C");
    const QStringList prima = codici();
    // The path now points at a missing file, so the refresh triggered by typing fails.
    AmbienteLavoro().PathArchivioContabile = dir.file("manca.mdb");
    box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
    scrivi("x");
    // After the Abort answer the grid keeps its earlier rows and OK stays usable.
    EXPECT_EQ(codici(), prima);
    EXPECT_TRUE(form->CmdOK->isEnabled());
    ASSERT_EQ(box.messageTexts().size(), 1);
    EXPECT_TRUE(box.messageTexts()[0].contains("Funzione: Funzione di elenco del piano dei conti"));
}

TEST_F(Picker, OkWritesTheCurrentCodeIntoADataBoundCombo) {
    ui::RefillCombo campo;
    campo.setEditText("?");
    apri(&campo, "", "C");
    // Row 2 in description order is D'Angelo Carla, whose code is 01.01.01.0004.
    form->DbgPianoDeiConti->setCurrentCell(2, 1);
    click(form->CmdOK);
    EXPECT_EQ(campo.currentText(), "01.01.01.0004");
    EXPECT_TRUE(form->CodiceScelto());
    // The form hides after OK whether or not a code was written.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Picker, OkLeavesAnyOtherTargetAlone) {
    QLineEdit testo("?");
    apri(&testo, "", "C");
    click(form->CmdOK);
    // A plain line edit is not written, and CodiceScelto reports false.
    EXPECT_EQ(testo.text(), "?");
    EXPECT_FALSE(form->CodiceScelto());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Picker, AvviaReturnsWhenClosedAndCancelWritesNothing) {
    ui::RefillCombo campo;
    campo.setEditText("01");
    ModalHelper modale;
    // The callback runs on the next modal dialog, which is the one Avvia opens.
    modale.onNextModal([](QWidget* w) {
        QTest::mouseClick(qobject_cast<FrmHelpPianoDeiConti*>(w)->CmdUscita, Qt::LeftButton);
    });
    // Closing with the exit button makes Avvia return false and leaves the combo's text as it was.
    EXPECT_FALSE(FrmHelpPianoDeiConti::Avvia(&campo, "", "C"));
    EXPECT_EQ(campo.currentText(), "01");

    modale.onNextModal([](QWidget* w) {
        auto* f = qobject_cast<FrmHelpPianoDeiConti*>(w);
        f->DbgPianoDeiConti->setCurrentCell(1, 0);
        QTest::mouseClick(f->CmdOK, Qt::LeftButton);
    });
    // Choosing a supplier row and OK makes Avvia return true and writes that row's code into the
    // combo.
    EXPECT_TRUE(FrmHelpPianoDeiConti::Avvia(&campo, "", "F"));
    EXPECT_EQ(campo.currentText(), "02.01.01.0002");
}

TEST_F(Picker, TheHelpLineFollowsTheFocus) {
    apri(nullptr, "", "");
    const std::pair<QWidget*, QString> casi[] = {
        {form->TxtCaratteri, "indicare dei caratteri contigui per la ricerca della descrizione"},
        {form->DbgPianoDeiConti, "Selezionare il codice con il quale si intende lavorare"},
        {form->OptCodice, "attiva / disattiva l'ordinamento per codice"},
        {form->OptDescrizione, "attiva / disattiva l'rodinamento per descrizione"},
        {form->CmdOK, "Uscita dalla funzione con il codice selezionato"},
        {form->CmdUscita, "Uscita dalla funzione senza la selezione"},
    };
    for (const auto& [controllo, testo] : casi) {
        // Tab focus fires the same focus handling as keyboard navigation, and each control's help
        // text must appear in LblMsg.
        controllo->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(form->LblMsg->text(), testo);
    }
}

}  // namespace

/*
 * Tests the case-file mask's commands (add, confirm, correct, delete and print) by driving its
 * widgets against a seeded archive and reading back the database. The fixture seeds the archive
 * through fascole, starts the window with avvia and acts on widgets with clic, scrivi and
 * scegliCliente, so avvia must come before any widget is touched. ScriptedMessages scripts each
 * expected message box with its answer and records what was actually asked. The tests compare
 * those records with the rows counted or read by conta and colonna. Two tests open a second
 * connection to the same archive file between choosing a client and CONFERMA, so that the client
 * row changes under the mask.
 */
#include <QDate>
#include <QDir>
#include <QTime>
#include <QTreeView>

#include "casefiles/forms/MascheraFixture.h"
#include "clients/engine/Anagrafe.h"
#include "casefiles/forms/NodiAlbero.h"
#include "platform/db/Recordset.h"
#include "support/SchedaGuasta.h"

using ui::Answer;

namespace maschera {
namespace {

// Message texts are compared whole, so a change of wording in the mask breaks these expectations.
const QString Esaurita = "Numerazione delle fascole esaurita: non è possibile aggiungere altre fascole";
const QString NonDefinito = "Cliente non definito: scegliere un cliente esistente";

// Every test starts with clients R01 "Rossi Mario" and B02 "Bianchi Srl", and the expected codes
// and numbers below rely on exactly these two.
class MascheraComandi : public MascheraFixture {
protected:
    MascheraComandi() {
        fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
        fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
    }

    // AGGIUNGI, then the client chosen by name, a criterion and an opening date.
    void nuovaFascola(const QString& nome, const QString& data = "05/03/2004") {
        clic(m().CmdAggiungiFascola);
        scegliCliente(nome);
        clic(m().OptOgniVoce);
        // The date is typed after the criterion and then lascia is called, in the same order the
        // tests use when they fill the date box by hand.
        scrivi(m().TxtData, data);
        lascia();
    }

    int conta(const QString& tabella) {
        // The table name is pasted into the SQL text, so only the fixed table names of these tests
        // go in; the count comes back through colonna and is narrowed to int.
        return int(colonna("SELECT count(*) FROM " + tabella.toStdString()).toInt());
    }

    // CONFERMA of the new case file for "Bianchi Srl", whose code names that client no more: the
    // error box says 3167 (answered Abort), nothing is stored, and the mask keeps what was typed.
    void confermaRifiutataPerBianchi(ScriptedMessages& box) {
        // With no text given, only the title and the Abort answer are checked, because the 3167
        // text is checked separately below.
        box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        clic(m().CmdConfermaFascola);
        // These are ASSERTs inside a helper, which only leave the helper, so callers test
        // HasFatalFailure before going on.
        ASSERT_EQ(box.pending(), 0);
        ASSERT_EQ(box.asked().size(), 1u);
        EXPECT_TRUE(box.asked()[0].text.contains("3167")) << box.asked()[0].text.toStdString();
        EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di conferma di una fascola"));
        EXPECT_EQ(conta("fascola"), 0);
        EXPECT_EQ(conta("competenze"), 0);
        // In these tests ModoOperativo is 1 after AGGIUNGI and stays 1 after a CONFERMA, 2 while a
        // row found by a search is shown, 3 during a correction, and 0 once nothing is left to
        // show.
        EXPECT_EQ(m().ModoOperativo, 1);
        EXPECT_EQ(m().DbcNomeCliente->currentText(), "Bianchi Srl") << "the mask keeps what was typed";
    }
};

// The proposed number is the client's highest plus one: R01 already has 0007, so 0008 is proposed,
// while B02 has none and gets 0001.
TEST_F(MascheraComandi, ChoosingTheClientResolvesTheCodeAndProposesTheNextNumberOnlyWhenAdding) {
    fascole.addCaseFile("R01", "0007", "2004-01-10", {{"numpranno", "2004.00001"}});
    avvia();
    scegliCliente("Rossi Mario");
    EXPECT_EQ(m().LblCodiceCliente->text(), "R01");
    EXPECT_EQ(FascolaCorrente().CodiceClienteCorrente(), "R01");
    EXPECT_EQ(FascolaCorrente().NomeClienteCorrente(), "Rossi Mario");
    // Choosing a client before AGGIUNGI fills the code but not the number.
    EXPECT_TRUE(m().LblNpra->text().isEmpty()) << "no proposal in the search mask";

    clic(m().CmdAggiungiFascola);
    const struct {
        QString nome, codice, npra;
    } casi[] = {{"Rossi Mario", "R01", "0008"}, {"Bianchi Srl", "B02", "0001"}, {"Nessuno", "NON DEFINITO", "0001"}};
    for (const auto& c : casi) {
        scegliCliente(c.nome);
        EXPECT_EQ(m().LblCodiceCliente->text(), c.codice);
        EXPECT_EQ(m().LblNpra->text(), c.npra);
        EXPECT_EQ(FascolaCorrente().NpraCorrente(), c.npra);
    }
    // A name that matches nobody leaves the code of the last client found.
    EXPECT_EQ(FascolaCorrente().CodiceClienteCorrente(), "B02");
}

// With avvia(true) the client names come from the linked chart of accounts, listed in alphabetical
// order, and the code shown is the account code.
TEST_F(MascheraComandi, LinkedTheClientsAreTheChartsClientAccounts) {
    avvia(true);
    clic(m().CmdAggiungiFascola);
    // The name list is refilled explicitly before it is read.
    m().DbcNomeCliente->refill();
    QStringList nomi;
    for (int i = 0; i < m().DbcNomeCliente->count(); ++i) nomi << m().DbcNomeCliente->itemText(i);
    EXPECT_EQ(nomi, QStringList({"Bianchi & Figli S.n.c.", "L'Ottica di Verdi Anna", "Rossi Mario S.r.l."}));
    scegliCliente("L'Ottica di Verdi Anna");
    EXPECT_EQ(m().LblCodiceCliente->text(), "01.01.01.0003");
    EXPECT_EQ(m().LblNpra->text(), "0001");
}

// B02's case file of 2003 holds absolute number 2003.00008, so the years 2003 and 2004 start from
// different points.
TEST_F(MascheraComandi, ConfermaStoresTheCaseFileAndStaysReadyForTheNext) {
    fascole.addCaseFile("B02", "0001", "2003-12-10", {{"numpranno", "2003.00008"}});
    avvia();
    nuovaFascola("Rossi Mario");
    clic(m().OptFineMese);
    // The quotes and the apostrophe check that the reference is stored exactly as typed.
    scrivi(m().TxtRifCli, "Pratica \"7\" d'Italia");
    // The status box starts checked, so this click stores stato as false.
    clic(m().ChkStato);
    {
        // Scoped so that this box is removed before the loop below installs its own.
        ScriptedMessages box;  // the first of its year: no message
        clic(m().CmdConfermaFascola);
    }
    auto rs = fascole.db().openRecordset("SELECT * FROM fascola WHERE cliente = 'R01'");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->field("npra").toText(), "0001");
    EXPECT_EQ(rs->field("criterio").toText(), "M");
    EXPECT_EQ(rs->field("data").toText(), "2004-03-05");
    // Empty notes are stored as a single space, not as an empty string.
    EXPECT_EQ(rs->field("camponote").toText(), " ");
    EXPECT_EQ(rs->field("rifcli").toText(), "Pratica \"7\" d'Italia");
    EXPECT_FALSE(rs->field("stato").toBool());
    EXPECT_EQ(rs->field("numpranno").toText(), "2004.00001");
    EXPECT_EQ(m().ModoOperativo, 1);
    // After CONFERMA the mask is emptied but stays in adding mode, ready for the next case file.
    EXPECT_TRUE(m().DbcNomeCliente->currentText().isEmpty());
    EXPECT_TRUE(m().TxtData->text().isEmpty());
    EXPECT_TRUE(m().LblNpra->text().isEmpty());
    EXPECT_TRUE(m().CmdConfermaFascola->isEnabled());

    // The next one of the same year is told its absolute number; a date of the previous
    // year continues that year's sequence.
    const struct {
        QString nome, data, npra, numero;
    } seguenti[] = {{"Rossi Mario", "06/03/2004", "0002", "2004.00002"},
                    {"Bianchi Srl", "20/12/2003", "0002", "2003.00009"}};
    for (const auto& s : seguenti) {
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, "Numero assegnato: " + s.numero, "NUMERAZIONE ASSOLUTA FASCOLE");
        scegliCliente(s.nome);
        EXPECT_EQ(m().LblNpra->text(), s.npra);
        clic(m().OptOgniVoce);
        scrivi(m().TxtData, s.data);
        clic(m().CmdConfermaFascola);
        EXPECT_EQ(box.asked().size(), 1u);
    }
    // Four rows: B02's seeded case file plus the three confirmed here.
    EXPECT_EQ(conta("fascola"), 4);
}

// The client parameters pair elementoN with applicaN. ONO and BOL, with applica 1, are charged;
// XXX, with applica 3 and absent from the catalogue, is not, so two rows are expected.
TEST_F(MascheraComandi, ConfermaChargesTheClientsFixedItemsOnTheNewCaseFile) {
    fascole.addCatalogueItem("ONO", {{"descrizione", "Onorario"}, {"importo", 100}});
    fascole.addCatalogueItem("BOL", {{"descrizione", "Bolli"}, {"importo", 2}});
    // R01's price list sets BOL to 3, which overrides the catalogue's 2 in the impofat checked
    // below.
    fascole.addPriceListItem("R01", "BOL", {{"importo", 3}});
    fascole.addClientParameters("R01", {{"elemento1", "ONO"}, {"applica1", "1"}, {"elemento2", "BOL"},
                                        {"applica2", "1"}, {"elemento3", "XXX"}, {"applica3", "3"}});
    avvia();
    nuovaFascola("Rossi Mario");
    clic(m().CmdConfermaFascola);
    auto rs = fascole.db().openRecordset("SELECT * FROM competenze ORDER BY elemento");
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->field("elemento").toText(), "BOL");
    EXPECT_EQ(rs->field("npra").toText(), "0001");
    EXPECT_EQ(rs->field("impofat").toCurrency(), Currency::fromDouble(3));
    rs->MoveNext();
    EXPECT_EQ(rs->field("elemento").toText(), "ONO");
    // Fixed items are charged on the case file itself, under task 0000.
    EXPECT_EQ(rs->field("ntask").toText(), "0000");

    // Found again, the case file shows them in its fee grid.
    clic(m().CmdAnnullaFascola);
    cercaTutte();
    const ui::Grid& griglia = *competenze().C_FlxCompetenze;
    EXPECT_EQ(griglia.text(1, 2), "BOL");
    // Column 6 shows the amount with a comma and two decimals.
    EXPECT_EQ(griglia.text(1, 6), "3,00");
    EXPECT_EQ(griglia.text(2, 2), "ONO");
    EXPECT_EQ(griglia.text(2, 6), "100,00");
}

// "Rossi Maria" differs from "Rossi Mario" by one letter and matches nobody; CONFERMA is refused
// with NonDefinito, and not even R01's fixed item is charged.
TEST_F(MascheraComandi, ConfermaRefusesANameThatMatchedNoClient) {
    fascole.addClientParameters("R01", {{"elemento1", "ONO"}, {"applica1", "1"}});
    fascole.addCatalogueItem("ONO", {{"descrizione", "Onorario"}});
    avvia();
    nuovaFascola("Rossi Mario");
    scegliCliente("Rossi Maria");
    ASSERT_EQ(m().LblCodiceCliente->text(), "NON DEFINITO");
    ScriptedMessages box;
    box.expectMessage(Answer::Ok, NonDefinito, "");
    clic(m().CmdConfermaFascola);
    EXPECT_EQ(conta("fascola"), 0);
    EXPECT_EQ(conta("competenze"), 0);
    EXPECT_EQ(m().DbcNomeCliente->currentText(), "Rossi Maria") << "the mask keeps what was typed";
}

// AGGIUNGI for "Bianchi Srl", and before CONFERMA another workstation deletes that client (it may:
// the client has no case file yet). CONFERMA stores nothing, neither the case file nor the
// client's fixed item, the error box says 3167, and the mask keeps what was typed. Chosen again
// for a client still there, the case file is stored as before.
TEST_F(MascheraComandi, ConfermaStoresNothingForAClientDeletedElsewhereSinceItWasChosen) {
    fascole.addCatalogueItem("ONO", {{"descrizione", "Onorario"}, {"importo", 100}});
    fascole.addClientParameters("B02", {{"elemento1", "ONO"}, {"applica1", "1"}});
    fascole.addClientParameters("R01", {{"elemento1", "ONO"}, {"applica1", "1"}});
    avvia();
    nuovaFascola("Bianchi Srl");
    ASSERT_EQ(m().LblCodiceCliente->text(), "B02");
    // A second connection to the same file plays the other workstation.
    auto altra = db::Database::open(fascole.path().toStdString());
    ASSERT_EQ(CancellaAnagrafica(*altra, CercaAnagrafiche(*altra, "B02", {}).at(0)), EsitoCancellazione::Cancellata);

    ScriptedMessages box;
    confermaRifiutataPerBianchi(box);
    // Stops here when an ASSERT inside the helper failed.
    if (HasFatalFailure()) return;

    // The refused CONFERMA left the mask in adding mode, so choosing another client and confirming
    // again stores the row. The count of one message shows that no further box appeared.
    scegliCliente("Rossi Mario");
    clic(m().CmdConfermaFascola);
    EXPECT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(colonna("SELECT group_concat(cliente || '/' || npra) FROM fascola").toText(), "R01/0001");
    EXPECT_EQ(colonna("SELECT group_concat(cliente || '/' || elemento) FROM competenze").toText(), "R01/ONO");
}

// AGGIUNGI for "Bianchi Srl" (B02); before CONFERMA another workstation deletes the client and
// adds "Zeta Snc" under its code. CONFERMA stores nothing for Zeta Snc, whom nobody chose, nor
// Bianchi Srl's fixed item: the error box says 3167, as for a client deleted, and the mask keeps
// what was typed. Zeta Snc chosen by its name, typed in small letters, gets the case file, without
// the fixed item of the client deleted.
TEST_F(MascheraComandi, ConfermaStoresNothingForAnotherClientGivenTheCodeSinceItWasChosen) {
    fascole.addCatalogueItem("ONO", {{"descrizione", "Onorario"}, {"importo", 100}});
    fascole.addClientParameters("B02", {{"elemento1", "ONO"}, {"applica1", "1"}});
    avvia();
    nuovaFascola("Bianchi Srl");
    ASSERT_EQ(m().LblCodiceCliente->text(), "B02");
    auto altra = db::Database::open(fascole.path().toStdString());
    ASSERT_EQ(CancellaAnagrafica(*altra, CercaAnagrafiche(*altra, "B02", {}).at(0)), EsitoCancellazione::Cancellata);
    // The new client takes B02, the code the mask still holds.
    InserisciAnagrafica(*altra, {"B02", "Zeta Snc", "", "", "", "", "", ""});

    ScriptedMessages box;
    confermaRifiutataPerBianchi(box);
    if (HasFatalFailure()) return;

    // Typed in lower case, the name still finds "Zeta Snc", so the match by name ignores case.
    scegliCliente("zeta snc");
    ASSERT_EQ(m().LblCodiceCliente->text(), "B02");
    clic(m().CmdConfermaFascola);
    EXPECT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(colonna("SELECT group_concat(cliente || '/' || npra) FROM fascola").toText(), "B02/0001");
    // No fee row: the fixed item set up for B02 is not charged to Zeta Snc.
    EXPECT_EQ(conta("competenze"), 0);
}

// 9999 is the last four-digit number, so R01 has no next number: Esaurita is shown both on
// choosing the client and on CONFERMA, and the label stays empty.
TEST_F(MascheraComandi, AClientAt9999IsRefusedInsteadOfGettingNumberNone) {
    fascole.addCaseFile("R01", "9999", "2004-01-10", {{"numpranno", "2004.00001"}});
    avvia();
    clic(m().CmdAggiungiFascola);
    {
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, Esaurita, "");
        scegliCliente("Rossi Mario");
    }
    EXPECT_TRUE(m().LblNpra->text().isEmpty());
    clic(m().OptOgniVoce);
    ScriptedMessages box;
    box.expectMessage(Answer::Ok, Esaurita, "");
    clic(m().CmdConfermaFascola);
    // Only the seeded case file is left.
    EXPECT_EQ(conta("fascola"), 1);
}

// The proposed 0001 is taken by another workstation before CONFERMA. CONFERMA stores the next free
// number, 0002, and since the year already has 2004.00001 it announces 2004.00002.
TEST_F(MascheraComandi, ANumberTakenMeanwhileIsReplacedByTheNextFreeOne) {
    avvia();
    nuovaFascola("Rossi Mario");
    ASSERT_EQ(m().LblNpra->text(), "0001");
    // Another workstation stores 0001 for the same client in the meantime.
    fascole.addCaseFile("R01", "0001", "2004-02-01", {{"numpranno", "2004.00001"}});
    ScriptedMessages box;
    box.expectMessage(Answer::Ok, "Numero assegnato: 2004.00002", "NUMERAZIONE ASSOLUTA FASCOLE");
    clic(m().CmdConfermaFascola);
    EXPECT_EQ(colonna("SELECT npra FROM fascola WHERE numpranno = '2004.00002'").toText(), "0002");
    EXPECT_EQ(FascolaCorrente().NpraCorrente(), "") << "the mask is emptied after the insert";
}

// Clicking a criterion while a found row is shown enters correction mode 3.
TEST_F(MascheraComandi, CorreggiRewritesTheShownRowButNeverItsKeyOrNumber) {
    fascole.addCaseFile("R01", "0001", "2004-01-10",
                        {{"criterio", "M"}, {"camponote", "vecchia"}, {"rifcli", "A"}, {"stato", true},
                         {"numpranno", "2004.00001"}});
    avvia();
    cercaTutte();
    clic(m().OptFineLavoro);
    ASSERT_EQ(m().ModoOperativo, 3);
    // The emptied notes are stored as a single space, as on insert.
    scrivi(m().TxtNote, "");
    scrivi(m().TxtRifCli, "B\"2");
    // The six digits are read day, month, year: 020304 is stored as 2004-03-02.
    scrivi(m().TxtData, "020304");
    lascia();
    clic(m().ChkStato);
    // A name changed during a correction changes the label, not the row.
    scegliCliente("Bianchi Srl");
    clic(m().CmdCorreggiFascola);
    // After CORREGGI the mask goes back to showing the row, in mode 2.
    EXPECT_EQ(m().ModoOperativo, 2);
    EXPECT_TRUE(m().FascolaInVisione);
    auto rs = fascole.db().openRecordset("SELECT * FROM fascola");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->field("cliente").toText(), "R01");
    EXPECT_EQ(rs->field("npra").toText(), "0001");
    EXPECT_EQ(rs->field("numpranno").toText(), "2004.00001");
    EXPECT_EQ(rs->field("criterio").toText(), "L");
    EXPECT_EQ(rs->field("data").toText(), "2004-03-02");
    EXPECT_EQ(rs->field("camponote").toText(), " ");
    EXPECT_EQ(rs->field("rifcli").toText(), "B\"2");
    EXPECT_FALSE(rs->field("stato").toBool());
}

// Case file 0001 has a task and 0002 a fee item, so the loop expects the task message for the row
// shown first and the fee-item message after Successivo.
TEST_F(MascheraComandi, CancellaIsRefusedWhileTheCaseFileHasTasksOrFeeItems) {
    fascole.addCaseFile("R01", "0001", "2004-01-10", {{"numpranno", "2004.00001"}});
    fascole.addCaseFile("R01", "0002", "2004-01-09", {{"numpranno", "2004.00002"}});
    fascole.addTask("R01", "0001", "0001");
    fascole.addFeeItem("R01", "0002", "0000", "0000", "ONO");
    avvia();
    cercaTutte();
    const QString messaggi[] = {"Non si può cancellare una fascola che ha Incarichi associati",
                                "Non si può cancellare una fascola che ha Competenze associate"};
    for (const QString& messaggio : messaggi) {
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, messaggio, "");
        clic(m().CmdCancellaFascola);
        EXPECT_EQ(conta("fascola"), 2);
        EXPECT_EQ(m().ModoOperativo, 2);
        clic(m().DtaSelezionatiFascola->Successivo);
    }
}

// The numbers are built as "2004.0" plus npra, for example 2004.00001.
TEST_F(MascheraComandi, CancellaAsksAndThenShowsTheRowNowAtThatPosition) {
    for (const char* npra : {"0001", "0002", "0003"})
        fascole.addCaseFile("R01", npra, "2004-01-10", {{"numpranno", QString("2004.0") + npra}});
    avvia();
    cercaTutte();  // 0003, 0002, 0001
    {
        ScriptedMessages box;
        // Answering No deletes nothing, and the row stays in view.
        box.expectMessage(Answer::No, "Confermare la cancellazione della fascola", "");
        clic(m().CmdCancellaFascola);
        EXPECT_EQ(box.asked()[0].buttons, ui::Buttons::YesNo);
    }
    EXPECT_EQ(conta("fascola"), 3);
    EXPECT_TRUE(m().FascolaInVisione);

    const struct {
        QToolButton* dove;
        QString didascalia, npraMostrata;
        int rimaste;
    } passi[] = {{m().DtaSelezionatiFascola->Primo, " 1 di  2", "0002", 2},
                 {m().DtaSelezionatiFascola->Ultimo, " 1 di  1", "0002", 1}};
    for (const auto& p : passi) {
        clic(p.dove);
        ScriptedMessages box;
        box.expectMessage(Answer::Yes, "Confermare la cancellazione della fascola", "");
        clic(m().CmdCancellaFascola);
        EXPECT_EQ(conta("fascola"), p.rimaste);
        EXPECT_EQ(didascalia(), p.didascalia);
        EXPECT_EQ(m().LblNpra->text(), p.npraMostrata);
        EXPECT_EQ(m().ModoOperativo, 2);
        EXPECT_TRUE(m().FascolaInVisione);
    }
    ScriptedMessages box;
    box.expectMessage(Answer::Yes, "Confermare la cancellazione della fascola", "");
    clic(m().CmdCancellaFascola);
    EXPECT_EQ(conta("fascola"), 0);
    // With the last row deleted, nothing is in view and the mode drops to 0.
    EXPECT_EQ(m().ModoOperativo, 0);
    EXPECT_FALSE(m().FascolaInVisione);
}

// After Ultimo the mask shows R01/0001, which has a task. B02/0001 has none.
TEST_F(MascheraComandi, CancellaChecksTheRowItDeletesWhateverTheLabelsShow) {
    fascole.addCaseFile("R01", "0001", "2004-01-10", {{"numpranno", "2004.00001"}});
    fascole.addCaseFile("B02", "0001", "2004-01-10", {{"numpranno", "2004.00002"}});
    fascole.addTask("R01", "0001", "0001");
    avvia();
    cercaTutte();
    clic(m().DtaSelezionatiFascola->Ultimo);
    ASSERT_EQ(m().LblCodiceCliente->text(), "R01");
    // Entering the name box by keyboard is no click: the mask stays in view.
    scegliCliente("Bianchi Srl");
    ASSERT_EQ(m().ModoOperativo, 2);
    ASSERT_EQ(m().LblCodiceCliente->text(), "B02");
    ScriptedMessages box;
    // The refusal is about R01/0001's task, so the check uses the row in view and not the B02
    // shown in the labels.
    box.expectMessage(Answer::Ok, "Non si può cancellare una fascola che ha Incarichi associati", "");
    clic(m().CmdCancellaFascola);
    EXPECT_EQ(conta("fascola"), 2);
}

// Answers Yes to the deletion question after another workstation has added a task to the
// case file, as happens when the question stays on screen for a while.
class TaskDuranteLaDomanda final : public ui::MessageService {
public:
    explicit TaskDuranteLaDomanda(fixtures::CaseFileArchive& fascole)
        : fascole_(fascole), precedente_(&ui::MessageService::current()) {
        ui::MessageService::install(this);
    }
    ~TaskDuranteLaDomanda() override { ui::MessageService::install(precedente_); }

    // Records every text. A box without Yes/No gets Ok; the Yes/No question stores a task on
    // R01/0001 before answering Yes.
    ui::Answer message(const ui::MessageRequest& r) override {
        testi << r.text;
        if (r.buttons != ui::Buttons::YesNo) return ui::Answer::Ok;
        fascole_.addTask("R01", "0001", "0001");
        return ui::Answer::Yes;
    }
    // Inputs and file or folder choices are answered with nothing.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFile(const ui::FileRequest&) override { return {}; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }

    QStringList testi;

private:
    fixtures::CaseFileArchive& fascole_;
    ui::MessageService* precedente_;
};

// The deletion checks for tasks again after the Yes, so the task stored meanwhile makes it refuse,
// and the case file stays.
TEST_F(MascheraComandi, ATaskAddedWhileTheQuestionIsOnScreenStillKeepsTheCaseFile) {
    fascole.addCaseFile("R01", "0001", "2004-01-10", {{"numpranno", "2004.00001"}});
    avvia();
    cercaTutte();
    TaskDuranteLaDomanda box(fascole);
    clic(m().CmdCancellaFascola);
    EXPECT_EQ(conta("fascola"), 1);
    EXPECT_EQ(box.testi, QStringList({"Confermare la cancellazione della fascola",
                                      "Non si può cancellare una fascola che ha Incarichi associati"}));
}

TEST_F(MascheraComandi, ANewUsersCaseFileFromAddingToDeleting) {
    fascole.addCatalogueItem("ONO", {{"descrizione", "Onorario"}, {"importo", 250}});
    fascole.addClientParameters("R01", {{"elemento1", "ONO"}, {"applica1", "1"}});
    avvia();

    // Two case files for Rossi: the proposed numbers, then the absolute number of the second.
    for (const QString npra : {"0001", "0002"}) {
        ScriptedMessages box;
        if (npra == "0002")
            box.expectMessage(Answer::Ok, "Numero assegnato: 2004.00002", "NUMERAZIONE ASSOLUTA FASCOLE");
        nuovaFascola("Rossi Mario");
        EXPECT_EQ(m().LblNpra->text(), npra);
        scrivi(m().TxtRifCli, "Pratica " + npra);
        clic(m().CmdConfermaFascola);
    }

    // Found by its client, with its fixed item in the fee grid and in the client tree.
    clic(m().CmdAnnullaFascola);
    scegliCliente("Rossi Mario");
    clic(m().CmdRicercaFascola);
    // Found by client, the two case files are listed newest first: 0002 is shown.
    ASSERT_EQ(m().NumSelezionati, 2);
    EXPECT_EQ(didascalia(), "1 di 2");
    EXPECT_EQ(m().LblNpra->text(), "0002");
    EXPECT_EQ(m().LblNumeroAssoluto->text(), "2004.00002");
    EXPECT_EQ(competenze().C_FlxCompetenze->text(1, 2), "ONO");
    EXPECT_EQ(competenze().C_FlxCompetenze->text(1, 6), "250,00");
    // The tree root has two children; child 1 is Rossi's node, holding both case files.
    ASSERT_EQ(albero::figli(*finestra.TrvFascole), 2);
    EXPECT_EQ(albero::testo(albero::nodo(*finestra.TrvFascole, 1)), "Rossi Mario");
    EXPECT_EQ(albero::figli(*finestra.TrvFascole, albero::nodo(*finestra.TrvFascole, 1)), 2);

    // Corrected.
    clic(m().TxtNote);
    scrivi(m().TxtNote, "Successione");
    clic(m().CmdCorreggiFascola);
    EXPECT_EQ(colonna("SELECT camponote FROM fascola WHERE npra = '0002'").toText(), "Successione");

    // Deleted once its fee item is gone.
    {
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, "Non si può cancellare una fascola che ha Competenze associate", "");
        clic(m().CmdCancellaFascola);
    }
    // Removing the fee row directly leaves nothing under 0002, so the next deletion is allowed.
    fascole.db().execute("DELETE FROM competenze WHERE npra = '0002'");
    ScriptedMessages box;
    box.expectMessage(Answer::Yes, "Confermare la cancellazione della fascola", "");
    clic(m().CmdCancellaFascola);
    EXPECT_EQ(conta("fascola"), 1);
    // After deleting 0002 only 0001 is left, at position 1.
    EXPECT_EQ(didascalia(), " 1 di  1");
    EXPECT_EQ(m().LblNpra->text(), "0001");
}

// The print uses a file in cartella named month and day, time and "mdb". Files are created for
// this second and the next, since the clock may pass a second before the click, and exactly one of
// them must be gone.
TEST_F(MascheraComandi, StampaProspettoClearsAwayTheFileNamedAfterThisMoment) {
    avvia();
    clic(m().CmdAggiungiFascola);
    const QDateTime adesso = QDateTime::currentDateTime();
    QStringList nomi;
    for (int secondi = 0; secondi < 2; ++secondi) {
        const QDateTime t = adesso.addSecs(secondi);
        nomi << t.toString("MMdd") + t.toString("hhmmss") + "mdb";
        QFile f(cartella.file(nomi.back()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    clic(m().CmdStampaFascola);
    const int rimasti = int(QFile::exists(cartella.file(nomi[0]))) + int(QFile::exists(cartella.file(nomi[1])));
    EXPECT_EQ(rimasti, 1);
}

// Folders under the names of three consecutive seconds cannot be removed as files, so whichever
// name the print computes, clearing it fails.
TEST_F(MascheraComandi, StampaProspettoSaysSoWhenTheFileCannotBeClearedAway) {
    avvia();
    clic(m().CmdAggiungiFascola);
    // Folders under the names of the next seconds: there, and no file to remove.
    const QDateTime adesso = QDateTime::currentDateTime();
    for (int secondi = 0; secondi < 3; ++secondi) {
        const QDateTime t = adesso.addSecs(secondi);
        ASSERT_TRUE(QDir(cartella.path()).mkpath(t.toString("MMdd") + t.toString("hhmmss") + "mdb"));
    }
    ScriptedMessages box;
    box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
    clic(m().CmdStampaFascola);
    ASSERT_EQ(box.asked().size(), 1u);
    // The function text is matched exactly as the mask writes it.
    EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di stampa prospetto di una afascola"));
}

// A fault of the program in the fields of a new case file or in the checks is told under the
// command's own text, and nothing is stored. The faulty mask stands beside the window's own.
TEST_F(MascheraComandi, AFaultInANewCaseFileOrInTheChecksIsToldUnderItsName) {
    avvia();
    SchedaGuasta<MascheraFascola> guasta(finestra);
    // The helper returns the texts of the two error boxes, one from AGGIUNGI and one from
    // CONFERMA.
    const QStringList testi = GuastiDiAggiuntaEConferma(*guasta.CmdAggiungiFascola, *guasta.CmdConfermaFascola);
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi[0].contains("Funzione: Funzione di aggiunta di una nuova fascola")) << testi[0].toStdString();
    EXPECT_TRUE(testi[1].contains("Funzione: Funzione di verifica dati in fascola")) << testi[1].toStdString();
    // The faulty mask is left in adding mode, and the archive stays empty.
    EXPECT_EQ(guasta.ModoOperativo, 1);
    EXPECT_EQ(conta("fascola"), 0);
}

}  // namespace
}  // namespace maschera

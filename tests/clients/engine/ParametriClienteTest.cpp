/*
 * Tests reading, searching, inserting, correcting and deleting a client's billing parameters: one
 * parcli row with numbered item slots, plus the client's price-list rows in elecli. The fixture
 * builds a temporary archive with a catalogue and two registry clients, then opens its own
 * connection, archivio, which every function under test receives, while the checks read through
 * fascole.db(). Several tests open a further connection to act as another workstation changing
 * rows between the read and the command. They expect each refused write to leave both tables as
 * they were, to be reported once through the scripted error box, and to leave no transaction open.
 */
#include "clients/engine/ParametriCliente.h"

#include <gtest/gtest.h>

#include "clients/engine/Anagrafe.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Sessione.h"
#include "platform/db/Recordset.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

using ui::Answer;

namespace {

// Title of the error box; every expectMessage in these tests requires it, so a message under
// another title would not match the script.
const QString TitoloErrori = "GESTIONE DEGLI ERRORI";
// R01's name in the registry, as the form reads it when the client is chosen.
const QString Rossi = "Rossi Mario";

// Amounts go through Currency so comparisons are exact; euro(3.25) is stored and read back in the
// price-list text as "3.25".
Currency euro(double v) { return Currency::fromDouble(v); }

class ParametriClienteTest : public ::testing::Test {
protected:
    // fascole is built from cartella's file, which works only because cartella is declared first
    // and members are constructed in declaration order.
    ParametriClienteTest() : fascole(cartella.file("fascole.mdb")) {
        // Resets the environment and the lock wait so settings changed by an earlier test or case
        // do not carry over.
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        // Points the environment at the temporary archive before any function under test looks up
        // its path.
        AmbienteLavoro().PathArchivioFascole = fascole.path();
        fascole.addCatalogueItem("ONO", {{"descrizione", "Onorario"}, {"importo", 100}, {"tipo", "X"}});
        fascole.addCatalogueItem("BOL", {{"descrizione", "Bolli"}, {"importo", 2.5}, {"tipo", "C"}});
        fascole.addCatalogueItem("SPE", {{"descrizione", "Spese generali"}, {"importo", 10}, {"tipo", "C"}});
        // Parameters are stored only for a client of the registry.
        fascole.addClient("R01", {{"ragione", Rossi}});
        fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
        // Opened after the fixture rows are in place; the functions under test write through this
        // connection, not through fascole.db().
        archivio = db::Database::open(fascole.path().toStdString());
    }
    // Resets again so the next test starts from the default environment.
    ~ParametriClienteTest() override { RipristinaAmbiente(); }

    // R01's parameters as the form would build them.
    static ParametriCliente rossi() {
        // Fixed items are (elemento, applica, descrizione) in slot order; price-list entries are
        // (elemento, importo, pagamento, descrizione). Stored, they give slot 3 = SPE, empty slots
        // 4–8, and the rows "ONO|80|30" and "BOL|3.25|0".
        return {"R01",
                "P",
                "Fatturare a fine pratica",
                {{"ONO", "1", "Onorario"}, {"BOL", "3", "Bolli"}, {"SPE", "1", "Spese generali"}},
                {{"ONO", euro(80), "30", "Onorario"}, {"BOL", euro(3.25), "0", "Bolli"}}};
    }

    // The stored rows of a client, as one text each, to compare whole tables at once.
    QStringList righe(const std::string& sql, const QString& cliente) {
        // Each row becomes elemento|importo|pagamento. A Null column prints as "<null>", so Null
        // stays distinguishable from an empty string: B02's ONO row with no payment reads
        // "ONO|70|<null>".
        QStringList r;
        auto rs = fascole.db().openRecordset(sql, {cliente});
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList campi;
            for (const char* c : {"elemento", "importo", "pagamento"}) campi << rs->field(c).textOr(QString("<null>"));
            r << campi.join('|');
        }
        return r;
    }
    QStringList listino(const QString& cliente) {
        // Ordering by rowid gives insertion order, so the tests can check that the price list was
        // written in the order given.
        return righe("SELECT * FROM elecli WHERE cliente = ? ORDER BY rowid", cliente);
    }
    int parametri(const QString& cliente) {
        // Number of parcli rows for the code; the tests expect 0 or 1.
        return int(fascole.db().scalar("SELECT count(*) FROM parcli WHERE codice = ?", {cliente}).toInt());
    }

    TempDir cartella;
    fixtures::CaseFileArchive fascole;
    std::unique_ptr<db::Database> archivio;
    // Shared error-box script for tests that do not declare a local one.
    ScriptedMessages box;
};

TEST_F(ParametriClienteTest, ReadingGivesTheFixedItemsWithoutGapsAndThePriceListInTheOrderWritten) {
    // Slots 2, 5 and 7 have elements. Slot 8 has applica but no element and is expected to be
    // dropped, so the three read items come back compacted in slot order.
    fascole.addClientParameters("R01", {{"criterio", "P"}, {"camponote", "nota"}, {"elemento2", "SPE"},
                                        {"applica2", "1"}, {"elemento5", "XXX"}, {"applica5", "3"},
                                        {"elemento7", "ONO"}, {"applica7", ""}, {"applica8", "1"}});
    // SPE is added before BOL, and the read list must keep that order; B02's row must not appear
    // in R01's list.
    fascole.addPriceListItem("R01", "SPE", {{"importo", 9.5}, {"pagamento", "60"}});
    fascole.addPriceListItem("R01", "BOL", {{"importo", 1}});
    fascole.addPriceListItem("B02", "ONO", {{"importo", 70}});

    const auto p = LeggiParametriCliente(*archivio, "R01");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->codice, "R01");
    EXPECT_EQ(p->criterio, "P");
    EXPECT_EQ(p->camponote, "nota");
    ASSERT_EQ(p->fissi.size(), 3u) << "the items of slots 2, 5 and 7; slot 8 holds no element";
    EXPECT_EQ(p->fissi[0].elemento, "SPE");
    EXPECT_EQ(p->fissi[0].descrizione, "Spese generali");
    EXPECT_EQ(p->fissi[1].elemento, "XXX");
    EXPECT_EQ(p->fissi[1].applica, "3");
    EXPECT_EQ(p->fissi[1].descrizione, "") << "not in the catalogue";
    EXPECT_EQ(p->fissi[2].elemento, "ONO");
    EXPECT_EQ(p->fissi[2].applica, "");
    ASSERT_EQ(p->listino.size(), 2u);
    EXPECT_EQ(p->listino[0].elemento, "SPE");
    EXPECT_EQ(p->listino[0].importo, euro(9.5));
    EXPECT_EQ(p->listino[0].pagamento, "60");
    EXPECT_EQ(p->listino[1].pagamento, "") << "a Null payment reads empty";
    EXPECT_EQ(p->listino[1].descrizione, "Bolli");

    // B02 has a price-list row but no parcli row, and reading still returns nothing.
    EXPECT_FALSE(LeggiParametriCliente(*archivio, "B02")) << "a price list alone is no parameters";
}

TEST_F(ParametriClienteTest, SearchFindsOneClientOrEveryClientByCode) {
    // Inserted as R01, A07, B02. The empty filter returns every code sorted; an exact code returns
    // only that one.
    for (const char* c : {"R01", "A07", "B02"}) fascole.addClientParameters(c, {{"criterio", "M"}});
    EXPECT_EQ(RicercaParametriClienti(*archivio, ""), std::vector<QString>({"A07", "B02", "R01"}));
    EXPECT_EQ(RicercaParametriClienti(*archivio, "B02"), std::vector<QString>({"B02"}));
    EXPECT_TRUE(RicercaParametriClienti(*archivio, "Z99").empty());
    EXPECT_TRUE(RicercaParametriClienti(*archivio, ClienteNonDefinito).empty());
}

TEST_F(ParametriClienteTest, InsertionWritesEverySlotAndThePriceListAndReadsBackTheSame) {
    // Rossi is the name R01 has in the registry; the later tests show that the name given here is
    // compared with the registry when the command stores.
    ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);

    auto rs = fascole.db().openRecordset("SELECT * FROM parcli WHERE codice = 'R01'");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->field("criterio").toText(), "P");
    EXPECT_EQ(rs->field("elemento3").toText(), "SPE");
    // Unused slots are written as empty strings, not Null: textOr("<null>") would turn a Null into
    // "<null>".
    for (int k = 4; k <= 8; ++k) {
        EXPECT_EQ(rs->field("elemento" + std::to_string(k)).textOr("<null>"), "") << k;
        EXPECT_EQ(rs->field("applica" + std::to_string(k)).textOr("<null>"), "") << k;
    }
    EXPECT_EQ(listino("R01"), QStringList({"ONO|80|30", "BOL|3.25|0"}));

    // Read back, elemento and applica must match slot for slot; descriptions come from the
    // catalogue and are not compared here.
    const auto letti = LeggiParametriCliente(*archivio, "R01");
    ASSERT_TRUE(letti);
    const ParametriCliente attesi = rossi();
    ASSERT_EQ(letti->fissi.size(), attesi.fissi.size());
    for (size_t i = 0; i < attesi.fissi.size(); ++i) {
        EXPECT_EQ(letti->fissi[i].elemento, attesi.fissi[i].elemento);
        EXPECT_EQ(letti->fissi[i].applica, attesi.fissi[i].applica);
    }
    EXPECT_EQ(letti->camponote, attesi.camponote);
}

TEST_F(ParametriClienteTest, InsertionIsRefusedBeforeAnyWrite) {
    // B02 already has stored parameters and a price list. The cases cover a blank or undefined
    // code, an empty or unknown criterion, and an existing code, which is refused as GiaDefiniti
    // even in lowercase "b02".
    fascole.addClientParameters("B02", {{"criterio", "M"}, {"elemento1", "ONO"}, {"applica1", "1"}});
    fascole.addPriceListItem("B02", "ONO", {{"importo", 70}, {"pagamento", "30"}});
    const struct {
        QString codice, criterio;
        EsitoParametri atteso;
    } casi[] = {
        {"", "P", EsitoParametri::ClienteNonValido},
        {"   ", "P", EsitoParametri::ClienteNonValido},
        {ClienteNonDefinito, "P", EsitoParametri::ClienteNonValido},
        {"R01", "", EsitoParametri::CriterioNonValido},
        {"R01", "X", EsitoParametri::CriterioNonValido},
        {"B02", "P", EsitoParametri::GiaDefiniti},
        {"b02", "P", EsitoParametri::GiaDefiniti},
    };
    for (const auto& c : casi) {
        ParametriCliente p = rossi();
        p.codice = c.codice;
        p.criterio = c.criterio;
        EXPECT_EQ(RegistraParametriCliente(*archivio, p, "Bianchi Srl"), c.atteso) << c.codice.toStdString();
    }
    // After every refusal only B02's row remains, with its criterion and price list untouched, so
    // each check ran before any write.
    EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM parcli").toInt(), 1);
    EXPECT_EQ(fascole.db().scalar("SELECT criterio FROM parcli").toText(), "M");
    EXPECT_EQ(listino("B02"), QStringList({"ONO|70|30"})) << "the stored client's price list is untouched";
    EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM elecli").toInt(), 1);
}

TEST_F(ParametriClienteTest, InsertionReplacesAPriceListLeftWithoutParameters) {
    // A price list left over without parameters is replaced whole: the old SPE|5 row goes and ONO
    // takes the new amount 80.
    fascole.addPriceListItem("R01", "ONO", {{"importo", 55}});
    fascole.addPriceListItem("R01", "SPE", {{"importo", 5}});
    ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);
    EXPECT_EQ(listino("R01"), QStringList({"ONO|80|30", "BOL|3.25|0"}));
}

// The parameters of a client are stored only while it still is one: another workstation (a
// connection of its own) that deleted the client since it was chosen leaves nothing written and
// error 3167 in the error box, so that a client given that code later starts with none. A
// client still there, or another one deleted, and they are stored as before.
TEST_F(ParametriClienteTest, TheParametersOfAClientDeletedElsewhereAreNotStored) {
    // Only the case that deletes R01 itself scripts an answer. Abort and Ignore both end in
    // NonEseguito.
    const struct {
        const char* cosa;
        const char* cancellato;  // by the other workstation, nullptr for none
        std::optional<Answer> risposta;
    } casi[] = {
        {"nothing deleted", nullptr, std::nullopt},
        {"another client deleted", "B02", std::nullopt},
        {"the client deleted, Abort", "R01", Answer::Abort},
        {"the client deleted, Ignore", "R01", Answer::Ignore},
    };
    // A separate connection plays the other workstation, so its deletion is committed outside
    // archivio.
    auto altra = db::Database::open(fascole.path().toStdString());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        // Each case starts from empty parameter, price-list and registry tables and adds both
        // clients again.
        for (const char* tabella : {"parcli", "elecli", "mpxanagrafe"})
            altra->execute(std::string("DELETE FROM ") + tabella);
        fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
        fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
        if (c.cancellato) {
            // The deletion goes through the registry's own search and delete calls, as another
            // workstation would make them.
            ASSERT_EQ(CancellaAnagrafica(*altra, CercaAnagrafiche(*altra, c.cancellato, {}).at(0)),
                      EsitoCancellazione::Cancellata);
        }
        ScriptedMessages errori;
        if (c.risposta) errori.expectMessage(*c.risposta, {}, TitoloErrori);

        const EsitoParametri esito = RegistraParametriCliente(*archivio, rossi(), Rossi);

        // pending() at 0 means every scripted answer was consumed, so the expected message was
        // actually shown.
        EXPECT_EQ(errori.pending(), 0);
        // Whatever the outcome, the command must leave no transaction open on the caller's
        // connection.
        EXPECT_FALSE(archivio->inTransaction());
        if (!c.risposta) {
            EXPECT_EQ(esito, EsitoParametri::Eseguito);
            EXPECT_TRUE(errori.asked().empty());
            EXPECT_EQ(parametri("R01"), 1);
            EXPECT_EQ(listino("R01"), QStringList({"ONO|80|30", "BOL|3.25|0"}));
            continue;
        }
        EXPECT_EQ(esito, EsitoParametri::NonEseguito);
        ASSERT_EQ(errori.asked().size(), 1u);
        // The message carries the archive error number and the name of the step that failed.
        EXPECT_TRUE(errori.asked()[0].text.contains("3167")) << errori.asked()[0].text.toStdString();
        EXPECT_TRUE(errori.asked()[0].text.contains("Funzione: Funzione di conferma parametri clienti"));
        EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM parcli").toInt(), 0);
        EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM elecli").toInt(), 0);
        // A client given the code later starts with no parameters.
        InserisciAnagrafica(*altra, {"R01", "Neri Luca", "", "", "", "", "", ""});
        EXPECT_FALSE(LeggiParametriCliente(*archivio, "R01"));
    }
}

// R01 chosen as "Rossi Mario"; before CONFERMA the other workstation, through the registry's own
// calls, deletes it and adds "Zeta Snc" under its code, or corrects its name: nothing is stored
// and the error box says 3167, as for a client deleted, for nobody chose a client of that name.
// Another client replaced, and the parameters are stored as before.
TEST_F(ParametriClienteTest, TheParametersOfAClientWhoseCodeNamesAnotherSinceItWasChosenAreNotStored) {
    // The first case changes B02, so R01 still has the name it was chosen with and is stored. The
    // other two change R01, by replacement or by renaming, and are refused.
    const struct {
        const char* cosa;
        const char* codice;  // the client the other workstation changes
        const char* nome;    // the name it then has under that code
        bool sostituito;     // deleted and added anew, rather than its name corrected
        bool rifiutata;
    } casi[] = {
        {"another client replaced", "B02", "Neri Luca", true, false},
        {"the client replaced", "R01", "Zeta Snc", true, true},
        {"the client renamed", "R01", "Rossi Mario e figli", false, true},
    };
    auto altra = db::Database::open(fascole.path().toStdString());
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        for (const char* tabella : {"parcli", "elecli", "mpxanagrafe"})
            altra->execute(std::string("DELETE FROM ") + tabella);
        fascole.addClient("R01", {{"ragione", Rossi}});
        fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
        // The row is read through the other connection first, because the delete and correct calls
        // take the row as read.
        const RigaAnagrafe letta = CercaAnagrafiche(*altra, c.codice, {}).at(0);
        if (c.sostituito) {
            ASSERT_EQ(CancellaAnagrafica(*altra, letta), EsitoCancellazione::Cancellata);
            InserisciAnagrafica(*altra, {c.codice, c.nome, "", "", "", "", "", ""});
        } else {
            // The correction keeps every other field and changes only ragione, so the name alone
            // makes the difference.
            DatiAnagrafica dati = letta.dati();
            dati.ragione = c.nome;
            CorreggiAnagrafica(*altra, letta, dati);
        }
        ScriptedMessages errori;
        if (c.rifiutata) errori.expectMessage(Answer::Abort, {}, TitoloErrori);

        const EsitoParametri esito = RegistraParametriCliente(*archivio, rossi(), Rossi);

        EXPECT_EQ(errori.pending(), 0);
        EXPECT_FALSE(archivio->inTransaction());
        // Stored or refused, the parameters and price list are all-or-nothing together.
        EXPECT_EQ(esito, c.rifiutata ? EsitoParametri::NonEseguito : EsitoParametri::Eseguito);
        EXPECT_EQ(parametri("R01"), c.rifiutata ? 0 : 1);
        EXPECT_EQ(listino("R01"), c.rifiutata ? QStringList() : QStringList({"ONO|80|30", "BOL|3.25|0"}));
        if (c.rifiutata) {
            ASSERT_EQ(errori.asked().size(), 1u);
            EXPECT_TRUE(errori.asked()[0].text.contains("3167")) << errori.asked()[0].text.toStdString();
            EXPECT_TRUE(errori.asked()[0].text.contains("Funzione: Funzione di conferma parametri clienti"));
        } else {
            EXPECT_TRUE(errori.asked().empty());
        }
    }
}

// Linked, the clients are those of the chart: an account the accounting package has taken out
// of the chart's clients since it was chosen, or given to another client by renaming it, gets no
// parameters either.
TEST_F(ParametriClienteTest, LinkedTheParametersOfAnAccountNoLongerAClientAreNotStored) {
    // A sample chart is created and linked, so client codes and names come from the accounting
    // chart instead of the registry.
    AccountingFixture contab(cartella.path());
    contab.creaCampione();
    contab.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
    // Direct connection to the accounting archive; each case's change is committed there before
    // the command runs.
    auto pacchetto = AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
    const struct {
        const char* cosa;
        const char* altrove;  // committed on the accounting archive
        bool rifiutata;
    } casi[] = {
        {"a client of the chart", "UPDATE pianodeiconti SET natura = 'C' WHERE codice = '01.01.01.0002'", false},
        {"renamed", "UPDATE pianodeiconti SET descrizione = 'Zeta Snc' WHERE codice = '01.01.01.0002'", true},
        {"made a supplier's", "UPDATE pianodeiconti SET natura = 'F' WHERE codice = '01.01.01.0002'", true},
        {"deleted", "DELETE FROM pianodeiconti WHERE codice = '01.01.01.0002'", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        // Only the parameters are cleared between cases; each case's change to the chart stays
        // committed for the cases after it.
        fascole.db().execute("DELETE FROM parcli");
        pacchetto->execute(c.altrove);
        ScriptedMessages errori;
        if (c.rifiutata) errori.expectMessage(Answer::Abort, {}, TitoloErrori);
        ParametriCliente p = rossi();
        p.codice = "01.01.01.0002";
        // The command runs on the connection the session returns for the accounting archive, while
        // the check counts rows in the case-file archive through fascole.db().
        EXPECT_EQ(RegistraParametriCliente(*ArchivioContabileInUso(), p, "Bianchi & Figli S.n.c."),
                  c.rifiutata ? EsitoParametri::NonEseguito : EsitoParametri::Eseguito);
        EXPECT_EQ(errori.pending(), 0);
        EXPECT_EQ(parametri("01.01.01.0002"), c.rifiutata ? 0 : 1);
        if (c.rifiutata) {
            EXPECT_TRUE(errori.asked().at(0).text.contains("3167"));
        }
    }
    ChiudiSessione();
}

// A row the archive refuses half-way leaves nothing behind, whatever the error handler is told.
TEST_F(ParametriClienteTest, InsertionIsAllOrNothing) {
    for (Answer risposta : {Answer::Abort, Answer::Ignore}) {
        ParametriCliente p = rossi();
        // A four-character payment is wider than the column, so the archive refuses the second
        // price-list row after the parcli row has been inserted.
        p.listino[1].pagamento = "1234";  // wider than the column
        // Queued on the shared box before each run, once for Abort and once for Ignore; both must
        // still leave no parcli row and no price list.
        box.expectMessage(risposta, {}, TitoloErrori);
        EXPECT_EQ(RegistraParametriCliente(*archivio, p, Rossi), EsitoParametri::NonEseguito);
        EXPECT_EQ(parametri("R01"), 0);
        EXPECT_TRUE(listino("R01").isEmpty());
    }
    ASSERT_EQ(box.asked().size(), 2u);
    // The message names the price-list step, so the refusal came after the parameters row was
    // written and was undone with it.
    EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di registrazione elementi a listino dedicato"));
}

TEST_F(ParametriClienteTest, CorrectionRewritesTheClientReadAndNoOther) {
    ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);
    fascole.addClientParameters("B02", {{"criterio", "M"}});
    fascole.addPriceListItem("B02", "ONO", {{"importo", 70}});
    const auto letti = LeggiParametriCliente(*archivio, "R01");
    ASSERT_TRUE(letti);

    ParametriCliente nuovi = *letti;
    // The correction rewrites the row that was read (R01) and uses no code from the new values;
    // B02 must stay untouched.
    nuovi.codice = "B02";  // whatever the labels say, the client read is the one corrected
    nuovi.criterio = "V";
    nuovi.camponote = "";
    // Only one fixed item remains, so slot 2, which held BOL before, must come back as an empty
    // string.
    nuovi.fissi = {{"BOL", "1", "Bolli"}};
    nuovi.listino = {{"SPE", euro(12), "60", "Spese generali"}};
    ASSERT_EQ(CorreggiParametriCliente(*archivio, *letti, nuovi), EsitoParametri::Eseguito);

    const auto ora = LeggiParametriCliente(*archivio, "R01");
    ASSERT_TRUE(ora);
    EXPECT_EQ(ora->criterio, "V");
    EXPECT_EQ(ora->camponote, "");
    ASSERT_EQ(ora->fissi.size(), 1u);
    EXPECT_EQ(ora->fissi[0].elemento, "BOL");
    EXPECT_EQ(fascole.db().scalar("SELECT elemento2 FROM parcli WHERE codice = 'R01'").textOr("<null>"), "");
    EXPECT_EQ(listino("R01"), QStringList({"SPE|12|60"}));
    // B02's row keeps its Null payment, so the correction touched only R01's price-list rows.
    EXPECT_EQ(listino("B02"), QStringList({"ONO|70|<null>"}));
    EXPECT_EQ(fascole.db().scalar("SELECT criterio FROM parcli WHERE codice = 'B02'").toText(), "M");

    // Emptied, the price list goes entirely.
    nuovi = *ora;
    // An empty list deletes every price-list row of the client and leaves none behind.
    nuovi.listino.clear();
    ASSERT_EQ(CorreggiParametriCliente(*archivio, *ora, nuovi), EsitoParametri::Eseguito);
    EXPECT_TRUE(listino("R01").isEmpty());
}

TEST_F(ParametriClienteTest, ACorrectionThatFailsLeavesThePriceListAsItWas) {
    ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);
    const auto letti = LeggiParametriCliente(*archivio, "R01");
    ParametriCliente nuovi = *letti;
    nuovi.criterio = "M";
    // The payment "ABCD" is wider than the column, so the insert fails after the price list has
    // been deleted; the rollback must restore both rows and the criterion P.
    nuovi.listino.push_back({"SPE", euro(1), "ABCD", "Spese generali"});
    box.expectMessage(Answer::Abort, {}, TitoloErrori);
    EXPECT_EQ(CorreggiParametriCliente(*archivio, *letti, nuovi), EsitoParametri::NonEseguito);
    EXPECT_EQ(listino("R01"), QStringList({"ONO|80|30", "BOL|3.25|0"}));
    EXPECT_EQ(fascole.db().scalar("SELECT criterio FROM parcli WHERE codice = 'R01'").toText(), "P");
}

// Another workstation's change between the reading and the command wins: nothing is written.
TEST_F(ParametriClienteTest, CorrectionAndDeletionRefuseParametersChangedOrDeletedElsewhere) {
    const struct {
        const char* cosa;
        std::string sql;
        EsitoParametri atteso;
    } casi[] = {
        {"criterion", "UPDATE parcli SET criterio = 'L' WHERE codice = 'R01'", EsitoParametri::ModificatiAltrove},
        {"slot", "UPDATE parcli SET applica1 = '3' WHERE codice = 'R01'", EsitoParametri::ModificatiAltrove},
        {"price", "UPDATE elecli SET importo = 81 WHERE cliente = 'R01' AND elemento = 'ONO'",
         EsitoParametri::ModificatiAltrove},
        {"row added", "INSERT INTO elecli (cliente, elemento, importo, pagamento) VALUES ('R01', 'SPE', 1, '0')",
         EsitoParametri::ModificatiAltrove},
        {"deleted", "DELETE FROM parcli WHERE codice = 'R01'", EsitoParametri::EliminatiAltrove},
    };
    // Each case runs once as a correction and once as a deletion, against the same stale read.
    for (bool cancella : {false, true}) {
        for (const auto& c : casi) {
            fascole.db().execute("DELETE FROM parcli");
            fascole.db().execute("DELETE FROM elecli");
            ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);
            const auto letti = LeggiParametriCliente(*archivio, "R01");
            // The other workstation's change comes after the read and before the command.
            fascole.db().execute(c.sql);
            // Captured after that change, so it also holds any row the change added; the command
            // must not alter it.
            const QStringList prima = listino("R01");
            ParametriCliente nuovi = *letti;
            // Criterion D marks the command's own write, and the count of D rows must stay 0.
            nuovi.criterio = "D";
            nuovi.listino.clear();
            const EsitoParametri esito = cancella ? CancellaParametriCliente(*archivio, *letti)
                                                  : CorreggiParametriCliente(*archivio, *letti, nuovi);
            EXPECT_EQ(esito, c.atteso) << c.cosa << (cancella ? " (deletion)" : " (correction)");
            EXPECT_EQ(listino("R01"), prima) << c.cosa;
            EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM parcli WHERE criterio = 'D'").toInt(), 0);
        }
    }
}

TEST_F(ParametriClienteTest, DeletionTakesTheParametersAndTheWholePriceListOfTheClientOnly) {
    ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);
    fascole.addClientParameters("B02", {{"criterio", "M"}});
    fascole.addPriceListItem("B02", "ONO", {{"importo", 70}});
    const auto letti = LeggiParametriCliente(*archivio, "R01");
    ASSERT_EQ(CancellaParametriCliente(*archivio, *letti), EsitoParametri::Eseguito);
    EXPECT_EQ(parametri("R01"), 0);
    EXPECT_TRUE(listino("R01").isEmpty());
    EXPECT_EQ(parametri("B02"), 1);
    EXPECT_EQ(listino("B02").size(), 1);
    // Deleted already: said so, nothing else happens.
    EXPECT_EQ(CancellaParametriCliente(*archivio, *letti), EsitoParametri::EliminatiAltrove);
}

// A statement the archive refuses at any step of a write (a lock that does not go away, a
// full disk) is told under the name of its step, and leaves both tables as they were.
TEST_F(ParametriClienteTest, AWriteRefusedAtAnyStepChangesNothingAndSaysWhichStep) {
    enum Comando { Registra, Correggi, Cancella };
    const struct {
        Comando comando;
        const char* rifiuto;
        const char* funzione;
    } casi[] = {
        {Registra, "BEFORE INSERT ON parcli", "Funzione di conferma parametri clienti"},
        {Registra, "BEFORE INSERT ON elecli", "Funzione di registrazione elementi a listino dedicato"},
        {Correggi, "BEFORE UPDATE ON parcli", "Funzione di correzione parametri clienti"},
        {Correggi, "BEFORE DELETE ON elecli", "Funzione di correzione elementi a fatturazione dedicata"},
        {Correggi, "BEFORE INSERT ON elecli", "Funzione di registrazione elementi a listino dedicato"},
        {Cancella, "BEFORE DELETE ON elecli", "Funzione di cancellazione elemento a fatturazione dedicata"},
        // The price list is already gone inside the transaction when the row is refused.
        {Cancella, "BEFORE DELETE ON parcli", "Funzione di cancellazione parametri clienti"},
    };
    for (const auto& c : casi) {
        fascole.db().execute("DELETE FROM parcli");
        fascole.db().execute("DELETE FROM elecli");
        // Correction and deletion need stored parameters to read first; registration starts from
        // empty tables.
        if (c.comando != Registra) {
            ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);
        }
        const auto letti = LeggiParametriCliente(*archivio, "R01");
        const QStringList prima = listino("R01");
        // The SQLite trigger refuses every statement of the named kind on that table with
        // RAISE(ABORT), simulating an archive that refuses that step.
        fascole.db().execute(std::string("CREATE TRIGGER rifiuta ") + c.rifiuto + " BEGIN SELECT RAISE(ABORT, 'no'); END");
        ParametriCliente nuovi = rossi();
        nuovi.criterio = "D";
        // The extra SPE row gives the correction a price-list insert to make, so the elecli insert
        // trigger is reached.
        nuovi.listino.push_back({"SPE", euro(1), "0", "Spese generali"});

        ScriptedMessages errori;
        errori.expectMessage(Answer::Abort, {}, TitoloErrori);
        const EsitoParametri esito = c.comando == Registra   ? RegistraParametriCliente(*archivio, nuovi, Rossi)
                                     : c.comando == Correggi ? CorreggiParametriCliente(*archivio, *letti, nuovi)
                                                             : CancellaParametriCliente(*archivio, *letti);
        // Dropped before the checks so the next case's setup writes are not refused.
        fascole.db().execute("DROP TRIGGER rifiuta");
        EXPECT_EQ(esito, EsitoParametri::NonEseguito) << c.rifiuto;
        ASSERT_EQ(errori.asked().size(), 1u) << c.rifiuto;
        EXPECT_TRUE(errori.asked()[0].text.contains(QString("Funzione: ") + c.funzione))
            << c.rifiuto << ": " << errori.asked()[0].text.toStdString();
        EXPECT_EQ(listino("R01"), prima) << c.rifiuto;
        // A refused registration stores nothing; correction and deletion keep the row stored
        // earlier.
        EXPECT_EQ(parametri("R01"), c.comando == Registra ? 0 : 1) << c.rifiuto;
        EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM parcli WHERE criterio = 'D'").toInt(), 0) << c.rifiuto;
        EXPECT_FALSE(archivio->inTransaction()) << c.rifiuto;
    }
}

// A catalogue that cannot be read leaves the items without their descriptions, and says so.
TEST_F(ParametriClienteTest, ADescriptionThatCannotBeReadIsToldAndLeftEmpty) {
    fascole.addClientParameters("B02", {{"criterio", "M"}, {"elemento1", "ONO"}, {"applica1", "1"}});
    // Renaming the catalogue table makes the description lookup fail while parcli stays readable.
    fascole.db().execute("ALTER TABLE elefat RENAME TO elefat_altrove");
    ScriptedMessages errori;
    errori.expectMessage(Answer::Ignore, {}, TitoloErrori);
    // The answer is Ignore, and reading still returns the item with an empty description.
    const auto letti = LeggiParametriCliente(*archivio, "B02");
    ASSERT_TRUE(letti);
    ASSERT_EQ(letti->fissi.size(), 1u);
    EXPECT_EQ(letti->fissi[0].elemento, "ONO");
    EXPECT_EQ(letti->fissi[0].descrizione, "");
    ASSERT_EQ(errori.asked().size(), 1u);
    EXPECT_TRUE(errori.asked()[0].text.contains("Funzione: Funzione di visualizzazione descrizione elemento"));
}

// Run inside a transaction of the caller's, the command commits or rolls back with it.
TEST_F(ParametriClienteTest, InsideTheCallersTransactionTheCallerDecides) {
    {
        // The command runs inside the caller's transaction; the test expects the end of the block,
        // with no commit, to undo every row the command wrote.
        db::Transaction esterna(*archivio);
        ASSERT_EQ(RegistraParametriCliente(*archivio, rossi(), Rossi), EsitoParametri::Eseguito);
        // Successful, the command still leaves the caller's transaction open, without committing
        // or ending it.
        EXPECT_TRUE(archivio->inTransaction());
    }
    EXPECT_EQ(parametri("R01"), 0);
    EXPECT_TRUE(listino("R01").isEmpty());
}

}  // namespace

/*
 * Tests the fee-item commands (adding, reading, correcting and deleting rows of the `competenze`
 * table) against a case-file archive in a temporary directory, with the element catalogue filled
 * when each fixture is built. Every test calls the commands on the archive's own connection and
 * then reads the table back as text through `riga` and `tutte`, so an expectation covers both
 * stored values and formatting. Where a test needs a second workstation, it opens another
 * connection to the same file, writes, and closes it before the command under test runs.
 * `ScriptedMessages` supplies the answer to the error-handler dialog and records what was shown,
 * so a refusal can be checked by the number in its text.
 */
#include "fees/engine/ComandiCompetenza.h"

#include <gtest/gtest.h>

#include "fees/engine/CatalogoCompetenze.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/GestioneErrori.h"
#include "platform/db/Database.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

// Client "R01" and case file "0001" are fixed; a task or job of "0000" is how these tests name an
// item at case-file level, as the case descriptions further down use it.
ChiaveCompetenza chiave(const QString& elemento, const QString& ntask = "0000", const QString& njob = "0000") {
    return {"R01", "0001", ntask, njob, elemento};
}

// Only the three accounts are set, so `idpn`, `idfattura` and `spuntato` keep their defaults and
// show as empty, empty and 0 in `riga`.
DettaglioCompetenzaRec dettaglio() {
    DettaglioCompetenzaRec d;
    d.darepn = "01.01.01.0001";
    d.averepn = "04.01.01.0001";
    d.ricavi = "04.01.01.0002";
    return d;
}

class ComandiCompetenzaTest : public ::testing::Test {
protected:
    // Both resets run before the catalogue is filled and run again on teardown, so a test that
    // changes the environment or the lock wait cannot affect the next one. After `riempi`,
    // elements such as ONO, ORE and SPE are known and XYZ is not.
    ComandiCompetenzaTest() {
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        catalogo_competenze::riempi(fascole);
    }
    ~ComandiCompetenzaTest() override {
        RipristinaAttesaBlocco();
        RipristinaAmbiente();
    }

    // The archive's own connection, standing for the workstation under test; the other
    // workstations open their own connections to `fascole.path()`.
    db::Database& s() { return fascole.db(); }

    // The stored columns of one fee item, "|"-separated, from descrizione to fattore.
    std::string riga(const ChiaveCompetenza& k) {
        return s()
            .scalar("SELECT descrizione || '|' || data || '|' || importo || '|' || impofat || '|' || primanota || "
                    "'|' || darepn || '|' || averepn || '|' || idpn || '|' || fatturato || '|' || ricavi || '|' || "
                    "idfattura || '|' || spuntato || '|' || pagamento || '|' || addebitounitario || '|' || fattore "
                    "FROM competenze WHERE cliente = ? AND npra = ? AND ntask = ? AND njob = ? AND elemento = ?",
                    {k.cliente, k.npra, k.ntask, k.njob, k.elemento})
            .textOr(std::string("(none)"));
    }
    // One sorted string for the whole table, each item as ntask, njob and element run together,
    // then ":impofat:descrizione", for example "00010000ONO:100:Secondo". An empty table gives
    // NULL from `group_concat`, which `textOr` turns into "".
    std::string tutte() {
        return s()
            .scalar("SELECT group_concat(x, ' ') FROM (SELECT ntask || njob || elemento || ':' || impofat || ':' || "
                    "descrizione AS x FROM competenze ORDER BY ntask, njob, elemento)")
            .textOr(std::string());
    }

    // `dir` is declared before `fascole`, so it exists when `fascole` takes its file and is
    // destroyed only after the archive is closed.
    TempDir dir;
    fixtures::CaseFileArchive fascole{dir.file("fascole.mdb")};
};

TEST_F(ComandiCompetenzaTest, AnAdditionStoresTheColumnsOfItsKind) {
    // The expected row records how each element kind spreads the input fields over the columns.
    // For ORE, "12,50", "3" and "37,50" become addebitounitario 12.5, fattore 3 and impofat 37.5,
    // with importo 0. For SPE, "10" fills both importo and impofat. Dates go from dd/mm/yyyy to
    // ISO. Both "1.234,50" and "12.50" read as decimals, while PER keeps its fattore "5,00" as
    // text.
    const struct {
        const char* elemento;
        CampiCompetenza campi;
        std::string riga;
    } casi[] = {
        {"ONO", {"ONO", "Onorario", "0,00", "0,00", "100,00", "30", "05/03/2004"},
         "Onorario|2004-03-05|0|100|0|01.01.01.0001|04.01.01.0001||0|04.01.01.0002||0|30|0|"},
        {"ORE", {"ORE", "Ore", "12,50", "3", "37,50", "30", "05/03/2004"},
         "Ore|2004-03-05|0|37.5|0|01.01.01.0001|04.01.01.0001||0|04.01.01.0002||0|30|12.5|3"},
        {"PER", {"PER", "Perc", "200", "5,00", "10,00", "30", "05/03/2004"},
         "Perc|2004-03-05|0|10|0|01.01.01.0001|04.01.01.0001||0|04.01.01.0002||0|30|0|5,00"},
        {"RIC", {"RIC", "A richiesta", "0,00", "0,00", "250", "60", "05/03/2004"},
         "A richiesta|2004-03-05|0|250|0|01.01.01.0001|04.01.01.0001||0|04.01.01.0002||0|60|0|"},
        {"SPE", {"SPE", "Spese", "10", "0,00", "10", "30", "05/03/2004"},
         "Spese|2004-03-05|10|10|0|01.01.01.0001|04.01.01.0001||0|04.01.01.0002||0|30|0|"},
        {"BAS", {"BAS", "Costo", "1.234,50", "10", "123,45", "30", "05/03/2004"},
         "Costo|2004-03-05|1234.5|123.45|0|01.01.01.0001|04.01.01.0001||0|04.01.01.0002||0|30|0|10"},
        {"ANT", {"ANT", "Anticipo", "12.50", "0,00", "12.50", "30", "05/03/2004"},
         "Anticipo|2004-03-05|12.5|12.5|0|01.01.01.0001|04.01.01.0001||0|04.01.01.0002||0|30|0|"},
    };
    // Each kind has its own element on the same case-file key, so these additions do not conflict
    // with one another.
    for (const auto& c : casi) {
        EXPECT_EQ(AggiungiCompetenza(s(), chiave(c.elemento), c.campi, dettaglio(), nullptr),
                  EsitoCompetenza::Registrata);
        EXPECT_EQ(riga(chiave(c.elemento)), c.riga) << c.elemento;
    }
}

TEST_F(ComandiCompetenzaTest, AnElementStandsOnceUnderATaskAndJob) {
    const CampiCompetenza campi{"ONO", "Onorario", "0,00", "0,00", "100,00", "30", "05/03/2004"};
    ASSERT_EQ(AggiungiCompetenza(s(), chiave("ONO"), campi, dettaglio(), nullptr), EsitoCompetenza::Registrata);
    CampiCompetenza altro = campi;
    altro.Descrizione = "Secondo";
    // The same key with a different description is refused and writes nothing, as the first item
    // keeps "Onorario" in `tutte`.
    EXPECT_EQ(AggiungiCompetenza(s(), chiave("ONO"), altro, dettaglio(), nullptr), EsitoCompetenza::Duplicata);
    // The same element under task 0001, and then under job 0001 of that task, is a different key
    // and is accepted.
    EXPECT_EQ(AggiungiCompetenza(s(), chiave("ONO", "0001"), altro, dettaglio(), nullptr),
              EsitoCompetenza::Registrata);
    EXPECT_EQ(AggiungiCompetenza(s(), chiave("ONO", "0001", "0001"), altro, dettaglio(), nullptr),
              EsitoCompetenza::Registrata);
    EXPECT_EQ(tutte(), "00000000ONO:100:Onorario 00010000ONO:100:Secondo 00010001ONO:100:Secondo");
    EXPECT_EQ(MessaggioDuplicata("ONO"),
              "l'elemento ONO è già stato inserito nella fascola per questo Incarico - lavorazione");

    // An element gone from the catalogue is not charged, and nothing is said.
    CampiCompetenza sparito = campi;
    sparito.Elemento = "XYZ";
    // An element missing from the catalogue returns its own outcome and adds no row, so the count
    // stays at the three rows added above.
    EXPECT_EQ(AggiungiCompetenza(s(), chiave("XYZ"), sparito, dettaglio(), nullptr),
              EsitoCompetenza::ElementoAssente);
    EXPECT_EQ(s().scalar("SELECT count(*) FROM competenze").toInt(), 3);
}

// A fee item goes under the case file, task and job the tabs show: when another workstation has
// deleted one of them since, the addition is error 3167 through the error handler and writes
// nothing, so that no case file, task or job given the same number later inherits the item;
// otherwise it is added as before.
TEST_F(ComandiCompetenzaTest, AnAdditionUnderACaseFileTaskOrJobDeletedElsewhereIsRefused) {
    // `rifiutata` selects both the expected outcome and whether an error dialog must be scripted
    // and shown.
    const struct {
        const char* cosa;
        const char* cancellazione;  // committed by the other workstation, nullptr for none
        ChiaveCompetenza k;
        bool rifiutata;
    } casi[] = {
        {"the case file itself, nothing deleted", nullptr, chiave("ONO"), false},
        {"a job, nothing deleted", nullptr, chiave("ONO", "0001", "0001"), false},
        {"a job, another task deleted", "DELETE FROM task WHERE ntask = '0002'", chiave("ONO", "0001", "0001"), false},
        {"the case file deleted", "DELETE FROM fascola", chiave("ONO"), true},
        {"its task deleted", "DELETE FROM task WHERE ntask = '0001'", chiave("ONO", "0001"), true},
        {"its job deleted", "DELETE FROM job", chiave("ONO", "0001", "0001"), true},
        {"the case file of its job deleted", "DELETE FROM fascola", chiave("ONO", "0001", "0001"), true},
    };
    const CampiCompetenza campi{"ONO", "Onorario", "0,00", "0,00", "100,00", "30", "05/03/2004"};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        // Every case starts from empty tables and then rebuilds one case file with tasks 0001 and
        // 0002 and job 0001 under task 0001, so a deletion in one case cannot reach the next.
        for (const char* tabella : {"competenze", "fascola", "task", "job"})
            s().execute(std::string("DELETE FROM ") + tabella);
        fascole.addCaseFile("R01", "0001", "2004-01-10");
        fascole.addTask("R01", "0001", "0001");
        fascole.addTask("R01", "0001", "0002");
        fascole.addJob("R01", "0001", "0001", "0001");
        // The second connection is a temporary and is closed at the end of this statement, so the
        // deletion is in the file before the addition runs.
        if (c.cancellazione) db::Database::open(fascole.path().toStdString())->execute(c.cancellazione);

        ScriptedMessages box;
        // Only a refusal scripts an Abort answer. `pending() == 0` then shows it was used, and the
        // size check shows that an accepted addition brings up no dialog.
        if (c.rifiutata) box.expectMessage(ui::Answer::Abort, {}, "GESTIONE DEGLI ERRORI");
        EXPECT_EQ(AggiungiCompetenza(s(), c.k, campi, dettaglio(), nullptr),
                  c.rifiutata ? EsitoCompetenza::NonRegistrata : EsitoCompetenza::Registrata);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(box.asked().size(), c.rifiutata ? 1u : 0u);
        if (c.rifiutata && !box.asked().empty()) {
            EXPECT_TRUE(box.asked()[0].text.contains("3167")) << box.asked()[0].text.toStdString();
        }
        // A refusal writes nothing; an accepted addition writes exactly one row.
        EXPECT_EQ(s().scalar("SELECT count(*) FROM competenze").toInt(), c.rifiutata ? 0 : 1);
    }
}

// A correction or a deletion is refused for an item no longer there, invoiced (the invoiced
// mark counts first) or posted; the row stays as it is.
TEST_F(ComandiCompetenzaTest, InvoicedOrPostedItemsStayAsTheyAre) {
    const CampiCompetenza campi{"SPE", "Nuovo", "20", "", "20", "30", "06/03/2004"};
    // The same outcome is expected from both the correction and the deletion. With both marks set,
    // the outcome is Fatturata.
    const struct {
        bool fatturato, primanota;
        EsitoCompetenza esito;
    } casi[] = {
        {true, true, EsitoCompetenza::Fatturata},
        {true, false, EsitoCompetenza::Fatturata},
        {false, true, EsitoCompetenza::Contabilizzata},
    };
    for (const auto& c : casi) {
        s().execute("DELETE FROM competenze");
        fascole.addFeeItem("R01", "0001", "0000", "0000", "SPE",
                           {{"descrizione", "Vecchio"}, {"impofat", 10}, {"fatturato", c.fatturato},
                            {"primanota", c.primanota}});
        // The row is read before both calls, so one comparison afterwards proves that neither the
        // refused correction nor the refused deletion touched it.
        const std::string prima = riga(chiave("SPE"));
        EXPECT_EQ(CorreggiCompetenza(s(), chiave("SPE"), campi, dettaglio(), nullptr, nullptr), c.esito);
        EXPECT_EQ(CancellaCompetenza(s(), chiave("SPE"), nullptr), c.esito);
        EXPECT_EQ(riga(chiave("SPE")), prima);
    }
    // With no row under the key, both commands report NonDefinita rather than a refusal.
    s().execute("DELETE FROM competenze");
    EXPECT_EQ(CorreggiCompetenza(s(), chiave("SPE"), campi, dettaglio(), nullptr, nullptr),
              EsitoCompetenza::NonDefinita);
    EXPECT_EQ(CancellaCompetenza(s(), chiave("SPE"), nullptr), EsitoCompetenza::NonDefinita);
}

TEST_F(ComandiCompetenzaTest, ACorrectionWritesTheFieldsAndADeletionRemovesTheOneRow) {
    // Two ORE items, one under task 0001 and one at case-file level, so the checks below show that
    // each command reaches only the row its key names.
    fascole.addFeeItem("R01", "0001", "0001", "0000", "ORE", {{"descrizione", "Ore"}, {"impofat", 12}});
    fascole.addFeeItem("R01", "0001", "0000", "0000", "ORE", {{"descrizione", "Altre ore"}, {"impofat", 24}});
    const std::optional<CompetenzaLetta> letta = LeggiCompetenza(s(), chiave("ORE", "0001"));
    ASSERT_TRUE(letta);
    DettaglioCompetenzaRec d = dettaglio();
    // These detail fields reach the row: `spuntato` is stored as 1 and `idpn` as "PN7".
    d.spuntato = true;
    d.idpn = "PN7";
    EXPECT_EQ(CorreggiCompetenza(s(), chiave("ORE", "0001"), {"ORE", "Ore corrette", "12", "4", "48,00", "60",
                                                              "07/03/2004"},
                                 d, &*letta, nullptr),
              EsitoCompetenza::Registrata);
    EXPECT_EQ(riga(chiave("ORE", "0001")),
              "Ore corrette|2004-03-07|0|48|0|01.01.01.0001|04.01.01.0001|PN7|0|04.01.01.0002||1|60|12|4");
    EXPECT_EQ(tutte(), "00000000ORE:24:Altre ore 00010000ORE:48:Ore corrette");

    // Without a row shown, the row the key names is corrected as it stands.
    EXPECT_EQ(CorreggiCompetenza(s(), chiave("ORE"), {"ORE", "Senza clic", "1", "1", "1", "30", "07/03/2004"},
                                 dettaglio(), &*letta, nullptr),
              EsitoCompetenza::Registrata);
    EXPECT_EQ(tutte(), "00000000ORE:1:Senza clic 00010000ORE:48:Ore corrette");

    EXPECT_EQ(CancellaCompetenza(s(), chiave("ORE"), nullptr), EsitoCompetenza::Registrata);
    EXPECT_EQ(tutte(), "00010000ORE:48:Ore corrette");
}

// Two workstations on one case file: A was shown a fee item, then B changed it, or deleted it
// and charged the element again with other values. A's correction or deletion gets the
// conflict through the error handler, and B's row is left as B wrote it.
TEST_F(ComandiCompetenzaTest, AStaleCorrectionOrDeletionNeverOverwritesAnotherWorkstationsRow) {
    // The two ways workstation B changes A's row: an update in place, or a deletion followed by a
    // new row under the same key with other values.
    const QString altraPostazione[] = {
        "UPDATE competenze SET impofat = 99, descrizione = 'di B'",
        "DELETE FROM competenze; INSERT INTO competenze (cliente, npra, ntask, njob, elemento, descrizione, impofat, "
        "primanota, fatturato, spuntato) VALUES ('R01', '0001', '0000', '0000', 'SPE', 'di B', 50, 0, 0, 0)",
    };
    for (const QString& sql : altraPostazione) {
        for (bool cancella : {false, true}) {
            s().execute("DELETE FROM competenze");
            fascole.addFeeItem("R01", "0001", "0000", "0000", "SPE", {{"descrizione", "di A"}, {"impofat", 10}});
            const std::optional<CompetenzaLetta> letta = LeggiCompetenza(s(), chiave("SPE"));
            ASSERT_TRUE(letta);

            std::unique_ptr<db::Database> b = db::Database::open(fascole.path().toStdString());
            // The second entry holds two statements, which are run one at a time.
            for (const QString& istruzione : sql.split("; ")) b->execute(istruzione.toStdString());
            // B's connection is closed before A acts, and B's row is read so it can be compared
            // after A's attempt.
            b.reset();
            const std::string diB = riga(chiave("SPE"));

            ScriptedMessages box;
            box.expectMessage(ui::Answer::Abort, {}, "GESTIONE DEGLI ERRORI");
            // Passing the row A was shown (`letta`) lets the command tell that the stored row has
            // changed since it was read.
            const EsitoCompetenza esito =
                cancella ? CancellaCompetenza(s(), chiave("SPE"), &*letta)
                         : CorreggiCompetenza(s(), chiave("SPE"), {"SPE", "di A", "20", "", "20", "30", "07/03/2004"},
                                              dettaglio(), &*letta, nullptr);
            EXPECT_EQ(esito, EsitoCompetenza::NonRegistrata) << sql.toStdString();
            ASSERT_EQ(box.asked().size(), 1u);
            EXPECT_TRUE(box.asked()[0].text.contains("3197")) << box.asked()[0].text.toStdString();
            EXPECT_EQ(riga(chiave("SPE")), diB) << sql.toStdString();
        }
    }

    // B deleted it: there is nothing left to correct or delete.
    s().execute("DELETE FROM competenze");
    fascole.addFeeItem("R01", "0001", "0000", "0000", "SPE", {{"descrizione", "di A"}, {"impofat", 10}});
    const std::optional<CompetenzaLetta> letta = LeggiCompetenza(s(), chiave("SPE"));
    // B deletes the row through its own connection. A's deletion then finds nothing under the key
    // and reports NonDefinita.
    db::Database::open(fascole.path().toStdString())->execute("DELETE FROM competenze");
    EXPECT_EQ(CancellaCompetenza(s(), chiave("SPE"), &*letta), EsitoCompetenza::NonDefinita);
}

}  // namespace

/*
 * Tests `ScriviArchivioStampaElefat`, which copies the billing-element catalogue (`elefat`) of the
 * case-file archive into a separate report file, with element rows in `Dati` and one heading row
 * in `titolo`, and returns how many element rows it wrote. Each test fills the catalogue, may
 * attach an accounting archive as `contabile` to stand for a linked session, prints, and then
 * reopens the report file to read `Dati` in `id` order. The cases cover amount and code
 * formatting, description lookups when linked, cutting to column width, emptying and rewriting the
 * same file, recreating missing tables, and a failed print leaving the previous list whole.
 */
#include "fees/engine/StampaElefat.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "fees/engine/CalcoloCompetenza.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/system/Paths.h"
#include "support/TempDir.h"

namespace {

// The amount text uses '.' as its decimal separator, and the parse result is dereferenced
// unchecked, so only text that parses may be passed.
Currency euro(const char* testo) { return *Currency::parse(testo, '.'); }

// One row of `Dati` as the report reads it.
struct Riga {
    // Every column is compared as the text the report stores; amounts are already formatted there,
    // for example "1.234.567,50".
    QString codice, descrizione, tipo, importo, iva, ivacee, ricavi;
    bool operator==(const Riga&) const = default;
};

// gtest uses this overload to print a `Riga` in failure messages instead of raw bytes.
void PrintTo(const Riga& r, std::ostream* os) {
    *os << "{" << r.codice.toStdString() << ", " << r.descrizione.toStdString() << ", " << r.tipo.toStdString()
        << ", " << r.importo.toStdString() << ", " << r.iva.toStdString() << ", " << r.ivacee.toStdString() << ", "
        << r.ricavi.toStdString() << "}";
}

class StampaElefatTest : public ::testing::Test {
protected:
    StampaElefatTest() : fascole(cartella.file("fascole.mdb")) {}

    int stampa(bool collegato = false) {
        // The last option ends up in `titolo.Nome`, as the first test checks.
        return ScriviArchivioStampaElefat(fascole.db(), {percorso, collegato, "FASCOLE & FATTURAZIONE"});
    }

    // The accounting archive reached on the case-file archive's connection, as a linked
    // session has it.
    void collega(const QString& archivio) {
        // ATTACH makes the accounting tables reachable on this same connection under the schema
        // name `contabile`.
        fascole.db().execute("ATTACH DATABASE ? AS contabile", {sys::LocalPath(archivio)});
    }

    std::vector<Riga> dati() {
        // Each read opens a fresh connection to the report file, so it sees only what the print
        // has written there.
        auto file = db::Database::open(percorso.toStdString());
        db::Statement s(*file, "SELECT codice, descrizione, tipo, importo, iva, ivacee, ricavi FROM Dati ORDER BY id");
        std::vector<Riga> out;
        while (s.step()) {
            auto t = [&](int i) { return s.column(i).toText<QString>(); };
            out.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6)});
        }
        return out;
    }

    QList<int64_t> id() {
        auto file = db::Database::open(percorso.toStdString());
        db::Statement s(*file, "SELECT id FROM Dati ORDER BY id");
        QList<int64_t> out;
        while (s.step()) out << s.column(0).toInt();
        return out;
    }

    TempDir cartella;
    fixtures::CaseFileArchive fascole;
    const QString percorso = cartella.file("SDBEleFat.mdb");
};

// The order is 003, a01, B02, which ignores letter case, since in plain byte order "B02" would
// come before "a01". Unlinked, each code column holds "code - " with no description, and a missing
// code gives " - ". A missing amount is written as "0,00".
TEST_F(StampaElefatTest, NotLinkedTheElementsComeInCodeOrderWithItalianAmountsAndBareCodes) {
    fascole.addCatalogueItem("B02", {{"descrizione", "Visura camerale"}, {"tipo", "A"}, {"importo", euro("-12.3")},
                                     {"iva", "20"}, {"ivacee", "N8"}, {"contofat", "04.01.02.0001"}});
    fascole.addCatalogueItem("a01", {{"descrizione", "Onorario"}, {"tipo", "X"}, {"importo", euro("1234567.5")},
                                     {"iva", "20"}, {"ivacee", "N8"}, {"contofat", "04.01.01.0001"}});
    fascole.addCatalogueItem("003", {{"descrizione", "Bolli"}, {"tipo", "C"}, {"iva", "E15"}});

    EXPECT_EQ(stampa(), 3);
    EXPECT_EQ(dati(), (std::vector<Riga>{
                          {"003", "Bolli", "C", "0,00", "E15 - ", " - ", " - "},
                          {"a01", "Onorario", "X", "1.234.567,50", "20 - ", "N8 - ", "04.01.01.0001 - "},
                          {"B02", "Visura camerale", "A", "-12,30", "20 - ", "N8 - ", "04.01.02.0001 - "},
                      }));
    // On a new file the counter starts at 1.
    EXPECT_EQ(id(), (QList<int64_t>{1, 2, 3}));

    auto file = db::Database::open(percorso.toStdString());
    db::Statement titolo(*file, "SELECT titolo, Nome, ditta, esercizio FROM titolo");
    ASSERT_TRUE(titolo.step());
    // The heading text keeps its trailing space, `ditta` is empty and `esercizio` is a single
    // space, and the file holds exactly one heading row.
    EXPECT_EQ(titolo.column(0).toText(), "Elenco Elementi per fatturazione ");
    EXPECT_EQ(titolo.column(1).toText(), "FASCOLE & FATTURAZIONE");
    EXPECT_EQ(titolo.column(2).toText(), "");
    EXPECT_EQ(titolo.column(3).toText(), " ");
    EXPECT_FALSE(titolo.step());
}

TEST_F(StampaElefatTest, LinkedTheCodesCarryTheirDescriptionsFromTheAccountingArchive) {
    AccountingFixture contab(cartella.path());
    collega(contab.creaCampione());
    fascole.addCatalogueItem("001", {{"descrizione", "Onorario"}, {"tipo", "X"}, {"importo", 150},
                                     {"iva", "20"}, {"ivacee", "N8"}, {"contofat", "04.01.01.0001"}});
    fascole.addCatalogueItem("002", {{"descrizione", "Spese"}, {"tipo", "A"}, {"importo", euro("7.5")},
                                     {"iva", "e15"}, {"ivacee", "99"}, {"contofat", "04.01.02.0001"}});
    fascole.addCatalogueItem("003", {{"descrizione", "Ignoto"}, {"tipo", "C"}, {"contofat", "09.09.09.0009"}});

    EXPECT_EQ(stampa(true), 3);
    // VAT codes are matched without regard to case ("e15" finds the "E15" entry) but are written
    // as stored. A code with no entry keeps an empty description, as "99" and "09.09.09.0009"
    // show. The account description is cut to 30 characters: "Spese anticipate per conto cli".
    EXPECT_EQ(dati(), (std::vector<Riga>{
                          {"001", "Onorario", "X", "150,00", "20 - Aliquota ordinaria 20%",
                           "N8 - Non imponibile art. 8", "04.01.01.0001 - Onorari"},
                          // Codes match whatever their case; an account description is cut to 30.
                          {"002", "Spese", "A", "7,50", "e15 - Escluso art. 15", "99 - ",
                           "04.01.02.0001 - Spese anticipate per conto cli"},
                          {"003", "Ignoto", "C", "0,00", " - ", " - ", "09.09.09.0009 - "},
                      }));
}

// The companion package's descriptions may be longer than the list's columns, and its codes
// may hold any character.
TEST_F(StampaElefatTest, ALongDescriptionIsCutToItsColumnAndAnyCodeIsLookedUp) {
    const QString archivio = cartella.file("contabile.mdb");
    {
        auto c = db::Database::create(archivio.toStdString());
        // The archive is built by hand with NOCASE columns, holding a VAT description longer than
        // the column and a code containing a double quote.
        c->execute("CREATE TABLE ivacodici (codice TEXT COLLATE NOCASE, descrizione TEXT, aliquota INTEGER)");
        c->execute("CREATE TABLE pianodeiconti (codice TEXT COLLATE NOCASE, descrizione TEXT)");
        c->execute("INSERT INTO ivacodici VALUES ('22', 'Aliquota ordinaria ventidue per cento art. 16', 22)");
        c->execute("INSERT INTO ivacodici VALUES ('2\"0', 'Codice con virgolette', 20)");
    }
    collega(archivio);
    fascole.addCatalogueItem("001", {{"iva", "22"}, {"ivacee", "2\"0"}});

    EXPECT_EQ(stampa(true), 1);
    const std::vector<Riga> righe = dati();
    ASSERT_EQ(righe.size(), 1u);
    // The cut applies to the whole 40-character column, code and " - " included, not to the
    // description alone.
    EXPECT_EQ(righe[0].iva, "22 - Aliquota ordinaria ventidue per cen");
    EXPECT_EQ(righe[0].iva.size(), 40);
    // The code with the double quote is still matched and written unchanged.
    EXPECT_EQ(righe[0].ivacee, "2\"0 - Codice con virgolette");
}

TEST_F(StampaElefatTest, EachPrintEmptiesTheSameFileAndWritesItAgain) {
    fascole.addCatalogueItem("001", {{"descrizione", "Uno"}});
    fascole.addCatalogueItem("002", {{"descrizione", "Due"}});
    EXPECT_EQ(stampa(), 2);

    // Between the two prints, 001 goes and 003 comes, so the second list must reflect only the
    // current catalogue.
    fascole.db().execute("DELETE FROM elefat WHERE codice = '001'");
    fascole.addCatalogueItem("003", {{"descrizione", "Tre"}});
    EXPECT_EQ(stampa(), 2);
    const std::vector<Riga> righe = dati();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].descrizione, "Due");
    EXPECT_EQ(righe[1].descrizione, "Tre");
    // The table was emptied, not made again: its counter goes on.
    EXPECT_EQ(id(), (QList<int64_t>{3, 4}));
    auto file = db::Database::open(percorso.toStdString());
    EXPECT_EQ(file->scalar("SELECT count(*) FROM titolo").toInt(), 1);
}

TEST_F(StampaElefatTest, AnEmptyCatalogueLeavesTheTitleRowAndNoElements) {
    fascole.addCatalogueItem("001");
    EXPECT_EQ(stampa(), 1);
    fascole.db().execute("DELETE FROM elefat");
    // An empty catalogue returns 0 and leaves no element rows, but the heading row is still
    // written.
    EXPECT_EQ(stampa(), 0);
    EXPECT_TRUE(dati().empty());
    auto file = db::Database::open(percorso.toStdString());
    EXPECT_EQ(file->scalar("SELECT titolo FROM titolo").toText(), "Elenco Elementi per fatturazione ");
}

TEST_F(StampaElefatTest, AFileLeftWithoutItsTablesGetsThem) {
    // An empty file already at the path is used as it is, and the print creates the missing tables
    // in it.
    db::Database::create(percorso.toStdString());
    fascole.addCatalogueItem("001");
    EXPECT_EQ(stampa(), 1);
    EXPECT_EQ(dati().size(), 1u);
}

// Every price the catalogue takes is written whole, up to the largest a box takes either way;
// so too into the file an earlier version left, whose price column held 15 characters.
TEST_F(StampaElefatTest, EveryPriceTheCatalogueTakesIsWrittenWhole) {
    const struct {
        const char *codice, *importo, *scritto;
    } prezzi[] = {
        {"001", "999999999.99", "999.999.999,99"},
        {"002", "1000000000", "1.000.000.000,00"},
        {"003", "274877906944.0001", "274.877.906.944,00"},
        {"004", "-274877906944.0001", "-274.877.906.944,00"},
    };
    for (const auto& p : prezzi) {
        ASSERT_TRUE(ImportoAmmesso(euro(p.importo))) << p.importo;
        fascole.addCatalogueItem(p.codice, {{"importo", euro(p.importo)}});
    }
    for (const bool precedente : {false, true}) {
        SCOPED_TRACE(precedente ? "the file of an earlier version" : "a new file");
        QFile::remove(percorso);
        if (precedente) {
            auto file = db::Database::create(percorso.toStdString());
            file->execute(db::createTableSql({"Dati",
                                              {db::counter("id"), db::text("codice", 3), db::text("descrizione", 50),
                                               db::text("tipo", 1), db::text("iva", 40), db::text("ivacee", 40),
                                               db::text("importo", 15), db::text("ricavi", 50)},
                                              {}}));
            file->execute(db::createTableSql({"titolo",
                                              {db::text("titolo", 80), db::text("Nome", 50), db::text("ditta", 50),
                                               db::text("esercizio", 4)},
                                              {}}));
            file->execute("INSERT INTO Dati (codice, importo) VALUES ('999', '1,00')");
        }
        EXPECT_EQ(stampa(), 4);
        const std::vector<Riga> righe = dati();
        ASSERT_EQ(righe.size(), 4u);
        for (size_t i = 0; i < righe.size(); ++i) EXPECT_EQ(righe[i].importo, prezzi[i].scritto);
    }
}

// A print that fails half way leaves the last complete one in place, never half a list.
TEST_F(StampaElefatTest, AFailedPrintLeavesThePreviousOneWhole) {
    fascole.addCatalogueItem("001", {{"descrizione", "Uno"}});
    fascole.addCatalogueItem("002", {{"descrizione", "Due"}});
    // This first print is the complete list that must survive the failed one.
    ASSERT_EQ(stampa(), 2);

    fascole.addCatalogueItem("000", {{"descrizione", "Primo"}});
    // An amount too wide for its column is refused rather than cut: a price beyond what the
    // boxes take ("900.000.000.000.000,00"), which only an earlier version could have stored.
    fascole.addCatalogueItem("009", {{"importo", euro("900000000000000")}});
    // The print is expected to throw a `db::DbError` with `TextTooLong`. If it returns normally,
    // the test fails with "written".
    try {
        stampa();
        FAIL() << "written";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number, db::err::TextTooLong);
    }
    // "Primo" was added before the failing row, yet the file still holds only the earlier two, so
    // none of the failed print's rows are kept.
    const std::vector<Riga> righe = dati();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].descrizione, "Uno");
    EXPECT_EQ(righe[1].descrizione, "Due");
}

}  // namespace

/*
 * Tests the client, chart-of-accounts and account-name look-ups against the archive in use, linked
 * to the sample accounting archive or, with the link off, to the own case-file archive. The
 * Letture fixture builds both archives in a fresh temporary folder per test and resets the shared
 * environment, lock wait and client invoice record around each test, because the client look-up
 * writes its result into that global record. Before a look-up, sporca fills the record so that
 * each expected value shows it was written by the look-up; scollega turns the link off and points
 * the accounting path at a file that does not exist. Message boxes are scripted, and any
 * unscripted one counts as asked.
 */
#include <gtest/gtest.h>

#include "accounting/engine/LetturaContabile.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/DatiCliente.h"
#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Sessione.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

// A linked installation (sample archive) beside an own case-file archive.
class Letture : public ::testing::Test {
protected:
    void SetUp() override {
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        RipristinaDatiClienteFattura();
        // The sample must exist before it is linked by its acronym and year.
        contab.creaCampione();
        contab.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
        // The own archive is set even when linked, since some tests switch the link off later.
        AmbienteLavoro().PathArchivioFascole = fascole.path();
    }
    void TearDown() override {
        RipristinaAmbiente();
        RipristinaDatiClienteFattura();
    }

    // Every field filled with something the look-up must replace.
    static void sporca() {
        DatiClienteFatturaRec& d = DatiClienteFattura();
        // The name is filled too; tests check it stays "Nome", because the look-up does not set
        // it.
        d = {"Nome", "old street", "old cap", "old town", "XX", "old vat", "old cf", false, "old reason"};
    }
    std::unique_ptr<db::Database> archivio() {
        // A connection of its own on the linked archive, for tests that change it behind the
        // program's session.
        return AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
    }
    void scollega() {
        AmbienteLavoro().CollegatoContabilita = false;
        // A path to nothing, so a look-up that still went to the accounting archive would fail
        // rather than pass.
        AmbienteLavoro().PathArchivioContabile = dir.file("nowhere.mdb");
    }

    TempDir dir;
    // Members are built in declaration order: the folder first, then the fixture and the case-file
    // archive placed inside it.
    AccountingFixture contab{dir.path()};
    fixtures::CaseFileArchive fascole{dir.file("Fascole.mdb")};
    // Every box shown is recorded; none is expected unless a test scripts it.
    ScriptedMessages box;
};

TEST_F(Letture, LinkedClientDataComeFromTheAccountingRegistry) {
    sporca();
    // 01.01.01.0001 is the sample's client: its address fields come from the accounting registry,
    // and one number serves as both VAT number and fiscal code.
    LetturaDatiCliente(*ArchivioInUso(), "01.01.01.0001");

    const DatiClienteFatturaRec& d = DatiClienteFattura();
    EXPECT_EQ(d.Nome, "Nome") << "the name is not the look-up's";
    EXPECT_EQ(d.Indirizzo, "Via Verdi, 3");
    EXPECT_EQ(d.Cap, "20121");
    EXPECT_EQ(d.Localita, "Milano");
    EXPECT_EQ(d.Provincia, "MI");
    EXPECT_EQ(d.PartitaIva, "01234567890");
    EXPECT_EQ(d.CodiceFiscale, "01234567890");
    EXPECT_TRUE(d.SoggettoIva);
    EXPECT_EQ(d.MotivoEsenzione, "");
}

TEST_F(Letture, LinkedAddressWithoutStreetOrHouseNumber) {
    auto db = archivio();
    // A client with no street and no house number, the other fields null, empty or padded, added
    // beside the sample's rows.
    AccountingFixture::aggiungiAnagrafe(*db, "01.01.01.0009", {nullptr, "12", " 001", nullptr, "", nullptr, "CF", nullptr});
    struct Caso {
        QString codice;
        QString indirizzo;
    };
    // The sample's 01.01.01.0003 has a street but no number, giving "Corso Italia, " with the
    // separator kept; with neither part the address is empty.
    for (const Caso& c : {Caso{"01.01.01.0003", "Corso Italia, "}, Caso{"01.01.01.0009", ""}}) {
        sporca();
        LetturaDatiCliente(*ArchivioInUso(), c.codice);
        EXPECT_EQ(DatiClienteFattura().Indirizzo, c.indirizzo) << c.codice.toStdString();
    }
    // Checked on the last case read, 01.01.01.0009: nulls become empty text and the post code
    // keeps its leading blank.
    const DatiClienteFatturaRec& d = DatiClienteFattura();
    EXPECT_EQ(d.Cap, " 001") << "taken as stored";
    EXPECT_EQ(d.Localita, "");
    EXPECT_EQ(d.PartitaIva, "");
    EXPECT_EQ(d.CodiceFiscale, "CF");
}

TEST_F(Letture, ClientInNeitherRegistryEmptiesTheAddress) {
    for (bool collegato : {true, false}) {
        AmbienteLavoro().CollegatoContabilita = collegato;
        sporca();
        // A code found in neither registry blanks every address field, linked or not, and leaves
        // the client subject to VAT with no exemption reason.
        LetturaDatiCliente(*ArchivioInUso(), "99.99.99.9999");
        const DatiClienteFatturaRec& d = DatiClienteFattura();
        for (const QString& campo : {d.Indirizzo, d.Cap, d.Localita, d.Provincia, d.PartitaIva, d.CodiceFiscale})
            EXPECT_EQ(campo, "") << collegato;
        EXPECT_TRUE(d.SoggettoIva);
        EXPECT_EQ(d.MotivoEsenzione, "");
    }
}

TEST_F(Letture, UnlinkedClientDataComeFromTheOwnRegistry) {
    struct Caso {
        QString codice;
        QString picf;
        QString partitaIva;
        QString codiceFiscale;
    };
    // One picf column holds either number: in these cases the 11-digit text is taken as VAT
    // number, the 16-character one as fiscal code and the 13-digit one as neither; the last code
    // has quotes of both kinds.
    const Caso casi[] = {
        {"C001", "01234567890", "01234567890", ""},
        {"C002", "VRDNNA70B41L219K", "", "VRDNNA70B41L219K"},
        {"C003", "0123456789012", "", ""},
        {"D'A \"B\"", "", "", ""},
    };
    for (const Caso& c : casi)
        fascole.addClient(c.codice, {{"ragione", "Cliente " + c.codice}, {"indirizzo", " Via Po 4 "},
                                     {"cap", "10100"}, {"localita", "Torino"}, {"provincia", "TO"},
                                     {"picf", c.picf}});
    // Closed before the look-ups open the same file.
    fascole.close();
    // From here on the look-ups go to the own registry.
    scollega();

    for (const Caso& c : casi) {
        sporca();
        LetturaDatiCliente(*ArchivioInUso(), c.codice);
        const DatiClienteFatturaRec& d = DatiClienteFattura();
        // Blanks around the address are kept as stored.
        EXPECT_EQ(d.Indirizzo, " Via Po 4 ") << c.codice.toStdString();
        EXPECT_EQ(d.Cap, "10100");
        EXPECT_EQ(d.Localita, "Torino");
        EXPECT_EQ(d.Provincia, "TO");
        EXPECT_EQ(d.PartitaIva, c.partitaIva) << c.codice.toStdString();
        EXPECT_EQ(d.CodiceFiscale, c.codiceFiscale) << c.codice.toStdString();
        EXPECT_TRUE(d.SoggettoIva);
    }
}

// A read that fails, the registry not there or one of its columns unreadable after others were
// read, answered Abort or Ignore, leaves nothing of the client shown before, nor half of this
// one: every field is emptied and the answer says that the data were not read. Read whole
// again, they are the client's.
TEST_F(Letture, AReadThatFailsLeavesNothingOfTheClientShownBefore) {
    // A client of the own registry with the same VAT number as the sample's accounting client, so
    // the reread can check the number either way.
    fascole.addClient("C001", {{"ragione", "Bianchi Srl"}, {"indirizzo", "Via Po 4"}, {"cap", "10100"},
                               {"localita", "Torino"}, {"provincia", "TO"}, {"picf", "01234567890"}});
    fascole.close();
    const struct {
        const char* cosa;
        bool collegato;
        const char* guasto;  // on the registry's file, by another program
        const char* riparo;
        ui::Answer risposta;
    } casi[] = {
        {"linked, no registry, Abort", true, "ALTER TABLE anagrafe RENAME TO altrove",
         "ALTER TABLE altrove RENAME TO anagrafe", ui::Answer::Abort},
        {"linked, no registry, Ignore", true, "ALTER TABLE anagrafe RENAME TO altrove",
         "ALTER TABLE altrove RENAME TO anagrafe", ui::Answer::Ignore},
        {"linked, the town unreadable, Abort", true, "ALTER TABLE anagrafe RENAME COLUMN citta TO altrove",
         "ALTER TABLE anagrafe RENAME COLUMN altrove TO citta", ui::Answer::Abort},
        {"linked, the town unreadable, Ignore", true, "ALTER TABLE anagrafe RENAME COLUMN citta TO altrove",
         "ALTER TABLE anagrafe RENAME COLUMN altrove TO citta", ui::Answer::Ignore},
        {"not linked, no registry, Ignore", false, "ALTER TABLE mpxanagrafe RENAME TO altrove",
         "ALTER TABLE altrove RENAME TO mpxanagrafe", ui::Answer::Ignore},
        {"not linked, the town unreadable, Abort", false, "ALTER TABLE mpxanagrafe RENAME COLUMN localita TO altrove",
         "ALTER TABLE mpxanagrafe RENAME COLUMN altrove TO localita", ui::Answer::Abort},
        {"not linked, the town unreadable, Ignore", false,
         "ALTER TABLE mpxanagrafe RENAME COLUMN localita TO altrove",
         "ALTER TABLE mpxanagrafe RENAME COLUMN altrove TO localita", ui::Answer::Ignore},
    };
    // Each case breaks the registry on a separate connection, reads, then repairs it and reads
    // again.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        AmbienteLavoro().CollegatoContabilita = c.collegato;
        const QString codice = c.collegato ? "01.01.01.0001" : "C001";
        // The linked cases break the sample's registry, the others the own one.
        const auto registro = c.collegato ? archivio() : AccountingFixture::apri(fascole.path());
        registro->execute(c.guasto);
        sporca();
        // The scripted answer closes the one error box the failed read raises.
        box.expectMessage(c.risposta, std::nullopt, "GESTIONE DEGLI ERRORI");

        // The read reports failure whatever the answer, Ignore included.
        EXPECT_FALSE(LetturaDatiCliente(*ArchivioInUso(), codice));

        // The scripted answer was used, so the failure reached the error handler.
        ASSERT_EQ(box.pending(), 0);
        EXPECT_TRUE(box.messageTexts().back().contains("Funzione: Funzione di lettura dati cliente"));
        const DatiClienteFatturaRec& d = DatiClienteFattura();
        EXPECT_EQ(d.Nome, "Nome") << "the name is not the look-up's";
        for (const QString& campo : {d.Indirizzo, d.Cap, d.Localita, d.Provincia, d.PartitaIva, d.CodiceFiscale})
            EXPECT_EQ(campo, "");
        EXPECT_TRUE(d.SoggettoIva);
        EXPECT_EQ(d.MotivoEsenzione, "");

        // d refers to the global record, so after the repair it shows the reread values.
        registro->execute(c.riparo);
        EXPECT_TRUE(LetturaDatiCliente(*ArchivioInUso(), codice));
        // Milano from the sample's accounting registry, Torino from the own one.
        EXPECT_EQ(d.Localita, c.collegato ? "Milano" : "Torino");
        EXPECT_EQ(d.PartitaIva, "01234567890");
    }
}

// The overload that opens the program's session itself: an archive that cannot be opened is
// reported under the look-up's own text.
TEST_F(Letture, AccountNameToCodeSkipsHeadings) {
    auto db = archivio();
    // An account whose name holds both quote kinds, to show the name is matched as given.
    AccountingFixture::aggiungiConto(*db, "04.01.01.0003", "Studio \"Alfa\" d'Italia");
    // Closed before the look-ups read the archive.
    db.reset();
    struct Caso {
        QString descrizione;
        QString codice;
    };
    // Case is ignored; group headings such as RICAVI and PRESTAZIONI PROFESSIONALI give no code,
    // and neither does an unknown name.
    const Caso casi[] = {
        {"Onorari", "04.01.01.0001"},
        {"onorari", "04.01.01.0001"},
        {"Studio \"Alfa\" d'Italia", "04.01.01.0003"},
        {"RICAVI", ""},  // a group heading
        {"PRESTAZIONI PROFESSIONALI", ""},
        {"Nessuno", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LetturaDescrizionePianoDeiConti(*ArchivioInUso(), c.descrizione), c.codice) << c.descrizione.toStdString();
    // No case raises a box, found or not.
    EXPECT_TRUE(box.asked().empty());
}

// A name typed with blanks around it names the account all the same, and so does a name the
// chart holds with blanks around it; the blanks inside a name count.
TEST_F(Letture, AccountNameToCodeLeavesOutTheBlanksAroundEitherName) {
    auto db = archivio();
    // Stored with blanks around it, to test trimming on the chart's side.
    AccountingFixture::aggiungiConto(*db, "04.01.01.0003", "  Spese postali ");
    db.reset();
    // Only outer blanks are dropped, on both sides; a doubled blank inside the name makes another
    // name.
    const struct {
        QString descrizione;
        QString codice;
    } casi[] = {
        {"Rimborsi spese ", "04.01.01.0002"},
        {"  rimborsi spese", "04.01.01.0002"},
        {"Spese postali", "04.01.01.0003"},
        {" Spese postali  ", "04.01.01.0003"},
        {"Rimborsi  spese", ""},
        {" RICAVI ", ""},  // a group heading
    };
    for (const auto& c : casi)
        EXPECT_EQ(LetturaDescrizionePianoDeiConti(*ArchivioInUso(), c.descrizione), c.codice) << c.descrizione.toStdString();
    EXPECT_TRUE(box.asked().empty());
}

TEST_F(Letture, AccountCodeToName) {
    // Code to name finds headings too, unlike name to code.
    EXPECT_EQ(LetturaPdC(*ArchivioInUso(), "04.01.01.0001"), "Onorari");
    EXPECT_EQ(LetturaPdC(*ArchivioInUso(), "04.00.00.0000"), "RICAVI") << "headings are found too";
    EXPECT_TRUE(box.asked().empty());

    // An unknown code and a code with a quote each raise one Ok box asking for an existing code,
    // and give an empty name.
    for (const QString codice : {"04.01.01.0099", "04.01.01\"0001"}) {
        box.expectMessage(ui::Answer::Ok, "inserire un codice esistente", "");
        EXPECT_EQ(LetturaPdC(*ArchivioInUso(), codice), "");
        EXPECT_EQ(box.pending(), 0);
    }
    // Two boxes in all, one per bad code.
    EXPECT_EQ(box.asked().size(), 2u);
}

// An empty code, a blank one or the empty account code names no account: there is nothing the
// chart lacks, and nothing to tell.
TEST_F(Letture, AccountCodeOfNoAccountIsToldNothing) {
    // Empty, blank and all-zero codes give an empty name without any box.
    for (const QString codice : {"", "   ", "00.00.00.0000"}) EXPECT_EQ(LetturaPdC(*ArchivioInUso(), codice), "");
    EXPECT_TRUE(box.asked().empty()) << box.messageTexts().join("\n").toStdString();
}

TEST_F(Letture, LinkOffLooksNothingUp) {
    // With the link off both chart look-ups return empty and ask nothing, even for a code that
    // would raise a box when linked.
    scollega();
    EXPECT_EQ(LetturaDescrizionePianoDeiConti(*ArchivioInUso(), "Onorari"), "");
    EXPECT_EQ(LetturaPdC(*ArchivioInUso(), "04.01.01.0099"), "");
    EXPECT_TRUE(box.asked().empty());
}

}  // namespace

/*
 * Tests the numbering of new case files against a fresh archive holding two registry clients. It
 * covers the per-client proposal taken from the highest number stored and the absolute number that
 * restarts each year. It also checks that confirmation writes both numbers, that a number taken
 * since the proposal moves on to the next free one, that used-up numbering stores nothing, and
 * that nothing is written while another connection holds a write transaction. Deletion must be
 * refused while tasks or fee items remain.
 */
#include <gtest/gtest.h>

#include <optional>

#include "casefiles/engine/NumerazioneFascole.h"
#include "casefiles/engine/ProssimoNumero.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Sessione.h"
#include "platform/db/Recordset.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

class Numerazione : public ::testing::Test {
protected:
    Numerazione() : fascole(cartella.file("fascole.mdb")) {
        RipristinaAmbiente();
        AmbienteLavoro().PathArchivioFascole = fascole.path();
        // A case file is stored only under a client of the registry.
        fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
        fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
    }
    ~Numerazione() override { RipristinaAmbiente(); }

    // Every field is fixed except the client, the number and the date. The default date puts the
    // absolute number in 2004.
    NuovaFascola nuova(const QString& cliente, const QString& npra, const QString& data = "05/03/2004") {
        return {cliente, "M", data, " ", npra, "RIF", true, {}};
    }

    // Counts through the fixture's own connection, independent of the session.
    int contaFascole() { return int(fascole.db().scalar("SELECT count(*) FROM fascola").toInt()); }

    TempDir cartella;
    fixtures::CaseFileArchive fascole;
};

TEST_F(Numerazione, ProposalFollowsTheClientsHighestNumber) {
    fascole.addCaseFile("R01", "0002", "2004-01-01");
    fascole.addCaseFile("R01", "0007", "2004-01-02");
    fascole.addCaseFile("R01", "0003", "2004-01-03");
    fascole.addCaseFile("B02", "0009", "2004-01-03");
    const struct {
        QString cliente;
        std::optional<QString> proposta;
    } casi[] = {{"R01", "0008"}, {"r01", "0008"}, {"B02", "0010"}, {"X99", "0001"}, {"NON DEFINITO", "0001"}};
    for (const auto& c : casi)
        EXPECT_EQ(ProssimoNumero(UltimoNpra(fascole.db(), c.cliente)), c.proposta) << c.cliente.toStdString();
}

TEST_F(Numerazione, AbsoluteNumberRestartsEveryYearAndFollowsTheHighest) {
    fascole.addCaseFile("R01", "0001", "2003-05-01", {{"numpranno", "2003.00041"}});
    fascole.addCaseFile("R01", "0002", "2004-05-01", {{"numpranno", "2004.00009"}});
    fascole.addCaseFile("R01", "0003", "2004-06-01", {{"numpranno", "2004.00017"}});
    const struct {
        QString anno, numero;
        bool primo;
    } casi[] = {{"2004", "2004.00018", false}, {"2003", "2003.00042", false}, {"2005", "2005.00001", true}};
    for (const auto& c : casi) {
        const NumeroAssoluto n = NumeroAssolutoSuccessivo(fascole.db(), c.anno);
        EXPECT_EQ(n.numero, c.numero);
        EXPECT_EQ(n.primoDellAnno, c.primo);
    }
}

TEST_F(Numerazione, ConfirmationStoresTheRowWithBothNumbers) {
    fascole.addCaseFile("R01", "0001", "2004-01-10", {{"numpranno", "2004.00003"}});
    // Number 0002 is free and kept. The date is stored as 2004-03-05, and the absolute number
    // follows the existing 2004.00003 to give 2004.00004.
    NuovaFascola f{"R01", "L", "05/03/2004", "nota", "0002", " ", false, {}};
    ASSERT_EQ(ConfermaNuovaFascola(*ArchivioInUso(), f, "Rossi Mario"), EsitoConferma::Registrata);
    EXPECT_EQ(f.npra, "0002");
    EXPECT_EQ(f.numeroAssoluto.numero, "2004.00004");
    EXPECT_FALSE(f.numeroAssoluto.primoDellAnno);
    auto rs = fascole.db().openRecordset("SELECT * FROM fascola WHERE cliente = 'R01' AND npra = '0002'");
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->field("criterio").toText(), "L");
    EXPECT_EQ(rs->field("data").toText(), "2004-03-05");
    EXPECT_EQ(rs->field("camponote").toText(), "nota");
    EXPECT_EQ(rs->field("rifcli").toText(), " ");
    EXPECT_FALSE(rs->field("stato").toBool());
    EXPECT_EQ(rs->field("numpranno").toText(), "2004.00004");
}

TEST_F(Numerazione, ANumberTakenSinceTheProposalGivesTheNextFreeOne) {
    fascole.addCaseFile("R01", "0001", "2004-01-10", {{"numpranno", "2004.00001"}});
    fascole.addCaseFile("R01", "0002", "2004-01-11", {{"numpranno", "2004.00002"}});
    // Proposed 0001 is already taken. The highest is 0002, so the confirmation stores 0003, and
    // the row count becomes 3.
    NuovaFascola f = nuova("R01", "0001");
    ASSERT_EQ(ConfermaNuovaFascola(*ArchivioInUso(), f, "Rossi Mario"), EsitoConferma::Registrata);
    EXPECT_EQ(f.npra, "0003");
    EXPECT_EQ(f.numeroAssoluto.numero, "2004.00003");
    EXPECT_EQ(contaFascole(), 3);
}

TEST_F(Numerazione, AClientWithoutANumberGetsOneAtConfirmation) {
    // With no number given, the case file gets 0001, and no 2004 row exists yet, so it is the
    // first of the year.
    NuovaFascola f = nuova("R01", "");
    ASSERT_EQ(ConfermaNuovaFascola(*ArchivioInUso(), f, "Rossi Mario"), EsitoConferma::Registrata);
    EXPECT_EQ(f.npra, "0001");
    EXPECT_TRUE(f.numeroAssoluto.primoDellAnno);
    EXPECT_EQ(f.numeroAssoluto.numero, "2004.00001");
}

TEST_F(Numerazione, UsedUpNumbersStoreNothing) {
    fascole.addCaseFile("R01", "9999", "2004-01-10", {{"numpranno", "2004.00001"}});
    // B02's client number 0002 is free, but 2005.99999 leaves no absolute number for 2005.
    fascole.addCaseFile("B02", "0001", "2005-01-10", {{"numpranno", "2005.99999"}});
    NuovaFascola esaurito = nuova("R01", "9999");
    EXPECT_EQ(ConfermaNuovaFascola(*ArchivioInUso(), esaurito, "Rossi Mario"), EsitoConferma::NumerazioneEsaurita);
    NuovaFascola annoPieno = nuova("B02", "0002", "01/02/2005");
    EXPECT_EQ(ConfermaNuovaFascola(*ArchivioInUso(), annoPieno, "Bianchi Srl"), EsitoConferma::NumerazioneEsaurita);
    EXPECT_EQ(contaFascole(), 2);
}

TEST_F(Numerazione, NothingIsStoredWhileAnotherWorkstationHoldsTheArchive) {
    // Another workstation in the middle of its own confirmation: ours waits for it, and
    // when the user gives up nothing of ours is written.
    auto altra = db::Database::open(fascole.path().toStdString());
    // The open write transaction holds the archive until commit, so our confirmation has to wait.
    db::Transaction suaScrittura(*altra);
    altra->execute("INSERT INTO fascola (cliente, npra, data, numpranno) VALUES ('R01', '0001', '2004-01-01', "
                   "'2004.00001')");
    ScriptedMessages box;
    // The only box expected is answered Abort, meaning the user gives up.
    box.expectMessage(ui::Answer::Abort, {}, "GESTIONE DEGLI ERRORI");
    int64_t orologio = 0;
    // Each reading of the wait clock jumps ahead by 20000, so the wait's limit comes after a few
    // readings without real waiting.
    ImpostaOrologioAttese([&] { return orologio += 20000; });
    NuovaFascola f = nuova("R01", "0001");
    EXPECT_EQ(ConfermaNuovaFascola(*ArchivioInUso(), f, "Rossi Mario"), EsitoConferma::NonRegistrata);
    // The clock and the lock wait are restored before the other side commits, so later tests run
    // with the defaults.
    ImpostaOrologioAttese({});
    RipristinaAttesaBlocco();
    suaScrittura.commit();
    // The single row is the other connection's own insert.
    EXPECT_EQ(contaFascole(), 1);
    ASSERT_EQ(box.messageTexts().size(), 1);
    EXPECT_TRUE(box.messageTexts()[0].contains("Funzione di conferma di una fascola"));
}

TEST_F(Numerazione, DeletionIsRefusedWhileTasksOrFeeItemsBelongToTheCaseFile) {
    fascole.addCaseFile("R01", "0001", "2004-01-10", {{"numpranno", "2004.00001"}});
    fascole.addCaseFile("R01", "0002", "2004-01-10", {{"numpranno", "2004.00002"}});
    fascole.addCaseFile("R01", "0003", "2004-01-10", {{"numpranno", "2004.00003"}});
    // 0001 has both a task and a fee item and is reported as HaIncarichi. 0002 has only a fee
    // item, with task 0000, and 0004 has neither.
    fascole.addCaseFile("R01", "0004", "2004-01-10", {{"numpranno", "2004.00004"}});
    fascole.addTask("R01", "0001", "0001");
    fascole.addFeeItem("R01", "0001", "0001", "0000", "ONO");
    fascole.addFeeItem("R01", "0002", "0000", "0000", "ONO");
    fascole.addTask("R01", "0003", "0001");
    const struct {
        QString npra;
        Cancellazione atteso;
    } casi[] = {{"0001", Cancellazione::HaIncarichi},
                {"0002", Cancellazione::HaCompetenze},
                {"0003", Cancellazione::HaIncarichi},
                {"0004", Cancellazione::Ammessa}};
    for (const auto& c : casi)
        EXPECT_EQ(CancellazioneAmmessa(fascole.db(), "R01", c.npra), c.atteso) << c.npra.toStdString();
}

}  // namespace

// What Ignore means: go on past the failed statement, except inside an operation that must be
// done whole, which it leaves.
#include <gtest/gtest.h>

#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Procedura.h"
#include "platform/db/DbError.h"
#include "support/ScriptedMessages.h"

using ui::Answer;

namespace {

// Throws a database error from inside a statement, so each test sends a failure through the error
// handler and then reads the answer the script gave.
void fallisce() { throw db::DbError(3022, "dup"); }

class ProceduraTest : public ::testing::Test {
protected:
    // The wait state is reset both before and after each test, so no test starts from what another
    // one left.
    void SetUp() override { RipristinaAttesaBlocco(); }
    void TearDown() override { RipristinaAttesaBlocco(); }
};

TEST_F(ProceduraTest, IgnoreGoesOnOutsideAnOperationAndLeavesInsideOne) {
    {
        ScriptedMessages box;
        box.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");
        Procedura p("Funzione di prova");
        bool dopo = false;
        EXPECT_FALSE(OperazioneIndivisibile::inCorso());
        EXPECT_TRUE(p.esegui(fallisce)) << "the statement is skipped";
        EXPECT_TRUE(p.esegui([&] { dopo = true; }));
        EXPECT_TRUE(dopo);
        EXPECT_TRUE(p.fallita());
        EXPECT_FALSE(p.abbandonata());
    }
    // Inside an OperazioneIndivisibile, Ignore and Abort both leave the procedure. Every later
    // esegui returns false without running its statement, and the operation is marked interrupted.
    for (Answer risposta : {Answer::Ignore, Answer::Abort}) {
        ScriptedMessages box;
        box.expectMessage(risposta, std::nullopt, "GESTIONE DEGLI ERRORI");
        OperazioneIndivisibile operazione;
        EXPECT_TRUE(OperazioneIndivisibile::inCorso());
        Procedura p("Funzione di prova");
        bool dopo = false;
        EXPECT_FALSE(p.esegui(fallisce));
        EXPECT_FALSE(p.esegui([&] { dopo = true; }));
        EXPECT_FALSE(dopo) << "nothing runs once the procedure is left";
        EXPECT_TRUE(p.abbandonata());
        EXPECT_TRUE(operazione.interrotta());
    }
    // Each loop pass destroys its operation at the end of the scope, so none is under way once the
    // loop ends.
    EXPECT_FALSE(OperazioneIndivisibile::inCorso());
}

TEST_F(ProceduraTest, RetryStillRepeatsTheStatementInsideAnOperation) {
    ScriptedMessages box;
    box.expectMessage(Answer::Retry, std::nullopt, "GESTIONE DEGLI ERRORI");
    OperazioneIndivisibile operazione;
    Procedura p("Funzione di prova");
    int volte = 0;
    // The first call fails and the Retry answer runs the statement again. The second call
    // succeeds, so volte ends at 2 and the operation stays whole.
    EXPECT_TRUE(p.esegui([&] {
        if (++volte == 1) fallisce();
    }));
    EXPECT_EQ(volte, 2);
    EXPECT_FALSE(operazione.interrotta());
}

TEST_F(ProceduraTest, APartLeftInterruptsEveryOperationAroundIt) {
    ScriptedMessages box;
    box.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");
    OperazioneIndivisibile esterna;
    {
        OperazioneIndivisibile interna;
        Procedura parte("Funzione interna");
        // Leaving the inner procedure interrupts both the inner and the outer operation. The outer
        // one is still under way afterwards.
        EXPECT_FALSE(parte.esegui(fallisce));
        EXPECT_TRUE(interna.interrotta());
    }
    EXPECT_TRUE(esterna.interrotta()) << "the whole is not done either";
    EXPECT_TRUE(OperazioneIndivisibile::inCorso());
    {
        // An operation that starts afterwards starts whole.
        OperazioneIndivisibile seguente;
        EXPECT_FALSE(seguente.interrotta());
    }
}

TEST_F(ProceduraTest, AnEssentialStatementSkippedOutsideAnOperationStopsOnlyItsProcedure) {
    ScriptedMessages box;
    box.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");
    Procedura p("Funzione di prova");
    // essenziale returns false when its statement is skipped, but the procedure is not left and
    // later statements still run.
    EXPECT_FALSE(p.essenziale(fallisce));
    EXPECT_FALSE(p.abbandonata());
    EXPECT_TRUE(p.esegui([] {})) << "the caller decides what follows";
}

// A refusal the user has been told of already asks nothing: the procedure is left as on Abort,
// and an operation under way is given up.
TEST_F(ProceduraTest, ARefusalAlreadyToldLeavesWithoutAsking) {
    ScriptedMessages box;  // no message expected
    OperazioneIndivisibile operazione;
    Procedura p("Funzione di prova");
    bool dopo = false;
    // RifiutoGiaDetto is handled without showing a message, and the procedure is left as on Abort.
    EXPECT_FALSE(p.essenziale([] { throw RifiutoGiaDetto(3024, "detto"); }));
    EXPECT_FALSE(p.esegui([&] { dopo = true; }));
    EXPECT_FALSE(dopo);
    EXPECT_TRUE(p.abbandonata());
    EXPECT_TRUE(operazione.interrotta());
    EXPECT_TRUE(box.asked().empty());
}

}  // namespace

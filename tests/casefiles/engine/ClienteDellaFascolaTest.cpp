// A new case file is stored under its client only while that client still is one. Between the
// choice of the client and CONFERMA another workstation (a connection of its own, its write
// committed) deletes the client from the registry, or, linked, the accounting package takes the
// account out of the chart's clients: the confirmation writes nothing, neither the case file
// nor its fixed items, and the error box says 3167, so that a client given that code later
// inherits nothing. A client still there is stored as before.
#include <gtest/gtest.h>

#include <memory>

#include "casefiles/engine/NumerazioneFascole.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Sessione.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

using ui::Answer;

struct Caso {
    const char* cosa;
    const char* altraPostazione;  // committed on the registry's file, nullptr for nothing
    bool rifiutata;
    Answer risposta = Answer::Abort;
};

class ClienteDellaFascola : public ::testing::Test {
protected:
    ClienteDellaFascola() : fascole(cartella.file("fascole.mdb")) {
        RipristinaAmbiente();
        RipristinaAttesaBlocco();
        AmbienteLavoro().PathArchivioFascole = fascole.path();
        fascole.addCatalogueItem("ONO", {{"descrizione", "Onorario"}, {"importo", 100}});
    }
    ~ClienteDellaFascola() override {
        ChiudiSessione();
        RipristinaAmbiente();
    }

    // The client `cliente` with the fixed item ONO on each new case file.
    void conAddebitoFisso(const QString& cliente) {
        fascole.addClientParameters(cliente, {{"criterio", "M"}, {"elemento1", "ONO"}, {"applica1", "1"}});
    }

    // CONFERMA of a new case file of `cliente`, after `c`'s other workstation; then what the
    // archive holds of the case files and fee items, as "client/npra" and "client/element".
    void verifica(const Caso& c, db::Database& registro, const QString& cliente) {
        SCOPED_TRACE(c.cosa);
        fascole.db().execute("DELETE FROM fascola");
        fascole.db().execute("DELETE FROM competenze");
        if (c.altraPostazione) {
            db::Transaction suaScrittura(registro);
            registro.execute(c.altraPostazione);
            suaScrittura.commit();
        }
        ScriptedMessages box;
        if (c.rifiutata) box.expectMessage(c.risposta, std::nullopt, "GESTIONE DEGLI ERRORI");

        NuovaFascola f{cliente, "M", "05/03/2004", " ", "0001", " ", true, {}};
        const EsitoConferma esito = ConfermaNuovaFascola(*ArchivioContabileInUso(), f);

        EXPECT_EQ(box.pending(), 0);
        EXPECT_FALSE(ArchivioInUso()->inTransaction());
        const QString fascola = fascole.db().scalar("SELECT group_concat(cliente || '/' || npra) FROM fascola").textOr(QString());
        const QString voci =
            fascole.db().scalar("SELECT group_concat(cliente || '/' || elemento) FROM competenze").textOr(QString());
        if (c.rifiutata) {
            EXPECT_EQ(esito, EsitoConferma::NonRegistrata);
            ASSERT_EQ(box.asked().size(), 1u);
            EXPECT_TRUE(box.asked()[0].text.contains("3167")) << box.asked()[0].text.toStdString();
            EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di conferma di una fascola"));
            EXPECT_EQ(fascola, "");
            EXPECT_EQ(voci, "");
        } else {
            EXPECT_EQ(esito, EsitoConferma::Registrata);
            EXPECT_TRUE(box.asked().empty());
            EXPECT_EQ(fascola, cliente + "/0001");
            EXPECT_EQ(voci, cliente + "/ONO");
        }
    }

    TempDir cartella;
    fixtures::CaseFileArchive fascole;
};

TEST_F(ClienteDellaFascola, NotLinkedAClientDeletedElsewhereSinceItWasChosenGetsNoCaseFile) {
    conAddebitoFisso("B02");
    const Caso casi[] = {
        {"nothing deleted", nullptr, false},
        {"another client deleted", "DELETE FROM mpxanagrafe WHERE codice = 'R01'", false},
        {"its client deleted, Abort", "DELETE FROM mpxanagrafe WHERE codice = 'B02'", true, Answer::Abort},
        {"its client deleted, Ignore", "DELETE FROM mpxanagrafe WHERE codice = 'B02'", true, Answer::Ignore},
    };
    auto altra = db::Database::open(fascole.path().toStdString());
    for (const Caso& c : casi) {
        altra->execute("DELETE FROM mpxanagrafe");
        fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
        fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
        verifica(c, *altra, "B02");
    }
}

TEST_F(ClienteDellaFascola, LinkedAnAccountNoLongerAClientOfTheChartGetsNoCaseFile) {
    AccountingFixture contab(cartella.path());
    contab.creaCampione();
    contab.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
    conAddebitoFisso("01.01.01.0002");
    const Caso casi[] = {
        {"nothing changed", nullptr, false},
        {"another client's account deleted", "DELETE FROM pianodeiconti WHERE codice = '01.01.01.0001'", false},
        {"its account deleted", "DELETE FROM pianodeiconti WHERE codice = '01.01.01.0002'", true},
        {"its account made a supplier's", "UPDATE pianodeiconti SET natura = 'F' WHERE codice = '01.01.01.0002'",
         true, Answer::Ignore},
    };
    auto pacchetto = AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
    for (const Caso& c : casi) {
        pacchetto->execute("DELETE FROM pianodeiconti WHERE codice IN ('01.01.01.0001', '01.01.01.0002')");
        AccountingFixture::aggiungiConto(*pacchetto, "01.01.01.0001", "Rossi Mario S.r.l.", "C");
        AccountingFixture::aggiungiConto(*pacchetto, "01.01.01.0002", "Bianchi & Figli S.n.c.", "C");
        verifica(c, *pacchetto, "01.01.01.0002");
    }
}

}  // namespace

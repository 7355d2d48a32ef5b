// A new case file is stored under its client only while that client still is the one chosen.
// Between the choice of the client and CONFERMA another workstation (a connection of its own, its
// write committed) deletes the client from the registry, or gives its code to another client,
// or, linked, the accounting package takes the account out of the chart's clients or gives it
// to another client: the confirmation writes nothing, neither the case file nor its fixed items,
// and the error box says 3167, so that a client given that code inherits nothing. A client still
// there under the name it was chosen by is stored as before.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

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
    // What the other workstation does besides, on its connection.
    std::function<void(db::Database&)> altrove = {};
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

    // CONFERMA of a new case file of `cliente`, chosen by the name `nome`, after `c`'s other
    // workstation; then what the archive holds of the case files and fee items, as
    // "client/npra" and "client/element".
    void verifica(const Caso& c, db::Database& registro, const QString& cliente, const QString& nome) {
        SCOPED_TRACE(c.cosa);
        fascole.db().execute("DELETE FROM fascola");
        fascole.db().execute("DELETE FROM competenze");
        if (c.altraPostazione) {
            db::Transaction suaScrittura(registro);
            registro.execute(c.altraPostazione);
            suaScrittura.commit();
        }
        if (c.altrove) c.altrove(registro);
        ScriptedMessages box;
        if (c.rifiutata) box.expectMessage(c.risposta, std::nullopt, "GESTIONE DEGLI ERRORI");

        NuovaFascola f{cliente, "M", "05/03/2004", " ", "0001", " ", true, {}};
        const EsitoConferma esito = ConfermaNuovaFascola(*ArchivioContabileInUso(), f, nome);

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

    // Not linked: each case from the registry of R01 "Rossi Mario" and B02 "Bianchi Srl", B02
    // with the fixed item, B02 chosen; the other workstation on a connection of its own.
    void verificaNonCollegata(std::span<const Caso> casi) {
        auto altra = db::Database::open(fascole.path().toStdString());
        for (const Caso& c : casi) {
            for (const char* tabella : {"mpxanagrafe", "parcli"}) altra->execute(std::string("DELETE FROM ") + tabella);
            fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
            fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
            conAddebitoFisso("B02");
            verifica(c, *altra, "B02", "Bianchi Srl");
        }
    }

    // Linked to the sample accounting archive: each case from the chart's clients 01.01.01.0001
    // "Rossi Mario S.r.l." and 01.01.01.0002 "Bianchi & Figli S.n.c.", the latter with the fixed
    // item and chosen; the accounting package on a connection of its own.
    void verificaCollegata(std::span<const Caso> casi) {
        AccountingFixture contab(cartella.path());
        contab.creaCampione();
        contab.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
        conAddebitoFisso("01.01.01.0002");
        auto pacchetto = AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile);
        for (const Caso& c : casi) {
            pacchetto->execute("DELETE FROM pianodeiconti WHERE codice IN ('01.01.01.0001', '01.01.01.0002')");
            AccountingFixture::aggiungiConto(*pacchetto, "01.01.01.0001", "Rossi Mario S.r.l.", "C");
            AccountingFixture::aggiungiConto(*pacchetto, "01.01.01.0002", "Bianchi & Figli S.n.c.", "C");
            verifica(c, *pacchetto, "01.01.01.0002", "Bianchi & Figli S.n.c.");
        }
    }

    TempDir cartella;
    fixtures::CaseFileArchive fascole;
};

TEST_F(ClienteDellaFascola, NotLinkedAClientDeletedElsewhereSinceItWasChosenGetsNoCaseFile) {
    const Caso casi[] = {
        {"nothing deleted", nullptr, false},
        {"another client deleted", "DELETE FROM mpxanagrafe WHERE codice = 'R01'", false},
        {"its client deleted, Abort", "DELETE FROM mpxanagrafe WHERE codice = 'B02'", true, Answer::Abort},
        {"its client deleted, Ignore", "DELETE FROM mpxanagrafe WHERE codice = 'B02'", true, Answer::Ignore},
    };
    verificaNonCollegata(casi);
}

TEST_F(ClienteDellaFascola, LinkedAnAccountNoLongerAClientOfTheChartGetsNoCaseFile) {
    const Caso casi[] = {
        {"nothing changed", nullptr, false},
        {"another client's account deleted", "DELETE FROM pianodeiconti WHERE codice = '01.01.01.0001'", false},
        {"its account deleted", "DELETE FROM pianodeiconti WHERE codice = '01.01.01.0002'", true},
        {"its account made a supplier's", "UPDATE pianodeiconti SET natura = 'F' WHERE codice = '01.01.01.0002'",
         true, Answer::Ignore},
    };
    verificaCollegata(casi);
}

// "Bianchi Srl" (B02) chosen; then the other workstation deletes it and adds "Zeta Snc" under its
// code, in one write, or corrects its name: the archive holds no sign that the client is the one
// chosen, so nothing is stored for a client nobody chose. Another client replaced, and the case
// file is stored. (The registry form's own calls doing the same are the mask's tests.)
TEST_F(ClienteDellaFascola, NotLinkedAnotherClientGivenTheCodeSinceItWasChosenGetsNoCaseFile) {
    const auto sostituito = [](const char* codice, const char* nome) {
        return [=](db::Database& altra) {
            db::Transaction suaScrittura(altra);
            altra.execute("DELETE FROM mpxanagrafe WHERE codice = ?", {codice});
            altra.execute("DELETE FROM parcli WHERE codice = ?", {codice});
            altra.execute("INSERT INTO mpxanagrafe (codice, ragione) VALUES (?, ?)", {codice, nome});
            suaScrittura.commit();
        };
    };
    const Caso casi[] = {
        {"another client replaced", nullptr, false, {}, sostituito("R01", "Neri Luca")},
        {"its client replaced, Abort", nullptr, true, Answer::Abort, sostituito("B02", "Zeta Snc")},
        {"its client replaced, Ignore", nullptr, true, Answer::Ignore, sostituito("B02", "Zeta Snc")},
        {"its client renamed", "UPDATE mpxanagrafe SET ragione = 'Bianchi Srl in liquidazione' WHERE codice = 'B02'",
         true},
    };
    verificaNonCollegata(casi);
}

// Linked, the accounting package gives the account of the client chosen to another client, by
// opening it anew or by renaming it: the chart cannot tell the two apart, and the case file is
// not stored for a name the user never saw.
TEST_F(ClienteDellaFascola, LinkedAnAccountGivenToAnotherClientSinceItWasChosenGetsNoCaseFile) {
    const auto riaperto = [](db::Database& pacchetto) {
        pacchetto.execute("DELETE FROM pianodeiconti WHERE codice = '01.01.01.0002'");
        AccountingFixture::aggiungiConto(pacchetto, "01.01.01.0002", "Zeta Snc", "C");
    };
    const Caso casi[] = {
        {"another client's account renamed",
         "UPDATE pianodeiconti SET descrizione = 'Neri Luca' WHERE codice = '01.01.01.0001'", false},
        {"its account renamed", "UPDATE pianodeiconti SET descrizione = 'Zeta Snc' WHERE codice = '01.01.01.0002'",
         true},
        {"its account opened anew for another client", nullptr, true, Answer::Ignore, riaperto},
    };
    verificaCollegata(casi);
}

}  // namespace

// Linked, every place that takes a code or a name for a client of the chart of accounts (the
// case files' client choice and display, the client tree, the document's issue, the reprint
// form's client box) knows the same clients: the accounts of nature "C" that are no heading.
#include <gtest/gtest.h>

#include <algorithm>

#include "accounting/engine/ClientiContabili.h"
#include "casefiles/engine/ClientiFascola.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Sessione.h"
#include "invoice/engine/Ristampa.h"
#include "support/TempDir.h"

namespace {

bool offerto(const std::vector<ui::ComboRow>& righe, const QString& testo) {
    return std::any_of(righe.begin(), righe.end(), [&](const ui::ComboRow& r) { return r.text == testo; });
}

class ClientiDelPianoDeiConti : public ::testing::Test {
protected:
    ClientiDelPianoDeiConti() {
        RipristinaAmbiente();
        const QString archivio = contab.creaCampione();
        contab.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
        // A heading of the clients' nature, and a client whose name is not given.
        auto chart = AccountingFixture::apri(archivio);
        chart->execute("UPDATE pianodeiconti SET natura = 'C' WHERE codice = '01.01.01.0000'");
        chart->execute("INSERT INTO pianodeiconti (codice, natura) VALUES ('01.01.01.0004', 'C')");
    }
    ~ClientiDelPianoDeiConti() override {
        ChiudiSessione();
        RipristinaAmbiente();
    }

    TempDir cartella;
    AccountingFixture contab{cartella.path()};
};

TEST_F(ClientiDelPianoDeiConti, EveryLookUpKnowsTheSameClients) {
    const struct {
        const char* codice;
        std::optional<QString> nome;  // the client's name; nothing when the code is no client
        const char* descrizione;      // the account's description in the chart
    } casi[] = {
        {"01.01.01.0002", "Bianchi & Figli S.n.c.", "Bianchi & Figli S.n.c."},
        {"01.01.01.0004", "", ""},
        {"02.01.01.0001", std::nullopt, "Cartoleria Centrale S.a.s."},  // a supplier
        {"04.01.01.0001", std::nullopt, "Onorari"},                     // a revenue account
        {"01.01.01.0000", std::nullopt, "CLIENTI ITALIA"},              // a heading of nature "C"
        {"01.01.01.0009", std::nullopt, ""},                            // no account at all
    };
    const Connessione sessione = ArchivioInUso();
    db::Database& s = *sessione;
    const std::vector<ui::ComboRow> nomiOfferti = ElencoClienti(s);
    const std::vector<ui::ComboRow> codiciOfferti = ElencoCodiciClienti(s, true);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(NomeClienteContabile(s, c.codice), c.nome);
        EXPECT_EQ(NomeDelCliente(s, c.codice), c.nome);
        EXPECT_EQ(NomeDelCliente(s, c.codice, true), c.nome);
        EXPECT_EQ(NomiDeiClienti(s, {c.codice}).contains(c.codice), c.nome.has_value());
        EXPECT_EQ(offerto(codiciOfferti, c.codice), c.nome.has_value());
        const QString descrizione = c.descrizione;
        if (descrizione.isEmpty()) continue;
        const std::optional<ClienteScelto> scelto = ClienteDelNome(s, descrizione);
        EXPECT_EQ(scelto ? std::optional<QString>(scelto->codice) : std::nullopt,
                  c.nome ? std::optional<QString>(c.codice) : std::nullopt);
        EXPECT_EQ(offerto(nomiOfferti, descrizione), c.nome.has_value());
    }
}

// The name a case file shows for a client it could not read, and its recognition, linked or not.
TEST_F(ClientiDelPianoDeiConti, TheNameOfNoClient) {
    EXPECT_EQ(NomeClienteNonDefinito(true), "??? Cliente non definito in contabilità ???");
    EXPECT_EQ(NomeClienteNonDefinito(false), "??? Cliente non definito in archivio ???");
    for (const bool collegato : {true, false}) EXPECT_TRUE(NomeClienteNonLetto(NomeClienteNonDefinito(collegato)));
    EXPECT_FALSE(NomeClienteNonLetto("Rossi Mario S.r.l."));
    EXPECT_FALSE(NomeClienteNonLetto(""));
}

}  // namespace

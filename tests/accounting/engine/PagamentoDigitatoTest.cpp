#include "accounting/engine/PagamentoDigitato.h"

#include <gtest/gtest.h>

#include "fixtures/AccountingFixture.h"
#include "fixtures/PagamentiDigitati.h"
#include "support/TempDir.h"

namespace {

using pagamenti_digitati::Caso;

class PagamentoDigitato : public ::testing::Test {
protected:
    PagamentoDigitato() : archivio(AccountingFixture::apri(contab.creaCampione())) {}

    // What a row takes, or why it is refused: "code|" or "|message"; the code read matters only
    // when it is taken.
    static std::string letto(PagamentoLetto p) {
        if (!p.rifiuto.isEmpty()) p.codice.clear();
        return (p.codice + "|" + p.rifiuto).toStdString();
    }
    static std::string atteso(const Caso& c) { return (c.letto + "|" + c.rifiuto).toStdString(); }

    TempDir cartella;
    AccountingFixture contab{cartella.path()};
    std::unique_ptr<db::Database> archivio;
};

TEST_F(PagamentoDigitato, LinkedACodeOfTheArchiveAsItWritesItOrRefusedNamingIt) {
    for (const Caso& c : pagamenti_digitati::Collegato)
        EXPECT_EQ(letto(LetturaPagamentoDigitato(c.scritto, true, archivio.get())), atteso(c))
            << c.scritto.toStdString();
    AccountingFixture::inserisci(*archivio, "codicipagamento",
                                 {{"codice", "Bx"}, {"descrizione", "Bonifico 10 gg"}, {"periodo", 10}});
    EXPECT_EQ(letto(LetturaPagamentoDigitato(" BX ", true, archivio.get())), "Bx|");
}

// Not linked, any whole number of days that a fee item's payment holds, as typed: nothing is
// rounded, nor turned into another term.
TEST_F(PagamentoDigitato, NotLinkedAWholeNumberOfDaysInDigits) {
    std::vector<Caso> casi = pagamenti_digitati::NonCollegato;
    const QString giorni = pagamenti_digitati::NonInGiorni;
    casi.insert(casi.end(), {{"0", "0", {}},
                             {" 365 ", "365", {}},
                             {"366", "366", {}},
                             {"-1", {}, giorni},
                             {"abc", {}, giorni},
                             {"30,7", {}, giorni},
                             {"99999999999999999999", {}, pagamenti_digitati::TroppoLungo}});
    for (const Caso& c : casi)
        EXPECT_EQ(letto(LetturaPagamentoDigitato(c.scritto, false, nullptr)), atteso(c)) << c.scritto.toStdString();
}

// An empty text is no payment and refuses nothing, linked or not: whether a box may be left
// empty is the box's own rule. Linked, without an archive the start could read, a code is taken
// as read, and only its length counts.
TEST_F(PagamentoDigitato, AnEmptyTextAndAnArchiveTheStartCouldNotRead) {
    EXPECT_EQ(letto(LetturaPagamentoDigitato("  ", true, archivio.get())), "|");
    EXPECT_EQ(letto(LetturaPagamentoDigitato("", false, nullptr)), "|");
    EXPECT_EQ(letto(LetturaPagamentoDigitato(" zz9", true, nullptr)), "ZZ9|");
    EXPECT_EQ(letto(LetturaPagamentoDigitato("zz99", true, nullptr)), "|Il pagamento non può superare i 3 caratteri");
}

}  // namespace

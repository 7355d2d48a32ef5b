// The look-ups and the search of the case-file mask, on the session: the program's own client
// registry while the link is off, the client accounts of the attached accounting archive while
// it is on.
#include <gtest/gtest.h>

#include "casefiles/engine/ClientiFascola.h"
#include "casefiles/engine/RicercaFascole.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Sessione.h"
#include "platform/db/DbError.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

// Collects only the display text of each combo row, in order, so the lists below are compared by
// what the user would read.
QStringList testi(const std::vector<ui::ComboRow>& righe) {
    QStringList t;
    for (const ui::ComboRow& r : righe) t << r.text;
    return t;
}

class ClientiRicerca : public ::testing::Test {
protected:
    // The environment is reset first so each test starts unlinked. B02 and B03 share one name so
    // the first-of-two rule can be checked. The catalogue items go in out of alphabetical order so
    // the list's own sorting shows.
    ClientiRicerca() : fascole(cartella.file("fascole.mdb")) {
        RipristinaAmbiente();
        fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
        fascole.addClient("B02", {{"ragione", "Bianchi Srl"}});
        fascole.addClient("B03", {{"ragione", "Bianchi Srl"}});
        fascole.addCatalogueItem("ONO");
        fascole.addCatalogueItem("BOL");
        AmbienteLavoro().PathArchivioFascole = fascole.path();
    }
    // Resetting again keeps a link made by one test from reaching the next.
    ~ClientiRicerca() override { RipristinaAmbiente(); }

    // The case files found, as "client/number" in the order found.
    QStringList trovate(const CriteriRicerca& criteri) {
        QStringList chiavi;
        // value() throws if the search gives nullopt, as it does for a bad date, so this helper is
        // only for criteria expected to be valid.
        const std::optional<ElencoFascole> risultato = CercaFascole(*ArchivioInUso(), criteri);
        for (const Fascola& f : risultato.value()) chiavi << f.cliente() + "/" + f.npra();
        return chiavi;
    }

    // Declared before fascole so it is built first, since fascole's initializer calls
    // cartella.file.
    TempDir cartella;
    fixtures::CaseFileArchive fascole;
};

TEST_F(ClientiRicerca, NotLinkedTheClientsAreTheOwnRegistrys) {
    const Connessione sessione = ArchivioInUso();
    db::Database& s = *sessione;
    EXPECT_EQ(ClienteDelNome(s, "Bianchi Srl").value().codice, "B02") << "the first of two with one name";
    EXPECT_FALSE(ClienteDelNome(s, "Verdi"));
    EXPECT_EQ(NomeDelCliente(s, "R01"), "Rossi Mario");
    EXPECT_EQ(NomeDelCliente(s, "Z99"), std::nullopt);
    // Sorted by name, with the duplicate kept: both Bianchi Srl rows appear.
    EXPECT_EQ(testi(ElencoClienti(s)), QStringList({"Bianchi Srl", "Bianchi Srl", "Rossi Mario"}));
    // Added as ONO then BOL, listed as BOL, ONO.
    EXPECT_EQ(testi(ElencoElementi(s)), QStringList({"BOL", "ONO"}));
    // Only codes found become keys: R01 and B03 do, while Z99 and the code holding a double quote
    // match nothing, so the size is 2.
    const QHash<QString, QString> nomi = NomiDeiClienti(s, {"R01", "Z99", "B03", "a\"b"});
    EXPECT_EQ(nomi.size(), 2);
    EXPECT_EQ(nomi.value("B03"), "Bianchi Srl");
}

TEST_F(ClientiRicerca, LinkedTheClientsAreTheAttachedArchivesClientAccounts) {
    AccountingFixture contabilita(cartella.path());
    contabilita.creaCampione();
    contabilita.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
    // The archive path is set again after linking and before ArchivioInUso opens the session.
    AmbienteLavoro().PathArchivioFascole = fascole.path();
    const Connessione sessione = ArchivioInUso();
    db::Database& s = *sessione;
    EXPECT_EQ(ClienteDelNome(s, "L'Ottica di Verdi Anna").value().codice, "01.01.01.0003");
    EXPECT_FALSE(ClienteDelNome(s, "Rossi Mario")) << "the own registry does not count";
    EXPECT_EQ(NomeDelCliente(s, "01.01.01.0001"), "Rossi Mario S.r.l.");
    EXPECT_EQ(testi(ElencoClienti(s)),
              QStringList({"Bianchi & Figli S.n.c.", "L'Ottica di Verdi Anna", "Rossi Mario S.r.l."}));
    // R01 exists only in the own registry, so while linked it drops out of the result.
    EXPECT_EQ(NomiDeiClienti(s, {"01.01.01.0002", "R01"}).keys(), QStringList({"01.01.01.0002"}));
}

// A client chosen by a name typed in any case is read with its name as stored, and the write
// asks of its code that name exactly: a code naming another client, or none, is refused as
// deleted (3167). Linked and not.
TEST_F(ClientiRicerca, AClientChosenByNameIsCheckedByTheNameStored) {
    AccountingFixture contabilita(cartella.path());
    contabilita.creaCampione();
    // altroCodice is a code of a different client, later paired with this client's stored name to
    // test the refusal.
    const struct {
        bool collegato;
        QString digitato, codice, nome, altroCodice;
    } casi[] = {
        {false, "bianchi SRL", "B02", "Bianchi Srl", "R01"},
        {true, "rossi mario s.r.l.", "01.01.01.0001", "Rossi Mario S.r.l.", "01.01.01.0002"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.collegato);
        // The unlinked case is listed first because the link made here stays for the rest of the
        // loop.
        if (c.collegato) contabilita.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
        const Connessione sessione = ArchivioInUso();
        db::Database& s = *sessione;
        const std::optional<ClienteScelto> scelto = ClienteDelNome(s, c.digitato);
        ASSERT_TRUE(scelto);
        EXPECT_EQ(scelto->codice, c.codice);
        EXPECT_EQ(scelto->nome, c.nome);
        EXPECT_FALSE(ClienteDelNome(s, "Verdi"));
        EXPECT_NO_THROW(VerificaCliente(s, scelto->codice, scelto->nome));
        // Three wrong pairs. The first is another client's code with this name. The second is the
        // right code with the name as typed, which differs in case from the stored one. The third
        // is an unknown code with an empty name.
        for (const auto& [codice, nome] : {std::pair{c.altroCodice, c.nome}, {c.codice, c.digitato}, {"Z99", ""}}) {
            try {
                VerificaCliente(s, codice, nome);
                // Reached only when VerificaCliente did not throw.
                ADD_FAILURE() << codice.toStdString() << " / " << nome.toStdString();
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.number, 3167);
            }
        }
    }
    ChiudiSessione();
}

// The blanks typed around a client's name are no part of it, nor are those a stored name
// carries around it; the blanks inside a name count. Linked and not.
TEST_F(ClientiRicerca, AClientsNameIsReadWithoutTheBlanksAroundIt) {
    // The stored name carries blanks on both sides. The case below expects "Verdi Luigi" to find
    // it, while nome keeps those blanks.
    fascole.addClient("V04", {{"ragione", " Verdi Luigi  "}});
    AccountingFixture contabilita(cartella.path());
    contabilita.creaCampione();
    const struct {
        bool collegato;
        QString digitato, codice, nome;
    } casi[] = {
        {false, "Rossi Mario ", "R01", "Rossi Mario"},
        {false, "  bianchi srl", "B02", "Bianchi Srl"},
        {false, "Verdi Luigi", "V04", " Verdi Luigi  "},
        {false, "Rossi  Mario", "", ""},
        {true, "Rossi Mario S.r.l. ", "01.01.01.0001", "Rossi Mario S.r.l."},
        {true, " l'ottica di verdi anna ", "01.01.01.0003", "L'Ottica di Verdi Anna"},
        {true, "Rossi Mario  S.r.l.", "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        // The link is made once. Later linked cases find CollegatoContabilita already set, and all
        // unlinked cases come before them.
        if (c.collegato && !AmbienteLavoro().CollegatoContabilita)
            contabilita.collega(AccountingFixture::AcronimoCampione, AccountingFixture::EsercizioCampione);
        const std::optional<ClienteScelto> scelto = ClienteDelNome(*ArchivioInUso(), c.digitato);
        // An empty expected code means no match. A doubled inner blank, as in "Rossi  Mario",
        // finds nothing.
        ASSERT_EQ(scelto.has_value(), !c.codice.isEmpty());
        if (!scelto) continue;
        EXPECT_EQ(scelto->codice, c.codice);
        EXPECT_EQ(scelto->nome, c.nome);
    }
    ChiudiSessione();
}

TEST_F(ClientiRicerca, TheSearchGivesTheCaseFilesAsReadInItsOrder) {
    fascole.addCaseFile("R01", "0001", "2004-01-10", {{"stato", true}, {"numpranno", "2004.00001"}});
    fascole.addCaseFile("R01", "0002", "2004-03-05", {{"stato", false}, {"numpranno", "2004.00002"}});
    fascole.addCaseFile("R01", "0003", "2004-03-05", {{"stato", true}, {"rifcli", "X\"1"}, {"numpranno", "2004.00003"}});
    fascole.addCaseFile("B02", "0001", "2003-11-30", {{"stato", true}, {"numpranno", "2003.00001"}});
    fascole.addTask("R01", "0002", "0001", {{"titolo", "Perizia tecnica"}});
    // With no criteria, B02 comes before R01, and within R01 higher numbers come first.
    EXPECT_EQ(trovate({}), QStringList({"B02/0001", "R01/0003", "R01/0002", "R01/0001"}));
    // Aperte keeps only rows with stato true, which leaves 0003 and 0001 of R01.
    EXPECT_EQ(trovate({.cliente = "R01", .stato = CriteriRicerca::Stato::Aperte}), QStringList({"R01/0003", "R01/0001"}));
    EXPECT_EQ(trovate({.rifcli = "X\"1"}), QStringList({"R01/0003"}));
    // The trailing * matches on the start of a task title. Only 0002 has a task.
    EXPECT_EQ(trovate({.incarico = "Perizia*"}), QStringList({"R01/0002"}));

    // The date criterion is typed as dd/mm/yyyy, matches the stored 2004-01-10, and comes back in
    // the typed form.
    const Fascola f = CercaFascole(*ArchivioInUso(), {.data = "10/01/2004"}).value().at(0);
    EXPECT_EQ(f.data(), "10/01/2004");
    EXPECT_TRUE(f.stato());
    EXPECT_EQ(f.numpranno(), "2004.00001");
    EXPECT_EQ(f.letti().size(), 8u);

    // A date that is no date: the helper says so and there is nothing to search.
    ScriptedMessages box;
    // One message box is expected and answered Ok.
    box.expectMessage(ui::Answer::Ok);
    // Day 32 is no date, so the search gives nullopt instead of an empty list.
    EXPECT_EQ(CercaFascole(*ArchivioInUso(), {.data = "32/01/2004"}), std::nullopt);
}

}  // namespace

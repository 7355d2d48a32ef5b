/*
 * Tests the client exposure computation. PathEsercizioPrecedente derives the previous year's
 * archive path. CalcolaEsposizione adds up the journal debits and credits of two years, and the
 * fee items grouped by kind and by invoiced state. The EsposizioneCliente fixture builds on the
 * linked accounting installation and registers a case-file archive in the working environment. Its
 * helpers write journal entries and a previous-year archive before calcola runs the computation
 * and records its progress values. The error tests rename a table, spoil an archive or lock one,
 * then script the error box's answer to check which figures stay unread.
 */
#include "clients/engine/Esposizione.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "fixtures/ArchivioBloccato.h"
#include "fixtures/ContabilitaCollegata.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Sessione.h"
#include "platform/system/Paths.h"
#include "support/ScriptedMessages.h"

using ui::Answer;

namespace {

// Parses a test amount with '.' as the decimal separator and reads the optional directly, so every
// text passed here must parse.
Currency euro(const char* testo) { return *Currency::parse(testo, '.'); }

// The client whose exposure is computed; lines booked to other codes, such as "01.01.01.0002",
// must not count.
const QString Cliente = "01.01.01.0001";

// A name ending in _YYYY.mdb maps to the same folder and prefix with the year minus one, and the
// extension comes out lowercase even from .MDB. A name without a year, with another extension, or
// empty gives nullopt.
TEST(PathEsercizioPrecedente, TheSameCompanyInTheSameFolderOneYearEarlier) {
    const struct {
        QString corrente;
        std::optional<QString> precedente;
    } casi[] = {
        {"\\\\SERVER\\C\\CONTAB\\ROSSI\\00007_2004.mdb", "\\\\SERVER\\C\\CONTAB\\ROSSI\\00007_2003.mdb"},
        {"/dati/ROSSI/00007_2000.MDB", "/dati/ROSSI/00007_1999.mdb"},
        {"archivio.mdb", std::nullopt},
        {"_2004.mdx", std::nullopt},
        {"2004.mdb", "2003.mdb"},
        {"", std::nullopt},
    };
    // The current path is streamed into the failure message, so a failing case names itself.
    for (const auto& c : casi) EXPECT_EQ(PathEsercizioPrecedente(c.corrente), c.precedente) << c.corrente.toStdString();
}

// A linked installation (company ROSSI, 2004) whose session is the case-file archive with
// the year's accounting archive attached.
class EsposizioneCliente : public ContabilitaCollegata {
protected:
    // The base installation is set up first; the case-file archive is then created in its folder,
    // and its path is stored in the environment, from which calcola reads it.
    void SetUp() override {
        ContabilitaCollegata::SetUp();
        fascole = std::make_unique<fixtures::CaseFileArchive>(dir.file("fascole.mdb"));
        AmbienteLavoro().PathArchivioFascole = fascole->path();
    }

    // One journal entry of `tipo` (nullptr: none) with its lines {account, amount, side}.
    struct Riga {
        QString conto;
        const char* importo;
        const char* segno;
    };
    // Writes the header row to "giornale" unless testata is false, then each line to
    // "giornaledettaglio" under the same day and number; testata=false leaves lines with no
    // header. A nullptr tipo writes a header with a null type.
    static void registra(db::Database& giornale, const char* giorno, int numero, const db::Value& tipo,
                         const std::vector<Riga>& righe, bool testata = true) {
        if (testata)
            AccountingFixture::inserisci(giornale, "giornale", {{"giorno", giorno}, {"numero", numero}, {"tipo", tipo}});
        for (const Riga& r : righe)
            AccountingFixture::inserisci(giornale, "giornaledettaglio",
                                         {{"giorno", giorno}, {"numero", numero}, {"codice", r.conto},
                                          {"importo", euro(r.importo)}, {"segno", r.segno}});
    }

    // The current year's journal: debit 1220.50, credit 500 for the client; a "K" entry, a
    // line without its entry and another client's line that count nowhere.
    void giornaleAttuale() {
        // Debit is 1220 plus the 0.5 of entry 2, whose header has a null type, giving 1220.5.
        // Credit is 500, so the balance is 720.5. The K entry's 9999, the headerless 7777 and the
        // other client's 300 are left out.
        registra(*archivio, "2004-01-10", 1, "F", {{Cliente, "1220", "D"}, {"04.01.01.0001", "1220", "A"}});
        registra(*archivio, "2004-02-01", 1, "P", {{Cliente, "500", "A"}, {"01.02.01.0001", "500", "D"}});
        registra(*archivio, "2004-12-31", 1, "K", {{Cliente, "9999", "D"}});
        registra(*archivio, "2004-03-01", 2, nullptr, {{Cliente, "0.5", "D"}});
        registra(*archivio, "2004-03-01", 99, nullptr, {{Cliente, "7777", "D"}}, false);
        registra(*archivio, "2004-03-02", 1, "F", {{"01.01.01.0002", "300", "D"}});
    }

    // The previous year's archive: debit 100, credit 350.25 after an ignored "K" entry.
    void giornalePrecedente() {
        // The previous-year archive is created next to the current one, so PathEsercizioPrecedente
        // of the current path finds it.
        const QString path = contab.creaArchivio(AccountingFixture::AcronimoCampione, "2003", false);
        auto precedente = AccountingFixture::apri(path);
        // Debit 100 and credit 350.25 give a balance of -250.25; the K entry's credit of 100 is
        // ignored.
        registra(*precedente, "2003-05-10", 1, "F", {{Cliente, "100", "D"}});
        registra(*precedente, "2003-12-31", 1, "K", {{Cliente, "100", "A"}});
        registra(*precedente, "2003-06-10", 3, "P", {{Cliente, "350.25", "A"}});
    }

    // Each run clears the recorded progress first, then builds the request from the environment:
    // client, case file, linked flag, accounting path and case-file path. The callback appends
    // every progress value it is given.
    Esposizione calcola(const QString& npra = "0001") {
        avanzamenti.clear();
        const AmbienteLavoroRec& a = AmbienteLavoro();
        return CalcolaEsposizione(
            *ArchivioInUso(),
            {Cliente, npra, a.CollegatoContabilita, a.PathArchivioContabile, a.PathArchivioFascole},
            [this](int v) { avanzamenti.push_back(v); });
    }

    std::unique_ptr<fixtures::CaseFileArchive> fascole;
    std::vector<int> avanzamenti;
};

// Expected progress values from da up to 160 in steps of 10; passi(40), for example, is 40, 50, …,
// 160, which is 13 values.
std::vector<int> passi(int da) {
    std::vector<int> p;
    for (int v = da; v <= 160; v += 10) p.push_back(v);
    return p;
}

TEST_F(EsposizioneCliente, TheJournalBalancesOfBothYearsLeaveOutTheClosingEntries) {
    giornaleAttuale();
    giornalePrecedente();
    const Esposizione e = calcola();
    EXPECT_TRUE(e.completa);
    EXPECT_EQ(e.esercizioPrecedente.dare, euro("100"));
    EXPECT_EQ(e.esercizioPrecedente.avere, euro("350.25"));
    EXPECT_EQ(e.esercizioPrecedente.saldo(), euro("-250.25"));
    EXPECT_EQ(e.esercizioAttuale.dare, euro("1220.5"));
    EXPECT_EQ(e.esercizioAttuale.avere, euro("500"));
    // (1220.5 − 500) + (100 − 350.25) = 720.5 − 250.25 = 470.25. With no fee items, the total
    // equals the journal balance.
    EXPECT_EQ(e.saldoContabile(), euro("470.25"));
    EXPECT_EQ(e.totale(), euro("470.25"));
    EXPECT_EQ(avanzamenti, passi(10));
}

// A missing previous archive is not an error: its figures are zero rather than nullopt, the run
// stays complete, and progress starts at 30 instead of 10.
TEST_F(EsposizioneCliente, WithoutThePreviousYearsArchiveItsFiguresAreZero) {
    giornaleAttuale();
    const Esposizione e = calcola();
    EXPECT_TRUE(e.completa);
    EXPECT_EQ(e.esercizioPrecedente.dare, Currency());
    EXPECT_EQ(e.esercizioPrecedente.avere, Currency());
    EXPECT_EQ(e.esercizioAttuale.saldo(), euro("720.5"));
    EXPECT_EQ(avanzamenti, passi(30));
}

// Case file 0002 is the current one. Unbilled: A 10.5 and X 60+40=100, giving 110.5; billed: C 20.
// Kind Z (ALT) and MIS, which has no catalogue row, fall into no column. Other case files: billed
// X 1000; unbilled A 0.25 and C 3, giving 3.25. Client 0002's 5000 is excluded.
TEST_F(EsposizioneCliente, FeeItemsCountByCaseFileKindAndInvoicedOnlyWithACatalogueKind) {
    for (const auto& [codice, tipo] : {std::pair{"ANT", "A"}, {"COS", "C"}, {"ONO", "X"}, {"ALT", "Z"}})
        fascole->addCatalogueItem(codice, {{"tipo", tipo}});
    struct Voce {
        const char* cliente;
        const char* npra;
        const char* ntask;
        const char* elemento;
        const char* impofat;
        bool fatturato;
    };
    const Voce voci[] = {
        {"01.01.01.0001", "0002", "0001", "ANT", "10.5", false},  {"01.01.01.0001", "0002", "0001", "COS", "20", true},
        {"01.01.01.0001", "0002", "0001", "ONO", "60", false},    {"01.01.01.0001", "0002", "0002", "ONO", "40", false},
        {"01.01.01.0001", "0002", "0001", "ALT", "55", false},    {"01.01.01.0001", "0002", "0001", "MIS", "66", false},
        {"01.01.01.0001", "0001", "0001", "ONO", "1000", true},   {"01.01.01.0001", "0001", "0001", "ANT", "0.25", false},
        {"01.01.01.0001", "0003", "0001", "COS", "3", false},     {"01.01.01.0002", "0002", "0001", "ONO", "5000", false},
    };
    for (const Voce& v : voci)
        fascole->addFeeItem(v.cliente, v.npra, v.ntask, "0000", v.elemento,
                            {{"impofat", euro(v.impofat)}, {"fatturato", v.fatturato}});
    // Unlinked, the journals are not read: the current debit is zero and progress starts at 40.
    AmbienteLavoro().CollegatoContabilita = false;

    const Esposizione e = calcola("0002");
    EXPECT_TRUE(e.completa);
    EXPECT_EQ(e.esercizioAttuale.dare, Currency());
    EXPECT_EQ(avanzamenti, passi(40));
    const struct {
        const CompetenzePerTipo& cifre;
        const char *a, *c, *x, *totale;
    } attesi[] = {
        {e.altreFatturate, "0", "0", "1000", "1000"},
        {e.altreNonFatturate, "0.25", "3", "0", "3.25"},
        {e.correnteFatturate, "0", "20", "0", "20"},
        {e.correnteNonFatturate, "10.5", "0", "100", "110.5"},
    };
    for (const auto& g : attesi) {
        EXPECT_EQ(g.cifre.anticipazioni, euro(g.a));
        EXPECT_EQ(g.cifre.costi, euro(g.c));
        EXPECT_EQ(g.cifre.competenze, euro(g.x));
        EXPECT_EQ(g.cifre.totale(), euro(g.totale));
    }
    // The invoiced items are in the journal already: the exposure adds the others only.
    EXPECT_EQ(e.totale(), euro("113.75"));
}

TEST_F(EsposizioneCliente, AmountsAddUpExactlyToTheTenThousandth) {
    // Ten such amounts added as floating-point numbers come to ...098,7648.
    fascole->addCatalogueItem("ONO", {{"tipo", "X"}});
    // Task numbers are zero-padded to four digits, "0001" to "0010", so the ten items are
    // distinct.
    for (int i = 1; i <= 10; ++i)
        fascole->addFeeItem(Cliente, "0001", QString("%1").arg(i, 4, 10, QChar('0')), "0000", "ONO",
                            {{"impofat", euro("98765432109.8765")}});
    AmbienteLavoro().CollegatoContabilita = false;
    EXPECT_EQ(calcola().correnteNonFatturate.competenze, euro("987654321098.765"));
}

TEST_F(EsposizioneCliente, TheLargestDocumentsCountToTheTenThousandth) {
    // The totals of documents near the largest amount a box takes (the double stored times
    // 10000 would round to ...,8401 and ...,0301).
    registra(*archivio, "2004-01-10", 1, "F", {{Cliente, "329853488332.84", "D"}});
    registra(*archivio, "2004-01-11", 1, "F", {{Cliente, "350000000000.03", "A"}});
    const Esposizione e = calcola();
    // The figures must match the documents to the cent.
    EXPECT_EQ(e.esercizioAttuale.dare, euro("329853488332.84"));
    EXPECT_EQ(e.esercizioAttuale.avere, euro("350000000000.03"));
}

TEST_F(EsposizioneCliente, AFailingStepGoesToTheErrorHandlerWhoseAnswerDecides) {
    AmbienteLavoro().CollegatoContabilita = false;
    fascole->addCatalogueItem("ONO", {{"tipo", "X"}});
    fascole->addFeeItem(Cliente, "0001", "0001", "0000", "ONO", {{"impofat", 7}});
    *ArchivioInUso();
    // The fee table is renamed after the archive is opened, so reading the fee items fails.
    fascole->db().execute("ALTER TABLE competenze RENAME TO competenze_vecchie");

    // Left at the first failure: the figures stop there.
    box.expectMessage(Answer::Abort);
    // Abort stops the run: only the first progress value is recorded and the result is marked
    // incomplete.
    Esposizione e = calcola();
    EXPECT_FALSE(e.completa);
    EXPECT_EQ(avanzamenti, std::vector<int>{40});
    ASSERT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(box.asked()[0].title, "GESTIONE DEGLI ERRORI");
    EXPECT_TRUE(box.asked()[0].text.contains("Funzione di inizializzazione Form Esposizione"));

    // The step skipped, the archive is told once: its figures are not read, and nothing
    // worked out of them is; the computation goes on to its end.
    box.expectMessage(Answer::Ignore);
    e = calcola();
    EXPECT_TRUE(e.completa);
    EXPECT_EQ(avanzamenti, passi(40));
    for (const CompetenzePerTipo* g :
         {&e.altreFatturate, &e.altreNonFatturate, &e.correnteFatturate, &e.correnteNonFatturate})
        EXPECT_EQ(g->totale(), std::nullopt);
    // Unlinked, the journal balance is zero, yet the total is nullopt because the fee figures it
    // needs were not read.
    EXPECT_EQ(e.saldoContabile(), Currency());
    EXPECT_EQ(e.totale(), std::nullopt);
    ASSERT_EQ(box.asked().size(), 2u);
    EXPECT_TRUE(box.asked()[1].text.contains("Archivio delle fascole \"" + fascole->path() + "\""));
}

// An archive that cannot be read, answered Ignore, is told once, naming the file: none of its
// figures is read, nor anything worked out of them, and the other archives are read whole.
TEST_F(EsposizioneCliente, AnArchiveThatCannotBeReadIsToldOnceByNameAndCountsNothing) {
    giornaleAttuale();
    fascole->addCatalogueItem("ONO", {{"tipo", "X"}});
    fascole->addFeeItem(Cliente, "0001", "0001", "0000", "ONO", {{"impofat", 7}});
    *ArchivioInUso();
    const QString attuale = AmbienteLavoro().PathArchivioContabile;
    // The cases run in order. The first two leave an empty file or a foreign database as the
    // previous archive; the last rebuilds a valid previous archive and locks the current one.
    enum class Guasto { PrecedenteVuoto, PrecedenteSenzaGiornale, AttualeBloccato };
    const struct {
        Guasto guasto;
        QString nelMessaggio;
    } casi[] = {
        {Guasto::PrecedenteVuoto, "è vuoto"},
        {Guasto::PrecedenteSenzaGiornale, "giornaledettaglio"},
        {Guasto::AttualeBloccato, "15 secondi"},
    };
    for (const auto& c : casi) {
        // Each failure is tagged with the number of its case.
        SCOPED_TRACE(int(c.guasto));
        // The current path has the _YYYY form, so a previous path always exists here; the file is
        // removed before each case is rebuilt.
        const QString precedente = *PathEsercizioPrecedente(attuale);
        QFile::remove(sys::LocalPath(precedente));
        if (c.guasto == Guasto::AttualeBloccato) {
            giornalePrecedente();
        } else {
            QFile file(sys::LocalPath(precedente));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            // A database, but of another kind.
            if (c.guasto == Guasto::PrecedenteSenzaGiornale)
                db::Database::open(precedente.toStdString())->execute("CREATE TABLE altro (x INTEGER)");
        }
        // The optional holds the lock only in the lock case, and reset releases it as soon as the
        // computation returns.
        std::optional<ArchivioBloccato> blocco;
        if (c.guasto == Guasto::AttualeBloccato) blocco.emplace(attuale, 20000);
        // A fresh script for each case, so asked() holds only this run's messages.
        ScriptedMessages risposte;
        risposte.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");

        const Esposizione e = calcola();
        blocco.reset();
        ASSERT_EQ(risposte.asked().size(), 1u);
        const QString& testo = risposte.asked()[0].text;
        EXPECT_TRUE(testo.contains(c.nelMessaggio)) << testo.toStdString();
        const bool attualeGuasto = c.guasto == Guasto::AttualeBloccato;
        const QString archivio = attualeGuasto ? "Archivio contabile \"" + attuale
                                               : "Archivio contabile dell'esercizio precedente \"" + precedente;
        EXPECT_TRUE(testo.contains(archivio + "\"")) << testo.toStdString();
        // The faulty year's debit and credit stay unset, while the other year and the fee item of
        // 7 are read whole. The combined balance and the total stay unset, but the run still
        // completes.
        const SaldoGiornale& guasto = attualeGuasto ? e.esercizioAttuale : e.esercizioPrecedente;
        const SaldoGiornale& letto = attualeGuasto ? e.esercizioPrecedente : e.esercizioAttuale;
        EXPECT_EQ(guasto.dare, std::nullopt);
        EXPECT_EQ(guasto.avere, std::nullopt);
        EXPECT_EQ(letto.saldo(), attualeGuasto ? euro("-250.25") : euro("720.5"));
        EXPECT_EQ(e.correnteNonFatturate.totale(), euro("7"));
        EXPECT_EQ(e.saldoContabile(), std::nullopt);
        EXPECT_EQ(e.totale(), std::nullopt);
        EXPECT_TRUE(e.completa);
    }
}

}  // namespace

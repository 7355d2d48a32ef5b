/*
 * Tests for the reprint of stored invoice copies. They cover reading a copy's file name into the
 * list's columns, listing one client's copies in a folder, telling a readable print database from
 * any other file, adding missing total columns to an old copy, and cancelling a document.
 * Cancelling re-opens its fee items and then removes the copy. The last tests cover the client
 * list and names, with and without the accounting archive, and the print helpers that choose the
 * layout and the folder. Each test builds its own temporary folder and databases, so no state
 * passes between tests.
 */
#include "invoice/engine/Ristampa.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "casefiles/engine/ClientiFascola.h"
#include "fixtures/AccountingFixture.h"
#include "fixtures/CaseFileArchive.h"
#include "invoice/engine/ArchivioStampaFattura.h"
#include "invoice/engine/DocumentiEmessi.h"
#include "invoice/engine/StampaDocumento.h"
#include "platform/db/Database.h"
#include "platform/system/Paths.h"
#include "support/TempDir.h"

namespace {

// Writes the bytes to the file, replacing it. A failed open records a fatal failure but returns
// only from this helper, so the calling test carries on.
void scrivi(const QString& path, const QByteArray& contenuto) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(contenuto);
}

// Keeps only the file names, so a comparison with a QStringList also checks their order.
QStringList nomi(const std::vector<DocumentoArchiviato>& elenco) {
    QStringList n;
    for (const DocumentoArchiviato& d : elenco) n << d.NomeFile;
    return n;
}

// The columns of the list, read from a stored copy's name.
TEST(Ristampa, TheListShowsTheFieldsOfTheName) {
    // Each case is a file name, the client part passed to the reader, and the column texts
    // expected from that name.
    struct Caso {
        const char* nome;
        const char* parte;
        const char* fascola;
        const char* data;
        const char* tipo;
        const char* numero;
        const char* registrazione;
    };
    // Reading the first name: after SDB and the client part comes the type letter F (Fattura),
    // then 00012 (registration, shown as 12), 0007 (case file), 040115 (shown as 15/01/04) and
    // 00003 (number, shown as 3). The id is 0007+040115+00003, which is 15 characters. An all-zero
    // field such as 00000 is shown as read. The date pairs are reordered without being checked, so
    // NoData becomes ta/Da/No. The prefix and extension may be in lower case.
    const Caso casi[] = {
        {"SDB0102030045F00012000704011500003.mdb", "0102030045", "0007", "15/01/04", "Fattura", "3", "12"},
        {"SDB0102030045E00000001204123100042.mdb", "0102030045", "0012", "31/12/04", "N.Debit", "42", "00000"},
        {"SDB0102030045H01234999904022912345.mdb", "0102030045", "9999", "29/02/04", "N.Cred.", "12345", "1234"},
        {"SDB0102030045F000000007NoData00000.mdb", "0102030045", "0007", "ta/Da/No", "Fattura", "00000", "00000"},
        {"SDBCLI01F000000007040115012 A.mdb", "CLI01", "0007", "15/01/04", "Fattura", "12 A", "00000"},
        {"sdbcli01F00000000704011500003.MDB", "CLI01", "0007", "15/01/04", "Fattura", "3", "00000"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The client part passed in must match the text that follows SDB. That is why the same
        // name with 0046 in it is refused below.
        const auto d = LetturaNomeDocumento(c.nome, c.parte);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->NomeFile, c.nome);
        EXPECT_EQ(d->Fascola(), c.fascola);
        EXPECT_EQ(d->Data(), c.data);
        EXPECT_EQ(d->TipoDoc(), c.tipo);
        EXPECT_EQ(d->Numero(), c.numero);
        EXPECT_EQ(d->RegCont(), c.registrazione);
        EXPECT_EQ(d->IdFattura.size(), 15);
    }
    // Names that are not a stored copy of the client.
    for (const char* nome : {"SDB0102030045X00012000704011500003.mdb", "SDB0102030046F00012000704011500003.mdb",
                             "SDB0102030045F0001200070401150003.mdb", "SDB0102030045F00012000704011500003.mdb.bak",
                             "SDBCLI010F00000000704011500003.mdb", "SDBEleFat.mdb"})
        EXPECT_FALSE(LetturaNomeDocumento(nome, nome[3] == 'C' ? "CLI01" : "0102030045").has_value()) << nome;

    // The client code is rebuilt from the name: with its dots when linked, whole otherwise.
    EXPECT_EQ(CodiceClienteDocumento(*LetturaNomeDocumento(casi[0].nome, "0102030045"), true), "01.02.03.0045");
    EXPECT_EQ(CodiceClienteDocumento(*LetturaNomeDocumento(casi[4].nome, "CLI01"), false), "CLI01");
    // The reverse: the dots are removed when linked, and the surrounding spaces are trimmed when
    // not.
    EXPECT_EQ(ParteClienteDocumenti("01.02.03.0045", true), "0102030045");
    EXPECT_EQ(ParteClienteDocumenti(" CLI01 ", false), "CLI01");
}

// The client's stored copies, in ascending order of their names, with or without the final
// separator of the invoice folder; other clients' copies and other files are not listed.
TEST(Ristampa, TheClientsCopiesAreListedInNameOrder) {
    TempDir dir;
    const QString fatture = dir.file("fatture");
    QDir().mkpath(fatture);
    // Written out of order, so the sorted result below comes from the listing and not from the
    // order of creation.
    const QStringList suoi = {"SDB0101010001H00003000704011500003.mdb", "SDB0101010001F00001000704011500001.mdb",
                              "SDB0101010001E00002000704011500002.mdb", "SDB0101010001F00004000804011600004.mdb"};
    for (const QString& n : suoi) scrivi(QDir(fatture).filePath(n), "x");
    // In turn: another client's copy, a wrong extension, a name without its fields, and two files
    // that are not copies.
    for (const char* altro : {"SDB0101010002F00001000704011500001.mdb", "SDB0101010001F00001000704011500001.tmp",
                              "SDB0101010001.mdb", "SDBEleFat.mdb", "stp_fattura.rpt"})
        scrivi(QDir(fatture).filePath(altro), "x");
    // A folder with a valid copy's name must not be listed.
    QDir().mkpath(QDir(fatture).filePath("SDB0101010001F00009000704011500009.mdb"));  // a folder

    // The type letter follows the client part, so name order puts E before F before H, whatever
    // the dates.
    const QStringList attesi = {"SDB0101010001E00002000704011500002.mdb", "SDB0101010001F00001000704011500001.mdb",
                                "SDB0101010001F00004000804011600004.mdb", "SDB0101010001H00003000704011500003.mdb"};
    // The same list must come back whether the folder ends with no separator, a slash or a
    // backslash.
    for (const QString& cartella : {fatture, fatture + "/", fatture + "\\"})
        EXPECT_EQ(nomi(ElencoDocumentiArchiviati(cartella, "01.01.01.0001", true)), attesi) << cartella.toStdString();
    EXPECT_TRUE(ElencoDocumentiArchiviati(fatture, "01.01.01.0003", true).empty());
    // "NO" stands for no invoice folder, as CartellaFattureIndicata below also shows, so nothing
    // is listed.
    EXPECT_TRUE(ElencoDocumentiArchiviati("NO", "01.01.01.0001", true).empty());
    EXPECT_TRUE(ElencoDocumentiArchiviati(dir.file("manca"), "01.01.01.0001", true).empty());

    // Not linked: the registry's code whole; CLI01's copies are not CLI010's.
    scrivi(QDir(fatture).filePath("SDBCLI01F00000000704011500001.mdb"), "x");
    // Read with the part CLI01, the character after the part here is 0 and not a type letter, so
    // this copy belongs only to CLI010.
    scrivi(QDir(fatture).filePath("SDBCLI010F00000000704011500001.mdb"), "x");
    EXPECT_EQ(nomi(ElencoDocumentiArchiviati(fatture, "CLI01", false)),
              QStringList{"SDBCLI01F00000000704011500001.mdb"});
    EXPECT_EQ(nomi(ElencoDocumentiArchiviati(fatture, "CLI010", false)),
              QStringList{"SDBCLI010F00000000704011500001.mdb"});
}

// A copy is printed only when it is a print database the layouts can read; anything else is
// told apart before the report runs.
TEST(Ristampa, ACopyThatCannotBeReadIsToldApart) {
    TempDir dir;
    const QString buona = dir.file("buona.mdb");
    ContenutoStampaFattura contenuto;
    contenuto.Righecorpo.push_back({"EONO", "Onorario", "1", "100,00", "20", "R30"});
    // A real print archive with one body line, written by the same writer the issue uses.
    ScriviArchivioStampaFattura(buona, contenuto);
    EXPECT_EQ(VerificaCopiaArchiviata(buona), StatoCopiaArchiviata::Leggibile);
    // A missing file is reported apart from a file that is present but cannot be read.
    EXPECT_EQ(VerificaCopiaArchiviata(dir.file("manca.mdb")), StatoCopiaArchiviata::Mancante);

    scrivi(dir.file("testo.mdb"), "Testo che non è un archivio");
    EXPECT_EQ(VerificaCopiaArchiviata(dir.file("testo.mdb")), StatoCopiaArchiviata::Illeggibile);

    {
        // These tables have the right names but not the layouts' columns. The block closes the
        // database before it is checked.
        auto altro = db::Database::create(dir.file("altro.mdb").toStdString());
        altro->execute("CREATE TABLE Dati (Numero text)");
        altro->execute("CREATE TABLE Righecorpo (Tipo text)");
    }
    EXPECT_EQ(VerificaCopiaArchiviata(dir.file("altro.mdb")), StatoCopiaArchiviata::Illeggibile);

    // Half a copy: the file cut short.
    QFile intera(buona);
    ASSERT_TRUE(intera.open(QIODevice::ReadOnly));
    const QByteArray byte = intera.readAll();
    // The first half of a valid copy must be refused before the report runs.
    scrivi(dir.file("tagliata.mdb"), byte.left(byte.size() / 2));
    EXPECT_EQ(VerificaCopiaArchiviata(dir.file("tagliata.mdb")), StatoCopiaArchiviata::Illeggibile);
}

// A copy stored before the columns for the printed totals were written is still a readable
// document: before it is printed it gets them, empty, and keeps every value it had.
TEST(Ristampa, ACopyWithoutThePrintedTotalsGetsThemEmpty) {
    TempDir dir;
    const QString path = dir.file("vecchia.mdb");
    ContenutoStampaFattura contenuto;
    contenuto.Righecorpo.push_back({"EONO", "Onorario", "1", "100,00", "20", "R30"});
    // Every Dati column gets its own value (v0, v1, …), so the check below shows that none moved
    // or was lost.
    for (size_t i = 0; i < contenuto.Dati.size(); ++i) contenuto.Dati[i] = QString("v%1").arg(i);
    ScriviArchivioStampaFattura(path, contenuto);
    {
        // Dropping the columns from ColonneDatiDiBase onward gives the shape of a copy stored
        // before the totals existed.
        auto copia = db::Database::open(path.toStdString());
        for (size_t i = ColonneDatiDiBase; i < ColonneDati.size(); ++i)
            copia->execute(std::string("ALTER TABLE Dati DROP COLUMN ") + ColonneDati[i]);
    }
    // The old shape still counts as readable, because completing it comes before printing.
    EXPECT_EQ(VerificaCopiaArchiviata(path), StatoCopiaArchiviata::Leggibile);
    // The first call returns the number of columns it added. The second call finds them all and
    // returns 0.
    EXPECT_EQ(CompletaCopiaArchiviata(path), int(ColonneDati.size() - ColonneDatiDiBase));
    EXPECT_EQ(CompletaCopiaArchiviata(path), 0);

    auto copia = db::Database::open(path.toStdString());
    db::Statement riga(*copia, "SELECT * FROM Dati");
    ASSERT_TRUE(riga.step());
    // The base columns keep v0, v1 and so on. An added column reads as empty text; a NULL would
    // read as "NULL".
    for (size_t i = 0; i < ColonneDati.size(); ++i)
        EXPECT_EQ(riga.column(int(i)).textOr(QString("NULL")), i < ColonneDatiDiBase ? contenuto.Dati[i] : QString())
            << ColonneDati[i];
    EXPECT_EQ(copia->scalar("SELECT Descrizione FROM Righecorpo").toText<QString>(), "Onorario");
}

// The cancel: the document forgotten and its fee items, and only them, billable again; then
// the copy goes.
TEST(Ristampa, CancellingMakesTheDocumentsItemsBillableAgain) {
    TempDir dir;
    fixtures::CaseFileArchive fascole(dir.file("fascole.mdb"));
    const QString id = "000704011500013";
    // The fee items in turn: two items of client 0001 billed by id, one of 0001 billed by another
    // document, one of client 0002 with the same id, and one unbilled item of case file 0008.
    fascole.addFeeItem("01.01.01.0001", "0007", "0001", "0000", "ONO", {{"fatturato", true}, {"idfattura", id}});
    fascole.addFeeItem("01.01.01.0001", "0007", "0001", "0000", "SPE", {{"fatturato", true}, {"idfattura", id}});
    fascole.addFeeItem("01.01.01.0001", "0007", "0002", "0000", "ONO",
                       {{"fatturato", true}, {"idfattura", "000704011500014"}});
    fascole.addFeeItem("01.01.01.0002", "0007", "0001", "0000", "ONO", {{"fatturato", true}, {"idfattura", id}});
    fascole.addFeeItem("01.01.01.0001", "0008", "0001", "0000", "ONO", {{"fatturato", false}, {"idfattura", ""}});

    // The same id is recorded for two clients, so the test can show that cancelling is limited to
    // one client.
    for (const char* cliente : {"01.01.01.0001", "01.01.01.0002"})
        ASSERT_TRUE(AnnotazioneDocumentoEmesso(fascole.db(), cliente, id, "F", "00001", {}));

    // Only client 0001's two items with this id are reset; 0002's item with the same id is left
    // alone.
    EXPECT_EQ(AnnullamentoNellArchivio(fascole.db(), "01.01.01.0001", id, {}), 2);
    EXPECT_FALSE(DocumentoConIdFattura(fascole.db(), "01.01.01.0001", id));
    EXPECT_TRUE(DocumentoConIdFattura(fascole.db(), "01.01.01.0002", id));
    // Rows are read in rowid order, with NULL shown as <Null>. The expected rows show that a reset
    // item gets an empty idfattura and not NULL.
    const auto stato = [&] {
        QStringList s;
        db::Statement st(fascole.db(), "SELECT cliente, npra, ntask, elemento, fatturato, idfattura FROM competenze "
                                       "ORDER BY rowid");
        while (st.step()) {
            QStringList r;
            for (int i = 0; i < 6; ++i) r << QString::fromStdString(st.column(i).textOr("<Null>"));
            s << r.join("|");
        }
        return s;
    };
    const QStringList atteso = {"01.01.01.0001|0007|0001|ONO|0|", "01.01.01.0001|0007|0001|SPE|0|",
                                "01.01.01.0001|0007|0002|ONO|1|000704011500014",
                                "01.01.01.0002|0007|0001|ONO|1|000704011500013", "01.01.01.0001|0008|0001|ONO|0|"};
    EXPECT_EQ(stato(), atteso);
    // Done again, nothing changes.
    EXPECT_EQ(AnnullamentoNellArchivio(fascole.db(), "01.01.01.0001", id, {}), 0);
    EXPECT_EQ(stato(), atteso);

    const QString copia = dir.file("SDB0101010001F00001000704011500013.mdb");
    scrivi(copia, "x");
    // The copy is removed only after the archive change, which has already been made above.
    RimozioneCopiaArchiviata(copia);
    EXPECT_FALSE(QFileInfo::exists(copia));
    RimozioneCopiaArchiviata(copia);  // gone already: no error

    // A copy that cannot be removed is reported, saying what was done.
    QDir().mkpath(QDir(copia).filePath("dentro"));
    try {
        RimozioneCopiaArchiviata(copia);
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        // Error number 75. The text must say that the items are billable again and must name the
        // copy, so the user knows the cancel itself went through.
        EXPECT_EQ(e.number, 75);
        EXPECT_NE(e.description.find("di nuovo da fatturare"), std::string::npos) << e.description;
        EXPECT_NE(e.description.find("SDB0101010001F00001000704011500013.mdb"), std::string::npos);
    }
}

// The client box's list and the client's name, linked to the accounting archive and not.
TEST(Ristampa, ClientsAndTheirNames) {
    TempDir dir;
    fixtures::CaseFileArchive fascole(dir.file("fascole.mdb"));
    // Added as R02 and then R01; the list below is expected in code order.
    fascole.addClient("R02", {{"ragione", "Verdi Anna"}});
    fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
    std::vector<QString> codici;
    for (const ui::ComboRow& r : ElencoCodiciClienti(fascole.db(), false)) codici.push_back(r.text);
    EXPECT_EQ(codici, (std::vector<QString>{"R01", "R02"}));
    // The lookup ignores case: r01 finds R01.
    EXPECT_EQ(NomeDelCliente(fascole.db(), "r01", false), "Rossi Mario");
    EXPECT_FALSE(NomeDelCliente(fascole.db(), "R09", false).has_value());

    AccountingFixture contab(dir.path());
    // The accounting sample is attached as contabile. The queries below read pianodeiconti without
    // a prefix, and they find it through the attachment.
    fascole.db().execute("ATTACH DATABASE ? AS contabile", {sys::LocalPath(contab.creaCampione())});
    const std::vector<ui::ComboRow> conti = ElencoCodiciClienti(fascole.db(), true);
    ASSERT_FALSE(conti.empty());
    // When linked, each entry is an account of nature C, and codes ending in .0000 are left out.
    for (const ui::ComboRow& r : conti) {
        EXPECT_FALSE(r.text.endsWith(".0000")) << r.text.toStdString();
        EXPECT_EQ(fascole.db()
                      .scalar("SELECT natura FROM pianodeiconti WHERE codice = ?", {r.text})
                      .toText<QString>(),
                  "C");
    }
    const QString primo = conti.front().text;
    EXPECT_EQ(NomeDelCliente(fascole.db(), primo, true),
              fascole.db().scalar("SELECT descrizione FROM pianodeiconti WHERE codice = ?", {primo}).toText<QString>());
    // An account that is not a client's is no client.
    const QString ricavi = "04.01.01.0001";
    EXPECT_FALSE(NomeDelCliente(fascole.db(), ricavi, true).has_value());
}

// The print's own names and rules: which layout, where the copy goes, what stays.
TEST(StampaDocumento, LayoutDestinationAndInvoiceFolder) {
    TempDir dir;
    // With no personalised layout in the folder, the standard one is used.
    EXPECT_EQ(ReportDocumento(dir.path()), "stp_fattura.rpt");
    scrivi(dir.file("Stp_Fattura_Per.rpt"), "x");
    // The personalised layout is found whatever the case of its file name, and its name is
    // returned in lower case.
    EXPECT_EQ(ReportDocumento(dir.path()), "stp_fattura_per.rpt");
    EXPECT_EQ(ReportDocumento(dir.file("altrove")), "stp_fattura.rpt");
    EXPECT_EQ(DestinazioneDocumento(true), 0);
    EXPECT_EQ(DestinazioneDocumento(false), 1);

    // A trailing separator of either style is removed; "NO" and the empty text both mean no
    // folder.
    EXPECT_EQ(CartellaFattureIndicata("C:\\fatture\\"), "C:\\fatture");
    EXPECT_EQ(CartellaFattureIndicata("/srv/fatture/"), "/srv/fatture");
    EXPECT_EQ(CartellaFattureIndicata("NO"), "");
    EXPECT_EQ(CartellaFattureIndicata(""), "");
    // The separator added follows the folder's style: a backslash for C:\fatture and a slash for
    // /srv/fatture. A separator already at the end is not doubled.
    EXPECT_EQ(PercorsoCopiaArchiviata("C:\\fatture\\", "SDB1.mdb"), "C:\\fatture\\SDB1.mdb");
    EXPECT_EQ(PercorsoCopiaArchiviata("C:\\fatture", "SDB1.mdb"), "C:\\fatture\\SDB1.mdb");
    EXPECT_EQ(PercorsoCopiaArchiviata("/srv/fatture", "SDB1.mdb"), "/srv/fatture/SDB1.mdb");

    // The temporary file goes unless it is the one place the document is kept.
    struct Caso {
        EsitoCopia esito;
        bool resta;
    };
    // The temporary file is removed only when no copy was asked for or when the copy was just
    // stored. Every other outcome keeps it, including a copy that was already stored.
    for (const Caso c : {Caso{EsitoCopia::NonRichiesta, false}, Caso{EsitoCopia::Archiviata, false},
                         Caso{EsitoCopia::GiaArchiviata, true}, Caso{EsitoCopia::NessunaCartella, true},
                         Caso{EsitoCopia::CartellaMancante, true}, Caso{EsitoCopia::NonRiuscita, true}}) {
        // The file is written again in each case, because the previous case may have removed it.
        const QString path = dir.file("SDB.mdb");
        scrivi(path, "x");
        CopiaDocumento copia;
        copia.Esito = c.esito;
        RimuoviArchivioStampa(path, copia);
        EXPECT_EQ(QFileInfo::exists(path), c.resta) << int(c.esito);
        // A message is returned exactly when the outcome counts as a missing copy; otherwise the
        // text is empty.
        EXPECT_EQ(MessaggioCopiaMancante(copia, path).isEmpty(), !copia.Mancante()) << int(c.esito);
    }
}

}  // namespace

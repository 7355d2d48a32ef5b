// The README and the guide name the program's windows, buttons, menus and messages in double
// quotes: each must be a text the program's sources hold, so that a caption renamed or a
// message reworded shows here rather than in an office following a guide that no longer fits.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "docs/CitazioniGuida.h"

namespace {

using namespace guida;

const QDir Sorgenti(QStringLiteral(FASCOLE_SOURCE_DIR));

QString leggi(const QString& percorso) {
    QFile file(percorso);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return QString::fromUtf8(file.readAll());
}

QStringList normalizzati(const QStringList& testi) {
    QStringList n;
    for (const QString& t : testi) n << Normalizzato(t);
    return n;
}

// Every text the program may show: the literals of its sources and the texts of its layouts.
QStringList TestiDelProgramma() {
    QStringList testi;
    for (const char* cartella : {"src", "app"}) {
        QDirIterator it(Sorgenti.filePath(cartella), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) testi << normalizzati(LetteraliCpp(leggi(it.next())));
    }
    for (const QFileInfo& layout : QDir(Sorgenti.filePath("layouts")).entryInfoList({"*.rpt"}, QDir::Files))
        testi << normalizzati(TestiLayout(leggi(layout.filePath())));
    return testi;
}

// The README and the chapters of the guide, as paths relative to the checkout.
QStringList FileDellaGuida() {
    QStringList file{QStringLiteral("README.md")};
    for (const QString& capitolo : QDir(Sorgenti.filePath("docs")).entryList({"*.md"}, QDir::Files, QDir::Name))
        file << "docs/" + capitolo;
    return file;
}

TEST(CitazioniGuida, OgniTestoTraVirgoletteEUnTestoDelProgramma) {
    const QStringList testi = TestiDelProgramma();
    ASSERT_GT(testi.size(), 1000) << "the sources were not found under " FASCOLE_SOURCE_DIR;
    const QStringList guida = FileDellaGuida();
    ASSERT_GT(guida.size(), 1) << "no chapter in docs/";

    QStringList errori;
    int citazioni = 0;
    for (const QString& nome : guida) {
        const CitazioniDelFile letto = CitazioniMarkdown(leggi(Sorgenti.filePath(nome)));
        if (letto.virgolettaAperta > 0)
            errori << QString("%1:%2: a double quote is never closed in its paragraph")
                          .arg(nome)
                          .arg(letto.virgolettaAperta);
        for (const Citazione& c : letto.citazioni) {
            ++citazioni;
            const QStringList mancanti = PezziMancanti(c.testo, testi);
            if (!mancanti.isEmpty())
                errori << QString("%1:%2: \"%3\" - not in the program's sources: \"%4\"")
                              .arg(nome)
                              .arg(c.riga)
                              .arg(c.testo.simplified(), mancanti.join("\", \""));
        }
    }
    EXPECT_GT(citazioni, 100);
    EXPECT_TRUE(errori.isEmpty()) << errori.size() << " quoted texts the program does not show:\n"
                                  << errori.join('\n').toStdString();
}

// A picture or a chapter moved or renamed leaves no link of the guide pointing nowhere, and
// the README lists every chapter.
TEST(CitazioniGuida, OgniCollegamentoPortaAUnFileDelProgettoEIlReadmeElencaOgniCapitolo) {
    QStringList errori;
    QStringList dalReadme;
    for (const QString& nome : FileDellaGuida()) {
        const QDir cartella = QFileInfo(Sorgenti.filePath(nome)).dir();
        for (const QString& destinazione : CollegamentiLocali(leggi(Sorgenti.filePath(nome)))) {
            const QString percorso = QDir::cleanPath(cartella.filePath(destinazione));
            if (!QFileInfo::exists(percorso)) errori << nome + ": " + destinazione + " does not exist";
            if (nome == "README.md") dalReadme << Sorgenti.relativeFilePath(percorso);
        }
    }
    for (const QString& capitolo : FileDellaGuida().mid(1))
        if (!dalReadme.contains(capitolo)) errori << "README.md does not list " + capitolo;
    EXPECT_TRUE(errori.isEmpty()) << errori.join('\n').toStdString();
}

// The check itself, on a small source and page: what it must find and what it must not.
TEST(CitazioniGuida, IlControlloTrovaSoloCioCheIlProgrammaMostra) {
    const QString sorgente = QStringLiteral(R"SRC(
        // "Detto in un commento"
        /* "Anche qui" */
        menu->addAction("&Fine lavoro fascole");
        show("Il documento " + nome + " non è stato annullato: resta tra i documenti emessi");
        const QString a = QStringLiteral("prima parte, "
                                         "seconda parte\ncon a capo");
        char c = '"'; auto n = 5'497'558; auto s = R"x(grezzo "tra" virgolette)x";
    )SRC");
    const QStringList testi = normalizzati(LetteraliCpp(sorgente));
    const struct {
        const char* citazione;
        bool trovata;
    } casi[] = {
        {"Fine lavoro fascole", true},
        {"Fine lavoro fasccole", false},
        {"Il documento \u2026 non è stato annullato", true},
        {"Il documento SDB1.mdb non è stato annullato", false},
        {"prima parte, seconda parte con a capo", true},
        {"Fine lavoro fascole > seconda parte", true},
        {"Fine lavoro fascole > Collegamento Archivi", false},
        {"grezzo \"tra\" virgolette", true},
        {"Detto in un commento", false},
        {"Anche qui", false},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(PezziMancanti(QString::fromUtf8(caso.citazione), testi).isEmpty(), caso.trovata) << caso.citazione;

    const CitazioniDelFile pagina = CitazioniMarkdown(QStringLiteral(
        "Press \"CONFERMA\" and type `\"abc\"` or ``a ` \"b\"``.\n"
        "\n"
        "```\n"
        "echo \"x\"\n"
        "```\n"
        "A \"quote\n"
        "over two lines\" here.\n"
        "\n"
        "An \"open one.\n"));
    ASSERT_EQ(pagina.citazioni.size(), 2u);
    EXPECT_EQ(pagina.citazioni[0].testo, "CONFERMA");
    EXPECT_EQ(pagina.citazioni[0].riga, 1);
    EXPECT_EQ(Normalizzato(pagina.citazioni[1].testo), "quote over two lines");
    EXPECT_EQ(pagina.citazioni[1].riga, 6);
    EXPECT_EQ(pagina.virgolettaAperta, 9);

    EXPECT_EQ(CollegamentiLocali("See [x](docs/a.md#part), ![p](pictures/p.png), [w](https://a.b/c), [t](#top)."),
              (QStringList{"docs/a.md", "pictures/p.png"}));
}

}  // namespace

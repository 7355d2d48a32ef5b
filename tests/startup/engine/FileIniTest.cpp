#include "startup/engine/FileIni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "platform/db/DbError.h"
#include "platform/system/FileSystem.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// The bytes of a literal, NUL bytes included.
template <size_t N>
QByteArray bytes(const char (&testo)[N]) {
    return QByteArray(testo, int(N - 1));
}

}  // namespace

TEST(FileIni, EveryValueIsWrittenUnchangedAndEndedByCrLf) {
    TempDir dir;
    const QString path = dir.file("Fascola.ini");
    ScriviFileIni(path, {"C:\\dati, 2004\\fascole.mdb", "NO", " spazi ", "3.1.4"});
    EXPECT_EQ(contentOf(path), QByteArray("C:\\dati, 2004\\fascole.mdb\r\nNO\r\n spazi \r\n3.1.4\r\n"));
}

TEST(FileIni, WritingReplacesTheWholeFile) {
    TempDir dir;
    const QString path = dir.file("Fascola.ini");
    writeFile(path, "uno\r\ndue\r\ntre\r\nquattro\r\ncinque\r\nsei\r\n");
    ScriviFileIni(path, {"a", "b", "c", "d"});
    EXPECT_EQ(contentOf(path), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
}

// Written in two steps, the new file takes the name only at Sostituisci(): dropped before, the
// old file is as it was and nothing is left beside it.
TEST(FileIni, AReplacementDroppedBeforeItTakesTheNameLeavesTheOldFile) {
    TempDir dir;
    const QString path = dir.file("Fascola.ini");
    const QByteArray vecchio = "uno\r\ndue\r\ntre\r\n1.0.0\r\n";
    writeFile(path, vecchio);
    {
        FileIniDaSostituire nuovo(path, {"a", "b", "c", "d"});
        EXPECT_EQ(contentOf(path), vecchio);
    }
    EXPECT_EQ(contentOf(path), vecchio);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Fascola.ini"});

    FileIniDaSostituire nuovo(path, {"a", "b", "c", "d"});
    nuovo.Sostituisci();
    EXPECT_EQ(contentOf(path), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Fascola.ini"});
}

// The file's new name lasts through a power cut: its folder is flushed to the disk once the
// file has it, before the replacement is done.
TEST(FileIni, TheWrittenFileIsSyncedIntoItsFolder) {
    static QStringList passi;
    passi.clear();
    sys::SetCheckpointHook([](const char* cosa) { passi << cosa; });
    TempDir dir;
    ScriviFileIni(dir.file("Fascola.ini"), {"a", "b", "c", "d"});
    sys::SetCheckpointHook(nullptr);
    EXPECT_EQ(passi, QStringList({"replace", "folder synced", "replaced"}));
}

TEST(FileIni, EachLineIsOneValueCommasAndQuotesIncluded) {
    struct Caso {
        QByteArray file;
        QStringList valori;
    };
    const Caso casi[] = {
        {"C:\\a,b\\f.mdb\r\nNO\r\nNO\r\n1.0.0\r\n", {"C:\\a,b\\f.mdb", "NO", "NO", "1.0.0"}},
        {"\"quoted\"\r\nx\r\n", {"\"quoted\"", "x"}},
        {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"a\nb\n", {"a", "b"}},            // line feeds alone
        {"a\r\nb", {"a", "b"}},            // last line without its end
        {"a\r\n\r\nc\r\n", {"a", "", "c"}},  // an empty line is an empty value
        {"", {}},
    };
    TempDir dir;
    const QString path = dir.file("Fascola.ini");
    for (const Caso& c : casi) {
        writeFile(path, c.file);
        EXPECT_EQ(LeggiFileIni(path), c.valori) << c.file.toStdString();
    }
}

// A value holding a control character is no path, nor any other value of the file: the file is
// damaged, and the error names it and the line; nothing is read from it.
TEST(FileIni, AValueThatIsNoTextIsRefusedAsDamaged) {
    struct Caso {
        QByteArray file;
        int riga;
    };
    const Caso casi[] = {
        {bytes("/dati/fasc\0ole.mdb\r\nNO\r\nNO\r\n1.0.0\r\n"), 1},
        {bytes("\0\0\0\0\r\n"), 1},
        {"/dati/fascole.mdb\r\n/dati/dit\x01te.mdb\r\nNO\r\n1.0.0\r\n", 2},
        {"/dati/fascole.mdb\r\nNO\r\n/dati/fat\tture\r\n1.0.0\r\n", 3},
        {"/dati/fascole.mdb\r\nNO\r\nNO\r\n1.0\x1b.0\r\n", 4},
        {"/dati/fascole\x7f.mdb\r\n", 1},
        {"/dati/fascole\xc2\x85.mdb\r\n", 1},  // a control character of the upper range
        {"/dati/fascole.mdb\rNO\r\n", 1},     // a carriage return inside the line
    };
    TempDir dir;
    const QString path = dir.file("Fascola.ini");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file.toHex().toStdString());
        writeFile(path, c.file);
        try {
            LeggiFileIni(path);
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number, 75);
            EXPECT_EQ(QString::fromStdString(e.description),
                      "File danneggiato \"" + path + "\": la riga " + QString::number(c.riga) +
                          " contiene caratteri che non sono testo");
        }
    }
}

// Paths of every kind the program stores are text, and so is a line past the four values, which
// is not used.
TEST(FileIni, PathsOfEveryKindAreRead) {
    const QStringList valori = {"\\\\SERVER\\Dati\\Studio Rossi\\fascole è.mdb", "C:\\Contabilità\\ditte.mdb",
                                "  /srv/fatture emesse/  ", "1.0.0"};
    TempDir dir;
    const QString path = dir.file("Fascola.ini");
    ScriviFileIni(path, valori);
    EXPECT_EQ(LeggiFileIni(path), valori);
    writeFile(path, (valori.join("\r\n") + "\r\n").toLocal8Bit() + bytes("altro\0\r\n"));
    EXPECT_EQ(LeggiFileIni(path).mid(0, 4), valori);
}

TEST(FileIni, AMissingFileIsAnErrorForTheHandler) {
    TempDir dir;
    try {
        LeggiFileIni(dir.file("Fascola.ini"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number, 53);
    }
}

TEST(FileIni, AFolderThatCannotBeWrittenIsAnErrorForTheHandler) {
    TempDir dir;
    const QString path = dir.file("manca/Fascola.ini");
    EXPECT_THROW(ScriviFileIni(path, {"a"}), db::DbError);
}

// The handler's message names the file between double quotes.
TEST(FileIni, TheErrorNamesTheFileBetweenDoubleQuotes) {
    TempDir dir;
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> operazione;
        QString path;
        QString descrizione;
    };
    const Caso casi[] = {
        {"read", [](const QString& p) { LeggiFileIni(p); }, dir.file("Fascola.ini"), "File non trovato"},
        {"written", [](const QString& p) { ScriviFileIni(p, {"a"}); }, dir.file("manca/Fascola.ini"),
         "Errore di accesso al percorso/file"},
    };
    for (const Caso& c : casi) {
        try {
            c.operazione(c.path);
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(QString::fromStdString(e.description), c.descrizione + " \"" + c.path + "\"") << c.nome;
        }
    }
}

TEST(FileIni, TheFileLivesInTheStartFolder) {
    EXPECT_EQ(PercorsoFileIni("/home/u/Fascole"), "/home/u/Fascole/Fascola.ini");
    EXPECT_EQ(PercorsoFileIni("/home/u/Fascole/"), "/home/u/Fascole/Fascola.ini");
    EXPECT_EQ(PercorsoFileIni("C:\\Fascole"), "C:\\Fascole\\Fascola.ini");
}

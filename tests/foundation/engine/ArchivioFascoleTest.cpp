/*
 * Tests how DefinizioneDataBase creates the case-file archive: the schema SchemaArchivioFascole
 * reports, the tables and columns it builds in SQLite, the width and empty-text rules, keys that
 * ignore letter case, and what is left when creation fails or stops. The ArchivioFascoleInUso
 * fixture supplies `path`, and created() builds the archive there and opens it. The failure tests
 * script the error handler's answers, and check that the archive is built under
 * NomeArchivioInCostruzione and takes the archive's name only when whole. Two tests run themselves
 * again as child processes, stopped or held at checkpoints through arresto, to check interrupted
 * and simultaneous creations.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <string>

#include "fixtures/ArchivioFascoleInUso.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/ArchivioFascole.h"
#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Sessione.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/system/FileSystem.h"
#include "support/DbErrors.h"
#include "support/ArrestoProcesso.h"
#include "support/Files.h"
#include "support/ProcessiLocali.h"
#include "support/ScriptedMessages.h"
#include "support/SenzaRinominaEsclusiva.h"
#include "support/TempDir.h"

using ui::Answer;

namespace {

// True when `column` is one of the key columns of `t`; the schema test uses it to tell key text
// columns, which never take the empty text, from the others.
bool inKey(const db::Table& t, const std::string& column) {
    return std::find(t.key.begin(), t.key.end(), column) != t.key.end();
}

// A row of `t` whose key columns hold "1", with `column` set to `value`.
void insertWith(db::Database& db, const db::Table& t, const std::string& column, const QString& value) {
    // The tested column comes first so that the first parameter lines up with `value`. For
    // example, Elecli with column "cliente" gives INSERT INTO "Elecli" ("cliente", "elemento")
    // VALUES (?, ?) with {value, "1"}.
    std::string names = "\"" + column + "\"", marks = "?";
    db::Params params{value};
    for (const std::string& k : t.key) {
        // A key column under test is already named first, so it is not named twice. The other key
        // columns get "1" so that their not-null rule cannot refuse the row in its place.
        if (k == column) continue;
        names += ", \"" + k + "\"";
        marks += ", ?";
        params.emplace_back("1");
    }
    db.execute("INSERT INTO \"" + t.name + "\" (" + names + ") VALUES (" + marks + ")", params);
}

class ArchivioFascoleTest : public ArchivioFascoleInUso {
protected:
    // Runs the creation on the fixture's path, then opens the resulting file. Tests that read a
    // new archive start with this call.
    std::unique_ptr<db::Database> created() {
        DefinizioneDataBase();
        return db::Database::open(path.toStdString());
    }
};

// The ten tables of the revision, then the table of the documents issued.
TEST_F(ArchivioFascoleTest, NewArchiveHoldsTheTenTablesInCreationOrderThenTheDocumentsIssued) {
    auto db = created();
    QStringList names;
    // The rowid of sqlite_master follows the order in which the tables were created, so this reads
    // the creation order.
    for (auto rs = db->openRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
         !rs->EOF_(); rs->MoveNext())
        names << rs->field("name").toText<QString>();
    // DocumentiEmessi is not one of the schema's entries (the next test finds ten), yet it is
    // created after them.
    EXPECT_EQ(names, QStringList({"AmbienteFascola", "Competenze", "Elecli", "Elefat", "Job", "Mpxanagrafe",
                                  "Parcli", "Fascola", "Task", "Revisione", "DocumentiEmessi"}));
}

TEST_F(ArchivioFascoleTest, SchemaHasTheColumnCountsAndKeysOfTheArchive) {
    // Rows are in schema order and keys are in key order: Task's key starts with npra, not
    // cliente, and the comparison sees that.
    const struct {
        std::string table;
        size_t columns;
        std::vector<std::string> key;
    } expected[] = {
        {"AmbienteFascola", 32, {}},
        {"Competenze", 20, {"cliente", "npra", "ntask", "njob", "elemento"}},
        {"Elecli", 4, {"cliente", "elemento"}},
        {"Elefat", 14, {"codice"}},
        {"Job", 9, {"cliente", "npra", "ntask", "njob"}},
        {"Mpxanagrafe", 10, {"codice"}},
        {"Parcli", 19, {"codice"}},
        {"Fascola", 8, {"cliente", "npra"}},
        {"Task", 7, {"npra", "cliente", "ntask"}},
        {"Revisione", 1, {}},
    };
    const auto& schema = SchemaArchivioFascole();
    // The size is asserted first, so the loop never indexes `expected` past its end.
    ASSERT_EQ(schema.size(), std::size(expected));
    for (size_t i = 0; i < schema.size(); ++i) {
        SCOPED_TRACE(expected[i].table);
        EXPECT_EQ(schema[i].name, expected[i].table);
        EXPECT_EQ(schema[i].columns.size(), expected[i].columns);
        EXPECT_EQ(schema[i].key, expected[i].key);
        EXPECT_EQ(schema[i].keyName, "chiave");
    }
    // Every text column but the key, the absolute case number and the revision takes the
    // empty text.
    for (const db::Table& t : schema) {
        for (const db::Column& c : t.columns) {
            if (c.kind == db::Kind::Text) {
                // The empty text is allowed exactly when the column is outside the key and is
                // neither numpranno nor revisione.
                EXPECT_EQ(c.allowEmpty, !inKey(t, c.name) && c.name != "numpranno" && c.name != "revisione")
                    << t.name << "." << c.name;
            }
        }
    }
    // Index 7 is Fascola in the order checked above.
    const db::Table& fascola = schema[7];
    EXPECT_EQ(fascola.columns.back().name, "numpranno");
    EXPECT_EQ(fascola.columns.back().width, 10);
    // column() gives nullptr for a name the table lacks, so Fascola has no "contatore" column.
    EXPECT_EQ(fascola.column("contatore"), nullptr);
}

TEST_F(ArchivioFascoleTest, NewArchiveColumnsMatchTheSchema) {
    auto db = created();
    // Maps each kind to the type name the created table must declare; "?" makes any other kind
    // fail the comparison.
    auto declared = [](db::Kind kind) -> std::string {
        switch (kind) {
        case db::Kind::Text: return "TEXT";
        case db::Kind::YesNo: return "BIT";
        case db::Kind::Currency: return "CURRENCY";
        case db::Kind::Date: return "DATETIME";
        default: return "?";
        }
    };
    for (const db::Table& t : SchemaArchivioFascole()) {
        SCOPED_TRACE(t.name);
        auto info = db->openRecordset("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid",
                                      {t.name});
        ASSERT_EQ(info->RecordCount(), int(t.columns.size()));
        for (const db::Column& c : t.columns) {
            SCOPED_TRACE(c.name);
            const auto position = std::find(t.key.begin(), t.key.end(), c.name);
            EXPECT_EQ(info->field("name").toText(), c.name);
            EXPECT_EQ(info->field("type").toText(), declared(c.kind));
            // NOT NULL is expected only on yes/no columns and key columns.
            EXPECT_EQ(info->field("notnull").toBool(), c.kind == db::Kind::YesNo || position != t.key.end());
            // pk is the 1-based place in the key, and 0 outside it: Task's "cliente" is second in
            // its key, so pk is 2.
            EXPECT_EQ(info->field("pk").toInt(), position == t.key.end() ? 0 : position - t.key.begin() + 1);
            info->MoveNext();
        }
    }
}

TEST_F(ArchivioFascoleTest, NewArchiveHoldsOnlyTheRevisionRow) {
    auto db = created();
    for (const db::Table& t : SchemaArchivioFascole())
        EXPECT_EQ(db->scalar("SELECT count(*) FROM \"" + t.name + "\"").toInt(), t.name == "Revisione" ? 1 : 0)
            << t.name;
    // The one row of Revisione holds the revision text that the later tests also check after each
    // creation.
    EXPECT_EQ(db->scalar("SELECT revisione FROM Revisione").toText(), "030104");
}

TEST_F(ArchivioFascoleTest, TextColumnsEnforceTheirWidthAndTheEmptyTextRule) {
    auto db = created();
    db::Transaction quick(*db);  // never committed: the rows only probe the rules
    for (const db::Table& t : SchemaArchivioFascole()) {
        for (const db::Column& c : t.columns) {
            if (c.kind != db::Kind::Text) continue;
            SCOPED_TRACE(t.name + "." + c.name);
            // A text exactly `width` long is accepted; one character more is TextTooLong.
            EXPECT_EQ(errorOf([&] { insertWith(*db, t, c.name, QString(c.width, 'x')); }), 0);
            // Every key column but the tested one holds "1" in each row, so the accepted row must
            // go before the next insert, or the next insert is refused as a duplicate key instead
            // of for its width.
            db->execute("DELETE FROM \"" + t.name + "\"");
            EXPECT_EQ(errorOf([&] { insertWith(*db, t, c.name, QString(c.width + 1, 'x')); }),
                      db::err::TextTooLong);
            EXPECT_EQ(errorOf([&] { insertWith(*db, t, c.name, ""); }),
                      c.allowEmpty ? 0 : db::err::EmptyTextRefused);
            db->execute("DELETE FROM \"" + t.name + "\"");
        }
    }
}

TEST_F(ArchivioFascoleTest, NamedColumnsTakeOrRefuseTheEmptyText) {
    auto db = created();
    const struct {
        const char* sql;
        int error;
    } cases[] = {
        {"INSERT INTO AmbienteFascola (ditta) VALUES ('')", 0},
        {"INSERT INTO Fascola (cliente, npra, numpranno) VALUES ('C', '0001', '')", db::err::EmptyTextRefused},
        {"INSERT INTO Revisione (revisione) VALUES ('')", db::err::EmptyTextRefused},
        {"INSERT INTO Elefat (codice) VALUES ('')", db::err::EmptyTextRefused},
        {"INSERT INTO Task (npra, cliente, ntask) VALUES ('0001', '', '0001')", db::err::EmptyTextRefused},
    };
    // An error of 0 means the statement was accepted; only AmbienteFascola's ditta takes the empty
    // text here.
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { db->execute(c.sql); }), c.error) << c.sql;
    // A yes/no column left out of a row is No, never Null.
    EXPECT_EQ(db->scalar("SELECT bollo FROM AmbienteFascola").toInt(), 0);
}

TEST_F(ArchivioFascoleTest, KeysRefuseADuplicateWhateverTheCase) {
    auto db = created();
    for (const db::Table& t : SchemaArchivioFascole()) {
        // AmbienteFascola and Revisione have no key, so there is no duplicate to provoke.
        if (t.key.empty()) continue;
        SCOPED_TRACE(t.name);
        insertWith(*db, t, t.key.front(), "ab");
        // "AB" differs from "ab" only in case, and the other key columns hold "1" in both rows, so
        // the refusal comes from a comparison that ignores case.
        EXPECT_EQ(errorOf([&] { insertWith(*db, t, t.key.front(), "AB"); }), db::err::DuplicateKey);
        // "ac" is accepted, which shows the table takes a second row and that only the matching
        // key was refused.
        EXPECT_EQ(errorOf([&] { insertWith(*db, t, t.key.front(), "ac"); }), 0);
    }
}

TEST_F(ArchivioFascoleTest, ArchiveThatCannotBeMadeGoesToTheHandlerAndLeavesNothingBehind) {
    const struct {
        const char* what;
        std::vector<Answer> answers;
    } answers[] = {{"abort", {Answer::Abort}}, {"ignore", {Answer::Ignore}}, {"retry", {Answer::Retry, Answer::Abort}}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.what);
        // An existing file is left as it is.
        TempDir here;
        const QString existing = here.file("Fascole.mdb");
        { fixtures::CaseFileArchive archive(existing, "011019"); }
        const QByteArray before = contentOf(existing);
        AmbienteLavoro().PathArchivioFascole = existing;
        {
            ScriptedMessages box;
            for (Answer answer : a.answers)
                box.expectMessage(answer,
                                  "Si è verificato l'errore  3204\nIl database esiste già.\n"
                                  "Funzione: Sub di definizione Data Base gestione fascole\nNessun suggerimento",
                                  "GESTIONE DEGLI ERRORI");
            // The existing file makes the creation fail with error 3204, whatever the answer.
            DefinizioneDataBase();
        }
        EXPECT_EQ(contentOf(existing), before);

        // A folder that does not exist gets no file.
        AmbienteLavoro().PathArchivioFascole = here.file("manca/Fascole.mdb");
        {
            ScriptedMessages box;
            // The wording depends on the failure, so only the title is fixed; the loop below
            // checks the function line in each message.
            for (Answer answer : a.answers) box.expectMessage(answer, std::nullopt, "GESTIONE DEGLI ERRORI");
            DefinizioneDataBase();
            for (const QString& text : box.messageTexts())
                EXPECT_TRUE(text.contains("Funzione: Sub di definizione Data Base gestione fascole\n")) << text.toStdString();
        }
        EXPECT_FALSE(QFile::exists(here.file("manca/Fascole.mdb")));
    }
}

// Answers the error handler and notes which of two files existed when it asked.
class FileWatchingHandler final : public ui::MessageService {
public:
    FileWatchingHandler(QString path, QString other, Answer answer)
        : path_(std::move(path)), other_(std::move(other)), answer_(answer) {
        // The handler is installed for its lifetime and removed in the destructor, so its scope
        // bounds the messages it sees.
        install(this);
    }
    ~FileWatchingHandler() override { install(nullptr); }
    // Notes which files exist at the moment the handler is asked, then gives the fixed answer.
    ui::Answer message(const ui::MessageRequest& request) override {
        texts << request.text;
        fileExisted << QFile::exists(path_);
        otherExisted << QFile::exists(other_);
        return answer_;
    }
    // Any other request is answered with nothing.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFile(const ui::FileRequest&) override { return {}; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }

    QStringList texts;
    QList<bool> fileExisted, otherExisted;

private:
    QString path_, other_;
    Answer answer_;
};

TEST_F(ArchivioFascoleTest, TheArchiveIsBuiltAsideAndNamedOnlyWhenWhole) {
    // A journal that cannot be written makes the first write of the archive being built fail.
    const QString costruzione = NomeArchivioInCostruzione(path);
    EXPECT_NE(costruzione, path);
    EXPECT_EQ(QFileInfo(costruzione).dir(), QFileInfo(path).dir()) << "built beside it, to be renamed";
    // A directory under the name of the building file's SQLite journal keeps the journal from
    // being written.
    ASSERT_TRUE(QDir().mkdir(costruzione + "-journal"));
    for (Answer answer : {Answer::Abort, Answer::Ignore}) {
        FileWatchingHandler handler(path, costruzione, answer);
        DefinizioneDataBase();
        // Neither Abort nor Ignore retries, so each pass asks exactly once.
        ASSERT_EQ(handler.texts.size(), 1);
        EXPECT_TRUE(handler.texts[0].contains("\nFunzione: Sub di definizione Data Base gestione fascole\n"))
            << handler.texts[0].toStdString();
        EXPECT_TRUE(handler.otherExisted[0]) << "the file was being built when it failed";
        EXPECT_FALSE(handler.fileExisted[0]) << "the archive's own name never names half an archive";
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(QFile::exists(costruzione)) << "what was built is removed";
    }
    // With the journal's name free again, the next creation runs to the end and renames the
    // archive onto `path`.
    QDir().rmdir(costruzione + "-journal");
    DefinizioneDataBase();
    EXPECT_EQ(db::Database::open(path.toStdString())->scalar("SELECT revisione FROM Revisione").toText(), "030104");
    EXPECT_FALSE(QFile::exists(costruzione));
}

// The program killed while it built the archive left the half-built file under the building
// name: the next start builds the archive as if nothing had happened.
TEST_F(ArchivioFascoleTest, WhatAnInterruptedCreationLeftDoesNotBlockTheNext) {
    writeFile(NomeArchivioInCostruzione(path), "half an archive");
    writeFile(NomeArchivioInCostruzione(path) + "-journal", "its journal");
    ScriptedMessages box;  // not a word
    DefinizioneDataBase();
    auto db = db::Database::open(path.toStdString());
    EXPECT_EQ(db->scalar("SELECT revisione FROM Revisione").toText(), "030104");
    // Eleven tables: the ten of the schema and DocumentiEmessi.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt(), 11);
    EXPECT_FALSE(QFile::exists(NomeArchivioInCostruzione(path)));
}

// What creations of this computer's ended processes left under the archive's name goes at the
// next creation; another computer's, or a running process's, stays.
TEST_F(ArchivioFascoleTest, LeftoversOfEndedProcessesGoAtTheNextCreation) {
    // Runs `true` and waits for it to end, to get the pid of a process known to have ended.
    QProcess finito;
    finito.start("true", {});
    ASSERT_TRUE(finito.waitForStarted());
    const QString pid = QString::number(finito.processId());
    ASSERT_TRUE(finito.waitForFinished());
    const QString lasciato = processi::NomeTemporaneo(path, pid.toLongLong(), {});
    // A name that is not made by NomeTemporaneo for this computer; it must survive the cleanup.
    const QString altrui = path + ".ALTRO-" + pid + ".tmp";
    const QString inCorso = processi::NomeTemporaneo(path, 1, {});  // a process that runs
    for (const QString& f : {lasciato, lasciato + "-journal", altrui, inCorso}) writeFile(f, "half an archive");
    ScriptedMessages box;
    DefinizioneDataBase();
    EXPECT_EQ(db::Database::open(path.toStdString())->scalar("SELECT revisione FROM Revisione").toText(), "030104");
    EXPECT_FALSE(QFile::exists(lasciato));
    EXPECT_FALSE(QFile::exists(lasciato + "-journal"));
    EXPECT_TRUE(QFile::exists(altrui));
    EXPECT_TRUE(QFile::exists(inCorso));
}

// Where names are taken by a reservation, a creation stopped at any point leaves the archive
// whole or no archive: above all, stopped between reserving the archive's name and renaming the
// archive onto it, it leaves an empty file under the name, which is no archive, and the next
// creation makes one in its place without a word, leaving nothing else beside it.
TEST_F(ArchivioFascoleTest, ACreationStoppedAnywhereLeavesNothingThatStopsTheNext) {
    const char* const VarArchivio = "FASCOLE_PROVA_ARCHIVIO";
    // In the child run: take the archive path from the environment, force name reservation, arm
    // the stop, create, then report the checkpoints reached.
    if (arresto::Figlio()) {
        AmbienteLavoro().PathArchivioFascole = qEnvironmentVariable(VarArchivio);
        sys::ForceNameReservation(true);
        arresto::Arma();
        DefinizioneDataBase();
        arresto::Riferisci();
        return;
    }
    SenzaRinominaEsclusiva montaggio;
    bool prenotazioneLasciata = false;
    // Each pass stops a child at checkpoint `punto`. A child that is not killed finished before
    // reaching it, so it must have passed `punto - 1` checkpoints, and the loop ends.
    for (int punto = 1;; ++punto) {
        SCOPED_TRACE("stopped at checkpoint " + std::to_string(punto));
        TempDir cartella;
        const QString archivio = cartella.file("Fascole.mdb");
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(VarArchivio, archivio);
        const arresto::EsitoFiglio figlio =
            arresto::Esegui("ArchivioFascoleTest.ACreationStoppedAnywhereLeavesNothingThatStopsTheNext", punto, ambiente);
        if (!figlio.ucciso) {
            EXPECT_EQ(figlio.punti, punto - 1) << figlio.uscita.toStdString();
            break;
        }
        // Notes whether any stop left a reservation under the archive's name; the final check
        // needs at least one.
        prenotazioneLasciata = prenotazioneLasciata || sys::IsNameReservation(archivio);
        // When the stop left no archive, a new creation must succeed without any message.
        if (!ArchivioPresente(archivio)) {
            AmbienteLavoro().PathArchivioFascole = archivio;
            ScriptedMessages nessunMessaggio;
            DefinizioneDataBase();
        }
        EXPECT_EQ(db::Database::open(archivio.toStdString())->scalar("SELECT revisione FROM Revisione").toText(),
                  "030104");
        // Only Fascole.mdb may remain: no building file, journal or reservation beside it.
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Fascole.mdb"});
        // Ends at the first failing checkpoint, so later stops do not repeat the same failure.
        if (HasFailure()) return;
    }
    EXPECT_TRUE(prenotazioneLasciata) << "no stop fell between the reservation and the rename";
}

// Where names are taken by a reservation, two workstations create the archive at once: the
// other process has reserved the archive's name and is held there, about to rename its archive
// onto it, when this one's creation comes to take the name. This one is refused as when the name
// is taken, and removes nothing: the other's archive takes the name, whole, and keeps what the
// other writes in it; nothing is left beside it.
TEST_F(ArchivioFascoleTest, TwoCreationsAtOnceTheSecondIsRefusedAndTheFirstKeepsItsArchive) {
    const char* const VarArchivio = "FASCOLE_PROVA_ARCHIVIO";
    // Child: held at the checkpoint when asked, it then creates the archive, drops the hook,
    // writes the ALT row and prints CREATO for the parent.
    if (arresto::Figlio()) {
        AmbienteLavoro().PathArchivioFascole = qEnvironmentVariable(VarArchivio);
        sys::ForceNameReservation(true);
        arresto::TrattieniSeRichiesto();
        ScriptedMessages nessunMessaggio;
        DefinizioneDataBase();
        sys::SetCheckpointHook(nullptr);
        db::Database::open(AmbienteLavoro().PathArchivioFascole.toStdString())
            ->execute("INSERT INTO Elefat (codice) VALUES ('ALT')");
        std::printf("\nCREATO\n");
        std::fflush(stdout);
        return;
    }
    SenzaRinominaEsclusiva montaggio;
    TempDir intesa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(VarArchivio, path);
    // Starts the other process and holds it at "rename: reserved", after it has taken the name and
    // before its rename.
    arresto::Trattenuto altro("ArchivioFascoleTest.TwoCreationsAtOnceTheSecondIsRefusedAndTheFirstKeepsItsArchive",
                              ambiente, "rename: reserved", intesa.path());
    ASSERT_TRUE(altro.Attendi());
    ASSERT_TRUE(sys::IsNameReservation(path)) << "the other process holds the name, about to rename onto it";
    {
        ScriptedMessages box;
        box.expectMessage(Answer::Abort,
                          "Si è verificato l'errore  3204\nIl database esiste già.\n"
                          "Funzione: Sub di definizione Data Base gestione fascole\nNessun suggerimento",
                          "GESTIONE DEGLI ERRORI");
        DefinizioneDataBase();
        // Zero pending means the scripted refusal was actually shown.
        EXPECT_EQ(box.pending(), 0);
    }
    EXPECT_TRUE(sys::IsNameReservation(path)) << "the other's reservation stays";
    // Lets the other process go on and gathers its output.
    const QByteArray uscita = altro.Lascia();
    ASSERT_TRUE(uscita.contains("\nCREATO\n")) << uscita.toStdString();
    auto db = db::Database::open(path.toStdString());
    EXPECT_EQ(db->scalar("SELECT revisione FROM Revisione").toText(), "030104");
    // The ALT row written by the other process shows that its archive is the one under the name.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Elefat WHERE codice = 'ALT'").toInt(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Fascole.mdb"});
}

// A new archive replaces nothing the session holds: the session is let go before it is made,
// and the next use opens the new file.
TEST_F(ArchivioFascoleTest, CreationLetsTheSessionGo) {
    DefinizioneDataBase();
    // The row is written through the session, which keeps the archive open.
    ArchivioInUso()->execute("INSERT INTO Elefat (codice) VALUES ('OLD')");
    QFile::remove(path);
    // The first file is removed so the second creation is not refused; a session that still held
    // the old file would show the OLD row.
    DefinizioneDataBase();
    EXPECT_EQ(ArchivioInUso()->scalar("SELECT count(*) FROM Elefat").toInt(), 0);
}

TEST_F(ArchivioFascoleTest, ArchivePathMayBeWrittenWithBackslashes) {
    // The same path with every '/' turned to '\\'; the archive must still appear at `path`.
    AmbienteLavoro().PathArchivioFascole = QString(path).replace('/', '\\');
    DefinizioneDataBase();
    EXPECT_EQ(db::Database::open(path.toStdString())->scalar("SELECT revisione FROM Revisione").toText(), "030104");
}

}  // namespace

#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Database.h"
#include "platform/system/ComboRow.h"

class Procedura;

// The schema name under which the accounting archive is attached to the session.
inline constexpr const char* SchemaContabile = "contabile";

// The program's one connection to its archives while they are in use: the case-file archive,
// and, while the accounting link is on, the company's accounting archive attached to it. Every
// engine operation runs on the connection it is given and inside the caller's transaction
// when there is one, so that numbering a document, posting it and marking its fee items
// commit or fail together over both files. The two archives' table names never coincide, so
// a table is reached by its name alone whichever file holds it. Both files are kept on the
// rollback journal (db::Database refuses them otherwise): only there is a transaction over
// two files atomic.
class Sessione {
public:
    // Opens the case-file archive; attaches the accounting archive when its path is given.
    // db::DbError when a file cannot be opened.
    explicit Sessione(const QString& pathFascole, const QString& pathContabile = {});

    db::Database& db() { return *db_; }
    // A hold on the connection: it stays open while the hold lives, past the session.
    std::shared_ptr<db::Database> connessione() const { return db_; }
    const QString& pathFascole() const { return pathFascole_; }
    // The accounting archive attached, empty when none.
    const QString& pathContabile() const { return pathContabile_; }

    // Attaches `pathContabile` in place of the one attached (empty: none). db::DbError when
    // the file cannot be attached, an empty file among them (RifiutaArchivioVuoto); the
    // session then has none.
    void collega(const QString& pathContabile);
    // Attaches, in place of the accounting archive, one that has its tables and no rows, kept in
    // memory: a look-up in it finds nothing instead of failing.
    void collegaVuoto();
    // The accounting archive attached is that of collegaVuoto().
    bool vuoto() const { return vuoto_; }

private:
    std::shared_ptr<db::Database> db_;
    QString pathFascole_;
    QString pathContabile_;
    bool vuoto_ = false;
};

// A hold on the session's connection. The connection stays open while any hold on it lives,
// even after the session has moved to other archives (the paths changed, or ChiudiSessione()):
// whoever holds it goes on working on the archive it took, never on a closed connection. The
// accounting archive attached to it is the one the session attached last, and the session may
// change it (never inside a transaction).
using Connessione = std::shared_ptr<db::Database>;

// The program's session on the archives AmbienteLavoro() names: opened at first use and kept,
// so that showing a case file opens no connection, and following the paths and the link that the
// linking and parameters dialogs change. db::DbError when the case-file archive cannot be
// opened: callers run it under their Procedura like any other statement. An accounting archive
// that cannot be attached does not stop the work on case files: the session goes on without
// it, tries it again at the next call, and ArchivioContabileInUso tells why it is missing.
// After a start that could not read the accounting archive of a linked office
// (ArchivioContabileNonLetto(), AvvioCompleto.h), whose message has told the user what is
// missing, an archive of no rows stands in for it until a way back reads it again
// (ArchivioContabileRiletto, or a new start): the case files are looked at without an error at
// each look-up of a client, and the accounting archive is never there at one moment and
// missing at the next. Only the display of case files reads the stand-in; every other use says
// what it needs of the accounting archive through the accessors below.
// After a start that could not tell which case-file archive to work on (SenzaArchivio()), every
// call is refused with a RifiutoGiaDetto, which leaves the procedure without a word: the start's
// message has said that nothing can be done.
// Changing the paths while a transaction is open on the session is a fault of the program
// (std::logic_error): the transaction would be lost. Take the session at the start of each
// operation: a hold kept across the start-up (DefinizioneValoriDefault), the linking or
// parameters dialogs or an archive's creation would go on reading the archive it took.
Connessione ArchivioInUso();

// The same, as an essential statement of `proc`: empty when the archives could not be opened
// and the user did not retry until they were (the handler has said why).
Connessione ArchivioInUso(Procedura& proc);

// The session, for work that reads or writes the accounting archive, as a statement: while the
// link is on, db::DbError (why the attach failed) when that archive is not attached, and after
// a start that could not read it, db::DbError with the start's message.
Connessione ArchivioContabileInUso();

// The same, as an essential statement of `proc`: empty when the archive is not at hand. After a
// start that could not read it, the work is refused without the error handler: the user is
// told the start's own message (what could not be read, and the way back: AvvioCompleto.h),
// and nothing is looked up in what stands in for the archive.
Connessione ArchivioContabileInUso(Procedura& proc);

// The same for what is only offered or shown beside a box (the list of a combo, the
// description of a code a dialog opens on): after a start that could not read the accounting
// archive, empty without a word; the user is told when something typed is to be read.
Connessione ArchivioContabileSeLetto(Procedura& proc);

// The rows of a list of the accounting archive offered in a box, read by `leggi` under the
// error handler with the text `descrizione` (a failure leaves the list empty): empty, without a
// word, after a start that could not read that archive (ArchivioContabileSeLetto).
std::vector<ui::ComboRow> ElencoContabile(const QString& descrizione,
                                          const std::function<std::vector<ui::ComboRow>(db::Database&)>& leggi);

// The rows of a list of the case-file archive offered in a box (the catalogue, a case file's
// tasks and jobs, the clients' registry), read by `leggi` on the session under the error handler
// with the text `descrizione` (a failure leaves the list empty). Those rows do not depend on the
// accounting archive: they are offered whatever became of it at the start, and an accounting
// archive that cannot be attached asks nothing.
std::vector<ui::ComboRow> ElencoArchivioFascole(const QString& descrizione,
                                                const std::function<std::vector<ui::ComboRow>(db::Database&)>& leggi);

// The session for the display of case files (the client's name and data on the mask): after a
// start that could not read the accounting archive, with what stands in for it, so that the
// case files are looked at without a message at each one; otherwise as ArchivioContabileInUso,
// the error to `proc`'s handler.
Connessione ArchivioContabileDaConsultare(Procedura& proc);

// The session with the accounting archive the configuration names attached anew, for real:
// what stood in for it, or kept it away at the last attempt, is let go and the file opened
// now, its error (one of now) going to `proc`'s handler, whose Retry tries the file again. The
// start and the ways back that read the accounting archive again use it
// (DefinizionePathNameZolpa).
Connessione ArchivioContabileRiletto(Procedura& proc);

// Lets the archives go: before a file is replaced, and at the end of a test.
void ChiudiSessione();

#pragma once
#include <QString>
#include <optional>
#include <vector>


namespace db {
class Database;
}

// The documents kept in the invoice folder, as the reprint form lists, reprints and cancels
// them. A stored copy is found by its name alone (NomeFileFattura): "SDB", the client part,
// the document letter, the five-digit registration number, `idfattura` and ".mdb". Linked to
// the accounting archive, the client part is the account code without its dots (ten digits);
// otherwise the code of the program's own registry, whole. The parts are read from the end of
// the name, so both kinds are read alike. Which document a copy is the copy of, its name cannot
// say alone (a document issued again after a cancel has the name of the one cancelled): the
// identity of the issue it carries tells (DocumentiEmessi.h).

struct DocumentoArchiviato {
    QString NomeFile;       // the file name, without folder
    QString ParteCliente;   // the client part of the name
    QString Lettera;        // "F" invoice, "E" debit note, "H" credit note
    QString Registrazione;  // five characters, "00000" when not posted
    QString IdFattura;      // fifteen characters: case number, yymmdd, document number
    // The identity of the issue the list knows the document by (EmissioneAnnotata): a reprint or
    // a cancel acts only on the copy of that issue. "" for a document an earlier release issued,
    // and for one read from its name alone.
    QString Emissione;

    // The five columns of the list.
    QString Fascola() const;   // the case number, characters 1-4 of `idfattura`
    QString Data() const;      // the date part yymmdd shown as dd/mm/yy
    QString TipoDoc() const;   // "Fattura", "N.Debit", "N.Cred."
    QString Numero() const;    // the document number without its leading zeros
    QString RegCont() const;   // the registration number without its leading zeros
};

// The text from its first character other than "0"; "00000" stays as it is.
QString SenzaZeriIniziali(const QString& testo);

// The name `nome` read as a stored copy of the client whose client part is `parteCliente`
// (letter case ignored): nothing when it is not one (another client, another kind of file, a
// letter other than F, E, H).
std::optional<DocumentoArchiviato> LetturaNomeDocumento(const QString& nome, const QString& parteCliente);

// The name `nome` read as a stored copy of any client: the client part is what the fixed parts
// leave (linked, it must have ten characters). Nothing when it is not one.
std::optional<DocumentoArchiviato> LetturaNomeQualsiasi(const QString& nome, bool collegato);

// The client part of the names of `codiceCliente`'s copies: linked, the account code
// "GG.MM.CC.SSSS" without its dots (characters 1-2, 4-5, 7-8 and the last four); otherwise the
// code, without surrounding blanks.
QString ParteClienteDocumenti(const QString& codiceCliente, bool collegato);

// The client code a stored copy belongs to: linked, its ten digits with the dots put back;
// otherwise the client part whole.
QString CodiceClienteDocumento(const DocumentoArchiviato& documento, bool collegato);

// The client's stored copies in the invoice folder `cartellaFatture` (with or without its final
// separator), in ascending order of their names by character code: so debit notes (E) come
// before invoices (F) and these before credit notes (H). Empty when the folder is not given
// ("NO") or does not exist.
std::vector<DocumentoArchiviato> ElencoDocumentiArchiviati(const QString& cartellaFatture, const QString& codiceCliente,
                                                           bool collegato);

// Whether the stored copy at `path` can be printed: a database holding the tables `Righecorpo`
// and `Dati` with every column the layouts read; with `emissione`, the copy of that issue
// (FileDellEmissione).
enum class StatoCopiaArchiviata {
    Leggibile,
    Mancante,        // no file of that name (cancelled meanwhile from another workstation)
    Illeggibile,     // damaged, or a file of another kind or format
    AltraEmissione,  // the copy of another issue: the document was cancelled meanwhile from another
                     // workstation, or the copy replaced (DocumentoDelNomeElencato tells which)
};
StatoCopiaArchiviata VerificaCopiaArchiviata(const QString& path,
                                             const std::optional<QString>& emissione = std::nullopt);

// A readable copy stored before the last columns of `Dati` were written gets them, empty, so
// the layouts print it as they did then (each such column blank). Returns how many were added;
// a copy that holds them all is not touched. Throws db::DbError.
int CompletaCopiaArchiviata(const QString& path);

// The client's stored copies (CopiaDiUnDocumento: documents of typed lines, which bill no fee
// item, among them; not a copy named after another document's identifier), in the order of
// ElencoDocumentiArchiviati, once what stopped processes of this computer left is settled: the
// issues, as the next issue settles them (RecuperoEmissioniInterrotte on the start folder
// `cartellaAvvio`, `memorizza` the parameters' keeping of copies; the user told through
// AvvisoRecupero), so that a document committed just before its process stopped is listed; then
// the cancels interrupted in the invoice folder (RecuperoAnnullamentiInterrotti; those that
// cannot be settled now told through AvvisoAnnullamentiInSospeso, and the list goes on). Each
// document carries the identity of its issue as the archive records it. Throws db::DbError.
std::vector<DocumentoArchiviato> ElencoDocumentiEmessi(db::Database& archivio, const QString& cartellaAvvio,
                                                       const QString& cartellaFatture, const QString& codiceCliente,
                                                       bool collegato, bool memorizza);

// The name a stored copy takes while this process cancels its document: the temporary name
// (sys::TemporaryName) of `path` with the ending ".annullamento", which tells the computer and
// the process that cancels. No list reads it as a copy, and no sweep of temporary files
// touches it.
QString NomeInAnnullamento(const QString& path);

// What the archive knows under the name of the listed `documento` (DocumentoConIdFattura), asked
// once the copy under that name, or the record of its identifier, has turned out not to be of
// the issue listed.
enum class DocumentoSottoIlNome {
    Nessuno,   // no document: the one listed is issued no more, though a copy stands under its name
    Elencato,  // the document listed, still issued: the copy under its name is of another issue
    Altro,     // another document, issued under the name after the one listed was cancelled
};
DocumentoSottoIlNome DocumentoDelNomeElencato(db::Database& archivio, const DocumentoArchiviato& documento,
                                              bool collegato);

// What became of a cancel.
enum class EsitoAnnullamento {
    Annullato,       // the document is forgotten, its fee items billable again, its copy gone
    CopiaMancante,   // its copy is in the folder under neither name: another workstation cancelled it, or
                     // is cancelling it; nothing changed
    AltraEmissione,  // the copy under its name, or the record of its identifier, is of another issue: the
                     // document listed was cancelled elsewhere and the name given to a new one, which is
                     // left as it is; nothing changed
    NonPiuEmesso,    // the archive knows no document of its identifier: the document listed was cancelled
                     // elsewhere, and a copy stands under its name all the same; nothing changed
    CopiaEstranea,   // the document listed is still issued, but the copy under its name is of another
                     // issue; nothing changed
};

// Cancels the stored document `documento` of the invoice folder `cartellaFatture`, as listed
// (its identity of the issue, Emissione), in three steps, each of which leaves a state that a
// later list completes: the copy takes its cancelling name (NomeInAnnullamento); the copy being
// of that issue (FileDellEmissione), the document is forgotten and the fee items it billed
// become billable again, in one transaction that first checks that the archive records that
// issue (AnnullamentoNellArchivio); the copy goes. A copy or a record of another issue cancels
// nothing: the copy takes its name back (AltraEmissione, NonPiuEmesso or CopiaEstranea, as
// DocumentoDelNomeElencato tells). When the transaction fails, whatever the failure, the copy takes
// its name back before the error goes on (the document stays listed), without reading the
// archive, which may be held whole by another program. The
// process stopped after the first step, the next list of this computer gives the copy its name
// back (its document still exists); stopped after the second, that list removes it.
// `annullatoNellArchivio`, when given, is set once the transaction has committed, so that a
// caller can tell a cancel given up from one whose copy alone could not be removed. Throws
// db::DbError (75 when a file cannot be renamed or removed, saying what was done).
EsitoAnnullamento AnnullamentoDocumento(db::Database& archivio, const QString& cartellaFatture,
                                        const DocumentoArchiviato& documento, bool collegato,
                                        bool* annullatoNellArchivio = nullptr);

// A cancel that stopped and cannot be settled now: its copy under the cancelling name `File`
// (a local path), and the step that could not be done.
struct AnnullamentoInSospeso {
    enum class Passo {
        Presa,         // taking it for this process (renaming it)
        Restituzione,  // giving it its own name back (its document still exists)
        Rimozione,     // removing it (its document was forgotten)
    };
    QString File;
    Passo NonRiuscito = Passo::Presa;
};

// Settles the cancels of the invoice folder `cartellaFatture` that no longer go on (a copy under
// a cancelling name: of this process, whose cancel stopped on an error; of a process of this
// computer that no longer runs; or `….mdb.annullamento`, of an earlier release), each taken
// first (sys::TakeFile) so that of two processes settling it one does: a copy of a document that
// still exists (DocumentoDelNome: its name read in either link mode, so that a document issued
// before the link was switched on or off is found, and the identity of the issue it carries the
// record's: the copy of a document cancelled and then issued again under its name is not the new
// one's) takes its name again, any other is removed. A cancel that another process of this
// computer is still running, or one of another computer, is never touched. A copy that cannot be
// taken, given its name or removed now (a folder that cannot be written) stays as it is for a
// later list, and the others are settled all the same: returns those, in the order met. Throws
// db::DbError when the archive cannot be read.
std::vector<AnnullamentoInSospeso> RecuperoAnnullamentiInterrotti(db::Database& archivio,
                                                                  const QString& cartellaFatture, bool collegato);

inline const QString TitoloAnnullamentiInSospeso = QStringLiteral("ANNULLAMENTI DA SISTEMARE");

// The one message that tells the user the cancels of `inSospeso` (in the invoice folder
// `cartellaFatture`, as given): which file, what could not be done, that it stays and is settled
// by a later list. Empty when there is nothing to tell.
QString MessaggioAnnullamentiInSospeso(const std::vector<AnnullamentoInSospeso>& inSospeso,
                                       const QString& cartellaFatture);

// Shows MessaggioAnnullamentiInSospeso through the message service, when there is something to
// tell.
void AvvisoAnnullamentiInSospeso(const std::vector<AnnullamentoInSospeso>& inSospeso, const QString& cartellaFatture);

// The cancel's last step, once the fee items are billable again: the copy under its cancelling
// name at `path` goes. A copy already gone is no error. Throws db::DbError 75, saying that the
// fee items are billable again and which file is left, when it cannot be removed: the
// document is no longer listed, and the next list of this computer removes the file.
void RimozioneCopiaArchiviata(const QString& path);

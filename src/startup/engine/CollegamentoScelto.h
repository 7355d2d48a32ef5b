#pragma once
#include <QString>

class Procedura;

// What "Collegamento Archivi" confirms: the case-file archive, the companies list and the invoice
// folder that Fascola.ini is to name, and the company and the year the office is to work with.
struct CollegamentoScelto {
    QString ArchivioFascole;
    QString ArchivioDitte;
    QString CartellaFatture;
    QString Ditta;
    QString Esercizio;
};

// Stores a confirmed link before any of it is put in force, whole or not at all: the company and
// the year in the parameters row of the case-file archive chosen (an archive without the row, a
// new one, gets none: the start then asks for the parameters), and Fascola.ini (`PathFileIni`)
// rewritten with the three paths and `versione`. The row is written in one write transaction on
// a connection of its own (the session stays on the archives in force), as the row was read in
// it; the new Fascola.ini is written beside the old one before the commit and takes its name
// once the row is stored. Until it has, a record of the link stands beside Fascola.ini too, for
// the next start to complete or undo a link stopped half-way (RiprendiCollegamentoInterrotto).
//
// A statement that fails goes to the handler of `proc`, whose Retry tries it again; Abort and
// Ignore alike give the link up, and nothing has changed: the row and Fascola.ini are as they
// were (another workstation holding the archive past the wait, say). So too when the new
// Fascola.ini cannot take its name after the commit and the renaming is given up: the row gets
// back the company and year it held, unless another workstation has stored the row since (what
// it stored stays). A row that cannot be given them back leaves the record of the link, and the
// next start completes the link. True when both are stored.
bool MemorizzaCollegamento(Procedura& proc, const QString& PathFileIni, const QString& versione,
                           const CollegamentoScelto& scelta);

// Settles, before Fascola.ini (`PathFileIni`) is read, what a link stopped half-way left beside
// it (the program ended, or the power went, between storing the company and year and giving the
// new Fascola.ini its name), so that the start reads the old link or the new one, whole, never
// the new company and year with the old companies list: a link whose company and year the
// chosen archive's parameters row holds is completed (Fascola.ini written from its record), any
// other is undone (Fascola.ini stays as it is). Either way its record goes, and so do the files
// that a process stopped while writing Fascola.ini left beside it. Only this computer's
// processes that no longer run are settled, and this one's own: another computer's wait for that
// computer. db::DbError when the archive cannot be read or Fascola.ini cannot be written: the
// record then stays, for the next start.
void RiprendiCollegamentoInterrotto(const QString& PathFileIni);

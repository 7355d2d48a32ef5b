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
// a connection of its own (the session stays on the archives in force); the new Fascola.ini is
// written beside the old one before the commit and takes its name once the row is stored.
//
// A statement that fails goes to the handler of `proc`, whose Retry tries it again; Abort and
// Ignore alike give the link up, and nothing has changed: the row and Fascola.ini are as they
// were (another workstation holding the archive past the wait, say). Only the renaming of the
// new Fascola.ini comes after the commit: it fails only where the file written a moment before
// beside the old one cannot take its name, and its error is offered to be tried again. True
// when both are stored.
bool MemorizzaCollegamento(Procedura& proc, const QString& PathFileIni, const QString& versione,
                           const CollegamentoScelto& scelta);

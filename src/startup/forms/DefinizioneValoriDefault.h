#pragma once

// Brings the program-wide records into being from the start folder
// (AmbienteLavoro().CartellaAvvio, set by the caller): the program's constants, the
// configuration file Fascola.ini (the set-up dialog writes it when missing), the case-file
// archive (created when missing, upgraded otherwise), the version check, the invoicing
// parameters and notes of the AmbienteFascola row (the parameters dialog defines them at
// the first run) and the accounting archive. Runs whole at every call.
//
// An archive that Fascola.ini names and that can be neither opened nor created there (its
// folder gone or a share not connected, a folder or a file of another kind in its place, a
// folder where nothing can be written, a creation that failed) is told in one message naming
// it and why, and the set-up dialog follows on the configuration in force: confirmed, its new
// Fascola.ini replaces the old one and the routine goes on with it. So at every call (the
// main window's load, the catalogue's, the linking dialog's CONFERMA) the program either goes
// on with an archive or ends.
//
// Ends the program through TerminaProgramma when the set-up dialog is not confirmed and
// when Fascola.ini records a newer program (refused whatever archive it names). A
// Fascola.ini whose second line is blank (neither a companies list nor "NO") is completed in
// the set-up dialog the same way, before the archives are read.
//
// A failing statement goes to the error handler; leaving ends the routine with the records as
// far as they were set. The routine knows whether it read the configuration whole
// (AvvioCompleto.h): a piece it could not read, however the handler was answered, leaves the
// pieces that depend on it unread too (the invoicing parameters not read, the accounting
// archive of their company is not looked for, and a linked configuration stays linked), and at
// its end the user is told once what could not be read and that no document can be issued or
// cancelled until the configuration is read again. Fascola.ini itself, when it cannot be read or
// is damaged (LeggiFileIni), ends the routine however the handler is answered: no archive is
// looked for, created or offered in the set-up dialog from a file not read. So does a link that
// "Collegamento Archivi" left half-way and that cannot be settled (RiprendiCollegamentoInterrotto,
// first of all): it cannot be told which Fascola.ini is in force.
//
// Whatever way it ends, short of ending the program, the main window's caption then shows the
// company and year in force (TitoloFinestraPrincipale.h).
void DefinizioneValoriDefault();

// The way back of "PARAMETRI FATTURAZIONE" confirmed after a start that could not read the
// invoicing parameters (ParteMancante, AvvioCompleto.h), called once CONTINUA has stored them
// whole: the parameters row is read again as the start reads it, with its notes (the date and
// number of the document being issued staying as typed), after the revision check when that
// start could not make it either. CONTINUA then reads the accounting archive again
// (DefinizionePathNameZolpa). What fails now is told by its own error and stays not read.
// Nothing after a start that read the parameters, nor while one is under way (the first
// definition of the parameters).
void RiletturaParametriNonLetti();

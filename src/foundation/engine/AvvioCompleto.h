#pragma once
#include <QString>

// Whether the last start read the program's configuration whole: Fascola.ini, the revision
// check of the case-file archive, the invoicing parameters of its AmbienteFascola row and, on a
// linked configuration, the companies list, the accounting archive and its parameters. A start
// that went on past a piece it could not read (a lock answered Ignore or Abort, a damaged file)
// leaves the program half configured: it may show case files, but a document issued, posted
// or cancelled then would miss its number, its register, its posting or its client. So every
// place that issues, posts or cancels a document asks here first (EmissioniConsentite), before
// it writes anything. A start (DefinizioneValoriDefault: the main window's, the catalogue's,
// the linking dialog's CONFERMA) asks the whole question anew. When the invoicing parameters
// are confirmed, the accounting pieces are read again, for real (Sessione.h,
// ArchivioContabileRiletto), and after a start that could not read those parameters, they too,
// with the revision check (RiletturaParametriNonLetti). Either way a piece read now counts as
// read, and one that fails now is told by its own error.

// The pieces a start reads, in the order it reads them: each depends on the ones before it
// (the accounting archive is found through the companies list, for the company and year of the
// invoicing parameters), but the revision check, which needs only the case-file archive.
enum class ParteConfigurazione {
    FileIni,
    RevisioneArchivio,
    ParametriFattura,
    ArchivioDitte,
    ArchivioContabile,
    ParametriContabili,
};

// A start begins: every piece is still to be read.
void InizioLetturaConfigurazione();
// The start has ended: what it could not read stays missing until the next one.
void FineLetturaConfigurazione();
// Back to the state before the first start: no piece missing (tests start from it).
void RipristinaLetturaConfigurazione();
// `parte` is to be read (again): until ParteLetta, the start is not whole.
void ParteDaLeggere(ParteConfigurazione parte);
// `parte` was read whole, or is not needed (the accounting pieces of a configuration not linked).
void ParteLetta(ParteConfigurazione parte);

// The last start read every piece of the configuration.
bool AvvioCompleto();

// The last start has ended without reading `parte`, and no way back has read it since.
bool ParteMancante(ParteConfigurazione parte);

// The last start has ended without reading every piece: until the next one, the case files can
// only be looked at, and what is missing (the accounting archive, say) is not asked for again
// at every look-up (Sessione.h), the user having been told once.
bool SoloConsultazione();

// The last start has ended without knowing which case-file archive to work on (the first start
// of the program, Fascola.ini not read): nothing can be done, not even looked at, until a start
// reads it. The session refuses every use without a word (Sessione.h), the user having been told.
bool SenzaArchivio();

// The last start has ended without reading the accounting archive of a linked configuration:
// that archive, or what it is found through (Fascola.ini, the invoicing parameters that name
// its company and year, the companies list). Until a way back reads it again, the case files
// are shown on what stands in for it, and every other use of it is refused (Sessione.h).
bool ArchivioContabileNonLetto();

inline const QString TitoloAvvioIncompleto = QStringLiteral("CONFIGURAZIONE INCOMPLETA");

// What the user is told once at the end of a start that was not whole, and again at every
// refusal: the pieces that could not be read, each with its file (a piece that could not be
// looked for because one it depends on is missing is not named), and that no document can be
// issued or cancelled until the program is started again, or "Collegamento Archivi" is
// confirmed where that dialog can be (a Fascola.ini read that names a companies list); without
// an archive (SenzaArchivio), that nothing can be done until the file can be read and the
// program is started again. Empty after a whole start.
QString MessaggioAvvioIncompleto();

// Tells the user MessaggioAvvioIncompleto(), titled TitoloAvvioIncompleto: the refusal of
// whatever the pieces not read keep from being done.
void MostraAvvioIncompleto();

// The question of every place that issues, posts or cancels a document: true when the last
// start was whole; otherwise the user is told why not (MessaggioAvvioIncompleto) and false.
bool EmissioniConsentite();

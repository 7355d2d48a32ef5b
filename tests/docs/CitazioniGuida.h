#pragma once
// What the README and the guide quote, and what the program shows. In those files double
// quotes hold only texts of the program (captions, menu items and paths, messages, headings of
// the printed page); what the user types or an example value is in backticks. These helpers
// read both sides so that a test can tell a quoted text the program no longer shows.
#include <QString>
#include <QStringList>
#include <vector>

namespace guida {

// One text in double quotes of a Markdown file, with the line its opening quote is on.
struct Citazione {
    int riga = 0;
    QString testo;
};

struct CitazioniDelFile {
    std::vector<Citazione> citazioni;
    // The line of a quote never closed in its paragraph; 0 when every quote is closed.
    int virgolettaAperta = 0;
};

// The double-quoted texts of a Markdown file, outside fenced code blocks and code spans (which
// hold commands, typed values and file contents).
CitazioniDelFile CitazioniMarkdown(const QString& markdown);

// The string literals of a C++ source, outside comments and character literals; literals
// written one after the other (joined by the compiler) are one text.
QStringList LetteraliCpp(const QString& sorgente);

// The quoted texts of a print layout, outside its comment lines.
QStringList TestiLayout(const QString& layout);

// A text as the comparison sees it: menu accelerators (&) dropped, runs of blanks and line
// breaks one blank, no blank at either end.
QString Normalizzato(QString testo);

// The pieces of a quoted text that the program must show: a menu path written with " > " part
// by part, a message quoted in part with "…" piece by piece; each normalised, none empty.
QStringList PezziDaCercare(const QString& citazione);

// The pieces of `citazione` that none of `testi` (normalised) contains.
QStringList PezziMancanti(const QString& citazione, const QStringList& testi);

// The local files a Markdown file links to or shows (links and images), as written, without
// any "#anchor"; addresses of the web are left out.
QStringList CollegamentiLocali(const QString& markdown);

}  // namespace guida

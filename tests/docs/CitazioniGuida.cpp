/*
 * Pulls the double-quoted texts out of Markdown paragraphs, the string literals out of C++ sources
 * and the quoted texts out of print layouts, then checks one against the others. CitazioniMarkdown
 * joins lines into paragraphs, skipping fenced blocks, and hands each paragraph to
 * citazioniDelParagrafo, which steps over code spans. PezziMancanti splits a quote into pieces
 * through PezziDaCercare and looks for each piece as a substring of the program's texts. Those
 * texts are compared as given, so the caller normalises them first. CollegamentiLocali walks the
 * same fences to collect local link targets.
 */
#include "docs/CitazioniGuida.h"

#include <QRegularExpression>
#include <algorithm>

namespace guida {

namespace {

const QChar Virgolette = u'"';
const QChar Apice = u'`';
const QString Puntini = QStringLiteral("\u2026");
const QString SeparatoreMenu = QStringLiteral(" > ");

// Only the start of the trimmed line counts, so a fence with a language name after it ("```cpp")
// is still a fence.
bool recinto(const QString& riga) {
    const QString t = riga.trimmed();
    return t.startsWith(QStringLiteral("```")) || t.startsWith(QStringLiteral("~~~"));
}

// A run of backticks at `i`, and where the run of the same length that closes it starts (-1
// when none does: the backticks are then plain characters).
int chiusuraCodice(const QString& testo, int i, int& lunghezza) {
    lunghezza = 0;
    while (i + lunghezza < testo.size() && testo[i + lunghezza] == Apice) ++lunghezza;
    // Runs of another length are skipped whole. So in ``a ` "b"`` the single backtick does not
    // close the double run; the span ends at the second double run.
    for (int j = i + lunghezza; j < testo.size();) {
        if (testo[j] != Apice) {
            ++j;
            continue;
        }
        int k = j;
        while (k < testo.size() && testo[k] == Apice) ++k;
        if (k - j == lunghezza) return j;
        j = k;
    }
    return -1;
}

// The quotes of one paragraph (its lines joined by line breaks), whose first line is `prima`.
void citazioniDelParagrafo(const QString& paragrafo, int prima, CitazioniDelFile& esito) {
    // riga follows the line breaks, so each quote is reported on the line of its opening mark.
    // apertura is the index of the open quote, or -1 when none is open.
    int riga = prima;
    int apertura = -1;
    int rigaApertura = 0;
    for (int i = 0; i < paragrafo.size(); ++i) {
        const QChar c = paragrafo[i];
        if (c == u'\n') {
            ++riga;
        } else if (c == Apice && apertura < 0) {
            int lunghezza = 0;
            const int fine = chiusuraCodice(paragrafo, i, lunghezza);
            if (fine < 0) {
                // An unclosed run is passed over whole: the loop's ++i adds the last backtick. Its
                // backticks then cannot start a shorter span later.
                i += lunghezza - 1;
                continue;
            }
            // Breaks inside a span still count, so a quote after a span that covers two lines gets
            // the right line.
            riga += int(paragrafo.mid(i, fine - i).count(u'\n'));
            i = fine + lunghezza - 1;
        } else if (c == Virgolette) {
            if (apertura < 0) {
                apertura = i;
                rigaApertura = riga;
            } else {
                // The text between the marks, with any line breaks kept; Normalizzato flattens it
                // later.
                esito.citazioni.push_back({rigaApertura, paragrafo.mid(apertura + 1, i - apertura - 1)});
                apertura = -1;
            }
        }
    }
    if (apertura >= 0 && esito.virgolettaAperta == 0) esito.virgolettaAperta = rigaApertura;
}

QString carattereDiEscape(const QString& s, int& i) {
    // `i` is on the backslash; it is left on the last character of the sequence.
    const QChar c = i + 1 < s.size() ? s[i + 1] : QChar();
    ++i;
    switch (c.unicode()) {
    case 'n': return QStringLiteral("\n");
    case 't': return QStringLiteral("\t");
    case 'r': return QStringLiteral("\r");
    case 'u': {
        const QString cifre = s.mid(i + 1, 4);
        // i ends on the fourth hex digit, and the caller's loop then steps past it.
        i += 4;
        return QString(QChar(char16_t(cifre.toUShort(nullptr, 16))));
    }
    default: return QString(c);
    }
}

bool carattereDiNome(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

CitazioniDelFile CitazioniMarkdown(const QString& markdown) {
    CitazioniDelFile esito;
    const QStringList righe = markdown.split(u'\n');
    bool inRecinto = false;
    QString paragrafo;
    // Lines count from 1, so 0 can mean that no paragraph is open.
    int primaRiga = 0;
    auto chiudi = [&] {
        if (primaRiga > 0) citazioniDelParagrafo(paragrafo, primaRiga, esito);
        paragrafo.clear();
        primaRiga = 0;
    };
    for (int n = 0; n < righe.size(); ++n) {
        const QString& riga = righe[n];
        // A fence line closes the paragraph before it and never belongs to one.
        if (recinto(riga)) {
            chiudi();
            inRecinto = !inRecinto;
            continue;
        }
        if (inRecinto) continue;
        if (riga.trimmed().isEmpty()) {
            chiudi();
            continue;
        }
        if (primaRiga == 0) primaRiga = n + 1;
        else paragrafo += u'\n';
        paragrafo += riga;
    }
    chiudi();
    return esito;
}

// Whitespace and comments between literals keep the group open. Any other token closes it and
// stores the joined text, so "prima parte, " followed by "seconda parte\ncon a capo" gives one
// text.
QStringList LetteraliCpp(const QString& s) {
    QStringList testi;
    QString corrente;
    bool inGruppo = false;
    auto chiudiGruppo = [&] {
        if (inGruppo) testi << corrente;
        corrente.clear();
        inGruppo = false;
    };
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
            while (i < n && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int fine = int(s.indexOf(QStringLiteral("*/"), i + 2));
            // A block comment with no end runs to the end of the source.
            i = fine < 0 ? n : fine + 2;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            // A digit separator (1'000) is no character literal.
            if (i > 0 && s[i - 1].isDigit()) {
                ++i;
                continue;
            }
            // A character literal ends the group. The backslash skip keeps '\'' whole, and '"'
            // opens no string.
            chiudiGruppo();
            for (++i; i < n && s[i] != u'\''; ++i)
                if (s[i] == u'\\') ++i;
            ++i;
        } else if (c == Virgolette) {
            // A raw literal's delimiter is whatever lies between the quote and '('. Its text is
            // kept verbatim, so R"x(grezzo "tra" virgolette)x" gives grezzo "tra" virgolette.
            if (i > 0 && s[i - 1] == u'R') {
                const int aperta = int(s.indexOf(u'(', i + 1));
                const QString fine = ")" + s.mid(i + 1, aperta - i - 1) + "\"";
                const int chiusa = int(s.indexOf(fine, aperta + 1));
                corrente += s.mid(aperta + 1, chiusa - aperta - 1);
                i = chiusa + int(fine.size());
            } else {
                for (++i; i < n && s[i] != Virgolette; ++i) {
                    if (s[i] == u'\\') corrente += carattereDiEscape(s, i);
                    else corrente += s[i];
                }
                ++i;
            }
            inGruppo = true;
        } else if (carattereDiNome(c)) {
            int fine = i;
            while (fine < n && carattereDiNome(s[fine])) ++fine;
            const QString nome = s.mid(i, fine - i);
            // The prefix of a literal (u8"", R"()", L"") leaves the text it continues open.
            static const QStringList prefissi = {"R", "u8", "u", "U", "L", "u8R", "uR", "UR", "LR"};
            // Only a prefix directly followed by a quote keeps the group open. Any other name,
            // such as QStringLiteral, closes it.
            if (!(fine < n && s[fine] == Virgolette && prefissi.contains(nome))) chiudiGruppo();
            i = fine;
        } else {
            chiudiGruppo();
            ++i;
        }
    }
    chiudiGruppo();
    return testi;
}

QStringList TestiLayout(const QString& layout) {
    QStringList testi;
    // A quoted text never spans lines and no escape is read, so each pair of quotes on a line is
    // one text.
    static const QRegularExpression tra(QStringLiteral("\"([^\"]*)\""));
    for (const QString& riga : layout.split(u'\n')) {
        if (riga.trimmed().startsWith(u'#')) continue;
        for (auto m = tra.globalMatch(riga); m.hasNext();) testi << m.next().captured(1);
    }
    return testi;
}

// "&Fine lavoro fascole" becomes "Fine lavoro fascole". Every & goes, including a doubled one.
QString Normalizzato(QString testo) { return testo.remove(u'&').simplified(); }

// "Il documento … non è stato annullato" gives two pieces, "Il documento" and "non è stato
// annullato". Normalising drops the blanks around the ellipsis and around " > ".
QStringList PezziDaCercare(const QString& citazione) {
    QStringList pezzi;
    for (const QString& parte : citazione.split(SeparatoreMenu))
        for (const QString& pezzo : parte.split(Puntini)) {
            const QString p = Normalizzato(pezzo);
            if (!p.isEmpty()) pezzi << p;
        }
    return pezzi;
}

// Each piece may sit in a different text, in any order. A quote with no pieces misses nothing.
QStringList PezziMancanti(const QString& citazione, const QStringList& testi) {
    QStringList mancanti;
    for (const QString& pezzo : PezziDaCercare(citazione)) {
        const bool trovato =
            std::any_of(testi.begin(), testi.end(), [&pezzo](const QString& t) { return t.contains(pezzo); });
        if (!trovato) mancanti << pezzo;
    }
    return mancanti;
}

QStringList CollegamentiLocali(const QString& markdown) {
    QStringList collegamenti;
    // The match is on "](", so images (![p](...)) are caught too. A target holding a blank or ')'
    // is not matched.
    static const QRegularExpression collegamento(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    bool inRecinto = false;
    for (const QString& riga : markdown.split(u'\n')) {
        if (recinto(riga)) inRecinto = !inRecinto;
        if (inRecinto) continue;
        for (auto m = collegamento.globalMatch(riga); m.hasNext();) {
            QString destinazione = m.next().captured(1);
            if (destinazione.contains(QStringLiteral("://")) || destinazione.startsWith(u'#') ||
                destinazione.startsWith(QStringLiteral("mailto:")))
                continue;
            // Only the part before the first '#' is kept: docs/a.md#part gives docs/a.md.
            collegamenti << destinazione.section(u'#', 0, 0);
        }
    }
    return collegamenti;
}

}  // namespace guida

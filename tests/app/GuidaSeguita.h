#pragma once
// A test that follows numbered steps of the README or of the guide as they are worded: each
// step it takes names the step of the text, and what the test presses, types and chooses in
// it is noted and then looked for in the words of that step. A step of the text that the test
// does not take, or a caption or typed value that its step does not say, fails the test, so
// that the text and the program cannot part unnoticed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/QtPrinters.h"

namespace guida_seguita {

// A section of a Markdown file of the checkout, by its heading line, whose numbered steps are
// followed.
struct Sezione {
    const char* file;
    const char* titolo;
};

// A text as the steps are compared: menu accelerators dropped, blanks and line breaks one blank.
inline QString Normalizzato(const QString& testo) { return QString(testo).remove('&').simplified(); }

// The numbered steps of a section, each as one line: a step runs from its number to the next
// step, the next heading or the end of the list.
inline std::map<int, QString> PassiDellaSezione(const Sezione& s) {
    QFile file(QDir(FASCOLE_SOURCE_DIR).filePath(s.file));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << s.file;
    const QStringList righe = QString::fromUtf8(file.readAll()).split('\n');
    const qsizetype inizio = righe.indexOf(s.titolo);
    EXPECT_GE(inizio, 0) << s.file << ": no section " << s.titolo;
    static const QRegularExpression NuovoPasso("^(\\d+)\\. ");
    std::map<int, QString> passi;
    int numero = 0;
    for (qsizetype i = inizio + 1; inizio >= 0 && i < righe.size() && !righe[i].startsWith('#'); ++i) {
        const auto passo = NuovoPasso.match(righe[i]);
        if (passo.hasMatch()) numero = passo.captured(1).toInt();
        else if (!righe[i].startsWith(' ')) numero = 0;  // the list is over
        if (numero > 0) passi[numero] += " " + righe[i];
    }
    for (auto& [n, testo] : passi) testo = Normalizzato(testo);
    return passi;
}

class GuidaSeguita {
public:
    // A step being taken, for as long as it lives: a failure names it, and the texts noted go to
    // it (to the innermost, when a step of one text says how a step of another is taken).
    class Passo {
    public:
        Passo(GuidaSeguita& g, const Sezione& s, int numero, const std::string& cosa)
            : g_(g), traccia_(__FILE__, __LINE__, std::string(s.file) + " step " + std::to_string(numero) + ": " + cosa) {
            g_.inCorso_.push_back({s.file, numero});
            g_.seguiti_.insert({s.file, numero});
        }
        ~Passo() { g_.inCorso_.pop_back(); }
        Passo(const Passo&) = delete;
        Passo& operator=(const Passo&) = delete;

    private:
        GuidaSeguita& g_;
        ::testing::ScopedTrace traccia_;
    };

    // A text the step being taken must say: a caption as the program shows it, or a typed
    // value in backticks.
    void citato(const QString& testo) {
        ASSERT_FALSE(inCorso_.empty()) << "no step taken for " << testo.toStdString();
        citati_.push_back({inCorso_.back(), Normalizzato(testo)});
    }

    // Every step of `intera` was taken, and every text noted stands whole in its step, in any of
    // the sections `lette`.
    void confronta(const Sezione& intera, std::initializer_list<Sezione> lette) const {
        std::map<std::string, std::map<int, QString>> testi;
        for (const Sezione& s : lette) testi[s.file] = PassiDellaSezione(s);
        for (const auto& [numero, testo] : testi[intera.file])
            EXPECT_TRUE(seguiti_.count({intera.file, numero})) << intera.file << " step " << numero << " not followed";
        for (const auto& [chiave, testo] : citati_) {
            const auto& passi = testi[chiave.first];
            const auto passo = passi.find(chiave.second);
            if (passo == passi.end()) {
                ADD_FAILURE() << chiave.first << " has no step " << chiave.second;
                continue;
            }
            // Whole: a caption is not said by a longer word that begins with it.
            const QRegularExpression detto("(?<!\\w)" + QRegularExpression::escape(testo) + "(?!\\w)",
                                           QRegularExpression::UseUnicodePropertiesOption);
            EXPECT_TRUE(detto.match(passo->second).hasMatch())
                << chiave.first << " step " << chiave.second << " does not say " << testo.toStdString() << ":\n"
                << passo->second.toStdString();
        }
    }

private:
    using Chiave = std::pair<std::string, int>;
    std::vector<Chiave> inCorso_;
    std::set<Chiave> seguiti_;
    std::vector<std::pair<Chiave, QString>> citati_;
};

}  // namespace guida_seguita

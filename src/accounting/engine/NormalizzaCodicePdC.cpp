/*
 * Turns the text of a chart-of-accounts code field into a code "GG.MM.CC.SSSS", or into
 * CodicePdCVuoto after a message. The public NormalizzaCodicePdC upper-cases the text and opens
 * the picker for "?". It then sends text that starts with a letter to DecodificaMnemonico and the
 * rest to NormalizzaNumerico. Both write back into CodiceDigitato and call the archive getter only
 * when a query needs it, so a null archive refuses only codes that need a look-up.
 */
#include "accounting/engine/NormalizzaCodicePdC.h"

#include <memory>
#include <vector>

#include "foundation/engine/Procedura.h"
#include "platform/db/Database.h"
#include "platform/system/MessageService.h"

namespace {

void Avviso(const QString& testo) { ui::MessageService::show(testo, TitoloControlloCodicePdC); }

bool Cifra(QChar c) { return c >= '0' && c <= '9'; }

// The word's accounts: one is the answer, several are offered in the picker.
QString DecodificaMnemonico(const ArchivioPerCodice& Archivio, QString& CodiceDigitato, const ScegliConto& Scelta) {
    // The cut comes before the '*' test, so a '*' typed after the tenth character is lost and the
    // word is looked up exactly.
    CodiceDigitato = CodiceDigitato.left(10);
    const bool prefisso = CodiceDigitato.endsWith('*');
    // Only the word without its '*' is checked for characters; the LIKE pattern below is built
    // from the text with its '*'.
    const QString parola = prefisso ? CodiceDigitato.chopped(1) : CodiceDigitato;
    for (QChar c : parola) {
        if (!QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").contains(c)) {
            Avviso("Il codice mnemonico inserito contiene caratteri non consentiti");
            return CodicePdCVuoto;
        }
    }

    db::Database* trovato = Archivio();
    // Without an archive the word cannot be decoded; the getter's side has already told the user
    // why, so no message is shown here.
    if (!trovato) return CodicePdCVuoto;
    db::Database& archivio = *trovato;
    Procedura proc("Decodifica di un codice mnemonico");
    std::vector<QString> codici;
    {
        if (!proc.essenziale([&] {
                // Emptied inside the lambda so that, should it run more than once, the rows are
                // not gathered twice.
                codici.clear();
                db::Statement conti(archivio,
                                    prefisso ? "SELECT codice FROM pianodeiconti WHERE parola LIKE ? ESCAPE '\\'"
                                             : "SELECT codice FROM pianodeiconti WHERE parola = ?",
                                    {prefisso ? db::Value(db::likePattern(CodiceDigitato.toStdString()))
                                              : db::Value(CodiceDigitato)});
                while (conti.step()) codici.push_back(conti.column(0).textOr(QString()));
            }))
            return CodicePdCVuoto;
    }

    if (codici.empty()) {
        Avviso("Il codice mnemonico digitato non è definito");
        return CodicePdCVuoto;
    }
    if (codici.size() == 1) return codici.front();
    // Left without a choice, the field still holds the word: that is no code.
    const auto scelto = Scelta(CodiceDigitato);
    if (!scelto) return CodicePdCVuoto;
    // A choice of "00" is treated like no choice.
    return *scelto != "00" ? *scelto : CodicePdCVuoto;
}

// The four levels of a code typed with any separators: each takes its digits from where the
// previous one stopped, up to its width and its last position; a separator ends a level and
// is passed over, and so is one that follows a full level.
QStringList Livelli(const QString& codice13) {
    struct Livello {
        int cifre;
        int ultima;  // last position it may take, counted from 1
    };
    const Livello livelli[] = {{2, 3}, {2, 6}, {2, 9}, {4, 13}};
    QStringList parti;
    int pos = 0;
    for (const Livello& l : livelli) {
        QString parte;
        while (pos < l.ultima && parte.size() < l.cifre) {
            const QChar c = codice13[pos++];
            if (!Cifra(c)) break;
            parte += c;
        }
        // A full level followed by a separator skips it here: in "01.02.03.0004" the '.' at
        // position 2 is passed over. In "0102030004" position 2 holds a digit and is left for the
        // next level.
        if (parte.size() == l.cifre && pos < l.ultima && !Cifra(codice13[pos])) ++pos;
        // A level with fewer digits, or none, is left-filled with zeros to its width.
        parti << parte.rightJustified(l.cifre, '0');
    }
    return parti;
}

QString NormalizzaNumerico(const ArchivioPerCodice& Archivio, QString& CodiceDigitato) {
    bool nuovo = false;
    // A lone "+" is replaced by a new group code, which is then normalized like typed text. "12+"
    // drops its '+' and asks for a new code under the normalized result at the end.
    if (CodiceDigitato.endsWith('+')) {
        if (CodiceDigitato == "+") {
            db::Database* archivio = Archivio();
            if (!archivio) return CodicePdCVuoto;
            CodiceDigitato = NuovoCodicePdC(*archivio, CodicePdCVuoto);
        } else {
            CodiceDigitato.chop(1);
            nuovo = true;
        }
    }
    for (QChar c : CodiceDigitato) {
        if (!Cifra(c) && c != '.' && c != ' ') {
            Avviso("Il codice digitato contiene caratteri non consentiti");
            return CodicePdCVuoto;
        }
    }
    // GMCCSSS: one digit of group and of mastro, two of conto, three of sottoconto.
    if (CodiceDigitato.size() == 7 && !CodiceDigitato.contains('.') && !CodiceDigitato.contains(' ')) {
        const QString c = CodiceDigitato;
        CodiceDigitato = "0" + c.mid(0, 1) + ".0" + c.mid(1, 1) + "." + c.mid(2, 2) + ".0" + c.mid(4, 3);
    }
    // Padded or cut to exactly 13 characters, so every position Livelli reads exists.
    CodiceDigitato = CodiceDigitato.leftJustified(13, ' ', true);

    const QStringList l = Livelli(CodiceDigitato);
    const QString& gruppo = l[0];
    const QString& mastro = l[1];
    const QString& conto = l[2];
    const QString& sottoconto = l[3];

    // The levels above the code, from the nearest up, each with the refusal when missing.
    std::vector<std::pair<QString, QString>> padri;
    // For "01.02.30.0004" the list is 01.02.30.0000, 01.02.00.0000, 01.00.00.0000; a level at zero
    // adds no parent, so "01" yields none and needs no archive.
    if (sottoconto != "0000") padri.push_back({gruppo + "." + mastro + "." + conto + ".0000", "Il conto "});
    if (conto != "00") padri.push_back({gruppo + "." + mastro + ".00.0000", "Il mastro "});
    if (mastro != "00") padri.push_back({gruppo + ".00.00.0000", "Il gruppo "});

    db::Database* archivio = nullptr;
    if (!padri.empty() || nuovo) {
        archivio = Archivio();
        if (!archivio) return CodicePdCVuoto;
    }
    if (!padri.empty()) {
        Procedura proc("Sub di normalizzazione del codice del PdC");
        for (const auto& [padre, livello] : padri) {
            bool esiste = false;
            if (!proc.essenziale([&, &padre = padre] {
                    esiste = !archivio->scalar("SELECT 1 FROM pianodeiconti WHERE codice = ?", {padre}).isNull();
                }))
                return CodicePdCVuoto;
            // The first missing parent, nearest first, stops the check with its own message.
            if (!esiste) {
                Avviso(livello + padre + " non è definito");
                return CodicePdCVuoto;
            }
        }
    }

    const QString normalizzato = gruppo + "." + mastro + "." + conto + "." + sottoconto;
    return nuovo ? NuovoCodicePdC(*archivio, normalizzato) : normalizzato;
}

}  // namespace

QString NormalizzaCodicePdC(db::Database& archivio, QString& CodiceDigitato, const ScegliConto& Scelta) {
    // The archive is always given, so on this path the getter never yields nullptr.
    return NormalizzaCodicePdC([&archivio]() { return &archivio; }, CodiceDigitato, Scelta);
}

QString NormalizzaCodicePdC(const ArchivioPerCodice& Archivio, QString& CodiceDigitato, const ScegliConto& Scelta) {
    if (CodiceDigitato.isEmpty()) return CodicePdCNonDigitato;
    CodiceDigitato = CodiceDigitato.toUpper();

    if (CodiceDigitato == "?") {
        // The picker over the whole chart; its text then goes through the same checks as typed
        // text.
        const auto scelto = Scelta(QString());
        if (!scelto) return CodicePdCVuoto;
        CodiceDigitato = *scelto;
    }

    // The empty test covers a picker that returned empty text, which then goes to the numeric
    // path.
    if (!CodiceDigitato.isEmpty() && CodiceDigitato[0] >= 'A' && CodiceDigitato[0] <= 'Z')
        return DecodificaMnemonico(Archivio, CodiceDigitato, Scelta);
    return NormalizzaNumerico(Archivio, CodiceDigitato);
}

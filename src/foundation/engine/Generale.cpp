/*
 * Turns typed text into amounts, rates, codes and dates, splits paths, and gives this computer's
 * name. The amount readers build on one another: ImportoDaTesto picks the figures out of any text;
 * ValoreInCifre first requires a number in figures once blanks and a euro sign are set aside;
 * ImportoDelBox and CodiceIvaDigitato read through it. AliquotaDigitata reads a code's figures
 * through ImportoDaTesto directly. NomeMacchina falls back on the nome_macchina file in the start
 * folder when the system gives no host name.
 */
#include "foundation/engine/Generale.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <algorithm>

#include "foundation/engine/Ambiente.h"
#include "platform/db/DbError.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Paths.h"
#include "platform/system/MessageService.h"

Currency ImportoDaTesto(QString& TestoImporto) {
    if (TestoImporto.isEmpty()) return {};
    // The dot counts as the comma when it sits among the last three characters: "12.50" has p 3
    // and size 5, 3 >= 3, so it becomes "12,50"; in "1.000" p is 2, 2 >= 3 fails, the dot stays
    // and the filter drops it, giving 1000.
    if (TestoImporto.count('.') == 1) {
        const int p = TestoImporto.indexOf('.') + 1;
        // The rewrite lands in the caller's string, which is taken by reference.
        if (p >= TestoImporto.size() - 2) TestoImporto[p - 1] = ',';
    }
    QString cifre;
    for (QChar c : TestoImporto)
        if (QStringLiteral("-0123456789,").contains(c)) cifre += c;
    // A text with no figures at all, such as "abc", reads as 0 rather than failing.
    if (cifre.isEmpty()) cifre = "0";
    const std::string testo = cifre.toStdString();
    const auto valore = Currency::parse(testo, ',');
    if (valore) return *valore;
    // When the parse fails, isPlainNumber tells a well-formed number too large for Currency (the
    // overflow error) from a malformed one such as "1-2" (the type-mismatch error).
    if (Currency::isPlainNumber(testo, ',')) Currency::overflow();
    throw db::err::typeMismatch();
}

namespace {

// A text as a number in figures may be written, without the blanks around it and a euro sign
// before or after it.
QString SenzaContorno(const QString& testo) {
    // The euro sign is looked for only after the outer blanks go, and only one, at the start or
    // else at the end; the second trim takes the blank between the figures and the sign, as in
    // "2.00 €".
    QString numero = testo.trimmed();
    if (numero.startsWith(u'€')) numero.remove(0, 1);
    else if (numero.endsWith(u'€')) numero.chop(1);
    return basic::Trim(numero);
}

}  // namespace

bool NumeroInCifre(const QString& testo) { return basic::IsNumeric(SenzaContorno(testo)); }

std::optional<Currency> ValoreInCifre(const QString& testo) {
    QString numero = SenzaContorno(testo);
    if (!basic::IsNumeric(numero)) return std::nullopt;
    // `numero` is a local copy, so ImportoDaTesto's rewrite of the dot never reaches the caller's
    // text.
    return ImportoDaTesto(numero);
}

Currency ImportoDelBox(const QString& testo) {
    // An empty box is taken as 0 here, before the check that refuses blanks alone.
    if (testo.isEmpty()) return {};
    if (const auto valore = ValoreInCifre(testo)) return *valore;
    throw db::err::typeMismatch();
}

bool ContieneCifre(const QString& testo) {
    // Only the ASCII digits count.
    return std::any_of(testo.begin(), testo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool SoloCifre(const QString& testo) {
    return !testo.isEmpty() &&
           std::all_of(testo.begin(), testo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString TestoInCifre(const Currency& valore) {
    return QString::fromStdString(valore.toPlainString()).replace(u'.', u',');
}

namespace {

// A code typed in a box: the blanks around it are no part of it, its letters are capitals.
QString CodiceDigitato(const QString& testo) { return basic::Trim(testo).toUpper(); }

}  // namespace

// Not linked, a rate that may be billed gets one spelling: " 10", "10,0" and "10,00" all become
// TestoInCifre of 10. Any other text, including a number out of range, falls through to the code
// as typed.
QString CodiceIvaDigitato(const QString& testo, bool collegato) {
    if (!collegato) {
        try {
            if (const auto aliquota = ValoreInCifre(testo); aliquota && AliquotaAmmessa(*aliquota))
                return TestoInCifre(*aliquota);
        } catch (const db::DbError&) {
            // Figures beyond any amount: no rate, a code as typed.
        }
    }
    return CodiceDigitato(testo);
}

QString CodicePagamentoDigitato(const QString& testo) { return CodiceDigitato(testo); }

std::optional<Currency> AliquotaDigitata(const QString& codice) {
    QString cifre = basic::Trim(codice);
    // Any code holding a digit is read as an amount, and ImportoDaTesto drops its letters on the
    // way.
    if (!ContieneCifre(cifre)) return std::nullopt;
    try {
        // `cifre` is a copy, so the caller's code is left as it was.
        return ImportoDaTesto(cifre);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

bool AliquotaAmmessa(const Currency& percentuale) {
    // Zero is admitted and 100 is not: 99,99 passes, 100 and -1 fail.
    return percentuale >= Currency() && percentuale < Currency::fromUnits(100);
}

bool AliquotaDigitataAmmessa(const QString& testo) {
    const auto aliquota = AliquotaDigitata(testo);
    return aliquota && AliquotaAmmessa(*aliquota);
}

QString DataPerSql(const QString& TestoData) {
    // The output format is year, month and day separated by commas; a text that is no date gives
    // an empty string after the message.
    if (const auto d = basic::ToDate(TestoData)) return d->toString("yyyy,MM,dd");
    ui::MessageService::show("ERRORE: si sta tentando di usare come data un oggetto che non è una data");
    return {};
}

QString CompletaData(const QString& TestoData) {
    QString risultato;
    // Only three shapes are completed: ten characters are kept as they are; dd/mm/yy gets "20"
    // before its two-digit year; six digits ddmmyy are split and slashed with the century 20. The
    // result, or the empty text of any other shape, must pass IsDate or becomes NO_DATA.
    if (TestoData.size() == 10) {
        risultato = TestoData;
    } else if (TestoData.size() == 8 && TestoData[2] == '/' && TestoData[5] == '/') {
        risultato = TestoData.left(6) + "20" + TestoData.right(2);
    } else if (TestoData.size() == 6 && basic::IsNumeric(TestoData)) {
        risultato = TestoData.left(2) + "/" + TestoData.mid(2, 2) + "/20" + TestoData.right(2);
    }
    if (!basic::IsDate(risultato)) risultato = "NO_DATA";
    return risultato;
}

QString NomeNelMessaggio(const QString& nome) { return "\"" + nome + "\""; }

db::DbError ErroreAccessoFile(const QString& percorso, const QString& seguito) {
    return db::DbError(75,
                       ("Errore di accesso al percorso o al file: " + NomeNelMessaggio(percorso) + seguito).toStdString());
}

QString CartellaDaPercorso(const QString& Percorso) {
    QString cartella = Percorso;
    while (!cartella.isEmpty() && !cartella.endsWith('\\') && !cartella.endsWith('/')) cartella.chop(1);
    return cartella;
}

QString CartellaSenzaSeparatoreFinale(const QString& Cartella) {
    QString cartella = Cartella;
    while (cartella.size() > 1 && (cartella.endsWith(u'\\') || cartella.endsWith(u'/'))) cartella.chop(1);
    return cartella;
}

QString NomeFileDaPercorso(const QString& Percorso) {
    const QString cartella = CartellaDaPercorso(Percorso);
    // No folder part means the whole path is the file name; a path ending in a separator has none.
    if (cartella.isEmpty()) return Percorso;
    if (cartella.size() == Percorso.size()) return {};
    return Percorso.right(Percorso.size() - cartella.size());
}

namespace {

const QString TitoloNomeMacchina = QStringLiteral("DEFINIRE IL NOME MACCHINA");

// Why a file could not be written in a folder, from the system's error number.
QString MotivoScritturaMancata(int errore) {
    switch (errore) {
    case EACCES:
    case EPERM: return "mancano i permessi per scrivervi";
    case EROFS: return "la cartella è di sola lettura";
    case ENOSPC:
    case EDQUOT: return "il disco è pieno";
    case ENOENT:
    case ENOTDIR: return "la cartella non esiste";
    // Any other error number is shown with the system's own text for it.
    default: return "errore di sistema " + QString::number(errore) + ", " + QString::fromLocal8Bit(std::strerror(errore));
    }
}

// The file nome_macchina could not be written in the start folder `cartella`: what to do instead.
QString MessaggioNomeMacchinaNonScritto(const QString& cartella, int errore) {
    return "ATTENZIONE: nome macchina non leggibile dai parametri di sistema, "
           "e non è stato possibile scrivere il file nome_macchina nella cartella del programma " +
           NomeNelMessaggio(cartella) + ": " + MotivoScritturaMancata(errore) + ". " +
           "Uscire dal programma e creare in quella cartella il file nome_macchina contenente il giusto "
           "nome della macchina (una sola parola, senza spazi), oppure consentire la scrittura nella "
           "cartella e avviare di nuovo il programma, che definirà il file con la parola DEFINIRE da "
           "sostituire. Finché il file manca, il nome macchina è DEFINIRE e il programma non può "
           "funzionare correttamente in rete.";
}

}  // namespace

QString NomeMacchina() {
    QString nome = sys::HostName().trimmed();
    // A host named "NON DEFINITO" is treated like one with no name and goes to the file below.
    if (nome.isEmpty()) nome = "NON DEFINITO";

    if (nome == "NON DEFINITO") {
        const QString cartella = AmbienteLavoro().CartellaAvvio;
        const QString file = QDir(cartella).filePath("nome_macchina");
        // Written whole under its name, or not at all; one written meanwhile by another start of
        // the program is read like any other.
        const int errore = QFile::exists(file) ? EEXIST : sys::WriteNewFile(file, "DEFINIRE\r\n");
        if (errore == 0) {
            ui::MessageService::show(
                "ATTENZIONE: nome macchina non leggibile dai parametri di sistema, "
                "è stato definito il file nome_macchina con un contenuto provvisorio. "
                "Uscire dal programa, aprire il file nome_macchina nella cartella del programma "
                "e scrivere il giusto nome della macchina, in sostituizione della parola DEFINIRE "
                "scritta dal programma in automatico. Questa operazione è necessaria "
                "per consentire il giusto funzionamento del programma in rete. (Il nome "
                "macchina definito non deve essere una sola parola, senza spazi)",
                TitoloNomeMacchina);
            nome = "DEFINIRE";
        } else if (errore != EEXIST) {
            ui::MessageService::show(MessaggioNomeMacchinaNonScritto(cartella, errore), TitoloNomeMacchina);
            nome = "DEFINIRE";
        } else {
            QFile f(file);
            nome.clear();
            // When the file cannot be opened the name stays empty.
            if (f.open(QIODevice::ReadOnly)) {
                const QString riga = QString::fromLocal8Bit(f.readLine()).remove('\r').remove('\n');
                // The first comma-separated field of the first line, trimmed and stripped of
                // enclosing double quotes: "\"PC01\",x" gives PC01.
                nome = riga.section(',', 0, 0).trimmed();
                if (nome.startsWith('"') && nome.endsWith('"') && nome.size() >= 2) nome = nome.mid(1, nome.size() - 2);
            }
        }
    }

    QString stampabile;
    // Only printable ASCII (32 to 126) is kept, so accented letters and control characters vanish
    // from the name.
    for (QChar c : nome)
        if (c.unicode() >= 32 && c.unicode() <= 126) stampabile += c;
    return stampabile;
}

QString MacchinaDelPercorso(const QString& Percorso) {
    // Only a path starting with two backslashes names a computer: "\\srv\dati\f.mdb" gives srv,
    // and "\\srv" alone gives srv too.
    if (!Percorso.startsWith("\\\\")) return AmbienteLavoro().MacchinaLocale;
    const int fine = Percorso.indexOf('\\', 2);
    return fine < 0 ? Percorso.mid(2) : Percorso.mid(2, fine - 2);
}

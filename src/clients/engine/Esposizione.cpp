#include "clients/engine/Esposizione.h"

#include <QFileInfo>
#include <memory>

#include "foundation/engine/ArchivioFascole.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/GestioneErrori.h"
#include "foundation/engine/Procedura.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/Paths.h"

namespace {

// Amounts are summed as whole ten-thousandths, so that no floating-point sum stands between
// the stored amounts and the figure shown. The units and the decimals are turned into
// ten-thousandths apart: a stored double times 10000 at once is rounded again by the
// product, a ten-thousandth off for some amounts from 274.877.906.944 on (a document's total
// can be one), while the decimals alone are exact.
std::string somma(const std::string& colonna) {
    const std::string unita = "CAST(" + colonna + " AS INTEGER)";
    return "SUM(" + unita + " * 10000 + CAST(ROUND((" + colonna + " - " + unita + ") * 10000) AS INTEGER))";
}

Currency comeImporto(const db::Value& decimillesimi) {
    return decimillesimi.isNull() ? Currency() : Currency::fromRaw(decimillesimi.toInt());
}

}  // namespace

Cifra operator+(const Cifra& a, const Cifra& b) {
    if (!a || !b) return std::nullopt;
    return *a + *b;
}

Cifra operator-(const Cifra& a, const Cifra& b) {
    if (!a || !b) return std::nullopt;
    return *a - *b;
}

Currency SommaGiornale(db::Database& contabilita, const QString& cliente, const QString& segno) {
    // A line counts once, whatever the number of headers of its entry; the entries of kind
    // "K" are left out, those without a kind count.
    return comeImporto(contabilita.scalar(
        "SELECT " + somma("giornaledettaglio.importo") +
            " FROM giornaledettaglio WHERE giornaledettaglio.codice = ? AND giornaledettaglio.segno = ?"
            " AND EXISTS (SELECT * FROM giornale WHERE giornale.giorno = giornaledettaglio.giorno"
            " AND giornale.numero = giornaledettaglio.numero AND IFNULL(giornale.tipo, '') <> 'K')",
        {cliente, segno}));
}

Currency SommaCompetenze(db::Database& archivio, const QString& cliente, const QString& npra, Fascole quali,
                         bool fatturate, const QString& tipo) {
    const std::string fascola = quali == Fascole::Corrente ? " AND competenze.npra = ?" : " AND competenze.npra <> ?";
    return comeImporto(archivio.scalar(
        "SELECT " + somma("competenze.impofat") + " FROM competenze WHERE competenze.cliente = ?" + fascola +
            " AND competenze.fatturato = ?"
            " AND EXISTS (SELECT * FROM elefat WHERE elefat.tipo = ? AND elefat.codice = competenze.elemento)",
        {cliente, npra, fatturate, tipo}));
}

std::optional<QString> PathEsercizioPrecedente(const QString& pathContabile) {
    const QString coda = basic::Right(pathContabile, 8);
    const QString anno = basic::Left(coda, 4);
    if (coda.size() < 8 || coda.mid(4).compare(".mdb", Qt::CaseInsensitive) != 0) return std::nullopt;
    for (const QChar c : anno)
        if (!c.isDigit()) return std::nullopt;
    return basic::Left(pathContabile, pathContabile.size() - 8) + QString::number(anno.toInt() - 1) + ".mdb";
}

namespace {

// The figures read from one archive, one statement each under the enquiry's procedure. The
// error of a statement names the archive, the user having no other way to tell which file
// failed; once a figure of the archive is skipped, the others are left unread without asking
// again: the archive that failed once is told once.
class LetturaArchivio {
public:
    // `archivio` names the archive in the error's description.
    LetturaArchivio(Procedura& proc, QString archivio) : proc_(proc), archivio_(std::move(archivio)) {}

    // Carries out `istruzione`, unless a statement of the archive was skipped: false when the
    // user left the computation.
    bool esegui(const std::function<void()>& istruzione) {
        if (saltata_) return true;
        bool eseguita = false;
        if (!proc_.esegui([&] {
                try {
                    istruzione();
                } catch (const db::DbError& e) {
                    throw db::DbError(e.number, e.description + (SeparatoreMessaggi + archivio_).toStdString(),
                                      e.source);
                }
                eseguita = true;
            }))
            return false;
        saltata_ = !eseguita;
        return true;
    }

    bool leggi(Cifra& cifra, const std::function<Currency()>& lettura) {
        return esegui([&] { cifra = lettura(); });
    }

    // A statement of the archive was skipped: what is left of it is not read.
    bool saltata() const { return saltata_; }

private:
    Procedura& proc_;
    QString archivio_;
    bool saltata_ = false;
};

}  // namespace

Esposizione CalcolaEsposizione(db::Database& sessione, const RichiestaEsposizione& r,
                               const std::function<void(int)>& avanzamento) {
    Procedura proc("Funzione di inizializzazione Form Esposizione");
    Esposizione e;
    auto passo = [&](int valore) {
        if (avanzamento) avanzamento(valore);
    };
    const Currency zero;

    if (r.collegato) {
        SaldoGiornale& p = e.esercizioPrecedente;
        const std::optional<QString> precedente = PathEsercizioPrecedente(r.pathContabile);
        if (precedente && QFileInfo(sys::LocalPath(*precedente)).isFile()) {
            LetturaArchivio lettura(proc,
                                    "Archivio contabile dell'esercizio precedente " + NomeNelMessaggio(*precedente));
            std::unique_ptr<db::Database> archivio;
            // Only read: another workstation may be closing that year.
            if (!lettura.esegui([&] {
                    RifiutaArchivioVuoto(*precedente);
                    archivio = db::Database::open(precedente->toStdString());
                    archivio->execute("PRAGMA query_only = ON");
                }))
                return e;
            if (!lettura.saltata()) {
                if (!lettura.leggi(p.dare, [&] { return SommaGiornale(*archivio, r.cliente, "D"); })) return e;
                passo(10);
                if (!lettura.leggi(p.avere, [&] { return SommaGiornale(*archivio, r.cliente, "A"); })) return e;
                passo(20);
            }
        } else {
            p = {zero, zero};
        }
        LetturaArchivio lettura(proc, "Archivio contabile " + NomeNelMessaggio(r.pathContabile));
        SaldoGiornale& a = e.esercizioAttuale;
        if (!lettura.leggi(a.dare, [&] { return SommaGiornale(sessione, r.cliente, "D"); })) return e;
        passo(30);
        if (!lettura.leggi(a.avere, [&] { return SommaGiornale(sessione, r.cliente, "A"); })) return e;
        passo(40);
    } else {
        e.esercizioPrecedente = e.esercizioAttuale = {zero, zero};
        passo(40);
    }

    struct Gruppo {
        CompetenzePerTipo& cifre;
        Fascole quali;
        bool fatturate;
    };
    const Gruppo gruppi[] = {{e.altreFatturate, Fascole::Altre, true},
                             {e.altreNonFatturate, Fascole::Altre, false},
                             {e.correnteFatturate, Fascole::Corrente, true},
                             {e.correnteNonFatturate, Fascole::Corrente, false}};
    LetturaArchivio lettura(proc, "Archivio delle fascole " + NomeNelMessaggio(r.pathFascole));
    int avanzato = 40;
    for (const Gruppo& g : gruppi) {
        const std::pair<Cifra*, const char*> tipi[] = {
            {&g.cifre.anticipazioni, "A"}, {&g.cifre.costi, "C"}, {&g.cifre.competenze, "X"}};
        for (const auto& [cifra, tipo] : tipi) {
            const auto somma = [&] { return SommaCompetenze(sessione, r.cliente, r.npra, g.quali, g.fatturate, tipo); };
            if (!lettura.leggi(*cifra, somma)) return e;
            passo(avanzato += 10);
        }
    }
    e.completa = true;
    return e;
}

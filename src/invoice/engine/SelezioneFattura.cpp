/*
 * Builds the invoice tab's content in three calls that must run in this order.
 * EstrazioneElementiDaFatturare picks the case file's unbilled fee items by criterion, and
 * LettoreRighe turns each result row into a line. DefinizioneRigaFattura then lays out display
 * rows, adding task and job headings whose titles TitoliIntestazioni reads once each.
 * VisualizzazioneElementiDaFatturare turns those rows into grid cells, VAT and totals. During the
 * last two, LetturaUnica holds one read transaction so every statement sees one state of the
 * archive.
 */
#include "invoice/engine/SelezioneFattura.h"

#include <QHash>
#include <optional>
#include <string>
#include <variant>

#include "fees/engine/CompetenzeFascola.h"
#include "fees/engine/TestiRipetuti.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "invoice/engine/CalcoloIva.h"
#include "invoice/engine/Importi.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"

namespace {

// "0000" marks a line with no task. Its heading is "FASCOLA" plus the case number, and no title is
// read.
const QString SenzaIncarico = QStringLiteral("0000");
// "0000" marks a line with no job. Its job heading stays blank and no description is read.
const QString SenzaLavorazione = QStringLiteral("0000");

// Gives an empty string when the column yields no text.
QString testo(const db::Statement& st, int i) { return st.column(i).textOr(QString()); }


// The day of a stored text "yyyy-mm-dd" as the general date reading gives it; nothing for any
// other value, which that reading then takes.
std::optional<QDate> giornoIso(const db::Value& v) {
    const auto* t = std::get_if<std::string>(&v.raw());
    // Only texts of exactly ten characters are tried here. Any other value goes to basic::ToDate
    // in the reader.
    if (!t || t->size() != 10) return std::nullopt;
    const auto giorno = basic::IsoDayAtStart(*t);
    // Years below 100 are not taken here and are left to the general reading.
    if (!giorno || !giorno->isValid() || giorno->year() < 100) return std::nullopt;
    return giorno;
}

// Fee items into lines, each keeping the values it was read with.
class LettoreRighe {
public:
    RigaFattura riga(const db::Statement& st) {
        RigaFattura r;
        const int colonne = st.columnCount();
        r.Letti.reserve(size_t(colonne));
        // Every column value is kept in `Letti` before decoding, so the line carries the values
        // exactly as read.
        for (int i = 0; i < colonne; ++i) r.Letti.push_back(st.column(i));
        const ValoriLetti& v = r.Letti;
        r.cliente = testo(v, 0);
        r.npra = testo(v, 1);
        r.ntask = testo(v, 2);
        r.njob = testo(v, 3);
        r.elemento = testo(v, 4);
        r.descrizione = testo(v, 5);
        // The ISO text is tried first, then the general reading. If neither gives a date, `r.data`
        // keeps its default.
        if (auto giorno = giornoIso(v[6])) r.data = *giorno;
        else if (const auto letto = basic::ToDate(v[6].textOr(QString()))) r.data = *letto;
        r.importo = v[7].currencyOr();
        r.impofat = v[8].currencyOr();
        r.primanota = v[9].boolOr();
        r.darepn = testo(v, 10);
        r.averepn = testo(v, 11);
        r.idpn = testo(v, 12);
        r.fatturato = v[13].boolOr();
        r.ricavi = testo(v, 14);
        r.idfattura = testo(v, 15);
        r.spuntato = v[16].boolOr();
        r.pagamento = testo(v, 17);
        r.addebitounitario = v[18].currencyOr();
        r.fattore = testo(v, 19);
        // Marks the line as taken from a stored fee item.
        r.DaCompetenza = true;
        return r;
    }

private:
    // Every text column passes through this reader's single TestiRipetuti together with its column
    // index, and that TestiRipetuti lasts for all rows of one statement.
    QString testo(const ValoriLetti& v, int i) { return testi_.testo(v[size_t(i)], i); }

    TestiRipetuti testi_;
};

struct Istruzione {
    std::string sql;
    db::Params parametri;
};

Istruzione istruzioneDelCriterio(const RichiestaEstrazione& r) {
    // In the order of the fee item's stored values, which the lines take and keep.
    const std::string colonne = ColonneLette(FormaCompetenze(), "c");
    // DefinizioneRigaFattura opens a heading wherever ntask or njob differs from the line before.
    // This ordering keeps each task's and each job's lines together.
    const std::string ordine = " ORDER BY c.ntask, c.njob, c.elemento";
    // Every query ends with this filter, so its two parameters (client, case) always come last.
    const std::string dellaFascola = " c.cliente = ? AND c.npra = ? AND c.fatturato = 0";
    switch (r.Criterio) {
    case CriterioEstrazione::FineMese: {
        // For example, month "11" with invoice date 15/02/2024 gives 30/11/2023.
        const QDate limite = LimiteFineMese(r.Mese, r.DataFattura);
        return {"SELECT " + colonne + " FROM competenze c WHERE c.data <= ? AND" + dellaFascola + ordine,
                {limite.toString(Qt::ISODate), r.Cliente, r.Npra}};
    }
    case CriterioEstrazione::Anticipazioni:
        return {"SELECT " + colonne + " FROM competenze c JOIN elefat e ON e.codice = c.elemento WHERE e.tipo = 'A' AND" +
                    dellaFascola + ordine,
                {r.Cliente, r.Npra}};
    case CriterioEstrazione::IncaricoFinito:
        // The join's placeholders come before the WHERE clause, so client and case are bound
        // twice: first for the join, then for the filter.
        return {"SELECT " + colonne +
                    " FROM competenze c JOIN task t ON t.ntask = c.ntask AND t.cliente = ? AND t.npra = ? "
                    "AND t.stato = 0 WHERE" +
                    dellaFascola + ordine,
                {r.Cliente, r.Npra, r.Cliente, r.Npra}};
    // Covers PerOgniVoce and FascolaFinita, which was already checked as finished.
    // NessunaSelezione never gets here.
    default:
        return {"SELECT " + colonne + " FROM competenze c WHERE" + dellaFascola + ordine, {r.Cliente, r.Npra}};
    }
}

// One shared lock on the archive for all the statements of a display, which would otherwise
// each take it and give it back (and look for a journal to roll back) one by one; the
// statements then also read one state of the archive. Inside the caller's transaction there
// is nothing to do.
class LetturaUnica {
public:
    explicit LetturaUnica(db::Database& sessione) : sessione_(sessione) {
        // Inside the caller's transaction `aperta_` stays false, so the destructor never commits
        // the caller's work.
        if (sessione_.inTransaction()) return;
        try {
            sessione_.execute("BEGIN");
            aperta_ = true;
        } catch (const db::DbError&) {
            // Each statement then takes its own lock, as without this.
        }
    }
    ~LetturaUnica() {
        // Commits only a transaction this object began and that is still open. Errors are
        // swallowed so the destructor does not throw.
        if (!aperta_ || !sessione_.inTransaction()) return;
        try {
            sessione_.execute("COMMIT");
        } catch (const db::DbError&) {
        }
    }
    LetturaUnica(const LetturaUnica&) = delete;
    LetturaUnica& operator=(const LetturaUnica&) = delete;

private:
    db::Database& sessione_;
    bool aperta_ = false;
};

// Headings' texts, read once per rebuild of the rows.
class TitoliIntestazioni {
public:
    explicit TitoliIntestazioni(db::Database& sessione) : sessione_(sessione) {}

    QString incarico(const RigaFattura& r) {
        return leggi(incarichi_, r.cliente + '\n' + r.npra + '\n' + r.ntask,
                     "SELECT titolo FROM task WHERE cliente = ? AND npra = ? AND ntask = ?",
                     {r.cliente, r.npra, r.ntask});
    }
    QString lavorazione(const RigaFattura& r) {
        return leggi(lavorazioni_, r.cliente + '\n' + r.npra + '\n' + r.ntask + '\n' + r.njob,
                     "SELECT descrizione FROM job WHERE cliente = ? AND npra = ? AND ntask = ? AND njob = ?",
                     {r.cliente, r.npra, r.ntask, r.njob});
    }

private:
    QString leggi(QHash<QString, QString>& letti, const QString& chiave, const char* sql, const db::Params& p) {
        // The key joins the codes with newlines, e.g. client, case and task for a task title.
        if (const auto t = letti.constFind(chiave); t != letti.cend()) return *t;
        QString titolo;
        db::Statement st(sessione_, sql, p);
        if (st.step()) titolo = testo(st, 0);
        // A missing or empty title is cached as " ". The heading then shows a blank, and the title
        // is not read again.
        if (titolo.isEmpty()) titolo = " ";
        letti.insert(chiave, titolo);
        return titolo;
    }

    db::Database& sessione_;
    QHash<QString, QString> incarichi_;
    QHash<QString, QString> lavorazioni_;
};

}  // namespace

QString MeseDigitato(const QString& testo, const QDate& oggi) {
    const QString t = basic::Trim(testo);
    // Only digits, at most two, so "3" and "03" pass. The text is returned as typed, surrounding
    // blanks included.
    if (SoloCifre(t) && t.size() <= 2) {
        const int mese = t.toInt();
        if (mese >= 1 && mese <= 12) return testo;
    }
    // Two digits, e.g. "07" for July.
    return basic::Format(oggi, "mm");
}

QDate LimiteFineMese(const QString& mese, const QDate& dataFattura) {
    bool numero = false;
    int m = basic::Trim(mese).toInt(&numero);
    if (!numero || m < 1 || m > 12) m = dataFattura.month();
    // A month later than the invoice month belongs to the year before. With invoice date
    // 15/02/2024, month 11 gives 2023, and month 2 gives 2024 with limit 29/02/2024.
    const int anno = m > dataFattura.month() ? dataFattura.year() - 1 : dataFattura.year();
    const QDate primo(anno, m, 1);
    return primo.addDays(primo.daysInMonth() - 1);
}

EsitoEstrazione EstrazioneElementiDaFatturare(db::Database& sessione, const RichiestaEstrazione& richiesta,
                                              TabellaRigheFattura& righe) {
    // Emptied first, so every early return leaves `righe` empty.
    righe.svuota();
    if (richiesta.Criterio == CriterioEstrazione::NessunaSelezione) return EsitoEstrazione::NessunaSelezione;

    Procedura proc("Funzione di estrazione elementi da fatturare");
    if (richiesta.Criterio == CriterioEstrazione::FascolaFinita) {
        bool aperta = false;
        if (!proc.essenziale([&] {
                // A case file without a row reads as false and so counts as finished.
                aperta = sessione.scalar("SELECT stato FROM fascola WHERE cliente = ? AND npra = ?",
                                         {richiesta.Cliente, richiesta.Npra})
                             .boolOr(false);
            }))
            return EsitoEstrazione::Interrotta;
        if (aperta) return EsitoEstrazione::FascolaNonFinita;
    }

    const Istruzione istruzione = istruzioneDelCriterio(richiesta);
    TabellaRigheFattura lette;
    if (!proc.essenziale([&] {
            lette.svuota();
            // A fresh reader for each run of the step.
            LettoreRighe lettore;
            db::Statement st(sessione, istruzione.sql, istruzione.parametri);
            while (st.step()) lette.aggiungi(lettore.riga(st));
        }))
        return EsitoEstrazione::Interrotta;
    if (lette.vuota()) return EsitoEstrazione::NessunElemento;
    // Lines are gathered in a local table and moved in only when some were read. On failure or no
    // items, `righe` stays empty.
    righe = std::move(lette);
    return EsitoEstrazione::Estratte;
}

bool DefinizioneRigaFattura(db::Database& sessione, const TabellaRigheFattura& righe,
                            TabellaRigheVisualizzate& visualizzate) {
    visualizzate.svuota();
    Procedura proc("Funzione di definizione riga fattura");
    LetturaUnica lettura(sessione);
    TitoliIntestazioni titoli(sessione);
    // Nothing before the first line: its task and job always differ.
    std::optional<QString> incaricoPrecedente, lavorazionePrecedente;
    // Line indices start at 1.
    for (int i = 1; i <= righe.NumeroRighe(); ++i) {
        const RigaFattura& r = righe.riga(i);
        // An empty optional never equals a task number, so the first line always opens a task
        // heading.
        if (r.ntask != incaricoPrecedente) {
            incaricoPrecedente = r.ntask;
            // Clearing the job forces a job heading after every task heading, even when the job
            // number repeats the previous one.
            lavorazionePrecedente.reset();
            QString titolo = r.ntask == SenzaIncarico ? "FASCOLA " + r.npra : QStringLiteral(" ");
            if (r.ntask != SenzaIncarico && !proc.esegui([&] { titolo = titoli.incarico(r); })) return false;
            // A heading row points at the index of the first line beneath it.
            visualizzate.aggiungi({TipoRiga::Incarico, titolo, i});
        }
        if (r.njob != lavorazionePrecedente) {
            lavorazionePrecedente = r.njob;
            QString titolo = " ";
            if (r.njob != SenzaLavorazione && !proc.esegui([&] { titolo = titoli.lavorazione(r); })) return false;
            visualizzate.aggiungi({TipoRiga::Lavorazione, titolo, i});
        }
        visualizzate.aggiungi({TipoRiga::Elemento, QString(), i});
    }
    return true;
}

namespace {

// `davanti` then `testo`, in one allocation.
QString unito(QLatin1String davanti, const QString& testo) {
    QString t;
    t.reserve(davanti.size() + testo.size());
    t.append(davanti);
    t.append(testo);
    return t;
}

}  // namespace

QString AvvisoCodiceIva(const QString& codice) {
    return codice.isEmpty() ? QStringLiteral("  [manca il codice IVA]")
                            : "  [codice IVA " + codice + " non presente in contabilità]";
}

GrigliaFattura VisualizzazioneElementiDaFatturare(db::Database& sessione, TabellaRigheFattura& righe,
                                                  const TabellaRigheVisualizzate& visualizzate, bool ivaCee,
                                                  LettoreAliquoteIva& aliquote) {
    GrigliaFattura g;
    LetturaUnica lettura(sessione);
    bool codiciLetti = true;
    g.Righe.reserve(size_t(visualizzate.NumeroRigheVisualizzate()));
    // A row whose index is not in the table still produces empty cells, so `g.Righe` keeps one
    // entry per display row.
    for (const RigaVisualizzata& v : visualizzate) {
        CelleRigaFattura celle;
        if (righe.contiene(v.IndiceRiga)) {
            RigaFattura& r = righe.riga(v.IndiceRiga);
            switch (v.Tipo) {
            case TipoRiga::Incarico:
                celle.Codice = unito(QLatin1String("I."), r.ntask);
                celle.Descrizione = r.ntask == SenzaIncarico ? unito(QLatin1String("FASCOLA "), r.npra) : v.Testo;
                break;
            case TipoRiga::Lavorazione:
                celle.Codice = unito(QLatin1String("L."), r.njob);
                celle.Descrizione = r.ntask == SenzaIncarico ? QStringLiteral(" ") : v.Testo;
                break;
            case TipoRiga::Elemento:
                celle.Codice = unito(QLatin1String("E."), r.elemento);
                celle.Descrizione = unito(QLatin1String("     "), r.descrizione);
                celle.Importo = basic::Format(r.impofat, MascheraImportoEsteso);
                g.Totale += r.impofat;
                g.Iva += CalcoloIva(r, ivaCee, sessione, aliquote);
                // A null result means the code could not be read, and the summary is then skipped.
                // A code read but unknown to the archive gets the warning appended.
                if (const AliquotaIva* a = aliquote.lettaSenzaCopia(r.CodiceIva); !a) codiciLetti = false;
                else if (a->Sconosciuto) celle.Descrizione += AvvisoCodiceIva(a->Codice);
                break;
            }
        }
        g.Righe.push_back(std::move(celle));
    }
    // A code that could not be read has been told once: it is not asked again for the summary.
    if (codiciLetti) g.Riepilogo = CalcoloRiepilogoIva(righe, aliquote);
    // When there is a summary, its totals replace the running sums built in the loop.
    if (g.Riepilogo) {
        g.Totale = g.Riepilogo->TotaleImponibile;
        g.Iva = g.Riepilogo->TotaleIva;
    }
    g.TestoTotale = basic::Format(g.Totale, MascheraImportoEsteso);
    g.TestoIva = basic::Format(g.Iva, MascheraImportoEsteso);
    return g;
}

/*
 * Reads and writes the office's invoicing parameters in the AmbienteFascola row of the case-file
 * archive, and finds a company's folder and its financial years. FormaParametri fixes the row's
 * shape, with the key first and then the other columns. LetturaRigaParametri reads the row in that
 * shape, and ColonnaDellaRiga reaches its values by name. LetturaParametriUfficio turns those
 * values into ordered per-field statements on a ParametriFatturaRec. MemorizzaParametriFattura
 * writes the record back over the row as read, or appends a row when none was read.
 */
#include "startup/engine/ParametriFatturaArchivio.h"

#include <QDir>
#include <memory>
#include <stdexcept>

#include "accounting/engine/ArchivioContabile.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Procedura.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/system/Paths.h"

QStringList EserciziDaArchivi(const QString& cartellaDitta) {
    const QStringList nomi = QDir(sys::LocalPath(cartellaDitta))
                                 .entryList({"*.mdb"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList esercizi;
    for (const QString& nome : nomi) {
        // Characters 7 to 10: "00007_2003.mdb" gives "2003". A name of six characters or fewer
        // gives "" and is skipped; the match with "filc" is exact.
        const QString anno = nome.mid(6, 4);
        if (anno.isEmpty() || anno == "filc" || esercizi.contains(anno)) continue;
        esercizi << anno;
    }
    return esercizi;
}

bool CartellaDitta(Procedura& proc, const QString& pathDitte, const QString& acronimo,
                   std::optional<QString>& cartella) {
    std::optional<DittaContabile> ditta;
    if (!proc.esegui([&] { ditta = LeggiDitta(pathDitte, acronimo); })) return false;
    // When the list has no such company, `cartella` is left as the caller passed it.
    if (ditta) cartella = ditta->cartella;
    return true;
}

const FormaRiga& FormaParametri() {
    // Built once, on the first call. The order of `altre` is the order ColonnaDellaRiga indexes
    // by.
    static const FormaRiga forma{
        "AmbienteFascola",
        {"rowid"},
        {"DettaglioFascola", "registrazione", "ditta", "Esercizio", "registroiva", "numerazioneautomatica", "Bollo",
         "importobollo", "sogliabollo", "criteriobollo", "ritenutaacconto", "ritaccperc", "rapercimponibile",
         "criteriora", "altreritenute", "altreritperc", "altreritpercimponibile", "altreritcriterio", "altrerittesto",
         "memorizzafattura", "anteprimastampa", "RigaTestata1", "RigaTestata2", "RigaTestata3", "RigaTestata4",
         "RigaTestata5", "RigaTestata6"}};
    return forma;
}

RigaParametri LetturaRigaParametri(db::Database& archivio) {
    db::Statement st(archivio,
                     "SELECT " + ColonneLette(FormaParametri()) + " FROM AmbienteFascola ORDER BY rowid LIMIT 1");
    // An empty table gives nullopt. When there are several rows, only the one with the lowest
    // rowid is read.
    if (!st.step()) return std::nullopt;
    ValoriLetti riga;
    for (int i = 0; i < st.columnCount(); ++i) riga.push_back(st.column(i));
    return riga;
}

ColonnaParametri ColonnaDellaRiga(const ValoriLetti& riga) {
    // The row is captured by copy, so the accessor outlives the caller's row. A name is found at
    // the key's count plus its place among the others: "esercizio" matches "Esercizio", third
    // after the key, so riga.at(4). A name not in the shape throws logic_error.
    return [riga](const char* colonna) {
        const FormaRiga& forma = FormaParametri();
        const QString nome = QString::fromLatin1(colonna);
        for (size_t i = 0; i < forma.altre.size(); ++i)
            if (nome.compare(QString::fromStdString(forma.altre[i]), Qt::CaseInsensitive) == 0)
                return riga.at(forma.chiave.size() + i);
        throw std::logic_error(std::string("the parameters row holds no column ") + colonna);
    };
}

std::vector<std::function<void()>> LetturaParametriUfficio(const ColonnaParametri& campo, bool collegato,
                                                           ParametriFatturaRec& p,
                                                           const std::function<void()>& dopoNumerazione) {
    // `contabili` is shared by every copy of the steps. The first step sets it and the later ones
    // read it, so the steps must run in order and none may run before the first.
    auto testo = [campo](const char* colonna, const QString& seNull) { return campo(colonna).textOr(seNull); };
    auto contabili = std::make_shared<bool>(false);
    std::vector<std::function<void()>> passi = {
        [=] { *contabili = collegato && !campo("esercizio").isNull() && !campo("registroiva").isNull(); },
        [=, &p] {
            // The lambda reads the column only when `contabili` holds; an unlinked office never
            // reads it.
            p.DettaglioFascola =
                DettaglioFascolaInVigore(*contabili, [&] { return campo("dettagliofascola").toBool(); });
        },
        [=, &p] { p.Registrazione = *contabili ? campo("registrazione").toBool() : false; },
        [=, &p] { p.Ditta = *contabili ? campo("ditta").toText<QString>() : QString(); },
        [=, &p] { p.Esercizio = *contabili ? campo("esercizio").toText<QString>() : QString(); },
        [=, &p] { p.RegistroIva = *contabili ? campo("registroiva").toText<QString>() : QString(); },
        [=, &p] { p.NumerazioneAutomatica = campo("numerazioneautomatica").toBool(); },
    };
    // Slotted right after the numbering step, before stamp duty, so it runs in that place.
    if (dopoNumerazione) passi.push_back(dopoNumerazione);
    const std::vector<std::function<void()>> resto = {
        [=, &p] { p.Bollo = campo("bollo").toBool(); },
        [=, &p] { p.ImportoBollo = testo("importobollo", ""); },
        [=, &p] { p.SogliaBollo = testo("sogliabollo", ""); },
        [=, &p] { p.CriterioBollo = testo("criteriobollo", "4"); },
        [=, &p] { p.RitenutaAcconto = campo("ritenutaacconto").toBool(); },
        [=, &p] { p.RitAccPerc = testo("ritaccperc", "20"); },
        [=, &p] { p.RAPercImponibile = testo("rapercimponibile", "100"); },
        [=, &p] { p.CriterioRA = testo("criteriora", "3"); },
        [=, &p] { p.AltreRitenute = campo("altreritenute").toBool(); },
        [=, &p] { p.AltreRitPerc = testo("altreritperc", "20"); },
        [=, &p] { p.AltreRitPercImponibile = testo("altreritpercimponibile", "100"); },
        [=, &p] { p.AltreRitCriterio = testo("altreritcriterio", "3"); },
        [=, &p] { p.AltreRitTesto = testo("altrerittesto", ""); },
        [=, &p] { p.MemorizzaFattura = campo("memorizzafattura").toBool(); },
        [=, &p] { p.AnteprimaStampa = campo("anteprimastampa").toBool(); },
        [=, &p] { p.RigaTestata1 = testo("rigatestata1", ""); },
        [=, &p] { p.RigaTestata2 = testo("rigatestata2", ""); },
        [=, &p] { p.RigaTestata3 = testo("rigatestata3", ""); },
        [=, &p] { p.RigaTestata4 = testo("rigatestata4", ""); },
        [=, &p] { p.RigaTestata5 = testo("rigatestata5", ""); },
        [=, &p] { p.RigaTestata6 = testo("rigatestata6", ""); },
    };
    passi.insert(passi.end(), resto.begin(), resto.end());
    return passi;
}

bool DettaglioFascolaInVigore(bool contabili, const std::function<bool()>& scelta) {
    // `scelta` is called only when `contabili` is true; otherwise the result is true without
    // asking.
    return contabili ? scelta() : true;
}

bool MemorizzaParametriFattura(db::Database& archivio, Procedura& proc, RigaParametri& letta,
                               const ParametriFatturaRec& p) {
    // The column names are spelt as in FormaParametri, so the update and the append address the
    // same columns the read uses.
    const Campi colonne = {
        {"DettaglioFascola", p.DettaglioFascola},
        {"registrazione", p.Registrazione},
        {"ditta", p.Ditta},
        {"Esercizio", p.Esercizio},
        {"registroiva", p.RegistroIva},
        {"numerazioneautomatica", p.NumerazioneAutomatica},
        {"Bollo", p.Bollo},
        {"importobollo", p.ImportoBollo.testo()},
        {"sogliabollo", p.SogliaBollo.testo()},
        {"criteriobollo", p.CriterioBollo},
        {"ritenutaacconto", p.RitenutaAcconto},
        {"ritaccperc", p.RitAccPerc.testo()},
        {"rapercimponibile", p.RAPercImponibile.testo()},
        {"criteriora", p.CriterioRA},
        {"altreritenute", p.AltreRitenute},
        {"altreritperc", p.AltreRitPerc.testo()},
        {"altreritpercimponibile", p.AltreRitPercImponibile.testo()},
        {"altreritcriterio", p.AltreRitCriterio},
        {"altrerittesto", p.AltreRitTesto},
        {"memorizzafattura", p.MemorizzaFattura},
        {"anteprimastampa", p.AnteprimaStampa},
        {"RigaTestata1", p.RigaTestata1},
        {"RigaTestata2", p.RigaTestata2},
        {"RigaTestata3", p.RigaTestata3},
        {"RigaTestata4", p.RigaTestata4},
        {"RigaTestata5", p.RigaTestata5},
        {"RigaTestata6", p.RigaTestata6},
    };
    return proc.essenziale([&] {
        db::Transaction scrittura(archivio);
        // The update works on a copy, so `letta` changes only after the commit. A conflict thrown
        // by AggiornaRigaLetta leaves `letta` as the dialog read it.
        if (letta) {
            ValoriLetti letti = *letta;
            AggiornaRigaLetta(archivio, FormaParametri(), letti, colonne);
            scrittura.commit();
            letta = std::move(letti);
            return;
        }
        // The dialog showed no stored parameters: a row stored since is another workstation's.
        if (LetturaRigaParametri(archivio)) throw db::err::dataChanged();
        const std::unique_ptr<db::Recordset> nuova = archivio.openForAppend("AmbienteFascola");
        nuova->AddNew();
        // The notes are not among `colonne`, so a new row gets them empty here.
        for (const char* nota : {"nota1", "nota2", "nota3", "nota4"}) nuova->setField(nota, std::string());
        for (const auto& [colonna, valore] : colonne) nuova->setField(colonna, valore);
        nuova->Update();
        // Read back inside the transaction, before the commit, so that `letta` holds the row as
        // stored, rowid included.
        RigaParametri scritta = LetturaRigaParametri(archivio);
        scrittura.commit();
        letta = std::move(scritta);
    });
}

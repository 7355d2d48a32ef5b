/*
 * Writes the print database behind the catalogue's printed list. It opens or creates the file and
 * makes sure both tables match the definitions here. It then empties them and writes the title row
 * plus one Dati row per element, read from the case-file archive in code order. All of this
 * happens in one transaction on the print file. The helpers fix the column widths and join each
 * code with its description.
 */
#include "fees/engine/StampaElefat.h"

#include <QFileInfo>
#include <memory>

#include "fees/engine/CalcoloCompetenza.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/Paths.h"

namespace {

// The mask of the prices on the list.
const QString MascheraPrezzo = QStringLiteral("###,###,##0.00");
// The widths of the Dati text columns. Each value written is cut to its column's width.
constexpr int LarghezzaIva = 40;
constexpr int LarghezzaRicavi = 50;
constexpr int LarghezzaDescrizione = 50;
constexpr int LarghezzaDescrizioneConto = 30;

const db::Table& TabellaDati() {
    // Built once on first use. Its generated SQL is compared with the stored table, so changing
    // any column here makes existing files rebuild their table at the next print.
    static const db::Table t{"Dati",
                             {db::counter("id"), db::text("codice", 3), db::text("descrizione", LarghezzaDescrizione),
                              db::text("tipo", 1), db::text("iva", LarghezzaIva), db::text("ivacee", LarghezzaIva),
                              db::text("importo", LarghezzaImportoAmmesso(MascheraPrezzo)),
                              db::text("ricavi", LarghezzaRicavi)},
                             {}};
    return t;
}

const db::Table& TabellaTitolo() {
    static const db::Table t{
        "titolo", {db::text("titolo", 80), db::text("Nome", 50), db::text("ditta", 50), db::text("esercizio", 4)}, {}};
    return t;
}

std::unique_ptr<db::Database> ApriOCrea(const QString& path) {
    // An existing file is reused; otherwise a new one is created.
    if (QFileInfo(sys::LocalPath(path)).isFile()) return db::Database::open(path.toStdString());
    return db::Database::create(path.toStdString());
}

// Code, " - " and description, as the list shows a coded value.
QString CodiceEDescrizione(const QString& codice, const QString& descrizione, int larghezza) {
    // The cut comes after joining. A code "22" with a 40-character description keeps only its
    // first 40 characters, " - " included.
    return basic::Left(codice + " - " + descrizione, larghezza);
}

}  // namespace

int ScriviArchivioStampaElefat(db::Database& archivio, const ArchivioStampaElefat& stampa) {
    std::unique_ptr<db::Database> file = ApriOCrea(stampa.path);
    db::Transaction scrittura(*file);
    // A file left without its tables (a first print that stopped half way) gets them now; a
    // table made otherwise (by an earlier version, a price column too narrow for the prices the
    // catalogue takes) is made again: every print empties it anyway.
    for (const db::Table* t : {&TabellaDati(), &TabellaTitolo()}) {
        const std::string definizione = db::createTableSql(*t);
        // NOCASE finds the table whatever the case of its stored name. The stored SQL must still
        // equal the generated text exactly, or the table is rebuilt.
        const db::Value fatta = file->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                             {t->name});
        if (!fatta.isNull() && fatta.toText() == definizione) continue;
        // Dropped inside the same transaction, so a failure also restores the old table.
        if (!fatta.isNull()) file->execute("DROP TABLE \"" + t->name + "\"");
        file->execute(definizione);
    }
    file->execute("DELETE FROM Dati");
    file->execute("DELETE FROM titolo");
    file->execute("INSERT INTO titolo (titolo, Nome, ditta, esercizio) VALUES (?, ?, ?, ?)",
                  {TitoloStampaElefat, basic::Left(stampa.nome, 50), QString(), QStringLiteral(" ")});

    // The descriptions come with the elements in one read of the catalogue.
    const std::string descrizioni =
        stampa.collegato
            ? ", (SELECT descrizione FROM ivacodici WHERE codice = e.iva LIMIT 1)"
              ", (SELECT descrizione FROM ivacodici WHERE codice = e.ivacee LIMIT 1)"
              ", (SELECT descrizione FROM pianodeiconti WHERE codice = e.contofat LIMIT 1)"
            : ", NULL, NULL, NULL";
    // Columns 7 to 9 are the looked-up descriptions, NULL when not linked. The order by code gives
    // `id` its numbering.
    db::Statement elementi(archivio, "SELECT e.codice, e.descrizione, e.tipo, e.importo, e.iva, e.ivacee, e.contofat" +
                                         descrizioni + " FROM elefat e ORDER BY e.codice");
    db::Statement riga(*file, "INSERT INTO Dati (codice, descrizione, tipo, importo, iva, ivacee, ricavi) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)");
    int scritti = 0;
    while (elementi.step()) {
        // A NULL column reads as an empty text, so an unknown code still yields "code - ".
        auto testo = [&](int i) { return elementi.column(i).textOr(QString()); };
        const QString importo = basic::Format(elementi.column(3).currencyOr(), MascheraPrezzo);
        // The account description is cut to 30 characters before joining, and the joined text is
        // then cut to 50.
        riga.execute({testo(0), basic::Left(testo(1), LarghezzaDescrizione), basic::Left(testo(2), 1), importo,
                      CodiceEDescrizione(testo(4), testo(7), LarghezzaIva),
                      CodiceEDescrizione(testo(5), testo(8), LarghezzaIva),
                      CodiceEDescrizione(testo(6), basic::Left(testo(9), LarghezzaDescrizioneConto), LarghezzaRicavi)});
        ++scritti;
    }
    scrittura.commit();
    return scritti;
}

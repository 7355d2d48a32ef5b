/*
 * Builds SQL conditions that find a row by its key and by its other columns as read, binding the
 * ValoriLetti to numbered parameters. These conditions serve to check, update or delete such a
 * row. A write that touches no row is turned into recordDeleted or dataChanged by asking where the
 * row stands now. Each write runs under its own db::Transaction, and commit is reached only when a
 * row was written.
 */
#include "foundation/engine/RigaLetta.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/DbError.h"

namespace {

// The values read are bound in FormaRiga order from parameter `primo` on, each column naming
// its own parameter. The key compared as the table compares it:
std::string chiaveUguale(const FormaRiga& forma, size_t primo = 1) {
    std::string testo;
    for (size_t i = 0; i < forma.chiave.size(); ++i)
        testo += (i ? " AND " : "") + forma.chiave[i] + " = ?" + std::to_string(primo + i);
    return testo;
}

// The other columns exactly, Null included, so that a change of case or from empty to Null
// counts as a change; but those `senza` names.
std::string altreComeLette(const FormaRiga& forma, size_t primo = 1, const std::vector<std::string>& senza = {}) {
    std::string testo;
    for (size_t i = 0; i < forma.altre.size(); ++i) {
        if (std::find(senza.begin(), senza.end(), forma.altre[i]) != senza.end()) continue;
        // The parameter number follows the column's place in `altre`, not its place among the
        // columns kept. So a column left out by `senza` leaves a gap instead of shifting the later
        // ones. With two key columns and primo 1, the third other column is always ?5. IS makes
        // Null equal to Null.
        testo += (testo.empty() ? "" : " AND ") + forma.altre[i] + " IS ?" +
                 std::to_string(primo + forma.chiave.size() + i) + " COLLATE BINARY";
    }
    return testo;
}

std::string condizione(const FormaRiga& forma, size_t primo) {
    // With no other columns only the key is compared.
    return forma.altre.empty() ? chiaveUguale(forma, primo)
                               : chiaveUguale(forma, primo) + " AND " + altreComeLette(forma, primo);
}

void controllaForma(const FormaRiga& forma, const ValoriLetti& letti) {
    // Catches an empty ValoriLetti, a row never read from the archive, before any SQL runs.
    if (letti.size() != forma.chiave.size() + forma.altre.size())
        throw std::logic_error("a row of " + forma.tabella + " written back without the values it was read with");
}

// Nothing was written: tells the user why.
[[noreturn]] void conflitto(db::Database& archivio, const FormaRiga& forma, const ValoriLetti& letti) {
    // A second query tells a deleted row from a changed one.
    if (StatoDellaRigaLetta(archivio, forma, letti) == StatoRigaLetta::Cancellata) throw db::err::recordDeleted();
    throw db::err::dataChanged();
}

}  // namespace

std::string ColonneLette(const FormaRiga& forma, const std::string& alias) {
    std::string colonne;
    for (const auto* parte : {&forma.chiave, &forma.altre})
        for (const std::string& c : *parte) colonne += (colonne.empty() ? "" : ", ") + (alias.empty() ? c : alias + "." + c);
    return colonne;
}

ConfrontoRigheLette::ConfrontoRigheLette(db::Database& archivio, const FormaRiga& forma,
                                         const std::vector<std::string>& senza)
    : archivio_(archivio), forma_(forma) {
    const std::string altre = altreComeLette(forma, 1, senza);
    // With nothing left to compare the select gives 1. When no row has the key the scalar is Null.
    sql_ = "SELECT " + (altre.empty() ? std::string("1") : "(" + altre + ")") + " FROM " + forma.tabella + " WHERE " +
           chiaveUguale(forma);
}

StatoRigaLetta ConfrontoRigheLette::stato(const ValoriLetti& letti) const {
    controllaForma(forma_, letti);
    const db::Value uguale = archivio_.scalar(sql_, letti);
    if (uguale.isNull()) return StatoRigaLetta::Cancellata;
    // A 0 means some compared column differs from what was read.
    return uguale.toInt() != 0 ? StatoRigaLetta::ComeLetta : StatoRigaLetta::Cambiata;
}

StatoRigaLetta StatoDellaRigaLetta(db::Database& archivio, const FormaRiga& forma, const ValoriLetti& letti) {
    return ConfrontoRigheLette(archivio, forma).stato(letti);
}

void AggiornaRigaLetta(db::Database& archivio, const FormaRiga& forma, ValoriLetti& letti, const Campi& nuovi) {
    controllaForma(forma, letti);
    std::string assegna;
    db::Params parametri;
    for (const auto& [colonna, valore] : nuovi) {
        assegna += (assegna.empty() ? "" : ", ") + colonna + " = ?";
        parametri.push_back(valore);
    }
    // Parameters go SET values first, then the values read, so the condition's numbering starts
    // after the new values. With two columns in `nuovi`, the key starts at ?3.
    parametri.insert(parametri.end(), letti.begin(), letti.end());

    db::Transaction scrittura(archivio);
    const std::string dove = condizione(forma, nuovi.size() + 1);
    if (archivio.execute("UPDATE " + forma.tabella + " SET " + assegna + " WHERE " + dove, parametri) == 0)
        conflitto(archivio, forma, letti);
    // Read back as stored: the column's type may have turned a value into another form.
    ValoriLetti nuoviLetti;
    {
        // Found again by the key alone, whose values are the first ones in `letti`.
        db::Statement riletta(archivio,
                              "SELECT " + ColonneLette(forma) + " FROM " + forma.tabella + " WHERE " +
                                  chiaveUguale(forma),
                              db::Params(letti.begin(), letti.begin() + long(forma.chiave.size())));
        // When no row comes back, `letti` ends up empty.
        if (riletta.step())
            for (int i = 0; i < riletta.columnCount(); ++i) nuoviLetti.push_back(riletta.column(i));
    }
    scrittura.commit();
    // `letti` is replaced only after the commit, so when anything throws it still holds the values
    // as read.
    letti = std::move(nuoviLetti);
}

void CancellaRigaLetta(db::Database& archivio, const FormaRiga& forma, const ValoriLetti& letti) {
    controllaForma(forma, letti);
    db::Transaction scrittura(archivio);
    // Parameters start at ?1 because the condition is the only placeholder user in a DELETE.
    if (archivio.execute("DELETE FROM " + forma.tabella + " WHERE " + condizione(forma, 1), letti) == 0)
        conflitto(archivio, forma, letti);
    scrittura.commit();
}

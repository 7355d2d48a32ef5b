#include "foundation/engine/RigaLetta.h"

#include <stdexcept>

#include "platform/db/DbError.h"

namespace {

std::string elenco(const std::vector<std::string>& colonne, const std::string& dopo, const std::string& tra) {
    std::string testo;
    for (const std::string& c : colonne) testo += (testo.empty() ? "" : tra) + c + dopo;
    return testo;
}

// The key compared as the table compares it.
std::string chiaveUguale(const FormaRiga& forma) { return elenco(forma.chiave, " = ?", " AND "); }

// The other columns exactly, Null included, so that a change of case or from empty to Null
// counts as a change.
std::string altreComeLette(const FormaRiga& forma) { return elenco(forma.altre, " IS ? COLLATE BINARY", " AND "); }

std::string condizione(const FormaRiga& forma) {
    return forma.altre.empty() ? chiaveUguale(forma) : chiaveUguale(forma) + " AND " + altreComeLette(forma);
}

void controllaForma(const FormaRiga& forma, const ValoriLetti& letti) {
    if (letti.size() != forma.chiave.size() + forma.altre.size())
        throw std::logic_error("a row of " + forma.tabella + " written back without the values it was read with");
}

// Nothing was written: tells the user why.
[[noreturn]] void conflitto(db::Database& archivio, const FormaRiga& forma, const ValoriLetti& letti) {
    if (StatoDellaRigaLetta(archivio, forma, letti) == StatoRigaLetta::Cancellata) throw db::err::recordDeleted();
    throw db::err::dataChanged();
}

}  // namespace

std::string ColonneLette(const FormaRiga& forma) {
    std::string colonne = elenco(forma.chiave, "", ", ");
    for (const std::string& c : forma.altre) colonne += ", " + c;
    return colonne;
}

StatoRigaLetta StatoDellaRigaLetta(db::Database& archivio, const FormaRiga& forma, const ValoriLetti& letti) {
    controllaForma(forma, letti);
    const auto altre = letti.begin() + long(forma.chiave.size());
    db::Params parametri(altre, letti.end());
    parametri.insert(parametri.end(), letti.begin(), altre);
    const std::string comeLetta = forma.altre.empty() ? "1" : "(" + altreComeLette(forma) + ")";
    const db::Value uguale =
        archivio.scalar("SELECT " + comeLetta + " FROM " + forma.tabella + " WHERE " + chiaveUguale(forma), parametri);
    if (uguale.isNull()) return StatoRigaLetta::Cancellata;
    return uguale.toInt() != 0 ? StatoRigaLetta::ComeLetta : StatoRigaLetta::Cambiata;
}

void AggiornaRigaLetta(db::Database& archivio, const FormaRiga& forma, ValoriLetti& letti, const Campi& nuovi) {
    controllaForma(forma, letti);
    std::string assegna;
    db::Params parametri;
    for (const auto& [colonna, valore] : nuovi) {
        assegna += (assegna.empty() ? "" : ", ") + colonna + " = ?";
        parametri.push_back(valore);
    }
    parametri.insert(parametri.end(), letti.begin(), letti.end());

    db::Transaction scrittura(archivio);
    if (archivio.execute("UPDATE " + forma.tabella + " SET " + assegna + " WHERE " + condizione(forma), parametri) ==
        0)
        conflitto(archivio, forma, letti);
    // Read back as stored: the column's type may have turned a value into another form.
    ValoriLetti nuoviLetti;
    {
        db::Statement riletta(archivio,
                              "SELECT " + ColonneLette(forma) + " FROM " + forma.tabella + " WHERE " +
                                  chiaveUguale(forma),
                              db::Params(letti.begin(), letti.begin() + long(forma.chiave.size())));
        if (riletta.step())
            for (int i = 0; i < riletta.columnCount(); ++i) nuoviLetti.push_back(riletta.column(i));
    }
    scrittura.commit();
    letti = std::move(nuoviLetti);
}

void CancellaRigaLetta(db::Database& archivio, const FormaRiga& forma, const ValoriLetti& letti) {
    controllaForma(forma, letti);
    db::Transaction scrittura(archivio);
    if (archivio.execute("DELETE FROM " + forma.tabella + " WHERE " + condizione(forma), letti) == 0)
        conflitto(archivio, forma, letti);
    scrittura.commit();
}

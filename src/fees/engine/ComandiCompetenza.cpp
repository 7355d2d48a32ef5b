/*
 * Carries out the three writes on a single fee item, each inside ScritturaInTransazione so that
 * its checks and its write see the same state. The closure returns nullopt to commit as
 * Registrata, or an EsitoCompetenza that ends it early. An addition checks the case file, the
 * element and the key, then builds an INSERT from the columns ValoriDaScrivere gives. A correction
 * or deletion reads the row again, refuses invoiced or posted items, and passes the row as shown
 * to AggiornaRigaLetta or CancellaRigaLetta.
 */
#include "fees/engine/ComandiCompetenza.h"

#include <functional>
#include <optional>

#include "casefiles/engine/Appartenenza.h"
#include "fees/engine/ElementiDaFatturare.h"
#include "foundation/engine/ScritturaInTransazione.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace {

// Every non-key column is listed, so a correction overwrites all of them, including those
// ValoriDaScrivere leaves at their defaults for the element's kind.
Campi campiDaScrivere(const Competenza& v) {
    return {{"descrizione", v.descrizione},
            {"data", v.data.toString(Qt::ISODate)},
            {"importo", v.importo},
            {"impofat", v.impofat},
            {"primanota", v.primanota},
            {"darepn", v.darepn},
            {"averepn", v.averepn},
            {"idpn", v.idpn},
            {"fatturato", v.fatturato},
            {"ricavi", v.ricavi},
            {"idfattura", v.idfattura},
            {"spuntato", v.spuntato},
            {"pagamento", v.pagamento},
            {"addebitounitario", v.addebitounitario},
            {"fattore", v.fattore}};
}

// The row the user was shown when it has that key, else the row as it stands now.
ValoriLetti comeLetta(const ChiaveCompetenza& chiave, const CompetenzaLetta* letta, const CompetenzaLetta& ora) {
    // A shown row with a different key is ignored. The current row then serves as its own expected
    // value, so a change made elsewhere cannot be caught.
    return letta && letta->chiave() == chiave ? letta->letti : ora.letti;
}

// Whether the fee item as it stands now may be changed; the invoiced mark counts before the
// posted one.
std::optional<EsitoCompetenza> bloccata(const std::optional<CompetenzaLetta>& ora) {
    // With no row now, correction and deletion report NonDefinita; this also keeps the callers
    // from dereferencing an empty `ora`.
    if (!ora) return EsitoCompetenza::NonDefinita;
    if (ora->fatturato) return EsitoCompetenza::Fatturata;
    if (ora->primanota) return EsitoCompetenza::Contabilizzata;
    return std::nullopt;
}

// A write of a fee item: all of it or nothing, NonRegistrata when the handler's answer left it.
EsitoCompetenza inTransazione(db::Database& sessione, const QString& descrizione,
                              const std::function<std::optional<EsitoCompetenza>()>& scrittura) {
    return ScritturaInTransazione(sessione, descrizione, EsitoCompetenza::Registrata, EsitoCompetenza::NonRegistrata,
                                  scrittura);
}

}  // namespace

QString MessaggioDuplicata(const QString& elemento) {
    return "l'elemento " + elemento + " è già stato inserito nella fascola per questo Incarico - lavorazione";
}

EsitoCompetenza AggiungiCompetenza(db::Database& sessione, const ChiaveCompetenza& k, const CampiCompetenza& campi,
                                   const DettaglioCompetenzaRec& dettaglio, const ElementoDaFatturare* mostrato) {
    return inTransazione(sessione, "Funzione di aggiunta di un elemento in fascola",
                         [&]() -> std::optional<EsitoCompetenza> {
        // Done inside the transaction, so a case file, task or job deleted elsewhere fails here
        // before anything is inserted.
        VerificaAppartenenza(sessione, k.cliente, k.npra, k.ntask, k.njob);
        const std::optional<ElementoDaFatturare> elemento =
            ElementoDellaVoce(sessione, k.elemento, mostrato, ScopoVoce::Aggiunta).Elemento;
        if (!elemento) return EsitoCompetenza::ElementoAssente;
        // This read catches a row that is already committed; the DuplicateKey catch below covers
        // one inserted between this read and the INSERT.
        if (LeggiCompetenza(sessione, k)) return EsitoCompetenza::Duplicata;
        std::string colonne = "cliente, npra, ntask, njob, elemento";
        db::Params valori{k.cliente, k.npra, k.ntask, k.njob, k.elemento};
        // Key columns first, then the fields in campiDaScrivere order; names and values are
        // appended together so that each placeholder matches its value.
        for (const auto& [colonna, valore] : campiDaScrivere(ValoriDaScrivere(*elemento, campi, dettaglio))) {
            colonne += ", " + colonna;
            valori.push_back(valore);
        }
        std::string marche;
        // One "?" per value: 5 key values plus 15 fields give 20 placeholders.
        for (size_t i = 0; i < valori.size(); ++i) marche += i ? ", ?" : "?";
        try {
            sessione.execute("INSERT INTO competenze (" + colonne + ") VALUES (" + marche + ")", valori);
        } catch (const db::DbError& errore) {
            // Another workstation got in first; its row stands.
            if (errore.number != db::err::DuplicateKey) throw;
            return EsitoCompetenza::Duplicata;
        }
        return std::nullopt;
    });
}

EsitoCompetenza CorreggiCompetenza(db::Database& sessione, const ChiaveCompetenza& k, const CampiCompetenza& campi,
                                   const DettaglioCompetenzaRec& dettaglio, const CompetenzaLetta* letta,
                                   const ElementoDaFatturare* mostrato) {
    return inTransazione(sessione, "Funzione di correzione elemento in fascola",
                         [&]() -> std::optional<EsitoCompetenza> {
        // Read again inside the transaction, so the invoiced and posted marks tested are the
        // current ones, not those the user was shown.
        const std::optional<CompetenzaLetta> ora = LeggiCompetenza(sessione, k);
        if (const auto no = bloccata(ora)) return no;
        const std::optional<ElementoDaFatturare> elemento =
            ElementoDellaVoce(sessione, k.elemento, mostrato, ScopoVoce::Correzione).Elemento;
        if (!elemento) return EsitoCompetenza::ElementoAssente;
        // This row, the one shown when its key matches, is what AggiornaRigaLetta compares against
        // before writing.
        ValoriLetti letti = comeLetta(k, letta, *ora);
        AggiornaRigaLetta(sessione, FormaCompetenze(), letti,
                          campiDaScrivere(ValoriDaScrivere(*elemento, campi, dettaglio)));
        return std::nullopt;
    });
}

EsitoCompetenza CancellaCompetenza(db::Database& sessione, const ChiaveCompetenza& k, const CompetenzaLetta* letta) {
    return inTransazione(sessione, "Funzione di cancellazione di un elemento in fascola",
                         [&]() -> std::optional<EsitoCompetenza> {
        const std::optional<CompetenzaLetta> ora = LeggiCompetenza(sessione, k);
        if (const auto no = bloccata(ora)) return no;
        // As with the correction, the delete matches the row as read, so a row changed elsewhere
        // since it was shown stays in place.
        CancellaRigaLetta(sessione, FormaCompetenze(), comeLetta(k, letta, *ora));
        return std::nullopt;
    });
}

/*
 * Checks a candidate row before the form adds it to the fixed-item list or to the price list, and
 * turns typed values and stored codes into what the rows and grids hold. Each check stops at its
 * first refusal. It returns a RifiutoRiga that names the field to correct, after looking the
 * element up in the elefat table of the archive passed in. The price-list check also reads the
 * price through PrezzoListino and the payment through LetturaPagamentoDigitato. The duplicate test
 * and the removals share two templates that match rows on their elemento field, so they serve both
 * row types.
 */
#include "clients/engine/ParametriClienteListe.h"

#include <algorithm>

#include "accounting/engine/PagamentoDigitato.h"
#include "fees/engine/CalcoloCompetenza.h"
#include "foundation/engine/ElencoCombo.h"
#include "foundation/engine/Generale.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"

namespace {

// Both checks use these two texts, so a duplicate or an unknown code reads the same in either
// list.
const QString GiaInLista = QStringLiteral("L'elemento inserito risulta già definito nella lista");
const QString NonInArchivio = QStringLiteral("Il codice elemento inserito non risulta definito negli archivi");

// The kind of a catalogue element; nothing when the catalogue does not hold it.
std::optional<QString> tipoElemento(db::Database& archivio, const QString& elemento) {
    // The code is bound as the one parameter. Only the first row the query returns is read, so a
    // code held twice gives the kind of that row.
    db::Statement st(archivio, "SELECT tipo FROM elefat WHERE codice = ?", {elemento});
    if (!st.step()) return std::nullopt;
    // A row whose kind is null still counts as found and gives an empty string. The callers refuse
    // only a missing row or the kind "A".
    return st.column(0).textOr(QString());
}

template <class Riga>
bool inLista(const std::vector<Riga>& lista, const QString& elemento) {
    // An exact, case-sensitive QString comparison; an empty list gives false.
    return std::any_of(lista.begin(), lista.end(), [&](const Riga& r) { return r.elemento == elemento; });
}

template <class Riga>
bool togli(std::vector<Riga>& lista, const QString& elemento) {
    const auto trovato =
        std::find_if(lista.begin(), lista.end(), [&](const Riga& r) { return r.elemento == elemento; });
    // Only the first match is erased; a later row with the same code stays.
    if (trovato == lista.end()) return false;
    lista.erase(trovato);
    return true;
}

}  // namespace

std::optional<RifiutoRiga> VerificaElementiFissi(db::Database& archivio, const std::vector<ElementoFisso>& fissi,
                                                 const QString& elemento, const QString& applica) {
    // The room test runs before all others. A full list therefore refuses even a duplicate or an
    // unknown code with this message, on the default Elemento field.
    if (int(fissi.size()) >= MassimoElementiFissi)
        return RifiutoRiga{"Si possono definire solo 8 elementi a fatturazione fissa"};
    if (inLista(fissi, elemento)) return RifiutoRiga{GiaInLista};
    // The catalogue is queried only once the duplicate test has passed.
    const std::optional<QString> tipo = tipoElemento(archivio, elemento);
    if (!tipo) return RifiutoRiga{NonInArchivio};
    if (*tipo == "A") return RifiutoRiga{"Non è possibile dichiarare come elemento fisso una anticipazione"};
    // This is the only refusal here that points at the occasion options rather than the element.
    if (applica.isEmpty())
        return RifiutoRiga{"definire il tipo di addebito che deve essere applicato per l'elemento",
                           RifiutoRiga::Applicazione};
    return std::nullopt;
}

std::optional<RifiutoRiga> VerificaElementiListino(db::Database& archivio, const std::vector<RigaListino>& listino,
                                                   const QString& elemento, const QString& prezzo,
                                                   const QString& pagamento, bool collegato) {
    // Here an empty element is refused before any query. The fixed-item check instead lets it
    // reach the catalogue look-up.
    if (elemento.isEmpty()) return RifiutoRiga{"L'elemento indicato non risulta in archivio"};
    if (inLista(listino, elemento)) return RifiutoRiga{GiaInLista};
    const std::optional<QString> tipo = tipoElemento(archivio, elemento);
    if (!tipo) return RifiutoRiga{NonInArchivio};
    if (*tipo == "A") return RifiutoRiga{"Non è possibile dichiarare un listino particolare per una anticipazione"};
    // The price is checked only after the element passes, so an element error is reported even
    // when the price is wrong too.
    const std::optional<Currency> prezzoLetto = PrezzoListino(prezzo);
    if (!prezzoLetto)
        return RifiutoRiga{"Definire correttamente il prezzo di listino da applicare", RifiutoRiga::Prezzo};
    // A text that reads as a number but lies outside what an amount box takes is still refused, on
    // the price field.
    if (!ImportoAmmesso(*prezzoLetto)) return RifiutoRiga{MessaggioImportoFuoriMisura, RifiutoRiga::Prezzo};
    // Whether the payment is valid depends on the link state passed as collegato. Any non-empty
    // rejection text becomes the refusal on the payment field, worded as the reader gave it.
    const PagamentoLetto letto = LetturaPagamentoDigitato(pagamento, collegato, &archivio);
    if (!letto.rifiuto.isEmpty()) return RifiutoRiga{letto.rifiuto, RifiutoRiga::Pagamento};
    return std::nullopt;
}

std::optional<Currency> PrezzoListino(const QString& prezzo) {
    try {
        // Only db::DbError is turned into "no price"; any other exception reaches the caller.
        return ValoreInCifre(prezzo);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

// For example, "" gives "0" and "30" stays "30". The text is not trimmed, so a single blank is
// stored as typed.
QString PagamentoListino(const QString& pagamento) { return pagamento.isEmpty() ? QStringLiteral("0") : pagamento; }

bool TogliElementoFisso(std::vector<ElementoFisso>& fissi, const QString& elemento) { return togli(fissi, elemento); }

bool TogliRigaListino(std::vector<RigaListino>& listino, const QString& elemento) { return togli(listino, elemento); }

// Only the exact codes "1", "2" and "3" map to a word; "01" or " 1" reach the empty result at the
// end.
QString TestoApplicazione(const QString& applica) {
    if (applica.isEmpty()) return QStringLiteral(" ");
    if (applica == "1") return QStringLiteral("fascola");
    if (applica == "2") return QStringLiteral("Lavoraz.");
    if (applica == "3") return QStringLiteral("Fattura");
    return {};
}

QString DescrizioneInGriglia(const QString& descrizione, int larghezza) {
    // The text is padded first and then cut. With 10, "Visura" gives "Visura" and four blanks, and
    // a 25-character description keeps its first 10.
    return basic::Left(descrizione + basic::Space(larghezza), larghezza);
}

/*
 * Keeps the accounting parameters in one process-wide record reached through ParametriContabili().
 * Campi lists each column of `parametri` with a reader and a writer for its field. campo builds
 * these from a member pointer, and the converti overload matching the field's type does the
 * conversion. LetturaParametri fills the record from the table, or falls back to
 * DefinizioneDefaultParametri, which resets the record to defaults and appends them as a new row.
 * LetturaEsercizioContabile reads the year and starting month on its own and turns them into a
 * first and a last day.
 */
#include "accounting/engine/ParametriContabili.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Ambiente.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/system/BasicRuntime.h"

namespace {

using Rec = ParametriContabiliRec;

// Shared by every reader and overwritten whole by DefinizioneDefaultParametri.
ParametriContabiliRec gParametriContabili;

// Conversion of a column to its field's type: Null and text that is no number raise errors 94
// and 13; whole numbers out of the field's range overflow.
template <class Intero>
Intero intero(const db::Value& v) {
    // Example: 40000 read into an int16_t field exceeds 32767 and throws error 6 instead of
    // wrapping.
    const int64_t n = v.toInt();
    if (n < std::numeric_limits<Intero>::min() || n > std::numeric_limits<Intero>::max())
        throw db::DbError(6, "Overflow.");
    return Intero(n);
}

void converti(const db::Value& v, QString& campo) { campo = v.toText<QString>(); }
void converti(const db::Value& v, bool& campo) { campo = v.toBool(); }
void converti(const db::Value& v, int16_t& campo) { campo = intero<int16_t>(v); }
void converti(const db::Value& v, int32_t& campo) { campo = intero<int32_t>(v); }
// Read as double and narrowed to float.
void converti(const db::Value& v, float& campo) { campo = float(v.toDouble()); }
void converti(const db::Value& v, Currency& campo) { campo = v.toCurrency(); }

// One column: its name, how a read value is stored into the record, how the record's field becomes
// a value to write, and whether it is written at all.
struct Campo {
    const char* colonna;
    std::function<void(Rec&, const db::Value&)> leggi;
    std::function<db::Value(const Rec&)> valore;
    bool scritto;
};

// A column that this program does not write is the package's to fill: until it does, its
// Null reads as zero rather than as an error at every start-up.
template <class T>
Campo campo(const char* colonna, T Rec::*membro, bool scritto = true) {
    return {colonna,
            [membro, scritto](Rec& r, const db::Value& v) {
                // Only unwritten columns read Null as zero; for a written column Null goes on to
                // converti.
                if (!scritto && v.isNull()) r.*membro = T{};
                else converti(v, r.*membro);
            },
            [membro](const Rec& r) { return db::Value(r.*membro); }, scritto};
}

// The columns of `parametri` in the order in which they are read and written.
const std::vector<Campo>& Campi() {
    // Built once. The order is both the reading and the writing order, so it decides which column
    // is met first when one fails.
    static const std::vector<Campo> campi = {
        campo("Autocausale", &Rec::Autocausale),
        campo("meseinizioesercizio", &Rec::meseinizioesercizio),
        campo("Esercizio", &Rec::Esercizio),
        campo("NumeraAcquisti", &Rec::NumeraAcquisti),
        campo("NumeraVendite", &Rec::NumeraVendite),
        campo("PeriodicitàDichiarazioneIva", &Rec::PeriodicitaDichiarazioneIva),
        campo("codiceivadefault", &Rec::codiceivadefault),
        campo("protocollo", &Rec::protocollo),
        campo("ContoCassa", &Rec::ContoCassa),
        campo("ContoIvaDetraibile", &Rec::ContoIvaDetraibile),
        campo("ContoIvaIndetraibile", &Rec::ContoIvaIndetraibile),
        campo("ContoIvaVendite", &Rec::ContoIvaVendite),
        campo("contoivasospesa", &Rec::contoivasospesa),
        campo("ContoRicavi", &Rec::ContoRicavi),
        campo("ContoCosti", &Rec::ContoCosti),
        campo("ivamora", &Rec::ivamora),
        campo("interessemora", &Rec::interessemora),
        campo("ventilazione", &Rec::ventilazione),
        campo("ventilazioneregistro", &Rec::ventilazioneregistro),
        campo("corrispeventi", &Rec::corrispeventi),
        campo("Centridicosto", &Rec::Centridicosto),
        campo("attivastoria", &Rec::attivastoria),
        campo("fattpag", &Rec::fattpag),
        campo("fattpagabbuoniattivi", &Rec::fattpagabbuoniattivi),
        campo("fattpagabbuonipassivi", &Rec::fattpagabbuonipassivi),
        campo("commesse", &Rec::commesse),
        campo("prorata", &Rec::prorata),
        campo("proratapercentuale", &Rec::proratapercentuale),
        campo("plafond", &Rec::plafond),
        campo("PlafondImporto", &Rec::PlafondImporto),
        campo("semplificata", &Rec::semplificata),
        campo("modofunzicorrispe", &Rec::modofunzicorrispe),
        campo("regimeiva", &Rec::regimeiva),
        campo("ivaforfait", &Rec::ivaforfait),
        campo("agenziaviaggio", &Rec::agenziaviaggio),
        campo("aliquotascorporoagevi", &Rec::aliquotascorporoagevi),
        campo("venditaUsato", &Rec::venditaUsato),
        campo("editoria", &Rec::editoria),
        campo("Agricoltura", &Rec::Agricoltura),
        campo("agriturismo", &Rec::agriturismo),
        campo("professionisti", &Rec::professionisti),
        campo("sogliaIva", &Rec::sogliaIva),
        campo("ContoEconomico", &Rec::ContoEconomico),
        campo("UtileEsercizio", &Rec::UtileEsercizio),
        campo("PerditaEsercizio", &Rec::PerditaEsercizio),
        campo("StatoPatrimonialeA", &Rec::StatoPatrimonialeA),
        campo("StatoPatrimonialeC", &Rec::StatoPatrimonialeC),
        campo("StampanteGrafica", &Rec::StampanteGrafica),
        campo("stampanteaghi", &Rec::stampanteaghi),
        campo("Emulazione", &Rec::Emulazione),
        campo("CartellaImmagini", &Rec::CartellaImmagini),
        campo("ControlloDuplicazione", &Rec::ControlloDuplicazione),
        campo("numerorigagiornale", &Rec::numerorigagiornale, false),
        campo("totaleariportare", &Rec::totaleariportare, false),
    };
    return campi;
}

}  // namespace

ParametriContabiliRec& ParametriContabili() { return gParametriContabili; }

bool LetturaParametri(db::Database& archivio) {
    Procedura proc("Lettura dei parametri");
    std::unique_ptr<db::Recordset> rs;
    if (!proc.essenziale([&] { rs = archivio.openRecordset("SELECT * FROM parametri"); })) return false;

    // An empty table: the reading recordset is released before the default row is appended to the
    // same table.
    if (rs->EOF_()) {
        rs.reset();
        return DefinizioneDefaultParametri(archivio);
    }
    // When esegui reports false the reading ends at false, and the fields already read stay in the
    // record.
    for (const Campo& c : Campi())
        if (!proc.esegui([&] { c.leggi(gParametriContabili, rs->field(c.colonna)); })) return false;
    return true;
}

bool DefinizioneDefaultParametri(db::Database& archivio) {
    const QString& path = AmbienteLavoro().PathArchivioContabile;
    ParametriContabiliRec predefiniti;
    // Example: a path ending "..._2004.mdb" gives Right 8 "2004.mdb" and then Left 4 "2004".
    predefiniti.Esercizio = basic::Left(basic::Right(path, 8), 4);
    // The two columns this program never writes keep what was last read, since the fresh record
    // would zero them.
    predefiniti.numerorigagiornale = gParametriContabili.numerorigagiornale;
    predefiniti.totaleariportare = gParametriContabili.totaleariportare;
    gParametriContabili = predefiniti;

    Procedura proc("Definizione default dei parametri");
    std::unique_ptr<db::Recordset> rs;
    if (!proc.essenziale([&] { rs = archivio.openForAppend("parametri"); })) return false;
    if (!proc.essenziale([&] { rs->AddNew(); })) return false;
    for (const Campo& c : Campi())
        if (c.scritto && !proc.esegui([&] { rs->setField(c.colonna, c.valore(gParametriContabili)); })) return false;
    return proc.essenziale([&] { rs->Update(); });
}

EsercizioContabile LetturaEsercizioContabile(db::Database& archivio) {
    EsercizioContabile e;
    db::Statement riga(archivio, "SELECT Esercizio, meseinizioesercizio FROM parametri ORDER BY rowid LIMIT 1");
    // No row: e comes back with empty texts and null dates, so Valido() is false.
    if (!riga.step()) return e;
    e.Esercizio = basic::Trim(riga.column(0).textOr(QString()));
    e.MeseInizio = basic::Trim(riga.column(1).textOr(QString()));
    // After trimming, the year must be exactly four digits and the month one or two digits.
    if (e.Esercizio.size() != 4 || !SoloCifre(e.Esercizio) || !SoloCifre(e.MeseInizio) || e.MeseInizio.size() > 2)
        return e;
    const int mese = e.MeseInizio.toInt();
    if (mese < 1 || mese > 12) return e;
    e.Inizio = QDate(e.Esercizio.toInt(), mese, 1);
    // Example: year "2004" and month "4" give 2004-04-01 to 2005-03-31.
    e.Fine = e.Inizio.addMonths(12).addDays(-1);
    return e;
}

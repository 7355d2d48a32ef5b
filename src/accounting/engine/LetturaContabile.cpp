#include "accounting/engine/LetturaContabile.h"

#include <memory>

#include "accounting/engine/CodicePdC.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/DatiCliente.h"
#include "foundation/engine/Sessione.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/MessageService.h"

namespace {

QString Testo(const db::Recordset& rs, const char* colonna) { return rs.field(colonna).textOr(QString()); }

// The street of the package's registry: street and house number, each trimmed, joined by a
// comma; nothing at all without a street.
QString IndirizzoContabile(const db::Recordset& rs, const char* colonna) {
    const db::Value via = rs.field(colonna);
    if (via.isNull()) return {};
    return basic::Trim(via.toText<QString>()) + ", " + basic::Trim(Testo(rs, "civico"));
}

// The own registry keeps one tax number: 11 characters are a VAT number, 16 a tax code.
QString PicfDiLunghezza(const db::Recordset& rs, const char* colonna, qsizetype lunghezza) {
    const QString picf = Testo(rs, colonna);
    return picf.size() == lunghezza ? picf : QString();
}
QString PartitaIvaDaPicf(const db::Recordset& rs, const char* colonna) { return PicfDiLunghezza(rs, colonna, 11); }
QString CodiceFiscaleDaPicf(const db::Recordset& rs, const char* colonna) { return PicfDiLunghezza(rs, colonna, 16); }

// A field of the client's data and the column of the registry's row it comes from, through
// `leggi` where the column is not taken as it stands.
struct CampoCliente {
    QString DatiClienteFatturaRec::*campo;
    const char* colonna;
    QString (*leggi)(const db::Recordset&, const char*) = Testo;
};

// The registry a client's data are read from, by link mode: the package's when linked, the
// program's own otherwise. Each field is one statement, in this order.
struct AnagrafeCliente {
    const char* sql;
    CampoCliente campi[6];
};

const AnagrafeCliente AnagrafeContabile = {"SELECT * FROM anagrafe WHERE codice = ?",
                                           {{&DatiClienteFatturaRec::Indirizzo, "indirizzo", IndirizzoContabile},
                                            {&DatiClienteFatturaRec::Cap, "cap"},
                                            {&DatiClienteFatturaRec::Localita, "citta"},
                                            {&DatiClienteFatturaRec::Provincia, "provincia"},
                                            {&DatiClienteFatturaRec::PartitaIva, "partitaiva"},
                                            {&DatiClienteFatturaRec::CodiceFiscale, "codicefiscale"}}};

const AnagrafeCliente AnagrafeFascole = {"SELECT * FROM mpxanagrafe WHERE codice = ?",
                                         {{&DatiClienteFatturaRec::Indirizzo, "indirizzo"},
                                          {&DatiClienteFatturaRec::Cap, "cap"},
                                          {&DatiClienteFatturaRec::Localita, "localita"},
                                          {&DatiClienteFatturaRec::Provincia, "provincia"},
                                          {&DatiClienteFatturaRec::PartitaIva, "picf", PartitaIvaDaPicf},
                                          {&DatiClienteFatturaRec::CodiceFiscale, "picf", CodiceFiscaleDaPicf}}};

}  // namespace

namespace {

const QString DescrizioneLetturaDatiCliente = QStringLiteral("Funzione di lettura dati cliente");
const QString DescrizioneLetturaPdC = QStringLiteral("Funzione di lettura PdC da contabilità");
const QString DescrizioneLetturaConto =
    QStringLiteral("Funzione di lettura da contabilità descrizione piano dei conti");

}  // namespace

bool LetturaDatiCliente(db::Database& archivio, const QString& CodiceCliente) {
    Procedura proc(DescrizioneLetturaDatiCliente);
    const AnagrafeCliente& anagrafe = AmbienteLavoro().CollegatoContabilita ? AnagrafeContabile : AnagrafeFascole;
    DatiClienteFatturaRec& dati = DatiClienteFattura();
    // Read aside and taken only whole: a statement left or skipped must not leave the client
    // shown before with part of its data under the new client's name.
    DatiClienteFatturaRec letti = dati;
    SvuotaDatiClienteFattura(letti);

    std::unique_ptr<db::Recordset> rs;
    if (proc.essenziale([&] { rs = archivio.openRecordset(anagrafe.sql, {CodiceCliente}); }) && !rs->EOF_()) {
        for (const CampoCliente& c : anagrafe.campi) proc.esegui([&] { letti.*c.campo = c.leggi(*rs, c.colonna); });
    }
    if (proc.fallita()) {
        SvuotaDatiClienteFattura(dati);
        return false;
    }
    dati = letti;
    return true;
}

std::string StessoNome(const std::string& colonna) { return "TRIM(" + colonna + ") = TRIM(?) COLLATE NOCASE"; }

QString LetturaDescrizionePianoDeiConti(db::Database& archivio, const QString& DescrizioneConto) {
    if (!AmbienteLavoro().CollegatoContabilita) return {};

    Procedura proc(DescrizioneLetturaConto);
    std::unique_ptr<db::Recordset> rs;
    QString codice;
    if (!proc.essenziale([&] {
            rs = archivio.openRecordset(
                "SELECT * FROM pianodeiconti WHERE " + StessoNome("descrizione") + " AND codice NOT LIKE ? ESCAPE '\\'",
                {DescrizioneConto, db::likePattern("*.0000")});
        }))
        return codice;
    if (!rs->EOF_()) proc.esegui([&] { codice = rs->field("codice").textOr(QString()); });
    return codice;
}

QString LetturaPdC(db::Database& archivio, const QString& CodiceConto) {
    // A line or an item without an account is no code the chart lacks.
    if (!AmbienteLavoro().CollegatoContabilita || NessunConto(CodiceConto)) return {};

    Procedura proc(DescrizioneLetturaPdC);
    std::unique_ptr<db::Recordset> rs;
    QString descrizione;
    if (!proc.essenziale([&] {
            rs = archivio.openRecordset("SELECT * FROM pianodeiconti WHERE codice = ?", {CodiceConto});
        }))
        return descrizione;
    if (!rs->EOF_()) {
        proc.esegui([&] { descrizione = rs->field("descrizione").textOr(QString()); });
        return descrizione;
    }
    ui::MessageService::show("inserire un codice esistente");
    return descrizione;
}

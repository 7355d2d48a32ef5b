/*
 * Answers client questions for case files from one of two sources, chosen by the link flag of the
 * working environment: the chart of accounts limited by CondizioneClienteContabile, or the
 * mpxanagrafe registry. Single look-ups read the first row of a statement. NomiDeiClienti sends
 * all the codes as one JSON array that json_each expands, so one query serves any number of codes.
 * The lists go to combo boxes through ElencoDaQuery.
 */
#include "casefiles/engine/ClientiFascola.h"

#include <cstdio>

#include "accounting/engine/ClientiContabili.h"
#include "accounting/engine/LetturaContabile.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/ElencoCombo.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace {

// Read again on every call, so each query follows the flag as it is at that moment.
bool collegato() { return AmbienteLavoro().CollegatoContabilita; }

std::optional<QString> primoValore(db::Database& archivio, const std::string& sql, const db::Params& parametri) {
    db::Statement st(archivio, sql, parametri);
    // No row gives nothing; a row whose column is NULL gives an empty text.
    if (!st.step()) return std::nullopt;
    return st.column(0).textOr(QString());
}

// A list of texts as one JSON array, bound as one parameter.
std::string elencoJson(const std::vector<QString>& testi) {
    // Example: the texts a"b and c become ["a\"b","c"]; an empty list becomes [], which json_each
    // expands to no rows.
    std::string json = "[";
    json.reserve(testi.size() * 16);
    for (const QString& testo : testi) {
        // The comma goes before every element but the first, since only the opening bracket is in
        // the buffer then.
        if (json.size() > 1) json += ',';
        json += '"';
        // Walks the UTF-8 bytes, so non-ASCII characters pass through as they are; only quote,
        // backslash and control bytes are escaped.
        for (const char c : testo.toStdString()) {
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char codice[8];
                std::snprintf(codice, sizeof codice, "\\u%04x", c);
                json += codice;
            } else {
                json += c;
            }
        }
        json += '"';
    }
    return json + "]";
}

}  // namespace

QString NomeClienteNonDefinito(bool collegato) {
    return collegato ? QStringLiteral("??? Cliente non definito in contabilità ???")
                     : QStringLiteral("??? Cliente non definito in archivio ???");
}

bool NomeClienteNonLetto(const QString& nome) {
    // Checks both texts, so the answer does not depend on the current link flag.
    return nome == NomeClienteNonDefinito(true) || nome == NomeClienteNonDefinito(false);
}

std::optional<ClienteScelto> ClienteDelNome(db::Database& archivio, const QString& nome) {
    const std::string sql =
        collegato() ? "SELECT codice, descrizione FROM pianodeiconti WHERE " + StessoNome("descrizione") + " AND " +
                          CondizioneClienteContabile
                    : "SELECT codice, ragione FROM mpxanagrafe WHERE " + StessoNome("ragione");
    db::Statement st(archivio, sql, {nome});
    if (!st.step()) return std::nullopt;
    return ClienteScelto{st.column(0).textOr(QString()), st.column(1).textOr(QString())};
}

std::optional<QString> NomeDelCliente(db::Database& archivio, const QString& codice) {
    return NomeDelCliente(archivio, codice, collegato());
}

std::optional<QString> NomeDelCliente(db::Database& archivio, const QString& codice, bool collegato) {
    if (collegato) return NomeClienteContabile(archivio, codice);
    // ORDER BY rowid makes the earliest stored row win when several rows share the code.
    return primoValore(archivio, "SELECT ragione FROM mpxanagrafe WHERE codice = ? ORDER BY rowid LIMIT 1", {codice});
}

void VerificaCliente(db::Database& archivio, const QString& codice, const QString& nome) {
    // A missing client gives nothing, which never equals a name, so it throws just as a changed
    // name does.
    if (NomeDelCliente(archivio, codice) != nome) throw db::err::recordDeleted();
}

QHash<QString, QString> NomiDeiClienti(db::Database& archivio, const std::vector<QString>& codici) {
    const std::string elenco = elencoJson(codici);
    const std::string sql = collegato() ? "SELECT k.value, p.descrizione FROM json_each(?) AS k "
                                          "CROSS JOIN pianodeiconti AS p WHERE p.codice = k.value AND " +
                                              CondizioneClienteContabile
                                        : "SELECT k.value, m.ragione FROM json_each(?) AS k "
                                          "CROSS JOIN mpxanagrafe AS m WHERE m.codice = k.value";
    QHash<QString, QString> nomi;
    nomi.reserve(qsizetype(codici.size()));
    db::Statement st(archivio, sql, {elenco});
    while (st.step()) nomi.insert(st.column(0).toText<QString>(), st.column(1).textOr(QString()));
    return nomi;
}

std::vector<ui::ComboRow> ElencoClienti(db::Database& archivio) {
    if (collegato())
        return ElencoDaQuery(archivio, "SELECT descrizione FROM pianodeiconti WHERE " + CondizioneClienteContabile +
                                           " ORDER BY descrizione");
    return ElencoDaQuery(archivio, "SELECT ragione FROM mpxanagrafe ORDER BY ragione");
}

std::vector<ui::ComboRow> ElencoCodiciClienti(db::Database& archivio, bool collegato) {
    if (collegato)
        return ElencoDaQuery(archivio,
                             "SELECT codice FROM pianodeiconti WHERE " + CondizioneClienteContabile + " ORDER BY codice");
    return ElencoDaQuery(archivio, "SELECT codice FROM mpxanagrafe ORDER BY codice");
}

std::vector<ui::ComboRow> ElencoElementi(db::Database& archivio) {
    return ElencoDaQuery(archivio, "SELECT codice FROM elefat ORDER BY codice");
}

/*
 * Keeps the record of issued documents in `DocumentiEmessi` and decides which document a file
 * belongs to. An issue draws an identity with NuovaEmissione and records it with
 * AnnotazioneDocumentoEmesso. Once its fee items are marked, AnnotazioneCompetenzeFatturate notes
 * that it billed them. Look-ups go from DocumentoDelNome through DocumentoDelFile to
 * DocumentoConIdFattura, which falls back on the fee items when no standing record exists.
 * DocumentoAnnotatoInVigore supplies the shared condition for whether a record still stands. The
 * condition is joined into the insert and select texts here. A cancel compares the recorded
 * identity with EmissioneAnnotata inside AnnullamentoNellArchivio's transaction before deleting.
 */
#include "invoice/engine/DocumentiEmessi.h"

#include <QRandomGenerator>
#include <limits>

#include "foundation/engine/ArchivioFascole.h"
#include "invoice/engine/ArchivioStampaFattura.h"
#include "invoice/engine/FatturazioneCompetenze.h"
#include "platform/db/Database.h"

const std::string& DocumentoAnnotatoInVigore() {
    // The condition is built once. It names the table in full because it is appended to queries
    // that may bring in other tables.
    static const std::string condizione =
        std::string("(DocumentiEmessi.competenzefatturate = 0 OR ") + CompetenzeDelDocumentoEmesso + ")";
    return condizione;
}

QString NuovaEmissione() {
    // bounded(1, max) draws from 1 to the qint32 maximum less one, so the identity is never 0 or
    // negative.
    return QString::number(QRandomGenerator::system()->bounded(1, std::numeric_limits<qint32>::max()));
}

bool FileDellEmissione(const QString& path, const QString& emissione) {
    const std::optional<QString> delFile = EmissioneArchivioStampa(path);
    // A header that cannot be read gives no identity, and the file then counts as the issue's.
    return !delFile || *delFile == emissione;
}

bool AnnotazioneDocumentoEmesso(db::Database& archivio, const QString& cliente, const QString& idfattura,
                                const QString& lettera, const QString& registrazione, const QString& emissione) {
    // The key decides: of two issues of one identifier, the one that comes second writes nothing.
    return archivio.execute(std::string("INSERT INTO DocumentiEmessi (cliente, idfattura, lettera, registrazione, "
                                        "emissione, competenzefatturate) VALUES (?, ?, ?, ?, ?, 0) ON CONFLICT "
                                        "(cliente, idfattura) DO UPDATE SET cliente = excluded.cliente, lettera = "
                                        "excluded.lettera, registrazione = excluded.registrazione, emissione = "
                                        "excluded.emissione, competenzefatturate = 0 WHERE NOT ") +
                                DocumentoAnnotatoInVigore(),
                            {cliente, idfattura, lettera, registrazione, emissione}) == 1;
}

QString EmissioneAnnotata(db::Database& archivio, const QString& cliente, const QString& idfattura) {
    // Both a NULL identity and a missing row give "".
    return archivio
        .scalar("SELECT ifnull(emissione, '') FROM DocumentiEmessi WHERE cliente = ? AND idfattura = ?",
                {cliente, idfattura})
        .textOr(QString());
}

void AnnotazioneCompetenzeFatturate(db::Database& archivio, const QString& cliente, const QString& idfattura) {
    archivio.execute("UPDATE DocumentiEmessi SET competenzefatturate = 1 WHERE cliente = ? AND idfattura = ?",
                     {cliente, idfattura});
}

std::optional<DocumentoEsistente> DocumentoConIdFattura(db::Database& archivio, const QString& cliente,
                                                        const QString& idfattura) {
    db::Statement annotato(archivio,
                           std::string("SELECT cliente, lettera, registrazione, ifnull(emissione, '') FROM "
                                       "DocumentiEmessi WHERE cliente = ? AND idfattura = ? AND ") +
                               DocumentoAnnotatoInVigore(),
                           {cliente, idfattura});
    // Only the first row is read, the key on (cliente, idfattura) allowing no second.
    if (annotato.step()) {
        const DocumentoNumerato documento{annotato.column(0).textOr(QString()), idfattura,
                                          annotato.column(1).textOr(QString())};
        return DocumentoEsistente{documento, annotato.column(2).textOr(QString()), true,
                                  annotato.column(3).textOr(QString())};
    }
    // Known only by fee items: the letter and registration stay "" and Annotato is false.
    if (CompetenzeConIdFattura(archivio, cliente, idfattura))
        return DocumentoEsistente{{cliente, idfattura, {}}, {}, false, {}};
    return std::nullopt;
}

namespace {

// Whether the file named after `documento` is of the document `esistente`: a file of another
// document of the identifier (one cancelled since, whose copy a stopped process left) is not.
bool DelDocumento(const DocumentoEsistente& esistente, const DocumentoArchiviato& documento) {
    // A document known by its fee items alone accepts a file of any letter and registration.
    return !esistente.Annotato ||
           (esistente.Documento.Lettera == documento.Lettera && esistente.Registrazione == documento.Registrazione);
}

}  // namespace

std::optional<DocumentoEsistente> DocumentoDelFile(db::Database& archivio, const DocumentoArchiviato& documento,
                                                   const QString& codiceCliente, const QString& path) {
    auto esistente = DocumentoConIdFattura(archivio, codiceCliente, documento.IdFattura);
    // Any failing check, whether no document, another letter or registration, or another issue's
    // file, gives nothing.
    if (!esistente || !DelDocumento(*esistente, documento) || !FileDellEmissione(path, esistente->Emissione))
        return std::nullopt;
    return esistente;
}

std::optional<DocumentoDiUnFile> DocumentoDelNome(db::Database& archivio, const QString& nome, bool collegato,
                                                  const QString& path) {
    // The name is read first as the current link writes it and then the other way; the first
    // existing document found wins.
    for (const bool comeCollegato : {collegato, !collegato}) {
        const auto d = LetturaNomeQualsiasi(nome, comeCollegato);
        if (!d) continue;
        const QString codice = CodiceClienteDocumento(*d, comeCollegato);
        if (const auto esistente = DocumentoDelFile(archivio, *d, codice, path))
            return DocumentoDiUnFile{*d, codice, esistente->Emissione};
    }
    return std::nullopt;
}

bool CopiaDiUnDocumento(db::Database& archivio, const DocumentoArchiviato& documento, const QString& codiceCliente) {
    const auto esistente = DocumentoConIdFattura(archivio, codiceCliente, documento.IdFattura);
    // A copy whose identifier the archive does not know counts as a document of its own.
    return !esistente || DelDocumento(*esistente, documento);
}

std::optional<int> AnnullamentoNellArchivio(db::Database& archivio, const QString& codiceCliente,
                                            const QString& idfattura, const QString& emissione) {
    db::Transaction t(archivio);
    // Read under the write lock: no issue of the identifier can come in between.
    if (EmissioneAnnotata(archivio, codiceCliente, idfattura) != emissione) return std::nullopt;
    // The record and the fee items' reset are committed together; the early return above leaves
    // both untouched.
    archivio.execute("DELETE FROM DocumentiEmessi WHERE cliente = ? AND idfattura = ?", {codiceCliente, idfattura});
    const int n = archivio.execute("UPDATE competenze SET fatturato = 0, idfattura = '' WHERE cliente = ? AND "
                                   "idfattura = ?",
                                   {codiceCliente, idfattura});
    t.commit();
    // The count is of fee items reset, 0 when the document billed none.
    return n;
}

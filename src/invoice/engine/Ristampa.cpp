#include "invoice/engine/Ristampa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "foundation/engine/Generale.h"
#include "invoice/engine/ArchivioStampaFattura.h"
#include "invoice/engine/DocumentiEmessi.h"
#include "invoice/engine/RecuperoEmissioni.h"
#include "invoice/engine/StampaDocumento.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"

namespace {

constexpr int LunghezzaLettera = 1;
constexpr int LunghezzaRegistrazione = 5;
constexpr int LunghezzaIdFattura = 15;
const QString Estensione = QStringLiteral(".mdb");
const QString Prefisso = QStringLiteral("SDB");
// The ending of a copy's name while its document is being cancelled.
const QString FineAnnullamento = QStringLiteral(".annullamento");

// The name of the copy whose cancelling name is `nome`, when no cancel is working on it any
// more: one of this process (the process does one thing at a time, so none of its cancels is
// under way while it lists: that one stopped on an error), one of a process of this computer
// that no longer runs, or one of an earlier release (`….mdb.annullamento`, which tells no
// process). Nothing while another process may still be cancelling it.
std::optional<QString> CopiaDiUnAnnullamentoFermo(const QDir& dir, const QString& nome) {
    if (nome.endsWith(Estensione + FineAnnullamento, Qt::CaseInsensitive)) return nome.chopped(FineAnnullamento.size());
    const auto parti = sys::ReadTemporaryName(nome, FineAnnullamento);
    if (!parti) return std::nullopt;
    if (nome != NomeInAnnullamento(parti->original) && !sys::IsLeftover(dir.filePath(nome), FineAnnullamento))
        return std::nullopt;
    return parti->original;
}

// The copy at its cancelling name `file` takes its own name `copia` back: the one way a copy
// whose document was not cancelled is given back to the list. An empty file that a stopped
// reservation left under the name gives way (sys::FileHasName); when another copy of the
// document has the name (stored again meanwhile by a recovery), this one goes instead. False
// when it can be neither renamed nor removed: it stays as it is, and the next list of this
// computer settles it.
bool NomeRestituito(const QString& file, const QString& copia) {
    return sys::FileHasName(copia) ? sys::RemoveFile(file) : sys::RenameFile(file, copia);
}

// NomeRestituito, or db::DbError 75.
void RestituzioneNomeCopia(const QString& file, const QString& copia) {
    if (!NomeRestituito(file, copia)) throw ErroreAccessoFile(file);
}

// The copy at `file` under a cancelling name that no cancel works on any more (`copia`: the
// copy's own name): nothing was cancelled while its document exists and the copy is of its
// issue (DocumentoDelNome, in either link mode, with the identity the copy carries), and it takes
// its name back; it goes once its document is forgotten, or when the name is now another issue's
// (the document cancelled, and the case file, date and number given to a new one). Returns the
// step that could not be done now, if any. Throws db::DbError when the archive cannot be read.
std::optional<AnnullamentoInSospeso::Passo> SistemazioneCopiaInAnnullamento(db::Database& archivio, const QString& file,
                                                                            const QString& copia, bool collegato) {
    using Passo = AnnullamentoInSospeso::Passo;
    if (DocumentoDelNome(archivio, QFileInfo(copia).fileName(), collegato, file)) {
        if (!NomeRestituito(file, copia)) return Passo::Restituzione;
    } else if (!sys::RemoveFile(file)) {
        return Passo::Rimozione;
    }
    return std::nullopt;
}

}  // namespace

QString DocumentoArchiviato::Fascola() const { return basic::Mid(IdFattura, 1, 4); }

QString DocumentoArchiviato::Data() const {
    return basic::Mid(IdFattura, 9, 2) + "/" + basic::Mid(IdFattura, 7, 2) + "/" + basic::Mid(IdFattura, 5, 2);
}

QString DocumentoArchiviato::TipoDoc() const {
    if (Lettera == "F") return QStringLiteral("Fattura");
    if (Lettera == "E") return QStringLiteral("N.Debit");
    if (Lettera == "H") return QStringLiteral("N.Cred.");
    return {};
}

QString DocumentoArchiviato::Numero() const { return SenzaZeriIniziali(basic::Mid(IdFattura, 11, 5)); }
QString DocumentoArchiviato::RegCont() const { return SenzaZeriIniziali(Registrazione); }

QString SenzaZeriIniziali(const QString& testo) {
    for (qsizetype i = 0; i < testo.size(); ++i)
        if (testo[i] != u'0') return testo.mid(i);
    return testo;
}

std::optional<DocumentoArchiviato> LetturaNomeDocumento(const QString& nome, const QString& parteCliente) {
    const qsizetype coda = LunghezzaLettera + LunghezzaRegistrazione + LunghezzaIdFattura + Estensione.size();
    if (parteCliente.isEmpty() || nome.size() != Prefisso.size() + parteCliente.size() + coda) return std::nullopt;
    if (!nome.startsWith(Prefisso + parteCliente, Qt::CaseInsensitive) || !nome.endsWith(Estensione, Qt::CaseInsensitive))
        return std::nullopt;
    DocumentoArchiviato d;
    d.NomeFile = nome;
    qsizetype p = Prefisso.size();
    d.ParteCliente = nome.mid(p, parteCliente.size());
    p += parteCliente.size();
    d.Lettera = nome.mid(p, LunghezzaLettera);
    p += LunghezzaLettera;
    d.Registrazione = nome.mid(p, LunghezzaRegistrazione);
    p += LunghezzaRegistrazione;
    d.IdFattura = nome.mid(p, LunghezzaIdFattura);
    if (d.Lettera != "F" && d.Lettera != "E" && d.Lettera != "H") return std::nullopt;
    return d;
}

std::optional<DocumentoArchiviato> LetturaNomeQualsiasi(const QString& nome, bool collegato) {
    const qsizetype fissi = Prefisso.size() + LunghezzaLettera + LunghezzaRegistrazione + LunghezzaIdFattura +
                            Estensione.size();
    if (nome.size() <= fissi || !nome.startsWith(Prefisso, Qt::CaseInsensitive)) return std::nullopt;
    const QString parte = nome.mid(Prefisso.size(), nome.size() - fissi);
    if (collegato && parte.size() != 10) return std::nullopt;
    return LetturaNomeDocumento(nome, parte);
}

QString ParteClienteDocumenti(const QString& codiceCliente, bool collegato) {
    if (!collegato) return basic::Trim(codiceCliente);
    return basic::Mid(codiceCliente, 1, 2) + basic::Mid(codiceCliente, 4, 2) + basic::Mid(codiceCliente, 7, 2) +
           basic::Right(codiceCliente, 4);
}

QString CodiceClienteDocumento(const DocumentoArchiviato& d, bool collegato) {
    if (!collegato) return d.ParteCliente;
    const QString& c = d.ParteCliente;
    return basic::Mid(c, 1, 2) + "." + basic::Mid(c, 3, 2) + "." + basic::Mid(c, 5, 2) + "." + basic::Mid(c, 7, 4);
}

std::vector<DocumentoArchiviato> ElencoDocumentiArchiviati(const QString& cartellaFatture, const QString& codiceCliente,
                                                           bool collegato) {
    std::vector<DocumentoArchiviato> elenco;
    const QString cartella = CartellaFattureIndicata(cartellaFatture);
    const QString parte = ParteClienteDocumenti(codiceCliente, collegato);
    if (cartella.isEmpty() || parte.isEmpty()) return elenco;
    const QDir dir(sys::LocalPath(cartella));
    if (!dir.exists()) return elenco;
    // The pattern ignores letter case, as the office's file server does.
    for (const QString& nome : dir.entryList({Prefisso + "*" + Estensione}, QDir::Files))
        if (auto d = LetturaNomeDocumento(nome, parte)) elenco.push_back(std::move(*d));
    std::sort(elenco.begin(), elenco.end(), [](const DocumentoArchiviato& a, const DocumentoArchiviato& b) {
        return a.NomeFile.compare(b.NomeFile, Qt::CaseSensitive) < 0;
    });
    return elenco;
}

StatoCopiaArchiviata VerificaCopiaArchiviata(const QString& path, const std::optional<QString>& emissione) {
    const QString locale = sys::LocalPath(path);
    if (!QFileInfo(locale).isFile()) return StatoCopiaArchiviata::Mancante;
    try {
        std::unique_ptr<db::Database> copia = db::Database::open(path.toStdString());
        static const char* const colonneCorpo[] = {"Tipo", "Descrizione", "Indice", "Importo", "Iva", "Pagamento"};
        for (const char* c : colonneCorpo)
            if (!copia->columnExists("Righecorpo", c)) return StatoCopiaArchiviata::Illeggibile;
        for (size_t i = 0; i < ColonneDatiDiBase; ++i)
            if (!copia->columnExists("Dati", ColonneDati[i])) return StatoCopiaArchiviata::Illeggibile;
        if (copia->scalar("SELECT count(*) FROM Dati").toInt() < 1) return StatoCopiaArchiviata::Illeggibile;
        // Every page of the file read once: a damaged one fails here, not halfway through a print.
        if (copia->scalar("PRAGMA quick_check").toText<QString>() != "ok") return StatoCopiaArchiviata::Illeggibile;
    } catch (const db::DbError&) {
        return StatoCopiaArchiviata::Illeggibile;
    }
    if (emissione && !FileDellEmissione(path, *emissione))
        return StatoCopiaArchiviata::AltraEmissione;
    return StatoCopiaArchiviata::Leggibile;
}

std::vector<DocumentoArchiviato> ElencoDocumentiEmessi(db::Database& archivio, const QString& cartellaAvvio,
                                                       const QString& cartellaFatture, const QString& codiceCliente,
                                                       bool collegato, bool memorizza) {
    AvvisoRecupero(RecuperoEmissioniInterrotte(archivio, cartellaAvvio, cartellaFatture, collegato, memorizza));
    AvvisoAnnullamentiInSospeso(RecuperoAnnullamentiInterrotti(archivio, cartellaFatture, collegato), cartellaFatture);
    std::vector<DocumentoArchiviato> elenco;
    for (DocumentoArchiviato& d : ElencoDocumentiArchiviati(cartellaFatture, codiceCliente, collegato)) {
        const QString codice = CodiceClienteDocumento(d, collegato);
        if (!CopiaDiUnDocumento(archivio, d, codice)) continue;
        d.Emissione = EmissioneAnnotata(archivio, codice, d.IdFattura);
        elenco.push_back(std::move(d));
    }
    return elenco;
}

DocumentoSottoIlNome DocumentoDelNomeElencato(db::Database& archivio, const DocumentoArchiviato& documento,
                                              bool collegato) {
    const auto esistente =
        DocumentoConIdFattura(archivio, CodiceClienteDocumento(documento, collegato), documento.IdFattura);
    if (!esistente) return DocumentoSottoIlNome::Nessuno;
    return esistente->Emissione == documento.Emissione ? DocumentoSottoIlNome::Elencato : DocumentoSottoIlNome::Altro;
}

QString NomeInAnnullamento(const QString& path) { return sys::TemporaryName(path, FineAnnullamento); }

EsitoAnnullamento AnnullamentoDocumento(db::Database& archivio, const QString& cartellaFatture,
                                        const DocumentoArchiviato& documento, bool collegato,
                                        bool* annullatoNellArchivio) {
    const QString path = PercorsoCopiaArchiviata(cartellaFatture, documento.NomeFile);
    const QString copia = sys::LocalPath(path), inAnnullamento = NomeInAnnullamento(copia);
    // Done again after a failure, the cancel goes on from where it stopped.
    if (!QFileInfo::exists(inAnnullamento)) {
        if (!QFileInfo::exists(copia)) return EsitoAnnullamento::CopiaMancante;
        if (!sys::RenameFile(copia, inAnnullamento))
            throw ErroreAccessoFile(path, " (non è stato possibile rinominarlo): il documento non è stato annullato.");
    }
    // Held under its cancelling name, where no one else gives it a name, the copy is looked at:
    // the listed document's, or that of one issued since under its name.
    std::optional<int> annullato;
    DocumentoSottoIlNome sottoIlNome = DocumentoSottoIlNome::Elencato;
    try {
        if (FileDellEmissione(inAnnullamento, documento.Emissione))
            annullato = AnnullamentoNellArchivio(archivio, CodiceClienteDocumento(documento, collegato),
                                                 documento.IdFattura, documento.Emissione);
        if (!annullato) sottoIlNome = DocumentoDelNomeElencato(archivio, documento, collegato);
    } catch (const db::DbError&) {
        // Nothing cancelled, whatever the archive lets be read now (another program may hold it
        // whole): the copy takes its name back at once, so that every workstation lists the
        // document as before; failing that, the next list of this computer does.
        NomeRestituito(inAnnullamento, copia);
        throw;
    }
    if (!annullato) {
        // Not the listed document's: another issue's, which stays as it is, or a copy left of one
        // the archive no longer knows, or a copy of another issue under the name of one it knows.
        RestituzioneNomeCopia(inAnnullamento, copia);
        switch (sottoIlNome) {
        case DocumentoSottoIlNome::Nessuno: return EsitoAnnullamento::NonPiuEmesso;
        case DocumentoSottoIlNome::Elencato: return EsitoAnnullamento::CopiaEstranea;
        case DocumentoSottoIlNome::Altro: return EsitoAnnullamento::AltraEmissione;
        }
    }
    if (annullatoNellArchivio) *annullatoNellArchivio = true;
    RimozioneCopiaArchiviata(NomeInAnnullamento(path));
    return EsitoAnnullamento::Annullato;
}

std::vector<AnnullamentoInSospeso> RecuperoAnnullamentiInterrotti(db::Database& archivio,
                                                                  const QString& cartellaFatture, bool collegato) {
    std::vector<AnnullamentoInSospeso> inSospeso;
    const QString cartella = CartellaFattureIndicata(cartellaFatture);
    if (cartella.isEmpty()) return inSospeso;
    const QDir dir(sys::LocalPath(cartella));
    if (!dir.exists()) return inSospeso;
    for (const QString& nome : dir.entryList({Prefisso + "*" + FineAnnullamento}, QDir::Files)) {
        const std::optional<QString> originale = CopiaDiUnAnnullamentoFermo(dir, nome);
        // Only the name of a document's copy, in either link mode (read without the link, a
        // name takes a client part of any length).
        if (!originale || !LetturaNomeQualsiasi(*originale, false)) continue;
        const QString file = dir.filePath(nome), copia = dir.filePath(*originale);
        // Taken first, so that of two processes settling it only one does.
        QString preso = NomeInAnnullamento(copia);
        if (file != preso) {
            preso = sys::TakeFile(file, *originale, FineAnnullamento);
            if (preso.isEmpty()) {
                // Taken by another process, which settles it; or it cannot be renamed here, and
                // waits for a later list.
                if (QFileInfo::exists(file)) inSospeso.push_back({file, AnnullamentoInSospeso::Passo::Presa});
                continue;
            }
        }
        if (const auto passo = SistemazioneCopiaInAnnullamento(archivio, preso, copia, collegato))
            inSospeso.push_back({preso, *passo});
    }
    return inSospeso;
}

QString MessaggioAnnullamentiInSospeso(const std::vector<AnnullamentoInSospeso>& inSospeso,
                                       const QString& cartellaFatture) {
    if (inSospeso.empty()) return {};
    QStringList righe{"Annullamenti interrotti che non è stato possibile sistemare ora nella cartella delle fatture " +
                      NomeNelMessaggio(CartellaFattureIndicata(cartellaFatture)) + ":"};
    for (const AnnullamentoInSospeso& a : inSospeso) {
        QString cosa;
        switch (a.NonRiuscito) {
        case AnnullamentoInSospeso::Passo::Presa: cosa = "rinominarlo per sistemarlo"; break;
        case AnnullamentoInSospeso::Passo::Restituzione: cosa = "restituirgli il suo nome"; break;
        case AnnullamentoInSospeso::Passo::Rimozione: cosa = "eliminarlo"; break;
        }
        righe << "- il file " + NomeNelMessaggio(QFileInfo(a.File).fileName()) + ": non è stato possibile " + cosa +
                     " (cartella di sola lettura?).";
    }
    const QString resta = inSospeso.size() == 1 ? "Il file resta com'è e sarà sistemato"
                                                : "I file restano come sono e saranno sistemati";
    righe << resta + " a un prossimo elenco di \"Ristampa / Annulla\", quando nella cartella si potrà scrivere; gli "
                     "altri documenti sono elencati.";
    return righe.join("\n");
}

void AvvisoAnnullamentiInSospeso(const std::vector<AnnullamentoInSospeso>& inSospeso, const QString& cartellaFatture) {
    const QString testo = MessaggioAnnullamentiInSospeso(inSospeso, cartellaFatture);
    if (!testo.isEmpty())
        ui::MessageService::show(testo, TitoloAnnullamentiInSospeso, ui::Buttons::Ok, ui::Icon::Warning);
}

int CompletaCopiaArchiviata(const QString& path) {
    std::unique_ptr<db::Database> copia = db::Database::open(path.toStdString());
    auto mancanti = [&copia] {
        std::vector<const char*> colonne;
        for (size_t i = ColonneDatiDiBase; i < ColonneDati.size(); ++i)
            if (!copia->columnExists("Dati", ColonneDati[i])) colonne.push_back(ColonneDati[i]);
        return colonne;
    };
    const std::vector<const char*> daAggiungere = mancanti();
    if (daAggiungere.empty()) return 0;
    try {
        db::Transaction t(*copia);
        for (const char* c : daAggiungere)
            copia->execute(std::string("ALTER TABLE Dati ADD COLUMN ") + c + " text NOT NULL DEFAULT ''");
        t.commit();
    } catch (const db::DbError&) {
        // Another workstation reprinting the same copy may have completed it meanwhile.
        if (!mancanti().empty()) throw;
        return 0;
    }
    return int(daAggiungere.size());
}

void RimozioneCopiaArchiviata(const QString& path) {
    if (sys::RemoveFile(sys::LocalPath(path))) return;
    throw db::DbError(75,
                      ("Le competenze del documento sono di nuovo da fatturare, ma non è stato possibile eliminare "
                       "la copia archiviata " +
                       NomeNelMessaggio(path) +
                       ": il documento non è più elencato e la copia viene eliminata al prossimo elenco.")
                          .toStdString());
}

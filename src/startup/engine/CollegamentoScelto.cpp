#include "startup/engine/CollegamentoScelto.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <optional>

#include "foundation/engine/ArchivioFascole.h"
#include "foundation/engine/Procedura.h"
#include "platform/db/Database.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Paths.h"
#include "startup/engine/FileIni.h"
#include "startup/engine/ParametriFatturaArchivio.h"

namespace {

// The record of a link being stored stands beside Fascola.ini under the storing process's
// temporary name with this ending: the new Fascola.ini's four values, then the company and the
// year as the chosen archive's parameters row stores them, each line ended by CR LF.
constexpr QStringView FineRegistrazione = u".collegamento";
constexpr int RigheRegistrazione = 6;

// The record of a link, from before the commit until the new Fascola.ini has its name or the
// link is undone; removed when dropped, unless kept for the next start.
class RegistrazioneCollegamento {
public:
    RegistrazioneCollegamento(const QString& PathFileIni, const QStringList& righe)
        : path_(sys::TemporaryName(sys::LocalPath(PathFileIni), FineRegistrazione)) {
        if (!ScriviRighe(path_, righe)) {
            QFile::remove(path_);
            ErroreAccessoFileIni(PathFileIni);
        }
        // On the disk, name included, before the commit: a stored link never lacks its record.
        sys::SyncFolderOf(path_);
    }
    ~RegistrazioneCollegamento() {
        if (!path_.isEmpty()) sys::RemoveFile(path_);
    }
    RegistrazioneCollegamento(const RegistrazioneCollegamento&) = delete;
    RegistrazioneCollegamento& operator=(const RegistrazioneCollegamento&) = delete;

    // Left for the next start to settle.
    void Conserva() { path_.clear(); }

private:
    QString path_;
};

// The lines of the record at `path`; nothing when it is not whole: a stop while it was being
// written, before the commit.
std::optional<QStringList> righeRegistrazione(const QString& PathFileIni, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) ErroreAccessoFileIni(PathFileIni);
    const QByteArray testo = file.readAll();
    if (!testo.endsWith("\r\n")) return std::nullopt;
    QStringList righe;
    for (QByteArray riga : testo.chopped(1).split('\n')) {
        if (!riga.endsWith('\r')) return std::nullopt;
        riga.chop(1);
        righe << QString::fromLocal8Bit(riga);
    }
    if (righe.size() != RigheRegistrazione) return std::nullopt;
    return righe;
}

// The chosen archive's parameters row holds the company and the year that the link stored.
bool collegamentoMemorizzato(const QStringList& righe) {
    const QString& archivio = righe[0];
    if (!ArchivioPresente(archivio)) return false;
    const RigaParametri riga = LetturaRigaParametri(*db::Database::open(archivio.toStdString()));
    if (!riga) return false;
    const ColonnaParametri colonna = ColonnaDellaRiga(*riga);
    return colonna("ditta").textOr(QString()) == righe[4] && colonna("esercizio").textOr(QString()) == righe[5];
}

// The parameters row as the link left it (`scritta`) given back the company and the year it held
// when the link read it (`letta`), in one write transaction; a row that another workstation has
// stored since stays as that workstation stored it.
void ripristina(db::Database& archivio, ValoriLetti scritta, const ValoriLetti& letta) {
    db::Transaction ripristino(archivio);
    if (StatoDellaRigaLetta(archivio, FormaParametri(), scritta) != StatoRigaLetta::ComeLetta) return;
    const ColonnaParametri prima = ColonnaDellaRiga(letta);
    AggiornaRigaLetta(archivio, FormaParametri(), scritta,
                      {{"ditta", prima("ditta")}, {"Esercizio", prima("esercizio")}});
    ripristino.commit();
}

}  // namespace

bool MemorizzaCollegamento(Procedura& proc, const QString& PathFileIni, const QString& versione,
                           const CollegamentoScelto& scelta) {
    OperazioneIndivisibile collegamento;
    const QStringList valori{scelta.ArchivioFascole, scelta.ArchivioDitte, scelta.CartellaFatture, versione};
    std::unique_ptr<db::Database> archivio;
    std::optional<db::Transaction> scrittura;
    RigaParametri letta;
    if (!proc.essenziale([&] { archivio = db::Database::open(scelta.ArchivioFascole.toStdString()); })) return false;
    if (!proc.essenziale([&] { scrittura.emplace(*archivio); })) return false;
    if (!proc.essenziale([&] { letta = LetturaRigaParametri(*archivio); })) return false;
    RigaParametri scritta = letta;
    if (scritta && !proc.essenziale([&] {
            AggiornaRigaLetta(*archivio, FormaParametri(), *scritta,
                              {{"ditta", scelta.Ditta}, {"Esercizio", scelta.Esercizio}});
        }))
        return false;

    std::optional<FileIniDaSostituire> ini;
    if (!proc.essenziale([&] { ini.emplace(PathFileIni, valori); })) return false;
    // Without its record, a stop after the commit would leave the new company and year to be read
    // with the old Fascola.ini.
    std::optional<RegistrazioneCollegamento> registrazione;
    if (scritta) {
        const ColonnaParametri colonna = ColonnaDellaRiga(*scritta);
        const QStringList righe =
            valori + QStringList{colonna("ditta").textOr(QString()), colonna("esercizio").textOr(QString())};
        if (!proc.essenziale([&] { registrazione.emplace(PathFileIni, righe); })) return false;
    }
    if (collegamento.interrotta()) return false;
    if (!proc.essenziale([&] { scrittura->commit(); })) return false;
    if (proc.essenziale([&] { ini->Sostituisci(); })) return true;

    // Fascola.ini keeps the old link: so does the row. One that cannot be given back keeps the
    // record, and the next start completes the link instead.
    if (scritta) {
        Procedura ripristino(proc.descrizione());
        if (!ripristino.essenziale([&] { ripristina(*archivio, *scritta, *letta); })) registrazione->Conserva();
    }
    return false;
}

void RiprendiCollegamentoInterrotto(const QString& PathFileIni) {
    const QString locale = sys::LocalPath(PathFileIni);
    // This process's own is the record of a link of this run whose row could not be given back.
    const QString propria = QFileInfo(sys::TemporaryName(locale, FineRegistrazione)).fileName();
    for (const QString& registrazione : sys::TemporaryNamesBeside(locale, FineRegistrazione)) {
        if (QFileInfo(registrazione).fileName() != propria && !sys::IsLeftover(registrazione, FineRegistrazione))
            continue;
        const std::optional<QStringList> righe = righeRegistrazione(PathFileIni, registrazione);
        if (righe && collegamentoMemorizzato(*righe)) ScriviFileIni(PathFileIni, righe->mid(0, 4));
        sys::RemoveFile(registrazione);
    }
    sys::RemoveLeftoversOf(locale);
}

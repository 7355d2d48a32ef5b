#include "platform/system/FileSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/system/Paths.h"

namespace sys {

namespace {

CheckpointHook gHook = nullptr;
bool gNameReservation = false;  // names taken as where neither exclusive renames nor hard links exist

// The computer's part of a temporary name: this computer's name with each character other than
// A-Z, a-z and 0-9 written as "_" and its code (four hexadecimal digits of a UTF-16 unit), and a
// final "_" that tells it from the part written before (HostLettersAndDigits). So two different
// names never give the same text, and ReadHost reads back exactly the name.
QString WrittenHost(const QString& name) {
    QString scritto;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) scritto += c;
        else scritto += u'_' + QString::number(u, 16).rightJustified(4, u'0');
    }
    return scritto + u'_';
}

// The computer's part as it was written before: the letters and digits of the name alone (so
// "PC-1" and "PC1" wrote the same).
QString HostLettersAndDigits(const QString& name) {
    QString macchina;
    for (const QChar c : name)
        if (c.isLetterOrNumber()) macchina += c;
    return macchina;
}

// The computer's name that the part `scritto` of a temporary name holds (WrittenHost), or, in a
// part written before, its letters and digits (`lettereECifre` set); nothing when it is neither.
std::optional<QString> ReadHost(QStringView scritto, bool& lettereECifre) {
    lettereECifre = !scritto.endsWith(u'_');
    if (lettereECifre) {
        for (const QChar c : scritto)
            if (!c.isLetterOrNumber()) return std::nullopt;
        return scritto.toString();
    }
    static const QRegularExpression forma(QStringLiteral("^(?:[A-Za-z0-9]|_[0-9A-Fa-f]{4})*$"));
    scritto.chop(1);
    if (!forma.match(scritto).hasMatch()) return std::nullopt;
    QString nome;
    for (qsizetype i = 0; i < scritto.size(); ++i) {
        if (scritto[i] != u'_') nome += scritto[i];
        else {
            nome += QChar(char16_t(scritto.mid(i + 1, 4).toUInt(nullptr, 16)));
            i += 4;
        }
    }
    return nome;
}

// Copies the bytes of `from` into a new file `to`, flushed to the disk.
bool WriteCopy(const QString& from, const QString& to) {
    QFile sorgente(from);
    if (!sorgente.open(QIODevice::ReadOnly)) return false;
    QFile destinazione(to);
    if (!destinazione.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool riuscita = true;
    while (riuscita && !sorgente.atEnd()) {
        const QByteArray blocco = sorgente.read(1 << 20);
        riuscita = sorgente.error() == QFileDevice::NoError && destinazione.write(blocco) == blocco.size();
    }
    riuscita = riuscita && destinazione.flush() && ::fsync(destinazione.handle()) == 0;
    destinazione.close();
    if (!riuscita) QFile::remove(to);
    return riuscita;
}

// Whether `path` is a name that this process alone gives: one of its temporary names
// (TemporaryName), whatever its ending.
bool OfThisProcess(const QString& path) {
    return QFileInfo(path).fileName().contains(TemporaryName(QString(), u"."));
}

// The ending of the name under which a process says that it is reserving a name (the file's
// own name followed by this process's temporary name): an empty file tells no one whose it is,
// and this one stands beside it from before the reservation is made until the file renamed onto
// it has the name, so that the reservation of a process at work is never taken for one left.
constexpr QStringView Reserver = u".prenotante";

// The name `to` taken for `from` where neither a rename without replacing nor a hard link can be
// made: an empty file created under the name, in a step that fails when the name is there,
// holds it while `from` is renamed over it; it goes again when the rename fails. The process
// says that it is reserving the name (Reserver) first, and stops saying it once done; not for a
// name that it alone gives (one of its temporary names), which no one else reserves.
int RenameOverReservation(const QByteArray& from, const QByteArray& to) {
    const QString nome = QFile::decodeName(to);
    const QByteArray prenotante = OfThisProcess(nome) ? QByteArray() : QFile::encodeName(TemporaryName(nome, Reserver));
    if (!prenotante.isEmpty()) {
        const int detto = ::open(prenotante.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (detto < 0) return errno;
        ::close(detto);
    }
    int errore = 0;
    if (const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); fd < 0) {
        errore = errno;
    } else {
        ::close(fd);
        Checkpoint("rename: reserved");
        if (std::rename(from.constData(), to.constData()) != 0) {
            errore = errno;
            ::unlink(to.constData());
        }
    }
    if (!prenotante.isEmpty()) ::unlink(prenotante.constData());
    return errore;
}

// Gives `from` the name `to` in one step that fails when a file has that name, so that of two
// processes giving one name at the same moment the second finds it taken and keeps its file. A
// file system without such a rename (a network share) takes the name by a hard link, which
// fails likewise when the name is there, and then lets the old name go; one that has neither
// reserves the name (RenameOverReservation). 0 when done, else the system's error number
// (EEXIST: the name is taken, EXDEV: another volume).
int RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (!gNameReservation) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0) return 0;
            const int errore = errno;
            ::unlink(to.constData());
            return errore;
        }
        if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    }
    return RenameOverReservation(from, to);
}

// The folders of `path` and of `other` flushed to the disk, each once: a rename from one folder
// to another changes both.
void SyncFoldersOf(const QString& path, const QString& other) {
    SyncFolderOf(path);
    if (QFileInfo(other).absolutePath() != QFileInfo(path).absolutePath()) SyncFolderOf(other);
}

// A small file of the system (under /proc), whole; empty when it cannot be read.
QByteArray SystemFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// When the process `pid` started, in clock ticks since this computer's boot (the 22nd field
// of its status line, counted after the command name, which may hold blanks and brackets).
std::optional<qint64> StartTicks(qint64 pid) {
    const QByteArray stato = SystemFile("/proc/" + QString::number(pid) + "/stat");
    const qsizetype fine = stato.lastIndexOf(')');
    if (fine < 0) return std::nullopt;
    const QList<QByteArray> campi = stato.mid(fine + 2).split(' ');
    constexpr int Avvio = 22 - 3;  // fields are counted from the state, the third
    if (campi.size() <= Avvio) return std::nullopt;
    bool ok = false;
    const qint64 tic = campi[Avvio].toLongLong(&ok);
    return ok ? std::optional<qint64>(tic) : std::nullopt;
}

// This boot of the computer: the first eight characters of the id the system draws at boot.
QString BootMark() {
    static const QString marca = [] {
        const QString id = QString::fromLatin1(SystemFile("/proc/sys/kernel/random/boot_id")).trimmed().toLower();
        static const QRegularExpression esadecimale(QStringLiteral("^[0-9a-f]{8}"));
        return esadecimale.match(id).hasMatch() ? id.left(8) : QString();
    }();
    return marca;
}

// When the process `pid` started, by the clock.
std::optional<QDateTime> StartTime(qint64 pid) {
    const auto tic = StartTicks(pid);
    const long alSecondo = ::sysconf(_SC_CLK_TCK);
    if (!tic || alSecondo <= 0) return std::nullopt;
    for (const QByteArray& riga : SystemFile("/proc/stat").split('\n'))
        if (riga.startsWith("btime ")) {
            const qint64 boot = riga.mid(6).trimmed().toLongLong();
            if (boot <= 0) return std::nullopt;
            return QDateTime::fromMSecsSinceEpoch(boot * 1000 + *tic * 1000 / alSecondo);
        }
    return std::nullopt;
}

// The ending of the name under which RemoveNameReservation takes aside an empty file it found
// under a name, so that it looks at a file no one else can give a name to.
constexpr QStringView Aside = u".prenotazione";

// Whether a process other than this one says that it is reserving the name `path` (Reserver)
// and may still be at work: any such process but one of this computer that has ended (another
// computer's processes cannot be seen, and are taken to be at work until that computer settles
// what they left).
bool ReservedByAnotherProcess(const QString& path) {
    const QString mio = QFileInfo(TemporaryName(path, Reserver)).fileName();
    const QStringList prenotanti = TemporaryNamesBeside(path, Reserver);
    return std::any_of(prenotanti.begin(), prenotanti.end(), [&](const QString& prenotante) {
        return QFileInfo(prenotante).fileName() != mio && !IsLeftover(prenotante, Reserver);
    });
}

// The file taken aside from the name `path`, now at `preso`: an empty one is a reservation, and
// goes; any other was given the name between the look and the taking, and takes it back (should
// another file have the name by then, it stays aside, and the next look gives it back once
// this process has ended). An empty one taken while a process at work says that it reserves the
// name may be that process's: the name is held for it again, by a new empty file where no file
// has the name (renaming the empty one back could go over the file that process renames there).
// False when an empty file stays under the name, or could not be removed.
bool SettleTakenAside(const QString& preso, const QString& path) {
    if (!IsNameReservation(preso)) {
        RenameFile(preso, path);
        return true;
    }
    bool libero = true;
    if (ReservedByAnotherProcess(path)) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) ::close(fd);
        libero = !IsNameReservation(path);
    }
    return RemoveFile(preso) && libero;
}

}  // namespace

void Checkpoint(const char* what) {
    if (gHook) gHook(what);
}

void SetCheckpointHook(CheckpointHook hook) { gHook = hook; }

void SyncFolderOf(const QString& path) {
    const QByteArray cartella = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool fatto = ::fsync(fd) == 0;
    ::close(fd);
    if (fatto) Checkpoint("folder synced");
}

QString TemporaryName(const QString& path, QStringView ending) {
    static const QString stamp = ProcessStamp(QCoreApplication::applicationPid());
    return path + "." + WrittenHost(HostName()) + "-" + QString::number(QCoreApplication::applicationPid()) +
           (stamp.isEmpty() ? QString() : "-" + stamp) + ending.toString();
}

std::optional<TemporaryNameParts> ReadTemporaryName(const QString& fileName, QStringView ending) {
    static const QRegularExpression forma(
        QStringLiteral(R"(^(.+)\.([^.\-]*)-([0-9]{1,18})(?:-([0-9a-z]{9,40}))?$)"));
    constexpr QStringView Journal = u"-journal";
    QStringView nome(fileName);
    const bool journal = nome.endsWith(Journal);
    if (journal) nome.chop(Journal.size());
    if (!nome.endsWith(ending)) return std::nullopt;
    nome.chop(ending.size());
    const QRegularExpressionMatch m = forma.match(nome.toString());
    if (!m.hasMatch()) return std::nullopt;
    TemporaryNameParts parti;
    const auto macchina = ReadHost(m.capturedView(2), parti.hostLettersAndDigits);
    if (!macchina) return std::nullopt;
    parti.original = m.captured(1);
    parti.host = *macchina;
    parti.pid = m.captured(3).toLongLong();
    parti.stamp = m.captured(4);
    parti.journal = journal;
    return parti;
}

bool OfThisComputer(const TemporaryNameParts& parts) {
    // A part written before tells only the letters and digits of the computer's name.
    const QString nome = parts.hostLettersAndDigits ? HostLettersAndDigits(HostName()) : HostName();
    return parts.host.compare(nome, Qt::CaseInsensitive) == 0;
}

bool ProcessRunning(qint64 pid) {
    if (pid <= 0) return false;
    if (pid == QCoreApplication::applicationPid()) return true;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString ProcessStamp(qint64 pid) {
    if (!ProcessRunning(pid)) return {};
    const QString boot = BootMark();
    const auto tic = StartTicks(pid);
    if (boot.isEmpty() || !tic) return {};
    return boot + QString::number(*tic, 36);
}

QStringList TemporaryNamesBeside(const QString& path, QStringView ending) {
    const QFileInfo file(path);
    const QString nome = file.fileName();
    const QDir dir = file.dir();
    QStringList trovati;
    for (const QString& accanto : dir.entryList({nome + ".*" + ending.toString()}, QDir::Files | QDir::Hidden)) {
        const auto parti = ReadTemporaryName(accanto, ending);
        if (parti && parti->original == nome) trovati << dir.filePath(accanto);
    }
    return trovati;
}

bool IsLeftover(const QString& path, QStringView ending) {
    const QFileInfo file(path);
    const auto parti = ReadTemporaryName(file.fileName(), ending);
    if (!parti || !OfThisComputer(*parti)) return false;
    if (!ProcessRunning(parti->pid)) return true;
    if (!parti->stamp.isEmpty()) {
        const QString ora = ProcessStamp(parti->pid);
        return !ora.isEmpty() && ora != parti->stamp;
    }
    // A name of the earlier form: the process of that id started after the file was last
    // written is another one. A few seconds allowed for the clock's reading of the start.
    if (!file.isAbsolute() || !file.exists()) return false;
    const auto avvio = StartTime(parti->pid);
    return avvio && file.lastModified().addSecs(5) < *avvio;
}

int RemoveLeftovers(const QString& folder, bool (*original)(const QString& name)) {
    const QDir dir(folder);
    int rimossi = 0;
    for (const QString& nome : dir.entryList({"*.tmp", "*.tmp-journal"}, QDir::Files | QDir::Hidden)) {
        const auto parti = ReadTemporaryName(nome);
        if (!parti || !IsLeftover(dir.filePath(nome)) || !original(parti->original)) continue;
        if (RemoveFile(dir.filePath(nome))) ++rimossi;
    }
    return rimossi;
}

int RemoveLeftoversOf(const QString& path) {
    const QFileInfo file(path);
    const QDir dir = file.dir();
    const QString nome = file.fileName();
    int rimossi = 0;
    for (const QString& candidato : dir.entryList({nome + ".*.tmp", nome + ".*.tmp-journal"}, QDir::Files | QDir::Hidden)) {
        const auto parti = ReadTemporaryName(candidato);
        if (!parti || parti->original != nome || !IsLeftover(dir.filePath(candidato))) continue;
        if (RemoveFile(dir.filePath(candidato))) ++rimossi;
    }
    return rimossi;
}

bool RemoveFile(const QString& path) {
    Checkpoint("remove");
    // Removed by another process meanwhile: gone all the same.
    const bool riuscita = !QFileInfo::exists(path) || QFile::remove(path) || !QFileInfo::exists(path);
    Checkpoint("removed");
    return riuscita;
}

bool IsNameReservation(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.size() == 0;
}

bool RemoveNameReservation(const QString& path) {
    const QString nome = QFileInfo(path).fileName();
    bool riuscita = true;
    if (IsNameReservation(path)) {
        if (ReservedByAnotherProcess(path)) {
            // A process at work is about to rename its file onto it: it stays.
            riuscita = false;
        } else {
            const QString preso = TakeFile(path, nome, Aside);
            // Not taken: taken by another process meanwhile, or it cannot be renamed here.
            riuscita = preso.isEmpty() ? !IsNameReservation(path) : SettleTakenAside(preso, path);
        }
    }
    // Taken aside by a process of this computer that stopped before it had looked at it.
    for (const QString& accanto : TemporaryNamesBeside(path, Aside)) {
        if (!IsLeftover(accanto, Aside)) continue;
        if (const QString preso = TakeFile(accanto, nome, Aside); !preso.isEmpty()) SettleTakenAside(preso, path);
    }
    // What a process of this computer that stopped while it reserved the name said: it tells
    // nothing any more.
    for (const QString& prenotante : TemporaryNamesBeside(path, Reserver))
        if (IsLeftover(prenotante, Reserver)) RemoveFile(prenotante);
    return riuscita && !IsNameReservation(path);
}

bool FileHasName(const QString& path) { return RemoveNameReservation(path) && QFileInfo(path).isFile(); }

bool ReplaceFile(const QString& from, const QString& to) {
    Checkpoint("replace");
    bool riuscita = std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    if (!riuscita && errno == EXDEV) {
        // Another volume: copied beside the destination, then renamed over it.
        const QString accanto = TemporaryName(to);
        riuscita = WriteCopy(from, accanto);
        Checkpoint("replace: copied");
        riuscita = riuscita && std::rename(QFile::encodeName(accanto).constData(), QFile::encodeName(to).constData()) == 0;
        if (!riuscita) QFile::remove(accanto);
        else {
            Checkpoint("replace: renamed");
            QFile::remove(from);
        }
    }
    if (riuscita) SyncFoldersOf(to, from);
    Checkpoint("replaced");
    return riuscita;
}

bool RenameFile(const QString& from, const QString& to) {
    Checkpoint("rename");
    const QByteArray nuovo = QFile::encodeName(to);
    int errore = RenameNoReplace(QFile::encodeName(from), nuovo);
    if (errore == EXDEV) {
        // Another volume: copied beside the destination, which then takes the name in one step.
        const QString accanto = TemporaryName(to);
        errore = WriteCopy(from, accanto) ? 0 : EIO;
        Checkpoint("rename: copied");
        if (!errore) errore = RenameNoReplace(QFile::encodeName(accanto), nuovo);
        if (errore) QFile::remove(accanto);
        else {
            Checkpoint("rename: renamed");
            QFile::remove(from);
        }
    }
    if (!errore) SyncFoldersOf(to, from);
    Checkpoint("renamed");
    return !errore;
}

void ForceNameReservation(bool force) { gNameReservation = force; }

bool CopyFile(const QString& from, const QString& to) {
    Checkpoint("copy");
    const QString accanto = TemporaryName(to);
    bool riuscita = WriteCopy(from, accanto);
    Checkpoint("copy: written");
    riuscita = riuscita && std::rename(QFile::encodeName(accanto).constData(), QFile::encodeName(to).constData()) == 0;
    if (!riuscita) QFile::remove(accanto);
    else SyncFolderOf(to);
    Checkpoint("copied");
    return riuscita;
}

int WriteNewFile(const QString& path, const QByteArray& content) {
    Checkpoint("write");
    const QByteArray accanto = QFile::encodeName(TemporaryName(path));
    int errore = 0;
    const int fd = ::open(accanto.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        errore = errno;
    } else {
        for (qsizetype scritti = 0; !errore && scritti < content.size();) {
            const ssize_t n = ::write(fd, content.constData() + scritti, size_t(content.size() - scritti));
            if (n > 0) scritti += n;
            else if (n == 0 || errno != EINTR) errore = n == 0 ? EIO : errno;
        }
        if (!errore && ::fsync(fd) != 0) errore = errno;
        if (::close(fd) != 0 && !errore) errore = errno;
        Checkpoint("write: written");
        if (!errore) errore = RenameNoReplace(accanto, QFile::encodeName(path));
        if (errore) ::unlink(accanto.constData());
        else SyncFolderOf(path);
    }
    Checkpoint("written");
    return errore;
}

QString TakeFile(const QString& path, const QString& original, QStringView ending) {
    const QString preso = TemporaryName(QFileInfo(path).dir().filePath(original), ending);
    // One of that name is this process's already: it is not taken twice.
    if (QFileInfo::exists(preso)) return {};
    Checkpoint("take");
    const bool riuscita =
        std::rename(QFile::encodeName(path).constData(), QFile::encodeName(preso).constData()) == 0;
    Checkpoint("taken");
    return riuscita ? preso : QString();
}

}  // namespace sys

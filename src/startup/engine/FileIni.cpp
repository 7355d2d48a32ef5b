#include "startup/engine/FileIni.h"

#include <QFile>
#include <unistd.h>
#include <utility>

#include "foundation/engine/Generale.h"
#include "platform/db/DbError.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Paths.h"

namespace {

// The lines that hold the file's values; a further line is read and not used.
constexpr int RigheFileIni = 4;

[[noreturn]] void erroreFile(int numero, const QString& testo, const QString& percorso,
                             const QString& seguito = {}) {
    throw db::DbError(numero, (testo + " " + NomeNelMessaggio(percorso) + seguito).toStdString());
}

// A value is text when it holds no control character: what a damaged file, or one that is no
// text at all, holds in its place (the bytes before a NUL would name a file nobody chose).
bool testo(const QString& valore) {
    for (const QChar c : valore)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

}  // namespace

void ErroreAccessoFileIni(const QString& PathFileIni) {
    erroreFile(75, "Errore di accesso al percorso/file", PathFileIni);
}

QString PercorsoFileIni(const QString& CartellaAvvio) {
    if (CartellaAvvio.endsWith('\\') || CartellaAvvio.endsWith('/')) return CartellaAvvio + NomeFileIni;
    // Keep the separator the start folder is written with.
    const QChar separatore = CartellaAvvio.contains('\\') && !CartellaAvvio.contains('/') ? '\\' : '/';
    return CartellaAvvio + separatore + NomeFileIni;
}

QStringList LeggiFileIni(const QString& PathFileIni) {
    QFile file(sys::LocalPath(PathFileIni));
    if (!file.exists()) erroreFile(53, "File non trovato", PathFileIni);
    if (!file.open(QIODevice::ReadOnly)) ErroreAccessoFileIni(PathFileIni);

    QStringList valori;
    while (!file.atEnd()) {
        QByteArray riga = file.readLine();
        if (riga.endsWith('\n')) riga.chop(1);
        if (riga.endsWith('\r')) riga.chop(1);
        valori << QString::fromLocal8Bit(riga);
        if (valori.size() <= RigheFileIni && !testo(valori.last()))
            erroreFile(75, "File danneggiato", PathFileIni,
                       ": la riga " + QString::number(valori.size()) + " contiene caratteri che non sono testo");
    }
    return valori;
}

bool ScriviRighe(const QString& path, const QStringList& righe) {
    QByteArray testo;
    for (const QString& riga : righe) testo += riga.toLocal8Bit() + "\r\n";
    QFile file(path);
    bool scritto = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    scritto = scritto && file.write(testo) == testo.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    return scritto;
}

void ScriviFileIni(const QString& PathFileIni, const QStringList& valori) {
    FileIniDaSostituire(PathFileIni, valori).Sostituisci();
}

FileIniDaSostituire::FileIniDaSostituire(const QString& PathFileIni, const QStringList& valori)
    : path_(PathFileIni), valori_(valori) {
    scrivi();
}

// Not given its name, the file written aside goes.
FileIniDaSostituire::~FileIniDaSostituire() {
    if (!accanto_.isEmpty()) QFile::remove(accanto_);
}

void FileIniDaSostituire::scrivi() {
    const QString accanto = sys::TemporaryName(sys::LocalPath(path_));
    // On the disk before it can take the name: a power cut never leaves the name on half a file.
    if (!ScriviRighe(accanto, valori_)) {
        QFile::remove(accanto);
        ErroreAccessoFileIni(path_);
    }
    accanto_ = accanto;
}

void FileIniDaSostituire::Sostituisci() {
    // Tried again after a rename that failed, the file is written aside anew: the one written
    // went with the failure.
    if (accanto_.isEmpty()) scrivi();
    const QString accanto = std::exchange(accanto_, QString());
    // Replaced in one step, the new name flushed to the disk: a power cut does not bring the old
    // file back.
    if (!sys::ReplaceFile(accanto, sys::LocalPath(path_))) {
        QFile::remove(accanto);
        ErroreAccessoFileIni(path_);
    }
}

#pragma once
#include <QString>
#include <QStringList>

// Fascola.ini: one value per line, every line ended by CR LF, in the system's 8-bit code
// page; line 1 the case-file archive, 2 the companies list or "NO", 3 the invoice folder
// or "NO", 4 the version of the program that wrote it.
inline const QString NomeFileIni = QStringLiteral("Fascola.ini");

// The configuration file's path in the start folder.
QString PercorsoFileIni(const QString& CartellaAvvio);

// The values of the file, one whole line each (a comma belongs to the value). A missing
// file or one that cannot be read raises db::DbError (53, 75). A file whose values are not text
// is damaged and raises db::DbError 75 naming it and the line: one of the four values holding a
// control character (a NUL byte, say) names no path, nor anything else the file holds, and
// nothing is read from the file. Accented letters, blanks, network and drive paths are text.
QStringList LeggiFileIni(const QString& PathFileIni);

// Raises the error of Fascola.ini (`PathFileIni`), or a file written beside it, that cannot be
// opened, written or given its name: db::DbError 75 naming the file.
[[noreturn]] void ErroreAccessoFileIni(const QString& PathFileIni);

// Writes `righe` as the values of the file are written, each ended by CR LF, into the file at
// `path` (a local path), created or emptied first, and flushes it to the disk. False when it
// could not be done all the way.
bool ScriviRighe(const QString& path, const QStringList& righe);

// Replaces the file with the values given, each written unchanged and ended by CR LF: the
// old file stays whole until the new one takes its name, and that name lasts through a power
// cut once this returns. A file that cannot be written raises db::DbError 75.
void ScriviFileIni(const QString& PathFileIni, const QStringList& valori);

// The same in two steps, for a file that is to change together with what a transaction writes:
// the new file is written beside the old one, under this process's temporary name
// (sys::TemporaryName), and the old one stays as it is until Sostituisci() gives the new one its
// name (after the commit); dropped before, the new file goes and nothing has changed. Stopped in
// between, the process leaves a file that the next start knows for a leftover and removes
// (RiprendiCollegamentoInterrotto). Each step raises db::DbError 75 when it cannot be done.
class FileIniDaSostituire {
public:
    FileIniDaSostituire(const QString& PathFileIni, const QStringList& valori);
    ~FileIniDaSostituire();
    FileIniDaSostituire(const FileIniDaSostituire&) = delete;
    FileIniDaSostituire& operator=(const FileIniDaSostituire&) = delete;

    void Sostituisci();

private:
    void scrivi();

    QString path_;
    QStringList valori_;
    // The new file written beside the old one, until it has its name.
    QString accanto_;
};

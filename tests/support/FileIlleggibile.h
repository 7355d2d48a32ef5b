#pragma once
// A file that cannot be read while the guard lives, as one is to a user without rights on it:
// no permission at all, and root's power to override permissions set aside (PermessiDiUtente).
#include <QFile>
#include <QString>

#include "support/PermessiDiUtente.h"

class FileIlleggibile {
public:
    explicit FileIlleggibile(const QString& path) : path_(path), permessi_(QFile::permissions(path)) {
        QFile::setPermissions(path, {});
    }
    ~FileIlleggibile() { QFile::setPermissions(path_, permessi_); }
    FileIlleggibile(const FileIlleggibile&) = delete;
    FileIlleggibile& operator=(const FileIlleggibile&) = delete;

    // Whether the file can be opened for reading now: false once the guard holds.
    bool leggibile() const {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly);
    }

private:
    QString path_;
    QFile::Permissions permessi_;
    PermessiDiUtente utente_;
};

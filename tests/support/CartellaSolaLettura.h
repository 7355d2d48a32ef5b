#pragma once
// A folder in which nothing can be written while the guard lives, as a read-only share is: its
// permissions made read-only and, since the test may run as root (who writes anywhere), the
// calling thread's power to override permissions set aside until the guard goes
// (PermessiDiUtente). The files already there stay readable.
#include <QFile>
#include <QString>

#include "support/PermessiDiUtente.h"

class CartellaSolaLettura {
public:
    explicit CartellaSolaLettura(const QString& path) : path_(path), permessi_(QFile::permissions(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    ~CartellaSolaLettura() { QFile::setPermissions(path_, permessi_); }
    CartellaSolaLettura(const CartellaSolaLettura&) = delete;
    CartellaSolaLettura& operator=(const CartellaSolaLettura&) = delete;

    // Whether a file can be created there now: false once the guard holds.
    bool scrivibile() const {
        QFile prova(path_ + "/prova-di-scrittura");
        const bool si = prova.open(QIODevice::WriteOnly);
        if (si) prova.remove();
        return si;
    }

private:
    QString path_;
    QFile::Permissions permessi_;
    PermessiDiUtente utente_;
};

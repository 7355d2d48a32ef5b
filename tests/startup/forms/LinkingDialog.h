#pragma once
// "COLLEGAMENTO ARCHIVI" opened on a linked installation, and what its tests look at.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "fixtures/CaseFileArchive.h"
#include "platform/db/Recordset.h"
#include "startup/engine/Versione.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/DitteCollegate.h"
#include "startup/forms/FrmCollegamentoArchivi.h"

// The AmbienteFascola row's company and year.
inline QStringList dittaEsercizio(const QString& archivio) {
    auto db = db::Database::open(archivio.toStdString());
    auto rs = db->openRecordset("select ditta, esercizio from AmbienteFascola");
    return {rs->field("ditta").textOr(QString()), rs->field("esercizio").textOr(QString())};
}

// A linked installation started up on company ROSSI, year 2004: Fascola.ini names the
// case-file archive, the companies list (ROSSI 2004, BIANCHI 2005) and an empty invoice folder.
class LinkingDialog : public DitteCollegate {
protected:
    LinkingDialog() {
        fatture = cartella.file("fatture") + "/";
        QDir().mkpath(fatture);
        fixtures::CaseFileArchive(pathArchivio())
            .setParameters({{"ditta", "ROSSI"}, {"esercizio", "2004"}, {"registroiva", "V"}});
        scriviIni({pathArchivio(), contab.pathDitte(), fatture, VersioneDelProgramma()});
        DefinizioneValoriDefault();
    }

    void apri() {
        form = std::make_unique<FrmCollegamentoArchivi>();
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    void conferma() {
        entra(form->CmdConferma);
        click(form->CmdConferma);
    }

    QString fatture;
    std::unique_ptr<FrmCollegamentoArchivi> form;
};

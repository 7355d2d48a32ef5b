// "Collegamento Archivi" to another case-file archive and another company while another program
// holds that archive past the wait: the confirmation is given up whole, and the office goes on
// issuing on the archives, company and year in force. Linked to ROSSI 2004 on case file 0001 of
// client 01.01.01.0001; the other archive is a copy of this one, the other company VERDI 2004.
// STAMPA on the real main window as a user presses it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "fixtures/ArchivioBloccato.h"
#include "foundation/engine/AvvioCompleto.h"
#include "invoice/forms/DueDitteFixture.h"
#include "startup/forms/FrmCollegamentoArchivi.h"
#include "support/Files.h"
#include "support/ModalHelper.h"

namespace {

using ui::Answer;

class CollegamentoTenutoAltrove : public tab_fattura::DueDitteFixture {
protected:
    void SetUp() override {
        DueDitteFixture::SetUp();
        copia = cartella.file("copia.mdb");
        ASSERT_TRUE(QFile::copy(fascole.path(), copia));
    }

    // "Collegamento Archivi" from the menu: the copy and VERDI 2004, CONFERMA, then the dialog
    // left. With `tenuto`, another program holds the copy meanwhile and the error box is answered
    // so.
    void collegaCopia(std::optional<Answer> tenuto) {
        ModalHelper modali;
        modali.onNextModal([&](QWidget* w) {
            auto* f = qobject_cast<FrmCollegamentoArchivi*>(w);
            ASSERT_NE(f, nullptr);
            QApplication::setActiveWindow(f);
            scrivi(f->TxtFascole, copia);
            scrivi(f->DbcDitta, "VERDI");
            scrivi(f->CmbEsercizio, "2004");
            if (tenuto) {
                box.expectMessage(*tenuto, std::nullopt, "GESTIONE DEGLI ERRORI");
                ArchivioBloccato blocco(copia, 20000);
                clic(f->CmdConferma);
            } else {
                clic(f->CmdConferma);
            }
            f->reject();
        });
        finestra.findChild<QAction*>("MnuCollegamentoArchivi")->trigger();
        QApplication::setActiveWindow(&finestra);
        parametri();
    }

    // The fee items of case file 0001 an archive holds billed by a document of 15/03/2004.
    static int fatturate(const QString& archivio) {
        return int(db::Database::open(archivio.toStdString())
                       ->scalar("SELECT count(*) FROM competenze WHERE idfattura LIKE '0001040315%'")
                       .toInt());
    }

    QString copia;
    ScriptedMessages box;
};

TEST_F(CollegamentoTenutoAltrove, TheOfficeIssuesOnTheArchivesInForceUntilTheNewLinkIsStoredWhole) {
    const QByteArray ini = contentOf(cartella.file("Fascola.ini"));
    const QString titolo = finestra.windowTitle();
    for (const Answer risposta : {Answer::Abort, Answer::Ignore}) {
        SCOPED_TRACE(risposta == Answer::Abort ? "Abort" : "Ignore");
        const size_t detti = box.asked().size();
        collegaCopia(risposta);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(box.asked().size(), detti + 1);  // the error box alone
        EXPECT_EQ(contentOf(cartella.file("Fascola.ini")), ini);
        EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, fascole.path());
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, rossi);
        EXPECT_EQ(ParametriFattura().Ditta, "ROSSI");
        EXPECT_EQ(finestra.windowTitle(), titolo);
        EXPECT_TRUE(AvvioCompleto());
    }

    // Issued where the office was: its fee items billed in its archive, its number ROSSI's.
    const size_t detti = box.asked().size();
    emissioneDiOgniVoce();
    EXPECT_EQ(box.asked().size(), detti) << box.messageTexts().join("\n").toStdString();
    const int nellArchivio = fatturate(fascole.path());
    EXPECT_GT(nellArchivio, 0);
    EXPECT_EQ(fatturate(copia), 0);
    EXPECT_EQ(contatore(rossi), "13");
    EXPECT_EQ(contatore(verdi), "12");

    // Nothing held: the copy and VERDI linked, and the next document issued there.
    collegaCopia(std::nullopt);
    EXPECT_EQ(box.asked().size(), detti) << box.messageTexts().join("\n").toStdString();
    const QString nuovo = copia + "\r\n" + contabilita->pathDitte() + "\r\nNO\r\n" + VersioneDelProgramma() + "\r\n";
    EXPECT_EQ(contentOf(cartella.file("Fascola.ini")), nuovo.toLocal8Bit());
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, copia);
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, verdi);
    EXPECT_EQ(finestra.windowTitle(), "FASCOLE & FATTURAZIONE *** Ditta: VERDI *** Esercizio: 2004");
    mostraDiNuovo();
    emissioneDiOgniVoce();
    EXPECT_EQ(box.asked().size(), detti) << box.messageTexts().join("\n").toStdString();
    EXPECT_GT(fatturate(copia), 0);
    EXPECT_EQ(fatturate(fascole.path()), nellArchivio);
    EXPECT_EQ(contatore(verdi), "13");
    EXPECT_EQ(contatore(rossi), "13");
}

}  // namespace

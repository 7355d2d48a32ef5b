// A linked office whose invoicing parameters name a year of which the company has no accounting
// archive: the start runs it not linked without a word, keeping why for the refusals that
// follow. The ways back that the refusal names bring the link back: "Collegamento Archivi"
// confirmed on a year that has its archive, or a new start once the year has one.
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <memory>

#include "accounting/engine/ArchivioContabile.h"
#include "fixtures/CaseFileArchive.h"
#include "startup/engine/Versione.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/DitteCollegate.h"
#include "startup/forms/FrmCollegamentoArchivi.h"
#include "support/ScriptedMessages.h"

namespace {

class CollegamentoRitrovato : public DitteCollegate {
protected:
    CollegamentoRitrovato() {
        const QString fatture = cartella.file("fatture") + "/";
        QDir().mkpath(fatture);
        fixtures::CaseFileArchive(pathArchivio())
            .setParameters({{"ditta", "ROSSI"}, {"esercizio", "2005"}, {"registroiva", "V"}});
        scriviIni({pathArchivio(), contab.pathDitte(), fatture, VersioneDelProgramma()});
        DefinizioneValoriDefault();
    }

    static bool collegato() {
        return AmbienteLavoro().CollegatoContabilita && SpiegazioneNonCollegato(AmbienteLavoro()).isEmpty();
    }

    ScriptedMessages box;  // no message expected
};

TEST_F(CollegamentoRitrovato, ConfirmingCollegamentoArchiviOnAYearThatHasItsArchive) {
    ASSERT_FALSE(AmbienteLavoro().CollegatoContabilita);
    ASSERT_TRUE(SpiegazioneNonCollegato(AmbienteLavoro()).contains("per l'esercizio 2005"));
    FrmCollegamentoArchivi form;
    form.show();
    QApplication::setActiveWindow(&form);
    entra(form.CmbEsercizio);
    scrivi(form.CmbEsercizio, "2004");
    entra(form.CmdConferma);
    click(form.CmdConferma);
    EXPECT_TRUE(collegato());
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, contab.pathArchivio("ROSSI", "2004"));
    EXPECT_TRUE(box.asked().empty());
}

TEST_F(CollegamentoRitrovato, StartingAgainOnceTheYearHasItsArchive) {
    ASSERT_FALSE(AmbienteLavoro().CollegatoContabilita);
    contab.creaArchivio("ROSSI", "2005");
    DefinizioneValoriDefault();
    EXPECT_TRUE(collegato());
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, contab.pathArchivio("ROSSI", "2005"));
    EXPECT_TRUE(box.asked().empty());
}

}  // namespace

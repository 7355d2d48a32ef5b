// A first start that cannot read Fascola.ini (a user without rights on it), its error answered
// Abort or Ignore alike: no archive is known, so nothing can be done in the window. The start
// says so once, naming the file, and what brings the office back; searching, the tabs and
// APPLICA then ask nothing more, and the reprint form's client box says the start's message
// rather than that the client has no documents. Once the file can be read, a new start reads
// everything and the case files are there.
#include <gtest/gtest.h>

#include "app/MontaggioFinestra.h"
#include "foundation/engine/AvvioCompleto.h"
#include "invoice/forms/FrmRistampa.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "platform/ui/RefillCombo.h"
#include "platform/ui/Grid.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "support/FileIlleggibile.h"

namespace {

using ui::Answer;

class AvvioSenzaConfigurazione : public tab_fattura::TabFatturaFixture, public ::testing::WithParamInterface<Answer> {
protected:
    AvvioSenzaConfigurazione() {
        fascola_da_fatturare::riempi(fascole, "R01");
        fascole.addClient("R01", {{"ragione", "Rossi Mario"}});
        contabilita = fixtures::InstallaProgramma(cartella.path(), fascole, false);
        MontaggioFinestra(finestra);
    }

    QString pathIni() const { return cartella.file("Fascola.ini"); }

    ScriptedMessages box;
};

// The error box answered Abort or Ignore.
TEST_P(AvvioSenzaConfigurazione, TheWindowSaysOnceWhatCannotBeDoneAndANewStartBringsItBack) {
    const QString detto =
        "La configurazione del programma non è stata letta per intero: non si è potuto leggere\n"
        "- il file di configurazione \"" + pathIni() + "\".\n\n"
        "Senza il file di configurazione il programma non sa su quale archivio lavorare: non si "
        "possono consultare le fascole né emettere o annullare documenti. Quando il file si potrà "
        "leggere, avviare di nuovo il programma.";
    {
        FileIlleggibile ini(pathIni());
        ASSERT_FALSE(ini.leggibile());
        ModalHelper nessunDialogo;  // the set-up of a first start fails the test
        box.expectMessage(GetParam(), std::nullopt, "GESTIONE DEGLI ERRORI");
        box.expectMessage(Answer::Ok, detto, TitoloAvvioIncompleto);
        finestra.Form_Load(cartella.path());
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        ASSERT_EQ(box.pending(), 0);
        EXPECT_TRUE(box.asked()[0].text.startsWith("Si è verificato l'errore  75\nErrore di accesso al "
                                                    "percorso/file \"" + pathIni() + "\""))
            << box.asked()[0].text.toStdString();

        // Searching, the tabs and APPLICA ask nothing more.
        cercaTutte();
        EXPECT_EQ(m().NumSelezionati, 0);
        for (int scheda = 0; scheda < finestra.NellaFascola->count(); ++scheda)
            finestra.NellaFascola->setCurrentIndex(scheda);
        sceltaScheda();
        applica(t().F_OptPerOgniVoce);
        EXPECT_EQ(box.asked().size(), 2u);

        // The reprint form lists nothing, and says why.
        FrmRistampa ristampa(&finestra);
        ristampa.show();
        QApplication::setActiveWindow(&ristampa);
        box.expectMessage(Answer::Ok, detto, TitoloAvvioIncompleto);
        scrivi(ristampa.DbcCliente, "R01");
        entra(ristampa.FlxFatture);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(box.asked().size(), 3u);
        EXPECT_EQ(ristampa.NumeroFatture(), 0);
        QApplication::setActiveWindow(&finestra);
    }

    // The file readable again, the program started again reads everything.
    RipristinaAmbiente();
    finestra.Form_Load(cartella.path());
    EXPECT_TRUE(AvvioCompleto());
    cercaTutte();
    EXPECT_EQ(m().NumSelezionati, 2);
    EXPECT_EQ(box.asked().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Risposte, AvvioSenzaConfigurazione, ::testing::Values(Answer::Abort, Answer::Ignore),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             return std::string(info.param == Answer::Abort ? "Abort" : "Ignore");
                         });

}  // namespace

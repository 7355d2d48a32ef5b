// A first start that cannot read Fascola.ini (a user without rights on it), its error answered
// Abort: no archive is known, so nothing can be done in the window. The start says so once, and
// what brings the office back; searching, the tabs and APPLICA then ask nothing more. Once the
// file can be read, a new start reads everything and the case files are there.
#include <gtest/gtest.h>

#include "app/MontaggioFinestra.h"
#include "foundation/engine/AvvioCompleto.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "support/FileIlleggibile.h"

namespace {

using ui::Answer;

class AvvioSenzaConfigurazione : public tab_fattura::TabFatturaFixture {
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

TEST_F(AvvioSenzaConfigurazione, TheWindowSaysOnceWhatCannotBeDoneAndANewStartBringsItBack) {
    {
        FileIlleggibile ini(pathIni());
        ASSERT_FALSE(ini.leggibile());
        box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        box.expectMessage(Answer::Ok,
                          "La configurazione del programma non è stata letta per intero: non si è potuto leggere\n"
                          "- il file di configurazione \"" + pathIni() + "\".\n\n"
                          "Senza il file di configurazione il programma non sa su quale archivio lavorare: non si "
                          "possono consultare le fascole né emettere o annullare documenti. Quando il file si potrà "
                          "leggere, avviare di nuovo il programma.",
                          TitoloAvvioIncompleto);
        finestra.Form_Load(cartella.path());
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        ASSERT_EQ(box.pending(), 0);
        EXPECT_TRUE(box.asked()[0].text.startsWith("Si è verificato l'errore  75\n"))
            << box.asked()[0].text.toStdString();

        // Searching, the tabs and APPLICA ask nothing more.
        cercaTutte();
        EXPECT_EQ(m().NumSelezionati, 0);
        for (int scheda = 0; scheda < finestra.NellaFascola->count(); ++scheda)
            finestra.NellaFascola->setCurrentIndex(scheda);
        sceltaScheda();
        applica(t().F_OptPerOgniVoce);
        EXPECT_EQ(box.asked().size(), 2u);
    }

    // The file readable again, the program started again reads everything.
    RipristinaAmbiente();
    finestra.Form_Load(cartella.path());
    EXPECT_TRUE(AvvioCompleto());
    cercaTutte();
    EXPECT_EQ(m().NumSelezionati, 2);
    EXPECT_EQ(box.asked().size(), 2u);
}

}  // namespace

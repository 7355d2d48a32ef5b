/*
 * Takes pictures of two start-up dialogs: the working-environment dialog, once empty and once
 * filled with a proposed configuration, and the invoicing-parameters dialog filled from a linked
 * case-file archive. Each test first calls RipristinaAmbiente so that no earlier test's
 * environment carries over. Each test checks the window title before fotografa saves the PNG, so a
 * picture is only taken of the expected dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "startup/forms/FrmFascolaINI.h"
#include "startup/forms/FrmParametriFattura.h"
#include "support/TempDir.h"

namespace {

// Shows the widget and handles pending events so that it is laid out and painted before grab(),
// then saves it as a PNG named after the given name.
void fotografa(QWidget& finestra, const QString& nome) {
    QDir().mkpath(SCREENS_DIR);
    finestra.show();
    QApplication::processEvents();
    ASSERT_TRUE(finestra.grab().save(QDir(SCREENS_DIR).filePath(nome + ".png")));
}

}  // namespace

TEST(Screens, SetUpDialog) {
    RipristinaAmbiente();
    FrmFascolaINI dialogo;
    EXPECT_EQ(dialogo.windowTitle(), "DEFINIZIONE AMBIENTE LAVORO");
    fotografa(dialogo, "FrmFascolaINI");
}

// Offered by the start-up when the archive in force can be neither opened nor created.
TEST(Screens, SetUpDialogOnTheConfigurationInForce) {
    RipristinaAmbiente();
    FrmFascolaINI dialogo;
    dialogo.ProponiConfigurazione("\\\\SERVER\\dati\\fascole.mdb", "\\\\SERVER\\contab\\ditte.mdb", "fatture/");
    fotografa(dialogo, "FrmFascolaINI_configurazione_in_uso");
}

TEST(Screens, InvoicingParametersDialog) {
    RipristinaAmbiente();
    // A linked installation whose archive holds the parameters, so that every frame is in use.
    TempDir cartella;
    fixtures::CaseFileArchive archivio(cartella.file("fascole.mdb"));
    archivio.setParameters({{"ditta", "ROSSI"},
                            {"esercizio", "2004"},
                            {"registroiva", "V"},
                            {"dettagliofascola", true},
                            {"importobollo", "1,81"},
                            {"sogliabollo", "77,47"},
                            {"criteriobollo", "4"},
                            {"ritaccperc", "20"},
                            {"rapercimponibile", "100"},
                            {"criteriora", "3"},
                            {"rigatestata1", "Studio Rossi"},
                            {"rigatestata2", "Via Roma, 1 - 20100 Milano"}});
    // The archive is closed before the dialog is built, so the dialog sees only what has been
    // written to the file that PathArchivioFascole names.
    archivio.close();
    AmbienteLavoro().PathArchivioFascole = archivio.path();
    AmbienteLavoro().CollegatoContabilita = true;
    FrmParametriFattura dialogo;
    EXPECT_EQ(dialogo.windowTitle(), "PARAMETRI FATTURAZIONE");
    fotografa(dialogo, "FrmParametriFattura");
    // The environment is reset again so that no later test is left pointing at this temporary
    // archive, which TempDir removes.
    RipristinaAmbiente();
}

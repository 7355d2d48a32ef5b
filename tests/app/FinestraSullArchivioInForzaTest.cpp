// The main window follows the case-file archive in force. Linked to ROSSI 2004, case file 0001 of
// client 01.01.01.0001 on display after a search, the selection applied on the invoice tab; a
// second case-file archive holds only case file 0007 of the same client. Once a start puts that
// archive in force ("Collegamento Archivi" confirmed, or the catalogue opened on a Fascola.ini
// that names it), the window shows nothing read from the first one, as after a start, and works
// on the second; a start that keeps the archive (another company, say) keeps the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QTreeView>

#include "casefiles/forms/TabIncarichi.h"
#include "invoice/forms/DueDitteFixture.h"
#include "startup/engine/Versione.h"

namespace {

class FinestraSullArchivio : public tab_fattura::DueDitteFixture {
protected:
    void SetUp() override {
        DueDitteFixture::SetUp();
        applica(t().F_OptPerOgniVoce);
        ASSERT_GT(fattura().RigheFattura.NumeroRighe(), 0);
        altro = cartella.file("altro.mdb");
        fixtures::CaseFileArchive secondo(altro);
        secondo.setParameters({{"ditta", "ROSSI"}, {"esercizio", "2004"}, {"registroiva", "V"}});
        secondo.addCatalogueItem("ONO", {{"descrizione", "Onorario"},
                                         {"calcolo", "F"},
                                         {"tipo", "X"},
                                         {"importo", 100},
                                         {"iva", "20"},
                                         {"ivacee", "20"},
                                         {"contofat", "04.01.01.0001"},
                                         {"codicepagamento", "30"}});
        secondo.addCaseFile(cliente, "0007", "2004-02-01", {{"stato", true}, {"criterio", "M"}});
    }

    // What the window shows that was read from an archive: nothing after a start.
    QStringList mostrato() {
        QStringList s;
        if (FascolaCorrente().InVisione()) s << "case file " + FascolaCorrente().NpraCorrente();
        if (!m().DbcNomeCliente->currentText().isEmpty()) s << "client " + m().DbcNomeCliente->currentText();
        if (m().NumSelezionati > 0 || !didascalia().trimmed().isEmpty()) s << "search result";
        if (finestra.TrvFascole->model()->rowCount() > 0) s << "tree";
        if (!finestra.Incarichi->I_FlxIncarichi->text(1, 1).isEmpty()) s << "tasks";
        if (!competenze().C_LblNpra->text().isEmpty() || competenze().C_DbcElemento->isEnabled()) s << "fee items";
        if (fattura().RigheFattura.NumeroRighe() > 0 || !righeGriglia().isEmpty() || t().F_CmdStampa->isEnabled())
            s << "document";
        return s;
    }

    // "&Elementi da fatturare" opened from the menu and closed.
    void catalogo() {
        ModalHelper modali;
        modali.onNextModal([](QWidget* w) { w->close(); });
        finestra.findChild<QAction*>("Elementi_da_fatturare")->trigger();
        EXPECT_EQ(modali.pending(), 0);
        QApplication::setActiveWindow(&finestra);
        parametri();
    }

    const QStringList TuttoMostrato = {"case file 0001",
                                       "client Rossi Mario S.r.l.",
                                       "search result",
                                       "tree",
                                       "tasks",
                                       "fee items",
                                       "document"};
    QString altro;
};

// The second archive linked: the window as after a start, then a search finds the second
// archive's case file, and a fee item added there is stored there.
TEST_F(FinestraSullArchivio, AnotherCaseFileArchiveLinkedStartsTheWindowOnIt) {
    ASSERT_EQ(mostrato(), TuttoMostrato);
    collega("ROSSI", altro);
    ASSERT_EQ(AmbienteLavoro().PathArchivioFascole, altro);
    EXPECT_EQ(mostrato(), QStringList());
    EXPECT_EQ(m().LblAzioneInCorsoFascola->text(), "definisci i campi per la ricerca");
    EXPECT_TRUE(m().FrmCriteriRicerca->isVisibleTo(&m()));

    ScriptedMessages box;  // nothing to say
    cercaTutte();
    ASSERT_EQ(m().LblNpra->text(), "0007");
    finestra.NellaFascola->setCurrentIndex(FrmFascola::SchedaCompetenze);
    scrivi(competenze().C_DbcElemento, "ONO");
    entra(competenze().C_FlxCompetenze);
    clic(competenze().C_CmdAggiungi);
    EXPECT_EQ(db::Database::open(altro.toStdString())
                  ->scalar("SELECT count(*) FROM competenze WHERE npra = '0007' AND elemento = 'ONO'")
                  .toInt(),
              1);
    EXPECT_EQ(colonna("SELECT count(*) FROM competenze WHERE npra = '0007'").toInt(), 0);
}

// Another company on the same archive: the case file, its search and the document stay, for
// STAMPA to refuse a document composed on the other company.
TEST_F(FinestraSullArchivio, AnotherCompanyOnTheSameArchiveKeepsTheWindow) {
    collega("VERDI");
    ASSERT_EQ(AmbienteLavoro().PathArchivioContabile, verdi);
    EXPECT_EQ(mostrato(), TuttoMostrato);
}

// Another program of the office has linked the second archive meanwhile: the catalogue's start
// reads the Fascola.ini that names it, and the window starts on it; opened on the same
// Fascola.ini, the catalogue leaves the window as it is.
TEST_F(FinestraSullArchivio, TheCatalogueOpenedOnAnotherArchiveStartsTheWindowOnIt) {
    catalogo();
    EXPECT_EQ(mostrato(), TuttoMostrato);

    scriviFascolaIni(cartella.path(), {altro, contabilita->pathDitte(), "NO", VersioneDelProgramma()});
    catalogo();
    ASSERT_EQ(AmbienteLavoro().PathArchivioFascole, altro);
    EXPECT_EQ(mostrato(), QStringList());
}

}  // namespace

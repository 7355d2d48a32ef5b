// The main window's caption after a start that could not read everything (another program
// holding an archive past the wait) and after each way back: the company and year in force,
// in the one format of a whole start, the way back taken through its own dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "casefiles/forms/MascheraFixture.h"
#include "fees/forms/FrmElefat.h"
#include "fixtures/ArchivioBloccato.h"
#include "foundation/engine/AvvioCompleto.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/FrmCollegamentoArchivi.h"
#include "startup/forms/FrmParametriFattura.h"

namespace {

using ui::Answer;

const QString SenzaDitta = "FASCOLE & FATTURAZIONE *** Ditta:  *** Esercizio: ";
const QString Rossi = "FASCOLE & FATTURAZIONE *** Ditta: ROSSI *** Esercizio: 2004";
const QString Bianchi = "FASCOLE & FATTURAZIONE *** Ditta: BIANCHI *** Esercizio: 2005";

enum class Via { NuovoAvvio, Catalogo, CollegamentoArchivi, ParametriFatturazione };

struct Ritorno {
    const char* nome;
    bool contabile;  // the accounting archive held at the start, not the case-file archive
    QString titoloIncompleto;
    Via via;
    QString titolo;  // after the way back
};

void PrintTo(const Ritorno& r, std::ostream* os) { *os << r.nome; }

// A linked office: the sample company ROSSI 2004, and BIANCHI 2005 beside it.
class TitoloFinestraPrincipale : public maschera::MascheraFixture, public ::testing::WithParamInterface<Ritorno> {
protected:
    TitoloFinestraPrincipale() {
        contabilita = fixtures::InstallaProgramma(cartella.path(), fascole, true);
        contabilita->aggiungiDitta("BIANCHI", 12);
        contabilita->creaArchivio("BIANCHI", "2005");
        MontaggioFinestra(finestra);
    }

    // The program started while another program holds the case-file archive (its revision check
    // and its parameters not read) or the accounting archive, each error box answered Abort.
    void avvioIncompleto(bool contabile) {
        for (int i = 0; i < (contabile ? 1 : 2); ++i)
            box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
        ArchivioBloccato blocco(contabile ? contabilita->pathArchivio("ROSSI", "2004") : fascole.path(), 20000);
        finestra.Form_Load(cartella.path());
        finestra.show();
        QApplication::setActiveWindow(&finestra);
    }

    void percorri(Via via) {
        switch (via) {
        case Via::NuovoAvvio: finestra.Form_Load(cartella.path()); break;
        case Via::Catalogo: {
            // Opening "Elementi da fatturare" reads the configuration again.
            FrmElefat catalogo(&finestra);
            break;
        }
        case Via::CollegamentoArchivi: {
            FrmCollegamentoArchivi collegamento(&finestra);
            collegamento.show();
            QApplication::setActiveWindow(&collegamento);
            scrivi(collegamento.DbcDitta, "BIANCHI");
            scrivi(collegamento.CmbEsercizio, "2005");
            clic(collegamento.CmdConferma);
            break;
        }
        case Via::ParametriFatturazione: {
            FrmParametriFattura parametri(&finestra);
            parametri.show();
            QApplication::setActiveWindow(&parametri);
            scrivi(parametri.DbcZolpa, "BIANCHI");
            scrivi(parametri.CmbEsercizio, "2005");
            clic(parametri.CmdContinua);
            break;
        }
        }
        QApplication::setActiveWindow(&finestra);
    }

    ScriptedMessages box;
};

TEST_P(TitoloFinestraPrincipale, TheWayBackShowsTheCompanyAndYearInForce) {
    const Ritorno& r = GetParam();
    avvioIncompleto(r.contabile);
    ASSERT_EQ(box.pending(), 0);
    ASSERT_FALSE(AvvioCompleto());
    EXPECT_EQ(finestra.windowTitle(), r.titoloIncompleto);
    const size_t detti = box.asked().size();

    percorri(r.via);
    EXPECT_EQ(box.asked().size(), detti) << box.asked().back().text.toStdString();
    EXPECT_TRUE(AvvioCompleto());
    EXPECT_EQ(finestra.windowTitle(), r.titolo);
}

INSTANTIATE_TEST_SUITE_P(
    Vie, TitoloFinestraPrincipale,
    ::testing::Values(
        Ritorno{"CaseFileArchiveHeldThenStartedAgain", false, SenzaDitta, Via::NuovoAvvio, Rossi},
        Ritorno{"CaseFileArchiveHeldThenCatalogueOpened", false, SenzaDitta, Via::Catalogo, Rossi},
        Ritorno{"CaseFileArchiveHeldThenLinkingConfirmed", false, SenzaDitta, Via::CollegamentoArchivi, Bianchi},
        Ritorno{"CaseFileArchiveHeldThenParametersConfirmed", false, SenzaDitta, Via::ParametriFatturazione, Bianchi},
        Ritorno{"AccountingArchiveHeldThenParametersConfirmed", true, Rossi, Via::ParametriFatturazione, Bianchi}),
    [](const ::testing::TestParamInfo<Ritorno>& info) { return std::string(info.param.nome); });

}  // namespace

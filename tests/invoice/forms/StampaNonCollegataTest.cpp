// A linked office whose start does not find the accounting archive of its company and year (the
// year has no archive, the company is not in the companies list, the invoicing parameters name
// none, or their row was deleted) runs not linked, without a word at the start. STAMPA's refusal
// then says so, why, and how the link comes back, instead of advice that would not help.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "app/MontaggioFinestra.h"
#include "invoice/engine/EmissioneDocumento.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "startup/forms/FrmParametriFattura.h"
#include "support/ModalHelper.h"

namespace {

using ui::Answer;

struct Mancanza {
    const char* nome;
    std::function<void(fixtures::CaseFileArchive&)> prepara;  // the invoicing parameters as found
    bool primaDefinizione;  // the row is missing: the start asks for the parameters first
    std::function<QString(AccountingFixture&)> motivo;
};

void PrintTo(const Mancanza& m, std::ostream* os) { *os << m.nome; }

const Mancanza Mancanze[] = {
    {"YearWithoutArchive", [](auto& f) { f.setParameters({{"esercizio", "2005"}}); }, false,
     [](AccountingFixture& c) {
         return "l'archivio contabile della ditta ROSSI per l'esercizio 2005 \"" + c.pathArchivio("ROSSI", "2005") +
                "\" non esiste";
     }},
    {"CompanyNotInTheList", [](auto& f) { f.setParameters({{"ditta", "BIANCHI"}}); }, false,
     [](AccountingFixture& c) {
         return "la ditta BIANCHI non è nell'archivio delle ditte \"" + c.pathDitte() + "\"";
     }},
    {"ParametersWithoutAYear", [](auto& f) { f.setParameters({{"esercizio", nullptr}}); }, false,
     [](AccountingFixture&) {
         return QString("i parametri di fatturazione non indicano la ditta e l'esercizio contabile");
     }},
    {"ParametersRowDeleted", [](auto& f) { f.db().execute("DELETE FROM AmbienteFascola"); }, true,
     [](AccountingFixture&) {
         return QString("i parametri di fatturazione non indicano la ditta e l'esercizio contabile");
     }},
};

class StampaNonCollegata : public tab_fattura::TabFatturaFixture, public ::testing::WithParamInterface<Mancanza> {
protected:
    ScriptedMessages box;
};

TEST_P(StampaNonCollegata, TheRefusalSaysWhyAndHowTheLinkComesBack) {
    const Mancanza& c = GetParam();
    cliente = "01.01.01.0001";
    fascola_da_fatturare::riempi(fascole, cliente);
    contabilita = fixtures::InstallaProgramma(cartella.path(), fascole, true);
    c.prepara(fascole);
    MontaggioFinestra(finestra);
    ModalHelper modali;
    if (c.primaDefinizione) {
        box.expectMessage(Answer::Ok, std::nullopt, "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE");
        modali.onNextModal([](QWidget* w) {
            auto* dialogo = qobject_cast<FrmParametriFattura*>(w);
            ASSERT_NE(dialogo, nullptr);
            dialogo->CmdContinua->click();
        });
    }
    finestra.Form_Load(cartella.path());
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    ASSERT_EQ(box.pending(), 0);
    ASSERT_FALSE(AmbienteLavoro().CollegatoContabilita);
    const size_t allAvvio = box.asked().size();  // nothing but the first definition's message

    ParametriFattura().DataFattura = "15/03/2004";
    ParametriFattura().NumeroDocumento = "7";
    cercaTutte();
    sceltaScheda();
    applica(t().F_OptPerOgniVoce);
    ASSERT_GT(fattura().RigheFattura.NumeroRighe(), 0);
    box.expectMessage(Answer::Ok,
                      "Il nome del cliente 01.01.01.0001 non è stato letto (la fascola mostra «??? Cliente non "
                      "definito in archivio ???»): il documento non è stato emesso.\n"
                      "Il programma funziona come non collegato alla contabilità perché " +
                          c.motivo(*contabilita) +
                          ". Per collegarlo, indicare la ditta e l'esercizio contabile in \"Collegamento Archivi\" "
                          "(menu Fascole) e confermare; se l'archivio contabile dell'esercizio non c'è ancora, crearlo "
                          "nella contabilità e avviare di nuovo il programma.",
                      TitoloEmissione);
    clic(t().F_CmdStampa);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(box.asked().size(), allAvvio + 1);
    EXPECT_EQ(colonna("SELECT count(*) FROM competenze WHERE idfattura IS NOT NULL AND idfattura LIKE '0001040315%'")
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Mancanze, StampaNonCollegata, ::testing::ValuesIn(Mancanze),
                         [](const ::testing::TestParamInfo<Mancanza>& info) { return std::string(info.param.nome); });

}  // namespace

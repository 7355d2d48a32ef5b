// The headings a document prints above its lines (the case file's "FASCOLA" and the titles of its
// tasks and jobs) after an office's first invoicing parameters: an office not linked always
// prints them, whatever the box of "PARAMETRI FATTURAZIONE" said; a linked one as its box chose.
#include <gtest/gtest.h>

#include <QDir>

#include "invoice/engine/EmissioneDiProva.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "startup/forms/FrmParametriFattura.h"
#include "support/ModalHelper.h"

namespace {

using ui::Answer;

struct Caso {
    const char* nome;
    bool collegato;
    bool spunta;        // "In fattura Visualizza le righe di specifica fascola lav. Inc." ticked
    bool intestazioni;  // the document prints the headings
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class DettaglioFascolaStampato : public tab_fattura::TabFatturaFixture, public ::testing::WithParamInterface<Caso> {
protected:
    // The program started on an archive without invoicing parameters: the user defines them in
    // "PARAMETRI FATTURAZIONE", linked to ROSSI 2004 (register V), and presses CONTINUA.
    void primiParametri(const Caso& c) {
        fascole.db().execute("DELETE FROM AmbienteFascola");
        ModalHelper modali;
        box.expectMessage(Answer::Ok, std::nullopt, "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE");
        modali.onNextModal([&](QWidget* w) {
            auto* dialogo = qobject_cast<FrmParametriFattura*>(w);
            ASSERT_NE(dialogo, nullptr);
            if (c.collegato) {
                scrivi(dialogo->DbcZolpa, "ROSSI");
                scrivi(dialogo->CmbEsercizio, "2004");
                scrivi(dialogo->DbcRegIva, "V");
            }
            if (dialogo->ChkDettaglioFascola->isChecked() != c.spunta) clic(dialogo->ChkDettaglioFascola);
            clic(dialogo->CmdContinua);
        });
        finestra.Form_Load(cartella.path());
        QApplication::setActiveWindow(&finestra);
        ASSERT_EQ(box.pending(), 0);
        ASSERT_EQ(modali.pending(), 0);
    }

    // The descriptions of the heading rows of the one document stored in `fatture`, blank ones
    // (a task of no title) left out.
    QStringList intestazioniStampate(const QString& fatture) {
        const QStringList copie = QDir(fatture).entryList(QDir::Files);
        EXPECT_EQ(copie.size(), 1);
        if (copie.size() != 1) return {};
        const auto copia = db::Database::open(QDir(fatture).filePath(copie[0]).toStdString());
        QStringList intestazioni;
        const std::string sql = "SELECT trim(Descrizione) FROM Righecorpo WHERE (Tipo LIKE 'I%' OR Tipo LIKE 'L%') "
                                "AND trim(Descrizione) <> '' ORDER BY rowid";
        for (const QStringList& riga : emissione_di_prova::Righe(*copia, sql)) intestazioni << riga.front();
        return intestazioni;
    }

    ScriptedMessages box;
};

TEST_P(DettaglioFascolaStampato, TheFirstDocumentPrintsTheHeadingsAsEveryLaterOne) {
    const Caso& c = GetParam();
    apri("0001", c.collegato);
    if (c.collegato) rimettiInCatalogo();
    primiParametri(c);
    EXPECT_EQ(AmbienteLavoro().CollegatoContabilita, c.collegato);

    // The first document, issued at once.
    cercaTutte();
    for (int i = 0; i < 5 && m().LblNpra->text() != "0001"; ++i) clic(m().DtaSelezionatiFascola->Successivo);
    ASSERT_EQ(m().LblNpra->text(), "0001");
    sceltaScheda();
    const QString fatture = copieInCartellaDiProva();
    ParametriFattura().DataFattura = "15/03/2004";
    ParametriFattura().NumerazioneAutomatica = c.collegato;
    if (!c.collegato) ParametriFattura().NumeroDocumento = "7";
    emissioneDiOgniVoce();
    EXPECT_EQ(box.pending(), 0);
    const QStringList attese =
        c.intestazioni ? QStringList{"FASCOLA 0001", "Consulenza", "Sopralluogo", "Perizia"} : QStringList{};
    EXPECT_EQ(intestazioniStampate(fatture), attese);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, DettaglioFascolaStampato,
    ::testing::Values(Caso{"NotLinkedBoxUnticked", false, false, true},
                      Caso{"LinkedBoxUnticked", true, false, false},
                      Caso{"LinkedBoxTicked", true, true, true}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace

// STAMPA after a start that could not read its configuration whole: an invoice composed on the
// tab, then the start run again (as opening the catalogue runs it) while another program holds
// an archive, its error boxes answered Ignore or Abort. STAMPA tells what the start could not
// read and writes nothing: no number, no posting, no fee item marked, no record, no copy. And
// an archive that has lost its revision table issues, whichever way the check was answered, as
// does one whose revision table is empty or records a revision the program does not know.
#include <gtest/gtest.h>

#include <QDir>

#include "fixtures/ArchivioBloccato.h"
#include "foundation/engine/AvvioCompleto.h"
#include "invoice/engine/EmissioneDiProva.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "startup/forms/DefinizioneValoriDefault.h"

namespace {

using ui::Answer;

struct Blocco {
    const char* nome;
    bool collegato;
    bool contabile;  // the accounting archive held, not the case-file archive
    Answer risposta;
    int domande;     // the error boxes of the start
};

void PrintTo(const Blocco& b, std::ostream* os) { *os << b.nome; }

class StampaDopoAvvioIncompleto : public tab_fattura::TabFatturaFixture, public ::testing::WithParamInterface<Blocco> {
protected:
    // Every row of both archives, and the files of the start and invoice folders.
    QStringList stato() {
        QStringList s = emissione_di_prova::Contenuto(fascole.db());
        if (contabilita) s += emissione_di_prova::Contenuto(*AccountingFixture::apri(pathContabile()));
        s += QDir(cartella.path()).entryList(QDir::Files);
        s += QDir(fatture).entryList(QDir::Files);
        return s;
    }
    QString pathContabile() const { return contabilita->pathArchivio("ROSSI", "2004"); }

    // The parameters of a document the issue would number and store: linked from the sales
    // register, otherwise number 7; dated in the accounting year; a copy kept.
    void parametriDelDocumento(bool collegato) {
        fatture = copieInCartellaDiProva();
        ParametriFattura().DataFattura = "15/03/2004";
        if (collegato) ParametriFattura().NumerazioneAutomatica = true;
        else ParametriFattura().NumeroDocumento = "7";
    }

    QString fatture;
    ScriptedMessages box;
};

TEST_P(StampaDopoAvvioIncompleto, NothingIsIssuedAndTheUserIsToldWhy) {
    const Blocco& b = GetParam();
    apri("0001", b.collegato);
    if (b.collegato) rimettiInCatalogo();
    applica(t().F_OptPerOgniVoce);
    const int righe = fattura().RigheFattura.NumeroRighe();
    ASSERT_GT(righe, 0);

    for (int i = 0; i < b.domande; ++i) box.expectMessage(b.risposta, std::nullopt, "GESTIONE DEGLI ERRORI");
    box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
    {
        ArchivioBloccato blocco(b.contabile ? pathContabile() : fascole.path(), 20000);
        DefinizioneValoriDefault();
    }
    ASSERT_EQ(box.pending(), 0);
    const QString detto = box.asked().back().text;
    ASSERT_TRUE(detto.contains("non si possono emettere né annullare documenti")) << detto.toStdString();

    // The lock has gone, and the user sets the document's parameters again.
    parametriDelDocumento(b.collegato);
    const QStringList prima = stato();
    box.expectMessage(Answer::Ok, detto, TitoloAvvioIncompleto);
    clic(t().F_CmdStampa);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(box.asked().back().icon, ui::Icon::Warning);
    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(colonna("SELECT count(*) FROM competenze WHERE idfattura LIKE '0001040315%'").toInt(), 0);
    // The lines stay on the tab for a start that reads everything.
    EXPECT_EQ(fattura().RigheFattura.NumeroRighe(), righe);
    EXPECT_TRUE(t().F_CmdStampa->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Blocchi, StampaDopoAvvioIncompleto,
    ::testing::Values(Blocco{"NotLinkedIgnore", false, false, Answer::Ignore, 2},
                      Blocco{"NotLinkedAbort", false, false, Answer::Abort, 2},
                      Blocco{"LinkedIgnore", true, false, Answer::Ignore, 2},
                      Blocco{"LinkedAbort", true, false, Answer::Abort, 2},
                      Blocco{"AccountingArchiveIgnore", true, true, Answer::Ignore, 1}),
    [](const ::testing::TestParamInfo<Blocco>& info) { return std::string(info.param.nome); });

class EmissioneDopoLaRevisione : public tab_fattura::TabFatturaFixture {
protected:
    // After the start's one message about the revision table, every unbilled item issued as
    // N. 7: its fee items billed, the document recorded, the tab emptied, nothing more asked.
    void emissioneDelNumeroSette() {
        ParametriFattura().NumeroDocumento = "7";
        ParametriFattura().AnteprimaStampa = true;
        const int righe = emissioneDiOgniVoce();
        EXPECT_EQ(box.asked().size(), 1u);
        EXPECT_EQ(colonna("SELECT count(*) FROM competenze WHERE idfattura = '000104031500007'").toInt(), righe);
        EXPECT_EQ(colonna("SELECT count(*) FROM DocumentiEmessi WHERE idfattura = '000104031500007'").toInt(), 1);
        EXPECT_EQ(fattura().RigheFattura.NumeroRighe(), 0);
    }

    ScriptedMessages box;
};

// An archive of an earlier version that has lost its revision table, and lacks the table of the
// documents issued: the revision check asks at the start, and whether it is answered Ignore or
// Abort, the program issues.
class EmissioneSenzaRevisione : public EmissioneDopoLaRevisione, public ::testing::WithParamInterface<Answer> {};

TEST_P(EmissioneSenzaRevisione, TheDocumentIsIssuedWhicheverWayTheCheckWasAnswered) {
    fascole.db().execute("DROP TABLE Revisione");
    fascole.db().execute("DROP TABLE DocumentiEmessi");
    box.expectMessage(GetParam(), std::nullopt, "GESTIONE DEGLI ERRORI");
    apri("0001", false);
    ASSERT_EQ(box.pending(), 0);
    EXPECT_TRUE(box.asked().front().text.contains("Funzione: Sub di di verifica revisione db Fascola"));
    EXPECT_TRUE(AvvioCompleto());

    emissioneDelNumeroSette();
}

INSTANTIATE_TEST_SUITE_P(Risposte, EmissioneSenzaRevisione, ::testing::Values(Answer::Ignore, Answer::Abort),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             return std::string(info.param == Answer::Ignore ? "Ignore" : "Abort");
                         });

// An archive of an earlier version, without the table of the documents issued, whose revision
// table is empty or records a revision this program does not know: the start reports the
// revision table once, counts as whole, and the program issues and records the document.
struct RevisioneIgnota {
    const char* nome;
    const char* danno;
};

void PrintTo(const RevisioneIgnota& r, std::ostream* os) { *os << r.nome; }

class EmissioneConRevisioneIgnota : public EmissioneDopoLaRevisione,
                                    public ::testing::WithParamInterface<RevisioneIgnota> {};

TEST_P(EmissioneConRevisioneIgnota, TheDocumentIsIssuedAndRecorded) {
    fascole.db().execute(GetParam().danno);
    fascole.db().execute("DROP TABLE DocumentiEmessi");
    box.expectMessage(Answer::Ok, "Esiste una incongruenza nella tabella revisioni del db Fascola, VERIFICARE",
                      "CONTROLLO REVISIONE DB ESERCIZIO");
    apri("0001", false);
    ASSERT_EQ(box.pending(), 0);
    EXPECT_TRUE(AvvioCompleto());

    emissioneDelNumeroSette();
}

INSTANTIATE_TEST_SUITE_P(
    Revisioni, EmissioneConRevisioneIgnota,
    ::testing::Values(RevisioneIgnota{"EmptyTable", "DELETE FROM Revisione"},
                      RevisioneIgnota{"UnknownRevision", "UPDATE Revisione SET revisione = '040101'"}),
    [](const ::testing::TestParamInfo<RevisioneIgnota>& info) { return std::string(info.param.nome); });

}  // namespace

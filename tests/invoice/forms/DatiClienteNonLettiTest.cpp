// Rossi Mario's case file is shown, then Verdi Anna's while her data cannot be read whole (another
// program has changed the registry under the program: the town's column is not there), the
// error box answered Ignore or Abort. The case file shows its client as one not read, none of
// Rossi Mario's address, VAT number or tax code stays for it, and STAMPA refuses it as a client
// not read, writing nothing. Shown again once the registry reads, it is Verdi Anna's with her
// data.
#include <gtest/gtest.h>

#include "invoice/engine/EmissioneDocumento.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "support/ModalHelper.h"

namespace {

using ui::Answer;

class DatiClienteNonLetti : public tab_fattura::TabFatturaFixture, public ::testing::WithParamInterface<Answer> {
protected:
    // Every address field of the client data the document would print, "|" between them.
    static QString datiStampati() {
        const DatiClienteFatturaRec& d = DatiClienteFattura();
        return QStringList{d.Indirizzo, d.Cap, d.Localita, d.Provincia, d.PartitaIva, d.CodiceFiscale}.join('|');
    }

    ScriptedMessages box;
};

TEST_P(DatiClienteNonLetti, NoDocumentBearsOneClientsNameWithAnothersData) {
    // Verdi Anna's case file comes after Rossi Mario's in the search result.
    fascole.addClient("V03", {{"ragione", "Verdi Anna"},
                              {"indirizzo", "Via Po 5"},
                              {"cap", "10100"},
                              {"localita", "Torino"},
                              {"provincia", "TO"},
                              {"picf", "VRDNNA70B41L219K"}});
    fascole.addCaseFile("V03", "0001", "2004-02-01", {{"stato", true}, {"criterio", "M"}});
    fascole.addFeeItem("V03", "0001", "0000", "0000", "ONO",
                       {{"descrizione", "Onorario pratica"}, {"data", "2004-02-10"}, {"impofat", 100},
                        {"pagamento", "30"}, {"ricavi", "04.01.01.0001"}});
    apri("0001");
    ASSERT_EQ(datiStampati(), "Via Roma 1|00184|Roma|RM|01234567890|");
    ParametriFattura().NumeroDocumento = "7";
    ParametriFattura().AnteprimaStampa = true;

    auto altroProgramma = db::Database::open(fascole.path().toStdString());
    altroProgramma->execute("ALTER TABLE mpxanagrafe RENAME COLUMN localita TO citta");
    box.expectMessage(GetParam(), std::nullopt, "GESTIONE DEGLI ERRORI");
    clic(m().DtaSelezionatiFascola->Successivo);
    ASSERT_EQ(box.pending(), 0);
    EXPECT_TRUE(box.asked().back().text.contains("Funzione: Funzione di lettura dati cliente"));

    const QString nonLetto = "??? Cliente non definito in archivio ???";
    EXPECT_EQ(m().LblCodiceCliente->text(), "V03");
    EXPECT_EQ(m().DbcNomeCliente->currentText(), nonLetto);
    EXPECT_EQ(FascolaCorrente().CodiceClienteCorrente(), "V03");
    EXPECT_EQ(FascolaCorrente().NomeClienteCorrente(), nonLetto);
    EXPECT_EQ(DatiClienteFattura().Nome, nonLetto);
    EXPECT_EQ(datiStampati(), "|||||");

    sceltaScheda();
    applica(t().F_OptPerOgniVoce);
    ASSERT_EQ(elementiLinee(), QStringList{"ONO"});
    box.expectMessage(Answer::Ok,
                      "Il nome del cliente V03 non è stato letto (la fascola mostra «" + nonLetto +
                          "»): visualizzare di nuovo la fascola quando il cliente si può leggere: il documento non "
                          "è stato emesso",
                      TitoloEmissione);
    {
        ModalHelper nessunaAnteprima;  // a document issued would open its preview: failed and closed
        clic(t().F_CmdStampa);
    }
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(colonna("SELECT count(*) FROM competenze WHERE cliente = 'V03' AND fatturato <> 0").toInt(), 0);
    EXPECT_EQ(colonna("SELECT count(*) FROM DocumentiEmessi").toInt(), 0);

    altroProgramma->execute("ALTER TABLE mpxanagrafe RENAME COLUMN citta TO localita");
    clic(m().DtaSelezionatiFascola->Precedente);
    clic(m().DtaSelezionatiFascola->Successivo);
    EXPECT_EQ(FascolaCorrente().NomeClienteCorrente(), "Verdi Anna");
    EXPECT_EQ(datiStampati(), "Via Po 5|10100|Torino|TO||VRDNNA70B41L219K");
}

INSTANTIATE_TEST_SUITE_P(Risposte, DatiClienteNonLetti, ::testing::Values(Answer::Ignore, Answer::Abort),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             return std::string(info.param == Answer::Ignore ? "Ignore" : "Abort");
                         });

}  // namespace

// A document is composed and issued in one accounting archive. Linked to ROSSI 2004, case file
// 0001 of client 01.01.01.0001 "Rossi Mario S.r.l." on display; "Collegamento Archivi" then links
// company VERDI 2004, whose chart gives 01.01.01.0001 to "Verdi Costruzioni Spa". STAMPA, on the
// real main window as a user presses it.
#include <gtest/gtest.h>

#include <QDir>

#include "invoice/engine/EmissioneDiProva.h"
#include "invoice/forms/StampaDiProva.h"
#include "invoice/forms/DueDitteFixture.h"
#include "support/PdfTestTools.h"

namespace {

using ui::Answer;

class StampaDopoCollegamento : public tab_fattura::DueDitteFixture {
protected:
    void SetUp() override {
        DueDitteFixture::SetUp();
        AccountingFixture::apri(verdi)->execute(
            "UPDATE pianodeiconti SET descrizione = 'Verdi Costruzioni Spa' WHERE codice = '01.01.01.0001'");
    }

    // Every row of the case-file archive and of both accounting archives, and the start folder.
    QStringList tutto() {
        QStringList s = emissione_di_prova::Contenuto(*ArchivioInUso());
        for (const QString& archivio : {rossi, verdi})
            s += emissione_di_prova::Contenuto(*AccountingFixture::apri(archivio));
        return s + QDir(cartella.path()).entryList(QDir::Files);
    }

    // STAMPA pressed, the document issued: the text of the page printed from the preview.
    QString stampa() {
        const QString pdf = cartella.file("stampa.pdf");
        ModalHelper modali;
        modali.onNextModal([&](QWidget* w) { stampa_di_prova::AnteprimaSuPdf(w, pdf); });
        clic(t().F_CmdStampa);
        return squeezedLines(pdfText(pdf)).join("\n");
    }

    // STAMPA pressed on a document to be refused: a preview that opens (the document issued)
    // fails the test and is closed.
    void stampaRifiutata() {
        ModalHelper nessunaAnteprima;
        clic(t().F_CmdStampa);
    }

    // The client rows a journal holds: account, amount, side, description of the registration.
    static std::vector<QStringList> righeCliente(const QString& archivio) {
        return emissione_di_prova::Righe(*AccountingFixture::apri(archivio),
                                         "SELECT d.codice, d.importo, d.segno, g.descrizione FROM giornaledettaglio d "
                                         "JOIN giornale g ON g.giorno = d.giorno AND g.numero = d.numero WHERE "
                                         "d.codice = '01.01.01.0001'");
    }
};

const QString Rifiuto = "Il collegamento all'archivio contabile è cambiato dopo la selezione (ora ditta VERDI, "
                        "esercizio 2004): visualizzare di nuovo la fascola e applicare di nuovo la selezione: il "
                        "documento non è stato emesso";

// The selection applied on ROSSI, STAMPA after the link to VERDI: refused before anything is
// written anywhere, the lines kept; so too when the selection is applied again on VERDI without
// showing the case file again (the page would name the client ROSSI's chart gave), and when a
// line is typed on VERDI and ROSSI linked again (its accounts are VERDI's). The case file shown
// again and the selection applied on VERDI: the document is VERDI's, page and books alike.
TEST_F(StampaDopoCollegamento, ADocumentComposedWhileAnotherArchiveWasLinkedIsRefused) {
    applica(t().F_OptPerOgniVoce);
    const int righe = fattura().RigheFattura.NumeroRighe();
    ASSERT_GT(righe, 0);
    collega("VERDI");
    ASSERT_EQ(AmbienteLavoro().PathArchivioContabile, verdi);

    const QStringList prima = tutto();
    ScriptedMessages box;
    box.expectMessage(Answer::Ok, Rifiuto, "EMISSIONE DOCUMENTO");
    stampaRifiutata();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(tutto(), prima);
    EXPECT_EQ(fattura().RigheFattura.NumeroRighe(), righe);
    EXPECT_TRUE(t().F_CmdStampa->isEnabled());

    clic(t().F_CmdVuota);
    applica(t().F_OptPerOgniVoce);
    box.expectMessage(Answer::Ok, Rifiuto, "EMISSIONE DOCUMENTO");
    stampaRifiutata();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(tutto(), prima);

    // The case file shown again on VERDI, a line typed there, ROSSI linked again.
    mostraDiNuovo();
    applica(t().F_OptPerOgniVoce);
    scegliElemento("ONO");
    importo(t().F_TxtImpofatt, "7,00");
    clic(t().F_CmdAggiungi);
    ASSERT_EQ(fattura().RigheFattura.NumeroRighe(), righe + 1);
    collega("ROSSI");
    const QStringList primaDiRossi = tutto();
    box.expectMessage(Answer::Ok,
                      "Il collegamento all'archivio contabile è cambiato dopo la selezione (ora ditta ROSSI, "
                      "esercizio 2004): visualizzare di nuovo la fascola e applicare di nuovo la selezione: il "
                      "documento non è stato emesso",
                      "EMISSIONE DOCUMENTO");
    stampaRifiutata();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(tutto(), primaDiRossi);

    // Composed on VERDI from the case file on: issued on VERDI's register to Verdi Costruzioni.
    collega("VERDI");
    mostraDiNuovo();
    ASSERT_EQ(FascolaCorrente().NomeClienteCorrente(), "Verdi Costruzioni Spa");
    applica(t().F_OptPerOgniVoce);
    const QString pagina = stampa();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(pagina.contains("Verdi Costruzioni Spa")) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains("Rossi Mario")) << pagina.toStdString();
    EXPECT_EQ(contatore(verdi), "13");
    EXPECT_EQ(contatore(rossi), "12");
    const auto cliente = righeCliente(verdi);
    ASSERT_EQ(cliente.size(), 1u);
    EXPECT_EQ(cliente[0][3], "EMESSA FATTURA N. 13 A Verdi Costruzioni Spa");
    EXPECT_TRUE(righeCliente(rossi).empty());
}

// "Collegamento Archivi" confirmed on the same company and year between APPLICA and STAMPA: the
// document is issued as without it, to Rossi Mario S.r.l. on ROSSI's register and journal.
TEST_F(StampaDopoCollegamento, ARelinkToTheSameCompanyAndYearIssuesAsBefore) {
    applica(t().F_OptPerOgniVoce);
    ASSERT_GT(fattura().RigheFattura.NumeroRighe(), 0);
    collega("ROSSI");
    ASSERT_EQ(AmbienteLavoro().PathArchivioContabile, rossi);
    ScriptedMessages box;
    const QString pagina = stampa();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(box.asked().empty()) << box.asked().front().text.toStdString();
    EXPECT_TRUE(pagina.contains("N. 13 del 15/03/2004")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("Rossi Mario S.r.l.")) << pagina.toStdString();
    EXPECT_EQ(contatore(rossi), "13");
    const auto cliente = righeCliente(rossi);
    ASSERT_EQ(cliente.size(), 1u);
    EXPECT_EQ(cliente[0][2], "D");
    EXPECT_EQ(cliente[0][3], "EMESSA FATTURA N. 13 A Rossi Mario S.r.l.");
    EXPECT_EQ(fattura().RigheFattura.NumeroRighe(), 0);
}

}  // namespace

// A VAT code typed in ALTRI DATI, "Codice iva Bloccato" ticked, reads as every VAT code reads:
// without the blanks around it, its letters in capitals. The line, the tab's VAT, the page's VAT
// groups and, linked, the VAT register all carry the code as the archive holds it; linked, a code
// the archive lacks never reaches the register. On the real main window, as a user types.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>

#include "invoice/engine/EmissioneDiProva.h"
#include "invoice/forms/FrmDettElemFattura.h"
#include "invoice/forms/StampaDiProva.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "platform/system/BasicRuntime.h"
#include "platform/ui/RefillCombo.h"
#include "support/ModalHelper.h"

namespace {

using emissione_di_prova::Righe;
using ui::Answer;

class CodiceIvaDigitato : public tab_fattura::TabFatturaFixture {
protected:
    // The program on case file 0001, linked or not, a document of lines typed on the tab, one
    // fee ONO of 100,00 for each code; each code typed in the line's ALTRI DATI.
    void componi(bool collegato, const std::vector<QString>& codici) {
        apri("0001", collegato);
        fatture = copieInCartellaDiProva("\\");
        ParametriFattura().NumerazioneAutomatica = true;
        ParametriFattura().NumeroDocumento = "7";
        applica(t().F_OptNessunaSelezione);
        for (size_t i = 0; i < codici.size(); ++i) {
            scegliElemento("ONO");
            importo(t().F_TxtImpofatt, "100,00");
            clic(t().F_CmdAggiungi);
        }
        ASSERT_EQ(fattura().RigheFattura.NumeroRighe(), int(codici.size()));
        for (size_t i = 0; i < codici.size(); ++i) altriDati(int(i) + 1, codici[i]);
    }

    // ALTRI DATI of line `i`: the VAT code typed, fixed by hand, CONTINUA.
    void altriDati(int i, const QString& codice) {
        clicRiga(rigaDellaLinea(i));
        ModalHelper modali;
        modali.onNextModal([&](QWidget* w) {
            auto& d = *qobject_cast<FrmDettElemFattura*>(w);
            QApplication::setActiveWindow(&d);
            scrivi(d.DbcIva, codice);
            clic(d.ChkIvaBloccata);
            mostrati << d.DbcIva->currentText() + "|" + d.LblDescrizione->text().trimmed();
            clic(d.CmdContinua);
        });
        clic(t().F_CmdVediAltriDati);
        clic(t().F_CmdAnnulla);
    }

    QStringList codiciDelleRighe() {
        QStringList c;
        for (const RigaFattura& r : fattura().RigheFattura) c << r.CodiceIva;
        return c;
    }
    // The composed document's VAT groups, which the page prints: "code|taxable|VAT".
    QStringList gruppiComposti() {
        QStringList g;
        if (!t().DocumentoComposto()) return {"nessun documento composto"};
        for (const GruppoIva& gruppo : t().DocumentoComposto()->Riepilogo.GruppiIva)
            g << gruppo.Codice + "|" + basic::Format(gruppo.Imponibile, "#0.00") + "|" +
                     basic::Format(gruppo.Imposta, "#0.00");
        return g;
    }

    // STAMPA, the preview closed.
    void stampa() {
        ModalHelper modali;
        modali.onNextModal([](QWidget* w) { w->close(); });
        clic(t().F_CmdStampa);
    }
    // The VAT groups of the page stored in the invoice folder: "code|taxable|VAT" of each.
    QStringList gruppiStampati() {
        const QStringList copie = QDir(fatture).entryList({"*.mdb"}, QDir::Files);
        if (copie.size() != 1) return copie;
        auto copia = db::Database::open(QDir(fatture).filePath(copie.front()).toStdString());
        QStringList g;
        for (int n = 1; n <= 5; ++n) {
            const std::string N = std::to_string(n);
            const auto riga = Righe(*copia, "SELECT Ivacodice" + N + ", Ivaimponibile" + N + ", Ivaimposta" + N +
                                                " FROM Dati");
            if (!riga.front()[0].isEmpty()) g << riga.front().join("|");
        }
        return g;
    }
    // The VAT register's rows of the documents posted: "code|taxable|VAT".
    static QStringList registroIva() {
        QStringList r;
        for (const QStringList& riga :
             Righe(*ArchivioInUso(), "SELECT codiceiva, imponibile, imposta FROM ivadettaglio ORDER BY rowid"))
            r << riga.join("|");
        return r;
    }

    QString fatture;
    // What ALTRI DATI showed once the code was left: "code in the box|its description".
    QStringList mostrati;
};

// Linked to the sample archive (codes 20, 10, 4, E15, N8): " 10", "10 " and "10" are code 10,
// "e15" and "E15" code E15; two groups, two register rows, 10 % on 300,00.
TEST_F(CodiceIvaDigitato, LinkedTheCodesAsTheArchiveHoldsThemFromTheLineToTheRegister) {
    componi(true, {" 10", "10 ", "e15", "E15", "10"});
    EXPECT_EQ(mostrati, (QStringList{"10|Aliquota ridotta 10%", "10|Aliquota ridotta 10%", "E15|Escluso art. 15",
                                     "E15|Escluso art. 15", "10|Aliquota ridotta 10%"}));
    EXPECT_EQ(codiciDelleRighe(), (QStringList{"10", "10", "E15", "E15", "10"}));
    EXPECT_EQ(t().F_LblIva->text(), "30,00");
    EXPECT_EQ(gruppiComposti(), (QStringList{"10|300,00|30,00", "E15|200,00|0,00"}));
    ScriptedMessages box;
    stampa();
    EXPECT_TRUE(box.asked().empty()) << box.asked().front().text.toStdString();
    EXPECT_EQ(registroIva(), (QStringList{"10|300|30", "E15|200|0"}));
    EXPECT_EQ(gruppiStampati(), (QStringList{"10|300,00|30,00", "E15|200,00|Escluso art. 15"}));
}

// Linked, a code the archive lacks, typed in lower case: the tab says so, STAMPA refuses it before
// anything is written, the register holds nothing.
TEST_F(CodiceIvaDigitato, LinkedACodeTheArchiveLacksNeverReachesTheRegister) {
    componi(true, {"x9 "});
    EXPECT_EQ(mostrati, QStringList{"X9|NON DEFINITO"});
    EXPECT_EQ(codiciDelleRighe(), QStringList{"X9"});
    EXPECT_TRUE(righeGriglia().join("\n").contains("[codice IVA X9 non presente in contabilità]"));
    EXPECT_EQ(t().F_LblIva->text(), "0,00");
    ScriptedMessages box;
    box.expectMessage(Answer::Ok,
                      "Non si può registrare in contabilità la riga E.ONO «Onorario» (il codice IVA X9 non è "
                      "nell'archivio contabile): il documento non è stato emesso",
                      "EMISSIONE DOCUMENTO");
    clic(t().F_CmdStampa);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(registroIva().isEmpty());
    EXPECT_EQ(fattura().RigheFattura.NumeroRighe(), 1);
}

// Not linked, the code is the rate: " 10", "10 " and "10" one rate of 10 %, "es" and "ES" one
// code without VAT; one group each on the page.
TEST_F(CodiceIvaDigitato, NotLinkedOneRateOneGroupWhateverTheBlanksAndTheCase) {
    componi(false, {" 10", "10 ", "es", "ES", "10"});
    EXPECT_EQ(codiciDelleRighe(), (QStringList{"10", "10", "ES", "ES", "10"}));
    EXPECT_EQ(t().F_LblIva->text(), "30,00");
    EXPECT_EQ(gruppiComposti(), (QStringList{"10|300,00|30,00", "ES|200,00|0,00"}));
    ScriptedMessages box;
    stampa();
    EXPECT_TRUE(box.asked().empty()) << box.asked().front().text.toStdString();
    EXPECT_EQ(gruppiStampati(), (QStringList{"10|300,00|30,00", "ES|200,00|ES"}));
}

}  // namespace

// A VAT code typed in ALTRI DATI, "Codice iva Bloccato" ticked, reads as every VAT code reads:
// without the blanks around it, its letters in capitals; not linked, one rate in one spelling.
// The line, the tab's VAT, the page's VAT groups and, linked, the VAT register all carry the code
// as the archive holds it; linked, a code the archive lacks never reaches the register. A payment
// code typed there reads alike, and the line and the page carry the archive's spelling. On the
// real main window, as a user types.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>

#include "fixtures/PagamentiDigitati.h"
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
    // fee ONO for each code, of the amount `importi` gives it (100,00 when none); each code
    // typed in the line's ALTRI DATI, with the payment `pagamenti` gives it, if any.
    void componi(bool collegato, const std::vector<QString>& codici, const std::vector<QString>& importi = {},
                 const std::vector<QString>& pagamenti = {}) {
        prepara(collegato);
        scriviRighe(codici, importi, pagamenti);
    }
    // The program on case file 0001, linked or not, its documents kept in the invoice folder.
    void prepara(bool collegato) {
        apri("0001", collegato);
        fatture = copieInCartellaDiProva("\\");
        ParametriFattura().NumerazioneAutomatica = true;
        ParametriFattura().NumeroDocumento = "7";
    }
    // The lines of componi, on the program prepared.
    void scriviRighe(const std::vector<QString>& codici, const std::vector<QString>& importi = {},
                     const std::vector<QString>& pagamenti = {}) {
        righe(codici.size(), importi);
        for (size_t i = 0; i < codici.size(); ++i)
            altriDati(int(i) + 1, codici[i], i < pagamenti.size() ? pagamenti[i] : std::optional<QString>());
    }

    // `n` lines of the fee ONO typed on the tab, of the amounts `importi` gives them (100,00 when
    // none).
    void righe(size_t n, const std::vector<QString>& importi = {}) {
        applica(t().F_OptNessunaSelezione);
        for (size_t i = 0; i < n; ++i) {
            scegliElemento("ONO");
            importo(t().F_TxtImpofatt, i < importi.size() ? importi[i] : QStringLiteral("100,00"));
            clic(t().F_CmdAggiungi);
        }
        ASSERT_EQ(fattura().RigheFattura.NumeroRighe(), int(n));
    }

    // ALTRI DATI of line `i`: the payment typed, when given, the VAT code typed, fixed by hand,
    // CONTINUA. A payment refused, with the message `rifiuto`, keeps the dialog open on its box;
    // its close box then writes nothing.
    void altriDati(int i, const QString& codice, const std::optional<QString>& pagamento = {},
                   const QString& rifiuto = {}) {
        clicRiga(rigaDellaLinea(i));
        ModalHelper modali;
        modali.onNextModal([&](QWidget* w) {
            auto& d = *qobject_cast<FrmDettElemFattura*>(w);
            QApplication::setActiveWindow(&d);
            if (pagamento) {
                scrivi(d.DbcPagamento, *pagamento);
                entra(d.DbcIva);
                pagamentiMostrati << d.DbcPagamento->currentText() + "|" + d.LblPagamento->text().trimmed();
            }
            scrivi(d.DbcIva, codice);
            clic(d.ChkIvaBloccata);
            mostrati << d.DbcIva->currentText() + "|" + d.LblDescrizione->text().trimmed();
            ScriptedMessages box;
            if (!rifiuto.isEmpty()) box.expectMessage(Answer::Ok, rifiuto);
            clic(d.CmdContinua);
            EXPECT_EQ(box.pending(), 0);
            EXPECT_EQ(box.asked().size(), rifiuto.isEmpty() ? 0u : 1u);
            if (rifiuto.isEmpty()) return;
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.DbcPagamento->hasFocus());
            d.close();
        });
        clic(t().F_CmdVediAltriDati);
        clic(t().F_CmdAnnulla);
    }

    // A document of a line for each payment of `casi`, each typed in its line's ALTRI DATI with
    // VAT code 10, and one line whose payment is emptied there; then STAMPA. Each line carries,
    // and the page prints under "Pag.", the payment read, or, refused, the one it had.
    void pagamentiDigitati(bool collegato, std::vector<pagamenti_digitati::Caso> casi) {
        casi.push_back({"", "", {}});
        prepara(collegato);
        righe(casi.size());
        const QStringList proposti = pagamentiDelleRighe();
        QStringList attesi;
        for (size_t i = 0; i < casi.size(); ++i) {
            const pagamenti_digitati::Caso& c = casi[i];
            SCOPED_TRACE(c.scritto.toStdString());
            altriDati(int(i) + 1, "10", c.scritto, c.rifiuto);
            attesi << (c.rifiuto.isEmpty() ? c.letto : proposti[int(i)]);
        }
        EXPECT_EQ(pagamentiDelleRighe(), attesi);
        ScriptedMessages box;
        stampa();
        EXPECT_TRUE(box.asked().empty()) << box.asked().front().text.toStdString();
        QStringList stampati;
        for (const QString& riga : righeStampate()) stampati << riga.section('|', 1);
        EXPECT_EQ(stampati, attesi);
    }

    QStringList codiciDelleRighe() {
        QStringList c;
        for (const RigaFattura& r : fattura().RigheFattura) c << r.CodiceIva;
        return c;
    }
    QStringList pagamentiDelleRighe() {
        QStringList p;
        for (const RigaFattura& r : fattura().RigheFattura) p << r.pagamento;
        return p;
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
    // The page stored in the invoice folder.
    std::unique_ptr<db::Database> copiaStampata() {
        const QStringList copie = QDir(fatture).entryList({"*.mdb"}, QDir::Files);
        EXPECT_EQ(copie.size(), 1) << copie.join(" ").toStdString();
        if (copie.size() != 1) return nullptr;
        return db::Database::open(QDir(fatture).filePath(copie.front()).toStdString());
    }
    // The lines of that page: "VAT code|payment" of each.
    QStringList righeStampate() {
        auto copia = copiaStampata();
        if (!copia) return {};
        QStringList r;
        for (const QStringList& riga :
             Righe(*copia, "SELECT Iva, Pagamento FROM Righecorpo WHERE Tipo LIKE 'E%' ORDER BY rowid"))
            r << riga.join("|");
        return r;
    }
    // The VAT groups of that page: "code|taxable|VAT" of each.
    QStringList gruppiStampati() {
        auto copia = copiaStampata();
        if (!copia) return {};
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
    // The same for the payment.
    QStringList pagamentiMostrati;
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

// Not linked, one rate typed in several spellings is one code on each line and one VAT group on
// the page, whose VAT is the VAT of its lines summed (10,00 + 3,33 + 2,00 + 1,01 = 16,34 on
// 163,38); so a rate counts once against the five groups a page holds: seven lines of three rates
// in six spellings make a document of three groups, issued.
TEST_F(CodiceIvaDigitato, NotLinkedOneRateInAnySpellingIsOneCodeAndOneGroup) {
    componi(false, {"10", " 10", "10,0", "10,00", "22", "22,00", "4"},
            {"100,00", "33,33", "20,00", "10,05", "100,00", "100,00", "100,00"});
    EXPECT_EQ(codiciDelleRighe(), (QStringList{"10", "10", "10", "10", "22", "22", "4"}));
    EXPECT_EQ(mostrati, (QStringList{"10|", "10|", "10|", "10|", "22|", "22|", "4|"}));
    EXPECT_EQ(gruppiComposti(), (QStringList{"10|163,38|16,34", "22|200,00|44,00", "4|100,00|4,00"}));
    EXPECT_EQ(t().F_LblIva->text(), "64,34");
    ScriptedMessages box;
    stampa();
    EXPECT_TRUE(box.asked().empty()) << box.asked().front().text.toStdString();
    EXPECT_EQ(gruppiStampati(), (QStringList{"10|163,38|16,34", "22|200,00|44,00", "4|100,00|4,00"}));
    EXPECT_EQ(righeStampate(), (QStringList{"10|30", "10|30", "10|30", "10|30", "22|30", "22|30", "4|30"}));
}

// Not linked, a rate the catalogue stored as "22,00" and the same rate typed "22" in ALTRI DATI
// are one code and one group.
TEST_F(CodiceIvaDigitato, NotLinkedACatalogueRateAndTheSameRateTypedAreOneGroup) {
    apri("0001", false);
    fascole.db().execute("UPDATE elefat SET iva = '22,00', ivacee = '22,00' WHERE codice = 'ONO'");
    righe(2);
    altriDati(2, "22");
    EXPECT_EQ(codiciDelleRighe(), (QStringList{"22", "22"}));
    EXPECT_EQ(gruppiComposti(), QStringList{"22|200,00|44,00"});
}

// Linked, a code is the archive's and keeps its spelling: "10,00" is no code of the archive, and
// not its code 10.
TEST_F(CodiceIvaDigitato, LinkedACodeWrittenAsARateIsNotTheArchivesCodeOfThatRate) {
    componi(true, {"10", "10,00"});
    EXPECT_EQ(codiciDelleRighe(), (QStringList{"10", "10,00"}));
    EXPECT_EQ(mostrati, (QStringList{"10|Aliquota ridotta 10%", "10,00|NON DEFINITO"}));
    EXPECT_TRUE(righeGriglia().join("\n").contains("[codice IVA 10,00 non presente in contabilità]"));
    EXPECT_EQ(gruppiComposti(), (QStringList{"10|100,00|10,00", "10,00|100,00|0,00"}));
}

// Linked, a payment code typed in ALTRI DATI reads as a VAT code does, and is the code as the
// archive spells it (its code "Bx" added here): the box shows it with its description, the line
// carries it, and the page prints it. A code the archive lacks is refused, and the line keeps
// the payment it had.
TEST_F(CodiceIvaDigitato, LinkedATypedPaymentIsTheArchivesCodeOnTheLineAndThePage) {
    prepara(true);
    AccountingFixture::inserisci(*AccountingFixture::apri(AmbienteLavoro().PathArchivioContabile), "codicipagamento",
                                 {{"codice", "Bx"}, {"descrizione", "Bonifico 10 gg"}, {"periodo", 10}});
    righe(4);
    const QString proposto = pagamentiDelleRighe().back();
    altriDati(1, "10", "r60");
    altriDati(2, "10", " rd ");
    altriDati(3, "10", "BX");
    altriDati(4, "10", "x1", pagamenti_digitati::NonDefinito("X1"));
    EXPECT_EQ(pagamentiMostrati, (QStringList{"R60|Ricevuta bancaria 30/60 gg d.", "RD|Rimessa diretta",
                                              "Bx|Bonifico 10 gg", "X1|"}));
    EXPECT_EQ(pagamentiDelleRighe(), (QStringList{"R60", "RD", "Bx", proposto}));
    ScriptedMessages box;
    stampa();
    EXPECT_TRUE(box.asked().empty()) << box.asked().front().text.toStdString();
    EXPECT_EQ(righeStampate().mid(0, 3), (QStringList{"10|R60", "10|RD", "10|Bx"}));
    EXPECT_EQ(righeStampate().value(3).section('|', 1), proposto);
}

// Linked, a payment typed in ALTRI DATI is a code of the accounting archive, as it writes it,
// whatever the blanks around it (" r60"); a code the archive does not hold ("zz9", "R6" beside
// R60) is refused naming it.
TEST_F(CodiceIvaDigitato, LinkedATypedPaymentIsACodeOfTheArchiveOrRefused) {
    pagamentiDigitati(true, pagamenti_digitati::Collegato);
}

// Not linked, a payment typed in ALTRI DATI is a whole number of days in digits, of three at
// most; any other is refused.
TEST_F(CodiceIvaDigitato, NotLinkedATypedPaymentIsAWholeNumberOfDaysOrRefused) {
    pagamentiDigitati(false, pagamenti_digitati::NonCollegato);
}

// Not linked, a line's payment that is no number of days (a fee item stored so by an earlier
// version) is refused at CONTINUA even when it was not typed there, and the line keeps it until
// a number of days is typed over it.
TEST_F(CodiceIvaDigitato, NotLinkedALinesPaymentThatIsNoNumberOfDaysIsRefusedUntyped) {
    prepara(false);
    righe(1);
    fattura().RigheFattura.riga(1).pagamento = "R60";
    altriDati(1, "10", std::nullopt, pagamenti_digitati::NonInGiorni);
    EXPECT_EQ(pagamentiDelleRighe(), QStringList{"R60"});
    altriDati(1, "10", "30");
    EXPECT_EQ(pagamentiDelleRighe(), QStringList{"30"});
}

// Not linked, a payment is a number of days: the blanks typed around it are no part of it.
TEST_F(CodiceIvaDigitato, NotLinkedTheBlanksAroundTheDaysOfAPaymentAreNoPartOfIt) {
    componi(false, {"10", "10"}, {}, {" 30 ", "60"});
    EXPECT_EQ(pagamentiDelleRighe(), (QStringList{"30", "60"}));
}

}  // namespace

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <QApplication>
#include <functional>

#include "foundation/engine/DatiCliente.h"
#include "invoice/engine/CalcoloIva.h"
#include "invoice/engine/ImportiDocumento.h"
#include "invoice/forms/FrmDatiClienteFattura.h"
#include "invoice/forms/FrmDettElemFattura.h"
#include "invoice/forms/FrmNoteFattura.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "platform/system/BasicRuntime.h"
#include "support/ModalHelper.h"
#include "support/PressioneSottoMessaggio.h"

namespace {

using tab_fattura::TabFatturaFixture;

class DialoghiFattura : public TabFatturaFixture {
protected:
    // The dialog shown and active, as the button would show it.
    template <class D>
    static void mostra(D& dialogo) {
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
    }
    // The case file 0001 selected with "Ogni voce" and its third line, ORE, clicked: the line
    // ALTRI DATI then opens on.
    void scegliOre(bool collegato = false) {
        apri("0001", collegato);
        applica(t().F_OptPerOgniVoce);
        clicRiga(rigaDellaLinea(3));
    }
    // Types into a combo and leaves it for `poi`.
    static void scriviELascia(QComboBox* combo, const QString& testo, QWidget* poi) {
        scrivi(combo, testo);
        entra(poi);
    }
    // A revenue account typed in ALTRI DATI and left: the code beside the box, the box's text, and
    // the refusal told, if any.
    struct ContoScritto {
        const char* scritto;
        const char* codice;
        const char* mostrato;
        const char* messaggio;
    };
    static void scriviRicavi(FrmDettElemFattura& d, ScriptedMessages& box, std::initializer_list<ContoScritto> casi) {
        for (const ContoScritto& c : casi) {
            SCOPED_TRACE(c.scritto);
            if (c.messaggio) box.expectMessage(ui::Answer::Ok, c.messaggio, "CONTROLLO CODICE PdC");
            scriviELascia(d.DbcRicavi, c.scritto, d.DbcPagamento);
            EXPECT_EQ(box.pending(), 0);
            EXPECT_EQ(d.LblRicavi->text(), c.codice);
            EXPECT_EQ(d.DbcRicavi->currentText(), c.mostrato);
        }
    }
};

// --- Line detail.

TEST_F(DialoghiFattura, TheDetailOfALineLoadedFromTheGridGoesIntoThatLineAndTheTotalsFollow) {
    scegliOre();  // ORE, task 0001, EU VAT code 4
    ASSERT_EQ(t().F_LblIva->text(), "4,00");

    ModalHelper modali;
    modali.onNextModal([&](QWidget* w) {
        auto& d = *qobject_cast<FrmDettElemFattura*>(w);
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.windowTitle(), "DETTAGLIO ELEMENTO IN FATTURA");
        EXPECT_EQ(d.LblElemento->text(), "Ore di lavoro");
        EXPECT_EQ(d.DbcNtask->currentText(), "0001");
        EXPECT_EQ(d.DbcNjob->currentText(), "0000");
        EXPECT_EQ(d.LblDarePn->text(), "01.01.01.0001");
        EXPECT_EQ(d.LblRicavi->text(), "04.01.01.0001");
        EXPECT_TRUE(d.DbcDarePn->currentText().isEmpty());  // no chart of accounts unlinked
        EXPECT_EQ(d.DbcPagamento->currentText(), "30");
        EXPECT_EQ(d.DbcIva->currentText(), "4");
        EXPECT_FALSE(d.ChkIvaBloccata->isChecked());
        EXPECT_TRUE(d.LblDescrizione->text().isEmpty());
        EXPECT_EQ(d.DbcNtask->count(), 2);  // the case file's tasks, listed on entering

        scriviELascia(d.DbcNjob, "0001", d.DbcDarePn);
        // Unlinked, leaving an account combo keeps the line's account.
        entra(d.DbcRicavi);
        scriviELascia(d.DbcPagamento, "60", d.DbcIva);
        scriviELascia(d.DbcIva, "10", d.ChkIvaBloccata);
        EXPECT_EQ(d.LblDarePn->text(), "01.01.01.0001");
        EXPECT_TRUE(d.LblDescrizione->text().isEmpty());
        clic(d.ChkIvaBloccata);
        clic(d.CmdContinua);
    });
    clic(t().F_CmdVediAltriDati);

    const RigaFattura& ore = fattura().RigheFattura.riga(3);
    EXPECT_EQ(ore.njob, "0001");
    EXPECT_EQ(ore.pagamento, "60");
    EXPECT_EQ(ore.CodiceIva, "10");
    EXPECT_TRUE(ore.IvaBloccata);
    EXPECT_EQ(ore.darepn, "01.01.01.0001");
    EXPECT_EQ(ore.ricavi, "04.01.01.0001");
    EXPECT_EQ(fattura().RigaFatturaInCorso.CodiceIva, "10");
    // The grid is shown again: the line joins the job's heading, and the VAT total is the
    // one the document will carry.
    EXPECT_EQ(codici().mid(4, 5), (QStringList{"I.0001", "L.0001", "E.ORE", "E.SPE", "I.0002"}));
    EXPECT_EQ(t().F_LblIva->text(), "5,50");
    LettoreAliquoteIva aliquote;
    EXPECT_EQ(basic::Format(CalcoloRiepilogoIva(fattura().RigheFattura, aliquote)->TotaleIva, "#,###,##0.00"),
              t().F_LblIva->text());
    // A code fixed by hand survives the regime switch.
    clic(finestra.OptIvaInter);
    EXPECT_EQ(fattura().RigheFattura.riga(3).CodiceIva, "10");
}

TEST_F(DialoghiFattura, TheDetailOfALineBeingComposedWritesIntoNoLineOfTheTable) {
    scegliOre();
    clic(t().F_CmdAnnulla);
    scegliElemento("ONO");
    ASSERT_EQ(fattura().RigaCorrente, 3);
    {
        FrmDettElemFattura d(cliente, "0001", &finestra);
        mostra(d);
        EXPECT_EQ(d.DbcNtask->currentText(), "0001");  // the task of the line selected
        EXPECT_EQ(d.DbcIva->currentText(), "20");       // the element's ordinary code
        scriviELascia(d.DbcIva, "10", d.ChkIvaBloccata);
        clic(d.ChkIvaBloccata);
        clic(d.CmdContinua);
        EXPECT_FALSE(d.RigaScritta());
    }
    EXPECT_EQ(fattura().RigheFattura.riga(3).CodiceIva, "4");
    EXPECT_FALSE(fattura().RigheFattura.riga(3).IvaBloccata);
    EXPECT_EQ(fattura().RigaFatturaInCorso.CodiceIva, "10");

    // The new line takes the values when it is added, and keeps its fixed code.
    clic(t().F_CmdAggiungi);
    const RigaFattura& nuova = fattura().RigheFattura.riga(7);
    EXPECT_EQ(nuova.elemento, "ONO");
    EXPECT_EQ(nuova.CodiceIva, "10");
    EXPECT_TRUE(nuova.IvaBloccata);
}

TEST_F(DialoghiFattura, ClosingTheDetailByItsBoxChangesNothing) {
    apri();
    applica(t().F_OptPerOgniVoce);
    clicRiga(rigaDellaLinea(2));
    const RigaFatturaInCorsoRec prima = fattura().RigaFatturaInCorso;
    {
        FrmDettElemFattura d(cliente, "0001", &finestra);
        mostra(d);
        scriviELascia(d.DbcIva, "99", d.ChkIvaBloccata);
        clic(d.ChkIvaBloccata);
        d.close();
        EXPECT_FALSE(d.RigaScritta());
    }
    EXPECT_EQ(fattura().RigaFatturaInCorso.CodiceIva, prima.CodiceIva);
    EXPECT_EQ(fattura().RigaFatturaInCorso.IvaBloccata, prima.IvaBloccata);
    EXPECT_EQ(fattura().RigheFattura.riga(2).CodiceIva, "0");
}

// Not linked, the VAT code is the rate: one mistyped ("2O" with a letter O) would bill the
// figures picked out of it, and one of 100 or more, or below 0, a VAT no document bears ("1.000"
// is a thousand percent, as the line bills it), so CONTINUA refuses them, saying which fault it
// is (a rate out of range as the catalogue says it), and the line keeps its VAT.
TEST_F(DialoghiFattura, NotLinkedAVatCodeThatIsNoRateInFiguresBelowAHundredIsRefused) {
    scegliOre();  // ORE, EU VAT code 4
    FrmDettElemFattura d(cliente, "0001", &finestra);
    mostra(d);
    clic(d.ChkIvaBloccata);
    const QString fuoriMisura = "l'aliquota iva va espressa in valore percentuale positivo <100";
    const struct {
        const char* codice;
        QString messaggio;
    } rifiuti[] = {
        {"2O", MessaggioAliquotaNonInCifre},  {"E10", MessaggioAliquotaNonInCifre},
        {"1-2", MessaggioAliquotaNonInCifre}, {"22 %", MessaggioAliquotaNonInCifre},
        {"150", fuoriMisura},                 {"-22", fuoriMisura},
        {"100", fuoriMisura},                 {"1.000", fuoriMisura},
        {"22.000", fuoriMisura},
    };
    for (const auto& [codice, messaggio] : rifiuti) {
        SCOPED_TRACE(codice);
        scriviELascia(d.DbcIva, codice, d.ChkIvaBloccata);
        ScriptedMessages box;
        box.expectMessage(ui::Answer::Ok, messaggio);
        clic(d.CmdContinua);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.DbcIva->hasFocus());
        EXPECT_FALSE(d.RigaScritta());
        EXPECT_EQ(fattura().RigheFattura.riga(3).CodiceIva, "4");
    }
    // A rate in figures, or a code without digits for a line without VAT, is taken, a rate in
    // one spelling.
    const std::pair<const char*, const char*> presi[] = {{"10,5", "10,5"}, {"ES", "ES"},     {"22", "22"},
                                                         {"0", "0"},       {"99,99", "99,99"}, {"12.5", "12,5"},
                                                         {"22,00", "22"}};
    for (const auto& [codice, letto] : presi) {
        scriviELascia(d.DbcIva, codice, d.ChkIvaBloccata);
        clic(d.CmdContinua);
        EXPECT_EQ(fattura().RigheFattura.riga(3).CodiceIva, letto);
        mostra(d);
    }
    EXPECT_TRUE(fattura().RigheFattura.riga(3).IvaBloccata);
}

// Not linked, the payment is a number of days, as in a client's price list: a term that would
// fall due 305 days after the invoice for "30.5" is refused, the focus back on its box.
TEST_F(DialoghiFattura, NotLinkedAPaymentThatIsNoWholeNumberOfDaysIsRefused) {
    scegliOre();  // ORE, payment 30
    FrmDettElemFattura d(cliente, "0001", &finestra);
    mostra(d);
    for (const char* pagamento : {"30.5", "60.0", "-30", "30,0", "3O", "30 gg"}) {
        SCOPED_TRACE(pagamento);
        scriviELascia(d.DbcPagamento, pagamento, d.DbcIva);
        ScriptedMessages box;
        box.expectMessage(ui::Answer::Ok, "La scadenza deve essere indicata in numero di giorni");
        clic(d.CmdContinua);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.DbcPagamento->hasFocus());
        EXPECT_FALSE(d.RigaScritta());
        EXPECT_EQ(fattura().RigheFattura.riga(3).pagamento, "30");
    }
    // Days in digits, or no payment at all, are taken.
    for (const char* pagamento : {"60", "0", ""}) {
        scriviELascia(d.DbcPagamento, pagamento, d.DbcIva);
        clic(d.CmdContinua);
        EXPECT_EQ(fattura().RigheFattura.riga(3).pagamento, pagamento);
        mostra(d);
    }
}

TEST_F(DialoghiFattura, LinkedTheAccountsShowByDescriptionAndTheirCodesFollowTheChoice) {
    scegliOre(true);  // ORE: debit and revenue accounts, no credit account
    ScriptedMessages box;
    FrmDettElemFattura d(cliente, "0001", &finestra);
    mostra(d);
    EXPECT_EQ(d.DbcDarePn->currentText(), "Rossi Mario S.r.l.");
    EXPECT_EQ(d.DbcRicavi->currentText(), "Onorari");
    EXPECT_TRUE(d.DbcAverePn->currentText().isEmpty());
    EXPECT_TRUE(d.LblAverePn->text().isEmpty());

    // A description chosen gives its code; one left as shown keeps the code; one that
    // names no account is refused, and gives none; an empty box names no account at all.
    entra(d.DbcRicavi);
    EXPECT_GE(d.DbcRicavi->findText("Rimborsi spese"), 0);
    scriviELascia(d.DbcRicavi, "Rimborsi spese", d.DbcDarePn);
    EXPECT_EQ(d.LblRicavi->text(), "04.01.01.0002");
    entra(d.DbcAverePn);
    EXPECT_EQ(d.LblDarePn->text(), "01.01.01.0001");
    box.expectMessage(ui::Answer::Ok, "Nessun sottoconto del piano dei conti ha la descrizione «Nessun conto»",
                      "CONTROLLO CODICE PdC");
    scriviELascia(d.DbcAverePn, "Nessun conto", d.DbcPagamento);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(d.LblAverePn->text().isEmpty());
    scriviELascia(d.DbcAverePn, "", d.DbcPagamento);

    EXPECT_EQ(d.DbcPagamento->findText("R30"), 1);
    scriviELascia(d.DbcPagamento, "R30", d.DbcIva);
    EXPECT_EQ(d.LblPagamento->text(), "Ricevuta bancaria 30 gg d.f. ");
    scriviELascia(d.DbcIva, "XX", d.ChkIvaBloccata);
    EXPECT_EQ(d.LblDescrizione->text(), "NON DEFINITO");
    scriviELascia(d.DbcIva, "20", d.ChkIvaBloccata);
    EXPECT_EQ(d.LblDescrizione->text(), "Aliquota ordinaria 20%   ");

    // The job list of no task chosen is that of task "0000".
    scrivi(d.DbcNtask, "");
    entra(d.DbcNjob);
    EXPECT_EQ(d.DbcNtask->currentText(), "0000");
    EXPECT_EQ(d.DbcNjob->count(), 0);
    scriviELascia(d.DbcNtask, "0001", d.DbcNjob);
    EXPECT_EQ(d.DbcNjob->count(), 1);

    clic(d.CmdContinua);
    const RigaFattura& ore = fattura().RigheFattura.riga(3);
    EXPECT_EQ(ore.ricavi, "04.01.01.0002");
    EXPECT_EQ(ore.darepn, "01.01.01.0001");
    EXPECT_TRUE(ore.averepn.isEmpty());
    EXPECT_EQ(ore.pagamento, "R30");
    EXPECT_EQ(ore.CodiceIva, "20");
}

// Linked, an account typed in ALTRI DATI is read as every account box reads one: a code
// ("04.01.01.0001", "4.1.2.1") or a word of the chart gives that account, shown by its
// description, and is the line's; a code the chart does not hold as a sottoconto is refused
// where it is typed, with its message, and gives none. A box typed into and confirmed with
// Enter, never left, is read all the same.
TEST_F(DialoghiFattura, LinkedAnAccountTypedAsACodeIsTheLinesAccount) {
    scegliOre(true);  // ORE: no credit account
    ScriptedMessages box;
    FrmDettElemFattura d(cliente, "0001", &finestra);
    mostra(d);
    scriviRicavi(d, box, {
        {"04.01.01.0001", "04.01.01.0001", "Onorari", nullptr},
        {"4.1.2.1", "04.01.02.0001", "Spese anticipate per conto clienti", nullptr},
        {"rimborsi", "04.01.01.0002", "Rimborsi spese", nullptr},
        {"04.01.00.0000", "", "04.01.00.0000", "Il codice 04.01.00.0000 non è un sottoconto del piano dei conti"},
        {"04.09.09.0001", "", "04.09.09.0001", "Il conto 04.09.09.0000 non è definito"},
    });

    scrivi(d.DbcAverePn, "1.2.1.1");
    scrivi(d.DbcRicavi, "4.1.1.2");
    QTest::keyClick(d.DbcRicavi, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    const RigaFattura& ore = fattura().RigheFattura.riga(3);
    EXPECT_EQ(ore.ricavi, "04.01.01.0002");
    EXPECT_EQ(ore.averepn, "01.02.01.0001");
}

// Linked, ALTRI DATI opens on the line's accounts by their descriptions. An account the line has
// none of opens empty and is no mistake: nothing is told, at any opening. One the chart does not
// hold is told as the dialog opens, its box empty and its code kept, which CONTINUA leaves to the
// line.
TEST_F(DialoghiFattura, LinkedALineWithoutAnAccountOpensUntoldAndOneTheChartLacksIsTold) {
    scegliOre(true);  // ORE: debit and revenue accounts, no credit account
    ScriptedMessages box;
    for (int apertura = 1; apertura <= 2; ++apertura) {
        SCOPED_TRACE(apertura);
        FrmDettElemFattura d(cliente, "0001", &finestra);
        mostra(d);
        EXPECT_TRUE(d.DbcAverePn->currentText().isEmpty());
        EXPECT_TRUE(d.LblAverePn->text().isEmpty());
        EXPECT_EQ(d.DbcRicavi->currentText(), "Onorari");
        d.reject();
    }
    EXPECT_TRUE(box.asked().empty()) << box.messageTexts().join("\n").toStdString();

    fattura().RigaFatturaInCorso.Ricavi = "04.09.09.0009";
    box.expectMessage(ui::Answer::Ok, "inserire un codice esistente");
    FrmDettElemFattura d(cliente, "0001", &finestra);
    mostra(d);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(d.DbcRicavi->currentText().isEmpty());
    EXPECT_EQ(d.LblRicavi->text(), "04.09.09.0009");
    clic(d.CmdContinua);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(fattura().RigheFattura.riga(3).ricavi, "04.09.09.0009");
    EXPECT_TRUE(fattura().RigheFattura.riga(3).averepn.isEmpty());
}

// Linked, the words of an account typed in ALTRI DATI with blanks around them name that account:
// the box shows it as the chart names it, and the line takes it. Words that describe no account
// are still refused, named without the blanks.
TEST_F(DialoghiFattura, LinkedAnAccountsWordsTypedWithBlanksAroundThemNameIt) {
    scegliOre(true);  // ORE: revenue account 04.01.01.0001
    ScriptedMessages box;
    FrmDettElemFattura d(cliente, "0001", &finestra);
    mostra(d);
    scriviRicavi(d, box, {
        {"Rimborsi spese ", "04.01.01.0002", "Rimborsi spese", nullptr},
        {" Onorari", "04.01.01.0001", "Onorari", nullptr},
        {"  rimborsi spese  ", "04.01.01.0002", "Rimborsi spese", nullptr},
        {" onorari vari ", "", " onorari vari ", "Nessun sottoconto del piano dei conti ha la descrizione «onorari vari»"},
    });

    scrivi(d.DbcRicavi, "Rimborsi spese ");
    QTest::keyClick(d.DbcRicavi, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(fattura().RigheFattura.riga(3).ricavi, "04.01.01.0002");
}

// Linked, a refused account leaves ALTRI DATI in one state whichever way CONTINUA is reached: the
// refusal told once, the focus in the refused box, CONTINUA not held down, and the first Escape
// closing the dialog, the line keeping its account. A press on CONTINUA tells the refusal as it
// takes the focus from the box, in a message box that takes the press's release.
TEST_F(DialoghiFattura, LinkedARefusalLeavesTheFocusInTheBoxHoweverContinuaIsReached) {
    scegliOre(true);  // ORE: revenue account 04.01.01.0001
    const QString rifiuto = "Il codice 04.01.00.0000 non è un sottoconto del piano dei conti";
    for (ModoDiConferma modo : ModiDiConferma) {
        SCOPED_TRACE(NomeDelModo(modo));
        FrmDettElemFattura d(cliente, "0001", &finestra);
        mostra(d);
        scrivi(d.DbcRicavi, "04.01.00.0000");
        EXPECT_EQ(ConfermaRaggiunta(modo, *d.DbcRicavi, *d.CmdContinua, "CONTROLLO CODICE PdC"), QStringList{rifiuto});
        EscDalCampoRifiutato(*d.DbcRicavi, *d.CmdContinua);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.RigaScritta());
        EXPECT_EQ(fattura().RigheFattura.riga(3).ricavi, "04.01.01.0001");
    }
}

// Linked, a revenue account refused in ALTRI DATI ("04.01.00.0000" is a heading, "onorari vari"
// describes no account) keeps the dialog open, as every refusal of it does, with the focus on the
// refused box, and the refusal is told once however CONTINUA is reached: Enter, CONTINUA clicked
// (leaving the box for the button tells it), or CONTINUA after the box was left for another; the
// line keeps the account it had, and the close box writes nothing. Confirmed again, the refusal
// is told again. An account the chart holds is then taken.
TEST_F(DialoghiFattura, LinkedARefusedAccountKeepsTheDialogOpenAndTheLinesAccount) {
    apri("0001", true);
    applica(t().F_OptPerOgniVoce);
    int linea = 0;
    for (int i = 1; i <= fattura().RigheFattura.NumeroRighe(); ++i)
        if (fattura().RigheFattura.riga(i).descrizione == "Onorario pratica") linea = i;
    ASSERT_GT(linea, 0);
    const RigaFattura& onorario = fattura().RigheFattura.riga(linea);
    ASSERT_EQ(onorario.ricavi, "04.01.01.0001");
    clicRiga(rigaDellaLinea(linea));

    const QString rifiuto = "Il codice 04.01.00.0000 non è un sottoconto del piano dei conti";
    ScriptedMessages box;
    const struct {
        const char* scritto;
        QString rifiuto;
    } testi[] = {
        {"04.01.00.0000", rifiuto},
        {"onorari vari", "Nessun sottoconto del piano dei conti ha la descrizione «onorari vari»"},
    };
    const struct {
        const char* come;
        std::function<void(FrmDettElemFattura&)> conferma;  // after the text is typed
    } modi[] = {
        {"Enter", [](FrmDettElemFattura& d) { QTest::keyClick(d.DbcRicavi, Qt::Key_Return); }},
        {"CONTINUA", [](FrmDettElemFattura& d) { clic(d.CmdContinua); }},
        {"CONTINUA after another box",
         [](FrmDettElemFattura& d) {
             entra(d.DbcPagamento);
             clic(d.CmdContinua);
         }},
    };
    for (const auto& testo : testi) {
        for (const auto& c : modi) {
            SCOPED_TRACE(std::string(testo.scritto) + " " + c.come);
            ModalHelper modali;
            modali.onNextModal([&](QWidget* w) {
                auto& d = *qobject_cast<FrmDettElemFattura*>(w);
                QApplication::setActiveWindow(&d);
                box.expectMessage(ui::Answer::Ok, testo.rifiuto, "CONTROLLO CODICE PdC");
                scrivi(d.DbcRicavi, testo.scritto);
                c.conferma(d);
                EXPECT_EQ(box.pending(), 0);
                EXPECT_TRUE(d.isVisible());
                QWidget* fuoco = QApplication::focusWidget();
                EXPECT_TRUE(fuoco == d.DbcRicavi || d.DbcRicavi->isAncestorOf(fuoco))
                    << (fuoco ? fuoco->objectName().toStdString() : "nessuno");
                EXPECT_EQ(onorario.ricavi, "04.01.01.0001");
                EXPECT_EQ(fattura().RigaFatturaInCorso.Ricavi, "04.01.01.0001");
                // Confirmed again as it stands: refused again, told why.
                box.expectMessage(ui::Answer::Ok, testo.rifiuto, "CONTROLLO CODICE PdC");
                QTest::keyClick(d.DbcRicavi, Qt::Key_Return);
                EXPECT_EQ(box.pending(), 0);
                EXPECT_TRUE(d.isVisible());
                d.reject();
            });
            clic(t().F_CmdVediAltriDati);
            EXPECT_EQ(onorario.ricavi, "04.01.01.0001");
        }
    }

    ModalHelper modali;
    modali.onNextModal([&](QWidget* w) {
        auto& d = *qobject_cast<FrmDettElemFattura*>(w);
        QApplication::setActiveWindow(&d);
        box.expectMessage(ui::Answer::Ok, rifiuto, "CONTROLLO CODICE PdC");
        scrivi(d.DbcRicavi, "04.01.00.0000");
        QTest::keyClick(d.DbcRicavi, Qt::Key_Return);
        scrivi(d.DbcRicavi, "4.1.1.2");
        QTest::keyClick(d.DbcRicavi, Qt::Key_Return);
    });
    clic(t().F_CmdVediAltriDati);
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(onorario.ricavi, "04.01.01.0002");
}

// --- Client data.

TEST_F(DialoghiFattura, TheClientDataOfTheDocumentRoundTrip) {
    apri();
    applica(t().F_OptNessunaSelezione);
    ModalHelper modali;
    modali.onNextModal([&](QWidget* w) {
        auto& d = *qobject_cast<FrmDatiClienteFattura*>(w);
        EXPECT_EQ(d.windowTitle(), "DATI CLIENTE SU FATTURA");
        EXPECT_EQ(d.LblRagioneSociale->text(), "Rossi Mario");
        EXPECT_EQ(d.TxtVia->text(), "Via Roma 1");
        EXPECT_EQ(d.TxtCap->text(), "00184");
        EXPECT_EQ(d.TxtLocalita->text(), "Roma");
        EXPECT_EQ(d.TxtProvincia->text(), "RM");
        EXPECT_EQ(d.TxtPI->text(), "01234567890");
        EXPECT_TRUE(d.TxtCF->text().isEmpty());
        EXPECT_TRUE(d.Optsoggetto->isChecked());
        EXPECT_TRUE(d.TxtPercheEsente->text().isEmpty());
        QApplication::setActiveWindow(&d);
        scrivi(d.TxtVia, "Via Milano 2");
        scrivi(d.TxtCF, "RSSMRA70A01H501X");
        clic(d.OptEsente);
        scrivi(d.TxtPercheEsente, "Art. 10");
        clic(d.CmdContinua);
    });
    clic(t().F_CmdDatiCliente);
    const DatiClienteFatturaRec& dati = DatiClienteFattura();
    EXPECT_EQ(dati.Indirizzo, "Via Milano 2");
    EXPECT_EQ(dati.CodiceFiscale, "RSSMRA70A01H501X");
    EXPECT_EQ(dati.Cap, "00184");
    EXPECT_FALSE(dati.SoggettoIva);
    EXPECT_EQ(dati.MotivoEsenzione, "Art. 10");

    {
        FrmDatiClienteFattura d(&finestra);
        EXPECT_TRUE(d.OptEsente->isChecked());
        EXPECT_EQ(d.TxtPercheEsente->text(), "Art. 10");
        // The box closed after changes: nothing is taken.
        mostra(d);
        scrivi(d.TxtVia, "Altra via");
        d.close();
    }
    EXPECT_EQ(dati.Indirizzo, "Via Milano 2");
    {
        // Subject to VAT: a reason typed is dropped.
        FrmDatiClienteFattura d(&finestra);
        mostra(d);
        clic(d.Optsoggetto);
        clic(d.CmdContinua);
    }
    EXPECT_TRUE(dati.SoggettoIva);
    EXPECT_TRUE(dati.MotivoEsenzione.isEmpty());
    EXPECT_TRUE(FrmDatiClienteFattura(&finestra).TxtPercheEsente->text().isEmpty());

    // Another case file on display reads the registry again.
    clic(m().DtaSelezionatiFascola->Precedente);
    EXPECT_EQ(dati.Indirizzo, "Via Roma 1");
    EXPECT_TRUE(dati.CodiceFiscale.isEmpty());
}

// --- Notes.

TEST_F(DialoghiFattura, ANoteMarkedCostanteIsThereAfterTheNextStart) {
    fascole.setParameters({{"nota1", "Nota fissa"}});
    apri();
    ASSERT_EQ(NoteFattura().Nota1, "Nota fissa");
    applica(t().F_OptNessunaSelezione);
    ModalHelper modali;
    modali.onNextModal([&](QWidget* w) {
        auto& d = *qobject_cast<FrmNoteFattura*>(w);
        EXPECT_EQ(d.windowTitle(), "NOTE ALLA FATTURA");
        EXPECT_EQ(d.TxtNota[0]->text(), "Nota fissa");
        QApplication::setActiveWindow(&d);
        scrivi(d.TxtNota[0], "Solo per questa fattura");
        scrivi(d.TxtNota[1], "Pagamento a mezzo bonifico");
        scrivi(d.TxtNota[2], "Terza");
        clic(d.ChkNota[1]);
        clic(d.ChkNota[3]);  // an empty note marked: kept empty
        clic(d.CmdContinua);
    });
    clic(t().F_CmdNote);
    EXPECT_EQ(NoteFattura().Nota1, "Solo per questa fattura");
    EXPECT_EQ(NoteFattura().Nota2, "Pagamento a mezzo bonifico");
    EXPECT_EQ(NoteFattura().Nota3, "Terza");
    EXPECT_TRUE(NoteFattura().Nota4.isEmpty());

    {
        // Reopened: the notes last confirmed, every box cleared; leaving without saving
        // keeps them.
        FrmNoteFattura d(&finestra);
        EXPECT_EQ(d.TxtNota[2]->text(), "Terza");
        for (QCheckBox* c : d.ChkNota) EXPECT_FALSE(c->isChecked());
        EXPECT_EQ(d.TxtNota[0]->maxLength(), 60);
        mostra(d);
        scrivi(d.TxtNota[2], "Cambiata");
        clic(d.CmdEsci);
    }
    EXPECT_EQ(NoteFattura().Nota3, "Terza");

    // The next start reads the notes from the parameters row.
    RipristinaAmbiente();
    FrmFascola nuova;
    nuova.Form_Load(cartella.path());
    EXPECT_EQ(NoteFattura().Nota1, "Nota fissa");
    EXPECT_EQ(NoteFattura().Nota2, "Pagamento a mezzo bonifico");
    EXPECT_TRUE(NoteFattura().Nota3.isEmpty());
    EXPECT_TRUE(NoteFattura().Nota4.isEmpty());
}

TEST_F(DialoghiFattura, WithoutTheParametersRowTheNotesAreTakenButNotKept) {
    apri();
    fascole.db().execute("DELETE FROM ambientefascola");
    ScriptedMessages box;
    box.expectMessage(ui::Answer::Ok,
                      "La prima volta, prima di inizializzare le note, inizializzare i parametri di fatturazione");
    FrmNoteFattura d(&finestra);
    mostra(d);
    scrivi(d.TxtNota[0], "Prima nota");
    clic(d.ChkNota[0]);
    clic(d.CmdContinua);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(NoteFattura().Nota1, "Prima nota");
    EXPECT_EQ(colonna("SELECT count(*) FROM ambientefascola").toInt(), 0);
}

TEST_F(DialoghiFattura, TabGoesThroughTheNotesThenTheBoxesThenTheButtons) {
    apri();
    FrmNoteFattura d(&finestra);
    mostra(d);
    d.TxtNota[0]->setFocus();
    ASSERT_TRUE(d.TxtNota[0]->hasFocus());
    QStringList giro;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        giro << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(giro, QStringList({"TxtNota2", "TxtNota3", "TxtNota4", "ChkNota1", "ChkNota2", "ChkNota3", "ChkNota4",
                                 "CmdContinua", "CmdEsci", "TxtNota1"}));
}

// --- Parameters.

TEST_F(DialoghiFattura, ParametriOpensTheInvoicingParameters) {
    apri();
    applica(t().F_OptNessunaSelezione);
    ModalHelper modali;
    QString aperto;
    modali.onNextModal([&](QWidget* w) {
        aperto = w->objectName();
        static_cast<QDialog*>(w)->reject();
    });
    clic(t().F_CmdParametriFattura);
    EXPECT_EQ(aperto, "FrmParametriFattura");
}

}  // namespace

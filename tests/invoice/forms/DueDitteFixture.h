#pragma once
// The office linked to ROSSI 2004, case file 0001 of client 01.01.01.0001 on display, and a second
// company, VERDI 2004, in the companies list, whose VAT codes the documents' lines need; what the
// user sets for each document after a start-up. For the tests that link the office elsewhere
// through "Collegamento Archivi" on the real main window.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "invoice/forms/TabFatturaFixture.h"
#include "startup/forms/FrmCollegamentoArchivi.h"
#include "support/ModalHelper.h"

namespace tab_fattura {

class DueDitteFixture : public TabFatturaFixture {
protected:
    void SetUp() override {
        apri("0001", true);
        rossi = AmbienteLavoro().PathArchivioContabile;
        contabilita->aggiungiDitta("VERDI", 8);
        verdi = contabilita->creaArchivio("VERDI", "2004");
        AccountingFixture::inserisci(*AccountingFixture::apri(verdi), "ivacodici",
                                     {{"codice", "0"}, {"descrizione", "Esente art. 10"}, {"aliquota", 0}});
        rimettiInCatalogo();
        parametri();
    }

    // What the user sets for the document after each start-up: the date, automatic numbering, a
    // preview and no stored copy.
    static void parametri() {
        ParametriFattura().DataFattura = "15/03/2004";
        ParametriFattura().NumerazioneAutomatica = true;
        ParametriFattura().AnteprimaStampa = true;
        ParametriFattura().MemorizzaFattura = false;
    }

    // "Collegamento Archivi" from the menu: the case-file archive `archivio` (the one in force
    // when empty), company `ditta`, year 2004, CONFERMA, then the dialog left; the start-up it runs
    // again resets the document's parameters, set again here.
    void collega(const QString& ditta, const QString& archivio = {}) {
        const QString fatture = cartella.file("fatture");
        QDir().mkpath(fatture);
        ModalHelper modali;
        modali.onNextModal([&](QWidget* w) {
            auto* f = qobject_cast<FrmCollegamentoArchivi*>(w);
            ASSERT_NE(f, nullptr);
            QApplication::setActiveWindow(f);
            if (!archivio.isEmpty()) scrivi(f->TxtFascole, archivio);
            scrivi(f->TxtImmagini, fatture);
            scrivi(f->DbcDitta, ditta);
            scrivi(f->CmbEsercizio, "2004");
            clic(f->CmdConferma);
            f->reject();
        });
        finestra.findChild<QAction*>("MnuCollegamentoArchivi")->trigger();
        QApplication::setActiveWindow(&finestra);
        parametri();
    }

    // Case file 0001 shown again, from a new search, and the invoice tab chosen.
    void mostraDiNuovo() {
        clic(m().CmdAnnullaFascola);
        cercaTutte();
        for (int i = 0; i < 5 && m().LblNpra->text() != "0001"; ++i) clic(m().DtaSelezionatiFascola->Successivo);
        ASSERT_EQ(m().LblNpra->text(), "0001");
        sceltaScheda();
    }

    // The last number the sales register V of an accounting archive gave.
    static QString contatore(const QString& archivio) {
        return AccountingFixture::apri(archivio)
            ->scalar("SELECT numerofattura FROM ivaregistri WHERE codice = 'V'")
            .textOr(QString());
    }

    QString rossi, verdi;
};

}  // namespace tab_fattura

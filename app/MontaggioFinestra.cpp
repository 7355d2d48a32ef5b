/*
 * Mounts the pieces of the case-file window: it creates the fee tab and the invoice tab on it and
 * wires the invoice tab's print action. It then gives the window, for each dialog kind, a function
 * that builds that dialog over the widget it is handed and runs it modally with exec. Each dialog
 * is a local object, so every opening builds a new one and destroys it when exec returns.
 */
#include "app/MontaggioFinestra.h"


#include "casefiles/engine/FascolaCorrente.h"
#include "casefiles/forms/FrmFascola.h"
#include "casefiles/forms/MascheraFascola.h"
#include "clients/forms/FrmAnagrafe.h"
#include "clients/forms/FrmEsposizione.h"
#include "clients/forms/FrmParCli.h"
#include "fees/forms/FrmElefat.h"
#include "fees/forms/TabCompetenze.h"
#include "invoice/forms/FrmRistampa.h"
#include "invoice/forms/StampaFattura.h"
#include "invoice/forms/TabFattura.h"
#include "platform/db/Database.h"
#include "startup/forms/FrmCollegamentoArchivi.h"

void MontaggioFinestra(FrmFascola& finestra) {
    new TabCompetenze(finestra);
    auto* fattura = new TabFattura(finestra);
    // The print action captures the window by reference and the tab by pointer, so both must still
    // exist whenever it runs.
    fattura->Stampa = [&finestra, fattura] { F_CmdStampa_Click(finestra, *fattura); };
    // A confirmed link runs the start again: the window follows the archive it puts in force.
    finestra.ImpostaDialogo(FrmFascola::Dialogo::CollegamentoArchivi, [&finestra](QWidget* sopra) {
        FrmCollegamentoArchivi dialogo(sopra);
        // The connection lives only as long as the dialog on the stack, so a confirmation can
        // reach the window only while this opening lasts.
        QObject::connect(&dialogo, &FrmCollegamentoArchivi::CollegamentoConfermato, &finestra,
                         &FrmFascola::SeguiArchivioInForza);
        dialogo.exec();
    });
    finestra.ImpostaDialogo(FrmFascola::Dialogo::Anagrafe, [](QWidget* sopra) {
        FrmAnagrafe dialogo(sopra);
        dialogo.exec();
    });
    finestra.ImpostaDialogo(FrmFascola::Dialogo::ParCli, [](QWidget* sopra) {
        FrmParCli dialogo(sopra);
        dialogo.exec();
    });
    finestra.ImpostaDialogo(FrmFascola::Dialogo::Esposizione, [](QWidget* sopra) {
        // The current case file is read at each opening, so the dialog shows the client and case
        // file current then, not those current when the window was mounted.
        const FascolaCorrenteRec& fascola = FascolaCorrente();
        FrmEsposizione dialogo(fascola.CodiceClienteCorrente(), fascola.NomeClienteCorrente(), fascola.NpraCorrente(),
                               sopra);
        dialogo.exec();
    });
    finestra.ImpostaDialogo(FrmFascola::Dialogo::Ristampa, [](QWidget* sopra) {
        FrmRistampa dialogo(sopra);
        dialogo.exec();
    });
    // So does the catalogue's load, which reads Fascola.ini again.
    finestra.ImpostaDialogo(FrmFascola::Dialogo::Elefat, [&finestra](QWidget* sopra) {
        FrmElefat dialogo(sopra);
        // This runs after the dialog is built and before it is shown.
        finestra.SeguiArchivioInForza();
        dialogo.exec();
    });
}

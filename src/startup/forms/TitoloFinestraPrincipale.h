#pragma once

// The main window's caption: "FASCOLE & FATTURAZIONE", followed, while the accounting link is
// on, by " *** Ditta: ", the company, " *** Esercizio: " and the year in force. Given to the main
// window (the window named "FrmFascola"), when there is one, at the end of every start
// (DefinizioneValoriDefault: the main window's load, the catalogue's, "Collegamento Archivi"
// confirmed) and when the invoicing parameters are confirmed: the caption never names a company
// and year other than those the office issues with.
void AggiornaTitoloFinestraPrincipale();

/*
 * Builds the main window's caption from the program title, adding company and year from the
 * invoicing parameters only while the accounting link is on, and gives it to each top-level window
 * named FrmFascola.
 */
#include "startup/forms/TitoloFinestraPrincipale.h"

#include <QApplication>
#include <QWidget>

#include "foundation/engine/Ambiente.h"

namespace {

QString TitoloFinestraPrincipale() {
    QString titolo = TitoloProgramma;
    if (AmbienteLavoro().CollegatoContabilita)
        titolo += " *** Ditta: " + ParametriFattura().Ditta + " *** Esercizio: " + ParametriFattura().Esercizio;
    return titolo;
}

}  // namespace

void AggiornaTitoloFinestraPrincipale() {
    const QString titolo = TitoloFinestraPrincipale();
    // Composed once, then set on every matching window; with none of that name nothing changes.
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (finestra->objectName() == "FrmFascola") finestra->setWindowTitle(titolo);
}

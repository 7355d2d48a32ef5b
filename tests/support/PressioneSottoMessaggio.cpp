/*
 * Drives a dialog's confirming button under either the real Qt message box or the scripted one.
 * The press swaps the installed message service out for its duration and puts it back afterwards.
 * The other helpers choose a path by mode and check what a refusal leaves.
 */
#include "support/PressioneSottoMessaggio.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/system/MessageService.h"
#include "platform/ui/QtMessageService.h"
#include "support/ModalHelper.h"
#include "support/ScriptedMessages.h"

QString PressioneSottoMessaggio(QWidget& widget) {
    // Kept so the service in place before the press is restored once the box is answered.
    ui::MessageService* installato = ui::MessageService::installed();
    ui::installQtMessages();
    ui::MessageService::install(nullptr);
    QString testo;
    {
        ModalHelper modale;
        modale.onNextModal([&](QWidget* finestra) {
            auto* box = qobject_cast<QMessageBox*>(finestra);
            ASSERT_TRUE(box);
            testo = box->text();
            // The release reaches the widget while the box is still up, before OK is clicked.
            QTest::mouseRelease(&widget, Qt::LeftButton);
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mousePress(&widget, Qt::LeftButton);
    }
    ui::MessageService::install(installato);
    // The box took the activation, so this gives it back to the widget's window.
    QApplication::setActiveWindow(widget.window());
    return testo;
}

const char* NomeDelModo(ModoDiConferma modo) {
    switch (modo) {
        case ModoDiConferma::Invio: return "Enter";
        case ModoDiConferma::Clic: return "clicked";
        case ModoDiConferma::Pressione: return "pressed";
    }
    return "";
}

QStringList ConfermaRaggiunta(ModoDiConferma modo, QWidget& campo, QAbstractButton& pulsante, const QString& titolo) {
    // A press needs the real box, so no scripted expectation is set.
    if (modo == ModoDiConferma::Pressione) return {PressioneSottoMessaggio(pulsante)};
    ScriptedMessages box;
    box.expectMessage(ui::Answer::Ok, {}, titolo);
    if (modo == ModoDiConferma::Invio) QTest::keyClick(&campo, Qt::Key_Return);
    else QTest::mouseClick(&pulsante, Qt::LeftButton);
    return box.messageTexts();
}

void EscDalCampoRifiutato(QWidget& campo, QAbstractButton& pulsante) {
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_TRUE(fuoco);
    // A focus on a child of the field also counts.
    EXPECT_TRUE(fuoco == &campo || campo.isAncestorOf(fuoco)) << fuoco->objectName().toStdString();
    EXPECT_FALSE(pulsante.isDown());
    QTest::keyClick(fuoco, Qt::Key_Escape);
}

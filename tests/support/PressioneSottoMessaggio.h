#pragma once
// A mouse press during which the program shows a message box, with the real box: a press that
// takes the focus from a field whose leaving is told. The box comes up before the widget pressed
// has the press, takes the activation from its window, and takes the release: the user lets the
// button go while the box is up, then answers it. The scripted message service shows none of it.
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

// Presses the left button on `widget`; the one message box shown meanwhile is answered with OK
// once the button is let go, and the window of `widget` is active again when the press is over.
// The text of the box.
QString PressioneSottoMessaggio(QWidget& widget);

// The ways a user reaches a dialog's confirming button from a field just typed in: Enter in the
// field, a click on the button, a press on it under the real message box.
enum class ModoDiConferma { Invio, Clic, Pressione };
inline constexpr ModoDiConferma ModiDiConferma[] = {ModoDiConferma::Invio, ModoDiConferma::Clic,
                                                     ModoDiConferma::Pressione};
const char* NomeDelModo(ModoDiConferma modo);

// Reaches `pulsante` from `campo` the way `modo` says, each message told being answered OK (those
// of the scripted service titled `titolo`); the texts told.
QStringList ConfermaRaggiunta(ModoDiConferma modo, QWidget& campo, QAbstractButton& pulsante, const QString& titolo);

// After a refusal at a dialog's confirming button, the dialog as Enter leaves it: the focus in
// `campo`, `pulsante` not held down; then Escape, pressed where the focus is.
void EscDalCampoRifiutato(QWidget& campo, QAbstractButton& pulsante);

#pragma once
// A mouse press during which the program shows a message box, with the real box: a press that
// takes the focus from a field whose leaving is told. The box comes up before the widget pressed
// has the press, takes the activation from its window, and takes the release: the user lets the
// button go while the box is up, then answers it. The scripted message service shows none of it.
#include <QString>

class QWidget;

// Presses the left button on `widget`; the one message box shown meanwhile is answered with OK
// once the button is let go, and the window of `widget` is active again when the press is over.
// The text of the box.
QString PressioneSottoMessaggio(QWidget& widget);

#pragma once
// Figures on a report's page: an amount, a rate or any other number is printed whole. A figure
// wider than its box at its font's size is printed smaller, as large as its box allows; a text
// on its line whose box reaches into the figure ends short of it. The report engine's own.
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "platform/report/Layout.h"
#include "platform/report/PageModel.h"
#include "platform/report/TextMetrics.h"

namespace report {

// The smallest size, in points, that a text is made to fit its room at. A figure that does not
// fit even at this size is printed at it whole, reaching out of its box on the left.
constexpr double SmallestFittedSize = 6;

// A figure: digits with the thousands points and the decimal comma among them, a sign before
// them, blanks around: "1.234,56", "-26,00", "- 26,00", "22". `sign` is '+', '-' or null.
struct Figure {
    QChar sign;
    QString digits;
};
std::optional<Figure> figureOf(const QString& text);

// The size, in points, at which `text` in `font` is no wider than `width`: the font's own when
// it fits, else the largest tenth of a point down to SmallestFittedSize that fits, else
// SmallestFittedSize.
double fittedSize(QStringView text, const FontSpec& font, double width, TextMetrics& metrics);

// Where a text starts on its baseline within its rect as its alignment places it; blanks at the
// end hang past the edge it is aligned on.
double alignedLeft(const TextItem& t, const FontMeasure& fm);

// Puts the texts `fitted` of `page` (those that do not wrap, each with its room in its rect)
// into their rooms. A figure is fitted first, the rightmost first: its room is its rect, ended
// short of a figure already placed on its line; it is printed at the size it fits at and never
// cut. Then every other text: when its rect reaches into a figure on its line its room ends
// short of the figure (by two blanks of the figure's font), and a text that then does not fit is printed smaller, down to
// SmallestFittedSize; only what does not fit even then is cut, as is a text that keeps its
// whole rect and does not fit it. Texts on one line: their rects share at least half the
// height of the shorter one.
void fitTexts(Page& page, const std::vector<size_t>& fitted, TextMetrics& metrics);

}  // namespace report

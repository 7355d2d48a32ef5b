#pragma once
// How wide and tall texts are in a report's fonts, in points, each font's metrics made once.
// They are measured at the resolution the pages are printed at (a PDF's, a printer's), 1200
// dots per inch, and given in points: a font measured at 72 dots per inch takes a whole number
// of dots, so that 8.5 or 9.4 points would be measured as 9, and a text printed wider than it
// was measured.
#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/report/Layout.h"

namespace report {

// The measures of one font in points. Texts are drawn unshaped and without kerning, so a
// text's width is the sum of its characters' widths: each character is measured once and
// remembered. A text holding what the font lays out otherwise (tabs, line breaks, control
// characters, combining marks, characters in two halves) is measured whole.
class FontMeasure {
public:
    explicit FontMeasure(const QFont& font);

    double horizontalAdvance(QStringView text) const;
    // The width of `c` alone, or -1 when `c` is not measured on its own.
    double advance(QChar c) const;

    double lineSpacing() const { return fm_.lineSpacing() * PointsPerDot; }
    double ascent() const { return fm_.ascent() * PointsPerDot; }
    double averageCharWidth() const { return fm_.averageCharWidth() * PointsPerDot; }

    // The resolution texts are measured at, and a dot of it in points.
    static constexpr int DotsPerInch = 1200;
    static constexpr double PointsPerDot = 72.0 / DotsPerInch;

private:
    QFontMetricsF fm_;
    mutable std::array<double, 0x100> latin1_;
    mutable std::unordered_map<char16_t, double> others_;
};

class TextMetrics {
public:
    const FontMeasure& of(const FontSpec& font);

private:
    std::vector<std::pair<FontSpec, std::unique_ptr<FontMeasure>>> cache_;
};

}  // namespace report

#include "platform/report/FigureFit.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/report/TextWrap.h"

namespace report {

namespace {

// A figure already in its place on the page: where its characters stand.
struct Placed {
    const TextItem* text;
    double left, right;
};

bool onOneLine(const QRectF& a, const QRectF& b) {
    const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return shared > 0 && shared >= std::min(a.height(), b.height()) / 2;
}

// From the first to the last character of `t` that is not a blank, as it is printed.
Placed inkOf(const TextItem& t, const FontMeasure& fm) {
    const QString shown = shownText(t.text);
    qsizetype begin = 0, end = shown.size();
    while (begin < end && shown[begin].isSpace()) ++begin;
    while (end > begin && shown[end - 1].isSpace()) --end;
    const double left = alignedLeft(t, fm);
    return {&t, left + fm.horizontalAdvance(QStringView(shown).left(begin)),
            left + fm.horizontalAdvance(QStringView(shown).left(end))};
}

// The rect of `t`, ended two blanks of a figure's font short of each figure of its line that
// it reaches into: on the right of a figure that stands further right, on the left of one that
// stands further left.
QRectF roomBeside(const TextItem& t, const std::vector<Placed>& placed, TextMetrics& metrics) {
    QRectF room = t.rect;
    for (const Placed& p : placed) {
        if (p.text == &t || !onOneLine(t.rect, p.text->rect)) continue;
        const double gap = 2 * metrics.of(p.text->font).horizontalAdvance(u" ");
        if (p.right + gap <= room.left() || room.right() <= p.left - gap) continue;
        if (t.rect.left() < p.left) room.setRight(std::min(room.right(), p.left - gap));
        else room.setLeft(std::max(room.left(), p.right + gap));
    }
    return room;
}

// `t` printed at `size` on the baseline it had at its own size.
void resize(TextItem& t, double size, TextMetrics& metrics) {
    const double ascent = metrics.of(t.font).ascent();
    t.font.size = size;
    const double lower = ascent - metrics.of(t.font).ascent();
    t.rect.setTop(t.rect.top() + lower);
}

}  // namespace

std::optional<Figure> figureOf(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("\\A\\s*([+-]?)\\s*([0-9][0-9.,]*)\\s*\\z"));
    const QRegularExpressionMatch m = figure.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QString sign = m.captured(1);
    return Figure{sign.isEmpty() ? QChar() : sign[0], m.captured(2)};
}

double fittedSize(QStringView text, const FontSpec& font, double width, TextMetrics& metrics) {
    const double full = metrics.of(font).horizontalAdvance(text);
    if (full <= width) return font.size;
    // In tenths of a point. Widths grow with the size, nearly in proportion: from the size in
    // proportion to the room, up while the next tenth still fits, else down until one fits.
    const int own = int(std::ceil(font.size * 10 - 1e-6)) - 1;
    const int least = int(std::ceil(std::min(font.size, SmallestFittedSize) * 10 - 1e-6));
    if (own < least) return std::min(font.size, SmallestFittedSize);
    FontSpec smaller = font;
    auto fits = [&](int tenths) {
        smaller.size = tenths / 10.0;
        return metrics.of(smaller).horizontalAdvance(text) <= width;
    };
    int size = std::clamp(int(std::floor(font.size * 10 * width / full)), least, own);
    if (fits(size)) {
        while (size < own && fits(size + 1)) ++size;
        return size / 10.0;
    }
    while (size > least && !fits(size - 1)) --size;
    return (size > least ? size - 1 : least) / 10.0;
}

double alignedLeft(const TextItem& t, const FontMeasure& fm) {
    if (!(t.align & (Qt::AlignRight | Qt::AlignHCenter))) return t.rect.left();
    // Blanks at the end hang past the edge the text is aligned on.
    QString shown = shownText(t.text);
    qsizetype end = shown.size();
    while (end > 0 && shown[end - 1].isSpace()) --end;
    shown.truncate(end);
    const double room = t.rect.width() - fm.horizontalAdvance(shown);
    return t.rect.left() + (t.align & Qt::AlignRight ? room : room / 2);
}

void fitTexts(Page& page, const std::vector<size_t>& fitted, TextMetrics& metrics) {
    std::vector<size_t> figures, others;
    for (size_t i : fitted) (figureOf(page.texts[i].text) ? figures : others).push_back(i);
    std::stable_sort(figures.begin(), figures.end(),
                     [&](size_t a, size_t b) { return page.texts[a].rect.right() > page.texts[b].rect.right(); });

    std::vector<Placed> placed;
    for (size_t i : figures) {
        TextItem& t = page.texts[i];
        // Blanks around a figure say nothing.
        t.text = t.text.trimmed();
        const QRectF room = roomBeside(t, placed, metrics);
        resize(t, fittedSize(t.text, t.font, room.width(), metrics), metrics);
        t.rect.setLeft(room.left());
        t.rect.setRight(room.right());
        // Whole even where it does not fit: out of its room on the left.
        const double width = metrics.of(t.font).horizontalAdvance(t.text);
        if (width > t.rect.width()) t.rect.setLeft(t.rect.right() - width);
        placed.push_back(inkOf(t, metrics.of(t.font)));
    }

    for (size_t i : others) {
        TextItem& t = page.texts[i];
        const QRectF room = roomBeside(t, placed, metrics);
        if (room != t.rect) {
            t.rect.setLeft(room.left());
            t.rect.setRight(room.right());
            if (t.rect.width() <= 0) {
                t.text.clear();
                continue;
            }
            const QString shown = shownText(t.text);
            if (metrics.of(t.font).horizontalAdvance(shown) > t.rect.width())
                resize(t, fittedSize(shown, t.font, t.rect.width(), metrics), metrics);
        }
        t.text.truncate(fitting(t.text, 0, metrics.of(t.font), t.rect.width()));
    }
}

}  // namespace report

/*
 * Every font is measured on one shared 1-by-1 image set to the measuring resolution. A text's
 * width is the sum of cached per-character widths, and when any character gives -1 the whole text
 * is measured at once instead. TextMetrics keeps one FontMeasure per font spec, found by linear
 * search.
 */
#include "platform/report/TextMetrics.h"

#include <QImage>

#include "platform/report/PageModel.h"

namespace report {

namespace {

const QPaintDevice* measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 0.0254 metres per inch turns dots per inch into the dots per metre QImage takes.
        image.setDotsPerMeterX(qRound(FontMeasure::DotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(FontMeasure::DotsPerInch / 0.0254));
        return image;
    }();
    return &device;
}

}  // namespace

// -1 marks a Latin-1 character not measured yet.
FontMeasure::FontMeasure(const QFont& font) : fm_(font, measuringDevice()) { latin1_.fill(-1); }

double FontMeasure::horizontalAdvance(QStringView text) const {
    double sum = 0;
    for (QChar c : text) {
        const double w = advance(c);
        if (w < 0) return fm_.horizontalAdvance(text.toString()) * PointsPerDot;
        sum += w;
    }
    return sum;
}

double FontMeasure::advance(QChar c) const {
    const char16_t u = c.unicode();
    if (u < latin1_.size()) {
        double& w = latin1_[u];
        // Control characters and the soft hyphen are never measured and stay -1, so any text
        // holding one is measured whole.
        if (w < 0 && u >= 0x20 && (u < 0x7f || u > 0x9f) && u != 0xad) w = fm_.horizontalAdvance(QString(c)) * PointsPerDot;
        return w;
    }
    const QChar::Category kind = c.category();
    if (!c.isPrint() || c.isMark() || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph) return -1;
    const auto known = others_.find(u);
    if (known != others_.end()) return known->second;
    return others_[u] = fm_.horizontalAdvance(QString(c)) * PointsPerDot;
}

const FontMeasure& TextMetrics::of(const FontSpec& font) {
    for (auto& [spec, measure] : cache_)
        if (spec == font) return *measure;
    // The measure lives behind a unique_ptr, so references already returned stay valid as cache_
    // grows.
    cache_.emplace_back(font, std::make_unique<FontMeasure>(toQFont(font)));
    return *cache_.back().second;
}

}  // namespace report

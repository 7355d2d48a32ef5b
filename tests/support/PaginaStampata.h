#pragma once
// What a test reads of a report's pages besides their text: where the characters of each text
// stand, so that it can tell a text printed within its room and apart from those beside it.
#include <QRectF>
#include <QStringList>

#include "platform/report/PageModel.h"
#include "platform/report/TextMetrics.h"

namespace pagina_stampata {

// Metrics in points as the page model measures them.
inline const report::FontMeasure& metricheInPunti(const report::FontSpec& font) {
    static report::TextMetrics metriche;
    return metriche.of(font);
}

inline double larghezza(const QString& testo, const report::FontSpec& font) {
    return metricheInPunti(font).horizontalAdvance(report::shownText(testo));
}

// From the first to the last character of `t` that is not a blank, across the height of a line
// of its font.
inline QRectF inchiostro(const report::TextItem& t) {
    const QString testo = report::shownText(t.text);
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio].isSpace()) ++inizio;
    while (fine > inizio && testo[fine - 1].isSpace()) --fine;
    const report::FontMeasure& fm = metricheInPunti(t.font);
    const double da = t.origin.x() + larghezza(testo.left(inizio), t.font);
    return QRectF(da, t.origin.y() - fm.ascent(), larghezza(testo.mid(inizio, fine - inizio), t.font), fm.lineSpacing());
}

// The texts of `pagina` whose characters run into another's, "a | b", or that stand out of
// their own room.
inline QStringList fuoriPosto(const report::Page& pagina) {
    QStringList out;
    const auto& testi = pagina.texts;
    for (size_t i = 0; i < testi.size(); ++i) {
        if (testi[i].text.trimmed().isEmpty()) continue;
        const QRectF a = inchiostro(testi[i]);
        if (a.left() < testi[i].rect.left() - 0.01 || a.right() > testi[i].rect.right() + 0.01)
            out << "out of its room: " + testi[i].text;
        for (size_t j = i + 1; j < testi.size(); ++j) {
            if (testi[j].text.trimmed().isEmpty()) continue;
            const QRectF b = inchiostro(testi[j]);
            // Lines set closer than their font's spacing, by less than a point, do not touch.
            const double alto = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            const double largo = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
            if (alto > 1 && largo > 0) out << testi[i].text + " | " + testi[j].text;
        }
    }
    return out;
}

}  // namespace pagina_stampata

#include "platform/report/PageModel.h"

#include <algorithm>
#include <cmath>

#include "platform/report/CompiledLayout.h"
#include "platform/report/FigureFit.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/TextWrap.h"

namespace report {

namespace {

// A layout's bands laid out on pages: the title and headings opening each page, the detail
// rows flowing over as many pages as they need, the summary and the footers; then the page
// count put in and each text fitted to its width and placed on its baseline.

// One band as printed once: its items relative to the band's top-left corner.
struct Chunk {
    std::vector<TextItem> texts;
    std::vector<bool> fitted;  // per text: fitted to its width once the page count is known
    std::vector<LineItem> lines;
    std::vector<BoxItem> boxes;
    double height = 0;
};

constexpr double Tolerance = 0.01;  // points

// What one item of a band put into its chunk, and where it stands.
struct Piece {
    enum Kind { Text, Line, Box } kind = Text;
    size_t first = 0, count = 1;  // its entries among the chunk's texts, lines or boxes
    double top = 0, bottom = 0;   // its place in the layout: a text's is one line, or its height
    double left = 0, right = 0;
    double end = 0;               // where it ends as printed: a wrapped text's last line
    double shift = 0;             // how far down it is pushed
    double padding = 0;           // a box: its room below the lowest item in it

    static Piece of(Kind kind, size_t first, size_t count, const QRectF& r) {
        return {kind, first, count, r.top(), r.bottom(), r.left(), r.right(), r.bottom()};
    }
    // How far its bottom moved: with it, for a box, as far as it grew.
    double moved() const { return kind == Box ? shift + end - bottom : shift; }
    bool beside(const Piece& o) const { return left < o.right && o.left < right; }
    // `o` stands below it: under a box or a line; under a text's first half, so that a line
    // set a little closer than the font's own spacing counts.
    bool above(const Piece& o) const {
        if (kind != Text) return o.top >= bottom - Tolerance;
        return o.top > top + Tolerance && o.top >= (top + bottom) / 2;
    }
    bool inside(const Piece& box) const {
        return this != &box && top >= box.top - Tolerance && bottom <= box.bottom + Tolerance && beside(box);
    }
};

// A wrapped text that takes more lines than its place holds pushes down what stands below it
// and shares some of its width, as far as it needs to stay clear of it (room left below it in
// the layout is taken first); what is pushed pushes what stands below it in turn, keeping the
// room between them; a box around what grew or moved grows with it, keeping its room below,
// and pushes what stands below it as far as it grew. The band is as high as its height, kept
// below what moved, or as what it holds needs.
double flow(Chunk& c, std::vector<Piece>& pieces, double height) {
    double extent = height;
    bool grown = false;
    for (const Piece& p : pieces) {
        extent = std::max(extent, p.end);
        grown = grown || p.end > p.bottom + Tolerance;
    }
    if (!grown) return extent;

    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.top != b.top ? a.top < b.top : a.bottom < b.bottom; });
    double lowest = 0;
    for (Piece& b : pieces) {
        if (b.bottom <= height + Tolerance) lowest = std::max(lowest, b.bottom);
        if (b.kind != Piece::Box) continue;
        double inner = b.top;
        for (const Piece& p : pieces)
            if (p.inside(b)) inner = std::max(inner, p.bottom);
        b.padding = b.bottom - inner;
    }
    for (size_t j = 0; j < pieces.size(); ++j) {
        Piece& p = pieces[j];
        for (size_t i = 0; i < j; ++i) {
            const Piece& above = pieces[i];
            // Clear of its last line as it stood clear of its first (or as close as it stood).
            if (above.above(p) && above.beside(p))
                p.shift = std::max({p.shift, above.moved(), above.end + above.shift - std::max(p.top, above.bottom)});
        }
        for (size_t i = 0; i < j; ++i) {
            Piece& box = pieces[i];
            if (box.kind == Piece::Box && p.inside(box))
                box.end = std::max({box.end, p.end + p.shift - box.shift, p.bottom + box.padding + p.moved() - box.shift});
        }
    }

    const double padding = height - lowest;
    for (const Piece& p : pieces) {
        extent = std::max(extent, p.end + p.shift);
        if (p.bottom <= height + Tolerance) extent = std::max(extent, p.bottom + padding + p.moved());
        switch (p.kind) {
        case Piece::Text:
            for (size_t i = p.first; i < p.first + p.count; ++i) c.texts[i].rect.translate(0, p.shift);
            break;
        case Piece::Line:
            c.lines[p.first].from.ry() += p.shift;
            c.lines[p.first].to.ry() += p.shift;
            break;
        case Piece::Box:
            c.boxes[p.first].rect.setHeight(p.end - p.top);
            c.boxes[p.first].rect.translate(0, p.shift);
            break;
        }
    }
    return extent;
}

class Builder {
public:
    Builder(const Layout& layout, const DataSet& data, const QDate& today)
        : layout_(layout), compiled_(layout, data, today) {}

    Document build() {
        Document doc;
        doc.paperMm = QSizeF(layout_.pageWidth, layout_.pageHeight);
        doc.landscape = layout_.landscape;
        doc.size = layout_.landscape ? QSizeF(layout_.pageHeight, layout_.pageWidth) * PointsPerMm
                                     : QSizeF(layout_.pageWidth, layout_.pageHeight) * PointsPerMm;
        size_ = doc.size;
        left_ = layout_.marginLeft * PointsPerMm;
        top_ = layout_.marginTop * PointsPerMm;
        bottom_ = size_.height() - layout_.marginBottom * PointsPerMm;

        const CompiledBand* footer = compiled_.find(BandKind::Footer);
        const double footerHeight = footer ? render(*footer, -1, 1).height : 0;
        limit_ = bottom_ - footerHeight;

        newPage();

        const CompiledBand* group = compiled_.find(BandKind::Group);
        if (const DataTable* detail = compiled_.detail()) {
            for (int r = 0; r < int(detail->rows.size()); ++r) {
                const CompiledBand* row = compiled_.variantFor(r, page());
                Chunk rowChunk = row ? render(*row, r, page()) : Chunk();
                if (group && (r == 0 || compiled_.value(group->groupColumn, r) != compiled_.value(group->groupColumn, r - 1))) {
                    Chunk head = render(*group, r, page());
                    // A group heading never stands alone at the foot of a page.
                    if (y_ + head.height + rowChunk.height > limit_ && y_ > bodyTop_) {
                        newPage();
                        head = render(*group, r, page());
                    }
                    place(std::move(head));
                }
                if (!row) continue;
                if (y_ + rowChunk.height > limit_ && y_ > bodyTop_) {
                    newPage();
                    rowChunk = render(*row, r, page());
                }
                place(std::move(rowChunk));
            }
        }

        if (const CompiledBand* summary = compiled_.find(BandKind::Summary)) {
            Chunk chunk = render(*summary, -1, page());
            if (y_ + chunk.height > limit_ && y_ > bodyTop_) {
                newPage();
                chunk = render(*summary, -1, page());
            }
            if (summary->band->atBottom) y_ = std::max(y_, limit_ - chunk.height);
            place(std::move(chunk));
        }

        if (footer)
            for (int p = 0; p < int(pages_.size()); ++p) {
                Chunk chunk = render(*footer, -1, p + 1);
                put(pages_[p], std::move(chunk), bottom_ - footerHeight);
            }

        finish();
        doc.pages = std::move(pages_);
        return doc;
    }

private:
    Chunk render(const CompiledBand& b, int row, int pageNumber) {
        Chunk c;
        std::vector<Piece> pieces;
        pieces.reserve(b.items.size());
        for (const CompiledItem& ci : b.items) {
            if (ci.when && !compiled_.holds(*ci.when, row, pageNumber)) continue;
            const LayoutItem& it = *ci.item;
            const double x = it.x * PointsPerMm, y = it.y * PointsPerMm;
            const double w = it.w * PointsPerMm, h = it.h * PointsPerMm;
            switch (it.kind) {
            case ItemKind::Line: {
                const double x2 = it.x2 * PointsPerMm, y2 = it.y2 * PointsPerMm;
                c.lines.push_back({QPointF(x, y), QPointF(x2, y2), it.lineWidth * PointsPerMm});
                pieces.push_back(Piece::of(Piece::Line, c.lines.size() - 1, 1, QRectF(QPointF(x, y), QPointF(x2, y2)).normalized()));
                break;
            }
            case ItemKind::Box:
                c.boxes.push_back({QRectF(x, y, w, h), it.lineWidth * PointsPerMm, it.fill});
                pieces.push_back(Piece::of(Piece::Box, c.boxes.size() - 1, 1, QRectF(x, y, w, h)));
                break;
            case ItemKind::Text: {
                const FontMeasure& fm = metrics_.of(it.font);
                const double lineHeight = std::max(h, fm.lineSpacing());
                const QString t = compiled_.text(ci.segments, row, pageNumber);
                // A text without a width takes the room it needs.
                const double room = w > 0 ? w : fm.horizontalAdvance(shownText(t));
                Piece piece = Piece::of(Piece::Text, c.texts.size(), 1, QRectF(x, y, room, lineHeight));
                // A figure is never broken over lines.
                if (it.wrap && !figureOf(t)) {
                    // Lines past the foot of the sheet could never be seen.
                    const qsizetype most = qsizetype(size_.height() / fm.lineSpacing()) + 1;
                    const QStringList lines = wrapped(t, fm, w, most);
                    for (int i = 0; i < lines.size(); ++i) {
                        c.texts.push_back({QRectF(x, y + i * fm.lineSpacing(), w, fm.lineSpacing()), lines[i], it.font, it.align, {}});
                        c.fitted.push_back(false);
                    }
                    piece.count = size_t(lines.size());
                    piece.end = y + std::max(h, lines.size() * fm.lineSpacing());
                } else {
                    c.texts.push_back({QRectF(x, y, w, lineHeight), t, it.font, it.align, {}});
                    c.fitted.push_back(true);
                }
                pieces.push_back(piece);
                break;
            }
            }
        }
        c.height = flow(c, pieces, b.band->height * PointsPerMm);
        return c;
    }

    int page() const { return int(pages_.size()); }

    // The title opens the first page, above its headings; the headings open every page, one
    // header band under the other, each on the pages its condition names.
    void newPage() {
        pages_.emplace_back();
        fitted_.emplace_back();
        y_ = top_;
        if (pages_.size() == 1)
            if (const CompiledBand* title = compiled_.find(BandKind::Title)) place(render(*title, -1, page()));
        for (const CompiledBand& b : compiled_.bands())
            if (b.band->kind == BandKind::Header && (!b.when || compiled_.holds(*b.when, -1, page())))
                place(render(b, -1, page()));
        bodyTop_ = y_;
    }

    void put(Page& p, Chunk chunk, double y) {
        for (size_t i = 0; i < chunk.texts.size(); ++i) {
            TextItem t = std::move(chunk.texts[i]);
            t.rect.translate(left_, y);
            if (chunk.fitted[i]) fitted_[size_t(&p - pages_.data())].push_back(p.texts.size());
            p.texts.push_back(std::move(t));
        }
        for (LineItem& l : chunk.lines) {
            l.from += QPointF(left_, y);
            l.to += QPointF(left_, y);
            p.lines.push_back(l);
        }
        for (BoxItem& b : chunk.boxes) {
            b.rect.translate(left_, y);
            p.boxes.push_back(b);
        }
    }

    void place(Chunk chunk) {
        const double h = chunk.height;
        put(pages_.back(), std::move(chunk), y_);
        y_ += h;
    }

    // The page count goes into the texts that show it; then each text that does not wrap is
    // fitted to its width (one without a width takes the room it needs), and every text is
    // placed on its baseline as its alignment wants.
    void finish() {
        const QString count = QString::number(pages_.size());
        for (Page& p : pages_)
            for (TextItem& t : p.texts) t.text.replace(QChar(PagesMark), count);
        for (size_t page = 0; page < pages_.size(); ++page) {
            Page& p = pages_[page];
            std::vector<size_t> fitted;
            for (size_t index : fitted_[page]) {
                TextItem& t = p.texts[index];
                if (t.rect.width() <= 0) t.rect.setWidth(metrics_.of(t.font).horizontalAdvance(shownText(t.text)));
                else fitted.push_back(index);
            }
            fitTexts(p, fitted, metrics_);
        }
        for (Page& p : pages_)
            for (TextItem& t : p.texts) {
                const FontMeasure& fm = metrics_.of(t.font);
                t.origin = QPointF(alignedLeft(t, fm), t.rect.top() + fm.ascent());
            }
    }

    const Layout& layout_;
    const CompiledLayout compiled_;
    TextMetrics metrics_;

    QSizeF size_;
    double left_ = 0, top_ = 0, bottom_ = 0, limit_ = 0;
    double y_ = 0, bodyTop_ = 0;
    std::vector<Page> pages_;
    std::vector<std::vector<size_t>> fitted_;  // per page: the texts fitted to their widths
};

}  // namespace

QFont toQFont(const FontSpec& spec) {
    QFont f(spec.family);
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::PreferOutline));
    return f;
}

QString shownText(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
    return out;
}

QStringList Page::textLines() const {
    std::vector<const TextItem*> order;
    for (const TextItem& t : texts)
        if (!t.text.isEmpty()) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const TextItem* a, const TextItem* b) {
        if (a->rect.top() != b->rect.top()) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    double lineTop = -1;
    for (const TextItem* t : order) {
        if (out.isEmpty() || std::abs(t->rect.top() - lineTop) > 0.5) {
            out << t->text;
            lineTop = t->rect.top();
        } else {
            out.last() += " | " + t->text;
        }
    }
    return out;
}

Document buildDocument(const Layout& layout, const DataSet& data, const QDate& today) {
    return Builder(layout, data, today).build();
}

}  // namespace report

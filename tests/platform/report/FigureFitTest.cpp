// Figures printed whole and apart from what stands beside them; wrapped texts that push down
// what stands below them.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

#include "platform/report/PageModel.h"
#include "platform/report/Rendering.h"
#include "support/PaginaStampata.h"
#include "support/PdfTestTools.h"
#include "support/TempDir.h"

namespace {

using namespace report;

using pagina_stampata::larghezza;
using pagina_stampata::metricheInPunti;

// Where the characters of `t` stand on their line.
std::pair<double, double> inchiostro(const TextItem& t) {
    const QRectF r = pagina_stampata::inchiostro(t);
    return {r.left(), r.right()};
}

const TextItem* testo(const Page& p, const QString& inizio) {
    for (const TextItem& t : p.texts)
        if (!inizio.isEmpty() && t.text.startsWith(inizio)) return &t;
    return nullptr;
}

// The rows `valori` of a table T of `colonne`, each printed by the detail items `elemento`.
Document righe(const QString& elemento, const std::vector<QStringList>& valori, const QStringList& colonne) {
    const Layout l = parseLayout("page size=A4 margins=10,10,10,10\nband detail table=T height=8\n" + elemento, "cifre.rpt");
    DataSet data;
    data.tables.push_back({"T", colonne, valori});
    return buildDocument(l, data);
}

// A figure wider than its box is printed whole, in the largest size (to a tenth of a point)
// at which it fits its box, on the baseline of its own size; a figure that fits keeps its size;
// one that does not fit even at 6 points is printed at 6 points whole, ending where its box
// ends. A figure in a wrapping box is not broken over lines.
TEST(FigureFit, AFigureIsPrintedWholeInTheLargestSizeThatFitsItsBox) {
    const struct {
        const char* cifra;
        const char* elemento;  // the item, x=0 within the 10 mm margin
        double mm;             // its width
        double punti;          // its size
        bool grassetto;
        Qt::Alignment allineamento;
    } casi[] = {
        {"1.234,56", "w=30 size=9 align=right", 30, 9, false, Qt::AlignRight},
        {"-329.853.488.332,79", "w=29 size=10 bold align=right", 29, 10, true, Qt::AlignRight},
        {"274.877.906.943,99", "w=26 size=9 align=right", 26, 9, false, Qt::AlignRight},
        {"-274.877.906.944,00", "w=26 size=8 align=right", 26, 8, false, Qt::AlignRight},
        {"-549.755.813.888,00", "w=30 size=9 align=center", 30, 9, false, Qt::AlignHCenter},
        {"123.456.789.012,34", "w=20 size=9", 20, 9, false, Qt::AlignLeft},
        {"-119.999.999,88", "w=15 size=9 wrap align=right", 15, 9, false, Qt::AlignRight},
        {"22", "w=2 size=9", 2, 9, false, Qt::AlignLeft},
        {"-549.755.813.888,00", "w=10 size=9 align=right", 10, 9, false, Qt::AlignRight},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.cifra) + " " + c.elemento);
        const Document doc = righe(QStringLiteral("  field x=0 y=1 %1 column=c\n").arg(c.elemento), {{c.cifra}}, {"c"});
        const Page& p = doc.pages.at(0);
        ASSERT_EQ(p.texts.size(), 1u);
        const TextItem& t = p.texts[0];
        EXPECT_EQ(t.text, c.cifra);

        FontSpec proprio;
        proprio.size = c.punti;
        proprio.bold = c.grassetto;
        const double sinistra = 10 * PointsPerMm, destra = (10 + c.mm) * PointsPerMm;
        const double larga = larghezza(c.cifra, proprio);
        // The largest tenth of a point at which it fits, 6 points at least.
        double attesa = c.punti;
        if (larga > destra - sinistra) {
            FontSpec f = proprio;
            for (attesa = std::round(c.punti * 10) / 10 - 0.1; attesa > 6.05; attesa -= 0.1) {
                f.size = std::round(attesa * 10) / 10;
                if (larghezza(c.cifra, f) <= destra - sinistra) break;
            }
            attesa = std::max(6.0, std::round(attesa * 10) / 10);
        }
        EXPECT_NEAR(t.font.size, attesa, 1e-9);
        EXPECT_EQ(t.font.bold, c.grassetto);
        // On the baseline of its own size.
        EXPECT_NEAR(t.origin.y(), (10 + 1) * PointsPerMm + metricheInPunti(proprio).ascent(), 0.01);

        const auto [da, a] = inchiostro(t);
        if (larghezza(c.cifra, t.font) <= destra - sinistra + 0.01) {
            EXPECT_GE(da, sinistra - 0.01);
            EXPECT_LE(a, destra + 0.01);
            if (c.allineamento == Qt::AlignRight) {
                EXPECT_NEAR(a, destra, 0.01);
            } else if (c.allineamento == Qt::AlignLeft) {
                EXPECT_NEAR(da, sinistra, 0.01);
            } else {
                EXPECT_NEAR(da - sinistra, destra - a, 0.01);
            }
        } else {
            // Not even 6 points is small enough: whole all the same, reaching out on the left.
            EXPECT_NEAR(t.font.size, 6, 1e-9);
            EXPECT_NEAR(a, destra, 0.01);
            EXPECT_LT(da, sinistra);
        }
    }
}

// The PDF prints each figure where the page model placed it: its words stand within its box
// (right-aligned, ending at its right edge), whole, at sizes of whole points and of fractions of
// a point alike.
TEST(FigureFit, OnThePdfEachFigureStandsWithinItsBox) {
    const struct {
        const char* cifra;
        double x, w, punti;
        const char* stile;
    } casi[] = {
        {"12.345.678,90", 0, 30, 9.4, "align=right"},
        {"-329.853.488.332,79", 0, 29, 10, "bold align=right"},
        {"274.877.906.943,99", 0, 26, 8.5, "align=right"},
        {"-119.999.999,88", 0, 22, 9.5, "bold align=right"},
        {"1.000.000.000,00", 40, 20, 8.5, "align=center"},
        {"549.755.813.888,00", 40, 25, 9.4, ""},
    };
    QString layout = "page size=A4 margins=10,10,10,10\nband title height=80\n";
    QStringList colonne, valori;
    for (size_t i = 0; i < std::size(casi); ++i) {
        layout += QStringLiteral("  field x=%1 y=%2 w=%3 size=%4 %5 column=T.c%6\n")
                      .arg(casi[i].x).arg(i * 8).arg(casi[i].w).arg(casi[i].punti).arg(casi[i].stile).arg(i);
        colonne << "c" + QString::number(i);
        valori << casi[i].cifra;
    }
    DataSet data;
    data.tables.push_back({"T", colonne, {valori}});
    const Document doc = buildDocument(parseLayout(layout, "pdf.rpt"), data);
    TempDir cartella;
    const QString pdf = cartella.file("cifre.pdf");
    writePdf(doc, pdf, "cifre");

    // <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>, in points.
    const QString parole = runPoppler("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression parola(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cifra);
        double da = -1, a = -1;
        for (const QRegularExpressionMatch& m : parola.globalMatch(parole))
            if (m.captured(3) == c.cifra) {
                da = m.captured(1).toDouble();
                a = m.captured(2).toDouble();
            }
        ASSERT_GE(da, 0) << "not printed whole\n" << parole.toStdString();
        const double sinistra = (10 + c.x) * PointsPerMm, destra = (10 + c.x + c.w) * PointsPerMm;
        EXPECT_GE(da, sinistra - 0.2);
        EXPECT_LE(a, destra + 0.2);
        if (QString(c.stile).contains("right")) {
            EXPECT_NEAR(a, destra, 0.2);
        }
    }
}

// A text whose box reaches into a figure on its line ends two blanks short of the figure,
// printed smaller where it would not fit, and cut only when it does not fit even at 6 points;
// a text on another line and one whose box stops before the figure print as they would alone.
TEST(FigureFit, ATextEndsShortOfAFigureOnItsLine) {
    const QString layout = "  field x=0 y=1 w=48 column=voce\n"
                           "  field x=38 y=1 w=30 align=right column=importo\n"
                           "  field x=0 y=5 w=68 size=7 column=sotto\n";
    const struct {
        const char *voce, *importo;
        bool intera;       // the caption printed whole
        bool piuPiccola;   // ... in a smaller size
    } casi[] = {
        {"Ritenuta di acconto", "-26,00", true, false},
        {"Contributo cassa geometri", "-26,00", true, false},
        {"Contributo cassa geometri", "-54.975.581.388,80", true, true},
        {"CONTRIBUTO CASSA GEOMETRI", "-54.975.581.388,80", true, true},
        {"Una descrizione della ritenuta tanto lunga da non stare nemmeno in sei punti", "-54.975.581.388,80", false,
         true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.voce) + " " + c.importo);
        const QString sotto = "20% su 274.877.906.943,99 e altro testo fino al margine della colonna";
        const Document doc = righe(layout, {{c.voce, c.importo, sotto}}, {"voce", "importo", "sotto"});
        const Page& p = doc.pages.at(0);
        const TextItem* voce = testo(p, QString(c.voce).left(5));
        const TextItem* importo = testo(p, c.importo);
        ASSERT_NE(voce, nullptr);
        ASSERT_NE(importo, nullptr);
        EXPECT_EQ(importo->text, c.importo);
        EXPECT_EQ(voce->text == c.voce, c.intera) << voce->text.toStdString();
        if (!c.intera) {
            EXPECT_TRUE(QString(c.voce).startsWith(voce->text));
        }
        EXPECT_EQ(voce->font.size < 9, c.piuPiccola);
        EXPECT_GE(voce->font.size, 6);
        // Two blanks of the figure's font apart.
        EXPECT_LE(inchiostro(*voce).second + 2 * larghezza(" ", importo->font), inchiostro(*importo).first + 0.01);
        // The line below is not the figure's.
        const TextItem* riga = testo(p, "20% su");
        ASSERT_NE(riga, nullptr);
        EXPECT_EQ(riga->font.size, 7);
        EXPECT_EQ(riga->rect.width(), 68 * PointsPerMm);
    }
}

// A text that wraps onto more lines than its place holds pushes down, only as far as it
// must, what stands below it within its width; what moves pushes what stands below it,
// keeping the room between them; a box around them grows, and what stands below the box, and
// the band's room at its foot, keep their distance. What stands beside, and what the layout left
// room for, stay where they are.
TEST(FigureFit, AWrappedTextPushesDownWhatStandsBelowIt) {
    const Layout l = parseLayout(R"(
page size=A4 margins=10,10,10,10
band header height=45
  box   x=0 y=0 w=90 h=30 width=0.2
  field x=2 y=2 w=60 size=10 bold wrap column=T.nome
  field x=2 y=7 w=60 wrap column=T.via
  field x=2 y=11 w=60 column=T.localita
  text  x=2 y=16 w=60 size=8 value="Codice {T.codice}"
  text  x=65 y=7 w=20 value="accanto"
  field x=100 y=2 w=60 size=11 bold wrap column=T.titolo
  text  x=100 y=13.5 w=60 value="N. 13"
  field x=0 y=35 w=90 column=T.dopo
band detail table=R height=5
  field x=0 w=50 column=r
)",
                                 "cliente.rpt");
    FontSpec nome, via, titolo;
    nome.size = 10;
    nome.bold = true;
    titolo.size = 11;
    titolo.bold = true;
    const double riga10 = metricheInPunti(nome).lineSpacing(), riga9 = metricheInPunti(via).lineSpacing();
    const double riga11 = metricheInPunti(titolo).lineSpacing();
    const QString lunghissimo = "Società Immobiliare Sant'Agata & Figli di D'Alessandro S.r.l";
    const struct {
        const char* caso;
        QString nome, via, titolo;
    } casi[] = {
        {"short", "Rossi Mario", "Via Verdi 3", "FATTURA"},
        {"a name of two lines", lunghissimo, "Via Verdi 3", "FATTURA"},
        {"a name and a street of two lines", lunghissimo,
         "Via della Repubblica Italiana angolo Largo dei Caduti 12 int. 4", "NOTA DI CREDITO (var. in Diminuizione)"},
        {"three lines", "WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW", "Via Verdi 3", "FATTURA"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        DataSet data;
        data.tables.push_back({"T", {"nome", "via", "localita", "codice", "titolo", "dopo"},
                               {{c.nome, c.via, "20121 Milano MI", "CLI01", c.titolo, "Dopo il riquadro"}}});
        data.tables.push_back({"R", {"r"}, {{"Prima riga"}}});
        const Document doc = buildDocument(l, data);
        const Page& p = doc.pages.at(0);
        // The lines printed in a font at x mm, top to bottom.
        auto lineeIn = [&](const FontSpec& font, double xMm) {
            QStringList out;
            for (const TextItem& t : p.texts)
                if (t.font == font && std::abs(t.rect.left() - (10 + xMm) * PointsPerMm) < 0.01) out << t.text;
            return out;
        };
        auto cima = [&](const QString& inizio) {
            const TextItem* t = testo(p, inizio);
            return t ? t->rect.top() / PointsPerMm - 10 : -1;
        };
        // Every line of the name and of the street printed, none lost.
        const QStringList righeNome = lineeIn(nome, 2);
        QStringList righeVia = lineeIn(via, 2);
        righeVia.removeLast();  // the locality, which does not wrap
        EXPECT_EQ(righeNome.join(" "), c.nome);
        EXPECT_EQ(righeVia.join(" "), c.via);

        // The street below the name's last line, or where the layout put it; the locality
        // below the street's, keeping at least its distance from the street's first line.
        const double cimaVia = std::max(7.0, 2 + righeNome.size() * riga10 / PointsPerMm);
        EXPECT_NEAR(cima(c.via.left(8)), cimaVia, 0.01);
        const double localita = std::max(11 + (cimaVia - 7), cimaVia + righeVia.size() * riga9 / PointsPerMm);
        EXPECT_NEAR(cima("20121 Milano"), localita, 0.01);
        const double sposta = localita - 11;
        EXPECT_EQ(sposta > 0, righeNome.size() > 1);
        EXPECT_NEAR(cima("Codice CLI01"), 16 + sposta, 0.01);
        EXPECT_NEAR(cima("accanto"), 7, 0.01);
        // The title had room below it for a second line.
        EXPECT_LE(2 + lineeIn(titolo, 100).size() * riga11 / PointsPerMm, 13.5);
        EXPECT_NEAR(cima("N. 13"), 13.5, 0.01);
        // The box grew as far as what it holds moved; below it, the room kept.
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_NEAR(p.boxes[0].rect.height() / PointsPerMm, 30 + sposta, 0.01);
        EXPECT_NEAR(cima("Dopo il riquadro"), 35 + sposta, 0.01);
        EXPECT_NEAR(cima("Prima riga"), 45 + sposta, 0.01);
    }
}

}  // namespace

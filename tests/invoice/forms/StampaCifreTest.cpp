// Documents of large figures and long client data, issued and printed to PDF: every figure the
// print database holds is printed whole and apart from what stands beside it, and the client's
// name, street and locality whole, in the standard layout, in the sample of the office's own and
// (the figures) in a copy of the standard layout an office made before this version.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "invoice/engine/StampaDocumento.h"
#include "invoice/forms/StampaDiProva.h"
#include "invoice/forms/StampaFattura.h"
#include "platform/report/Report.h"
#include "support/PaginaStampata.h"
#include "support/PdfTestTools.h"

namespace {

using emissione_di_prova::Righe;
using fattura_di_prova::euro;
using stampa_di_prova::StampaDiProva;

const QString ClienteNonCollegato = "CLI01";
const QString TestoAltreRitenute = "CONTRIBUTO CASSA GEOMETRI";  // as long as the parameter takes

// The layouts a document is printed with.
enum class Modello { Standard, DelloStudio, CopiaPrecedente };

const char* nomeDi(Modello m) {
    switch (m) {
    case Modello::Standard: return "standard layout";
    case Modello::DelloStudio: return "sample of the office's own layout";
    case Modello::CopiaPrecedente: return "standard layout as an office copied it before";
    }
    return "";
}

QString letto(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// A figure as the page prints what a withholding takes off the total: its sign turned.
QString segnoGirato(const QString& cifra) { return cifra.startsWith(u'-') ? cifra.mid(1) : u'-' + cifra; }

// An amount as the print database writes it: "1.234,56", "-26,00".
bool importoScritto(const QString& testo) {
    static const QRegularExpression re(QStringLiteral("\\A-?[0-9][0-9.]*,[0-9]{2}\\z"));
    return re.match(testo).hasMatch();
}

class StampaCifre : public StampaDiProva {
public:
    struct Linee {
        int quante;
        const char* importo;
        QStringList codiciIva;  // one per line, in turn
    };
    struct Caso {
        const char* nome;
        bool collegato;
        TipoDocumento tipo;
        Linee righe;
        bool ritenute;
        QString nomeCliente, via, localita;
        QStringList attese;  // printed lines (blanks squeezed) the PDF holds
    };

    // The document of `c`, of typed lines, numbered by hand.
    DocumentoDaEmettere documentoDi(const Caso& c) {
        DocumentoDaEmettere d = documento;
        d.Tipo = c.tipo;
        d.Ambiente.CollegatoContabilita = c.collegato;
        if (!c.collegato) {
            d.Ambiente.PathArchivioContabile.clear();
            d.Fascola.CodiceCliente = ClienteNonCollegato;
            db().execute("INSERT INTO mpxanagrafe (codice, ragione, indirizzo, localita) VALUES (?, ?, ?, ?)",
                         {ClienteNonCollegato, c.nomeCliente, c.via, c.localita});
        }
        FascolaArchiviata(d.Fascola.CodiceCliente, d.Fascola.Npra);
        d.Fascola.NomeCliente = c.nomeCliente;
        d.DatiCliente.Indirizzo = c.via;
        d.DatiCliente.Localita = c.localita;
        std::vector<RigaFattura> righe;
        for (int i = 0; i < c.righe.quante; ++i) {
            const QString codice = c.righe.codiciIva[i % c.righe.codiciIva.size()];
            RigaFattura r = Riga("0000", "0000", "ESE", "X", c.righe.importo, qPrintable(codice), "04.01.01.0001");
            r.DaCompetenza = false;
            r.cliente = d.Fascola.CodiceCliente;
            r.descrizione = "Prestazione " + QString::number(i + 1);
            righe.push_back(r);
        }
        ConRighe(d, righe);
        if (c.ritenute) {
            ConRitenuta(d, "3", "20");
            d.Parametri.AltreRitenute = true;
            d.Parametri.AltreRitCriterio = "3";
            d.Parametri.AltreRitPercImponibile = "100";
            d.Parametri.AltreRitPerc = "4";
            d.Parametri.AltreRitTesto = TestoAltreRitenute;
        }
        d.Parametri.NumerazioneAutomatica = false;
        d.Parametri.NumeroDocumento = "13";
        return d;
    }

    // The office's layout in the start folder, or none.
    void modello(Modello m) {
        const QString proprio = QDir(avvio).filePath(ReportFatturaPersonalizzato);
        QFile::remove(proprio);
        QFile::remove(QDir(avvio).filePath(ReportFattura));
        const QString standard = report::Report(avvio).findLayout(ReportFattura);
        if (m == Modello::DelloStudio) {
            ASSERT_TRUE(QFile::copy(report::Report(avvio).findLayout(ReportFatturaPersonalizzato), proprio));
        } else if (m == Modello::CopiaPrecedente) {
            // The standard layout as it was: the client's lines not wrapping, the withholdings'
            // captions 48 mm wide over their amounts' boxes, the totals' 44 mm.
            QString testo = letto(standard);
            const std::pair<QString, QString> prima[] = {
                {" wrap column=Dati.Nome", " column=Dati.Nome"},
                {" wrap column=Dati.Via", " column=Dati.Via"},
                {" wrap column=Dati.Indirizzo", " column=Dati.Indirizzo"},
                {"x=112 y=37 w=37 wrap", "x=112 y=37 w=48"},
                {"x=112 y=45 w=37 wrap", "x=112 y=45 w=48"},
                {"x=110 y=29 w=39", "x=110 y=29 w=44"},
                {"x=110 y=55.5 w=39", "x=110 y=55.5 w=44"},
            };
            for (const auto& [ora, allora] : prima) {
                ASSERT_TRUE(testo.contains(ora)) << ora.toStdString();
                testo.replace(ora, allora);
            }
            QFile copia(QDir(avvio).filePath(ReportFattura));
            ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
            copia.write(testo.toUtf8());
        }
    }

    // Every figure the print database holds for the page, as the page prints it.
    QStringList cifreStampate(const QString& archivio) {
        auto file = db::Database::open(archivio.toStdString());
        QStringList out;
        for (const QStringList& r : Righe(*file, "SELECT Importo FROM Righecorpo"))
            if (!r[0].isEmpty()) out << r[0];
        const char* colonne[] = {"TotaleDocumento", "NettoAPagare", "TotImponibile", "TotFuoriIva", "TotIvaimposta", "Bollo",
                                 "imponibileritenuta1", "imponibileritenuta2", "Ivaimponibile1", "Ivaimponibile2",
                                 "Ivaimponibile3", "Ivaimponibile4", "Ivaimponibile5", "Ivaimposta1", "Ivaimposta2",
                                 "Ivaimposta3", "Ivaimposta4", "Ivaimposta5"};
        for (const char* colonna : colonne) {
            const QString v = file->scalar(std::string("SELECT ") + colonna + " FROM Dati").toText<QString>();
            if (importoScritto(v)) out << v;
        }
        for (const char* colonna : {"importoritenuta1", "importoritenuta2"}) {
            const QString v = file->scalar(std::string("SELECT ") + colonna + " FROM Dati").toText<QString>();
            if (importoScritto(v)) out << segnoGirato(v);
        }
        return out;
    }

    // The lines of the text that begins with `inizio` on `pagina`: it and the lines under it
    // at its left and in its font, one right under the other.
    // The lines printed for `intero` on `pagina`: the line that begins it and those right under
    // it at its left, in its font, as long as they go on with it.
    static QStringList righeDelTesto(const report::Page& pagina, const QString& intero) {
        QStringList out;
        const report::TextItem* ultima = nullptr;
        for (const report::TextItem& t : pagina.texts) {
            const bool prima = !ultima && intero.startsWith(t.text) && !t.text.isEmpty();
            const bool sotto = ultima && t.font == ultima->font && qAbs(t.rect.left() - ultima->rect.left()) < 0.01 &&
                               qAbs(t.rect.top() - ultima->rect.bottom()) < 0.01 &&
                               intero.startsWith(out.join(" ") + " " + t.text);
            if (prima || sotto) {
                out << t.text;
                ultima = &t;
            }
        }
        return out;
    }

    // Issues `c`, prints it with each layout, and checks every page.
    void verifica(const Caso& c) {
        Ricrea();
        Ambiente();
        const EsitoEmissione e = Emetti(documentoDi(c));
        ASSERT_TRUE(e.Emesso());
        const QStringList cifre = cifreStampate(e.PathArchivioStampa);
        ASSERT_FALSE(cifre.isEmpty());
        const bool cliente = !c.via.isEmpty();
        for (const Modello m : {Modello::Standard, Modello::DelloStudio, Modello::CopiaPrecedente}) {
            SCOPED_TRACE(nomeDi(m));
            modello(m);
            const QString pdf = dir->file("cifre.pdf");
            const report::Document pagine = ReportDocumentoEmesso(e.PathArchivioStampa, report::Pdf, nullptr, pdf);
            const QString testo = squeezedLines(pdfText(pdf)).join("\n");
            for (const QString& cifra : cifre)
                EXPECT_TRUE(testo.contains(QRegularExpression("(^|[ \n])" + QRegularExpression::escape(cifra) + "($|[ \n])")))
                    << cifra.toStdString() << "\n" << testo.toStdString();
            if (m == Modello::Standard) {
                for (const QString& attesa : c.attese)
                    EXPECT_TRUE(testo.contains(attesa)) << attesa.toStdString() << "\n" << testo.toStdString();
            }
            for (size_t p = 0; p < pagine.pages.size(); ++p)
                EXPECT_EQ(pagina_stampata::fuoriPosto(pagine.pages[p]), QStringList()) << "page " << p + 1;
            // Name, street and locality wrapped within their box, every line printed: in the
            // layouts of this version.
            if (cliente && m != Modello::CopiaPrecedente) {
                const report::Page& prima = pagine.pages.at(0);
                const QString indirizzo = "20121 " + c.localita + " MI";
                for (const QString& intero : {c.nomeCliente, c.via, indirizzo}) {
                    const QStringList righe = righeDelTesto(prima, intero);
                    EXPECT_EQ(righe.join(" "), intero);
                    EXPECT_GE(righe.size(), 2);
                    for (const QString& r : righe) EXPECT_TRUE(testo.contains(r)) << r.toStdString();
                }
            }
        }
        modello(Modello::Standard);
    }
};

TEST_F(StampaCifre, EveryFigureAndTheClientPrintWhole) {
    const QString nome = "Società Immobiliare Sant'Agata & Figli di D'Alessandro S.r.l";
    const QString via = "Via della Repubblica Italiana angolo Largo dei Caduti int. 4";
    const QString localita = "San Giovanni la Punta, frazione Trappeto, località Belvedere";
    ASSERT_EQ(nome.size(), 60);
    ASSERT_EQ(via.size(), 60);
    ASSERT_EQ(localita.size(), 60);
    const Caso casi[] = {
        {"a credit note not linked, five lines of -9.999.999,99 over five VAT groups, with withholdings", false,
         TipoDocumento::NotaCredito, {5, "-9999999,99", {"22", "10", "5", "4", "ES"}}, true, "Rossi Mario", {}, "Milano",
         {"TOTALE DOCUMENTO -54.099.999,95", "NETTO A PAGARE -42.099.999,96"}},
        {"an invoice of 90.000.000,00 with VAT", true, TipoDocumento::Fattura, {1, "90000000", {"20"}}, false,
         "Rossi Mario", {}, "Milano", {"TOTALE DOCUMENTO 108.000.000,00"}},
        {"a credit note of sixty lines of -9.999.999,99", true, TipoDocumento::NotaCredito,
         {60, "-9999999,99", {"20", "10", "4", "E15", "N8"}}, false, "Rossi Mario", {}, "Milano",
         {"20 -119.999.999,88 20,00 -24.000.000,00"}},
        {"the largest amount the boxes take, with withholdings", true, TipoDocumento::Fattura,
         {1, "274877906943,99", {"20"}}, true, "Rossi Mario", {}, "Milano",
         {"TOTALE DOCUMENTO 329.853.488.332,79", "NETTO A PAGARE 263.882.790.666,23"}},
        {"the largest amount either way at the highest rate not linked, a credit note with withholdings", false,
         TipoDocumento::NotaCredito, {1, "-274877906944", {"99"}}, true, "Rossi Mario", {}, "Milano",
         {"TOTALE DOCUMENTO -547.007.034.818,56", "NETTO A PAGARE -481.036.337.152,00"}},
        {"a client of sixty characters, long street and locality", false, TipoDocumento::Fattura, {1, "100", {"22"}},
         false, nome, via, localita, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        verifica(c);
    }
}

}  // namespace

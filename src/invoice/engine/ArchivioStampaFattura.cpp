/*
 * Builds the print database of one issued document and finds stored copies of such files.
 * ContenutoArchivioStampa turns the document and what its issue settled into rows of text: the
 * grid rows, and one `Dati` row whose slots are found by column name through colonna.
 * ScriviArchivioStampaFattura writes those rows, with the issue's identity in the header, into a
 * fresh file in a single transaction. EmissioneArchivioStampa reads that identity back.
 * ColonneDati is the one order shared by the array slots, the CREATE TABLE and the positional
 * INSERT, so a column added or moved there moves in all three.
 */
#include "invoice/engine/ArchivioStampaFattura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "foundation/engine/Generale.h"
#include "invoice/engine/Importi.h"
#include "invoice/engine/StampaDocumento.h"
#include "platform/db/Database.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Paths.h"

namespace {

// Widths of the two printed note lines and of the client-name label. NoteFascolaSuDueRighe's break
// search, from 40 up to this width, depends on the first.
constexpr int LarghezzaNota = 50;
constexpr int LarghezzaNomeScheda = 46;

QString esteso(Currency importo) { return basic::Format(importo, MascheraImportoEsteso); }

// Linear search over the 83 names, case ignored, so "NoteFascola2" and "Notefascola2" both find
// the same slot. Every lookup by name, in dato and in ContenutoArchivioStampa, goes through here,
// and an unknown name throws.
int colonna(const QString& nome) {
    for (size_t i = 0; i < ColonneDati.size(); ++i)
        if (nome.compare(QLatin1String(ColonneDati[i]), Qt::CaseInsensitive) == 0) return int(i);
    throw std::out_of_range("no column " + nome.toStdString() + " in Dati");
}

}  // namespace

// Position i here is slot i of ContenutoStampaFattura::Dati and column i of the created table. The
// INSERT names no columns, so it relies on this order being both.
const std::array<const char*, 83> ColonneDati = {
    "TipoDocumento", "Numero", "Data", "Pagina", "PartitaIva", "CodiceFiscale", "CodiceCliente", "RifContabile",
    "Nome", "Via", "Indirizzo", "Totale", "Fascola", "DataFascola", "RifCliente", "NoteFascola1", "Notefascola2",
    "Notefattura1", "NoteFattura2", "NoteFattura3", "NoteFattura4", "RigaTestata1", "rigatestata2",
    "rigatestata3", "RigaTestata4", "rigatestata5", "rigatestata6",
    "PagCodice1", "PagData1", "PagImporto1", "PagCodice2", "PagData2", "PagImporto2", "PagCodice3", "PagData3",
    "PagImporto3", "PagCodice4", "PagData4", "PagImporto4", "PagCodice5", "PagData5", "PagImporto5",
    "Ivacodice1", "Ivaimponibile1", "Ivaaliquota1", "Ivaimposta1", "Ivacodice2", "Ivaimponibile2", "Ivaaliquota2",
    "Ivaimposta2", "Ivacodice3", "Ivaimponibile3", "Ivaaliquota3", "Ivaimposta3", "Ivacodice4", "Ivaimponibile4",
    "Ivaaliquota4", "Ivaimposta4", "Ivacodice5", "Ivaimponibile5", "Ivaaliquota5", "Ivaimposta5",
    "TotIvaimponibile", "TotIvaimposta", "Bollo", "Spese",
    "descrizioneritenuta1", "imponibileritenuta1", "percritenuta1", "importoritenuta1",
    "descrizioneritenuta2", "imponibileritenuta2", "percritenuta2", "importoritenuta2",
    "TotaleDocumento", "NettoAPagare", "TotImponibile", "TotFuoriIva",
    "Ivadescrizione1", "Ivadescrizione2", "Ivadescrizione3", "Ivadescrizione4", "Ivadescrizione5"};

QString NomeFileFattura(bool collegato, const QString& codiceCliente, TipoDocumento tipo,
                        const QString& numeroRegistrazione, const QString& idfattura) {
    // Linked, the client part is built from fixed positions of the account code, so it assumes the
    // dotted layout. Not linked, the code goes in as it is, with no check for characters a file
    // name refuses.
    const QString cliente = collegato ? basic::Mid(codiceCliente, 1, 2) + basic::Mid(codiceCliente, 4, 2) +
                                            basic::Mid(codiceCliente, 7, 2) + basic::Right(codiceCliente, 4)
                                      : codiceCliente;
    return "SDB" + cliente + LetteraDocumento(tipo) + ParteRegistrazione(numeroRegistrazione) + idfattura + ".mdb";
}

QString ParteRegistrazione(const QString& numeroRegistrazione) {
    // Trims, left-pads with five zeros and keeps the last five characters: " 12 " gives "00012",
    // and "123456" gives "23456".
    return numeroRegistrazione.isEmpty() ? QStringLiteral("00000")
                                         : basic::Right("00000" + basic::Trim(numeroRegistrazione), 5);
}

QChar CarattereNonAmmessoInNomeFile(const QString& testo) {
    static const QString vietati = QStringLiteral("\\/:*?\"<>|");
    // Returns at the first forbidden character found. An empty text, or one without any, yields
    // the null QChar.
    for (QChar c : testo)
        if (vietati.contains(c)) return c;
    return {};
}

QString TitoloDocumento(TipoDocumento tipo) {
    // Fattura breaks out to the common return, so any value the switch does not list also prints
    // "FATTURA".
    switch (tipo) {
    case TipoDocumento::NotaDebito: return "NOTA DI DEBITO (var. in Aumento)";
    case TipoDocumento::NotaCredito: return "NOTA DI CREDITO (var. in Diminuizione)";
    case TipoDocumento::Fattura: break;
    }
    return "FATTURA";
}

std::pair<QString, QString> NoteFascolaSuDueRighe(const QString& note) {
    // The padding guarantees a character at every position up to 50. A short note therefore always
    // finds a blank at 50: "abc" gives "abc" plus 47 blanks, then 50 blanks.
    const QString t = note + basic::Space(LarghezzaNota);
    int p = LarghezzaNota;
    // Scans backwards from position 50 to 40 and takes the last blank. Example: a 70-character
    // note with its last blank at 44 in that range gives a 44-character first line ending in that
    // blank, and a second line starting at character 45. With no blank there, the break falls at
    // 50.
    for (int j = LarghezzaNota; j >= 40; --j) {
        if (basic::Mid(t, j, 1) == " ") {
            p = j;
            break;
        }
    }
    return {basic::Left(t, p), basic::Mid(note + basic::Space(2 * LarghezzaNota), p + 1, LarghezzaNota)};
}

QString NomeClienteScheda(const QString& nome) {
    // leftJustified does not truncate here, so a name over 46 characters is kept whole.
    return nome.leftJustified(LarghezzaNomeScheda);
}

const QString& ContenutoStampaFattura::dato(const QString& nome) const { return Dati[size_t(colonna(nome))]; }

ContenutoStampaFattura ContenutoArchivioStampa(const DocumentoDaEmettere& d, const DocumentoEmesso& e) {
    ContenutoStampaFattura c;
    c.Emissione = e.Emissione;

    for (const RigaVisualizzata& v : d.RigheVisualizzate) {
        // Element rows always print; task and job headings print only with the case-file detail
        // on.
        if (v.Tipo != TipoRiga::Elemento && !d.Parametri.DettaglioFascola) continue;
        const int k = v.IndiceRiga;
        const RigaFattura& riga = d.RigheFattura.riga(k);
        std::array<QString, 6> r;  // Tipo, Descrizione, Indice, Importo, Iva, Pagamento
        // The index of the line in RigheFattura, not the printed position, so a report can tie a
        // printed row back to its line.
        r[2] = QString::number(k);
        switch (v.Tipo) {
        case TipoRiga::Incarico:
            r[0] = "I" + riga.ntask;
            r[1] = v.Testo;
            break;
        case TipoRiga::Lavorazione:
            r[0] = "L" + riga.njob;
            r[1] = v.Testo;
            break;
        case TipoRiga::Elemento:
            r[1] = riga.descrizione;
            // A zero-amount element prints as description only: a blank type, with amount, VAT
            // code and payment left empty.
            if (riga.impofat.isZero()) {
                r[0] = " ";
            } else {
                r[0] = "E" + riga.elemento;
                r[3] = esteso(riga.impofat);
                r[4] = riga.CodiceIva;
                r[5] = riga.pagamento;
            }
            break;
        }
        c.Righecorpo.push_back(std::move(r));
    }

    auto imposta = [&](const char* nome, const QString& valore) { c.Dati[size_t(colonna(nome))] = valore; };
    const ParametriFatturaRec& p = d.Parametri;
    const DatiClienteFatturaRec& cli = d.DatiCliente;
    imposta("TipoDocumento", TitoloDocumento(d.Tipo));
    imposta("Numero", e.NumeroDocumento);
    imposta("Data", p.DataFattura);
    imposta("Pagina", " ");
    imposta("PartitaIva", cli.PartitaIva);
    imposta("CodiceFiscale", cli.CodiceFiscale);
    imposta("CodiceCliente", d.Fascola.CodiceCliente);
    imposta("RifContabile", e.RifContabile);
    imposta("Nome", NomeClienteScheda(d.Fascola.NomeCliente));
    imposta("Via", cli.Indirizzo);
    imposta("Indirizzo", cli.Cap + " " + cli.Localita + " " + cli.Provincia);
    imposta("Totale", esteso(e.Importi.TotaleDocumento));
    imposta("Fascola", d.Fascola.NumeroAssoluto);
    imposta("DataFascola", d.Fascola.Data);
    imposta("RifCliente", d.Fascola.RifCliente);
    const auto [nota1, nota2] = NoteFascolaSuDueRighe(d.Fascola.Note);
    imposta("NoteFascola1", nota1);
    imposta("Notefascola2", nota2);
    imposta("Notefattura1", d.Note.Nota1);
    imposta("NoteFattura2", d.Note.Nota2);
    imposta("NoteFattura3", d.Note.Nota3);
    imposta("NoteFattura4", d.Note.Nota4);
    imposta("RigaTestata1", p.RigaTestata1);
    imposta("rigatestata2", p.RigaTestata2);
    imposta("rigatestata3", p.RigaTestata3);
    imposta("RigaTestata4", p.RigaTestata4);
    imposta("rigatestata5", p.RigaTestata5);
    imposta("rigatestata6", p.RigaTestata6);

    // The summary prints its first groups, as many as the page holds; the totals cover those only
    // (the issue refuses a document of more).
    const RiepilogoIva& riepilogo = e.Importi.Riepilogo;
    // Worked example: a 22% group, taxable 100 and VAT 22, plus an exempt group of 50.
    // TotIvaimponibile is 150, TotImponibile 100, TotFuoriIva 50 and TotIvaimposta 22.
    Currency imponibili, imposte, tassati, fuoriIva;
    bool gruppiFuoriIva = false;
    // gruppo() is indexed from 1. The loop stops at whichever is smaller, the groups held or the
    // five printable, so extra groups are neither printed nor summed.
    for (int n = 1; n <= GruppiIvaStampati && n <= riepilogo.NumeroGruppiIva(); ++n) {
        const GruppoIva& g = riepilogo.gruppo(n);
        const QString N = QString::number(n);
        c.Dati[size_t(colonna("Ivacodice" + N))] = g.Codice;
        imponibili += g.Imponibile;
        c.Dati[size_t(colonna("Ivaimponibile" + N))] = esteso(g.Imponibile);
        c.Dati[size_t(colonna("Ivaaliquota" + N))] = g.Aliquota;
        // A group that bears no VAT (exempt, non-taxable, outside VAT) is named by its code's
        // exemption text when the accounting archive gave one, by its code otherwise; its
        // amount is kept apart from the taxable total.
        if (g.Percentuale.isZero()) {
            // Set by any zero-rate group, even one of zero amount. It decides whether TotFuoriIva
            // is printed at all.
            gruppiFuoriIva = true;
            fuoriIva += g.Imponibile;
            const QString testo = g.TestoImposta.trimmed();
            c.Dati[size_t(colonna("Ivadescrizione" + N))] = !g.ImpostaNumerica && !testo.isEmpty() ? testo : g.Codice;
        } else {
            tassati += g.Imponibile;
        }
        // A code that carries no amount prints its text (a zero-rate code's exemption); a
        // zero-rate group adds no VAT.
        if (!g.ImpostaNumerica) {
            c.Dati[size_t(colonna("Ivaimposta" + N))] = g.TestoImposta;
        } else {
            if (!g.Percentuale.isZero()) imposte += g.Imposta;
            c.Dati[size_t(colonna("Ivaimposta" + N))] = esteso(g.Imposta);
        }
    }
    imposta("TotIvaimponibile", esteso(imponibili));
    imposta("TotIvaimposta", esteso(imposte));
    imposta("TotImponibile", esteso(tassati));
    imposta("TotFuoriIva", gruppiFuoriIva ? esteso(fuoriIva) : QString());

    const Currency bollo = e.Importi.Bollo.Importo;
    // Printed only when positive, and with the shorter MascheraImporto rather than the extended
    // one.
    imposta("Bollo", bollo > Currency() ? basic::Format(bollo, MascheraImporto) : QString());

    const Ritenuta* ritenute[] = {&e.Importi.Ritenute.Ritenuta1, &e.Importi.Ritenute.Ritenuta2};
    for (int n = 1; n <= 2; ++n) {
        const Ritenuta& r = *ritenute[n - 1];
        // A withholding that does not apply leaves its four columns as empty text.
        if (!r.Applicata) continue;
        const QString N = QString::number(n);
        c.Dati[size_t(colonna("descrizioneritenuta" + N))] = r.Descrizione;
        c.Dati[size_t(colonna("imponibileritenuta" + N))] = esteso(r.Imponibile);
        c.Dati[size_t(colonna("percritenuta" + N))] = r.Perc;
        c.Dati[size_t(colonna("importoritenuta" + N))] = esteso(r.Importo);
    }
    // The document's total before the withholdings; with a withholding, "Totale" is the net
    // amount the client pays, printed apart as such.
    imposta("TotaleDocumento", esteso(riepilogo.TotaleDocumento + e.Importi.Bollo.Importo));
    const bool ritenuta = e.Importi.Ritenute.Ritenuta1.Applicata || e.Importi.Ritenute.Ritenuta2.Applicata;
    // TotaleDocumento above adds the stamp to the summary total. "Totale" and NettoAPagare carry
    // e.Importi.TotaleDocumento, which is the amount after withholdings.
    imposta("NettoAPagare", ritenuta ? esteso(e.Importi.TotaleDocumento) : QString());
    return c;
}

void ScriviArchivioStampaFattura(const QString& path, const ContenutoStampaFattura& contenuto) {
    // A number the issue drew, never a text typed by anyone: the one value written into a statement.
    int emissione = 0;
    // Checked before the old file is removed, so a bad identity leaves any existing file in place.
    // An empty identity leaves 0, which EmissioneArchivioStampa reads back as "".
    if (!contenuto.Emissione.isEmpty()) {
        bool numero = false;
        emissione = contenuto.Emissione.toInt(&numero);
        if (!numero || emissione <= 0) throw std::invalid_argument("the identity of an issue is a whole number above 0");
    }
    // Removal works on the local form of the path, while db::Database::create gets `path` as
    // given.
    const QString locale = sys::LocalPath(path);
    // A file of the same name was left by an issue that stopped, or belongs to a reissue.
    if (!sys::RemoveFile(locale)) throw ErroreAccessoFile(path);

    try {
        // `file` and `scrittura` live inside the try, so both are destroyed before the handler
        // runs. The transaction is therefore over and the file closed by the time the handler
        // removes it.
        std::unique_ptr<db::Database> file = db::Database::create(path.toStdString());
        // On the disk whole by the time its transaction commits: the document's own transaction
        // commits after it, and from then on this file is the document's copy.
        db::Transaction scrittura(*file);
        file->execute("create table Righecorpo (Tipo text, Descrizione Text, Indice Text, Importo text, Iva text, "
                      "Pagamento text)");
        std::string colonne, segnaposti;
        // Builds "Tipo... text" declarations and one "?" per column in the same pass, so the two
        // lists always have 83 entries each.
        for (const char* c : ColonneDati) {
            if (!colonne.empty()) {
                colonne += ",";
                segnaposti += ",";
            }
            colonne += std::string(c) + " text";
            segnaposti += "?";
        }
        file->execute("create table Dati (" + colonne + ")");

        db::Statement riga(*file, "INSERT INTO Righecorpo (Tipo, Descrizione, Indice, Importo, Iva, Pagamento) "
                                  "VALUES (?, ?, ?, ?, ?, ?)");
        // Every slot is bound as the QString it holds, an empty one included, in the order of the
        // declaration above.
        for (const auto& r : contenuto.Righecorpo) riga.execute({r[0], r[1], r[2], r[3], r[4], r[5]});
        db::Params dati;
        dati.reserve(contenuto.Dati.size());
        for (const QString& v : contenuto.Dati) dati.emplace_back(v);
        file->execute("INSERT INTO Dati VALUES (" + segnaposti + ")", dati);
        // In the header: the tables stay those the layouts, and earlier releases, read.
        file->execute("PRAGMA user_version = " + std::to_string(emissione));
        scrittura.commit();
    } catch (...) {
        // Half a print database prints nothing right: it goes.
        sys::RemoveFile(locale);
        throw;
    }
}

// Only db::DbError is turned into nullopt; any other exception from opening or reading the file
// still propagates.
std::optional<QString> EmissioneArchivioStampa(const QString& path) {
    try {
        std::unique_ptr<db::Database> file = db::Database::open(path.toStdString());
        // A header of 0 means either a file from an earlier release or one written with no
        // identity; both read as "".
        const int emissione = file->scalar("PRAGMA user_version").toInt();
        return emissione == 0 ? QString() : QString::number(emissione);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

QString CopiaArchiviataConIdFattura(const QString& cartellaFatture, bool collegato, const QString& codiceCliente,
                                    const QString& idfattura) {
    // An invoice folder that is unset or does not exist yields "" without touching the disk.
    const QString cartella = CartellaFattureIndicata(cartellaFatture);
    if (cartella.isEmpty()) return {};
    const QDir dir(sys::LocalPath(cartella));
    if (!dir.exists()) return {};
    // The name of such a copy but for its letter and registration number.
    const QString esempio = NomeFileFattura(collegato, codiceCliente, TipoDocumento::Fattura, {}, idfattura);
    // Cuts ".mdb", the idfattura and six more characters, the document letter and the
    // five-character registration part, to leave "SDB" plus the client part. That count holds only
    // if the letter is a single character.
    const qsizetype prefisso = esempio.size() - 6 - idfattura.size() - 4;
    const QString inizio = esempio.left(prefisso), fine = esempio.right(idfattura.size() + 4);
    // A match must have the same length as the sample, start with "SDB" and the client part, and
    // end with idfattura and ".mdb", all with case ignored. The first such name in the listing is
    // returned.
    for (const QString& nome : dir.entryList({"SDB*"}, QDir::Files)) {
        if (nome.size() == esempio.size() && nome.startsWith(inizio, Qt::CaseInsensitive) &&
            nome.endsWith(fine, Qt::CaseInsensitive))
            return nome;
    }
    return {};
}

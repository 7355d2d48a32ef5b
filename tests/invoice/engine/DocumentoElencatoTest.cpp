// A cancel gives the document's number back: issued again on the same case file and date, a
// document has the identifier and the file name of the one cancelled. A list made before, and a
// reprint or a cancel chosen on it, act only on the document the list showed, known by the
// identity of its issue.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "foundation/engine/Sessione.h"
#include "invoice/engine/ArchivioStampaFattura.h"
#include "invoice/engine/DocumentiEmessi.h"
#include "invoice/engine/EmissioneDiProva.h"
#include "invoice/engine/EmissioneDocumento.h"
#include "invoice/engine/Ristampa.h"
#include "invoice/engine/StampaDocumento.h"

namespace {

using emissione_di_prova::Cliente;
using emissione_di_prova::EmissioneCollegata;
using emissione_di_prova::Righe;

const QString Id = "000704011500013";

class DocumentoElencato : public EmissioneCollegata {
public:
    // Invoice N. 13 of 15/01/2004 of case file 0007, not linked, its number typed, its copy
    // kept: the fixture's five fee items (eight printed rows, 251,00), or, `corretta`, the item
    // of task 0003 alone (77,00).
    DocumentoDaEmettere Fattura13(bool corretta) {
        DocumentoDaEmettere d = DocumentoDiProva();
        if (corretta) ConRighe(d, {Riga("0003", "0000", "ONO", "X", "77", "20", "04.01.01.0001")});
        d.Ambiente.CollegatoContabilita = false;
        d.Ambiente.PathArchivioContabile.clear();
        d.Parametri.NumerazioneAutomatica = false;
        d.Parametri.NumeroDocumento = "13";
        d.Parametri.MemorizzaFattura = true;
        return d;
    }

    // The client's documents as a workstation lists them, on its own connection.
    std::vector<DocumentoArchiviato> Elenco(db::Database& postazione) {
        return ElencoDocumentiEmessi(postazione, avvio, fatture, Cliente, false, true);
    }

    // The rows a stored copy prints.
    static int RighePrintate(const QString& copia) {
        return db::Database::open(copia.toStdString())->scalar("SELECT count(*) FROM Righecorpo").toInt();
    }
};

// Workstation A lists the client's documents; meanwhile workstation B (a connection of its own)
// does nothing, cancels the document, cancels it while its copy is put back under its name (from a
// backup), or cancels it, corrects its lines and issues it again under the same number; or the
// document stays issued while the copy of another issue is put under its name. A's
// reprint and cancel, chosen on its list, then act on the document listed when it is still there,
// find nothing when it is gone, cancel nothing the archive no longer has, and leave the new
// document alone: nothing of it is changed, and it is neither printed nor cancelled in place of
// the one listed. A cancel refused tells what the archive has under the name: nothing, the
// document listed (its copy is another issue's), or another document.
TEST_F(DocumentoElencato, AnOldListReprintsAndCancelsOnlyTheDocumentItShowed) {
    enum class Altrove { Niente, Annullato, AnnullatoCopiaRimessa, EmessoDiNuovo, CopiaDiUnAltraEmissione };
    const struct {
        const char* nome;
        Altrove altrove;
        StatoCopiaArchiviata ristampa;
        EsitoAnnullamento annullamento;
    } casi[] = {
        {"still the document listed", Altrove::Niente, StatoCopiaArchiviata::Leggibile, EsitoAnnullamento::Annullato},
        {"cancelled elsewhere", Altrove::Annullato, StatoCopiaArchiviata::Mancante, EsitoAnnullamento::CopiaMancante},
        {"cancelled elsewhere, its copy put back", Altrove::AnnullatoCopiaRimessa, StatoCopiaArchiviata::Leggibile,
         EsitoAnnullamento::NonPiuEmesso},
        {"cancelled elsewhere and issued again", Altrove::EmessoDiNuovo, StatoCopiaArchiviata::AltraEmissione,
         EsitoAnnullamento::AltraEmissione},
        {"still issued, another issue's copy under its name", Altrove::CopiaDiUnAltraEmissione,
         StatoCopiaArchiviata::AltraEmissione, EsitoAnnullamento::CopiaEstranea},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Ricrea();
        const EsitoEmissione primo = EmessoEStampato(Fattura13(false));
        ASSERT_TRUE(primo.Emesso()) << int(primo.Arresto);
        const std::vector<DocumentoArchiviato> elencoA = Elenco(db());
        ASSERT_EQ(elencoA.size(), 1u);
        const DocumentoArchiviato elencato = elencoA[0];
        EXPECT_EQ(elencato.Emissione, primo.Emissione);
        const QString copia = QDir(fatture).filePath(elencato.NomeFile);
        ASSERT_EQ(RighePrintate(copia), 8);

        std::optional<EsitoEmissione> nuovo;
        if (c.altrove == Altrove::CopiaDiUnAltraEmissione)
            db::Database::open(copia.toStdString())
                ->execute("PRAGMA user_version = " + std::to_string(primo.Emissione.toLongLong() + 1));
        else if (c.altrove != Altrove::Niente) {
            const QString salvata = copia + ".salvata";
            ASSERT_TRUE(QFile::copy(copia, salvata));
            Sessione postazioneB(pathFascole(), {});
            const std::vector<DocumentoArchiviato> elencoB = Elenco(postazioneB.db());
            ASSERT_EQ(elencoB.size(), 1u);
            ASSERT_EQ(AnnullamentoDocumento(postazioneB.db(), fatture, elencoB[0], false),
                      EsitoAnnullamento::Annullato);
            if (c.altrove == Altrove::AnnullatoCopiaRimessa) ASSERT_TRUE(QFile::rename(salvata, copia));
            else QFile::remove(salvata);
            if (c.altrove == Altrove::EmessoDiNuovo) {
                nuovo = EmissioneDocumento(postazioneB.db(), Fattura13(true));
                ASSERT_TRUE(nuovo->Emesso()) << int(nuovo->Arresto);
                ChiusuraArchivioStampa(nuovo->PathArchivioStampa, nuovo->PathNomeProprio, nuovo->Copia, true, fatture);
                ASSERT_EQ(nuovo->NomeFileFattura, elencato.NomeFile);
                ASSERT_NE(nuovo->Emissione, primo.Emissione);
            }
        }

        const QStringList prima = Stato();
        EXPECT_EQ(VerificaCopiaArchiviata(copia, elencato.Emissione), c.ristampa);
        EXPECT_EQ(AnnullamentoDocumento(db(), fatture, elencato, false), c.annullamento);
        EXPECT_TRUE(box.asked().empty());
        if (c.annullamento == EsitoAnnullamento::Annullato) {
            EXPECT_EQ(db().scalar("SELECT count(*) FROM competenze WHERE idfattura = ?", {Id}).toInt(), 0);
            EXPECT_EQ(Righe(db(), "SELECT count(*) FROM DocumentiEmessi").front().front(), "0");
            EXPECT_FALSE(QFileInfo::exists(copia));
            continue;
        }
        EXPECT_EQ(Stato(), prima);
        if (nuovo) {
            // The new document whole: its record, its item billed, its copy of one row.
            EXPECT_EQ(EmissioneAnnotata(db(), Cliente, Id), nuovo->Emissione);
            EXPECT_EQ(Righe(db(), "SELECT ntask FROM competenze WHERE idfattura = ?", {Id}),
                      std::vector<QStringList>{{"0003"}});
            EXPECT_EQ(RighePrintate(copia), 1);
            EXPECT_EQ(EmissioneArchivioStampa(copia), nuovo->Emissione);
            // Listed again, it is the new document that is reprinted and cancelled.
            const std::vector<DocumentoArchiviato> elenco = Elenco(db());
            ASSERT_EQ(elenco.size(), 1u);
            EXPECT_EQ(VerificaCopiaArchiviata(copia, elenco[0].Emissione), StatoCopiaArchiviata::Leggibile);
            EXPECT_EQ(AnnullamentoDocumento(db(), fatture, elenco[0], false), EsitoAnnullamento::Annullato);
            EXPECT_EQ(db().scalar("SELECT count(*) FROM competenze WHERE idfattura = ?", {Id}).toInt(), 0);
        }
    }
}

}  // namespace

// The ways back from a start that could not read everything, once what kept the archives away
// has ended: another program's lock gone, a damaged accounting archive restored. The message of
// the start offers only the ways back that work for the office; each of them reads the archives
// again for real, says nothing of an error that is over, and a start then read whole lets the
// office issue its documents as before.
#include <gtest/gtest.h>

#include <QDir>

#include "casefiles/engine/ClientiFascola.h"
#include "fixtures/ArchivioBloccato.h"
#include "fees/forms/FrmElefat.h"
#include "foundation/engine/AvvioCompleto.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/FrmCollegamentoArchivi.h"
#include "startup/forms/FrmParametriFattura.h"
#include "support/Files.h"

namespace {

using ui::Answer;

enum class Mancanza {
    ArchivioFascole,     // another program holds the case-file archive (the program's first start)
    ArchivioContabile,   // another program holds the accounting archive
    ContabileDanneggiato,  // the accounting archive is no database
};
enum class Via { NuovoAvvio, CollegamentoArchivi, ParametriFatturazione, Catalogo };

struct Ritorno {
    const char* nome;
    bool collegato;
    Mancanza mancanza;
    Answer risposta;
    int domande;  // the error boxes of the start
    Via via;
};

void PrintTo(const Ritorno& r, std::ostream* os) { *os << r.nome; }

class ViaDiRitorno : public tab_fattura::TabFatturaFixture, public ::testing::WithParamInterface<Ritorno> {
protected:
    QString pathContabile() const { return sys::LocalPath(contabilita->pathArchivio("ROSSI", "2004")); }

    // The start that could not read everything; the case files are looked at (an accounting
    // archive missing, while it still is); then what kept it away ends. What the start told.
    QString avvioIncompleto(const Ritorno& r) {
        if (r.mancanza == Mancanza::ArchivioFascole) {
            RipristinaAmbiente();
            AmbienteLavoro().CartellaAvvio = cartella.path();
        }
        for (int i = 0; i < r.domande; ++i) box.expectMessage(r.risposta, std::nullopt, "GESTIONE DEGLI ERRORI");
        box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
        switch (r.mancanza) {
        case Mancanza::ArchivioFascole:
        case Mancanza::ArchivioContabile: {
            ArchivioBloccato blocco(r.mancanza == Mancanza::ArchivioFascole ? fascole.path() : pathContabile(), 20000);
            DefinizioneValoriDefault();
            if (r.mancanza == Mancanza::ArchivioContabile) mostraFascole();
            break;
        }
        case Mancanza::ContabileDanneggiato: {
            const QByteArray archivio = contentOf(pathContabile());
            writeFile(pathContabile(), "non sono un archivio");
            DefinizioneValoriDefault();
            mostraFascole();
            writeFile(pathContabile(), archivio);
            break;
        }
        }
        if (r.mancanza == Mancanza::ArchivioFascole) mostraFascole();
        EXPECT_EQ(box.pending(), 0);
        EXPECT_FALSE(AvvioCompleto());
        return box.asked()[size_t(r.domande)].text;
    }

    void percorri(Via via) {
        switch (via) {
        case Via::NuovoAvvio: DefinizioneValoriDefault(); break;
        case Via::CollegamentoArchivi: {
            FrmCollegamentoArchivi collegamento(&finestra);
            collegamento.show();
            QApplication::setActiveWindow(&collegamento);
            // A start that could not read the invoicing parameters knows no company and year.
            if (collegamento.DbcDitta->currentText().isEmpty()) {
                collegamento.DbcDitta->setEditText("ROSSI");
                collegamento.CmbEsercizio->setEditText("2004");
            }
            clic(collegamento.CmdConferma);
            break;
        }
        case Via::Catalogo: {
            // Opening "Elementi da fatturare" reads the configuration again.
            FrmElefat catalogo(&finestra);
            break;
        }
        case Via::ParametriFatturazione: {
            FrmParametriFattura parametri(&finestra);
            parametri.show();
            QApplication::setActiveWindow(&parametri);
            clic(parametri.CmdContinua);
            break;
        }
        }
        QApplication::setActiveWindow(&finestra);
    }

    // The case files searched for on the mask's tab, case file 0001 shown.
    void mostraFascole() {
        finestra.NellaFascola->setCurrentIndex(FrmFascola::SchedaFascola);
        clic(m().CmdAnnullaFascola);
        cercaTutte();
        for (int i = 0; i < 5 && m().LblNpra->text() != "0001"; ++i) clic(m().DtaSelezionatiFascola->Successivo);
    }

    ScriptedMessages box;
};

TEST_P(ViaDiRitorno, TheWayBackTheMessageOffersReadsTheArchivesAgainAndTheOfficeIssues) {
    const Ritorno& r = GetParam();
    apri("0001", r.collegato);
    if (r.collegato) rimettiInCatalogo();
    fascole.setParameters({{"nota1", "Pagamento a vista"}});
    const QString detto = avvioIncompleto(r);
    // The linking dialog is offered only to a linked office: not linked, it refuses the "NO".
    EXPECT_EQ(detto.contains("\"Collegamento Archivi\""), r.collegato) << detto.toStdString();
    EXPECT_TRUE(detto.contains("avviato di nuovo"));

    ASSERT_EQ(m().LblNpra->text(), "0001");
    if (r.collegato) {
        ASSERT_EQ(m().DbcNomeCliente->currentText(), NomeClienteNonDefinito(true));
    }
    const size_t detti = box.asked().size();

    percorri(r.via);
    EXPECT_EQ(box.asked().size(), detti) << box.asked().back().text.toStdString();
    EXPECT_TRUE(AvvioCompleto());
    EXPECT_EQ(AmbienteLavoro().CollegatoContabilita, r.collegato);

    // The case file shown again now shows its client as the accounting archive has it; a
    // document is issued as after a whole start: numbered, its fee items billed, its copy kept.
    mostraFascole();
    EXPECT_NE(m().DbcNomeCliente->currentText(), NomeClienteNonDefinito(true));
    EXPECT_EQ(box.asked().size(), detti);
    const QString fatture = copieInCartellaDiProva();
    ParametriFattura().DataFattura = "15/03/2004";
    ParametriFattura().NumerazioneAutomatica = r.collegato;
    if (!r.collegato) ParametriFattura().NumeroDocumento = "7";
    sceltaScheda();
    const int righe = emissioneDiOgniVoce();
    EXPECT_EQ(box.asked().size(), detti);
    EXPECT_EQ(colonna("SELECT count(*) FROM competenze WHERE idfattura LIKE '0001040315%'").toInt(), righe);
    const QStringList copie = QDir(fatture).entryList(QDir::Files);
    ASSERT_EQ(copie.size(), 1);
    // The office's notes, read again with the rest, stand on the document.
    EXPECT_EQ(db::Database::open(QDir(fatture).filePath(copie[0]).toStdString())
                  ->scalar("SELECT Notefattura1 FROM Dati")
                  .textOr(QString()),
              QString("Pagamento a vista"));
}

// Taken while another program still holds the accounting archive, the way back tells the error
// of now and the start stays not whole; taken again once the archive is free, it reads it.
TEST_F(ViaDiRitorno, AWayBackTakenWhileTheArchiveIsStillHeldTellsThatAndTheNextOneReadsIt) {
    apri("0001", true);
    box.expectMessage(Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");
    box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
    {
        ArchivioBloccato blocco(pathContabile(), 20000);
        DefinizioneValoriDefault();
        mostraFascole();
        box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        percorri(Via::ParametriFatturazione);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_TRUE(box.asked().back().text.contains("3218"));
        EXPECT_TRUE(box.asked().back().text.contains("Funzione: Funzione di definizione PathName di Zolpa"));
        EXPECT_FALSE(AvvioCompleto());
    }
    const size_t detti = box.asked().size();
    percorri(Via::ParametriFatturazione);
    EXPECT_EQ(box.asked().size(), detti);
    EXPECT_TRUE(AvvioCompleto());
}

INSTANTIATE_TEST_SUITE_P(
    Vie, ViaDiRitorno,
    ::testing::Values(
        Ritorno{"CaseFileArchiveLockedThenLinkingConfirmed", true, Mancanza::ArchivioFascole, Answer::Abort, 2,
                Via::CollegamentoArchivi},
        Ritorno{"AccountingArchiveLockedThenLinkingConfirmed", true, Mancanza::ArchivioContabile, Answer::Ignore, 1,
                Via::CollegamentoArchivi},
        Ritorno{"AccountingArchiveLockedThenParametersConfirmed", true, Mancanza::ArchivioContabile, Answer::Ignore, 1,
                Via::ParametriFatturazione},
        Ritorno{"AccountingArchiveNoDatabaseThenParametersConfirmed", true, Mancanza::ContabileDanneggiato,
                Answer::Ignore, 1, Via::ParametriFatturazione},
        Ritorno{"CaseFileArchiveLockedThenParametersConfirmed", true, Mancanza::ArchivioFascole, Answer::Abort, 2,
                Via::ParametriFatturazione},
        Ritorno{"NotLinkedCaseFileArchiveLockedThenParametersConfirmed", false, Mancanza::ArchivioFascole,
                Answer::Ignore, 2, Via::ParametriFatturazione},
        Ritorno{"NotLinkedCaseFileArchiveLockedThenStartedAgain", false, Mancanza::ArchivioFascole, Answer::Ignore, 2,
                Via::NuovoAvvio},
        Ritorno{"NotLinkedCaseFileArchiveLockedThenCatalogueOpened", false, Mancanza::ArchivioFascole, Answer::Abort,
                2, Via::Catalogo},
        Ritorno{"LinkedAccountingArchiveLockedThenCatalogueOpened", true, Mancanza::ArchivioContabile, Answer::Abort,
                1, Via::Catalogo}),
    [](const ::testing::TestParamInfo<Ritorno>& info) { return std::string(info.param.nome); });

}  // namespace

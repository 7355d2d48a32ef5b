// A linked start that could not read its accounting archive: another program held the
// case-file archive (the invoicing parameters, which name the company and year, not read) or the
// accounting archive itself. The case files are still shown, on the empty archive that stands in
// for the missing one; every other use of the accounting archive is refused with the start's own
// message, what could not be read and the way back, and nothing is looked up in the stand-in:
// no account "non è definito", no client missing, nothing listed as if there were nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <functional>

#include "clients/forms/FrmEsposizione.h"
#include "clients/forms/FrmParCli.h"
#include "fixtures/ArchivioBloccato.h"
#include "foundation/engine/AvvioCompleto.h"
#include "invoice/forms/FrmDettElemFattura.h"
#include "invoice/forms/FrmRistampa.h"
#include "invoice/forms/TabFatturaFixture.h"
#include "startup/forms/DefinizioneValoriDefault.h"

namespace {

using ui::Answer;

struct Mancanza {
    const char* nome;
    // What another program holds while the program starts: the case-file archive (its errors
    // answered Abort, the program's first start), or the accounting archive (answered Ignore).
    bool archivioFascole;
    // Nothing is held, but the accounting archive is an empty file (its one error answered Ignore).
    bool contabileVuoto = false;
};

void PrintTo(const Mancanza& m, std::ostream* os) { *os << m.nome; }

class ArchivioContabileNonLetto : public tab_fattura::TabFatturaFixture,
                                  public ::testing::WithParamInterface<Mancanza> {
protected:
    // The start that could not read the accounting archive; the lock then ends. The start's
    // message, as it was told.
    QString avvioIncompleto(const Mancanza& m) {
        const QString contabile = contabilita->pathArchivio("ROSSI", "2004");
        if (m.archivioFascole) {
            RipristinaAmbiente();
            AmbienteLavoro().CartellaAvvio = cartella.path();
        }
        const int domande = m.archivioFascole ? 2 : 1;
        for (int i = 0; i < domande; ++i)
            box.expectMessage(m.archivioFascole ? Answer::Abort : Answer::Ignore, std::nullopt, "GESTIONE DEGLI ERRORI");
        box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
        if (m.contabileVuoto) {
            ChiudiSessione();  // the start attaches the file anew
            QFile file(sys::LocalPath(contabile));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.close();
            DefinizioneValoriDefault();
        } else {
            ArchivioBloccato blocco(m.archivioFascole ? fascole.path() : contabile, 20000);
            DefinizioneValoriDefault();
        }
        EXPECT_EQ(box.pending(), 0);
        EXPECT_FALSE(AvvioCompleto());
        EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
        return box.asked().back().text;
    }

    template <class D>
    static void mostra(D& dialogo) {
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
    }

    ScriptedMessages box;
};

TEST_P(ArchivioContabileNonLetto, EveryUseButTheDisplayIsRefusedWithTheStartsMessage) {
    apri("0001", true);
    const QString detto = avvioIncompleto(GetParam());
    ASSERT_TRUE(detto.contains("Collegamento Archivi")) << detto.toStdString();

    // The case files are shown as ever, without a word, their client as the stand-in has it.
    finestra.NellaFascola->setCurrentIndex(FrmFascola::SchedaFascola);
    clic(m().CmdAnnullaFascola);
    cercaTutte();
    ASSERT_EQ(m().LblCodiceCliente->text(), cliente);
    ASSERT_EQ(m().DbcNomeCliente->currentText(), "??? Cliente non definito in contabilità ???");
    ASSERT_EQ(box.asked().size(), size_t(GetParam().archivioFascole ? 3 : 2));

    std::unique_ptr<FrmRistampa> ristampa;
    std::unique_ptr<FrmDettElemFattura> altriDati;
    std::unique_ptr<FrmParCli> nuoviParametri;
    bool pickerAperto = false;
    int64_t fascolePrima = -1;
    int64_t parametriPrima = -1;
    const struct {
        const char* uso;
        std::function<void()> fai;
        std::function<void()> dopo;  // what the refusal leaves
    } usi[] = {
        {"the reprint form's client code typed",
         [&] {
             ristampa = std::make_unique<FrmRistampa>(&finestra);
             mostra(*ristampa);  // the client box entered: its list is empty, without a word
             scrivi(ristampa->DbcCliente, "01.01.01.0001");
             entra(ristampa->FlxFatture);
         },
         [&] {
             EXPECT_EQ(ristampa->DbcCliente->count(), 0);
             EXPECT_EQ(ristampa->NumeroFatture(), 0);
             EXPECT_EQ(ristampa->LblNome->text(), "");
         }},
        {"F3 in the reprint form's client box",
         [&] {
             entra(ristampa->DbcCliente);
             QTimer::singleShot(200, [&] {
                 if (QWidget* aperto = QApplication::activeModalWidget()) {
                     pickerAperto = true;
                     aperto->close();
                 }
             });
             QTest::keyClick(ristampa->DbcCliente, Qt::Key_F3);
             QTest::qWait(300);
         },
         [&] {
             EXPECT_FALSE(pickerAperto);
             ristampa.reset();
         }},
        {"an account typed in ALTRI DATI",
         [&] {
             altriDati = std::make_unique<FrmDettElemFattura>(cliente, "0001", &finestra);
             mostra(*altriDati);
             scrivi(altriDati->DbcRicavi, "04.01.01.0001");
             entra(altriDati->DbcPagamento);
         },
         [&] {
             EXPECT_EQ(altriDati->LblRicavi->text(), "");
             EXPECT_EQ(altriDati->DbcRicavi->currentText(), "04.01.01.0001");
             altriDati.reset();
         }},
        {"APPLICA",
         [&] {
             sceltaScheda();
             applica(t().F_OptPerOgniVoce);
         },
         [&] { EXPECT_EQ(fattura().RigheFattura.NumeroRighe(), 0); }},
        {"an element chosen for a line of the document", [&] { scegliElemento("ONO"); },
         [&] { EXPECT_EQ(t().F_DbcDescrizione->currentText(), ""); }},
        {"the exposure enquiry",
         [&] {
             FrmEsposizione esposizione(cliente, "Cliente", "0001", &finestra);
             EXPECT_EQ(esposizione.exec(), QDialog::Rejected);  // not shown
         },
         [] {}},
        {"a client's name typed in the billing parameters",
         [&] {
             FrmParCli parametri;
             mostra(parametri);
             scrivi(parametri.DbcNomeCliente, "Mario Rossi");
             entra(parametri.cmdFine);
             EXPECT_EQ(parametri.LblCodiceCliente->text(), "");
         },
         [] {}},
        {"a client's name typed for new billing parameters",
         [&] {
             nuoviParametri = std::make_unique<FrmParCli>();
             mostra(*nuoviParametri);
             clic(nuoviParametri->cmdAggiungi);
             scrivi(nuoviParametri->DbcNomeCliente, "Mario Rossi");
             entra(nuoviParametri->TxtNote);
         },
         [&] { EXPECT_EQ(nuoviParametri->LblCodiceCliente->text(), ""); }},
        {"CONFERMA of those billing parameters",
         [&] {
             parametriPrima = fascole.db().scalar("SELECT count(*) FROM parcli").toInt();
             clic(nuoviParametri->OptFineMese);
             clic(nuoviParametri->cmdConferma);
         },
         [&] {
             EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM parcli").toInt(), parametriPrima);
             EXPECT_EQ(nuoviParametri->ModoOperativo, FrmParCli::ModoInserimento);
             nuoviParametri.reset();
         }},
        {"a client's name typed for a new case file",
         [&] {
             finestra.NellaFascola->setCurrentIndex(FrmFascola::SchedaFascola);
             clic(m().CmdAnnullaFascola);
             clic(m().CmdAggiungiFascola);
             scegliCliente("Mario Rossi");
         },
         [&] { EXPECT_EQ(FascolaCorrente().CodiceClienteCorrente(), ""); }},
        {"CONFERMA of that new case file",
         [&] {
             fascolePrima = fascole.db().scalar("SELECT count(*) FROM fascola").toInt();
             clic(m().OptOgniVoce);
             clic(m().CmdConfermaFascola);
         },
         [&] {
             EXPECT_EQ(fascole.db().scalar("SELECT count(*) FROM fascola").toInt(), fascolePrima);
             EXPECT_EQ(m().ModoOperativo, 1);
             EXPECT_EQ(m().DbcNomeCliente->currentText(), "Mario Rossi") << "what was typed stays";
         }},
    };
    for (const auto& u : usi) {
        SCOPED_TRACE(u.uso);
        const size_t prima = box.asked().size();
        box.expectMessage(Answer::Ok, detto, TitoloAvvioIncompleto);
        QApplication::setActiveWindow(&finestra);
        u.fai();
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(box.asked().size(), prima + 1);
        u.dopo();
    }
}

// The lists of the case-file archive offered in boxes do not depend on the accounting archive:
// they are offered as ever, without a word.
TEST_P(ArchivioContabileNonLetto, TheListsOfTheCaseFileArchiveAreOfferedWithoutAWord) {
    apri("0001", true);
    avvioIncompleto(GetParam());
    const size_t detti = box.asked().size();
    const int elementi = fascole.db().scalar("SELECT count(*) FROM elefat").toInt();
    ASSERT_GT(elementi, 0);

    finestra.NellaFascola->setCurrentIndex(FrmFascola::SchedaFascola);
    clic(m().CmdAnnullaFascola);
    entra(m().DbcRicercaCompetenza);
    EXPECT_EQ(m().DbcRicercaCompetenza->count(), elementi) << "the search by element";

    cercaTutte();
    finestra.NellaFascola->setCurrentIndex(FrmFascola::SchedaCompetenze);
    entra(competenze().C_DbcElemento);
    EXPECT_EQ(competenze().C_DbcElemento->count(), elementi) << "the element of a new fee item";

    FrmDettElemFattura altriDati(cliente, "0001", &finestra);
    mostra(altriDati);
    entra(altriDati.DbcNtask);
    EXPECT_EQ(altriDati.DbcNtask->count(),
              fascole.db().scalar("SELECT count(*) FROM task WHERE cliente = ? AND npra = '0001'", {cliente}).toInt())
        << "the tasks of ALTRI DATI";
    EXPECT_GT(altriDati.DbcNtask->count(), 0);
    altriDati.close();

    FrmParCli parametri;
    mostra(parametri);
    clic(parametri.cmdAggiungi);
    entra(parametri.DbcElementoFisso);
    EXPECT_EQ(parametri.DbcElementoFisso->count(), elementi) << "a fixed element of the billing parameters";

    EXPECT_EQ(box.asked().size(), detti);
}

INSTANTIATE_TEST_SUITE_P(Mancanze, ArchivioContabileNonLetto,
                         ::testing::Values(Mancanza{"CaseFileArchiveLocked", true},
                                           Mancanza{"AccountingArchiveLocked", false},
                                           Mancanza{"AccountingArchiveEmpty", false, true}),
                         [](const ::testing::TestParamInfo<Mancanza>& info) { return std::string(info.param.nome); });

}  // namespace

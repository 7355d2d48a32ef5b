// The invoicing parameters are the office's, kept in one row that every workstation reads at
// its start: "PARAMETRI FATTURAZIONE" shows them as stored when it opens (the date and number of
// the document being issued stay this workstation's own), and CONTINUA never writes over what
// another workstation stored after the dialog read the row.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/Ambiente.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/DitteCollegate.h"
#include "startup/forms/FrmParametriFattura.h"
#include "startup/engine/Versione.h"
#include "support/ScriptedMessages.h"

using ui::Answer;

namespace {

// Not linked; the case-file archive's parameters row holds header line 1 "Studio", the stamp
// amount 1,81 and a note.
class ParametriCondivisi : public DitteCollegate {
protected:
    ParametriCondivisi() { principale.setObjectName("FrmFascola"); }

    // The start-up of this workstation on the archive, with the row or without one.
    void avvia(bool conRiga = true) {
        {
            fixtures::CaseFileArchive archivio(pathArchivio());
            if (conRiga)
                archivio.setParameters({{"rigatestata1", "Studio"}, {"importobollo", "1,81"}, {"nota1", "Nota"}});
        }
        scriviIni({pathArchivio(), "NO", "NO", VersioneDelProgramma()});
        if (conRiga) {
            DefinizioneValoriDefault();
        } else {
            // The first-run dialog is left for later: the defaults stay in force.
            AmbienteLavoro().PathArchivioFascole = pathArchivio();
            AmbienteLavoro().PathArchivioDitte = "NO";
        }
    }

    // The other workstation's statement, committed at once.
    void altraPostazione(const std::string& sql) { db::Database::open(pathArchivio().toStdString())->execute(sql); }

    db::Value colonna(const char* nome) const {
        return db::Database::open(pathArchivio().toStdString())
            ->scalar(std::string("select ") + nome + " from AmbienteFascola");
    }

    void apri() {
        form = std::make_unique<FrmParametriFattura>();
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    QWidget principale;
    std::unique_ptr<FrmParametriFattura> form;
};

}  // namespace

// Another workstation stored a new header: this one, which read the row at its start, shows the
// new header when the dialog opens, keeps its own date and number, and confirming a new date
// keeps the header as stored; until then the parameters it read stay in force.
TEST_F(ParametriCondivisi, TheDialogShowsTheParametersAsStoredNowAndKeepsThem) {
    ScriptedMessages box;
    avvia();
    ParametriFattura().DataFattura = "20/03/2004";
    ParametriFattura().NumeroDocumento = "15";
    altraPostazione("UPDATE AmbienteFascola SET rigatestata1 = 'STUDIO NUOVA SEDE', importobollo = '2,00'");

    apri();
    EXPECT_EQ(form->TxtRigaTestata1->text(), "STUDIO NUOVA SEDE");
    EXPECT_EQ(form->TxtImportoBollo->text(), "2,00");
    EXPECT_EQ(form->TxtDataFattura->text(), "20/03/2004");
    EXPECT_EQ(form->TxtNumeroFattura->text(), "15");
    EXPECT_EQ(ParametriFattura().RigaTestata1, "Studio");

    scrivi(form->TxtDataFattura, "21/03/2004");
    click(form->CmdContinua);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(box.asked().empty());
    EXPECT_EQ(colonna("rigatestata1").toText(), "STUDIO NUOVA SEDE");
    EXPECT_EQ(colonna("importobollo").toText(), "2,00");
    EXPECT_EQ(ParametriFattura().RigaTestata1, "STUDIO NUOVA SEDE");
    EXPECT_EQ(ParametriFattura().ImportoBollo, "2,00");
    EXPECT_EQ(ParametriFattura().DataFattura, "21/03/2004");
    EXPECT_EQ(ParametriFattura().NumeroDocumento, "15");
}

// While the dialog is open, another workstation stores the parameters (or deletes the row, or
// stores the first row when the dialog found none): CONTINUA writes nothing, the error box
// says 3197 or 3167, the parameters in force stay, and the dialog shows what is stored now with
// the date typed; a second CONTINUA then stores. A change of what the dialog does not write
// (a note) or nothing at all lets the first CONTINUA store, as before.
TEST_F(ParametriCondivisi, ConfirmingNeverWritesOverWhatAnotherWorkstationStoredSince) {
    const char* nuova = "STUDIO NUOVA SEDE";
    const struct {
        const char* cosa;
        bool conRiga;                 // the archive held the row when the dialog opened
        const char* altraPostazione;  // committed while the dialog is open; nullptr for nothing
        int errore;                   // of the first CONTINUA; 0: it stores
        const char* mostrata;         // header line 1 the dialog shows after the refusal
        const char* archiviata;       // header line 1 stored in the end
        const char* nota;             // note 1 stored in the end
    } casi[] = {
        {"nothing", true, nullptr, 0, nullptr, "Studio", "Nota"},
        {"a note", true, "UPDATE AmbienteFascola SET nota1 = 'Altra nota'", 0, nullptr, "Studio", "Altra nota"},
        {"the header", true, "UPDATE AmbienteFascola SET rigatestata1 = 'STUDIO NUOVA SEDE'", 3197, nuova, nuova,
         "Nota"},
        // Nothing stored to show: what was typed stays, and is stored as a new row.
        {"the row deleted", true, "DELETE FROM AmbienteFascola", 3167, "Studio", "Studio", ""},
        {"the first row stored", false,
         "INSERT INTO AmbienteFascola (rigatestata1, nota1, bollo, numerazioneautomatica, dettagliofascola, "
         "ritenutaacconto, memorizzafattura, anteprimastampa, registrazione, altreritenute) VALUES ('STUDIO NUOVA "
         "SEDE', 'Sua', 0, 0, 0, 0, 0, 0, 0, 0)",
         3197, nuova, nuova, "Sua"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        ChiudiSessione();
        QFile::remove(pathArchivio());
        avvia(c.conRiga);
        ParametriFattura().RigaTestata1 = "Studio";  // in force, also without a row
        const ParametriFatturaRec inVigore = ParametriFattura();
        apri();
        if (c.altraPostazione) altraPostazione(c.altraPostazione);
        const QString dopoDiLei = colonna("rigatestata1").textOr(QString("<nessuna riga>"));
        scrivi(form->TxtDataFattura, "22/03/2004");

        ScriptedMessages box;
        if (c.errore) box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        click(form->CmdContinua);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(box.asked().size(), c.errore ? 1u : 0u);
        if (c.errore) {
            if (!box.asked().empty()) {
                EXPECT_TRUE(box.asked().front().text.contains(QString::number(c.errore)))
                    << box.asked().front().text.toStdString();
            }
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(colonna("rigatestata1").textOr(QString("<nessuna riga>")), dopoDiLei);
            EXPECT_EQ(ParametriFattura().RigaTestata1, inVigore.RigaTestata1);
            EXPECT_EQ(ParametriFattura().DataFattura, inVigore.DataFattura);
            EXPECT_EQ(form->TxtRigaTestata1->text(), c.mostrata);
            EXPECT_EQ(form->TxtDataFattura->text(), "22/03/2004");
            click(form->CmdContinua);
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(colonna("count(*)").toInt(), 1);
        EXPECT_EQ(colonna("rigatestata1").toText<QString>(), c.archiviata);
        EXPECT_EQ(colonna("nota1").toText<QString>(), c.nota);
        EXPECT_EQ(ParametriFattura().RigaTestata1, c.archiviata);
        EXPECT_EQ(ParametriFattura().DataFattura, "22/03/2004");
    }
}

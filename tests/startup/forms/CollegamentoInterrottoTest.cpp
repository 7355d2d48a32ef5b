// "Collegamento Archivi" stores the company and year in the chosen archive's parameters row, then
// gives the new Fascola.ini its name. When that name cannot be given, or the program stops in
// between, the next start reads the old link or the new one, whole, and nothing is left beside
// Fascola.ini. The office is linked to ROSSI 2004; the links confirmed name another companies
// list (VERDI 2006) on the same case-file archive, or another case-file archive (BIANCHI 2005).
#include <QDir>
#include <QProcessEnvironment>
#include <cstring>
#include <functional>
#include <optional>

#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Procedura.h"
#include "platform/system/FileSystem.h"
#include "platform/ui/RefillCombo.h"
#include "startup/engine/CollegamentoScelto.h"
#include "startup/forms/LinkingDialog.h"
#include "support/ArrestoProcesso.h"
#include "support/CartellaSolaLettura.h"
#include "support/DomandaConAzione.h"
#include "support/ScriptedMessages.h"

using ui::Answer;

namespace {

// What a start puts in force: the case-file archive, the companies list, the company and year.
QStringList inForza() {
    const AmbienteLavoroRec& a = AmbienteLavoro();
    return {a.PathArchivioFascole, a.PathArchivioDitte, ParametriFattura().Ditta, ParametriFattura().Esercizio};
}

// The files of the start folder that stand beside Fascola.ini under a name of its own.
QStringList accantoAlFileIni(const QString& cartella) {
    return QDir(cartella).entryList({"Fascola.ini*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// While it lives, no file of the start folder can take its new name: the folder turns read-only
// for each renaming (from sys::Checkpoint "replace" to "replaced"), as a share whose rights
// change, while what is written beside Fascola.ini before the renaming is written. Libera() lets
// the next renaming through.
class RinominaNegata {
public:
    explicit RinominaNegata(const QString& cartella) {
        cartella_() = cartella;
        sys::SetCheckpointHook(&gancio);
    }
    ~RinominaNegata() { Libera(); }
    RinominaNegata(const RinominaNegata&) = delete;
    RinominaNegata& operator=(const RinominaNegata&) = delete;

    void Libera() { sys::SetCheckpointHook(nullptr); }

private:
    static QString& cartella_() {
        static QString c;
        return c;
    }
    static std::optional<CartellaSolaLettura>& solaLettura() {
        static std::optional<CartellaSolaLettura> g;
        return g;
    }
    static void gancio(const char* cosa) {
        if (std::strcmp(cosa, "replace") == 0) solaLettura().emplace(cartella_());
        if (std::strcmp(cosa, "replaced") == 0) solaLettura().reset();
    }
};

class CollegamentoInterrotto : public LinkingDialog {
protected:
    CollegamentoInterrotto() : contab2(creata(cartella.file("altro"))) {
        contab2.aggiungiDitta("VERDI", 3);
        contab2.creaArchivio("VERDI", "2006");
        archivio2 = cartella.file("altro/fascole2.mdb");
        fixtures::CaseFileArchive(archivio2)
            .setParameters({{"ditta", "ROSSI"}, {"esercizio", "2004"}, {"registroiva", "V"}});
        iniVecchio = leggiIni();
    }

    // Back to the link the test started from, read by a start.
    void ricollega() {
        scriviIni({pathArchivio(), contab.pathDitte(), fatture, VersioneDelProgramma()});
        for (const QString& archivio : {pathArchivio(), archivio2})
            db::Database::open(archivio.toStdString())
                ->execute("UPDATE AmbienteFascola SET ditta = 'ROSSI', esercizio = '2004'");
        DefinizioneValoriDefault();
        ASSERT_EQ(inForza(), vecchio());
    }

    QStringList vecchio() const { return {pathArchivio(), contab.pathDitte(), "ROSSI", "2004"}; }

    static QString creata(const QString& cartella) {
        QDir().mkpath(cartella);
        return cartella;
    }

    AccountingFixture contab2;
    QString archivio2;
    QByteArray iniVecchio;
};

struct Collegamento {
    const char* nome;
    QString archivio;
    QString ditte;
    QString ditta;
    QString esercizio;
};

// The renaming fails and the error box is answered: given up, the row gets back the company and
// year it held, in the archive the link chose, and the next start reads the old link; a row that
// another workstation stored meanwhile keeps what it stored; tried again once the name can be
// given, the new link is stored whole.
TEST_F(CollegamentoInterrotto, ARenamingThatFailsLeavesTheOldLinkOrTheNewOneWhole) {
    const Collegamento altreDitte{"another companies list", pathArchivio(), contab2.pathDitte(), "VERDI", "2006"};
    const Collegamento altroArchivio{"another case-file archive", archivio2, contab.pathDitte(), "BIANCHI", "2005"};
    struct Caso {
        const char* nome;
        Collegamento scelto;
        Answer risposta;
        // What another workstation or the user does while the error box is open.
        std::function<void(RinominaNegata&)> allaDomanda;
        QStringList riga;         // the chosen archive's company and year afterwards
        QStringList dopoAvvio;    // what the next start puts in force
        QString contabile;        // and the accounting archive it links
    };
    const QStringList rossi = {"ROSSI", "2004"};
    const Caso casi[] = {
        {"Abort", altreDitte, Answer::Abort, {}, rossi, vecchio(), contab.pathArchivio("ROSSI", "2004")},
        {"Ignore", altreDitte, Answer::Ignore, {}, rossi, vecchio(), contab.pathArchivio("ROSSI", "2004")},
        {"Abort", altroArchivio, Answer::Abort, {}, rossi, vecchio(), contab.pathArchivio("ROSSI", "2004")},
        {"Abort, the parameters stored by another workstation meanwhile", altreDitte, Answer::Abort,
         [&](RinominaNegata&) {
             db::Database::open(pathArchivio().toStdString())
                 ->execute("UPDATE AmbienteFascola SET ditta = 'BIANCHI', esercizio = '2005'");
         },
         {"BIANCHI", "2005"}, {pathArchivio(), contab.pathDitte(), "BIANCHI", "2005"},
         contab.pathArchivio("BIANCHI", "2005")},
        {"Retry, the name free again", altreDitte, Answer::Retry,
         [](RinominaNegata& rinomina) { rinomina.Libera(); }, {"VERDI", "2006"},
         {pathArchivio(), contab2.pathDitte(), "VERDI", "2006"}, contab2.pathArchivio("VERDI", "2006")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.scelto.nome) + ", " + c.nome);
        apri();
        form->TxtFascole->setText(c.scelto.archivio);
        form->TxtArchivioDitte->setText(c.scelto.ditte);
        form->DbcDitta->setEditText(c.scelto.ditta);
        form->CmbEsercizio->setEditText(c.scelto.esercizio);
        ScriptedMessages box;
        box.expectMessage(c.risposta, std::nullopt, "GESTIONE DEGLI ERRORI");
        {
            RinominaNegata rinomina(cartella.path());
            DomandaConAzione domanda(box, [&] {
                if (c.allaDomanda) c.allaDomanda(rinomina);
            });
            conferma();
        }
        EXPECT_EQ(box.pending(), 0);
        ASSERT_EQ(box.asked().size(), 1u);
        EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di conferma Collegamanto ad archivi"));
        EXPECT_EQ(dittaEsercizio(c.scelto.archivio), c.riga);
        if (c.scelto.archivio != pathArchivio()) {
            EXPECT_EQ(dittaEsercizio(pathArchivio()), rossi);
        }
        EXPECT_EQ(accantoAlFileIni(cartella.path()), QStringList{"Fascola.ini"});
        const bool nuovo = c.risposta == Answer::Retry;
        EXPECT_EQ(inForza(), nuovo ? c.dopoAvvio : vecchio());
        if (!nuovo) {
            EXPECT_EQ(leggiIni(), iniVecchio);
        }

        // The next start.
        DefinizioneValoriDefault();
        EXPECT_EQ(box.asked().size(), 1u) << box.messageTexts().join("\n").toStdString();
        EXPECT_TRUE(AvvioCompleto());
        EXPECT_EQ(inForza(), c.dopoAvvio);
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, c.contabile);
        ricollega();
    }
}

// The program stopped dead at any point of the storing of a link: the next start completes the
// link or undoes it, without a word, and leaves nothing beside Fascola.ini. Some stop falls
// between the commit of the company and year and the renaming of the new Fascola.ini: the start
// then completes the link.
TEST_F(CollegamentoInterrotto, ALinkStoppedAnywhereIsReadWholeByTheNextStart) {
    const char* const VarScelto = "FASCOLE_PROVA_COLLEGAMENTO";
    if (arresto::Figlio()) {
        const QStringList s = qEnvironmentVariable(VarScelto).split('\n');
        Procedura proc("Funzione di conferma Collegamanto ad archivi");
        arresto::Arma();
        MemorizzaCollegamento(proc, s[0], VersioneDelProgramma(), {s[1], s[2], s[3], s[4], s[5]});
        arresto::Riferisci();
        return;
    }
    const Collegamento collegamenti[] = {
        {"another companies list", pathArchivio(), contab2.pathDitte(), "VERDI", "2006"},
        {"another case-file archive", archivio2, contab.pathDitte(), "BIANCHI", "2005"},
    };
    for (const Collegamento& c : collegamenti) {
        const QStringList nuovo = {c.archivio, c.ditte, c.ditta, c.esercizio};
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(VarScelto,
                        QStringList{pathIni(), c.archivio, c.ditte, fatture, c.ditta, c.esercizio}.join('\n'));
        bool completato = false;
        for (int punto = 1;; ++punto) {
            SCOPED_TRACE(std::string(c.nome) + ", stopped at checkpoint " + std::to_string(punto));
            const arresto::EsitoFiglio figlio = arresto::Esegui(
                "CollegamentoInterrotto.ALinkStoppedAnywhereIsReadWholeByTheNextStart", punto, ambiente);
            const bool trattenuto =
                leggiIni() == iniVecchio && dittaEsercizio(c.archivio) == QStringList{c.ditta, c.esercizio};
            {
                ScriptedMessages nessunMessaggio;
                DefinizioneValoriDefault();
            }
            EXPECT_TRUE(AvvioCompleto());
            EXPECT_TRUE(inForza() == vecchio() || inForza() == nuovo) << inForza().join(", ").toStdString();
            if (trattenuto) {
                EXPECT_EQ(inForza(), nuovo);
            }
            completato = completato || trattenuto;
            EXPECT_EQ(accantoAlFileIni(cartella.path()), QStringList{"Fascola.ini"});
            if (!figlio.ucciso) {
                EXPECT_EQ(figlio.punti, punto - 1) << figlio.uscita.toStdString();
                EXPECT_EQ(inForza(), nuovo);
                break;
            }
            if (HasFailure()) return;
            ricollega();
        }
        EXPECT_TRUE(completato) << "no stop fell between the commit and the renaming";
        ricollega();
    }
}

}  // namespace

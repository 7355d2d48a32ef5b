// A start that could not read its configuration whole: another program's lock on an archive,
// a companies line left blank, a damaged companies list or accounting archive. The start tells
// once what it could not read, a linked office stays linked, and a lock of a few seconds is
// still waited out without a word.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "fixtures/AccountingFixture.h"
#include "fixtures/ArchivioBloccato.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Sessione.h"
#include "startup/engine/Installazione.h"
#include "startup/engine/Versione.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/FrmFascolaINI.h"
#include "support/FileIlleggibile.h"
#include "support/ModalHelper.h"
#include "support/ScriptedMessages.h"

namespace {

using ui::Answer;

const QString Gestione = "GESTIONE DEGLI ERRORI";
const QString Revisione = "Sub di di verifica revisione db Fascola";
const QString Parametri = "Funzione di definizione valori default Fascola";
const QString PathNameZolpa = "Funzione di definizione PathName di Zolpa";

// The message told once at the end of a start that could not read the pieces `parti`; the
// linking dialog is offered as a way back only to an office linked to the accounting.
QString nonLetto(const QStringList& parti, bool collegato = true) {
    return "La configurazione del programma non è stata letta per intero: non si è potuto leggere\n- " +
           parti.join(";\n- ") + ".\n\nFinché il programma non viene avviato di nuovo" +
           (collegato ? " (o non si conferma \"Collegamento Archivi\")" : "") +
           " non si possono emettere né annullare documenti: si possono solo consultare le fascole.";
}

// An installation linked, or not, to the sample company ROSSI with its 2004 archive.
class AvvioIncompleto : public Installazione {
protected:
    AvvioIncompleto() : contab(cartella.path()) {
        contab.creaCampione();
        fixtures::CaseFileArchive(pathArchivio())
            .setParameters({{"ditta", "ROSSI"}, {"esercizio", "2004"}, {"registroiva", "V"}});
    }

    void configura(bool collegato) {
        scriviIni({pathArchivio(), collegato ? contab.pathDitte() : QString("NO"), "NO", VersioneDelProgramma()});
    }
    QString pathContabile() const { return contab.pathArchivio("ROSSI", "2004"); }
    static QString tra(const QString& nome) { return "\"" + nome + "\""; }

    // The functions named by the error boxes asked, in order.
    static QStringList funzioni(const ScriptedMessages& box) {
        QStringList f;
        for (const auto& domanda : box.asked())
            if (domanda.title == Gestione) f << domanda.text.section("\nFunzione: ", 1).section('\n', 0, 0);
        return f;
    }

    AccountingFixture contab;
};

// Another program holds an archive for a few seconds while the program starts: the start waits
// for it without a word and reads everything.
TEST_F(AvvioIncompleto, ALockOfAFewSecondsIsWaitedOutWithoutAWord) {
    for (const bool contabile : {false, true}) {
        SCOPED_TRACE(contabile);
        configura(true);
        ScriptedMessages box;  // no message expected
        {
            ArchivioBloccato blocco(contabile ? pathContabile() : pathArchivio(), 1000, 3000);
            DefinizioneValoriDefault();
            EXPECT_FALSE(blocco.bloccato());  // the lock was there and went
        }
        EXPECT_TRUE(AvvioCompleto());
        EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, pathContabile());
        EXPECT_EQ(ParametriFattura().RegistroIva, "V");
        ChiudiSessione();
    }
}

// Held longer, the error boxes ask, and whatever they are answered the start is not whole: the
// pieces it could not read are told once, a linked configuration stays linked (the accounting
// archive of a company it could not read is not looked for), and no error follows from the
// parameters it could not read.
TEST_F(AvvioIncompleto, ALongerLockIsToldOnceAndTheStartIsNotWhole) {
    struct Caso {
        const char* nome;
        bool collegato;
        bool contabile;  // the accounting archive locked, not the case-file archive
        Answer risposta;
        QStringList funzioni;
        QStringList parti;
    };
    const QString revisione = "la revisione dell'archivio delle fascole " + tra(pathArchivio());
    const QString parametri = "i parametri di fatturazione dell'archivio delle fascole " + tra(pathArchivio());
    const Caso casi[] = {
        {"not linked, Ignore", false, false, Answer::Ignore, {Revisione, Parametri}, {revisione, parametri}},
        {"not linked, Abort", false, false, Answer::Abort, {Revisione, Parametri}, {revisione, parametri}},
        {"linked, Ignore", true, false, Answer::Ignore, {Revisione, Parametri}, {revisione, parametri}},
        {"linked, Abort", true, false, Answer::Abort, {Revisione, Parametri}, {revisione, parametri}},
        {"accounting archive, Ignore", true, true, Answer::Ignore, {PathNameZolpa},
         {"l'archivio contabile " + tra(pathContabile())}},
        {"accounting archive, Abort", true, true, Answer::Abort, {PathNameZolpa},
         {"l'archivio contabile " + tra(pathContabile())}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RipristinaAmbiente();
        AmbienteLavoro().CartellaAvvio = cartella.path();
        configura(c.collegato);
        ScriptedMessages box;
        for (int i = 0; i < c.funzioni.size(); ++i) box.expectMessage(c.risposta, std::nullopt, Gestione);
        box.expectMessage(Answer::Ok, nonLetto(c.parti, c.collegato), TitoloAvvioIncompleto);
        {
            ArchivioBloccato blocco(c.contabile ? pathContabile() : pathArchivio(), 20000);
            DefinizioneValoriDefault();
        }
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(funzioni(box), c.funzioni);
        EXPECT_EQ(box.asked().back().icon, ui::Icon::Warning);
        EXPECT_FALSE(AvvioCompleto());
        EXPECT_EQ(AmbienteLavoro().CollegatoContabilita, c.collegato);
        ChiudiSessione();
    }
}

// Fascola.ini whose companies line is blank, or missing, says neither a companies list nor "NO":
// the set-up dialog is offered on the configuration in force, the link ticked and its companies
// list to be named; confirmed, the start goes on with what was completed; given up, the program
// ends, the file as it was.
TEST_F(AvvioIncompleto, ABlankCompaniesLineIsCompletedInTheSetUpDialog) {
    enum class Scelta { Collega, NonCollegare, Rinuncia };
    struct Caso {
        const char* nome;
        QStringList righe;
        Scelta scelta;
        QString ditteScritte;
    };
    const QString v = VersioneDelProgramma();
    const Caso casi[] = {
        {"blank, linked", {pathArchivio(), "", "NO", v}, Scelta::Collega, contab.pathDitte()},
        {"blanks, not linked", {pathArchivio(), "   ", "NO", v}, Scelta::NonCollegare, "NO"},
        {"missing, given up", {pathArchivio()}, Scelta::Rinuncia, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RipristinaAmbiente();
        AmbienteLavoro().CartellaAvvio = cartella.path();
        scriviIni(c.righe);
        const QByteArray prima = leggiIni();
        ScriptedMessages box;
        ModalHelper modal;
        box.expectMessage(Answer::Ok,
                          "Il file di configurazione " + tra(pathIni()) +
                              " non indica l'archivio delle ditte della contabilità a cui il programma è collegato, "
                              "né NO per un programma non collegato.\r\nCompletare la configurazione.",
                          "CONFIGURAZIONE DA COMPLETARE");
        modal.onNextModal([&](QWidget* w) {
            auto* dialogo = qobject_cast<FrmFascolaINI*>(w);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->TxtFascola->text(), pathArchivio());
            EXPECT_TRUE(dialogo->ChkZolpa->isChecked());
            EXPECT_TRUE(dialogo->FramZolpa->isEnabled());
            EXPECT_EQ(dialogo->TxtCasaZolpa->text(), "");
            switch (c.scelta) {
            case Scelta::Collega: QTest::keyClicks(dialogo->TxtCasaZolpa, contab.pathDitte()); break;
            case Scelta::NonCollegare: QTest::mouseClick(dialogo->ChkZolpa, Qt::LeftButton); break;
            case Scelta::Rinuncia: QTest::mouseClick(dialogo->CmdRinuncia, Qt::LeftButton); return;
            }
            QTest::mouseClick(dialogo->CmdConferma, Qt::LeftButton);
        });
        if (c.scelta == Scelta::Rinuncia) {
            box.expectMessage(Answer::Ok, "Non è possibile procedere senza inizializzazione");
            EXPECT_THROW(DefinizioneValoriDefault(), ProgrammaTerminato);
            EXPECT_EQ(leggiIni(), prima);
        } else {
            DefinizioneValoriDefault();
            EXPECT_EQ(leggiIni(), (pathArchivio() + "\r\n" + c.ditteScritte + "\r\nNO\r\n" + v + "\r\n").toLocal8Bit());
            EXPECT_TRUE(AvvioCompleto());
            EXPECT_EQ(AmbienteLavoro().CollegatoContabilita, c.scelta == Scelta::Collega);
        }
        EXPECT_EQ(box.pending(), 0);
        ChiudiSessione();
    }
}

// A companies list or an accounting archive that is empty or no database: the error box asks,
// saying that the file is empty when it is, and the start, not whole, names the file that could
// not be used; the office stays linked. Once the file is mended, a new start reads everything.
TEST_F(AvvioIncompleto, ADamagedCompaniesListOrAccountingArchiveIsNamedAndTheLinkStaysOn) {
    struct Caso {
        const char* nome;
        bool ditte;  // the companies list damaged, not the accounting archive
        QByteArray contenuto;
        QString errore;  // what the error box says of the file
        QString parte;
    };
    const QString nonDatabase = "Formato di database non riconosciuto";
    auto vuoto = [](const QString& file) {
        return "Formato di database non riconosciuto (il file " + tra(file) + " è vuoto)";
    };
    const Caso casi[] = {
        {"companies list empty", true, "", vuoto(contab.pathDitte()),
         "l'archivio delle ditte della contabilità " + tra(contab.pathDitte())},
        {"companies list no database", true, "non sono un archivio", nonDatabase,
         "l'archivio delle ditte della contabilità " + tra(contab.pathDitte())},
        {"accounting archive empty", false, "", vuoto(pathContabile()), "l'archivio contabile " + tra(pathContabile())},
        {"accounting archive no database", false, "non sono un archivio", nonDatabase,
         "l'archivio contabile " + tra(pathContabile())},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RipristinaAmbiente();
        AmbienteLavoro().CartellaAvvio = cartella.path();
        configura(true);
        const QString file = sys::LocalPath(c.ditte ? contab.pathDitte() : pathContabile());
        const QByteArray campione = contentOf(file);
        writeFile(file, c.contenuto);
        ScriptedMessages box;
        box.expectMessage(Answer::Ignore, std::nullopt, Gestione);
        box.expectMessage(Answer::Ok, nonLetto({c.parte}), TitoloAvvioIncompleto);

        DefinizioneValoriDefault();

        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(funzioni(box), QStringList{PathNameZolpa});
        EXPECT_TRUE(box.asked().front().text.startsWith("Si è verificato l'errore  3343\n" + c.errore))
            << box.asked().front().text.toStdString();
        EXPECT_FALSE(AvvioCompleto());
        EXPECT_TRUE(AmbienteLavoro().CollegatoContabilita);
        ChiudiSessione();

        // The file mended, the program started again reads everything, asking nothing.
        writeFile(file, campione);
        ScriptedMessages nulla;
        DefinizioneValoriDefault();
        EXPECT_TRUE(AvvioCompleto());
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, pathContabile());
        ChiudiSessione();
    }
}

// A first start on a Fascola.ini that cannot be read (a user without rights on it) or that is
// damaged (a NUL byte in the archive's line): whatever its error box is answered, the start ends
// there. It knows no archive: its message names the file, no archive is created from the bytes
// before the NUL, and no set-up dialog is offered as if the program had never been set up. Once
// the file can be read, a new start reads everything.
TEST_F(AvvioIncompleto, AFascolaIniNotReadEndsTheStartWhateverTheAnswerAndCreatesNothing) {
    struct Caso {
        const char* nome;
        bool danneggiato;  // a NUL byte in the first line, not a file without rights
        Answer risposta;
        QString errore;  // what the error box says of the file
    };
    const QString illeggibile = "Errore di accesso al percorso/file " + tra(pathIni());
    const QString danneggiato =
        "File danneggiato " + tra(pathIni()) + ": la riga 1 contiene caratteri che non sono testo";
    const Caso casi[] = {
        {"unreadable, Ignore", false, Answer::Ignore, illeggibile},
        {"unreadable, Abort", false, Answer::Abort, illeggibile},
        {"damaged, Ignore", true, Answer::Ignore, danneggiato},
        {"damaged, Abort", true, Answer::Abort, danneggiato},
    };
    const QString nonLetto =
        "La configurazione del programma non è stata letta per intero: non si è potuto leggere\n"
        "- il file di configurazione " + tra(pathIni()) + ".\n\n"
        "Senza il file di configurazione il programma non sa su quale archivio lavorare: non si possono "
        "consultare le fascole né emettere o annullare documenti. Quando il file si potrà leggere, avviare di "
        "nuovo il programma.";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RipristinaAmbiente();
        AmbienteLavoro().CartellaAvvio = cartella.path();
        configura(false);
        const QByteArray letto = leggiIni();
        // "…/fasc", NUL, "ole.mdb": what was read before the NUL named an archive to create.
        const qsizetype nul = letto.indexOf("fascole.mdb") + 4;
        const QByteArray guasto = letto.left(nul) + '\0' + letto.mid(nul);
        if (c.danneggiato) scriviIniGrezzo(guasto);
        const QStringList file = QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            std::optional<FileIlleggibile> senzaDiritti;
            if (!c.danneggiato) senzaDiritti.emplace(pathIni());
            ScriptedMessages box;
            ModalHelper nessunDialogo;  // a set-up or parameters dialog fails the test
            box.expectMessage(c.risposta, std::nullopt, Gestione);
            box.expectMessage(Answer::Ok, nonLetto, TitoloAvvioIncompleto);
            DefinizioneValoriDefault();
            EXPECT_EQ(box.pending(), 0);
            ASSERT_FALSE(box.asked().empty());
            EXPECT_TRUE(box.asked()[0].text.startsWith("Si è verificato l'errore  75\n" + c.errore))
                << box.asked()[0].text.toStdString();
            EXPECT_TRUE(SenzaArchivio());
            EXPECT_EQ(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), file);
        }
        EXPECT_EQ(leggiIni(), c.danneggiato ? guasto : letto);

        // The file mended, the program started again reads everything, asking nothing.
        scriviIniGrezzo(letto);
        RipristinaAmbiente();
        AmbienteLavoro().CartellaAvvio = cartella.path();
        ScriptedMessages nulla;
        DefinizioneValoriDefault();
        EXPECT_TRUE(AvvioCompleto());
        EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, pathArchivio());
        ChiudiSessione();
    }
}

}  // namespace

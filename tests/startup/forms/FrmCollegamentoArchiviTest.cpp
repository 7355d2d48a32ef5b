/*
 * Exercises the archive-linking dialog through its fixture. Each test opens the dialog on a
 * configuration in force: a case-file archive, an invoice folder, a companies list, a company and
 * a year. It then acts on the controls as a user would and checks what CONFERMA, RINUNCIA or
 * leaving a box does to four things: the ini file, the archive's company-and-year row, the working
 * environment and the archives the session works on. ScriptedMessages answers every message box
 * and file chooser in the order scripted, so an unexpected or missing question shows up in
 * `pending()` or `asked()`. ModalHelper dismisses the parameter form that a new archive opens. A
 * refused confirmation must leave the ini and the stored row as they were, keep the dialog open
 * and put the focus on the control at fault.
 */
#include "startup/forms/FrmCollegamentoArchivi.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "fixtures/AccountingFixture.h"
#include "fixtures/ArchivioBloccato.h"
#include "fixtures/CaseFileArchive.h"
#include "foundation/engine/AvvioCompleto.h"
#include "platform/db/Recordset.h"
#include "platform/ui/RefillCombo.h"
#include "startup/forms/DefinizioneValoriDefault.h"
#include "startup/forms/FrmParametriFattura.h"
#include "startup/forms/LinkingDialog.h"
#include "startup/engine/Versione.h"
#include "support/CartellaSolaLettura.h"
#include "support/Files.h"
#include "support/ModalHelper.h"
#include "support/RadiceCondivisioni.h"
#include "support/ScriptedMessages.h"

using ui::Answer;

namespace {

// Gathers a combo's items in index order so a whole list can be compared in one assertion; an
// empty combo gives an empty list.
QStringList elenco(const QComboBox& combo) {
    QStringList voci;
    for (int i = 0; i < combo.count(); ++i) voci << combo.itemText(i);
    return voci;
}

// The opening state shows each value twice, once as a read-only label and once in its editable
// control. The "existing" options are checked. The loop checks every control by object name,
// because the failed-check test identifies the focused control by these names.
TEST_F(LinkingDialog, OpensOnTheConfigurationInForce) {
    // A precondition of the fixture: the configuration in force must already be linked to
    // accounting, or the company and year labels would have nothing to show.
    ASSERT_TRUE(AmbienteLavoro().CollegatoContabilita);
    apri();
    FrmCollegamentoArchivi& f = *form;
    EXPECT_EQ(f.windowTitle(), "COLLEGAMENTO ARCHIVI");
    EXPECT_EQ(f.LblMacchina->text(), "PCTEST");
    EXPECT_EQ(f.LblFascole->text(), pathArchivio());
    EXPECT_EQ(f.LblImmagini->text(), fatture);
    EXPECT_EQ(f.LblContabilita->text(), contab.pathDitte());
    EXPECT_EQ(f.LblDitta->text(), "ROSSI");
    EXPECT_EQ(f.LblEsercizio->text(), "2004");
    EXPECT_TRUE(f.OptFascoleEsi->isChecked());
    EXPECT_FALSE(f.OptFascoleNuo->isChecked());
    EXPECT_TRUE(f.OptImmaginiEsi->isChecked());
    EXPECT_FALSE(f.OptImmaginiNuo->isChecked());
    EXPECT_EQ(f.TxtFascole->text(), pathArchivio());
    EXPECT_EQ(f.TxtImmagini->text(), fatture);
    EXPECT_EQ(f.TxtArchivioDitte->text(), contab.pathDitte());
    EXPECT_EQ(f.DbcDitta->currentText(), "ROSSI");
    EXPECT_EQ(f.CmbEsercizio->currentText(), "2004");
    for (const char* nome : {"LblMacchina", "LblFascole", "LblImmagini", "LblContabilita", "LblDitta", "LblEsercizio",
                             "OptFascoleEsi", "OptFascoleNuo", "TxtFascole", "CmdCercaFascole", "OptImmaginiEsi",
                             "OptImmaginiNuo", "TxtImmagini", "CmdCercaImmagini", "TxtArchivioDitte", "CmdCercaDitte",
                             "DbcDitta", "CmbEsercizio", "CmdConferma", "CmdRinuncia"})
        EXPECT_NE(f.findChild<QWidget*>(nome), nullptr) << nome;
}

TEST_F(LinkingDialog, ConfirmingUnchangedRewritesTheSameAndStartsUpAgain) {
    ScriptedMessages box;
    // The ini is read first and then deleted, so finding the same bytes afterwards proves CONFERMA
    // wrote it again rather than leaving it alone.
    const QByteArray ini = leggiIni();
    // Non-default invoice number and date are set so that their reset proves the start-up ran
    // again after confirming.
    ParametriFattura().NumeroDocumento = "15";
    ParametriFattura().DataFattura = "01/01/2000";
    QFile::remove(pathIni());
    apri();
    conferma();
    // Unchanged values pass every check without a single box or chooser.
    EXPECT_TRUE(box.asked().empty());
    EXPECT_EQ(leggiIni(), ini);
    EXPECT_EQ(dittaEsercizio(pathArchivio()), QStringList({"ROSSI", "2004"}));
    // The start-up has run again: what belongs to one invoice is reset.
    EXPECT_EQ(ParametriFattura().NumeroDocumento, "");
    // The invoice date falls back to today in dd/MM/yyyy form.
    EXPECT_EQ(ParametriFattura().DataFattura, QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, contab.pathArchivio("ROSSI", "2004"));
    // CONFERMA keeps the dialog open; only RINUNCIA closes it.
    EXPECT_TRUE(form->isVisible());
}

// A new user points the program at another office's archives through the choosers.
TEST_F(LinkingDialog, RelinkingToOtherArchivesCompanyAndYear) {
    // A second office is built under "altro": its own case-file archive with its own parameters,
    // an invoice folder, and a companies list with one company and two year archives.
    const QString altro = cartella.file("altro");
    QDir().mkpath(altro + "/fatture");
    const QString archivio2 = altro + "/fascole2.mdb";
    fixtures::CaseFileArchive(archivio2)
        .setParameters({{"ditta", "ROSSI"}, {"esercizio", "2004"}, {"registroiva", "W"}, {"dettagliofascola", false}});
    AccountingFixture contab2(altro);
    contab2.aggiungiDitta("VERDI", 3);
    contab2.creaArchivio("VERDI", "2006");
    contab2.creaArchivio("VERDI", "2007");

    ScriptedMessages box;
    // Before relinking, the session works on the archive in force and on the accounting archive of
    // the company and year in force; both sides are compared as canonical paths.
    EXPECT_EQ(fileDellaSessione(),
              std::make_pair(canonico(pathArchivio()), canonico(contab.pathArchivio("ROSSI", "2004"))));
    apri();
    FrmCollegamentoArchivi& f = *form;
    // Each chooser is scripted with the path it returns and the title it must show. The answers
    // are consumed in order, so the three clicks must follow the same sequence.
    box.expectFile(archivio2, "Scegliere l'archivio di lavoro a cui collegarsi");
    click(f.CmdCercaFascole);
    box.expectFile(altro + "/fatture/qualsiasi", "Scegliere la cartella di memorizzazione delle fatture");
    click(f.CmdCercaImmagini);
    box.expectFile(contab2.pathDitte(), "Selezionare il file ditte.mdb della contabilità Zolpa");
    click(f.CmdCercaDitte);
    // Choosing another companies list empties the company and the year, since the old ones need
    // not exist in the new list.
    EXPECT_EQ(f.DbcDitta->currentText(), "");
    EXPECT_EQ(f.CmbEsercizio->currentText(), "");
    // The companies combo is filled only on entering it, from the list named in the box.
    entra(f.DbcDitta);
    EXPECT_EQ(elenco(*f.DbcDitta), QStringList({"VERDI"}));
    f.DbcDitta->setCurrentIndex(0);
    // The years offered are those of the company just selected in the new list.
    entra(f.CmbEsercizio);
    EXPECT_EQ(elenco(*f.CmbEsercizio), QStringList({"2006", "2007"}));
    f.CmbEsercizio->setCurrentIndex(0);
    conferma();
    // Every scripted answer was used and no message was shown during the whole relink.
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(box.messageTexts(), QStringList());

    // The ini holds four CRLF-ended lines in local 8-bit encoding: archive, companies list,
    // invoice folder and program version. The folder keeps the trailing slash the chooser gave it.
    EXPECT_EQ(leggiIni(), (archivio2 + "\r\n" + contab2.pathDitte() + "\r\n" + altro + "/fatture/\r\n" +
                           VersioneDelProgramma() + "\r\n")
                              .toLocal8Bit());
    EXPECT_EQ(dittaEsercizio(archivio2), QStringList({"VERDI", "2006"}));
    // The company and year are stored in the row of the archive chosen; the row of the old archive
    // is left as it was.
    EXPECT_EQ(dittaEsercizio(pathArchivio()), QStringList({"ROSSI", "2004"}));

    const AmbienteLavoroRec& a = AmbienteLavoro();
    EXPECT_EQ(a.PathArchivioFascole, archivio2);
    EXPECT_EQ(a.PathArchivioDitte, contab2.pathDitte());
    EXPECT_EQ(a.CartellaFatture, altro + "/fatture/");
    EXPECT_TRUE(a.CollegatoContabilita);
    EXPECT_EQ(a.PathArchivioContabile, contab2.pathArchivio("VERDI", "2006"));
    // The rest of the parameters come from the other archive's row.
    EXPECT_EQ(ParametriFattura().Ditta, "VERDI");
    EXPECT_EQ(ParametriFattura().Esercizio, "2006");
    EXPECT_EQ(ParametriFattura().RegistroIva, "W");
    EXPECT_FALSE(ParametriFattura().DettaglioFascola);
    // The program now works on the other archives.
    EXPECT_EQ(fileDellaSessione(),
              std::make_pair(canonico(archivio2), canonico(contab2.pathArchivio("VERDI", "2006"))));
}

// Two paths that do not exist yet, the folder two levels deep, are given with the "new" options.
TEST_F(LinkingDialog, ANewArchiveAndANewFolderAreCreatedAndTheParametersAskedFor) {
    const QString nuovo = cartella.file("nuovo.mdb");
    const QString nuovaCartella = cartella.file("fatture2/anno");
    ScriptedMessages box;
    ModalHelper modale;
    apri();
    // Picking "new" empties the box, so the path has to be typed afresh.
    click(form->OptFascoleNuo);
    EXPECT_EQ(form->TxtFascole->text(), "");
    scrivi(form->TxtFascole, nuovo);
    click(form->OptImmaginiNuo);
    EXPECT_EQ(form->TxtImmagini->text(), "");
    scrivi(form->TxtImmagini, nuovaCartella);

    // Creating an archive first shows the parameters message and then opens FrmParametriFattura
    // modally. The handler records the form's type and rejects it, so the link must still complete
    // when that form is dismissed.
    box.expectMessage(Answer::Ok, std::nullopt, "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE");
    bool parametri = false;
    modale.onNextModal([&](QWidget* w) {
        parametri = qobject_cast<FrmParametriFattura*>(w) != nullptr;
        qobject_cast<QDialog*>(w)->reject();
    });
    conferma();
    EXPECT_TRUE(parametri);
    // The whole missing chain of folders was created, not just the last level.
    EXPECT_TRUE(QFileInfo(nuovaCartella).isDir());
    auto db = db::Database::open(nuovo.toStdString());
    EXPECT_TRUE(db->tableExists("AmbienteFascola"));
    // The new archive has the table but no row in it yet.
    EXPECT_EQ(db->scalar("select count(*) from AmbienteFascola").toInt(), 0);
    // The invoice folder is stored exactly as typed, here without a trailing slash.
    EXPECT_EQ(leggiIni(), (nuovo + "\r\n" + contab.pathDitte() + "\r\n" + nuovaCartella + "\r\n" +
                           VersioneDelProgramma() + "\r\n")
                              .toLocal8Bit());
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, nuovo);
}

// An empty file under the archive's name (what a creation stopped between reserving the name and
// renaming the archive onto it leaves, where names are taken by a reservation) is no archive:
// associated as an existing archive it is refused as one that does not exist, and a new archive
// is made in its place.
TEST_F(LinkingDialog, AnEmptyFileUnderTheArchivesNameIsNoArchiveAndANewOneTakesItsPlace) {
    // An empty file stands in the place of the archive name before either pass.
    const QString vuoto = cartella.file("nuovo.mdb");
    writeFile(vuoto, "");
    const QByteArray ini = leggiIni();
    ScriptedMessages box;
    apri();
    form->TxtFascole->setText(vuoto);
    // First pass, with the "existing" option: the empty file is refused as a missing archive and
    // the ini stays untouched.
    box.expectMessage(Answer::Ok, "Si è indicata una associazione ad un archivio inesistente", "Associazione archivi");
    conferma();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(leggiIni(), ini);

    // Second pass, with the "new" option: the empty file does not count as an archive that already
    // exists, and a real archive replaces it.
    apri();
    click(form->OptFascoleNuo);
    scrivi(form->TxtFascole, vuoto);
    box.expectMessage(Answer::Ok, std::nullopt, "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE");
    ModalHelper modale;
    modale.onNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    conferma();
    EXPECT_EQ(box.pending(), 0);
    // The Revisione table of the archive made in its place holds the revision a new archive is
    // stamped with.
    EXPECT_EQ(db::Database::open(vuoto.toStdString())->scalar("SELECT revisione FROM Revisione").toText(), "030104");
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, vuoto);
}

// A new archive's folder is treated as the invoice folder is: a missing one is offered for
// creation; not wanted, nothing is saved; made, the archive is created in it and linked.
TEST_F(LinkingDialog, ANewArchiveInAMissingFolderIsCreatedOnlyOnceTheUserHasTheFolderMade) {
    const QString a = "Associazione archivi";
    // The archive's folder is two levels below the test folder and neither level exists.
    const QString cartellaNuova = cartella.file("nuove/2026");
    const QString nuovo = cartellaNuova + "/fascole.mdb";
    const QString domanda =
        "La cartella \"" + cartellaNuova + "\" dell'archivio delle fascole non esiste. Si vuole crearla?";
    const QByteArray ini = leggiIni();
    ScriptedMessages box;
    ModalHelper modale;
    apri();
    click(form->OptFascoleNuo);
    scrivi(form->TxtFascole, nuovo);
    // Answering No creates nothing. The focus returns to the archive box, and the ini and the
    // environment keep the configuration in force.
    box.expectMessage(Answer::No, domanda, a);
    conferma();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->TxtFascole);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(leggiIni(), ini);
    // Not even the first missing level was made.
    EXPECT_FALSE(QFileInfo::exists(cartella.file("nuove")));
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, pathArchivio());

    // The same CONFERMA answered Yes makes the folder and then the archive. The parameters message
    // and form follow, and the form is rejected.
    box.expectMessage(Answer::Yes, domanda, a);
    box.expectMessage(Answer::Ok, std::nullopt, "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE");
    modale.onNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    conferma();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(db::Database::open(nuovo.toStdString())->tableExists("AmbienteFascola"));
    EXPECT_EQ(leggiIni(), (nuovo + "\r\n" + contab.pathDitte() + "\r\n" + fatture + "\r\n" +
                           VersioneDelProgramma() + "\r\n")
                              .toLocal8Bit());
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, nuovo);
}

// An archive that could be neither opened nor created is refused with the reason before
// anything is saved: the focus on the archive box, the configuration in force kept.
TEST_F(LinkingDialog, AnArchiveThatCanBeNeitherOpenedNorCreatedIsRefusedAndNothingSaved) {
    const QString a = "Associazione archivi";
    const QString unFile = cartella.file("un_file");
    writeFile(unFile, "testo");
    const QString testo = cartella.file("note.mdb");
    writeFile(testo, "non sono un archivio");
    const QString solaLettura = cartella.file("sola_lettura");
    QDir().mkpath(solaLettura);
    // Each case gives the option to use, the archive path and the reason expected after the common
    // refusal text. `cartellaSolaLettura` marks the case that needs the folder made read-only.
    struct Caso {
        bool nuovo;
        QString archivio;
        QString motivo;
        bool cartellaSolaLettura = false;
    };
    // The three reasons: a parent path that is a file, a folder that cannot be written, and an
    // existing file that is not a case-file archive.
    const Caso casi[] = {
        {true, unFile + "/sotto/fascole.mdb", "\"" + unFile + "\" è un file, non una cartella"},
        {true, solaLettura + "/fascole.mdb", "nella cartella \"" + solaLettura + "\" non si può scrivere", true},
        {false, testo, "il file non è un archivio delle fascole"},
    };
    const QByteArray ini = leggiIni();
    ScriptedMessages box;
    for (const Caso& c : casi) {
        // The guard is made only for the read-only case and lives only for that iteration, ending
        // with it.
        std::optional<CartellaSolaLettura> guardia;
        if (c.cartellaSolaLettura) guardia.emplace(solaLettura);
        apri();
        (c.nuovo ? form->OptFascoleNuo : form->OptFascoleEsi)->setChecked(true);
        form->TxtFascole->setText(c.archivio);
        box.expectMessage(Answer::Ok, "L'archivio delle fascole \"" + c.archivio + "\" non si può usare: " + c.motivo,
                          a);
        conferma();
        EXPECT_EQ(box.pending(), 0) << c.archivio.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), form->TxtFascole) << c.archivio.toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(leggiIni(), ini) << c.archivio.toStdString();
        EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, pathArchivio());
    }
    EXPECT_EQ(dittaEsercizio(pathArchivio()), QStringList({"ROSSI", "2004"}));
    // No partial archive or leftover file was left in the read-only folder.
    EXPECT_TRUE(QDir(solaLettura).isEmpty());
}

// Enter typed in a box presses no button: no chooser opens (the scripted service would fail on
// one), nothing is saved and the dialog stays open. The companies list is left last: leaving
// it empties the company and the year.
TEST_F(LinkingDialog, EnterInABoxOpensNoChooserAndSavesNothing) {
    ScriptedMessages box;
    const QByteArray ini = leggiIni();
    apri();
    // Each field is entered and Return is sent to whatever holds the focus, which for a combo is
    // its inner line edit.
    for (QWidget* campo : std::initializer_list<QWidget*>{form->TxtFascole, form->TxtImmagini, form->DbcDitta,
                                                          form->CmbEsercizio, form->TxtArchivioDitte}) {
        entra(campo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // No box or chooser was asked for, so no scripted answer was needed.
    EXPECT_TRUE(box.asked().empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(leggiIni(), ini);
    EXPECT_EQ(dittaEsercizio(pathArchivio()), QStringList({"ROSSI", "2004"}));
}

TEST_F(LinkingDialog, EachFailedCheckShowsItsMessageAndSavesNothing) {
    // `prepara` spoils one value of the configuration in force, so only the check for that value
    // fails. `risposta` is the answer to the box, Ok unless the box offers a choice.
    struct Caso {
        std::function<void(FrmCollegamentoArchivi&)> prepara;
        QString messaggio;
        QString titolo;
        const char* fuoco;  // the control that gets the focus; CmdConferma when it stays
        Answer risposta = Answer::Ok;
    };
    // Two titles that differ only in one capital letter are both shown by the dialog, so both are
    // checked.
    const QString A = "Associazione Archivi";
    const QString a = "Associazione archivi";
    const QString esistente = cartella.file("esiste");
    QDir().mkpath(esistente);  // an empty folder is a folder that exists
    // Each case follows the check it triggers: archive, invoice folder, companies list, company,
    // year.
    const Caso casi[] = {
        {[](auto& f) { f.TxtFascole->setText(""); }, "Definire l'archivio delle fascole", A, "TxtFascole"},
        {[](auto& f) { f.TxtFascole->setText("fascole.MDB"); }, "Il programma deve essere associato a un data base", A,
         "TxtFascole"},
        {[&](auto& f) { f.TxtFascole->setText(cartella.file("manca.mdb")); },
         "Si è indicata una associazione ad un archivio inesistente", a, "TxtFascole"},
        {[&](auto& f) {
             f.OptFascoleNuo->setChecked(true);
             f.TxtFascole->setText(pathArchivio());
         },
         "L'archivio indicato già esiste", a, "TxtFascole"},
        {[](auto& f) { f.TxtImmagini->setText(""); }, "Si deve indicare la cartella di memorizzazione delle immagini",
         a, "TxtImmagini"},
        // A missing folder is offered for creation: not wanted, nothing is saved.
        {[&](auto& f) { f.TxtImmagini->setText(cartella.file("manca/")); },
         "Si è indicata una associazione ad una cartella inesistente (\"" + cartella.file("manca/") +
             "\"). Si vuole crearla?",
         a, "TxtImmagini",
         Answer::No},
        {[&](auto& f) {
             f.OptImmaginiNuo->setChecked(true);
             f.TxtImmagini->setText(esistente);
         },
         "La cartella indicata già esiste", a, "TxtImmagini"},
        {[](auto& f) { f.TxtArchivioDitte->setText(""); },
         "Si deve indicare l'archivio ditte.mdb a cui associare le fascole", a, "TxtArchivioDitte"},
        // Not linked: this dialog always links a companies list.
        {[](auto& f) { f.TxtArchivioDitte->setText("NO"); }, "L'archivio Ditte.mdb deve essere un data base", A,
         "TxtArchivioDitte"},
        {[&](auto& f) { f.TxtArchivioDitte->setText(cartella.file("manca/ditte.mdb")); },
         "E' stato associato un archivio ditte inesistente", a, "TxtArchivioDitte"},
        {[](auto& f) { f.DbcDitta->setEditText(""); }, "Indicare la ditta a cui associare le fascole", a, "DbcDitta"},
        {[](auto& f) { f.CmbEsercizio->setEditText(""); }, "Indicare l'esercizio contabile a cui associare le fascole",
         a, "CmdConferma"},
    };
    const QByteArray ini = leggiIni();
    ScriptedMessages box;
    for (const Caso& c : casi) {
        // The dialog is reopened for every case, so each starts from the configuration in force.
        apri();
        c.prepara(*form);
        box.expectMessage(c.risposta, c.messaggio, c.titolo);
        conferma();
        EXPECT_EQ(box.pending(), 0) << c.messaggio.toStdString();
        // Some check must have placed the focus somewhere, or the comparison below would
        // dereference null.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        const QWidget* fuoco = QApplication::focusWidget();
        if (fuoco->objectName().isEmpty()) fuoco = fuoco->parentWidget();  // a combo's line edit
        EXPECT_EQ(fuoco->objectName(), c.fuoco) << c.messaggio.toStdString();
        EXPECT_EQ(leggiIni(), ini);
        EXPECT_EQ(dittaEsercizio(pathArchivio()), QStringList({"ROSSI", "2004"}));
        EXPECT_TRUE(form->isVisible());
    }
    // The No answer to the creation offer left no folder behind.
    EXPECT_FALSE(QFileInfo::exists(cartella.file("manca")));
}

// An invoice folder that cannot be created is refused before anything is saved, with either
// choice; a missing one the user wants is created, a relative one in the working folder.
TEST_F(LinkingDialog, AnInvoiceFolderThatCannotBeCreatedIsRefusedAndAMissingOneIsOffered) {
    const QString a = "Associazione archivi";
    const QString unFile = cartella.file("un_file");
    // An empty file is made; a folder beneath it can never be created.
    QFile(unFile).open(QIODevice::WriteOnly);
    const QString impossibile = unFile + "/fatture";
    const QString rifiuto =
        "Non è possibile creare la cartella delle fatture \"" + impossibile +
        "\": indicare una cartella esistente o che si possa creare";
    const QByteArray ini = leggiIni();
    ScriptedMessages box;

    apri();
    form->TxtImmagini->setText(impossibile);
    // With "existing", the missing folder is offered for creation. Answering Yes leads to the
    // creation failing, which is refused with a second box. The two messages are scripted in
    // order.
    box.expectMessage(Answer::Yes,
                      "Si è indicata una associazione ad una cartella inesistente (\"" + impossibile +
                          "\"). Si vuole crearla?",
                      a)
        .expectMessage(Answer::Ok, rifiuto, a);
    conferma();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->TxtImmagini);

    // With "new", no offer is made: the folder that cannot be created is refused at once.
    apri();
    form->OptImmaginiNuo->setChecked(true);
    form->TxtImmagini->setText(impossibile);
    box.expectMessage(Answer::Ok, rifiuto, a);
    conferma();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->TxtImmagini);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(leggiIni(), ini);

    // A relative folder is created under the program's start folder and stored as typed, without
    // being made absolute.
    apri();
    form->TxtImmagini->setText("copie");
    box.expectMessage(Answer::Yes,
                      "Si è indicata una associazione ad una cartella inesistente (\"copie\"). Si vuole crearla?", a);
    conferma();
    EXPECT_EQ(box.pending(), 0);
    EXPECT_TRUE(QFileInfo(QDir(AmbienteLavoro().CartellaAvvio).filePath("copie")).isDir());
    EXPECT_EQ(AmbienteLavoro().CartellaFatture, "copie");
}

// A network path naming this computer, exactly as the dialog shows its name, becomes the local
// path after the share: `\\PCTEST\srv\Dati\fascole.mdb` becomes `/srv/Dati/fascole.mdb`. Other
// computers, a name in different case and a longer name sharing the prefix are kept as typed, as
// is a path that is already local.
TEST_F(LinkingDialog, APathNamingThisComputerBecomesItsOwnPathOnLeavingTheBox) {
    apri();
    struct Caso {
        QString digitato;
        QString dopo;
    };
    const Caso casi[] = {
        {"\\\\PCTEST\\srv\\Dati\\fascole.mdb", "/srv/Dati/fascole.mdb"},
        {"\\\\ALTRO\\C\\Dati\\fascole.mdb", "\\\\ALTRO\\C\\Dati\\fascole.mdb"},
        {"\\\\pctest\\C\\Dati\\fascole.mdb", "\\\\pctest\\C\\Dati\\fascole.mdb"},
        {"\\\\PCTESTBIS\\C\\Dati\\fascole.mdb", "\\\\PCTESTBIS\\C\\Dati\\fascole.mdb"},
        {"/srv/Dati/fascole.mdb", "/srv/Dati/fascole.mdb"},
    };
    for (QLineEdit* box : {form->TxtFascole, form->TxtImmagini, form->TxtArchivioDitte}) {
        for (const Caso& c : casi) {
            scrivi(box, c.digitato);
            // Moving the focus to RINUNCIA leaves the box without pressing anything, which is what
            // triggers the conversion.
            entra(form->CmdRinuncia);
            EXPECT_EQ(box->text(), c.dopo) << box->objectName().toStdString() << " " << c.digitato.toStdString();
        }
    }
}

// Entering and leaving a companies box that held a path empties the company and the year, even
// with the path unchanged.
TEST_F(LinkingDialog, LeavingACompaniesListThatHeldAPathAsksForCompanyAndYearAgain) {
    apri();
    entra(form->TxtArchivioDitte);
    entra(form->TxtFascole);
    EXPECT_EQ(form->DbcDitta->currentText(), "");
    EXPECT_EQ(form->CmbEsercizio->currentText(), "");

    // A box that was empty when entered leaves them as they are.
    form->TxtArchivioDitte->clear();
    form->DbcDitta->setEditText("ROSSI");
    form->CmbEsercizio->setEditText("2004");
    scrivi(form->TxtArchivioDitte, contab.pathDitte());
    entra(form->TxtFascole);
    EXPECT_EQ(form->DbcDitta->currentText(), "ROSSI");
    EXPECT_EQ(form->CmbEsercizio->currentText(), "2004");
}

TEST_F(LinkingDialog, TheCompanyListComesFromTheCompaniesListInTheBox) {
    apri();
    // The companies combo is filled on entry and keeps the company in force selected.
    entra(form->DbcDitta);
    EXPECT_EQ(elenco(*form->DbcDitta), QStringList({"BIANCHI", "ROSSI"}));
    EXPECT_EQ(form->DbcDitta->currentText(), "ROSSI");
}

TEST_F(LinkingDialog, TheYearListHoldsTheCompanysYearsOnce) {
    // Year archives are named by the company number padded to five digits, then an underscore and
    // the year. A file whose suffix is not a year contributes nothing.
    const QString rossi = cartella.file("ROSSI/");
    for (const char* nome : {"00007_2003.mdb", "00007_filc.mdb"}) QFile(rossi + nome).open(QIODevice::WriteOnly);
    apri();
    // Entering twice must not repeat the years. Leaving the combo empties its items but keeps its
    // current text.
    for (int volta = 0; volta < 2; ++volta) {
        entra(form->CmbEsercizio);
        EXPECT_EQ(elenco(*form->CmbEsercizio), QStringList({"2003", "2004"}));
        entra(form->TxtFascole);
        EXPECT_EQ(form->CmbEsercizio->count(), 0);
        EXPECT_EQ(form->CmbEsercizio->currentText(), "2004");
    }
    // Changing the company changes the years offered on the next entry.
    form->DbcDitta->setEditText("BIANCHI");
    entra(form->CmbEsercizio);
    EXPECT_EQ(elenco(*form->CmbEsercizio), QStringList({"2005"}));
}

TEST_F(LinkingDialog, TheYearListNeedsAKnownCompany) {
    ScriptedMessages box;
    apri();
    const std::pair<QString, QString> casi[] = {
        {"", "Si deve prima definire la ditta su cui lavorare"},
        {"VERDI", "L'acronimo dato non corrisponde a una ditta definita"},
    };
    // An empty company and an unknown one are each refused with their own message. No years are
    // loaded, and the focus returns to the company combo or its inner line edit.
    for (const auto& [ditta, messaggio] : casi) {
        form->DbcDitta->setEditText(ditta);
        box.expectMessage(Answer::Ok, messaggio, "Associazione a nuova ditta");
        entra(form->CmbEsercizio);
        EXPECT_EQ(box.pending(), 0);
        EXPECT_EQ(form->CmbEsercizio->count(), 0);
        EXPECT_TRUE(form->DbcDitta->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == form->DbcDitta);
        // Leaving the year combo between cases makes the next entry load it again.
        entra(form->TxtFascole);
    }
}

// A companies list on another computer: the company folder is reached through that
// computer's share named after the drive letter of `Dove`.
TEST_F(LinkingDialog, TheYearsOfACompaniesListOnAnotherComputer) {
    // RadiceCondivisioni maps network shares under `radice`, so `\\SERVER\C\...` is found at
    // `radice/SERVER/C/...`.
    const QString radice = cartella.file("rete");
    RadiceCondivisioni montaggio(radice);
    const QString contabilita = radice + "/SERVER/C/CONTAB";
    QDir().mkpath(contabilita);
    {
        AccountingFixture remoto(contabilita);
        // The company is recorded with a `C:` location. The drive letter C selects the share C on
        // the list's computer, where the year files are placed.
        remoto.aggiungiDitta("NERI", 5, "C:\\CONTAB\\");
        QDir().mkpath(contabilita + "/NERI");
        for (const char* nome : {"00005_2008.mdb", "00005_2009.mdb"})
            QFile(contabilita + "/NERI/" + nome).open(QIODevice::WriteOnly);
    }
    apri();
    form->TxtArchivioDitte->setText("\\\\SERVER\\C\\CONTAB\\ditte.mdb");
    form->DbcDitta->setEditText("NERI");
    entra(form->CmbEsercizio);
    EXPECT_EQ(elenco(*form->CmbEsercizio), QStringList({"2008", "2009"}));
}

TEST_F(LinkingDialog, ChoosingAnOptionEmptiesItsBox) {
    apri();
    const std::pair<QRadioButton*, QLineEdit*> casi[] = {
        {form->OptFascoleNuo, form->TxtFascole},
        {form->OptFascoleEsi, form->TxtFascole},
        {form->OptImmaginiNuo, form->TxtImmagini},
        {form->OptImmaginiEsi, form->TxtImmagini},
    };
    // Clicking each option empties its box. The "existing" options come last, so both "new"
    // options end unchecked.
    for (const auto& [opzione, box] : casi) {
        box->setText("qualcosa");
        click(opzione);
        EXPECT_TRUE(opzione->isChecked());
        EXPECT_EQ(box->text(), "") << opzione->objectName().toStdString();
    }
    EXPECT_FALSE(form->OptFascoleNuo->isChecked());
    EXPECT_FALSE(form->OptImmaginiNuo->isChecked());
}

TEST_F(LinkingDialog, ACancelledChooserLeavesTheBoxAsItWas) {
    ScriptedMessages box;
    apri();
    // Each chooser is cancelled, answered with no file.
    box.expectFile(std::nullopt, "Scegliere l'archivio di lavoro a cui collegarsi");
    click(form->CmdCercaFascole);
    box.expectFile(std::nullopt, "Scegliere la cartella di memorizzazione delle fatture");
    click(form->CmdCercaImmagini);
    box.expectFile(std::nullopt, "Selezionare il file ditte.mdb della contabilità Zolpa");
    click(form->CmdCercaDitte);
    EXPECT_EQ(form->TxtFascole->text(), pathArchivio());
    EXPECT_EQ(form->TxtImmagini->text(), fatture);
    EXPECT_EQ(form->TxtArchivioDitte->text(), contab.pathDitte());

    // The recorded requests hold the chooser settings: filter and default extension for the
    // archive, and an open chooser for the archive but a save chooser for the folder.
    const auto& chiesto = box.asked();
    ASSERT_EQ(chiesto.size(), 3u);
    EXPECT_EQ(chiesto[0].file.filter, "Archivi (*.mdb) |*.mdb|");
    EXPECT_EQ(chiesto[0].file.defaultExtension, ".mdb");
    EXPECT_FALSE(chiesto[0].file.save);
    EXPECT_TRUE(chiesto[1].file.save);
    EXPECT_EQ(chiesto[1].file.filterIndex, 0);
    EXPECT_EQ(chiesto[2].file.filter, "(*.mdb) |*.mdb|");
}

// Another program holds the case-file archive when CONFERMA comes to store the company and the
// year: the error box, answered Ignore as Abort, ends the confirmation there, told once. The
// row is not written, the company and year in force stay, and the start is not run again.
TEST_F(LinkingDialog, AnArchiveHeldElsewhereEndsTheConfirmationToldOnce) {
    // Ignore and Abort are both tried and must end the same way.
    for (const Answer risposta : {Answer::Ignore, Answer::Abort}) {
        SCOPED_TRACE(risposta == Answer::Ignore ? "Ignore" : "Abort");
        apri();
        form->DbcDitta->setEditText("BIANCHI");
        form->CmbEsercizio->setEditText("2005");
        ScriptedMessages box;
        box.expectMessage(risposta, std::nullopt, "GESTIONE DEGLI ERRORI");
        {
            // The archive in force is held by another program while CONFERMA runs; the hold ends
            // with the block.
            ArchivioBloccato blocco(pathArchivio(), 20000);
            conferma();
        }
        EXPECT_EQ(box.pending(), 0);
        ASSERT_EQ(box.asked().size(), 1u);
        // The box carries the error number and the function label, spelled as the dialog writes
        // it.
        EXPECT_TRUE(box.asked()[0].text.contains("3218"));
        EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di conferma Collegamanto ad archivi"));
        EXPECT_EQ(dittaEsercizio(pathArchivio()), QStringList({"ROSSI", "2004"}));
        EXPECT_EQ(ParametriFattura().Ditta, "ROSSI");
        EXPECT_EQ(ParametriFattura().Esercizio, "2004");
        // The start-up state stays complete; nothing was torn down.
        EXPECT_TRUE(AvvioCompleto());
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, contab.pathArchivio("ROSSI", "2004"));
    }
}

// Another case-file archive, or another companies list, with another company and year, while
// another program holds the archive whose row is to store them past the silent wait: the error
// box, answered Ignore as Abort, is all that is said, and nothing changes. Fascola.ini, the paths,
// the company and the year in force and the session's archives stay as they were, and the
// office goes on issuing on them. The archive let go, the same CONFERMA puts the whole new
// configuration in force.
TEST_F(LinkingDialog, ANewLinkWhoseArchiveIsHeldElsewhereChangesNothing) {
    const QString altro = cartella.file("altro");
    QDir().mkpath(altro);
    const QString archivio2 = altro + "/fascole2.mdb";
    // The second archive begins with the same company and year as the archive in force, so any row
    // written would show.
    fixtures::CaseFileArchive(archivio2)
        .setParameters({{"ditta", "ROSSI"}, {"esercizio", "2004"}, {"registroiva", "V"}});
    AccountingFixture contab2(altro);
    contab2.aggiungiDitta("VERDI", 3);
    contab2.creaArchivio("VERDI", "2006");
    struct Caso {
        const char* nome;
        QString archivio;  // the archive chosen, whose row is held
        QString ditte;
        QString ditta;
        QString esercizio;
        QString contabile;  // the accounting archive of the new link
    };
    // The first case holds another archive with the companies list kept. The second holds the
    // archive in force with another companies list.
    const Caso casi[] = {
        {"another case-file archive", archivio2, contab.pathDitte(), "BIANCHI", "2005",
         contab.pathArchivio("BIANCHI", "2005")},
        {"another companies list", pathArchivio(), contab2.pathDitte(), "VERDI", "2006",
         contab2.pathArchivio("VERDI", "2006")},
    };
    // The ini and the session's archives are captured once; every failed attempt must leave both
    // as captured.
    const QByteArray ini = leggiIni();
    const auto sessione = fileDellaSessione();
    for (const Caso& c : casi) {
        for (const Answer risposta : {Answer::Abort, Answer::Ignore}) {
            SCOPED_TRACE(std::string(c.nome) + (risposta == Answer::Abort ? ", Abort" : ", Ignore"));
            apri();
            form->TxtFascole->setText(c.archivio);
            form->TxtArchivioDitte->setText(c.ditte);
            form->DbcDitta->setEditText(c.ditta);
            form->CmbEsercizio->setEditText(c.esercizio);
            ScriptedMessages box;
            box.expectMessage(risposta, std::nullopt, "GESTIONE DEGLI ERRORI");
            {
                // The hold is on the chosen archive, the one whose row would store the new company
                // and year.
                ArchivioBloccato blocco(c.archivio, 20000);
                conferma();
            }
            EXPECT_EQ(box.pending(), 0);
            ASSERT_EQ(box.asked().size(), 1u);
            EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di conferma Collegamanto ad archivi"));
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(leggiIni(), ini);
            const AmbienteLavoroRec& a = AmbienteLavoro();
            EXPECT_EQ(a.PathArchivioFascole, pathArchivio());
            EXPECT_EQ(a.PathArchivioDitte, contab.pathDitte());
            EXPECT_EQ(a.CartellaFatture, fatture);
            EXPECT_EQ(a.PathArchivioContabile, contab.pathArchivio("ROSSI", "2004"));
            EXPECT_EQ(ParametriFattura().Ditta, "ROSSI");
            EXPECT_EQ(ParametriFattura().Esercizio, "2004");
            EXPECT_TRUE(AvvioCompleto());
            EXPECT_EQ(fileDellaSessione(), sessione);
            // The held archive's row keeps the company and year it started with.
            EXPECT_EQ(dittaEsercizio(c.archivio), QStringList({"ROSSI", "2004"}));
        }

        // Nothing held: the new configuration in force whole, and Fascola.ini naming it.
        conferma();
        EXPECT_EQ(leggiIni(), (c.archivio + "\r\n" + c.ditte + "\r\n" + fatture + "\r\n" + VersioneDelProgramma() +
                               "\r\n")
                                  .toLocal8Bit());
        EXPECT_EQ(dittaEsercizio(c.archivio), QStringList({c.ditta, c.esercizio}));
        EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, c.archivio);
        EXPECT_EQ(AmbienteLavoro().PathArchivioDitte, c.ditte);
        EXPECT_EQ(AmbienteLavoro().PathArchivioContabile, c.contabile);
        EXPECT_EQ(ParametriFattura().Ditta, c.ditta);
        EXPECT_EQ(ParametriFattura().Esercizio, c.esercizio);
        EXPECT_TRUE(AvvioCompleto());
        EXPECT_EQ(fileDellaSessione(), std::make_pair(canonico(c.archivio), canonico(c.contabile)));

        // Back to the configuration the test started from.
        scriviIni({pathArchivio(), contab.pathDitte(), fatture, VersioneDelProgramma()});
        // The row of the archive in force is reset by SQL. The default values are then defined
        // again, so the session returns to the starting archives before the next case.
        db::Database::open(pathArchivio().toStdString())
            ->execute("UPDATE AmbienteFascola SET ditta = 'ROSSI', esercizio = '2004'");
        DefinizioneValoriDefault();
        ASSERT_EQ(fileDellaSessione(), sessione);
    }
}

// RINUNCIA closes the dialog as rejected and stores nothing. The invoice number survives because
// the start-up does not run again, and no box is shown.
TEST_F(LinkingDialog, RinunciaClosesWithoutSaving) {
    ScriptedMessages box;
    const QByteArray ini = leggiIni();
    ParametriFattura().NumeroDocumento = "15";
    apri();
    scrivi(form->TxtFascole, cartella.file("altro.mdb"));
    form->DbcDitta->setEditText("BIANCHI");
    click(form->CmdRinuncia);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(leggiIni(), ini);
    EXPECT_EQ(AmbienteLavoro().PathArchivioFascole, pathArchivio());
    EXPECT_EQ(ParametriFattura().Ditta, "ROSSI");
    EXPECT_EQ(ParametriFattura().NumeroDocumento, "15");
    EXPECT_TRUE(box.asked().empty());
}

}  // namespace

#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class RefillCombo;
}

// "COLLEGAMENTO ARCHIVI": points the program at another case-file archive (existing or new),
// another invoice folder (existing or new) and another companies list with the company and
// year to link. Opens on the configuration in force. CONFERMA checks the entries, creates what
// was asked to be new, stores the company and year in the AmbienteFascola row of the archive
// chosen together with Fascola.ini rewritten (MemorizzaCollegamento), and only then puts the
// paths, the company and the year in force together and runs the start-up again; the dialog
// stays open. A step that fails is told once, by the error handler, and leaves the program on
// the configuration in force and Fascola.ini as it was (a new folder or archive already made
// stays, empty, to be chosen as an existing one). RINUNCIA closes it without saving.
class FrmCollegamentoArchivi : public QDialog {
    Q_OBJECT
public:
    explicit FrmCollegamentoArchivi(QWidget* parent = nullptr);

    // The configuration in force.
    QLabel* LblMacchina;
    QLabel* LblFascole;
    QLabel* LblImmagini;
    QLabel* LblContabilita;
    QLabel* LblDitta;
    QLabel* LblEsercizio;

    QRadioButton* OptFascoleEsi;
    QRadioButton* OptFascoleNuo;
    QLineEdit* TxtFascole;
    QPushButton* CmdCercaFascole;

    QRadioButton* OptImmaginiEsi;
    QRadioButton* OptImmaginiNuo;
    QLineEdit* TxtImmagini;
    QPushButton* CmdCercaImmagini;

    QLineEdit* TxtArchivioDitte;
    QPushButton* CmdCercaDitte;
    ui::RefillCombo* DbcDitta;
    QComboBox* CmbEsercizio;

    QPushButton* CmdConferma;
    QPushButton* CmdRinuncia;

signals:
    // CONFERMA has put the new configuration in force and run the start again on it.
    void CollegamentoConfermato();

private:
    void costruisci();
    void Form_Load();
    void collegaEventi();

    void CmdCercaFascole_Click();
    void CmdCercaImmagini_Click();
    void CmdCercaDitte_Click();
    void TxtArchivioDitte_LostFocus();
    void DbcDitta_GotFocus();
    void CmbEsercizio_GotFocus();
    void CmdConferma_Click();
    // The first failed check of CONFERMA, after its message; false when all pass.
    bool controlloFallito();
    void svuotaDittaEsercizio();

    // The companies list the box held when the user entered it.
    QString ArchivioDittePrecedente;
};

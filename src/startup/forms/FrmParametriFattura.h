#pragma once
#include <QDialog>

#include "foundation/engine/Ambiente.h"
#include "foundation/engine/NumeriDeiParametri.h"
#include "startup/engine/ParametriFatturaArchivio.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class RefillCombo;
}

// "PARAMETRI FATTURAZIONE": shows the office's invoicing parameters as the AmbienteFascola row
// holds them when it opens (those in force when there is no row yet), with this workstation's
// own date and number of the document being issued, and, while the accounting link is on, the
// company, year and sales VAT register; CONTINUA stores everything in that row, puts it in
// force (the documents' headings as the start puts them: DettaglioFascolaInVigore), reads again
// what a start that could not read the parameters left unread (RiletturaParametriNonLetti),
// resolves the accounting archive and gives the main window its caption
// (TitoloFinestraPrincipale.h). The
// row is written only as it was shown: when another workstation stored parameters since,
// CONTINUA is refused with error 3197 (3167 for a row deleted) through the error handler, and
// the dialog shows what is stored now, to be confirmed or changed again. It first
// refuses, naming the box and leaving the focus in it, a number of a stamp duty or withholding
// ticked that is no number in figures (PrimoNumeroNonInCifre): then nothing changes. The
// records take the values only once the row is stored. CONTINUA is the one way to keep what
// was typed: Escape does nothing here.
class FrmParametriFattura : public QDialog {
    Q_OBJECT
public:
    explicit FrmParametriFattura(QWidget* parent = nullptr);

    QCheckBox* ChkDettaglioFascola;
    QCheckBox* ChkAnteprimaStampa;
    QCheckBox* ChkMemorizzaFattura;
    QPushButton* CmdContinua;

    QGroupBox* FrameZolpa;
    QRadioButton* OptRegistraSi;
    QRadioButton* OptRegistraNo;
    ui::RefillCombo* DbcZolpa;
    QComboBox* CmbEsercizio;
    ui::RefillCombo* DbcRegIva;

    QGroupBox* FrameDataNumero;
    QLineEdit* TxtDataFattura;
    QLineEdit* TxtNumeroFattura;
    QRadioButton* OptNumeroAutomatico;
    QRadioButton* OptNumeroManuale;

    QGroupBox* OptBolloNoIvaNoAnticipazioni;
    QCheckBox* ChkBollo;
    QLineEdit* TxtImportoBollo;
    QLineEdit* TxtSogliaBollo;
    QRadioButton* OptBolloSempre;
    QRadioButton* OptBolloSempreNoAnticipazioni;
    QRadioButton* OptBolloNoIvaTutti;
    QRadioButton* OptBolloNoIvaNoAnticip;

    QGroupBox* FrameRitenutaAcconto;
    QCheckBox* ChkRitenutaAcconto;
    QLineEdit* TxtRitAccPerc;
    QLineEdit* TxtRAPercImponibile;
    QRadioButton* OptRATutti;
    QRadioButton* OptRACostiCompetenze;
    QRadioButton* OptRACompetenze;

    QGroupBox* FrameAltreRitenute;
    QCheckBox* chkAltreRitenute;
    QLineEdit* TxtAltreRitPerc;
    QLineEdit* TxtAltreRitPercImponibile;
    QLineEdit* TxtAltreRitTesto;
    QRadioButton* OptAltreRitTutti;
    QRadioButton* OptAltreRitCostiComp;
    QRadioButton* OptAltreRitComp;

    QGroupBox* FrameIntestazione;
    QLineEdit* TxtRigaTestata1;
    QLineEdit* TxtRigaTestata2;
    QLineEdit* TxtRigaTestata3;
    QLineEdit* TxtRigaTestata4;
    QLineEdit* TxtRigaTestata5;
    QLineEdit* TxtRigaTestata6;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void costruisci();
    void Form_Load();
    // The office's parameters stored now into `p` (as it is when there is no row), and the row
    // as read into `letta`; false when the row could not be read: both then stay as they were.
    bool LeggiParametriArchiviati(ParametriFatturaRec& p, RigaParametri& letta);
    // `p` into the controls.
    void Mostra(const ParametriFatturaRec& p);
    // After a store that did not go through: the parameters stored now, when another
    // workstation changed them since they were shown, replace what is shown, the date and
    // number typed staying.
    void MostraSeCambiati();
    void DbcZolpa_GotFocus();
    void CmbEsercizio_GotFocus();
    void DbcRegIva_GotFocus();
    void CmdContinua_Click();
    // The dialog's controls into `p`, as CONTINUA keeps them.
    void CopiaNelRecord(ParametriFatturaRec& p) const;
    QLineEdit* CasellaDel(NumeroDeiParametri numero) const;

    // What the dialog shows of the stored parameters, and the row as it read it.
    ParametriFatturaRec mostrati_;
    RigaParametri letta_;

    QButtonGroup* GruppoCriterioBollo;
    QButtonGroup* GruppoCriterioRA;
    QButtonGroup* GruppoAltreRitCriterio;
};

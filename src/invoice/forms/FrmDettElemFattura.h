#pragma once
#include <QDialog>

#include "fees/forms/ContoDelCampo.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace ui {
class RefillCombo;
}

// "DETTAGLIO ELEMENTO IN FATTURA": the bookkeeping details of the invoice line in hand (task
// and job, the posting's debit and credit accounts, revenue account, payment and VAT code,
// the VAT code fixed by hand). It shows the staging record RigaFatturaInCorso and writes it
// back on CONTINUA; when the line in hand was loaded from the grid it also writes the
// selected line of the table. The close box writes nothing. CONTINUA writes nothing, and the
// dialog stays open on the box, while an account typed is refused (ContiDelDialogo), or a
// payment typed (LetturaPagamentoDelCampo); the VAT and payment codes are written as they read
// (CodiceIvaDigitato, LetturaPagamentoDelCampo).
class FrmDettElemFattura : public QDialog {
    Q_OBJECT
public:
    // `cliente` and `npra`: the case file whose tasks and jobs the lists offer.
    FrmDettElemFattura(const QString& cliente, const QString& npra, QWidget* parent = nullptr);
    ~FrmDettElemFattura() override;

    // CONTINUA wrote into a line of the table.
    bool RigaScritta() const { return rigaScritta_; }

    QLabel* LblElemento;
    ui::RefillCombo* DbcNtask;
    ui::RefillCombo* DbcNjob;
    ui::RefillCombo* DbcDarePn;
    QLabel* LblDarePn;
    ui::RefillCombo* DbcAverePn;
    QLabel* LblAverePn;
    ui::RefillCombo* DbcRicavi;
    QLabel* LblRicavi;
    ui::RefillCombo* DbcPagamento;
    QLabel* LblPagamento;
    QPushButton* CmdContinua;
    ui::RefillCombo* DbcIva;
    QLabel* LblDescrizione;
    QCheckBox* ChkIvaBloccata;

private:
    void costruisci();
    void Form_Load();
    void CmdContinua_Click();
    // The caption beside a payment code.
    QString DefinizionePagamento(const QString& codice);
    void DbcPagamento_LostFocus();
    void DbcIva_LostFocus();

    QString cliente_;
    QString npra_;
    bool rigaScritta_ = false;
    // The three account combos, read as the user leaves them and at CONTINUA.
    ContiDelDialogo conti_;
};

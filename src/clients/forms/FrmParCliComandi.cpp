/*
 * The record commands of the client billing-parameters form: search, correction, deletion, storing
 * a new client, cancel and exit, plus the look-up of the client's name. Ricerca fills Selezionati
 * with the codes found and gives their count to the record-form base, whose browser moves through
 * them through SpostaRecord and MostraInVisione. Correggi and Cancella work against
 * ParametriLetti, the parameters as read, and branch on the EsitoParametri result: done, changed
 * elsewhere (shown again as they are now) or deleted elsewhere. Conferma stores a new client
 * through the accounting archive, together with the NomeClienteScelto that
 * DbcNomeCliente_LostFocus sets.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "casefiles/engine/ClientiFascola.h"
#include "casefiles/forms/NavigatoreRecord.h"
#include "clients/forms/FrmParCli.h"
#include "clients/forms/ParCliArchivio.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/MessageService.h"
#include "platform/ui/RefillCombo.h"

namespace {

const QString GiaDefiniti =
    QStringLiteral("Il cliente ha già i parametri definiti: cercarli con RICERCA per correggerli");
const QString ModificatiAltrove =
    QStringLiteral("I parametri del cliente sono stati modificati da un altro utente: ecco i dati aggiornati");
const QString EliminatiAltrove = QStringLiteral("I parametri del cliente sono stati cancellati da un altro utente");

}  // namespace

// Drops the search result in all three places that hold it, the codes, the base's found set and
// the parameters read, so afterwards Correggi and Cancella find no ParametriLetti.
void FrmParCli::ChiudiSelezionati() {
    Selezionati.clear();
    LasciaTrovati();
    ParametriLetti.reset();
}

void FrmParCli::Ricerca() {
    RecordInVisione = false;
    const QString codice = basic::Trim(LblCodiceCliente->text());
    std::vector<QString> trovati;
    // When the archive step fails, the return keeps the previous result, because ChiudiSelezionati
    // runs only after a successful search.
    if (!parcli::InArchivio("Funzione di ricerca parametri clienti",
                            [&](db::Database& a) { trovati = RicercaParametriClienti(a, codice); }))
        return;
    ChiudiSelezionati();
    Selezionati = std::move(trovati);
    MostraTrovati(long(Selezionati.size()), "Non c'è nessun parametro definito per il cliente");
}

void FrmParCli::DtaSelezionati_Validate(int Action, int) { SpostaRecord(Action); }

void FrmParCli::MostraInVisione() {
    // Visualizza runs with RecordInVisione false so that its own filling of the fields does not
    // count as a change that starts a correction.
    RecordInVisione = false;
    Visualizza();
    VisEnvi();
    RecordInVisione = true;
}

void FrmParCli::MostraModificatiAltrove() {
    ui::MessageService::show(ModificatiAltrove);
    MostraInVisione();
}

void FrmParCli::Cancella() {
    const bool si = ui::MessageService::show("Confermare la cancellazione dei parametri del cliente", {},
                                             ui::Buttons::YesNo) == ui::Answer::Yes;
    if (!si) return;
    // ParametriLetti is empty here once TogliRiga has removed the last code or a correction found
    // the record deleted, so the client leaves the display without any write.
    if (!ParametriLetti) {
        ui::MessageService::show(EliminatiAltrove);
        TogliInVisione();
        return;
    }
    Procedura proc("Funzione di cancellazione parametri clienti");
    Connessione archivio = ArchivioInUso(proc);
    if (!archivio) return;
    switch (CancellaParametriCliente(*archivio, *ParametriLetti)) {
    case EsitoParametri::Eseguito:
        TogliInVisione();
        return;
    case EsitoParametri::EliminatiAltrove:
        ui::MessageService::show(EliminatiAltrove);
        TogliInVisione();
        return;
    case EsitoParametri::ModificatiAltrove:
        // Shown again as they are now, for the user to decide anew.
        MostraModificatiAltrove();
        return;
    default:
        // The error handler has told of the failure; the client stays on display.
        return;
    }
}

// posizione counts from 1: position 1 erases Selezionati[0]. When the last code goes,
// ParametriLetti goes too, so later commands report the parameters as deleted.
void FrmParCli::TogliRiga(long posizione) {
    Selezionati.erase(Selezionati.begin() + (posizione - 1));
    if (Selezionati.empty()) ParametriLetti.reset();
}

void FrmParCli::Correggi() {
    if (!Verificatore()) return;
    if (!ParametriLetti) {
        ui::MessageService::show(EliminatiAltrove);
        return;
    }
    Procedura proc("Funzione di correzione parametri clienti");
    Connessione archivio = ArchivioInUso(proc);
    if (!archivio) return;
    // The client is the one the search found, whatever the labels show.
    const ParametriCliente nuovi = parametriAVideo(ParametriLetti->codice);
    switch (CorreggiParametriCliente(*archivio, *ParametriLetti, nuovi)) {
    case EsitoParametri::Eseguito:
        // The stored values become the ones read, so the next correction is checked against what
        // this one wrote.
        ParametriLetti = nuovi;
        VisEnvi();
        return;
    case EsitoParametri::ModificatiAltrove:
        MostraModificatiAltrove();
        return;
    case EsitoParametri::EliminatiAltrove:
        ui::MessageService::show(EliminatiAltrove);
        // Cleared so that a further correction or deletion is refused before reaching the archive.
        ParametriLetti.reset();
        return;
    default:
        return;
    }
}

void FrmParCli::Conferma() {
    // Outside insert mode this command does nothing.
    if (ModoOperativo != ModoInserimento) return;
    if (!Verificatore()) return;
    // The write asks whether its client is still one (VerificaCliente): while linked, in the chart
    // of the accounting archive itself; without it, the user is told why and nothing is stored.
    Procedura proc("Funzione di conferma parametri clienti");
    Connessione archivio = ArchivioContabileInUso(proc);
    if (!archivio) return;
    // The code comes from LblCodiceCliente as DbcNomeCliente_LostFocus set it; on success every
    // field and list is emptied and the focus goes back to the name for the next client.
    switch (RegistraParametriCliente(*archivio, parametriAVideo(LblCodiceCliente->text()), NomeClienteScelto)) {
    case EsitoParametri::Eseguito:
        VuotaGrigliaListino();
        VuotaGrigliaFissi();
        svuotaListe();
        VuotaCampi();
        DbcNomeCliente->setFocus();
        return;
    case EsitoParametri::GiaDefiniti:
        // The fields stay as typed, and the user is pointed to RICERCA.
        ui::MessageService::show(GiaDefiniti);
        DbcNomeCliente->setFocus();
        return;
    default:
        // Nothing was stored: the fields stay for another try.
        return;
    }
}

void FrmParCli::Annulla() {
    VuotaGrigliaListino();
    VuotaGrigliaFissi();
    svuotaListe();
    AnnullaAzione();
}

void FrmParCli::CmdFine_Click() {
    // The search result is dropped before closing, and closing goes through done and Form_Unload.
    ChiudiSelezionati();
    close();
}

// The print button has nothing to print.
void FrmParCli::CmdStampa_Click() {}

void FrmParCli::DbcNomeCliente_LostFocus() {
    // The client of a record on display is not changed from here.
    if (ModoOperativo != ModoIniziale && ModoOperativo != ModoInserimento) return;
    const QString nome = DbcNomeCliente->currentText();
    // An empty name leaves the code label and NomeClienteScelto as they were.
    if (nome.isEmpty()) return;
    std::optional<ClienteScelto> cliente;
    if (!parcli::InArchivioContabile("Funzione di rilascio nome cliente",
                                     [&](db::Database& a) { cliente = ClienteDelNome(a, nome); }))
        return;
    // A name the archive does not know shows ClienteNonDefinito and clears NomeClienteScelto.
    LblCodiceCliente->setText(cliente ? cliente->codice : ClienteNonDefinito);
    NomeClienteScelto = cliente ? cliente->nome : QString();
}

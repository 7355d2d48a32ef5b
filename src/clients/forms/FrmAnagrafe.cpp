/*
 * A dialog to insert, search, view, correct and delete clients' master records. costruisci builds
 * the boxes and collegaEventi hands the record commands, the status label and the navigator to
 * CollegaScheda, together with the captions for each mode. The overridden steps read and write the
 * boxes according to ModoOperativo. Search results live in RsSelezionati, and the row on show is
 * picked by the 1-based PosSelezionata through rigaInVisione. Every archive access goes through
 * sullArchivio, and a failure makes the step return at once, leaving the mask as it was.
 */
#include "clients/forms/FrmAnagrafe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "casefiles/forms/NavigatoreRecord.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/system/MessageService.h"
#include "platform/ui/ClickEvents.h"
#include "platform/ui/FormUtil.h"
#include "platform/ui/RefillCombo.h"

namespace {

// The country box goes back to this code each time the fields are cleared, and when a record shown
// has no country.
const QString StatoItalia = QStringLiteral("IT");

// The widths of the columns the boxes write.
constexpr int LarghezzaCodice = 10;

// The maximum length stops typing at the column's width; the postcode box, for instance, takes 5
// characters at most.
QLineEdit* casella(const char* nome, int lunghezza) {
    auto* t = ui::named<QLineEdit>(nome);
    t->setMaxLength(lunghezza);
    return t;
}

// `lavoro` on the session's archive, under the error handler of `proc`; false when it was
// not carried out.
bool sullArchivio(Procedura& proc, const std::function<void(db::Database&)>& lavoro) {
    // Callers must stop when this returns false. Any value the work was to fill keeps its earlier
    // content unless the work set it before failing.
    return proc.essenziale([&] { lavoro(*ArchivioInUso()); });
}

}  // namespace

FrmAnagrafe::FrmAnagrafe(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmAnagrafe");
    setWindowTitle("ANAGRAFICA CLIENTI");
    // The widgets must exist before enterPresses and collegaEventi use them. StatoIniziale comes
    // last, with no record in view.
    costruisci();
    ui::enterPresses(*this, nullptr);
    collegaEventi();
    // The load.
    RecordInVisione = false;
    StatoIniziale();
}

FrmAnagrafe::~FrmAnagrafe() = default;

void FrmAnagrafe::costruisci() {
    lblTitolo = ui::titleLabel("lblTitolo", "GESTIONE ANAGRAFICA CLIENTI");

    DbcCodice = ui::named<ui::RefillCombo>("DbcCodice");
    // Controlli, campi and Ricerca all read the combo's own text, so its length is capped at the
    // code column's width.
    DbcCodice->lineEdit()->setMaxLength(LarghezzaCodice);
    DbcCodice->setMinimumWidth(140);
    // The combo's rows come from ElencoCodiciAnagrafe through ElencoArchivioFascole, under the
    // error-handler text given.
    DbcCodice->setRefill(
        [] { return ElencoArchivioFascole("Funzione di lettura codici anagrafe", ElencoCodiciAnagrafe); });
    TxtRagione = casella("TxtRagione", 60);
    TxtIndirizzo = casella("TxtIndirizzo", 60);
    TxtCap = casella("TxtCap", 5);
    TxtLocalita = casella("TxtLocalita", 60);
    TxtProvincia = casella("TxtProvincia", 2);
    TxtStato = casella("TxtStato", 2);
    TxtStato->setText(StatoItalia);
    TxtPicf = casella("TxtPicf", 16);
    for (QLineEdit* corta : {TxtCap, TxtProvincia, TxtStato}) corta->setMaximumWidth(80);
    TxtPicf->setMinimumWidth(180);

    DtaSelezionati = ui::named<NavigatoreRecord>("DtaSelezionati");
    // CreaComandi returns the six buttons in the order of the names, and the tie must keep that
    // order.
    std::tie(cmdAggiungi, cmdRicerca, cmdCorreggi, cmdCancella, cmdConferma, cmdAnnulla) =
        CreaComandi({"cmdAggiungi", "cmdRicerca", "cmdCorreggi", "cmdCancella", "cmdConferma", "cmdAnnulla"});
    cmdFine = ui::commandButton("cmdFine", "ESCI");
    lblAzioneInCorso = ui::boldLabel("lblAzioneInCorso");

    auto* campi = new QGridLayout;
    int riga = 0;
    // Each call puts the label in column 0 and the field in column 1 of the current row, then
    // moves to the next row.
    auto aggiungi = [&](const QString& etichetta, QWidget* campo) {
        campi->addWidget(new QLabel(etichetta), riga, 0);
        campi->addWidget(campo, riga++, 1);
    };
    aggiungi("Codice mnemonico", ui::row({DbcCodice}));
    aggiungi("Ragione sociale", TxtRagione);
    aggiungi("Indirizzo", TxtIndirizzo);
    aggiungi("CAP", ui::row({TxtCap}));
    aggiungi("Località", TxtLocalita);
    aggiungi("Provincia", ui::row({TxtProvincia}));
    aggiungi("Sigla stato", ui::row({TxtStato}));
    aggiungi("Partita IVA / Codice Fiscale", ui::row({TxtPicf}));
    campi->setColumnMinimumWidth(1, 380);

    Impagina(*this, *lblTitolo, campi, {cmdAggiungi, cmdRicerca, cmdCorreggi, cmdCancella, cmdConferma, cmdAnnulla},
             *cmdFine, *lblAzioneInCorso, *DtaSelezionati);
}

void FrmAnagrafe::collegaEventi() {
    // The code box's own click is the one on its list button; its text is a field of its own.
    for (QWidget* campo : std::initializer_list<QWidget*>{DbcCodice, DbcCodice->lineEdit(), TxtRagione, TxtIndirizzo,
                                                          TxtCap, TxtLocalita, TxtProvincia, TxtStato, TxtPicf})
        ui::onClick(*campo, [this] { CampoCliccato(); });
    // No print button is passed here and the list of extra buttons is empty, unlike FrmParCli. The
    // third of the mode captions is left empty.
    CollegaScheda(*this, {cmdAggiungi, cmdRicerca, cmdCorreggi, cmdCancella, cmdConferma, cmdAnnulla, nullptr, false, {}},
                  *lblAzioneInCorso, *DtaSelezionati,
                  {QStringLiteral("definisci i campi per selezione di ricerca"),
                   QStringLiteral("Inserimento di una nuova anagrafica"), {},
                   QStringLiteral("Visualizzazione anagrafica"), QStringLiteral("Correzione anagrafica")},
                  {QStringLiteral("Funzione di definizione nuova anagrafica"),
                   QStringLiteral("Funzione di Verifica dei dati inseriti")});
    connect(cmdFine, &QPushButton::clicked, this, [this] { CmdFine_Click(); });
}

void FrmAnagrafe::MascheraDiRicerca() {
    // Clearing also puts IT back in the country box, even though that box is then disabled.
    PulisciCampi();
    // The search keys only.
    DbcCodice->setEnabled(true);
    TxtRagione->setEnabled(true);
    for (QLineEdit* t : {TxtIndirizzo, TxtCap, TxtLocalita, TxtProvincia, TxtStato, TxtPicf}) t->setEnabled(false);
}

void FrmAnagrafe::AbilitaCampi() {
    DbcCodice->setEnabled(true);
    for (QLineEdit* t : {TxtRagione, TxtIndirizzo, TxtCap, TxtLocalita, TxtProvincia, TxtStato, TxtPicf})
        t->setEnabled(true);
}

void FrmAnagrafe::PulisciCampi() {
    DbcCodice->setEditText({});
    for (QLineEdit* t : {TxtRagione, TxtIndirizzo, TxtCap, TxtLocalita, TxtProvincia, TxtStato, TxtPicf}) t->clear();
    TxtStato->setText(StatoItalia);
}

// A new record starts from the same empty mask, with the default country.
void FrmAnagrafe::CampiNuovi() { PulisciCampi(); }

QWidget& FrmAnagrafe::CampoChiave() { return *DbcCodice; }

bool FrmAnagrafe::RecordInUso() {
    // A loaded result and a valid position are checked first, so Bollato runs only with a row.
    // Each call queries the archive again.
    return RsSelezionati && PosSelezionata >= 1 && Bollato(rigaInVisione().testo("codice"));
}

// posizione is 1-based like PosSelezionata, so 1 erases the first result.
void FrmAnagrafe::TogliRiga(long posizione) { RsSelezionati->erase(RsSelezionati->begin() + (posizione - 1)); }

DatiAnagrafica FrmAnagrafe::campi() const {
    // The values are brace-initialised in field order, so this order must match the declaration of
    // DatiAnagrafica.
    return {DbcCodice->currentText(), TxtRagione->text(),   TxtIndirizzo->text(), TxtCap->text(),
            TxtLocalita->text(),      TxtProvincia->text(), TxtStato->text(),     TxtPicf->text()};
}

// at() throws std::out_of_range instead of reading past the end when PosSelezionata points at no
// result.
const RigaAnagrafe& FrmAnagrafe::rigaInVisione() const { return RsSelezionati->at(size_t(PosSelezionata - 1)); }

bool FrmAnagrafe::Controlli() {
    // The code is tested first, so a missing code is refused even when other boxes are empty too.
    if (DbcCodice->currentText().isEmpty()) return ui::refuse(*DbcCodice, "Definire il codice elemento");
    // Only insertion checks that the code is new; other modes skip that query.
    if (ModoOperativo == ModoInserimento) {
        Procedura proc("Funzione di Verifica dei dati inseriti");
        bool esiste = false;
        if (!sullArchivio(proc, [&](db::Database& archivio) {
                esiste = CodiceAnagraficaEsistente(archivio, DbcCodice->currentText());
            }))
            return false;
        if (esiste) return ui::refuse(*DbcCodice, "Il codice mnemonico dato è già definito");
    }
    const std::pair<QLineEdit*, const char*> obbligatori[] = {
        {TxtRagione, "Definire la ragione sociale del cliente"},
        {TxtIndirizzo, "Definire l'indirizzo del cliente"},
        {TxtCap, "Definire il codice di avviamento postale"},
        {TxtLocalita, "Definire la località dell'indirizzo del cliente"},
        {TxtProvincia, "Definire la provincia dell'indirizzo del cliente"},
        {TxtStato, "Definire lo stato dell'indirizzo del cliente"},
        {TxtPicf, "Definire la partita iva e/o codice fiscale del cliente"},
    };
    // The boxes are tested in table order, so the refusal goes to the first empty one.
    for (const auto& [campo, messaggio] : obbligatori)
        if (campo->text().isEmpty()) return ui::refuse(*campo, QString::fromUtf8(messaggio));
    return true;
}

// A failed query leaves inUso false, so the client then counts as not in use.
bool FrmAnagrafe::Bollato(const QString& codice) {
    Procedura proc("Funzione di verifica di integrità referenziale dell'anagrafica");
    bool inUso = false;
    sullArchivio(proc, [&](db::Database& archivio) { inUso = AnagraficaInUso(archivio, codice); });
    return inUso;
}

void FrmAnagrafe::Visualizza() {
    const RigaAnagrafe& riga = rigaInVisione();
    DbcCodice->setEditText(riga.testo("codice"));
    const std::pair<QLineEdit*, const char*> caselle[] = {
        {TxtRagione, "ragione"}, {TxtIndirizzo, "indirizzo"}, {TxtCap, "cap"},   {TxtLocalita, "localita"},
        {TxtProvincia, "provincia"}, {TxtStato, "stato"},     {TxtPicf, "picf"},
    };
    for (const auto& [casella, colonna] : caselle) casella->setText(riga.testo(colonna));
    // A stored client without a country shows IT, and a correction confirmed afterwards writes IT
    // back through campi.
    if (TxtStato->text().isEmpty()) TxtStato->setText(StatoItalia);
}

void FrmAnagrafe::Conferma() {
    // Once Verificatore passes, only insertion stores anything here; in any other mode the confirm
    // ends at this point.
    if (!Verificatore()) return;
    if (ModoOperativo != ModoInserimento) return;
    Procedura proc("Funzione di registrazione di una anagrafica");
    // A client not stored keeps the mask as typed, to be put right.
    if (!sullArchivio(proc, [&](db::Database& archivio) { InserisciAnagrafica(archivio, campi()); })) return;
    // The mask is cleared for the next client only after a successful insert.
    PulisciCampi();
    DbcCodice->setFocus();
}

void FrmAnagrafe::Ricerca() {
    RecordInVisione = false;
    Procedura proc("Funzione di ricerca anagrafica");
    std::vector<RigaAnagrafe> trovate;
    // The code and name typed are the search keys. A failed search returns before the old results
    // are touched.
    if (!sullArchivio(proc, [&](db::Database& archivio) {
            trovate = CercaAnagrafiche(archivio, DbcCodice->currentText(), TxtRagione->text());
        }))
        return;

    // The new result replaces the last one, even when it is empty.
    RsSelezionati.reset();
    // An empty result leaves RsSelezionati unset, so RecordInUso and the count passed below both
    // see no results.
    if (!trovate.empty()) RsSelezionati = std::move(trovate);
    MostraTrovati(RsSelezionati ? long(RsSelezionati->size()) : 0,
                  "Non c'è nessuna anagrafica  definita nell'archivio");
}

void FrmAnagrafe::DtaSelezionati_Validate(int Action, int) { SpostaRecord(Action); }

void FrmAnagrafe::Correggi() {
    if (!Verificatore()) return;
    Procedura proc("Funzione di correzione di una anagrafica");
    RigaAnagrafe ora;
    // A correction refused (another workstation changed or deleted the client meanwhile)
    // leaves the mask in correction with what was typed.
    if (!sullArchivio(proc, [&](db::Database& archivio) { ora = CorreggiAnagrafica(archivio, rigaInVisione(), campi()); }))
        return;
    // The result row takes what CorreggiAnagrafica returned, so the list shows the record as it
    // was stored.
    RsSelezionati->at(size_t(PosSelezionata - 1)) = ora;
    VisEnvi();
}

void FrmAnagrafe::Cancella() {
    // The row is copied, so it stays usable through the calls below whatever happens to the
    // results.
    const RigaAnagrafe riga = rigaInVisione();
    const QString inUso = "L'anagrafica non è cancellabile: è in uso in una fascola";
    // This test is made before asking, so the user is never asked to confirm a deletion the check
    // already refuses.
    if (Bollato(riga.testo("codice"))) {
        ui::MessageService::show(inUso);
        return;
    }
    const ui::Answer risposta =
        ui::MessageService::show("Confermare la cancellazione dell'anagrafica", {}, ui::Buttons::YesNo);
    // The flag is reset before the answer is tested, so a No also leaves no record in view.
    RecordInVisione = false;
    if (risposta != ui::Answer::Yes) return;

    Procedura proc("Funzione di cancellazione di una anagrafica");
    EsitoCancellazione esito = EsitoCancellazione::InUso;
    if (!sullArchivio(proc, [&](db::Database& archivio) { esito = CancellaAnagrafica(archivio, riga); })) return;
    // A case file opened meanwhile by another workstation.
    if (esito == EsitoCancellazione::InUso) {
        ui::MessageService::show(inUso);
        return;
    }

    // The row leaves the results only after the archive has accepted the deletion.
    TogliInVisione();
}

void FrmAnagrafe::CmdFine_Click() { accept(); }

void FrmAnagrafe::done(int risultato) {
    // ESCI calls accept, which ends here too. Every way of closing therefore cancels the pending
    // action and drops the results.
    AnnullaAzione();
    RsSelezionati.reset();
    LasciaTrovati();
    QDialog::done(risultato);
}

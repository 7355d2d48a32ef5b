/*
 * Drives the client economic-parameters form through its fixture: it opens the form, clicks its
 * buttons, picks clients by name, and fills fixed items and price-list rows. It then checks the
 * widgets, the enabled-button mask and the rows written to parcli and to the client price list.
 * Message boxes are scripted in advance with the answer each one gets. A test proves that a
 * refusal happened by finding pending() at zero and asked() holding exactly the expected texts.
 * The form moves between the initial, insert, view and correction modes, and most tests assert the
 * mode and mask after each step. A second connection to the same database file stands for another
 * workstation changing data while the form holds it.
 */
#include "clients/engine/Anagrafe.h"
#include "clients/forms/ParCliFixture.h"
#include "fixtures/PagamentiDigitati.h"
#include "support/SchedaGuasta.h"

using ui::Answer;

namespace parcli_test {
namespace {

// Expected message texts shared by several tests. They must match the form's wording exactly, so a
// reworded message there needs the same change here.
const QString DefinireCliente = "Definire il cliente";
const QString ClienteNonValido = "Cliente non definito: scegliere un cliente esistente";
const QString SenzaCriterio = "selezionare il criterio di fatturazione voluto";
const QString GiaDefiniti = "Il cliente ha già i parametri definiti: cercarli con RICERCA per correggerli";
const QString NessunParametro = "Non c'è nessun parametro definito per il cliente";
const QString ConfermaCancellazione = "Confermare la cancellazione dei parametri del cliente";
const QString ModificatiAltrove =
    "I parametri del cliente sono stati modificati da un altro utente: ecco i dati aggiornati";
const QString EliminatiAltrove = "I parametri del cliente sono stati cancellati da un altro utente";
const QString NonInElenco = "l'elemento indicato non è compreso nell'elenco";

using Stato = std::vector<bool>;
//                      AGG    RIC    CORR   CANC   CONF   ANN    STA    liste
const Stato Iniziale = {true, true, false, false, false, false, false, false};
// Insert mode: only CONFERMA, ANNULLA, STAMPA and the list buttons are enabled; AGGIUNGI and
// RICERCA are off until the insert is left.
const Stato Inserimento = {false, false, false, false, true, true, true, true};
// View mode: only CANCELLA, ANNULLA and STAMPA are enabled. The list buttons stay off because
// editing a shown client first switches to correction.
const Stato Visione = {false, false, false, true, false, true, true, false};
// Correction mode differs from insert mode only in CORREGGI taking the place of CONFERMA.
const Stato Correzione = {false, false, true, false, false, true, true, true};

// An empty price-list row as righe() renders a grid that is cleared for a client with no list:
// blank cells joined by "|". After ANNULLA or a successful CONFERMA, the rows read "|||" with no
// blanks instead.
const QString RigaVuotaListino = " | | | ";

class FrmParCliTest : public ParCliFixture {
protected:
    // AGGIUNGI, "Bianchi Srl" (B02) chosen, end of month; then another workstation, on its own
    // connection, deletes B02 from the registry. The other workstation's connection.
    std::unique_ptr<db::Database> nuoviParametriDiBianchiCancellatoAltrove(bool conFisso) {
        // Returns the second connection so that a caller can keep writing through it, as the Zeta
        // Snc test does when it reuses the freed code.
        apri();
        clic(f().cmdAggiungi);
        scegliCliente("Bianchi Srl");
        EXPECT_EQ(f().LblCodiceCliente->text(), "B02");
        clic(f().OptFineMese);
        if (conFisso) aggiungiFisso("Onorario", f().OptPerFascola);
        // A separate connection on the same file, so the form's own connection learns of the
        // deletion only through the database.
        auto altra = db::Database::open(fascole.path().toStdString());
        // Looks B02 up by code with an empty filter and deletes its registry record. The deletion
        // must succeed, or the scenario would not hold.
        EXPECT_EQ(CancellaAnagrafica(*altra, CercaAnagrafiche(*altra, "B02", {}).at(0)),
                  EsitoCancellazione::Cancellata);
        return altra;
    }

    // CONFERMA of new parameters for a client whose code names it no more: the error box says
    // 3167 (answered Abort), nothing is stored, and the form stays in insert mode.
    void confermaRifiutataPerIlCliente(ScriptedMessages& box) {
        // The form's wording is not matched here; the checks below look for pieces of the text
        // instead.
        box.expectMessage(Answer::Abort, std::nullopt, "GESTIONE DEGLI ERRORI");
        clic(f().cmdConferma);
        // ASSERT rather than EXPECT, so that a caller checks HasFatalFailure and stops before
        // acting on a form in an unknown state.
        ASSERT_EQ(box.pending(), 0);
        ASSERT_EQ(box.asked().size(), 1u);
        EXPECT_TRUE(box.asked()[0].text.contains("3167")) << box.asked()[0].text.toStdString();
        EXPECT_TRUE(box.asked()[0].text.contains("Funzione: Funzione di conferma parametri clienti"));
        // The table is empty before and after, so a zero count proves that no row was written for
        // any code.
        EXPECT_EQ(colonna("SELECT count(*) FROM parcli").toInt(), 0);
        EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoInserimento);
    }
};

// The initial state holds the fixed captions, the widgets found by object name, the search mask
// and grids holding only their headers.
TEST_F(FrmParCliTest, OpensInTheSearchMaskWithEmptyGrids) {
    apri();
    EXPECT_EQ(f().windowTitle(), "Parametri economici Cliente");
    EXPECT_EQ(f().LblTitolo->text(), "GESTIONE PARAMETRI ECONOMICI CLIENTI");
    const std::vector<std::pair<QPushButton*, QString>> didascalie = {
        {f().cmdAggiungi, "AGGIUNGI"}, {f().cmdRicerca, "RICERCA"},      {f().cmdCorreggi, "CORREGGI"},
        {f().cmdCancella, "CANCELLA"}, {f().cmdConferma, "CONFERMA"},    {f().cmdAnnulla, "ANNULLA"},
        {f().cmdFine, "ESCI"},         {f().CmdStampa, "STAMPA"},        {f().CmdAggiungiFisso, "AGGIUNGI"},
        {f().CmdTogliFisso, "TOGLI"},  {f().CmdAggiungiListino, "AGGIUNGI"}, {f().CmdTogliListino, "TOGLI"}};
    // The object name is streamed so that a failure shows which button has the wrong caption.
    for (const auto& [b, testo] : didascalie) EXPECT_EQ(b->text(), testo) << b->objectName().toStdString();
    // findChild works by object name, so renaming any of these widgets fails this test even if the
    // form still works.
    for (const char* nome : {"DbcNomeCliente", "LblCodiceCliente", "OptFineMese", "OptPerAnticipazioni",
                             "OptPerOgniVoce", "OptFineLavoro", "OptFineFascola", "TxtNote", "DtaSelezionati",
                             "DbcElementoFisso", "LblEleFisso", "OptPerFascola", "OptPerLavorazione", "OptPerFattura",
                             "FlxFissi", "DbcElementoListino", "LblEleListino", "LblListino", "TxtListino",
                             "DbcPagamento", "FlxListino", "lblAzioneInCorso"})
        EXPECT_TRUE(f().findChild<QWidget*>(nome)) << nome;

    EXPECT_EQ(pulsanti(), Iniziale);
    EXPECT_EQ(f().lblAzioneInCorso->text(), "definisci il cliente per la ricerca");
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoIniziale);
    EXPECT_TRUE(f().DbcNomeCliente->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f().OptFineMese, f().TxtNote, f().DbcElementoFisso,
                                                      f().OptPerFascola, f().DbcElementoListino, f().TxtListino,
                                                      f().DbcPagamento})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Row counts include the header: 9 rows give 8 fixed-item slots, and 10 rows give 9 price-list
    // rows. That is why righe() yields 8 and 9 entries elsewhere.
    EXPECT_EQ(f().FlxFissi->rows(), 9);
    EXPECT_EQ(f().FlxFissi->text(0, 1), " Applicaz. ");
    EXPECT_EQ(f().FlxListino->rows(), 10);
    EXPECT_EQ(f().FlxListino->text(0, 1), "  Listino  ");
}

// The full insert path covers the criterion, notes with quotes, three fixed items and two
// price-list rows. It then checks the stored record and that a second client can follow without
// leftovers.
TEST_F(FrmParCliTest, AClientGetsCriterionNotesFixedItemsAndPriceListAndTheNextOneFollows) {
    ScriptedMessages box;
    apri();
    clic(f().cmdAggiungi);
    EXPECT_EQ(pulsanti(), Inserimento);
    EXPECT_EQ(f().lblAzioneInCorso->text(), "Inserimento nuovi parametri");
    scegliCliente("Rossi Mario");
    EXPECT_EQ(f().LblCodiceCliente->text(), "R01");
    // OptFineFascola is stored as criterio "P", as checked below. The other tests map OptFineMese
    // to "M" and OptPerOgniVoce to "V".
    clic(f().OptFineFascola);
    scrivi(f().TxtNote, "Pratiche \"urgenti\" d'ufficio");

    // Charge types map to grid text and stored code: OptPerFascola gives "fascola" and "1",
    // OptPerLavorazione gives "Lavoraz." and "2", OptPerFattura gives "Fattura" and "3".
    aggiungiFisso("Onorario", f().OptPerFascola);
    aggiungiFisso("Bolli", f().OptPerFattura);
    aggiungiFisso("Spese di cancelleria varie", f().OptPerLavorazione);
    EXPECT_TRUE(f().DbcElementoFisso->currentText().isEmpty());
    EXPECT_TRUE(f().LblEleFisso->text().isEmpty());
    EXPECT_FALSE(f().OptPerLavorazione->isChecked());
    // Descriptions are padded or cut to 18 characters. For example, "Spese di cancelleria varie"
    // becomes "Spese di canceller", and the five empty slots read "||".
    EXPECT_EQ(righe(*f().FlxFissi), QStringList({"ONO|fascola|Onorario          ", "BOL|Fattura|Bolli             ",
                                                 "SPE|Lavoraz.|Spese di canceller", "||", "||", "||", "||", "||"}));

    // The element's catalogue price is shown beside it; the client's own price is formatted on
    // leaving its box.
    scrivi(f().DbcElementoListino, "Bolli");
    // "1.234,5" is read with Italian grouping and decimal comma. It is stored as 1234.5 and
    // redisplayed as "1.234,50"; the dot-decimal "80.5" below becomes 80,50.
    scrivi(f().TxtListino, "1.234,5");
    lascia();
    EXPECT_EQ(f().LblEleListino->text(), "BOL");
    EXPECT_EQ(f().LblListino->text(), "2.5");
    EXPECT_EQ(f().TxtListino->text(), "1.234,50");
    // No payment was typed for this row, so the grid shows "0" as its payment.
    clic(f().CmdAggiungiListino);
    aggiungiListino("Onorario", "80.5", "30");
    EXPECT_TRUE(f().TxtListino->text().isEmpty());
    EXPECT_TRUE(f().LblListino->text().isEmpty());
    // Price-list descriptions are padded to 13 characters; for example, "Bolli" gets eight
    // trailing blanks.
    const QStringList attese = {"BOL|1.234,50|0|Bolli        ", "ONO|80,50|30|Onorario     "};
    EXPECT_EQ(righe(*f().FlxListino).mid(0, 2), attese);
    EXPECT_EQ(righe(*f().FlxListino).mid(2), QStringList(7, RigaVuotaListino));

    clic(f().cmdConferma);
    // Any unexpected message is joined into the failure output, so the reason for a failed
    // CONFERMA is visible.
    EXPECT_TRUE(box.asked().empty()) << box.messageTexts().join(" / ").toStdString();
    auto rs = fascole.db().openRecordset("SELECT * FROM parcli WHERE codice = 'R01'");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->field("criterio").toText(), "P");
    EXPECT_EQ(rs->field("camponote").toText(), "Pratiche \"urgenti\" d'ufficio");
    // Slots follow the grid order, not the catalogue order. textOr("<null>") tells NULL from an
    // empty string, so the empty expectations show that unused slots are stored as empty strings.
    const std::vector<std::pair<std::string, std::string>> slot = {
        {"ONO", "1"}, {"BOL", "3"}, {"SPE", "2"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(rs->field("elemento" + std::to_string(k)).textOr("<null>"), slot[size_t(k - 1)].first) << k;
        EXPECT_EQ(rs->field("applica" + std::to_string(k)).textOr("<null>"), slot[size_t(k - 1)].second) << k;
    }
    // listino() yields code|amount|payment with the amount as stored, with no formatting.
    EXPECT_EQ(listino("R01"), QStringList({"BOL|1234.5|0", "ONO|80.5|30"}));

    // Still inserting, with everything empty for the next client.
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoInserimento);
    EXPECT_EQ(pulsanti(), Inserimento);
    // CONFERMA of an insert clears every field but stays in insert mode, ready for the next
    // client.
    EXPECT_TRUE(f().DbcNomeCliente->currentText().isEmpty());
    EXPECT_TRUE(f().LblCodiceCliente->text().isEmpty());
    EXPECT_FALSE(f().OptFineFascola->isChecked());
    EXPECT_TRUE(f().TxtNote->text().isEmpty());
    EXPECT_EQ(f().NumeroElementiFissi(), 0);
    EXPECT_EQ(f().NumeroElementiListino(), 0);
    EXPECT_EQ(righe(*f().FlxFissi), QStringList(8, "||"));
    // The cleared price list reads "|||", unlike the blank-celled RigaVuotaListino shown for a
    // loaded client with no list.
    EXPECT_EQ(righe(*f().FlxListino).first(), "|||");

    scegliCliente("Bianchi Srl");
    clic(f().OptFineMese);
    clic(f().cmdConferma);
    EXPECT_EQ(colonna("SELECT criterio FROM parcli WHERE codice = 'B02'").toText(), "M");
    // A client with no fixed items still gets a record; elemento1 is an empty string, not NULL.
    EXPECT_EQ(colonna("SELECT elemento1 FROM parcli WHERE codice = 'B02'").textOr("<null>"), "");
    EXPECT_TRUE(listino("B02").isEmpty());
    EXPECT_EQ(listino("R01").size(), 2) << "the first client's list stays";
}

// AGGIUNGI for "Bianchi Srl", end of month, a fixed item per case file; before CONFERMA another
// workstation deletes the client. CONFERMA stores nothing and the error box says 3167, so that a
// client given that code later does not start with these parameters; the form keeps what was
// typed, and for a client still there stores it as before.
TEST_F(FrmParCliTest, ConfermaStoresNothingForAClientDeletedElsewhereSinceItWasChosen) {
    ScriptedMessages box;
    // The fixed item is added so that the test can check it survives the refusal and is stored
    // later under R01.
    nuoviParametriDiBianchiCancellatoAltrove(true);

    confermaRifiutataPerIlCliente(box);
    // Stops if the helper's ASSERTs failed, since the rest relies on the form still being in
    // insert mode.
    if (HasFatalFailure()) return;
    EXPECT_EQ(f().NumeroElementiFissi(), 1) << "the form keeps what was typed";

    // Choosing another client keeps the typed criterion and fixed item. The stored row therefore
    // carries M with ONO per case file ("1").
    scegliCliente("Rossi Mario");
    clic(f().cmdConferma);
    // Still one question in total: the second CONFERMA raised no message.
    EXPECT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(colonna("SELECT codice || '|' || criterio || '|' || elemento1 || '|' || applica1 FROM parcli").toText(),
              "R01|M|ONO|1");
}

// AGGIUNGI for "Bianchi Srl" (B02); before CONFERMA another workstation deletes the client and
// adds "Zeta Snc" under its code. CONFERMA stores nothing for Zeta Snc, whom nobody chose: the
// error box says 3167, as for a client deleted, and the form keeps what was typed. Zeta Snc
// chosen by its name, typed in small letters, gets the parameters.
TEST_F(FrmParCliTest, ConfermaStoresNothingForAnotherClientGivenTheCodeSinceItWasChosen) {
    ScriptedMessages box;
    // No fixed item here; the returned connection adds the new registry record below.
    auto altra = nuoviParametriDiBianchiCancellatoAltrove(false);
    // Zeta Snc takes the freed code B02 through the other workstation's connection, and its
    // remaining registry fields are left empty.
    InserisciAnagrafica(*altra, {"B02", "Zeta Snc", "", "", "", "", "", ""});

    confermaRifiutataPerIlCliente(box);
    if (HasFatalFailure()) return;
    EXPECT_EQ(f().DbcNomeCliente->currentText(), "Bianchi Srl") << "the form keeps what was typed";

    // The name is typed in lower case; the match still resolves to B02.
    scegliCliente("zeta snc");
    ASSERT_EQ(f().LblCodiceCliente->text(), "B02");
    clic(f().cmdConferma);
    EXPECT_EQ(box.asked().size(), 1u);
    EXPECT_EQ(colonna("SELECT codice || '|' || criterio FROM parcli").toText(), "B02|M");
}

// Each of the four refusals answers Ok to one scripted message and leaves both tables as they
// were.
TEST_F(FrmParCliTest, ConfermaRefusesWhatCannotBeStoredBeforeWritingAnything) {
    // B02 already has parameters and one price-list row, so the third refusal below is about
    // duplicates, and the final counts prove nothing was added.
    fascole.addClientParameters("B02", {{"criterio", "L"}});
    fascole.addPriceListItem("B02", "ONO", {{"importo", 70}, {"pagamento", "0"}});
    apri();
    clic(f().cmdAggiungi);
    aggiungiFisso("Onorario", f().OptPerFascola);
    aggiungiListino("Bolli", "3");
    {
        ScriptedMessages box;
        // No client is chosen at all.
        box.expectMessage(Answer::Ok, DefinireCliente, "");
        clic(f().cmdConferma);
    }
    {
        // A name that matched nobody.
        scegliCliente("Rossi Maria");
        // A name that matches no registry entry shows "NON DEFINITO" in place of a code.
        ASSERT_EQ(f().LblCodiceCliente->text(), "NON DEFINITO");
        // A criterion is picked so that this refusal can only be about the client, not about a
        // missing criterion.
        clic(f().OptPerAnticipazioni);
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, ClienteNonValido, "");
        clic(f().cmdConferma);
    }
    {
        scegliCliente("Bianchi Srl");
        ASSERT_EQ(f().LblCodiceCliente->text(), "B02");
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, GiaDefiniti, "");
        clic(f().cmdConferma);
    }
    // Only the seeded row exists, still with its own criterion "L" and price list.
    EXPECT_EQ(colonna("SELECT count(*) FROM parcli").toInt(), 1);
    EXPECT_EQ(colonna("SELECT criterio FROM parcli").toText(), "L");
    EXPECT_EQ(listino("B02"), QStringList({"ONO|70|0"}));
    // The form keeps what was typed, for another client.
    EXPECT_EQ(f().DbcNomeCliente->currentText(), "Bianchi Srl");
    EXPECT_EQ(f().NumeroElementiFissi(), 1);
    EXPECT_EQ(f().NumeroElementiListino(), 1);

    // ANNULLA then AGGIUNGI starts a clean insert, so Verdi Anna reaches CONFERMA with no
    // criterion chosen.
    clic(f().cmdAnnulla);
    clic(f().cmdAggiungi);
    scegliCliente("Verdi Anna");
    {
        ScriptedMessages box;
        box.expectMessage(Answer::Ok, SenzaCriterio, "");
        clic(f().cmdConferma);
    }
    EXPECT_EQ(colonna("SELECT count(*) FROM parcli").toInt(), 1);
}

// Checks each refusal of a fixed item, the cap of 8, and that removal closes the gap left in the
// grid.
TEST_F(FrmParCliTest, FixedItemsAreCheckedAddedAndRemovedWithoutGaps) {
    // Seven extra catalogue items. With Onorario they fill the 8 slots exactly, so the ninth add
    // (Bolli) hits the cap.
    for (int i = 1; i <= 7; ++i)
        fascole.addCatalogueItem(QString("E%1").arg(i), {{"descrizione", QString("Elemento %1").arg(i)}, {"tipo", "X"}});
    ScriptedMessages box;
    apri();
    clic(f().cmdAggiungi);
    box.expectMessage(Answer::Ok, "definire il tipo di addebito che deve essere applicato per l'elemento", "");
    // A null option means no charge type is chosen. The add is refused, the focus goes to the
    // first option, and nothing is added.
    aggiungiFisso("Onorario", nullptr);
    EXPECT_TRUE(f().OptPerFascola->hasFocus());
    EXPECT_EQ(f().NumeroElementiFissi(), 0);
    // The element is still in the combo after the refusal, so choosing a type and clicking
    // AGGIUNGI adds it without retyping.
    clic(f().OptPerFascola);
    clic(f().CmdAggiungiFisso);
    ASSERT_EQ(f().NumeroElementiFissi(), 1);

    box.expectMessage(Answer::Ok, "Non è possibile dichiarare come elemento fisso una anticipazione", "");
    aggiungiFisso("Anticipazioni", f().OptPerFascola);
    box.expectMessage(Answer::Ok, "Il codice elemento inserito non risulta definito negli archivi", "");
    aggiungiFisso("Nessun elemento", f().OptPerFascola);
    box.expectMessage(Answer::Ok, "L'elemento inserito risulta già definito nella lista", "");
    aggiungiFisso("Onorario", f().OptPerFattura);
    for (int i = 1; i <= 7; ++i) aggiungiFisso(QString("Elemento %1").arg(i), f().OptPerFattura);
    EXPECT_EQ(f().NumeroElementiFissi(), 8);
    box.expectMessage(Answer::Ok, "Si possono definire solo 8 elementi a fatturazione fissa", "");
    aggiungiFisso("Bolli", f().OptPerFascola);

    // TOGLI takes the element last chosen in the combo.
    scrivi(f().DbcElementoFisso, "Bolli");
    lascia();
    box.expectMessage(Answer::Ok, NonInElenco, "");
    clic(f().CmdTogliFisso);
    EXPECT_EQ(f().NumeroElementiFissi(), 8);
    EXPECT_EQ(f().DbcElementoFisso->currentText(), "Bolli") << "a refusal changes nothing, not even the fields";
    scrivi(f().DbcElementoFisso, "Onorario");
    lascia();
    // Onorario sits in slot 0. Removing it shifts E1 to E7 up one place and leaves slot 7 empty.
    clic(f().CmdTogliFisso);
    EXPECT_EQ(f().NumeroElementiFissi(), 7);
    const QStringList grid = righe(*f().FlxFissi);
    EXPECT_EQ(grid[0], "E1|Fattura|Elemento 1        ");
    EXPECT_EQ(grid[6], "E7|Fattura|Elemento 7        ");
    EXPECT_EQ(grid[7], "||");
    // Every scripted answer was used, so each expected refusal did occur.
    EXPECT_EQ(box.pending(), 0);
}

// Checks each price-list refusal, in the order the form tests the element, amount and payment,
// then row removal.
TEST_F(FrmParCliTest, PriceListRowsAreCheckedAndRemoved) {
    ScriptedMessages box;
    apri();
    clic(f().cmdAggiungi);
    // An element missing from the catalogue leaves the code blank and marks the catalogue price
    // "NON DEF.".
    scrivi(f().DbcElementoListino, "Nessun elemento");
    lascia();
    EXPECT_TRUE(f().LblEleListino->text().isEmpty());
    EXPECT_EQ(f().LblListino->text(), "NON DEF.");
    box.expectMessage(Answer::Ok, "L'elemento indicato non risulta in archivio", "");
    clic(f().CmdAggiungiListino);
    box.expectMessage(Answer::Ok, "Non è possibile dichiarare un listino particolare per una anticipazione", "");
    aggiungiListino("Anticipazioni", "10");
    box.expectMessage(Answer::Ok, "Definire correttamente il prezzo di listino da applicare", "");
    aggiungiListino("Bolli", "dieci");
    EXPECT_TRUE(f().TxtListino->hasFocus());
    EXPECT_EQ(f().TxtListino->text(), "dieci") << "a text that is no amount is left for the user to see";
    box.expectMessage(Answer::Ok, "La scadenza deve essere indicata in numero di giorni", "");
    // When not linked, a payment must be a number of days, so "R30" is refused and the focus goes
    // to the payment box.
    aggiungiListino("Bolli", "3", "R30");
    EXPECT_TRUE(f().DbcPagamento->hasFocus());
    EXPECT_EQ(f().DbcPagamento->count(), 0) << "not linked there is no list of payments";
    box.expectMessage(Answer::Ok, "Il pagamento non può superare i 3 caratteri", "");
    // "1200" is a number but has four characters, one over the limit.
    aggiungiListino("Bolli", "3", "1200");
    EXPECT_EQ(f().NumeroElementiListino(), 0);

    // None of the refused rows were added. This is the first row that goes in.
    aggiungiListino("Bolli", "3", "90");
    aggiungiListino("Onorario", "12.50");
    box.expectMessage(Answer::Ok, "L'elemento inserito risulta già definito nella lista", "");
    aggiungiListino("Bolli", "4");
    ASSERT_EQ(f().NumeroElementiListino(), 2);
    // "12.50" is read as 12.5, and with no payment typed the row stores "0".
    EXPECT_EQ(f().ElementiListino[1].importo, Currency::fromDouble(12.5));
    EXPECT_EQ(f().ElementiListino[1].pagamento, "0");

    scrivi(f().DbcElementoListino, "Spese di cancelleria varie");
    lascia();
    box.expectMessage(Answer::Ok, NonInElenco, "");
    clic(f().CmdTogliListino);
    scrivi(f().DbcElementoListino, "Bolli");
    lascia();
    clic(f().CmdTogliListino);
    // Bolli was row 0; removing it moves Onorario up and blanks the second row.
    EXPECT_EQ(righe(*f().FlxListino).first(), "ONO|12,50|0|Onorario     ");
    EXPECT_EQ(righe(*f().FlxListino)[1], RigaVuotaListino);
    EXPECT_EQ(box.pending(), 0);
}

// The search walks all clients with parameters in code order. Fixed items are shown compacted from
// their slots, and clients missing from the registry are flagged.
TEST_F(FrmParCliTest, SearchShowsEachClientWithItsOwnCriterionAndItemsWithoutGaps) {
    // B02's items sit in slots 2 and 5 with gaps. XXX is not in the catalogue, so its description
    // is blank.
    fascole.addClientParameters("B02", {{"criterio", "M"}, {"camponote", "note di Bianchi"}, {"elemento2", "BOL"},
                                        {"applica2", "1"}, {"elemento5", "XXX"}, {"applica5", "3"}});
    fascole.addClientParameters("R01", {{"criterio", ""}});
    fascole.addClientParameters("V03", {{"criterio", "P"}});
    fascole.addClientParameters("Z99", {{"criterio", "V"}});
    fascole.addPriceListItem("B02", "ONO", {{"importo", 70}, {"pagamento", "30"}});
    // Gialli Spa has no parameters and is not among the 4 results.
    fascole.addClient("G04", {{"ragione", "Gialli Spa"}});
    ScriptedMessages box;
    apri();
    clic(f().cmdRicerca);
    // The first caption is unpadded, while captions after moving pad each number to two
    // characters, as in " 2 di  4".
    EXPECT_EQ(f().DtaSelezionati->caption(), "1 di 4");
    EXPECT_EQ(f().lblAzioneInCorso->text(), "Visualizzando parametri clienti");
    EXPECT_EQ(pulsanti(), Visione);
    // In view mode the name box is disabled, but the fields stay enabled so that an edit can start
    // a correction.
    EXPECT_FALSE(f().DbcNomeCliente->isEnabled()) << "the client on display is not changed from the name box";
    EXPECT_TRUE(f().OptFineMese->isEnabled()) << "a click on a field starts a correction";
    EXPECT_EQ(f().LblCodiceCliente->text(), "B02");
    EXPECT_EQ(f().DbcNomeCliente->currentText(), "Bianchi Srl");
    EXPECT_TRUE(f().OptFineMese->isChecked());
    EXPECT_EQ(f().TxtNote->text(), "note di Bianchi");
    EXPECT_EQ(righe(*f().FlxFissi).mid(0, 3),
              QStringList({"BOL|fascola|Bolli             ", "XXX|Fattura|                  ", "||"}));
    EXPECT_EQ(righe(*f().FlxListino).first(), "ONO|70,00|30|Onorario     ");

    // Precedente on the first result and Successivo on the last leave the shown client unchanged.
    clic(f().DtaSelezionati->Precedente);
    EXPECT_EQ(f().LblCodiceCliente->text(), "B02") << "nothing before the first";
    clic(f().DtaSelezionati->Successivo);
    EXPECT_EQ(f().DtaSelezionati->caption(), " 2 di  4");
    EXPECT_EQ(f().lblAzioneInCorso->text(), "visualizzazione parametri");
    EXPECT_EQ(f().LblCodiceCliente->text(), "R01");
    for (QRadioButton* o : {f().OptFineMese, f().OptPerAnticipazioni, f().OptPerOgniVoce, f().OptFineLavoro,
                            f().OptFineFascola})
        EXPECT_FALSE(o->isChecked()) << "R01 has no criterion: " << o->objectName().toStdString();
    EXPECT_EQ(righe(*f().FlxFissi), QStringList(8, "||"));
    // R01 has no price list, so all 9 rows show blank cells.
    EXPECT_EQ(righe(*f().FlxListino), QStringList(9, RigaVuotaListino));

    clic(f().DtaSelezionati->Ultimo);
    EXPECT_EQ(f().DtaSelezionati->caption(), " 4 di  4");
    // Z99 has parameters but no registry record, so the name box shows this marker instead of a
    // name.
    EXPECT_EQ(f().DbcNomeCliente->currentText(), "??? Cliente non definito in archivio ???");
    EXPECT_TRUE(f().OptPerOgniVoce->isChecked());
    clic(f().DtaSelezionati->Successivo);
    EXPECT_EQ(f().LblCodiceCliente->text(), "Z99");
    clic(f().DtaSelezionati->Primo);
    EXPECT_EQ(f().DtaSelezionati->caption(), "1 di 4");
    EXPECT_EQ(f().LblCodiceCliente->text(), "B02");

    // One client by name.
    clic(f().cmdAnnulla);
    // ANNULLA resets the caption to nine blanks and releases the search result.
    EXPECT_EQ(f().DtaSelezionati->caption(), "         ");
    EXPECT_EQ(pulsanti(), Iniziale);
    scegliCliente("Verdi Anna");
    clic(f().cmdRicerca);
    EXPECT_EQ(f().DtaSelezionati->caption(), "1 di 1");
    EXPECT_TRUE(f().OptFineFascola->isChecked());
    clic(f().DtaSelezionati->Ultimo);
    EXPECT_EQ(f().DtaSelezionati->caption(), "1 di 1");

    // A client without parameters.
    clic(f().cmdAnnulla);
    scegliCliente("Gialli Spa");
    // A client without parameters gets a message; the form stays in the initial mode with an empty
    // result, and navigation then does nothing.
    box.expectMessage(Answer::Ok, NessunParametro, "");
    clic(f().cmdRicerca);
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoIniziale);
    EXPECT_EQ(pulsanti(), Iniziale);
    EXPECT_TRUE(f().Selezionati.empty());
    clic(f().DtaSelezionati->Primo);
    EXPECT_TRUE(f().LblCodiceCliente->text().isEmpty()) << "no search result to move through";
}

// The price-list grid grows past its 10 rows for a long list and shrinks back for the next client,
// leaving no stale rows.
TEST_F(FrmParCliTest, ALongPriceListLeavesNothingBehindForTheNextClient) {
    fascole.addClientParameters("A01", {{"criterio", "M"}});
    fascole.addClientParameters("R01", {{"criterio", "M"}});
    // Codes are zero-padded to two digits (L01 to L12), and each amount equals its index.
    for (int i = 1; i <= 12; ++i) {
        const QString codice = QString("L%1").arg(i, 2, 10, QChar('0'));
        fascole.addCatalogueItem(codice, {{"descrizione", "Voce " + codice}});
        fascole.addPriceListItem("R01", codice, {{"importo", i}, {"pagamento", "0"}});
    }
    apri();
    clic(f().cmdRicerca);
    EXPECT_EQ(f().FlxListino->rows(), 10);
    clic(f().DtaSelezionati->Successivo);
    // 12 rows plus the header give 13, so index 11 in righe() is L12.
    ASSERT_EQ(f().FlxListino->rows(), 13);
    EXPECT_EQ(righe(*f().FlxListino)[11], "L12|12,00|0|Voce L12     ");
    clic(f().DtaSelezionati->Precedente);
    // Back on A01, the grid has 10 rows again, 9 of them blank.
    EXPECT_EQ(righe(*f().FlxListino), QStringList(9, RigaVuotaListino));
    clic(f().DtaSelezionati->Successivo);
    clic(f().cmdAnnulla);
    // After ANNULLA every row is "|||", however many rows the grid has.
    EXPECT_EQ(righe(*f().FlxListino), QStringList(f().FlxListino->rows() - 1, "|||"));
}

// A correction rewrites only the shown client's record and price list; B02, seeded alongside, must
// come out unchanged.
TEST_F(FrmParCliTest, ACorrectionRewritesTheClientOnDisplayOnly) {
    fascole.addClientParameters("R01", {{"criterio", "M"}, {"elemento1", "ONO"}, {"applica1", "1"},
                                        {"elemento2", "BOL"}, {"applica2", "3"}});
    fascole.addPriceListItem("R01", "ONO", {{"importo", 80}, {"pagamento", "30"}});
    fascole.addPriceListItem("R01", "BOL", {{"importo", 3}, {"pagamento", "0"}});
    fascole.addClientParameters("B02", {{"criterio", "L"}});
    fascole.addPriceListItem("B02", "ONO", {{"importo", 70}, {"pagamento", "0"}});
    ScriptedMessages box;
    apri();
    scegliCliente("Rossi Mario");
    clic(f().cmdRicerca);
    ASSERT_EQ(f().LblCodiceCliente->text(), "R01");

    // Clicking a criterion in view mode switches to correction mode.
    clic(f().OptPerOgniVoce);
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoCorrezione);
    EXPECT_EQ(pulsanti(), Correzione);
    EXPECT_EQ(f().lblAzioneInCorso->text(), "Correzione Parametri");
    EXPECT_FALSE(f().DbcNomeCliente->isEnabled());

    // Removes BOL from the fixed items and adds SPE per case file. SPE takes BOL's place in slot
    // 2, which gives "ONO1/SPE1/" with slot 3 empty.
    scrivi(f().DbcElementoFisso, "Bolli");
    lascia();
    clic(f().CmdTogliFisso);
    aggiungiFisso("Spese di cancelleria varie", f().OptPerFascola);
    scrivi(f().DbcElementoListino, "Onorario");
    lascia();
    clic(f().CmdTogliListino);
    // "7,5" with the decimal comma is stored as 7.5, and payment 60 is kept.
    aggiungiListino("Spese di cancelleria varie", "7,5", "60");
    scrivi(f().TxtNote, "corretto");
    clic(f().cmdCorreggi);
    EXPECT_TRUE(box.asked().empty()) << box.messageTexts().join(" / ").toStdString();
    // After a successful correction the form returns to view mode.
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoVisione);
    EXPECT_EQ(pulsanti(), Visione);

    EXPECT_EQ(colonna("SELECT criterio || '/' || camponote || '/' || elemento1 || applica1 || '/' || elemento2 || "
                      "applica2 || '/' || elemento3 FROM parcli WHERE codice = 'R01'")
                  .toText(),
              "V/corretto/ONO1/SPE1/");
    EXPECT_EQ(listino("R01"), QStringList({"BOL|3|0", "SPE|7.5|60"}));
    EXPECT_EQ(listino("B02"), QStringList({"ONO|70|0"}));
    EXPECT_EQ(colonna("SELECT criterio FROM parcli WHERE codice = 'B02'").toText(), "L");

    // Typing in the notes of a client on display is a change too; a second correction of the
    // same client goes through, the first one being what it now reads.
    scrivi(f().TxtNote, "ancora");
    // Typing in the notes also switches to correction. The second CORREGGI succeeds because the
    // form compares against what the first correction wrote.
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoCorrezione);
    clic(f().cmdCorreggi);
    EXPECT_EQ(colonna("SELECT camponote FROM parcli WHERE codice = 'R01'").toText(), "ancora");
}

// A change made elsewhere since the client was shown makes CORREGGI refuse and reload the data. A
// deletion elsewhere makes CANCELLA report it and move on.
TEST_F(FrmParCliTest, AnotherWorkstationsChangeIsNeitherOverwrittenNorLost) {
    fascole.addClientParameters("R01", {{"criterio", "M"}});
    fascole.addPriceListItem("R01", "ONO", {{"importo", 80}, {"pagamento", "30"}});
    fascole.addClientParameters("V03", {{"criterio", "P"}});
    ScriptedMessages box;
    apri();
    clic(f().cmdRicerca);
    clic(f().OptFineLavoro);
    // Written straight to the table, bypassing the form, so the form's loaded price list no longer
    // matches the database.
    fascole.db().execute("UPDATE elecli SET importo = 85 WHERE cliente = 'R01'");
    box.expectMessage(Answer::Ok, ModificatiAltrove, "");
    // The refusal keeps the stored criterion "M" and reloads the form, which drops the typed
    // OptFineLavoro and shows the new amount.
    clic(f().cmdCorreggi);
    EXPECT_EQ(colonna("SELECT criterio FROM parcli WHERE codice = 'R01'").toText(), "M");
    EXPECT_EQ(listino("R01"), QStringList({"ONO|85|30"}));
    EXPECT_EQ(righe(*f().FlxListino).first(), "ONO|85,00|30|Onorario     ") << "shown as it is now";
    EXPECT_TRUE(f().OptFineMese->isChecked());
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoVisione);

    // Deleted elsewhere: said so, and the next client is shown.
    fascole.db().execute("DELETE FROM parcli WHERE codice = 'R01'");
    // CANCELLA first asks for confirmation (Yes), then reports that the record is already gone.
    box.expectMessage(Answer::Yes, ConfermaCancellazione, "");
    box.expectMessage(Answer::Ok, EliminatiAltrove, "");
    clic(f().cmdCancella);
    // R01 leaves the result list, so V03 is the only entry left.
    EXPECT_EQ(f().LblCodiceCliente->text(), "V03");
    EXPECT_EQ(f().DtaSelezionati->caption(), " 1 di  1");
    // Only R01's parcli row was deleted elsewhere, and the form leaves its price list alone.
    EXPECT_EQ(listino("R01"), QStringList({"ONO|85|30"})) << "another's price list is not ours to delete";
}

// Deleting moves to the next result, or to the previous one when the last is deleted. Deleting the
// only result returns the form to its initial mode.
TEST_F(FrmParCliTest, DeletionShowsTheNextClientUntilNoneIsLeft) {
    for (const char* c : {"B02", "R01", "V03"}) fascole.addClientParameters(c, {{"criterio", "M"}});
    fascole.addPriceListItem("R01", "ONO", {{"importo", 80}});
    fascole.addPriceListItem("R01", "BOL", {{"importo", 3}});
    fascole.addPriceListItem("V03", "BOL", {{"importo", 4}});
    ScriptedMessages box;
    apri();
    clic(f().cmdRicerca);
    // Moves to R01, the second of B02, R01 and V03.
    clic(f().DtaSelezionati->Successivo);
    // Answering No deletes nothing.
    box.expectMessage(Answer::No, ConfermaCancellazione, "");
    clic(f().cmdCancella);
    EXPECT_EQ(colonna("SELECT count(*) FROM parcli").toInt(), 3);

    box.expectMessage(Answer::Yes, ConfermaCancellazione, "");
    clic(f().cmdCancella);
    // Deleting R01 also deletes its price list but leaves V03's untouched.
    EXPECT_EQ(colonna("SELECT count(*) FROM parcli WHERE codice = 'R01'").toInt(), 0);
    EXPECT_TRUE(listino("R01").isEmpty());
    EXPECT_EQ(listino("V03").size(), 1);
    EXPECT_EQ(f().LblCodiceCliente->text(), "V03");
    EXPECT_EQ(f().DtaSelezionati->caption(), " 2 di  2");
    EXPECT_EQ(pulsanti(), Visione);

    box.expectMessage(Answer::Yes, ConfermaCancellazione, "");
    // V03 is the last result, so the form falls back to B02, now the only one.
    clic(f().cmdCancella);
    EXPECT_EQ(f().LblCodiceCliente->text(), "B02");
    EXPECT_EQ(f().DtaSelezionati->caption(), " 1 di  1");
    // A change after a deletion still starts a correction.
    clic(f().OptFineFascola);
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoCorrezione);

    clic(f().cmdAnnulla);
    scegliCliente("Bianchi Srl");
    clic(f().cmdRicerca);
    box.expectMessage(Answer::Yes, ConfermaCancellazione, "");
    clic(f().cmdCancella);
    EXPECT_EQ(colonna("SELECT count(*) FROM parcli").toInt(), 0);
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoIniziale);
    EXPECT_EQ(pulsanti(), Iniziale);
    EXPECT_EQ(f().DtaSelezionati->caption(), "         ");
}

// Once linked, names come from the accounting archive sorted by name, and payments come from its
// list. A code with parameters but no accounting record is flagged with its own marker.
TEST_F(FrmParCliTest, LinkedTheClientsAndPaymentsComeFromTheAccountingArchive) {
    collega();
    // This client has parameters but no accounting record, so it becomes the last search result.
    fascole.addClientParameters("01.01.01.0009", {{"criterio", "P"}});
    ScriptedMessages box;
    apri();
    clic(f().cmdAggiungi);
    f().DbcNomeCliente->refill();
    QStringList nomi;
    for (int i = 0; i < f().DbcNomeCliente->count(); ++i) nomi << f().DbcNomeCliente->itemText(i);
    EXPECT_EQ(nomi, QStringList({"Bianchi & Figli S.n.c.", "L'Ottica di Verdi Anna", "Rossi Mario S.r.l."}));
    scegliCliente("L'Ottica di Verdi Anna");
    EXPECT_EQ(f().LblCodiceCliente->text(), "01.01.01.0003");
    clic(f().OptPerOgniVoce);

    // Entering the payment box fills it with the archive's 4 payment codes.
    entra(f().DbcPagamento);
    EXPECT_EQ(f().DbcPagamento->count(), 4);
    box.expectMessage(Answer::Ok, pagamenti_digitati::NonDefinito("R31"), "");
    aggiungiListino("Bolli", "3", "R31");
    // R30 is in the archive, so this row is accepted where R31 was refused.
    aggiungiListino("Bolli", "3", "R30");
    clic(f().cmdConferma);
    EXPECT_EQ(listino("01.01.01.0003"), QStringList({"BOL|3|R30"}));

    clic(f().cmdAnnulla);
    clic(f().cmdRicerca);
    EXPECT_EQ(f().DbcNomeCliente->currentText(), "L'Ottica di Verdi Anna");
    clic(f().DtaSelezionati->Ultimo);
    // This is the linked counterpart of the unlinked "archivio" marker.
    EXPECT_EQ(f().DbcNomeCliente->currentText(), "??? Cliente non definito in contabilità ???");
}

// Linked, a payment code typed for a price-list row reads as every payment code does (no blanks
// around it, capitals), and the row takes it as the archive spells it.
TEST_F(FrmParCliTest, LinkedATypedPaymentIsTheArchivesCodeOnThePriceList) {
    collega();
    ScriptedMessages box;
    apri();
    clic(f().cmdAggiungi);
    scegliCliente("L'Ottica di Verdi Anna");
    clic(f().OptPerOgniVoce);
    // Lower case and surrounding blanks are normalised, so "r30" and " rd " are stored as "R30"
    // and "RD".
    aggiungiListino("Bolli", "3", "r30");
    aggiungiListino("Onorario", "80", " rd ");
    clic(f().cmdConferma);
    EXPECT_EQ(listino("01.01.01.0003"), QStringList({"BOL|3|R30", "ONO|80|RD"}));
    EXPECT_TRUE(box.asked().empty());
}

// A payment typed for a row of a client's price list is read by the one rule of every typed
// payment, not linked and linked: the row joins the list with the payment read, and CONFERMA
// stores it so; refused, with the message that says why, the row does not join and the focus is
// on the box. An empty payment is stored as "0", as ever.
TEST_F(FrmParCliTest, ATypedPaymentOfThePriceListIsReadByTheRuleOfEveryTypedPayment) {
    // For each case the lambda adds a Bolli row with that payment and checks the refusal or the
    // reading. It removes an accepted row again so that the next case starts from an empty list.
    // Finally it re-adds the first case and confirms, returning the stored list.
    const auto listinoDigitato = [&](const QString& cliente, const QString& codice,
                                     std::vector<pagamenti_digitati::Caso> casi) -> QStringList {
        // The empty payment is appended as a case read as "0". The final row still uses the
        // fixture's first case, not this one.
        casi.push_back({"", "0", {}});
        apri();
        clic(f().cmdAggiungi);
        scegliCliente(cliente);
        clic(f().OptPerOgniVoce);
        for (const pagamenti_digitati::Caso& c : casi) {
            SCOPED_TRACE(c.scritto.toStdString());
            ScriptedMessages box;
            if (!c.rifiuto.isEmpty()) box.expectMessage(Answer::Ok, c.rifiuto, "");
            aggiungiListino("Bolli", "3", c.scritto);
            EXPECT_EQ(box.pending(), 0);
            EXPECT_EQ(box.asked().size(), c.rifiuto.isEmpty() ? 0u : 1u);
            if (!c.rifiuto.isEmpty()) {
                EXPECT_EQ(f().NumeroElementiListino(), 0);
                EXPECT_TRUE(f().DbcPagamento->hasFocus());
                continue;
            }
            EXPECT_EQ(f().NumeroElementiListino(), 1);
            // The guard yields "(none)" instead of calling front() on an empty vector when the row
            // was not added.
            EXPECT_EQ(f().ElementiListino.empty() ? QString("(none)") : f().ElementiListino.front().pagamento, c.letto);
            scrivi(f().DbcElementoListino, "Bolli");
            lascia();
            clic(f().CmdTogliListino);
        }
        // The stored payment in the expected lists below comes from the fixture's first case.
        aggiungiListino("Bolli", "3", casi.front().scritto);
        clic(f().cmdConferma);
        return listino(codice);
    };
    EXPECT_EQ(listinoDigitato("Verdi Anna", "V03", pagamenti_digitati::NonCollegato), QStringList{"BOL|3|30"});
    collega();
    EXPECT_EQ(listinoDigitato("L'Ottica di Verdi Anna", "01.01.01.0003", pagamenti_digitati::Collegato),
              QStringList{"BOL|3|R60"});
}

// ESCI hides the form, empties the search result and resets the mode, so reopening it does not
// resume the old result.
TEST_F(FrmParCliTest, EsciClosesTheFormAndLetsTheSearchResultGo) {
    fascole.addClientParameters("R01", {{"criterio", "M"}});
    apri();
    clic(f().cmdRicerca);
    ASSERT_EQ(f().NumSelezionati, 1);
    clic(f().cmdFine);
    EXPECT_FALSE(f().isVisible());
    EXPECT_TRUE(f().Selezionati.empty());
    EXPECT_EQ(f().ModoOperativo, FrmParCli::ModoIniziale);
}

// A fault of the program in the fields of new parameters or in the checks is told under the
// command's own text, and nothing is stored.
TEST_F(FrmParCliTest, AFaultInNewParametersOrInTheChecksIsToldUnderItsName) {
    // The form is replaced before it is opened, so every fixture call below works on the wrapped
    // form.
    form = std::make_unique<SchedaGuasta<FrmParCli>>();
    // Collects the texts of the messages raised by AGGIUNGI and CONFERMA. Two are expected, one
    // under each command's name.
    const QStringList testi = GuastiDiAggiuntaEConferma(*f().cmdAggiungi, *f().cmdConferma);
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi[0].contains("Funzione: Funzione di Aggiunta parametri clienti")) << testi[0].toStdString();
    EXPECT_TRUE(testi[1].contains("Funzione: Funzione di verifica parametri cliente")) << testi[1].toStdString();
    EXPECT_EQ(f().ModoOperativo, 1);
    EXPECT_EQ(colonna("SELECT count(*) FROM parcli").toInt(), 0);
}

}  // namespace
}  // namespace parcli_test

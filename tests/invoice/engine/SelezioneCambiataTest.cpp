// STAMPA bills what the tab composed, and the tab composed it from what it read: the fee items
// the selection took, and the case file on display. Another workstation may have corrected,
// billed or deleted an item, or deleted the case file, since: the issue then writes nothing,
// before any number or posting, and says why.
#include <gtest/gtest.h>

#include <functional>

#include "invoice/engine/EmissioneDiProva.h"
#include "invoice/engine/EmissioneDocumento.h"
#include "invoice/engine/FatturazioneCompetenze.h"
#include "invoice/engine/SelezioneFattura.h"

namespace {

using emissione_di_prova::EmissioneCollegata;
using emissione_di_prova::Gestione;
using emissione_di_prova::NonEmesso;
using emissione_di_prova::NonEmessoDopoErrore;
using emissione_di_prova::Righe;
using fattura_di_prova::euro;
using ui::Answer;

class SelezioneCambiata : public EmissioneCollegata {
public:
    // The other workstation's writes, each committed at once.
    void altraPostazione(const std::vector<std::string>& istruzioni) {
        auto altra = db::Database::open(pathFascole().toStdString());
        for (const std::string& sql : istruzioni) altra->execute(sql);
    }

    // A document of one line typed on the tab for case file 0008 of the client, which holds no
    // fee item.
    DocumentoDaEmettere digitataPerLaFascola0008() {
        fascole->addCaseFile(emissione_di_prova::Cliente, "0008", "2004-01-03", {{"numpranno", "2004.00018"}});
        fascole->close();
        DocumentoDaEmettere d = documento;
        d.Fascola.Npra = "0008";
        RigaFattura r = Riga("0000", "0000", "ONO", "X", "25", "20", "04.01.01.0001");
        r.npra = "0008";
        r.DaCompetenza = false;
        ConRighe(d, {r});
        return d;
    }
};

// The fee items as the issue leaves them: "task|job|element|amount|invoiced|idfattura".
QStringList Voci(db::Database& archivio) {
    QStringList voci;
    for (const QStringList& r : Righe(archivio, "SELECT ntask, njob, elemento, impofat, fatturato, idfattura FROM "
                                                "competenze ORDER BY ntask, njob, elemento"))
        voci << r.join("|");
    return voci;
}

TEST_F(SelezioneCambiata, AnItemOrCaseFileChangedSinceItWasReadStopsTheIssueBeforeAnythingIsWritten) {
    const QString rifare = "; rifare la selezione" + NonEmesso;
    struct Caso {
        const char* nome;
        std::vector<std::string> altraPostazione;  // after the selection, before STAMPA
        // What the document is: the fixture's five lines of fee items, unless this says otherwise.
        std::function<DocumentoDaEmettere(SelezioneCambiata&)> documento;
        QString messaggio;  // the refusal; empty: the error box (3167), then the notice
    };
    const Caso casi[] = {
        {"ANT corrected from 40,00 to 80,00",
         {"UPDATE competenze SET impofat = 80, importo = 80 WHERE elemento = 'ANT'"}, {},
         "Competenze corrette dopo la selezione: 1" + rifare},
        {"the quantity and unit price of the first ONO",
         {"UPDATE competenze SET fattore = '40', addebitounitario = 4 WHERE ntask = '0001' AND elemento = 'ONO'"}, {},
         "Competenze corrette dopo la selezione: 1" + rifare},
        {"the ONO of task 0002 deleted", {"DELETE FROM competenze WHERE ntask = '0002' AND elemento = 'ONO'"}, {},
         "Competenze cancellate dopo la selezione: 1" + rifare},
        {"one billed by another document, one corrected, one deleted",
         {"UPDATE competenze SET fatturato = 1, idfattura = '000704010900002' WHERE elemento = 'SPE'",
          "UPDATE competenze SET descrizione = 'Anticipo' WHERE elemento = 'ANT'",
          "DELETE FROM competenze WHERE elemento = 'ZER'"},
         {},
         "Competenze già fatturate con un altro documento: 1; Competenze corrette dopo la selezione: 1; Competenze "
         "cancellate dopo la selezione: 1" +
             rifare},
        {"the case file of a document of typed lines deleted", {"DELETE FROM fascola WHERE npra = '0008'"},
         [](SelezioneCambiata& t) { return t.digitataPerLaFascola0008(); }, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Ricrea();
        const DocumentoDaEmettere d = c.documento ? c.documento(*this) : documento;
        altraPostazione(c.altraPostazione);
        const QStringList prima = Stato();
        ScriptedMessages messaggi;
        if (c.messaggio.isEmpty()) {
            messaggi.expectMessage(Answer::Abort, std::nullopt, Gestione);
            messaggi.expectMessage(Answer::Ok, NonEmessoDopoErrore, TitoloEmissione);
        } else {
            messaggi.expectMessage(Answer::Ok, c.messaggio, TitoloEmissione);
        }
        const EsitoEmissione e = EmissioneDocumento(db(), d);
        EXPECT_EQ(messaggi.pending(), 0);
        EXPECT_FALSE(e.Emesso());
        EXPECT_EQ(e.Arresto,
                  c.messaggio.isEmpty() ? ArrestoEmissione::Errore : ArrestoEmissione::CompetenzeGiaFatturate);
        if (c.messaggio.isEmpty() && !messaggi.asked().empty()) {
            EXPECT_TRUE(messaggi.asked().front().text.contains("3167")) << messaggi.asked().front().text.toStdString();
        }
        // No number, registration, posting or mark; no print database.
        EXPECT_EQ(Stato(), prima);
    }
}

// With nothing changed elsewhere, or only what the document does not bill, the document is
// issued as the tab composed it: a line corrected on the tab bills its item at the tab's amount.
TEST_F(SelezioneCambiata, WhatTheTabReadStillStoredIsIssuedAsComposed) {
    const struct {
        const char* nome;
        std::vector<std::string> altraPostazione;
        bool lineaCorretta;  // the ANT line corrected on the tab to 45,00
    } casi[] = {
        {"nothing changed", {}, false},
        {"an item the document does not bill corrected, a task added",
         {"UPDATE competenze SET impofat = 70 WHERE ntask = '0003'",
          "INSERT INTO task (cliente, npra, ntask) VALUES ('01.01.01.0001', '0007', '0004')"},
         false},
        {"the line corrected on the tab", {}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Ricrea();
        DocumentoDaEmettere d = documento;
        if (c.lineaCorretta) {
            d.RigheFattura.riga(4).impofat = euro("45");
            Didascalie(d);
        }
        altraPostazione(c.altraPostazione);
        const EsitoEmissione e = EmissioneDocumento(db(), d);
        ASSERT_TRUE(e.Emesso()) << int(e.Arresto);
        EXPECT_TRUE(box.asked().empty());
        EXPECT_EQ(e.CompetenzeFatturate, 5);
        EXPECT_EQ(e.Importi->TotaleDocumento, euro(c.lineaCorretta ? "256" : "251"));
        const QString id = "|1|000704011500013";
        EXPECT_EQ(Voci(db()), (QStringList{"0001|0000|ONO|100" + id, "0001|0001|SPE|50" + id, "0002|0000|ANT|40" + id,
                                          "0002|0000|ONO|30" + id, "0002|0000|ZER|0" + id,
                                          QString("0003|0000|ONO|") + (c.altraPostazione.empty() ? "77" : "70") +
                                              "|0|<Null>"}));
    }
}

// The lines of the selection carry each fee item as it was stored when APPLICA read it, whatever
// the tab does to the line afterwards.
TEST_F(SelezioneCambiata, TheSelectionKeepsWhatItReadOfEachItem) {
    TabellaRigheFattura righe;
    const RichiestaEstrazione richiesta{CriterioEstrazione::PerOgniVoce, emissione_di_prova::Cliente,
                                        emissione_di_prova::Npra, {}, QDate(2004, 1, 15)};
    ASSERT_EQ(EstrazioneElementiDaFatturare(db(), richiesta, righe), EsitoEstrazione::Estratte);
    ASSERT_EQ(righe.NumeroRighe(), 6);
    for (RigaFattura& r : righe) {
        EXPECT_EQ(r.Letti, LeggiCompetenza(db(), r.chiave()).value().letti) << r.elemento.toStdString();
        r.impofat = euro("1");
    }
    EXPECT_TRUE(CompetenzeCambiateDopoLaSelezione(db(), righe).nessuna());
    altraPostazione({"UPDATE competenze SET impofat = 80 WHERE elemento = 'ANT'"});
    EXPECT_EQ(CompetenzeCambiateDopoLaSelezione(db(), righe).Corrette, 1);
}

}  // namespace

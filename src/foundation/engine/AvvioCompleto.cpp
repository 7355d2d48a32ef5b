#include "foundation/engine/AvvioCompleto.h"

#include <QStringList>
#include <bitset>

#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "platform/system/MessageService.h"

namespace {

using Parte = ParteConfigurazione;

constexpr size_t NumeroParti = size_t(Parte::ParametriContabili) + 1;

// The pieces the last start has not read; none before the first start, which the main window
// runs before anything else.
std::bitset<NumeroParti> gDaLeggere;
bool gAvvioInCorso = false;

bool daLeggere(Parte parte) { return gDaLeggere.test(size_t(parte)); }

QString descrizione(Parte parte) {
    const AmbienteLavoroRec& a = AmbienteLavoro();
    switch (parte) {
    case Parte::FileIni: return "il file di configurazione " + NomeNelMessaggio(a.PathFileIni);
    case Parte::RevisioneArchivio:
        return "la revisione dell'archivio delle fascole " + NomeNelMessaggio(a.PathArchivioFascole);
    case Parte::ParametriFattura:
        return "i parametri di fatturazione dell'archivio delle fascole " + NomeNelMessaggio(a.PathArchivioFascole);
    case Parte::ArchivioDitte:
        return "l'archivio delle ditte della contabilità " + NomeNelMessaggio(a.PathArchivioDitte);
    case Parte::ArchivioContabile: return "l'archivio contabile " + NomeNelMessaggio(a.PathArchivioContabile);
    case Parte::ParametriContabili:
        return "i parametri dell'archivio contabile " + NomeNelMessaggio(a.PathArchivioContabile);
    }
    return {};
}

// The pieces to name: those not read whose own reading was possible. Without the
// configuration file nothing else could be looked for; without the invoicing parameters, not
// the accounting archive of their company and year; along the accounting chain, the first
// piece missing stops the ones after it.
QStringList partiDaNominare() {
    if (daLeggere(Parte::FileIni)) return {descrizione(Parte::FileIni)};
    QStringList parti;
    for (const Parte parte : {Parte::RevisioneArchivio, Parte::ParametriFattura})
        if (daLeggere(parte)) parti << descrizione(parte);
    if (daLeggere(Parte::ParametriFattura)) return parti;
    for (const Parte parte : {Parte::ArchivioDitte, Parte::ArchivioContabile, Parte::ParametriContabili})
        if (daLeggere(parte)) return parti << descrizione(parte);
    return parti;
}

// The ways back the message offers: a new start always; the linking dialog, whose CONFERMA
// writes Fascola.ini and starts again, only where Fascola.ini was read (the dialog opens on
// the configuration in force) and names a companies list: the dialog always links one, and
// refuses the "NO" of an office not linked.
QString VieDiRitorno() {
    if (!daLeggere(Parte::FileIni) && AmbienteLavoro().PathArchivioDitte != "NO")
        return "Finché il programma non viene avviato di nuovo (o non si conferma \"Collegamento Archivi\")";
    return "Finché il programma non viene avviato di nuovo";
}

}  // namespace

void InizioLetturaConfigurazione() {
    gDaLeggere.set();
    gAvvioInCorso = true;
}

void FineLetturaConfigurazione() { gAvvioInCorso = false; }

void RipristinaLetturaConfigurazione() {
    gDaLeggere.reset();
    gAvvioInCorso = false;
}

void ParteDaLeggere(ParteConfigurazione parte) { gDaLeggere.set(size_t(parte)); }

void ParteLetta(ParteConfigurazione parte) { gDaLeggere.reset(size_t(parte)); }

bool AvvioCompleto() { return gDaLeggere.none(); }

bool ParteMancante(ParteConfigurazione parte) { return !gAvvioInCorso && daLeggere(parte); }

bool SoloConsultazione() { return !gAvvioInCorso && !AvvioCompleto(); }

bool SenzaArchivio() { return SoloConsultazione() && AmbienteLavoro().PathArchivioFascole.isEmpty(); }

bool ArchivioContabileNonLetto() {
    if (!SoloConsultazione() || !AmbienteLavoro().CollegatoContabilita) return false;
    for (const Parte parte : {Parte::FileIni, Parte::ParametriFattura, Parte::ArchivioDitte, Parte::ArchivioContabile})
        if (daLeggere(parte)) return true;
    return false;
}

QString MessaggioAvvioIncompleto() {
    if (AvvioCompleto()) return {};
    const QString letto = "La configurazione del programma non è stata letta per intero: non si è potuto leggere\n- " +
                          partiDaNominare().join(";\n- ") + ".\n\n";
    if (SenzaArchivio())
        return letto + "Senza il file di configurazione il programma non sa su quale archivio lavorare: non si "
                       "possono consultare le fascole né emettere o annullare documenti. Quando il file si potrà "
                       "leggere, avviare di nuovo il programma.";
    return letto + VieDiRitorno() + " non si possono emettere né annullare documenti: si possono solo consultare le fascole.";
}

void MostraAvvioIncompleto() {
    ui::MessageService::show(MessaggioAvvioIncompleto(), TitoloAvvioIncompleto, ui::Buttons::Ok, ui::Icon::Warning);
}

bool EmissioniConsentite() {
    if (AvvioCompleto()) return true;
    MostraAvvioIncompleto();
    return false;
}

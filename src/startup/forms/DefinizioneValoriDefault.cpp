#include "startup/forms/DefinizioneValoriDefault.h"

#include <QDate>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <vector>

#include "accounting/engine/ArchivioContabile.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/ArchivioFascole.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/db/Recordset.h"
#include "platform/system/Paths.h"
#include "platform/system/MessageService.h"
#include "startup/engine/CollegamentoScelto.h"
#include "startup/engine/EsameArchivio.h"
#include "startup/engine/FileIni.h"
#include "startup/engine/ParametriFatturaArchivio.h"
#include "startup/forms/FrmFascolaINI.h"
#include "startup/forms/FrmParametriFattura.h"
#include "startup/forms/TitoloFinestraPrincipale.h"
#include "foundation/engine/Richiesto.h"
#include "startup/engine/TerminaProgramma.h"
#include "startup/engine/Versione.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString TitoloArchivioInutilizzabile = QStringLiteral("ARCHIVIO DELLE FASCOLE");
const QString TitoloConfigurazioneDaCompletare = QStringLiteral("CONFIGURAZIONE DA COMPLETARE");
const QString DescrizioneAvvio = QStringLiteral("Funzione di definizione valori default Fascola");

bool esiste(const QString& percorso) { return QFileInfo(sys::LocalPath(percorso)).isFile(); }

QString oggi() { return QDate::currentDate().toString("dd/MM/yyyy"); }

QString messaggioVersioneErrata(const QString& versioneRegistrata) {
    return "ATTENZIONE: è stata ripristinata una versione del programma" + CrLf +
           " antecedente a quella che era in esecuzione, per poter" + CrLf +
           "eseguire il programma è necessario attivare una versione" + CrLf +
           " uguale o successiva alla " + versioneRegistrata + CrLf +
           " Per ora Non è possibile eseguire il programma.";
}

// The program's own constants and where its configuration lives.
void definizioneCostanti(AmbienteLavoroRec& ambiente) {
    ambiente.DescrizioneProgramma =
        "Programma di gestione di una attività di servizi per mezzo di Fascole e della successiva Fatturazione";
    ambiente.RevisioneArchivio = RevisioneArchivioCorrente;
    ambiente.FormatoImporto = "###,##0.00";
    ambiente.FormatoImportoEsteso = "#,###,##0.00";
    ambiente.VersioneProgramma = VersioneDelProgramma();
    ambiente.MacchinaLocale = NomeMacchina();
    ambiente.PathFileIni = PercorsoFileIni(ambiente.CartellaAvvio);
}

// The set-up dialog names the working environment: given up, nothing can go on.
void richiestaAmbienteLavoro(AmbienteLavoroRec& ambiente, FrmFascolaINI& dialogo) {
    ambiente.IniDefinito = false;
    dialogo.exec();
    if (ambiente.IniDefinito) return;
    ui::MessageService::show("Non è possibile procedere senza inizializzazione");
    TerminaProgramma();
}

// Without a configuration file nothing can go on.
void definizioneFileIni(AmbienteLavoroRec& ambiente) {
    if (esiste(ambiente.PathFileIni)) return;
    FrmFascolaINI dialogo;
    richiestaAmbienteLavoro(ambiente, dialogo);
}

// The archive the configuration names, opened or created; why it can be neither, when so. An
// existing one is opened as the session's, which the steps that follow go on with.
QString archivioPronto(const QString& percorso) {
    const EsameArchivio esame = EsaminaArchivio(percorso, [](const QString&) { return ArchivioInUso(); });
    switch (esame.esito) {
    case EsameArchivio::Esito::Archivio: return {};
    case EsameArchivio::Esito::DaCreare:
        DefinizioneDataBase();
        return ArchivioPresente(percorso) ? QString() : QStringLiteral("la sua creazione non è riuscita");
    case EsameArchivio::Esito::CartellaMancante:
    case EsameArchivio::Esito::Inutilizzabile: break;
    }
    return esame.motivo;
}

// An archive that can be neither opened nor created (a folder gone, a share not connected, a
// file of another kind): the program says which and why, once, and offers the set-up dialog
// on the configuration in force so that another archive is named.
void richiestaAltroArchivio(AmbienteLavoroRec& ambiente, const QString& motivo) {
    ui::MessageService::show("Non è possibile aprire né creare l'archivio delle fascole " +
                                 NomeNelMessaggio(ambiente.PathArchivioFascole) + ": " + motivo + "." + CrLf +
                                 "Indicare l'archivio su cui lavorare.",
                             TitoloArchivioInutilizzabile);
    FrmFascolaINI dialogo;
    dialogo.ProponiConfigurazione(ambiente.PathArchivioFascole, ambiente.PathArchivioDitte, ambiente.CartellaFatture);
    richiestaAmbienteLavoro(ambiente, dialogo);
}

// Fascola.ini says neither which companies list links the program to the accounting nor "NO":
// the configuration is completed in the set-up dialog, on the configuration in force, rather
// than taken for a link to a companies list of no name.
void richiestaCollegamento(AmbienteLavoroRec& ambiente) {
    ui::MessageService::show("Il file di configurazione " + NomeNelMessaggio(ambiente.PathFileIni) +
                                 " non indica l'archivio delle ditte della contabilità a cui il programma è "
                                 "collegato, né NO per un programma non collegato." + CrLf +
                                 "Completare la configurazione.",
                             TitoloConfigurazioneDaCompletare);
    FrmFascolaINI dialogo;
    dialogo.ProponiConfigurazione(ambiente.PathArchivioFascole, ambiente.PathArchivioDitte, ambiente.CartellaFatture);
    richiestaAmbienteLavoro(ambiente, dialogo);
}

// The archive has no parameters yet: the user defines them first.
void primaDefinizioneParametri() {
    ParametriFattura() = ParametriFatturaRec{};
    ParametriFattura().DataFattura = oggi();
    NoteFattura() = NoteFatturaRec{};
    ui::MessageService::show("Prima esecuzione del programma con questo archivio, è necessario definire" + CrLf +
                                 "i parametri generali di fatturazione, sarà attivata la maschera di gestione," +
                                 CrLf + "per un corretto funzionamento definire tutti i campi che interessano.",
                             "PRIMA DEFINIZIONE DEI PARAMETRI DI FATTURAZIONE");
    FrmParametriFattura dialogo;
    dialogo.exec();
}

// The statements that take the records from the parameters row, in their order: the office's
// parameters, `dopoNumerazione` (when given) after their numbering mode, then the notes.
std::vector<std::function<void()>> letturaRiga(const std::unique_ptr<db::Recordset>& riga, bool collegato,
                                               const std::function<void()>& dopoNumerazione) {
    ParametriFatturaRec& p = ParametriFattura();
    NoteFatturaRec& n = NoteFattura();
    const ColonnaParametri campo = [&riga](const char* colonna) { return Richiesto(riga)[colonna]; };
    auto testo = [campo](const char* colonna) { return campo(colonna).textOr(QString()); };
    std::vector<std::function<void()>> passi = LetturaParametriUfficio(campo, collegato, p, dopoNumerazione);
    const std::pair<const char*, QString NoteFatturaRec::*> note[] = {
        {"nota1", &NoteFatturaRec::Nota1},
        {"nota2", &NoteFatturaRec::Nota2},
        {"nota3", &NoteFatturaRec::Nota3},
        {"nota4", &NoteFatturaRec::Nota4},
    };
    for (const auto& [colonna, nota] : note) passi.push_back([=, &n] { n.*nota = testo(colonna); });
    return passi;
}

enum class LetturaRiga { Letta, Assente, Interrotta };

// The invoicing parameters and notes from the archive's parameters row, under `parametri`
// (letturaRiga). Without the row opened there is nothing to read them from: a statement skipped
// there ends the reading as leaving does, rather than failing once for each field. Letta when
// every statement ran, though some may have been skipped (parametri.fallita()).
LetturaRiga letturaParametri(Procedura& parametri, bool collegato, const std::function<void()>& dopoNumerazione) {
    Connessione archivio;
    std::unique_ptr<db::Recordset> riga;
    bool senzaRiga = false;
    if (!parametri.essenziale([&] { archivio = ArchivioInUso(); })) return LetturaRiga::Interrotta;
    if (!parametri.essenziale([&] { riga = archivio->openRecordset("select * from AmbienteFascola"); }))
        return LetturaRiga::Interrotta;
    if (!parametri.essenziale([&] { senzaRiga = riga->EOF_(); })) return LetturaRiga::Interrotta;
    if (senzaRiga) return LetturaRiga::Assente;
    for (const auto& passo : letturaRiga(riga, collegato, dopoNumerazione))
        if (!parametri.esegui(passo)) return LetturaRiga::Interrotta;
    return LetturaRiga::Letta;
}

// The revision check of the archive in use, counted as read once made.
void verificaRevisione() {
    Procedura verifica("Sub di di verifica revisione db Fascola");
    Connessione archivio = ArchivioInUso(verifica);
    if (archivio && VerificaRevisioneDb(*archivio)) ParteLetta(ParteConfigurazione::RevisioneArchivio);
}

// The routine's steps; leaving at the error handler's answer ends them where they are, with the
// pieces not yet read still to be read.
void letturaConfigurazione() {
    AmbienteLavoroRec& ambiente = AmbienteLavoro();
    Procedura proc(DescrizioneAvvio);
    // The archives are taken up anew from the configuration: the files it names may not be
    // the ones the session had open.
    ChiudiSessione();

    definizioneCostanti(ambiente);
    // A link stopped half-way is completed or undone before anything is read, so that the start
    // reads the old link or the new one whole. Whatever the answer, a start that could not settle
    // it reads nothing, as from a Fascola.ini not read.
    ParteDaLeggere(ParteConfigurazione::FileIni);
    if (!proc.essenziale([&] { RiprendiCollegamentoInterrotto(ambiente.PathFileIni); })) return;
    definizioneFileIni(ambiente);

    QString versioneRegistrata;
    int confronto = 0;
    for (;;) {
        // A value the file does not hold leaves its field as it was.
        QStringList valori;
        ParteDaLeggere(ParteConfigurazione::FileIni);
        // Whatever the answer, nothing goes on from a file not read (one that cannot be read, or
        // that is damaged): the values it was to give would be guessed, an archive of no name
        // or of the name of damaged bytes, and the start's message names the file instead.
        if (!proc.essenziale([&] { valori = LeggiFileIni(ambiente.PathFileIni); })) return;
        ParteLetta(ParteConfigurazione::FileIni);
        if (valori.size() > 0) ambiente.PathArchivioFascole = valori[0];
        if (valori.size() > 1) ambiente.PathArchivioDitte = valori[1];
        if (valori.size() > 2) ambiente.CartellaFatture = valori[2];
        versioneRegistrata = valori.value(3);
        ambiente.MacchinaArchivioDitte = MacchinaDelPercorso(ambiente.PathArchivioDitte);
        confronto = ConfrontaVersioni(versioneRegistrata, ambiente.VersioneProgramma);

        const QString motivo = archivioPronto(ambiente.PathArchivioFascole);
        const bool senzaDitte = ambiente.PathArchivioDitte.trimmed().isEmpty();
        // A file of a newer program is refused below whatever archive it names: another one
        // named here would not make this program the right one.
        if ((motivo.isEmpty() && !senzaDitte) || confronto > 0) break;
        if (!motivo.isEmpty()) richiestaAltroArchivio(ambiente, motivo);
        else richiestaCollegamento(ambiente);
    }
    ambiente.CollegatoContabilita = ambiente.PathArchivioDitte != "NO";
    ambiente.MotivoNonCollegato.clear();

    // A newer program moves the file on; an older one may not run on it.
    if (confronto < 0) {
        if (!proc.esegui([&] {
                ScriviFileIni(ambiente.PathFileIni, {ambiente.PathArchivioFascole, ambiente.PathArchivioDitte,
                                                     ambiente.CartellaFatture, ambiente.VersioneProgramma});
            }))
            return;
    } else if (confronto > 0) {
        ui::MessageService::show(messaggioVersioneErrata(versioneRegistrata), "REVISIONE SOFTWARE ERRATA");
        TerminaProgramma();
    }

    verificaRevisione();

    // The document being issued starts from today, without a number.
    Procedura parametri(DescrizioneAvvio);
    const LetturaRiga lettura = letturaParametri(parametri, ambiente.CollegatoContabilita, [] {
        ParametriFattura().DataFattura = oggi();
        ParametriFattura().NumeroDocumento.clear();
    });
    if (lettura == LetturaRiga::Interrotta) return;
    if (lettura == LetturaRiga::Assente) primaDefinizioneParametri();
    ParametriFattura().LetteraDocumento.clear();
    // A field skipped at the handler's answer keeps what it held: the parameters in force are
    // not the archive's, and the company and year may not be those of the accounting archive.
    if (parametri.fallita()) return;
    ParteLetta(ParteConfigurazione::ParametriFattura);

    DefinizionePathNameZolpa();
}

}  // namespace

void RiletturaParametriNonLetti() {
    if (!ParteMancante(ParteConfigurazione::ParametriFattura)) return;
    if (ParteMancante(ParteConfigurazione::RevisioneArchivio)) verificaRevisione();
    Procedura parametri(DescrizioneAvvio);
    if (letturaParametri(parametri, AmbienteLavoro().CollegatoContabilita, {}) == LetturaRiga::Letta &&
        !parametri.fallita())
        ParteLetta(ParteConfigurazione::ParametriFattura);
}

void DefinizioneValoriDefault() {
    InizioLetturaConfigurazione();
    {
        // Ended however it ends (the program may be told to end half-way).
        struct Fine {
            ~Fine() { FineLetturaConfigurazione(); }
        } fine;
        letturaConfigurazione();
    }
    AggiornaTitoloFinestraPrincipale();
    // Told once, after the error boxes of the pieces that failed: what could not be read
    // follows from them.
    if (!AvvioCompleto())
        ui::MessageService::show(MessaggioAvvioIncompleto(), TitoloAvvioIncompleto, ui::Buttons::Ok,
                                 ui::Icon::Warning);
}

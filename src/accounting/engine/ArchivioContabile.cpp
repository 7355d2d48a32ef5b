/*
 * Finds the accounting archive of the configured company and year. It reads the companies list
 * through a connection that lasts only as long as each reading, and builds from its row the
 * archive's file name and the network path that reaches it. DefinizionePathNameZolpa uses these to
 * set the link state: it either records the archive path and reads its parameters, or switches the
 * link off with a reason. SpiegazioneNonCollegato later turns that reason into the user's message.
 * The start's accounting pieces are marked to be read first and marked read only as each step
 * succeeds.
 */
#include "accounting/engine/ArchivioContabile.h"

#include <QFileInfo>
#include <memory>

#include "accounting/engine/ParametriContabili.h"
#include "foundation/engine/ArchivioFascole.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Sessione.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/system/BasicRuntime.h"
#include "platform/system/Paths.h"

QString NomeArchivioContabile(const QString& Dove, const QString& Acronimo, const QString& IdDitta,
                              const QString& Esercizio) {
    // Nothing is put between Dove and Acronimo, so Dove must end in a backslash. For example,
    // "C:\CONTAB\", "ROSSI", "12", "2004" gives "0000012", whose last five characters are "00012",
    // so the result is "C:\CONTAB\ROSSI\00012_2004.mdb".
    return Dove + Acronimo + "\\" + basic::Right("00000" + IdDitta, 5) + "_" + Esercizio + ".mdb";
}

QString PercorsoDiRete(const QString& Percorso, const QString& MacchinaLocale,
                       const QString& MacchinaArchivioDitte) {
    // The same machine, compared exactly, or a path already beginning with "\\" is returned
    // unchanged.
    if (MacchinaLocale == MacchinaArchivioDitte || Percorso.startsWith("\\\\")) return Percorso;
    return sys::NetworkPath(MacchinaArchivioDitte, Percorso);
}

std::unique_ptr<db::Database> ApriArchivioDitte(const QString& PathDitte) {
    RifiutaArchivioVuoto(PathDitte);
    return db::Database::open(PathDitte.toStdString());
}

QStringList AcronimiDitte(const QString& PathDitte) {
    const auto ditte = ApriArchivioDitte(PathDitte);
    QStringList acronimi;
    db::Statement elenco(*ditte, "SELECT acronimo FROM ditte ORDER BY acronimo");
    while (elenco.step()) acronimi << elenco.column(0).textOr(QString());
    return acronimi;
}

std::optional<DittaContabile> LeggiDitta(const QString& PathDitte, const QString& Acronimo) {
    const auto ditte = ApriArchivioDitte(PathDitte);
    db::Statement ditta(*ditte, "SELECT Dove, Acronimo, id FROM ditte WHERE acronimo = ?", {Acronimo});
    if (!ditta.step()) return std::nullopt;
    DittaContabile d;
    d.dove = ditta.column(0).textOr(QString());
    d.acronimo = ditta.column(1).textOr(QString());
    d.cartella = d.dove + d.acronimo;
    // Blanks are trimmed because they would otherwise land inside the five padded characters of
    // the file name.
    d.id = basic::Trim(ditta.column(2).toText<QString>());
    return d;
}

void DefinizionePathNameZolpa() {
    using Parte = ParteConfigurazione;
    const Parte parti[] = {Parte::ArchivioDitte, Parte::ArchivioContabile, Parte::ParametriContabili};
    // Not linked, or the link switched off below: no accounting piece is needed.
    auto nessunaParte = [&] {
        for (const Parte parte : parti) ParteLetta(parte);
    };
    AmbienteLavoroRec& ambiente = AmbienteLavoro();
    // Cleared first, so every return below that does not reach the archive leaves the path "".
    ambiente.PathArchivioContabile = "";
    // Switched off before (by this start, or by the parameters dialog it showed): why stays.
    if (!ambiente.CollegatoContabilita) return nessunaParte();
    // The reason is cleared and the three pieces are marked to be read before anything can fail.
    // An early return through the error handler therefore leaves the link on and these pieces not
    // read.
    ambiente.MotivoNonCollegato.clear();
    for (const Parte parte : parti) ParteDaLeggere(parte);

    // A companies list or an accounting archive that cannot be read leaves the link on without
    // an accounting archive: the configuration is not whole, and a linked office is never run
    // as one not linked.
    Procedura proc("Funzione di definizione PathName di Zolpa");
    const QString& sigla = ParametriFattura().Ditta;
    const QString& esercizio = ParametriFattura().Esercizio;
    std::optional<DittaContabile> ditta;
    if (!proc.essenziale([&] { ditta = LeggiDitta(ambiente.PathArchivioDitte, sigla); })) return;
    ParteLetta(Parte::ArchivioDitte);

    // A blank company or year is reported first, even when the list held a matching company.
    if (basic::Trim(sigla).isEmpty() || basic::Trim(esercizio).isEmpty()) {
        ambiente.MotivoNonCollegato = "i parametri di fatturazione non indicano la ditta e l'esercizio contabile";
    } else if (!ditta) {
        ambiente.MotivoNonCollegato = "la ditta " + sigla + " non è nell'archivio delle ditte " +
                                      NomeNelMessaggio(ambiente.PathArchivioDitte);
    } else {
        const QString percorso = PercorsoDiRete(NomeArchivioContabile(ditta->dove, sigla, ditta->id, esercizio),
                                                ambiente.MacchinaLocale, ambiente.MacchinaArchivioDitte);
        // The existence check goes through the local form of the path; the path is stored in its
        // network form.
        if (QFileInfo(sys::LocalPath(percorso)).isFile()) ambiente.PathArchivioContabile = percorso;
        else
            ambiente.MotivoNonCollegato = "l'archivio contabile della ditta " + sigla + " per l'esercizio " +
                                          esercizio + " " + NomeNelMessaggio(percorso) + " non esiste";
    }
    if (ambiente.PathArchivioContabile.isEmpty()) {
        ambiente.CollegatoContabilita = false;
        return nessunaParte();
    }

    // Read now, whatever the last start left in its place: this is also the way back of the
    // invoicing parameters confirmed.
    Connessione sessione = ArchivioContabileRiletto(proc);
    if (!sessione) return;
    ParteLetta(Parte::ArchivioContabile);
    // The parameters piece is marked read only when the parameters were read.
    if (LetturaParametri(*sessione)) ParteLetta(Parte::ParametriContabili);
}

QString SpiegazioneNonCollegato(const AmbienteLavoroRec& ambiente) {
    // The result is empty when the link is on, or when no reason was recorded because the link was
    // off from the start.
    if (ambiente.CollegatoContabilita || ambiente.MotivoNonCollegato.isEmpty()) return {};
    return "Il programma funziona come non collegato alla contabilità perché " + ambiente.MotivoNonCollegato +
           ". Per collegarlo, indicare la ditta e l'esercizio contabile in \"Collegamento Archivi\" (menu Fascole) "
           "e confermare; se l'archivio contabile dell'esercizio non c'è ancora, crearlo nella contabilità e "
           "avviare di nuovo il programma.";
}

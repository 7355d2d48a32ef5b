#include "startup/engine/CollegamentoScelto.h"

#include <QStringList>
#include <memory>
#include <optional>

#include "foundation/engine/Procedura.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "startup/engine/FileIni.h"

bool MemorizzaCollegamento(Procedura& proc, const QString& PathFileIni, const QString& versione,
                           const CollegamentoScelto& scelta) {
    OperazioneIndivisibile collegamento;
    std::unique_ptr<db::Database> archivio;
    std::optional<db::Transaction> scrittura;
    std::unique_ptr<db::Recordset> riga;
    bool presente = false;
    if (!proc.essenziale([&] { archivio = db::Database::open(scelta.ArchivioFascole.toStdString()); })) return false;
    if (!proc.essenziale([&] { scrittura.emplace(*archivio); })) return false;
    if (!proc.essenziale([&] { riga = archivio->openRecordset("select * from AmbienteFascola"); })) return false;
    if (!proc.essenziale([&] { presente = !riga->EOF_(); })) return false;
    if (presente) {
        if (!proc.essenziale([&] { riga->Edit(); })) return false;
        if (!proc.essenziale([&] { riga->setField("ditta", scelta.Ditta); })) return false;
        if (!proc.essenziale([&] { riga->setField("Esercizio", scelta.Esercizio); })) return false;
        if (!proc.essenziale([&] { riga->Update(); })) return false;
    }
    riga.reset();

    std::optional<FileIniDaSostituire> ini;
    if (!proc.essenziale([&] {
            ini.emplace(PathFileIni,
                        QStringList{scelta.ArchivioFascole, scelta.ArchivioDitte, scelta.CartellaFatture, versione});
        }))
        return false;
    if (collegamento.interrotta()) return false;
    if (!proc.essenziale([&] { scrittura->commit(); })) return false;
    return proc.essenziale([&] { ini->Sostituisci(); });
}

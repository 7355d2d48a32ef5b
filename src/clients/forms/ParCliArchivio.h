#pragma once
#include <QString>
#include <functional>

#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"

namespace parcli {

// Runs `lavoro` on the session under the error handler with the description `descrizione`;
// true when it was carried out.
inline bool InArchivio(const QString& descrizione, const std::function<void(db::Database&)>& lavoro) {
    Procedura proc(descrizione);
    return proc.essenziale([&] { lavoro(*ArchivioInUso()); });
}

// The same for work that reads the accounting archive while linked (a client's name, a
// payment code): after a start that could not read it, refused with the start's message.
inline bool InArchivioContabile(const QString& descrizione, const std::function<void(db::Database&)>& lavoro) {
    Procedura proc(descrizione);
    const Connessione archivio = ArchivioContabileInUso(proc);
    return archivio && proc.essenziale([&] { lavoro(*archivio); });
}

}  // namespace parcli

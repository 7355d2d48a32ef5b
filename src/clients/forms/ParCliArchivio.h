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
// payment code): after a start that could not read it, refused with the start's message; with
// `taciuto`, for a list offered or a name shown, refused without a word.
inline bool InArchivioContabile(const QString& descrizione, const std::function<void(db::Database&)>& lavoro,
                                bool taciuto = false) {
    Procedura proc(descrizione);
    const Connessione archivio = taciuto ? ArchivioContabileSeLetto(proc) : ArchivioContabileInUso(proc);
    return archivio && proc.essenziale([&] { lavoro(*archivio); });
}

// The session for a command that handles its own errors; nullptr, after the error handler,
// when the archives cannot be opened.
inline Connessione ArchivioAperto(const QString& descrizione) {
    Connessione archivio;
    Procedura proc(descrizione);
    proc.essenziale([&] { archivio = ArchivioInUso(); });
    return archivio;
}

// The same for a write that asks whether its client is still one (VerificaCliente): while
// linked, the session with the accounting archive itself attached, whose chart holds the
// clients; nullptr, the user told why (the error handler, or the message of a start that could
// not read that archive), when it is not.
inline Connessione ArchivioDeiClienti(const QString& descrizione) {
    Procedura proc(descrizione);
    return ArchivioContabileInUso(proc);
}

}  // namespace parcli

/*
 * Keeps the three program-wide records as file-local instances handed out by reference;
 * RipristinaAmbiente closes the session and configuration reading before resetting each record to
 * its defaults.
 */
#include "foundation/engine/Ambiente.h"

#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Sessione.h"

namespace {
AmbienteLavoroRec gAmbiente;
ParametriFatturaRec gParametri;
NoteFatturaRec gNote;
}  // namespace

AmbienteLavoroRec& AmbienteLavoro() { return gAmbiente; }
ParametriFatturaRec& ParametriFattura() { return gParametri; }
NoteFatturaRec& NoteFattura() { return gNote; }

void RipristinaAmbiente() {
    ChiudiSessione();
    RipristinaLetturaConfigurazione();
    gAmbiente = {};
    gParametri = {};
    gNote = {};
}

/*
 * Keeps the run's one client-data record in a file-local instance handed out by reference; it can
 * be cleared field by field, keeping the name, or reset whole.
 */
#include "foundation/engine/DatiCliente.h"

namespace {
DatiClienteFatturaRec gDatiCliente;
}  // namespace

DatiClienteFatturaRec& DatiClienteFattura() { return gDatiCliente; }

void SvuotaDatiClienteFattura(DatiClienteFatturaRec& dati) {
    dati.Indirizzo = dati.Cap = dati.Localita = dati.Provincia = dati.PartitaIva = dati.CodiceFiscale = QString();
    dati.SoggettoIva = true;
    dati.MotivoEsenzione = QString();
}

void RipristinaDatiClienteFattura() { gDatiCliente = {}; }

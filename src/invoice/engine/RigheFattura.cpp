/*
 * Implements the two 1-based tables and the one in-memory invoice record. Indexed access checks
 * the range first and throws std::out_of_range, so a caller never reaches the vector with index 0
 * or past the end. Every insertion, appends included, rounds the line's amount to the cent before
 * storing it. The record is a file-scope global reached through FatturaInComposizione, and it is
 * reset by assigning a default-constructed record.
 */
#include "invoice/engine/RigheFattura.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/engine/Ambiente.h"
#include "invoice/engine/Importi.h"
#include "platform/db/DbError.h"

namespace {

FatturaInComposizioneRec gFattura;

void fuoriTabella(int indice) {
    throw std::out_of_range("invoice row " + std::to_string(indice) + " does not exist");
}

}  // namespace

RigaFattura& TabellaRigheFattura::riga(int indice) {
    if (!contiene(indice)) fuoriTabella(indice);
    return righe_[size_t(indice - 1)];
}

const RigaFattura& TabellaRigheFattura::riga(int indice) const {
    if (!contiene(indice)) fuoriTabella(indice);
    return righe_[size_t(indice - 1)];
}

Currency ImportoRigaDocumento(Currency impofat) { return AlCentesimo(impofat); }

int TabellaRigheFattura::aggiungi(RigaFattura riga) { return inserisci(NumeroRighe() + 1, std::move(riga)); }

int TabellaRigheFattura::inserisci(int posizione, RigaFattura riga) {
    // The size is checked before anything moves, so a full table of 32767 lines throws and keeps
    // every line.
    if (NumeroRighe() >= MassimoRighe) throw db::DbError(6, "Overflow");
    // With 3 lines, position 0 becomes 1 and position 9 becomes 4, which appends.
    const int p = std::clamp(posizione, 1, NumeroRighe() + 1);
    riga.impofat = ImportoRigaDocumento(riga.impofat);
    righe_.insert(righe_.begin() + (p - 1), std::move(riga));
    return p;
}

bool TabellaRigheFattura::rimuovi(int indice) {
    if (!contiene(indice)) return false;
    righe_.erase(righe_.begin() + (indice - 1));
    return true;
}

QString TestoTipoRiga(TipoRiga tipo) { return QString(QChar::fromLatin1(static_cast<char>(tipo))); }

const RigaVisualizzata& TabellaRigheVisualizzate::riga(int indice) const {
    if (!contiene(indice)) fuoriTabella(indice);
    return righe_[size_t(indice - 1)];
}

RigaFattura* FatturaInComposizioneRec::LineaSelezionata() {
    const int i = RigaSelezionata();
    // RigaSelezionata gives 0 when RigaCorrente points past the table, so riga cannot throw here.
    return i ? &RigheFattura.riga(i) : nullptr;
}

void FatturaInComposizioneRec::AzzeraRighe() {
    RigheFattura.svuota();
    RigheVisualizzate.svuota();
    RigaCorrente = 0;
    ArchiviComposizione.clear();
}

void FatturaInComposizioneRec::ComponiIn(const QString& archivio) {
    // Duplicates are skipped, so each archive appears once, in the order it was first composed in.
    if (!ArchiviComposizione.contains(archivio)) ArchiviComposizione << archivio;
}

void FatturaInComposizioneRec::ComponiNellArchivioCollegato() { ComponiIn(ArchivioDiComposizione(AmbienteLavoro())); }

QString ArchivioDiComposizione(const AmbienteLavoroRec& ambiente) {
    return ambiente.CollegatoContabilita ? ambiente.PathArchivioContabile : QString();
}

FatturaInComposizioneRec& FatturaInComposizione() { return gFattura; }

void RipristinaFatturaInComposizione() { gFattura = {}; }

/*
 * A global pointer links the all-or-nothing operations alive on the one thread into a stack,
 * innermost first. Procedura::esegui runs a statement in a retry loop and hands each db::DbError
 * to GestioneErrori, then acts on its answer. Leaving a procedure marks every operation on the
 * stack interrupted. Operations must end in the reverse order of their making, as scoped objects
 * do, or the stack is left pointing at a dead one.
 */
#include "foundation/engine/Procedura.h"

#include "foundation/engine/GestioneErrori.h"
#include "platform/db/DbError.h"

namespace {
// The innermost operation under way; each one knows the one around it. One thread only.
OperazioneIndivisibile* gOperazione = nullptr;
}  // namespace

// Pushes this operation: the one under way before it is remembered so the destructor can restore
// it.
OperazioneIndivisibile::OperazioneIndivisibile() : esterna_(gOperazione) { gOperazione = this; }

OperazioneIndivisibile::~OperazioneIndivisibile() { gOperazione = esterna_; }

bool OperazioneIndivisibile::inCorso() { return gOperazione != nullptr; }

void OperazioneIndivisibile::interrompiTutte() {
    // Walks from the innermost operation outwards, so a nested posting interrupts the issue around
    // it too.
    for (OperazioneIndivisibile* o = gOperazione; o; o = o->esterna_) o->interrotta_ = true;
}

void Procedura::abbandona() {
    fallita_ = true;
    abbandonata_ = true;
    OperazioneIndivisibile::interrompiTutte();
}

bool Procedura::esegui(const std::function<void()>& istruzione) {
    if (abbandonata_) return false;
    bool inAttesa = false;
    for (;;) {
        try {
            istruzione();
            // Only reached when an earlier attempt met a lock conflict and a retry then succeeded.
            if (inAttesa) FineAttesaBlocco(descrizione_);
            return true;
        } catch (const RifiutoGiaDetto&) {
            abbandona();
            return false;
        } catch (const db::DbError& e) {
            // Stays true once set, so a later non-lock error on retry still ends the wait.
            inAttesa = inAttesa || db::err::isLockConflict(e.number);
            switch (GestioneErrori(e.number, QString::fromStdString(e.source),
                                   QString::fromStdString(e.description), descrizione_)) {
            case Riprova: continue;
            case Prosegui:
                // Half an all-or-nothing operation is worth less than none of it.
                if (OperazioneIndivisibile::inCorso()) {
                    abbandona();
                    return false;
                }
                fallita_ = true;
                return true;
            // Any other answer is taken as leaving the procedure.
            default: abbandona(); return false;
            }
        }
    }
}

bool Procedura::essenziale(const std::function<void()>& istruzione) {
    bool eseguita = false;
    // `eseguita` stays false when the statement was skipped at the handler's answer or the
    // procedure was left, which esegui alone would report as true in the skip case.
    esegui([&] {
        istruzione();
        eseguita = true;
    });
    return eseguita;
}

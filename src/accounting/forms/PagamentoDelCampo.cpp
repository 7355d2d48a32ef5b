#include "accounting/forms/PagamentoDelCampo.h"

#include <QComboBox>

#include "accounting/engine/CodiciContabili.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Generale.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"

void LetturaPagamentoDelCampo(QComboBox& combo) {
    QString codice = CodicePagamentoDigitato(combo.currentText());
    if (AmbienteLavoro().CollegatoContabilita && !codice.isEmpty()) {
        Procedura proc("Funzione di definizione pagamento");
        if (const Connessione archivio = ArchivioContabileSeLetto(proc))
            proc.esegui([&] {
                if (const auto pagamento = PagamentoDaCodice(*archivio, codice)) codice = pagamento->codice;
            });
    }
    if (codice != combo.currentText()) combo.setEditText(codice);
}

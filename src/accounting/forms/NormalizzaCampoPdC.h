#pragma once
#include <QString>

#include "accounting/engine/NormalizzaCodicePdC.h"

namespace ui {
class RefillCombo;
}

// The choice of an account for a code typed into the data-bound combo `Campo`: the
// chart-of-accounts picker opens over that combo and writes the chosen code into it.
ScegliConto SceltaNelCampo(ui::RefillCombo& Campo);

// NormalizzaCodicePdC for a code typed into the data-bound combo `Campo`, choosing through
// SceltaNelCampo where a choice is needed.
QString NormalizzaCodicePdC(QString& CodiceDigitato, ui::RefillCombo& Campo);

#pragma once
#include <QString>
#include <optional>

namespace db {
class Database;
}

// The VAT codes (`ivacodici`) and payment codes (`codicipagamento`) of the linked accounting
// archive: what a code stands for, wherever the program asks it (the VAT of a line and of the
// page, the caption beside a code in a box, the catalogue, the due dates, a client's price
// list). They run on `archivio`, the session on which the link attaches the archive's tables
// (or that archive itself), whose codes compare without regard to case, and throw db::DbError.

struct CodiceIva {
    QString codice;
    QString descrizione;
    double aliquota = 0;  // the rate times 100: 2000 is 20 %
};

// The VAT code `codice`, read as a code of the archive (CodiceIvaDigitato, linked): its row, the
// code as the archive spells it; nothing when the archive has no such code.
std::optional<CodiceIva> IvaDaCodice(db::Database& archivio, const QString& codice);
// The first VAT code described as `descrizione`; nothing when none is.
std::optional<CodiceIva> IvaDaDescrizione(db::Database& archivio, const QString& descrizione);

struct CodicePagamento {
    QString codice;
    QString descrizione;
    qint64 periodo = 0;  // the days after the invoice date it falls due
};

// The payment code `codice`, read as every typed payment code (CodicePagamentoDigitato): its
// row, the code as the archive spells it ("r60" typed is the archive's R60); nothing when the
// archive has no such code.
std::optional<CodicePagamento> PagamentoDaCodice(db::Database& archivio, const QString& codice);

// A linked start that could not reach its accounting archive: the user is told once what was not
// read, and the window then shows the case files, their clients as not defined in the accounts,
// without an error box at each look-up.
#include <QDir>

#include "casefiles/forms/MascheraFixture.h"
#include "fixtures/ArchivioBloccato.h"
#include "foundation/engine/AvvioCompleto.h"
#include "foundation/engine/Sessione.h"
#include "startup/forms/DefinizioneValoriDefault.h"

using ui::Answer;

namespace maschera {
namespace {

struct Mancanza {
    const char* nome;
    // What keeps the accounting archive from the start: a lock on the case-file archive, whose
    // invoicing parameters name the company (answered Abort), or an accounting archive that is
    // no database or an empty file, of this content (answered Ignore).
    bool archivioFascoleBloccato;
    int domande;  // the error boxes of the start
    QByteArray contenuto = {};
};

void PrintTo(const Mancanza& m, std::ostream* os) { *os << m.nome; }

class MascheraSenzaContabile : public MascheraFixture, public ::testing::WithParamInterface<Mancanza> {};

TEST_P(MascheraSenzaContabile, CaseFilesAreShownWithoutAnErrorAtEachLookUp) {
    const Mancanza& c = GetParam();
    fascole.addCaseFile("01.01.01.0001", "0001", "2004-01-10", {{"rifcli", "A"}});
    fascole.addCaseFile("01.01.01.0001", "0002", "2004-02-10", {{"rifcli", "B"}});
    ChiudiSessione();
    avvia(true);
    ChiudiSessione();
    const QString contabile = sys::LocalPath(AmbienteLavoro().PathArchivioContabile);

    ScriptedMessages box;
    for (int i = 0; i < c.domande; ++i)
        box.expectMessage(c.archivioFascoleBloccato ? Answer::Abort : Answer::Ignore, std::nullopt,
                          "GESTIONE DEGLI ERRORI");
    box.expectMessage(Answer::Ok, std::nullopt, TitoloAvvioIncompleto);
    if (c.archivioFascoleBloccato) {
        RipristinaAmbiente();
        AmbienteLavoro().CartellaAvvio = cartella.path();
        ArchivioBloccato blocco(fascole.path(), 20000);
        DefinizioneValoriDefault();
    } else {
        QFile file(contabile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.contenuto);
        file.close();
        DefinizioneValoriDefault();
    }
    ASSERT_EQ(box.pending(), 0);
    ASSERT_FALSE(AvvioCompleto());
    ASSERT_TRUE(AmbienteLavoro().CollegatoContabilita);

    // Searching, moving through the case files and their tabs asks nothing more.
    cercaTutte();
    ASSERT_EQ(m().ModoOperativo, 2);
    EXPECT_EQ(m().NumSelezionati, 2);
    EXPECT_EQ(m().DbcNomeCliente->currentText(), "??? Cliente non definito in contabilità ???");
    clic(m().DtaSelezionatiFascola->Successivo);
    EXPECT_EQ(m().LblCodiceCliente->text(), "01.01.01.0001");
    for (int scheda = 0; scheda < finestra.NellaFascola->count(); ++scheda) finestra.NellaFascola->setCurrentIndex(scheda);
    EXPECT_EQ(box.asked().size(), size_t(c.domande + 1));
}

INSTANTIATE_TEST_SUITE_P(Mancanze, MascheraSenzaContabile,
                         ::testing::Values(Mancanza{"CaseFileArchiveLockedAbort", true, 2},
                                           Mancanza{"AccountingArchiveNoDatabase", false, 1, "non sono un archivio"},
                                           Mancanza{"AccountingArchiveEmpty", false, 1, ""}),
                         [](const ::testing::TestParamInfo<Mancanza>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace maschera

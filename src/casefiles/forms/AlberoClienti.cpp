/*
 * Presents a search result as a four-level tree model for a QTreeView: a root row and one row per
 * client at the top, then each client's case files, their tasks and the tasks' jobs. No node
 * objects are stored. Each index carries its level and its case file, task and job positions
 * packed into its internal id, which index() builds and parent(), rowCount() and data() unpack.
 * Mostra() groups consecutive case files by client and reads only the client names. fetchMore()
 * reads a case file's tasks and jobs when its node is opened, and they stay in incarichi_ until
 * the next Mostra() or Svuota().
 */
#include "casefiles/forms/AlberoClienti.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "casefiles/forms/FrmFascola.h"
#include "casefiles/forms/MascheraFascola.h"
#include "casefiles/engine/ClientiFascola.h"
#include "foundation/engine/Ambiente.h"
#include "foundation/engine/Procedura.h"
#include "foundation/engine/Sessione.h"
#include "platform/system/BasicRuntime.h"

namespace {

// Shared text for every Procedura this tree runs, so errors from rebuilding it, opening a node or
// opening the archive are all reported under it.
const char* const TestoProcedura = "Funzione di definizione albero clienti";

// Maps an ImmagineNodo value to its icon. The array is built from the application style on the
// first call and reused after that. Slot 0 is an empty icon and slot n holds image n, so the value
// must lie in 0..7.
const QIcon& icona(int immagine) {
    static const std::array<QIcon, 8> icone = [] {
        QStyle* s = QApplication::style();
        QIcon fascola = s->standardIcon(QStyle::SP_DirClosedIcon);
        // The case file's closed-folder icon gets the open-folder pixmap for the Selected mode, so
        // a selected case file node shows an open folder.
        fascola.addPixmap(s->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
        return std::array<QIcon, 8>{QIcon(),
                                    s->standardIcon(QStyle::SP_DirHomeIcon),
                                    fascola,
                                    s->standardIcon(QStyle::SP_DirOpenIcon),
                                    s->standardIcon(QStyle::SP_FileDialogDetailedView),
                                    s->standardIcon(QStyle::SP_FileIcon),
                                    s->standardIcon(QStyle::SP_FileDialogContentsView),
                                    s->standardIcon(QStyle::SP_DriveHDIcon)};
    }();
    return icone[size_t(immagine)];
}

// Where a node's numbers sit in its internal id: the case file in the low 32 bits, then the
// task and the job in 14 bits each (four-digit numbers fit), the level on top.
constexpr quintptr BitFascola = 32, BitIncarico = 14, BitLavoro = 14;
constexpr quintptr MascheraNumeroFascola = (quintptr(1) << BitFascola) - 1;
constexpr quintptr MascheraIncarico = (quintptr(1) << BitIncarico) - 1;
constexpr quintptr MascheraLavoro = (quintptr(1) << BitLavoro) - 1;
// The level sits from bit 60 up. For example, task 3 of case file 5 is encoded as (2 << 60) | (3
// << 32) | 5.
constexpr quintptr BitLivello = BitFascola + BitIncarico + BitLavoro;

}  // namespace

ModelloAlberoClienti::ModelloAlberoClienti(QObject* parent) : QAbstractItemModel(parent) {}

// Packs a node's coordinates into an id; for top-level nodes the fascola slot holds the row
// instead. Each value must fit its field width (32, 14 or 14 bits), or it spills into the next
// field.
quintptr ModelloAlberoClienti::codifica(Livello livello, quintptr fascola, quintptr incarico, quintptr lavoro) {
    return (quintptr(livello) << BitLivello) | (lavoro << (BitFascola + BitIncarico)) | (incarico << BitFascola) |
           fascola;
}

// Reverses codifica. The low field is always returned as fascola, and also as riga for top-level
// ids; other levels get riga -1.
ModelloAlberoClienti::Nodo ModelloAlberoClienti::decodifica(const QModelIndex& indice) {
    const quintptr id = indice.internalId();
    const auto livello = Livello(id >> BitLivello);
    const int fascola = int(id & MascheraNumeroFascola);
    return {livello, livello == LivelloCima ? fascola : -1, fascola, int((id >> BitFascola) & MascheraIncarico),
            int((id >> (BitFascola + BitIncarico)) & MascheraLavoro)};
}

void ModelloAlberoClienti::Mostra(db::Database& archivio, std::shared_ptr<const ElencoFascole> fascole) {
    // The reset brackets every change of state, so attached views drop all their indexes, whose
    // ids point into the old clienti_ and incarichi_.
    beginResetModel();
    costruito_ = true;
    collegato_ = AmbienteLavoro().CollegatoContabilita;
    clienti_.clear();
    nomi_.clear();
    incarichi_.clear();
    // Holding the shared result keeps the case file positions used in ids valid even if the mask
    // replaces its own result.
    fascole_ = std::move(fascole);
    // Only the clients are read out here; a case file's number is read when its node shows.
    std::vector<QString> codici;
    // Groups runs of consecutive case files that share a client. For clients A, A, B the loop
    // builds {A, prima 0, quante 2} and {B, prima 2, quante 1}. A client whose case files are not
    // adjacent gets more than one row.
    const Fascola* precedente = nullptr;
    int i = 0;
    for (const Fascola& f : *fascole_) {
        if (!precedente || !f.stessoCliente(*precedente)) {
            clienti_.push_back({f.cliente(), i, 0});
            codici.push_back(clienti_.back().codice);
        }
        // clienti_.back() exists here because the first iteration always pushes a client.
        ++clienti_.back().quante;
        precedente = &f;
        ++i;
    }
    Procedura proc(TestoProcedura);
    // If the names cannot be read, nomi_ stays empty and data() falls back to showing codes.
    proc.esegui([&] { nomi_ = NomiDeiClienti(archivio, codici); });
    endResetModel();
}

void ModelloAlberoClienti::Svuota() {
    beginResetModel();
    // With costruito_ false the top level has no rows, not even the root.
    costruito_ = false;
    clienti_.clear();
    nomi_.clear();
    incarichi_.clear();
    fascole_.reset();
    endResetModel();
}

// Finds the client whose run holds case file index fascola: upper_bound gives the first client
// starting after it, and the one before that is the owner. With prima values 0 and 2, index 1
// yields 0 and index 2 yields 1. This relies on clienti_ being ordered by prima, as Mostra builds
// it.
int ModelloAlberoClienti::clienteDi(int fascola) const {
    const auto dopo = std::upper_bound(clienti_.begin(), clienti_.end(), fascola,
                                       [](int f, const Cliente& c) { return f < c.prima; });
    return int(dopo - clienti_.begin()) - 1;
}

// nullptr means the case file's tasks were never fetched; an empty vector means they were fetched
// and there are none. canFetchMore and hasChildren tell the two cases apart.
const std::vector<NodoIncarico>* ModelloAlberoClienti::incarichi(int fascola) const {
    const auto trovati = incarichi_.find(fascola);
    return trovati == incarichi_.end() ? nullptr : &trovati->second;
}

QModelIndex ModelloAlberoClienti::index(int row, int column, const QModelIndex& parent) const {
    // Rows are checked against rowCount, so an index is made only for a node that exists.
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, codifica(LivelloCima, quintptr(row)));
    const Nodo p = decodifica(parent);
    switch (p.livello) {
    case LivelloCima:
        // Top-level row 0 is the root, so client row r uses clienti_[r - 1]. Its case file at
        // child row k has the global case file index prima + k.
        return createIndex(row, 0, codifica(LivelloFascola, quintptr(clienti_[size_t(p.riga - 1)].prima + row)));
    case LivelloFascola: return createIndex(row, 0, codifica(LivelloIncarico, quintptr(p.fascola), quintptr(row)));
    case LivelloIncarico:
        return createIndex(row, 0, codifica(LivelloLavoro, quintptr(p.fascola), quintptr(p.incarico), quintptr(row)));
    default: return {};
    }
}

QModelIndex ModelloAlberoClienti::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const Nodo n = decodifica(child);
    switch (n.livello) {
    case LivelloFascola: {
        // Client rows sit one below their clienti_ index because of the root row.
        const int riga = clienteDi(n.fascola) + 1;
        return createIndex(riga, 0, codifica(LivelloCima, quintptr(riga)));
    }
    case LivelloIncarico: {
        // A case file's row under its client is its offset from the client's first case file.
        const int riga = n.fascola - clienti_[size_t(clienteDi(n.fascola))].prima;
        return createIndex(riga, 0, codifica(LivelloFascola, quintptr(n.fascola)));
    }
    case LivelloLavoro:
        // A job's id keeps its task's index, which is also the task's row.
        return createIndex(n.incarico, 0, codifica(LivelloIncarico, quintptr(n.fascola), quintptr(n.incarico)));
    default: return {};
    }
}

int ModelloAlberoClienti::rowCount(const QModelIndex& parent) const {
    // The top level holds the root plus one row per client, once the tree is built.
    if (!parent.isValid()) return costruito_ ? int(clienti_.size()) + 1 : 0;
    const Nodo n = decodifica(parent);
    switch (n.livello) {
    // The root never has children.
    case LivelloCima: return n.riga == 0 ? 0 : clienti_[size_t(n.riga - 1)].quante;
    case LivelloFascola: {
        const auto* t = incarichi(n.fascola);
        return t ? int(t->size()) : 0;
    }
    // A task node is indexed only after its case file's tasks were stored, so this lookup finds
    // them.
    case LivelloIncarico: return int((*incarichi(n.fascola))[size_t(n.incarico)].lavori.size());
    default: return 0;
    }
}

int ModelloAlberoClienti::columnCount(const QModelIndex&) const { return 1; }

bool ModelloAlberoClienti::hasChildren(const QModelIndex& parent) const {
    // An unopened case file reports children so the view draws an expander, and opening it
    // triggers fetchMore.
    if (parent.isValid() && decodifica(parent).livello == LivelloFascola && !incarichi(decodifica(parent).fascola))
        return true;
    return rowCount(parent) > 0;
}

bool ModelloAlberoClienti::canFetchMore(const QModelIndex& parent) const {
    return parent.isValid() && decodifica(parent).livello == LivelloFascola && !incarichi(decodifica(parent).fascola);
}

void ModelloAlberoClienti::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const int fascola = decodifica(parent).fascola;
    std::vector<NodoIncarico> letti;
    Procedura proc(TestoProcedura);
    proc.esegui([&] {
        letti = IncarichiConLavori(*ArchivioInUso(), clienti_[size_t(clienteDi(fascola))].codice,
                                   (*fascole_)[size_t(fascola)].npra());
    });
    // This branch is also reached when the read fails, since letti then stays empty. Inserting an
    // empty entry marks the node as fetched, so hasChildren turns false, and the layout signals
    // make the view redraw it without an expander.
    if (letti.empty()) {
        // Opened and found empty: the node loses its mark.
        incarichi_[fascola];
        emit layoutAboutToBeChanged({QPersistentModelIndex(parent)});
        emit layoutChanged({QPersistentModelIndex(parent)});
        return;
    }
    // Rows are announced before the tasks are stored, as beginInsertRows requires.
    beginInsertRows(parent, 0, int(letti.size()) - 1);
    incarichi_[fascola] = std::move(letti);
    endInsertRows();
}

QString ModelloAlberoClienti::chiaveCliente(int cliente) const {
    return ChiaveCliente(clienti_[size_t(cliente)].codice, collegato_);
}

QString ModelloAlberoClienti::chiaveFascola(int fascola) const {
    // A case file's key is its client's key, a dot, then the case file's npra.
    return chiaveCliente(clienteDi(fascola)) + "." + (*fascole_)[size_t(fascola)].npra();
}

QVariant ModelloAlberoClienti::data(const QModelIndex& indice, int role) const {
    if (!indice.isValid()) return {};
    const Nodo n = decodifica(indice);
    int immagine = 0;
    QString testo, chiave;
    switch (n.livello) {
    case LivelloCima:
        if (n.riga == 0) {
            immagine = ImmagineRadice;
            testo = "FASCOLE";
            chiave = "root";
        } else {
            const Cliente& c = clienti_[size_t(n.riga - 1)];
            immagine = ImmagineCliente;
            const auto nome = nomi_.constFind(c.codice);
            // Names are cut with basic::Left to 25; a client missing from nomi_ shows "codice"
            // followed by its code.
            testo = nome != nomi_.cend() ? basic::Left(*nome, 25) : "codice " + c.codice;
            // Keys are built only when that role is asked for, which spares the string work on
            // plain display.
            if (role == RuoloChiave) chiave = chiaveCliente(n.riga - 1);
        }
        break;
    case LivelloFascola:
        immagine = ImmagineFascola;
        testo = (*fascole_)[size_t(n.fascola)].npra();
        if (role == RuoloChiave) chiave = chiaveFascola(n.fascola);
        break;
    case LivelloIncarico: {
        const NodoIncarico& t = (*incarichi(n.fascola))[size_t(n.incarico)];
        immagine = ImmagineIncarico;
        testo = t.titolo;
        if (role == RuoloChiave) chiave = chiaveFascola(n.fascola) + "." + t.ntask;
        break;
    }
    case LivelloLavoro: {
        const NodoLavoro& j = (*incarichi(n.fascola))[size_t(n.incarico)].lavori[size_t(n.lavoro)];
        immagine = j.documento ? ImmagineDocumento : ImmagineLavoro;
        testo = j.descrizione;
        break;
    }
    }
    switch (role) {
    case Qt::DisplayRole: return testo;
    case Qt::DecorationRole: return icona(immagine);
    case RuoloImmagine: return immagine;
    // An empty key, as for jobs, becomes an invalid QVariant.
    case RuoloChiave: return chiave.isEmpty() ? QVariant() : QVariant(chiave);
    default: return {};
    }
}

Qt::ItemFlags ModelloAlberoClienti::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Nodo n = decodifica(indice);
    // The root and jobs are marked childless, so the view need not ask them for rows.
    if (n.livello == LivelloLavoro || (n.livello == LivelloCima && n.riga == 0)) f |= Qt::ItemNeverHasChildren;
    return f;
}

ModelloAlberoClienti* PreparaAlberoClienti(QTreeView& albero) {
    // The view becomes the model's parent and so its owner.
    auto* modello = new ModelloAlberoClienti(&albero);
    albero.setModel(modello);
    // Opening a node fetches its tasks when they are still missing.
    QObject::connect(&albero, &QTreeView::expanded, modello, [modello](const QModelIndex& indice) {
        if (modello->canFetchMore(indice)) modello->fetchMore(indice);
    });
    return modello;
}

void MascheraFascola::DefinizioneAlberoClienti() {
    Procedura proc(TestoProcedura);
    Connessione archivio;
    // When essenziale returns false, the tree keeps its previous contents.
    if (!proc.essenziale([&] { archivio = ArchivioInUso(); })) return;
    // The tree shares the mask's current selection result.
    albero_->Mostra(*archivio, Selezionate);
}

// The F4 dialog; see dialogue_fichier.h.
#include "app/qt/dialogue_fichier.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <cmath>

#include "platform/fichiers.h"

namespace convtol::appli::qt {
namespace {

constexpr const char* Entetes[] = {"Nom", "Taille", "Type", "Dernière modification"};

bool Joker(const QString& nom) { return nom.contains(QLatin1Char('*')) || nom.contains(QLatin1Char('?')); }

}  // namespace

// Kilobytes round up, so 1025 octets show as 2 Ko and a small file never shows 0 Ko; from 1 Mo up
// the size keeps one decimal, 1572864 octets giving "1,5 Mo".
QString TexteTaille(qint64 octets) {
    const QLocale fr(QLocale::French, QLocale::France);
    if (octets < 1024) return QStringLiteral("%1 octet%2").arg(octets).arg(octets > 1 ? "s" : "");
    if (octets < 1024LL * 1024) return fr.toString((octets + 1023) / 1024) + QStringLiteral(" Ko");
    const double mo = static_cast<double>(octets) / (1024.0 * 1024.0);
    if (mo < 1024) return fr.toString(mo, 'f', 1) + QStringLiteral(" Mo");
    return fr.toString(mo / 1024.0, 'f', 1) + QStringLiteral(" Go");
}

// Only the displayed text of columns 1 to 3 is replaced; names, icons and other roles pass
// through. The index belongs to this proxy and must be mapped to the source before the file system
// model can use it.
QVariant ModeleFichiersFr::data(const QModelIndex& index, int role) const {
    auto* fichiers = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!fichiers || role != Qt::DisplayRole || index.column() == 0) return QIdentityProxyModel::data(index, role);
    const QFileInfo info = fichiers->fileInfo(mapToSource(index));
    switch (index.column()) {
        case 1: return info.isDir() ? QString() : TexteTaille(info.size());
        case 2:
            // Folders are tested before the suffix, so one named "a.b" is still a "Dossier"; the
            // file x.mdb gives "Fichier MDB".
            if (info.isDir()) return QStringLiteral("Dossier");
            return info.suffix().isEmpty() ? QStringLiteral("Fichier")
                                           : QStringLiteral("Fichier ") + info.suffix().toUpper();
        case 3:
            return QLocale(QLocale::French, QLocale::France)
                .toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        default: return QIdentityProxyModel::data(index, role);
    }
}

QVariant ModeleFichiersFr::headerData(int section, Qt::Orientation orientation, int role) const {
    // The bound on section keeps the index within the four entries of Entetes.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return QString::fromUtf8(Entetes[section]);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

// The dialog is a child of parent and also owned by the returned pointer, so the pointer must be
// released before parent is destroyed, or the dialog would be deleted twice.
std::unique_ptr<QFileDialog> CreeDialogueFichier(QWidget* parent, const QString& dossier, const QString& fichier,
                                                 const QString& description, const QString& motif,
                                                 const QString& titre) {
    // An empty folder stays empty, which leaves the starting place to Qt and skips the search on
    // disk below.
    const QString depart = dossier.isEmpty() ? QString() : QString::fromStdString(fichiers::Resout(dossier.toStdString()));
    auto d = std::make_unique<QFileDialog>(parent, titre, depart);
    // Set before the other properties: the proxy model and the "treeView" child used below belong
    // to Qt's own dialog, not to the system's.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setViewMode(QFileDialog::Detail);
    d->setOption(QFileDialog::ReadOnly);  // no read-only box, nothing renamed or deleted from here
    // Names match without regard to case: the filter's case flag is cleared before the filter is set.
    d->setFilter(d->filter() & ~QDir::CaseSensitive);
    // The dialog is the model's parent and frees it.
    d->setProxyModel(new ModeleFichiersFr(d.get()));
    d->setNameFilter(description + QStringLiteral(" (") + motif + QStringLiteral(")"));

    // The file proposed is the one on disk: "Gorve.Mdb" proposes `Gorve.mdb`, a pattern its first match.
    if (!depart.isEmpty()) {
        const std::string dos = depart.toStdString();
        std::string trouve;
        if (!Joker(fichier)) {
            // A folder bearing the name is not proposed as the file.
            if (auto t = fichiers::Trouve(dos, fichier.toStdString()); t && fichiers::EstFichier(*t))
                trouve = fichiers::DernierNom(*t);
        } else if (const auto noms = fichiers::Liste(dos, fichier.toStdString()); !noms.empty()) {
            trouve = noms.front();
        }
        // A plain name not found on disk is still proposed as given, while a pattern without a
        // match proposes nothing.
        if (!trouve.empty()) d->selectFile(QString::fromStdString(trouve));
        else if (!Joker(fichier)) d->selectFile(fichier);
    } else if (!Joker(fichier)) {
        d->selectFile(fichier);
    }

    // The size, type and date columns hold their headers and texts whole.
    if (auto* vue = d->findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int c = 1; c < 4; ++c) vue->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    d->resize(std::max(d->width(), 640), std::max(d->height(), 400));
    return d;
}

}  // namespace convtol::appli::qt

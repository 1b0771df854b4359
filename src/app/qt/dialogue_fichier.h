// The open-file dialog of F4 in the main window's folder fields: Qt's own dialog (the same on
// every system), in French whole — the type, size and date columns and their headers are the
// window's texts, not the system locale's — with names matched without regard to case, as every
// file name of the editions is: the filter "Gorve.Mdb" lists `Gorve.mdb`, "Defste??.dat" lists
// `DEFSTE01.DAT`, and the proposed file name is the one on disk.
#pragma once

#include <QFileDialog>
#include <QIdentityProxyModel>
#include <memory>

namespace convtol::appli::qt {

// The texts of the dialog's columns over its file model.
class ModeleFichiersFr : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// "512 octets", "12 Ko" (kilo-octets rounded up, as the editions' system shows them), "3,4 Mo", "1,2 Go".
QString TexteTaille(qint64 octets);

// The dialog prepared, not shown: initial folder (resolved without regard to case), file name
// proposed (a pattern selects the first file of the folder matching it), filter description and
// pattern, title.
std::unique_ptr<QFileDialog> CreeDialogueFichier(QWidget* parent, const QString& dossier, const QString& fichier,
                                                 const QString& description, const QString& motif,
                                                 const QString& titre);

}  // namespace convtol::appli::qt

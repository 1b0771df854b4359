// The single-instance lock; see instance.h.
#include "platform/qt/instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace convtol::plateforme {
namespace {

constexpr const char* NomVerrou = "ConvTol.lck";

// The runtime-folder lock is named after the program folder, so that each installation has one.
QString CheminRepli(const QString& dossier) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    const QByteArray empreinte =
        QCryptographicHash::hash(QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    return QDir(base).filePath(QStringLiteral("convtol-%1.lck").arg(QString::fromLatin1(empreinte)));
}

}  // namespace

InstanceUnique::InstanceUnique() = default;
InstanceUnique::~InstanceUnique() { Libere(); }

bool InstanceUnique::Prend(const QString& dossierProgramme) {
    Libere();
    const QString dossier = dossierProgramme.isEmpty() ? QDir::currentPath() : dossierProgramme;
    for (int essai = 0; essai < 2; ++essai) {
        // The fallback is worked out only when needed: asking for the runtime folder prints a
        // warning on systems that have none.
        const QString chemin =
            essai == 0 ? QDir(dossier).filePath(QString::fromLatin1(NomVerrou)) : CheminRepli(dossier);
        auto v = std::make_unique<QLockFile>(chemin);
        // Only a lock whose process is gone is stale, however old it is.
        v->setStaleLockTime(0);
        if (v->tryLock(0)) {
            verrou_ = std::move(v);
            chemin_ = chemin;
            return true;
        }
        if (v->error() == QLockFile::LockFailedError) {
            chemin_ = chemin;
            return false;  // another running copy holds it
        }
        // PermissionError, UnknownError: the folder cannot take the lock; try the next place.
    }
    return true;  // nowhere to put a lock: the program runs unguarded rather than not at all
}

void InstanceUnique::Libere() {
    if (verrou_) verrou_->unlock();
    verrou_.reset();
}

bool InstanceUnique::Tenue() const { return verrou_ && verrou_->isLocked(); }

}  // namespace convtol::plateforme

// One copy of the program at a time on a workstation: a lock file held while the program runs.
// It lives in the program folder (two copies started from the same folder would share its work
// folders), or in the user's runtime folder when the program folder cannot be written. The lock
// records the holder's process, so a lock left by a copy that crashed is taken over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace convtol::plateforme {

class InstanceUnique {
public:
    InstanceUnique();
    ~InstanceUnique();  // releases the lock
    InstanceUnique(const InstanceUnique&) = delete;
    InstanceUnique& operator=(const InstanceUnique&) = delete;

    // Takes the lock for the program folder; false when another running copy holds it.
    bool Prend(const QString& dossierProgramme);
    void Libere();
    bool Tenue() const;
    // The lock file's path (empty before Prend).
    QString Chemin() const { return chemin_; }

private:
    std::unique_ptr<QLockFile> verrou_;
    QString chemin_;
};

}  // namespace convtol::plateforme

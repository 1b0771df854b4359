// The converter's status file; see etat_convertisseur.h.
#include "convert_dos/etat_convertisseur.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/erreur_systeme.h"
#include "platform/fichiers.h"

namespace convtol::dos {

std::string LigneEtat(int etat, const std::string& message, long total, long position) {
    std::string m = message;
    // Each character is swapped for exactly one other, so a CR LF in the message becomes two
    // spaces and the status stays on one line.
    for (char& c : m)
        if (c == '"' || c == '\r' || c == '\n') c = c == '"' ? '\'' : ' ';
    return std::to_string(etat) + ",\"" + m + "\"," + std::to_string(total) + "," + std::to_string(position) + "\r\n";
}

void EcritEtat(const std::string& dossierTravail, int etat, const std::string& message, long total, long position) {
    EcritFichierTravail(dossierTravail, FichierEtat, LigneEtat(etat, message, total, position));
}

void EcritFichierTravail(const std::string& dossierTravail, const char* nom, const std::string& ligne) {
    const std::string cible = fichiers::Natif(fichiers::Joint(dossierTravail, nom));
    const std::string temporaire = cible + ".tmp";
    // Binary mode keeps the CR LF already in the text from being translated again.
    std::FILE* f = std::fopen(temporaire.c_str(), "wb");
    if (!f) throw fichiers::Erreur(fichiers::err::AccesChemin, systeme::Raison(errno), temporaire);
    const bool ecrit = std::fwrite(ligne.data(), 1, ligne.size(), f) == ligne.size();
    // Closed even after a short write; buffered bytes may reach the disk only here, so a full disk
    // can show up as a failed close.
    const bool ferme = std::fclose(f) == 0;
    // The rename is tried only after a complete write and close, so a failure before it leaves the
    // previous target untouched.
    if (!ecrit || !ferme || std::rename(temporaire.c_str(), cible.c_str()) != 0) {
        // Kept before the cleanup, because std::remove can overwrite errno.
        const int e = errno;
        std::remove(temporaire.c_str());
        throw fichiers::Erreur(fichiers::err::AccesChemin, systeme::Raison(e), cible);
    }
}

}  // namespace convtol::dos

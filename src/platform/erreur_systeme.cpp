// The errno table; see erreur_systeme.h.
#include "platform/erreur_systeme.h"

#include <cerrno>

namespace convtol::systeme {
namespace {

struct Texte {
    int code;
    const char* raison;  // after " : "
    const char* phrase;  // "|" stands for the path
};

// The codes that file, folder and process work meets.
constexpr Texte Textes[] = {
    {ENOENT, "fichier ou dossier introuvable", "Le fichier ou le dossier | n'existe pas."},
    {ENOTDIR, "un élément du chemin n'est pas un dossier", "| n'est pas un dossier."},
    {EISDIR, "c'est un dossier, pas un fichier", "| est un dossier, pas un fichier."},
    {EEXIST, "le fichier ou le dossier existe déjà", "| existe déjà."},
    {ENOTEMPTY, "le dossier n'est pas vide", "Le dossier | n'est pas vide."},
    {EACCES, "accès refusé", "Accès refusé à |."},
    {EPERM, "opération non permise", "Opération non permise sur |."},
    {EROFS, "support en lecture seule", "| est sur un support en lecture seule."},
    {ENOSPC, "espace disque insuffisant", "Espace disque insuffisant pour |."},
    {EDQUOT, "quota disque dépassé", "Quota disque dépassé pour |."},
    {EFBIG, "fichier trop grand", "| serait un fichier trop grand."},
    {EIO, "erreur de lecture ou d'écriture du support", "Erreur de lecture ou d'écriture du support sur |."},
    {EBUSY, "fichier ou dossier en cours d'utilisation", "| est en cours d'utilisation."},
    {ETXTBSY, "fichier en cours d'utilisation", "| est en cours d'utilisation."},
    {EMFILE, "trop de fichiers ouverts par le programme", "Trop de fichiers ouverts pour ouvrir |."},
    {ENFILE, "trop de fichiers ouverts sur le système", "Trop de fichiers ouverts sur le système pour ouvrir |."},
    {ENAMETOOLONG, "nom de fichier trop long", "Le nom | est trop long."},
    {ELOOP, "trop de liens symboliques dans le chemin", "Trop de liens symboliques dans le chemin |."},
    {EXDEV, "les deux chemins sont sur des disques différents", "| est sur un autre disque."},
    {EMLINK, "trop de liens", "Trop de liens vers |."},
    {ENOMEM, "mémoire insuffisante", "Mémoire insuffisante pour |."},
    {EINVAL, "argument incorrect", "Argument incorrect pour |."},
    {EAGAIN, "ressource momentanément indisponible", "| est momentanément indisponible."},
    {EINTR, "opération interrompue", "Opération interrompue sur |."},
    {ENOEXEC, "ce n'est pas un programme exécutable", "| n'est pas un programme exécutable."},
    {ENXIO, "périphérique introuvable", "Le périphérique de | est introuvable."},
    {ENODEV, "périphérique introuvable", "Le périphérique de | est introuvable."},
    {ESTALE, "fichier réseau devenu invalide", "Le fichier réseau | n'est plus valide."},
    {ETIMEDOUT, "délai dépassé", "Délai dépassé sur |."},
    {ENOTSUP, "opération non prise en charge par le système de fichiers",
     "Opération non prise en charge par le système de fichiers de |."},
    {EBADF, "descripteur de fichier incorrect", "Descripteur de fichier incorrect pour |."},
    {ENOTCONN, "connexion réseau absente", "La connexion réseau de | est absente."},
    {EHOSTDOWN, "hôte réseau arrêté", "L'hôte réseau de | est arrêté."},
};

const Texte* Trouve(int code) {
    for (const auto& t : Textes)
        if (t.code == code) return &t;
    return nullptr;
}

}  // namespace

std::string Raison(int code) {
    if (const Texte* t = Trouve(code)) return t->raison;
    return "erreur système " + std::to_string(code);
}

std::string Phrase(int code, const std::string& chemin) {
    const Texte* t = Trouve(code);
    if (!t) return "Erreur système " + std::to_string(code) + " sur " + chemin + ".";
    std::string s = t->phrase;
    const auto p = s.find('|');
    s.replace(p, 1, chemin);
    return s;
}

}  // namespace convtol::systeme

// Where a report may be written; see fichier_rapport.h.
#include "cli/fichier_rapport.h"

#include <filesystem>
#include <fstream>

#include "platform/fichiers.h"
#include "platform/texte.h"

namespace convtol::cli {
namespace {
namespace fs = std::filesystem;

// The path as the system reaches it: pieces found without regard to case, links and ".."
// resolved as far as the path exists (the rest kept as written).
fs::path Reel(const std::string& chemin) {
    std::error_code ec;
    // Makes a relative path absolute, so that two spellings of one place compare equal; if that
    // fails, the resolved path is used as it is.
    fs::path p = fs::absolute(fichiers::Resout(chemin), ec);
    if (ec) p = fichiers::Resout(chemin);
    // The weak form accepts a path whose end doesn't exist yet, which is the usual case of a new
    // report.
    fs::path r = fs::weakly_canonical(p, ec);
    return (ec ? p : r).lexically_normal();
}

// True when `chemin` is `dossier` or lies under it, piece by piece and without regard to case.
bool Dans(const fs::path& chemin, const fs::path& dossier) {
    // Compares whole pieces, not text: /data/Soc01/r.json is inside /data/soc01, but
    // /data/Soc010/r.json is not, though its text begins the same way.
    auto c = chemin.begin();
    for (auto d = dossier.begin(); d != dossier.end(); ++d, ++c) {
        if (d->empty()) continue;  // the final separator of a folder
        if (c == chemin.end() || !texte::EgalSansCasse(c->string(), d->string())) return false;
    }
    return true;
}

// Reads at most 256 bytes and cuts the text to what was really read. A file that can't be opened
// gives an empty text, which matches no report.
std::string Debut(const std::string& fichier) {
    std::ifstream in(fichiers::Natif(fichier), std::ios::binary);
    std::string debut(256, '\0');
    in.read(debut.data(), static_cast<std::streamsize>(debut.size()));
    debut.resize(static_cast<std::size_t>(in.gcount()));
    return debut;
}

}  // namespace

std::string RaisonRapportRefuse(const std::string& fichier, const std::vector<DossierProtege>& proteges,
                                const ReconnaitRapport& estRapport) {
    // A name ending in a separator is refused even if nothing exists there.
    if (fichiers::FinitParSeparateur(fichier) || fichiers::EstDossier(fichier)) return "c'est un dossier";
    const fs::path reel = Reel(fichier);
    for (const auto& p : proteges) {
        if (texte::Trim(p.chemin).empty()) continue;
        const fs::path dossier = Reel(p.chemin);
        if (Dans(reel, dossier))
            return "il serait écrit dans " + p.role + " " + fichiers::SansSeparateurFinal(dossier.string()) +
                   ", qu'une conversion ne doit pas modifier";
    }
    const std::string natif = reel.string();
    if (fichiers::Existe(natif)) {
        if (!fichiers::EstFichier(natif)) return "ce n'est pas un fichier ordinaire";
        // An existing file is replaced only if its beginning is recognised, so an empty file is
        // refused too.
        if (!estRapport(Debut(natif)))
            return "le fichier existe déjà et n'est pas un rapport de convtol : il ne sera pas remplacé";
    }
    const std::string parent = reel.parent_path().string();
    if (!fichiers::Existe(parent)) return "le dossier " + parent + " n'existe pas";
    if (!fichiers::EstDossier(parent)) return parent + " n'est pas un dossier";
    try {
        // Tried now, so that a folder that can't be written to is found before a long run rather
        // than after it.
        fichiers::EssaieEcriture(parent);
    } catch (const fichiers::Erreur& e) {
        return "le dossier " + parent + " ne peut pas recevoir de fichier (" + e.Raison() + ")";
    }
    return {};
}

// Compares exact bytes, spacing included, so it must follow any change in how the JSON report
// begins.
bool EstRapportJson(const std::string& debut) { return debut.rfind("{\n  \"origine\": ", 0) == 0; }

bool EstRapportConvtol(const std::string& debut) {
    // The HTML mark has to stand within the first 256 bytes, all that Debut supplies.
    return EstRapportJson(debut) || debut.rfind("{\n  \"liste\": ", 0) == 0 ||
           (debut.rfind("<!DOCTYPE html>", 0) == 0 && debut.find(MarqueHtml) != std::string::npos);
}

std::string EcritRapportEntier(const std::string& fichier, const std::string& contenu) {
    try {
        // Resolved with Reel as in the check, so the file written is the one that was examined,
        // even through a link.
        fichiers::EcritFichierEntier(Reel(fichier).string(), contenu);
        return {};
    } catch (const fichiers::Erreur& e) {
        return e.Raison() + " (" + e.Chemin() + ")";
    }
}

}  // namespace convtol::cli

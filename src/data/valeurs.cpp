// Family codes, the "Vantor.INI" key and path splitting; see valeurs.h.
#include "data/valeurs.h"

#include <algorithm>
#include <array>
#include <optional>

#include "contexte/appli.h"
#include "contexte/reglages.h"
#include "platform/fichiers.h"
#include "platform/profil.h"
#include "platform/texte.h"

namespace convtol::data {
namespace {

constexpr const char* FichierIniVantor = "Vantor.INI";

std::optional<std::string>& DossierIniVantorDefini() {
    static std::optional<std::string> d;
    return d;
}

}  // namespace

std::string CodeFamille(std::string_view code) {
    const std::string c = texte::Remplace(code, "-", "");
    const std::size_t longueur = texte::Len(c);
    // Slices of three characters; how many of them the code keeps, by its length.
    const std::size_t tranches = longueur <= 3 ? 1 : longueur <= 6 ? 2 : longueur <= 9 ? 3 : 4;
    std::string r;
    for (std::size_t i = 0; i < tranches; ++i) {
        const std::string tranche = texte::Mid(c, 3 * i + 1, 3);
        r += (i == 0 ? texte::RTrim(tranche) : texte::Trim(tranche)) + ".";
    }
    return r;
}

int NiveauFamille(std::string_view code) {
    return static_cast<int>(std::min<std::ptrdiff_t>(std::count(code.begin(), code.end(), '.'), 255));
}

std::string DossierIniVantor() {
    std::string d;
    if (const auto& defini = DossierIniVantorDefini())
        d = *defini;
    else
        d = texte::Trim(appli::LitIni("Reglages", "DossierIniVantor"));
    if (d.empty()) d = appli::Dossiers().CheminAppli;
    return d.empty() ? d : fichiers::AvecSeparateurFinal(d);
}

void DefinitDossierIniVantor(const std::string& dossier) {
    if (dossier.empty())
        DossierIniVantorDefini().reset();
    else
        DossierIniVantorDefini() = dossier;
}

bool EcritIniVantor(std::string_view section, std::string_view cle, const Valeur& valeur) {
    const std::string texte = valeur.EstNull() ? std::string() : valeur.Texte();
    return profil::EcritCle(DossierIniVantor() + FichierIniVantor, section, cle, texte);
}

PartiesChemin DecoupeChemin(std::string_view chemin) {
    PartiesChemin p;
    // From the end back to the last separator: the extension up to the first "." met, then the name.
    bool pointVu = false;
    while (!chemin.empty() && !fichiers::EstSeparateur(chemin.back())) {
        const char c = chemin.back();
        if (c == '.' && !pointVu)
            pointVu = true;
        else if (pointVu)
            p.nom.insert(p.nom.begin(), c);
        else
            p.extension.insert(p.extension.begin(), c);
        chemin.remove_suffix(1);
    }
    // A last part without ".": all of it is the name.
    if (!pointVu) std::swap(p.nom, p.extension);
    p.dossier = std::string(chemin);
    return p;
}

void DecoupeChemin(std::string_view chemin, std::string& dossier, std::string& nom, std::string& extension) {
    PartiesChemin p = DecoupeChemin(chemin);
    dossier = std::move(p.dossier);
    nom = std::move(p.nom);
    extension = std::move(p.extension);
}

}  // namespace convtol::data

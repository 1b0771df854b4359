// The window's run reports; see rapports_fenetre.h.
#include "app/rapports_fenetre.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "cli/fichier_rapport.h"
#include "cli/rapport_html.h"
#include "platform/fichiers.h"
#include "platform/texte.h"

namespace convtol::appli {
namespace {

constexpr std::size_t LongueurSocieteMax = 60;
// The start's part of the name: "2027-01-03 08-15-00 ".
constexpr const char* MotifDebut = "\?\?\?\?-\?\?-\?\? \?\?-\?\?-\?\? *";

std::string Debut(const std::string& fichier) {
    std::ifstream in(fichiers::Natif(fichier), std::ios::binary);
    std::string debut(256, '\0');
    in.read(debut.data(), static_cast<std::streamsize>(debut.size()));
    debut.resize(static_cast<std::size_t>(in.gcount()));
    return debut;
}

// The name without its extension when it is one of our report files, else "".
std::string RacineRapport(const std::string& dossier, const std::string& nom) {
    for (const char* ext : {".html", ".json"}) {
        if (!fichiers::Correspond(nom, std::string(MotifDebut) + ext)) continue;
        if (!cli::EstRapportConvtol(Debut(fichiers::Joint(dossier, nom)))) return {};
        return nom.substr(0, nom.size() - 5);
    }
    return {};
}

}  // namespace

std::string NomRapports(const std::tm& debut, const std::string& societe) {
    char t[32];
    std::strftime(t, sizeof t, "%Y-%m-%d %H-%M-%S", &debut);
    std::string s = texte::Trim(societe);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    s = texte::Left(s, LongueurSocieteMax);
    // A name ending in a dot or a space is not one the editions' systems keep as given.
    while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
    return std::string(t) + " " + (s.empty() ? std::string("Société") : s);
}

RapportsEcrits EcritRapportsRun(const std::string& dossierAppli, const std::string& nom, const cli::DonneesRapport& d) {
    RapportsEcrits r;
    const std::string dossier = fichiers::Joint(dossierAppli, DossierRapports);
    try {
        if (!fichiers::EstDossier(dossier)) fichiers::CreeDossier(dossier);
    } catch (const fichiers::Erreur& e) {
        r.raison = e.Raison();
        return r;
    }
    std::string racine = nom;
    for (int n = 2; fichiers::Existe(fichiers::Joint(dossier, racine + ".html")) ||
                    fichiers::Existe(fichiers::Joint(dossier, racine + ".json"));
         ++n)
        racine = nom + " (" + std::to_string(n) + ")";
    const std::string html = fichiers::Joint(dossier, racine + ".html");
    const std::string json = fichiers::Joint(dossier, racine + ".json");
    r.raison = cli::EcritRapportEntier(html, cli::RapportHtml(d));
    if (r.raison.empty()) r.html = html;
    if (std::string raison = cli::EcritRapportEntier(json, cli::RapportJson(d)); raison.empty())
        r.json = json;
    else if (r.raison.empty())
        r.raison = std::move(raison);
    ElagueRapports(dossier, RapportsGardes);
    return r;
}

void ElagueRapports(const std::string& dossier, int gardes) {
    std::set<std::string> racines;
    std::vector<std::pair<std::string, std::string>> trouves;  // root, file name
    for (const std::string& nom : fichiers::Liste(dossier)) {
        // Removal goes by pattern: a name that is one never came from here.
        if (nom.find_first_of("*?") != std::string::npos) continue;
        std::string racine = RacineRapport(dossier, nom);
        if (racine.empty()) continue;
        racines.insert(racine);
        trouves.emplace_back(std::move(racine), nom);
    }
    if (static_cast<int>(racines.size()) <= gardes) return;
    // Roots compare in run order: the start first, and "nom" before "nom (2)".
    auto premiereGardee = racines.begin();
    std::advance(premiereGardee, static_cast<long>(racines.size()) - gardes);
    for (const auto& [racine, nom] : trouves) {
        if (racine >= *premiereGardee) continue;
        try {
            fichiers::SupprimeFichiers(dossier, nom);
        } catch (const fichiers::Erreur&) {
            // Left for a later run (a file held open by a browser).
        }
    }
}

}  // namespace convtol::appli

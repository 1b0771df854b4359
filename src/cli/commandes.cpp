// Registry of the sub-commands; see commandes.h.
#include "cli/commandes.h"

#include <algorithm>
#include <map>

namespace convtol::cli {
namespace {

// Function-local statics: registration happens during static initialisation of other units.
std::map<std::string, Commande>& Registre() {
    static std::map<std::string, Commande> registre;
    return registre;
}
FonctionCommande& Fenetre() {
    static FonctionCommande lanceur = nullptr;
    return lanceur;
}

}  // namespace

bool EnregistreCommande(Commande commande) {
    std::string nom = commande.nom;
    // A name registered twice keeps the last command. The returned true gives CONVTOL_COMMANDE a
    // constant to initialise, which is what makes the call run.
    Registre()[nom] = std::move(commande);
    return true;
}

std::vector<Commande> Commandes() {
    std::vector<Commande> liste;
    // The map iterates in key order, hence the sorting by name.
    for (const auto& [nom, c] : Registre()) liste.push_back(c);
    return liste;
}

const Commande* TrouveCommande(const std::string& nom) {
    auto it = Registre().find(nom);
    // The pointer leads into the registry itself; later insertions do not move a map's elements.
    return it == Registre().end() ? nullptr : &it->second;
}

bool EnregistreFenetre(FonctionCommande lanceur) {
    Fenetre() = lanceur;
    return true;
}

FonctionCommande LanceurFenetre() { return Fenetre(); }

}  // namespace convtol::cli

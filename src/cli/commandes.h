// Sub-commands of the convtol executable (`convtol convertir …`, `convtol metre …`, …).
// Each sub-command registers itself from its own source file with CONVTOL_COMMANDE; the entry
// point (src/app/main.cpp) looks the first argument up here. The window front end registers its
// launcher the same way, so that the core never depends on Qt.
#pragma once

#include <string>
#include <vector>

namespace convtol::cli {

// A sub-command receives its own arguments (argv[0] is the sub-command's name) and returns the
// process exit status.
using FonctionCommande = int (*)(int argc, char** argv);

struct Commande {
    std::string nom;     // as typed after `convtol`
    std::string resume;  // one line for `convtol --help`
    FonctionCommande fonction;
};

// Registers a sub-command; called during static initialisation.
bool EnregistreCommande(Commande commande);
// Every registered sub-command, sorted by name.
std::vector<Commande> Commandes();
// The registered sub-command of that name, or nullptr.
const Commande* TrouveCommande(const std::string& nom);

// The main window's launcher (registered by the Qt front end), or nullptr when it is not linked in.
bool EnregistreFenetre(FonctionCommande lanceur);
FonctionCommande LanceurFenetre();

}  // namespace convtol::cli

#define CONVTOL_CONCAT_(a, b) a##b
#define CONVTOL_CONCAT(a, b) CONVTOL_CONCAT_(a, b)
// CONVTOL_COMMANDE("metre", "évalue un métré lu sur l'entrée standard", &CommandeMetre);
#define CONVTOL_COMMANDE(nom, resume, fonction)                                                    \
    static const bool CONVTOL_CONCAT(convtol_commande_, __LINE__) =                                 \
        ::convtol::cli::EnregistreCommande({nom, resume, fonction})

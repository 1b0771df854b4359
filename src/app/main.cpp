// Entry point of convtol: no argument opens the main window; otherwise the first argument names a
// sub-command (see cli/commandes.h), or asks for the version or the help.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "cli/commandes.h"

namespace {

// Prints the fixed usage text, then one line for each entry of Commandes(), so the list follows
// that table without an edit here. The result is the exit status of the program.
int Aide() {
    std::cout << "convtol " CONVTOL_VERSION_TEXTE " : convertisseur de dossiers Tolbrane / Gorvelle\n\n"
                 "Usage :\n"
                 "  convtol                 ouvre la fenêtre principale\n"
                 "  convtol --version       affiche la version\n"
                 "  convtol --aide, --help  affiche cette aide\n"
                 "  convtol --capture DOSSIER\n"
                 "                          enregistre des vues de la fenêtre et d'un message (PNG)\n"
                 "  convtol COMMANDE [...]  lance une sous-commande\n"
                 "  convtol COMMANDE --aide décrit ses options et ses statuts de sortie\n\n"
                 "Sous-commandes :\n";
    for (const auto& c : convtol::cli::Commandes()) {
        std::cout << "  " << c.nom;
        // Pads names to 22 columns so that the summaries line up: a name of 7 characters is
        // followed by 15 spaces.
        for (size_t i = c.nom.size(); i < 22; ++i) std::cout << ' ';
        std::cout << c.resume << '\n';
    }
    return 0;
}

// Whether the window can be shown: Qt's platform (QT_QPA_PLATFORM, else the desktop's) needs a
// display for X11 or Wayland; without one Qt would abort in English.
bool AffichageDisponible() {
    auto defini = [](const char* nom) {
        const char* v = std::getenv(nom);
        return v && *v;
    };
    std::string plateforme = defini("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    plateforme = plateforme.substr(0, plateforme.find_first_of(":;"));
    for (const char* sans : {"offscreen", "minimal", "minimalegl", "vnc", "eglfs", "linuxfb", "vkkhrdisplay"})
        if (plateforme == sans) return true;
    if (plateforme == "xcb") return defini("DISPLAY");
    if (plateforme.rfind("wayland", 0) == 0) return defini("WAYLAND_DISPLAY");
    return defini("DISPLAY") || defini("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        auto lanceur = convtol::cli::LanceurFenetre();
        if (!lanceur) {
            std::cerr << "convtol : la fenêtre principale n'est pas disponible dans cette version.\n";
            return 1;
        }
        if (!AffichageDisponible()) {
            std::cerr << "convtol : la fenêtre principale a besoin d'un affichage graphique, et aucun n'est "
                         "disponible ici (DISPLAY et WAYLAND_DISPLAY sont vides).\n"
                         "Pour convertir sans fenêtre : convtol convertir (voir convtol convertir --aide).\n";
            return 2;
        }
        return lanceur(argc, argv);
    }
    const char* premier = argv[1];
    if (!std::strcmp(premier, "--version")) {
        std::cout << "convtol " CONVTOL_VERSION_TEXTE "\n";
        return 0;
    }
    if (!std::strcmp(premier, "--help") || !std::strcmp(premier, "--aide") || !std::strcmp(premier, "-h") ||
        !std::strcmp(premier, "aide"))
        return Aide();
    if (const auto* c = convtol::cli::TrouveCommande(premier)) return c->fonction(argc - 1, argv + 1);
    // Front-end options such as --capture are handled by the window's launcher.
    if (premier[0] == '-' && convtol::cli::LanceurFenetre()) return convtol::cli::LanceurFenetre()(argc, argv);
    std::cerr << "convtol : commande inconnue « " << premier << " » (voir convtol --help)\n";
    return 2;
}

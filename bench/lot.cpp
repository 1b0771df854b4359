// `convtol lot` on one worker and on four: a migration day of 8 small companies (Windows to KSO,
// the demonstration sample with 8 seeds) and large ones (Vantorel to KSO, the benchmark sample of
// `convtol exemple --taille grande`, about 250 MB of Vantorel database, converted under as many
// company names), large ones first in the list. Two mixes: 8 small + 2 large, where one large
// conversion alone takes close to half of the serial time so that no number of workers can reach
// 3 times faster, and 8 small + 4 large. Prints each wall time and the ratio one worker / four.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include "platform/fichiers.h"
#include "platform/processus.h"

namespace {

using namespace convtol;

const std::string Programme = std::string(CONVTOL_APPLI_DIR) + "/convtol";

int Lance(const std::vector<std::string>& arguments, const std::string& journal) {
    processus::Processus p(Programme, arguments, journal, journal);
    while (!p.Attend(3600)) {
    }
    return p.Statut().value_or(-1);
}

double Chrono(const std::vector<std::string>& arguments, const std::string& journal, int& statut) {
    const auto debut = std::chrono::steady_clock::now();
    statut = Lance(arguments, journal);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

}  // namespace

int main() {
    const std::string racine = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "bl");
    const std::string appli = fichiers::Joint(racine, "appli");
    fichiers::CreeDossier(appli);
    for (const char* d : {"DBTolWin", "DBVantor", "DBKso"}) {
        fichiers::CreeDossier(fichiers::Joint(appli, d));
        for (const auto& f : fichiers::Liste(fichiers::Joint(CONVTOL_APPLI_DIR, d)))
            fichiers::CopieFichier(fichiers::Joint(fichiers::Joint(CONVTOL_APPLI_DIR, d), f),
                                   fichiers::Joint(fichiers::Joint(appli, d), f));
    }
    const std::string journal = fichiers::Joint(racine, "journal.txt");
    std::printf("lot: writing the samples (1 large, 8 small)...\n");
    std::fflush(stdout);
    if (Lance({"exemple", fichiers::Joint(racine, "g"), "--taille", "grande"}, journal) != 0) {
        std::printf("lot: the large sample could not be written\n");
        return 1;
    }
    for (int i = 1; i <= 8; ++i)
        if (Lance({"exemple", fichiers::Joint(racine, "p" + std::to_string(i)), "--graine", std::to_string(i)}, journal) != 0)
            return 1;
    const long coeurs = std::max(1u, std::thread::hardware_concurrency());
    std::printf("lot: %ld processors\n", coeurs);

    int pire = 0;
    for (int grandes : {2, 4}) {
        std::string liste = "origine,destination,dossier-origine,donnees,dossier\n";
        std::vector<std::string> societes;
        for (int i = 1; i <= grandes; ++i) {
            const std::string donnees = fichiers::Joint(racine, "g/DonneesKso");
            liste += "vantorel,kso," + fichiers::Joint(racine, "g/Vantorel") + "," + donnees + ",Grande" + std::to_string(i) + "\n";
            societes.push_back(fichiers::Joint(donnees, "Grande" + std::to_string(i)));
        }
        for (int i = 1; i <= 8; ++i) {
            const std::string p = fichiers::Joint(racine, "p" + std::to_string(i));
            liste += "windows,kso," + fichiers::Joint(p, "TolWin/Soc01") + "," + fichiers::Joint(p, "DonneesKso") + ",Petite\n";
            societes.push_back(fichiers::Joint(p, "DonneesKso/Petite"));
        }
        const std::string fichier = fichiers::Joint(racine, "jour.csv");
        std::ofstream(fichier, std::ios::binary | std::ios::trunc) << liste;
        double temps[2] = {0, 0};
        const int postes[2] = {1, 4};
        for (int k = 0; k < 2; ++k) {
            for (const auto& s : societes) fichiers::SupprimeArbre(s);
            int statut = -1;
            temps[k] = Chrono({"lot", fichier, "--parallele", std::to_string(postes[k]), "--appli", appli}, journal, statut);
            // The Windows sample ends with a row to check (3); anything else is a failure.
            if (statut != 3) {
                std::printf("lot: %d workers ended with %d (see %s)\n", postes[k], statut, journal.c_str());
                pire = 1;
            }
            std::printf("lot 8 small + %d large, %d worker%s: %7.2f s\n", grandes, postes[k], postes[k] > 1 ? "s" : " ",
                        temps[k]);
            std::fflush(stdout);
        }
        std::printf("lot 8 small + %d large: 4 workers against 1 ratio: %.2f\n", grandes, temps[0] / temps[1]);
        for (const auto& s : societes) fichiers::SupprimeArbre(s);
    }
    if (pire == 0) fichiers::SupprimeArbre(racine);
    return pire;
}

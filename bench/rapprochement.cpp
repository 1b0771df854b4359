// Benchmark of the money check on the large sample company: a whole "Tolbrane Windows" to
// "Gorvelle KSO" run of `convtol convertir` (in this process, with the shipped templates), timed
// as a whole, and the share of it that the reconciliation after the items took. The target is
// at most 5 % of the run; the program ends with 1 above it, or when the run did not complete.
// Prints the run, the reconciliation's seconds and share, and per family the partners, those
// that agree and the differences.
// Usage: bench_rapprochement [graine]   (default 1).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/convertir.h"
#include "exemple/exemple.h"
#include "platform/fichiers.h"
#include "run/rapprochement.h"

using namespace convtol;

namespace {

constexpr double PartMaximale = 0.05;

void CopieModeles(const std::string& appli) {
    fichiers::CreeDossier(appli);
    for (const char* d : {"DBTolWin", "DBVantor", "DBKso"}) {
        const std::string source = fichiers::Joint(CONVTOL_APPLI_DIR, d), cible = fichiers::Joint(appli, d);
        fichiers::CreeDossier(cible);
        for (const auto& f : fichiers::Liste(source)) fichiers::CopieFichier(fichiers::Joint(source, f), fichiers::Joint(cible, f));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t graine = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A short name: the program folder's names are of 8 characters at most.
    const std::string dossier = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "br");
    const std::string exemples = fichiers::Joint(dossier, "ex"), appli = fichiers::Joint(dossier, "appli");
    fichiers::CreeDossier(exemples);
    exemple::EcritDemo(exemples, exemple::Taille::Grande, graine);
    CopieModeles(appli);

    std::ostringstream sortie, erreurs;
    const auto debut = std::chrono::steady_clock::now();
    const int statut = cli::Convertir({"--origine", "windows", "--destination", "kso", "--dossier-origine",
                                       fichiers::Joint(exemples, "TolWin/Soc01"), "--donnees",
                                       fichiers::Joint(exemples, "DonneesKso"), "--dossier", "Mesure", "--appli", appli},
                                      sortie, erreurs);
    const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    const run::Rapprochement& r = run::DernierRapprochement();
    fichiers::SupprimeArbre(dossier);

    std::printf("run Windows -> KSO, large sample: exit %d in %.2f s\n", statut, run);
    if (!r.fait) {
        std::printf("no reconciliation was made\n%s", erreurs.str().c_str());
        return 1;
    }
    for (const auto& f : r.familles)
        std::printf("  %-24s %7ld partners, %7ld agree, %5zu differ\n", f.libelle.c_str(), f.tiers, f.concordants,
                    f.ecarts.size());
    std::printf("  %zu recalculated documents moved by more than a cent, %ld differences unexplained\n",
                r.recalcules.size(), r.NonExpliques());
    const double part = run > 0 ? r.secondes / run : 0;
    std::printf("reconciliation: %.3f s, %.2f %% of the run (target <= %.0f %%)\n", r.secondes, part * 100,
                PartMaximale * 100);
    return statut == cli::sortie::Echec || part > PartMaximale ? 1 : 0;
}

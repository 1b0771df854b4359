// Benchmark of the DOS stage: the sample "Tolbrane DOS" company written at both sizes, then each
// converted by the external converter into a copy of the Windows template, as the run's DOS stage
// has it done. Prints the records read per second at each size and the large sample's time per
// record against the small one's: a stage linear in the records keeps that figure near 1 or below
// (the small sample's time per record also carries the fixed costs of opening 32 files).
// Usage: bench_dos [graine]   (default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "convert_dos/convertisseur.h"
#include "exemple/exemple_dos.h"
#include "platform/fichiers.h"

using namespace convtol;

namespace {

double Depuis(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

struct Mesure {
    long enregistrements = 0;
    double ecriture = 0, conversion = 0;
};

// Writes the DOS company of this size and converts it; false when the converter failed.
bool Mesure1(const std::string& dossier, exemple::Taille taille, std::uint64_t graine, Mesure& m) {
    const std::string dos = fichiers::Joint(dossier, "Dos");
    const std::string travail = fichiers::Joint(dossier, "TolWin/");
    for (const auto& d : {dossier, dos, travail}) fichiers::CreeDossier(d);
    auto t = std::chrono::steady_clock::now();
    exemple::EcritDos(exemple::Societe(taille, graine), dos, m.enregistrements);
    m.ecriture = Depuis(t);
    fichiers::CopieFichier(fichiers::Joint(CONVTOL_APPLI_DIR, "DBTolWin/tolbr.MDB"), travail + "tolbr01.mdb");
    std::ostringstream erreurs;
    t = std::chrono::steady_clock::now();
    const int statut = dos::Convertit({"DOS:::" + dos, "Win:::" + travail, "soc:::01"}, erreurs);
    m.conversion = Depuis(t);
    if (statut != 0) std::fprintf(stderr, "convert.ex : état %d %s\n", statut, erreurs.str().c_str());
    return statut == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t graine = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const std::string racine = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "bdos");
    Mesure petite, grande;
    bool ok = Mesure1(fichiers::Joint(racine, "petite"), exemple::Taille::Petite, graine, petite);
    ok = ok && Mesure1(fichiers::Joint(racine, "grande"), exemple::Taille::Grande, graine, grande);
    fichiers::SupprimeArbre(racine);
    if (!ok) return 1;
    for (const auto& [nom, m] : {std::pair{"small", petite}, std::pair{"large", grande}})
        std::printf("DOS stage, %s sample: %ld records written in %.2f s, converted in %.2f s: %.0f records/s\n", nom,
                    m.enregistrements, m.ecriture, m.conversion, m.enregistrements / m.conversion);
    const double parEnr = (grande.conversion / grande.enregistrements) / (petite.conversion / petite.enregistrements);
    std::printf("DOS stage time per record, large / small: %.2f\n", parEnr);
    return 0;
}

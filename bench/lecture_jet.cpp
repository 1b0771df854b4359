// Reading a native Jet file into the engine: rows per second for the largest shared fixture,
// beside mdb-export of the same file (every table, output discarded) in the same run.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/jet/lecture_jet.h"

using namespace convtol;

int main() {
    const std::string dossier = std::string(CONVTOL_FIXTURES_DIR) + "/jet/";
    // A machine without the fixtures ends with status 0, so their absence does not count as a
    // failure.
    if (!fichiers::Existe(dossier)) {
        std::printf("no shared Jet fixtures at %s: nothing measured\n", dossier.c_str());
        return 0;
    }
    // The largest fixture.
    std::string fichier;
    // Starting at 0 with a strict comparison means that an empty file is not chosen and that, of
    // two files of equal size, the first listed is kept.
    std::uintmax_t taille = 0;
    for (const auto& nom : fichiers::Liste(dossier, "*.mdb")) {
        std::FILE* f = std::fopen((dossier + nom).c_str(), "rb");
        if (!f) continue;
        std::fseek(f, 0, SEEK_END);
        const auto t = static_cast<std::uintmax_t>(std::ftell(f));
        std::fclose(f);
        if (t > taille) taille = t, fichier = dossier + nom;
    }
    constexpr int Tours = 10;
    const std::string travail = fichiers::CreeDossierTemporaire("/tmp", "bjet");
    using horloge = std::chrono::steady_clock;

    long long lignes = 0;
    const auto t0 = horloge::now();
    for (int i = 0; i < Tours; ++i) {
        // Each round writes to its own file, copie0.mdb to copie9.mdb, so no round meets the
        // output of an earlier one.
        const std::string copie = fichiers::Joint(travail, "copie" + std::to_string(i) + ".mdb");
        // Adds up over the rounds: a file of 2000 rows gives 20000.
        lignes += jet::CopieJet(fichier, copie).lignes;
    }
    const double nous = std::chrono::duration<double>(horloge::now() - t0).count();

    // The inventory only supplies the table names and is made between the two timings, so neither
    // side pays for it.
    const auto inv = jet::InventorieJet(fichier);
    const auto t1 = horloge::now();
    for (int i = 0; i < Tours; ++i)
        for (const auto& t : inv.tables) {
            // The quotes keep a path or a table name with spaces as one shell argument. Each table
            // starts its own process, and that start is part of the time.
            const std::string commande = "mdb-export '" + fichier + "' '" + t.nom + "' > /dev/null";
            if (std::system(commande.c_str()) != 0) std::printf("mdb-export failed on %s\n", t.nom.c_str());
        }
    const double eux = std::chrono::duration<double>(horloge::now() - t1).count();
    fichiers::SupprimeArbre(travail);

    std::printf("jet reading of %s (%ju bytes), %d rounds:\n", fichiers::DernierNom(fichier).c_str(), taille, Tours);
    std::printf("jet read into engine: %.0f rows/s (%.3f s)\n", static_cast<double>(lignes) / nous, nous);
    // The exported rows are not counted; both rates divide the same row count, since both sides
    // read the same file the same number of times.
    std::printf("mdb-export same file: %.0f rows/s (%.3f s)\n", static_cast<double>(lignes) / eux, eux);
    // Below 1 the engine is the faster: 0.5 s against 2 s gives 0.25.
    std::printf("jet read/mdb-export time ratio: %.2f\n", nous / eux);
    return 0;
}

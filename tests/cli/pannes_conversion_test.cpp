// A whole conversion of the small sample company from Gorvelle Vantorel to Gorvelle KSO while the
// disk fails: the n-th write to the database files (the origin's snapshot, then the work
// databases; every later one fails too) fails with a full disk or an input/output error, for n
// swept over the writes a clean run makes. Every run either fails
// (exit 1, nothing placed) or places a company holding every record of the clean run. Never a
// success with records missing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "cli/programme_test.h"
#include "cli/convertir.h"
#include "exemple/exemple.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/vfs_panne.h"

namespace convtol {
namespace {

using test::VfsPanne;

using test::Comptes;

class ConversionSousPannes : public ::testing::Test {
protected:
    void SetUp() override {
        vfs_.Desarme();
        racine_ = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "pn");
        appli_ = fichiers::Joint(racine_, "appli");
        test::CopieModeles(appli_);
        exemples_ = fichiers::Joint(racine_, "ex");
        fichiers::CreeDossier(exemples_);
        exemple::EcritDemo(exemples_, exemple::Taille::Petite, 7);
        donnees_ = fichiers::Joint(exemples_, "DonneesKso");
    }
    void TearDown() override {
        vfs_.Desarme();
        fichiers::SupprimeArbre(racine_);
    }

    // One run into the company folder `dossier`; its exit status.
    int Convertit(const std::string& dossier) {
        std::ostringstream sortie, erreurs;
        const int r = cli::Convertir({"--origine", "vantorel", "--destination", "kso", "--dossier-origine",
                                      fichiers::Joint(exemples_, "Vantorel"), "--donnees", donnees_, "--dossier", dossier,
                                      "--appli", appli_},
                                     sortie, erreurs);
        messages_ = erreurs.str();
        return r;
    }

    VfsPanne& vfs_ = VfsPanne::Installe();
    std::string racine_, appli_, exemples_, donnees_, messages_;
};

TEST_F(ConversionSousPannes, EveryRunFailsCleanlyOrKeepsEveryRecord) {
    vfs_.Remet();
    const int propre = Convertit("Propre");
    const long ecritures = vfs_.Ecritures(), synchros = vfs_.Synchros();
    ASSERT_NE(propre, cli::sortie::Echec) << messages_;
    const auto attendu = Comptes(fichiers::Joint(donnees_, "Propre/Gorve.mdb"));
    ASSERT_GT(attendu.size(), 10u);
    ASSERT_GT(ecritures, 20);

    // The first writes (the work databases being opened), a spread over the run, the very last.
    std::set<long> rangs = {1, 2, 3, 5, 8, 13};
    for (long k = 1; k <= 8; ++k) rangs.insert(ecritures * k / 9);
    rangs.insert(ecritures - 1);
    rangs.insert(ecritures);
    struct Essai {
        long rang;
        VfsPanne::Sorte sorte;
        int code;
    };
    std::vector<Essai> essais;
    int i = 0;
    for (long n : rangs)
        essais.push_back({n, VfsPanne::Sorte::Ecriture, i++ % 2 ? SQLITE_IOERR_WRITE : SQLITE_FULL});
    // Work databases are written without syncs; should that change, the syncs are swept too.
    if (synchros > 0)
        for (long n : std::set<long>{1, (synchros + 1) / 2, synchros})
            essais.push_back({n, VfsPanne::Sorte::Synchro, SQLITE_IOERR_FSYNC});

    int echecs = 0;
    for (const auto& e : essais) {
        const std::string nom = "E" + std::to_string(e.rang) + (e.sorte == VfsPanne::Sorte::Synchro ? "s" : "w");
        SCOPED_TRACE(nom + " code " + std::to_string(e.code));
        vfs_.Arme(e.rang, e.sorte, e.code);
        const int r = Convertit(nom);
        const bool declenchee = vfs_.Declenchee();
        vfs_.Desarme();
        EXPECT_EQ(jet::DefaultWorkspace().NiveauTransactions(), 0);
        const std::string dossier = fichiers::Joint(donnees_, nom);
        if (r == cli::sortie::Echec) {
            ++echecs;
            EXPECT_TRUE(declenchee);
            EXPECT_FALSE(fichiers::Existe(dossier)) << "a failed run placed " << dossier;
            EXPECT_NE(messages_.find("La conversion a échoué"), std::string::npos) << messages_;
            // The final message names the database that lost its stores (or the origin whose
            // snapshot, the run's first writes, could not be made), and why.
            EXPECT_TRUE(messages_.find("Gorve.mdb n'a pas pu être enregistrée") != std::string::npos ||
                        messages_.find("Vantor.mdb n'a pas pu être copiée") != std::string::npos)
                << messages_;
            const char* raison = e.code == SQLITE_FULL ? "Espace disque insuffisant" : "Erreur de disque";
            EXPECT_NE(messages_.find(raison), std::string::npos) << messages_;
            continue;
        }
        // A run the fault did not reach, or one that met it where nothing was lost.
        EXPECT_EQ(r, propre) << messages_;
        EXPECT_EQ(Comptes(fichiers::Joint(dossier, "Gorve.mdb")), attendu) << messages_;
    }
    // A full disk from the first write cannot end well.
    EXPECT_GT(echecs, 0);
    // Nothing but company folders was left in the data folder (no temporary placing folder).
    for (const auto& f : fichiers::Liste(donnees_, "*", true)) EXPECT_NE(f.rfind(".ConvTol-", 0), 0u) << f;
}

}  // namespace
}  // namespace convtol

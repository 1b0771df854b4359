// Whole conversions of the small sample company from Tolbrane Windows to Gorvelle KSO while
// another process locks a database: the origin, the Vantorel work database or the KSO one, from
// its n-th read lock on, for a chosen time. Every run either carries every record (the KSO
// database holds what a clean run's holds, nothing to check more than in a clean run) or fails
// with nothing placed; a lock held past --attente-max stops the run (exit 1) naming the database,
// with the work files and the origin's snapshot removed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "cli/programme_test.h"
#include "cli/convertir.h"
#include "data/transactions.h"
#include "exemple/exemple.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/texte.h"
#include "platform/verrou_externe.h"
#include "platform/vfs_panne.h"

namespace convtol {
namespace {

using test::VerrouExterne;
using test::VfsPanne;

using test::Comptes;

std::string Lit(const std::string& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// The run's own total of records not carried over, from its JSON report ("" when absent).
std::string RejetsTotal(const std::string& rapport) {
    const std::string json = Lit(rapport), cle = "\"rejets_total\": ";
    const auto p = json.find(cle);
    return p == std::string::npos ? "" : json.substr(p + cle.size(), json.find(',', p) - p - cle.size());
}

// Red messages shown: a lock must add none.
long Alertes(const std::string& messages) {
    long n = 0;
    for (auto p = messages.find("ERREUR ["); p != std::string::npos; p = messages.find("ERREUR [", p + 1)) ++n;
    return n;
}

// The databases another process locks, by the end of their path.
enum class Cible { Origine, TravailVantor, TravailKso };
const char* const FinsDeChemin[] = {"/TolWin/Soc01/tolbr01.mdb", "/Vantor/Vantor.mdb", "/Kso/Gorve.mdb"};
const char* const NomsCible[] = {"origine", "Vantor.mdb", "Gorve.mdb"};

bool EstCible(const char* fichier, Cible c) {
    const std::string f = texte::UCase(fichier ? fichier : "");
    const std::string fin = texte::UCase(FinsDeChemin[static_cast<int>(c)]);
    return f.size() >= fin.size() && f.compare(f.size() - fin.size(), fin.size(), fin) == 0;
}

class ConversionSousVerrous : public ::testing::Test {
protected:
    void SetUp() override {
        vfs_.Desarme();
        racine_ = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "vr");
        appli_ = fichiers::Joint(racine_, "appli");
        test::CopieModeles(appli_);
        exemples_ = fichiers::Joint(racine_, "ex");
        fichiers::CreeDossier(exemples_);
        exemple::EcritDemo(exemples_, exemple::Taille::Petite, 7);
        donnees_ = fichiers::Joint(exemples_, "DonneesKso");
        origine_ = fichiers::Joint(exemples_, "TolWin/Soc01");
        // Every read lock asked on the watched database is counted; the chosen one is taken first
        // by another process.
        vfs_.ObserveVerrous([this](const char* fichier, int niveau) {
            if (niveau != SQLITE_LOCK_SHARED || !EstCible(fichier, cible_)) return;
            if (++comptes_ != rang_ || verrou_) return;
            verrou_ = std::make_unique<VerrouExterne>(fichier, "BEGIN EXCLUSIVE", duree_);
            pris_ = verrou_->Pris();
        });
    }
    void TearDown() override {
        vfs_.ObserveVerrous({});
        verrou_.reset();
        data::DefinitHorloge({});
        fichiers::SupprimeArbre(racine_);
    }

    // One run into the company folder `dossier`, its exit status; the lock (if any) is taken at
    // the `rang`-th read lock of `cible`, for `dureeMs` (until the run ends when none).
    int Convertit(const std::string& dossier, Cible cible, long rang, std::optional<int> dureeMs,
                  std::vector<std::string> plus = {}) {
        cible_ = cible;
        rang_ = rang;
        duree_ = dureeMs;
        comptes_ = 0;
        pris_ = false;
        std::vector<std::string> args = {"--origine", "windows", "--destination", "kso", "--dossier-origine", origine_,
                                         "--donnees", donnees_, "--dossier", dossier, "--appli", appli_};
        args.insert(args.end(), plus.begin(), plus.end());
        std::ostringstream sortie, erreurs;
        const int r = cli::Convertir(args, sortie, erreurs);
        messages_ = erreurs.str();
        verrou_.reset();
        return r;
    }
    bool TravailVide() {
        for (const char* d : {"TolWin", "Vantor", "Kso"}) {
            const std::string dossier = fichiers::Joint(appli_, d);
            if (fichiers::EstDossier(dossier) && !fichiers::Liste(dossier).empty()) return false;
        }
        return !fichiers::Existe(fichiers::Joint(appli_, "Instantane"));
    }

    VfsPanne& vfs_ = VfsPanne::Installe();
    std::string racine_, appli_, exemples_, donnees_, origine_, messages_;
    Cible cible_ = Cible::Origine;
    long rang_ = 0, comptes_ = 0;
    std::optional<int> duree_;
    std::unique_ptr<VerrouExterne> verrou_;
    bool pris_ = false;
};

TEST_F(ConversionSousVerrous, EveryRunWaitsAndKeepsEveryRecordOrFailsCleanly) {
    // A clean run: what every run must carry, and how many read locks each database sees.
    std::map<Cible, long> lectures;
    const std::string avant = Lit(fichiers::Joint(origine_, "tolbr01.mdb"));
    const std::string rapport = fichiers::Joint(racine_, "propre.json");
    const int propre = Convertit("Propre", Cible::Origine, -1, std::nullopt, {"--rapport", rapport});
    ASSERT_NE(propre, cli::sortie::Echec) << messages_;
    const auto attendu = Comptes(fichiers::Joint(donnees_, "Propre/Gorve.mdb"));
    const std::string rejets = RejetsTotal(rapport);
    const long alertes = Alertes(messages_);
    ASSERT_FALSE(rejets.empty());
    ASSERT_GT(attendu.size(), 10u);
    // The run read a snapshot, said so, and removed it.
    const std::string json = Lit(rapport);
    EXPECT_NE(json.find("\"origine_instantane\": {\"fichier\": "), std::string::npos) << json;
    EXPECT_NE(json.find("tolbr01.mdb"), std::string::npos);
    EXPECT_NE(json.find("\"copie_secondes\": "), std::string::npos);
    EXPECT_TRUE(TravailVide());
    for (Cible c : {Cible::Origine, Cible::TravailVantor, Cible::TravailKso}) {
        Convertit("Compte" + std::to_string(static_cast<int>(c)), c, -1, std::nullopt);
        lectures[c] = comptes_;
        ASSERT_GT(comptes_, 0) << NomsCible[static_cast<int>(c)];
    }

    // Short locks are waited out by the engine alone; long ones go through the "Réseau" rule.
    struct Point {
        Cible cible;
        long rang;
        int dureeMs;
    };
    const long v = lectures[Cible::TravailVantor], k = lectures[Cible::TravailKso];
    const std::vector<Point> points = {
        {Cible::Origine, 1, 2500},                          // the checks open it
        {Cible::Origine, lectures[Cible::Origine], 2500},   // the snapshot
        {Cible::TravailVantor, 2, 400},
        {Cible::TravailVantor, v / 2, 2500},
        {Cible::TravailVantor, v - 1, 400},
        {Cible::TravailKso, 2, 2500},
        {Cible::TravailKso, k / 3, 400},
        {Cible::TravailKso, k - 1, 2500},
    };
    int pris = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const std::string nom = "V" + std::to_string(i);
        SCOPED_TRACE(nom + " " + NomsCible[static_cast<int>(p.cible)] + " lecture " + std::to_string(p.rang) + " " +
                     std::to_string(p.dureeMs) + " ms");
        const std::string rapportPoint = fichiers::Joint(racine_, nom + ".json");
        const int r = Convertit(nom, p.cible, p.rang, p.dureeMs, {"--rapport", rapportPoint});
        pris += pris_ ? 1 : 0;
        EXPECT_EQ(jet::DefaultWorkspace().NiveauTransactions(), 0);
        EXPECT_TRUE(TravailVide());
        const std::string dossier = fichiers::Joint(donnees_, nom);
        if (r == cli::sortie::Echec) {
            EXPECT_FALSE(fichiers::Existe(dossier)) << "a failed run placed " << dossier;
            continue;
        }
        EXPECT_EQ(r, propre) << messages_;
        EXPECT_EQ(Comptes(fichiers::Joint(dossier, "Gorve.mdb")), attendu) << messages_;
        EXPECT_EQ(RejetsTotal(rapportPoint), rejets);
        EXPECT_EQ(Alertes(messages_), alertes) << messages_;
        EXPECT_EQ(messages_.find("verrouill"), std::string::npos) << messages_;
    }
    // The other process did get in, at most points.
    EXPECT_GE(pris, static_cast<int>(points.size()) - 2);
    // The origin was only ever read.
    EXPECT_EQ(Lit(fichiers::Joint(origine_, "tolbr01.mdb")), avant);
}

// A lock that outlasts --attente-max: the "Réseau" question (two minutes of the injected clock)
// is answered "Interrompre", the run stops, places nothing, removes its work files and names the
// database that stayed locked.
TEST_F(ConversionSousVerrous, ALockLongerThanTheLimitStopsTheRun) {
    double maintenant = 36000;
    data::DefinitHorloge({[&] { return maintenant; },
                          [&](double s) {
                              maintenant += 60 * s;  // each retry pause stands for a minute
                              std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          }});
    // The origin's last read lock is its snapshot's.
    Convertit("Compte", Cible::Origine, -1, std::nullopt);
    const long instantane = comptes_;
    struct Cas {
        Cible cible;
        long rang;
        const char* nom;    // as the final message names it
        bool run;           // false: the checks refuse the origin, no run starts
    };
    for (const Cas& c : {Cas{Cible::TravailKso, 40, "Gorve.mdb", true}, Cas{Cible::TravailVantor, 60, "Vantor.mdb", true},
                         Cas{Cible::Origine, instantane, "tolbr01.mdb", true}, Cas{Cible::Origine, 1, "tolbr01.mdb", false}}) {
        SCOPED_TRACE(std::string(c.nom) + " lecture " + std::to_string(c.rang));
        const std::string rapport = fichiers::Joint(racine_, "arret.json");
        const int r = Convertit("Arret", c.cible, c.rang, std::nullopt, {"--attente-max", "100", "--rapport", rapport});
        EXPECT_TRUE(pris_);
        EXPECT_EQ(r, cli::sortie::Echec) << messages_;
        EXPECT_FALSE(fichiers::Existe(fichiers::Joint(donnees_, "Arret")));
        EXPECT_TRUE(TravailVide());
        EXPECT_EQ(jet::DefaultWorkspace().NiveauTransactions(), 0);
        EXPECT_NE(messages_.find("[Réseau] -> Interrompre"), std::string::npos) << messages_;
        EXPECT_NE(messages_.find(std::string(c.nom) + " est restée verrouillée"), std::string::npos) << messages_;
        if (!c.run) continue;
        EXPECT_NE(messages_.find("La conversion a été interrompue."), std::string::npos) << messages_;
        EXPECT_NE(Lit(rapport).find("\"issue\": \"interrompue\""), std::string::npos);
    }
}

}  // namespace
}  // namespace convtol

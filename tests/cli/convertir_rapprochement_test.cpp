// The money check of a whole run of the small sample company from Gorvelle Vantorel to Gorvelle
// KSO: clean, it agrees for every partner and the run ends 0; with a payment taken out of the KSO
// work database between the items and the check, the report and the final message name its
// partner and the run ends 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/programme_test.h"
#include "cli/convertir.h"
#include "cli/rapport_rapprochement.h"
#include "data/acces.h"
#include "data/bases.h"
#include "exemple/exemple.h"
#include "platform/fichiers.h"
#include "run/rapprochement.h"

namespace convtol {
namespace {

// The partner of the payment the hook took out.
std::string tiersRetire;

// Behind the run's back: the first client payment of the KSO work database disappears.
void RetireUnReglement() {
    auto rs = data::OuvreTable(data::BaseKso, "Reglement", jet::dbOpenTable);
    for (bool vide = data::AucunEnreg(*rs); !vide && !rs->Eof(); rs->MoveNext())
        if (rs->Get("TypeTiers").Texte() == "C") {
            tiersRetire = rs->Get("Code").Texte();
            rs->Delete();
            break;
        }
    rs->Close();
}

class ConvertirRapprochement : public ::testing::Test {
protected:
    void SetUp() override {
        racine_ = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "rp");
        appli_ = fichiers::Joint(racine_, "appli");
        test::CopieModeles(appli_);
        exemples_ = fichiers::Joint(racine_, "ex");
        fichiers::CreeDossier(exemples_);
        exemple::EcritDemo(exemples_, exemple::Taille::Petite, 7);
    }
    void TearDown() override {
        run::DefinitCrochetAvantRapprochement(nullptr);
        fichiers::SupprimeArbre(racine_);
    }
    int Convertit(const std::string& dossier) {
        std::ostringstream sortie, erreurs;
        rapport_ = fichiers::Joint(racine_, dossier + ".json");
        const int r = cli::Convertir({"--origine", "vantorel", "--destination", "kso", "--dossier-origine",
                                      fichiers::Joint(exemples_, "Vantorel"), "--donnees",
                                      fichiers::Joint(exemples_, "DonneesKso"), "--dossier", dossier, "--appli", appli_,
                                      "--rapport", rapport_},
                                     sortie, erreurs);
        messages_ = erreurs.str();
        std::ifstream in(rapport_, std::ios::binary);
        json_.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }
    std::string racine_, appli_, exemples_, rapport_, messages_, json_;
};

TEST_F(ConvertirRapprochement, APaymentRemovedBehindTheRunsBackIsNamedAndTheRunEndsWithErrors) {
    ASSERT_EQ(Convertit("Propre"), cli::sortie::Succes) << messages_;
    EXPECT_NE(json_.find("\"rapprochement\": {\n    \"non_expliques\": 0,"), std::string::npos) << json_;
    EXPECT_NE(json_.find("{\"famille\": \"reglements\", \"libelle\": \"Règlements\""), std::string::npos) << json_;

    run::DefinitCrochetAvantRapprochement(&RetireUnReglement);
    EXPECT_EQ(Convertit("Amputee"), cli::sortie::AvecErreurs) << messages_;
    ASSERT_FALSE(tiersRetire.empty());
    EXPECT_NE(json_.find("{\"type_tiers\": \"C\", \"code\": \"" + tiersRetire + "\", \"origine\": "), std::string::npos)
        << json_;
    EXPECT_NE(json_.find("\"explique_par_rejets\": false"), std::string::npos) << json_;
    EXPECT_EQ(json_.find("\"non_expliques\": 0,"), std::string::npos) << json_;
    EXPECT_NE(messages_.find("La conversion est terminée, avec des erreurs."), std::string::npos) << messages_;
    EXPECT_NE(messages_.find("Règlements : client " + tiersRetire), std::string::npos) << messages_;
}

TEST(JsonCentimes, TwoDecimalsWithTheSignInFront) {
    const struct {
        run::Centimes c;
        const char* json;
    } cas[] = {{0, "0.00"}, {5, "0.05"}, {-5, "-0.05"}, {-100, "-1.00"}, {5737715, "57377.15"}, {1250, "12.50"}};
    for (const auto& c : cas) EXPECT_EQ(cli::JsonCentimes(c.c), c.json) << c.c;
}

}  // namespace
}  // namespace convtol

// `convtol convertir` in the test process: usage errors, refusals, exit codes, the report, a
// signal, an injected copy failure, the estimation alone; and the console operator's lines and
// answers.
#include "cli/convertir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/console.h"
#include "run/montage.h"
#include "ui/message.h"

namespace convtol {
namespace {

struct Resultat {
    int code;
    std::string sortie, erreurs;
};

Resultat Convertit(const std::vector<std::string>& arguments) {
    std::ostringstream sortie, erreurs;
    int code = cli::Convertir(arguments, sortie, erreurs);
    return {code, sortie.str(), erreurs.str()};
}

std::string Lit(const std::string& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ConvertirUsage, BadCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> cas = {
        {},
        {"--origine", "windows"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b"},
        {"--origine", "os2", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier", "c"},
        {"--origine", "windows", "--destination", "windows", "--dossier-origine", "a", "--donnees", "b", "--dossier",
         "c"},
        {"--origine", "vantorel", "--destination", "vantorel", "--dossier-origine", "a", "--donnees", "b", "--dossier",
         "c"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier", "c",
         "--attente-max", "bientôt"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier", "c",
         "--inconnue"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier"},
        {"--origine=windows", "--destination=kso", "--dossier-origine=a", "--donnees=b", "--dossier=c", "--estimer=1"},
    };
    for (const auto& args : cas) {
        auto r = Convertit(args);
        std::string ligne;
        for (const auto& a : args) ligne += a + " ";
        EXPECT_EQ(r.code, cli::sortie::Usage) << ligne;
        EXPECT_NE(r.erreurs.find("Usage : convtol convertir"), std::string::npos) << ligne;
    }
}

TEST(ConvertirUsage, HelpGoesToStandardOutput) {
    auto r = Convertit({"--aide"});
    EXPECT_EQ(r.code, cli::sortie::Succes);
    EXPECT_EQ(r.sortie.rfind("Usage : convtol convertir", 0), 0u);
}

class Convertir : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        test::CreeProgramme(racine / "appli");
        origine = test::CreeSocieteWindows(racine / "Tolbr5", "07");
        test::CreeDonnees(racine / "Gorvelle", run::etape::Kso, "1.0.00");
        // Every routine converts its row's whole estimate; the KSO company-details copy also writes
        // the company's settings file, as the real one does.
        registre.Enregistreur(appels, [this](const std::string& nom, int l) {
            if (effet) effet(nom, l);
            if (nom == "CopieKso_DefSte") test::EcritTexte(racine / "appli/Kso/ste.ini", "[Societe]\r\n");
            catalogue::NbConvertis(l, catalogue::NbTot(l));
        });
    }
    void TearDown() override { fichiers::DefinitObservateurCopie(nullptr); }
    std::vector<std::string> Arguments(const std::string& dossier = "Nouv") {
        return {"--origine",  "windows",         "--destination", "kso",   "--dossier-origine", origine, "--donnees",
                racine / "Gorvelle", "--dossier", dossier,        "--appli", racine / "appli"};
    }
    test::DossierTemp racine;
    std::string origine;
    test::RegistreIsole registre;
    std::vector<std::string> appels;
    std::function<void(const std::string&, int)> effet;
};

TEST_F(Convertir, CompletedRunPrintsItemsAndGridAndWritesTheReport) {
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    const auto avant = fichiers::SommesArbre(origine);
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Succes) << r.erreurs;
    EXPECT_TRUE(fichiers::EstDossier(racine / "Gorvelle/Nouv"));
    EXPECT_EQ(fichiers::SommesArbre(origine), avant);
    // One line per item, then the grid.
    EXPECT_NE(r.sortie.find(" 13  Clients"), std::string::npos);
    EXPECT_NE(r.sortie.find("COMPLET"), std::string::npos);
    EXPECT_NE(r.sortie.find("  N° Fichiers"), std::string::npos);
    EXPECT_NE(r.erreurs.find("INFO [Conversion] La conversion est terminée."), std::string::npos) << r.erreurs;
    EXPECT_NE(r.erreurs.find("INFO [Conversion] Le dossier " + origine + " a été\n"), std::string::npos);

    const std::string json = Lit(racine / "rapport.json");
    for (const char* cle : {"\"origine\": \"Tolbrane Windows\"", "\"destination\": \"Gorvelle KSO\"",
                            "\"dossier_origine\"", "\"donnees\"", "\"dossier\": \"Nouv\"", "\"debut\"", "\"fin\"",
                            "\"issue\": \"terminée\"", "\"lignes\"", "\"ligne\": 29",
                            "\"libelle\": \"Historique des transferts en comptabilité\"", "\"existants\": 26",
                            "\"convertis\": 26", "\"image\": \"COMPLET\""})
        EXPECT_NE(json.find(cle), std::string::npos) << cle << "\n" << json;
    EXPECT_NE(json.find("\"dossier_cree\": \"" + racine / "Gorvelle/Nouv\""), std::string::npos) << json;
}

TEST_F(Convertir, ReportedErrorGivesThree) {
    effet = [](const std::string& nom, int l) {
        if (nom == "ConvWin_Client") {
            ui::Err().Definit(3022, "Valeur en double");
            ui::RapportErreur("Client");
            ++run::Etat().NbErreurs;
        }
        (void)l;
    };
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::AvecErreurs) << r.erreurs;
    EXPECT_NE(r.erreurs.find("ERREUR [Client] Erreur 3022\nERREUR [Client] Valeur en double\n"), std::string::npos)
        << r.erreurs;
    // The message belongs to its row in the report.
    const std::string json = Lit(racine / "rapport.json");
    auto p = json.find("\"ligne\": 13,");
    ASSERT_NE(p, std::string::npos);
    EXPECT_NE(json.find("{\"titre\": \"Client\", \"texte\": \"Erreur 3022\\nValeur en double\"}", p),
              std::string::npos)
        << json;
    EXPECT_TRUE(fichiers::EstDossier(racine / "Gorvelle/Nouv"));
}

TEST_F(Convertir, RefusalGivesOneAndTheMessageOnStandardError) {
    auto args = Arguments();
    args[5] = racine / "Absent";
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("ERREUR [Dossier Tolbrane Windows] Le répertoire spécifié n'existe pas.\n"),
              std::string::npos)
        << r.erreurs;
    EXPECT_TRUE(appels.empty());
}

TEST_F(Convertir, ProgramFolderWithALongNameIsRefused) {
    fichiers::CreeDossier(racine / "TropLongNom");
    auto args = Arguments();
    args.back() = racine / "TropLongNom";
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("ERREUR [Convertisseur QEZTOL] Attention le chemin d'accés logiciel"), std::string::npos)
        << r.erreurs;
}

TEST_F(Convertir, InterruptSignalStopsTheRunAndPlacesNothing) {
    effet = [](const std::string&, int l) {
        if (l == 11) std::raise(SIGINT);
    };
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] La conversion a été interrompue."), std::string::npos);
    EXPECT_NE(Lit(racine / "rapport.json").find("\"issue\": \"interrompue\""), std::string::npos);
    EXPECT_NE(Lit(racine / "rapport.json").find("\"dossier_cree\": null"), std::string::npos);
    // The handler is the process's own again afterwards.
    struct sigaction a {};
    sigaction(SIGINT, nullptr, &a);
    EXPECT_EQ(a.sa_handler, SIG_DFL);
}

TEST_F(Convertir, CopyFailureGivesOneAndNoFolder) {
    fichiers::DefinitObservateurCopie([](const std::string&, const std::string& cible) {
        if (cible.find("/Gorvelle/") != std::string::npos && cible.find("Date.Mdb") != std::string::npos)
            throw fichiers::Erreur(fichiers::err::DisquePlein, "No space left on device", cible);
    });
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), (std::vector<std::string>{"Gorve.dat"}));
    EXPECT_NE(r.erreurs.find("Le fichier Date.Mdb n'a pas pu y être copié :"), std::string::npos) << r.erreurs;
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] La conversion a échoué."), std::string::npos);
    EXPECT_NE(Lit(racine / "rapport.json").find("\"issue\": \"échec\""), std::string::npos);
}

TEST_F(Convertir, EstimationAlonePrintsTheCountsAndPlacesNothing) {
    auto args = Arguments();
    args.push_back("--estimer");
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Succes) << r.erreurs;
    EXPECT_TRUE(appels.empty());
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Vantor").empty());
    // Row 13: twice the 13 origin clients.
    const std::string ligne13 = " 13  Clients" + std::string(35 + 8, ' ') + "26" + std::string(9, ' ') + "0";
    EXPECT_NE(r.sortie.find(ligne13), std::string::npos) << r.sortie;
}

// An office's own Jet file as the origin database: read once into a work copy, said in the
// report, the copy gone when the run ends; a damaged one refused before any work.
TEST_F(Convertir, JetOriginIsReadThroughAWorkCopy) {
    // The fixture is a genuine Jet 3 file, but not a company's: its reading succeeds, and the run
    // stops at the first table of the edition that it lacks, placing nothing.
    const std::string jet = std::string(CONVTOL_FIXTURES_DIR) + "/jet/sample-jet3.mdb";
    if (!fichiers::Existe(jet)) GTEST_SKIP() << "no shared Jet fixtures";
    std::filesystem::copy_file(jet, origine + "/tolbr07.mdb", std::filesystem::copy_options::overwrite_existing);
    const auto avant = fichiers::SommesArbre(origine);
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec) << r.erreurs;
    EXPECT_NE(r.erreurs.find("Table ou requête 'Defste' introuvable."), std::string::npos) << r.erreurs;
    EXPECT_TRUE(appels.empty());
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_EQ(fichiers::SommesArbre(origine), avant);
    EXPECT_FALSE(fichiers::Existe(racine / "appli/OrigJet")) << "the work copy goes with the run";
    const std::string json = Lit(racine / "rapport.json");
    EXPECT_NE(json.find("\"origine_jet\": {\"fichier\": \"" + origine + "/tolbr07.mdb\", \"version\": \"Jet 3\", "
                        "\"tables\": 4, \"lignes\": 2, \"lecture_secondes\": "),
              std::string::npos)
        << json;
}

TEST_F(Convertir, DamagedJetOriginIsRefusedWithItsName) {
    const std::string jet = std::string(CONVTOL_FIXTURES_DIR) + "/jet/types-jet4.mdb";
    if (!fichiers::Existe(jet)) GTEST_SKIP() << "no shared Jet fixtures";
    {
        std::ifstream in(jet, std::ios::binary);
        std::string tete(3 * 4096, '\0');
        in.read(tete.data(), static_cast<std::streamsize>(tete.size()));
        std::ofstream(origine + "/tolbr07.mdb", std::ios::binary | std::ios::trunc) << tete;
    }
    auto r = Convertit(Arguments());
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("Le fichier Jet " + origine + "/tolbr07.mdb est endommagé"), std::string::npos) << r.erreurs;
    EXPECT_TRUE(appels.empty());
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
}

TEST(Console, MessageLinesKindsAndAnswers) {
    std::ostringstream sortie, erreurs;
    cli::Console c(sortie, erreurs);
    EXPECT_EQ(c.Message("!#Première ligne@@Troisième\r\nQuatrième", "Titre", "-+&Ok", 0), 1);
    EXPECT_EQ(erreurs.str(),
              "ERREUR [Titre] Première ligne\nERREUR [Titre] \nERREUR [Titre] Troisième\nERREUR [Titre] Quatrième\n");
    EXPECT_EQ(c.NbAlertes(), 1);
    erreurs.str("");
    // A question the options did not answer gets its cancel button.
    EXPECT_EQ(c.Message("?#Confirmez-vous ?", "Conversion", "&Oui;+-&Non", 0), 2);
    EXPECT_EQ(erreurs.str(), "QUESTION [Conversion] Confirmez-vous ?\nQUESTION [Conversion] -> Non\n");
    EXPECT_EQ(c.Message("i#Info", "T", "&Un;&Deux", 0), 1);
    // The network dialog waits while the conflict is shorter than the limit.
    c.attenteMax = 600;
    EXPECT_EQ(c.Message("!#Temps de réponse anormalement élevé", "Réseau", "+&Attendre;-&Interrompre", 0), 1);
    c.attenteMax = 0;
    EXPECT_EQ(c.Message("!#Temps de réponse anormalement élevé", "Réseau", "+&Attendre;-&Interrompre", 0), 2);
    EXPECT_EQ(c.Messages().size(), 5u);
    EXPECT_EQ(c.Messages()[0].texte, "Première ligne\n\nTroisième\nQuatrième");
}

}  // namespace
}  // namespace convtol

// The whole run with recording routines: order of the calls, outcome pictures, final messages,
// a stop, failures of the preparation and of the placing, the settings saved, and the origin left
// byte for byte as it was.
#include "run/conversion.h"

#include <gtest/gtest.h>

#include <set>

#include "contexte/reglages.h"
#include "run/bases_travail.h"
#include "run/montage.h"
#include "run/verification.h"
#include "ui/operateur_script.h"

namespace convtol {
namespace {

using Noms = std::vector<std::string>;

class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        prog = test::CreeProgramme(racine / "appli");
        origineWin = test::CreeSocieteWindows(racine / "Tolbr5", "07");
        origineVan = test::CreeSocieteVantorel(racine / "Vant", "1.3.00");
        test::CreeDonnees(racine / "Gorvelle", run::etape::Kso, "1.0.00");
        test::CreeDonnees(racine / "GorveVan", run::etape::Vantorel, "1.3.00");
        appli::ArretDemande = false;
        // Every routine records its call and converts the whole estimate of its row; the KSO
        // company-details copy also writes the company's settings file.
        registre.Enregistreur(appels, [this](const std::string& nom, int l) {
            if (effet) effet(nom, l);
            if (nom == "CopieKso_DefSte") test::EcritTexte(racine / "appli/Kso/ste.ini", "[Societe]\r\n");
            if (!partiel.count(l)) catalogue::NbConvertis(l, catalogue::NbTot(l));
        });
    }
    void TearDown() override {
        appli::ArretDemande = false;
        fichiers::DefinitObservateurCopie(nullptr);
    }
    // Checks all three fields and runs, as Valider does once confirmed.
    run::Issue Lance(int origine, int destination, const std::string& s0, const std::string& s1,
                     const std::string& s2) {
        test::RemplitFormulaire(origine, destination, s0, s1, s2);
        EXPECT_TRUE(run::VerifieDossiers(-1)) << (op.messages.empty() ? "" : op.messages.back().texte);
        op.messages.clear();
        return run::LanceConversion();
    }
    std::string DernierMessage() const { return op.messages.empty() ? "" : op.messages.back().texte; }

    test::DossierTemp racine;
    test::Programme prog;
    std::string origineWin, origineVan;
    test::OperateurScript op;
    test::RegistreIsole registre;
    std::vector<std::string> appels;
    std::function<void(const std::string&, int)> effet;
    std::set<int> partiel;
};

TEST(ImageIssue, FromTheCounters) {
    EXPECT_EQ(run::ImageIssue(0, 0), ui::Image::Complet);
    EXPECT_EQ(run::ImageIssue(5, 5), ui::Image::Complet);
    EXPECT_EQ(run::ImageIssue(6, 5), ui::Image::Complet);
    EXPECT_EQ(run::ImageIssue(0, 5), ui::Image::Aucun);
    EXPECT_EQ(run::ImageIssue(3, 5), ui::Image::Partiel);
}

TEST_F(Conversion, WindowsToKsoRunsEveryItemAndPlacesTheResult) {
    const auto avant = fichiers::SommesArbre(origineWin);
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Terminee);
    EXPECT_EQ(DernierMessage(), "i#La conversion est terminée.@@Le dossier " + origineWin + " a été@converti en " +
                                    racine / "Gorvelle/Nouv");
    EXPECT_EQ(op.messages.back().titre, "Conversion");
    EXPECT_EQ(op.messages.size(), 1u);
    ASSERT_GE(appels.size(), 6u);
    EXPECT_EQ(Noms(appels.begin(), appels.begin() + 6),
              (Noms{"ConvWin_DefSte", "CopieKso_DefSte", "CopieKso_Table(CIVILITE)", "ConvWin_Tva", "CopieKso_Tva",
                    "ConvWin_ModeReglement"}));
    EXPECT_EQ(appels.back(), "CopieKso_Table(HistoCompte)");
    for (int l = 1; l <= catalogue::NbElements; ++l) EXPECT_EQ(op.images[l], ui::Image::Complet) << l;
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle/Nouv"),
              (Noms{"Date.Mdb", "Gorve.mdb", "PrmEdt.Mdb", "Ste.dat", "Ste.ini"}));
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Vantor").empty());
    EXPECT_EQ(fichiers::SommesArbre(origineWin), avant);
    EXPECT_FALSE(appli::ConversionEnCours);
    EXPECT_TRUE(op.valider);
    EXPECT_FALSE(op.sablier);
    // The settings of the run are saved.
    EXPECT_EQ(appli::LitIni("Logiciel", "Origine"), "1");
    EXPECT_EQ(appli::LitIni("Logiciel", "Destination"), "2");
    EXPECT_EQ(appli::LitIni("Chemin", "Origine"), origineWin);
    EXPECT_EQ(appli::LitIni("Chemin", "Destination"), racine / "Gorvelle");
}

TEST_F(Conversion, EachKindOfRunLeavesItsOriginUntouched) {
    struct Cas {
        int origine, destination;
        std::string s0, s1;
        const char* premier;
    } cas[] = {
        {1, 1, origineWin, racine / "GorveVan", "ConvWin_DefSte"},
        {1, 2, origineWin, racine / "Gorvelle", "ConvWin_DefSte"},
        {2, 2, origineVan, racine / "Gorvelle", "CopieKso_DefSte"},
    };
    int n = 0;
    for (const auto& c : cas) {
        const std::string origine = c.origine == 1 ? origineWin : origineVan;
        const auto avant = fichiers::SommesArbre(origine);
        appels.clear();
        std::string nom = "Nouv" + std::to_string(++n);
        EXPECT_EQ(Lance(c.origine, c.destination, c.s0, c.s1, nom), run::Issue::Terminee) << DernierMessage();
        EXPECT_EQ(fichiers::SommesArbre(origine), avant) << nom;
        ASSERT_FALSE(appels.empty());
        EXPECT_EQ(appels.front(), c.premier);
        EXPECT_TRUE(fichiers::EstDossier(c.s1 + "/" + nom));
    }
}

TEST_F(Conversion, StopDuringRowElevenPlacesNothing) {
    const auto avant = fichiers::SommesArbre(origineWin);
    effet = [](const std::string&, int l) {
        if (l == 11) appli::ArretDemande = true;
    };
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Interrompue);
    EXPECT_EQ(DernierMessage(), "!#La conversion a été interrompue.");
    for (int l = 1; l <= 11; ++l) EXPECT_NE(op.images[l], ui::Image::Aucune) << l;
    for (int l = 12; l <= catalogue::NbElements; ++l) {
        EXPECT_EQ(op.images[l], ui::Image::Aucune) << l;
        EXPECT_EQ(catalogue::NbConv(l), 0) << l;
    }
    EXPECT_EQ(catalogue::NbTot(13), 26);  // as estimated
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), (Noms{"Gorve.dat"}));
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_EQ(fichiers::SommesArbre(origineWin), avant);
    EXPECT_FALSE(appli::ConversionEnCours);
}

TEST_F(Conversion, PicturesFollowTheCounters) {
    partiel = {13};
    effet = [](const std::string& nom, int l) {
        if (l == 13 && nom == "ConvWin_Client") catalogue::NbConvertis(l, 3);
    };
    run::RetireRoutine("ConvWin_Article");
    run::RetireRoutine("CopieKso_Article");
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Terminee);
    EXPECT_EQ(op.images[13], ui::Image::Partiel);
    EXPECT_EQ(op.images[11], ui::Image::Aucun);  // no routine: the estimate stays unconverted
    EXPECT_EQ(catalogue::NbTot(11), 22);
    EXPECT_EQ(op.images[12], ui::Image::Complet);
}

TEST_F(Conversion, PlacingFailureEndsAsAFailureAndKeepsTheWorkFiles) {
    fichiers::DefinitObservateurCopie([](const std::string&, const std::string& cible) {
        if (cible.find("Gorve.mdb") != std::string::npos && cible.find("/appli/") == std::string::npos)
            throw fichiers::Erreur(fichiers::err::ErreurES, "Input/output error", cible);
    });
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Echec);
    ASSERT_GE(op.messages.size(), 2u);
    EXPECT_NE(op.messages[op.messages.size() - 2].texte.find("Le fichier Gorve.mdb n'a pas pu y être copié"),
              std::string::npos);
    EXPECT_EQ(DernierMessage().rfind("!#La conversion a échoué.", 0), 0u) << DernierMessage();
    EXPECT_NE(DernierMessage().find("Aucun dossier n'a été créé dans Gorvelle KSO."), std::string::npos);
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), (Noms{"Gorve.dat"}));
    EXPECT_FALSE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_TRUE(run::Etat().DossierCree.empty());
}

TEST_F(Conversion, PreparationFailureRunsNoItemAndPlacesNothing) {
    fichiers::SupprimeFichiers(racine / "appli/DBVantor", "prmedt.mdb");
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Echec);
    EXPECT_TRUE(appels.empty());
    EXPECT_EQ(DernierMessage().rfind("!#La conversion a échoué.@@", 0), 0u) << DernierMessage();
    EXPECT_NE(DernierMessage().find("PrmEdt.Mdb"), std::string::npos);
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_FALSE(appli::ConversionEnCours);
}

TEST_F(Conversion, DosOriginIsRefusedWithoutAnyStage) {
    run::Etat().EtapeDepart = run::etape::Dos;
    run::Etat().EtapeArrivee = run::etape::Kso;
    appli::Form().DestinationChoisie = 2;
    EXPECT_EQ(run::LanceConversion(), run::Issue::Echec);
    ASSERT_GE(op.messages.size(), 2u);
    EXPECT_EQ(op.messages[0].titre, "Dossier Tolbrane Dos");
    EXPECT_TRUE(appels.empty());
    EXPECT_EQ(DernierMessage().rfind("!#La conversion a échoué.", 0), 0u);
}

TEST_F(Conversion, UnexpectedErrorIsReportedAndTheRunReturnsToIdle) {
    effet = [](const std::string&, int l) {
        if (l == 5) throw std::runtime_error("imprévu");
    };
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Echec);
    EXPECT_EQ(op.messages.back().titre, "Convertisseur QEZTOL - (T)");
    EXPECT_NE(DernierMessage().find("imprévu"), std::string::npos);
    EXPECT_FALSE(appli::ConversionEnCours);
    EXPECT_TRUE(op.valider);
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    data::FermeBase(data::BaseSource);
    data::FermeBase(data::BaseDest);
    data::FermeBase(data::BaseKso);
}

}  // namespace
}  // namespace convtol

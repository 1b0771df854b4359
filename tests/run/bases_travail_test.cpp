// Work databases and the placing of the result, per destination: what reaches the new company
// folder, the emptied work folders, a stopped run, and placing that fails half-way.
#include "run/bases_travail.h"

#include <gtest/gtest.h>

#include <fstream>

#include "run/montage.h"
#include "ui/operateur_script.h"

namespace convtol {
namespace {

using Noms = std::vector<std::string>;

// Prepares the work databases with PrepareBases, places them with RangeResultats, and compares the
// folders before and after. Run writes the form and the global run state directly, so the two
// calls can be tested without the checks that normally fill them. Preparation has to come first,
// since placing copies what it left in the folders under "appli". The open databases, the run
// state and the copy observer are globals shared with the code under test.
class BasesTravail : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        prog = test::CreeProgramme(racine / "appli");
        appli::Form().Saisie = {"", "", ""};
    }
    // The observer and the three databases outlive the fixture object. An observer left in place
    // would go on throwing in the next test's copies.
    void TearDown() override {
        fichiers::DefinitObservateurCopie(nullptr);
        data::FermeBase(data::BaseSource);
        data::FermeBase(data::BaseDest);
        data::FermeBase(data::BaseKso);
    }
    // A run from `depart` to `arrivee` into the data folder "Donnees", company `nom`.
    void Run(int depart, int arrivee, const std::string& nom) {
        // The form's destination list starts at Windows while the stages start at DOS, hence the
        // minus one. The origin needs no shift.
        test::RemplitFormulaire(depart, arrivee - 1, "", "", nom);
        auto& e = run::Etat();
        e.EtapeDepart = depart;
        e.EtapeArrivee = arrivee;
        fichiers::CreeDossier(racine / "Donnees");
        e.DossierDonnees = racine / "Donnees/";
        // A Windows destination gets the "Soc" prefix: "05" gives "Donnees/Soc05/", while "Nouv"
        // for KSO gives "Donnees/Nouv/".
        e.DossierCible = racine / ("Donnees/" + std::string(arrivee == run::etape::Windows ? "Soc" : "") + nom + "/");
    }
    Noms Fichiers(const std::string& relatif) { return fichiers::Liste(racine / relatif); }
    // The last argument makes the listing take in folders as well, so a temporary folder forgotten
    // beside the company folder would show up here.
    Noms Entrees(const std::string& relatif) { return fichiers::Liste(racine / relatif, "*", true); }

    // Declared first, so destroyed last, after the members that work inside it.
    test::DossierTemp racine;
    test::Programme prog;
    test::OperateurScript op;
    test::RegistreIsole registre;
};

TEST_F(BasesTravail, WindowsToKsoBuildsBothWorkDatabasesAndPlacesOnlyTheKsoFiles) {
    Run(run::etape::Windows, run::etape::Kso, "Nouv");
    fichiers::CreeDossier(racine / "appli/Kso");
    // An earlier run's journal goes; a file no run writes stays.
    test::EcritTexte(racine / "appli/Kso/Gorve.mdb-journal", "d'une conversion précédente");
    test::EcritTexte(racine / "appli/Kso/reste.tmp", "posé là par l'opérateur");
    ASSERT_TRUE(run::PrepareBases()) << run::Etat().RaisonEchec;
    // Names come back in byte order, capitals before small letters, which is why "reste.tmp" is
    // last.
    EXPECT_EQ(Fichiers("appli/Kso"), (Noms{"Date.Mdb", "Gorve.mdb", "PrmEdt.Mdb", "Ste.dat", "reste.tmp"}));
    // A run from Windows to KSO passes through Vantorel, so that work folder is filled too, though
    // nothing from it is placed.
    EXPECT_EQ(Fichiers("appli/Vantor"), (Noms{"Date.Mdb", "PrmEdt.Mdb", "Vantor.dat", "Vantor.mdb"}));
    EXPECT_FALSE(fichiers::Existe(racine / "appli/TolWin"));
    ASSERT_TRUE(data::BaseKso);
    ASSERT_TRUE(data::BaseDest);
    EXPECT_FALSE(data::BaseKso->ReadOnly());
    // The origin is already a Windows database, so preparation leaves BaseSource closed; the DOS
    // run below expects it open.
    EXPECT_FALSE(data::BaseSource);
    EXPECT_EQ(op.aides.back(), "Création des dossiers en cours");

    ASSERT_TRUE(run::RangeResultats(false));
    EXPECT_FALSE(data::BaseKso);
    EXPECT_FALSE(data::BaseDest);
    // No company-details routine in this program: the KSO "Ste.ini" is not expected.
    EXPECT_EQ(Fichiers("Donnees/Nouv"), (Noms{"Date.Mdb", "Gorve.mdb", "PrmEdt.Mdb", "Ste.dat"}));
    // Ste.dat is the template's Gorve.dat under another name, byte for byte.
    EXPECT_EQ(fichiers::Somme(racine / "Donnees/Nouv/Ste.dat"), fichiers::Somme(racine / "appli/DBKso/Gorve.dat"));
    EXPECT_EQ(test::NombreEnregistrements(racine / "Donnees/Nouv/Gorve.mdb", "Civilite"), 0);
    EXPECT_EQ(Fichiers("appli/Kso"), Noms{"reste.tmp"});
    EXPECT_TRUE(Fichiers("appli/Vantor").empty());
    EXPECT_EQ(Entrees("Donnees"), (Noms{"Nouv"}));
    EXPECT_EQ(fichiers::Natif(run::Etat().DossierCree), racine / "Donnees/Nouv/");
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(BasesTravail, KsoSettingsFileIsPlacedWhenItsRoutineWroteIt) {
    // The routine does nothing: being registered is enough for the placing to require the settings
    // file, which the test writes itself.
    run::EnregistreRoutine("CopieKso_DefSte", run::RoutineKso([](const run::ContexteRun&, int, const run::Base&, const run::Base&) {}));
    Run(run::etape::Vantorel, run::etape::Kso, "Nouv");
    ASSERT_TRUE(run::PrepareBases());
    EXPECT_FALSE(fichiers::Existe(racine / "appli/Vantor"));  // the origin is the Vantorel database
    // Written in small letters and placed as "Ste.ini": the file is found whatever its case and
    // takes the expected spelling.
    test::EcritTexte(racine / "appli/Kso/ste.ini", "[Societe]\r\n");
    ASSERT_TRUE(run::RangeResultats(false));
    EXPECT_EQ(Fichiers("Donnees/Nouv"), (Noms{"Date.Mdb", "Gorve.mdb", "PrmEdt.Mdb", "Ste.dat", "Ste.ini"}));
}

TEST_F(BasesTravail, KsoSettingsFileMissingAfterItsRoutineRanIsAFailure) {
    run::EnregistreRoutine("CopieKso_DefSte", run::RoutineKso([](const run::ContexteRun&, int, const run::Base&, const run::Base&) {}));
    Run(run::etape::Vantorel, run::etape::Kso, "Nouv");
    ASSERT_TRUE(run::PrepareBases());
    // Same registration as above, but no ste.ini was written. The placing fails as a whole instead
    // of leaving a company folder without its settings.
    EXPECT_FALSE(run::RangeResultats(false));
    EXPECT_TRUE(Entrees("Donnees").empty());
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_NE(op.messages[0].texte.find("Le fichier Ste.ini n'a pas pu y être copié"), std::string::npos);
}

TEST_F(BasesTravail, WindowsToVantorelPlacesWithoutASettingsFile) {
    Run(run::etape::Windows, run::etape::Vantorel, "Nouv");
    ASSERT_TRUE(run::PrepareBases());
    EXPECT_FALSE(fichiers::Existe(racine / "appli/Kso"));
    EXPECT_FALSE(data::BaseKso);
    ASSERT_TRUE(run::RangeResultats(false));
    EXPECT_EQ(Fichiers("Donnees/Nouv"), (Noms{"Date.Mdb", "PrmEdt.Mdb", "Ste.dat", "Vantor.mdb"}));
    EXPECT_TRUE(Fichiers("appli/Vantor").empty());
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(BasesTravail, DosToWindowsNumbersTheWorkFilesAndTheFolder) {
    Run(run::etape::Dos, run::etape::Windows, "05");
    EXPECT_EQ(run::NumeroDossier(), "05");
    ASSERT_TRUE(run::PrepareBases());
    EXPECT_EQ(Fichiers("appli/TolWin"), (Noms{"PRMEDT05.MDB", "tolbr05.MDB"}));
    // The converter fills this database, and it is the source for any later stage, so preparation
    // opens it.
    ASSERT_TRUE(data::BaseSource);
    // What the external converter leaves beside the database it filled.
    test::EcritTexte(racine / "appli/TolWin/Ste05.dat", "Tolbrane\r\n");
    ASSERT_TRUE(run::RangeResultats(false));
    EXPECT_EQ(Fichiers("Donnees/Soc05"), (Noms{"PRMEDT05.MDB", "Ste05.dat", "tolbr05.MDB"}));
    EXPECT_TRUE(Fichiers("appli/TolWin").empty());
}

TEST_F(BasesTravail, CompanyNumberIsOneForOtherDestinations) {
    Run(run::etape::Windows, run::etape::Kso, "Nouv");
    // "Nouv" is not a number; for a destination other than Windows the number is fixed, whatever
    // the company name.
    EXPECT_EQ(run::NumeroDossier(), "01");
}

TEST_F(BasesTravail, StoppedRunPlacesNothingAndEmptiesTheWorkFolders) {
    Run(run::etape::Windows, run::etape::Kso, "Nouv");
    ASSERT_TRUE(run::PrepareBases());
    // True says the run was stopped. Giving up the result is then the expected outcome, so the
    // call succeeds and DossierCree stays empty.
    EXPECT_TRUE(run::RangeResultats(true));
    EXPECT_TRUE(Entrees("Donnees").empty());
    EXPECT_TRUE(Fichiers("appli/Kso").empty());
    EXPECT_TRUE(Fichiers("appli/Vantor").empty());
    EXPECT_FALSE(data::BaseKso);
    EXPECT_TRUE(run::Etat().DossierCree.empty());
}

TEST_F(BasesTravail, CopyFailureLeavesNoFolderAndKeepsTheWorkFiles) {
    Run(run::etape::Windows, run::etape::Kso, "Nouv");
    ASSERT_TRUE(run::PrepareBases());
    // Set after PrepareBases on purpose: preparation also copies files named PrmEdt.Mdb into the
    // work folders and would fail first.
    fichiers::DefinitObservateurCopie([](const std::string&, const std::string& cible) {
        if (cible.find("PrmEdt.Mdb") != std::string::npos)
            throw fichiers::Erreur(fichiers::err::DisquePlein, "No space left on device", cible);
    });
    EXPECT_FALSE(run::RangeResultats(false));
    // Neither the company folder nor the temporary one beside it.
    EXPECT_TRUE(Entrees("Donnees").empty());
    // Four files per folder, as the first test lists them: a failed placing must not cost the
    // converted data.
    EXPECT_EQ(Fichiers("appli/Kso").size(), 4u);
    EXPECT_EQ(Fichiers("appli/Vantor").size(), 4u);
    EXPECT_TRUE(run::Etat().DossierCree.empty());
    ASSERT_EQ(op.messages.size(), 1u);
    const auto& m = op.messages[0];
    // rfind with position 0 tests for a prefix, so the message must begin with this text.
    EXPECT_EQ(m.texte.rfind("!#Le dossier " + racine / "Donnees/Nouv n'a pas pu être créé.", 0), 0u) << m.texte;
    EXPECT_NE(m.texte.find("Le fichier PrmEdt.Mdb n'a pas pu y être copié :@No space left on device"),
              std::string::npos);
    EXPECT_EQ(m.titre, "Dossier de Gorvelle KSO");
    EXPECT_NE(run::Etat().RaisonEchec.find("PrmEdt.Mdb"), std::string::npos);
}

TEST_F(BasesTravail, FolderThatAppearedMeanwhileIsNeitherReplacedNorMixed) {
    Run(run::etape::Windows, run::etape::Vantorel, "Nouv");
    ASSERT_TRUE(run::PrepareBases());
    fichiers::CreeDossier(racine / "Donnees/Nouv");
    test::EcritTexte(racine / "Donnees/Nouv/autre.txt", "à quelqu'un d'autre");
    EXPECT_FALSE(run::RangeResultats(false));
    // The folder appeared between preparation and placing. It stays the sole entry, so the
    // temporary folder is gone as well.
    EXPECT_EQ(Entrees("Donnees"), (Noms{"Nouv"}));
    EXPECT_EQ(Fichiers("Donnees/Nouv"), (Noms{"autre.txt"}));
    ASSERT_EQ(op.messages.size(), 1u);
    // The folder itself was the obstacle, so the message blames no file.
    EXPECT_EQ(op.messages[0].texte.find("Le fichier"), std::string::npos);
}

TEST_F(BasesTravail, MissingTemplateFailsThePreparation) {
    Run(run::etape::Windows, run::etape::Kso, "Nouv");
    fichiers::SupprimeFichiers(racine / "appli/DBKso", "date.mdb");
    EXPECT_FALSE(run::PrepareBases());
    EXPECT_NE(run::Etat().RaisonEchec.find("Date.Mdb"), std::string::npos) << run::Etat().RaisonEchec;
    // Preparation shows nothing itself; it leaves the reason in RaisonEchec for its caller to
    // report.
    EXPECT_TRUE(op.messages.empty());
}

}  // namespace
}  // namespace convtol

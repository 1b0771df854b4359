// The checks of the three fields: every refusal in its order, with its text, title and focus; the
// fields rewritten without a final separator; the acceptance that opens the origin read-only.
#include "run/verification.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "run/montage.h"
#include "ui/operateur_script.h"

namespace convtol {
namespace {

using run::etape::Kso;

// Origins 0 DOS, 1 Windows, 2 Vantorel; destinations 0 Windows, 1 Vantorel, 2 KSO (option indexes).
class Verification : public ::testing::Test {
protected:
    // Starts from an empty root and builds the whole tree, since it runs before each test and
    // again, called by hand, for each row of the refusal table.
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        fichiers::CreeDossier(racine / "appli");
        for (const char* d : {"DBVantor", "DBKso"}) fichiers::CreeDossier(racine / "appli/" + d);
        // Model versions kept with the application. A "1.3.00" is read as 13000, which is what a
        // run from Windows to KSO reports for Vantorel although no Vantorel folder is in its form.
        test::EcritDat(racine / "appli/DBVantor/Vantor.dat", "1.3.00");
        test::EcritDat(racine / "appli/DBKso/Gorve.dat", "1.0.00");
        appli::DefinitCheminAppli(racine / "appli");
        // Origin folders recognised by their files (contents do not matter to the checks).
        fichiers::CreeDossier(racine / "Soc07");
        // The "07" in the first three-file set has to agree with the folder's own number: the same
        // files in a folder renamed Soc08 are refused.
        for (const char* f : {"tolbr07.mdb", "Ste07.dat", "PrmEdt07.Mdb"}) test::EcritTexte(racine / "Soc07/" + f, "");
        fichiers::CreeDossier(racine / "Vant");
        for (const char* f : {"Vantor.mdb", "PrmEdt.Mdb", "Date.Mdb"}) test::EcritTexte(racine / "Vant/" + f, "");
        // Older than the 1.3.00 model, which is allowed for an origin; the same version in a
        // destination is refused.
        test::EcritDat(racine / "Vant/Ste.dat", "1.2.05");
        fichiers::CreeDossier(racine / "Dos");
        test::EcritTexte(racine / "Dos/DEFSTE01.DAT", "");
        // Destination data folders.
        test::CreeDonnees(racine / "Gorvelle", Kso, "1.0.00");
        // Exactly the lowest version accepted as a destination. The row "Vantorel trop ancien"
        // rewrites it to 1.2.05 to fall below.
        test::CreeDonnees(racine / "GorveVan", run::etape::Vantorel, "1.3.00");
        test::CreeDonnees(racine / "Tolbr5", run::etape::Windows);
        run::ConstruitCatalogue();
    }
    // Has to cope with bases that were never opened, as after a refusal. It runs before the
    // fixture's members are destroyed, so the bases are closed while the test folder's object
    // still exists.
    void TearDown() override {
        data::FermeBase(data::BaseSource);
        data::FermeBase(data::BaseDest);
    }
    test::DossierTemp racine;
    // Its constructor installs it as the current operator, so messages land in op.messages. With
    // no queued answer it replies with the cancel button, and no test waits for a click.
    test::OperateurScript op;
};

// One refused form: three fields, an optional change to the tree, and the message and focus
// expected. Apart from the fault under test the fields are kept valid, because the first refusal
// hides any later one.
struct Refus {
    const char* nom;
    int origine, destination;
    const char *s0, *s1;  // folders relative to the test folder (blank texts stay as they are)
    // Typed as it stands, never joined to the test folder: it is a name to create, not a path.
    const char* s2;
    // -1 checks the whole form; 0, 1 and 2 check the origin, the destination or the folder to
    // create alone.
    int champ;                  // VerifieDossiers argument
    // Damages the fresh tree before the check. An empty function means the tree is used as SetUp
    // left it.
    std::function<void(const std::string& racine)> prepare;
    const char* texte;
    const char* titre;
    // Same numbering as the fields: 0 origin, 1 destination, 2 folder to create.
    int focus;
};

// Only the first character decides: "   " comes back unchanged and still counts as blank, while
// "Soc07" becomes a path under the test folder. Joining a blank would turn the "field left empty"
// rows into "folder not found" ones.
std::string Champ(const test::DossierTemp& r, const char* s) {
    std::string v = s;
    if (v.empty() || v[0] == ' ') return v;
    return r / v;
}

TEST_F(Verification, EveryRefusalWithItsTextTitleAndField) {
    const std::string tw = "Tolbrane Windows", ksoNom = "Gorvelle KSO";
    // Shared by the "../Fuite" row and the loop over single characters. The text doesn't quote the
    // refused name, so one string fits them all.
    const char* const horsDuRepertoire =
        "!#Le nom du dossier à créer dans Gorvelle KSO@ne peut contenir aucun des caractères \\ / : * ? \" < > |";
    // Rows follow the order of the checks: origin, destination, folder to create. A row run with
    // -1 also shows that the fields before the faulty one were accepted.
    std::vector<Refus> cas = {
        {"origine vide", 1, 2, "   ", "Gorvelle", "Nouv", -1, {}, "!#Le dossier de Tolbrane Windows doit être spécifié.",
         "Dossier Tolbrane Windows", 0},
        {"origine absente", 1, 2, "Soc99", "Gorvelle", "Nouv", 0, {}, "!#Le répertoire spécifié n'existe pas.",
         "Dossier Tolbrane Windows", 0},
        {"origine qui est un fichier", 1, 2, "Soc07/tolbr07.mdb", "Gorvelle", "Nouv", 0, {},
         "!#Le répertoire spécifié n'est pas un dossier : c'est un fichier.", "Dossier Tolbrane Windows", 0},
        {"origine Windows sans PrmEdt", 1, 2, "Soc07", "Gorvelle", "Nouv", -1,
         [](const std::string& r) { fichiers::SupprimeFichiers(r + "/Soc07", "prmedt*"); },
         "!#Le répertoire spécifié ne correspond pas\r\nà un dossier de Tolbrane Windows.", "Dossier Tolbrane Windows", 0},
        {"origine Windows dont le numéro ne correspond pas", 1, 2, "Soc08", "Gorvelle", "Nouv", 0,
         [](const std::string& r) { fichiers::RenommeDossier(r + "/Soc07", r + "/Soc08"); },
         "!#Le répertoire spécifié ne correspond pas\r\nà un dossier de Tolbrane Windows.", "Dossier Tolbrane Windows", 0},
        {"origine Vantorel sans Date.Mdb", 2, 2, "Vant", "Gorvelle", "Nouv", -1,
         [](const std::string& r) { fichiers::SupprimeFichiers(r + "/Vant", "date.mdb"); },
         "!#Le répertoire spécifié ne correspond pas\r\nà un dossier de Gorvelle Vantorel.", "Dossier Gorvelle Vantorel", 0},
        {"origine Dos sans Defste", 0, 2, "Dos", "Gorvelle", "Nouv", 0,
         [](const std::string& r) { fichiers::SupprimeFichiers(r + "/Dos", "*"); },
         "!#Le répertoire spécifié ne correspond pas\r\nà un dossier de Tolbrane Dos.", "Dossier Tolbrane Dos", 0},
        {"destination vide", 1, 2, "Soc07", "", "Nouv", -1, {}, "!#Le répertoire de Gorvelle KSO doit être spécifié.",
         "Répertoire Gorvelle KSO", 1},
        {"destination absente", 1, 2, "Soc07", "Absent", "Nouv", 1, {}, "!#Le répertoire spécifié n'existe pas.",
         "Répertoire Gorvelle KSO", 1},
        {"destination qui est un fichier", 1, 2, "Soc07", "Gorvelle/Gorve.dat", "Nouv", 1, {},
         "!#Le répertoire spécifié n'est pas un dossier : c'est un fichier.", "Répertoire Gorvelle KSO", 1},
        {"Vantorel trop ancien", 1, 1, "Soc07", "GorveVan", "Nouv", -1,
         [](const std::string& r) { test::EcritDat(r + "/GorveVan/Vantor.dat", "1.2.05"); },
         "!#Cet utilitaire ne peut prendre en charge la conversion vers\r\nune version de Gorvelle Vantorel inférieure à "
         "la version 1.3 R00\r\n\r\nVous devez d'abord mettre à jour Gorvelle Vantorel en\r\ninstallant une version "
         "supérieure.",
         "Gorvelle Vantorel", 1},
        // Without its ".dat" file the folder reads as version 0: the version message comes first.
        {"KSO sans Gorve.dat", 1, 2, "Soc07", "Gorvelle", "Nouv", 1,
         [](const std::string& r) { fichiers::SupprimeFichiers(r + "/Gorvelle", "*"); },
         "!#Cet utilitaire ne peut prendre en charge la conversion vers\r\nune version de Gorvelle KSO inférieure à la "
         "version 1.0 R00\r\n\r\nVous devez d'abord mettre à jour Gorvelle KSO en\r\ninstallant une version supérieure.",
         "Gorvelle KSO", 1},
        {"KSO non installé, modèle de version 0", 1, 2, "Soc07", "Gorvelle", "Nouv", 1,
         [](const std::string& r) {
             // Without Gorve.dat the folder reads as version 0.
             fichiers::SupprimeFichiers(r + "/Gorvelle", "*");
             // With the model at 0 too, version 0 is no longer below the minimum, so the version
             // check lets it through and the installation folder message is reached. With the
             // model at 1.0.00, as in the previous row, the version message comes first.
             test::EcritDat(r + "/appli/DBKso/Gorve.dat", "0");
         },
         "!#Le répertoire spécifié ne correspond pas au répertoire@d'installation de Gorvelle KSO.\r\n\r\nVeuillez "
         "spécifier le répertoire d'installation@des données du\r\nlogiciel Gorvelle KSO.",
         "Répertoire Gorvelle KSO", 1},
        {"Windows sans Tolbr.ini", 0, 0, "Dos", "Gorvelle", "05", 1, {},
         "!#Le répertoire spécifié ne correspond pas au répertoire@d'installation de Tolbrane windows.\r\n\r\nVeuillez "
         "spécifier le répertoire d'installation@des données du\r\nlogiciel Tolbrane windows.",
         "Répertoire Tolbrane windows", 1},
        {"dossier à créer vide", 1, 2, "Soc07", "Gorvelle", " ", -1, {},
         "!#Le dossier à créer dans Gorvelle KSO doit être spécifié.", "Dossier de Gorvelle KSO", 2},
        {"numéro Windows d'un chiffre", 0, 0, "Dos", "Tolbr5", "7", -1, {},
         "!#Le numéro de dossier à créer dans Tolbrane windows@doit être spécifié.@@Ce numéro doit être compris entre "
         "00 et 99",
         "Dossier de Tolbrane windows", 2},
        {"numéro Windows non numérique", 0, 0, "Dos", "Tolbr5", "ab", -1, {},
         "!#Le numéro de dossier à créer dans Tolbrane windows@doit être spécifié.@@Ce numéro doit être compris entre "
         "00 et 99",
         "Dossier de Tolbrane windows", 2},
        // "07" is accepted as a number and gives the folder soc07, found whatever its case.
        {"Soc07 existe déjà", 0, 0, "Dos", "Tolbr5", "07", -1,
         [](const std::string& r) { fichiers::CreeDossier(r + "/Tolbr5/SOC07"); },
         "!#Le dossier spécifié existe déjà dans Tolbrane windows.", "Dossier de Tolbrane windows", 2},
        {"dossier existant", 1, 2, "Soc07", "Gorvelle", "nouv", -1,
         [](const std::string& r) { fichiers::CreeDossier(r + "/Gorvelle/Nouv"); },
         "!#Le dossier spécifié existe déjà dans Gorvelle KSO.", "Dossier de Gorvelle KSO", 2},
        {"dossier hors du répertoire", 1, 2, "Soc07", "Gorvelle", "../Fuite", -1, {}, horsDuRepertoire,
         "Dossier de Gorvelle KSO", 2},
    };
    // Each character that could lead out of the data folder or that a folder name cannot hold,
    // and the names that are the folder itself or its parent.
    for (const char* nom : {"a\\b", "..\\x", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\tb"})
        cas.push_back({nom, 1, 2, "Soc07", "Gorvelle", nom, -1, {}, horsDuRepertoire, "Dossier de Gorvelle KSO", 2});
    // The folder itself and its parent hold none of those characters: their own reason.
    cas.push_back({".", 1, 2, "Soc07", "Gorvelle", ".", -1, {},
                   "!#Le nom du dossier à créer dans Gorvelle KSO@ne peut pas être « . » : il faut le nom d'un nouveau dossier.",
                   "Dossier de Gorvelle KSO", 2});
    // This text quotes the refused name, so "." and ".." each need their own string.
    cas.push_back({"..", 1, 2, "Soc07", "Gorvelle", "..", -1, {},
                   "!#Le nom du dossier à créer dans Gorvelle KSO@ne peut pas être « .. » : il faut le nom d'un nouveau dossier.",
                   "Dossier de Gorvelle KSO", 2});
    // The rows share one fixture object, so the loop does by hand what gtest does between tests.
    // Otherwise a change such as renaming Soc07 to Soc08 would spoil the rows after it.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Close the bases before deleting: on Windows an open file can prevent its folder from
        // being removed.
        TearDown();
        fichiers::SupprimeArbre(racine.chemin);
        // The root itself went with the tree, and SetUp only creates folders below it.
        fichiers::CreeDossier(racine.chemin);
        SetUp();
        // Calling an empty std::function throws, and many rows have none.
        if (c.prepare) c.prepare(racine.chemin);
        test::RemplitFormulaire(c.origine, c.destination, Champ(racine, c.s0), Champ(racine, c.s1), c.s2);
        // The operator lives through all the rows; clearing makes the count below apply to this
        // row alone.
        op.messages.clear();
        EXPECT_FALSE(run::VerifieDossiers(c.champ));
        // Exactly one message: checking stops at the first refusal. It is an ASSERT because
        // messages[0] is read next, and a failure here ends the remaining rows too.
        ASSERT_EQ(op.messages.size(), 1u);
        EXPECT_EQ(op.messages[0].texte, c.texte);
        EXPECT_EQ(op.messages[0].titre, c.titre);
        EXPECT_EQ(appli::Form().ChampFocus, c.focus);
        // A refusal leaves no base open, even when the origin was valid and only a later field
        // failed.
        EXPECT_FALSE(data::BaseSource);
        EXPECT_FALSE(data::BaseDest);
    }
}

TEST_F(Verification, OneFieldChecksOnlyThatField) {
    // The destination doesn't exist, yet checking field 0 succeeds; the same form is then refused
    // on field 1. The second form swaps the faulty field.
    test::RemplitFormulaire(1, 2, racine / "Soc07", racine / "Absent", "");
    EXPECT_TRUE(run::VerifieDossiers(0));
    EXPECT_FALSE(run::VerifieDossiers(1));
    test::RemplitFormulaire(1, 2, racine / "Absent", racine / "Gorvelle", "");
    EXPECT_TRUE(run::VerifieDossiers(1));
    // Leaving the folder to create checks nothing and only clears the counters.
    run::Element(5).NbTot = 12;
    // The refusal of "Absent" above left a message that would spoil the emptiness check.
    op.messages.clear();
    EXPECT_TRUE(run::VerifieDossiers(2));
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::Element(5).NbTot, 0);
    // Reading a missing key would create an empty string, so finding " " proves the cell was
    // really written. The extra parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ((op.cellules[{5, 1}]), " ");
}

TEST_F(Verification, FinalSeparatorsAreTakenOffTheFields) {
    // One field ends with a backslash and the other with a slash; both are taken off.
    test::RemplitFormulaire(1, 2, racine / "Soc07\\", racine / "Gorvelle/", "");
    EXPECT_TRUE(run::VerifieDossiers(0));
    EXPECT_EQ(appli::Form().Saisie[0], racine / "Soc07");
    EXPECT_EQ(appli::Form().Saisie[1], racine / "Gorvelle");
}

TEST_F(Verification, AcceptedRunFixesStagesFoldersAndOpensTheOriginReadOnly) {
    test::DossierTemp autre;
    // A real company is needed here: the fixture's tolbr07.mdb is an empty file, enough to
    // recognise the folder but not a base to open.
    std::string soc = test::CreeSocieteWindows(autre.chemin, "07");
    test::RemplitFormulaire(1, 2, fichiers::Natif(soc) + "/", racine / "Gorvelle", "Nouv");
    // On failure this prints the refusal's text; the test for empty avoids reading messages[0]
    // when nothing was shown.
    ASSERT_TRUE(run::VerifieDossiers(-1)) << (op.messages.empty() ? "" : op.messages[0].texte);
    const auto& e = run::Etat();
    EXPECT_EQ(e.EtapeDepart, run::etape::Windows);
    EXPECT_EQ(e.EtapeArrivee, Kso);
    EXPECT_EQ(e.VersionVantorel, 13000);
    EXPECT_EQ(e.VersionKso, 10000);
    // The target is the destination joined to the folder to create, and it ends with a separator.
    EXPECT_EQ(fichiers::Natif(e.DossierCible), racine / "Gorvelle/Nouv/");
    ASSERT_TRUE(data::BaseSource);
    EXPECT_TRUE(data::BaseSource->ReadOnly());
    // A Windows origin opens as BaseSource and leaves BaseDest free, the reverse of a Vantorel
    // origin.
    EXPECT_FALSE(data::BaseDest);
    // -1 means no field is asking for the focus.
    EXPECT_EQ(appli::Form().ChampFocus, -1);
}

TEST_F(Verification, DosOriginIsAcceptedWithoutOpeningAnyDatabase) {
    test::RemplitFormulaire(0, 2, racine / "Dos", racine / "Gorvelle", "Nouv");
    ASSERT_TRUE(run::VerifieDossiers(-1)) << (op.messages.empty() ? "" : op.messages[0].texte);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::Etat().EtapeDepart, run::etape::Dos);
    EXPECT_EQ(fichiers::Natif(run::Etat().DossierCible), racine / "Gorvelle/Nouv/");
    // The DOS edition has no database: the converter makes the Windows one during the run.
    EXPECT_FALSE(data::BaseSource);
    EXPECT_FALSE(data::BaseDest);
}

TEST_F(Verification, VantorelOriginGivesItsOwnVersionAndOpensAsBaseDest) {
    test::DossierTemp autre;
    std::string soc = test::CreeSocieteVantorel(autre / "GORVEVAN", "1.2.05");
    test::RemplitFormulaire(2, 2, soc, racine / "Gorvelle", "Nouv");
    ASSERT_TRUE(run::VerifieDossiers(-1));
    // 1.2.05 gives 12005, taken from the origin itself and not from the 1.3.00 model, which would
    // give 13000.
    EXPECT_EQ(run::Etat().VersionVantorel, 12005);
    ASSERT_TRUE(data::BaseDest);
    EXPECT_TRUE(data::BaseDest->ReadOnly());
    EXPECT_FALSE(data::BaseSource);
}

TEST_F(Verification, ForeignOriginDatabaseIsRefusedWithItsReason) {
    // The file name still identifies the folder, so the field checks pass and the refusal comes
    // from opening the base.
    test::EcritTexte(racine / "Soc07/tolbr07.mdb", "pas une base de données");
    test::RemplitFormulaire(1, 2, racine / "Soc07", racine / "Gorvelle", "Nouv");
    EXPECT_FALSE(run::VerifieDossiers(-1));
    ASSERT_EQ(op.messages.size(), 1u);
    // rfind from position 0 is a "starts with" test. The full path follows in the message and
    // changes with the test folder, so only fixed parts are compared.
    EXPECT_EQ(op.messages[0].texte.rfind("!#La base de données ", 0), 0u);
    EXPECT_NE(op.messages[0].texte.find("tolbr07.mdb@ne peut pas être ouverte"), std::string::npos);
    EXPECT_EQ(op.messages[0].titre, "Dossier Tolbrane Windows");
    EXPECT_EQ(appli::Form().ChampFocus, 0);
    EXPECT_FALSE(data::BaseSource);
}

TEST(DossierExiste, FilesAndFoldersWithoutRegardToCase) {
    test::DossierTemp d;
    fichiers::CreeDossier(d / "Soc07");
    test::EcritTexte(d / "Soc07/tolbr07.mdb", "");
    // Differs from the real name by its case and by a final backslash; neither matters.
    EXPECT_TRUE(run::DossierExiste(d / "soc07\\"));
    // Despite its name, the function also answers true for a file.
    EXPECT_TRUE(run::DossierExiste(d / "SOC07/TOLBR07.MDB"));
    EXPECT_FALSE(run::DossierExiste(d / "soc08"));
    EXPECT_FALSE(run::DossierExiste(""));
}

}  // namespace
}  // namespace convtol

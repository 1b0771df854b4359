// The main window's option logic: allowed pairs, labels and default folders, the start-up path
// check and the decision to leave or to stop.
#include <gtest/gtest.h>

#include "contexte/appli.h"
#include "ui/menu.h"
#include "ui/operateur_script.h"

namespace convtol::ui {
namespace {

// Rows are origins and columns destinations. A pair is offered when the destination index is not
// below the origin's: origin 1 refuses 0 and accepts 1 and 2.
TEST(Paires, TableDesPairesOffertes) {
    const bool attendu[3][3] = {{true, true, true}, {false, true, true}, {false, false, true}};
    for (int o = 0; o < 3; ++o)
        for (int d = 0; d < 3; ++d) EXPECT_EQ(PaireOfferte(o, d), attendu[o][d]) << o << "," << d;
    // Indexes just outside the table give false on either side.
    EXPECT_FALSE(PaireOfferte(-1, 2));
    EXPECT_FALSE(PaireOfferte(0, 3));
}

class MenuTest : public ::testing::Test {
protected:
    // Declared before the menu because members are initialised in this order and the menu is built
    // on this form. Tests read the chosen pair and texts here, and the option buttons through
    // menu.Options().
    appli::Formulaire f;
    Menu menu{f};
};

TEST_F(MenuTest, LibellesEtDossiersParOption) {
    struct Cas {
        int o, d;
        const char *texteOrig, *nomOrig, *saisie0, *texteDest, *texteNomSoc, *nomDest, *saisie1;
    };
    // The three pairs cover each origin and each destination once. Comparison is exact, so
    // "Tolbrane Windows" as an origin and "Tolbrane windows" as a destination are distinct texts.
    const Cas cas[] = {
        {0, 0, "Dossier Tolbrane dos:", "Tolbrane Dos", "C:\\QEZ\\DEVIS\\",
         "Répertoire des données de Tolbrane windows:", "Numéro de dossier Tolbrane windows:", "Tolbrane windows",
         "C:\\WinQEZ\\Tolbr5\\"},
        {1, 1, "Dossier Tolbrane windows:", "Tolbrane Windows", "C:\\WinQEZ\\Tolbr5\\",
         "Répertoire des données de Gorvelle Vantorel:", "Dossier à créer dans Gorvelle Vantorel:",
         "Gorvelle Vantorel", "C:\\QEZTol\\GorveVan\\"},
        {2, 2, "Dossier Gorvelle Vantorel:", "Gorvelle Vantorel", "C:\\QEZTOL\\GorveVan\\",
         "Répertoire des données de Gorvelle KSO:", "Dossier à créer dans Gorvelle KSO:", "Gorvelle KSO",
         "C:\\QEZTol\\Gorvelle\\"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.o);
        // Marks all three fields: a choice must replace the first two with default folders and
        // leave the third alone.
        f.Saisie = {"typed", "typed", "soc"};
        ASSERT_TRUE(menu.ChoixOrigine(c.o));
        ASSERT_TRUE(menu.ChoixDestination(c.d));
        EXPECT_EQ(f.OrigineChoisie, c.o);
        EXPECT_EQ(f.DestinationChoisie, c.d);
        EXPECT_EQ(f.TexteOrig, c.texteOrig);
        EXPECT_EQ(f.NomOrigine, c.nomOrig);
        EXPECT_EQ(f.Saisie[0], c.saisie0);
        EXPECT_EQ(f.TexteDest, c.texteDest);
        EXPECT_EQ(f.TexteNomSoc, c.texteNomSoc);
        EXPECT_EQ(f.NomDestination, c.nomDest);
        EXPECT_EQ(f.Saisie[1], c.saisie1);
        EXPECT_EQ(f.Saisie[2], "soc");  // never touched
    }
}

// Origin 1 doesn't offer destination 0, so the selection moves to 1 and button 0 is disabled.
TEST_F(MenuTest, OrigineWindowsDeplaceLaDestinationWindows) {
    menu.DefinitPaire(0, 0);
    menu.ChoixOrigine(1);
    EXPECT_EQ(f.DestinationChoisie, 1);
    EXPECT_EQ(menu.Options().destination, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(menu.Options().destinationActive, (std::array<bool, 3>{false, true, true}));
    EXPECT_FALSE(menu.ChoixDestination(0));  // disabled: refused
    EXPECT_EQ(f.DestinationChoisie, 1);
}

TEST_F(MenuTest, OrigineVantorelFinitToujoursSurKso) {
    for (int d : {0, 1, 2}) {
        // Goes back through origin 0, where the three destinations are all allowed, so that each
        // one can be the starting point.
        menu.DefinitPaire(0, d);
        menu.ChoixOrigine(2);
        EXPECT_EQ(f.DestinationChoisie, 2) << d;
        EXPECT_EQ(menu.Options().destination, (std::array<bool, 3>{false, false, true}));
        EXPECT_EQ(menu.Options().destinationActive, (std::array<bool, 3>{false, false, true}));
    }
}

// Going to origin 2 forces destination 2. Coming back to 0 enables the three buttons again but
// does not bring back the earlier destination 1.
TEST_F(MenuTest, RetourADosReactiveSansChangerLaDestination) {
    menu.DefinitPaire(0, 1);
    menu.ChoixOrigine(2);
    menu.ChoixOrigine(0);
    EXPECT_EQ(menu.Options().destinationActive, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(f.DestinationChoisie, 2);
    EXPECT_EQ(menu.Options().origine, (std::array<bool, 3>{true, false, false}));
}

TEST_F(MenuTest, IndexHorsLimitesNeTouchentAucuneOption) {
    menu.DefinitPaire(1, 2);
    // 3 is the first index past the end; it and -1 are refused before anything changes.
    EXPECT_FALSE(menu.ChoixOrigine(3));
    EXPECT_FALSE(menu.ChoixOrigine(-1));
    EXPECT_FALSE(menu.ChoixDestination(7));
    EXPECT_EQ(f.OrigineChoisie, 1);
    EXPECT_EQ(f.DestinationChoisie, 2);
}

TEST_F(MenuTest, PendantUneConversionLesChoixSontRefuses) {
    menu.DefinitPaire(1, 2);
    f.Saisie = {"D:\\Soc07", "E:\\Kso", "Essai"};
    // A global flag that this fixture doesn't reset. The checks made while it is set are EXPECTs,
    // so a failure still reaches the line that clears it for the tests that follow.
    appli::ConversionEnCours = true;
    EXPECT_FALSE(menu.ChoixOrigine(0));
    EXPECT_FALSE(menu.ChoixDestination(1));
    appli::ConversionEnCours = false;
    EXPECT_EQ(f.OrigineChoisie, 1);
    EXPECT_EQ(f.DestinationChoisie, 2);
    EXPECT_EQ(f.Saisie[0], "D:\\Soc07");  // the folders the run started with
    EXPECT_EQ(menu.Options().origine, (std::array<bool, 3>{false, true, false}));
    EXPECT_TRUE(menu.ChoixOrigine(0));  // once it is over
}

TEST_F(MenuTest, DefinitPaireRemplaceUnePaireNonOfferte) {
    f.Saisie = {"A", "B", "C"};
    // Unlike ChoixOrigine and ChoixDestination, setting a pair keeps the typed folders.
    EXPECT_TRUE(menu.DefinitPaire(1, 2));
    EXPECT_EQ(f.NomOrigine, "Tolbrane Windows");
    EXPECT_EQ(f.NomDestination, "Gorvelle KSO");
    EXPECT_EQ(f.Saisie, (std::array<std::string, 3>{"A", "B", "C"}));  // fields kept
    // Two pairs that are not offered, then an origin too large and a negative destination. Each
    // returns false and falls back to the pair 0, 0.
    for (auto [o, d] : {std::pair{2, 0}, {1, 0}, {5, 1}, {0, -2}}) {
        EXPECT_FALSE(menu.DefinitPaire(o, d));
        EXPECT_EQ(f.OrigineChoisie, 0);
        EXPECT_EQ(f.DestinationChoisie, 0);
        EXPECT_EQ(menu.Options().origine, (std::array<bool, 3>{true, false, false}));
        EXPECT_EQ(menu.Options().destination, (std::array<bool, 3>{true, false, false}));
    }
}

// The limit applies to each folder of the path, with either separator, and not to the path's whole
// length. An empty path passes.
TEST(VerifieCheminAppli, HuitCaracteresAuPlusParDossier) {
    test::OperateurScript op;
    EXPECT_TRUE(VerifieCheminAppli(""));
    EXPECT_TRUE(VerifieCheminAppli("C:\\CONVTOL\\"));
    EXPECT_TRUE(VerifieCheminAppli("/opt/12345678/appli/"));
    // "Répertoi" takes 9 bytes in UTF-8 because of its accent; counting bytes would refuse it.
    EXPECT_TRUE(VerifieCheminAppli("/opt/Répertoi/"));  // 8 characters, accent included
    EXPECT_TRUE(op.messages.empty());
    // "Programmes" has 10 characters, which is enough to refuse the path although "ConvTol" fits.
    EXPECT_FALSE(VerifieCheminAppli("C:\\Programmes\\ConvTol\\"));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Convertisseur QEZTOL");
    EXPECT_EQ(op.messages[0].texte.substr(0, 2), "!#");
    EXPECT_NE(op.messages[0].texte.find("@@Veuillez renommer le chemin d'accés et relancer le logiciel."),
              std::string::npos);
    EXPECT_FALSE(VerifieCheminAppli("/opt/convertir1/"));  // 10 characters
}

// The two flags are globals, so they are cleared before each test and again after it, to keep a
// conversion left "running" from reaching other tests.
class ConfirmeArretTest : public ::testing::Test {
protected:
    void SetUp() override {
        appli::ArretDemande = false;
        appli::ConversionEnCours = false;
    }
    void TearDown() override { SetUp(); }
    test::OperateurScript op;
};

TEST_F(ConfirmeArretTest, AuReposDemandeLaSortie) {
    // Answers are button numbers from 1: the first call gets Oui and returns true, the second gets
    // Non and returns false.
    op.Repond({1, 2});
    EXPECT_TRUE(ConfirmeArret());
    EXPECT_EQ(op.messages[0].texte, "?#Confirmez-vous la sortie du convertisseur ?");
    EXPECT_EQ(op.messages[0].boutons, "&Oui;+-&Non");
    EXPECT_EQ(op.messages[0].titre, "Convertisseur QEZTOL");
    EXPECT_FALSE(ConfirmeArret());
    EXPECT_EQ(Etat(), EtatFenetre::Repos);
}

// Follows one conversion through three questions: stop refused, stop confirmed, then leaving.
TEST_F(ConfirmeArretTest, PendantUneConversionDemandeLArretPuisLaSortie) {
    appli::ConversionEnCours = true;
    op.Repond({2});
    EXPECT_FALSE(ConfirmeArret());
    EXPECT_EQ(op.messages.back().texte, "?#Confirmez-vous l'arrêt de la conversion ?");
    // Answering Non changes nothing: no stop is requested and the validate button stays active.
    EXPECT_FALSE(appli::ArretDemande);
    EXPECT_TRUE(op.valider);

    op.Repond({1});
    EXPECT_FALSE(ConfirmeArret());  // stop confirmed: the window stays
    // The confirmation only raises this flag and disables the button; ConversionEnCours is still
    // true.
    EXPECT_TRUE(appli::ArretDemande);
    EXPECT_FALSE(op.valider);
    EXPECT_EQ(Etat(), EtatFenetre::Arret);

    // With a stop already requested, the question becomes the one about leaving, even though the
    // conversion has not ended, and Oui now returns true.
    op.Repond({1});
    EXPECT_TRUE(ConfirmeArret());
    EXPECT_EQ(op.messages.back().texte, "?#Confirmez-vous la sortie du convertisseur ?");
}

}  // namespace
}  // namespace convtol::ui

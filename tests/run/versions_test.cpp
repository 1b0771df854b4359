// Editions' version numbers: decoding, display, reading the ".dat" files, the templates' versions.
#include "run/versions.h"

#include <gtest/gtest.h>

#include "run/etat.h"
#include "run/montage.h"
#include "ui/operateur_script.h"

namespace convtol {
namespace {

// The version is first * 10000 + second * 1000 + third: "2 . 1 . 7" gives 20000 + 1000 + 7 =
// 21007. A text without any "." is taken as an already coded number, text without digits gives 0,
// and a value too large stops at the largest 32-bit int.
TEST(DecodeVersion, Cases) {
    struct Cas {
        const char* texte;
        int attendu;
    } cas[] = {
        {"Version : 1.3.02", 13002},
        {"1.3.02", 13002},
        {"1.3", 10000},  // without a second "." the minor is not counted
        {"13002", 13002},
        {"", 0},
        {"Version :", 0},
        {"Version : 1.2.05", 12005},
        {"  Version :  2 . 1 . 7  ", 21007},
        {"Version : 1.3.", 13000},
        {"V: 1.4.00: x", 14000},
        {"abc", 0},
        {"1.3.02 (beta)", 13002},
        {"12.5", 120000},
        {"99999999999.9.9", 2147483647},
    };
    for (const auto& c : cas) EXPECT_EQ(run::DecodeVersion(c.texte), c.attendu) << c.texte;
}

// The number is cut by digit position: in 21017 the first digit is 2, the second 1, the third is
// skipped and the rest is "17". For 0 there is only one digit, so the other places stay empty.
TEST(TexteVersion, DigitsByPlace) {
    EXPECT_EQ(run::TexteVersion(13002), "1.3 R02");
    EXPECT_EQ(run::TexteVersion(13000), "1.3 R00");
    EXPECT_EQ(run::TexteVersion(21017), "2.1 R17");
    EXPECT_EQ(run::TexteVersion(0), "0. R");
}

// Nothing here raises an error: a missing file, a folder or a missing line all read as 0, which
// callers then see as a very old version.
TEST(LitVersion, SecondLineOnly) {
    test::DossierTemp d;
    test::EcritTexte(d / "a.dat", "Gorvelle\r\nVersion : 1.3.02\r\n");
    test::EcritTexte(d / "b.dat", "Version : 1.3.02\n");
    test::EcritTexte(d / "c.dat", "Gorvelle\n\nVersion : 1.3.02\n");
    test::EcritTexte(d / "d.dat", "Gorvelle\nVersion : 1.4.01");
    EXPECT_EQ(run::LitVersion(d / "a.dat"), 13002);
    EXPECT_EQ(run::LitVersion(d / "A.DAT"), 13002);  // found without regard to case
    EXPECT_EQ(run::LitVersion(d / "b.dat"), 0);      // no second line
    EXPECT_EQ(run::LitVersion(d / "c.dat"), 0);      // an empty second line
    EXPECT_EQ(run::LitVersion(d / "d.dat"), 14001);  // no final line end
    EXPECT_EQ(run::LitVersion(d / "absent.dat"), 0);
    EXPECT_EQ(run::LitVersion(d.chemin), 0);  // a folder
}

TEST(VersionsModeles, ReadsBothTemplatesAndReportsAMissingOne) {
    test::DossierTemp d;
    fichiers::CreeDossier(d / "DBVantor");
    fichiers::CreeDossier(d / "DBKso");
    test::EcritDat(d / "DBVantor/Vantor.dat", "1.3.02");
    appli::DefinitCheminAppli(d.chemin);
    test::OperateurScript op;
    // A value that no file here gives, so that the 0 found below proves that a missing template
    // resets the version.
    run::Etat().VersionKso = 99;
    run::VersionsModeles();
    EXPECT_EQ(run::Etat().VersionVantorel, 13002);
    EXPECT_EQ(run::Etat().VersionKso, 0);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Version des logiciels (GVL)");
    EXPECT_EQ(op.messages[0].texte.rfind("!#Erreur 53\r\n", 0), 0u);
    EXPECT_NE(op.messages[0].texte.find("GORVE.dat"), std::string::npos);

    test::EcritDat(d / "DBKso/Gorve.dat", "1.0.05");
    run::VersionsModeles();
    EXPECT_EQ(run::Etat().VersionKso, 10005);
    // The list was not cleared, so a count still at 1 means that the second reading added no
    // message.
    EXPECT_EQ(op.messages.size(), 1u);
}

}  // namespace
}  // namespace convtol

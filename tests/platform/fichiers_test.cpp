// File services: separators, case-insensitive names, patterns, durable copy, atomic folder move.
#include "platform/fichiers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace f = convtol::fichiers;

namespace {

// The file services are tried on a real folder under /tmp, made anew for each test and removed
// with its content afterwards. Ecrit and Lit go through plain streams rather than the services
// under test, so they can prepare and check files independently. The tests on paths and patterns
// need no disk and do without the fixture.
class Dossier : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char modele[] = "/tmp/ctfXXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine = modele;
    }
    void TearDown() override { f::SupprimeArbre(racine); }
    void Ecrit(const std::string& relatif, const std::string& contenu) {
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // next call sees the whole content.
        std::ofstream(racine + "/" + relatif, std::ios::binary) << contenu;
    }
    std::string Lit(const std::string& chemin) {
        // A missing file reads as an empty text, the same as an empty one.
        std::ifstream in(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string racine;
};

TEST(Chemins, BothSeparatorsAndFinalSeparator) {
    EXPECT_EQ(f::Natif("C:\\QEZ\\Devis\\"), "C:/QEZ/Devis/");
    // All the final separators go, except when the path is the root alone.
    EXPECT_EQ(f::SansSeparateurFinal("C:\\A\\\\"), "C:\\A");
    EXPECT_EQ(f::SansSeparateurFinal("/"), "/");
    // The added separator follows the style already in the path: a backslash here, a slash for
    // "/tmp/a".
    EXPECT_EQ(f::AvecSeparateurFinal("C:\\A"), "C:\\A\\");
    EXPECT_EQ(f::AvecSeparateurFinal("/tmp/a"), "/tmp/a/");
    EXPECT_EQ(f::AvecSeparateurFinal("/tmp/a/"), "/tmp/a/");
    EXPECT_EQ(f::Joint("C:\\A\\", "b.mdb"), "C:\\A\\b.mdb");
    EXPECT_EQ(f::Joint("/tmp/a", "/b"), "/tmp/a/b");
    EXPECT_EQ(f::DernierNom("C:\\WinQEZ\\Soc07\\"), "Soc07");
    EXPECT_EQ(f::DernierNom("Soc07"), "Soc07");
    EXPECT_EQ(f::DossierParent("/tmp/a/b/"), "/tmp/a");
    // The parent of a first-level folder is the root, but a bare name has no parent and gives an
    // empty text.
    EXPECT_EQ(f::DossierParent("/tmp"), "/");
    EXPECT_EQ(f::DossierParent("b"), "");
}

TEST(Motifs, QuestionMarkStarAndCase) {
    // "?" takes exactly one character and "*" takes none or more. "abcabd" against "*abd" needs a
    // second try: the match begun at the first "ab" fails on "c", and the star must stretch to
    // take "abc". Case is ignored for accented letters too.
    struct Cas {
        const char* nom;
        const char* motif;
        bool attendu;
    } cas[] = {
        {"Defste01.dat", "Defste??.dat", true},
        {"DEFSTE01.DAT", "defste??.dat", true},
        {"Defste1.dat", "Defste??.dat", false},
        {"Defste001.dat", "Defste??.dat", false},
        {"tolbr07.mdb", "tolbr??.mdb", true},
        {"tolbr07.mdb.bak", "tolbr??.mdb", false},
        {"PrmEdt07.Mdb", "PRMEDT??.MDB", true},
        {"anything", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"abcabd", "*abd", true},
        {"a.b.c", "*.c", true},
        {"a.b.c", "*.b", false},
        {"Échéance.txt", "éCHÉANCE.*", true},
        {"xy", "x*y*", true},
    };
    for (const auto& c : cas) EXPECT_EQ(f::Correspond(c.nom, c.motif), c.attendu) << c.nom << " ~ " << c.motif;
}

TEST_F(Dossier, NamesFoundWithoutRegardToCase) {
    f::CreeDossier(racine + "/Soc07");
    Ecrit("Soc07/tolbr07.mdb", "x");
    EXPECT_TRUE(f::Existe(racine + "\\soc07\\TOLBR07.MDB"));
    EXPECT_TRUE(f::EstDossier(racine + "/SOC07/"));
    EXPECT_FALSE(f::EstFichier(racine + "/SOC07"));
    // The result carries the names as spelled on disk, not as asked for.
    EXPECT_EQ(f::Resout(racine + "\\soc07\\tolbr07.MDB"), racine + "/Soc07/tolbr07.mdb");
    EXPECT_EQ(*f::Trouve(racine + "/Soc07", "Tolbr07.Mdb"), racine + "/Soc07/tolbr07.mdb");
    EXPECT_FALSE(f::Trouve(racine, "soc08"));
    // A missing piece keeps the rest as written.
    EXPECT_EQ(f::Resout(racine + "/soc07/Nouveau/X.mdb"), racine + "/Soc07/Nouveau/X.mdb");
    EXPECT_FALSE(f::Existe(""));
}

TEST_F(Dossier, ListsAndDeletesByPattern) {
    f::CreeDossier(racine + "/sous");
    Ecrit("tolbr01.mdb", "1");
    Ecrit("TOLBR02.MDB", "2");
    Ecrit("Ste01.dat", "3");
    // The list comes in byte order, where capitals precede small letters, so 02 stands before 01.
    EXPECT_EQ(f::Liste(racine, "tolbr??.mdb"), (std::vector<std::string>{"TOLBR02.MDB", "tolbr01.mdb"}));
    EXPECT_EQ(f::Liste(racine).size(), 3u);
    // The last argument adds folders to the list, so "sous" makes the fourth entry.
    EXPECT_EQ(f::Liste(racine, "*", true).size(), 4u);
    EXPECT_TRUE(f::Liste(racine + "/absent").empty());
    EXPECT_EQ(f::SupprimeFichiers(racine, "*.mdb"), 2);
    EXPECT_EQ(f::Liste(racine), (std::vector<std::string>{"Ste01.dat"}));
    EXPECT_TRUE(f::EstDossier(racine + "/sous"));
    try {
        // Listing a missing folder gives nothing, but deleting in it raises. FAIL ends the test if
        // the call returns normally.
        f::SupprimeFichiers(racine + "/absent");
        FAIL();
    } catch (const f::Erreur& e) {
        EXPECT_EQ(e.Numero(), f::err::CheminIntrouvable);
    }
}

TEST_F(Dossier, MakeFolderExistingAndMissingParent) {
    f::CreeDossier(racine + "/a");
    EXPECT_NO_THROW(f::CreeDossier(racine + "/A"));
    try {
        // With false as second argument, an existing folder is an error, even though the default
        // accepts it.
        f::CreeDossier(racine + "/a", false);
        FAIL();
    } catch (const f::Erreur& e) {
        EXPECT_EQ(e.Numero(), f::err::AccesChemin);
    }
    try {
        // Only the last level is made; a missing parent is reported, not created.
        f::CreeDossier(racine + "/x/y");
        FAIL();
    } catch (const f::Erreur& e) {
        EXPECT_EQ(e.Numero(), f::err::CheminIntrouvable);
    }
}

TEST_F(Dossier, CopyReplacesAndReportsAMissingSource) {
    std::string gros(300000, 'z');
    Ecrit("source.mdb", gros);
    Ecrit("cible.mdb", "ancien contenu plus long que rien");
    f::CopieFichier(racine + "\\SOURCE.MDB", racine + "/cible.mdb");
    EXPECT_EQ(Lit(racine + "/cible.mdb"), gros);
    EXPECT_EQ(f::Somme(racine + "/cible.mdb"), f::Somme(racine + "/source.mdb"));
    try {
        f::CopieFichier(racine + "/absent.ini", racine + "/x.ini");
        FAIL();
    } catch (const f::Erreur& e) {
        EXPECT_EQ(e.Numero(), f::err::FichierIntrouvable);
        EXPECT_FALSE(e.Raison().empty());
        EXPECT_NE(e.Chemin().find("absent.ini"), std::string::npos);
    }
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(f::Existe(racine + "/x.ini"));
}

TEST_F(Dossier, CopyObserverCanRefuse) {
    Ecrit("a.txt", "a");
    // The observer sees each copy's source and target and stops it by throwing, which stands in
    // for a full disk.
    f::DefinitObservateurCopie([](const std::string&, const std::string& cible) {
        if (cible.find("b.txt") != std::string::npos) throw f::Erreur(f::err::DisquePlein, "plein", cible);
    });
    EXPECT_NO_THROW(f::CopieFichier(racine + "/a.txt", racine + "/c.txt"));
    EXPECT_THROW(f::CopieFichier(racine + "/a.txt", racine + "/b.txt"), f::Erreur);
    // The observer is shared by the whole process. Left in place, it would refuse later copies to
    // any path containing "b.txt".
    f::DefinitObservateurCopie(nullptr);
    EXPECT_NO_THROW(f::CopieFichier(racine + "/a.txt", racine + "/b.txt"));
}

TEST_F(Dossier, RenameFolderIsRefusedOverAnExistingOne) {
    std::string t = f::CreeDossierTemporaire(racine, ".nouv");
    EXPECT_EQ(f::DossierParent(t), racine);
    std::ofstream(t + "/f.txt") << "x";
    f::CreeDossier(racine + "/Existe");
    try {
        // The names differ only in case. On a case-sensitive disk a plain rename would succeed and
        // leave both folders side by side.
        f::RenommeDossier(t, racine + "/existe");
        FAIL();
    } catch (const f::Erreur& e) {
        EXPECT_EQ(e.Numero(), f::err::FichierExisteDeja);
    }
    // The refused move must have left the source whole, since the same folder is moved here.
    f::RenommeDossier(t, racine + "/Nouveau");
    EXPECT_FALSE(f::Existe(t));
    EXPECT_EQ(Lit(racine + "/Nouveau/f.txt"), "x");
}

TEST_F(Dossier, TreeChecksumsSeeEveryChange) {
    f::CreeDossier(racine + "/s");
    Ecrit("a", "1");
    Ecrit("s/b", "2");
    auto avant = f::SommesArbre(racine);
    // Only files count, under their path relative to the root: "a" and "s/b", with no entry for
    // the folder "s".
    EXPECT_EQ(avant.size(), 2u);
    EXPECT_TRUE(avant.count("s/b"));
    // The new content has the same length, so comparing sizes would miss the change.
    Ecrit("s/b", "3");
    EXPECT_NE(f::SommesArbre(racine), avant);
    EXPECT_THROW(f::Somme(racine + "/absent"), f::Erreur);
}

}  // namespace

// System errors said in French, with the path: the errno table, the file services' errors built
// from it, the write probe and the whole-file write.
#include "platform/erreur_systeme.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/fichiers.h"

namespace f = convtol::fichiers;
namespace s = convtol::systeme;

namespace {

// The path /d/x is only text set into the sentences. Raison gives a lower-case fragment without
// the path, Phrase a full sentence that holds it, so the two columns are worded separately and
// must be changed together.
TEST(ErreurSysteme, EveryCodeTheFileWorkMeetsIsSaidInFrench) {
    struct Cas {
        int code;
        const char* raison;
        const char* phrase;
    } cas[] = {
        {ENOENT, "fichier ou dossier introuvable", "Le fichier ou le dossier /d/x n'existe pas."},
        {ENOTDIR, "un élément du chemin n'est pas un dossier", "/d/x n'est pas un dossier."},
        {EROFS, "support en lecture seule", "/d/x est sur un support en lecture seule."},
        {EPERM, "opération non permise", "Opération non permise sur /d/x."},
        {EEXIST, "le fichier ou le dossier existe déjà", "/d/x existe déjà."},
        {EACCES, "accès refusé", "Accès refusé à /d/x."},
        {ENOSPC, "espace disque insuffisant", "Espace disque insuffisant pour /d/x."},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(s::Raison(c.code), c.raison) << c.code;
        EXPECT_EQ(s::Phrase(c.code, "/d/x"), c.phrase) << c.code;
    }
    // A code outside the table is still French, with its number, never the C library's text.
    EXPECT_EQ(s::Raison(EPROTO), "erreur système " + std::to_string(EPROTO));
    EXPECT_EQ(s::Phrase(EPROTO, "/d/x"), "Erreur système " + std::to_string(EPROTO) + " sur /d/x.");
    // EIO, EBUSY and ENOTEMPTY have no row in the table above, so for them this checks only that
    // the C library's wording is not passed through.
    for (int code : {ENOENT, EROFS, EPERM, EEXIST, EACCES, EIO, EBUSY, ENOTEMPTY})
        EXPECT_NE(s::Raison(code), std::strerror(code)) << code;
}

// Gives each test its own folder under /tmp, and turns the error a file service raises into its
// reason text so that it can be compared.
class ServicesFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/ctesXXXXXX";
        // mkdtemp writes the final name over the X's, hence a local array and not a pointer to a
        // literal.
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine = modele;
    }
    void TearDown() override {
        // The observer is set through a free function and outlives the test object. Cleared here,
        // it cannot act on later tests, even when a failed assertion ends a test early.
        f::DefinitObservateurEssai(nullptr);
        f::SupprimeArbre(racine);
    }
    std::string Lit(const std::string& chemin) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The reason of the error f raises.
    template <typename F>
    std::string Raison(F&& faire) {
        try {
            faire();
        } catch (const f::Erreur& e) {
            return e.Raison();
        }
        // Matches no expected reason, so a call that wrongly succeeds fails the comparison with a
        // readable text.
        return "(aucune erreur)";
    }
    std::string racine;
};

TEST_F(ServicesFichiers, ErrorsOfTheFileServicesGiveTheirReasonInFrench) {
    std::ofstream(racine + "/fichier") << "x";
    EXPECT_EQ(Raison([&] { f::CopieFichier(racine + "/absent", racine + "/b"); }), "fichier ou dossier introuvable");
    // A missing parent has its own wording here, not the general ENOENT reason that CopieFichier
    // gives above.
    EXPECT_EQ(Raison([&] { f::CreeDossier(racine + "/absent/sous"); }), "le dossier parent n'existe pas");
    EXPECT_EQ(Raison([&] { f::CreeDossier(racine + "/fichier", false); }), "le fichier ou le dossier existe déjà");
    // A file where a folder is expected says so, not that it does not exist.
    EXPECT_EQ(Raison([&] { f::SupprimeFichiers(racine + "/fichier"); }), "ce n'est pas un dossier");
    EXPECT_EQ(Raison([&] { f::SupprimeFichiers(racine + "/absent"); }), "le dossier n'existe pas");
    // The target path runs through a regular file, which is the ENOTDIR case.
    EXPECT_EQ(Raison([&] { f::CopieFichier(racine + "/fichier", racine + "/fichier/b"); }),
              "un élément du chemin n'est pas un dossier");
    EXPECT_EQ(Raison([&] { f::EssaieEcriture(racine + "/fichier"); }), "un élément du chemin n'est pas un dossier");
}

TEST_F(ServicesFichiers, TheWriteProbeLeavesNothingAndItsObserverStandsForAReadOnlyFolder) {
    f::EssaieEcriture(racine);
    EXPECT_TRUE(f::Liste(racine, "*", true).empty());
    // Raises EROFS from inside the probe, so no read-only mount is needed.
    f::DefinitObservateurEssai([](const std::string& d) { throw f::ErreurSysteme(EROFS, d); });
    EXPECT_EQ(Raison([&] { f::EssaieEcriture(racine + "/"); }), "support en lecture seule");
}

TEST_F(ServicesFichiers, AWholeFileWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string c = racine + "/rapport.json";
    f::EcritFichierEntier(c, "premier");
    f::EcritFichierEntier(c, "second, plus long");
    EXPECT_EQ(Lit(c), "second, plus long");
    // The exact list matters: a leftover temporary would be a second entry.
    EXPECT_EQ(f::Liste(racine, "*", true), std::vector<std::string>{"rapport.json"});
    EXPECT_EQ(Raison([&] { f::EcritFichierEntier(racine + "/absent/r.json", "x"); }), "fichier ou dossier introuvable");
}

}  // namespace

// Locked work folders: their mode, and the removal of those a dead process left, never of those a
// live process holds, nor of files or links that happen to carry the prefix.
#include "platform/dossier_verrouille.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fichiers.h"
#include "platform/processus.h"

namespace f = convtol::fichiers;

namespace {

// Each test works in a new folder under /tmp. Cree makes a prefixed folder there and holds it as
// long as its object lives, and SupprimeDossiersAbandonnes then sweeps the same parent for folders
// that are no longer held. The tests play the holder in this process and in a forked child, and
// check what the sweep takes and what it leaves.
class DossierVerrouille : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/ctvXXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine = modele;
    }
    void TearDown() override { f::SupprimeArbre(racine); }
    std::string racine;
};

mode_t Mode(const std::string& chemin) {
    // Zero stands for a path that cannot be read. The mask 07777 keeps the set-id and sticky bits,
    // so an unexpected one would fail the comparison.
    struct stat st {};
    return ::stat(chemin.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(DossierVerrouille, NewFolderGetsThePlainModeLessTheUmask) {
    for (auto [umask, attendu] : {std::pair<mode_t, mode_t>{022, 0755}, {027, 0750}, {002, 0775}}) {
        // The umask belongs to the whole process, so it is put back straight after the creation,
        // before anything else makes a file.
        const mode_t avant = ::umask(umask);
        auto d = f::DossierVerrouille::Cree(racine, ".ConvTol-");
        ::umask(avant);
        EXPECT_EQ(f::DernierNom(d.Chemin()).rfind(".ConvTol-", 0), 0u) << d.Chemin();
        EXPECT_TRUE(f::EstDossier(d.Chemin()));
        EXPECT_EQ(Mode(d.Chemin()), attendu) << std::oct << umask;
    }
}

TEST_F(DossierVerrouille, OnlyFoldersNobodyHoldsAreRemoved) {
    // The object ends with the lambda, which drops the hold but leaves the folder and its file on
    // disk. The path is returned by value and so outlives it.
    const std::string abandonne = [&] {
        auto d = f::DossierVerrouille::Cree(racine, ".ConvTol-");
        std::ofstream(d.Chemin() + "/Gorve.mdb") << "moitié";
        return d.Chemin();
    }();
    auto vivant = f::DossierVerrouille::Cree(racine, ".ConvTol-");
    // Names that carry the prefix but are not work folders, and a folder of another name.
    f::CreeDossier(racine + "/cible");
    std::ofstream(racine + "/cible/garde.txt") << "x";
    // If the sweep followed this link, garde.txt would disappear with the target folder.
    ASSERT_EQ(::symlink((racine + "/cible").c_str(), (racine + "/.ConvTol-lien").c_str()), 0);
    std::ofstream(racine + "/.ConvTol-fichier") << "x";
    f::CreeDossier(racine + "/Societe");

    EXPECT_EQ(f::SupprimeDossiersAbandonnes(racine, ".ConvTol-"),
              (std::vector<std::string>{f::DernierNom(abandonne)}));
    EXPECT_FALSE(f::Existe(abandonne));
    EXPECT_TRUE(f::EstDossier(vivant.Chemin()));
    EXPECT_TRUE(f::EstFichier(racine + "/cible/garde.txt"));
    EXPECT_TRUE(f::EstFichier(racine + "/.ConvTol-fichier"));
    EXPECT_TRUE(f::EstDossier(racine + "/Societe"));
    // A missing parent is not an error.
    EXPECT_TRUE(f::SupprimeDossiersAbandonnes(racine + "/absent", ".ConvTol-").empty());
}

TEST_F(DossierVerrouille, FolderOfAKilledProcessIsRemovedOnceItIsDead) {
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        ::close(tube[0]);
        // The path is sent only once the folder is held, so the parent cannot sweep too early. The
        // child then sleeps until it is killed and never returns into the test runner.
        auto d = f::DossierVerrouille::Cree(racine, ".ConvTol-");
        const std::string c = d.Chemin() + "\n";
        if (::write(tube[1], c.data(), c.size()) < 0) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(tube[1]);
    // With the parent's write end closed, a child that dies early ends the loop with an empty path
    // instead of blocking it.
    std::string chemin;
    char c;
    while (::read(tube[0], &c, 1) == 1 && c != '\n') chemin += c;
    ::close(tube[0]);
    ASSERT_FALSE(chemin.empty());

    EXPECT_TRUE(f::SupprimeDossiersAbandonnes(racine, ".ConvTol-").empty());
    EXPECT_TRUE(f::EstDossier(chemin));
    ::kill(enfant, SIGKILL);
    ::waitpid(enfant, nullptr, 0);
    // SIGKILL runs no destructor. The wait before this line matters, as the hold is only sure to
    // be gone once the process has ended.
    EXPECT_EQ(f::SupprimeDossiersAbandonnes(racine, ".ConvTol-").size(), 1u);
    EXPECT_FALSE(f::Existe(chemin));
}

TEST_F(DossierVerrouille, AChildStartedWithTheLockHoldsItAfterItsParentHasLetItGo) {
    // `convtol lot` passes its lock to its workers: a worker left running by a killed lot keeps
    // its program folder from being taken for a leftover.
    auto d = std::make_unique<f::DossierVerrouille>(f::DossierVerrouille::Cree(racine, "V"));
    const std::string nom = f::DernierNom(d->Chemin());
    auto enfant = std::make_unique<convtol::processus::Processus>(
        "/bin/sh", std::vector<std::string>{"-c", "exec sleep 30"}, "", "", std::vector<int>{d->Descripteur()});
    d.reset();
    EXPECT_TRUE(f::SupprimeDossiersAbandonnes(racine, "V").empty());
    EXPECT_TRUE(f::EstDossier(racine + "/" + nom));
    enfant.reset();  // ended
    EXPECT_EQ(f::SupprimeDossiersAbandonnes(racine, "V"), std::vector<std::string>{nom});
    // Without it, the child holds nothing.
    d = std::make_unique<f::DossierVerrouille>(f::DossierVerrouille::Cree(racine, "V"));
    enfant = std::make_unique<convtol::processus::Processus>("/bin/sh", std::vector<std::string>{"-c", "exec sleep 30"});
    d.reset();
    EXPECT_EQ(f::SupprimeDossiersAbandonnes(racine, "V").size(), 1u);
}

}  // namespace

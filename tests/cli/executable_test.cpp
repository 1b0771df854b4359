// The executable's own options: version, help, unknown sub-command.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Sortie {
    int statut;
    std::string texte;
};

Sortie Lance(const std::string& arguments) {
    std::string commande = std::string(CONVTOL_EXE) + " " + arguments + " 2>&1";
    FILE* f = popen(commande.c_str(), "r");
    Sortie s{-1, {}};
    if (!f) return s;
    std::array<char, 4096> tampon{};
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), f)) > 0) s.texte.append(tampon.data(), n);
    int st = pclose(f);
    s.statut = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

TEST(Executable, VersionPrintsTheReleaseLine) {
    auto s = Lance("--version");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte, "convtol 1.0 R1\n");
}

TEST(Executable, HelpListsUsage) {
    auto s = Lance("--help");
    EXPECT_EQ(s.statut, 0);
    EXPECT_NE(s.texte.find("Sous-commandes"), std::string::npos);
}

TEST(Executable, UnknownSubCommandIsAUsageError) {
    auto s = Lance("nimporte-quoi");
    EXPECT_EQ(s.statut, 2);
    EXPECT_NE(s.texte.find("nimporte-quoi"), std::string::npos);
}

}  // namespace

// The executable's own options: version, help, unknown sub-command.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built convtol program through a shell and checks its exit status and the text it
// prints. Each test hands one argument string to Lance and reads back a Sortie, with no state
// carried from one test to the next. Texts are compared whole, as a prefix or as fragments,
// depending on how much of the wording the test pins down.
struct Sortie {
    int statut;
    std::string texte;
};

Sortie Lance(const std::string& arguments) {
    // The shell splits the arguments as written, so a value with spaces needs its own quotes.
    // Standard error joins standard output, which lets one text hold error messages too.
    std::string commande = std::string(CONVTOL_EXE) + " " + arguments + " 2>&1";
    FILE* f = popen(commande.c_str(), "r");
    // A status of -1 can't be mistaken for a real exit status, which lies between 0 and 255.
    Sortie s{-1, {}};
    if (!f) return s;
    std::array<char, 4096> tampon{};
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), f)) > 0) s.texte.append(tampon.data(), n);
    // Closed only after reading to the end, since pclose waits for the child and yields a wait
    // status to decode, not the exit code itself.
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

TEST(Executable, EverySubCommandExplainsItselfUnderBothSpellings) {
    for (const char* aide : {"--aide", "--help"}) {
        auto s = Lance(aide);
        EXPECT_EQ(s.statut, 0) << aide;
        EXPECT_NE(s.texte.find("COMMANDE --aide"), std::string::npos) << aide;
        for (const char* commande : {"convertir", "exemple", "metre"}) {
            auto c = Lance(std::string(commande) + " " + aide);
            EXPECT_EQ(c.statut, 0) << commande << " " << aide << "\n" << c.texte;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(c.texte.rfind(std::string("Usage : convtol ") + commande, 0), 0u) << c.texte;
            EXPECT_NE(c.texte.find("Statut de sortie :\n  0  "), std::string::npos) << commande;
            EXPECT_NE(c.texte.find("  2  erreur d'usage"), std::string::npos) << commande;
            EXPECT_NE(c.texte.find("--aide, --help"), std::string::npos) << commande;
        }
    }
    // Every option of the conversion, with its default where it has one, and all four statuses.
    auto c = Lance("convertir --dossier X --aide");
    EXPECT_EQ(c.statut, 0);
    for (const char* mot : {"--origine", "--destination", "--dossier-origine", "--donnees", "--dossier NOM",
                            "--appli", "celui de l'exécutable", "--rapport", "--estimer", "--attente-max",
                            "durée totale, en secondes", "défaut 600", "\n  1  ", "\n  3  "})
        EXPECT_NE(c.texte.find(mot), std::string::npos) << mot;
}

TEST(Executable, UnknownSubCommandIsAUsageError) {
    auto s = Lance("nimporte-quoi");
    EXPECT_EQ(s.statut, 2);
    EXPECT_NE(s.texte.find("nimporte-quoi"), std::string::npos);
}

}  // namespace

// Hostile métré texts: whatever the bytes, the interpreter ends, with outputs of the usual shape.
#include <gtest/gtest.h>

#include <string>

#include "formula/metre.h"
#include "formula/outils_metre.h"

namespace convtol::formule::essai {
namespace {

using namespace std::string_literals;

// Every text below once made an interpreter loop, overrun or crash somewhere: each must now give
// a formula text of three sections (or nothing) and a value or "Erreur" for each line.
const std::string Hostiles[] = {
    "\"",
    "[",
    "(((((((((((",
    ")))))) + 1",
    "1 + )",
    "SI",
    "ALORS",
    "SINON",
    "SI 1 ALORS",
    "SI 0 ALORS SINON",
    "SI (1 ALORS 2 SINON 3",
    "GLOBAL",
    "GLOBAL GLOBAL",
    "VOIR",
    "MILIEU",
    "FORMAT 1",
    "FORMAT 1 \"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\"",
    "FORMAT 1.0e300 \"0.0000000000000000000000000000000000000000000000000000000000000000000000\"",
    "ARRONDI 1.0e300 400",
    "ARRONDI 1 (0 - 400)",
    "X = (GAUCHE(\"abc\", 2147483647))",
    "X = (MILIEU(\"abc\", 2147483647, 2147483647))",
    "X = (CAR(0))",
    "X = (\"a\" COMME \"[\")",
    "X = (\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab\" COMME \"*a*a*a*a*a*a*a*a*a*a*a*a*c\")",
    "1.0e308 \xC3\x97 1.0e308",
    "0 ^ (0 - 1)",
    "(0 - 8) ^ 0.5",
    "99999999999999999999999999.5",
    "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000001",
    "1.5E99999",
    "\xC3",                       // half of "×"
    "2 \xC3",
    "\xFF\xFE\x80\x81 = 3",
    "1\0"s + "2\0"s + "3\0"s,
    "\r\r\r\n\n\n\r",
    "'''''\"\"\"\"'",
    ":::::",
    "= = = = =",
    "[Quantit\xC3\xA9] = [Quantit\xC3\xA9] \xC3\x97 1.0e300\r\n[Quantit\xC3\xA9] = [Quantit\xC3\xA9] \xC3\x97 1.0e300",
    "1.0e308\r\n1.0e308\r\n=",
    "1.0e308\r\n1.0e308",
    "\0[Prix Vente] = 1.0e308\r\n1.0e308\r\n="s,
};

TEST(Robustesse, HostileTextsEndCleanly) {
    FormatsPoste formats(",", " ");
    for (const std::string& texte : Hostiles) {
        for (int version : {13000, 14000}) {
            Metre m(version);
            m.InitMetre(true, true);
            const bool fini = m.EvalueMetre(texte, true);
            const std::string& f = m.SortieFormule();
            if (fini && !f.empty()) {
                EXPECT_EQ(f.back(), '\0') << texte;
                for (const auto& l : m.Lignes(0)) {
                    if (l.valeur.EstErreur()) {
                        EXPECT_EQ(l.affichage, "Erreur") << texte;
                    }
                }
            } else {
                EXPECT_EQ(m.SortieResultat(), "") << texte;
            }
        }
    }
}

TEST(Robustesse, TextsCannotGrowWithoutBound) {
    FormatsPoste formats(",", " ");
    // Each line doubles A; the text stops growing at the longest text a value may hold.
    std::string texte = "A = \"xxxxxxxx\"";
    for (int k = 0; k < 40; ++k) texte += "\r\nA = (A & A)";
    texte += "\r\nLNG A";
    const Metre m = Evalue(texte);
    const auto& lignes = m.Lignes(0);
    EXPECT_TRUE(lignes.back().valeur.EstNumerique());
    EXPECT_LE(lignes.back().valeur.nombre(), static_cast<double>(TailleTexteMax));
    EXPECT_EQ(lignes[40].type, LigneErreur);
}

TEST(Robustesse, DeepParenthesesAndLongLines) {
    FormatsPoste formats(",", " ");
    const std::string profond = std::string(20000, '(') + "1 + 2" + std::string(20000, ')');
    EXPECT_TRUE(MemeValeur(Evalue(profond).Lignes(0)[0].valeur, N(3)));
    // Many conditions without SINON in one statement: each looks for it once.
    std::string conditions;
    for (int k = 0; k < 3000; ++k) conditions += "SI 1 ALORS ";
    conditions += "7";
    EXPECT_TRUE(MemeValeur(Evalue(conditions).Lignes(0)[0].valeur, N(7)));
}

}  // namespace
}  // namespace convtol::formule::essai

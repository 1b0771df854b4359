// The text rules of the mapping tables (cut, label, account) at the destination field's size, with
// accented and other multi-byte characters: sizes are counted in characters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "convert_win/regles.h"

namespace convtol::convwin {
namespace {

enum class Sorte { Coupe, Libelle, Compte };

jet::Field Texte(int taille) {
    jet::Field f;
    f.Name = "Champ";
    f.Type = jet::dbText;
    f.Size = taille;
    return f;
}

std::optional<std::string> Applique(Sorte regle, const std::string& t, const jet::Field& f) {
    switch (regle) {
    case Sorte::Coupe: return Coupe(Valeur(t), f);
    case Sorte::Libelle: return Libelle(Valeur(t), LibelleADefinir, f);
    case Sorte::Compte: return Compte(Valeur(t), f);
    }
    return std::nullopt;
}

TEST(Regles, TextsAreCutInCharactersAtTheFieldSize) {
    struct Cas {
        Sorte regle;
        const char* texte;
        int taille;
        const char* attendu;  // nullptr: the field is left unset
    };
    const Cas cas[] = {
        {Sorte::Coupe, "Façade", 6, "Façade"},  // at the size: 6 characters in 7 bytes
        {Sorte::Coupe, "Façades", 6, "Façade"}, // one over
        {Sorte::Coupe, "éèêëàâ", 6, "éèêëàâ"},
        {Sorte::Coupe, "éèêëàâî", 6, "éèêëàâ"},
        {Sorte::Coupe, "€€€", 3, "€€€"},        // 3 bytes a character
        {Sorte::Coupe, "€€€€", 3, "€€€"},
        {Sorte::Libelle, "Béton armé", 10, "Béton armé"},
        {Sorte::Libelle, "Béton armés", 10, "Béton armé"},
        {Sorte::Libelle, "", 17, "Libellé à définir"},  // the default label at the size
        {Sorte::Libelle, "", 7, "Libellé"},             // the default label cut
        {Sorte::Compte, "411É", 4, "411É"},
        {Sorte::Compte, "411ÉÀ", 4, "411É"},
        {Sorte::Compte, "éàç", 8, "éàç"},  // three characters: an account
        {Sorte::Compte, "éà", 8, nullptr},  // two characters, four bytes: not one
    };
    for (const auto& c : cas) {
        const auto r = Applique(c.regle, c.texte, Texte(c.taille));
        if (c.attendu) {
            EXPECT_EQ(r, std::optional<std::string>(c.attendu)) << c.texte << " to " << c.taille;
        } else {
            EXPECT_EQ(r, std::nullopt) << c.texte;
        }
    }
}

}  // namespace
}  // namespace convtol::convwin

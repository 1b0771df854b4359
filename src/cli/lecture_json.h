// Reading a JSON text back (the report a `convtol convertir` child wrote, for `convtol lot`): the
// whole value tree, strict about the syntax; a text that is not one JSON value gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::cli {

struct ValeurJson {
    enum class Genre { Nul, Booleen, Nombre, Chaine, Tableau, Objet };
    Genre genre = Genre::Nul;
    bool booleen = false;
    double nombre = 0;
    std::string chaine;
    std::vector<ValeurJson> elements;  // Tableau
    std::vector<ValeurJson> membres;   // Objet, in the text's order, each with its name
    std::string nom;                   // for a member of an object: its name

    // The member of that name of an object, or nullptr.
    const ValeurJson* Membre(std::string_view cle) const;
    // The member's text, number or truth value, or the fallback when absent or of another kind.
    std::string Texte(std::string_view cle, std::string defaut = {}) const;
    double Nombre(std::string_view cle, double defaut = 0) const;
};

std::optional<ValeurJson> LitJson(std::string_view texte);

}  // namespace convtol::cli

// The conversion rules; see regles.h.
#include "convert_win/regles.h"

#include "data/nombres.h"
#include "platform/texte.h"

namespace convtol::convwin {

// The sign is tested before the cast, so a negative size cannot turn into a huge unsigned length;
// it gives 0, which cuts a non-Memo text to nothing.
std::size_t TailleCoupe(const jet::Field& destination) {
    return destination.Size > 0 ? static_cast<std::size_t>(destination.Size) : 0;
}

const jet::Field& DefinitionChamp(const jet::Recordset& rs, std::string_view champ) {
    return rs.FieldDef(rs.FieldPosition(champ));
}

std::string Coupe(const Valeur& v, const jet::Recordset& destination, std::string_view champ) {
    return Coupe(v, DefinitionChamp(destination, champ));
}

std::string Coupe(const Valeur& v, const jet::Field& destination) {
    const std::string t = v.EstNull() ? std::string() : v.Texte();
    // A Memo declares no size: it takes the whole text.
    if (destination.Type == jet::dbMemo) return t;
    return texte::Left(t, TailleCoupe(destination));
}

std::string CoupeSaufZero(const Valeur& v, const jet::Field& destination) {
    // The comparison comes after the cut: "00" bound for a one-character field becomes "0" and so
    // returns empty, while in a wider field it stays "00".
    std::string t = Coupe(v, destination);
    return t == "0" ? std::string() : t;
}

std::string Libelle(const Valeur& v, std::string_view defaut, const jet::Field& destination) {
    const std::string t = v.EstNull() ? std::string() : v.Texte();
    // The default is cut to the field's size too. A text of spaces is not empty, so it does not
    // take the default.
    return Coupe(Valeur(t.empty() ? std::string(defaut) : t), destination);
}

double ArrondiA(const Valeur& v, int decimales) { return data::Arrondi(data::ValNum(v), decimales); }

bool EstCompte(std::string_view t) { return texte::Len(t) > 2; }

std::optional<std::string> Compte(const Valeur& v, const jet::Field& destination) {
    std::string t = Coupe(v, destination);
    // The length tested is that of the cut text: "4110" in a field of size 2 becomes "41" and
    // gives nullopt.
    if (!EstCompte(t)) return std::nullopt;
    return t;
}

}  // namespace convtol::convwin

// Walking a mapping table; see correspondance.h.
#include "convert_win/correspondance.h"

#include <string>

#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "data/valeurs.h"

namespace convtol::convwin {
// Turns one table entry into at most one assignment: a constant is written at once, the other
// rules read the origin field and then convert it. CopieSiNonVide and Compte may write nothing,
// which leaves the field as the pending record already holds it. Sizes come from the open
// destination, so a cut follows the field as that edition defines it.
void Applique(const Correspondance& c, const jet::Recordset& origine, jet::Recordset& destination) {
    switch (c.regle) {
    case Regle::ConstanteTexte:
        destination.Set(c.destination, Valeur(c.texte));
        return;
    case Regle::ConstanteNombre:
        destination.Set(c.destination, Valeur(c.nombre));
        return;
    default:
        break;
    }
    // Read only after the constants have returned, since their entries carry an empty origin name.
    const Valeur v = data::LitChamp(origine, c.origine);
    switch (c.regle) {
    case Regle::Copie:
        destination.Set(c.destination, v);
        break;
    case Regle::CopieSiNonVide:
        if (!data::EstVide(v)) destination.Set(c.destination, v);
        break;
    case Regle::Coupe:
        destination.Set(c.destination, Valeur(Coupe(v, DefinitionChamp(destination, c.destination))));
        break;
    case Regle::CoupeSaufZero:
        destination.Set(c.destination, Valeur(CoupeSaufZero(v, DefinitionChamp(destination, c.destination))));
        break;
    case Regle::Libelle:
        destination.Set(c.destination, Valeur(Libelle(v, c.texte, DefinitionChamp(destination, c.destination))));
        break;
    case Regle::Arrondi:
        destination.Set(c.destination, Valeur(ArrondiA(v, c.decimales)));
        break;
    case Regle::Famille:
        // The family code is built before the cut, so the size limit applies to the text really
        // stored.
        destination.Set(c.destination, Valeur(Coupe(Valeur(data::CodeFamille(v.Texte())), destination, c.destination)));
        break;
    case Regle::Compte:
        if (auto t = Compte(v, DefinitionChamp(destination, c.destination))) destination.Set(c.destination, Valeur(*t));
        break;
    // Both returned above; they are listed so that the switch names every rule.
    case Regle::ConstanteTexte:
    case Regle::ConstanteNombre:
        break;
    }
}

void Remplit(std::span<const Correspondance> table, const jet::Recordset& origine, jet::Recordset& destination) {
    for (const auto& c : table) Applique(c, origine, destination);
}

}  // namespace convtol::convwin

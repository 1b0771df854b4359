// Destination document numbers; see piece.h.
#include "convert_win/piece.h"

#include "data/acces.h"
#include "platform/texte.h"

namespace convtol::convwin {

// A supplier's number takes one seek on the current index, then a walk over the neighbouring
// invoices sharing that reference, so two suppliers who used the same number are told apart by
// CodeFou. The recordset stays wherever the walk stopped.
std::optional<std::string> ResoutPiece(jet::Recordset& facturesFour, const std::string& typeTiers,
                                       const std::string& tiers, const std::string& piece) {
    if (typeTiers == "C") return piece;
    if (typeTiers != "F") return std::nullopt;
    if (!data::Cherche(facturesFour, "=", {Valeur(piece)})) return piece;
    while (!facturesFour.Eof() && texte::EgalSansCasse(data::LitChamp(facturesFour, "Reference").Texte(), piece)) {
        if (texte::EgalSansCasse(data::LitChamp(facturesFour, "CodeFou").Texte(), tiers))
            return data::LitChamp(facturesFour, "Code").Texte();
        facturesFour.MoveNext();
    }
    return std::nullopt;
}

std::string RaisonPieceRefusee(const std::string& typeTiers) {
    // Matches the two ways ResoutPiece returns nullopt: "F" with no invoice of that supplier, or
    // an unknown type.
    if (typeTiers == "F") return "Le document ne correspond qu'à des factures d'autres fournisseurs.";
    return "Type de tiers inconnu : \"" + typeTiers + "\".";
}

}  // namespace convtol::convwin

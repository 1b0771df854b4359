// Mapping tables of the Windows-to-Vantorel routines: which destination field receives which
// origin field under which rule. A routine declares its table once, as data, and the common
// course walks it for every origin record:
//
//   constexpr Correspondance kClient[] = {
//       champ::Coupe("Code", "Code"),
//       champ::Libelle("Nom", "Nom", NomADefinir),
//       champ::Compte("Compte", "Compte"),
//       champ::Copie("Solde", "Solde"),
//       champ::Arrondi("PA", "PA", 2),
//       champ::Constante("Type", "T"),
//   };
//   ...  Remplit(kClient, origine, destination);
//
// Entries are made only through the champ:: builders, so that each rule carries exactly the
// argument it needs. Fields are filled in table order; a field missing on either side raises the
// engine's error 3265 at the first record, which ends the routine by the common rule.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/jet/jet.h"

namespace convtol::convwin {

enum class Regle : std::uint8_t {
    Copie,           // the value as read
    CopieSiNonVide,  // the value as read, only when data::EstVide is false (else left unset)
    Coupe,           // the text cut to the destination's size
    CoupeSaufZero,   // the same, "0" (no document) becoming the empty text
    Libelle,         // the text, or the default label when empty; then cut
    Arrondi,         // the number rounded to n decimals
    Compte,          // the text cut, only when longer than 2 characters (else left unset)
    Famille,         // the dotted family code of the text (data::CodeFamille), then cut
    ConstanteTexte,  // a literal text
    ConstanteNombre, // a literal number
};

struct Correspondance {
    std::string_view destination;
    std::string_view origine;  // empty for a constant
    Regle regle = Regle::Copie;
    int decimales = 0;         // Arrondi
    std::string_view texte;    // Libelle: the default label; ConstanteTexte: the literal
    double nombre = 0;         // ConstanteNombre: the literal
};

namespace champ {
constexpr Correspondance Copie(std::string_view dest, std::string_view orig) {
    return {dest, orig, Regle::Copie, 0, {}, 0};
}
constexpr Correspondance CopieSiNonVide(std::string_view dest, std::string_view orig) {
    return {dest, orig, Regle::CopieSiNonVide, 0, {}, 0};
}
constexpr Correspondance Coupe(std::string_view dest, std::string_view orig) {
    return {dest, orig, Regle::Coupe, 0, {}, 0};
}
constexpr Correspondance CoupeSaufZero(std::string_view dest, std::string_view orig) {
    return {dest, orig, Regle::CoupeSaufZero, 0, {}, 0};
}
constexpr Correspondance Libelle(std::string_view dest, std::string_view orig, std::string_view defaut) {
    return {dest, orig, Regle::Libelle, 0, defaut, 0};
}
constexpr Correspondance Arrondi(std::string_view dest, std::string_view orig, int decimales) {
    return {dest, orig, Regle::Arrondi, decimales, {}, 0};
}
constexpr Correspondance Compte(std::string_view dest, std::string_view orig) {
    return {dest, orig, Regle::Compte, 0, {}, 0};
}
constexpr Correspondance Famille(std::string_view dest, std::string_view orig) {
    return {dest, orig, Regle::Famille, 0, {}, 0};
}
constexpr Correspondance Constante(std::string_view dest, std::string_view litteral) {
    return {dest, {}, Regle::ConstanteTexte, 0, litteral, 0};
}
constexpr Correspondance Constante(std::string_view dest, const char* litteral) {
    return Constante(dest, std::string_view(litteral));
}
constexpr Correspondance Constante(std::string_view dest, double litteral) {
    return {dest, {}, Regle::ConstanteNombre, 0, {}, litteral};
}
constexpr Correspondance Constante(std::string_view dest, int litteral) {
    return Constante(dest, static_cast<double>(litteral));
}
}  // namespace champ

// Applies one entry: reads the origin field of the current origin record (data::LitChamp) and
// assigns the converted value into the pending destination record. Engine errors reach the caller.
void Applique(const Correspondance& c, const jet::Recordset& origine, jet::Recordset& destination);
// Applies every entry of the table, in order.
void Remplit(std::span<const Correspondance> table, const jet::Recordset& origine, jet::Recordset& destination);

}  // namespace convtol::convwin

// Custom properties through which the editions describe their tables and fields to their own
// screens, and the creation of a table by the converter with the properties such a table carries:
// "NomClair" on the table, "NomClair", "QEZFormat" and "Priorite" on each field.
//
// The tables the converter creates are declared as data (a list of fields and a list of indexes)
// and made by CreeTableConvertisseur, for both destinations:
//
//   constexpr ChampCree kJournaux[] = {
//       {"Code", jet::dbText, 5, TexteVide, true, true},
//       {"Solde", jet::dbDouble, 0, "0", true, false},
//   };
//   constexpr IndexCree kIndexJournaux[] = {{"Code", "Code", true, true}};
//   CreeTableConvertisseur(*base, "Journaux", kJournaux, kIndexJournaux);
#pragma once

#include <span>
#include <string_view>

#include "platform/jet/jet.h"

namespace convtol::copiekso {

inline constexpr std::string_view PropNomClair = "NomClair";          // Text, table and field
inline constexpr std::string_view PropQEZFormat = "QEZFormat";        // Text, field
inline constexpr std::string_view PropPriorite = "Priorite";          // Integer, protected (DDL)
inline constexpr std::string_view PropSupplement = "Supplement";      // Boolean, field
inline constexpr std::string_view PropFormatSaisie = "FormatSaisie";  // Text, field

// Values the converter gives to the properties of the tables it creates.
inline constexpr std::string_view NomClairCree = " ";
inline constexpr std::string_view QEZFormatCree = " ";
inline constexpr int PrioriteCree = 7;

// The default expression of an empty text: two double-quote characters, which the engine
// evaluates to "".
inline constexpr std::string_view TexteVide = "\"\"";

struct ChampCree {
    std::string_view nom;
    int type = jet::dbText;
    int taille = 0;               // characters of a Text field; 0 for the other types
    std::string_view defaut;      // the engine's default expression; empty for none
    bool requis = false;
    bool zeroLongueur = false;    // AllowZeroLength (Text and Memo)
    int attributs = 0;            // jet::dbAutoIncrField, …
};

struct IndexCree {
    std::string_view nom;
    std::string_view champs;  // field names separated by ";"
    bool unique = false;
    bool primaire = false;
};

// Creates the table in base with its fields (in the order given) and indexes, refreshes the
// table collection, then gives the table and each field the properties of a created table.
// Engine errors reach the caller (3010 when the table exists: it is then left unchanged).
void CreeTableConvertisseur(jet::Database& base, std::string_view nom, std::span<const ChampCree> champs,
                            std::span<const IndexCree> index);

// The same, for the creation functions the estimation calls: false on any failure (no database,
// a table of that name already there, which is then left unchanged), without a report.
bool EssaieCreeTable(jet::Database* base, std::string_view nom, std::span<const ChampCree> champs,
                     std::span<const IndexCree> index);

// The usual fields of the payment and matching tables: required; a text that allows the empty
// text, without default; a number or Boolean defaulting to 0; a date without default.
constexpr ChampCree TexteRequis(std::string_view nom, int taille) { return {nom, jet::dbText, taille, {}, true, true}; }
constexpr ChampCree NombreRequis(std::string_view nom, int type) { return {nom, type, 0, "0", true, false}; }
constexpr ChampCree DateRequise(std::string_view nom) { return {nom, jet::dbDate, 0, {}, true, false}; }
// The auto-increment number of a created table.
constexpr ChampCree Compteur(std::string_view nom) { return {nom, jet::dbLong, 0, {}, false, false, jet::dbAutoIncrField}; }

// Gives an existing table "NomClair" and each of its fields "NomClair", "QEZFormat" and "Priorite".
void ProprietesTableCreee(jet::Database& base, std::string_view table);

}  // namespace convtol::copiekso

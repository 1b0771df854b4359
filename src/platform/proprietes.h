// Custom properties through which the editions describe their tables and fields to their own
// screens, and the making of a table by the converter with the properties such a table carries:
// "NomClair" on the table, "NomClair", "QEZFormat" and "Priorite" on each field.
//
// The layout of a table the converter makes (fields, indexes) is the one the edition's schema
// declares for it (a table marked `created`), so that both conversion stages and the templates
// share one declaration:
//
//   CreeTableConvertisseur(*base, schema::GorvelleVantorel, "Vantor.mdb", "Journaux", version);
#pragma once

#include <string_view>

#include "platform/jet/jet.h"
#include "platform/schema.h"

namespace convtol::schema {

inline constexpr std::string_view PropNomClair = "NomClair";          // Text, table and field
inline constexpr std::string_view PropQEZFormat = "QEZFormat";        // Text, field
inline constexpr std::string_view PropPriorite = "Priorite";          // Integer, protected (DDL)
inline constexpr std::string_view PropSupplement = "Supplement";      // Boolean, field
inline constexpr std::string_view PropFormatSaisie = "FormatSaisie";  // Text, field

// Values the converter gives to the properties of the tables it creates.
inline constexpr std::string_view NomClairCree = " ";
inline constexpr std::string_view QEZFormatCree = " ";
inline constexpr int PrioriteCree = 7;

// Creates the table in base with the fields (in schema order) and indexes of its layout at
// `version`, refreshes the table collection, then gives the table and each field the properties
// of a created table (the schema's readable name is not used: a created table carries the
// converter's values). Engine errors reach the caller (3010 when the table exists: it is then
// left unchanged).
void CreeTableConvertisseur(jet::Database& base, const Table& table, int version);
// The same for the table `table` of the edition's file `fichier` in the carried schemas (version
// 0: the edition's shipped version); raises schema::Erreur when the schema declares no such table.
void CreeTableConvertisseur(jet::Database& base, std::string_view edition, std::string_view fichier,
                            std::string_view table, int version);

// The same for the creation functions the estimation and the routines call: true when the table
// was made; false, without a report, on any failure (no database, a table of that name already
// there, which is then left unchanged).
bool EssaieCreeTable(jet::Database* base, std::string_view edition, std::string_view fichier, std::string_view table,
                     int version);

// Gives an existing table "NomClair" and each of its fields "NomClair", "QEZFormat" and "Priorite".
void ProprietesTableCreee(jet::Database& base, std::string_view table);

}  // namespace convtol::schema

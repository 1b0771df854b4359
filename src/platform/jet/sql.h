// The engine's SQL dialect, the statements the conversion routines send: SELECT * FROM t
// [WHERE …], DELETE [*] FROM t [WHERE …] and CREATE TABLE t (…) with COUNTER, LONG, TEXT(n) and
// the other column types of the engine. Conditions combine comparisons (=, <>, <, <=, >, >=) and
// IS [NOT] NULL with AND, OR, NOT and parentheses over field names (plain, between square
// brackets, or qualified by the table), texts between single or double quotes, dates between
// "#" in day/month/year order, numbers, True/False/Null and "?" parameters.
//
// The text is cut into tokens, parsed into the structures below, then translated into SQLite's
// SQL for one table with every value bound as a parameter: quoted texts and bracketed names pass
// through untouched, and nothing outside the dialect is reinterpreted (3075, syntax error).
// Internal to jet/.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/jet.h"

namespace convtol::jet::sql {

enum class Jeton { Fin, Nom, NomCrochets, Texte, Date, Nombre, Parametre, Symbole };

struct Lexeme {
    Jeton sorte = Jeton::Fin;
    std::string texte;     // name, text literal's content, symbol ("<=", "(", "*", …)
    double nombre = 0;     // number or date serial
    std::size_t position = 0;  // byte offset in the statement, for messages
};

// Cuts the statement into tokens, the last one Fin. 3075 on an unterminated literal or name, a
// malformed date, or a character outside the dialect.
std::vector<Lexeme> Decoupe(std::string_view texte);

struct Operande {
    enum class Sorte { Champ, Valeur, Parametre } sorte = Sorte::Valeur;
    std::string table;  // qualifier of a field name, "" when none
    std::string champ;
    Valeur valeur;
    int parametre = 0;  // 0-based rank of the "?" mark
};

struct Condition {
    enum class Sorte { Comparaison, EstNull, Et, Ou, Non } sorte = Sorte::Comparaison;
    std::string op;           // comparison operator
    bool negation = false;    // IS NOT NULL
    Operande gauche, droite;  // Comparaison; EstNull uses gauche
    std::unique_ptr<Condition> a, b;  // Et, Ou (a and b), Non (a)
};

struct Requete {
    enum class Sorte { Selection, Suppression, CreationTable } sorte = Sorte::Selection;
    std::string table;
    std::unique_ptr<Condition> condition;  // WHERE, or none
    TableDef creation;                     // CREATE TABLE
    int nbParametres = 0;
};

// Parses a statement of the dialect (3075 otherwise).
Requete Analyse(std::string_view texte);
// True when the source of OpenRecordset reads as a statement rather than a table name.
bool EstTexteSql(std::string_view source);

// The condition as SQLite text for the table def, with the values to bind in order (each in the
// type of the field it is compared with). 3061 for an unknown field or a missing parameter;
// 3464 for a value that does not fit the field it is compared with.
struct Traduction {
    std::string sql;
    std::vector<Valeur> valeurs;
};
Traduction Traduit(const Condition& c, const TableDef& def, const std::vector<Valeur>& parametres);

}  // namespace convtol::jet::sql

// Reading what a database file holds with SQLite itself, for the conversion tests: a query's rows
// as maps of column name to value, and the small conversions the assertions use.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::test {

using Ligne = std::map<std::string, Valeur>;

// Every record of an SQL query, read with SQLite itself from the database's file (so that the
// test sees what is stored, not what the engine gives back), column by column: NULL as Null,
// integers and reals as numbers, texts as texts.
inline std::vector<Ligne> Lit(const std::string& fichier, const std::string& sql) {
    std::vector<Ligne> lignes;
    jet::Idle(jet::dbFreeLocks);  // the engine's grouped stores reach the file
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "ouverture de " << fichier << " : " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return lignes;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << " : " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return lignes;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        Ligne l;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            Valeur v = Valeur::Null();
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: v = Valeur(static_cast<double>(sqlite3_column_int64(st, i))); break;
            case SQLITE_FLOAT: v = Valeur(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: v = Valeur(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)))); break;
            default: break;
            }
            l[sqlite3_column_name(st, i)] = v;
        }
        lignes.push_back(std::move(l));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return lignes;
}

// A stored date ("YYYY-MM-DD HH:MM:SS") as dd/mm/yyyy.
inline std::string Date(const Valeur& v) {
    if (v.EstNull()) return "<Null>";
    const auto serie = dates::DepuisStockage(v.Texte());
    return serie ? dates::Formate(*serie, "dd/mm/yyyy") : "<" + v.Texte() + ">";
}

inline std::string T(const Valeur& v) { return v.EstNull() ? "<Null>" : v.Texte(); }
inline double N(const Valeur& v) { return v.EstNull() ? -999999 : v.Nombre(); }

}  // namespace convtol::test

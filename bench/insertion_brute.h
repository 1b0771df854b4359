// The reference of the speed figures: rows of a 20-field table (texts, numbers, dates) with two
// indexes stored by raw SQLite prepared inserts in one transaction, and the same rows' values for
// the engine's own insert benchmark. Header-only: each bench program is one .cpp file.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::banc {


// A small generator with a fixed starting state: two fresh objects give the same sequence, so
// separate benchmarks can store the same rows. The state must never be 0, since shifts and
// exclusive ors would then return 0 forever.
struct Alea {
    std::uint64_t etat = 88172645463325252ull;
    std::uint64_t Suivant() {
        etat ^= etat << 13;
        etat ^= etat >> 7;
        etat ^= etat << 17;
        return etat;
    }
    // Both ends are included: Entre(0, 15) takes the remainder by 16 and gives 0 to 15. b must not
    // be below a; with b equal to a - 1 the divisor would be zero.
    int Entre(int a, int b) { return a + static_cast<int>(Suivant() % static_cast<std::uint64_t>(b - a + 1)); }
};

// Ligne picks from these 16 words with Entre(0, 15), and from the 8 towns with Entre(0, 7); the
// bounds there must follow any change of length here.
inline const char* const Mots[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand",
                            "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "David"};
inline const char* const Villes[] = {"Paris", "Lyon", "Marseille", "Toulouse", "Nantes", "Rennes", "Lille", "Brest"};

// One record's values, in field order.
inline std::vector<Valeur> Ligne(long i, Alea& a) {
    // 7919 shares no factor with 100,000,000, so the codes stay distinct for i from 0 to
    // 99,999,999, as the unique index on Code requires. They do not arrive in sorted order: 1
    // gives C00007919, while 12,628 wraps round to C00001132. Nine characters fit the field's 10.
    char code[16];
    std::snprintf(code, sizeof code, "C%08ld", (i * 7919L) % 100000000L);
    std::vector<Valeur> v;
    v.push_back(Valeur(std::string(code)));
    v.push_back(Valeur(std::string(Mots[a.Entre(0, 15)]) + " " + Mots[a.Entre(0, 15)]));
    v.push_back(Valeur(std::to_string(a.Entre(1, 200)) + " rue " + Mots[a.Entre(0, 15)]));
    v.push_back(Valeur(std::string(Villes[a.Entre(0, 7)])));
    v.push_back(Valeur(std::to_string(a.Entre(10000, 99999))));
    // Text, so that the leading zero survives: 0 and nine digits make ten characters.
    std::string telephone = "0";
    telephone += std::to_string(a.Entre(100000000, 999999999));
    v.push_back(Valeur(std::move(telephone)));
    v.push_back(Valeur(std::string(Mots[a.Entre(0, 15)]) + "@exemple.fr"));
    std::string remarque = "Remarque ";
    remarque += std::to_string(i);
    v.push_back(Valeur(std::move(remarque)));
    v.push_back(Valeur::EntierLong(static_cast<int>(i)));
    v.push_back(Valeur::EntierLong(a.Entre(0, 1000)));
    // At most 30,000, within a signed 16-bit integer; the next value covers the full range of a
    // byte.
    v.push_back(Valeur::Entier(a.Entre(0, 30000)));
    v.push_back(Valeur::Octet(a.Entre(0, 255)));
    v.push_back(Valeur(a.Entre(0, 1000000) / 100.0));
    // Dividing by 7, and by 3 just below, gives mostly fractions with no exact binary form, unlike
    // a column of whole numbers.
    v.push_back(Valeur(a.Entre(0, 1000) / 7.0));
    v.push_back(Valeur::Simple(static_cast<float>(a.Entre(0, 100)) / 3.0f));
    v.push_back(Valeur::Monetaire(a.Entre(0, 10000000) / 100.0));
    v.push_back(Valeur::Monetaire(a.Entre(0, 100000) / 10.0));
    v.push_back(Valeur(a.Entre(0, 1) == 1));
    // Days stop at 28 so that every month drawn, February included, has the date.
    v.push_back(Valeur::Date(dates::Serie(a.Entre(1920, 2020), a.Entre(1, 12), a.Entre(1, 28))));
    // A date with a time is a count of days plus a fraction: 43,200 seconds add 0.5, which is
    // noon.
    v.push_back(Valeur::Date(dates::Serie(2000, 1, 1) + a.Entre(0, 9000) + a.Entre(0, 86399) / 86400.0));
    return v;
}

struct Champ {
    const char* nom;
    int type, taille;
};
// Same order as the values pushed by Ligne: the insert pairs column k with value k by position
// alone, so a field is added or moved in both places. The size is 0 for types without a set
// length.
inline const Champ Champs[] = {
    {"Code", jet::dbText, 10},      {"Nom", jet::dbText, 40},     {"Adresse", jet::dbText, 40},
    {"Ville", jet::dbText, 30},     {"CodePostal", jet::dbText, 8}, {"Telephone", jet::dbText, 15},
    {"Mail", jet::dbText, 60},      {"Remarque", jet::dbMemo, 0},   {"Numero", jet::dbLong, 0},
    {"Famille", jet::dbLong, 0},    {"Stock", jet::dbInteger, 0}, {"Niveau", jet::dbByte, 0},
    {"PrixAchat", jet::dbDouble, 0}, {"Coef", jet::dbDouble, 0},  {"Remise", jet::dbSingle, 0},
    {"PrixVente", jet::dbCurrency, 0}, {"Solde", jet::dbCurrency, 0}, {"Actif", jet::dbBoolean, 0},
    {"Creation", jet::dbDate, 0},   {"Modification", jet::dbDate, 0},
};
// Must equal both the length of Champs and the number of values Ligne returns; a larger figure
// would read past the end of both.
inline constexpr int NbChamps = 20;

// Runs one or several statements separated by semicolons. An error ends the whole program with
// status 1, so callers have no result to test.
inline void Exec(sqlite3* db, const std::string& sql) {
    char* m = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &m) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), m ? m : "?");
        std::exit(1);
    }
}

// Seconds to store n rows in a new SQLite file at chemin, the way the engine would be fastest.
inline double BruteInsertions(const std::string& chemin, long n) {
    sqlite3* db = nullptr;
    sqlite3_open(chemin.c_str(), &db);
    std::string creation = "CREATE TABLE Article (", cols, marques;
    for (int k = 0; k < NbChamps; ++k) {
        const auto& c = Champs[k];
        // NOCASE makes the comparisons in both indexes ignore case, for ASCII letters only. Dates
        // are declared as text because they are bound below in their storage form.
        const char* decl = c.type == jet::dbText || c.type == jet::dbMemo ? "TEXT COLLATE NOCASE"
                           : c.type == jet::dbDate                         ? "TEXT"
                           : c.type == jet::dbDouble || c.type == jet::dbSingle || c.type == jet::dbCurrency ? "REAL"
                                                                                                              : "INTEGER";
        creation += std::string(k ? ", " : "") + "\"" + c.nom + "\" " + decl;
        cols += std::string(k ? ", " : "") + "\"" + c.nom + "\"";
        marques += k ? ", ?" : "?";
    }
    // The file must not already hold an Article table, or the program stops here.
    Exec(db, creation + ")");
    // Both indexes exist before the first row, so each insert pays for their upkeep, which
    // building them after the load would hide.
    Exec(db, "CREATE UNIQUE INDEX i1 ON Article (Code)");
    Exec(db, "CREATE INDEX i2 ON Article (Ville, Nom)");
    Alea a;
    // The clock starts after the schema is created; the settings, the making of the values, the
    // commit and the close are all in the time.
    const auto debut = std::chrono::steady_clock::now();
    // Set before BEGIN, as SQLite does not allow the synchronous setting to change inside a
    // transaction. The negative cache size is in KiB: 65,536 KiB, or 64 MiB. A crash could corrupt
    // the file, which is the price of this speed.
    Exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA cache_size=-65536; PRAGMA temp_store=MEMORY");
    // One transaction for all n rows; without it each insert would be committed separately.
    Exec(db, "BEGIN");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO Article (" + cols + ") VALUES (" + marques + ")").c_str(), -1, &s, nullptr);
    for (long i = 0; i < n; ++i) {
        const auto v = Ligne(i, a);
        for (int k = 0; k < NbChamps; ++k) {
            const Valeur& x = v[static_cast<std::size_t>(k)];
            // The value's own kind picks the binding, not the type in Champs. SQLite numbers
            // parameters from 1, hence k + 1.
            switch (x.genre()) {
                case Genre::Text: sqlite3_bind_text(s, k + 1, x.BrutTexte().data(), static_cast<int>(x.BrutTexte().size()), SQLITE_TRANSIENT); break;
                case Genre::Date: {
                    const std::string d = dates::VersStockage(x.BrutNombre());
                    // SQLITE_TRANSIENT makes SQLite copy the text at once; d is gone before the
                    // statement is stepped.
                    sqlite3_bind_text(s, k + 1, d.data(), static_cast<int>(d.size()), SQLITE_TRANSIENT);
                    break;
                }
                case Genre::Double: case Genre::Single: case Genre::Currency: sqlite3_bind_double(s, k + 1, x.BrutNombre()); break;
                default: sqlite3_bind_int64(s, k + 1, static_cast<std::int64_t>(x.BrutNombre())); break;
            }
        }
        // An insert returns no row, so success is SQLITE_DONE; a repeated Code would end up here.
        if (sqlite3_step(s) != SQLITE_DONE) {
            std::fprintf(stderr, "insertion: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        // A reset keeps the old bindings, which is harmless because all 20 parameters are bound
        // again for the next row.
        sqlite3_reset(s);
    }
    // Finalized before the close, since sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(s);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

}  // namespace convtol::banc

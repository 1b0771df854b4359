// Storage form of engine values in SQLite; see stockage.h.
#include "platform/jet/stockage.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/dates.h"
#include "platform/jet/sqlite_outils.h"
#include "platform/texte.h"

namespace convtol::jet {

namespace {
struct TypeStocke {
    int type;
    const char* declaration;  // declared SQLite type: TEXT affinity keeps "0012" a text
    int taille;               // the engine's byte size
};
// NOCASE makes comparisons and indexes on Text and Memo ignore case, for ASCII letters only: "abc"
// equals "ABC", but "é" and "É" differ.
constexpr TypeStocke Types[] = {
    {dbBoolean, "INTEGER", 1}, {dbByte, "INTEGER", 1},  {dbInteger, "INTEGER", 2},
    {dbLong, "INTEGER", 4},    {dbCurrency, "REAL", 8}, {dbSingle, "REAL", 4},
    {dbDouble, "REAL", 8},     {dbDate, "TEXT", 8},     {dbText, "TEXT COLLATE NOCASE", 0},
    {dbMemo, "TEXT COLLATE NOCASE", 0},
    {dbBinary, "BLOB", 255},   {dbLongBinary, "BLOB", 0}, {dbGUID, "TEXT", 16},
    {dbDecimal, "TEXT", 17},
};

// Returns null for a type outside the table; callers turn that into false, 0 or an empty
// declaration.
const TypeStocke* Trouve(int type) {
    for (const auto& t : Types)
        if (t.type == type) return &t;
    return nullptr;
}
}  // namespace

bool TypeConnu(int type) { return Trouve(type) != nullptr; }
bool EstTexte(int type) { return type == dbText || type == dbMemo; }
int TailleDuType(int type) {
    const auto* t = Trouve(type);
    return t ? t->taille : 0;
}

// The rowid case ignores the field's type, because SQLite makes a column an alias of the rowid
// only when it is declared exactly INTEGER PRIMARY KEY. AUTOINCREMENT also keeps the numbers of
// deleted rows from being given again.
std::string DeclarationColonne(const Field& champ, bool rowid) {
    if (rowid) return "INTEGER PRIMARY KEY AUTOINCREMENT";
    const auto* t = Trouve(champ.Type);
    return t ? t->declaration : "";
}

// Follows the value's own kind, not the field's type, so a value not yet converted would be stored
// in the wrong form.
void LieValeur(Instruction& ins, int i, const Valeur& v) {
    switch (v.genre()) {
        case Genre::Empty:
        case Genre::Null: ins.LieNull(i); break;
        case Genre::Boolean:
        case Genre::Byte:
        case Genre::Integer:
        case Genre::Long: ins.LieEntier(i, static_cast<std::int64_t>(v.BrutNombre())); break;
        case Genre::Single:
        case Genre::Double:
        case Genre::Currency: ins.LieReel(i, v.BrutNombre()); break;
        // Year-first text sorts in date order, so SQLite can compare and index stored dates as
        // plain text.
        case Genre::Date: ins.LieTexte(i, dates::VersStockage(v.BrutNombre())); break;
        case Genre::Text: ins.LieTexte(i, v.BrutTexte()); break;
    }
}

namespace {
// sqlite3_column_text must come before sqlite3_column_bytes, since it may convert the value and
// change its length. The view points into SQLite's memory and lasts only until the statement is
// stepped, reset or finalized, or the column is converted again.
std::string_view TexteColonne(sqlite3_stmt* stmt, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : std::string_view();
}
}  // namespace

Valeur LitColonne(sqlite3_stmt* stmt, int i, int type) {
    // Read before any other access to the column: once a conversion has taken place, SQLite no
    // longer defines what the type call returns.
    const int sorte = sqlite3_column_type(stmt, i);
    if (sorte == SQLITE_NULL) return Valeur::Null();
    // A file written by another tool may hold a value of another kind: it is converted, never lost.
    auto nombre = [&]() -> double {
        if (sorte == SQLITE_INTEGER) return static_cast<double>(sqlite3_column_int64(stmt, i));
        if (sorte == SQLITE_FLOAT) return sqlite3_column_double(stmt, i);
        return texte::Val(TexteColonne(stmt, i));
    };
    // A text that is no number at all is given as read, not as 0: the reader tells it from a
    // number and names it (data::LitChamp) instead of carrying a made-up value.
    if (sorte == SQLITE_TEXT && type >= dbByte && type <= dbDouble) {
        // The test relies on the numeric type constants lying between dbByte and dbDouble. Nombre
        // is called only to see whether it throws; its result is dropped.
        Valeur lu(TexteColonne(stmt, i));
        try {
            (void)lu.Nombre();
        } catch (const std::exception&) {
            return lu;
        }
    }
    switch (type) {
        // Any non-zero number is true, so a 1 written by another tool reads like the engine's -1.
        case dbBoolean: return Valeur(nombre() != 0);
        case dbByte:
        case dbInteger:
        case dbLong: {
            const double n = nombre();
            const auto genre = type == dbByte ? Genre::Byte : type == dbInteger ? Genre::Integer : Genre::Long;
            const double min = genre == Genre::Byte ? 0 : genre == Genre::Integer ? -32768 : -2147483648.0;
            const double max = genre == Genre::Byte ? 255 : genre == Genre::Integer ? 32767 : 2147483647.0;
            // Fractions are held back as well as values out of range: in a Byte field 200 becomes
            // a Byte, while 300 and 12.5 stay Doubles.
            if (n >= min && n <= max && n == std::trunc(n))
                return Valeur::VersType(Valeur(n), type);
            return Valeur(n);  // out of the declared range: kept as a Double rather than lost
        }
        case dbCurrency: {
            const double n = nombre();
            // Too large for Currency, the number stays a Double: 1e15 is returned as such.
            return std::fabs(n) <= 922337203685477.0 ? Valeur::Monetaire(n) : Valeur(n);
        }
        case dbSingle: {
            const double n = nombre();
            // The limit is tested before the cast, because converting a double beyond float's
            // range is undefined; 1e39 stays a Double.
            return std::fabs(n) <= 3.4e38 ? Valeur::Simple(static_cast<float>(n)) : Valeur(n);
        }
        case dbDouble: return Valeur(nombre());
        case dbDate: {
            if (sorte == SQLITE_TEXT) {
                const auto t = TexteColonne(stmt, i);
                // The storage form is tried first, then the looser reading of a typed date; a text
                // that is neither is returned as text, not dropped.
                if (auto d = dates::DepuisStockage(t)) return Valeur::Date(*d);
                if (auto d = dates::DepuisTexte(t)) return Valeur::Date(*d);
                return Valeur(t);
            }
            const double n = nombre();
            // A bare number is taken as a date serial only within these bounds, the upper one
            // excluded: 2958465.5 becomes a Date, 2958466 stays a number.
            if (n >= -657434.0 && n < 2958466.0) return Valeur::Date(n);
            return Valeur(n);
        }
        // Every remaining type is returned as text: an integer 12 gives "12", and a blob's bytes
        // are copied by length, so zero bytes inside it are kept.
        default:
            if (sorte == SQLITE_TEXT) return Valeur(TexteColonne(stmt, i));
            if (sorte == SQLITE_INTEGER) return Valeur(std::to_string(sqlite3_column_int64(stmt, i)));
            if (sorte == SQLITE_FLOAT) return Valeur(texte::TexteNombre(sqlite3_column_double(stmt, i)));
            return Valeur(std::string(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                      static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    }
}

// Looks for fragments anywhere in the declaration, ignoring case, and the first match wins:
// "BIGINT" gives dbLong, "DATETIME" dbDate, "DECIMAL(10,2)" dbDouble. "VARCHAR(20)" or an empty
// declaration matches nothing and gives dbMemo.
int TypeDepuisDeclaration(std::string_view declaration) {
    const std::string d = texte::UCase(declaration);
    auto contient = [&](const char* mot) { return d.find(mot) != std::string::npos; };
    if (contient("BOOL") || contient("BIT")) return dbBoolean;
    if (contient("DATE") || contient("TIME")) return dbDate;
    if (contient("INT")) return dbLong;
    if (contient("CURRENCY") || contient("MONEY")) return dbCurrency;
    if (contient("REAL") || contient("FLOA") || contient("DOUB") || contient("NUM") || contient("DEC")) return dbDouble;
    return dbMemo;
}

// "+Nom;-Jour" gives Nom ascending and Jour descending; without a sign the order is ascending.
std::vector<std::pair<std::string, bool>> ColonnesIndex(const Index& index) {
    std::vector<std::pair<std::string, bool>> r;
    std::size_t debut = 0;
    while (debut <= index.Fields.size()) {
        auto fin = index.Fields.find(';', debut);
        // Without this, npos + 1 would wrap debut to 0 and the loop would never end. Set to the
        // size, it puts debut past the end after the last name.
        if (fin == std::string::npos) fin = index.Fields.size();
        std::string nom = texte::Trim(std::string_view(index.Fields).substr(debut, fin - debut));
        bool desc = false;
        if (!nom.empty() && (nom[0] == '+' || nom[0] == '-')) {
            desc = nom[0] == '-';
            // Trimmed again so that "- Nom" yields "Nom".
            nom = texte::Trim(nom.substr(1));
        }
        // Empty pieces, from an empty list or a trailing ";", are skipped.
        if (!nom.empty()) r.emplace_back(std::move(nom), desc);
        debut = fin + 1;
    }
    return r;
}

// Strips an optional "=", recognises the form of the expression, then converts the result to the
// field's type at the end. The Null exits return early and skip that conversion.
Valeur ValeurParDefaut(const Field& champ) {
    std::string e = texte::Trim(champ.DefaultValue);
    if (!e.empty() && e[0] == '=') e = texte::Trim(e.substr(1));
    if (e.empty()) return Valeur::Null();
    Valeur v = Valeur::Null();
    const char q = e.front();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if ((q == '"' || q == '\'') && e.size() >= 2 && e.back() == q) {
        std::string t;
        for (std::size_t i = 1; i + 1 < e.size(); ++i) {
            t += e[i];
            // For "a""b" the loop adds a, adds one quote and skips its twin, then adds b, giving
            // a"b. The bound i + 2 keeps the closing quote out of the pairing. For "" the loop
            // does not run and the value is an empty text, not Null.
            if (e[i] == q && i + 2 < e.size() && e[i + 1] == q) ++i;  // doubled quote
        }
        v = Valeur(t);
    } else if (texte::EgalSansCasse(e, "Null")) {
        return Valeur::Null();
    } else if (texte::EgalSansCasse(e, "Vrai") || texte::EgalSansCasse(e, "True") || texte::EgalSansCasse(e, "Oui") ||
               texte::EgalSansCasse(e, "Yes")) {
        v = Valeur(true);
    } else if (texte::EgalSansCasse(e, "Faux") || texte::EgalSansCasse(e, "False") || texte::EgalSansCasse(e, "Non") ||
               texte::EgalSansCasse(e, "No")) {
        v = Valeur(false);
    } else if (texte::EgalSansCasse(e, "Date()") || texte::EgalSansCasse(e, "Now()")) {
        // The clock is read at each call, so the result must not be kept from one record to the
        // next. Date and time come from the same reading, so Now() cannot mix two days around
        // midnight.
        const std::time_t t = std::time(nullptr);
        std::tm l{};
        localtime_r(&t, &l);
        // tm counts years from 1900 and months from 0.
        double serie = dates::Serie(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday);
        if (texte::EgalSansCasse(e, "Now()")) serie += dates::SerieHeure(l.tm_hour, l.tm_min, l.tm_sec);
        v = Valeur::Date(serie);
    } else if (e.size() > 2 && e.front() == '#' && e.back() == '#') {
        if (auto d = dates::DepuisTexte(e.substr(1, e.size() - 2))) v = Valeur::Date(*d);
        else return Valeur::Null();
    } else {
        // A number, with "." or the workstation's separator.
        std::string n = e;
        for (auto& c : n)
            if (c == ',') c = '.';
        const double x = texte::Val(n);
        // A result of 0 is ambiguous, so the digits decide: "0" stays 0, while a word such as
        // "abc" has none and gives Null.
        if (x == 0 && n.find_first_of("0123456789") == std::string::npos) return Valeur::Null();
        v = Valeur(x);
    }
    try {
        // A default that VersType refuses with an Erreur leaves the field Null rather than
        // blocking the new record; other exceptions pass through.
        return Valeur::VersType(v, champ.Type);
    } catch (const Erreur&) {
        return Valeur::Null();
    }
}

}  // namespace convtol::jet

// The three roads of the small sample company, table by table: Windows to Vantorel, Windows to KSO
// and Vantorel to KSO, each result database read back with SQLite, every table's rows rendered,
// sorted and hashed, and the hashes compared with the ones recorded below. A change of the run's
// structure (dispatch, context, course) must leave every table as it was; a digest that changes
// names the table and prints the new figure, to be recorded only when the change of result is meant.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "convert_win/ligne_commande.h"
#include "platform/dates.h"
#include "platform/jet/jet.h"

namespace convtol::test {
namespace {

// The run stamps today's date where the origin has none (creation and update dates, a missing
// order or due date): such a value would change the digest from one day to the next, so a stored
// date of the run's day is replaced by a mark before hashing. The sample's own dates are fixed
// (2001), so the mark stands for the run's clock only.
std::string Masque(std::string valeur, const std::string& jour) {
    // The leading "t" is the tag Texte puts on text, so numbers are left alone, and the date must
    // open the value: one in the middle of a sentence is kept. The tag and the day are cut, and
    // what follows, such as a time, still counts in the digest.
    return valeur.rfind("t" + jour, 0) == 0 ? "<jour du run>" + valeur.substr(jour.size() + 1) : valeur;
}

// Folds one byte at a time into a 64-bit value, xor first and then multiply; overflow wraps, as
// unsigned arithmetic defines. Passing the previous result as h continues the same digest over
// several strings. The start value and the multiplier are part of all the recorded figures, so
// changing either makes them all wrong.
std::uint64_t Fnv(const std::string& s, std::uint64_t h = 1469598103934665603ULL) {
    // Bytes are read as unsigned: with a signed char, an accented letter's bytes would be extended
    // with ones and the digest would differ between platforms.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// table → digest of its sorted rows (and its row count, printed with it).
struct Empreinte {
    std::uint64_t somme = 0;
    std::size_t lignes = 0;
    bool operator==(const Empreinte&) const = default;
};

// Renders a value with a letter for its stored type, so that a change of type shows even when the
// value reads the same: integer 1 gives "i1", real 1 gives "r1", text 1 gives "t1". Null stays
// distinct from empty text, which gives "t" alone.
std::string Texte(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: return "<Null>";
        case SQLITE_INTEGER: return "i" + std::to_string(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT: {
            char b[64];
            // Seventeen significant digits are enough to tell any two different doubles apart, so
            // a change in the last bit of a price changes the digest.
            std::snprintf(b, sizeof b, "r%.17g", sqlite3_column_double(st, i));
            return b;
        }
        default: {
            // Text and blobs both come here. The length comes from SQLite rather than from a
            // terminator, so bytes after a zero count too. An empty blob is returned as a null
            // pointer, hence the fallback to "".
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
            return "t" + std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
        }
    }
}

// Reads the result with SQLite directly, not through the jet layer, and gives one digest per
// table. A table that cannot be read is missing from the map, which Compare then reports as gone
// if it was expected.
std::map<std::string, Empreinte> Empreintes(const std::string& fichier) {
    std::map<std::string, Empreinte> resultat;
    // The first ten characters of the stored form are the day without the time. It is taken once,
    // so all tables are masked with the same day.
    const std::string jour = dates::VersStockage(dates::Aujourdhui()).substr(0, 10);
    // Must come before the file is opened a second time below: dbFreeLocks asks the engine to let
    // go of its read locks.
    jet::Idle(jet::dbFreeLocks);
    sqlite3* db = nullptr;
    // Read-only mode does not create a file, so a conversion that wrote nothing fails here instead
    // of passing for an empty database.
    if (sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "ouverture de " << fichier;
        // SQLite can hand back a connection even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return resultat;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    // The catalogue also lists SQLite's own sqlite_sequence and the MSys tables, so counters and
    // the description of the structure are compared like the data.
    sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' order by name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& table : tables) {
        // The quotes let a table name contain a space or be an SQL keyword.
        std::string sql = "select * from \"" + table + "\"";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << " : " << sqlite3_errmsg(db);
            continue;
        }
        std::vector<std::string> lignes;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string l;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const std::string nom = sqlite3_column_name(st, i);
                // The column name goes in with the value, so renaming, adding or moving a column
                // changes the digest even if the data does not. The separator closes each value;
                // without it, characters could slide from one column to the next unnoticed.
                l += nom + "=" + Masque(Texte(st, i), jour) + "\x1f";
            }
            lignes.push_back(std::move(l));
        }
        sqlite3_finalize(st);
        // A select without an order promises none, so the rows are sorted as text: a different
        // insertion order gives the same digest. Duplicate rows are kept and count.
        std::sort(lignes.begin(), lignes.end());
        // The digest starts from that of an empty string, so each table without rows has the same
        // figure, 14650fb0739d0383.
        Empreinte e{Fnv(""), lignes.size()};
        // Each row continues the digest of the rows before it, and the mark at its end keeps two
        // short rows from reading like a longer one.
        for (const auto& l : lignes) e.somme = Fnv(l + "\x1e", e.somme);
        resultat[table] = e;
    }
    // Every statement prepared above has been finalized by now; with one still pending,
    // sqlite3_close would refuse and keep the file open.
    sqlite3_close(db);
    return resultat;
}

std::string Hex(std::uint64_t v) {
    char b[24];
    // Padded to sixteen digits, so that a digest with leading zeros, such as 009139ccab140080,
    // matches its recorded text.
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// The figures recorded for one road, as `{"Table", "digest", rows}`.
struct Attendu {
    const char* table;
    const char* somme;
    std::size_t lignes;
};

// Runs a conversion through the command line inherited from LigneCommandeTest and checks the
// database it leaves against a recorded list.
class EmpreintesTest : public LigneCommandeTest {
protected:
    // Checks both ways: each table found must be in the list with the same digest and row count,
    // and each table listed must be found. One bad table does not stop the others from being
    // checked.
    void Compare(const std::string& fichier, const std::vector<Attendu>& attendus) {
        const auto obtenues = Empreintes(fichier);
        std::string releve;
        // Prepares the new figures in the very form of the lists below, in table order, so they
        // can be pasted in if the change of result is meant.
        for (const auto& [table, e] : obtenues)
            releve += "    {\"" + table + "\", \"" + Hex(e.somme) + "\", " + std::to_string(e.lignes) + "},\n";
        std::map<std::string, Attendu> parTable;
        for (const auto& a : attendus) parTable[a.table] = a;
        for (const auto& [table, e] : obtenues) {
            // Adds the table's name to any failure in this turn of the loop; the digests alone
            // would not say where they belong.
            SCOPED_TRACE(table);
            auto it = parTable.find(table);
            if (it == parTable.end()) {
                ADD_FAILURE() << "table nouvelle";
                continue;
            }
            EXPECT_EQ(Hex(e.somme), it->second.somme);
            EXPECT_EQ(e.lignes, it->second.lignes);
        }
        for (const auto& a : attendus) EXPECT_EQ(obtenues.count(a.table), 1u) << "table disparue : " << a.table;
        // HasFailure looks at the whole test so far, not at this comparison alone, so the reading
        // is also printed when something failed earlier, such as the opening of the file.
        if (::testing::Test::HasFailure()) std::printf("Relevé de %s :\n%s", fichier.c_str(), releve.c_str());
    }
};

// Row counts help to read a failure: the same count with another digest means changed values or
// columns, another count means rows lost or added.
const std::vector<Attendu> kWindowsVantorel = {
    {"CIVILITE", "14650fb0739d0383", 0},
    {"Client", "2ff18d1d1e22cc17", 25},
    {"CmdFou", "7bffd459a09e0fc6", 5},
    {"CmdFouLigne", "eb2838ca36ce99a4", 24},
    {"CmdFouSuiv", "7a93fa77514621f6", 24},
    {"CorresPaye", "14650fb0739d0383", 0},
    {"DefSte", "8d7feff47b5741b9", 1},
    {"DefSteCompta", "15bb400ccf44c24d", 1},
    {"DefStePaye", "14650fb0739d0383", 0},
    {"Devis", "5c51edaf997f76a3", 9},
    {"DevisLigne", "85ecfd366747ed53", 114},
    {"DevisPoste", "57ae34562c0d76f2", 9},
    {"ElementArt", "49464c30b77609b3", 40},
    {"ElementCompo", "46dcaf4c3caf96af", 51},
    {"ElementMvtStock", "54ddc8222b0e4bd0", 7},
    {"ElementOuv", "c2e3d4f3b58e3de8", 12},
    {"ElementPrixAchat", "155948e177d44a37", 25},
    {"ElementStock", "a4cc4f058ab8d9de", 28},
    {"Facture", "f598c6b22f789930", 10},
    {"FactureFour", "8a97fec92a1b4e69", 7},
    {"FactureFourLigne", "8b8ed04940912c3d", 18},
    {"FactureLigne", "3e5751abd2b5aefc", 179},
    {"FacturePoste", "b7c6ba02ebe6b103", 6},
    {"FamilleArticle", "2025e335d5ae3885", 19},
    {"FamilleOuvrage", "d6073e79bd3af629", 7},
    {"FinancEcheancier", "a1e1249357b52908", 34},
    {"FinancModeReg", "2245002b3a321f1a", 8},
    {"FinancModeRegLig", "0c96a77c303f2c76", 11},
    {"Fournisseur", "df78534580762e66", 8},
    {"Grossiste", "14650fb0739d0383", 0},
    {"HistoCompte", "8a2975ad91d2e47e", 25},
    {"ImportCorresp", "6a85159747157530", 12},
    {"ImportDef", "379416d0695bab20", 4},
    {"ImportLig", "b7cc18f4e9c98d2f", 25},
    {"Journaux", "fc5528e70fad05f9", 6},
    {"LettreType", "b44d30a2806b3377", 4},
    {"Lien", "634081fdec05ae35", 27},
    {"MSysBase", "cd780d6c6e30c70b", 1},
    {"MSysChamps", "0136a9804e204aaa", 632},
    {"MSysIndex", "f63047d9462d243a", 79},
    {"MSysProprietes", "19b7d6ab6342e5dd", 212},
    {"MetreType", "394fb9d010205f5d", 7},
    {"Reglement", "009139ccab140080", 29},
    {"RubriquePaye", "be76a8d0bfcc3491", 6},
    {"Salarie", "d72fadb1bfc24ef3", 5},
    {"Sauvegarde", "14650fb0739d0383", 0},
    {"Suivi", "bdd12f1009e01c2f", 4},
    {"SuiviConso", "3874c32b596ee908", 29},
    {"SuiviConsoHisto", "b3270749669f05a1", 13},
    {"SuiviConsoLib", "68b1ac62c454b008", 3},
    {"SuiviConsoPrev", "abec936d8cd718ed", 27},
    {"SuiviMO", "b4e120aceedc1ff3", 31},
    {"SuiviMOHisto", "34e3ef8aab22c028", 31},
    {"SuiviTranche", "d81eef495727d981", 17},
    {"TVA", "60c0fc0fa49cd528", 6},
    {"Tmp_EchTolbrVantor", "fa1cf033c5de0da8", 34},
    {"Tmp_RgtTolbrVantor", "37aa2acf3d83f7d6", 29},
    {"sqlite_sequence", "68975b2f566f911f", 5},
};
// Articles and ouvrages share one table here: ElementDef's 52 rows match the 40 of ElementArt and
// the 12 of ElementOuv above. A digest equal to the one in the previous list, as for CmdFouLigne,
// means that both roads give the same columns and rows.
const std::vector<Attendu> kWindowsKso = {
    {"BqRemise", "d89d8a954d6a082d", 6},
    {"CIVILITE", "14650fb0739d0383", 0},
    {"ChantierDef", "e4caae58bf84e0f2", 10},
    {"ClientDef", "912d07921af04cf6", 25},
    {"CmdFou", "a2c9144f4c2a6794", 5},
    {"CmdFouChant", "a11bfdbfc1c3d59e", 24},
    {"CmdFouLigne", "eb2838ca36ce99a4", 24},
    {"CorresPaye", "71bb0498a9aa675c", 27},
    {"DefSte", "7d873598666955dd", 1},
    {"DefSteCompta", "15bb400ccf44c24d", 1},
    {"DefStePaye", "14650fb0739d0383", 0},
    {"Devis", "95446cab3b700ef2", 9},
    {"DevisLigne", "5266a98d964736c0", 114},
    {"DevisPoste", "57ae34562c0d76f2", 9},
    {"Echeance", "14650fb0739d0383", 0},
    {"ElementCompo", "ac7e5330474f3a36", 51},
    {"ElementDef", "8cccecf5ccdf10eb", 52},
    {"ElementMvtStock", "31ca73165024a3ba", 7},
    {"ElementPrixAchat", "155948e177d44a37", 25},
    {"ElementStock", "a4cc4f058ab8d9de", 28},
    {"Facture", "02acfc3e60580077", 10},
    {"FactureFour", "8a97fec92a1b4e69", 7},
    {"FactureFourLigne", "8b8ed04940912c3d", 18},
    {"FactureLigne", "e97063a399f9947b", 179},
    {"FacturePoste", "b7c6ba02ebe6b103", 6},
    {"FamilleArticle", "2025e335d5ae3885", 19},
    {"FamilleOuvrage", "d6073e79bd3af629", 7},
    {"FinancEcheancier", "a1e1249357b52908", 34},
    {"FinancModeReg", "2245002b3a321f1a", 8},
    {"FinancModeRegLig", "0c96a77c303f2c76", 11},
    {"Fournisseur", "222267ada88d369e", 8},
    {"Grossiste", "14650fb0739d0383", 0},
    {"HeureSup", "6b0938f44a75c9ad", 1},
    {"HistoCompte", "8a2975ad91d2e47e", 25},
    {"LettreType", "b44d30a2806b3377", 4},
    {"Lien", "dc4aa62ab7e6f921", 27},
    {"MSysBase", "cd780d6c6e30c70b", 1},
    {"MSysChamps", "b22245221aafcfd2", 739},
    {"MSysIndex", "db1973169364f7af", 74},
    {"MSysProprietes", "9149b8945c050ac4", 198},
    {"MetreType", "394fb9d010205f5d", 7},
    {"ModeReglement", "14650fb0739d0383", 0},
    {"OuvrageRecalcul", "14650fb0739d0383", 0},
    {"Reglement", "799ed5a8ab642135", 29},
    {"RubriquePaye", "a617cc83c34f9681", 1},
    {"Salarie", "06aba2b265fa6f67", 5},
    {"Sauvegarde", "14650fb0739d0383", 0},
    {"SuiviConso", "11f5cf16e189bcae", 29},
    {"SuiviHeureSup", "41df79343ee24d70", 26},
    {"SuiviHisto", "3a0f9b8a26aa6b58", 13},
    {"SuiviLibelle", "6c16aa1e0f250e5d", 3},
    {"SuiviMO", "8859f6c87c35601d", 31},
    {"SuiviPrev", "436991684bb827f7", 27},
    {"TVA", "f7948fbd8409354b", 6},
    {"TacheDef", "117bda5498bab063", 10},
    {"sqlite_sequence", "c1a453d9ad6fc6f8", 3},
};
// The origin is the Vantorel sample, not the output of the first road, so the figures need not
// agree with the list above: DevisLigne has 131 rows here against 114. MSysIndex is the same in
// both KSO lists.
const std::vector<Attendu> kVantorelKso = {
    {"BqRemise", "0cdc6800d5171fc0", 5},
    {"CIVILITE", "2270fac4ce71d9c5", 8},
    {"ChantierDef", "d60d1f5a3fd95088", 10},
    {"ClientDef", "cb53ce44f0ba2781", 25},
    {"CmdFou", "ebe04bc401fa02d8", 5},
    {"CmdFouChant", "a11bfdbfc1c3d59e", 24},
    {"CmdFouLigne", "eb2838ca36ce99a4", 24},
    {"CorresPaye", "be6f03534fca546b", 27},
    {"DefSte", "47fd33e29f2461e1", 1},
    {"DefSteCompta", "f195e59b148f4ff9", 1},
    {"DefStePaye", "bfe02c1c0497d0b7", 1},
    {"Devis", "8da81a4a29d597c3", 9},
    {"DevisLigne", "d2ddc6cbe918dbf5", 131},
    {"DevisPoste", "5ee12286e522dbc3", 9},
    {"Echeance", "14650fb0739d0383", 0},
    {"ElementCompo", "5947abe2368e6346", 50},
    {"ElementDef", "101b0fd28e9b545c", 52},
    {"ElementMvtStock", "78256211641f0e91", 6},
    {"ElementPrixAchat", "60d3bd7e647f4f63", 25},
    {"ElementStock", "a4cc4f058ab8d9de", 28},
    {"Facture", "889b2e5c035534b6", 10},
    {"FactureFour", "731936ba7f0c83ff", 7},
    {"FactureFourLigne", "482db9df2c7b82cd", 18},
    {"FactureLigne", "04faa97a65afad0b", 179},
    {"FacturePoste", "883070cb78c2da71", 6},
    {"FamilleArticle", "2025e335d5ae3885", 19},
    {"FamilleOuvrage", "d6073e79bd3af629", 7},
    {"FinancEcheancier", "a853e9f82f84e573", 34},
    {"FinancModeReg", "3ef928fd4ee5ad18", 8},
    {"FinancModeRegLig", "0c96a77c303f2c76", 11},
    {"Fournisseur", "4081b7025e027885", 8},
    {"Grossiste", "53d2febcedef3931", 8},
    {"HeureSup", "6b0938f44a75c9ad", 1},
    {"HistoCompte", "dfa416b75e310b20", 40},
    {"LettreType", "578e43fc5d4aa527", 3},
    {"Lien", "c7940eee24f75e3a", 27},
    {"MSysBase", "cd780d6c6e30c70b", 1},
    {"MSysChamps", "b11fe23f5afcdca8", 753},
    {"MSysIndex", "db1973169364f7af", 74},
    {"MSysProprietes", "3a5ce2ef436290c3", 254},
    {"MetreType", "74da49c0e4010876", 6},
    {"ModeReglement", "14650fb0739d0383", 0},
    {"OuvrageRecalcul", "14650fb0739d0383", 0},
    {"Reglement", "2f82928ad676b387", 29},
    {"RubriquePaye", "9dec89a78ff755e1", 1},
    {"Salarie", "f6dfd400291c6a6a", 5},
    {"Sauvegarde", "81481c074dd72098", 2},
    {"SuiviConso", "11f5cf16e189bcae", 29},
    {"SuiviHeureSup", "772b75f6de37e279", 26},
    {"SuiviHisto", "3a0f9b8a26aa6b58", 13},
    {"SuiviLibelle", "6c16aa1e0f250e5d", 3},
    {"SuiviMO", "eea591f17efd5009", 31},
    {"SuiviPrev", "5ebc02b9d9084e3a", 27},
    {"TVA", "5746411738730571", 6},
    {"TacheDef", "89450703448db698", 10},
    {"sqlite_sequence", "7721ae68566aa0bf", 3},
};

TEST_F(EmpreintesTest, WindowsToVantorel) {
    const int r = Convertit("windows", "vantorel", fichiers::Joint(exemples, "TolWin/Soc01"),
                            fichiers::Joint(exemples, "DonneesVantorel"), "Essai");
    // Exit codes 0 and 3 both lead on to the comparison. Any other stops the test here and shows
    // the program's output, which says more than a list of missing tables would.
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    // The company name given to the run is the folder the result lands in. The file is called .mdb
    // but is read as an SQLite database.
    Compare(fichiers::Joint(exemples, "DonneesVantorel/Essai/Vantor.mdb"), kWindowsVantorel);
}

TEST_F(EmpreintesTest, WindowsToKso) {
    const int r = Convertit("windows", "kso", fichiers::Joint(exemples, "TolWin/Soc01"),
                            fichiers::Joint(exemples, "DonneesKso"), "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    Compare(fichiers::Joint(exemples, "DonneesKso/Essai/Gorve.mdb"), kWindowsKso);
}

// Same destination path and file name as the previous road; only the origin and the recorded list
// differ.
TEST_F(EmpreintesTest, VantorelToKso) {
    const int r = Convertit("vantorel", "kso", fichiers::Joint(exemples, "Vantorel"),
                            fichiers::Joint(exemples, "DonneesKso"), "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    Compare(fichiers::Joint(exemples, "DonneesKso/Essai/Gorve.mdb"), kVantorelKso);
}

}  // namespace
}  // namespace convtol::test

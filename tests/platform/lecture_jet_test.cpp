// Native Jet files copied into the engine: every row of every shared fixture reads back as
// mdb-export prints it, the layout carries over, and damaged files give a clear error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/dates.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/jet/lecture_jet.h"
#include "platform/texte.h"

using namespace convtol;
using namespace convtol::jet;

namespace {

// Copies Jet fixtures into the engine and compares the result with an independent reading by the
// mdb-export command. Both sides go through the same pipeline: each value is reduced to canonical
// text, each row to one string, and the rows are sorted before they are compared. Other tests
// patch fixture bytes to provoke errors, or watch the separate process that does the reading. The
// memory limit and the stop test are settings that outlive a call, so a guard object resets them.
// Each test skips itself when the fixture directory is absent.
std::string Fixtures() { return std::string(CONVTOL_FIXTURES_DIR) + "/jet/"; }

// Owns a temporary directory and deletes the whole tree when it goes out of scope, even after a
// failed ASSERT. Pass it by reference: the destructor of a copy would delete the directory while
// the original still uses it.
struct Dossier {
    std::string chemin = fichiers::CreeDossierTemporaire(::testing::TempDir(), "jetl");
    ~Dossier() { fichiers::SupprimeArbre(chemin); }
    std::string Fichier(const std::string& nom) const { return fichiers::Joint(chemin, nom); }
};

// What a command prints (the fixture paths hold no shell characters).
std::string Sortie(const std::string& commande) {
    // Stays empty both when the command cannot be started and when it prints nothing; the exit
    // status is dropped. A failing mdb-export therefore shows up in the callers as missing rows.
    std::string r;
    FILE* p = ::popen(commande.c_str(), "r");
    if (!p) return r;
    char tampon[65536];
    std::size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) r.append(tampon, n);
    ::pclose(p);
    return r;
}

// Keeps empty pieces, so "a<#L#>b<#L#>" cut at "<#L#>" gives "a", "b" and "", and an empty text
// gives one empty piece. The separator must not be empty, or the search would never advance.
std::vector<std::string> Decoupe(const std::string& s, const std::string& sep) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (;;) {
        const auto fin = s.find(sep, debut);
        if (fin == std::string::npos) {
            r.push_back(s.substr(debut));
            return r;
        }
        r.push_back(s.substr(debut, fin - debut));
        debut = fin + sep.size();
    }
}

// Separators no fixture text holds (one of them holds every character from 1 to 255).
const std::string Colonne = "<#C#>", Ligne = "<#L#>", MarqueNull = "<#N#>";

// The shell prints the command's path when it finds it and nothing otherwise, so looking for the
// name in the output is enough.
bool MdbToolsPresents() { return Sortie("command -v mdb-export 2>/dev/null").find("mdb-export") != std::string::npos; }

std::string Hex(std::string_view s) {
    static constexpr char H[] = "0123456789abcdef";
    std::string r;
    // The bytes are taken as unsigned because a negative char would index before the table. For
    // 0xe9 the two halves are 14 and 9, giving "e9".
    for (unsigned char c : s) {
        r += H[c >> 4];
        r += H[c & 15];
    }
    return r;
}

// Rounds to significant digits, not decimals, so that two routes to the same number print alike. A
// Single 0.1 widened to double is 0.10000000149..., and with 6 digits it prints as "0.1".
std::string Nombre(double x, int chiffres) {
    char t[64];
    std::snprintf(t, sizeof t, "%.*g", chiffres, x);
    return t;
}

// Both sides write a null this way, which keeps it distinct from an empty string.
constexpr const char* Nul = "<Null>";

// One value in a form both sides can be compared in: mdb-export's text, or the engine's value.
std::string CanonExport(int type, const std::string& t) {
    // Must come before the switch: the marker is not a number, and strtod would turn it into 0.
    if (t == MarqueNull) return Nul;
    switch (type) {
        case dbBoolean: return t == "0" ? "0" : "1";
        case dbCurrency: return Nombre(std::strtod(t.c_str(), nullptr), 15);
        case dbSingle: return Nombre(std::strtod(t.c_str(), nullptr), 6);
        case dbDouble: return Nombre(std::strtod(t.c_str(), nullptr), 12);
        case dbBinary:
        // Hex digits are compared in lower case, the case Hex produces for the engine's bytes.
        case dbLongBinary: return texte::LCase(t);
        default: return t;
    }
}

// The counterpart of CanonExport: for a given type both must use the same number of digits and the
// same spelling. A type added to one switch usually needs its case in the other.
std::string CanonMoteur(int type, const Valeur& v) {
    if (v.EstNull()) return Nul;
    switch (type) {
        case dbBoolean: return v.Vrai() ? "1" : "0";
        case dbByte:
        case dbInteger:
        // The cast to an integer type keeps to_string from printing decimals: 7 must come out as
        // "7", not "7.000000".
        case dbLong: return std::to_string(static_cast<long long>(v.BrutNombre()));
        case dbCurrency: return Nombre(v.BrutNombre(), 15);
        case dbSingle: return Nombre(v.BrutNombre(), 6);
        case dbDouble: return Nombre(v.BrutNombre(), 12);
        // This text is compared as it stands with the output of the -D and -T formats passed to
        // mdb-export, so the two layouts have to stay identical.
        case dbDate: return dates::VersStockage(v.BrutNombre());
        case dbBinary:
        case dbLongBinary: return Hex(v.BrutTexte());
        default: return v.BrutTexte();
    }
}

// The rows of a table as sorted lines of canonical values (the engine may walk them in another
// order than the file's).
std::vector<std::string> LignesExport(const std::string& fichier, const std::string& table, const TableDef& def) {
    // -H drops the header line, which would otherwise count as a row, and -Q drops the quotes
    // around texts. The custom separators let a value hold commas, quotes or line breaks without
    // being cut.
    const std::string texte =
        Sortie("mdb-export -H -Q -d '" + Colonne + "' -R '" + Ligne + "' -0 '" + MarqueNull +
               "' -b hex -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' '" + fichier + "' '" + table + "'");
    std::vector<std::string> r;
    for (const auto& ligne : Decoupe(texte, Ligne)) {
        // The separator that ends the last row leaves an empty piece behind it, which is not a
        // row.
        if (ligne.empty()) continue;
        const auto valeurs = Decoupe(ligne, Colonne);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. The loop below therefore also stops at the shorter of the two lists.
        EXPECT_EQ(valeurs.size(), def.Fields.size()) << table;
        std::string l;
        for (std::size_t i = 0; i < valeurs.size() && i < def.Fields.size(); ++i)
            l += CanonExport(def.Fields[i].Type, valeurs[i]) + "\x1f";
        r.push_back(l);
    }
    // Sorting comes after the conversion, so both lists are ordered by the same canonical text.
    // Duplicate rows are kept and must appear equally often on each side.
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<std::string> LignesMoteur(Database& base, const TableDef& def) {
    std::vector<std::string> r;
    auto rs = base.OpenRecordset(def.Name, dbOpenTable);
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string l;
        for (std::size_t i = 0; i < def.Fields.size(); ++i)
            l += CanonMoteur(def.Fields[i].Type, rs->Get(static_cast<int>(i))) + "\x1f";
        r.push_back(l);
    }
    rs->Close();
    std::sort(r.begin(), r.end());
    return r;
}

// Returns 0 when f raises nothing. An exception of another type than Erreur passes through to the
// caller.
int Numero(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erreur& e) {
        return e.Numero();
    }
    return 0;
}

}  // namespace

TEST(LectureJet, EveryFixtureCopiesRowForRowAsMdbExportPrintsIt) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    // Missing fixtures skip the test, but a missing mdb-export fails it: without the tool there
    // would be nothing to compare with.
    ASSERT_TRUE(MdbToolsPresents()) << "mdb-export is installed with the project's dependencies";
    struct Cas {
        const char* fichier;
        const char* version;
        int tables;
    };
    const Cas cas[] = {
        {"empty-jet4.mdb", "Jet 4", 0},   {"sample-jet3.mdb", "Jet 3", 4},   {"types-jet4.mdb", "Jet 4", 4},
        {"unicode-jet4.mdb", "Jet 4", 1}, {"overflow-jet4.mdb", "Jet 4", 1}, {"indexes-jet4.mdb", "Jet 4", 3},
        {"numeric-jet4.mdb", "Jet 4", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const std::string source = Fixtures() + c.fichier;
        // Taken before the copy and compared after it, to show that reading leaves every byte of
        // the source in place.
        const auto avant = fichiers::Somme(source);
        Dossier d;
        const auto bilan = CopieJet(source, d.Fichier("copie.mdb"));
        EXPECT_EQ(bilan.version, c.version);
        EXPECT_EQ(bilan.tables, c.tables);
        EXPECT_EQ(fichiers::Somme(source), avant) << "the Jet file is only read";

        auto base = DefaultWorkspace().OpenDatabase(d.Fichier("copie.mdb"), false, true);
        auto defs = base->GetTableDefs();
        // The engine's own system tables are left out, as the expected counts cover user tables
        // only.
        std::vector<TableDef> utilisateur;
        for (int i = 0; i < defs.Count(); ++i)
            if (!defs.Item(i).Systeme) utilisateur.push_back(defs.Item(i));
        EXPECT_EQ(static_cast<int>(utilisateur.size()), c.tables);
        long long lignes = 0;
        for (const auto& def : utilisateur) {
            SCOPED_TRACE(def.Name);
            const auto attendues = LignesExport(source, def.Name, def);
            const auto lues = LignesMoteur(*base, def);
            lignes += static_cast<long long>(lues.size());
            EXPECT_EQ(lues.size(), attendues.size());
            // Bounded by both sizes, because a count mismatch above is only an EXPECT and the test
            // goes on.
            for (std::size_t i = 0; i < lues.size() && i < attendues.size(); ++i) EXPECT_EQ(lues[i], attendues[i]);
        }
        EXPECT_EQ(lignes, bilan.lignes);
        base->Close();
    }
}

TEST(LectureJet, TheLayoutCarriesOver) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    Dossier d;
    CopieJet(Fixtures() + "sample-jet3.mdb", d.Fichier("s.mdb"));
    CopieJet(Fixtures() + "indexes-jet4.mdb", d.Fichier("i.mdb"));
    CopieJet(Fixtures() + "numeric-jet4.mdb", d.Fichier("n.mdb"));
    auto s = DefaultWorkspace().OpenDatabase(d.Fichier("s.mdb"), false, true);
    // Table1 of the Jet 3 sample: A, B texts, C byte, D integer, E long, F double, G date,
    // H currency, I boolean.
    const TableDef& t1 = s->GetTableDefs().Item("Table1");
    const std::vector<std::pair<const char*, int>> types = {{"A", dbText},     {"B", dbText},   {"C", dbByte},
                                                            {"D", dbInteger},  {"E", dbLong},   {"F", dbDouble},
                                                            {"G", dbDate},     {"H", dbCurrency}, {"I", dbBoolean}};
    // Has to be an ASSERT: the loop indexes Fields by the positions of the expected list.
    ASSERT_EQ(t1.Fields.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(t1.Fields[i].Name, types[i].first);
        EXPECT_EQ(t1.Fields[i].Type, types[i].second) << types[i].first;
    }
    s->Close();

    auto n = DefaultWorkspace().OpenDatabase(d.Fichier("n.mdb"), false, true);
    bool decimal = false;
    for (const auto& f : n->GetTableDefs().Item("test").Fields) decimal = decimal || f.Type == dbDecimal;
    EXPECT_TRUE(decimal) << "the Numeric field keeps a type of its own";
    n->Close();

    auto x = DefaultWorkspace().OpenDatabase(d.Fichier("i.mdb"), false, true);
    for (const char* table : {"Table1", "Table2", "Table3"}) {
        const TableDef& t = x->GetTableDefs().Item(table);
        // Points into t.Indexes, and stays null if no index is marked primary; the ASSERT below
        // stops the test before it is dereferenced.
        const Index* primaire = nullptr;
        for (const auto& i : t.Indexes)
            if (i.Primary) primaire = &i;
        ASSERT_NE(primaire, nullptr) << table;
        EXPECT_TRUE(primaire->Unique);
        EXPECT_EQ(primaire->NomsChamps(), std::vector<std::string>{"id"}) << table;
    }
    x->Close();
}

TEST(LectureJet, DamagedAndForeignFilesGiveAMessageNamingTheFile) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    Dossier d;
    std::string sain;
    {
        std::ifstream f(Fixtures() + "types-jet4.mdb", std::ios::binary);
        sain.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    auto Ecrit = [&](const std::string& nom, const std::string& contenu) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before its path is returned.
        std::ofstream(d.Fichier(nom), std::ios::binary) << contenu;
        return d.Fichier(nom);
    };
    // The genuine first 4096 bytes are kept so that the damage starts only after the header. The
    // filler comes from a formula and is the same on every run: at i = 4096 it gives 9, and its
    // values stay between 0 and 250.
    std::string hasard = sain.substr(0, 4096);
    for (std::size_t i = 4096; i < 64 * 4096; ++i) hasard += static_cast<char>((i * 7919 + 13) % 251);
    std::string ace = sain;
    // Overwrites exactly 15 bytes from offset 4 and leaves the rest alone, so only the format name
    // differs from the healthy file.
    std::copy_n("Standard ACE DB", 15, ace.begin() + 4);
    struct Cas {
        const char* nom;
        std::string contenu;
        int numero;
    };
    // The truncated case keeps 3 * 4096 + 100 = 12388 bytes: three whole pages and the beginning
    // of a fourth. The header case keeps only 32 bytes.
    const Cas cas[] = {
        {"tronque.mdb", sain.substr(0, 3 * 4096 + 100), err::BaseEndommagee},
        {"hasard.mdb", hasard, err::BaseEndommagee},
        {"entete.mdb", sain.substr(0, 0x20), err::BaseEndommagee},
        {"ace.accdb", ace, err::FichierJetNatif},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = Ecrit(c.nom, c.contenu);
        const std::string copie = d.Fichier(std::string("copie-") + c.nom);
        try {
            CopieJet(chemin, copie);
            ADD_FAILURE() << "a damaged file was copied";
        } catch (const Erreur& e) {
            EXPECT_EQ(e.Numero(), c.numero) << e.Description();
            EXPECT_NE(e.Description().find(chemin), std::string::npos) << e.Description();
        }
        EXPECT_FALSE(fichiers::Existe(copie)) << "no partial copy is left";
        // The inventory must refuse the file with the same number as the copy does.
        EXPECT_EQ(Numero([&] { InventorieJet(chemin); }), c.numero);
    }
}

TEST(LectureJet, InventoryCountsTheRowsOfEveryTable) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    const auto inv = InventorieJet(Fixtures() + "sample-jet3.mdb");
    EXPECT_EQ(inv.version, "Jet 3");
    ASSERT_EQ(inv.tables.size(), 4u);
    EXPECT_EQ(inv.tables[0].nom, "Table1");
    EXPECT_EQ(inv.tables[0].lignes, 2);
    EXPECT_EQ(inv.tables[0].champs.front(), "A");
    EXPECT_EQ(inv.tables[0].champs.size(), 9u);
    EXPECT_EQ(VersionJetNative(Fixtures() + "types-jet4.mdb"), "Jet 4");
}

// ---- The reading child: memory limit, stop request, parent's death, its outputs. ----

namespace {

// types-jet4.mdb with one long value of the catalogue turned into a chain whose link points to
// itself: libmdb reads the same page again and again and grows its buffer without end.
std::string FichierSansFin(const Dossier& d) {
    std::ifstream f(Fixtures() + "types-jet4.mdb", std::ios::binary);
    std::string octets(std::istreambuf_iterator<char>(f), {});
    // The last byte patched below is at 92964 + 3 = 92967, so a shorter file cannot be changed.
    // The empty path returned tells the caller so.
    if (octets.size() < 92968) return {};
    // The offsets belong to this exact fixture and must be worked out again if it is replaced. The
    // link's position, 92964, is 22 * 4096 + 2852, hence inside page 22, the page it names.
    octets[59537] = 0x00;  // the value's header: a chain of pages instead of one page
    const unsigned char lien[4] = {31, 22, 0, 0};  // page 22, row 31: the row itself
    std::copy(lien, lien + 4, octets.begin() + 92964);
    const std::string chemin = d.Fichier("boucle.mdb");
    std::ofstream(chemin, std::ios::binary) << octets;
    return chemin;
}

// Resets both reading settings on every way out of a test, a failed ASSERT included. Otherwise the
// next test would inherit a small limit, or a stop test that refers to a dead local variable.
struct LimiteEssai {
    explicit LimiteEssai(std::size_t octets) { DefinitLimiteMemoireLecture(octets); }
    ~LimiteEssai() {
        DefinitLimiteMemoireLecture(0);
        DefinitArretLecture(nullptr);
    }
};

TEST(LectureJetEnfant, AFileThatGrowsWithoutEndStopsAtTheChildsMemoryLimit) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    Dossier d;
    const std::string boucle = FichierSansFin(d);
    ASSERT_FALSE(boucle.empty());
    // 96 << 20 is 100663296 bytes, the "96 Mo" expected in the message below; change the two
    // together.
    LimiteEssai limite(96u << 20);
    for (bool copie : {true, false}) {
        SCOPED_TRACE(copie ? "copy" : "inventory");
        try {
            if (copie) CopieJet(boucle, d.Fichier("copie.mdb"));
            else InventorieJet(boucle);
            ADD_FAILURE() << "the looping file was read";
        } catch (const Erreur& e) {
            EXPECT_EQ(e.Numero(), err::BaseEndommagee);
            EXPECT_NE(e.Description().find("Le fichier Jet " + boucle + " est endommagé : sa lecture demande plus de 96 Mo"),
                      std::string::npos)
                << e.Description();
            // Said once, not framed again by the engine's own "damaged database" text.
            EXPECT_EQ(e.Description().find("La base de données"), std::string::npos) << e.Description();
        }
        EXPECT_FALSE(fichiers::Existe(d.Fichier("copie.mdb")));
    }
}

TEST(LectureJetEnfant, AStopRequestEndsTheReadingAtOnce) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    Dossier d;
    const std::string boucle = FichierSansFin(d);
    LimiteEssai limite(0);
    int questions = 0;
    // Answers no three times and yes from the fourth question on, so the stop arrives while the
    // reading is already under way.
    DefinitArretLecture([&] { return ++questions > 3; });
    EXPECT_EQ(Numero([&] { CopieJet(boucle, d.Fichier("copie.mdb")); }), err::OperationAnnulee);
    EXPECT_FALSE(fichiers::Existe(d.Fichier("copie.mdb")));
    // A healthy file read with a stop test that never answers yes reads whole.
    DefinitArretLecture([] { return false; });
    EXPECT_EQ(InventorieJet(Fixtures() + "sample-jet3.mdb").tables.size(), 4u);
}

// The pids whose parent is `parent`.
std::vector<pid_t> Enfants(pid_t parent) {
    std::vector<pid_t> r;
    for (const auto& nom : fichiers::Liste("/proc", "*", true)) {
        std::ifstream stat("/proc/" + nom + "/stat");
        std::string ligne;
        if (!std::getline(stat, ligne)) continue;
        // The process name stands in parentheses and may itself hold spaces or parentheses, so the
        // fields are counted from the last one. In "812 (a) b) S 640" what follows is " S 640":
        // state S, parent 640.
        const auto fin = ligne.rfind(')');
        if (fin == std::string::npos) continue;
        char etat = 0;
        int ppid = 0;
        if (std::sscanf(ligne.c_str() + fin + 1, " %c %d", &etat, &ppid) == 2 && ppid == parent)
            r.push_back(static_cast<pid_t>(std::atoi(nom.c_str())));
    }
    return r;
}

// A killed process keeps its /proc entry as a zombie, state Z, until it is reaped. It counts as
// dead here, or the wait for its end could fail though it no longer runs.
bool Vivant(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ligne;
    if (!std::getline(stat, ligne)) return false;
    const auto fin = ligne.rfind(')');
    return fin != std::string::npos && ligne.find_first_not_of(' ', fin + 1) != std::string::npos &&
           ligne[ligne.find_first_not_of(' ', fin + 1)] != 'Z';
}

TEST(LectureJetEnfant, TheReadingChildDiesWithItsParent) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    Dossier d;
    const std::string boucle = FichierSansFin(d);
    const pid_t lecteur = ::fork();
    ASSERT_GE(lecteur, 0);
    // This branch is the reader that gets killed; the endless file keeps it busy. It leaves
    // through _exit so that it never runs the rest of the test program or flushes its inherited
    // buffers.
    if (lecteur == 0) {
        try {
            InventorieJet(boucle);
        } catch (...) {
        }
        ::_exit(0);
    }
    std::vector<pid_t> enfants;
    // Polls for up to 100 * 50 ms = 5 s, since the reader needs time to start its own child.
    for (int i = 0; i < 100 && enfants.empty(); ++i) {
        ::usleep(50 * 1000);
        enfants = Enfants(lecteur);
    }
    ASSERT_EQ(enfants.size(), 1u) << "the reader forked its child";
    ::kill(lecteur, SIGKILL);
    ::waitpid(lecteur, nullptr, 0);
    // The reader got SIGKILL, which it cannot catch, so it had no chance to stop its child itself.
    // The child's end may come a little later, hence another wait of up to 5 s.
    bool parti = false;
    for (int i = 0; i < 100 && !parti; ++i) {
        parti = !Vivant(enfants[0]);
        if (!parti) ::usleep(50 * 1000);
    }
    EXPECT_TRUE(parti) << "the child outlived its parent";
    if (!parti) ::kill(enfants[0], SIGKILL);
}

}  // namespace

namespace {

// What the process writes on its standard output and error while f runs.
std::string SortiesPendant(const std::function<void()>& f) {
    // Empties the buffers first; text still waiting there would otherwise land in the capture
    // file.
    std::fflush(nullptr);
    char modele[] = "/tmp/jetsortieXXXXXX";
    const int fichier = ::mkstemp(modele);
    // Works on descriptors 1 and 2 rather than on the C++ streams, so that output from C libraries
    // and from forked children is caught too. The duplicates serve to restore both afterwards, a
    // step that is skipped if f throws.
    const int sortie = ::dup(1), erreur = ::dup(2);
    ::dup2(fichier, 1);
    ::dup2(fichier, 2);
    f();
    // Pushes out what f left buffered while the descriptors still lead to the file.
    std::fflush(nullptr);
    ::dup2(sortie, 1);
    ::dup2(erreur, 2);
    ::close(sortie);
    ::close(erreur);
    ::close(fichier);
    std::ifstream in(modele, std::ios::binary);
    std::string r(std::istreambuf_iterator<char>(in), {});
    ::unlink(modele);
    return r;
}

TEST(LectureJetEnfant, LibmdbsOwnComplaintsNeverReachOurOutputs) {
    if (!fichiers::Existe(Fixtures())) GTEST_SKIP() << "no shared Jet fixtures at " << Fixtures();
    Dossier d;
    // Table1's data page claims another table: libmdb warns about it on its outputs and reads
    // no row of the two the table announces.
    std::ifstream f(Fixtures() + "types-jet4.mdb", std::ios::binary);
    std::string octets(std::istreambuf_iterator<char>(f), {});
    const unsigned char autre[4] = {0xff, 0xff, 0xff, 0x00};
    // Writes at 27 * 4096 + 4 = 110596, four bytes into page 27. Like the other patched offsets,
    // it holds for this fixture only.
    std::copy(autre, autre + 4, octets.begin() + 27 * 4096 + 4);
    const std::string chemin = d.Fichier("page.mdb");
    std::ofstream(chemin, std::ios::binary) << octets;
    int numero = 0;
    // Numero catches the expected Erreur inside the capture, so the descriptors are restored. The
    // checks come afterwards, which keeps their own messages out of the captured text.
    const std::string ecrit = SortiesPendant([&] { numero = Numero([&] { InventorieJet(chemin); }); });
    EXPECT_EQ(numero, err::BaseEndommagee);
    EXPECT_EQ(ecrit, "");
}

}  // namespace

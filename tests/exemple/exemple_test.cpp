// `convtol exemple`: the demo set is complete, deterministic for a seed, fills every table the
// conversions read, and keeps the packed line images and métré texts byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exemple.h"
#include "convert_dos/dbf.h"
#include "convert_dos/disposition.h"
#include "exemple/exemple_ecriture.h"
#include "exemple/exemple_societe.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "platform/texte.h"

namespace {

using namespace convtol;

// Runs the command inside the test process and returns its exit status. The two streams are
// joined, so a test can look for a message without knowing which one carried it.
int Lance(const std::vector<std::string>& arguments, std::string* sortie = nullptr) {
    std::ostringstream out, err;
    int statut = cli::Exemple(arguments, out, err);
    if (sortie) *sortie = out.str() + err.str();
    return statut;
}

std::string Lit(const std::string& chemin) {
    std::ifstream in(fichiers::Natif(chemin), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using Base = std::shared_ptr<jet::Database>;

Base Ouvre(const std::string& chemin) { return jet::DefaultWorkspace().OpenDatabase(chemin, false, true); }

// Every value of every user table, in table order: what "the same company" means.
std::string Contenu(jet::Database& base) {
    // Table names are sorted, so the order in which the database lists them doesn't matter.
    // Records stay in the order they are read, so a different record order counts as a difference.
    std::string r;
    auto defs = base.GetTableDefs();
    std::vector<std::string> tables;
    for (int i = 0; i < defs.Count(); ++i)
        if (!defs.Item(i).Systeme) tables.push_back(defs.Item(i).Name);
    std::sort(tables.begin(), tables.end());
    for (const auto& t : tables) {
        r += "[" + t + "]\n";
        auto rs = base.OpenRecordset(t, jet::dbOpenTable);
        for (; !rs->Eof(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i) r += Decrit(rs->Get(i)) + "|";
            r += "\n";
        }
        rs->Close();
    }
    return r;
}

// The contents of every database of a demo folder, by path relative to the folder.
std::map<std::string, std::string> Contenus(const std::string& dossier) {
    std::map<std::string, std::string> r;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dossier)) {
        std::string ext = texte::LCase(e.path().extension().string());
        // The extension is compared in lower case because the demo holds both .mdb and .Mdb files.
        if (ext != ".mdb") continue;
        auto base = Ouvre(e.path().string());
        r[std::filesystem::relative(e.path(), dossier).string()] = Contenu(*base);
        base->Close();
    }
    return r;
}

long Compte(jet::Database& base, const std::string& table) {
    auto rs = base.OpenRecordset(table, jet::dbOpenSnapshot);
    long n = 0;
    for (; !rs->Eof(); rs->MoveNext()) ++n;
    rs->Close();
    return n;
}

// The demo is generated once for the whole suite and shared through static members, so no test may
// change it. Tests that need another company write it beside demo, under racine.
class Exemple : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        racine = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-exemple-");
        demo = fichiers::Joint(racine, "demo");
        std::string sortie;
        // The seed is fixed so that a later test can generate the same company again.
        ASSERT_EQ(Lance({demo, "--graine", "7"}, &sortie), 0) << sortie;
        message = sortie;
    }
    static void TearDownTestSuite() { fichiers::SupprimeArbre(racine); }
    static std::string racine, demo, message;
};
std::string Exemple::racine, Exemple::demo, Exemple::message;

TEST_F(Exemple, WritesTheFoldersOfBothOriginsAndOfTheThreeDestinations) {
    for (const char* f : {"TolDos/DEFSTE01.DAT", "TolDos/CLIENT.DBF", "TolWin/Tolbr.ini", "TolWin/Soc01/tolbr01.mdb", "TolWin/Soc01/Ste01.dat",
                          "TolWin/Soc01/PrmEdt01.Mdb", "Vantorel/Vantor.mdb", "Vantorel/Ste.dat",
                          "Vantorel/PrmEdt.Mdb", "Vantorel/Date.Mdb", "DonneesTolWin/Tolbr.ini",
                          "DonneesVantorel/Vantor.dat", "DonneesKso/Gorve.dat", "LISEZMOI.txt",
                          // what the F4 search of the destination field looks for in a data folder
                          "DonneesTolWin/tolbr.mdb", "DonneesVantorel/Vantor.mdb", "DonneesKso/Gorve.mdb"})
        EXPECT_TRUE(fichiers::EstFichier(fichiers::Joint(demo, f))) << f;
    EXPECT_EQ(fichiers::Liste(demo, ".exemple-*", true).size(), 0u);  // the scratch folder is gone
    EXPECT_EQ(Lit(fichiers::Joint(demo, "DonneesVantorel/Vantor.dat")), "Gorvelle Vantorel\r\nVersion : 1.4.00\r\n");
    EXPECT_EQ(Lit(fichiers::Joint(demo, "DonneesKso/Gorve.dat")), "Gorvelle KSO\r\nVersion : 1.0.00\r\n");
    // Company files: the company's name in the ANSI code page, then the version line.
    std::string ste = Lit(fichiers::Joint(demo, "Vantorel/Ste.dat"));
    EXPECT_EQ(texte::DepuisAnsi(ste.substr(0, ste.find('\r'))), "Bâtiments Le Gall et Fils (Vantorel)");
    EXPECT_NE(ste.find("\r\nVersion : 1.4.00\r\n"), std::string::npos);
    EXPECT_NE(Lit(fichiers::Joint(demo, "TolWin/Soc01/Ste01.dat")).find("\r\nVersion : 1.5.00\r\n"), std::string::npos);
    EXPECT_NE(Lit(fichiers::Joint(demo, "LISEZMOI.txt")).find(fichiers::Joint(demo, "TolWin/Soc01")), std::string::npos);
    EXPECT_NE(Lit(fichiers::Joint(demo, "LISEZMOI.txt")).find(fichiers::Joint(demo, "TolDos")), std::string::npos);
    EXPECT_NE(message.find("enregistrements"), std::string::npos);
    EXPECT_NE(message.find(" Mo"), std::string::npos);
}

// Every table the Windows-to-Vantorel routines read, and every one the KSO copies read, has records.
TEST_F(Exemple, FillsEveryTableOfBothOrigins) {
    struct Base_ {
        const char *edition, *fichier, *chemin;
    };
    for (auto b : {Base_{schema::TolbraneWindows, "tolbr.MDB", "TolWin/Soc01/tolbr01.mdb"},
                   Base_{schema::TolbraneWindows, "PRMEDT.MDB", "TolWin/Soc01/PrmEdt01.Mdb"},
                   Base_{schema::GorvelleVantorel, "Vantor.mdb", "Vantorel/Vantor.mdb"},
                   Base_{schema::GorvelleVantorel, "Date.Mdb", "Vantorel/Date.Mdb"}}) {
        auto base = Ouvre(fichiers::Joint(demo, b.chemin));
        for (const auto& t : schema::Integree(b.edition).LeFichier(b.fichier).tables) {
            // Existe(14000) includes the tables the converter makes, so those must have records
            // too. The rfind from position 0 is a test for the Tmp_ prefix, whose tables are
            // exempt.
            if (!t.Existe(14000) || t.nom.rfind("Tmp_", 0) == 0) continue;
            EXPECT_GT(Compte(*base, t.nom), 0) << b.chemin << " " << t.nom;
        }
        base->Close();
    }
}

TEST_F(Exemple, TheSameSeedGivesTheSameCompanyAndAnotherSeedAnother) {
    const std::string encore = fichiers::Joint(racine, "encore");
    const std::string autre = fichiers::Joint(racine, "autre");
    ASSERT_EQ(Lance({encore, "--graine", "7", "--taille", "petite"}), 0);
    ASSERT_EQ(Lance({autre, "--graine", "8"}), 0);
    auto premier = Contenus(demo);
    ASSERT_EQ(premier.size(), 8u);  // the two companies' five, one per destination data folder
    EXPECT_EQ(Contenus(encore), premier);
    for (const auto& f : fichiers::Liste(fichiers::Joint(demo, "TolDos")))
        EXPECT_EQ(Lit(fichiers::Joint(encore, "TolDos/" + f)), Lit(fichiers::Joint(demo, "TolDos/" + f))) << f;
    auto different = Contenus(autre);
    EXPECT_NE(different.at("TolWin/Soc01/tolbr01.mdb"), premier.at("TolWin/Soc01/tolbr01.mdb"));
    EXPECT_NE(Lit(fichiers::Joint(autre, "TolDos/DEVLIG.DBF")), Lit(fichiers::Joint(demo, "TolDos/DEVLIG.DBF")));
    EXPECT_NE(different.at("Vantorel/Vantor.mdb"), premier.at("Vantorel/Vantor.mdb"));
}

// The DOS company: every file of the layout the external converter reads, each with records, its
// fields as the layout declares them.
TEST_F(Exemple, TheDosCompanyHasEveryFileOfTheLayout) {
    for (const auto& t : dos::TablesDos()) {
        SCOPED_TRACE(t.ecrit);
        dos::LecteurDbf f(fichiers::Joint(demo, std::string("TolDos/") + t.ecrit));
        EXPECT_GT(f.NbEnregistrements(), 0);
        ASSERT_EQ(f.Champs().size(), t.champs.size());
        for (std::size_t i = 0; i < t.champs.size(); ++i) EXPECT_EQ(f.Champs()[i].nom, t.champs[i].dos);
    }
}

// A folder that already holds a demo is left as it is; bad arguments are usage errors.
TEST_F(Exemple, RefusesToWriteOverAnExistingDemoAndBadArguments) {
    // Taken before the refused run, so that the comparison after it proves the demo was left
    // untouched.
    auto avant = Contenus(demo);
    std::string sortie;
    EXPECT_EQ(Lance({demo}, &sortie), 1);
    EXPECT_NE(sortie.find("existe déjà"), std::string::npos) << sortie;
    EXPECT_EQ(Contenus(demo), avant);
    // Status 2 is a usage error, distinct from the 1 given for an existing demo: no folder, an
    // unknown size, a seed that isn't a number, an option without its value, and two folders.
    EXPECT_EQ(Lance({}), 2);
    EXPECT_EQ(Lance({demo, "--taille", "moyenne"}), 2);
    EXPECT_EQ(Lance({demo, "--graine", "x1"}), 2);
    EXPECT_EQ(Lance({demo, "--graine"}), 2);
    EXPECT_EQ(Lance({demo, demo}), 2);
}

// The packed line images: 288 bytes each (a short one and one beyond 65536 on purpose), stored as
// the text of their bytes read in Windows-1252, so that reading the text back gives the bytes.
TEST_F(Exemple, LineImagesKeepTheirBytes) {
    auto base = Ouvre(fichiers::Joint(demo, "TolWin/Soc01/tolbr01.mdb"));
    std::map<std::size_t, int> longueurs;
    std::set<char> types;
    bool horsAscii = false;
    for (const char* table : {"DevLig", "FacLig"}) {
        auto rs = base->OpenRecordset(table, jet::dbOpenTable);
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string texte = rs->Get("Datalig").Texte();
            std::string octets = texte::VersAnsi(texte);
            ASSERT_EQ(texte::DepuisAnsi(octets), texte);
            // One character for each byte, so an offset in the image is the same as a position in
            // the text.
            ASSERT_EQ(texte::Len(texte), octets.size());
            ++longueurs[octets.size()];
            // The quantity occupies bytes 124 to 131, so a shorter image can't be read that far;
            // its length has already been counted.
            if (octets.size() < 132) continue;
            types.insert(octets[4]);
            double qte;
            // Copied out with memcpy because the bytes of a string aren't a double object and may
            // not be aligned for one.
            std::memcpy(&qte, octets.data() + 124, 8);
            EXPECT_TRUE(std::isfinite(qte));
            for (unsigned char c : octets) horsAscii = horsAscii || c >= 0x80;
        }
        rs->Close();
    }
    base->Close();
    EXPECT_GT(longueurs[288], 100);
    EXPECT_EQ(longueurs[140], 1);
    EXPECT_EQ(longueurs[70000], 1);
    // Only the three lengths checked above may occur; any other would add a fourth key.
    EXPECT_EQ(longueurs.size(), 3u);
    for (char t : {' ', 'F', 'M', 'a', 'T', 't', 'O', 'o', 'D', 'd', 's'}) EXPECT_TRUE(types.count(t)) << "'" << t << "'";
    EXPECT_TRUE(horsAscii);
}

TEST_F(Exemple, MetreTextsKeepTheirSectionSeparatorsAndLineEnds) {
    auto base = Ouvre(fichiers::Joint(demo, "TolWin/Soc01/tolbr01.mdb"));
    // Each flag needs a single record in any of the three tables, so this shows that the demo
    // covers the case, not that each text has it.
    bool nul = false, crlf = false, lfcr = false;
    for (const char* table : {"Métré Devis", "Métré Facture", "Métré Type"}) {
        auto rs = base->OpenRecordset(table, jet::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string t = rs->Get("Lignes").Texte();
            // std::string keeps its length, so a NUL is found like any other character and doesn't
            // end the text.
            nul = nul || t.find('\0') != std::string::npos;
            crlf = crlf || t.find("\r\n") != std::string::npos;
            lfcr = lfcr || t.find("\n\r") != std::string::npos;
        }
        rs->Close();
    }
    base->Close();
    EXPECT_TRUE(nul);
    EXPECT_TRUE(crlf);
    EXPECT_TRUE(lfcr);
}

// The Vantorel company carries fields its user added, marked as such, twelve on the suppliers.
TEST_F(Exemple, TheVantorelCompanyHasSupplementaryFields) {
    auto base = Ouvre(fichiers::Joint(demo, "Vantorel/Vantor.mdb"));
    const jet::TableDef& fournisseur = base->GetTableDefs().Item("Fournisseur");
    int supplements = 0;
    for (const auto& c : fournisseur.Fields) {
        // Fields without the Supplement property belong to the standard layout and aren't counted.
        if (!c.Properties.Contient("Supplement")) continue;
        ++supplements;
        EXPECT_TRUE(c.Properties.Item("Supplement").Value.Vrai());
        for (const char* p : {"NomClair", "QEZFormat", "FormatSaisie"}) EXPECT_TRUE(c.Properties.Contient(p)) << c.Name;
    }
    EXPECT_EQ(supplements, 12);
    EXPECT_TRUE(base->GetTableDefs().Item("Client").Champ("Parrainage").Properties.Contient("Supplement"));
    base->Close();
}

// Any byte, NUL and the five the code page leaves undefined included, survives the trip through a
// Memo field of the engine.
TEST(ImageLigne, EveryByteRoundTripsThroughTheEngine) {
    const std::string dossier =
        fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-octets-");
    std::string octets;
    for (int i = 0; i < 256; ++i) octets += static_cast<char>(i);
    octets += octets;
    const std::string chemin = fichiers::Joint(dossier, "tolbr01.mdb");
    schema::CreeBase(schema::TolbraneWindows, "tolbr.MDB", chemin);
    {
        auto base = jet::DefaultWorkspace().OpenDatabase(chemin);
        auto rs = base->OpenRecordset("DevLig", jet::dbOpenTable);
        rs->AddNew();
        rs->Set("Code", Valeur(1));
        rs->Set("NumLig", Valeur(0));
        rs->Set("Datalig", Valeur(exemple::TexteImage(octets)));
        rs->Update();
        rs->Close();
        base->Close();
    }
    auto base = Ouvre(chemin);
    auto rs = base->OpenRecordset("DevLig", jet::dbOpenTable);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(texte::VersAnsi(rs->Get("Datalig").Texte()), octets);
    rs->Close();
    base->Close();
    fichiers::SupprimeArbre(dossier);
}

// A composition line is its component's key within the ouvrage: the edge-case components added to
// the first ouvrages keep a line of their own even where the large company's long compositions
// (up to 20 lines) already use line 10 (seeds 3 and 7 did, and their company could not be written).
TEST(Societe, EveryCompositionLineKeysOneComponent) {
    for (std::uint64_t graine : {3u, 7u}) {
        const exemple::Societe s(exemple::Taille::Grande, graine);
        for (const auto& o : s.ouvrages) {
            std::set<int> lignes;
            for (const auto& c : o.compo)
                EXPECT_TRUE(lignes.insert(c.ligne).second)
                    << "graine " << graine << ", " << o.code << " ligne " << c.ligne;
        }
    }
}

// The fields of the image at their offsets, numbers little-endian, texts padded with spaces; a
// short image stops early.
TEST(ImageLigne, FieldsSitAtTheirOffsets) {
    exemple::LigneDoc l;
    l.idTranche = "02";
    l.nivOuv = 1;
    l.type = 'O';
    l.code = "OUV00001";
    l.libelle = "Mur en parpaings → œuvre";  // the arrow is outside the code page
    l.drapeaux = "R P";
    l.qte = 25.5;
    l.pvNet = 120.25;
    l.tva = '2';
    l.compte = "706100";
    l.unite = "m2";
    l.metre = 3;
    l.ssTrait = 70000;
    l.temps = 1.5;
    std::string b = exemple::ImageLigne(l);
    ASSERT_EQ(b.size(), 288u);
    auto reel = [&b](std::size_t o) {
        double d;
        std::memcpy(&d, b.data() + o, 8);
        return d;
    };
    EXPECT_EQ(b.substr(0, 2), "02");
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[4], 'O');
    EXPECT_EQ(b.substr(5, 14), "OUV00001      ");
    EXPECT_EQ(b.substr(19, 26), "Mur en parpaings ? \x9c" "uvre  ");
    EXPECT_EQ(b.substr(119, 5), "R P  ");
    EXPECT_EQ(reel(124), 25.5);
    EXPECT_EQ(reel(220), 120.25);
    EXPECT_EQ(b[236], '2');
    EXPECT_EQ(b.substr(237, 11), "706100   m2");
    EXPECT_EQ(b[248], 3);
    EXPECT_EQ(static_cast<unsigned char>(b[252]) | static_cast<unsigned char>(b[253]) << 8 |
                  static_cast<unsigned char>(b[254]) << 16,
              70000);
    EXPECT_EQ(reel(256), 1.5);
    l.longueur = 150;
    EXPECT_EQ(exemple::ImageLigne(l), b.substr(0, 150));
}

}  // namespace

// The template databases: the build's template folders open through the engine and hold every
// table of their schema, the records the conversions expect and nothing else; the Vantorel layout
// of each version differs as its schema marks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "platform/texte.h"

namespace {

using namespace convtol;

// Binary mode keeps the CR LF pairs that the tests compare. A file that can't be opened gives an
// empty string, so a missing file shows up as a failed comparison and not as an exception.
std::string Lit(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// System tables are dropped so that only what the schema put there is compared. Returning a set
// makes the comparison independent of the order in which the database lists its tables.
std::set<std::string> TablesUtilisateur(jet::Database& base) {
    std::set<std::string> noms;
    auto defs = base.GetTableDefs();
    for (int i = 0; i < defs.Count(); ++i)
        if (!defs.Item(i).Systeme) noms.insert(defs.Item(i).Name);
    return noms;
}

// Counts by walking the snapshot to its end, so the figure rests on records actually reached; an
// empty table is at Eof from the start and gives 0.
long Compte(jet::Database& base, const std::string& table) {
    auto rs = base.OpenRecordset(table, jet::dbOpenSnapshot);
    long n = 0;
    for (; !rs->Eof(); rs->MoveNext()) ++n;
    rs->Close();
    return n;
}

// Pairs an edition's name, the key for schema::Integree, with the folder below CONVTOL_APPLI_DIR
// that holds its templates.
struct Dossier {
    const char* edition;
    const char* nom;
};
const Dossier dossiers[] = {
    {schema::TolbraneWindows, "DBTolWin"}, {schema::GorvelleVantorel, "DBVantor"}, {schema::GorvelleKso, "DBKso"}};

// Walks edition, file, then table, and collects in attendues the names that belong in each file.
// The tables are checked one by one first, then the whole set, which catches extra tables as well
// as missing ones.
TEST(Modeles, EachTemplateOfTheProgramFolderOpensWithEveryTableOfItsSchema) {
    for (const auto& d : dossiers) {
        const schema::Edition& e = schema::Integree(d.edition);
        const std::string dossier = fichiers::Joint(CONVTOL_APPLI_DIR, d.nom);
        for (const auto& f : e.fichiers) {
            SCOPED_TRACE(std::string(d.nom) + "/" + f.nom);
            const std::string chemin = fichiers::Joint(dossier, f.nom);
            // An ASSERT, because nothing below makes sense without the file; the table checks are
            // EXPECTs so that one run reports each difference.
            ASSERT_TRUE(fichiers::EstFichier(chemin));
            auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, true);
            std::set<std::string> attendues;
            for (const auto& t : f.tables) {
                // A table outside the template at this version is skipped and left out of
                // attendues, so finding it in the file makes the set comparison below fail.
                if (!t.DansModele(e.version)) continue;
                attendues.insert(t.nom);
                const jet::TableDef& def = base->GetTableDefs().Item(t.nom);
                EXPECT_EQ(def.Fields.size(), t.Definition(e.version).Fields.size()) << t.nom;
                EXPECT_EQ(def.Indexes.size(), t.Definition(e.version).Indexes.size()) << t.nom;
                // Only the records the conversions expect: the VAT code 0 of the destinations.
                long records = Compte(*base, t.nom);
                // True for the TVA table of the Vantorel and KSO editions only. The TVA table of
                // Tolbrane Windows, like the other tables, must be empty.
                bool tva = texte::EgalSansCasse(t.nom, "TVA") && !texte::EgalSansCasse(d.edition, schema::TolbraneWindows);
                EXPECT_EQ(records, tva ? 1 : 0) << t.nom;
            }
            EXPECT_EQ(TablesUtilisateur(*base), attendues);
            base->Close();
        }
        // An edition without a version file has an empty dat, as Tolbrane Windows does, and there
        // is nothing to compare.
        if (!e.dat.empty()) {
            EXPECT_EQ(Lit(fichiers::Joint(dossier, e.dat)), schema::TexteDat(e)) << d.nom;
        }
    }
    // The loop compares the files with what TexteDat computes; these literals pin the text itself,
    // so a change in TexteDat that reaches the files too is still noticed.
    EXPECT_EQ(Lit(fichiers::Joint(fichiers::Joint(CONVTOL_APPLI_DIR, "DBVantor"), "Vantor.dat")),
              "Gorvelle Vantorel\r\nVersion : 1.4.00\r\n");
    EXPECT_EQ(Lit(fichiers::Joint(fichiers::Joint(CONVTOL_APPLI_DIR, "DBKso"), "Gorve.dat")),
              "Gorvelle KSO\r\nVersion : 1.0.00\r\n");
}

// The count in the previous test shows there is one record; this one shows that its key is 0 and
// its rate 0, reached through the index as a seek would reach it.
TEST(Modeles, TheVatCodeZeroRecordOfTheDestinations) {
    for (const char* chemin : {"DBVantor/Vantor.mdb", "DBKso/Gorve.mdb"}) {
        auto base = jet::DefaultWorkspace().OpenDatabase(fichiers::Joint(CONVTOL_APPLI_DIR, chemin), false, true);
        auto rs = base->OpenRecordset("TVA", jet::dbOpenTable);
        // Seek searches the current index, so SetIndex has to come first.
        rs->SetIndex("Code");
        rs->Seek("=", {Valeur(0)});
        EXPECT_FALSE(rs->NoMatch()) << chemin;
        EXPECT_EQ(rs->Get("Taux").Nombre(), 0);
        rs->Close();
        base->Close();
    }
}

// The framework builds a new fixture for each test, so each has its own temporary folder and fixed
// names such as complet.mdb can't collide. TearDown removes the folder even when an ASSERT ended
// the test early.
class Versions : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-modeles-");
    }
    void TearDown() override { fichiers::SupprimeArbre(dossier); }
    std::string dossier;
};

// What changes in the Vantorel layout at 13000 and 14000.
TEST_F(Versions, TheVantorelTemplateOfEachVersionHasItsLayout) {
    struct Table {
        const char* nom;
        bool v12005, v13000, v14000;
    };
    // Tmp_EchTolbrVantor is expected at none of the versions because a template leaves it out;
    // Devis is expected at all three, which shows that the lookup can also answer yes.
    const Table tables[] = {
        {"ModeReglement", true, false, false}, {"FinancModeReg", false, true, true},
        {"FinancModeRegLig", false, true, true}, {"Echeance", true, false, false},
        {"FinancEcheancier", false, true, true}, {"Journaux", true, false, false},
        {"Reglement", true, false, false},    {"Lien", true, false, false},
        {"Tmp_EchTolbrVantor", false, false, false}, {"Devis", true, true, true},
    };
    struct Champ {
        const char *table, *nom;
        bool v12005, v13000, v14000;
    };
    // Fields both arrive and leave: NetAPayer appears at 13000, where TotalHTEuro of FactureFour
    // disappears. The table itself is looked up at each version whatever the flags say, so list
    // only tables present in all three.
    const Champ champs[] = {
        {"DefSte", "NHJ", false, false, true},         {"Devis", "NetAPayer", false, true, true},
        {"Devis", "AdrTrav", false, false, true},      {"Devis", "Effectif", false, false, true},
        {"Devis", "Temps", false, false, true},        {"Facture", "NetAPayer", false, true, true},
        {"Facture", "DateTrav", false, false, true},   {"CmdFou", "NetAPayer", false, true, true},
        {"FactureFour", "NetAPayer", false, true, true}, {"FactureFour", "TotalHTEuro", true, false, false},
        {"FactureFour", "DateEch2", true, false, false}, {"FactureFourLigne", "PAEuro", true, false, false},
        {"TVA", "CompteVenteF", false, false, true},   {"Devis", "Sujet", true, true, true},
    };
    for (int version : {12005, 13000, 14000}) {
        SCOPED_TRACE(version);
        const std::string chemin = fichiers::Joint(dossier, "Vantor" + std::to_string(version) + ".mdb");
        // Without a contents argument CreeBase builds the template layout: Journaux is absent here
        // at 14000, but present in the complete database of the next test.
        schema::CreeBase(schema::GorvelleVantorel, "Vantor.mdb", chemin, version);
        auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, true);
        // Picks the flag of the current version. Any number other than 12005 and 13000 falls to
        // the last flag, so a fourth version in the loop needs a column and a branch of its own.
        auto present = [version](bool a, bool b, bool c) { return version == 12005 ? a : version == 13000 ? b : c; };
        auto defs = base->GetTableDefs();
        for (const auto& t : tables) EXPECT_EQ(defs.Contient(t.nom), present(t.v12005, t.v13000, t.v14000)) << t.nom;
        for (const auto& c : champs)
            EXPECT_EQ(defs.Item(c.table).TrouveChamp(c.nom) != nullptr, present(c.v12005, c.v13000, c.v14000))
                << c.table << "." << c.nom;
        base->Close();
    }
}

// A database of everything a version's layout has: the tables the converter makes included, with
// the properties their schema gives.
TEST_F(Versions, ACompleteDatabaseHoldsTheTablesTheConverterMakes) {
    const std::string chemin = fichiers::Joint(dossier, "complet.mdb");
    // Contenu::Complet adds the tables that the 14000 template lacks, such as Journaux, Reglement
    // and Lien, which the previous test expects to be absent at that version.
    schema::CreeBase(schema::GorvelleVantorel, "Vantor.mdb", chemin, 14000, schema::Contenu::Complet);
    auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, true);
    auto defs = base->GetTableDefs();
    for (const char* t : {"Journaux", "Reglement", "Lien", "Tmp_EchTolbrVantor", "Tmp_RgtTolbrVantor"})
        EXPECT_TRUE(defs.Contient(t)) << t;
    const jet::TableDef& client = defs.Item("Client");
    // NomClair is the readable name given after the table's own name in its schema statement; it
    // must survive as a property of the stored table.
    EXPECT_EQ(client.Properties.Item("NomClair").Value, Valeur("Clients"));
    const jet::Field& code = client.Champ("Code");
    EXPECT_EQ(code.Size, 8);
    EXPECT_TRUE(code.Required);
    EXPECT_FALSE(code.AllowZeroLength);
    EXPECT_TRUE(defs.Item("Reglement").Champ("Numero").AutoIncrement());
    base->Close();
    EXPECT_THROW(schema::CreeBase(schema::GorvelleVantorel, "Inconnu.mdb", fichiers::Joint(dossier, "x.mdb")),
                 schema::Erreur);
}

// The generator builds the Vantorel template of another version on request.
TEST_F(Versions, TheGeneratorBuildsAVantorelTemplateOfAnotherVersion) {
    // The test runs the built generator as a separate process, so that program has to exist in the
    // binary folder before the tests start.
    const std::string programme = std::string(CONVTOL_BINARY_DIR) + "/editions/genere_modeles";
    const std::string commande = programme + " --vantorel 12005 '" + dossier + "' > /dev/null 2>&1";
    // The output is discarded, so the exit status and the files written are the only evidence of
    // what the run did.
    ASSERT_EQ(std::system(commande.c_str()), 0);
    const std::string vantor = fichiers::Joint(dossier, "DBVantor");
    EXPECT_EQ(Lit(fichiers::Joint(vantor, "Vantor.dat")), "Gorvelle Vantorel\r\nVersion : 1.2.05\r\n");
    auto base = jet::DefaultWorkspace().OpenDatabase(fichiers::Joint(vantor, "Vantor.mdb"), false, true);
    // This pair tells the layouts apart: ModeReglement exists at 12005 and gives way to
    // FinancModeReg from 13000. It shows that the database, and not just the .dat text, follows
    // the requested version.
    EXPECT_TRUE(base->GetTableDefs().Contient("ModeReglement"));
    EXPECT_FALSE(base->GetTableDefs().Contient("FinancModeReg"));
    base->Close();
    // The version option concerns Vantorel alone; the other two editions are still written in the
    // same run.
    for (const char* f : {"DBTolWin/tolbr.MDB", "DBTolWin/PRMEDT.MDB", "DBKso/Gorve.mdb", "DBKso/Gorve.dat"})
        EXPECT_TRUE(fichiers::EstFichier(fichiers::Joint(dossier, f))) << f;
    // Run again over the same folder: the files are replaced.
    ASSERT_EQ(std::system((programme + " '" + dossier + "' > /dev/null 2>&1").c_str()), 0);
    // Without the option the version returns to 14000, so the text changes from 1.2.05 to 1.4.00,
    // which proves that the second run replaced the file.
    EXPECT_EQ(Lit(fichiers::Joint(vantor, "Vantor.dat")), "Gorvelle Vantorel\r\nVersion : 1.4.00\r\n");
    EXPECT_NE(std::system((programme + " --vantorel x '" + dossier + "' > /dev/null 2>&1").c_str()), 0);
}

}  // namespace

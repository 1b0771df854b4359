// The engine's databases: table definitions with fields, indexes and properties read back from
// the file, the file format other SQLite tools see, foreign files, read-only opens.
#include <sqlite3.h>

#include <fstream>

#include "jet_outils.h"
#include "platform/dates.h"
#include "platform/fichiers.h"

namespace convtol::jet::test {
namespace {

// The tests share an open database, base_, stored at chemin_ and already holding a Client table.
// They change definitions or rows through the engine, then look at the result by another way:
// after a reopening, through SQLite directly, or by a checksum of the file. Refused calls go
// through Numero, which runs the call and gives the error number, or 0 when nothing is raised. A
// test that reads the file from outside closes base_ first.
class Definitions : public BaseTest {};

TEST_F(Definitions, TableWithPropertiesReadBackAfterReopening) {
    // An empty field name attaches the property to the table itself. The next calls name the table
    // and the field in another case and must still reach the same objects.
    base_->AppendProperty("Client", "", Propriete{"NomClair", dbText, Valeur(" "), false});
    base_->AppendProperty("client", "nom", Propriete{"NomClair", dbText, Valeur("Nom du client"), false});
    base_->AppendProperty("Client", "Nom", Propriete{"QEZFormat", dbText, Valeur(" "), false});
    base_->AppendProperty("Client", "Nom", Propriete{"Priorite", dbInteger, Valeur(7), true});
    Field supplement;
    supplement.Name = "Remarque";
    supplement.Type = dbMemo;
    // A property put on the field before it is appended must be stored along with it; the last
    // check of this test reads it back.
    supplement.CreateProperty("Supplement", dbBoolean, Valeur(true));
    base_->AppendField("Client", supplement);
    base_->Close();

    // Reopening makes the definitions come from the file, not from what the first object kept in
    // memory.
    base_ = DefaultWorkspace().OpenDatabase(chemin_);
    auto defs = base_->GetTableDefs();
    ASSERT_TRUE(defs.Contient("CLIENT"));
    const TableDef& t = defs.Item("client");
    EXPECT_EQ(t.Name, "Client");
    EXPECT_FALSE(t.Systeme);
    // Client starts with seven fields, and Remarque is appended as the eighth, at position 7.
    ASSERT_EQ(t.Fields.size(), 8u);
    const char* noms[] = {"Code", "Nom", "Ville", "Solde", "Actif", "Cree", "Id", "Remarque"};
    const int types[] = {dbText, dbText, dbText, dbCurrency, dbBoolean, dbDate, dbLong, dbMemo};
    // A text field keeps its declared length, the fixed types give their size in bytes, and a memo
    // gives 0.
    const int tailles[] = {10, 40, 30, 8, 1, 8, 4, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.Fields[i].Name, noms[i]);
        EXPECT_EQ(t.Fields[i].Type, types[i]) << noms[i];
        EXPECT_EQ(t.Fields[i].Size, tailles[i]) << noms[i];
        EXPECT_EQ(t.Fields[i].OrdinalPosition, i);
    }
    EXPECT_TRUE(t.Champ("code").Required);
    EXPECT_TRUE(t.Champ("Ville").AllowZeroLength);
    // A default value is an expression, so an empty text is stored as two quote characters and not
    // as an empty string.
    EXPECT_EQ(t.Champ("Ville").DefaultValue, "\"\"");
    EXPECT_TRUE(t.Champ("Id").AutoIncrement());
    ASSERT_EQ(t.Indexes.size(), 2u);
    EXPECT_EQ(t.Indexes[0].Name, "PrimaryKey");
    EXPECT_TRUE(t.Indexes[0].Primary);
    EXPECT_TRUE(t.Indexes[0].Unique);
    EXPECT_EQ(t.Indexes[1].Fields, "Nom;Ville");
    EXPECT_FALSE(t.Indexes[1].Unique);
    EXPECT_EQ(t.Properties.Item("nomclair").Value, Valeur(" "));
    const Proprietes& p = t.Champ("Nom").Properties;
    // The count is asserted because p[2] is read below. Properties keep the order in which they
    // were appended: NomClair, QEZFormat, Priorite.
    ASSERT_EQ(p.Count(), 3);
    // Walked last to first, as the copies look for "Supplement".
    EXPECT_EQ(p[2].Name, "Priorite");
    EXPECT_EQ(p[2].Type, dbInteger);
    EXPECT_EQ(p[2].Value, Valeur::Entier(7));
    EXPECT_TRUE(p[2].DDL);
    EXPECT_EQ(p[0].Value, Valeur("Nom du client"));
    EXPECT_EQ(t.Champ("Remarque").Properties.Item("Supplement").Value, Valeur(true));
}

TEST_F(Definitions, CollectionErrors) {
    auto defs = base_->GetTableDefs();
    EXPECT_EQ(Numero([&] { defs.Append(TableClient()); }), err::TableExisteDeja);
    // The name alone decides: another case and other fields do not make it a different table.
    TableDef autre("CLIENT");
    autre.CreateField("X", dbLong);
    EXPECT_EQ(Numero([&] { defs.Append(autre); }), err::TableExisteDeja);
    EXPECT_EQ(Numero([&] { defs.Item("Fournisseur"); }), err::ElementIntrouvable);
    EXPECT_EQ(Numero([&] { defs.Item(99); }), err::ElementIntrouvable);
    EXPECT_EQ(Numero([&] { defs.Item("Client").Champ("Inconnu"); }), err::ElementIntrouvable);
    // The first append succeeds and gives 0; the second then collides with it, although the two
    // spellings differ in case.
    EXPECT_EQ(Numero([&] { base_->AppendProperty("Client", "", Propriete{"NOMCLAIR", dbText, Valeur("a")}); }), 0);
    EXPECT_EQ(Numero([&] { base_->AppendProperty("Client", "", Propriete{"NomClair", dbText, Valeur("b")}); }),
              err::ObjetDejaPresent);
    EXPECT_EQ(Numero([&] { base_->AppendProperty("Client", "Absent", Propriete{"P", dbText, Valeur("b")}); }),
              err::ElementIntrouvable);
    EXPECT_EQ(Numero([&] { defs.Item("Client").Properties.Item("Rien"); }), err::ElementIntrouvable);
    Field f;
    f.Name = "nom";
    EXPECT_EQ(Numero([&] { base_->AppendField("Client", f); }), err::ChampEnDouble);
    EXPECT_EQ(Numero([&] { base_->OpenRecordset("Fournisseur"); }), err::TableIntrouvable);
    TableDef vide("Vide");
    EXPECT_EQ(Numero([&] { defs.Append(vide); }), err::AucunChamp);
    // Field names that differ only in case are duplicates, whatever their types.
    TableDef doublon("Doublon");
    doublon.CreateField("A", dbLong);
    doublon.CreateField("a", dbText);
    EXPECT_EQ(Numero([&] { defs.Append(doublon); }), err::ChampEnDouble);
    TableDef mauvaisIndex("MauvaisIndex");
    mauvaisIndex.CreateField("A", dbLong);
    // Field B does not exist in the table, so the append must refuse the index and the table with
    // it.
    mauvaisIndex.CreateIndex("I", "A;B");
    EXPECT_EQ(Numero([&] { defs.Append(mauvaisIndex); }), err::ElementIntrouvable);
    TableDef mauvaisType("MauvaisType");
    mauvaisType.CreateField("A", 99);
    EXPECT_EQ(Numero([&] { defs.Append(mauvaisType); }), err::TypeChampIncorrect);
    Propriete p{"P", dbText, Valeur()};
    // The rule on duplicate names also holds for a list that belongs to no database.
    Proprietes liste;
    liste.Append(p);
    EXPECT_EQ(Numero([&] { liste.Append(Propriete{"p", dbLong, Valeur(1)}); }), err::ObjetDejaPresent);
}

TEST_F(Definitions, AccentedAndBlankNamesAndSystemTables) {
    TableDef t("Métré Type");
    t.CreateField("Libellé", dbText, 20);
    base_->GetTableDefs().Append(t);
    auto defs = base_->GetTableDefs();
    defs.Refresh();
    // Case is ignored for accented letters as well: "É" finds "é".
    EXPECT_TRUE(defs.Contient("MÉTRÉ TYPE"));
    int systeme = 0, utilisateur = 0;
    for (int i = 0; i < defs.Count(); ++i) {
        const TableDef& d = defs.Item(i);
        (d.Systeme ? systeme : utilisateur)++;
        if (d.Systeme) {
            EXPECT_EQ(d.Name.substr(0, 4), "MSys");
        }
    }
    // The two user tables are Client and the one added above. The system tables get only a lower
    // bound, so the engine may add others without breaking the test.
    EXPECT_EQ(utilisateur, 2);
    EXPECT_GE(systeme, 3);
    auto rs = base_->OpenRecordset("métré type");
    rs->AddNew();
    rs->Set("LIBELLÉ", Valeur("Dalle"));
    rs->Update();
    // The position is set explicitly, so the read does not depend on which record is current after
    // Update.
    rs->MoveFirst();
    EXPECT_EQ(rs->Get("libellé"), Valeur("Dalle"));
}

// What other SQLite tools read in the file.
TEST_F(Definitions, FileFormatSeenBySqlite) {
    // Ville, Actif and Id are left unset, so that the file shows what the engine fills in by
    // itself.
    auto rs = base_->OpenRecordset("Client");
    rs->AddNew();
    rs->Set("Code", Valeur("0012"));
    rs->Set("Nom", Valeur("Dupont"));
    // A currency field keeps four decimals, so 12.345678 is stored as 12.3457.
    rs->Set("Solde", Valeur(12.345678));
    rs->Set("Cree", Valeur::Date(dates::Serie(1929, 12, 31)));
    rs->Update();
    rs->Close();
    base_->Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(chemin_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // The row holds "Dupont" but is sought as 'DUPONT'. This connection has registered nothing of
    // the engine's, so the match without regard to case must come from the table's own definition
    // in the file.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(Code), Code, Actif, typeof(Solde), Solde, Cree, Ville, Id FROM Client "
                                     "WHERE Nom = 'DUPONT'", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "text");
    // The leading zeros survive only if the column holds text; a number would come back as 12.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), "0012");
    EXPECT_EQ(sqlite3_column_int(s, 2), -1);  // the default "=Vrai"
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), "real");
    EXPECT_DOUBLE_EQ(sqlite3_column_double(s, 4), 12.3457);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 5)), "1929-12-31 00:00:00");
    // The default gives an empty text and not a null, for which SQLite would return a null pointer
    // and the check would fail.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 6)), "");
    EXPECT_EQ(sqlite3_column_int(s, 7), 1);
    // The statement is released before its variable is used again. SQLite also refuses to close a
    // connection that still has open statements.
    sqlite3_finalize(s);
    // The engine keeps what SQLite has no place for, such as the declared type and length, in its
    // own table MSysChamps, whose names also match without regard to case.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Type, Taille, Requis FROM MSysChamps WHERE NomTable = 'client' AND NomChamp = 'code'",
                                 -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), dbText);
    EXPECT_EQ(sqlite3_column_int(s, 1), 10);
    EXPECT_EQ(sqlite3_column_int(s, 2), 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(Definitions, ReadOnlyOpenLeavesTheFileByteIdentical) {
    Ajoute("A1", "Martin");
    // Closing first settles the file, so the checksum is taken on its final bytes.
    base_->Close();
    const auto avant = fichiers::Somme(chemin_);
    {
        // The third argument asks for a read-only open.
        auto lecture = DefaultWorkspace().OpenDatabase(chemin_, false, true);
        EXPECT_TRUE(lecture->ReadOnly());
        auto rs = lecture->OpenRecordset("Client", dbOpenTable);
        // A newly opened recordset already stands on its first row.
        EXPECT_EQ(rs->Get("Nom"), Valeur("Martin"));
        // Each way of writing is tried in turn: a new row, an edit, a query and a new table. All
        // must be refused with the same number.
        EXPECT_EQ(Numero([&] { rs->AddNew(); }), err::LectureSeule);
        EXPECT_EQ(Numero([&] { rs->Edit(); }), err::LectureSeule);
        EXPECT_EQ(Numero([&] { lecture->Execute("DELETE * FROM Client"); }), err::LectureSeule);
        TableDef t("Autre");
        t.CreateField("A", dbLong);
        EXPECT_EQ(Numero([&] { lecture->GetTableDefs().Append(t); }), err::LectureSeule);
        auto instantane = lecture->OpenRecordset("SELECT * FROM Client WHERE Code = 'a1'", dbOpenSnapshot);
        EXPECT_FALSE(instantane->Eof());
        // Idle and an empty transaction with a forced flush change no data, so they must be
        // accepted here and still leave every byte alone.
        Idle(dbFreeLocks);
        DefaultWorkspace().BeginTrans();
        DefaultWorkspace().CommitTrans(dbForceOSFlush);
        lecture->Close();
    }
    EXPECT_EQ(fichiers::Somme(chemin_), avant);
    base_.reset();
}

TEST(Fichiers, GenuineJetFilesGetTheirOwnError) {
    const std::string fixtures = std::string(CONVTOL_FIXTURES_DIR) + "/jet/";
    // Without the shared files the test is skipped, not failed.
    if (!fichiers::Existe(fixtures)) GTEST_SKIP() << "no shared Jet fixtures at " << fixtures;
    for (const char* nom : {"empty-jet4.mdb", "sample-jet3.mdb"}) {
        const auto avant = fichiers::Somme(fixtures + nom);
        try {
            DefaultWorkspace().OpenDatabase(fixtures + nom, false, true);
            // This records the failure without leaving the loop, so the second file is still
            // tried.
            ADD_FAILURE() << nom;
        } catch (const Erreur& e) {
            EXPECT_EQ(e.Numero(), err::FichierJetNatif) << nom;
            EXPECT_NE(e.Description().find(nom), std::string::npos) << e.Description();
        }
        // The refusal itself must not alter the file, for example by writing a header into it.
        EXPECT_EQ(fichiers::Somme(fixtures + nom), avant);
    }
}

TEST(Fichiers, ForeignFilesGetTheirOwnErrors) {
    Dossier d;
    {
        std::ofstream f(d.Fichier("hasard.mdb"), std::ios::binary);
        // The bytes look random but follow a fixed formula (13, 151, ...), so each run writes the
        // same file.
        for (int i = 0; i < 5000; ++i) f.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    // SQLite itself accepts a file of zero length as a new, empty database, so refusing it takes a
    // check by the engine.
    std::ofstream(d.Fichier("vide.mdb")).close();
    EXPECT_EQ(Numero([&] { DefaultWorkspace().OpenDatabase(d.Fichier("hasard.mdb")); }), err::PasUneBase);
    EXPECT_EQ(Numero([&] { DefaultWorkspace().OpenDatabase(d.Fichier("vide.mdb")); }), err::PasUneBase);
    EXPECT_EQ(Numero([&] { DefaultWorkspace().OpenDatabase(d.Fichier("absent.mdb")); }), err::FichierIntrouvableBase);
    // A damaged SQLite file: the right header, nothing sound behind it.
    {
        std::ofstream f(d.Fichier("abime.mdb"), std::ios::binary);
        // The length 16 takes in the zero byte that ends SQLite's signature.
        f.write("SQLite format 3\0", 16);
        // The two bytes after the signature give the page size: 0xA5A5 is 42405, which is not a
        // power of two.
        for (int i = 0; i < 5000; ++i) f.put(static_cast<char>(0xA5));
    }
    // Its header's page size is not one SQLite writes: not a database, whatever lies behind.
    EXPECT_EQ(Numero([&] { DefaultWorkspace().OpenDatabase(d.Fichier("abime.mdb")); }), err::PasUneBase);
}

TEST(Fichiers, NamesMatchWithoutRegardToCaseAndCreationRefusesAnExistingFile) {
    Dossier d;
    DefaultWorkspace().CreateDatabase(d.Fichier("tolbr01.mdb"))->Close();
    // The file was created in small letters and is opened in capitals; the same file must be found
    // on a case-sensitive disk.
    auto b = DefaultWorkspace().OpenDatabase(d.Fichier("TOLBR01.MDB"));
    EXPECT_TRUE(b->EstOuverte());
    b->Close();
    EXPECT_FALSE(b->EstOuverte());
    // After Close the object still exists, but using it raises an error of its own.
    EXPECT_EQ(Numero([&] { b->OpenRecordset("MSysChamps"); }), err::ObjetInvalide);
    // Creation never overwrites: the file is refused even though no one has it open any more.
    EXPECT_EQ(Numero([&] { DefaultWorkspace().CreateDatabase(d.Fichier("tolbr01.mdb")); }), err::BaseExisteDeja);
}

TEST(Erreurs, DescriptionsAndLockFamily) {
    for (int n : {3046, 3158, 3186, 3187, 3188, 3189, 3197, 3202, 3211, 3212, 3218, 3260, 3261, 3262, 3263})
        EXPECT_TRUE(EstConflitVerrou(n)) << n;
    // The numbers outside the family include 0, which means no error, and 3259, just below the run
    // 3260 to 3263, so a range set one too wide would show.
    for (int n : {3022, 3034, 3167, 3315, 0, 3259}) EXPECT_FALSE(EstConflitVerrou(n)) << n;
    Dossier d;
    auto b = DefaultWorkspace().CreateDatabase(d.Fichier("x.mdb"));
    try {
        b->OpenRecordset("Absente");
        ADD_FAILURE() << "an unknown table must raise";
    } catch (const Erreur& e) {
        // The description names the missing table, and what() must give the same text to code that
        // catches only the standard exception.
        EXPECT_EQ(e.Description(), "Table ou requête 'Absente' introuvable.");
        EXPECT_STREQ(e.what(), e.Description().c_str());
    }
}

}  // namespace
}  // namespace convtol::jet::test

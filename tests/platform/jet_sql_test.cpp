// The engine's SQL dialect: tokens that must survive untouched, comparisons and logic, CREATE
// TABLE, and the refusal of everything outside the dialect.
#include "jet_outils.h"
#include "platform/jet/sql.h"

namespace convtol::jet::test {
namespace {

// Checks SQL text at three levels. sql::Decoupe cuts it into tokens, sql::Analyse turns it into
// one statement or raises a syntax error, and OpenRecordset or Execute runs it on a database. The
// first tests need text alone; those on Dialecte run against the Client table of the base fixture.
// SELECT goes through OpenRecordset, DELETE and CREATE TABLE through Execute, and each call
// refuses the wrong kind.
TEST(Lexique, QuotesHashesAndBracketsInsideLiteralsStayText) {
    const auto l = sql::Decoupe("SELECT * FROM [Historique Devis] WHERE [Libellé] = 'l''#[x]# \"y\"' OR a = \"d\"\"e\"");
    ASSERT_GE(l.size(), 13u);
    EXPECT_EQ(l[3].sorte, sql::Jeton::NomCrochets);
    EXPECT_EQ(l[3].texte, "Historique Devis");
    EXPECT_EQ(l[5].texte, "Libellé");
    EXPECT_EQ(l[7].sorte, sql::Jeton::Texte);
    EXPECT_EQ(l[7].texte, "l'#[x]# \"y\"");
    EXPECT_EQ(l[11].texte, "d\"e");
    const auto d = sql::Decoupe("x <= #31/12/1929#");
    EXPECT_EQ(d[2].sorte, sql::Jeton::Date);
    // Dates are read day first: 31/12/1929 above is valid, while 12/13/2000 would need a month 13
    // and is not turned round.
    for (const char* faux : {"'ouvert", "[ouvert", "#12/13/2000#", "a ! b", "12abc", "[]"})
        EXPECT_EQ(Numero([&] { sql::Decoupe(faux); }), err::SyntaxeSql) << faux;
}

TEST(Analyse, StatementsOfTheDialectAndNothingElse) {
    EXPECT_EQ(sql::Analyse("DELETE * from TVA where TVA.Code <> 0").sorte, sql::Requete::Sorte::Suppression);
    EXPECT_EQ(sql::Analyse("Delete *  From HeureSup").table, "HeureSup");
    EXPECT_EQ(sql::Analyse("DELETE FROM t;").table, "t");
    EXPECT_EQ(sql::Analyse("DELETE t.* FROM t WHERE a = 1").table, "t");
    EXPECT_EQ(sql::Analyse("select * from [Métré Type] where (a = 1 or b = 2) and not c is null").table, "Métré Type");
    EXPECT_EQ(sql::Analyse("SELECT * FROM t WHERE a = ? AND b = ?").nbParametres, 2);
    // A single final ";" is accepted above, but a second statement after it is not. TEXT(1e300)
    // checks that a size far beyond any integer is refused as a syntax error too.
    const char* refuses[] = {
        "SELECT a FROM t", "SELECT * FROM t ORDER BY a", "UPDATE t SET a = 1", "DROP TABLE t",
        "SELECT * FROM t WHERE a LIKE 'x*'", "SELECT * FROM t WHERE", "SELECT * FROM t WHERE a = 1 extra",
        "SELECT * FROM t; SELECT * FROM u", "INSERT INTO t VALUES (1)", "SELECT * FROM t WHERE a != 1",
        "CREATE TABLE t (a BLOB)", "CREATE TABLE t ()", "SELECT * FROM where", "", "CREATE TABLE t (a TEXT(1e300))",
    };
    for (const char* r : refuses) EXPECT_EQ(Numero([&] { sql::Analyse(r); }), err::SyntaxeSql) << r;
    EXPECT_TRUE(sql::EstTexteSql("select * from x"));
    EXPECT_TRUE(sql::EstTexteSql("DELETE* FROM x"));
    EXPECT_FALSE(sql::EstTexteSql("Historique Devis"));
    // Shares its first letters with SELECT, yet has to be taken as a name: the keyword must be a
    // whole word.
    EXPECT_FALSE(sql::EstTexteSql("Selection"));
}

TEST(Analyse, HostileTextsEndInASyntaxErrorNeverElsewhere) {
    const std::string morceaux[] = {"SELECT", "*", "FROM", "[t", "]", "'", "''", "#", "#1/1/2000#", "(", ")", "WHERE",
                                    "a", "=", "<>", "AND", "OR", "NOT", "?", "1.5e", "\xC3", "\xFF", ";", ".", " "};
    // A fixed start value makes the same 3000 texts on each run, so a failure can be repeated.
    std::uint32_t etat = 12345;
    for (int essai = 0; essai < 3000; ++essai) {
        std::string texte;
        const int n = 1 + static_cast<int>(etat % 12);
        for (int k = 0; k < n; ++k) {
            etat = etat * 1103515245u + 12345u;
            // The high bits choose the piece because the low bits of such a generator repeat
            // quickly. The lowest bit simply alternates, so a space follows every second piece.
            texte += morceaux[(etat >> 16) % std::size(morceaux)];
            if (etat & 1) texte += ' ';
        }
        try {
            // A text that happens to parse is accepted. An exception of another type is not caught
            // here and fails the test.
            sql::Analyse(texte);
        } catch (const Erreur& e) {
            EXPECT_EQ(e.Numero(), err::SyntaxeSql) << texte;
        }
    }
}

class Dialecte : public BaseTest {
protected:
    // Each code is followed by a space, the last too, hence expected strings such as "A B ". A
    // refused query throws from OpenRecordset, which lets Numero wrap this call.
    std::string Codes(const std::string& requete) {
        auto rs = base_->OpenRecordset(requete, dbOpenSnapshot);
        std::string r;
        for (; !rs->Eof(); rs->MoveNext()) r += rs->Get("Code").Texte() + " ";
        return r;
    }
};

TEST_F(Dialecte, ConditionsOnTextsNumbersAndDates) {
    Ajoute("A", "l'#[x]#", "Paris");
    Ajoute("B", "Dupont", "paris");
    Ajoute("C", "dupont", "Lyon");
    auto rs = base_->OpenRecordset("Client");
    rs->MoveLast();
    rs->Edit();
    rs->Set("Solde", Valeur(10.5));
    rs->Update();
    EXPECT_EQ(Codes("SELECT * FROM Client WHERE Nom = 'l''#[x]#'"), "A ");
    EXPECT_EQ(Codes("SELECT * FROM Client WHERE Ville = 'PARIS'"), "A B ");
    // The name matches B and C whatever the case; B then drops out because "paris" equals 'Paris'.
    EXPECT_EQ(Codes("select * from [Client] where [Client].[Nom] = \"DUPONT\" and Ville <> 'Paris'"), "C ");
    EXPECT_EQ(Codes("SELECT * FROM Client WHERE Solde > 10 OR Code = 'a'"), "A C ");
    EXPECT_EQ(Codes("SELECT * FROM Client WHERE NOT (Solde >= 10.5) AND Cree IS NULL"), "A B ");
    EXPECT_EQ(Codes("SELECT * FROM Client WHERE Solde = -1 OR Code < 'B'"), "A ");
    EXPECT_EQ(Codes("SELECT * FROM Client WHERE Actif = True AND Code >= 'b'"), "B C ");
    EXPECT_EQ(Codes("SELECT * FROM Client WHERE Solde > '10'"), "C ");  // the text is read as a number
    EXPECT_EQ(Numero([&] { Codes("SELECT * FROM Client WHERE Solde > 'abc'"); }), err::TypeCritere);
    // A name that is no field of the table counts as a parameter without a value, so the error is
    // about parameters and not about a field.
    EXPECT_EQ(Numero([&] { Codes("SELECT * FROM Client WHERE Inconnu = 1"); }), err::TropPeuDeParametres);
    EXPECT_EQ(Numero([&] { Codes("SELECT * FROM Client WHERE Autre.Code = 1"); }), err::TropPeuDeParametres);
    EXPECT_EQ(Numero([&] { Codes("SELECT * FROM Absente"); }), err::TableIntrouvable);
    EXPECT_EQ(Numero([&] { base_->Execute("SELECT * FROM Client"); }), err::ExecuteSelect);
    EXPECT_EQ(Numero([&] { base_->OpenRecordset("DELETE * FROM Client"); }), err::OperationInterdite);
    EXPECT_EQ(Numero([&] { base_->Execute("DELETE * FROM Client WHERE Code = 'A' OR"); }), err::SyntaxeSql);
    // The count of 2 also shows that the broken DELETE just before removed nothing: A and C are
    // both still there to delete.
    base_->Execute("DELETE * from CLIENT where client.Code <> 'b'");
    EXPECT_EQ(base_->RecordsAffected(), 2);
    EXPECT_EQ(Codes("SELECT * FROM Client"), "B ");
}

TEST_F(Dialecte, CreateTableWithCounterLongAndText) {
    base_->Execute("CREATE TABLE [Tmp Éch] (Numero COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, NumeroTolbr LONG, "
                   "Piece TEXT(15) NOT NULL, Note TEXT, Taux DOUBLE, Le DATETIME, Ok BIT, "
                   "CONSTRAINT NumeroTolbr UNIQUE (NumeroTolbr))");
    const TableDef& t = base_->GetTableDefs().Item("tmp éch");
    ASSERT_EQ(t.Fields.size(), 7u);
    EXPECT_TRUE(t.Champ("Numero").AutoIncrement());
    EXPECT_EQ(t.Champ("NumeroTolbr").Type, dbLong);
    EXPECT_EQ(t.Champ("Piece").Size, 15);
    EXPECT_TRUE(t.Champ("Piece").Required);
    EXPECT_EQ(t.Champ("Note").Size, 255);
    EXPECT_EQ(t.Champ("Taux").Type, dbDouble);
    EXPECT_EQ(t.Champ("Le").Type, dbDate);
    EXPECT_EQ(t.Champ("Ok").Type, dbBoolean);
    ASSERT_NE(t.TrouveIndex("PrimaryKey"), nullptr);
    EXPECT_TRUE(t.TrouveIndex("PrimaryKey")->Primary);
    EXPECT_TRUE(t.TrouveIndex("numerotolbr")->Unique);
    auto rs = base_->OpenRecordset("Tmp Éch");
    rs->SetIndex("NumeroTolbr");
    // Numero counts up 1, 2, 3 while NumeroTolbr goes down 10, 9, 8, so each index has its own
    // order: 9 leads to Numero 2, and the record after Numero 2 holds 8.
    for (int i = 0; i < 3; ++i) {
        rs->AddNew();
        rs->Set("NumeroTolbr", Valeur(10 - i));
        rs->Set("Piece", Valeur("P"));
        rs->Update();
    }
    rs->Seek("=", {Valeur(9)});
    EXPECT_EQ(rs->Get("Numero"), Valeur::EntierLong(2));
    rs->SetIndex("PrimaryKey");
    rs->Seek(">", {Valeur(2)});
    EXPECT_EQ(rs->Get("NumeroTolbr"), Valeur::EntierLong(8));
    // The base fixture already has Client, and table names ignore case.
    EXPECT_EQ(Numero([&] { base_->Execute("CREATE TABLE client (a LONG)"); }), err::TableExisteDeja);
}

}  // namespace
}  // namespace convtol::jet::test

// NouveauCode, DebutSemaine and RemplaceTexte.
#include "convert_win/bases_test.h"
#include "copy_kso/outils.h"
#include "platform/dates.h"

namespace convtol::test {
namespace {

// NouveauCode is tried on a scratch base holding a text-keyed table, Codes, and a number-keyed
// one, Numeros; DebutSemaine and RemplaceTexte are plain functions tested without a base. SetUp
// creates both tables empty and each test adds the records it needs. Table opens a recordset and
// sets its index before handing it over, as the search for a free code works on an ordered
// recordset that the caller has already placed.
class NouveauCodeTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        base = Cree(schema::GorvelleKso, "Gorve.mdb", "codes.mdb", 0);
        jet::TableDef t("Codes");
        t.CreateField("Code", jet::dbText, 8);
        t.CreateIndex("Code", "Code", true, true);
        base->GetTableDefs().Append(t);
        jet::TableDef n("Numeros");
        n.CreateField("Numero", jet::dbLong);
        n.CreateIndex("Numero", "Numero", true, true);
        base->GetTableDefs().Append(n);
    }
    void TearDown() override {
        data::FermeBase(base);
        BasesTest::TearDown();
    }
    std::unique_ptr<jet::Recordset> Table(const char* nom, const char* index) {
        auto rs = data::OuvreTable(base, nom);
        rs->SetIndex(index);
        return rs;
    }
    Base base;
};

TEST_F(NouveauCodeTest, Cases) {
    for (int i = 1; i <= 9; ++i) Ajoute(base, "Codes", {{"Code", "0000000" + std::to_string(i)}});
    Ajoute(base, "Codes", {{"Code", "ABC100"}});
    auto rs = Table("Codes", "Code");
    // The recordset is left on the second record, so that a search that moved it and did not come
    // back would show in the bookmark comparison at the end.
    rs->MoveFirst();
    rs->MoveNext();
    const auto signet = rs->Bookmark();
    struct Cas {
        std::optional<std::string> dernier;
        int longueur;
        const char* attendu;
    };
    // The numeric end is raised by one until a free code is found: from 00000003, the codes 4 to 9
    // are taken, which leaves 00000010. The length is a limit and not a width to fill, since
    // "A-09" with 8 gives "A-10", while "ABC999" with 6 would need seven characters and gives
    // nothing.
    const Cas cas[] = {
        {std::nullopt, 8, "00000010"},  // the first free code after 00000001
        {"", 8, "00000010"},
        {"00000000", 8, "00000001"},    // the first code, without looking
        {"00000003", 8, "00000010"},
        {"ABC099", 6, "ABC101"},        // ABC100 is taken
        {"ABC199", 6, "ABC200"},
        {"ABC999", 6, ""},              // too long
        {"ABC", 6, ""},                 // no numeric end
        {"A-09", 8, "A-10"},
        {"Z0999", 8, "Z1000"},
    };
    for (const auto& c : cas) EXPECT_EQ(T(copiekso::NouveauCode(*rs, "Code", c.longueur, c.dernier)), c.attendu)
        << (c.dernier ? *c.dernier : "(none)");
    EXPECT_EQ(rs->Bookmark(), signet);  // the caller's position does not move
}

TEST_F(NouveauCodeTest, EmptyTable) {
    auto rs = Table("Codes", "Code");
    // With no record in the table the last code is ignored: "ABC099" does not lead to ABC100. Here
    // the length does set the width, 8 digits and then 4.
    EXPECT_EQ(T(copiekso::NouveauCode(*rs, "Code", 8, "ABC099")), "00000001");
    EXPECT_EQ(T(copiekso::NouveauCode(*rs, "Code", 4)), "0001");
    auto n = Table("Numeros", "Numero");
    // A numeric field gets a number, 1, and not zero-padded text.
    EXPECT_EQ(N(copiekso::NouveauCode(*n, "Numero", 8)), 1);
}

TEST_F(NouveauCodeTest, NumericCodes) {
    for (int i = 1; i <= 3; ++i) Ajoute(base, "Numeros", {{"Numero", i}});
    auto n = Table("Numeros", "Numero");
    EXPECT_EQ(N(copiekso::NouveauCode(*n, "Numero", 8)), 4);
    // A field name the table does not have gives an empty result instead of an exception.
    EXPECT_EQ(T(copiekso::NouveauCode(*n, "Inconnu", 8)), "");
}

TEST(DebutSemaine, MondayAndSundayOfTheWeek) {
    const double vendredi = dates::Serie(2001, 3, 9);
    EXPECT_EQ(copiekso::DebutSemaine(vendredi), dates::Serie(2001, 3, 5));
    EXPECT_EQ(copiekso::DebutSemaine(vendredi, true), dates::Serie(2001, 3, 11));
    EXPECT_EQ(copiekso::DebutSemaine(dates::Serie(2001, 3, 5)), dates::Serie(2001, 3, 5));
    // Sunday closes its week: 11 March 2001 goes back to Monday the 5th, not forward to the 12th.
    EXPECT_EQ(copiekso::DebutSemaine(dates::Serie(2001, 3, 11)), dates::Serie(2001, 3, 5));
}

TEST(RemplaceTexte, Cases) {
    struct Cas {
        const char* texte;
        const char* quoi;
        const char* par;
        const char* attendu;
    };
    // The search ignores case for accented letters too: "é" finds "É" and the reverse. An empty
    // search text leaves the string as it was.
    const Cas cas[] = {
        {"Rue de l'Église", "é", "e", "Rue de l'eglise"},
        {"ÉTÉ été", "É", "e", "eTe ete"},
        {"aaa", "a", "aa", "aaaaaa"},   // the search goes on after each replacement
        {"12 rue   X", " ", "", "12rueX"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cas) {
        std::string t = c.texte;
        copiekso::RemplaceTexte(t, c.quoi, c.par);
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
}

}  // namespace
}  // namespace convtol::test

// The field-by-field copy rules and the supplementary fields, on small tables made for the case.
#include "convert_win/bases_test.h"
#include "copy_kso/copie.h"
#include "platform/proprietes.h"

namespace convtol::test {
namespace {

// Fixture with two databases of its own, each given a table "Essai". The two definitions differ on
// purpose, and each difference is one rule of the copy: a field missing on one side, a shorter
// text, a required field facing a Null.
class CopieTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        source = Cree(schema::GorvelleVantorel, "Vantor.mdb", "source.mdb", 14000);
        dest = Cree(schema::GorvelleKso, "Gorve.mdb", "dest.mdb", 0);
        jet::TableDef s("Essai");
        s.CreateField("Code", jet::dbText, 10);
        s.CreateField("Long", jet::dbText, 20);
        s.CreateField("Absent", jet::dbText, 5);
        s.CreateField("Requis", jet::dbText, 10);
        s.CreateField("Nombre", jet::dbDouble);
        s.CreateField("NombreRequis", jet::dbLong);
        s.CreateField("Note", jet::dbMemo);
        // The definition is built in memory first; the table exists in the database once it is
        // appended.
        source->GetTableDefs().Append(s);
        jet::TableDef d("Essai");
        d.CreateField("Code", jet::dbText, 10);
        d.CreateField("Long", jet::dbText, 6);
        // Required and with a default, so a Null from the origin cannot be stored as it is and has
        // to be replaced.
        auto& r = d.CreateField("Requis", jet::dbText, 10);
        r.Required = true;
        r.AllowZeroLength = true;
        // A default is written as an expression, so a text carries its own quotes: this one is the
        // empty text, and "K" below is quoted too, while the number's 0 is not.
        r.DefaultValue = "\"\"";
        d.CreateField("Nombre", jet::dbDouble);
        auto& nr = d.CreateField("NombreRequis", jet::dbLong);
        nr.Required = true;
        nr.DefaultValue = "0";
        d.CreateField("Note", jet::dbMemo);
        d.CreateField("SeulementKso", jet::dbText, 10).DefaultValue = "\"K\"";
        dest->GetTableDefs().Append(d);
    }
    void TearDown() override {
        // The base class does not know these two handles, so they are closed here, before its own
        // tear-down.
        data::FermeBase(source);
        data::FermeBase(dest);
        BasesTest::TearDown();
    }
    Base source, dest;
};

TEST_F(CopieTest, RecordIsCopiedByNameWithEachValueFittedToTheKsoField) {
    // Longer than the 255 characters a Jet text field can hold, so it arrives whole only if memos
    // escape the cut.
    const std::string note(1000, 'n');
    Ajoute(source, "Essai",
           {{"Code", "E1"}, {"Long", "Désignation longue"}, {"Absent", "perdu"}, {"Requis", Valeur::Null()},
            {"Nombre", 12.75}, {"NombreRequis", Valeur::Null()}, {"Note", note}});
    auto s = data::OuvreTable(source, "Essai");
    auto d = data::OuvreTable(dest, "Essai");
    // The copy fills a record that the caller has opened with AddNew, and the caller saves it with
    // Update.
    d->AddNew();
    // True although "Absent" has no place in the destination and "Long" is cut: neither makes the
    // whole record fail. CopieChamp, asked for "Absent" alone, answers false.
    EXPECT_TRUE(copiekso::CopieEnreg(*s, *d));
    d->Update();
    const auto l = Lit(dest, "select * from Essai");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(T(l[0].at("Code")), "E1");
    EXPECT_EQ(T(l[0].at("Long")), "Désign");       // the first six characters
    EXPECT_EQ(T(l[0].at("Requis")), "");           // Null into a required text: its default
    EXPECT_EQ(N(l[0].at("NombreRequis")), 0);
    EXPECT_EQ(N(l[0].at("Nombre")), 12.75);
    EXPECT_EQ(T(l[0].at("Note")), note);           // a memo is not cut
    EXPECT_EQ(T(l[0].at("SeulementKso")), "K");    // the value a new record gets
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(CopieTest, FieldCopyAnswers) {
    Ajoute(source, "Essai", {{"Code", "E1"}, {"Long", "abc"}, {"Requis", Valeur::Null()}, {"Nombre", Valeur::Null()}});
    auto s = data::OuvreTable(source, "Essai");
    auto d = data::OuvreTable(dest, "Essai");
    // All the cases write into this one pending record, which is not saved; the checks after the
    // loop read it in place.
    d->AddNew();
    struct Cas {
        const char* champ;
        const char* champDest;
        bool attendu;
    };
    // An empty destination name means the same name as in the source.
    const Cas cas[] = {
        {"Absent", "", false},          // only in the source
        {"Code", "SeulementKso", true}, // under another name
        {"Code", "Inconnu", false},
        {"Requis", "", true},           // Null into a required text: the default is assigned
        {"Nombre", "", true},           // Null into a field that is not required
        {"Long", "Nombre", false},      // a text refused by a number
    };
    for (const auto& c : cas) EXPECT_EQ(copiekso::CopieChamp(*s, c.champ, *d, c.champDest), c.attendu) << c.champ;
    EXPECT_EQ(T(d->Get("SeulementKso")), "E1");
    // Still Null after the last case: the refused text "abc" left nothing behind in the number.
    EXPECT_TRUE(d->Get("Nombre").EstNull());
}

TEST_F(CopieTest, TextIsCutToTheKsoFieldSizeInCharactersNotBytes) {
    struct Cas {
        const char* texte;
        const char* attendu;  // into "Long", six characters
    };
    // A cut at six bytes would leave two of the euro signs and three of the accented letters.
    // Counted in characters, "Désigna" loses its last letter alone, and seven euro signs become
    // six, which take 18 bytes.
    const Cas cas[] = {
        {"Désign", "Désign"},    // at the size: 6 characters in 7 bytes
        {"Désigna", "Désign"},   // one over
        {"éàçèùô", "éàçèùô"},    // 12 bytes
        {"€€€€€€€", "€€€€€€"},   // 3 bytes a character
    };
    auto d = data::OuvreTable(dest, "Essai");
    for (const auto& c : cas) {
        Ajoute(source, "Essai", {{"Long", c.texte}});
        // Rows pile up in the source from case to case, so it is reopened and MoveLast goes to the
        // one just added.
        auto s = data::OuvreTable(source, "Essai");
        s->MoveLast();
        d->AddNew();
        // A text that had to be cut still counts as copied.
        EXPECT_TRUE(copiekso::CopieChamp(*s, "Long", *d)) << c.texte;
        EXPECT_EQ(T(d->Get("Long")), c.attendu) << c.texte;
        // Drops the record, so the next case starts from a new one.
        d->CancelUpdate();
    }
}

TEST_F(CopieTest, OnlyTenOfTwelveSupplementaryFieldsAreAdded) {
    jet::TableDef s("Supp");
    s.CreateField("Code", jet::dbText, 8);
    for (int i = 1; i <= 12; ++i) {
        // Odd numbers are texts of 12 characters, even ones are Doubles with no size: Sup1 is a
        // text and Sup2 a number.
        auto& f = s.CreateField("Sup" + std::to_string(i), i % 2 ? jet::dbText : jet::dbDouble, i % 2 ? 12 : 0);
        f.CreateProperty("NomClair", jet::dbText, Valeur("Zone " + std::to_string(i)));
        f.CreateProperty("QEZFormat", jet::dbText, Valeur(">"));
        f.CreateProperty("FormatSaisie", jet::dbText, Valeur("99"));
        // "Code" above has none of these four properties and is not taken for a supplementary
        // field; were it taken, the call would fail, since the destination already has a "Code".
        f.CreateProperty("Supplement", jet::dbBoolean, Valeur(true));
    }
    // Field properties other than the defaults, so that each one has to be carried to show.
    auto& texteRequis = s.Fields[1];
    texteRequis.Required = true;
    texteRequis.AllowZeroLength = true;
    texteRequis.DefaultValue = "\"à définir\"";
    auto& nombreRequis = s.Fields[2];
    nombreRequis.Required = true;
    nombreRequis.AllowZeroLength = true;  // not for a Double
    nombreRequis.DefaultValue = "1.5";
    source->GetTableDefs().Append(s);
    jet::TableDef d("Supp");
    d.CreateField("Code", jet::dbText, 8);
    dest->GetTableDefs().Append(d);

    // No row is added to "Supp": the call needs the recordset for its field definitions, not for
    // its records.
    auto rs = data::OuvreTable(source, "Supp");
    EXPECT_EQ(copiekso::AjouteChampsSupplement(*rs, *dest, "Supp"), 10);
    auto defs = dest->GetTableDefs();
    // Rereads the definitions, so that the fields just added are seen.
    defs.Refresh();
    const auto& def = defs.Item("Supp");
    // "Code" and the ten added fields; Sup11 and Sup12 are beyond the limit.
    ASSERT_EQ(def.Fields.size(), 11u);
    EXPECT_EQ(def.TrouveChamp("Sup11"), nullptr);
    const auto& f1 = def.Champ("Sup1");
    EXPECT_EQ(f1.Type, jet::dbText);
    EXPECT_EQ(f1.Size, 12);
    EXPECT_EQ(T(f1.Properties.Item("NomClair").Value), "Zone 1");
    EXPECT_EQ(T(f1.Properties.Item("QEZFormat").Value), ">");
    EXPECT_EQ(T(f1.Properties.Item("FormatSaisie").Value), "99");
    EXPECT_TRUE(f1.Properties.Item("Supplement").Value.Vrai());
    EXPECT_TRUE(f1.Required);
    EXPECT_TRUE(f1.AllowZeroLength);
    EXPECT_EQ(f1.DefaultValue, "\"à définir\"");
    const auto& f2 = def.Champ("Sup2");
    EXPECT_EQ(f2.Type, jet::dbDouble);
    EXPECT_TRUE(f2.Required);
    EXPECT_FALSE(f2.AllowZeroLength);
    EXPECT_EQ(f2.DefaultValue, "1.5");
    // Left as created in the source, Sup3 shows that the settings found on Sup1 are carried from
    // there and not given to every added field.
    const auto& f3 = def.Champ("Sup3");
    EXPECT_FALSE(f3.Required);
    EXPECT_FALSE(f3.AllowZeroLength);
    EXPECT_EQ(f3.DefaultValue, "");

    // A count already reached by an earlier call leaves room for the rest only.
    jet::TableDef d2("Supp2");
    d2.CreateField("Code", jet::dbText, 8);
    dest->GetTableDefs().Append(d2);
    // The last argument is the number already added. From 8 there is room for two more, and the
    // answer is the new total, 10, not the 2 added by this call.
    EXPECT_EQ(copiekso::AjouteChampsSupplement(*rs, *dest, "Supp2", 8), 10);
    defs.Refresh();
    // "Code", Sup1 and Sup2.
    EXPECT_EQ(defs.Item("Supp2").Fields.size(), 3u);
}

TEST_F(CopieTest, SupplementaryFieldAlreadyThereIsAnError) {
    jet::TableDef s("Supp");
    // Here "Code" itself is marked as supplementary in the source, while the destination already
    // has a field of that name.
    auto& f = s.CreateField("Code", jet::dbText, 8);
    f.CreateProperty("NomClair", jet::dbText, Valeur("Code"));
    f.CreateProperty("QEZFormat", jet::dbText, Valeur(" "));
    f.CreateProperty("FormatSaisie", jet::dbText, Valeur(" "));
    f.CreateProperty("Supplement", jet::dbBoolean, Valeur(true));
    source->GetTableDefs().Append(s);
    jet::TableDef d("Supp");
    d.CreateField("Code", jet::dbText, 8);
    dest->GetTableDefs().Append(d);
    auto rs = data::OuvreTable(source, "Supp");
    // The error reaches the caller, whereas CopieChamp answers false when it cannot copy a field.
    EXPECT_THROW(copiekso::AjouteChampsSupplement(*rs, *dest, "Supp"), jet::Erreur);
}

}  // namespace
}  // namespace convtol::test

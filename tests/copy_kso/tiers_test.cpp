// Third parties, catalogue and stock movements copied from Gorvelle Vantorel into Gorvelle KSO.
#include <sqlite3.h>

#include "convert_win/bases_test.h"
#include "copy_kso/tiers.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

using Routine = bool (*)(const run::ContexteRun&, int, const copiekso::Base&, const copiekso::Base&);

// Checks how clients, suppliers, employees, articles, ouvrages and stock movements arrive in KSO,
// through real copy routines run between two test databases. A test adds Vantorel records to
// data::BaseDest, calls a routine through Copie with its row number, then reads the KSO tables and
// the counters kept under that row. Field renamings and article categories are table-driven, so a
// new case is usually one more line in a Values list. Rejects are shared by the whole program and
// this fixture does not empty them, so tests that count them do it themselves just before the
// copy.
class CopieTiersTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        VantorelVersKso(14000);
    }
    static bool Copie(Routine routine, int ligne) { return routine(run::ContexteProgramme(), ligne, data::BaseDest, data::BaseKso); }
};

struct CasRenomme {
    Routine routine;
    // Row number under which the routine's estimate, converted count and rejects are kept; it has
    // to be the one that goes with the routine.
    int ligne;
    const char* table;
    const char* tableKso;
    const char* champ;  // Vantorel field
    const char* champKso;
};

// The fixture already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base class a second time.
class RenommeTest : public CopieTiersTest, public ::testing::WithParamInterface<CasRenomme> {};

TEST_P(RenommeTest, RecordIsCopiedByNameAndAgainUnderTheKsoName) {
    const auto& p = GetParam();
    // The same three fields are set whatever the table, so a table added to the cases must have
    // Code and Nom besides the amount in champ.
    Ajoute(data::BaseDest, p.table, {{"Code", "T1"}, {"Nom", "Dupont"}, {p.champ, 1500.0}});
    Estime(p.ligne, 1);
    EXPECT_TRUE(Copie(p.routine, p.ligne));
    // The streamed text is evaluated only when the check fails, that is when a message exists, so
    // front() is never called on an empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(p.ligne), 1);
    const auto t = Lit(data::BaseKso, std::string("select * from ") + p.tableKso);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(T(t[0].at("Nom")), "Dupont");
    EXPECT_EQ(N(t[0].at(p.champKso)), 1500);
}

// The client amount ends in "EnCours" and the supplier one in "Encours"; the two KSO tables spell
// it differently. Clients also change table, from Client to ClientDef, while the other two keep
// their table name.
INSTANTIATE_TEST_SUITE_P(
    Tiers, RenommeTest,
    ::testing::Values(CasRenomme{&copiekso::CopieKso_Client, 13, "Client", "ClientDef", "CA", "MontantEnCours"},
                      CasRenomme{&copiekso::CopieKso_Fournisseur, 14, "Fournisseur", "Fournisseur", "CA", "MontantEncours"},
                      CasRenomme{&copiekso::CopieKso_Salarie, 16, "Salarie", "Salarie", "CoutTrav", "CoutAchat"}));

// A Vantorel amount that another tool left as a text: the client arrives with the field's
// default and is named once with the text; the clients after it follow.
TEST_F(CopieTiersTest, AnAmountThatIsNoNumberIsNamedAndTheClientsArrive) {
    for (const char* code : {"C1", "C2", "C3"}) Ajoute(data::BaseDest, "Client", {{"Code", code}, {"Nom", code}, {"CA", 10.0}});
    // Commits the stores the engine still holds as a group. Without it the separate SQLite
    // connection opened next might not see the three clients.
    jet::Idle(jet::dbFreeLocks);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(data::BaseDest->Name().c_str(), &db), SQLITE_OK);
    // SQLite keeps a text that cannot be turned into a number as it is, even in a numeric column.
    // That is how the field comes to hold a value the engine itself would not have written.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE Client SET CA = 'beaucoup' WHERE Code = 'C2'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Rejects left by an earlier test would upset the exact count below; the same call at the end
    // keeps this one from reaching later tests.
    run::Rejets::Vide();
    Estime(13, 3);
    Copie(&copiekso::CopieKso_Client, 13);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(Lit(data::BaseKso, "select * from ClientDef where Code in ('C1', 'C2', 'C3')").size(), 3u);
    // CA is also the source of MontantEnCours, yet one reject is expected, filed under the
    // Vantorel field name and with the raw text. Checked with ASSERT because the next lines index
    // the first entry.
    ASSERT_EQ(run::Rejets::Nombre(13), 1);
    EXPECT_EQ(run::Rejets::Premiers(13)[0].champ, "CA");
    EXPECT_EQ(run::Rejets::Premiers(13)[0].valeur, "beaucoup");
    run::Rejets::Vide();
}

TEST_F(CopieTiersTest, ClientInformationBecomesTheKsoComment) {
    // Info has no field of that name to go to and is expected in Com; Ville keeps its name, which
    // shows that the plain copy by name runs beside the renaming.
    Ajoute(data::BaseDest, "Client", {{"Code", "C1"}, {"Info", "Code porte 1234B"}, {"Ville", "Rennes"}});
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Client, 13));
    const auto c = Lit(data::BaseKso, "select * from ClientDef");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(T(c[0].at("Com")), "Code porte 1234B");
    EXPECT_EQ(T(c[0].at("Ville")), "Rennes");
}

TEST_F(CopieTiersTest, ClientTextsAtTheFieldWidthArriveWhole) {
    // Each value fills its field, in characters (accented letters take two bytes).
    const struct {
        // Source field, KSO field and a value as long as the field allows. "ÉLÉ-0001" is 8
        // characters but 10 bytes, so a width counted in bytes would lose its last two digits.
        const char *champ, *champKso, *valeur;
    } champs[] = {
        {"Code", "Code", "ÉLÉ-0001"},                                  // 8
        {"Nom", "Nom", "Hénaff Père & Fils, maçonnerie générales"},    // 40
        {"CP", "CP", "44360"},                                         // 5
        {"Ville", "Ville", "Saint-Étienne-de-Montluc-Loire"},          // 30
        {"Info", "Com", "Entrée côté cour, porte 1234 à gauche !!"},   // 40
    };
    // The record is filled from the same array the final loop checks, so a line added to champs is
    // both written and verified.
    auto rs = data::OuvreTable(data::BaseDest, "Client", jet::dbOpenTable);
    rs->AddNew();
    for (const auto& c : champs) rs->Set(c.champ, Valeur(c.valeur));
    rs->Update();
    rs->Close();
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Client, 13));
    const auto l = Lit(data::BaseKso, "select * from ClientDef");
    ASSERT_EQ(l.size(), 1u);
    for (const auto& c : champs) EXPECT_EQ(T(l[0].at(c.champKso)), c.valeur) << c.champKso;
}

// ---- Articles -----------------------------------------------------------------------------

struct CasArticleKso {
    const char* type;
    double pr, pv;
    const char* typeKso;
    const char* fg;   // KSO field that receives Fg; "" for none
    const char* ben;  // KSO profit field; "" for none
    // Expected margin as a percentage of the cost price: (pv - pr) / pr × 100.
    double marge;
};

// One case per article category, plus the one with no cost price.
class ArticleKsoTest : public CopieTiersTest, public ::testing::WithParamInterface<CasArticleKso> {};

TEST_P(ArticleKsoTest, OverheadAndMarginGoToTheFieldsOfTheCategory) {
    const auto& p = GetParam();
    Ajoute(data::BaseDest, "ElementArt",
           {{"Code", "A1"}, {"Type", p.type}, {"Unite", "M2"}, {"Fg", 12.0}, {"Pr", p.pr}, {"PV", p.pv},
            {"CompteVente", "706100"}});
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Article, 11));
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto e = Lit(data::BaseKso, "select * from ElementDef");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(T(e[0].at("Type")), p.typeKso);
    // KSO has separate units for purchase, stock and sale where the source has one; the single
    // "M2" must fill them all.
    for (const char* u : {"Unite", "UnitAchat", "UnitStock", "UnitVente"}) EXPECT_EQ(T(e[0].at(u)), "M2") << u;
    EXPECT_EQ(T(e[0].at("CompteFrance")), "706100");
    // The loop checks the other categories' fields as well: they must be 0, not merely different
    // from 12. With fg set to "" no name matches, so all three are expected at 0.
    for (const char* fg : {"FgF", "FgMO", "FgMat"}) EXPECT_EQ(N(e[0].at(fg)), std::string(fg) == p.fg ? 12 : 0) << fg;
    for (const char* ben : {"BenF", "BenMO", "BenMat"})
        EXPECT_EQ(N(e[0].at(ben)), std::string(ben) == p.ben ? p.marge : 0) << ben;
}

// 80 to 100 gives 20 / 80 = 25 %, 30 to 37.5 gives 7.5 / 30 = 25 % and 40 to 45 gives 5 / 40 =
// 12.5 %. With a cost price of 0 there is nothing to divide by and the margin is 0. Type A becomes
// a lower-case "a", and S fills none of the overhead or profit fields.
INSTANTIATE_TEST_SUITE_P(Categories, ArticleKsoTest,
                         ::testing::Values(CasArticleKso{"F", 80, 100, "F", "FgF", "BenF", 25},
                                           CasArticleKso{"M", 30, 37.5, "M", "FgMO", "BenMO", 25},
                                           CasArticleKso{"A", 40, 45, "a", "FgMat", "BenMat", 12.5},
                                           CasArticleKso{"F", 0, 100, "F", "FgF", "BenF", 0},
                                           CasArticleKso{"S", 80, 100, "S", "", "", 0}));

TEST_F(CopieTiersTest, ArticleStockSettingsComeWithItsStockRecord) {
    Ajoute(data::BaseDest, "ElementArt", {{"Code", "CIM"}, {"Type", "F"}});
    Ajoute(data::BaseDest, "ElementArt", {{"Code", "MO"}, {"Type", "M"}});
    // Only CIM has a stock record. Its normal quantity and safety threshold are expected on the
    // article itself, its supply quantity and PAMP on the KSO stock record.
    Ajoute(data::BaseDest, "ElementStock",
           {{"CodeElem", "CIM"}, {"QteNormale", 4.0}, {"SeuilSecu", 2.5}, {"QttAppro", 12.75}, {"PAMP", 9.88}});
    Estime(11, 2);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Article, 11));
    EXPECT_EQ(run::NbConv(11), 2);
    const auto e = Lit(data::BaseKso, "select * from ElementDef order by Code");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(N(e[0].at("QteNormale")), 4);
    EXPECT_EQ(N(e[0].at("SeuilSecu")), 2.5);
    EXPECT_EQ(N(e[1].at("SeuilSecu")), 0);  // no stock record: as the new record holds it
    const auto s = Lit(data::BaseKso, "select * from ElementStock");
    // MO has no stock record in the source and none is made up for it.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(T(s[0].at("CodeElem")), "CIM");
    EXPECT_EQ(N(s[0].at("QttAppro")), 12.75);
    EXPECT_EQ(N(s[0].at("PAMP")), 9.88);
}

// ---- Ouvrages -----------------------------------------------------------------------------

TEST_F(CopieTiersTest, OuvrageLinesHangOnTheOuvrageAndTheListToRecalculateIsEmptied) {
    // An entry left from before, so that the empty table checked later proves a deletion and not
    // just that nothing was added.
    Ajoute(data::BaseKso, "OuvrageRecalcul", {{"Code", "ANCIEN"}});
    Ajoute(data::BaseDest, "ElementOuv", {{"Code", "OUV1"}, {"Unite", "M2"}, {"Ben", 15.0}, {"PA", 80.0}});
    for (int i = 1; i <= 3; ++i)
        Ajoute(data::BaseDest, "ElementCompo",
               {{"CodeOuv", "OUV1"}, {"Numlig", Valeur::EntierLong(i)}, {"CodeCompo", "A" + std::to_string(i)}, {"Quantite", 1.5}});
    // A line whose ouvrage OUV2 does not exist. Lines are reached through their ouvrage, so this
    // one must not appear among the three expected.
    Ajoute(data::BaseDest, "ElementCompo", {{"CodeOuv", "OUV2"}, {"Numlig", Valeur::EntierLong(1)}, {"CodeCompo", "A9"}});
    Estime(12, 1);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Ouvrage, 12));
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    // The row counts ouvrages, not their lines: one here, although three lines are copied with it.
    EXPECT_EQ(run::NbConv(12), 1);

    EXPECT_TRUE(Lit(data::BaseKso, "select * from OuvrageRecalcul").empty());
    const auto e = Lit(data::BaseKso, "select * from ElementDef");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(T(e[0].at("Type")), "O");
    EXPECT_EQ(N(e[0].at("PA")), 80);
    for (const char* u : {"UnitAchat", "UnitStock", "UnitVente"}) EXPECT_EQ(T(e[0].at(u)), "M2") << u;
    // The single profit rate is repeated in full in the four KSO fields; it is not shared out
    // between them.
    for (const char* ben : {"BenF", "BenMO", "BenMat", "BenDiv"}) EXPECT_EQ(N(e[0].at(ben)), 15) << ben;
    const auto l = Lit(data::BaseKso, "select * from ElementCompo order by Numlig");
    ASSERT_EQ(l.size(), 3u);
    // Numlig starts at 1 and i at 0, hence the i + 1 in the component code. The ouvrage's code
    // moves from CodeOuv to CodeElem, and -1 is the Jet value for true.
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(T(l[i].at("CodeElem")), "OUV1");
        EXPECT_EQ(T(l[i].at("CodeCompo")), "A" + std::to_string(i + 1));
        EXPECT_EQ(N(l[i].at("Quantite")), 1.5);
        EXPECT_EQ(N(l[i].at("FlagAffich")), -1);
    }
}

// Articles and ouvrages are separate tables in the source but share ElementDef in KSO, so a code
// used by both collides there. X2 has no such twin and must still be copied after the failure of
// X1.
TEST_F(CopieTiersTest, OuvrageWithTheCodeOfAnArticleIsNamedAndItsLinesStayBehind) {
    Ajoute(data::BaseDest, "ElementArt", {{"Code", "X1"}, {"Type", "F"}});
    Ajoute(data::BaseDest, "ElementOuv", {{"Code", "X1"}});
    Ajoute(data::BaseDest, "ElementOuv", {{"Code", "X2"}});
    Ajoute(data::BaseDest, "ElementCompo", {{"CodeOuv", "X1"}, {"Numlig", Valeur::EntierLong(1)}, {"CodeCompo", "C"}});
    Estime(11, 1);
    Estime(12, 2);
    // The articles have to go first: this copy puts X1 in ElementDef, and the ouvrage of the same
    // code then meets the duplicate key.
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Article, 11));
    run::Rejets::Vide();
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Ouvrage, 12));

    EXPECT_TRUE(op.messages.empty());
    ASSERT_EQ(run::Rejets::Nombre(12), 1);
    // The reject is filed under the KSO table that refused the record, not under ElementOuv where
    // it came from.
    EXPECT_EQ(run::Rejets::Premiers(12)[0].table, "ElementDef");
    EXPECT_NE(run::Rejets::Premiers(12)[0].cle.find("\"X1\""), std::string::npos) << run::Rejets::Premiers(12)[0].cle;
    // rfind with position 0 can match only at the start, so this is a "begins with" check. 3022 is
    // the Jet error for a duplicate value in a unique index.
    EXPECT_EQ(run::Rejets::Premiers(12)[0].raison.rfind("Erreur 3022 : ", 0), 0u) << run::Rejets::Premiers(12)[0].raison;
    EXPECT_EQ(run::NbConv(12), 1);  // the row cannot end "COMPLET"
    // The article already in place wins: its type is still F and has not become O.
    EXPECT_EQ(T(Lit(data::BaseKso, "select Type from ElementDef where Code = 'X1'")[0].at("Type")), "F");
    // Had the line of X1 been copied, it would now hang on the article of that code.
    EXPECT_TRUE(Lit(data::BaseKso, "select * from ElementCompo").empty());
}

// ---- Stock movements ----------------------------------------------------------------------

TEST_F(CopieTiersTest, StockMovementFromASupplierNamesItsOrigin) {
    Ajoute(data::BaseDest, "ElementMvtStock", {{"CodeElem", "CIM"}, {"Quantite", 10.0}, {"Fournisseur", "12"}});
    Ajoute(data::BaseDest, "ElementMvtStock", {{"CodeElem", "CIM"}, {"Quantite", -4.0}, {"Fournisseur", ""}});
    Estime(21, 2);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_MvtStock, 21));
    EXPECT_EQ(run::NbConv(21), 2);
    // Descending quantity puts the receipt of 10 first and the withdrawal of -4 second, which
    // fixes the indexes used below.
    const auto m = Lit(data::BaseKso, "select * from ElementMvtStock order by Quantite desc");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(T(m[0].at("TypeOrigine")), "F");
    EXPECT_EQ(T(m[0].at("Origine")), "12");
    // An empty supplier gives no origin: both origin fields stay null instead of "F" with an empty
    // code. Fournisseur itself is copied as it stands, as an empty text and not as null.
    EXPECT_EQ(T(m[1].at("TypeOrigine")), "<Null>");
    EXPECT_EQ(T(m[1].at("Origine")), "<Null>");
    EXPECT_EQ(T(m[1].at("Fournisseur")), "");
}

}  // namespace
}  // namespace convtol::test

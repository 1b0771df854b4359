// Articles and ouvrages into Gorvelle Vantorel, with the recomputation of the ouvrages' prices.
#include "run/rejets.h"
#include "convert_win/bases_test.h"
#include "convert_win/elements.h"
#include "platform/dates.h"

namespace convtol::test {
namespace {

// Fixture for both conversions: a test writes the origin rows, and any destination rows that must
// exist beforehand, runs ConvWin_Article or ConvWin_Ouvrage on the program's context, then reads
// the destination tables back. What is not a row is checked through op.messages, the run's error
// count and its rejects.
class ElementsTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(14000);
    }
    // The destination company's overhead rates, as ConvWin_DefSte leaves them for the articles.
    void Societe(double fgF, double fgMO) {
        Ajoute(data::BaseDest, "DefSte", {{"RS", "Société"}, {"FgF", fgF}, {"FgMO", fgMO}});
        // The company row must be in before this line: a snapshot keeps the rows it found when it
        // was opened, so a rate added later would not reach the articles.
        run::ValeursProgramme().DefSteDest = data::OuvreTable(data::BaseDest, "DefSte", jet::dbOpenSnapshot);
    }
    // An article already in the destination, as a component.
    static void Article(const char* code, const char* type, double pa, double pr, double pv) {
        // The three prices are stored as given, with no link between them, so a test can set a Pr
        // or PV that would betray itself if an ouvrage's price were built from it.
        Ajoute(data::BaseDest, "ElementArt", {{"Code", code}, {"Type", type}, {"PA", pa}, {"Pr", pr}, {"PV", pv}});
    }
    // The code doubles as the name, which keeps the default label out of tests that look at
    // prices. The two overhead rates and the margin are percentages.
    static void Ouvrage(const char* code, double fgF, double fgM, double ben) {
        Ajoute(data::BaseSource, "Ouvrage",
               {{"Code", code}, {"Nom", code}, {"PFGF", fgF}, {"PFGM", fgM}, {"PBenefice", ben}});
    }
    // Nothing here requires the component to exist, or to be an article rather than an ouvrage;
    // several tests rely on that.
    static void Compo(const char* code, int ligne, const char* composant, double qte) {
        Ajoute(data::BaseSource, "Composition Ouvrage",
               {{"Code", code}, {"LigneComp", ligne}, {"CodeComp", composant}, {"QteComp", qte}});
    }
    static Ligne Prix(const char* code) {
        // The code is pasted into the SQL text, so it must hold no apostrophe. An ouvrage that is
        // absent gives an empty Ligne instead of a read past the end of the result.
        const auto l = Lit(data::BaseDest, std::string("select * from ElementOuv where Code = '") + code + "'");
        return l.empty() ? Ligne{} : l[0];
    }
};

// ---- Articles -----------------------------------------------------------------------------

struct CasArticle {
    const char* type;  // as typed in the origin
    double pa, coef;
    const char* typeStocke;
    // Expected overhead rate in percent, cost price, and margin in percent.
    double fg, pr, ben;
};

class PrixArticleTest : public ElementsTest, public ::testing::WithParamInterface<CasArticle> {};

// The margin is not given in the origin: it is what remains of the coefficient once the overhead
// is taken out, so that (1 + Fg/100) × (1 + Ben/100) gives Coef again. The coefficient itself must
// arrive unchanged.
TEST_P(PrixArticleTest, RatesOfTheCategoryGiveCostPriceAndMargin) {
    const auto& p = GetParam();
    // Two different rates, so that an article given the wrong category's rate fails on Fg, Pr and
    // Ben alike.
    Societe(10, 25);
    Ajoute(data::BaseSource, "Article", {{"Code", "A1"}, {"Type", p.type}, {"PA", p.pa}, {"Coef", p.coef}});
    Estime(11, 1);
    convwin::ConvWin_Article(run::ContexteProgramme(), 11);
    // The text after the check is evaluated only when the check fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto a = Lit(data::BaseDest, "select * from ElementArt");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(T(a[0].at("Type")), p.typeStocke);
    EXPECT_EQ(N(a[0].at("Fg")), p.fg);
    EXPECT_EQ(N(a[0].at("Pr")), p.pr);
    EXPECT_EQ(N(a[0].at("Coef")), p.coef);
    EXPECT_EQ(N(a[0].at("Ben")), p.ben);
}

// First case: 100 × 1.10 = 110, and 1.32 / 1.10 = 1.2 leaves a margin of 20. For "A", 40 × 1.25 =
// 50 and the coefficient 1.25 is used up by the overhead, so the margin is 0. Without a type,
// 1.375 / 1.25 = 1.1 gives 10.
INSTANTIATE_TEST_SUITE_P(
    Categories, PrixArticleTest,
    ::testing::Values(CasArticle{"F", 100, 1.32, "F", 10, 110, 20},
                      // Lower case is upper-cased, then labour and machinery take the labour rate.
                      CasArticle{"f", 100, 1.32, "F", 10, 110, 20}, CasArticle{"m", 100, 1.5, "M", 25, 125, 20},
                      CasArticle{"A", 40, 1.25, "A", 25, 50, 0},
                      // No type: a single space, and the labour rate.
                      CasArticle{"", 10, 1.375, " ", 25, 12.5, 10}));

struct CasCompte {
    const char* compte;
    const char* vente;
    const char* achat;
};

class CompteArticleTest : public ElementsTest, public ::testing::WithParamInterface<CasCompte> {};

// The origin has a single account, taken as the sales account; the purchase account is the same
// number with its leading 7 turned into 6.
TEST_P(CompteArticleTest, SalesAccountGivesThePurchaseAccountOfTheSameNumber) {
    Societe(10, 25);
    Ajoute(data::BaseSource, "Article", {{"Code", "A1"}, {"Type", "M"}, {"Compte", GetParam().compte}});
    convwin::ConvWin_Article(run::ContexteProgramme(), 11);
    const auto a = Lit(data::BaseDest, "select CompteVente, CompteAchat from ElementArt");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(T(a[0].at("CompteVente")), GetParam().vente);
    EXPECT_EQ(T(a[0].at("CompteAchat")), GetParam().achat);
}

// Digits after the first are kept, so 706100 gives 606100. The bare 70 is not carried over: it
// leaves both accounts empty, like an origin without an account.
INSTANTIATE_TEST_SUITE_P(Comptes, CompteArticleTest,
                         ::testing::Values(CasCompte{"706", "706", "606"}, CasCompte{"706100", "706100", "606100"},
                                           CasCompte{"70", "", ""}, CasCompte{"", "", ""}));

TEST_F(ElementsTest, SupplyArticleHasAStockRecordAndItsSuppliersPriceLabourNeither) {
    Societe(10, 25);
    Ajoute(data::BaseSource, "Article",
           {{"Code", "CIM00001"}, {"Nom", "Ciment 35 kg"}, {"Type", "F"}, {"Unite", "SAC"}, {"Famille", "MAC-BET"},
            {"PA", 10.125}, {"Coef", 1.3}, {"PV", 13.166}, {"Tva", "2"}, {"Fournisseur", Valeur::EntierLong(12)},
            {"QteMini", 5.0}, {"QteStock", 10.5}, {"QteCons", 2.25}, {"PAMP", 9.876},
            {"DateMaj", Valeur::Date(dates::Serie(1915, 3, 15))}, {"Memo", "Palette de 40"}});
    // The opposite case on each point: an empty name, a type other than supply, and supplier
    // number 0, which stands for no supplier.
    Ajoute(data::BaseSource, "Article",
           {{"Code", "MO00001"}, {"Nom", ""}, {"Type", "M"}, {"PA", 20.0}, {"Fournisseur", Valeur::EntierLong(0)}});
    Estime(11, 2);
    convwin::ConvWin_Article(run::ContexteProgramme(), 11);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(11), 2);
    // Ordering by code puts CIM00001 at index 0 and MO00001 at index 1 for the checks below.
    const auto a = Lit(data::BaseDest, "select * from ElementArt order by Code");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(T(a[0].at("libelle")), "Ciment 35 kg");
    EXPECT_EQ(T(a[0].at("LibelleStd")), "Ciment 35 kg");
    // The hyphen becomes a dot and a dot closes the code.
    EXPECT_EQ(T(a[0].at("Famille")), "MAC.BET.");
    // 10.125 lies exactly on the half, so this pins rounding upwards; rounding to the even digit
    // would give 10.12.
    EXPECT_EQ(N(a[0].at("PA")), 10.13);
    EXPECT_EQ(N(a[0].at("PV")), 13.17);
    EXPECT_EQ(N(a[0].at("CodeTva")), 2);
    EXPECT_EQ(T(a[0].at("CodeFour")), "12");
    // This number points to the supplier's line in ElementPrixAchat, which must carry the same 1
    // below. An article without a supplier gets 0 and no such line.
    EXPECT_EQ(N(a[0].at("NumPA")), 1);
    EXPECT_EQ(Date(a[0].at("DateDernMAJ")), "15/03/2015");  // an early date moved a century on
    EXPECT_EQ(T(a[0].at("Note")), "Palette de 40");
    EXPECT_EQ(T(a[1].at("libelle")), "Libellé à définir");
    EXPECT_EQ(T(a[1].at("CodeFour")), "");
    EXPECT_EQ(N(a[1].at("NumPA")), 0);

    const auto stock = Lit(data::BaseDest, "select * from ElementStock");
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(T(stock[0].at("CodeElem")), "CIM00001");
    EXPECT_EQ(N(stock[0].at("QteNormale")), 0);
    EXPECT_EQ(N(stock[0].at("SeuilSecu")), 5);
    // Quantity supplied is rebuilt from what is left plus what was used: 10.5 + 2.25 = 12.75.
    EXPECT_EQ(N(stock[0].at("QttAppro")), 12.75);
    EXPECT_EQ(N(stock[0].at("QttConso")), 2.25);
    EXPECT_EQ(N(stock[0].at("PAMP")), 9.88);

    const auto prix = Lit(data::BaseDest, "select * from ElementPrixAchat");
    ASSERT_EQ(prix.size(), 1u);
    EXPECT_EQ(T(prix[0].at("CodeElem")), "CIM00001");
    EXPECT_EQ(N(prix[0].at("NumPA")), 1);
    EXPECT_EQ(T(prix[0].at("CodeFour")), "12");
    EXPECT_EQ(N(prix[0].at("PaPublic")), 10.125);  // unrounded
    EXPECT_EQ(N(prix[0].at("PANet")), 10.125);
}

// Societe is not called, so there is no record to take the overhead rates from. The failure must
// give one message and one counted error, and leave no article with missing prices behind.
TEST_F(ElementsTest, WithoutTheCompanyRecordTheArticlesFail) {
    Ajoute(data::BaseSource, "Article", {{"Code", "A1"}, {"Type", "F"}});
    convwin::ConvWin_Article(run::ContexteProgramme(), 11);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Art");
    EXPECT_EQ(run::Etat().NbErreurs, 1);
    EXPECT_TRUE(Lit(data::BaseDest, "select * from ElementArt").empty());
}

// ---- Ouvrages -----------------------------------------------------------------------------

struct CasOuvrage {
    // Overhead on supplies, overhead on labour and margin, all in percent; the next three are the
    // expected prices.
    double fgF, fgM, ben;
    double pa, pr, pv;
};

class PrixOuvrageTest : public ElementsTest, public ::testing::WithParamInterface<CasOuvrage> {};

TEST_P(PrixOuvrageTest, PricesComeFromTheComponentsWithOneRateOrOnePerCategory) {
    const auto& p = GetParam();
    // The components' own Pr and PV are decoys: adding them up would give 2 × 11 + 3 × 25 = 97 and
    // 2 × 13 + 3 × 30 = 116. Only PA counts, for 2 × 10 + 3 × 20 = 80, and the ouvrage applies its
    // own rates to it.
    Article("CIM", "F", 10, 11, 13);
    Article("MO", "M", 20, 25, 30);
    Ouvrage("OUV1", p.fgF, p.fgM, p.ben);
    Compo("OUV1", 1, "CIM", 2);
    Compo("OUV1", 2, "MO", 3);
    Estime(12, 1);
    convwin::ConvWin_Ouvrage(run::ContexteProgramme(), 12);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(12), 1);
    const auto o = Prix("OUV1");
    EXPECT_EQ(N(o.at("PA")), p.pa);
    EXPECT_EQ(N(o.at("Pr")), p.pr);
    EXPECT_EQ(N(o.at("PV")), p.pv);
}

// With one rate, 80 × 1.1 = 88 and 88 × 1.2 = 105.6. With two, each category's purchase cost takes
// its own rate before the sum: 22 + 72 = 94, then 94 × 1.2 = 112.8.
INSTANTIATE_TEST_SUITE_P(Taux, PrixOuvrageTest,
                         ::testing::Values(CasOuvrage{10, 10, 20, 80, 88, 105.6},
                                           // 20 × 1.1 + 60 × 1.2
                                           CasOuvrage{10, 20, 20, 80, 94, 112.8}));

TEST_F(ElementsTest, SubOuvrageAddsItsArticlesOnlyAndAComponentOfNeitherKindIsIgnored) {
    Article("CIM", "F", 10, 11, 13);
    Article("MO", "M", 20, 22, 25);
    Ouvrage("O1", 10, 10, 0);  // 2 × CIM: PA 20
    Compo("O1", 1, "CIM", 2);
    Ouvrage("O2", 10, 10, 0);  // 3 × O1 + MO: PA 80
    Compo("O2", 1, "O1", 3);
    Compo("O2", 2, "MO", 1);
    Compo("O2", 3, "INCONNU", 5);
    Ouvrage("O3", 10, 10, 0);  // O2 seen from above: its O1 adds nothing, PA 20
    Compo("O3", 1, "O2", 1);
    Ouvrage("O4", 10, 10, 0);  // no composition at all
    Estime(12, 4);
    convwin::ConvWin_Ouvrage(run::ContexteProgramme(), 12);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(N(Prix("O1").at("PA")), 20);
    EXPECT_EQ(N(Prix("O1").at("Pr")), 22);
    // 3 × 20 from O1 plus one MO at 20. The five INCONNU match neither an article nor an ouvrage,
    // so they add nothing and raise no message.
    EXPECT_EQ(N(Prix("O2").at("PA")), 80);
    EXPECT_EQ(N(Prix("O2").at("Pr")), 88);
    // Expansion stops one level down: of O2's 80, the one MO counts for 20 and the 60 that came
    // through O1 is left out.
    EXPECT_EQ(N(Prix("O3").at("PA")), 20);
    const auto vide = Prix("O4");
    EXPECT_EQ(N(vide.at("PA")), 0);
    EXPECT_EQ(N(vide.at("Pr")), 0);
    EXPECT_EQ(N(vide.at("PV")), 0);
    // The origin row has no date, and the day of the run takes its place even when there was
    // nothing to price.
    EXPECT_EQ(Date(vide.at("DateDernMAJ")), dates::Formate(dates::Aujourdhui(), "dd/mm/yyyy"));
}

// A composition line whose number the destination holds already for that ouvrage is named alone;
// the lines after it follow, and no box opens.
TEST_F(ElementsTest, ADuplicateCompositionLineIsNamedOnceAndTheOthersArrive) {
    Article("CIM", "F", 10, 11, 13);
    Ouvrage("O1", 10, 10, 0);
    for (int l = 1; l <= 3; ++l) Compo("O1", l, "CIM", l);
    Ajoute(data::BaseDest, "ElementCompo", {{"CodeOuv", "O1"}, {"Numlig", 2}, {"CodeCompo", "CIM"}, {"Quantite", 9.0}});
    Estime(12, 1);
    // The rejects are shared by the whole program, so they are emptied before the count and again
    // at the end, to keep this one out of other tests.
    run::Rejets::Vide();
    convwin::ConvWin_Ouvrage(run::ContexteProgramme(), 12);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    // A rejected line is recorded apart from errors: the error count stays at 0.
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(Lit(data::BaseDest, "select * from ElementCompo where CodeOuv = 'O1' and Numlig in (1, 3)").size(), 2u);
    ASSERT_EQ(run::Rejets::Total(), 1);
    long nomme = 0;
    // Every element's list is searched, upper bound included, so the check does not depend on
    // which element the reject was filed under.
    for (int l = 0; l <= run::NbElements; ++l)
        for (const auto& r : run::Rejets::Premiers(l))
            nomme += r.table == "Composition Ouvrage" && r.cle.find("LigneComp=2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(nomme, 1);
    run::Rejets::Vide();
}

// A-AVANT is read before the ouvrage it contains. Prices worked out while the rows arrive would
// find no Z-APRES to add, so the calculation has to wait until all ouvrages and their lines are
// in.
TEST_F(ElementsTest, SubOuvrageLaterInTheOriginIsCountedOnceEveryOuvrageIsIn) {
    Article("CIM", "F", 10, 11, 13);
    Ouvrage("A-AVANT", 10, 10, 50);
    Compo("A-AVANT", 1, "Z-APRES", 2);
    Ouvrage("Z-APRES", 10, 10, 50);
    Compo("Z-APRES", 1, "CIM", 1);
    convwin::ConvWin_Ouvrage(run::ContexteProgramme(), 12);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto o = Prix("A-AVANT");
    EXPECT_EQ(N(o.at("PA")), 20);
    EXPECT_EQ(N(o.at("Pr")), 22);
    // Z-APRES brings its purchase cost, not its selling price, so the margin is applied once: 2 ×
    // 10 = 20, × 1.1 = 22, × 1.5 = 33.
    EXPECT_EQ(N(o.at("PV")), 33);
}

TEST_F(ElementsTest, OuvrageFieldsAndCompositionLines) {
    Ajoute(data::BaseSource, "Ouvrage",
           {{"Code", "OUV1"}, {"Nom", ""}, {"NomCom", ""}, {"NomTec", "Mise en œuvre"}, {"Unite", "M2"},
            {"Famille", "GRO-OEU"}, {"PFGF", 10.0}, {"PFGM", 25.0}, {"PBenefice", 15.0}, {"Memo", "Note"}});
    // Quantities to three decimals, halves up: up, down, on the half, negative.
    const std::pair<double, double> quantites[] = {
        {1.23456, 1.235}, {2.00049, 2}, {2.0005, 2.001}, {-1.23456, -1.235}, {-2.0005, -2}};
    // Number 7 sorts before the numbers from 10 upwards, which puts this line at l[0] and quantity
    // i at l[i + 1].
    Compo("OUV1", 7, "MO", 0.5);
    for (std::size_t i = 0; i < std::size(quantites); ++i)
        Compo("OUV1", static_cast<int>(i + 10), "CIM", quantites[i].first);
    Compo("OUV2", 1, "CIM", 9);  // another ouvrage's line, not in the origin's ouvrages
    convwin::ConvWin_Ouvrage(run::ContexteProgramme(), 12);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto o = Prix("OUV1");
    EXPECT_EQ(T(o.at("libelle")), "Libellé à définir");
    EXPECT_EQ(T(o.at("LibelleStd")), "Libellé à définir");
    EXPECT_EQ(T(o.at("LibelleTec")), "Mise en œuvre");
    EXPECT_EQ(T(o.at("Famille")), "GRO.OEU.");
    EXPECT_EQ(N(o.at("FgMO")), 25);
    // Machinery has no rate of its own in the origin and takes the labour rate, as it does for
    // articles.
    EXPECT_EQ(N(o.at("FgMat")), 25);
    EXPECT_EQ(N(o.at("Ben")), 15);
    EXPECT_EQ(T(o.at("Note")), "Note");
    const auto l = Lit(data::BaseDest, "select * from ElementCompo order by Numlig");
    // OUV1's lines arrive although neither CIM nor MO exists as an article; OUV2's line stays out
    // because lines are taken per converted ouvrage.
    ASSERT_EQ(l.size(), std::size(quantites) + 1);
    EXPECT_EQ(T(l[0].at("CodeOuv")), "OUV1");
    EXPECT_EQ(T(l[0].at("CodeCompo")), "MO");
    EXPECT_EQ(N(l[0].at("Numlig")), 7);
    for (std::size_t i = 0; i < std::size(quantites); ++i) {
        EXPECT_EQ(T(l[i + 1].at("CodeCompo")), "CIM");
        // Halves go towards plus infinity, not away from zero: 2.0005 gives 2.001 but -2.0005
        // gives -2. The comparison allows for the last bits, since most thousandths have no exact
        // binary form.
        EXPECT_DOUBLE_EQ(N(l[i + 1].at("Quantite")), quantites[i].second) << quantites[i].first;
    }
}

}  // namespace
}  // namespace convtol::test

// Site tracking into Gorvelle Vantorel: the plan of a support document built from its lines, the
// pairing of the origin's tranches with its titles, and the consumption, deliveries and labour
// attached to the tranches. Each fixture is the smallest site that shows the rule.
#include "convert_win/bases_test.h"
#include "convert_win/suivi.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

// Tests describe a site with the small helpers below: Entete and TrancheOrigine fill the origin,
// Ligne fills the quote in the destination, and Convertit runs item 26. The quote lines go into
// the destination because the plan is built from DevisLigne there, so they must be in place before
// the conversion starts.
class SuiviTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(14000);
        // Several tests count rejects for item 26, so the list has to start empty.
        run::Rejets::Vide();
        // Rubric codes "0" to "3" exist in the destination. The labour test relies on "3" being
        // present and on "9" being absent.
        for (const auto& [code, libelle] : {std::pair{"0", "Panier"}, {"1", "Trajet"}, {"2", "Salissure"}, {"3", "Outillage"}})
            Ajoute(data::BaseDest, "RubriquePaye", {{"Code", code}, {"libelle", libelle}});
    }
    // A site header of the origin.
    void Entete(const char* code, const char* type, const char* numero, double fgmo = 0) {
        // The client name is the same for every site, and the client lookup test depends on it.
        // `fgmo` is a percentage added to the labour price: 25 turns 100 into 125.
        Ajoute(data::BaseSource, "Entete Suivi",
               {{"Code", code}, {"NomClient", "Durand"}, {"TypeSupport", type}, {"NumSupport", numero}, {"FGMO", fgmo}});
    }
    // `t` and `s` are the tranche and sub-tranche numbers, which the consumption and labour lines
    // use to refer to it.
    void TrancheOrigine(const char* code, int t, int s) {
        Ajoute(data::BaseSource, "Tranches Suivi",
               {{"Code", code}, {"Tranche", Valeur::Entier(t)}, {"SsTranche", Valeur::Entier(s)}});
    }
    // A line of quote `devis`; numLig and numBuf follow the order of the calls.
    void Ligne(const char* devis, const char* type, Champs autres) {
        // Numbering starts at 0, so the first line written for a quote is its line zero. A test
        // that fills a second quote sets numLig back to 0 first.
        const long n = numLig++;
        auto rs = data::OuvreTable(data::BaseDest, "DevisLigne", jet::dbOpenTable);
        rs->AddNew();
        rs->Set("Code", Valeur(devis));
        rs->Set("Numlig", Valeur(n));
        rs->Set("NumBuf", Valeur(n));
        rs->Set("Type", Valeur(type));
        // Set after the common fields, so a test can also override one of them.
        for (const auto& [nom, v] : autres) rs->Set(nom, v);
        rs->Update();
    }
    // The estimate of 1 suits a single site header; the test with four headers calls Estime and
    // the routine itself.
    void Convertit() {
        Estime(26, 1);
        convwin::ConvWin_Suivi(run::ContexteProgramme(), 26);
    }
    long numLig = 0;
};

TEST_F(SuiviTest, LineZeroTakesNoTrancheAndTheTitlesTakeTheOriginTranchesInOrder) {
    Entete("CH1", "D", "D1");
    TrancheOrigine("CH1", 1, 0);
    TrancheOrigine("CH1", 1, 1);
    TrancheOrigine("CH1", 2, 0);
    // As line zero this title becomes the "<Hors Tranche>" entry at level 0 and takes no origin
    // tranche. The next three titles take (1, 0), (1, 1) and (2, 0) in that order.
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}, {"libelle", "Gros oeuvre"}});
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(2)}, {"Qte", 1.0}, {"libelle", "Fondations"}});
    // Without a label the title still gets a tranche, named "<Tranche 3>" from its number.
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    // One consumption line per origin tranche and one outside any.
    int n = 1;
    // The quantity encodes the origin tranche as 10 × t + s, giving 0, 10, 11, 20 and 70. Sorting
    // by Quantite then puts the rows back in a known order, whatever tranche codes the destination
    // assigned.
    for (const auto& [t, s] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 0}, {7, 0}})
        Ajoute(data::BaseSource, "Ligne Suivi FOU",
               {{"Code", "CH1"}, {"NumLigne", Valeur::Entier(n++)}, {"TypeLigne", "F"}, {"CodeLigne", "ART"},
                {"Tranche", Valeur::Entier(t)}, {"SsTranche", Valeur::Entier(s)}, {"QteRealisee", 10.0 * t + s}});
    Convertit();

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto tr = Lit(data::BaseDest, "select Code, Nom, Niveau, TranchePere, Ordre from SuiviTranche order by Ordre");
    ASSERT_EQ(tr.size(), 4u);
    EXPECT_EQ(T(tr[0].at("Nom")), "<Hors Tranche> [Devis D1]");
    EXPECT_EQ(N(tr[0].at("Niveau")), 0);
    EXPECT_EQ(T(tr[1].at("Nom")), "Gros oeuvre");
    EXPECT_EQ(T(tr[2].at("Nom")), "Fondations");
    // The title at level 2 is attached to the level 1 title just before it.
    EXPECT_EQ(N(tr[2].at("TranchePere")), N(tr[1].at("Code")));
    EXPECT_EQ(T(tr[3].at("Nom")), "<Tranche 3>");
    // The first support of a site numbers its tranches from 1001; the second starts at 2001.
    EXPECT_EQ(N(tr[0].at("Ordre")), 1001);
    // Each origin tranche's consumption is in its title's tranche; tranche 7 has none: 0.
    const auto c = Lit(data::BaseDest, "select Tranche, Quantite from SuiviConso order by Quantite");
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(N(c[4].at("Quantite")), 70);
    EXPECT_EQ(N(c[0].at("Tranche")), N(tr[0].at("Code")));  // (0, 0)
    EXPECT_EQ(N(c[1].at("Tranche")), N(tr[1].at("Code")));  // (1, 0)
    EXPECT_EQ(N(c[2].at("Tranche")), N(tr[2].at("Code")));  // (1, 1)
    EXPECT_EQ(N(c[3].at("Tranche")), N(tr[3].at("Code")));  // (2, 0)
    EXPECT_EQ(N(c[4].at("Tranche")), 0);                    // (7, 0)
}

TEST_F(SuiviTest, PlannedConsumptionAndAmountsFollowTheNestingOfTheLines) {
    Entete("CH1", "D", "D1");
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}, {"libelle", "Maçonnerie"}});
    // An ouvrage gets a tranche of its own, and its quantity of 3 multiplies the lines nested in
    // it at NivOuv 1.
    Ligne("D1", "O", {{"Qte", 3.0}, {"libelle", "Mur"}, {"Unite", "m2"}});
    // 2 per unit × 3 units makes 6 blocks: 6 × 10 = 60 of cost and 6 × 15 = 90 of selling price.
    Ligne("D1", "F", {{"NivOuv", Valeur::Entier(1)}, {"Qte", 2.0}, {"Deb", 10.0}, {"Pr", 11.0}, {"PV", 15.0},
                      {"CodeElem", "PARPAING"}, {"Unite", "u"}});
    // Labour adds to the amounts and hours of the tranche, 0.5 × 3 × 1 = 1.5 hours, but produces
    // no planned consumption row.
    Ligne("D1", "M", {{"NivOuv", Valeur::Entier(1)}, {"Qte", 0.5}, {"Deb", 30.0}, {"Pr", 33.0}, {"PV", 40.0},
                      {"Temps", 1.0}, {"CodeElem", "MO"}});
    // A variant must count nowhere. If it did, it would add 4 × 3 × 5 = 60 and PrevDebFour would
    // read 120.
    Ligne("D1", "F", {{"NivOuv", Valeur::Entier(1)}, {"Qte", 4.0}, {"Deb", 5.0}, {"Variante", true}, {"CodeElem", "VAR"}});
    // Back at the title's level after the ouvrage, a free supply line.
    Ligne("D1", "F", {{"NivOuv", Valeur::Entier(0)}, {"Qte", 2.0}, {"Deb", 7.0}, {"libelle", "Location de benne"}});
    // Because FourSsTrait is filled, the 50 goes to PrevDebMatSsTrait and PrevDebMat stays at 0.
    Ligne("D1", "A", {{"NivOuv", Valeur::Entier(0)}, {"Qte", 1.0}, {"Deb", 50.0}, {"FourSsTrait", "F0001"},
                      {"CodeElem", "GRUE"}});
    Convertit();

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto tr = Lit(data::BaseDest, "select * from SuiviTranche order by Ordre");
    // Line zero, the title and the ouvrage each make a tranche; the supply, labour and equipment
    // lines do not.
    ASSERT_EQ(tr.size(), 3u);
    const auto& titre = tr[1];
    const auto& mur = tr[2];
    EXPECT_EQ(N(mur.at("Niveau")), 3);
    EXPECT_EQ(N(mur.at("Quantite")), 3);
    EXPECT_EQ(T(mur.at("Unite")), "m2");
    EXPECT_EQ(N(mur.at("PrevDebFour")), 60);   // 2 × 3 × 10
    EXPECT_EQ(N(mur.at("PrevPvFour")), 90);
    EXPECT_EQ(N(mur.at("PrevDebMO")), 45);     // 0.5 × 3 × 30
    EXPECT_EQ(N(mur.at("PrevTpsMO")), 1.5);
    // The title holds its own direct lines only: the ouvrage's 60 is not carried up, otherwise
    // this would read 74.
    EXPECT_EQ(N(titre.at("PrevDebFour")), 14);  // the free line, 2 × 7
    EXPECT_EQ(N(titre.at("PrevDebMatSsTrait")), 50);
    EXPECT_EQ(N(titre.at("PrevDebMat")), 0);
    const auto p = Lit(data::BaseDest, "select CodeElem, Tranche, Quantite, Prix from SuiviConsoPrev order by CodeElem");
    ASSERT_EQ(p.size(), 3u);  // no labour, no variant
    EXPECT_EQ(T(p[0].at("CodeElem")), "(1)");
    EXPECT_EQ(N(p[0].at("Tranche")), N(titre.at("Code")));
    EXPECT_EQ(T(p[1].at("CodeElem")), "GRUE");
    EXPECT_EQ(T(p[2].at("CodeElem")), "PARPAING");
    // The planned quantity is the multiplied one, 2 × 3, and is attached to the ouvrage's tranche
    // rather than to the title's.
    EXPECT_EQ(N(p[2].at("Quantite")), 6);
    EXPECT_EQ(N(p[2].at("Tranche")), N(mur.at("Code")));
    const auto lib = Lit(data::BaseDest, "select * from SuiviConsoLib");
    ASSERT_EQ(lib.size(), 1u);
    EXPECT_EQ(T(lib[0].at("Libelle")), "Location de benne");
    EXPECT_EQ(T(Lit(data::BaseDest, "select LibelleSuivi from Suivi")[0].at("LibelleSuivi")), "1");
}

TEST_F(SuiviTest, APlanBuiltAgainKeepsTheTranchesOfItsLinesResetsTheirAmountsAndDropsTheRest) {
    // The previous plan of quote D1: a tranche whose line is still there, carrying amounts, one
    // whose line is gone, and a tranche of another quote; planned consumption on each.
    auto tranche = [](const char* support, int numBuf, const char* nom) {
        // Writes one tranche with old amounts and one planned consumption row on it, then returns
        // the tranche's code.
        auto rs = data::OuvreTable(data::BaseDest, "SuiviTranche", jet::dbOpenTable);
        rs->AddNew();
        for (const auto& [champ, v] : {std::pair<const char*, Valeur>{"CodeSuivi", "CH1"}, {"CodeSupport", support},
                                       {"IdNumBuf", Valeur::EntierLong(numBuf)}, {"Nom", nom},
                                       {"PrevDebFour", 999.0}, {"PrevDebFourSsTrait", 5.0}, {"PrevTpsMO", 3.0}})
            rs->Set(champ, v);
        rs->Update();
        // After Update the recordset is not positioned on the new record, so it has to move to
        // LastModified before the code assigned by the table can be read.
        rs->SetBookmark(rs->LastModified());
        const long code = static_cast<long>(rs->Get("Code").Nombre());
        Ajoute(data::BaseDest, "SuiviConsoPrev",
               {{"CodeSuivi", "CH1"}, {"Tranche", Valeur::EntierLong(code)}, {"CodeElem", "ANCIEN"}, {"Quantite", 1.0}});
        return code;
    };
    // Tranches are matched to lines by support and IdNumBuf: 1 is the second line written below.
    // The number 9 matches no line of D1, and the same 9 under D2 shows that the clearing is
    // limited to the quote being rebuilt.
    const long gardee = tranche("D1", 1, "Ancien titre");
    tranche("D1", 9, "Ligne disparue");
    const long autre = tranche("D2", 9, "Autre devis");
    Entete("CH1", "D", "D1");
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}, {"libelle", "Maçonnerie"}});
    Ligne("D1", "F", {{"Qte", 2.0}, {"Deb", 10.0}, {"CodeElem", "PARPAING"}});
    Convertit();

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto tr = Lit(data::BaseDest, "select * from SuiviTranche order by CodeSupport, IdNumBuf");
    ASSERT_EQ(tr.size(), 3u);
    EXPECT_EQ(N(tr[0].at("IdNumBuf")), 0);
    // The code must survive the rebuild, because consumption and labour rows point to a tranche by
    // it.
    EXPECT_EQ(N(tr[1].at("Code")), gardee);
    EXPECT_EQ(T(tr[1].at("Nom")), "Maçonnerie");
    // Amounts are reset before being summed; without that the old 999 would be added and give
    // 1019.
    EXPECT_EQ(N(tr[1].at("PrevDebFour")), 20);  // this plan's 2 × 10 alone
    // Reset too, although no line of the new plan contributes to it.
    EXPECT_EQ(N(tr[1].at("PrevDebFourSsTrait")), 0);
    EXPECT_EQ(N(tr[1].at("PrevTpsMO")), 0);
    EXPECT_EQ(N(tr[2].at("Code")), autre);
    EXPECT_EQ(N(tr[2].at("PrevDebFour")), 999);
    const auto p = Lit(data::BaseDest, "select Tranche, CodeElem from SuiviConsoPrev order by CodeElem");
    // The old planned consumption of D1 is removed, including that of the tranche that was kept;
    // the "ANCIEN" row left belongs to D2.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(T(p[0].at("CodeElem")), "ANCIEN");
    EXPECT_EQ(N(p[0].at("Tranche")), autre);
    EXPECT_EQ(T(p[1].at("CodeElem")), "PARPAING");
    EXPECT_EQ(N(p[1].at("Tranche")), gardee);
}

TEST_F(SuiviTest, ASiteOnTwoQuotesHasOneHeaderTwoPlansAndItsLinesOnce) {
    Entete("CH1", "D", "D1");
    // A second header with the same site code: both merge into one site that lists the two quotes.
    Entete("CH1", "D", "D2");
    Entete("CH2", "D", "");  // no support number: a header, no plan
    // The type is neither quote nor invoice, so D1 is listed in the site's Support but no tranche
    // is built from it.
    Entete("CH3", "X", "D1");
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    // D2 needs a line zero of its own, so the numbering starts again.
    numLig = 0;
    Ligne("D2", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    Ajoute(data::BaseSource, "Ligne Suivi FOU",
           {{"Code", "CH1"}, {"NumLigne", Valeur::Entier(1)}, {"TypeLigne", "F"}, {"CodeLigne", " XY"}, {"QteRealisee", 2.0}});
    // The type is in lower case and the line must still be recognised as a title.
    Ajoute(data::BaseSource, "Ligne Suivi FOU",
           {{"Code", "CH1"}, {"NumLigne", Valeur::Entier(2)}, {"TypeLigne", "t"}, {"CodeLigne", ""}});
    Ajoute(data::BaseSource, "Histo Ligne Suivi FOU",
           {{"Code", "CH1"}, {"CodeArticle", " XY"}, {"Date", Valeur::Date(dates::Serie(2001, 3, 7))},
            {"QteLigne", 1.5}, {"PuLigne", 12.345}});
    // A delivery with no article cannot be attached to an element, so it goes to the reject list.
    Ajoute(data::BaseSource, "Histo Ligne Suivi FOU",
           {{"Code", "CH1"}, {"CodeArticle", ""}, {"Date", Valeur::Date(dates::Serie(2001, 3, 8))}, {"QteLigne", 1.0}});
    Estime(26, 4);
    convwin::ConvWin_Suivi(run::ContexteProgramme(), 26);

    const auto s = Lit(data::BaseDest, "select Code, Support from Suivi order by Code");
    ASSERT_EQ(s.size(), 3u);
    // The supports are stored with a tab before, between and after them, so that each one is
    // delimited on both sides.
    EXPECT_EQ(T(s[0].at("Support")), "\tD1\tD2\t");
    EXPECT_EQ(T(s[1].at("Support")), "<Null>");
    EXPECT_EQ(T(s[2].at("Support")), "\tD1\t");
    const auto tr = Lit(data::BaseDest, "select CodeSuivi, CodeSupport, Ordre from SuiviTranche order by Ordre");
    ASSERT_EQ(tr.size(), 2u);  // CH3 follows neither a quote nor an invoice
    EXPECT_EQ(N(tr[0].at("Ordre")), 1001);
    EXPECT_EQ(T(tr[1].at("CodeSupport")), "D2");
    EXPECT_EQ(N(tr[1].at("Ordre")), 2001);
    // The site's lines once, though it has two headers; a title line is not consumption.
    const auto c = Lit(data::BaseDest, "select CodeElem, Quantite from SuiviConso");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(T(c[0].at("CodeElem")), "(XY)");
    const auto h = Lit(data::BaseDest, "select CodeElem, Quantite, Prix, Fg from SuiviConsoHisto");
    ASSERT_EQ(h.size(), 1u);
    // The unit price is rounded to two decimals, from 12.345 to 12.35.
    EXPECT_EQ(N(h[0].at("Prix")), 12.35);
    // The delivery without an element is named, not lost silently.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    ASSERT_EQ(run::Rejets::Premiers(26).size(), 1u);
    EXPECT_EQ(run::Rejets::Premiers(26)[0].table, "Histo Ligne Suivi FOU");
    // The counter follows the four headers, although they make only three sites.
    EXPECT_EQ(run::NbConv(26), 4);
}

TEST_F(SuiviTest, LabourIsSplitByShareValuedWithOverheadsAndCodedByRubric) {
    // Overheads of 25 percent bring the unit price of 100 to the 125 expected in Valeur.
    Entete("CH1", "D", "D1", 25);
    TrancheOrigine("CH1", 1, 0);
    TrancheOrigine("CH1", 2, 0);
    // Line zero takes no origin tranche, so three titles are needed for two of them to be paired
    // with (1, 0) and (2, 0).
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    Ligne("D1", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    const double date = dates::Serie(2001, 3, 7);
    struct Cas {
        const char* salarie;
        int rubrique;
        double repart1, repart2;
    };
    const Cas cas[] = {
        {"S1", 1, 60, 40},  // two shares in the two tranches
        {"S2", 9, 0, 0},    // no share: the whole line, tranche 0; rubric 9 is the company's "3"
        {"S3", 15, 0, 0},   // rubric code "9": the destination has no such rubric, kept and named
        {"S4", 16, 0, 0},   // no rubric at all: named, not written
    };
    // Every record names tranches 1 and 2, even those with no share. S2 must therefore land in
    // tranche 0 because its shares are zero, not because its tranche numbers are missing.
    for (const auto& c : cas)
        Ajoute(data::BaseSource, "Ligne Suivi MO",
               {{"Code", "CH1"}, {"Salarie", c.salarie}, {"Date", Valeur::Date(date)},
                {"Rubrique", Valeur::Entier(c.rubrique)}, {"Quantite", 10.0}, {"PrixUnitaire", 100.0},
                {"Repart1", c.repart1}, {"Tranche1", Valeur::Entier(1)}, {"Repart2", c.repart2},
                {"Tranche2", Valeur::Entier(2)}});
    Convertit();

    const auto tr = Lit(data::BaseDest, "select Code from SuiviTranche order by Ordre");
    ASSERT_EQ(tr.size(), 3u);
    // Each share has its own SuiviMO row, linked to its detail by CodeHisto. The descending
    // quantity puts the share of 60 percent (6 of 10) before that of 40 percent (4 of 10).
    const auto mo = Lit(data::BaseDest,
                        "select m.CodeSalarie, m.Tranche, h.CodeRub, h.Quantite, h.Valeur from SuiviMO m "
                        "join SuiviMOHisto h on h.CodeHisto = m.CodeHisto order by m.CodeSalarie, h.Quantite desc");
    ASSERT_EQ(mo.size(), 4u);
    EXPECT_EQ(T(mo[0].at("CodeRub")), "[HN]");
    EXPECT_EQ(N(mo[0].at("Quantite")), 6);
    EXPECT_EQ(N(mo[0].at("Tranche")), N(tr[1].at("Code")));
    EXPECT_EQ(N(mo[0].at("Valeur")), 125);
    EXPECT_EQ(N(mo[1].at("Quantite")), 4);
    EXPECT_EQ(N(mo[1].at("Tranche")), N(tr[2].at("Code")));
    // Company rubrics are shifted by 6: number 9 gives code "3" and number 15 gives "9".
    EXPECT_EQ(T(mo[2].at("CodeRub")), "3");
    EXPECT_EQ(N(mo[2].at("Quantite")), 10);
    EXPECT_EQ(N(mo[2].at("Tranche")), 0);
    EXPECT_EQ(T(mo[3].at("CodeRub")), "9");
    const auto& rejets = run::Rejets::Premiers(26);
    // S3 is written and also reported, its reason saying it was kept; S4 is reported and has no
    // row among the four above. Neither counts as an error of the item.
    ASSERT_EQ(rejets.size(), 2u);
    EXPECT_NE(rejets[0].cle.find("S3"), std::string::npos) << rejets[0].cle;
    EXPECT_NE(rejets[0].raison.find("conservée"), std::string::npos) << rejets[0].raison;
    EXPECT_NE(rejets[1].cle.find("S4"), std::string::npos) << rejets[1].cle;
    EXPECT_EQ(run::Etat().NbErreurs, 0);
}

TEST_F(SuiviTest, CodesAndNamesAtTheirFullWidthArriveWholeAndLongerNamesAreCut) {
    // A site code of eight characters, two of them accented, on a quote of eight; section names
    // of 40 characters (45 bytes) and of 41.
    const char* code = "ÉTÉ-2001";
    // Exactly 40 characters, the size of the name field. Five accented letters make it longer in
    // bytes, so a cut made in bytes would shorten it.
    const char* nom40 = "Réfection complète des façades côté cour";
    Entete(code, "D", "DEVIS001");
    Ligne("DEVIS001", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}});
    Ligne("DEVIS001", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}, {"libelle", nom40}});
    // One character too many: the cut drops the added "s" and gives back nom40, which is why the
    // last two names checked are equal.
    Ligne("DEVIS001", "T", {{"NivTr", Valeur::Entier(1)}, {"Qte", 1.0}, {"libelle", std::string(nom40) + "s"}});
    Ajoute(data::BaseSource, "Ligne Suivi FOU",
           {{"Code", code}, {"NumLigne", Valeur::Entier(1)}, {"TypeLigne", "F"}, {"CodeLigne", "ART"}, {"QteRealisee", 1.0}});
    // Rubric 9 gives code "3", which exists in the destination, so the reject list can be expected
    // to stay empty.
    Ajoute(data::BaseSource, "Ligne Suivi MO",
           {{"Code", code}, {"Salarie", "S1"}, {"Date", Valeur::Date(dates::Serie(2001, 3, 7))},
            {"Rubrique", Valeur::Entier(9)}, {"Quantite", 2.0}, {"PrixUnitaire", 10.0}});
    Convertit();

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::Rejets::Premiers(26).size(), 0u);
    for (const char* table : {"Suivi", "SuiviTranche", "SuiviConso", "SuiviMO"}) {
        const auto l = Lit(data::BaseDest, std::string("select * from ") + table);
        ASSERT_FALSE(l.empty()) << table;
        // The site code is stored under Code in the Suivi table and under CodeSuivi in the tables
        // attached to it.
        EXPECT_EQ(T(l[0].at(std::string(table) == "Suivi" ? "Code" : "CodeSuivi")), code) << table;
    }
    const auto tr = Lit(data::BaseDest, "select Nom from SuiviTranche order by Ordre");
    ASSERT_EQ(tr.size(), 3u);
    EXPECT_EQ(T(tr[0].at("Nom")), "<Hors Tranche> [Devis DEVIS001]");
    EXPECT_EQ(T(tr[1].at("Nom")), nom40);
    EXPECT_EQ(T(tr[2].at("Nom")), nom40);
}

TEST_F(SuiviTest, TheClientOfASiteIsFoundByItsName) {
    Ajoute(data::BaseSource, "Client", {{"Code", "C042"}, {"Nom", "Durand"}});
    // No support number is given, so the test needs no quote lines: a header alone is enough for
    // the lookup.
    Entete("CH1", "D", "");
    Convertit();
    const auto s = Lit(data::BaseDest, "select CodeClient, libelle from Suivi");
    ASSERT_EQ(s.size(), 1u);
    // The header holds a name and no client code; "Durand" is looked up among the origin's clients
    // to obtain C042, and also serves as the site's label.
    EXPECT_EQ(T(s[0].at("CodeClient")), "C042");
    EXPECT_EQ(T(s[0].at("libelle")), "Durand");
}

TEST(CodesSuivi, KeysAndElementCodes) {
    // Each number is padded to three digits and the two are joined, so that tranche 2, sub-tranche
    // 1 gives "002001".
    EXPECT_EQ(convwin::CleTranche(2, 1), "002001");
    // A single leading space with nothing trailing marks the code that goes in parentheses. Two
    // leading spaces, or a trailing one, are simply trimmed off.
    EXPECT_EQ(convwin::CodeElementSuivi(" XY"), "(XY)");
    EXPECT_EQ(convwin::CodeElementSuivi("  XY"), "XY");
    EXPECT_EQ(convwin::CodeElementSuivi(" XY "), "XY");
    EXPECT_EQ(convwin::CodeElementSuivi("ART01"), "ART01");
    EXPECT_EQ(convwin::CodeRubriqueSuivi(4), "[H100]");
    EXPECT_EQ(convwin::CodeRubriqueSuivi(5), "[HA]");
    // From here the code is the number less 6, so 7 gives "1"; the lower numbers 4 and 5 have
    // fixed codes in brackets, and 0 has none.
    EXPECT_EQ(convwin::CodeRubriqueSuivi(7), "1");
    EXPECT_EQ(convwin::CodeRubriqueSuivi(0), "");
}

}  // namespace
}  // namespace convtol::test

// Supplier orders, supplier invoices and stock movements into Gorvelle Vantorel.
#include "run/rejets.h"
#include "convert_win/achats.h"
#include "convert_win/bases_test.h"
#include "platform/dates.h"

namespace convtol::test {
namespace {

// These tests drive three purchasing routines, for supplier orders, supplier invoices and stock
// movements, against small databases built on the spot. Each test opens the databases with
// Prepare, writes origin records with Ajoute, sets the estimated count with Estime, calls one
// routine, then reads the destination back with Lit. Prepare has to come first, because it opens
// the bases that the other helpers write to. The number given to Estime, to the routine and to the
// counters is the same catalogue row: 19, 20 or 21.
Valeur Jour(int a, int m, int j) { return Valeur::Date(dates::Serie(a, m, j)); }

class AchatsTest : public BasesTest {
protected:
    void Prepare(int version) { WindowsVersVantorel(version); }
};

TEST_F(AchatsTest, OrderLinesTakeTheirTypeFromTheCatalogueAndKeepWhatRemainsToReceive) {
    Prepare(14000);
    // This goes into the destination, not the origin: the order line finds its type and unit here.
    // The line expected below has type "M" and unit "h" although its origin record carries
    // neither.
    Ajoute(data::BaseDest, "ElementArt", {{"Code", "MO-01"}, {"Type", "m"}, {"Unite", "h"}});
    Ajoute(data::BaseSource, "Entete Commande Fournisseur",
           {{"Piece", 5001}, {"Fourni", 12}, {"Ht", 100.0}, {"Tva", 19.6}, {"Ville", "Nantes"}});  // no date
    Ajoute(data::BaseSource, "Entete Commande Fournisseur", {{"Piece", 5002}, {"Date", Jour(2001, 3, 9)}});
    // The first five fields feed the origin record; type and unite are what the destination line
    // must show. The order of the fields matters, since the rows below are filled by position.
    struct Cas {
        int numLig;
        const char* code;
        double quantite, prix;
        const char* nom;
        const char* type;
        const char* unite;
    };
    const Cas cas[] = {
        {1, "MO-01", 1.23456, 10, "Pose", "M", "h"},          // an article of type "m"
        {2, "INCONNU", 3, 4, "Divers", "F", ""},               // an element the catalogue lacks
        {3, "", 0, 0, "Rappeler la référence", "I", ""},       // a text
        {4, "", 2, 0, "Transport", "N", ""},                   // a quantity without element
        {5, "", 0, 0, "", "", ""},                             // nothing at all
    };
    for (const auto& c : cas)
        Ajoute(data::BaseSource, "Ligne Commande Fournisseur",
               {{"Piece", 5001}, {"NumLig", c.numLig}, {"Code", c.code}, {"Nom", c.nom}, {"Quantite", c.quantite},
                {"PrixAchat", c.prix}, {"CodeTva", 1}, {"CodeSuivi", "CH00001"}});
    // A line of the next order is not one of the first order's.
    Ajoute(data::BaseSource, "Ligne Commande Fournisseur", {{"Piece", 5002}, {"NumLig", 1}, {"Nom", "Autre"}, {"Quantite", 1.0}});
    // The estimate counts order headers, not lines: two orders, though six lines were added.
    // NbConv is checked against the same unit.
    Estime(19, 2);
    convwin::ConvWin_CmdFou(run::ContexteProgramme(), 19);

    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(19), 2);
    const auto e = Lit(data::BaseDest, "select * from CmdFou order by Code");
    // ASSERT rather than EXPECT, so that a wrong count ends the test before e[0] is indexed.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(T(e[0].at("CodeFou")), "12");
    EXPECT_EQ(N(e[0].at("TotalTTC")), 119.6);
    EXPECT_EQ(N(e[0].at("NetAPayer")), 119.6);
    // The header of order 5001 was written without a date, and the day of the run takes its place.
    EXPECT_EQ(e[0].at("DateCmd").SerieDate(), dates::Aujourdhui());
    const auto l = Lit(data::BaseDest, "select * from CmdFouLigne where Code = '5001' order by Id");
    // Every origin line gives a destination line, the wholly empty fifth one included; the same
    // holds for CmdFouSuiv below.
    ASSERT_EQ(l.size(), std::size(cas));
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].numLig);
        // Id runs from 1 within the order, following NumLig.
        EXPECT_EQ(N(l[i].at("Id")), static_cast<double>(i + 1));
        EXPECT_EQ(T(l[i].at("TypeLig")), cas[i].type);
        EXPECT_EQ(T(l[i].at("Unite")), cas[i].unite);
    }
    const auto s = Lit(data::BaseDest, "select * from CmdFouSuiv where Code = '5001' order by Id");
    ASSERT_EQ(s.size(), std::size(cas));
    // Quantities are kept to three decimals: 1.23456 becomes 1.235.
    EXPECT_EQ(N(s[0].at("Qte")), 1.235);
    EXPECT_EQ(N(s[0].at("QteTemp")), 1.235);
    EXPECT_EQ(T(s[0].at("CodeSuivi")), "CH00001");
    EXPECT_EQ(Lit(data::BaseDest, "select * from CmdFouLigne where Code = '5002'").size(), 1u);
}

TEST_F(AchatsTest, SupplierInvoicesAreNumberedByCreationDateAndKeepTheLinesOfLongNumbers) {
    Prepare(14000);
    // Added first but created second: the January invoice below must receive code 1 and this one
    // code 2, so insertion order cannot pass for date order.
    Ajoute(data::BaseSource, "EntFou", {{"Code Fournisseur", 3}, {"Numero Facture", "B-2"}, {"Type", "F"},
                                        {"Date Creation", Jour(2001, 2, 1)}, {"Total TTC", 120.005}});
    // The number has ten characters and the stored Reference eight, "2001-000". The two lines
    // added under the full number must still reach this invoice. Type "A" makes it a credit note.
    Ajoute(data::BaseSource, "EntFou", {{"Code Fournisseur", 3}, {"Numero Facture", "2001-00042"}, {"Type", "A"},
                                        {"Date Creation", Jour(2001, 1, 1)}});
    Ajoute(data::BaseSource, "EntFou", {{"Code Fournisseur", 4}, {"Numero Facture", "B-2"}, {"Type", "F"},
                                        {"Date Creation", Jour(2001, 3, 1)}});
    Ajoute(data::BaseSource, "LigFou", {{"Code Fournisseur", 3}, {"Numero Facture", "2001-00042"}, {"Numero Ligne", 1},
                                        {"Description", "Ciment"}, {"Montant Ht", 10.555}, {"Code TVA", "2"}});
    Ajoute(data::BaseSource, "LigFou", {{"Code Fournisseur", 3}, {"Numero Facture", "2001-00042"}, {"Numero Ligne", 2}});
    Ajoute(data::BaseSource, "LigFou", {{"Code Fournisseur", 3}, {"Numero Facture", "B-2"}, {"Numero Ligne", 1}});
    // Another supplier's line under the same number belongs to that supplier's invoice.
    Ajoute(data::BaseSource, "LigFou", {{"Code Fournisseur", 4}, {"Numero Facture", "B-2"}, {"Numero Ligne", 7}});
    Estime(20, 3);
    convwin::ConvWin_FactureFour(run::ContexteProgramme(), 20);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto f = Lit(data::BaseDest, "select * from FactureFour order by Code");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(T(f[0].at("Reference")), "2001-000");  // cut to a destination code
    EXPECT_TRUE(f[0].at("Avoir").Vrai());
    EXPECT_EQ(T(f[1].at("Reference")), "B-2");
    EXPECT_EQ(T(f[1].at("CodeFou")), "3");
    EXPECT_FALSE(f[1].at("Avoir").Vrai());
    // Amounts are rounded to two decimals with the half going up: 120.005 gives 120.01, as 10.555
    // gives 10.56 on the line below.
    EXPECT_EQ(N(f[1].at("TotalTTC")), 120.01);
    EXPECT_EQ(N(f[1].at("NetAPayer")), 120.01);
    EXPECT_EQ(T(f[2].at("CodeFou")), "4");
    const auto l = Lit(data::BaseDest, "select * from FactureFourLigne order by Code, Numlig");
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(T(l[0].at("Code")), "1");
    EXPECT_EQ(N(l[0].at("PA")), 10.56);
    EXPECT_EQ(N(l[0].at("CodeTva")), 2);
    EXPECT_EQ(T(l[0].at("TypeLig")), "N");
    // The origin line has no quantity, so the line is stored as 1 at the price of its whole
    // amount.
    EXPECT_EQ(N(l[0].at("Qte")), 1);
    EXPECT_EQ(T(l[1].at("Code")), "1");
    EXPECT_EQ(T(l[2].at("Code")), "2");
    EXPECT_EQ(T(l[3].at("Code")), "3");
    // The origin line number is kept, not restarted at 1.
    EXPECT_EQ(N(l[3].at("Numlig")), 7);
}

TEST_F(AchatsTest, OlderDestinationKeepsEuroAmountsAndInstalments) {
    Prepare(12000);
    // The amounts are multiples of the fixed rate of 6.55957 francs to the euro: 655.957 gives 100
    // and 1311.914 gives 200.
    Ajoute(data::BaseSource, "EntFou", {{"Code Fournisseur", 3}, {"Numero Facture", "F1"}, {"Type", "F"},
                                        {"Total Ht", 655.957}, {"Total TTC", 1311.914}, {"Montant Comptant", 655.957},
                                        {"Montant Echeance1", 655.957}, {"Date Echeance1", Jour(2001, 4, 30)}});
    Ajoute(data::BaseSource, "LigFou", {{"Code Fournisseur", 3}, {"Numero Facture", "F1"}, {"Numero Ligne", 1},
                                        {"Montant Ht", 655.957}});
    Estime(20, 1);
    convwin::ConvWin_FactureFour(run::ContexteProgramme(), 20);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto f = Lit(data::BaseDest, "select * from FactureFour");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(N(f[0].at("TotalHTEuro")), 100);
    EXPECT_EQ(N(f[0].at("TotalNetEuro")), 200);
    // The column without the Euro suffix keeps the origin amount, rounded from 655.957 to 655.96.
    EXPECT_EQ(N(f[0].at("MontantComptant")), 655.96);
    EXPECT_EQ(N(f[0].at("MontantEch1Euro")), 100);
    EXPECT_EQ(f[0].at("DateEch1").SerieDate(), dates::Serie(2001, 4, 30));
    EXPECT_EQ(N(Lit(data::BaseDest, "select PAEuro from FactureFourLigne")[0].at("PAEuro")), 100);
}

TEST_F(AchatsTest, InventoryMovementsAreSkippedAndAMovementWithoutArticleIsNamed) {
    Prepare(14000);
    Ajoute(data::BaseSource, "Entree Sortie Stock", {{"Code", "ART1"}, {"Type", "i"}, {"Quantite", 5.0}});
    Ajoute(data::BaseSource, "Entree Sortie Stock", {{"Code", ""}, {"Type", "E"}, {"Quantite", 5.0}});
    Ajoute(data::BaseSource, "Entree Sortie Stock", {{"Code", "ART1"}, {"Type", "e"}, {"Quantite", 2.00049},
                                                     {"PrixAchat", 3.005}, {"Fourni", 7}, {"Commentaire", "Réception"}});
    Ajoute(data::BaseSource, "Entree Sortie Stock", {{"Code", "ART2"}, {"Type", ""}, {"Fourni", 0}});
    // The estimate covers all four origin records, the inventory and the refused one included.
    Estime(21, 4);
    convwin::ConvWin_MvtStock(run::ContexteProgramme(), 21);
    // The movement without an article is named in the reject list only; the inventory one is
    // left out by rule: counted apart, not named, not processed. The payment routines count
    // every origin record, so the refused one moves the processed count.
    EXPECT_TRUE(op.messages.empty());
    // Four records less the inventory one: the two stored and the one refused.
    EXPECT_EQ(run::NbConv(21), 3);
    EXPECT_EQ(run::Ecartes::Nombre(21), 1);
    ASSERT_EQ(run::Rejets::Nombre(21), 1);
    EXPECT_EQ(run::Rejets::Premiers(21)[0].table, "Entree Sortie Stock");
    const auto m = Lit(data::BaseDest, "select * from ElementMvtStock order by Numero");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(T(m[0].at("TypeMvt")), "E");
    EXPECT_EQ(T(m[0].at("Provenance")), "M");
    // 2.00049 falls to 2 at three decimals, while the price 3.005 rises to 3.01 at two.
    EXPECT_EQ(N(m[0].at("Quantite")), 2);
    EXPECT_EQ(N(m[0].at("PA")), 3.01);
    EXPECT_EQ(T(m[0].at("Fournisseur")), "7");
    // An empty origin type is stored as a single space, not as an empty text.
    EXPECT_EQ(T(m[1].at("TypeMvt")), " ");
    EXPECT_TRUE(m[1].at("Fournisseur").EstNull()) << "supplier 0 is no supplier";
}

}  // namespace
}  // namespace convtol::test

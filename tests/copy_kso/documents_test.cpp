// Quotes and invoices copied from Gorvelle Vantorel into Gorvelle KSO, each header with its lines
// and postes.
#include "convert_win/bases_test.h"
#include "copy_kso/documents.h"

namespace convtol::test {
namespace {

// Fills the Vantorel base, here BaseDest, with headers, lines and postes, runs one KSO copy
// routine on it and reads the result back from BaseKso. Each test calls Estime for its row before
// the copy, then checks three things: no message box was recorded, NbConv holds the headers
// copied, and the children arrived with their fields converted.
class CopieDocumentsTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        VantorelVersKso(14000);
    }
    std::vector<Ligne> Kso(const std::string& sql) { return Lit(data::BaseKso, sql); }
};

TEST_F(CopieDocumentsTest, QuoteLinesAndPostes) {
    Ajoute(data::BaseDest, "Devis", {{"Code", "D001"}, {"Nom", "Durand"}, {"TotalHT", 300.0}});
    Ajoute(data::BaseDest, "DevisLigne", {{"Code", "D001"}, {"Numlig", 1}, {"Type", "A"}, {"PvNet", 120.5}});
    Ajoute(data::BaseDest, "DevisLigne", {{"Code", "D001"}, {"Numlig", 2}, {"Type", "F"}, {"PvNet", 80.0}});
    Ajoute(data::BaseDest, "DevisPoste", {{"Code", "D001"}, {"Numlig", 1}, {"libelle", "Remise"}, {"PourCent", 5.0}});
    // A header without children, and a line whose code belongs to no header.
    Ajoute(data::BaseDest, "Devis", {{"Code", "D002"}});
    // D000 sorts before D001, so if this line were copied it would become l[0] below and the size
    // would be 3 instead of 2.
    Ajoute(data::BaseDest, "DevisLigne", {{"Code", "D000"}, {"Numlig", 1}, {"Type", "F"}});
    Estime(17, 2);
    EXPECT_TRUE(copiekso::CopieKso_Devis(run::ContexteProgramme(), 17, data::BaseDest, data::BaseKso));
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    // Headers alone are counted: D001 and D002 make 2, while the lines and the poste add nothing.
    EXPECT_EQ(run::NbConv(17), 2);
    EXPECT_EQ(Kso("select Code from Devis order by Code").size(), 2u);
    const auto l = Kso("select Code, Type, PvNet, PvActua from DevisLigne order by Code, Numlig");
    ASSERT_EQ(l.size(), 2u);
    // Type A is written in lower case in KSO, while F is kept as it is. PvActua has no counterpart
    // in the origin record and takes PvNet, 120.5 here.
    EXPECT_EQ(T(l[0].at("Type")), "a");
    EXPECT_EQ(N(l[0].at("PvActua")), 120.5);
    EXPECT_EQ(T(l[1].at("Type")), "F");
    EXPECT_EQ(N(l[1].at("PvActua")), 80);
    const auto p = Kso("select libelle, PourCent from DevisPoste");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(N(p[0].at("PourCent")), 5);
}

TEST_F(CopieDocumentsTest, InvoiceLinesCarryTheQuoteAndTheirPlannedValues) {
    Ajoute(data::BaseDest, "Facture", {{"Code", "F001"}, {"DevOrig", "D001"}, {"TotalHT", 900.0}});
    for (int n = 1; n <= 3; ++n)
        Ajoute(data::BaseDest, "FactureLigne", {{"Code", "F001"}, {"Numlig", n}, {"Type", n == 2 ? "A" : "M"},
                                                {"PvNet", 100.0 * n}, {"QteOrig", 2.0 * n}, {"PvOrig", 50.0 * n}});
    Ajoute(data::BaseDest, "FacturePoste", {{"Code", "F001"}, {"Numlig", 1}, {"Montant", -30.0}});
    // Already in KSO: passed over, the rest goes on.
    Ajoute(data::BaseDest, "Facture", {{"Code", "F002"}});
    Ajoute(data::BaseKso, "Facture", {{"Code", "F002"}});
    Estime(18, 2);
    EXPECT_TRUE(copiekso::CopieKso_Facture(run::ContexteProgramme(), 18, data::BaseDest, data::BaseKso));
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    // F001 alone counts; the refused F002 does not.
    EXPECT_EQ(run::NbConv(18), 1);
    const auto e = Kso("select TotalActua from Facture where Code = 'F001'");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(N(e[0].at("TotalActua")), 900);
    const auto l = Kso("select * from FactureLigne order by Numlig");
    ASSERT_EQ(l.size(), 3u);
    for (std::size_t i = 0; i < l.size(); ++i) {
        const double n = static_cast<double>(i + 1);
        // DevOrig is given on the header only, so the copy has to hand it down to each line.
        EXPECT_EQ(T(l[i].at("DevOrig")), "D001");
        EXPECT_EQ(N(l[i].at("Remise")), 0);
        EXPECT_EQ(N(l[i].at("PvActua")), 100 * n);
        EXPECT_EQ(N(l[i].at("QtePrev")), 2 * n);
        EXPECT_EQ(N(l[i].at("PvPrev")), 50 * n);
        EXPECT_EQ(T(l[i].at("Type")), i == 1 ? "a" : "M");
    }
    EXPECT_EQ(Kso("select * from FacturePoste").size(), 1u);
}

}  // namespace
}  // namespace convtol::test

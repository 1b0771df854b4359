// Payment terms into both destination layouts.
#include "convert_win/bases_test.h"
#include "convert_win/reference.h"

namespace convtol::test {
namespace {

// Row number shared by the estimate, the conversion call and the count read back, so all three
// must refer to the same row.
constexpr int Ligne = 4;

// The parameter is the destination version. SetUp does the whole conversion, so each test body
// starts with the three terms already converted and only reads the results.
class ModeReglementTest : public BasesTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(GetParam());
        // 30 % cash, 40 % at 30 days, 30 % at 45 days end of month on the 10th.
        Ajoute(data::BaseSource, "Mode de Reglement",
               {{"Code", "TRI"}, {"Nom", "Trois fois"}, {"PComptant", 30.0}, {"PEch1", 40.0}, {"NbJEch1", 30},
                {"NbJFdm1", 0}, {"TypEch1", "N"}, {"PEch2", 30.0}, {"NbJEch2", 45}, {"NbJFdm2", 10}, {"TypEch2", "M"}});
        // Only a second instalment.
        Ajoute(data::BaseSource, "Mode de Reglement",
               {{"Code", "DEUX"}, {"Nom", ""}, {"PComptant", 0.0}, {"PEch1", 0.0}, {"PEch2", 100.0}, {"NbJEch2", 60}});
        // Cash only, after terms with instalments.
        Ajoute(data::BaseSource, "Mode de Reglement", {{"Code", "CPT"}, {"Nom", "Comptant"}, {"PComptant", 100.0}});
        // The 3 matches the terms added above; the estimate comes before the conversion, and
        // NbConv is expected to reach the same figure.
        Estime(Ligne, 3);
        convwin::ConvWin_ModeReglement(run::ContexteProgramme(), Ligne);
    }
};

TEST_P(ModeReglementTest, EachTermIsConvertedWithoutError) {
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(run::NbConv(Ligne), 3);
    // From 13000 on, the headers are in FinancModeReg and the shares in a table of their own; at
    // 12005 one ModeReglement record holds both.
    const bool lignes = GetParam() >= 13000;
    const auto entetes = Lit(data::BaseDest, std::string("select * from ") +
                                                 (lignes ? "FinancModeReg" : "ModeReglement") + " order by Code");
    // Stops the test before the indexing below. Sorting by Code gives CPT, DEUX, TRI, the reverse
    // of the order of insertion.
    ASSERT_EQ(entetes.size(), 3u);
    EXPECT_EQ(T(entetes[0].at("Code")), "CPT");
    // DEUX was added with an empty Nom, which must come out as this placeholder label.
    EXPECT_EQ(T(entetes[1].at("libelle")), "Libellé à définir");
    EXPECT_EQ(T(entetes[2].at("libelle")), "Trois fois");
    if (lignes) {
        EXPECT_FALSE(entetes[0].at("DateCreation").EstNull());
        EXPECT_FALSE(entetes[0].at("DateModification").EstNull());
    } else {
        EXPECT_EQ(N(entetes[2].at("PcComptant")), 30);
        EXPECT_EQ(N(entetes[2].at("NbJFDMEch2")), 10);
        EXPECT_EQ(T(entetes[2].at("TypeEch2")), "M");
    }
}

TEST_P(ModeReglementTest, SharesBecomeNumberedLinesFrom13000) {
    if (GetParam() < 13000) {
        EXPECT_FALSE(data::BaseDest->GetTableDefs().Contient("FinancModeRegLig"));
        return;
    }
    struct Attendu {
        const char* code;
        int lig;
        double pour;
        int nj, jour;
        const char* typeP;
    };
    const Attendu attendus[] = {
        {"CPT", 1, 100, 0, 0, "C"},
        {"DEUX", 1, 100, 60, 0, "N"},
        {"TRI", 1, 30, 0, 0, "C"},
        {"TRI", 2, 40, 30, 0, "N"},
        {"TRI", 3, 30, 45, 10, "M"},
    };
    const auto lignes = Lit(data::BaseDest, "select * from FinancModeRegLig order by Code, Lig");
    ASSERT_EQ(lignes.size(), std::size(attendus));
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& l = lignes[i];
        const auto& a = attendus[i];
        EXPECT_EQ(T(l.at("Code")), a.code);
        EXPECT_EQ(N(l.at("Lig")), a.lig);
        EXPECT_EQ(N(l.at("Pour")), a.pour);
        EXPECT_EQ(N(l.at("NJ")), a.nj);
        EXPECT_EQ(N(l.at("Jour")), a.jour);
        EXPECT_EQ(T(l.at("TypeP")), a.typeP);
        EXPECT_EQ(T(l.at("ModeP")), "C");
        EXPECT_FALSE(l.at("MoisEntier").Vrai());
    }
}

// One version below the 13000 threshold, the threshold itself and one above it, so both layouts
// are run.
INSTANTIATE_TEST_SUITE_P(Versions, ModeReglementTest, ::testing::Values(12005, 13000, 14000));

}  // namespace
}  // namespace convtol::test

// Import definitions into Gorvelle Vantorel: models renumbered, field orders translated, fields the
// destination model lacks dropped, correspondences under the translated order.
#include "convert_win/bases_test.h"
#include "convert_win/imports.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

class ImportsTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(14000);
        run::Rejets::Vide();
    }
    static void Definition(const char* code, int modele, std::initializer_list<int> ordres) {
        Ajoute(data::BaseSource, "Entete Import",
               {{"Code", code}, {"Nom", code}, {"Modele", Valeur::Entier(modele)}, {"LongEnrg", Valeur::EntierLong(12800)}});
        for (int o : ordres)
            Ajoute(data::BaseSource, "Ligne Import",
                   {{"Code", code}, {"Ordre", Valeur::Entier(o)}, {"Position", Valeur::EntierLong(10 * o + 1)}});
    }
};

TEST_F(ImportsTest, LinesTakeTheirPlaceInTheDestinationModel) {
    Definition("AB", 1, {0, 2, 9});
    Definition("CDEFG", 2, {4});
    Definition("Z", 7, {1});
    for (const char* brute : {"U", "M2", "ML"})
        Ajoute(data::BaseSource, "Correspondance", {{"Import", "AB     2"}, {"DonneeBrute", brute}, {"Correspondance", "u"}});
    // The next key after AB's order 2 belongs to another line.
    Ajoute(data::BaseSource, "Correspondance", {{"Import", "CDEFG  4"}, {"DonneeBrute", "X"}});
    Estime(28, 3);
    convwin::ConvWin_ImportDef(run::ContexteProgramme(), 28);

    const auto d = Lit(data::BaseDest, "select Code, libelle, Modele, LongEnrg from ImportDef order by libelle");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(N(d[0].at("Modele")), 1);
    EXPECT_EQ(N(d[0].at("LongEnrg")), 12800);
    EXPECT_EQ(N(d[1].at("Modele")), 3);
    EXPECT_EQ(N(d[2].at("Modele")), 0);  // no such model: left at its default
    const auto l = Lit(data::BaseDest, "select Code, Ordre, Position, Correspondance from ImportLig order by Code, Ordre");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(N(l[0].at("Ordre")), 0);
    EXPECT_EQ(N(l[0].at("Correspondance")), 0);
    EXPECT_EQ(N(l[1].at("Ordre")), 5);
    EXPECT_EQ(N(l[1].at("Position")), 21);
    EXPECT_NE(N(l[1].at("Correspondance")), 0);
    EXPECT_EQ(N(l[2].at("Code")), N(d[1].at("Code")));  // a five-character code keeps its lines
    EXPECT_EQ(N(l[2].at("Ordre")), 3);
    const auto c = Lit(data::BaseDest, "select Code, Ordre from ImportCorresp order by Code");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(N(c[0].at("Ordre")), 5);
    // The line of the unknown model is named; order 9 simply has no place in model 1.
    ASSERT_EQ(run::Rejets::Premiers(28).size(), 1u);
    EXPECT_NE(run::Rejets::Premiers(28)[0].cle.find("\"Z\""), std::string::npos) << run::Rejets::Premiers(28)[0].cle;
    EXPECT_EQ(run::NbConv(28), 3);
}

TEST(CorrespImport, TableCells) {
    const struct {
        int ordre, modele, attendu;
    } cas[] = {{2, 1, 5}, {9, 1, -1}, {18, 1, 20}, {3, 2, 8}, {3, 3, -1}, {17, 3, 14}, {13, 4, 13}, {19, 1, -1}, {1, 5, -1}};
    for (const auto& c : cas) EXPECT_EQ(convwin::CorrespImport(c.ordre, c.modele), c.attendu) << c.ordre << "/" << c.modele;
    EXPECT_EQ(convwin::ModeleImport(4), 5);
}

}  // namespace
}  // namespace convtol::test

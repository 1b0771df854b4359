// The reject list as the window's "Détail" shows and saves it: the rows in catalogue order with
// what was named outside them last, the field a reason names, the CSV a spreadsheet reads.
#include <gtest/gtest.h>

#include "app/liste_rejets.h"
#include "run/catalogue.h"
#include "run/rejets.h"

namespace convtol::appli {
namespace {

// Checks the reject list in two ways. The fixture's tests name rejects in the static store
// run::Rejets and read them back through ListeRejets and RejetsNonListes, so the store is emptied
// around each test to keep counts from leaking. The other tests pass literal values to
// ChampDeRaison and TexteCsv and need neither store nor catalogue.
class ListeRejetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        run::ConstruitCatalogue();
        run::Rejets::Vide();
    }
    void TearDown() override { run::Rejets::Vide(); }
};

// Named in the order 0, 17, 5, 17, the rejects must come back as 5, 17, 17, 0: row 0 goes last
// instead of sorting first, and the two rejects of row 17 keep the order they were named in.
TEST_F(ListeRejetsTest, LignesDansLOrdreDuCataloguePuisHorsElements) {
    run::Rejets::Nomme(0, "Reglement", "Numero=4", "hors des éléments");
    run::Rejets::Nomme(17, "DevLig", "Code=\"100004\"", "image trop longue");
    run::Rejets::Nomme(5, "Famille Article", "Nom=\"Sans code\"", "famille sans code");
    run::Rejets::Nomme(17, "DevLig", "Code=\"100005\"", "Le champ 'Designation' ne peut pas être une chaîne vide.");
    const auto l = ListeRejets();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].ligne, 5);
    EXPECT_EQ(l[0].element, "Familles d'articles");
    EXPECT_EQ(l[1].cle, "Code=\"100004\"");
    EXPECT_EQ(l[2].champ, "Designation");
    EXPECT_EQ(l[3].ligne, 0);
    EXPECT_EQ(l[3].element, "");
    EXPECT_EQ(RejetsNonListes(), 0);
}

TEST_F(ListeRejetsTest, AuDelaDesPremiersLeResteEstCompte) {
    // Identical rejects are not merged: each call counts, so exactly 7 overflow the NbGardes kept.
    for (std::size_t i = 0; i < run::Rejets::NbGardes + 7; ++i) run::Rejets::Nomme(13, "Client", "Code=\"C\"", "x");
    EXPECT_EQ(ListeRejets().size(), run::Rejets::NbGardes);
    EXPECT_EQ(RejetsNonListes(), 7);
}

TEST(ChampDeRaison, LeChampQueNommeLaRaison) {
    const std::pair<const char*, const char*> cas[] = {
        {"Erreur 3315 : Le champ 'LibelleEcheance' ne peut pas être une chaîne vide.", "LibelleEcheance"},
        {"Le champ 'Nom Client' est trop petit pour la valeur à ajouter.", "Nom Client"},
        {"famille sans code (CodeFmt et Code vides)", ""},
        {"Le champ '' ne peut pas contenir de valeur Null.", ""},  // nothing named
        {"Le champ 'Nom", ""},                                     // cut short
        {"", ""},
    };
    // The raison is streamed so that a failure tells which case broke.
    for (const auto& [raison, champ] : cas) EXPECT_EQ(ChampDeRaison(raison), champ) << raison;
}

TEST(TexteCsv, EnTeteGuillemetsPointsVirgulesEtFinsDeLigne) {
    const std::vector<LigneRejet> lignes = {
        {17, "Devis", "DevLig", "Code=\"100004\"", "", "Ligne 1 ; image trop longue"},
        {0, "", "Reglement", "Numero=4", "Montant", "hors\r\ndes éléments"},
    };
    // A quote inside a cell is doubled, row 0 becomes an empty cell, and the CR LF within a reason
    // stays inside its quotes.
    EXPECT_EQ(TexteCsv(lignes),
              "\xEF\xBB\xBF\"Ligne\";\"Élément\";\"Table\";\"Clé\";\"Champ\";\"Raison\"\r\n"
              "\"17\";\"Devis\";\"DevLig\";\"Code=\"\"100004\"\"\";\"\";\"Ligne 1 ; image trop longue\"\r\n"
              "\"\";\"\";\"Reglement\";\"Numero=4\";\"Montant\";\"hors\r\ndes éléments\"\r\n");
    // With no rejects the header line is still written.
    EXPECT_EQ(TexteCsv({}), "\xEF\xBB\xBF\"Ligne\";\"Élément\";\"Table\";\"Clé\";\"Champ\";\"Raison\"\r\n");
}

}  // namespace
}  // namespace convtol::appli

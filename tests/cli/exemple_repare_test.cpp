// The sample companies with their deliberate damage repaired on a copy: what is left differs from
// a clean company only by the records the editions' rules leave out (the inventory movements "I",
// the tranches of invoice-based site tracking), so the run ends exit 0, every row "COMPLET", no
// reject, and those records counted as "écartés". A record left out by rule that made a row
// "PARTIEL" or the exit status 3 would show here.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "convert_win/ligne_commande.h"
#include "platform/fichiers.h"

namespace convtol::test {
namespace {

// The records the Windows sample holds damaged on purpose, each set right: the family without a
// code gets one, the quote line whose image is beyond 65536 characters goes, the stock movement
// without an article gets one, the due date, payment and matching that name supplier 3 on another
// supplier's invoice go, the matching of a payment that does not exist goes, and the site
// delivery without an element code gets one.
constexpr const char* kReparations = R"sql(
UPDATE "Famille Article" SET Code = 'ZZ' WHERE Nom = 'Famille sans code';
DELETE FROM DevLig WHERE Code = 100004 AND length(CAST(Datalig AS BLOB)) > 65536;
UPDATE "Entree Sortie Stock" SET Code = 'CHA00009' WHERE Numero = 2;
DELETE FROM Echeance WHERE TypeTiers = 'F' AND CodeTiers = '3' AND NumeroPiece = 'FA00001';
DELETE FROM Reglement WHERE TypeTiers = 'F' AND Tiers = '3' AND Piece = 'FA00001';
DELETE FROM Lien WHERE TypeTiers = 'F' AND Tiers = '3' AND NumeroPiece = 'FA00001';
DELETE FROM Lien WHERE TypeTiers = 'C' AND Tiers = 'C00001' AND NumeroReglement = 99;
UPDATE "Histo Ligne Suivi FOU" SET CodeArticle = 'CHA00009' WHERE Code = 'CH00001' AND CodeArticle = '';
)sql";

class ExempleRepareTest : public LigneCommandeTest {
protected:
    // A copy of the Windows sample's folders with the damage repaired; its company folder.
    std::string WindowsRepare() {
        const std::string copie = fichiers::Joint(racine, "repare");
        fichiers::CreeDossier(copie);
        std::filesystem::copy(fichiers::Joint(exemples, "TolWin"), fichiers::Joint(copie, "TolWin"),
                              std::filesystem::copy_options::recursive);
        const std::string societe = fichiers::Joint(copie, "TolWin/Soc01");
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(fichiers::Joint(societe, "tolbr01.mdb").c_str(), &db), SQLITE_OK);
        char* erreur = nullptr;
        EXPECT_EQ(sqlite3_exec(db, kReparations, nullptr, nullptr, &erreur), SQLITE_OK) << (erreur ? erreur : "");
        sqlite3_free(erreur);
        sqlite3_close(db);
        return societe;
    }

    // Exit 0, every row "COMPLET" with no reject, and records left out by rule on the row that has
    // them.
    void VerifiePropre(int statut, int ligneEcartes) {
        EXPECT_EQ(statut, 0) << Sortie();
        ASSERT_EQ(rapport.size(), static_cast<std::size_t>(NbLignes)) << Sortie();
        for (const auto& [ligne, r] : rapport) {
            SCOPED_TRACE(ligne);
            EXPECT_EQ(r.image, "COMPLET");
            EXPECT_EQ(r.rejets, 0) << rejetsLignes[ligne];
        }
        EXPECT_GT(rapport[ligneEcartes].ecartes, 0);
    }
};

TEST_F(ExempleRepareTest, WindowsToVantorelEndsZeroWithTheInventoryMovementsLeftOut) {
    const int statut =
        Convertit("windows", "vantorel", WindowsRepare(), fichiers::Joint(exemples, "DonneesVantorel"), "Repare");
    VerifiePropre(statut, 21);
}

// The movements the Windows stage leaves out never reach the copy to KSO: they stand for both of
// the row's passages, so the row is whole.
TEST_F(ExempleRepareTest, WindowsToKsoEndsZeroWithTheInventoryMovementsLeftOutOfBothStages) {
    const int statut = Convertit("windows", "kso", WindowsRepare(), fichiers::Joint(exemples, "DonneesKso"), "Repare");
    VerifiePropre(statut, 21);
}

TEST_F(ExempleRepareTest, VantorelToKsoEndsZeroWithTheInvoiceTrackingTranchesLeftOut) {
    const int statut = Convertit("vantorel", "kso", fichiers::Joint(exemples, "Vantorel"),
                                 fichiers::Joint(exemples, "DonneesKso"), "Repare");
    VerifiePropre(statut, 25);
}

}  // namespace
}  // namespace convtol::test

// The money check after the items: per partner, the origin's and the result's sums of payments,
// due dates, matchings and document totals, a difference explained by the partner's named
// rejects (on the origin, or on the Vantorel work database for a reject of the copy to KSO), any
// other difference counted as an error, and the recalculated documents that moved.
#include "convert_win/bases_test.h"
#include "convert_win/compta.h"
#include "convert_win/achats.h"
#include "copy_kso/compta.h"
#include "run/rapprochement.h"
#include "run/rapprochement_rejets.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

Valeur Jour(int a, int m, int j) { return Valeur::Date(dates::Serie(a, m, j)); }

class RapprochementTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        run::Rejets::Vide();
        run::OublieRapprochement();
    }
    void Route(int depart, int arrivee) {
        run::Etat().EtapeDepart = depart;
        run::Etat().EtapeArrivee = arrivee;
    }
    // Supplier 3's invoice "FA7" converted first, as in a run.
    void FactureFournisseur() {
        Ajoute(data::BaseSource, "EntFou", {{"Code Fournisseur", 3}, {"Numero Facture", "FA7"}, {"Type", "F"},
                                            {"Date Creation", Jour(2001, 1, 5)}, {"Total TTC", 1000.0}});
        convwin::ConvWin_FactureFour(run::ContexteProgramme(), 20);
    }
    void Reglement(const char* type, const char* tiers, const char* piece, int ordre, double montant, double ecart = 0) {
        Ajoute(data::BaseSource, "Reglement", {{"TypeTiers", type}, {"Tiers", tiers}, {"Date", Jour(2001, 3, 1)},
                                               {"NumeroOrdre", ordre}, {"Piece", piece}, {"Montant", montant},
                                               {"MontantPointe", montant}, {"EcartReglement", ecart},
                                               {"Echeance", Jour(2001, 2, 28)}});
    }
    // The payments converted in row 23, as the run does it (the rejects named for that row).
    void ConvertitReglements() {
        convwin::CreeTableReglement(run::ContexteProgramme());
        run::Etat().LigneEnCours = 23;
        convwin::ConvWin_Reglement(run::ContexteProgramme(), 23);
        run::Etat().LigneEnCours = 0;
    }
    static const run::FamilleRapprochee& Famille(const std::string& nom) {
        for (const auto& f : run::DernierRapprochement().familles)
            if (f.nom == nom) return f;
        throw std::runtime_error("famille absente : " + nom);
    }
};

TEST_F(RapprochementTest, ARefusedPaymentIsTheOnlyDifferenceAndItsRejectExplainsIt) {
    WindowsVersVantorel(14000);
    Route(run::etape::Windows, run::etape::Vantorel);
    FactureFournisseur();
    // C001's payment has a discrepancy: 655.96 + 12.50 reach the result in two records. Supplier
    // 6's payment names supplier 3's invoice: refused.
    Reglement("C", "C001", "1042", 1, 655.957, 12.5);
    Reglement("C", "C001", "1043", 2, 100);
    Reglement("F", "3", "FA7", 1, 300);
    Reglement("F", "6", "FA7", 1, 20);
    ConvertitReglements();
    ASSERT_EQ(run::Rejets::Nombre(23), 1);

    run::Rapproche();
    const auto& f = Famille("reglements");
    EXPECT_EQ(f.totalOrigine, 65596 + 1250 + 10000 + 30000 + 2000);
    EXPECT_EQ(f.totalResultat, 65596 + 1250 + 10000 + 30000);
    EXPECT_EQ(f.tiers, 3);
    EXPECT_EQ(f.concordants, 2);
    ASSERT_EQ(f.ecarts.size(), 1u);
    const auto& e = f.ecarts[0];
    EXPECT_EQ(e.typeTiers, "F");
    EXPECT_EQ(e.code, "6");
    EXPECT_EQ(e.origine, 2000);
    EXPECT_EQ(e.resultat, 0);
    EXPECT_EQ(e.rejete, 2000);
    EXPECT_TRUE(e.expliqueParRejets);
    EXPECT_EQ(run::DernierRapprochement().NonExpliques(), 0);
    EXPECT_EQ(run::TexteRapprochement(), "");
}

TEST_F(RapprochementTest, APaymentLostWithoutARejectIsNamed) {
    WindowsVersVantorel(14000);
    Route(run::etape::Windows, run::etape::Vantorel);
    Reglement("C", "C001", "1042", 1, 100);
    Reglement("C", "C002", "1043", 1, 40, 2.5);
    ConvertitReglements();
    // The discrepancy record of C002 disappears behind the run's back.
    data::BaseDest->Execute("DELETE FROM Reglement WHERE TypeEcart = 'E'");

    run::Rapproche();
    const auto& e = Famille("reglements").ecarts;
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].code, "C002");
    EXPECT_EQ(e[0].origine, 4250);
    EXPECT_EQ(e[0].resultat, 4000);
    EXPECT_FALSE(e[0].expliqueParRejets);
    EXPECT_EQ(run::DernierRapprochement().NonExpliques(), 1);
    EXPECT_NE(run::TexteRapprochement().find("@Règlements : client C002"), std::string::npos)
        << run::TexteRapprochement();
}

TEST_F(RapprochementTest, ARejectOfTheCopyToKsoIsMatchedOnTheVantorelWorkDatabase) {
    // Windows → KSO: the copy stage names the Vantorel payment (Numero, Code, …), a record the
    // Windows origin does not have.
    WindowsVersVantorel(14000);
    data::BaseKso = Cree(schema::GorvelleKso, "Gorve.mdb", "Gorve.mdb", 0);
    copiekso::CreeTableReglementKso(run::ContexteProgramme());
    Route(run::etape::Windows, run::etape::Kso);
    Reglement("C", "C001", "1042", 1, 100, 5);
    Reglement("F", "9", "X1", 1, 70);
    ConvertitReglements();
    copiekso::CopieKso_Reglement(run::ContexteProgramme(), 23, data::BaseDest, data::BaseKso);
    const auto discrepancy = Lit(data::BaseDest, "select Numero from Reglement where TypeEcart = 'E'");
    ASSERT_EQ(discrepancy.size(), 1u);
    const std::string numero = discrepancy[0].at("Numero").Texte();
    // KSO carries the discrepancy record as any payment: with the discrepancy's amount.
    const auto copie = Lit(data::BaseKso, "select Montant from Reglement where Numero = " + numero);
    ASSERT_EQ(copie.size(), 1u);
    EXPECT_EQ(copie[0].at("Montant").Nombre(), 5);
    data::BaseKso->Execute("DELETE FROM Reglement WHERE Numero = " + numero);
    run::Rejets::Nomme(23, "Reglement", "Numero=" + numero + ", TypeTiers=C, Code=C001, Piece=1042",
                       "Un règlement de ce numéro existe déjà.");

    run::Rapproche();
    const auto& e = Famille("reglements").ecarts;
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].code, "C001");
    EXPECT_EQ(e[0].origine, 10500);
    EXPECT_EQ(e[0].resultat, 10000);
    EXPECT_EQ(e[0].rejete, 500);
    EXPECT_TRUE(e[0].expliqueParRejets);
}

TEST_F(RapprochementTest, DueDatesAgreeInBothVantorelLayouts) {
    // Before 13000 the due dates go to Echeance (partner in Code), from 13000 on to
    // FinancEcheancier (partner type in TypeDoc "FC"/"FF").
    for (int version : {12000, 14000}) {
        SCOPED_TRACE(version);
        WindowsVersVantorel(version);
        Route(run::etape::Windows, run::etape::Vantorel);
        FactureFournisseur();
        for (auto [type, tiers, piece, numero, montant] :
             {std::tuple{"C", "C001", "1042", 1, 300.5}, {"C", "C001", "1042", 2, 99.5}, {"F", "3", "FA7", 1, 1000.0}})
            Ajoute(data::BaseSource, "Echeance", {{"TypeTiers", type}, {"CodeTiers", tiers}, {"NumeroPiece", piece},
                                                  {"Numero", numero}, {"DatePiece", Jour(2001, 1, 5)},
                                                  {"DateEcheance", Jour(2001, 2, 28)}, {"Montant", montant}});
        run::Etat().LigneEnCours = 22;
        version < run::VersionVantorelFinanc ? convwin::ConvWin_Echeance(run::ContexteProgramme(), 22) : convwin::ConvWin_FinancEcheancier(run::ContexteProgramme(), 22);
        run::Etat().LigneEnCours = 0;

        run::Rapproche();
        const auto& f = Famille("echeances");
        EXPECT_EQ(f.totalOrigine, 140000);
        EXPECT_EQ(f.totalResultat, 140000);
        EXPECT_EQ(f.tiers, 2);
        EXPECT_EQ(f.concordants, 2);
        data::FermeBase(data::BaseSource);
        data::FermeBase(data::BaseDest);
    }
}

TEST_F(RapprochementTest, MatchingsFindTheirPartnerThroughThePaymentNumber) {
    VantorelVersKso(14000);
    convwin::CreeTableReglement(run::ContexteProgramme());
    convwin::CreeTableLien(run::ContexteProgramme());
    copiekso::CreeTableReglementKso(run::ContexteProgramme());
    copiekso::CreeTableLienKso(run::ContexteProgramme());
    Route(run::etape::Vantorel, run::etape::Kso);
    // Payments 7 and 8 on both sides, numbered as the copy keeps them.
    for (const auto& base : {data::BaseDest, data::BaseKso})
        for (auto [numero, code] : {std::pair{7, "C001"}, {8, "C002"}}) {
            auto rs = data::OuvreTable(base, "Reglement", jet::dbOpenTable);
            rs->AddNew();
            rs->SetCompteur(Valeur::Entier(numero));
            for (int i = 0; i < rs->FieldCount(); ++i)
                if (rs->FieldDef(i).Type == jet::dbText && rs->FieldDef(i).Required) rs->Set(i, Valeur(" "));
            for (auto [champ, v] : {std::pair{"TypeTiers", Valeur("C")}, {"Code", Valeur(code)},
                                    {"DateR", Jour(2001, 3, 1)}, {"DateE", Jour(2001, 3, 1)}, {"Montant", Valeur(100.0)}})
                rs->Set(champ, v);
            rs->Update();
            rs->Close();
        }
    // A matching computed in euros: KSO keeps its euro amount.
    Ajoute(data::BaseDest, "Lien", {{"TypeTiers", "C"}, {"Piece", "1"}, {"NumeroEcheance", 1},
                                    {"NumeroReglement", 7}, {"Montant", 65.6}, {"MontantEuro", 10.0},
                                    {"CalculEuro", true}});
    Ajoute(data::BaseDest, "Lien", {{"TypeTiers", "C"}, {"Piece", "2"}, {"NumeroEcheance", 1},
                                    {"NumeroReglement", 8}, {"Montant", 30.0}, {"MontantEuro", 4.57}});
    Ajoute(data::BaseKso, "Lien", {{"TypeTiers", "C"}, {"Piece", "1"}, {"NumeroEcheance", 1},
                                   {"NumeroReglement", 7}, {"Montant", 10.0}, {"CalculEuro", true}});
    // The second matching reached KSO under the other payment.
    Ajoute(data::BaseKso, "Lien", {{"TypeTiers", "C"}, {"Piece", "2"}, {"NumeroEcheance", 1},
                                   {"NumeroReglement", 7}, {"Montant", 30.0}});

    run::Rapproche();
    const auto& f = Famille("pointages");
    EXPECT_EQ(f.totalOrigine, 4000);
    EXPECT_EQ(f.totalResultat, 4000);
    ASSERT_EQ(f.ecarts.size(), 2u);
    EXPECT_EQ(f.ecarts[0].code, "C001");
    EXPECT_EQ(f.ecarts[0].origine, 1000);
    EXPECT_EQ(f.ecarts[0].resultat, 4000);
    EXPECT_EQ(f.ecarts[1].code, "C002");
    EXPECT_EQ(f.ecarts[1].resultat, 0);
    EXPECT_EQ(Famille("reglements").ecarts.size(), 0u);
}

TEST_F(RapprochementTest, DocumentsCompareTheirTotalsBeforeTheRecalculationAndListThoseThatMoved) {
    WindowsVersVantorel(14000);
    Route(run::etape::Windows, run::etape::Vantorel);
    struct Doc {
        int code;
        const char* client;
        double origine;
        std::optional<double> resultat;  // nullopt: not in the result
    };
    // 1 moved by 0.19 in the recalculation; 2 by one cent only; 3 is missing from the result,
    // named by no reject; 4 is missing and rejected.
    const Doc devis[] = {{1, "C001", 1196.04, 1196.23}, {2, "C001", 500, 500.01}, {3, "C002", 80, std::nullopt},
                         {4, "C003", 20, std::nullopt}};
    for (const auto& d : devis) {
        Ajoute(data::BaseSource, "Historique Devis", {{"Code", d.code}, {"Client", d.client}, {"TotalTTC", d.origine}});
        if (d.resultat)
            Ajoute(data::BaseDest, "Devis", {{"Code", std::to_string(d.code)}, {"CodeClient", d.client},
                                             {"TotalTTC", *d.resultat}});
    }
    run::Rejets::Nomme(17, "Historique Devis", "Code=\"4\"", "Erreur 3022 : …");
    // The invoice's client is its detail record's, as the conversion takes it.
    Ajoute(data::BaseSource, "Historique Facture", {{"Code", 9}, {"Client", "C009"}, {"TotalTTC", 300.0}});
    Ajoute(data::BaseSource, "Facture", {{"Code", 9}, {"Client", "C001"}});
    Ajoute(data::BaseDest, "Facture", {{"Code", "9"}, {"CodeClient", "C001"}, {"TotalTTC", 300.0}});

    run::Rapproche();
    const auto& f = Famille("devis");
    EXPECT_EQ(f.totalOrigine, 119604 + 50000 + 8000 + 2000);
    EXPECT_EQ(f.totalAvantRecalcul, 119604 + 50000);
    EXPECT_EQ(f.totalResultat, 119623 + 50001);
    EXPECT_EQ(f.tiers, 3);
    EXPECT_EQ(f.concordants, 1);  // C001: its totals before the recalculation are the origin's
    ASSERT_EQ(f.ecarts.size(), 2u);
    EXPECT_EQ(f.ecarts[0].code, "C002");
    EXPECT_FALSE(f.ecarts[0].expliqueParRejets);
    EXPECT_EQ(f.ecarts[1].code, "C003");
    EXPECT_TRUE(f.ecarts[1].expliqueParRejets);
    const auto& recalcules = run::DernierRapprochement().recalcules;
    ASSERT_EQ(recalcules.size(), 1u);
    EXPECT_EQ(recalcules[0].code, "1");
    EXPECT_EQ(recalcules[0].client, "C001");
    EXPECT_EQ(recalcules[0].avant, 119604);
    EXPECT_EQ(recalcules[0].apres, 119623);
    EXPECT_EQ(Famille("factures").concordants, 1);
    EXPECT_TRUE(Famille("factures").ecarts.empty());
    EXPECT_EQ(run::DernierRapprochement().NonExpliques(), 1);
}

TEST(RapprochementCle, ReadsBothKeyFormsBack) {
    using Champs = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* cle;
        Champs champs;
    } cas[] = {
        {"TypeTiers=C, Tiers=C001, Date=01/03/2001, NumeroOrdre=3",
         {{"TypeTiers", "C"}, {"Tiers", "C001"}, {"Date", "01/03/2001"}, {"NumeroOrdre", "3"}}},
        {"Code=\"12\"", {{"Code", "12"}}},
        {"Libelle=\"Maçonnerie, gros œuvre\", Code=\"A12\"", {{"Libelle", "Maçonnerie, gros œuvre"}, {"Code", "A12"}}},
        {"Piece=, Numero=4", {{"Piece", ""}, {"Numero", "4"}}},
        {"Code=\"\"", {{"Code", ""}}},
        {"", {}},
    };
    for (const auto& c : cas) EXPECT_EQ(run::rappro::LitCle(c.cle), c.champs) << c.cle;
}

}  // namespace
}  // namespace convtol::test

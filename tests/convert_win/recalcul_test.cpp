// The document recalculation: the block walk and section sums on lines in memory, the spreading of
// cents, then whole documents recomputed in a Vantorel database (postes, taxes, reconciliation with
// the stored total, a situation invoice's deduction, the client's account).
#include <cmath>
#include <vector>

#include "convert_win/bases_test.h"
#include "convert_win/recalcul.h"
#include "convert_win/repartit.h"

namespace convtol::test {
namespace {

using convwin::LigneCalcul;
using convwin::ParCode;

LigneCalcul L(long numlig, char type, int nivTr, int nivOuv, double qte, double pvNet, int tva = 1, double temps = 0) {
    LigneCalcul l;
    l.numlig = numlig, l.type = type, l.nivTr = nivTr, l.nivOuv = nivOuv, l.qte = qte;
    l.pv = l.pvNet = pvNet;
    l.pvEuro = l.pvNetEuro = std::round(pvNet / 6.55957 * 100) / 100;
    l.tva = tva, l.temps = temps;
    return l;
}

struct CasLignes {
    const char* nom;
    std::vector<LigneCalcul> lignes;
    ParCode net;           // francs, per VAT code
    double total, temps, variante;
};

TEST(RecalculLignes, BlocksSectionsAndTimes) {
    convwin::TauxParCode taux{0, 20, 5.5, 0, 0, 0};
    auto variante = [](LigneCalcul l) { l.variante = true; return l; };
    const CasLignes cas[] = {
        // Two level-1 sections of 1000 and 500, the first made of two sub-sections: the
        // sub-sections are not added again; labour time 1.5 h x 2 counts, machinery time does not;
        // the second section's members (510) are brought to its own 500.
        {"sections",
         {L(0, 'T', 1, 0, 0, 0), L(1, 'T', 1, 0, 1, 1000), L(2, 'T', 2, 0, 1, 400), L(3, 'F', 2, 0, 4, 100),
          L(4, 'T', 2, 0, 1, 600), L(5, 'F', 2, 0, 1, 600, 2), L(6, 'T', 1, 0, 1, 500), L(7, 'M', 1, 0, 2, 250, 1, 1.5),
          L(8, 'A', 1, 0, 1, 10, 1, 2)},
         {0, 900, 600, 0, 0, 0}, 1500, 3, 0},
        // An ouvrage of quantity 2 with a component ouvrage of quantity 3: the line back at level 1
        // ends the component and belongs to the ouvrage; the line at level 0 ends the ouvrage.
        {"ouvrages",
         {L(0, 'T', 1, 0, 1, 1000), L(1, 'O', 1, 1, 2, 380), L(2, 'F', 1, 1, 1, 100), L(3, 'o', 1, 2, 3, 50),
          L(4, 'M', 1, 2, 1, 50, 2, 0.5), L(5, 'F', 1, 1, 1, 130), L(6, 'F', 1, 0, 2, 120, 2)},
         {0, 460, 540, 0, 0, 0}, 1000, 3, 0},
        // Without a line numbered 0 nothing is walked: the whole net goes to code 0.
        {"sans ligne 0", {L(1, 'T', 1, 0, 1, 700), L(2, 'F', 1, 0, 7, 100, 1, 1)}, {700, 0, 0, 0, 0, 0}, 700, 0, 0},
        // An alternative section of VAT code 0: out of the totals, its lines in the alternative
        // total each with its own tax: 2 x 100 x 1.2 + 100 x 1.055.
        {"variante",
         {L(0, 'T', 1, 0, 1, 100), L(1, 'F', 1, 0, 1, 100), variante(L(2, 'T', 1, 0, 1, 300, 0)),
          L(3, 'F', 1, 0, 2, 100), L(4, 'M', 1, 0, 1, 100, 2)},
         {0, 100, 0, 0, 0, 0}, 100, 0, 345.5},
        // "S" lines and lines without any value are passed over.
        {"passées", {L(0, 'T', 1, 0, 1, 50), L(1, 'S', 1, 0, 1, 999), L(2, 'F', 1, 0, 0, 0), L(3, 'F', 1, 0, 1, 50)},
         {0, 50, 0, 0, 0, 0}, 50, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto t = convwin::RecalculLignes(c.lignes, taux);
        for (std::size_t n = 0; n < c.net.size(); ++n) EXPECT_NEAR(t.netParCode[0][n], c.net[n], 1e-9) << n;
        EXPECT_NEAR(t.net[0], c.total, 1e-9);
        EXPECT_NEAR(t.temps, c.temps, 1e-9);
        EXPECT_NEAR(t.variante[0], c.variante, 1e-9);
    }
}

TEST(RecalculLignes, ChainedContainersEndOrAreRefused) {
    // Ouvrages and components alternating line after line nest one level each: a deep chain is
    // refused (the document fails, it does not exhaust the stack); a short one is totalled.
    std::vector<LigneCalcul> lignes{L(0, 'T', 1, 0, 1, 10)};
    for (long i = 1; i <= 5000; ++i) lignes.push_back(L(i, i % 2 ? 'O' : 'o', 1, 1, 1, 10));
    EXPECT_THROW(convwin::RecalculLignes(lignes, {}), std::exception);
    lignes.resize(4);
    EXPECT_NO_THROW(convwin::RecalculLignes(lignes, {}));
}

TEST(RepartitEcart, CentsMoveToTheTarget) {
    struct Cas {
        double cible;
        std::vector<double> montants, attendus;
    } cas[] = {
        {100, {33.33, 33.33, 33.33}, {33.34, 33.33, 33.33}},
        {10, {0, 0}, {10, 0}},
        {90, {50, 0, 50}, {45, 0, 45}},
        {1000, {400, 600}, {400, 600}},
        // A half-cent target is taken to its cent first.
        {100.005, {50, 50}, {50.01, 50}},
        {-0.03, {0.01, 0.01}, {-0.01, -0.02}},
    };
    for (const auto& c : cas) {
        auto m = c.montants;
        convwin::RepartitEcart(c.cible, m);
        for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], c.attendus[i], 1e-9) << c.cible << " " << i;
    }
}

TEST(RepartitEcart, AHalfCentGapEnds) {
    // Amounts that keep half a cent can never meet a target in cents: the rounds are bounded and the
    // sum stays within the cent.
    std::vector<double> m{50.005, 50};
    convwin::RepartitEcart(100, m);
    EXPECT_LE(std::fabs(m[0] + m[1] - 100), 0.0100001);
    std::vector<double> vide;
    convwin::RepartitEcart(5, vide);
    std::vector<double> nan{NAN, 1};
    convwin::RepartitEcart(5, nan);
    EXPECT_EQ(nan[1], 1);
}

// Whole documents in a Vantorel database.
class RecalculDocumentTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(14000);
        Ajoute(data::BaseDest, "Client", {{"Code", "C1"}, {"Nom", "Dupont"}, {"CA", 5000.0}, {"Solde", 2000.0},
                                          {"CalculEuro", false}});
    }
    // A document of two lines, 600 at code 1 (20 %) and 400 at code 2 (5.5 %), in one section.
    void Document(const char* table, const std::string& code, Champs entete) {
        const bool devis = std::string(table) == "Devis";
        auto rs = data::OuvreTable(data::BaseDest, table, jet::dbOpenTable);
        rs->AddNew();
        rs->Set("Code", Valeur(code));
        rs->Set("CodeClient", Valeur("C1"));
        rs->Set("Taux1", Valeur(20.0));
        rs->Set("Taux2", Valeur(5.5));
        for (const auto& [nom, v] : entete) rs->Set(nom, v);
        rs->Update();
        rs->Close();
        Lignes(devis ? "DevisLigne" : "FactureLigne", code,
               {L(0, 'T', 1, 0, 1, 1000), L(1, 'F', 1, 0, 1, 600, 1), L(2, 'F', 1, 0, 1, 400, 2)});
    }
    void Lignes(const char* table, const std::string& code, const std::vector<LigneCalcul>& lignes) {
        for (const auto& l : lignes)
            Ajoute(data::BaseDest, table,
                   {{"Code", Valeur(code)}, {"Numlig", Valeur(static_cast<int>(l.numlig))},
                    {"Type", Valeur(std::string(1, l.type))}, {"NivTr", Valeur(l.nivTr)}, {"NivOuv", Valeur(l.nivOuv)},
                    {"Variante", Valeur(l.variante)}, {"Qte", Valeur(l.qte)}, {"Deb", Valeur(l.deb)},
                    {"Pr", Valeur(l.pr)}, {"PV", Valeur(l.pv)}, {"PvEuro", Valeur(l.pvEuro)},
                    {"PvNet", Valeur(l.pvNet)}, {"PvNetEuro", Valeur(l.pvNetEuro)}, {"Temps", Valeur(l.temps)},
                    {"Tva", Valeur(l.tva)}});
    }
    void Poste(const char* table, const std::string& code, int numlig, bool pourCent, double valeur) {
        Ajoute(data::BaseDest, table, {{"Code", Valeur(code)}, {"Numlig", Valeur(numlig)}, {"ChoixPC", Valeur(pourCent)},
                                       {pourCent ? "PourCent" : "Montant", Valeur(valeur)}, {"libelle", "Poste"}});
    }
    Ligne Entete(const char* table, const std::string& code) {
        const auto l = Lit(data::BaseDest, std::string("select * from ") + table + " where Code = '" + code + "'");
        EXPECT_EQ(l.size(), 1u);
        return l.empty() ? Ligne{} : l[0];
    }
    Ligne Client() { return Lit(data::BaseDest, "select CA, Solde from Client where Code = 'C1'")[0]; }
};

TEST_F(RecalculDocumentTest, PostesTaxesAndReconciliation) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<bool, double>> postes;  // percentage?, value
        double totalTva, tvaReelle, ttcStocke;
        double htNet, htNet1, htNet2, tva, tvaReelleAttendue, ttc;
        std::vector<double> calcules;  // Montant of percentage postes, PourCent of amount postes
    } cas[] = {
        // 600 x 20 % + 400 x 5.5 % = 120 + 22 = 142.
        {"sans poste", {}, 0, 0, 0, 1000, 600, 400, 142, 142, 1142, {}},
        // 5 % spread over the codes (630, 420), the fixed 150 on the code of the largest gross amount.
        {"5 % et 150", {{true, 5}, {false, 150}}, 0, 0, 0, 1200, 780, 420, 179.1, 179.1, 1379.1, {50, 15}},
        // A negative amount goes over the codes like a percentage (-10 %): 570 and 380.
        {"5 % et -100", {{true, 5}, {false, -100}}, 0, 0, 0, 950, 570, 380, 134.9, 134.9, 1084.9, {50, -10}},
        // The stored total implies a tax 4 cents above the computed one: it stands.
        {"total gardé", {}, 1, 0, 1142.04, 1000, 600, 400, 142.04, 142, 1142.04, {}},
        // 10 cents above: the computed tax stands.
        {"total recalculé", {}, 1, 0, 1142.10, 1000, 600, 400, 142, 142, 1142, {}},
        // The same stored total with equal tax fields: the computed taxes always stand.
        {"taxes égales", {}, 142, 142, 1142.04, 1000, 600, 400, 142, 142, 1142, {}},
    };
    int i = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string code = "D" + std::to_string(++i);
        Document("Devis", code, {{"TotalTva", c.totalTva}, {"TvaReelle", c.tvaReelle}, {"TotalTTC", c.ttcStocke},
                                 {"Acompte", 100.0}});
        for (std::size_t k = 0; k < c.postes.size(); ++k)
            Poste("DevisPoste", code, static_cast<int>(k + 1), c.postes[k].first, c.postes[k].second);
        convwin::RecalculDocument(run::ContexteProgramme(), "DEVCLI", code, 1.025);
        const auto e = Entete("Devis", code);
        EXPECT_NEAR(N(e.at("Actua")), 2.5, 1e-9);
        EXPECT_NEAR(N(e.at("TotalPV")), 1000, 1e-9);
        EXPECT_NEAR(N(e.at("TotalHT")), 1000, 1e-9);
        EXPECT_NEAR(N(e.at("HT1")), 600, 1e-9);
        EXPECT_NEAR(N(e.at("TotalHTNet")), c.htNet, 1e-9);
        EXPECT_NEAR(N(e.at("HTNet1")), c.htNet1, 1e-9);
        EXPECT_NEAR(N(e.at("HTNet2")), c.htNet2, 1e-9);
        EXPECT_NEAR(N(e.at("TotalTva")), c.tva, 1e-9);
        EXPECT_NEAR(N(e.at("TVA1")) + N(e.at("TVA2")), c.tva, 1e-9);
        EXPECT_NEAR(N(e.at("TvaReelle")), c.tvaReelleAttendue, 1e-9);
        EXPECT_NEAR(N(e.at("TotalTTC")), c.ttc, 1e-9);
        EXPECT_NEAR(N(e.at("NetAPayer")), c.ttc - 100, 1e-9);
        const auto postes = Lit(data::BaseDest, "select ChoixPC, Montant, PourCent from DevisPoste where Code = '" + code +
                                                    "' order by Numlig");
        ASSERT_EQ(postes.size(), c.calcules.size());
        for (std::size_t k = 0; k < postes.size(); ++k)
            EXPECT_NEAR(N(postes[k].at(c.postes[k].first ? "Montant" : "PourCent")), c.calcules[k], 1e-9) << k;
    }
    // A quote never moves the client's account.
    EXPECT_EQ(N(Client().at("CA")), 5000);
}

// The lines the conversion hands over as it stored them stand for the table's (they are not read
// back); handed out of Numlig order they cannot be the index's order, and the table is read.
TEST_F(RecalculDocumentTest, LinesHandedOverInNumligOrderAreNotReadBack) {
    struct Cas {
        const char* nom;
        std::vector<LigneCalcul> ecrites;
        double totalHT;
    } cas[] = {
        // The table holds a section of 1000 (600 + 400); the lines handed over, one of 1400.
        {"in order", {L(0, 'T', 1, 0, 1, 1400), L(1, 'F', 1, 0, 1, 600, 1), L(2, 'F', 1, 0, 1, 800, 2)}, 1400},
        {"out of order", {L(2, 'F', 1, 0, 1, 800, 2), L(0, 'T', 1, 0, 1, 1400), L(1, 'F', 1, 0, 1, 600, 1)}, 1000},
    };
    int i = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string code = "E" + std::to_string(++i);
        Document("Devis", code, {});
        auto entete = data::OuvreTable(data::BaseDest, "Devis", jet::dbOpenTable);
        auto lignes = data::OuvreTable(data::BaseDest, "DevisLigne", jet::dbOpenTable);
        auto postes = data::OuvreTable(data::BaseDest, "DevisPoste", jet::dbOpenTable);
        auto clients = data::OuvreTable(data::BaseDest, "Client", jet::dbOpenTable);
        clients->SetIndex("Code");
        convwin::TablesRecalcul t{*entete, *lignes, *postes, *clients};
        convwin::RecalculDocument(run::ContexteProgramme(), t, "DEVCLI", code, 1, &c.ecrites);
        for (auto* rs : {&entete, &lignes, &postes, &clients}) (*rs)->Close();
        EXPECT_NEAR(N(Entete("Devis", code).at("TotalHT")), c.totalHT, 1e-9);
    }
}

TEST_F(RecalculDocumentTest, EveryHeaderTotalComesFromItsOwnField) {
    // One section of quantity 2 whose lines fill the six VAT codes, with costs, cost prices and
    // sale prices that differ from the net prices, a labour, a supply and a machinery time, an
    // alternative line and a 10 % poste: every total written is non-zero and differs from the
    // others, so one summed from the wrong field or currency shows. The euro amounts are a fifth
    // of the francs, the euro document reconciles its stored total.
    auto ligne = [](long numlig, char type, int tva, double pvNet, double temps = 0, bool variante = false) {
        LigneCalcul l = L(numlig, type, 1, 0, 1, pvNet, tva, temps);
        l.deb = 5, l.pr = 7, l.pv = pvNet * 1.1, l.pvEuro = l.pv / 5, l.pvNetEuro = pvNet / 5;
        l.variante = variante;
        return l;
    };
    LigneCalcul section = L(0, 'T', 1, 0, 2, 1510, 0);
    section.deb = 700, section.pr = 900, section.pv = 1600, section.pvEuro = 320, section.pvNetEuro = 302;
    const std::vector<LigneCalcul> lignes{section,
                                          ligne(1, 'F', 0, 10),
                                          ligne(2, 'F', 1, 100),
                                          ligne(3, 'M', 2, 200, 1.5),
                                          ligne(4, 'F', 3, 300, 0.5),
                                          ligne(5, 'F', 4, 400),
                                          ligne(6, 'A', 5, 500, 2),
                                          ligne(7, 'F', 1, 50, 0, true)};
    struct Cas {
        const char* code;
        bool euros;
        double totalTva, ttcStocke;  // stored; TvaReelle is stored as 0
        double totalPV, totalHT, totalHTNet, tva, tvaReelle, ttc, variante, poste;
        ParCode ht, htNet, tvaParCode;
    } cas[] = {
        {"D1", false, 0, 0, 3200, 3020, 3322, 246.18, 246.18, 3568.18, 120, 302,
         {20, 200, 400, 600, 800, 1000}, {22, 220, 440, 660, 880, 1100}, {0, 44, 24.2, 66, 18.48, 93.5}},
        // The stored total implies 2 cents more tax: they go to the first two taxed codes.
        {"D2", true, 1, 713.66, 640, 604, 664.4, 49.26, 49.24, 713.66, 24, 60.4,
         {4, 40, 80, 120, 160, 200}, {4.4, 44, 88, 132, 176, 220}, {0, 8.81, 4.85, 13.2, 3.7, 18.7}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        Ajoute(data::BaseDest, "Devis",
               {{"Code", c.code}, {"CalculEuro", c.euros}, {"Taux1", 20.0}, {"Taux2", 5.5}, {"Taux3", 10.0},
                {"Taux4", 2.1}, {"Taux5", 8.5}, {"TotalTva", c.totalTva}, {"TvaReelle", 0.0},
                {"TotalTTC", c.ttcStocke}, {"Acompte", 100.0}});
        Lignes("DevisLigne", c.code, lignes);
        Poste("DevisPoste", c.code, 1, true, 10);
        convwin::RecalculDocument(run::ContexteProgramme(), "DEVCLI", c.code, 1.025);
        const auto e = Entete("Devis", c.code);
        const std::pair<const char*, double> attendus[] = {
            {"Temps", 4},  // labour 1.5 and supply 0.5, twice; machinery left out
            {"TotalDeb", 1400}, {"TotalPR", 1800}, {"Actua", 2.5}, {"TotalPV", c.totalPV}, {"TotalHT", c.totalHT},
            {"TotalHTNet", c.totalHTNet}, {"TotalTva", c.tva}, {"TvaReelle", c.tvaReelle}, {"TotalTTC", c.ttc},
            {"Variante", c.variante}, {"NetAPayer", c.ttc - 100},
        };
        for (const auto& [champ, v] : attendus) EXPECT_NEAR(N(e.at(champ)), v, 1e-9) << champ;
        for (int n = 0; n < convwin::NbCodesTva; ++n) {
            const auto k = static_cast<std::size_t>(n);
            EXPECT_NEAR(N(e.at("HT" + std::to_string(n))), c.ht[k], 1e-9) << n;
            EXPECT_NEAR(N(e.at("HTNet" + std::to_string(n))), c.htNet[k], 1e-9) << n;
            EXPECT_NEAR(N(e.at("TVA" + std::to_string(n))), c.tvaParCode[k], 1e-9) << n;
        }
        const auto p = Lit(data::BaseDest, std::string("select Montant from DevisPoste where Code = '") + c.code + "'");
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(N(p[0].at("Montant")), c.poste, 1e-9);
    }
}

TEST_F(RecalculDocumentTest, ClientAccountFollowsInvoicesAndCreditNotes) {
    struct Cas {
        const char* type;
        double ttcStocke;
        bool euros;
        double ttc, ca, solde;
    } cas[] = {
        {"FACCLI", 1130, false, 1142, 5012, 2012},    // the total grows by 12
        {"AVOIRCLI", 1130, false, 1142, 4988, 1988},  // a credit note the other way
        {"FACCLI", 1142, false, 1142, 5000, 2000},    // unchanged total
        // In euros: 91.47 + 18.29 and 60.98 + 3.35; 12 euros for a client kept in francs are 78.71.
        {"FACCLI", 162.09, true, 174.09, 5078.71, 2078.71},
    };
    int i = 0;
    for (const auto& c : cas) {
        const std::string code = "F" + std::to_string(++i), client = "K" + std::to_string(i);
        SCOPED_TRACE(code);
        Ajoute(data::BaseDest, "Client", {{"Code", Valeur(client)}, {"CA", 5000.0}, {"Solde", 2000.0}, {"CalculEuro", false}});
        Document("Facture", code, {{"CodeClient", Valeur(client)}, {"TotalTva", 0.0}, {"TvaReelle", 0.0},
                                   {"TotalTTC", c.ttcStocke}, {"CalculEuro", c.euros}});
        convwin::RecalculDocument(run::ContexteProgramme(), c.type, code, 1);
        EXPECT_NEAR(N(Entete("Facture", code).at("TotalTTC")), c.ttc, 1e-9);
        const auto k = Lit(data::BaseDest, "select CA, Solde from Client where Code = '" + client + "'");
        ASSERT_EQ(k.size(), 1u);
        EXPECT_NEAR(N(k[0].at("CA")), c.ca, 1e-9);
        EXPECT_NEAR(N(k[0].at("Solde")), c.solde, 1e-9);
    }
}

TEST_F(RecalculDocumentTest, SituationInvoiceBillsWhatThePreviousOneDidNot) {
    Ajoute(data::BaseDest, "Facture", {{"Code", "F1"}, {"TotalPV", 600.0}, {"TotalHT", 600.0}, {"HT1", 360.0},
                                       {"HT2", 240.0}, {"CalculEuro", false}});
    Document("Facture", "F2", {{"FacPrec", "F1 "}, {"TotalTTC", 0.0}});
    convwin::RecalculDocument(run::ContexteProgramme(), "FACCLI", "F2", 1);
    const auto e = Entete("Facture", "F2");
    EXPECT_NEAR(N(e.at("TotalPV")), 1000, 1e-9);  // unreduced
    EXPECT_NEAR(N(e.at("TotalHT")), 1000, 1e-9);  // reduced plus previous
    EXPECT_NEAR(N(e.at("HT1")), 600, 1e-9);
    EXPECT_NEAR(N(e.at("HT2")), 400, 1e-9);
    // This invoice alone: 240 at 20 % and 160 at 5.5 %.
    EXPECT_NEAR(N(e.at("TotalHTNet")), 400, 1e-9);
    EXPECT_NEAR(N(e.at("HTNet1")), 240, 1e-9);
    EXPECT_NEAR(N(e.at("HTNet2")), 160, 1e-9);
    EXPECT_NEAR(N(e.at("TotalTva")), 56.8, 1e-9);
    EXPECT_NEAR(N(e.at("TotalTTC")), 456.8, 1e-9);
    // An invoice naming itself deducts nothing.
    Document("Facture", "F3", {{"FacPrec", "f3"}, {"TotalTTC", 0.0}});
    convwin::RecalculDocument(run::ContexteProgramme(), "FACCLI", "F3", 1);
    EXPECT_NEAR(N(Entete("Facture", "F3").at("TotalHTNet")), 1000, 1e-9);
    // An absent header: nothing happens.
    EXPECT_NO_THROW(convwin::RecalculDocument(run::ContexteProgramme(), "FACCLI", "F9", 1));
}

}  // namespace
}  // namespace convtol::test

// The sample companies' purchases, due dates, payments and matchings through the three roads
// (Windows to Vantorel, Vantorel to KSO, Windows to KSO): the rows converted to their end, every
// origin record stored or named, and each partner's totals the same on both sides unless the
// difference is named in the report.
#include <cmath>

#include "convert_win/lecture_sql.h"
#include "convert_win/ligne_commande.h"

namespace convtol::test {
namespace {

using Totaux = std::map<std::string, double>;  // "C/C0001" -> amount

Totaux Somme(const std::string& fichier, const std::string& sql) {
    Totaux t;
    for (const auto& l : Lit(fichier, sql)) t[T(l.at("k"))] = N(l.at("m"));
    return t;
}

double Nombre(const std::string& fichier, const std::string& sql) {
    const auto l = Lit(fichier, sql);
    return l.empty() ? -1 : N(l[0].begin()->second);
}

// Occurrences of a text in the row's messages.
std::size_t Compte(const std::string& messages, const std::string& texte) {
    std::size_t n = 0;
    for (auto p = messages.find(texte); p != std::string::npos; p = messages.find(texte, p + 1)) ++n;
    return n;
}

class ComptaBoutEnBoutTest : public LigneCommandeTest {
protected:
    // Rows 19 to 24 converted to their end. In a road to KSO, a record named in the first stage
    // is not there to copy: the row then falls short of its total (less the records a rule left
    // out) by exactly the records named. A row that names a record is never "COMPLET".
    // (The KSO copy of the stock movements is not part of these rows' work.)
    void VerifieLignes(bool versKso) {
        for (int ligne = 19; ligne <= 24; ++ligne) {
            if (versKso && ligne == 21) continue;
            SCOPED_TRACE(ligne);
            ASSERT_EQ(rapport.count(ligne), 1u) << Sortie();
            const auto& l = rapport[ligne];
            EXPECT_GT(l.convertis, 0);
            const auto trouve = messagesLignes.find(ligne);
            const std::string m = trouve == messagesLignes.end() ? std::string() : trouve->second;
            EXPECT_EQ(l.image, l.rejets > 0 || !m.empty() ? "PARTIEL" : "COMPLET") << m;
            const long court = l.existants - l.convertis - l.ecartes;
            if (court > 0) {
                EXPECT_EQ(static_cast<std::size_t>(court), static_cast<std::size_t>(l.rejets) + Compte(m, "<<Erreur ignorée>>"))
                    << m;
            }
        }
    }
    // Records of the row named in the reject list.
    long Rejetes(int ligne) { return rapport[ligne].rejets; }
    // Each partner's total the same on both sides, or the partner named in the row's report (its
    // messages or its rejects).
    void VerifieTotaux(const Totaux& origine, const Totaux& destination, int ligne) {
        SCOPED_TRACE(ligne);
        ASSERT_FALSE(origine.empty());
        auto cles = origine;
        cles.insert(destination.begin(), destination.end());
        for (const auto& [k, _] : cles) {
            const double o = origine.count(k) ? origine.at(k) : 0, d = destination.count(k) ? destination.at(k) : 0;
            if (std::fabs(o - d) < 0.005) continue;
            const std::string code = k.substr(2);
            EXPECT_NE((messagesLignes[ligne] + rejetsLignes[ligne]).find("=" + code + ","), std::string::npos)
                << k << " : " << o << " / " << d << " sans message";
        }
    }
    int Lance(const char* origine, const char* destination, const std::string& dossierOrigine, const std::string& donnees,
              const std::string& dossier) {
        messagesLignes.clear();
        return Convertit(origine, destination, dossierOrigine, donnees, dossier);
    }
};

constexpr const char* kEcheancesWin =
    "select TypeTiers || '/' || CodeTiers as k, sum(Montant) as m from Echeance group by 1";
constexpr const char* kEcheancier =
    "select case TypeDoc when 'FC' then 'C' else 'F' end || '/' || CodeTiers as k, sum(MontantEcheance) as m "
    "from FinancEcheancier group by 1";
constexpr const char* kReglementsWin = "select TypeTiers || '/' || Tiers as k, sum(Montant) as m from Reglement group by 1";
constexpr const char* kReglementsR =
    "select TypeTiers || '/' || Code as k, sum(Montant) as m from Reglement where TypeEcart = 'R' group by 1";

TEST_F(ComptaBoutEnBoutTest, PurchasesAndAccountsReachBothEditionsWhole) {
    const std::string win = fichiers::Joint(exemples, "TolWin/Soc01/tolbr01.mdb");

    // Windows to Vantorel.
    int r = Lance("windows", "vantorel", fichiers::Joint(exemples, "TolWin/Soc01"), fichiers::Joint(exemples, "DonneesVantorel"),
                  "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    VerifieLignes(false);
    const std::string vantor = fichiers::Joint(exemples, "DonneesVantorel/Essai/Vantor.mdb");
    EXPECT_EQ(Nombre(vantor, "select count(*) from CmdFou"), Nombre(win, "select count(*) from \"Entete Commande Fournisseur\""));
    EXPECT_EQ(Nombre(vantor, "select count(*) from CmdFouLigne"), Nombre(win, "select count(*) from \"Ligne Commande Fournisseur\""));
    EXPECT_EQ(Nombre(vantor, "select count(*) from FactureFourLigne"), Nombre(win, "select count(*) from LigFou"));
    EXPECT_EQ(Nombre(vantor, "select count(*) from ElementMvtStock") + Rejetes(21),
              Nombre(win, "select count(*) from \"Entree Sortie Stock\" where upper(substr(trim(Type), 1, 1)) <> 'I'"));
    // Every due date, payment and matching stored or named.
    EXPECT_EQ(Nombre(vantor, "select count(*) from FinancEcheancier") + Rejetes(22) +
                  Compte(messagesLignes[22], "<<Erreur ignorée>>"),
              Nombre(win, "select count(*) from Echeance"));
    EXPECT_EQ(Nombre(vantor, "select count(*) from Reglement where TypeEcart = 'R'") + Rejetes(23),
              Nombre(win, "select count(*) from Reglement"));
    EXPECT_EQ(Nombre(vantor, "select count(*) from Reglement where TypeEcart = 'E'"),
              Nombre(win, "select count(*) from Reglement where EcartReglement <> 0"));
    EXPECT_EQ(Nombre(vantor, "select count(*) from Lien") + Rejetes(24),
              Nombre(win, "select count(*) from Lien"));
    EXPECT_GT(Nombre(vantor, "select count(*) from Lien"), 0);
    VerifieTotaux(Somme(win, kEcheancesWin), Somme(vantor, kEcheancier), 22);
    VerifieTotaux(Somme(win, kReglementsWin), Somme(vantor, kReglementsR), 23);

    // Vantorel to KSO.
    const std::string vantorel = fichiers::Joint(exemples, "Vantorel/Vantor.mdb");
    r = Lance("vantorel", "kso", fichiers::Joint(exemples, "Vantorel"), fichiers::Joint(exemples, "DonneesKso"), "DeVantor");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    VerifieLignes(true);
    for (int ligne : {19, 20, 22, 23, 24}) EXPECT_EQ(messagesLignes.count(ligne), 0u) << ligne << messagesLignes[ligne];
    const std::string kso = fichiers::Joint(exemples, "DonneesKso/DeVantor/Gorve.mdb");
    EXPECT_EQ(Nombre(kso, "select count(*) from CmdFouChant"), Nombre(vantorel, "select count(*) from CmdFouSuiv"));
    EXPECT_EQ(Nombre(kso, "select count(*) from FactureFourLigne"), Nombre(vantorel, "select count(*) from FactureFourLigne"));
    EXPECT_EQ(Nombre(kso, "select count(*) from Lien"), Nombre(vantorel, "select count(*) from Lien"));
    // The payments keep their numbers; the matchings find them.
    EXPECT_EQ(Nombre(kso, "select count(*) from Lien where NumeroReglement not in (select Numero from Reglement)"), 0);
    EXPECT_EQ(Nombre(kso, "select sum(Numero) from Reglement"), Nombre(vantorel, "select sum(Numero) from Reglement"));
    VerifieTotaux(Somme(vantorel, "select TypeTiers || '/' || Code as k, sum(case when CalculEuro then MontantEuro else "
                                  "Montant end) as m from Reglement group by 1"),
                  Somme(kso, "select TypeTiers || '/' || Code as k, sum(Montant) as m from Reglement group by 1"), 23);
    VerifieTotaux(Somme(vantorel, kEcheancier), Somme(kso, kEcheancier), 22);

    // Windows to KSO.
    r = Lance("windows", "kso", fichiers::Joint(exemples, "TolWin/Soc01"), fichiers::Joint(exemples, "DonneesKso"), "DeWin");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    VerifieLignes(true);
    const std::string ksoWin = fichiers::Joint(exemples, "DonneesKso/DeWin/Gorve.mdb");
    VerifieTotaux(Somme(win, kEcheancesWin), Somme(ksoWin, kEcheancier), 22);
    VerifieTotaux(Somme(win, kReglementsWin), Somme(ksoWin, kReglementsR), 23);
    EXPECT_EQ(Nombre(ksoWin, "select count(*) from Lien where NumeroReglement not in (select Numero from Reglement)"), 0);
    EXPECT_EQ(Nombre(ksoWin, "select count(*) from Lien"), Nombre(vantor, "select count(*) from Lien"));
}

}  // namespace
}  // namespace convtol::test

// The sample companies copied to "Gorvelle KSO" through the batch command line, from "Gorvelle
// Vantorel" and from "Tolbrane Windows"; the new KSO company read back with SQLite.
#include "convert_win/lecture_sql.h"
#include "convert_win/ligne_commande.h"
#include "platform/texte.h"

namespace convtol::test {
namespace {

class VersKsoTest : public LigneCommandeTest {
protected:
    static double Nombre(const std::string& fichier, const std::string& sql) {
        const auto l = Lit(fichier, sql);
        return l.empty() ? -1 : N(l[0].begin()->second);
    }
    // The company details, the payroll rubrics and the company's files, the same from either origin.
    void VerifieSociete(const std::string& kso, const std::string& raisonSociale, double benefice) {
        const std::string gorve = fichiers::Joint(kso, "Gorve.mdb");
        const auto ste = Lit(gorve, "select RS, BenF, BenMO, BenMat, BenDiv, FgDiv from DefSte");
        ASSERT_EQ(ste.size(), 1u);
        EXPECT_EQ(T(ste[0].at("RS")), raisonSociale);
        EXPECT_EQ(N(ste[0].at("FgDiv")), 0);
        for (const char* ben : {"BenF", "BenMO", "BenMat", "BenDiv"}) EXPECT_EQ(N(ste[0].at(ben)), benefice) << ben;
        EXPECT_EQ(Nombre(gorve, "select count(*) from HeureSup where HeuresParJour = 7.8"), 1);
        EXPECT_EQ(Nombre(gorve, "select count(*) from CorresPaye"), 27);
        EXPECT_EQ(Nombre(gorve, "select count(*) from RubriquePaye"), 1);
        EXPECT_EQ(Nombre(gorve, "select count(*) from TVA where Code = 0 and Taux = 0"), 1);
        const std::string dat = LitFichier(fichiers::Joint(kso, "Ste.dat"));
        EXPECT_EQ(dat.substr(0, dat.find('\r')), texte::VersAnsi(raisonSociale));
        const std::string ini = LitFichier(fichiers::Joint(kso, "Ste.ini"));
        EXPECT_NE(ini.find("[HeureSupplementaire]"), std::string::npos) << ini;
        EXPECT_NE(ini.find("DernierJourSemaine"), std::string::npos) << ini;
        EXPECT_NE(ini.find("[TVA]"), std::string::npos) << ini;
    }
};

TEST_F(VersKsoTest, FromVantorelTheReferenceTablesAreCopiedWhole) {
    const std::string origine = fichiers::Joint(exemples, "Vantorel");
    const std::string donnees = fichiers::Joint(exemples, "DonneesKso");
    const auto sommesOrigine = fichiers::SommesArbre(origine);
    const int r = Convertit("vantorel", "kso", origine, donnees, "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    for (int ligne : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 27, 28, 29}) {
        SCOPED_TRACE(ligne);
        ASSERT_EQ(rapport.count(ligne), 1u) << Sortie();
        EXPECT_EQ(rapport[ligne].image, "COMPLET");
        EXPECT_EQ(messagesLignes.count(ligne), 0u) << messagesLignes[ligne];
    }

    const std::string vantor = fichiers::Joint(origine, "Vantor.mdb");
    const std::string kso = fichiers::Joint(donnees, "Essai");
    const std::string gorve = fichiers::Joint(kso, "Gorve.mdb");
    const auto ste = Lit(vantor, "select RS, Ben from DefSte");
    ASSERT_EQ(ste.size(), 1u);
    VerifieSociete(kso, T(ste[0].at("RS")), N(ste[0].at("Ben")));
    struct Compte {
        const char* vantorel;
        const char* kso;
    };
    const Compte comptes[] = {
        {"select count(*) from TVA", "select count(*) from TVA"},
        {"select count(*) from CIVILITE", "select count(*) from CIVILITE"},
        {"select count(*) from FinancModeReg", "select count(*) from FinancModeReg"},
        {"select count(*) from FinancModeRegLig", "select count(*) from FinancModeRegLig"},
        {"select count(*) from FamilleArticle", "select count(*) from FamilleArticle"},
        {"select count(*) from FamilleOuvrage", "select count(*) from FamilleOuvrage"},
        {"select count(*) from MetreType", "select count(*) from MetreType"},
        {"select count(*) from LettreType", "select count(*) from LettreType"},
        {"select count(*) from Journaux", "select count(*) from BqRemise"},
        {"select count(*) from Journaux where Type = 'T'", "select count(*) from BqRemise where Type = 'B'"},
        {"select count(*) from ElementPrixAchat", "select count(*) from ElementPrixAchat"},
        {"select (select count(*) from ElementArt) + (select count(*) from ElementOuv)", "select count(*) from ElementDef"},
        {"select count(*) from ElementOuv", "select count(*) from ElementDef where Type = 'O'"},
        {"select count(*) from ElementStock", "select count(*) from ElementStock"},
        {"select count(*) from ElementCompo", "select count(*) from ElementCompo"},
        {"select count(*) from Client", "select count(*) from ClientDef"},
        {"select count(*) from Fournisseur", "select count(*) from Fournisseur"},
        {"select count(*) from Salarie", "select count(*) from Salarie"},
        {"select count(*) from ElementMvtStock", "select count(*) from ElementMvtStock"},
        {"select count(*) from ElementMvtStock where coalesce(Fournisseur, '') <> ''",
         "select count(*) from ElementMvtStock where TypeOrigine = 'F'"},
        {"select count(*) from FinancEcheancier", "select count(*) from FinancEcheancier"},
        {"select count(*) from Sauvegarde", "select count(*) from Sauvegarde"},
        {"select count(*) from Grossiste", "select count(*) from Grossiste"},
        {"select count(*) from HistoCompte", "select count(*) from HistoCompte"},
        {"select count(*) from Devis", "select count(*) from Devis"},
        {"select count(*) from DevisLigne", "select count(*) from DevisLigne"},
        {"select count(*) from DevisPoste", "select count(*) from DevisPoste"},
        {"select count(*) from Facture", "select count(*) from Facture"},
        {"select count(*) from FactureLigne", "select count(*) from FactureLigne"},
        {"select count(*) from FacturePoste", "select count(*) from FacturePoste"},
        {"select count(*) from DevisLigne where Type = 'A'", "select count(*) from DevisLigne where Type = 'a'"},
    };
    for (const auto& c : comptes) {
        SCOPED_TRACE(c.kso);
        EXPECT_EQ(Nombre(gorve, c.kso), Nombre(vantor, c.vantorel));
    }
    EXPECT_EQ(fichiers::SommesArbre(origine), sommesOrigine) << "the origin was changed";
}

TEST_F(VersKsoTest, FromWindowsEachItemPassesThroughVantorel) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesKso");
    const int r = Convertit("windows", "kso", origine, donnees, "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    const std::string win = fichiers::Joint(origine, "tolbr01.mdb");
    for (int ligne : {1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 29}) {
        SCOPED_TRACE(ligne);
        ASSERT_EQ(rapport.count(ligne), 1u) << Sortie();
        EXPECT_EQ(rapport[ligne].image, "COMPLET");
        EXPECT_EQ(messagesLignes.count(ligne), 0u) << messagesLignes[ligne];
    }
    // Quotes and invoices pass both stages: each item counts its documents twice.
    for (int ligne : {17, 18}) {
        SCOPED_TRACE(ligne);
        EXPECT_EQ(rapport[ligne].image, "COMPLET");
        EXPECT_EQ(messagesLignes.count(ligne), ligne == 17 ? 1u : 0u) << messagesLignes[ligne];
    }
    // A family without any code cannot be converted: the row shows what reached KSO.
    const double sansCode = Nombre(
        win, "select count(*) from \"Famille Article\" where trim(coalesce(CodeFmt, '')) = '' and trim(coalesce(Code, '')) = ''");
    EXPECT_EQ(rapport[5].image, sansCode > 0 ? "PARTIEL" : "COMPLET");

    const std::string kso = fichiers::Joint(donnees, "Essai");
    const std::string gorve = fichiers::Joint(kso, "Gorve.mdb");
    const auto ste = Lit(win, "select Nom, round(BPR, 2) as Ben from DefSte");
    ASSERT_EQ(ste.size(), 1u);
    VerifieSociete(kso, T(ste[0].at("Nom")), N(ste[0].at("Ben")));
    EXPECT_EQ(Nombre(gorve, "select count(*) from FamilleArticle"),
              Nombre(win, "select count(*) from \"Famille Article\"") - sansCode);
    EXPECT_EQ(Nombre(gorve, "select count(*) from BqRemise"), Nombre(win, "select count(*) from JournauxT"));
    EXPECT_EQ(Nombre(gorve, "select count(*) from HistoCompte"), Nombre(win, "select count(*) from \"Historique Compte\""));
    // Each third party and element passed through Vantorel on its way.
    for (int ligne : {11, 12, 13, 14, 16}) EXPECT_EQ(rapport[ligne].convertis, rapport[ligne].existants) << ligne;
    const struct {
        const char* win;
        const char* kso;
    } comptes[] = {
        {"select count(*) from Client", "select count(*) from ClientDef"},
        {"select count(*) from Fournisseur", "select count(*) from Fournisseur"},
        {"select count(*) from Salarie", "select count(*) from Salarie"},
        {"select (select count(*) from Article) + (select count(*) from Ouvrage)", "select count(*) from ElementDef"},
        {"select count(*) from Article where upper(Type) = 'F'", "select count(*) from ElementStock"},
        {"select count(*) from Article where Fournisseur <> 0", "select count(*) from ElementPrixAchat"},
        {"select count(*) from \"Composition Ouvrage\" where Code in (select Code from Ouvrage)",
         "select count(*) from ElementCompo"},
    };
    for (const auto& c : comptes) EXPECT_EQ(Nombre(gorve, c.kso), Nombre(win, c.win)) << c.kso;
    // Nothing of the Windows-to-Vantorel stage is placed in a KSO company folder.
    EXPECT_FALSE(fichiers::Existe(fichiers::Joint(kso, "Vantor.mdb")));
}

}  // namespace
}  // namespace convtol::test

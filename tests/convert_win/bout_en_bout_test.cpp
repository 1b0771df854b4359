// The sample "Tolbrane Windows" company converted to "Gorvelle Vantorel" through the batch command
// line; the new company folder read back with SQLite and compared with the origin.
#include "convert_win/lecture_sql.h"
#include "convert_win/ligne_commande.h"

namespace convtol::test {
namespace {

class WindowsVersVantorelTest : public LigneCommandeTest {};

double Nombre(const std::string& fichier, const std::string& sql) {
    const auto l = Lit(fichier, sql);
    return l.empty() ? -1 : N(l[0].begin()->second);
}

TEST_F(WindowsVersVantorelTest, ReferenceItemsAreConvertedWhole) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesVantorel");
    const auto sommesOrigine = fichiers::SommesArbre(origine);
    const int r = Convertit("windows", "vantorel", origine, donnees, "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();

    // Rows of the reference items: converted to their end, without a message.
    for (int ligne : {1, 3, 4, 5, 6, 7, 8, 9, 10, 29}) {
        SCOPED_TRACE(ligne);
        ASSERT_EQ(rapport.count(ligne), 1u) << Sortie();
        EXPECT_EQ(rapport[ligne].image, "COMPLET");
        EXPECT_GT(rapport[ligne].convertis, 0);
        EXPECT_EQ(messagesLignes.count(ligne), 0u) << messagesLignes[ligne];
    }

    const std::string win = fichiers::Joint(origine, "tolbr01.mdb");
    const std::string vantor = fichiers::Joint(donnees, "Essai/Vantor.mdb");
    ASSERT_TRUE(fichiers::EstFichier(vantor));
    const auto ste = Lit(win, "select Nom from DefSte");
    const auto rs = Lit(vantor, "select RS, DecQte, ModeCalcPVOuv from DefSte");
    ASSERT_EQ(rs.size(), 1u);
    ASSERT_EQ(ste.size(), 1u);
    EXPECT_EQ(T(rs[0].at("RS")), T(ste[0].at("Nom")));
    EXPECT_EQ(N(rs[0].at("DecQte")), 3);
    EXPECT_EQ(T(rs[0].at("ModeCalcPVOuv")), "D");

    struct Compte {
        const char* origine;
        const char* destination;
    };
    const Compte comptes[] = {
        // Every code but 0, plus the template's own code 0.
        {"select count(*) + (select count(*) = 0 from TVA where Code = 0) from TVA", "select count(*) from TVA"},
        {"select count(*) from \"Mode de Reglement\"", "select count(*) from FinancModeReg"},
        {"select (select count(*) from \"Mode de Reglement\" where round(PComptant, 2) <> 0) + "
         "(select count(*) from \"Mode de Reglement\" where round(PEch1, 2) <> 0) + "
         "(select count(*) from \"Mode de Reglement\" where round(PEch2, 2) <> 0)",
         "select count(*) from FinancModeRegLig"},
        {"select count(*) from \"Famille Article\" where trim(coalesce(CodeFmt, '')) <> '' or trim(coalesce(Code, '')) <> ''",
         "select count(*) from FamilleArticle"},
        {"select count(*) from \"Famille Ouvrage\" where trim(coalesce(CodeFmt, '')) <> '' or trim(coalesce(Code, '')) <> ''",
         "select count(*) from FamilleOuvrage"},
        {"select count(*) from \"Métré Type\"", "select count(*) from MetreType"},
        {"select count(*) from \"Lettre Type\"", "select count(*) from LettreType"},
        {"select count(*) from JournauxT", "select count(*) from Journaux where Type = 'T'"},
        {"select count(*) from \"Historique Compte\"", "select count(*) from HistoCompte"},
    };
    for (const auto& c : comptes) {
        SCOPED_TRACE(c.destination);
        EXPECT_EQ(Nombre(vantor, c.destination), Nombre(win, c.origine));
    }
    // The payroll rubrics: one per non-blank pair, ordered from 1.
    const auto rubriques = Lit(vantor, "select Code, Ordre from RubriquePaye order by Ordre");
    ASSERT_FALSE(rubriques.empty());
    for (std::size_t i = 0; i < rubriques.size(); ++i) {
        EXPECT_EQ(T(rubriques[i].at("Code")), std::to_string(i));
        EXPECT_EQ(N(rubriques[i].at("Ordre")), static_cast<double>(i + 1));
    }
    EXPECT_EQ(fichiers::SommesArbre(origine), sommesOrigine) << "the origin was changed";
}

TEST_F(WindowsVersVantorelTest, ThirdPartiesAndCatalogueAreConvertedWhole) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesVantorel");
    const int r = Convertit("windows", "vantorel", origine, donnees, "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    for (int ligne : {11, 12, 13, 14, 15, 16}) {
        SCOPED_TRACE(ligne);
        ASSERT_EQ(rapport.count(ligne), 1u) << Sortie();
        EXPECT_EQ(rapport[ligne].image, "COMPLET");
        EXPECT_EQ(rapport[ligne].convertis, rapport[ligne].existants);
        EXPECT_EQ(messagesLignes.count(ligne), 0u) << messagesLignes[ligne];
    }

    const std::string win = fichiers::Joint(origine, "tolbr01.mdb");
    const std::string vantor = fichiers::Joint(donnees, "Essai/Vantor.mdb");
    struct Compte {
        const char* origine;
        const char* destination;
    };
    const Compte comptes[] = {
        {"select count(*) from Client", "select count(*) from Client"},
        {"select count(*) from Fournisseur", "select count(*) from Fournisseur"},
        {"select count(*) from Salarie", "select count(*) from Salarie"},
        {"select count(*) from Article", "select count(*) from ElementArt"},
        {"select count(*) from Article where upper(Type) = 'F'", "select count(*) from ElementStock"},
        {"select count(*) from Article where Fournisseur <> 0", "select count(*) from ElementPrixAchat"},
        {"select count(*) from Ouvrage", "select count(*) from ElementOuv"},
        {"select count(*) from \"Composition Ouvrage\" where Code in (select Code from Ouvrage)",
         "select count(*) from ElementCompo"},
        {"select count(*) from Client where coalesce(Nom, '') = ''", "select count(*) from Client where Nom = 'Nom à définir'"},
    };
    for (const auto& c : comptes) {
        SCOPED_TRACE(c.destination);
        EXPECT_GT(Nombre(win, c.origine), 0);
        EXPECT_EQ(Nombre(vantor, c.destination), Nombre(win, c.origine));
    }
    // Every ouvrage was recomputed: its sale price follows from its cost price and margin.
    EXPECT_EQ(Nombre(vantor, "select count(*) from ElementOuv where DateDernMAJ is null"), 0);
    EXPECT_EQ(Nombre(vantor, "select count(*) from ElementOuv where abs(PV - round(Pr * (1 + Ben / 100), 2)) > 0.011"), 0);
    EXPECT_GT(Nombre(vantor, "select count(*) from ElementOuv where PA > 0"), 0);
}

}  // namespace
}  // namespace convtol::test

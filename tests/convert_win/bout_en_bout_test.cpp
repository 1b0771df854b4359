// The sample "Tolbrane Windows" company converted to "Gorvelle Vantorel" through the batch command
// line; the new company folder read back with SQLite and compared with the origin.
#include "convert_win/lecture_sql.h"
#include "convert_win/ligne_commande.h"
#include "platform/texte.h"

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

    // Quotes and invoices: every document is converted or named. The sample's defective quote (a line
    // image beyond 65536 characters) keeps its header without lines and is the only one reported.
    for (int ligne : {17, 18}) {
        SCOPED_TRACE(ligne);
        EXPECT_EQ(rapport[ligne].image, "COMPLET");
        EXPECT_GT(rapport[ligne].convertis, 0);
    }
    EXPECT_NE(messagesLignes[17].find("Lignes devis réf."), std::string::npos) << messagesLignes[17];
    EXPECT_EQ(messagesLignes[17].find("NON CONVERTI"), std::string::npos) << messagesLignes[17];
    EXPECT_EQ(messagesLignes.count(18), 0u) << messagesLignes[18];
    EXPECT_EQ(Nombre(vantor, "select count(*) from Devis"), Nombre(win, "select count(*) from \"Historique Devis\""));
    EXPECT_EQ(Nombre(vantor, "select count(*) from Facture"), Nombre(win, "select count(*) from \"Historique Facture\""));
    EXPECT_EQ(Nombre(vantor, "select count(*) from Facture where Avoir <> 0"),
              Nombre(win, "select count(*) from \"Historique Facture\" where Type <> 'F'"));
    EXPECT_GT(Nombre(vantor, "select count(*) from Devis where Locked <> 0"), 0);
    // Every line of a document that kept its lines is there, its continuation texts joined: the
    // lines that are not continuations, and the texts "D" that follow no ouvrage. (The type is the
    // fifth byte of the image; the bytes before it hold no character above 127 in the sample.)
    const std::string type = "cast(substr(cast(%.Datalig as blob), 5, 1) as text)";
    auto typeDe = [&](const std::string& alias) { return texte::Remplace(type, "%", alias); };
    EXPECT_EQ(Nombre(vantor, "select count(*) from FactureLigne"),
              Nombre(win, "select count(*) from FacLig where NumLig >= 0 and " + typeDe("FacLig") + " not in ('d', 's', 'D')") +
                  Nombre(win, "select count(*) from FacLig where NumLig >= 0 and " + typeDe("FacLig") + " = 'D' and (select " +
                                  typeDe("p") + " from FacLig p where p.Code = FacLig.Code and p.NumLig < FacLig.NumLig "
                                  "order by p.NumLig desc limit 1) not in ('O', 'D')"));
    EXPECT_GT(Nombre(vantor, "select count(*) from DevisPoste"), 0);
    EXPECT_GT(Nombre(vantor, "select count(*) from DevisLigne where FormuleMetre <> ''"), 0);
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

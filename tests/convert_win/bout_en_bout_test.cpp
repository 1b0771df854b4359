// The sample "Tolbrane Windows" company converted to "Gorvelle Vantorel" through the batch command
// line; the new company folder read back with SQLite. Every figure below is the sample's own:
// the generator writes fixed reference data, and its seeded parts give the same counts each time.
#include "convert_win/lecture_sql.h"
#include "convert_win/ligne_commande.h"

namespace convtol::test {
namespace {

class WindowsVersVantorelTest : public LigneCommandeTest {};

double Nombre(const std::string& fichier, const std::string& sql) {
    const auto l = Lit(fichier, sql);
    return l.empty() ? -1 : N(l[0].begin()->second);
}

// The run's exit status: records are named in the reject list, which gives 3.
constexpr int StatutAttendu = 3;

constexpr LigneAttendue kGrille[NbLignes] = {
    /* 1 DefSte */ {1, 1, "COMPLET"},
    /* 2 no Windows table */ {0, 0, "COMPLET"},
    /* 3 codes 0 to 5; 0 is counted, not written */ {6, 6, "COMPLET"},
    /* 4 payment terms */ {8, 8, "COMPLET"},
    // A row with a reject is never "COMPLET", even when every record was counted.
    /* 5 18 families, one without a code (counted, named), one without a name */ {20, 20, "PARTIEL"},
    /* 6 */ {7, 7, "COMPLET"},
    /* 7 */ {7, 7, "COMPLET"},
    /* 8 */ {4, 4, "COMPLET"},
    /* 9 one record of eight pairs */ {1, 1, "COMPLET"},
    /* 10 */ {6, 6, "COMPLET"},
    /* 11 articles */ {40, 40, "COMPLET"},
    /* 12 ouvrages */ {12, 12, "COMPLET"},
    /* 13 clients */ {25, 25, "COMPLET"},
    /* 14 suppliers */ {8, 8, "COMPLET"},
    /* 15 no Windows table: the prices come with the articles */ {0, 0, "COMPLET"},
    /* 16 employees */ {5, 5, "COMPLET"},
    /* 17 quotes; the defective one keeps its header */ {9, 9, "PARTIEL"},
    /* 18 invoices */ {10, 10, "COMPLET"},
    /* 19 supplier orders */ {5, 5, "COMPLET"},
    /* 20 supplier invoices */ {7, 7, "COMPLET"},
    // 12 movements walked: 4 inventories left out by rule (not processed, "écartés"), the one
    // without an article named in the reject list only, 7 stored.
    /* 21 stock movements */ {12, 8, "PARTIEL", nullptr, 4},
    // 35 walked, the due date of a supplier invoice that was not taken named: 34 stored.
    /* 22 due dates */ {35, 35, "PARTIEL", "sans libellé"},
    // 28 walked, one on a document not taken named, two with a discrepancy stored twice: 29 stored.
    /* 23 payments */ {28, 28, "PARTIEL"},
    // 29 walked, the two whose payment or document was not taken named: 27 stored.
    /* 24 matchings */ {29, 29, "PARTIEL"},
    /* 25 no Windows table */ {0, 0, "COMPLET"},
    // A delivery without an element code is named.
    /* 26 four sites, one on two quotes: five headers */ {5, 5, "PARTIEL"},
    /* 27 no Windows table */ {0, 0, "COMPLET"},
    /* 28 no Windows table; four import definitions */ {0, 4, "COMPLET"},
    /* 29 2 years x 2 periods x 6 accounts, and one transfer without a period */ {25, 25, "COMPLET"},
};

TEST_F(WindowsVersVantorelTest, ReferenceItemsAreConvertedWhole) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesVantorel");
    const auto sommesOrigine = fichiers::SommesArbre(origine);
    ASSERT_EQ(Convertit("windows", "vantorel", origine, donnees, "Essai"), StatutAttendu) << Sortie();

    VerifieGrille(kGrille);

    const std::string vantor = fichiers::Joint(donnees, "Essai/Vantor.mdb");
    ASSERT_TRUE(fichiers::EstFichier(vantor));
    const auto rs = Lit(vantor, "select RS, DecQte, ModeCalcPVOuv from DefSte");
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(T(rs[0].at("RS")), "Bâtiments Le Gall et Fils");
    EXPECT_EQ(N(rs[0].at("DecQte")), 3);
    EXPECT_EQ(T(rs[0].at("ModeCalcPVOuv")), "D");

    struct Compte {
        const char* sql;
        double attendu;
    };
    const Compte comptes[] = {
        {"select count(*) from TVA", 6},                // codes 1 to 5 and the template's code 0
        {"select count(*) from FinancModeReg", 8},
        {"select count(*) from FinancModeRegLig", 11},  // 1 + 1 + 3 + 1 + 1 + 1 + 1 + 2 instalments
        {"select count(*) from FamilleArticle", 19},    // the family without a code is left out
        {"select count(*) from FamilleOuvrage", 7},
        {"select count(*) from MetreType", 7},
        {"select count(*) from LettreType", 4},
        {"select count(*) from Journaux where Type = 'T'", 6},
        {"select count(*) from HistoCompte", 25},
    };
    for (const auto& c : comptes) EXPECT_EQ(Nombre(vantor, c.sql), c.attendu) << c.sql;

    // The payroll rubrics: the six named pairs of eight, coded from 0 and ordered from 1, values to
    // two decimals (15.255 goes up).
    struct Rubrique {
        const char* libelle;
        double valeur;
    };
    const Rubrique rubriques[] = {{"Panier repas", 45},       {"Indemnité de trajet zone 1", 28.5},
                                  {"Indemnité de trajet zone 2", 42}, {"Prime de salissure", 15.26},
                                  {"Grand déplacement", 280}, {"Prime d'outillage", 12}};
    const auto lues = Lit(vantor, "select Code, Ordre, libelle, Valeur from RubriquePaye order by Ordre");
    ASSERT_EQ(lues.size(), std::size(rubriques));
    for (std::size_t i = 0; i < lues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(T(lues[i].at("Code")), std::to_string(i));
        EXPECT_EQ(N(lues[i].at("Ordre")), static_cast<double>(i + 1));
        EXPECT_EQ(T(lues[i].at("libelle")), rubriques[i].libelle);
        EXPECT_DOUBLE_EQ(N(lues[i].at("Valeur")), rubriques[i].valeur);
    }

    // Quotes and invoices: every document is converted or named. The sample's defective quote (a line
    // image beyond 65536 characters) keeps its header without lines and is the only one reported.
    EXPECT_EQ(messagesLignes[17].find("NON CONVERTI"), std::string::npos) << messagesLignes[17];
    const Compte documents[] = {
        {"select count(*) from Devis", 9},       // the sample's 9 quotes in its history
        {"select count(*) from Facture", 10},    // and its 10 invoices,
        {"select count(*) from Facture where Avoir <> 0", 1},  // of which one credit note
        {"select count(*) from Devis where Locked <> 0", 2},
        // Every line of a document that kept its lines, its continuation texts joined: the lines
        // that are not continuations, and the texts that follow no ouvrage.
        {"select count(*) from FactureLigne", 179},
        // The other eight quotes' 126 origin lines less their joined continuations; the defective
        // quote keeps none of its 19.
        {"select count(*) from DevisLigne", 114},
        {"select count(*) from ElementMvtStock", 7},
        {"select count(*) from FinancEcheancier", 34},
        {"select count(*) from Reglement", 29},
        {"select count(*) from Lien", 27},
    };
    for (const auto& c : documents) EXPECT_EQ(Nombre(vantor, c.sql), c.attendu) << c.sql;
    EXPECT_GT(Nombre(vantor, "select count(*) from DevisPoste"), 0);
    EXPECT_GT(Nombre(vantor, "select count(*) from DevisLigne where FormuleMetre <> ''"), 0);
    EXPECT_EQ(fichiers::SommesArbre(origine), sommesOrigine) << "the origin was changed";
}

TEST_F(WindowsVersVantorelTest, ThirdPartiesAndCatalogueAreConvertedWhole) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesVantorel");
    ASSERT_EQ(Convertit("windows", "vantorel", origine, donnees, "Essai"), StatutAttendu) << Sortie();
    VerifieGrille(kGrille);

    const std::string vantor = fichiers::Joint(donnees, "Essai/Vantor.mdb");
    struct Compte {
        const char* sql;
        double attendu;
    };
    // The sample's 25 clients, 8 suppliers, 5 employees, 40 articles and 12 ouvrages, each stored.
    const Compte comptes[] = {
        {"select count(*) from Client", 25},
        {"select count(*) from Client where Nom = 'Nom à définir'", 1},  // the client without a name
        {"select count(*) from Fournisseur", 8},
        {"select count(*) from Salarie", 5},
        {"select count(*) from ElementArt", 40},
        // The types are upper-cased: 27 "F" and one "f" give a stock record each.
        {"select count(*) from ElementStock", 28},
        // 15 of the 40 articles have supplier 0, which gives no purchase price.
        {"select count(*) from ElementPrixAchat", 25},
        {"select count(*) from ElementOuv", 12},
        // All 51 origin lines, the one whose component is neither article nor ouvrage included: the
        // recomputation passes over it, the line itself is kept.
        {"select count(*) from ElementCompo", 51},
    };
    for (const auto& c : comptes) EXPECT_EQ(Nombre(vantor, c.sql), c.attendu) << c.sql;
    // Every ouvrage was recomputed: its sale price follows from its cost price and margin.
    EXPECT_EQ(Nombre(vantor, "select count(*) from ElementOuv where DateDernMAJ is null"), 0);
    EXPECT_EQ(Nombre(vantor, "select count(*) from ElementOuv where abs(PV - round(Pr * (1 + Ben / 100), 2)) > 0.011"), 0);
    // All but the ouvrage without a composition line have a purchase price.
    EXPECT_EQ(Nombre(vantor, "select count(*) from ElementOuv where PA > 0"), 11);
    EXPECT_EQ(Nombre(vantor, "select count(*) from ElementOuv where PA = 0 and Pr = 0 and PV = 0"), 1);
}

}  // namespace
}  // namespace convtol::test

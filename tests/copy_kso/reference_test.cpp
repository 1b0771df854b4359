// The reference items copied from Gorvelle Vantorel into Gorvelle KSO.
#include <fstream>
#include <iterator>

#include "convert_win/bases_test.h"
#include "convert_win/reference.h"
#include "copy_kso/reference.h"
#include "copy_kso/rubriques.h"
#include "copy_kso/ste_ini.h"
#include "platform/profil.h"
#include "platform/texte.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

// Runs the reference copies (company record, VAT, payment terms, journals, rubrics, families,
// whole tables) from a Vantorel base, BaseDest, into a KSO base, BaseKso. A test seeds one or both
// bases, calls a routine for its report row, then reads back tables and, for some rows, files in
// the KSO work folder. The routines also report through shared run state: the count per row, the
// error total, the reject list and the rubric order map. Tests that depend on an earlier value of
// that state set or clear it themselves before the copy.
class CopieReferenceTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        VantorelVersKso(14000);
    }
    // The item routines share one signature, so a test passes only the function and its row.
    // CopieKso_Table also takes a table name and is therefore called directly.
    bool Copie(bool (*routine)(const run::ContexteRun&, int, const copiekso::Base&, const copiekso::Base&), int ligne) {
        return routine(run::ContexteProgramme(), ligne, data::BaseDest, data::BaseKso);
    }
    // Binary mode keeps each CR LF as written, which the comparison of Ste.Dat relies on. A file
    // that cannot be opened gives an empty string, so the comparison fails instead of throwing.
    std::string Fichier(const std::string& chemin) {
        std::ifstream in(chemin, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(CopieReferenceTest, CompanyRecordFilesAndOvertimeSettings) {
    Ajoute(data::BaseDest, "DefSte", {{"RS", "Bâtiments Réunis"}, {"FgF", 10.0}, {"Ben", 12.5}, {"NHJ", 7.5}});
    Ajoute(data::BaseDest, "DefSteCompta", {{"JalAchat", "HA"}, {"CompteF", "401000"}});
    // KSO starts with a company record of its own. Finding a single DefSte record afterwards, with
    // the Vantorel name, shows that it was replaced and not joined by a second one.
    Ajoute(data::BaseKso, "DefSte", {{"RS", "Modèle"}});
    Ajoute(data::BaseKso, "DefStePaye", {{"Convention", "ancienne"}});
    {
        std::ofstream m(fichiers::Joint(appli::Dossiers().RepModeleKso, "GORVE.Dat"), std::ios::binary);
        m << "Gorvelle KSO\r\nVersion : 1.0.00\r\nLigne 3\r\n";
    }
    Estime(1, 1);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_DefSte, 1));
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(1), 1);

    const auto ste = Lit(data::BaseKso, "select * from DefSte");
    ASSERT_EQ(ste.size(), 1u);
    EXPECT_EQ(T(ste[0].at("RS")), "Bâtiments Réunis");
    EXPECT_EQ(N(ste[0].at("FgF")), 10);
    // The origin record sets FgF only, and FgDiv comes out as 0 instead of taking the 10 of FgF.
    // The single Ben rate behaves differently: its 12.5 is spread over the four KSO rates.
    EXPECT_EQ(N(ste[0].at("FgDiv")), 0);
    for (const char* ben : {"BenF", "BenMO", "BenMat", "BenDiv"}) EXPECT_EQ(N(ste[0].at(ben)), 12.5) << ben;
    const auto compta = Lit(data::BaseKso, "select * from DefSteCompta");
    ASSERT_EQ(compta.size(), 1u);
    EXPECT_EQ(T(compta[0].at("CompteF")), "401000");
    EXPECT_TRUE(Lit(data::BaseKso, "select * from DefStePaye").empty());  // emptied: Vantorel has none
    const auto hs = Lit(data::BaseKso, "select * from HeureSup");
    ASSERT_EQ(hs.size(), 1u);
    // The overtime record does not take the origin's NHJ of 7.5: 7.8 is expected whatever the
    // company record says.
    EXPECT_EQ(N(hs[0].at("HeuresParJour")), 7.8);
    EXPECT_EQ(N(hs[0].at("Plafond3")), 48);
    EXPECT_EQ(N(hs[0].at("Taux4")), 100);

    const std::string kso = appli::Dossiers().RepTravailKso;
    // Ste.Dat is the model GORVE.Dat with its first line replaced by the company name in the ANSI
    // code page; the following lines are kept byte for byte.
    EXPECT_EQ(Fichier(fichiers::Joint(kso, "Ste.Dat")), texte::VersAnsi("Bâtiments Réunis") + "\r\nVersion : 1.0.00\r\nLigne 3\r\n");
    // The number as the platform writes it, with the space of a positive number.
    EXPECT_EQ(profil::LitCle(fichiers::Joint(kso, "Ste.Ini"), "HeureSupplementaire", "DernierJourSemaine"), " 5");
}

TEST_F(CopieReferenceTest, VatRatesAreUpdatedOrAddedAndKsoCodeZeroIsLeftAlone) {
    {
        auto tva = data::OuvreTable(data::BaseDest, "TVA");
        // Seek works on the current index, so SetIndex comes first. Code 0 must already exist in
        // the Vantorel base, and its rate is moved to 99 so that a copy over KSO's own record
        // would show below as 99 instead of 0.
        tva->SetIndex("Code");
        tva->Seek("=", {Valeur(0)});
        ASSERT_FALSE(tva->NoMatch());
        tva->Edit();
        tva->Set("Taux", Valeur(99.0));
        tva->Update();
    }
    Ajoute(data::BaseDest, "TVA", {{"Code", 1}, {"Taux", 5.5}, {"CompteVenteF", "706100"}});
    Ajoute(data::BaseDest, "TVA", {{"Code", 2}, {"Taux", 19.6}});
    // Code 2 exists on both sides and takes the update path, 18.6 becoming 19.6, while code 1
    // exists only in Vantorel and takes the add path.
    Ajoute(data::BaseKso, "TVA", {{"Code", 2}, {"Taux", 18.6}, {"CompteTvaCol", "4457"}});
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Tva, 3));
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::NbConv(3), 3);  // code 0 is served by KSO's own record: counted
    const auto tva = Lit(data::BaseKso, "select * from TVA order by Code");
    ASSERT_EQ(tva.size(), 3u);
    EXPECT_EQ(N(tva[0].at("Taux")), 0);
    EXPECT_EQ(N(tva[1].at("Taux")), 5.5);
    EXPECT_EQ(T(tva[1].at("CompteF")), "706100");
    EXPECT_EQ(N(tva[2].at("Taux")), 19.6);
    EXPECT_TRUE(tva[2].at("CompteTvaCol").EstNull());  // copied from Vantorel, where it is empty
    // The fallback "absent" tells a key that was never written from one written with the value 0.
    EXPECT_EQ(profil::LitCle(copiekso::FichierSteIni(), "TVA", "Code par défaut", "absent"), "0");
}

TEST_F(CopieReferenceTest, PaymentTermsWithTheirLines) {
    // SetUp has already opened both bases with 14000, so they are closed before being made again
    // with 13000.
    data::FermeBase(data::BaseDest);
    data::FermeBase(data::BaseKso);
    VantorelVersKso(13000);
    Ajoute(data::BaseDest, "FinancModeReg", {{"Code", "A"}, {"libelle", "Un"}});
    Ajoute(data::BaseDest, "FinancModeReg", {{"Code", "B"}, {"libelle", "Deux"}});
    for (int lig : {1, 2}) Ajoute(data::BaseDest, "FinancModeRegLig", {{"Code", "A"}, {"Lig", lig}, {"Pour", 50.0}});
    Ajoute(data::BaseDest, "FinancModeRegLig", {{"Code", "B"}, {"Lig", 1}, {"Pour", 100.0}, {"TypeP", "N"}});
    Estime(4, 2);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_ModeReglement, 4));
    EXPECT_TRUE(op.messages.empty());
    // The count is of payment terms, A and B, not of their three lines.
    EXPECT_EQ(run::NbConv(4), 2);
    EXPECT_EQ(Lit(data::BaseKso, "select * from FinancModeReg").size(), 2u);
    const auto l = Lit(data::BaseKso, "select * from FinancModeRegLig order by Code, Lig");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(T(l[2].at("Code")), "B");
    EXPECT_EQ(T(l[2].at("TypeP")), "N");
}

TEST_F(CopieReferenceTest, JournalsBecomeBankJournals) {
    // Both made by the converter: the journals in Vantorel, the bank journals in KSO.
    ASSERT_TRUE(convwin::CreeTableJournaux(run::ContexteProgramme()));
    ASSERT_TRUE(copiekso::CreeTableBqRemise(run::ContexteProgramme()));
    // The second call finds the table already made and returns false, so false here does not mean
    // that the table is unusable.
    EXPECT_FALSE(copiekso::CreeTableBqRemise(run::ContexteProgramme()));
    Ajoute(data::BaseDest, "Journaux", {{"Code", "BQ"}, {"Libelle", "Banque"}, {"Type", "T"}, {"Compte", "512000"},
                                        {"Solde", 10.5}, {"Note", "compte courant"}});
    Ajoute(data::BaseDest, "Journaux", {{"Code", "HA"}, {"Libelle", "Achats"}, {"Type", "A"}});
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Journaux, 10));
    EXPECT_TRUE(op.messages.empty());
    const auto b = Lit(data::BaseKso, "select * from BqRemise order by Code");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(T(b[0].at("Nom")), "Banque");
    // Type T becomes B, while the type A of the purchase journal is kept. Libelle arrives in Nom
    // and Note in Info.
    EXPECT_EQ(T(b[0].at("Type")), "B");
    EXPECT_EQ(T(b[0].at("Compte")), "512000");
    EXPECT_EQ(N(b[0].at("Solde")), 10.5);
    EXPECT_EQ(T(b[0].at("Info")), "compte courant");
    // TransCompta has no value in the origin record; the copy sets it.
    EXPECT_TRUE(b[0].at("TransCompta").Vrai());
    EXPECT_EQ(T(b[1].at("Type")), "A");
}

TEST_F(CopieReferenceTest, RubricsArePlacedByOrderAndNamedInTheCorrespondence) {
    Ajoute(data::BaseDest, "RubriquePaye", {{"Code", "0"}, {"libelle", "Zéro"}, {"Valeur", 1.0}, {"Ordre", 0}});
    Ajoute(data::BaseDest, "RubriquePaye", {{"Code", "1"}, {"libelle", "Panier"}, {"Valeur", 8.5}, {"Ordre", 1}});
    Ajoute(data::BaseDest, "RubriquePaye", {{"Code", "2"}, {"libelle", "Trajet"}, {"Valeur", 4.0}, {"Ordre", 2}});
    Ajoute(data::BaseDest, "RubriquePaye", {{"Code", "3"}, {"libelle", "Outillage"}, {"Valeur", 2.0}, {"Ordre", 4}});
    Ajoute(data::BaseDest, "CorresPaye", {{"CodeTol", "[HN]"}, {"CodePaye", "100"}});
    Ajoute(data::BaseDest, "CorresPaye", {{"CodeTol", "2"}, {"CodePaye", "T2"}});
    // The map outlives a single copy. This stale entry must be gone afterwards, as the whole map
    // is compared with the expected one.
    run::ValeursKsoProgramme().OrdresRubriques["ancien"] = 5;
    EXPECT_TRUE(Copie(&copiekso::CopieKso_RubriquePaye, 9));
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;

    const auto r = Lit(data::BaseKso, "select * from RubriquePaye");
    // KSO holds the rubrics side by side in one record, and Ordre chooses the column: orders 1, 2
    // and 4 fill Rubrique1, Rubrique2 and Rubrique4, and the gap at 3 stays null.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(T(r[0].at("Rubrique1")), "Panier");
    EXPECT_EQ(N(r[0].at("Valeur1")), 8.5);
    EXPECT_EQ(T(r[0].at("Rubrique2")), "Trajet");
    EXPECT_TRUE(r[0].at("Rubrique3").EstNull());
    EXPECT_EQ(T(r[0].at("Rubrique4")), "Outillage");

    // The seven hour codes take positions 0 to 6 and a rubric takes its Ordre plus 6: code 3 has
    // order 4 and lands on 10, leaving 9 free. The comparator is part of the map's type and must
    // match for the comparison to compile.
    const std::map<std::string, int, std::less<>> attendu = {
        {"[HN]", 0}, {"[HA]", 1}, {"[HI]", 2}, {"[H25]", 3}, {"[H50]", 4}, {"[H75]", 5}, {"[H100]", 6},
        {"1", 7},    {"2", 8},    {"3", 10},
    };
    EXPECT_EQ(run::ValeursKsoProgramme().OrdresRubriques, attendu);  // the rubric of order 0 is not placed

    const auto c = Lit(data::BaseKso, "select * from CorresPaye order by Ordre");
    ASSERT_EQ(c.size(), 27u);
    EXPECT_EQ(run::NbConv(9), 27);
    EXPECT_EQ(T(c[0].at("CodeTol")), "Heures Normales");
    EXPECT_EQ(T(c[0].at("CodePaye")), "100");
    EXPECT_EQ(T(c[2].at("CodeTol")), "Heures Intempéries");
    EXPECT_EQ(T(c[7].at("CodeTol")), "Rubrique 1");
    // Positions in the map start at 0 and Ordre in the table at 1. Rubric 2 is at position 8, so
    // it is c[8], with Ordre 9, and carries the T2 given for it in the origin.
    EXPECT_EQ(T(c[8].at("CodePaye")), "T2");
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(N(c[i].at("Ordre")), static_cast<double>(i + 1));
}

TEST_F(CopieReferenceTest, DuplicateKeysArePassedOverWithoutMovingTheProcessedCount) {
    for (const char* code : {"M", "MME", "MLLE"}) Ajoute(data::BaseDest, "CIVILITE", {{"Code", code}, {"libelle", code}});
    Ajoute(data::BaseKso, "CIVILITE", {{"Code", "MME"}, {"libelle", "déjà"}});
    Estime(2, 3);
    // The reject list is shared by the whole program, so it is emptied for the size check below to
    // count this copy alone.
    run::Rejets::Vide();
    EXPECT_TRUE(copiekso::CopieKso_Table(run::ContexteProgramme(), "CIVILITE", 2, data::BaseDest, data::BaseKso));
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::NbConv(2), 2);
    // The record passed over is named, by its key, with the engine's reason.
    ASSERT_EQ(run::Rejets::Premiers(2).size(), 1u);
    EXPECT_EQ(run::Rejets::Premiers(2)[0].table, "CIVILITE");
    EXPECT_EQ(run::Rejets::Premiers(2)[0].cle, "Code=\"MME\"");
    EXPECT_EQ(run::Rejets::Premiers(2)[0].raison.rfind("Erreur 3022 : ", 0), 0u) << run::Rejets::Premiers(2)[0].raison;
    const auto c = Lit(data::BaseKso, "select * from CIVILITE order by Code");
    ASSERT_EQ(c.size(), 3u);
    // Sorted by code the records are M, MLLE, MME, so c[2] is the one KSO held first, its label
    // untouched.
    EXPECT_EQ(T(c[2].at("libelle")), "déjà");
}

TEST_F(CopieReferenceTest, EmptySourceIsASuccessThatShowsNothingProcessed) {
    // A count left over from earlier must fall back to 0 even though there is no record to copy.
    run::Element(5).NbConv = 3;
    EXPECT_TRUE(Copie(&copiekso::CopieKso_FamilleArticle, 5));
    EXPECT_EQ(run::NbConv(5), 0);
    // An empty table name is also a success, with nothing to copy.
    EXPECT_TRUE(copiekso::CopieKso_Table(run::ContexteProgramme(), "", 27, data::BaseDest, data::BaseKso));
}

TEST_F(CopieReferenceTest, FamiliesAndWholeTablesContinueTheCount) {
    Ajoute(data::BaseDest, "FamilleOuvrage", {{"Code", "GRO."}, {"libelle", "Gros oeuvre"}, {"Niveau", 1}});
    run::Element(6).NbConv = 1;  // the Windows-to-Vantorel stage's count
    Estime(6, 2);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_FamilleOuvrage, 6));
    // The count goes on from the earlier stage: 1 already there plus the one family copied gives
    // 2, which matches the estimate.
    EXPECT_EQ(run::NbConv(6), 2);
    EXPECT_EQ(Lit(data::BaseKso, "select * from FamilleOuvrage").size(), 1u);
}

TEST_F(CopieReferenceTest, MissingTableFailsTheCopyWithAReportUnderTheTag) {
    data::FermeBase(data::BaseKso);
    // The KSO side is replaced by a base with the Windows schema, in which the copy does not find
    // its table.
    data::BaseKso = Cree(schema::TolbraneWindows, "tolbr.MDB", "autre.mdb", 0);
    // One record rules out the empty source, which the same routine reports as a success.
    Ajoute(data::BaseDest, "FamilleArticle", {{"Code", "A."}, {"libelle", "A"}});
    EXPECT_FALSE(Copie(&copiekso::CopieKso_FamilleArticle, 5));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Copie Familles Articles");
    EXPECT_EQ(run::Etat().NbErreurs, 1);  // counted as every routine's failure, in both stages
    // The whole-table copy fails without a box, but still counts: the run cannot end as if
    // everything had been copied.
    EXPECT_FALSE(copiekso::CopieKso_Table(run::ContexteProgramme(), "Grossiste", 28, data::BaseDest, data::BaseKso));
    EXPECT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(run::Etat().NbErreurs, 2);
}

}  // namespace
}  // namespace convtol::test

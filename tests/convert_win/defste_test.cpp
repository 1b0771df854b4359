// The company record into Gorvelle Vantorel, by destination version.
#include "convert_win/bases_test.h"
#include "convert_win/reference.h"
#include "platform/dates.h"
#include "platform/profil.h"

namespace convtol::test {
namespace {

// One origin company record is converted in each test; the tests differ in the destination version
// and in the settings filled in.
class DefSteTest : public BasesTest {
protected:
    // The version comes first because it prepares the bases that the record is then added to.
    // Fields left out of `champs` show what the conversion does with a setting that was not filled
    // in.
    void Convertit(int version, Champs champs) {
        WindowsVersVantorel(version);
        Ajoute(data::BaseSource, "DefSte", champs);
        Estime(1, 1);
        convwin::ConvWin_DefSte(run::ContexteProgramme(), 1);
    }
    // Returns an empty Ligne when the table has no record, so l[0] is not read from an empty list.
    // A test can also call it for the count check alone.
    Ligne Unique(const char* table) {
        auto l = Lit(data::BaseDest, std::string("select * from ") + table);
        EXPECT_EQ(l.size(), 1u) << table;
        return l.empty() ? Ligne{} : l[0];
    }
};

TEST_F(DefSteTest, CompanyAndAccountingSettingsAreConverted) {
    // 10.125 has a third decimal, to show the rounding of the rates. CompteMat and CompteMP have
    // no counterpart here and must come out null.
    Convertit(14000, {{"Nom", "Bâtiments Réunis"}, {"Adresse", "3 rue des Lilas"}, {"CodePostal", "35000"},
                      {"PFGF", 10.125}, {"PFGM", 22.5}, {"BPR", 8.0}, {"NHJ", 7.5}, {"JournalA", "AC"},
                      {"JournalV", "VE"}, {"JournalT", "BQ"}, {"CompteF", "401"}, {"CompteMO", "64"},
                      {"CompteRP", "4191000"}, {"DerTransfertVente", Valeur::Date(dates::Serie(1915, 3, 15))}});
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(1), 1);

    const auto ste = Unique("DefSte");
    EXPECT_EQ(T(ste.at("RS")), "Bâtiments Réunis");
    EXPECT_EQ(T(ste.at("CP")), "35000");
    // 10.125 is rounded to two decimals, the half upwards.
    EXPECT_EQ(N(ste.at("FgF")), 10.13);
    EXPECT_EQ(N(ste.at("FgMO")), 22.5);
    // The single origin rate PFGM fills both FgMO and FgMat.
    EXPECT_EQ(N(ste.at("FgMat")), 22.5);
    EXPECT_EQ(N(ste.at("Ben")), 8);
    EXPECT_EQ(N(ste.at("NHJ")), 7.5);
    // This value and the next have no source among the fields given above: the conversion sets
    // them itself.
    EXPECT_EQ(T(ste.at("ModeCalcPVOuv")), "D");
    EXPECT_EQ(N(ste.at("DecQte")), 3);

    const auto compta = Unique("DefSteCompta");
    EXPECT_EQ(T(compta.at("Rep")), "");
    EXPECT_EQ(T(compta.at("JalAchat")), "AC");
    EXPECT_EQ(T(compta.at("JalVente")), "VE");
    EXPECT_EQ(T(compta.at("CompteF")), "401");
    EXPECT_TRUE(compta.at("CompteMO").EstNull());   // two characters: not an account
    EXPECT_TRUE(compta.at("CompteMat").EstNull());
    EXPECT_EQ(T(compta.at("CompteRP")), "4191000");
    EXPECT_TRUE(compta.at("CompteMP").EstNull());
    // Moved a century forward by the date correction.
    EXPECT_EQ(Date(compta.at("DateDernTrans")), "15/03/2015");

    // Besides writing the record, the conversion leaves the name and an open recordset on the
    // company in the program's values. The recordset must already hold the rounded rate.
    EXPECT_EQ(run::ValeursProgramme().RaisonSociale, "Bâtiments Réunis");
    // Must stop the test when null, since the next line reads through it.
    ASSERT_NE(run::ValeursProgramme().DefSteDest, nullptr);
    EXPECT_EQ(N(run::ValeursProgramme().DefSteDest->Get("FgF")), 10.13);
    // JournalT goes to the INI file in the test's folder, not to the accounting record like the
    // two other journals.
    EXPECT_EQ(profil::LitCle(fichiers::Joint(dossier, "Vantor.INI"), "FM", "Journal"), "BQ");
    // From 14000 the journals are no longer in the edition's database.
    EXPECT_FALSE(data::BaseDest->GetTableDefs().Contient("Journaux"));
}

TEST_F(DefSteTest, EmptyCompanyNameGetsTheDefaultAndAnEmptyTransferDateStaysUnset) {
    // The name is present but empty, and no transfer date is given.
    Convertit(13000, {{"Nom", ""}, {"NHJ", 8.0}});
    EXPECT_TRUE(op.messages.empty());
    const auto ste = Unique("DefSte");
    EXPECT_EQ(T(ste.at("RS")), "Raison à définir");
    // The default must reach the program's values too, not only the stored record.
    EXPECT_EQ(run::ValeursProgramme().RaisonSociale, "Raison à définir");
    // Before 14000 the company record has no daily hours.
    EXPECT_EQ(ste.count("NHJ"), 0u);
    EXPECT_TRUE(Unique("DefSteCompta").at("DateDernTrans").EstNull());
}

TEST_F(DefSteTest, OlderDestinationGetsThePurchaseAndSaleJournals) {
    // Before 14000 the two codes also become records of the Journaux table, each with a fixed
    // label and type.
    Convertit(12005, {{"Nom", "X"}, {"JournalA", "HA"}, {"JournalV", "VT"}});
    EXPECT_TRUE(op.messages.empty());
    const auto j = Lit(data::BaseDest, "select * from Journaux order by Code");
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(T(j[0].at("Code")), "HA");
    EXPECT_EQ(T(j[0].at("Libelle")), "Achats");
    EXPECT_EQ(T(j[0].at("Type")), "A");
    EXPECT_EQ(T(j[1].at("Code")), "VT");
    EXPECT_EQ(T(j[1].at("Libelle")), "Ventes");
    EXPECT_EQ(T(j[1].at("Type")), "V");
}

TEST_F(DefSteTest, OneJournalForPurchasesAndSalesIsAddedOnceAndTheCompanyIsStillConverted) {
    // Purchases and sales share the code "JO", which would give two records with one key. The
    // second must not be attempted, or at least must not stop the company record.
    Convertit(12005, {{"Nom", "X"}, {"JournalA", "JO"}, {"JournalV", "JO"}});
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(Lit(data::BaseDest, "select * from Journaux").size(), 1u);
    // Called for the check that exactly one record exists; the result is not needed.
    Unique("DefSte");
    Unique("DefSteCompta");
}

TEST_F(DefSteTest, NoJournalForEmptySettings) {
    // Both journal codes are missing, and no record with an empty code may appear in their place.
    Convertit(12005, {{"Nom", "X"}});
    EXPECT_TRUE(Lit(data::BaseDest, "select * from Journaux").empty());
}

}  // namespace
}  // namespace convtol::test

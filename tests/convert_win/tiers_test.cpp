// Clients, suppliers and employees into Gorvelle Vantorel.
#include "convert_win/bases_test.h"
#include "convert_win/reference.h"
#include "convert_win/tiers.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

// Runs the client, supplier and employee conversions on small databases built for each test, then
// reads the destination back. A test adds origin records, announces their number with Estime,
// calls the converter for the same grid row (13, 14 or 16) and checks the outcome in the
// operator's messages, the reject list, the processed count and the stored rows. The databases and
// the run's counters are reached through the data and run namespaces, not passed along, so SetUp
// must have prepared them before a record is added. The employee cases reuse the fixture with a
// parameter.
class TiersTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(14000);
    }
    // Row 13 over the origin's clients.
    void ConvertitClients(long estimes) {
        Estime(13, estimes);
        convwin::ConvWin_Client(run::ContexteProgramme(), 13);
    }
};

TEST_F(TiersTest, ClientFieldsAreMappedWithTheDefaultNameAndTheAccountRule) {
    Ajoute(data::BaseSource, "Client",
           {{"Code", "C00001"}, {"Nom", ""}, {"Interlocuteur", "M. Le Goff"}, {"Adresse", "3 rue des Lilas"},
            {"CodePostal", "35000"}, {"Telephone", "02 99 00 00 00"}, {"Compte", "41"}, {"ModReg", "30FM"},
            {"Info", "Code porte 1234B"}, {"Encours", 15000.0}, {"Solde", -12.5}, {"Memo", "Ligne 1\r\nLigne 2"}});
    // The apostrophe and the accented capital must come through unchanged, and an account longer
    // than two characters is kept, unlike the "41" of the first client.
    Ajoute(data::BaseSource, "Client", {{"Code", "C00002"}, {"Nom", "L'HÔTE Anne"}, {"Compte", "411LHOTE"}});
    Estime(13, 2);
    convwin::ConvWin_Client(run::ContexteProgramme(), 13);

    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(13), 2);
    const auto c = Lit(data::BaseDest, "select * from Client order by Code");
    // A wrong count ends the test here, before c[0] and c[1] are indexed.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(T(c[0].at("Nom")), "Nom à définir");
    EXPECT_EQ(T(c[0].at("Interloc")), "M. Le Goff");
    EXPECT_EQ(T(c[0].at("Adr")), "3 rue des Lilas");
    EXPECT_EQ(T(c[0].at("CP")), "35000");
    EXPECT_EQ(T(c[0].at("Tel")), "02 99 00 00 00");
    EXPECT_EQ(T(c[0].at("Compte")), "<Null>");  // two characters: no account
    EXPECT_EQ(T(c[0].at("ModeReg")), "30FM");
    EXPECT_EQ(T(c[0].at("Info")), "Code porte 1234B");
    EXPECT_EQ(N(c[0].at("PlafondEncours")), 15000);
    EXPECT_EQ(N(c[0].at("Solde")), -12.5);
    EXPECT_EQ(T(c[0].at("Note")), "Ligne 1\r\nLigne 2");
    EXPECT_EQ(T(c[1].at("Nom")), "L'HÔTE Anne");
    EXPECT_EQ(T(c[1].at("Compte")), "411LHOTE");
}

TEST_F(TiersTest, ClientTextsAtTheFieldWidthArriveWhole) {
    // Each value fills its field, in characters (accented letters take two bytes).
    const struct {
        // Origin column, destination column and value: some columns change name on the way, such
        // as CodePostal to CP. "411HÉNAFF" is 9 characters but 10 bytes in UTF-8, so a limit
        // counted in bytes would cut it.
        const char *origine, *destination, *valeur;
    } champs[] = {
        {"Code", "Code", "ÉLÉ-0001"},                                  // 8
        {"Nom", "Nom", "Hénaff Père & Fils, maçonnerie générales"},    // 40
        {"CodePostal", "CP", "44360"},                                 // 5
        {"Ville", "Ville", "Saint-Étienne-de-Montluc-Loire"},          // 30
        {"Compte", "Compte", "411HÉNAFF"},                             // 9
        {"ModReg", "ModeReg", "30FÉ"},                                 // 4
    };
    auto rs = data::OuvreTable(data::BaseSource, "Client", jet::dbOpenTable);
    rs->AddNew();
    for (const auto& c : champs) rs->Set(c.origine, Valeur(c.valeur));
    rs->Update();
    rs->Close();
    ConvertitClients(1);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto l = Lit(data::BaseDest, "select * from Client");
    ASSERT_EQ(l.size(), 1u);
    // The destination column is added to the failure text, since all six checks share this line.
    for (const auto& c : champs) EXPECT_EQ(T(l[0].at(c.destination)), c.valeur) << c.destination;
}

TEST_F(TiersTest, SupplierNumbersBecomeTextCodesAndACodeTakenTwiceIsNamedNotLost) {
    // 123456789 cut to the destination's eight characters is the code of the supplier before it.
    Ajoute(data::BaseSource, "Fournisseur", {{"Code", Valeur::EntierLong(12)}, {"Nom", ""}, {"CA", 1500.0}});
    Ajoute(data::BaseSource, "Fournisseur", {{"Code", Valeur::EntierLong(12345678)}, {"Nom", "Point P"}});
    Ajoute(data::BaseSource, "Fournisseur", {{"Code", Valeur::EntierLong(123456789)}, {"Nom", "Doublon"}});
    // Nine digits again, but the cut code 20000000 is free, so this supplier is stored. Coming
    // after the duplicate, it shows that one reject does not stop the loop.
    Ajoute(data::BaseSource, "Fournisseur",
           {{"Code", Valeur::EntierLong(200000000)}, {"Nom", "Après"}, {"Compte", "401POINTP"}, {"SuiteInfo", "Franco"}});
    Estime(14, 4);
    // Emptied first, so that the single reject expected below can only come from this conversion.
    run::Rejets::Vide();
    convwin::ConvWin_Fournisseur(run::ContexteProgramme(), 14);

    // Named in the reject list, without a box that would stop the operator.
    EXPECT_TRUE(op.messages.empty());
    ASSERT_EQ(run::Rejets::Nombre(14), 1);
    EXPECT_EQ(run::Rejets::Premiers(14)[0].table, "Fournisseur");
    // The key shows the code as cut for the destination, not the origin's 123456789.
    EXPECT_EQ(run::Rejets::Premiers(14)[0].cle, "Code=\"12345678\"");
    // A rejected record is not counted as an error of the run.
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(run::NbConv(14), 3);  // the row ends "PARTIEL": one supplier is not there
    const auto f = Lit(data::BaseDest, "select * from Fournisseur order by Code");
    ASSERT_EQ(f.size(), 3u);
    // Codes are text here and sort as text: "12", "12345678", "20000000". That order fixes which
    // supplier each index means.
    EXPECT_EQ(T(f[0].at("Code")), "12");
    EXPECT_EQ(T(f[0].at("Nom")), "Nom à définir");
    EXPECT_EQ(N(f[0].at("CA")), 1500);
    EXPECT_EQ(T(f[1].at("Nom")), "Point P");
    EXPECT_EQ(T(f[2].at("Code")), "20000000");
    EXPECT_EQ(T(f[2].at("Compte")), "401POINTP");
    EXPECT_EQ(T(f[2].at("SuiteInfo")), "Franco");
}

TEST_F(TiersTest, AFieldTheOriginLacksIsNamedOnceAndTheSuppliersArriveWithoutIt) {
    // An origin of another edition: its suppliers have no "Adresse".
    data::FermeBase(data::BaseSource);
    // The replacement origin has the Vantorel layout, and its supplier codes are given as text
    // ("F1") instead of numbers.
    data::BaseSource = Cree(schema::GorvelleVantorel, "Vantor.mdb", "autre.mdb", 14000);
    Ajoute(data::BaseSource, "Fournisseur", {{"Code", "F1"}, {"Nom", "Point P"}});
    Ajoute(data::BaseSource, "Fournisseur", {{"Code", "F2"}, {"Nom", "Gedimat"}});
    Estime(14, 2);
    convwin::ConvWin_Fournisseur(run::ContexteProgramme(), 14);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(run::NbConv(14), 2);
    long adresse = 0;
    // Counts only the entries about this field, so entries about other fields would not disturb
    // the check. With two suppliers, a total of 1 proves the field is reported once and not once
    // per record.
    for (const auto& r : run::Rejets::Premiers(14)) adresse += r.champ == "Adresse" ? 1 : 0;
    EXPECT_EQ(adresse, 1);
    EXPECT_EQ(Lit(data::BaseDest, "select * from Fournisseur where Nom in ('Point P', 'Gedimat')").size(), 2u);
}

struct CasSalarie {
    bool societe;      // an origin company record with PFGM 25
    double coutAchat;  // origin costs
    double absence;
    double coutTrav;  // expected destination costs
    double coutAbsence;
};

// WithParamInterface adds the parameter to a fixture that already has a base class, so SetUp still
// comes from TiersTest.
class SalarieTest : public TiersTest, public ::testing::WithParamInterface<CasSalarie> {};

// With a rate of 25 a cost is multiplied by 1.25: 100 gives 125, and 33.333 gives 41.66625, stored
// as 41.67.
TEST_P(SalarieTest, CostsAreRaisedByTheLabourOverheadRateAndRounded) {
    const auto& p = GetParam();
    if (p.societe) Ajoute(data::BaseSource, "DefSte", {{"Nom", "Société"}, {"PFGM", 25.0}});
    // The origin column is spelled "CoutAbscence" and the destination's "CoutAbsence"; both
    // spellings are needed for the value to be found.
    Ajoute(data::BaseSource, "Salarie",
           {{"Code", "S001"}, {"Nom", ""}, {"CoutAchat", p.coutAchat}, {"CoutAbscence", p.absence},
            {"CoutIntemp", 0.0}, {"Pays", "France"}, {"Memo", "Permis C"}});
    Estime(16, 1);
    convwin::ConvWin_Salarie(run::ContexteProgramme(), 16);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(16), 1);
    const auto s = Lit(data::BaseDest, "select * from Salarie");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(T(s[0].at("Code")), "S001");
    EXPECT_EQ(T(s[0].at("Nom")), "Nom à définir");
    EXPECT_EQ(T(s[0].at("Pays")), "France");
    EXPECT_EQ(T(s[0].at("Note")), "Permis C");
    // Compared exactly, without a tolerance, so a cost left unrounded would fail.
    EXPECT_EQ(N(s[0].at("CoutTrav")), p.coutTrav);
    EXPECT_EQ(N(s[0].at("CoutAbsence")), p.coutAbsence);
    EXPECT_EQ(N(s[0].at("CoutIntemp")), 0);
}

// In the second case 80.125 is an exact binary value, so it is a true tie: 80.13 shows that halves
// go up, where rounding to the even digit would give 80.12.
INSTANTIATE_TEST_SUITE_P(Couts, SalarieTest,
                         ::testing::Values(CasSalarie{true, 100, 33.333, 125, 41.67},
                                           // No company record: the costs as they are, rounded.
                                           CasSalarie{false, 80.125, 60, 80.13, 60}));

}  // namespace
}  // namespace convtol::test

// Payments, matchings and supplier documents copied from Gorvelle Vantorel into Gorvelle KSO.
#include "run/rejets.h"
#include "convert_win/bases_test.h"
#include "convert_win/compta.h"
#include "copy_kso/compta.h"
#include "platform/dates.h"

namespace convtol::test {
namespace {

// Changes a database file with SQLite itself, behind the engine's back.
void Ecrit(const Base& base, const char* sql) {
    // Has the engine release its locks first, so that the separate SQLite connection can write to
    // the same file.
    jet::Idle(jet::dbFreeLocks);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(base->Name().c_str(), &db), SQLITE_OK);
    // The error text belongs to the connection, so it is read before the close.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Prepares a Vantorel and a KSO database with the payment and matching tables in both, then runs
// one copy routine at a time between them.
class CopieComptaTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        VantorelVersKso(14000);
        // The creation routines return true when they make the table and false when it is already
        // there, so these four lines also prove that neither database had them. A failure here
        // keeps the test body from running.
        ASSERT_TRUE(convwin::CreeTableReglement(run::ContexteProgramme()));
        ASSERT_TRUE(convwin::CreeTableLien(run::ContexteProgramme()));
        ASSERT_TRUE(copiekso::CreeTableReglementKso(run::ContexteProgramme()));
        ASSERT_TRUE(copiekso::CreeTableLienKso(run::ContexteProgramme()));
    }
    bool Copie(bool (*routine)(const run::ContexteRun&, int, const copiekso::Base&, const copiekso::Base&), int ligne) {
        // BaseDest, which the Windows conversion fills, is the origin of this copy; BaseKso
        // receives it.
        return routine(run::ContexteProgramme(), ligne, data::BaseDest, data::BaseKso);
    }
    // A Vantorel payment of that number, everything else as the converter writes it.
    static void Reglement(int numero, bool euros, double montant, double montantEuro, Valeur dateE) {
        auto rs = data::OuvreTable(data::BaseDest, "Reglement", jet::dbOpenTable);
        rs->AddNew();
        // Sets the automatic number by hand, so that a test can choose numbers with gaps, such as
        // 57 and 3, and recognise them after the copy.
        rs->SetCompteur(Valeur(numero));
        // These text fields hold one space, not null and not an empty string.
        for (const char* t : {"Journal", "TypeRgl", "Piece", "Libelle", "ModeR", "Domiciliation", "CodeBanque", "Guichet",
                              "CompteBanque", "CleRib", "HSPlace", "Reference", "TypeEcart", "Acp"})
            rs->Set(t, Valeur(" "));
        rs->Set("TypeTiers", Valeur("C"));
        rs->Set("Code", Valeur("C001"));
        rs->Set("DateR", Valeur::Date(dates::Serie(2001, 3, 1)));
        rs->Set("DateE", dateE);
        rs->Set("Montant", Valeur(montant));
        rs->Set("MontantPointe", Valeur(montant));
        // Both currencies are stored side by side; CalculEuro tells the copy which one to keep.
        rs->Set("MontantEuro", Valeur(montantEuro));
        rs->Set("MontantPointeEuro", Valeur(montantEuro));
        rs->Set("CalculEuro", Valeur(euros));
        rs->Update();
        rs->Close();
    }
};

TEST_F(CopieComptaTest, PaymentsKeepTheirNumbersAndOneAmountChosenByTheEuroFlag) {
    const Valeur date = Valeur::Date(dates::Serie(2001, 2, 28));
    // 655.96 francs and 100 euros are the same sum. With the flag set the copy must keep 100;
    // payment 4, without it, must keep its 20 francs and not 3.05.
    Reglement(57, true, 655.96, 100, date);
    Reglement(3, false, 655.96, 100, date);
    // A required date left empty by another tool: the copy names that payment and goes on.
    Ecrit(data::BaseDest, "UPDATE Reglement SET DateE = NULL WHERE Numero = 3");
    // Added after the damaged payment and numbered above it, so its arrival shows the copy went
    // past the reject.
    Reglement(4, false, 20, 3.05, date);
    Estime(23, 3);
    // One reject is enough to make the routine return false, although the other two payments are
    // copied.
    EXPECT_FALSE(Copie(&copiekso::CopieKso_Reglement, 23));

    // Named in the reject list only: no box per record.
    EXPECT_TRUE(op.messages.empty());
    ASSERT_EQ(run::Rejets::Nombre(23), 1);
    EXPECT_EQ(run::Rejets::Premiers(23)[0].table, "Reglement");
    // Only part of the key is looked for, so the test does not depend on what else the key
    // contains.
    EXPECT_NE(run::Rejets::Premiers(23)[0].cle.find("Numero=3"), std::string::npos);
    EXPECT_EQ(run::NbConv(23), 2);
    const auto r = Lit(data::BaseKso, "select * from Reglement order by Numero");
    ASSERT_EQ(r.size(), 2u);
    // Sorted by number, payment 4 comes before 57, although it was added last.
    EXPECT_EQ(N(r[0].at("Numero")), 4);
    EXPECT_EQ(N(r[0].at("Montant")), 20);
    EXPECT_FALSE(r[0].at("CalculEuro").Vrai());
    EXPECT_EQ(N(r[1].at("Numero")), 57);
    EXPECT_EQ(N(r[1].at("Montant")), 100);
    EXPECT_EQ(N(r[1].at("MontantPointe")), 100);
    EXPECT_TRUE(r[1].at("CalculEuro").Vrai());
    // The helper gives no TypePiece; the copied payment has "F".
    EXPECT_EQ(T(r[1].at("TypePiece")), "F");

    // The KSO database numbers later payments after the greatest one it holds.
    auto rs = data::OuvreTable(data::BaseKso, "Reglement", jet::dbOpenTable);
    rs->AddNew();
    // The number is already assigned after AddNew, before any Update: 57 is the greatest held, so
    // 58 is next.
    EXPECT_EQ(N(rs->Get("Numero")), 58);
    // Drops the pending record, which was opened only to read its number.
    rs->CancelUpdate();
}

TEST_F(CopieComptaTest, MatchingsNeedTheirPaymentInKso) {
    const Valeur date = Valeur::Date(dates::Serie(2001, 2, 28));
    Reglement(57, true, 655.96, 100, date);
    Reglement(58, false, 655.96, 100, date);
    // Payments go first: a matching is accepted only if KSO already holds the payment it names.
    ASSERT_TRUE(Copie(&copiekso::CopieKso_Reglement, 23));
    struct Cas {
        int reglement;
        bool euros;
    };
    // Payments 57 and 58 were copied, one for each state of the euro flag. No payment 99 exists,
    // so the third matching must be rejected.
    for (const auto& c : {Cas{57, true}, Cas{58, false}, Cas{99, false}})
        Ajoute(data::BaseDest, "Lien", {{"TypeTiers", "C"}, {"Piece", "1042"}, {"NumeroEcheance", 1},
                                        {"NumeroReglement", c.reglement}, {"Montant", 655.96}, {"MontantEuro", 100.0},
                                        {"CalculEuro", c.euros}});
    Estime(24, 3);
    EXPECT_FALSE(Copie(&copiekso::CopieKso_Lien, 24));
    EXPECT_TRUE(op.messages.empty());
    ASSERT_EQ(run::Rejets::Nombre(24), 1);
    EXPECT_NE(run::Rejets::Premiers(24)[0].cle.find("NumeroReglement=99"), std::string::npos);
    const auto l = Lit(data::BaseKso, "select * from Lien order by NumeroReglement");
    ASSERT_EQ(l.size(), 2u);
    // The flag chooses the amount as it does for payments: 100 for matching 57 in euros, 655.96
    // for matching 58 in francs.
    EXPECT_EQ(N(l[0].at("Montant")), 100);
    EXPECT_EQ(N(l[1].at("Montant")), 655.96);
    EXPECT_EQ(T(l[1].at("TypePiece")), "F");
    EXPECT_FALSE(copiekso::CreeTableLienKso(run::ContexteProgramme()));  // already there: the copy added to it
}

TEST_F(CopieComptaTest, SupplierOrdersCarryTheirSiteToLinesAndAssignments) {
    Ajoute(data::BaseDest, "CmdFou", {{"Code", "5001"}, {"CodeSuivi", "S12"}});
    Ajoute(data::BaseDest, "CmdFou", {{"Code", "5002"}});  // no children
    Ajoute(data::BaseDest, "CmdFouLigne", {{"Code", "5001"}, {"Id", 1}, {"Numlig", 1}, {"libelle", "Ciment"}});
    Ajoute(data::BaseDest, "CmdFouLigne", {{"Code", "5001"}, {"Id", 2}, {"Numlig", 2}});
    // The copy still succeeds without a message, but this line does not reach KSO: of three origin
    // lines, two are found there.
    Ajoute(data::BaseDest, "CmdFouLigne", {{"Code", "9999"}, {"Id", 1}, {"Numlig", 1}});  // no header
    Ajoute(data::BaseDest, "CmdFouSuiv", {{"Code", "5001"}, {"Id", 1}, {"CodeSuivi", "S12"}, {"Qte", 2.0}});
    Ajoute(data::BaseDest, "FactureFour", {{"Code", "1"}, {"Reference", "FA7"}});
    Ajoute(data::BaseDest, "FactureFourLigne", {{"Code", "1"}, {"Numlig", 1}, {"PA", 10.0}});
    Estime(19, 2);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_CmdFou, 19));
    EXPECT_TRUE(Copie(&copiekso::CopieKso_FactureFour, 20));
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    // Only the two order headers are counted, not their lines or assignments.
    EXPECT_EQ(run::NbConv(19), 2);
    const auto c = Lit(data::BaseKso, "select * from CmdFou order by Code");
    ASSERT_EQ(c.size(), 2u);
    // The origin's CodeSuivi arrives as CodeChantier, in the header and in the assignment alike.
    EXPECT_EQ(T(c[0].at("CodeChantier")), "S12");
    EXPECT_EQ(Lit(data::BaseKso, "select * from CmdFouLigne").size(), 2u);
    const auto a = Lit(data::BaseKso, "select * from CmdFouChant");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(T(a[0].at("CodeChantier")), "S12");
    EXPECT_EQ(N(a[0].at("Qte")), 2);
    EXPECT_EQ(Lit(data::BaseKso, "select * from FactureFourLigne where Code = '1'").size(), 1u);
}

}  // namespace
}  // namespace convtol::test

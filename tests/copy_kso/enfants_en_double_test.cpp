// The copies of a header and its children into Gorvelle KSO (quotes, invoices, supplier orders
// and invoices, the compositions of ouvrages), each met with a child whose key KSO holds already:
// that child is named once in the reject list, the header and its other children arrive, and no
// box opens.
#include <sqlite3.h>

#include <utility>

#include "convert_win/bases_test.h"
#include "copy_kso/compta.h"
#include "copy_kso/documents.h"
#include "copy_kso/tiers.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

using Copie = bool (*)(const run::ContexteRun&, int, const copiekso::Base&, const copiekso::Base&);

struct CasEnfants {
    const char* nom;
    int ligne;
    Copie copie;
    const char* entete;      // the header table, the same name on both sides (Vantorel, KSO)
    const char* enteteKso;   // the header's KSO table
    const char* enfants;     // the children's table, the same name on both sides
    const char* codeEnfant;  // the field of the child that holds its header's code (Vantorel)
    const char* codeKso;     // the same in KSO
    bool avecId;             // the child's key also holds "Id"
};

class EnfantsEnDoubleTest : public BasesTest, public ::testing::WithParamInterface<CasEnfants> {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        VantorelVersKso(14000);
        run::Rejets::Vide();
    }
};

TEST_P(EnfantsEnDoubleTest, TheDuplicateChildIsNamedOnceAndTheOthersAreCopied) {
    const CasEnfants& c = GetParam();
    Ajoute(data::BaseDest, c.entete, {{"Code", "H1"}});
    auto enfant = [&](const Base& base, const char* champCode, int n) {
        if (c.avecId)
            Ajoute(base, c.enfants, {{champCode, "H1"}, {"Numlig", n}, {"Id", n}});
        else
            Ajoute(base, c.enfants, {{champCode, "H1"}, {"Numlig", n}});
    };
    for (int n = 1; n <= 3; ++n) enfant(data::BaseDest, c.codeEnfant, n);
    enfant(data::BaseKso, c.codeKso, 2);  // already in KSO
    Estime(c.ligne, 1);
    c.copie(run::ContexteProgramme(), c.ligne, data::BaseDest, data::BaseKso);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().titre << " " << op.messages.front().texte;
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(Lit(data::BaseKso, std::string("select * from ") + c.enteteKso + " where Code = 'H1'").size(), 1u);
    EXPECT_EQ(Lit(data::BaseKso, std::string("select * from ") + c.enfants + " where " + c.codeKso +
                                     " = 'H1' and Numlig in (1, 3)")
                  .size(),
              2u);
    ASSERT_EQ(run::Rejets::Nombre(c.ligne), 1);
    const run::Rejet& r = run::Rejets::Premiers(c.ligne)[0];
    EXPECT_EQ(r.table, c.enfants);
    EXPECT_NE(r.cle.find("Numlig=2"), std::string::npos) << r.cle;
    EXPECT_EQ(r.raison.rfind("Erreur 3022 : ", 0), 0u) << r.raison;
}

const CasEnfants kCas[] = {
    {"QuoteLines", 17, &copiekso::CopieKso_Devis, "Devis", "Devis", "DevisLigne", "Code", "Code", false},
    {"InvoiceLines", 18, &copiekso::CopieKso_Facture, "Facture", "Facture", "FactureLigne", "Code", "Code", false},
    {"SupplierOrderLines", 19, &copiekso::CopieKso_CmdFou, "CmdFou", "CmdFou", "CmdFouLigne", "Code", "Code", true},
    {"SupplierInvoiceLines", 20, &copiekso::CopieKso_FactureFour, "FactureFour", "FactureFour", "FactureFourLigne",
     "Code", "Code", false},
    {"Compositions", 12, &copiekso::CopieKso_Ouvrage, "ElementOuv", "ElementDef", "ElementCompo", "CodeOuv", "CodeElem",
     false},
};

INSTANTIATE_TEST_SUITE_P(Cas, EnfantsEnDoubleTest, ::testing::ValuesIn(kCas),
                         [](const auto& i) { return std::string(i.param.nom); });

// The ouvrages with their compositions: an ouvrage KSO holds already is named with its lines left
// out (they would hang on the element that holds its code), a line whose number another tool left
// as a text is named alone, and the ouvrage's other lines and the next ouvrages arrive.
class OuvragesKsoTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        VantorelVersKso(14000);
        run::Rejets::Vide();
    }
    void TearDown() override {
        run::Rejets::Vide();
        BasesTest::TearDown();
    }
};

TEST_F(OuvragesKsoTest, ARefusedOuvrageOrLineIsNamedAloneAndTheWalkGoesOn) {
    for (const char* code : {"O1", "O2", "O3"}) Ajoute(data::BaseDest, "ElementOuv", {{"Code", code}, {"libelle", code}});
    const std::pair<const char*, int> lignes[] = {{"O1", 1}, {"O1", 2}, {"O2", 1}, {"O2", 2}, {"O2", 3}, {"O3", 1}};
    for (const auto& [ouv, n] : lignes) Ajoute(data::BaseDest, "ElementCompo", {{"CodeOuv", ouv}, {"Numlig", n}, {"CodeCompo", "A1"}});
    Ajoute(data::BaseKso, "ElementDef", {{"Code", "O1"}, {"libelle", "déjà là"}});
    jet::Idle(jet::dbFreeLocks);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(data::BaseDest->Name().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE ElementCompo SET Numlig = 'deux' WHERE CodeOuv = 'O2' AND Numlig = 2", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Estime(12, 3);
    EXPECT_TRUE(copiekso::CopieKso_Ouvrage(run::ContexteProgramme(), 12, data::BaseDest, data::BaseKso));

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().titre << " " << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(12), 2);
    EXPECT_EQ(Lit(data::BaseKso, "select * from ElementDef where Code in ('O2', 'O3') and Type = 'O'").size(), 2u);
    EXPECT_TRUE(Lit(data::BaseKso, "select * from ElementCompo where CodeElem = 'O1'").empty());
    EXPECT_EQ(Lit(data::BaseKso, "select * from ElementCompo where CodeElem = 'O2' and Numlig in (1, 3)").size(), 2u);
    EXPECT_EQ(Lit(data::BaseKso, "select * from ElementCompo where CodeElem = 'O3'").size(), 1u);
    ASSERT_EQ(run::Rejets::Nombre(12), 2);
    const auto& rejets = run::Rejets::Premiers(12);
    EXPECT_EQ(rejets[0].table, "ElementDef");
    EXPECT_NE(rejets[0].cle.find("O1"), std::string::npos) << rejets[0].cle;
    EXPECT_EQ(rejets[0].raison.rfind("Erreur 3022 : ", 0), 0u) << rejets[0].raison;
    EXPECT_EQ(rejets[1].table, "ElementCompo");
    EXPECT_NE(rejets[1].cle.find("deux"), std::string::npos) << rejets[1].cle;
}

}  // namespace
}  // namespace convtol::test

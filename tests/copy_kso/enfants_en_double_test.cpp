// The copies of a header and its children into Gorvelle KSO (quotes, invoices, supplier orders
// and invoices, the compositions of ouvrages), each met with a child whose key KSO holds already:
// that child is named once in the reject list, the header and its other children arrive, and no
// box opens.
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

}  // namespace
}  // namespace convtol::test

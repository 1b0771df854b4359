// The reference items into Gorvelle Vantorel: VAT rates, families, métré and letter types, payroll
// rubrics, journals, accounting history; the common course's stop request and failure.
#include <filesystem>

#include "convert_win/bases_test.h"
#include "convert_win/reference.h"
#include "platform/proprietes.h"
#include "run/estimation.h"
#include "run/rejets.h"
#include "platform/dates.h"

namespace convtol::test {
namespace {

// Each test seeds the origin with Ajoute on data::BaseSource, runs one conversion routine and
// reads the destination back with Lit. The integer handed to the routine is the item number under
// which NbConv, Estime and the reject list keep their figures, so the same number has to be used
// in all of them.
class ReferenceTest : public BasesTest {
protected:
    // BasesTest::SetUp comes first; the conversion direction and the version number 14000 are then
    // set on top of it.
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(14000);
    }
};

// ---- VAT ----------------------------------------------------------------------------------

TEST_F(ReferenceTest, VatCodeZeroIsCountedButNotWrittenAndTheTemplatesCodeZeroSurvives) {
    // The rate of 99 is a marker: if this record were written over the destination's own code 0,
    // the check for a rate of 0 below would read 99.
    Ajoute(data::BaseSource, "TVA", {{"Code", 0}, {"Taux", 99.0}});
    Ajoute(data::BaseSource, "TVA", {{"Code", 1}, {"Taux", 5.5}, {"CompteTvaCol", "445710"}});
    Ajoute(data::BaseSource, "TVA", {{"Code", 2}, {"Taux", 19.6}, {"CompteTvaDed", "445660"}});
    Ajoute(data::BaseDest, "TVA", {{"Code", 3}, {"Taux", 7.0}});  // replaced: not in the origin
    // The rate is loaded into memory beforehand so that the last expectation can tell a reset from
    // a slot that was never filled.
    run::ValeursProgramme().DefinitTauxTva(3, 7.0);
    Estime(3, 3);
    convwin::ConvWin_Tva(run::ContexteProgramme(), 3);

    EXPECT_TRUE(op.messages.empty());
    // All three origin records count, including code 0, which is not written.
    EXPECT_EQ(run::NbConv(3), 3);
    const auto tva = Lit(data::BaseDest, "select * from TVA order by Code");
    // The three rows are the destination's own code 0 plus codes 1 and 2 from the origin; the code
    // 3 seeded in the destination has been cleared away.
    ASSERT_EQ(tva.size(), 3u);
    EXPECT_EQ(N(tva[0].at("Code")), 0);
    EXPECT_EQ(N(tva[0].at("Taux")), 0);
    EXPECT_EQ(N(tva[1].at("Taux")), 5.5);
    EXPECT_EQ(T(tva[1].at("CompteTvaCol")), "445710");
    EXPECT_EQ(N(tva[2].at("Taux")), 19.6);
    EXPECT_EQ(T(tva[2].at("CompteTvaDed")), "445660");
    EXPECT_EQ(run::ValeursProgramme().TauxTva(1), 5.5);
    EXPECT_EQ(run::ValeursProgramme().TauxTva(2), 19.6);
    EXPECT_EQ(run::ValeursProgramme().TauxTva(3), 0);  // reset when the routine starts
}

TEST_F(ReferenceTest, VatCodeOutsideTheRateTableIsStillWritten) {
    // One code below the range, one or more above it: the row must reach the table even when the
    // in-memory rate table has no slot for its code.
    for (int code : {-2, 6, 300}) Ajoute(data::BaseSource, "TVA", {{"Code", code}, {"Taux", 2.1}});
    convwin::ConvWin_Tva(run::ContexteProgramme(), 3);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(Lit(data::BaseDest, "select * from TVA where Code <> 0").size(), 3u);
    // No slot may have picked up 2.1, which rules out an outside code being folded onto a valid
    // one.
    for (int code = run::PremierCodeTva; code <= run::DernierCodeTva; ++code) EXPECT_EQ(run::ValeursProgramme().TauxTva(code), 0);
}

// ---- Families -----------------------------------------------------------------------------

struct CasFamille {
    // Both family routines share this signature, which lets one test body run them through a
    // pointer; the second argument receives `ligne`, the item number.
    void (*routine)(const run::ContexteRun&, int);
    int ligne;
    const char* origine;
    const char* destination;
};

// ReferenceTest brings the databases and WithParamInterface brings GetParam, so the test body runs
// once per CasFamille.
class FamilleTest : public ReferenceTest, public ::testing::WithParamInterface<CasFamille> {};

TEST_P(FamilleTest, CodeComesFromTheDisplayFormElseTheCodeAndBlankFamiliesArePassedOver) {
    const auto& p = GetParam();
    // A CodeFmt made of blanks counts as absent, so Code is used. "ABC-DEF" becomes "ABC.DEF.":
    // dashes turn into dots, a dot closes the code, and Niveau is the number of segments, here 2.
    Ajoute(data::BaseSource, p.origine, {{"Code", "ABC-DEF"}, {"CodeFmt", "   "}, {"Nom", "Maçonnerie"}});
    // When both forms are filled CodeFmt wins over Code: the result is "GRO.OEU.VRE." at level 3,
    // and "XY" is not used.
    Ajoute(data::BaseSource, p.origine, {{"Code", "XY"}, {"CodeFmt", "GRO-OEU-VRE"}, {"Nom", ""}});
    // Neither form gives a code here, one being Null and the other a blank, so the record cannot
    // be written.
    Ajoute(data::BaseSource, p.origine, {{"Code", " "}, {"CodeFmt", Valeur::Null()}, {"Nom", "Sans code"}});
    Estime(p.ligne, 3);
    // Emptied before the run so that the single reject counted below is known to come from this
    // routine.
    run::Rejets::Vide();
    p.routine(run::ContexteProgramme(), p.ligne);

    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::NbConv(p.ligne), 3);
    // The family without a code is counted as processed, and named in the reject list.
    EXPECT_EQ(run::Rejets::Nombre(p.ligne), 1);
    // An assertion rather than an expectation, because the next line takes a reference to element
    // 0.
    ASSERT_EQ(run::Rejets::Premiers(p.ligne).size(), 1u);
    const auto& rejet = run::Rejets::Premiers(p.ligne)[0];
    EXPECT_EQ(rejet.table, p.origine);
    // The key tells the two kinds of emptiness apart: Null is written bare, while a blank text
    // appears between quotes.
    EXPECT_EQ(rejet.cle, "CodeFmt=Null, Code=\" \", Nom=\"Sans code\"");
    EXPECT_EQ(rejet.raison, "famille sans code (CodeFmt et Code vides)");
    const auto f = Lit(data::BaseDest, std::string("select * from ") + p.destination + " order by Code");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(T(f[0].at("Code")), "ABC.DEF.");
    EXPECT_EQ(N(f[0].at("Niveau")), 2);
    EXPECT_EQ(T(f[0].at("libelle")), "Maçonnerie");
    EXPECT_EQ(T(f[1].at("Code")), "GRO.OEU.VRE.");
    EXPECT_EQ(N(f[1].at("Niveau")), 3);
    // The second family had an empty name; families receive the default label, which métré types
    // and letter types do not.
    EXPECT_EQ(T(f[1].at("libelle")), "Libellé à définir");
}

// The origin table names contain a space and the destination names do not, so each case carries
// both, along with its item number.
INSTANTIATE_TEST_SUITE_P(
    Routines, FamilleTest,
    ::testing::Values(CasFamille{&convwin::ConvWin_FamilleArticle, 5, "Famille Article", "FamilleArticle"},
                      CasFamille{&convwin::ConvWin_FamilleOuvrage, 6, "Famille Ouvrage", "FamilleOuvrage"}));

// ---- Métré and letter types ---------------------------------------------------------------

TEST_F(ReferenceTest, MetreTypeGetsItsFormulaAndResultAndABlankMetreGivesEmptyTexts) {
    // The formula is evaluated as well as copied: 2 × 3 must give a result containing 6. The check
    // looks for the digit alone, leaving the layout of the result text free.
    Ajoute(data::BaseSource, "Métré Type", {{"Code", "M1"}, {"Nom", "Dalle"}, {"Lignes", "2 × 3"}});
    // Lines holding nothing but spaces are treated as no métré at all, so neither a formula nor a
    // zero result is produced.
    Ajoute(data::BaseSource, "Métré Type", {{"Code", "M2"}, {"Nom", ""}, {"Lignes", "   "}});
    convwin::ConvWin_MetreType(run::ContexteProgramme(), 7);
    EXPECT_TRUE(op.messages.empty());
    const auto m = Lit(data::BaseDest, "select * from MetreType order by Code");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_FALSE(T(m[0].at("Formule")).empty());
    EXPECT_NE(T(m[0].at("Resultat")).find('6'), std::string::npos) << T(m[0].at("Resultat"));
    EXPECT_EQ(T(m[1].at("libelle")), "");  // no default label for métré types
    EXPECT_EQ(T(m[1].at("Formule")), "");
    EXPECT_EQ(T(m[1].at("Resultat")), "");
}

TEST_F(ReferenceTest, LetterTypeLabelIsCopiedUnchanged) {
    Ajoute(data::BaseSource, "Lettre Type", {{"Code", "RELANCE"}, {"Nom", ""}});
    convwin::ConvWin_LettreType(run::ContexteProgramme(), 8);
    const auto l = Lit(data::BaseDest, "select * from LettreType");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(T(l[0].at("libelle")), "");
}

// ---- Payroll rubrics ----------------------------------------------------------------------

TEST_F(ReferenceTest, RubricsWithABlankPairAreNumberedWithoutGapsAndCountOnce) {
    // One origin record holds several numbered name and value pairs. The second is blank, so
    // "Trajet", from the third pair, takes Ordre 2 and Code "1": numbering follows the rows
    // written, not the pair's position.
    Ajoute(data::BaseSource, "Rubriques",
           {{"Rubrique1", "Panier"}, {"Valeur1", 8.555}, {"Rubrique2", ""}, {"Rubrique3", "Trajet"}, {"Valeur3", 4.0}});
    Estime(9, 1);
    convwin::ConvWin_RubriquePaye(run::ContexteProgramme(), 9);
    EXPECT_TRUE(op.messages.empty());
    // The counter follows origin records, not rows produced: one record gives two rubrics and
    // still counts as 1.
    EXPECT_EQ(run::NbConv(9), 1);
    const auto r = Lit(data::BaseDest, "select * from RubriquePaye order by Ordre");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(T(r[0].at("Code")), "0");
    EXPECT_EQ(T(r[0].at("libelle")), "Panier");
    // Values are rounded to two decimals, with 8.555 going up to 8.56.
    EXPECT_EQ(N(r[0].at("Valeur")), 8.56);
    EXPECT_EQ(N(r[0].at("Ordre")), 1);
    EXPECT_EQ(T(r[1].at("Code")), "1");
    EXPECT_EQ(T(r[1].at("libelle")), "Trajet");
    EXPECT_EQ(N(r[1].at("Ordre")), 2);
}

TEST_F(ReferenceTest, EmptyRubricTableWritesNothingAndCountsNothing) {
    convwin::ConvWin_RubriquePaye(run::ContexteProgramme(), 9);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::NbConv(9), 0);
    EXPECT_TRUE(Lit(data::BaseDest, "select * from RubriquePaye").empty());
}

// ---- Journals -----------------------------------------------------------------------------

TEST_F(ReferenceTest, JournalsTableIsCreatedWhenMissingAndShortAccountsStayUnset) {
    // The test is about creation, so it stops here if the table already exists.
    ASSERT_FALSE(data::BaseDest->GetTableDefs().Contient("Journaux"));
    Ajoute(data::BaseSource, "JournauxT", {{"Code", "BQ"}, {"Nom", "Banque"}, {"Compte", "512000"}});
    // "53" and the "5" of the next record are too short to be accounts, which need at least three
    // characters. The journal is still written, without its account.
    Ajoute(data::BaseSource, "JournauxT", {{"Code", "CA"}, {"Nom", ""}, {"Compte", "53"}});
    Ajoute(data::BaseSource, "JournauxT", {{"Code", "OD"}, {"Nom", "Divers"}, {"Compte", "5"}});
    Estime(10, 3);
    convwin::ConvWin_Journaux(run::ContexteProgramme(), 10);

    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::NbConv(10), 3);
    const auto j = Lit(data::BaseDest, "select * from Journaux order by Code");
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(T(j[0].at("Compte")), "512000");
    // The origin records give no type; the routine supplies "T" itself.
    EXPECT_EQ(T(j[0].at("Type")), "T");
    EXPECT_EQ(T(j[1].at("Libelle")), "Libellé à définir");
    // Unset: the table's default, the empty text.
    EXPECT_EQ(T(j[1].at("Compte")), "");
    EXPECT_EQ(T(j[2].at("Compte")), "");
}

TEST_F(ReferenceTest, CreatedJournalsTableCarriesTheConvertersPropertiesAndIsNotMadeTwice) {
    // The first call makes the table and returns true. The second, at the end of the test, finds
    // it there and returns false without raising a message.
    ASSERT_TRUE(convwin::CreeTableJournaux(run::ContexteProgramme()));
    auto defs = data::BaseDest->GetTableDefs();
    const auto& def = defs.Item("Journaux");
    EXPECT_EQ(T(def.Properties.Item("NomClair").Value), " ");
    ASSERT_EQ(def.Fields.size(), 6u);
    for (const auto& f : def.Fields) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(T(f.Properties.Item("NomClair").Value), " ");
        EXPECT_EQ(T(f.Properties.Item("QEZFormat").Value), " ");
        EXPECT_EQ(N(f.Properties.Item("Priorite").Value), 7);
        EXPECT_TRUE(f.Properties.Item("Priorite").DDL);
        EXPECT_TRUE(f.Required);
    }
    EXPECT_EQ(def.Champ("Code").Size, 5);
    // The default is stored as an expression, hence the pair of quotes inside the string. It is
    // what lets a journal with no account be saved although every field is Required.
    EXPECT_EQ(def.Champ("Code").DefaultValue, "\"\"");
    EXPECT_EQ(def.Champ("Note").Type, jet::dbMemo);
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(def.TrouveIndex("Code"), nullptr);
    EXPECT_TRUE(def.TrouveIndex("Code")->Primary);
    EXPECT_FALSE(convwin::CreeTableJournaux(run::ContexteProgramme()));
    EXPECT_TRUE(op.messages.empty());
}

// A run hands its own databases: the table is made in the context's destination, and the
// program's stays as it was.
TEST_F(ReferenceTest, CreatedTableGoesIntoTheContextsDestination) {
    // A copy of the program's context: replacing `dest` in it leaves data::BaseDest alone, so the
    // two checks at the end can tell which of the two databases was used.
    auto ctx = run::ContexteProgramme();
    ctx.dest = Cree(schema::GorvelleVantorel, "Vantor.mdb", "Autre.mdb", 14000);
    ASSERT_TRUE(convwin::CreeTableJournaux(ctx));
    EXPECT_TRUE(run::TableExiste(ctx.dest, "Journaux"));
    EXPECT_FALSE(run::TableExiste(data::BaseDest, "Journaux"));
}

// ---- Accounting history -------------------------------------------------------------------

TEST_F(ReferenceTest, HistoryKeepsLongAccountsWholeAndLeavesAnEmptyCodeUnset) {
    Ajoute(data::BaseSource, "Historique Compte", {{"Code", "C001"}, {"Compte", "411000"}, {"Cumul", 1250.5}});
    // "41" is under three characters, so Compte stays Null here, where the journals table would
    // show its empty default.
    Ajoute(data::BaseSource, "Historique Compte", {{"Code", "C002"}, {"Compte", "41"}, {"Cumul", 3.0}});
    // The destination refuses an empty code: the record is kept without one.
    Ajoute(data::BaseSource, "Historique Compte", {{"Code", ""}, {"Compte", "401000"}, {"Cumul", 1.0}});
    Estime(29, 3);
    convwin::ConvWin_HistoCompte(run::ContexteProgramme(), 29);
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(run::NbConv(29), 3);
    const auto h = Lit(data::BaseDest, "select * from HistoCompte order by Code");
    ASSERT_EQ(h.size(), 3u);
    // The record without a code sorts first, since Null comes before the other codes.
    EXPECT_TRUE(h[0].at("Code").EstNull());
    EXPECT_EQ(T(h[0].at("Compte")), "401000");
    EXPECT_EQ(N(h[0].at("Cumul")), 1);
    EXPECT_EQ(T(h[1].at("Compte")), "411000");
    EXPECT_EQ(N(h[1].at("Cumul")), 1250.5);
    EXPECT_TRUE(h[2].at("Compte").EstNull());
}

// ---- The common course --------------------------------------------------------------------

TEST_F(ReferenceTest, EmptyOriginWritesNothingAndMovesNoCounter) {
    // A starting value other than 0 is needed: with 0, a routine that reset the counter would pass
    // unnoticed.
    run::Element(8).NbConv = 4;  // a count already there is kept
    convwin::ConvWin_LettreType(run::ContexteProgramme(), 8);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::NbConv(8), 4);
    EXPECT_TRUE(Lit(data::BaseDest, "select * from LettreType").empty());
}

TEST_F(ReferenceTest, StopRequestEndsTheLoopAfterTheCurrentRecordWithoutAFailure) {
    for (int i = 0; i < 50; ++i)
        Ajoute(data::BaseSource, "Lettre Type", {{"Code", "L" + std::to_string(100 + i)}, {"Nom", "Lettre"}});
    Estime(8, 50);
    // The hook raises the stop request once the third record is counted. Exactly three rows must
    // follow: the current record is finished and the fourth is not begun.
    op.surEvenements = [] {
        if (run::NbConv(8) == 3) appli::ArretDemande = true;
    };
    convwin::ConvWin_LettreType(run::ContexteProgramme(), 8);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(run::NbConv(8), 3);
    EXPECT_EQ(Lit(data::BaseDest, "select * from LettreType").size(), 3u);
}

TEST_F(ReferenceTest, ARecordTheDestinationRefusesIsNamedAndTheWalkGoesOn) {
    Ajoute(data::BaseSource, "Lettre Type", {{"Code", "A"}, {"Nom", "Une"}});
    Ajoute(data::BaseSource, "Lettre Type", {{"Code", "B"}, {"Nom", "Deux"}});
    Ajoute(data::BaseSource, "Lettre Type", {{"Code", "C"}, {"Nom", "Trois"}});
    // Occupies code B in advance, so that the middle origin record meets a duplicate key with one
    // good record before it and one after.
    Ajoute(data::BaseDest, "LettreType", {{"Code", "B"}, {"libelle", "Déjà là"}});
    convwin::ConvWin_LettreType(run::ContexteProgramme(), 8);
    // No failure of the item: the duplicate alone is named, by its origin key, and C arrives.
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    ASSERT_EQ(run::Rejets::Nombre(8), 1);
    EXPECT_EQ(run::Rejets::Premiers(8)[0].table, "Lettre Type");
    EXPECT_NE(run::Rejets::Premiers(8)[0].cle.find("\"B\""), std::string::npos) << run::Rejets::Premiers(8)[0].cle;
    // rfind with position 0 tests the beginning of the text; the wording after the error number is
    // left free.
    EXPECT_EQ(run::Rejets::Premiers(8)[0].raison.rfind("Erreur 3022 : ", 0), 0u);
    // A record refused by the destination is not counted, whereas a family without a code is.
    EXPECT_EQ(run::NbConv(8), 2);
    EXPECT_EQ(Lit(data::BaseDest, "select * from LettreType where Code in ('A', 'C')").size(), 2u);
    EXPECT_EQ(T(Lit(data::BaseDest, "select * from LettreType where Code = 'B'")[0].at("libelle")), "Déjà là");
}

TEST_F(ReferenceTest, MissingOriginTableFailsTheItemOnly) {
    // A database of another edition: it has no "JournauxT".
    data::FermeBase(data::BaseSource);
    data::BaseSource = Cree(schema::GorvelleVantorel, "Vantor.mdb", "autre.mdb", 14000);
    convwin::ConvWin_Journaux(run::ContexteProgramme(), 10);
    // Unlike a refused record, which leaves NbErreurs at 0, an origin table that cannot be opened
    // fails the whole item: one message under the item's title and one error.
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Journaux");
    EXPECT_EQ(run::Etat().NbErreurs, 1);
}

}  // namespace
}  // namespace convtol::test

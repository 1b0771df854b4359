// Site tracking copied from Gorvelle Vantorel into Gorvelle KSO: the sites of the headers and of
// the documents, the tasks, the consumption and the labour with its weekly hours.
#include "convert_win/bases_test.h"
#include "copy_kso/rubriques.h"
#include "copy_kso/suivi.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

// Runs the site-tracking copy routines against a pair of test databases and reads the outcome back
// from the KSO one. A test first fills data::BaseDest with Vantorel records and data::BaseKso with
// the clients, sites or documents the routine expects to find there, gives Estime the row and a
// count, then calls one routine through Copie. The checks cover both the stored records and the
// program-wide counters kept under the same row number: NbConv, Ecartes and Rejets. Because those
// values and the rubric orders outlive a fixture, SetUp resets the rejects and TearDown removes
// the orders. The last test calls the code and address helpers directly, without a database.
class CopieSuiviTest : public BasesTest {
protected:
    // The databases are built from version, so a derived fixture that wants another edition must
    // set the member before it calls this method.
    void SetUp() override {
        BasesTest::SetUp();
        VantorelVersKso(version);
        run::Rejets::Vide();
        // Position of each labour rubric, looked up by its code. The labour test depends on these
        // values: "[HI]" at 2 and "0" at 7 decide which fields are checked, and "[X]" has no
        // entry, which is what makes it a reject.
        run::ValeursKsoProgramme().OrdresRubriques = {{"[HN]", 0}, {"[HA]", 1}, {"[HI]", 2}, {"[H25]", 3}, {"[H50]", 4},
                                      {"[H75]", 5}, {"[H100]", 6}, {"0", 7}};
    }
    void TearDown() override {
        // The orders belong to the whole program, not to the fixture; left in place they would
        // reach whichever test runs next.
        run::ValeursKsoProgramme().OrdresRubriques.clear();
        BasesTest::TearDown();
    }
    using Routine = bool (*)(const run::ContexteRun&, int, const copiekso::Base&, const copiekso::Base&);
    // The source base comes first and the KSO base second. Both are read at the moment of the
    // call, so SetUp must have opened them.
    static bool Copie(Routine r, int ligne) { return r(run::ContexteProgramme(), ligne, data::BaseDest, data::BaseKso); }
    int version = 14000;
    // A quote in both editions (as the document items leave them), with its works address.
    static void Devis(const char* code, const char* client, const char* adr, const char* cp, const char* sujet = "",
                      const char* ville = "Rennes") {
        // The same row goes to both bases. The town defaults to "Rennes", so a quote meant to have
        // no works address at all must pass an empty town as well as an empty street and postcode,
        // as D4 does further down.
        for (const auto& base : {data::BaseDest, data::BaseKso})
            Ajoute(base, "Devis", {{"Code", code}, {"CodeClient", client}, {"AdrTrav", adr}, {"CPTrav", cp},
                                   {"VilleTrav", ville}, {"Sujet", sujet}});
    }
};

TEST_F(CopieSuiviTest, AHeaderBecomesASiteAndItsQuotesCarryItsCode) {
    Ajoute(data::BaseKso, "ClientDef", {{"Code", "C1"}, {"Nom", "Durand"}, {"Tel", "02 99 12 34 56 78 90"}});
    Devis("D1", "C1", "3 rue Haute", "35000");
    Devis("D2", "C1", "5 rue Basse", "35000");
    // Support holds the codes of the documents with a tab before, between and after them. This
    // header covers D1 and D2, and both must end with CodeChantier CH1.
    Ajoute(data::BaseDest, "Suivi", {{"Code", "CH1"}, {"CodeClient", "C1"}, {"libelle", "Durand"},
                                     {"TypeSupport", "D"}, {"Support", "\tD1\tD2\t"}});
    // This header also lists D1, but under type X instead of D. D1 must stay with CH1, so the list
    // alone does not tie a document to a site. It has no client either, which gives the
    // single-space code and name checked below.
    Ajoute(data::BaseDest, "Suivi", {{"Code", "CH2"}, {"TypeSupport", "X"}, {"Support", "\tD1\t"}});
    Estime(26, 4);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Chantier, 26));

    const auto s = Lit(data::BaseKso, "select * from ChantierDef order by Code");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(T(s[0].at("NomClient")), "Durand");
    EXPECT_EQ(T(s[0].at("TelClient")), "02 99 12 34 56");  // cut to KSO's 14 characters
    EXPECT_EQ(T(s[0].at("adrchantier")), "3 rue Haute");   // the first quote found
    // T returns "<Null>" for a null field. The day itself changes from run to run, so the test
    // asks only that some date was stored.
    EXPECT_NE(T(s[0].at("DateDebut")), "<Null>");           // no date anywhere: today
    EXPECT_EQ(T(s[1].at("CodeClient")), " ");
    EXPECT_EQ(T(s[1].at("NomClient")), " ");
    const auto d = Lit(data::BaseKso, "select Code, CodeChantier from Devis order by Code");
    EXPECT_EQ(T(d[0].at("CodeChantier")), "CH1");
    EXPECT_EQ(T(d[1].at("CodeChantier")), "CH1");
    EXPECT_EQ(run::NbConv(26), 4);  // two sites, two documents looked at
}

// No Vantorel header exists here, so the new sites come from the works addresses. D1 and D2 write
// the same address with different case and accents and must share a site, D3 has an address of its
// own and D4 has none.
TEST_F(CopieSuiviTest, DocumentsWithoutASiteShareTheSiteOfTheirAddress) {
    Ajoute(data::BaseKso, "ClientDef", {{"Code", "C1"}, {"Nom", "Durand"}});
    Ajoute(data::BaseKso, "ChantierDef", {{"Code", "00000001"}, {"CodeClient", "C9"}});
    Devis("D1", "C1", "12 rue de l'Église", "35000", "Rénovation complète de la longère et de ses deux dépendances");
    Devis("D2", "C1", "12 RUE DE L'EGLISE", "35000");
    Devis("D3", "C1", "1 place du Marché", "35000");
    Devis("D4", "C1", "", "", "", "");
    // The invoice's own address matches no quote, while DevOrig names D3. It is expected on
    // 00000003, D3's site, so the originating quote takes precedence over the address.
    Ajoute(data::BaseDest, "Facture", {{"Code", "F1"}, {"CodeClient", "C1"}, {"AdrTrav", "ailleurs"}, {"DevOrig", "D3"}});
    Ajoute(data::BaseKso, "Facture", {{"Code", "F1"}, {"CodeClient", "C1"}});
    // Four quotes and one invoice; no header adds to the count.
    Estime(26, 5);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Chantier, 26));

    const auto d = Lit(data::BaseKso, "select Code, CodeChantier from Devis order by Code");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(T(d[0].at("CodeChantier")), "00000002");  // 00000001 is taken
    EXPECT_EQ(T(d[1].at("CodeChantier")), "00000002");
    EXPECT_EQ(T(d[2].at("CodeChantier")), "00000003");
    EXPECT_EQ(T(d[3].at("CodeChantier")), "<Null>");    // no works address
    EXPECT_EQ(T(Lit(data::BaseKso, "select CodeChantier from Facture")[0].at("CodeChantier")), "00000003");
    const auto s = Lit(data::BaseKso, "select libelle, NomClient from ChantierDef where Code = '00000002'");
    ASSERT_EQ(s.size(), 1u);
    // D1's subject cut to 40 characters, the trailing space included. The é and the two è take two
    // bytes each, so a cut at 40 bytes would stop three characters earlier. D2 shares the site but
    // has no subject, and does not blank the label.
    EXPECT_EQ(T(s[0].at("libelle")), "Rénovation complète de la longère et de ");
    EXPECT_EQ(T(s[0].at("NomClient")), "Durand");
    // D3 has an empty subject, so its site gets the placeholder label instead of an empty one.
    EXPECT_EQ(T(Lit(data::BaseKso, "select libelle from ChantierDef where Code = '00000003'")[0].at("libelle")),
              "<Non renseigné>");
}

TEST_F(CopieSuiviTest, ASiteLabelOfFortyCharactersIsWholeAndOneOfFortyOneIsCut) {
    // Exactly 40 characters but 45 bytes in UTF-8, because five of them are accented. A limit
    // counted in bytes would shorten even this one.
    const char* sujet40 = "Réfection complète des façades côté cour";
    Ajoute(data::BaseKso, "ClientDef", {{"Code", "C1"}, {"Nom", "Durand"}});
    Devis("D1", "C1", "1 rue Haute", "35000", sujet40);
    // One character more, 41 in all, and another street so that the quote gets its own site. Both
    // labels must come out identical, so the test does not depend on which quote received the
    // lower site code.
    Devis("D2", "C1", "2 rue Basse", "35000", (std::string(sujet40) + "s").c_str());
    Estime(26, 2);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Chantier, 26));
    const auto s = Lit(data::BaseKso, "select libelle from ChantierDef order by Code");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(T(s[0].at("libelle")), sujet40);
    EXPECT_EQ(T(s[1].at("libelle")), sujet40);
}

// Before 14000 the Vantorel documents carry no works address.
class CopieSuiviSansAdresseTest : public CopieSuiviTest {
protected:
    // The version has to change before the parent's SetUp runs, since that is where the databases
    // are created from it. Set afterwards, the source would still be a 14000 base.
    void SetUp() override {
        version = 13000;
        CopieSuiviTest::SetUp();
    }
};

TEST_F(CopieSuiviSansAdresseTest, SitesTakeNoWorksAddressAndDocumentsWithoutASiteStayAsTheyAre) {
    Ajoute(data::BaseKso, "ClientDef", {{"Code", "C1"}, {"Nom", "Durand"}});
    // The Devis helper would write AdrTrav to both bases, so the rows are added by hand and only
    // the KSO quotes get an address.
    for (const char* code : {"D1", "D2", "D3"}) {
        Ajoute(data::BaseDest, "Devis", {{"Code", code}, {"CodeClient", "C1"}});
        Ajoute(data::BaseKso, "Devis", {{"Code", code}, {"CodeClient", "C1"}, {"AdrTrav", "3 rue Haute"}, {"CPTrav", "35000"}});
    }
    Ajoute(data::BaseDest, "Suivi", {{"Code", "CH1"}, {"CodeClient", "C1"}, {"TypeSupport", "D"}, {"Support", "\tD1\tD2\t"}});
    Estime(26, 4);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_Chantier, 26));

    // The address fields are missing from the source, and that must not bring up any message for
    // the operator.
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    const auto s = Lit(data::BaseKso, "select * from ChantierDef");
    ASSERT_EQ(s.size(), 1u);  // D3's address makes no site
    EXPECT_EQ(T(s[0].at("Code")), "CH1");
    // The KSO quotes of CH1 do hold "3 rue Haute", yet the site's address stays null: it is not
    // picked up from the KSO copies when the source has none.
    EXPECT_EQ(T(s[0].at("adrchantier")), "<Null>");
    EXPECT_EQ(T(s[0].at("cpchantier")), "<Null>");
    const auto d = Lit(data::BaseKso, "select CodeChantier from Devis order by Code");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(T(d[0].at("CodeChantier")), "CH1");
    EXPECT_EQ(T(d[1].at("CodeChantier")), "CH1");
    EXPECT_EQ(T(d[2].at("CodeChantier")), "<Null>");
    EXPECT_EQ(run::NbConv(26), 4);  // one site, three documents looked at
}

TEST_F(CopieSuiviTest, TranchesOfQuotesBecomeTasks) {
    Ajoute(data::BaseDest, "Suivi", {{"Code", "CH1"}, {"TypeSupport", "D"}});
    // CH2 follows an invoice (type F). Its tranche is the one set aside, while the one of CH1,
    // which follows a quote, becomes a task.
    Ajoute(data::BaseDest, "Suivi", {{"Code", "CH2"}, {"TypeSupport", "F"}});
    Ajoute(data::BaseDest, "SuiviTranche", {{"CodeSuivi", "CH1"}, {"CodeSupport", "D1"}, {"Nom", "Gros oeuvre"},
                                            {"TranchePere", Valeur::EntierLong(0)}, {"PrevTpsMO", 2.0},
                                            {"PrevTpsMOSsTrait", 1.0}, {"PrevTpsMat", 0.5}});
    Ajoute(data::BaseDest, "SuiviTranche", {{"CodeSuivi", "CH2"}, {"CodeSupport", "F1"}, {"Nom", "Facturée"}});
    // Two tranches in the source: the one processed and the one set aside in the checks below add
    // up to this count.
    Estime(25, 2);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_SuiviTranche, 25));

    const auto t = Lit(data::BaseKso, "select * from TacheDef");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(T(t[0].at("CodeChantier")), "CH1");
    EXPECT_EQ(T(t[0].at("CodeDevis")), "D1");
    // The three planned times are added up, 2.0 + 1.0 + 0.5 = 3.5, and the same total goes to
    // Duree and to Temps.
    EXPECT_EQ(N(t[0].at("Duree")), 3.5);
    EXPECT_EQ(N(t[0].at("Temps")), 3.5);
    // The invoice's tranche has no task to become: left out by rule, counted apart from the one
    // processed, never named as a reject.
    EXPECT_EQ(run::NbConv(25), 1);
    EXPECT_EQ(run::Ecartes::Nombre(25), 1);
    EXPECT_EQ(run::Rejets::Nombre(25), 0);
}

TEST_F(CopieSuiviTest, ConsumptionIsKeyedByTheSiteWithFreeElementsMarked) {
    // The site must already be in ChantierDef when consumption is copied. CH1 is the only one
    // here, so the CH9 record has nothing to attach to and is dropped.
    Ajoute(data::BaseKso, "ChantierDef", {{"Code", "CH1"}});
    Ajoute(data::BaseDest, "SuiviConsoPrev", {{"CodeSuivi", "CH1"}, {"Tranche", Valeur::EntierLong(4)},
                                              {"CodeElem", "(7)"}, {"Quantite", 3.0}, {"Prix", 2.505}});
    Ajoute(data::BaseDest, "SuiviConso", {{"CodeSuivi", "CH1"}, {"CodeElem", "AB(7)"}, {"Quantite", 1.0}});
    Ajoute(data::BaseDest, "SuiviConso", {{"CodeSuivi", "CH9"}, {"CodeElem", "X"}, {"Quantite", 1.0}});
    Ajoute(data::BaseDest, "SuiviConsoLib", {{"CodeSuivi", "CH1"}, {"CodeElem", "(7)"}, {"Libelle", "Benne"}});
    Estime(26, 1);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_SuiviConso, 26));

    const auto p = Lit(data::BaseKso, "select * from SuiviPrev");
    ASSERT_EQ(p.size(), 1u);
    // A code that is entirely a number in parentheses marks a free element and becomes "&" plus
    // the number. "AB(7)" below has text in front of the parenthesis and is kept unchanged.
    EXPECT_EQ(T(p[0].at("CodeElem")), "&7");
    EXPECT_EQ(N(p[0].at("Tache")), 4);
    // 3 × 2.505 = 7.515, stored with two decimals; the half cent goes up to 7.52.
    EXPECT_EQ(N(p[0].at("Montant")), 7.52);
    const auto c = Lit(data::BaseKso, "select * from SuiviConso");
    ASSERT_EQ(c.size(), 1u);  // CH9 is no KSO site
    EXPECT_EQ(T(c[0].at("CodeElem")), "AB(7)");
    EXPECT_EQ(T(Lit(data::BaseKso, "select CodeElem from SuiviLibelle")[0].at("CodeElem")), "&7");
}

TEST_F(CopieSuiviTest, LabourHoursGoToTheLineAndToOneWeeklyRecordPerSiteAndEmployee) {
    Ajoute(data::BaseKso, "ChantierDef", {{"Code", "CH1"}});
    struct Ligne {
        // Ties the hours to their labour record. The SuiviMO rows are added without setting such a
        // number, so these entries have to stay in the order 1, 2, 3.
        int codeHisto;
        double date;
        std::vector<std::tuple<const char*, double, double>> heures;
    };
    const Ligne lignes[] = {
        {1, dates::Serie(2001, 3, 7), {{"[HN]", 8, 95}, {"[H25]", 2, 0}}},  // Wednesday
        {2, dates::Serie(2001, 3, 9), {{"[HN]", 7, 95}, {"[HI]", 1, 80}}},  // Friday of the same week
        {3, dates::Serie(2001, 3, 12), {{"0", 3, 12}, {"[X]", 4, 0}}},     // the next week
    };
    for (const auto& l : lignes) {
        Ajoute(data::BaseDest, "SuiviMO", {{"CodeSuivi", "CH1"}, {"CodeSalarie", "S1"}, {"Date", Valeur::Date(l.date)},
                                           {"Tranche", Valeur::EntierLong(5)}});
        for (const auto& [rub, q, v] : l.heures)
            Ajoute(data::BaseDest, "SuiviMOHisto",
                   {{"CodeHisto", Valeur::EntierLong(l.codeHisto)}, {"CodeRub", rub}, {"Quantite", q}, {"Valeur", v}});
    }
    Estime(26, 1);
    EXPECT_TRUE(Copie(&copiekso::CopieKso_SuiviMO, 26));

    const auto m = Lit(data::BaseKso, "select * from SuiviMO order by Date");
    ASSERT_EQ(m.size(), 3u);
    // NbH0 adds the 8 hours of "[HN]" and the 2 of "[H25]". The latter has a value of 0, so Val0
    // remains 95.
    EXPECT_EQ(N(m[0].at("NbH0")), 10);
    EXPECT_EQ(N(m[0].at("Val0")), 95);
    EXPECT_EQ(N(m[0].at("Tache")), 5);
    EXPECT_EQ(N(m[1].at("NbH2")), 1);
    // Order 7 goes to slot 3, not to a slot 7. "[H25]", whose order is 3, was added to slot 0
    // above, which leaves slot 3 free for this rubric.
    EXPECT_EQ(N(m[2].at("NbH3")), 3);  // the company's first rubric, order 7
    EXPECT_EQ(N(m[2].at("Val3")), 12);
    const auto w = Lit(data::BaseKso, "select * from SuiviHeureSup order by DateFinSem");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(T(w[0].at("CodeChantier")), "CH1");
    // The 7th and the 9th fall in one week and share the record dated the 9th. Only the first ten
    // characters are compared, which leaves out any time part.
    EXPECT_EQ(T(w[0].at("DateFinSem")).substr(0, 10), "2001-03-09");
    // Totals of the two days: 8 + 7 = 15 in HeureSup0 and the 2 hours of "[H25]" in HeureSup1,
    // which makes 17 worked. The hour of "[HI]" is kept apart in HeureIntemp and is not part of
    // the 17.
    EXPECT_EQ(N(w[0].at("HeureSup0")), 15);
    EXPECT_EQ(N(w[0].at("HeureSup1")), 2);
    EXPECT_EQ(N(w[0].at("HeureTrav")), 17);
    EXPECT_EQ(N(w[0].at("HeureIntemp")), 1);
    // An hourly cost, not a sum: both days carry 95 and the week still shows 95, not 190.
    EXPECT_EQ(N(w[0].at("CoutHeureNorm")), 95);
    EXPECT_EQ(N(w[0].at("CoutHeureIntemp")), 80);
    // The second week has only the rubrics "0" and "[X]". Neither counts as worked time, but the
    // weekly record is created all the same.
    EXPECT_EQ(N(w[1].at("HeureTrav")), 0);
    // A rubric KSO has no place for is named; the rest of the labour is copied.
    ASSERT_EQ(run::Rejets::Premiers(26).size(), 1u);
    EXPECT_NE(run::Rejets::Premiers(26)[0].cle.find("[X]"), std::string::npos) << run::Rejets::Premiers(26)[0].cle;
}

TEST(CodesSuiviKso, ElementCodesAndAddresses) {
    EXPECT_EQ(copiekso::CodeElementKso("(12)"), "&12");
    EXPECT_EQ(copiekso::CodeElementKso("AB(7)"), "AB(7)");
    // Empty parentheses still count as a free element and leave the bare "&".
    EXPECT_EQ(copiekso::CodeElementKso("()"), "&");
    EXPECT_EQ(copiekso::AdresseComparee("12 rue de l'Église"), "12ruedel'eglise");
    // Spaces and accents go, but the plain capital O stays. Matching "12 RUE DE L'EGLISE" with its
    // lower-case form therefore needs a comparison that ignores case on top of this function.
    EXPECT_EQ(copiekso::AdresseComparee("Où à"), "Oua");
}

}  // namespace
}  // namespace convtol::test

// Damaged copies of an origin company, as another tool or a crash can leave them: one record (or
// one column) at fault among good ones. Each routine met names the damaged record once in the
// reject list, or carries it with the field's default and names the value it had, and every other
// record arrives; nothing ends the item and no box opens.
#include <sqlite3.h>

#include <functional>

#include "convert_win/bases_test.h"
#include "convert_win/elements.h"
#include "convert_win/reference.h"
#include "data/acces.h"
#include "run/valeurs_win.h"
#include "convert_win/tiers.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

// Changes the origin file with SQLite itself, behind the engine's back, as another tool would.
void Sql(const Base& base, const char* sql) {
    jet::Idle(jet::dbFreeLocks);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(base->Name().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The destination company's record the articles read their overhead rates from.
void SocieteDestination() {
    Ajoute(data::BaseDest, "DefSte", {{"RS", "Société"}, {"FgF", 10.0}, {"FgMO", 20.0}});
    run::ValeursProgramme().DefSteDest = data::OuvreTable(data::BaseDest, "DefSte", jet::dbOpenSnapshot);
}

struct CasDommage {
    const char* nom;
    int ligne;
    void (*routine)(const run::ContexteRun&, int);
    const char* origine;  // the origin table, holding records "C1", "C2", "C3" by Code
    const char* destination;
    std::function<void()> abime;  // the damage, done on the origin once the three are there
    long arrives;                 // destination records after the run
    const char* champ;            // the field the reject names ("" when the engine names none)
    const char* valeur;           // the value the reject shows (nullptr: not checked)
};

class CopiesEndommageesTest : public BasesTest, public ::testing::WithParamInterface<CasDommage> {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        WindowsVersVantorel(14000);
        run::Rejets::Vide();
    }
};

TEST_P(CopiesEndommageesTest, TheDamagedRecordIsNamedOnceAndTheOthersArrive) {
    const CasDommage& c = GetParam();
    for (const char* code : {"C1", "C2", "C3"}) Ajoute(data::BaseSource, c.origine, {{"Code", code}, {"Nom", "Nom"}});
    c.abime();
    Estime(c.ligne, 3);
    c.routine(run::ContexteProgramme(), c.ligne);

    EXPECT_TRUE(op.messages.empty()) << op.messages.front().titre << " " << op.messages.front().texte;
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    ASSERT_EQ(run::Rejets::Nombre(c.ligne), 1);
    const run::Rejet& r = run::Rejets::Premiers(c.ligne)[0];
    EXPECT_EQ(r.champ, c.champ) << r.raison << " " << r.table << " " << r.cle;
    if (c.valeur) {
        EXPECT_EQ(r.valeur, c.valeur);
    }
    EXPECT_FALSE(r.raison.empty());
    EXPECT_EQ(Lit(data::BaseDest, std::string("select * from ") + c.destination).size(), static_cast<std::size_t>(c.arrives));
    // The last good record arrived: nothing ended the walk at the damaged one.
    EXPECT_EQ(Lit(data::BaseDest, std::string("select * from ") + c.destination + " where Code = 'C3'").size(), 1u);
}

const CasDommage kCas[] = {
    {"NullKey", 13, &convwin::ConvWin_Client, "Client", "Client",
     [] { Sql(data::BaseSource, "UPDATE Client SET Code = NULL WHERE Code = 'C2'"); }, 2, "Code", nullptr},
    // A code the destination holds already: the record is named, the one there stays.
    {"Duplicate", 13, &convwin::ConvWin_Client, "Client", "Client",
     [] { Ajoute(data::BaseDest, "Client", {{"Code", "C2"}, {"Nom", "Déjà là"}}); }, 3, "", nullptr},
    {"TextInANumber", 13, &convwin::ConvWin_Client, "Client", "Client",
     [] { Sql(data::BaseSource, "UPDATE Client SET Encours = 'abc' WHERE Code = 'C2'"); }, 3, "Encours", "abc"},
    // Text in a price: the article arrives with a price of 0, named with the text it had.
    {"ArticlePriceText", 11, &convwin::ConvWin_Article, "Article", "ElementArt",
     [] {
         SocieteDestination();
         Sql(data::BaseSource, "UPDATE Article SET PV = 'abc' WHERE Code = 'C2'");
     },
     3, "PV", "abc"},
    {"ArticleDateThatIsNoDate", 11, &convwin::ConvWin_Article, "Article", "ElementArt",
     [] {
         SocieteDestination();
         Sql(data::BaseSource, "UPDATE Article SET DateMaj = 'le 3 du mois' WHERE Code = 'C2'");
     },
     3, "DateMaj", "le 3 du mois"},
    {"LetterNullKey", 8, &convwin::ConvWin_LettreType, "Lettre Type", "LettreType",
     [] { Sql(data::BaseSource, "UPDATE \"Lettre Type\" SET Code = NULL WHERE Code = 'C2'"); }, 2, "Code", nullptr},
    // Texts longer than their field where the routine copies instead of cutting: a letter's name
    // (another tool wrote 60 characters into 40), an employee's code, whose cut would make it
    // another employee's.
    {"LetterNameTooLong", 8, &convwin::ConvWin_LettreType, "Lettre Type", "LettreType",
     [] {
         Sql(data::BaseSource,
             "UPDATE \"Lettre Type\" SET Nom = 'Relance avant mise en demeure de payer le solde du chantier' "
             "WHERE Code = 'C2'");
     },
     2, "libelle", nullptr},
    {"EmployeeCodeTooLong", 16, &convwin::ConvWin_Salarie, "Salarie", "Salarie",
     [] { Sql(data::BaseSource, "UPDATE Salarie SET Code = 'C2-TROP-LONG' WHERE Code = 'C2'"); }, 2, "Code", nullptr},
    // An unknown parent: a composition line whose ouvrage the origin lacks is reached by no
    // ouvrage's walk; it is named, and the ouvrages arrive.
    {"CompositionOfAMissingOuvrage", 12, &convwin::ConvWin_Ouvrage, "Ouvrage", "ElementOuv",
     [] {
         SocieteDestination();
         for (const char* ouvrage : {"C1", "ZZ"})
             Ajoute(data::BaseSource, "Composition Ouvrage",
                    {{"Code", ouvrage}, {"LigneComp", 1}, {"CodeComp", "A1"}, {"QteComp", 2.0}});
     },
     3, "Code", "ZZ"},
};

INSTANTIATE_TEST_SUITE_P(Cas, CopiesEndommageesTest, ::testing::ValuesIn(kCas),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace convtol::test

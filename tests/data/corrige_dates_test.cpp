// The date correction on real database files: the limit at midnight of 31/12/1929, the zero
// date, the time dropped, every Date field of the table, the other tables left alone.
#include "data/corrige_dates.h"

#include <gtest/gtest.h>

#include "base_essai.h"
#include "data/bases.h"
#include "platform/dates.h"
#include "platform/poste.h"

namespace convtol::data {
namespace {

// These tests write records into a fresh database file, run CorrigeDates on it and read the fields
// back. Dates travel as serial numbers, whole days plus a fraction for the time, and D builds them
// for both input and expectation. CorrigeDates finds its database through the shared BaseDest,
// which the fixture points at the test's own file, so it must be set before any call.
double D(int a, int m, int j, int h = 0, int mi = 0) { return dates::Serie(a, m, j) + dates::SerieHeure(h, mi, 0); }

class CorrectionDates : public test::BaseEssai {
protected:
    // The base class must run first, since CreeTable and BaseDest need its open database.
    void SetUp() override {
        BaseEssai::SetUp();
        CreeTable("Doc", {{"Id", jet::dbLong}, {"Emise", jet::dbDate}, {"Nom", jet::dbText, 20}, {"Echeance", jet::dbDate}});
        BaseDest = base;
    }
    // BaseDest lets go of the database before the base class closes it and deletes the folder. The
    // default formats come back because one test changes the date separator.
    void TearDown() override {
        BaseDest.reset();
        poste::Definit(poste::Formats{});
        BaseEssai::TearDown();
    }
    // Needs a record with this Id in the table. The name goes into the SQL without brackets, so it
    // must be a single word.
    Valeur Lit(const std::string& table, int id, const std::string& champ) {
        auto rs = base->OpenRecordset("Select * from " + table + " where Id = " + std::to_string(id),
                                      jet::dbOpenSnapshot);
        return rs->Get(champ);
    }
    // Anything that is not a date goes through Decrit, so a Null or a wrong type shows up in the
    // failure message.
    std::string Texte(const Valeur& v) { return v.EstDate() ? dates::Formate(v.SerieDate(), "dd/mm/yyyy hh:nn") : Decrit(v); }
};

TEST_F(CorrectionDates, DatesJusquA1929DansLeSiecle2000) {
    struct Cas {
        double avant;
        const char* apres;
    };
    // Dates up to the limit keep their day, month and last two year digits and move to 20xx: 1915
    // becomes 2015, and serial 0, which is 30/12/1899, becomes 2099. Noon on 31/12/1929 is half a
    // day past the limit, so it keeps both its year and its time.
    const Cas cas[] = {
        {D(1929, 12, 31), "31/12/2029 00:00"},
        {D(1929, 12, 31, 12, 0), "31/12/1929 12:00"},  // later than midnight: untouched
        {D(1930, 1, 1), "01/01/1930 00:00"},
        {0, "30/12/2099 00:00"},                       // the engine's zero date
        {D(1915, 3, 15), "15/03/2015 00:00"},
        {D(1915, 3, 15, 10, 30), "15/03/2015 00:00"},  // the time of day dropped
        {D(1900, 1, 1), "01/01/2000 00:00"},
        {D(1928, 2, 29), "29/02/2028 00:00"},
        {D(1999, 6, 1, 8, 0), "01/06/1999 08:00"},
    };
    int id = 0;
    for (const auto& c : cas) Ajoute("Doc", {{"Id", ++id}, {"Emise", Valeur::Date(c.avant)}, {"Echeance", Valeur::Date(c.avant)}});
    // Id 100 stays clear of the case numbers; both date fields are left unset.
    Ajoute("Doc", {{"Id", 100}, {"Nom", "sans date"}});

    CorrigeDates("Doc");

    // Restarted so that each Id meets the case it was written from.
    id = 0;
    for (const auto& c : cas) {
        ++id;
        EXPECT_EQ(Texte(Lit("Doc", id, "Emise")), c.apres) << "record " << id;
        EXPECT_EQ(Texte(Lit("Doc", id, "Echeance")), c.apres) << "record " << id;  // every Date field
    }
    // Null must stay Null; taken as serial 0 it would come back as 30/12/2099.
    EXPECT_TRUE(Lit("Doc", 100, "Emise").EstNull());
    EXPECT_EQ(Lit("Doc", 100, "Nom"), Valeur("sans date"));
}

TEST_F(CorrectionDates, UneTableOuToutes) {
    CreeTable("Autre", {{"Id", jet::dbLong}, {"Le", jet::dbDate}});
    CreeTable("SansDate", {{"Id", jet::dbLong}, {"Nom", jet::dbText, 10}});
    Ajoute("Doc", {{"Id", 1}, {"Emise", Valeur::Date(D(1920, 5, 1))}});
    Ajoute("Autre", {{"Id", 1}, {"Le", Valeur::Date(D(1920, 5, 1))}});
    Ajoute("SansDate", {{"Id", 1}, {"Nom", "x"}});

    CorrigeDates("doc");  // the name matched without regard to case
    EXPECT_EQ(Texte(Lit("Doc", 1, "Emise")), "01/05/2020 00:00");
    EXPECT_EQ(Texte(Lit("Autre", 1, "Le")), "01/05/1920 00:00");

    // Neither a table without Date fields nor an unknown name may throw: an exception here would
    // fail the test.
    CorrigeDates("SansDate");
    CorrigeDates("Absente");
    EXPECT_EQ(Lit("SansDate", 1, "Nom"), Valeur("x"));

    CorrigeDates("");
    EXPECT_EQ(Texte(Lit("Autre", 1, "Le")), "01/05/2020 00:00");
    // 2020 lies after the limit, so running again over corrected dates changes nothing.
    EXPECT_EQ(Texte(Lit("Doc", 1, "Emise")), "01/05/2020 00:00");  // not moved twice
}

TEST_F(CorrectionDates, NomsAvecBlancsEtAccents) {
    CreeTable("Suivi chantier", {{"Id", jet::dbLong}, {"Date début", jet::dbDate}});
    Ajoute("Suivi chantier", {{"Id", 1}, {"Date début", Valeur::Date(D(1910, 7, 14))}});
    CorrigeDates("");
    // Opened directly as a table, since Lit's bare SQL name cannot hold a space.
    auto rs = base->OpenRecordset("Suivi chantier", jet::dbOpenTable);
    rs->MoveFirst();
    EXPECT_EQ(Texte(rs->Get("Date début")), "14/07/2010 00:00");
}

TEST_F(CorrectionDates, SeparateurDuPoste) {
    poste::Formats f;
    f.separateurDate = '-';
    poste::Definit(f);
    Ajoute("Doc", {{"Id", 1}, {"Emise", Valeur::Date(D(1905, 11, 3))}});
    CorrigeDates("Doc");
    // Compared as a serial, so the check does not depend on how dates are written out.
    EXPECT_DOUBLE_EQ(Lit("Doc", 1, "Emise").SerieDate(), D(2005, 11, 3));
}

TEST_F(CorrectionDates, SansBaseDestination) {
    BaseDest.reset();
    try {
        CorrigeDates("Doc");
        FAIL() << "no error";
    } catch (const jet::Erreur& e) {
        // Only jet::Erreur is caught; an exception of another type would fail the test too.
        EXPECT_EQ(e.Numero(), 91);
    }
}

}  // namespace
}  // namespace convtol::data

// Serial dates, storage form, reading and pictures.
#include "platform/dates.h"

#include <gtest/gtest.h>

#include "platform/poste.h"

namespace convtol::dates {
namespace {

// The tests turn calendar dates into serial numbers, texts and pictures and back again, through
// the free functions of convtol::dates. The functions depend on formats that belong to the whole
// process, so the fixture puts the default ones back before each test; otherwise a format set by
// an earlier test could change how a text is read or written here. Nothing is restored afterwards,
// and the default formats stay in place.
class Dates : public ::testing::Test {
protected:
    void SetUp() override { poste::Definit(poste::Formats{}); }
};

TEST_F(Dates, SerialNumbersCountFromTheZeroDate) {
    EXPECT_EQ(Serie(1899, 12, 30), 0);
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2.
    EXPECT_EQ(Serie(1900, 1, 1), 2);
    EXPECT_EQ(Serie(2000, 1, 1), 36526);
    EXPECT_EQ(Serie(2024, 2, 30), Serie(2024, 3, 1));   // days roll over
    EXPECT_EQ(Serie(2023, 14, 1), Serie(2024, 2, 1));   // months roll over
    EXPECT_EQ(Serie(2024, 0, 1), Serie(2023, 12, 1));
    EXPECT_DOUBLE_EQ(SerieHeure(6, 0, 0), 0.25);
}

TEST_F(Dates, StorageFormAlwaysHasTheTime) {
    EXPECT_EQ(VersStockage(0), "1899-12-30 00:00:00");
    EXPECT_EQ(VersStockage(Serie(1929, 12, 31) + SerieHeure(23, 59, 59)), "1929-12-31 23:59:59");
    // The day part -1 gives 29 December and the fraction 0.25 gives 06:00. Plain subtraction from
    // the zero date would give 28 December 18:00.
    EXPECT_EQ(VersStockage(-1.25), "1899-12-29 06:00:00");  // fraction counts away from zero
    // The value lies about 0.009 second before midnight; rounding to the second must carry into
    // the date too.
    EXPECT_EQ(VersStockage(Serie(2024, 3, 15) + 0.9999999), "2024-03-16 00:00:00");
    for (double s : {0.0, -1.25, 36526.5, 45000.0 + SerieHeure(13, 14, 15), -657434.0})
        EXPECT_DOUBLE_EQ(*DepuisStockage(VersStockage(s)), s) << s;
    EXPECT_DOUBLE_EQ(*DepuisStockage("2024-03-15"), Serie(2024, 3, 15));
    // The storage form is strict: no missing zero, no trailing character, not even a space, and no
    // day the month lacks.
    for (const char* mauvais : {"", "2024-02-30 00:00:00", "2024-3-15", "15/03/2024", "2024-03-15 25:00:00",
                                "2024-03-15x", "2024-03-15 10:00:00 "})
        EXPECT_FALSE(DepuisStockage(mauvais)) << mauvais;
}

TEST_F(Dates, TextsReadDayMonthYear) {
    EXPECT_DOUBLE_EQ(*DepuisTexte("15/03/2015"), Serie(2015, 3, 15));
    EXPECT_DOUBLE_EQ(*DepuisTexte(" 01/01/00 "), Serie(2000, 1, 1));
    // The two-digit years turn between 29 and 30: 29 reads as 2029, 30 as 1930.
    EXPECT_DOUBLE_EQ(*DepuisTexte("01/01/30"), Serie(1930, 1, 1));
    EXPECT_DOUBLE_EQ(*DepuisTexte("31/12/29"), Serie(2029, 12, 31));
    EXPECT_DOUBLE_EQ(*DepuisTexte("15-03-2015 10:30"), Serie(2015, 3, 15) + SerieHeure(10, 30, 0));
    EXPECT_DOUBLE_EQ(*DepuisTexte("2015-03-15 10:30:05"), Serie(2015, 3, 15) + SerieHeure(10, 30, 5));
    EXPECT_DOUBLE_EQ(*DepuisTexte("12:00"), 0.5);
    for (const char* mauvais : {"", "abc", "32/01/2000", "29/02/2001", "1/2/3/4", "15/03/2015 26:00", "15//2015"})
        EXPECT_FALSE(DepuisTexte(mauvais)) << mauvais;
}

TEST_F(Dates, Pictures) {
    const double d = Serie(2015, 3, 5) + SerieHeure(8, 7, 6);
    struct Cas { const char* image; const char* attendu; };
    const Cas cas[] = {
        {"dd/mm", "05/03"}, {"yy", "15"}, {"dd/mm/yyyy", "05/03/2015"}, {"d/m/yy", "5/3/15"},
        {"hh:nn:ss", "08:07:06"}, {"hh:mm", "08:07"}, {"dddd d mmmm yyyy", "jeudi 5 mars 2015"},
        {"\"le\" dd", "le 05"}, {"dd\\h", "05h"}, {"", "05/03/2015 08:07:06"},
    };
    // In "hh:mm" the mm follows the hours and means minutes, hence 07, while in "dd/mm" it is the
    // month, 03.
    for (const auto& c : cas) EXPECT_EQ(Formate(d, c.image), c.attendu) << c.image;
    // An empty picture drops the time at midnight, and drops the date when the day part is 0.
    EXPECT_EQ(Formate(Serie(2015, 3, 5), ""), "05/03/2015");
    EXPECT_EQ(Formate(0.5, ""), "12:00:00");
    // The date correction's text: day/month, "/20", two-digit year.
    const double ancienne = Serie(1915, 3, 15);
    // For 1915 the pieces join as "15/03" + "/20" + "15", which moves the date forward by a
    // century.
    const std::string corrigee = Formate(ancienne, "dd/mm") + "/20" + Formate(ancienne, "yy");
    EXPECT_DOUBLE_EQ(*DepuisTexte(corrigee), Serie(2015, 3, 15));
    EXPECT_EQ(Formate(0, "dd/mm") + "/20" + Formate(0, "yy"), "30/12/2099");
}

TEST_F(Dates, WeekdayAndTimer) {
    EXPECT_EQ(JourSemaine(0), 7);                      // Saturday
    EXPECT_EQ(JourSemaine(Serie(2024, 3, 17)), 1);     // Sunday
    // Day -1 is a Friday, so the weekday must stay within 1 to 7 before the zero date as well.
    EXPECT_EQ(JourSemaine(-1), 6);
    const double t = Timer();
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 86401);
}

}  // namespace
}  // namespace convtol::dates

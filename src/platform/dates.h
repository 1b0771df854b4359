// Dates as serial numbers (days since 30/12/1899, the fraction being the time), their parts,
// arithmetic and formatting with a picture ("dd/mm", "yy", "dd/mm/yyyy", "hh:nn:ss").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace convtol::dates {

struct Parties {
    int annee = 1899, mois = 12, jour = 30;
    int heure = 0, minute = 0, seconde = 0;
};

double Serie(int annee, int mois, int jour);               // DateSerial: out-of-range months/days roll over
double SerieHeure(int heure, int minute, int seconde);     // TimeSerial, fraction of a day
Parties Decompose(double serie);                           // rounded to the second
// The engine's storage form "YYYY-MM-DD HH:MM:SS", and back (nullopt when malformed).
std::string VersStockage(double serie);
std::optional<double> DepuisStockage(std::string_view s);
// A text read as the platform reads a date: "dd/mm/yyyy", "dd/mm/yy", with an optional time
// "hh:mm[:ss]", in the workstation's day/month/year order; nullopt when it is not a date.
std::optional<double> DepuisTexte(std::string_view s);
// Format(date, picture) for the pictures the system uses: d, dd, m, mm, yy, yyyy, hh, nn, ss and
// literal separators.
std::string Formate(double serie, std::string_view image);
// Weekday 1 (Sunday) to 7 (Saturday), as the platform's Weekday with its default first day.
int JourSemaine(double serie);
// Seconds since midnight, now (the platform's Timer).
double Timer();
// Today's date at midnight, local time (the platform's Date).
double Aujourdhui();

}  // namespace convtol::dates

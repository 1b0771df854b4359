// Serial dates, their storage form, reading and formatting; see dates.h.
#include "platform/dates.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/poste.h"
#include "platform/texte.h"

namespace convtol::dates {

namespace {

// Days from 01/01/1970 of a proleptic Gregorian date (month 1..12).
long JoursCivils(long a, int m, int j) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end, where it shifts no other month.
    a -= m <= 2;
    // Division in C++ truncates towards zero; the -399 makes it round down for negative years,
    // which keeps ane within 0 to 399.
    const long ere = (a >= 0 ? a : a - 399) / 400;
    const long ane = a - ere * 400;
    // Days elapsed since 1 March: the 153/5 slope reproduces the pattern of 31 and 30 day months,
    // giving 0 for March, 31 for April and 61 for May.
    const long jda = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
    const long jde = ane * 365 + ane / 4 - ane / 100 + jda;
    // 400 Gregorian years make 146097 days. For 01/01/1970 the era is 4 and jde is 135080, so
    // 584388 + 135080 - 719468 gives 0.
    return ere * 146097 + jde - 719468;
}

void CivilDepuisJours(long z, int& a, int& m, int& j) {
    // The inverse of JoursCivils: the same shift puts day 0 on 1 March of year 0, then era, year,
    // and month are peeled off in turn.
    z += 719468;
    const long ere = (z >= 0 ? z : z - 146096) / 146097;
    const long jde = z - ere * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399 and not 400.
    const long ane = (jde - jde / 1460 + jde / 36524 - jde / 146096) / 365;
    const long jda = jde - (365 * ane + ane / 4 - ane / 100);
    const long mp = (5 * jda + 2) / 153;
    j = static_cast<int>(jda - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the preceding March, so they get their calendar year
    // back here.
    a = static_cast<int>(ane + ere * 400 + (m <= 2));
}

// Serial 0 is 30/12/1899, which lies 25569 days before 01/01/1970; every conversion between
// serials and civil days goes through this offset.
const long JourZero = JoursCivils(1899, 12, 30);

int JoursDuMois(int a, int m) {
    static constexpr std::array<int, 12> n = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((a % 4 == 0 && a % 100 != 0) || a % 400 == 0)) return 29;
    return n[static_cast<std::size_t>(m - 1)];
}

// The serial of a day and a time of day: the fraction counts away from the zero date's side, as
// the platform stores days before 30/12/1899 (29/12/1899 06:00 is -1.25).
double Compose(double jour, double heure) { return jour >= 0 ? jour + heure : jour - heure; }

// The order of the tests matters: JoursDuMois indexes its table with m - 1, so the month must be
// checked before it is called.
bool DateValide(int a, int m, int j) { return a >= 100 && a <= 9999 && m >= 1 && m <= 12 && j >= 1 && j <= JoursDuMois(a, m); }

constexpr std::array<const char*, 12> MoisLongs = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                                   "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
constexpr std::array<const char*, 12> MoisCourts = {"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                                    "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
// Sunday comes first, to match JourSemaine, which returns 1 for Sunday.
constexpr std::array<const char*, 7> JoursLongs = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
constexpr std::array<const char*, 7> JoursCourts = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};

std::string Deux(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

}  // namespace

double Serie(int annee, int mois, int jour) {
    long a = annee;
    long m = mois - 1;
    // A month outside 1 to 12 carries into the year: month 0 gives m = -1, so the year drops by
    // one and m becomes 11, December; month 14 gives February of the next year.
    a += (m >= 0 ? m : m - 11) / 12;
    m = ((m % 12) + 12) % 12;
    // The day is added to the first of the month without a check, so day 0 is the last day of the
    // month before and day 32 runs into the next.
    return static_cast<double>(JoursCivils(a, static_cast<int>(m + 1), 1) + (jour - 1) - JourZero);
}

double SerieHeure(int heure, int minute, int seconde) {
    return (heure * 3600.0 + minute * 60.0 + seconde) / 86400.0;
}

Parties Decompose(double serie) {
    Parties p;
    // Written as a negation so that NaN is turned away too; the default Parties comes back.
    if (!(serie > -700000.0 && serie < 3000000.0)) return p;  // outside the platform's years 100 to 9999
    double jour = std::trunc(serie);
    // The distance from the truncated day is taken without sign, as Compose stores it: -1.25 is
    // day -1 and 0.25 of a day, that is 29/12/1899 06:00.
    long secondes = std::lround(std::fabs(serie - jour) * 86400.0);
    // Rounding to the second can reach a full day: 0.999999 gives 86400 seconds, which must become
    // 00:00:00 of the next day and not 24:00:00.
    if (secondes >= 86400) secondes -= 86400, jour += 1;
    CivilDepuisJours(static_cast<long>(jour) + JourZero, p.annee, p.mois, p.jour);
    p.heure = static_cast<int>(secondes / 3600);
    p.minute = static_cast<int>(secondes / 60 % 60);
    p.seconde = static_cast<int>(secondes % 60);
    return p;
}

std::string VersStockage(double serie) {
    const Parties p = Decompose(serie);
    char t[48];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d %02d:%02d:%02d", p.annee, p.mois, p.jour, p.heure, p.minute, p.seconde);
    return t;
}

namespace {
// Reads an unsigned number of 1 to maxChiffres digits at s[i]; returns the digit count (0: none).
int LitNombre(std::string_view s, std::size_t& i, int& valeur, int maxChiffres) {
    // The digit limit keeps valeur far from overflow; i stops after the last digit taken, and a
    // longer number is left for the caller to refuse at the next character.
    int n = 0;
    valeur = 0;
    while (i < s.size() && n < maxChiffres && s[i] >= '0' && s[i] <= '9') valeur = valeur * 10 + (s[i++] - '0'), ++n;
    return n;
}

std::optional<double> Heure(std::string_view s) {
    std::size_t i = 0;
    int h = 0, m = 0, sec = 0;
    if (LitNombre(s, i, h, 2) == 0 || i >= s.size() || s[i] != ':') return std::nullopt;
    ++i;
    if (LitNombre(s, i, m, 2) == 0) return std::nullopt;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (LitNombre(s, i, sec, 2) == 0) return std::nullopt;
    }
    // Anything left after the time fails, as does 24:00. One-digit parts pass: "6:5" is 06:05:00.
    if (i != s.size() || h > 23 || m > 59 || sec > 59) return std::nullopt;
    return SerieHeure(h, m, sec);
}
}  // namespace

std::optional<double> DepuisStockage(std::string_view s) {
    std::size_t i = 0;
    int a = 0, m = 0, j = 0;
    // i is checked against the size before s[i++] is evaluated, so a text that ends early is
    // refused without reading past its end. Unlike DepuisTexte, the digit counts must be exact.
    if (LitNombre(s, i, a, 4) != 4 || i >= s.size() || s[i++] != '-') return std::nullopt;
    if (LitNombre(s, i, m, 2) != 2 || i >= s.size() || s[i++] != '-') return std::nullopt;
    if (LitNombre(s, i, j, 2) != 2 || !DateValide(a, m, j)) return std::nullopt;
    double heure = 0;
    if (i < s.size()) {
        // A date alone means midnight, but once a blank or "T" follows, a complete time must come
        // after it; a trailing blank is enough to refuse the text.
        if (s[i] != ' ' && s[i] != 'T') return std::nullopt;
        auto h = Heure(s.substr(i + 1));
        if (!h) return std::nullopt;
        heure = *h;
    }
    return Compose(Serie(a, m, j), heure);
}

std::optional<double> DepuisTexte(std::string_view brut) {
    const std::string s = texte::Trim(brut);
    if (s.empty()) return std::nullopt;
    std::string_view partieDate = s, partieHeure;
    if (const auto blanc = s.find(' '); blanc != std::string::npos) {
        partieDate = std::string_view(s).substr(0, blanc);
        // s is trimmed, so a non-blank character does follow the first blank. Both views point
        // into s, which must outlive them.
        partieHeure = std::string_view(s).substr(s.find_first_not_of(' ', blanc));
    } else if (s.find(':') != std::string::npos) {
        partieDate = {}, partieHeure = s;
    }
    double heure = 0;
    if (!partieHeure.empty()) {
        auto h = Heure(partieHeure);
        if (!h) return std::nullopt;
        heure = *h;
    }
    // A time alone stays on the zero date: "10:30" gives 0.4375.
    if (partieDate.empty()) return heure;

    const char sepPoste = poste::Actuels().separateurDate;
    // Separators are checked one by one and may differ within a date: "15/03-2024" is accepted.
    auto estSep = [&](char c) { return c == '/' || c == '-' || c == '.' || c == sepPoste; };
    std::vector<int> nombres;
    std::vector<int> longueurs;
    std::size_t i = 0;
    while (true) {
        int v = 0;
        const int n = LitNombre(partieDate, i, v, 4);
        // Catches a separator at the start, at the end or doubled, since a number must stand on
        // each side.
        if (n == 0) return std::nullopt;
        nombres.push_back(v), longueurs.push_back(n);
        if (i == partieDate.size()) break;
        // Also stops a fifth digit, which LitNombre leaves unread, and a fourth number.
        if (!estSep(partieDate[i]) || nombres.size() == 3) return std::nullopt;
        ++i;
    }
    int a = 0, m = 0, j = 0;
    // The number of digits decides, not the value, hence the second vector: four digits in front
    // mean year first, anything else means day first.
    if (nombres.size() == 3 && longueurs[0] == 4) {  // year first: 2024-03-15
        a = nombres[0], m = nombres[1], j = nombres[2];
    } else if (nombres.size() == 3) {
        j = nombres[0], m = nombres[1], a = nombres[2];
        // Short years split at 30: 29 gives 2029, 30 gives 1930.
        if (longueurs[2] <= 2) a += a < 30 ? 2000 : 1900;
    } else if (nombres.size() == 2 && longueurs[0] <= 2 && longueurs[1] <= 2) {  // day/month of this year
        j = nombres[0], m = nombres[1];
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        a = local.tm_year + 1900;
    } else {
        return std::nullopt;
    }
    if (!DateValide(a, m, j)) return std::nullopt;
    return Compose(Serie(a, m, j), heure);
}

int JourSemaine(double serie) {
    // Out of range or NaN, the cast to long below could be undefined; such a serial is treated as
    // the zero date, a Saturday, so the result stays within 1 to 7 and can index the day names.
    if (!(serie > -700000.0 && serie < 3000000.0)) serie = 0;
    const long jour = static_cast<long>(std::trunc(serie));
    // The second modulo brings negative days back into 0 to 6. Serial 0 gives 7 (Saturday), 1
    // gives 1 (Sunday), -1 gives 6 (Friday).
    return static_cast<int>(((jour + 6) % 7 + 7) % 7) + 1;
}

std::string Formate(double serie, std::string_view image) {
    // Named formats call the function again with an explicit picture, which matches none of these
    // names, so the recursion ends there.
    if (texte::EgalSansCasse(image, "Short Date")) return Formate(serie, "dd/mm/yyyy");
    if (texte::EgalSansCasse(image, "Long Time")) return Formate(serie, "hh:nn:ss");
    if (texte::EgalSansCasse(image, "Short Time")) return Formate(serie, "hh:nn");
    if (image.empty() || texte::EgalSansCasse(image, "General Date")) {
        const Parties p = Decompose(serie);
        const bool avecHeure = p.heure || p.minute || p.seconde;
        // On the zero date a time is shown by itself: 0.25 gives "06:00:00", without 30/12/1899 in
        // front.
        if (std::trunc(serie) == 0 && avecHeure) return Formate(serie, "hh:nn:ss");
        return Formate(serie, avecHeure ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy");
    }
    const Parties p = Decompose(serie);
    const char sepDate = poste::Actuels().separateurDate;
    std::string r;
    // Separators and quoted text leave the flag set, so the "mm" of "hh:mm" is still the minute;
    // the next date or time letter clears it.
    bool apresHeure = false;  // "m" right after an hour is the minute
    auto compte = [&](std::size_t i, char c) {
        std::size_t n = 0;
        while (i + n < image.size() && (image[i + n] == c || image[i + n] == c - 'a' + 'A')) ++n;
        return n;
    };
    for (std::size_t i = 0; i < image.size();) {
        const char brut = image[i];
        const char c = (brut >= 'A' && brut <= 'Z') ? static_cast<char>(brut - 'A' + 'a') : brut;
        // The run of one letter, in either case, picks the form; other characters are handled one
        // at a time.
        const std::size_t n = (c >= 'a' && c <= 'z') ? compte(i, c) : 1;
        switch (c) {
            case 'd':
                if (n >= 4) r += JoursLongs[static_cast<std::size_t>(JourSemaine(serie) - 1)];
                else if (n == 3) r += JoursCourts[static_cast<std::size_t>(JourSemaine(serie) - 1)];
                else r += n == 2 ? Deux(p.jour) : std::to_string(p.jour);
                apresHeure = false;
                break;
            case 'm': {
                // Minutes after an hour or before seconds; otherwise the month.
                std::size_t k = i + n;
                while (k < image.size() && (image[k] == ':' || image[k] == ' ')) ++k;
                // Looks past colons and blanks only, so "mm:ss" reads as minutes even without an
                // hour, while the "mm" of "dd/mm/yyyy" stays the month. Three letters or more are
                // a month name in either case.
                const bool avantSecondes = k < image.size() && (image[k] == 's' || image[k] == 'S');
                if ((apresHeure || avantSecondes) && n <= 2) {
                    r += n == 2 ? Deux(p.minute) : std::to_string(p.minute);
                } else if (n >= 4) {
                    r += MoisLongs[static_cast<std::size_t>(p.mois - 1)];
                } else if (n == 3) {
                    r += MoisCourts[static_cast<std::size_t>(p.mois - 1)];
                } else {
                    r += n == 2 ? Deux(p.mois) : std::to_string(p.mois);
                }
                apresHeure = false;
                break;
            }
            case 'y':
                if (n >= 3) r += std::to_string(p.annee);
                else if (n == 2) r += Deux(p.annee % 100);
                else r += std::to_string(static_cast<long>(Serie(p.annee, p.mois, p.jour) - Serie(p.annee, 1, 1)) + 1);
                apresHeure = false;
                break;
            case 'h':
                r += n >= 2 ? Deux(p.heure) : std::to_string(p.heure);
                apresHeure = true;
                break;
            case 'n':
                r += n >= 2 ? Deux(p.minute) : std::to_string(p.minute);
                apresHeure = false;
                break;
            case 's':
                r += n >= 2 ? Deux(p.seconde) : std::to_string(p.seconde);
                apresHeure = false;
                break;
            case 'w':
                r += std::to_string(JourSemaine(serie));
                break;
            case 'q':
                r += std::to_string((p.mois - 1) / 3 + 1);
                break;
            case '/': r += sepDate; break;
            case '\\':
                // The escaped byte is copied as it is; for a longer UTF-8 character the remaining
                // bytes follow through the default case. The continue skips the common advance, as
                // i has already moved.
                if (i + 1 < image.size()) r += image[i + 1];
                i += 2;
                continue;
            case '"': {
                const auto fin = image.find('"', i + 1);
                // Without a closing quote the rest of the image is literal; i then lands beyond
                // the end, which the loop condition allows.
                const auto stop = fin == std::string_view::npos ? image.size() : fin;
                r.append(image.substr(i + 1, stop - i - 1));
                i = stop + 1;
                continue;
            }
            default:
                // A run of letters with no meaning here is copied with its own case.
                if (c >= 'a' && c <= 'z') r.append(image.substr(i, n));
                else r += brut;
                break;
        }
        i += n;
    }
    return r;
}

double Aujourdhui() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return Serie(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

double Timer() {
    const auto maintenant = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(maintenant);
    std::tm local{};
    localtime_r(&t, &local);
    // Both parts come from a single clock reading, so the fraction belongs to the second it is
    // added to. The result counts local clock time since midnight and starts again from 0 each
    // day, so a difference taken across midnight is negative.
    const auto fraction = std::chrono::duration<double>(maintenant - std::chrono::system_clock::from_time_t(t)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace convtol::dates

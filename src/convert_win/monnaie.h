// Currency amounts in fixed point, four decimals (the engine's Currency): the document
// recalculation moves cents between amounts in this arithmetic so that a sum of amounts lands
// exactly on its target, with none of the drift of binary fractions. Also the one franc-euro
// conversion of the stage, to the cent.
#pragma once

#include <compare>
#include <cstdint>

namespace convtol::convwin {

class Monnaie {
public:
    constexpr Monnaie() = default;
    // x rounded half up to four decimals; a value beyond the range (about ±9e14) or not finite is
    // held at the range's end (or 0 for NaN), as no document amount comes near it.
    static Monnaie De(double x);
    static constexpr Monnaie DeDixMilliemes(std::int64_t n) { return Monnaie(n); }

    double EnDouble() const { return static_cast<double>(n_) / 10000.0; }
    std::int64_t DixMilliemes() const { return n_; }
    // Rounded half up to cents, still in ten-thousandths.
    Monnaie AuCentime() const;

    friend constexpr Monnaie operator+(Monnaie a, Monnaie b) { return Monnaie(a.n_ + b.n_); }
    friend constexpr Monnaie operator-(Monnaie a, Monnaie b) { return Monnaie(a.n_ - b.n_); }
    Monnaie& operator+=(Monnaie b) { n_ += b.n_; return *this; }
    Monnaie& operator-=(Monnaie b) { n_ -= b.n_; return *this; }
    friend constexpr bool operator==(Monnaie a, Monnaie b) = default;
    friend constexpr auto operator<=>(Monnaie a, Monnaie b) = default;
    Monnaie Abs() const { return Monnaie(n_ < 0 ? -n_ : n_); }

private:
    constexpr explicit Monnaie(std::int64_t n) : n_(n) {}
    std::int64_t n_ = 0;
};

inline constexpr Monnaie UnCentime = Monnaie::DeDixMilliemes(100);

// An amount of one currency in the other at that rate (francs per euro), rounded half up to the
// cent (data::Arrondi): every euro amount the conversion derives from a franc one, and back.
double FrancsVersEuros(double francs, double francsParEuro);
double EurosVersFrancs(double euros, double francsParEuro);

}  // namespace convtol::convwin

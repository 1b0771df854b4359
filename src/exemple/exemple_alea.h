// The sample companies' random numbers: a small generator of our own (splitmix64), so that a seed
// gives the same company with every compiler and library (the standard distributions do not
// promise that). Each family of records draws from its own stream, derived from the seed, the
// family and the record's number, so that a record does not depend on how many others were drawn
// before it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace convtol::exemple {

class Alea {
public:
    explicit Alea(std::uint64_t graine) : etat_(graine) {}
    // The stream of record `indice` of family `famille` for a seed.
    static Alea Pour(std::uint64_t graine, std::uint64_t famille, std::uint64_t indice) {
        Alea a(graine ^ (famille * 0x9E3779B97F4A7C15ull));
        a.etat_ ^= a.Suivant() + indice * 0xD1B54A32D192ED03ull;
        a.Suivant();
        return a;
    }

    std::uint64_t Suivant() {
        std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer from a to b, both included (requires a <= b).
    int Entre(int a, int b) {
        auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
        return a + static_cast<int>(Suivant() % n);
    }
    // A real from a (included) to b (excluded).
    double Reel(double a, double b) { return a + (b - a) * static_cast<double>(Suivant() >> 11) * 0x1.0p-53; }
    // A real from a to b rounded to `decimales` decimals.
    double Arrondi(double a, double b, int decimales = 2) {
        double p = std::pow(10.0, decimales);
        return std::round(Reel(a, b) * p) / p;
    }
    bool Chance(int pourcent) { return Entre(0, 99) < pourcent; }
    template <class T, std::size_t N>
    const T& Parmi(const T (&liste)[N]) {
        return liste[static_cast<std::size_t>(Entre(0, static_cast<int>(N) - 1))];
    }
    template <class T>
    const T& Parmi(const std::vector<T>& liste) {
        return liste[static_cast<std::size_t>(Entre(0, static_cast<int>(liste.size()) - 1))];
    }

private:
    std::uint64_t etat_;
};

}  // namespace convtol::exemple

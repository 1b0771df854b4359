// What the Windows-to-Vantorel stage carries from one item to the next, owned by the run and
// reached through its context (ctx.win): the VAT rates by code and the destination company record
// kept open for the later items, with the company name. Their writers come first in the run:
// ConvWin_DefSte (row 1) sets the name and, as its last step, opens DefSteDest; ConvWin_Tva
// (row 3) resets and fills the rates. Every other routine only reads them.
//
// The run's values live for its item loop: they are released (DefSteDest is a recordset on the
// Vantorel work database) before the databases are closed, and a new run starts from fresh ones.
//
// The decimals of quantities and coefficients and the franc-to-euro rate are the fixed values
// below: every Vantorel company takes them, whether or not its company item converted.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/jet/jet.h"

namespace convtol::run {

// VAT codes that have a rate: 1 to 5.
inline constexpr int PremierCodeTva = 1;
inline constexpr int DernierCodeTva = 5;

// Fixed values of every converted company.
inline constexpr std::int16_t DecimalesQuantite = 3;
inline constexpr std::int16_t DecimalesCoefficient = 6;
inline constexpr double FrancsParEuro = 6.55957;

struct ValeursWin {
    ValeursWin() = default;
    ~ValeursWin();
    ValeursWin(const ValeursWin&) = delete;
    ValeursWin& operator=(const ValeursWin&) = delete;

    // The rate of a VAT code; 0 for a code outside 1..5 and for a code the VAT item did not fill.
    double TauxTva(int code) const;
    // Stores the rate of a code. A code outside 1..5 has no entry: nothing is stored and the
    // answer is false (the VAT record itself is still converted by its routine).
    bool DefinitTauxTva(int code, double taux);
    // Sets the five rates to 0.
    void RemetTauxTvaAZero();

    // Closes DefSteDest and gives every value its initial state (rates 0, name empty).
    void Oublie();

    // Snapshot of the destination table DefSte, opened by ConvWin_DefSte as its last step; null
    // before that (a routine that needs it then fails on its first use, by the common rule).
    std::unique_ptr<jet::Recordset> DefSteDest;
    // Company name as stored in the destination ("Raison à définir" when the origin had none).
    std::string RaisonSociale;

private:
    std::array<double, DernierCodeTva - PremierCodeTva + 1> taux_{};
};

// The values of the program's run (ContexteProgramme), for the front ends and the tests that
// play routines one by one.
ValeursWin& ValeursProgramme();

}  // namespace convtol::run

// Run-wide values of the Windows-to-Vantorel stage, owned by the run: the VAT rates by code, the
// destination company record kept open for the later items, the company name, the decimals of
// quantities and coefficients and the franc-to-euro rate.
//
// Who writes what: ConvWin_Tva resets and fills the rates; ConvWin_DefSte sets the other values
// and, as its last step, opens DefSteDest. Every other routine only reads them. The run calls
// OublieValeursWin before it closes the databases (DefSteDest is a recordset on BaseDest) and
// before a new run starts.
//
// Until ConvWin_DefSte has run the decimals and the rate already hold their fixed values, so a
// routine that runs after a failed company item still rounds quantities to 3 decimals.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/jet/jet.h"

namespace convtol::run {

// VAT codes that have a rate: 1 to 5.
inline constexpr int PremierCodeTva = 1;
inline constexpr int DernierCodeTva = 5;

// The rate of a VAT code; 0 for a code outside 1..5 and for a code the VAT item did not fill.
double TauxTva(int code);
// Stores the rate of a code. A code outside 1..5 has no entry: nothing is stored and the answer is
// false (the VAT record itself is still converted by its routine).
bool DefinitTauxTva(int code, double taux);
// Sets the five rates to 0.
void RemetTauxTvaAZero();

// Fixed values set by ConvWin_DefSte.
inline constexpr std::int16_t DecimalesQuantite = 3;
inline constexpr std::int16_t DecimalesCoefficient = 6;
inline constexpr double FrancsParEuro = 6.55957;

// Snapshot of the destination table DefSte, opened by ConvWin_DefSte as its last step; null
// before that (a routine that needs it then fails on its first use, by the common rule).
extern std::unique_ptr<jet::Recordset> DefSteDest;
// Company name as stored in the destination ("Raison à définir" when the origin had none).
extern std::string RaisonSociale;
extern std::int16_t NbDecQte;   // decimals of quantities
extern std::int16_t NbDecCoef;  // decimals of sale coefficients
extern double TauxEuro;         // francs per euro

// Closes DefSteDest and gives every value its initial state (rates 0, name empty, fixed values).
void OublieValeursWin();

}  // namespace convtol::run

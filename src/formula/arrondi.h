// Rounding of the formula language: ARRONDI, the three decimals of carried values, subtotals and
// totals. The same rule as the data layer's Arrondi, kept here because the formula stands only on
// the platform.
#pragma once

namespace convtol::formule {

// x rounded to n decimals, halves up: floor(x × 10^n + 0.500001) / 10^n, with 10^n taken as 1 for
// n <= 0; halves of negative numbers go towards zero (-2.345 to 2 decimals gives -2.34). A value
// too large to carry a fraction at that scale (|x × 10^n| >= 2^52), an infinity or NaN comes back
// unchanged.
double Arrondi(double x, int n);

}  // namespace convtol::formule

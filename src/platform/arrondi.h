// Half-up rounding shared by the data access layer (Arrondi of amounts and quantities) and the
// formula language (ARRONDI, carried values, subtotals and totals): one rule for the whole system.
#pragma once

namespace convtol {

// x rounded to n decimals, halves up: floor(x × 10^n + 0.500001) / 10^n, with 10^n taken as 1 for
// n <= 0. The added 0.500001 makes halves, and values a hair below a half that come from binary
// fractions, go up; halves of negative numbers go towards zero (-2.345 to 2 decimals gives -2.34).
// A value too large to carry a fraction at that scale (|x × 10^n| >= 2^52), an infinity or NaN
// comes back unchanged.
double Arrondi(double x, int n);

}  // namespace convtol

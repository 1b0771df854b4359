// The versions of "Gorvelle Vantorel" (major × 10000 + minor × 1000 + release) from which its
// layout changes, defined once for every layer that selects a rule on the destination's version.
#pragma once

namespace convtol::versions {

// From 1.3: the financial tables (payment terms "FinancModeReg", schedule "FinancEcheancier"),
// the amount due on document headers; the journals, payments and matchings may be absent.
inline constexpr int VantorelFinanc = 13000;
// From 1.4: the hours per day of the company record, the works address and the times of the
// documents, the sales account of the VAT rates, the métré line carrying the value above it.
inline constexpr int VantorelTravaux = 14000;

}  // namespace convtol::versions

// RepartitEcart: brings a row of amounts (net amounts per VAT code, taxes per code) to a target
// total by moving cents between its non-zero amounts, in fixed-point currency arithmetic.
#pragma once

#include <span>

namespace convtol::convwin {

// Each round (from index 0) takes the gap between the sum and the target, divided among the
// non-zero amounts and rounded to the cent (at least one cent), off every non-zero amount met, and
// stops as soon as the sum is within the cent of the target. All amounts 0: the first one receives
// the whole target. The target is taken to the cent first, and the rounds are bounded, so that a
// gap of half a cent (which would flip between the two nearest cents for ever) ends too; amounts
// that are not finite, or an empty row, are left as they are.
//   (100; 33.33, 33.33, 33.33) -> 33.34, 33.33, 33.33;   (10; 0, 0) -> 10, 0.
void RepartitEcart(double cible, std::span<double> montants);

}  // namespace convtol::convwin

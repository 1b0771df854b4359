// The stage numbers of the four editions and the Vantorel version from which the financial tables
// replace the older ones: the values every part of the run compares against, defined once.
#pragma once

#include "platform/versions.h"

namespace convtol::run {

// Stage numbers of the editions.
namespace etape {
inline constexpr int Dos = 0;       // "Tolbrane DOS"
inline constexpr int Windows = 1;   // "Tolbrane Windows"
inline constexpr int Vantorel = 2;  // "Gorvelle Vantorel"
inline constexpr int Kso = 3;       // "Gorvelle KSO"
}  // namespace etape

// First Vantorel version with the new financial tables (routines change layout there).
inline constexpr int VersionVantorelFinanc = versions::VantorelFinanc;

}  // namespace convtol::run

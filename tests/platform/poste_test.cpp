// The workstation's formats from the locale.
#include "platform/poste.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace convtol::poste {
namespace {

// Exercises the workstation formats by deriving them from the locale environment and by replacing
// the current ones, which are shared state, so the second test puts the default Formats back.
TEST(Poste, CLocaleGivesTheFrenchDefaults) {
    const char* ancien = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the pointer getenv returned; the pointer is later
    // tested only for null, to choose between restoring and unsetting.
    const std::string sauve = ancien ? ancien : "";
    setenv("LC_ALL", "C", 1);
    const Formats f = DuSysteme();
    EXPECT_EQ(f.separateurDecimal, ",");
    EXPECT_EQ(f.separateurMilliers, " ");
    EXPECT_EQ(f.separateurDate, '/');
    if (ancien) setenv("LC_ALL", sauve.c_str(), 1); else unsetenv("LC_ALL");
}

TEST(Poste, DefinitReplacesTheCurrentFormats) {
    Definit({".", "", '/'});
    EXPECT_EQ(Actuels().separateurDecimal, ".");
    EXPECT_EQ(Actuels().separateurMilliers, "");
    Definit(Formats{});
    EXPECT_EQ(Actuels().separateurDecimal, ",");
}

}  // namespace
}  // namespace convtol::poste

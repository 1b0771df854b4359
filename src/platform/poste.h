// The workstation's number and date formats: taken once from the system locale at start (a French
// workstation has a decimal comma and a space for digit grouping), overridable for tests and by the
// command line. Every locale-dependent conversion of the system reads them from here.
#pragma once

#include <string>

namespace convtol::poste {

struct Formats {
    std::string separateurDecimal = ",";  // one character (UTF-8)
    std::string separateurMilliers = " ";  // may be empty: no grouping
    // Order of the short date: day/month/year on a French workstation.
    char separateurDate = '/';
};

// The current formats (from the system locale at the first call, unless set).
const Formats& Actuels();
// Replaces the current formats (tests, `--decimal`/`--groupe`).
void Definit(const Formats& f);
// Reads the formats from the system locale (LC_NUMERIC of the environment), defaulting to French.
Formats DuSysteme();

}  // namespace convtol::poste

// The reports of the runs made from the window: at the end of each run its HTML page and its JSON
// report are written whole into the "Rapports" folder of the program folder, both named from the
// run's start and the new company's folder ("2027-01-03 08-15-00 Essai.html"), and only the last
// RapportsGardes runs are kept: older files of that folder are removed when their name has that
// form and their beginning marks them as reports of ours, anything else stays.
#pragma once

#include <ctime>
#include <string>

#include "cli/rapport.h"

namespace convtol::appli {

inline constexpr const char* DossierRapports = "Rapports";
inline constexpr int RapportsGardes = 20;

// The name both files share, without extension: the start in local time, then the company's
// folder with the characters a file name cannot hold replaced by "_".
std::string NomRapports(const std::tm& debut, const std::string& societe);

struct RapportsEcrits {
    std::string html, json;  // paths of the files written
    std::string raison;      // "" when both were written, else why not, in French
};

// Writes both reports of `d` into the reports folder of `dossierAppli` (made when missing) under
// `nom`, or "nom (2)"… when a run of the same second holds it, then prunes that folder. A file
// that could not be written is left absent, never half written.
RapportsEcrits EcritRapportsRun(const std::string& dossierAppli, const std::string& nom, const cli::DonneesRapport& d);

// Removes the reports of ours in `dossier` past the last `gardes` runs (by their names' order).
void ElagueRapports(const std::string& dossier, int gardes);

}  // namespace convtol::appli

// Run-wide values of the program: its folder and the folders formed from it, titles, the stop
// request and the running flag. Set at start-up by the window or the batch front end; read by the
// run and the routines.
#pragma once

#include <atomic>
#include <string>

namespace convtol::appli {

inline constexpr const char* TitreApplication = "ConvTol";
inline constexpr const char* LegendeFenetre = "Convertisseur QEZTOL";
inline constexpr const char* Version = "1.0 R1";
inline constexpr const char* DateVersion = "11/12/00";

struct Chemins {
    std::string CheminAppli;       // program folder, ending with the separator
    std::string RepModeleVantor;   // CheminAppli + "DBVantor\"
    std::string RepModeleTolWin;   // CheminAppli + "DBTolWin\"
    std::string RepModeleKso;      // CheminAppli + "DBKso\"
    std::string RepTravailKso;     // CheminAppli + "Kso\"
    std::string RepTravailVantor;  // CheminAppli + "Vantor\"
    std::string RepTravailTolWin;  // CheminAppli + "TolWin\"
};

// Sets CheminAppli (a separator is added when missing) and the six folders formed from it.
void DefinitCheminAppli(const std::string& dossier);
const Chemins& Dossiers();

// The stop request: set by ConfirmeArret or a signal, tested before each item and in every
// record loop. Atomic because the batch front end sets it from a signal handler.
extern std::atomic<bool> ArretDemande;
// True from the start of a run until its final message.
extern bool ConversionEnCours;

}  // namespace convtol::appli

// The DOS stage: the external converter "convert.ex" of the program folder turns the DOS company
// folder into the Windows work database, while EtapeDos follows its status file "Etat.txt" in the
// progress window and decides when it has finished, failed or stalled.
//
// The converter is started from an argument vector, never through a shell, with its three
// arguments "DOS:::" & the origin folder (no final separator), "Win:::" & the Windows work folder
// (with its final separator), and "SOC:::" & NN for a Tolbrane Windows destination, else
// "soc:::01". Besides the converter's own verdict (state -1 success, above 1 failure with its
// message), the stage fails when the converter works (state not 0) without any change for more
// than 60 seconds, when the converter has ended without saying -1 (its exit status is shown), and
// on a stop request (the converter is ended then). A converter alive at state 0 is waited for.
// The main window is disabled meanwhile. Whatever the outcome, no converter outlives the stage.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/progression.h"

namespace convtol::run {

// Seconds without a change of state or position after which a working converter has stalled.
inline constexpr double DelaiBlocage = 60.0;

struct OptionsEtapeDos {
    // The clock of the stall rule and of the progress window's estimate (monotonic).
    ui::Horloge horloge = ui::HorlogeMonotone();
    // Between two readings of the status file; the window's events run before it.
    std::function<void()> attente;  // empty: 20 ms asleep
};

// The converter's path and its three arguments for the current fields and destination.
std::string ProgrammeConvertisseur();
std::vector<std::string> ArgumentsConvertisseur();

// The stage; true when the converter reported success (state -1) and has ended.
bool EtapeDos(const OptionsEtapeDos& options = {});

}  // namespace convtol::run

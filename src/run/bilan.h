// The outcome of each catalogue row and of the whole run, said plainly: a row whose dispatch names
// a routine the program lacks gets a message and the "PARTIEL" picture; a row that had records to
// convert, converted none and said nothing gets a message; a completed run that reported
// anything, has a "PARTIEL" row or rejected records ends "with errors", and its final message
// names the rows to check. Owned by the run (LanceConversion); results kept in Etat().Bilans.
#pragma once

#include <string>
#include <vector>

#include "ui/operateur.h"

namespace convtol::run {

// After row `ligne`'s routines ran (ui::NbAlertes() was `alertesAvant` before them, `absentes`
// are the routines it lacked, from LanceElement): shows the row's messages described above,
// records its alerts and picture in Etat().Bilans and returns the picture.
ui::Image ConclutLigne(int ligne, long alertesAvant, const std::vector<std::string>& absentes);

// True when the completed run has something to check (see EtatRun::AvecErreurs), a difference of
// money that no reject explains included (run/rapprochement.h).
bool RunAvecErreurs();

// What the final message of a run with errors says after its first lines: the rows to check, the
// errors reported outside the rows, the report file. Mini-language, starting with "@@".
std::string TexteAVerifier();

}  // namespace convtol::run

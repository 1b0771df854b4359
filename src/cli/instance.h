// The single-instance lock as the batch command takes it. The lock itself belongs to the window's
// platform code (a lock file of the program folder, shared by the window and the batch command,
// so that two runs never share the work folders); the front end that provides it registers its
// taker here, and a build without it runs unguarded.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace convtol::cli {

// Takes the lock of the program folder: a handle that holds it until destroyed, or nullptr when
// another running copy of the program holds it.
using PriseInstance = std::function<std::shared_ptr<void>(const std::string& dossierProgramme)>;

// Registers the taker (during static initialisation); returns true.
bool DefinitPriseInstance(PriseInstance prise);

// The registered taker's answer; without one, a handle that guards nothing.
std::shared_ptr<void> PrendInstanceUnique(const std::string& dossierProgramme);

// The message of a second copy: "Application encore active !" and its second line.
inline constexpr const char* MessageInstance =
    "!#Application encore active !\rVous ne pouvez pas charger deux applications sur le même poste.";

}  // namespace convtol::cli

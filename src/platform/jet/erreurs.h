// Engine errors inside the engine: the one table of numbers and French descriptions, and the
// helpers that raise jet::Erreur from it. Public numbers are in jet.h (jet::err).
#pragma once

#include <string>
#include <string_view>

#include "platform/jet/jet.h"

namespace convtol::jet {

// The description of an engine error number ("Erreur d'exécution N" for a number not listed).
std::string DescriptionErreur(int numero);
// Raises jet::Erreur with the number's description; detail, when given, names the object concerned
// and replaces the "|" of the description (or follows it after " : ").
[[noreturn]] void Leve(int numero, std::string_view detail = {});
// The same error, built without raising it.
Erreur ErreurPour(int numero, std::string_view detail = {});

}  // namespace convtol::jet

// The pattern matching of COMME (the platform's Like, binary comparison): "?" any one character,
// "*" any run of characters, "#" one digit, "[list]" one character of the list (ranges "a-z"
// allowed), "[!list]" one character outside it, "[]" nothing. Texts are UTF-8, matched by
// characters.
#pragma once

#include <string_view>

namespace convtol::formule {

// Whether texte matches motif. Throws ErreurLigne(ErrArgument) for a "[" that is never closed.
bool Comme(std::string_view texte, std::string_view motif);

}  // namespace convtol::formule

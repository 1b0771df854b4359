// The operating system's error codes (errno) said in French, for every message that reaches the
// operator: one table of its own, never the C library's English texts. A code the table does not
// know still gets a French text, with its number.
#pragma once

#include <string>

namespace convtol::systeme {

// The reason alone, without a capital or a final stop ("accès refusé"), for use after " : ".
std::string Raison(int code);

// The reason about a path, as a sentence: "Le fichier ou le dossier /a/b n'existe pas.",
// "/a/b n'est pas un dossier.", "Accès refusé à /a/b."
std::string Phrase(int code, const std::string& chemin);

}  // namespace convtol::systeme

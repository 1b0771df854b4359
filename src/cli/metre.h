// `convtol metre`: one métré text read on standard input, run through ConvertitMetre as a
// conversion would, and its formula text and result text printed, so that support staff can see
// why a line shows "Erreur".
//
//   convtol metre [--version N] [--decimal C] [--groupe C] [--visible | --json]
//
// Input: UTF-8; sections separated by NUL, lines by CR LF (a lone LF is taken as CR LF).
// Exit status: 0 evaluated (or blank input: nothing to evaluate); 1 the métré cannot be
// evaluated as a whole (both texts are then empty); 2 usage error.
#pragma once

#include "cli/json.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::cli {

// The command on its arguments (without the sub-command's own name): reads entree, writes the texts
// to sortie and messages to erreurs. Sets the workstation's formats (poste::Definit) when
// --decimal or --groupe is given. Returns the exit status.
int Metre(const std::vector<std::string>& arguments, std::istream& entree, std::ostream& sortie,
          std::ostream& erreurs);

// The notation of --visible: NUL, CR, LF and TAB as \0, \r, \n and \t, a backslash as \\, other
// control characters as \xHH; everything else as it is.
std::string Visible(std::string_view s);

}  // namespace convtol::cli

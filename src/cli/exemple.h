// `convtol exemple`: writes the sample companies and the destination data folders of a demo
// (the generator and the layout of DIR: exemple/exemple.h).
//
//   convtol exemple DIR [--taille petite|grande] [--graine N]
//
// Exit status: 0 written, 1 failure, 2 usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace convtol::cli {

int Exemple(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs);

}  // namespace convtol::cli

// `convtol convertir`: one conversion run from the command line, with the same checks, run and
// messages as the window, the confirmation implied by the command.
//
//   convtol convertir --origine dos|windows|vantorel --destination windows|vantorel|kso
//                     --dossier-origine DIR --donnees DIR --dossier NOM
//                     [--appli DIR] [--rapport FICHIER.json] [--rapport-html FICHIER.html]
//                     [--estimer] [--attente-max SECONDES]
//
// Exit status: 0 completed, placed, no error shown; 3 completed and placed, but an error or
// warning was shown, an item ended "PARTIEL", a record is in the reject list or a partner's money
// differs between origin and result without a reject that explains it; 1 refused, failed
// or stopped (nothing placed); 2 usage error, a --rapport file that cannot be written included
// (tried before anything else). `--aide` / `--help` print every option and these statuses. Both
// reports are written from one gathering of the run (rapport.h).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace convtol::cli {

namespace sortie {
inline constexpr int Succes = 0;
inline constexpr int Echec = 1;
inline constexpr int Usage = 2;
inline constexpr int AvecErreurs = 3;
}  // namespace sortie

// The command on its arguments (without the sub-command's own name); the grid and the item lines
// go to `sortie`, messages and usage errors to `erreurs`. Returns the exit status.
int Convertir(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs);

// Whether every report file asked for (empty names left out) can be written where it is asked,
// tried before anything runs; the first that cannot is named on `erreurs` after "convtol
// <commande> : " with the system's reason, and the answer is false.
bool RapportsPossibles(const std::vector<std::string>& rapports, const std::string& commande, std::ostream& erreurs);

}  // namespace convtol::cli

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
// or stopped (nothing placed; a signal during the final copy abandons it); 2 usage error, a
// --rapport file refused or that cannot be written included (checked before anything else).
// `--aide` / `--help` print every option and these statuses. Both reports are written from one
// gathering of the run (rapport.h).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/fichier_rapport.h"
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

// Whether every report file asked for (empty names left out) can be written where it is asked
// (fichier_rapport.h: outside the protected folders, over nothing but a report of ours), tried
// before anything runs; the first that cannot is named on `erreurs` after "convtol <commande> : "
// with the reason, and the answer is false.
bool RapportsPossibles(const std::vector<std::string>& rapports, const std::vector<DossierProtege>& proteges,
                       const std::string& commande, std::ostream& erreurs);

}  // namespace convtol::cli

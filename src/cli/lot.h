// `convtol lot`: a migration day in one command. A list of conversions (lot_fichier.h) is run by
// N worker processes at once, each conversion exactly as `convtol convertir` runs it, in a child
// process of this program started from an argument vector (never through a shell). Each worker
// has its own program folder, made from the installed one (the template folders, the DOS
// converter and the settings copied) inside a temporary folder of it, so that no two runs ever
// share work folders; they are removed at the end. A conversion whose company folder already
// exists is reported as done and not run again, so that a day cut short is started again with the
// same list. A stop request (SIGINT, SIGTERM) is passed on to every running conversion, which
// stops as `convertir` does (nothing placed); the ones not begun are reported as such.
//
//   convtol lot LISTE [--parallele N] [--rapport FICHIER.json] [--rapport-html FICHIER.html]
//                     [--appli DOSSIER] [--attente-max SECONDES]
//
// Standard output: one line per conversion as it ends (company, outcome, records, rejects,
// time). Standard error: the messages of the conversions that were not placed or have something
// to check, and on a terminal one progress line rewritten in place. The exit status is
// the worst of the conversions' statuses in the order 0 < 3 < 1 < 2 (0 when every one was placed
// or was already done; 2 also for a list or an option that cannot be used, before anything runs).
// --rapport writes one JSON summary holding each conversion's own report; --rapport-html an index
// page beside which each conversion writes its own page.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace convtol::cli {

// The command on its arguments (without "lot"); returns the exit status.
int Lot(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs);

// Which of two exit statuses of `convertir` is worse: 0 < 3 < 1 < 2.
int PireStatut(int a, int b);

}  // namespace convtol::cli

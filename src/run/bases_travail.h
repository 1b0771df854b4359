// The work databases of a run and the placing of its result. A run never writes into an existing
// installation: it builds the new company in the work folders of the program folder, from the
// shipped templates, and only at the end moves the finished files into a new folder of the
// destination's data folder.
//
// Placing is all or nothing: the files are copied into a temporary folder beside the new company
// folder (".ConvTol-" and a few characters, locked while its run lives, with the mode of a plain
// new folder), flushed to disk, and that folder is renamed into place in one step. When anything fails
// the temporary folder is removed, the failure is shown ("!#", naming the file and the system's
// reason), the work folders are kept for inspection, and the run ends as failed.
#pragma once

#include <string>
#include <vector>

namespace convtol::run {

// The company number of the new company: Saisie(2) for a "Tolbrane Windows" destination, else "01".
std::string NumeroDossier();

// The new company folder, with its final separator: the data folder followed by "Soc" and the
// number (Tolbrane Windows), or by the name typed in Saisie(2).
std::string DossierDestination();

// Removes the temporary folders that killed runs left in the destination data folder
// (Etat().DossierDonnees); a live run's folder is kept. The names removed. Never fails.
std::vector<std::string> SupprimeRestesPlacement();

// Empties the work folders the run's stages need, copies the templates into them and opens the
// work databases (data::BaseKso, data::BaseDest, data::BaseSource for a DOS origin) as work
// databases. False on failure, without a message; Etat().RaisonEchec then says what failed.
bool PrepareBases();

// After the DOS stage: opens again, as data::BaseSource, the Windows work database that the
// external converter has filled. False when it cannot be opened (Etat().RaisonEchec says why).
bool RouvreBaseSource();

// Closes the three databases; unless `sansPlacer` (a stopped or failed run), places the
// destination edition's work files in DossierDestination(); then, unless placing failed, deletes
// the files of the work folders the run used. True when the result was placed (or nothing had to
// be); Etat().DossierCree names the folder created. A work database whose last commit fails
// places nothing and keeps the work files: false, with Etat().RaisonEchec naming the file and
// the reason; when the commit waited for another workstation's lock until the operator gave up,
// the work files are deleted (the run is stopped). The origin's work copies go in every case.
// A stop asked (appli::ArretDemande) while the files are copied abandons the placing before the
// new folder appears: false, the work folders emptied as for any stopped run.
bool RangeResultats(bool sansPlacer);

}  // namespace convtol::run

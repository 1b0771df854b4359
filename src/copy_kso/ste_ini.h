// The KSO company's settings file "Ste.Ini" and its company file "Ste.Dat", both in the KSO work
// folder (appli::Dossiers().RepTravailKso), from which the run places them in the new company
// folder.
#pragma once

#include <string>
#include <string_view>

namespace convtol::copiekso {

// The work folder's "Ste.Ini".
std::string FichierSteIni();
// The key's value, or `defaut` when the file, the section or the key is missing.
std::string LitSteIni(std::string_view section, std::string_view cle, std::string_view defaut = {});
// Writes the key (creating the file, the section or the key). Raises when the file cannot be
// written, so that the calling copy reports it.
void EcritSteIni(std::string_view section, std::string_view cle, std::string_view valeur);

// Writes the work folder's "Ste.Dat": the company name as its first line, then the lines of the
// template folder's "GORVE.Dat" from its second line on. Raises when the template cannot be read or
// the file cannot be written.
void EcritSteDat(std::string_view raisonSociale);

}  // namespace convtol::copiekso

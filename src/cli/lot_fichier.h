// The list of conversions of `convtol lot`: a CSV text whose header names the columns, in any
// order: origine, destination, dossier-origine, donnees, dossier (the options of `convtol
// convertir`). Fields are separated by commas (semicolons when the header holds no comma, as
// spreadsheets write them in French); a field in double quotes may hold the separator, a line
// break or a doubled quote. Blank lines and lines whose first character is "#" are left out;
// spaces around an unquoted field are not part of it. A UTF-8 byte-order mark is skipped.
//
// The whole list is checked before anything runs: every record with its five fields, known
// editions forming a conversion on offer, and no company folder named twice. A fault names the
// line of the text it was found on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace convtol::cli {

struct ConversionLot {
    int ligne = 0;  // line of the text where the record starts
    int origine = -1, destination = -1;  // indexes of the editions, as `convertir` numbers them
    std::string texteOrigine, texteDestination;  // as written ("windows", "kso")
    std::string dossierOrigine, donnees, dossier;
};

struct ErreurLot {
    std::string texte;  // "ligne 4 : …"
};

// The conversions of the text, in order; ErreurLot at the first fault.
std::vector<ConversionLot> LitLot(std::string_view texte);

// The company folder a conversion creates: donnees/dossier, or donnees/SocNN for Tolbrane Windows.
std::string DossierSociete(const ConversionLot& c);

// Edition names of the options: origins dos, windows, vantorel; destinations windows, vantorel,
// kso (any case); -1 when unknown.
int IndexOrigine(std::string_view nom);
int IndexDestination(std::string_view nom);

}  // namespace convtol::cli

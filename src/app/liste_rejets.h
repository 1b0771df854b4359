// The records a run left out, as the main window's "Détail" lists them and saves them: one line
// per record named in the run's reject list (run/rejets.h), rows 1..29 in catalogue order then
// what was named outside the rows, with the field the reason names when it names one. The CSV
// text is the one a spreadsheet opens as it is: UTF-8 with its mark, ";" between the fields,
// every field quoted, CRLF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace convtol::appli {

struct LigneRejet {
    int ligne = 0;        // catalogue row 1..29, 0 outside the rows
    std::string element;  // the row's label ("" outside the rows)
    std::string table, cle, champ, raison;
};

// The reject list of the last run, as above.
std::vector<LigneRejet> ListeRejets();
// Records named but not kept in the list (beyond the first ones of each row).
long RejetsNonListes();

// The field a reason names: the engine's "Le champ 'Nom' …" gives "Nom"; "" when it names none.
std::string ChampDeRaison(std::string_view raison);

// The CSV text of the lines, with the header "Ligne;Élément;Table;Clé;Champ;Raison".
std::string TexteCsv(const std::vector<LigneRejet>& lignes);

}  // namespace convtol::appli

// The run's report as one HTML page a person reads and prints (--rapport-html): the editions,
// folders, dates and duration, the 29 rows with their counts and outcome picture, every rejected
// record grouped by row (table, key, field, reason), and the messages. The page is self-contained:
// no script, no outside resource (the pictures are CSS marks), a print style of its own. Every
// text is escaped: names taken from a database stay names whatever characters they hold.
// Also the index page of `convtol lot`, one line per conversion with a link to its own page.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/rapport.h"

namespace convtol::cli {

// The text with & < > " ' as character references and malformed UTF-8 bytes as U+FFFD.
std::string TexteHtml(std::string_view s);

void EcritRapportHtml(std::ostream& out, const DonneesRapport& r);
// The same page as one text.
std::string RapportHtml(const DonneesRapport& r);

// One conversion of a lot as its index shows it.
struct LigneIndex {
    int numero = 0;  // line of the lot file
    std::string societe, origine, destination;
    std::string resultat;
    long enregistrements = 0, rejetes = 0;
    double secondes = 0;
    std::string page;  // the conversion's own page, relative to the index; "" when none
};

void EcritIndexHtml(std::ostream& out, const std::string& titre, const std::string& debut, const std::string& fin,
                    const std::vector<LigneIndex>& lignes);

}  // namespace convtol::cli

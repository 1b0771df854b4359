// The records a run left out; see liste_rejets.h.
#include "app/liste_rejets.h"

#include "run/catalogue.h"
#include "run/rejets.h"

namespace convtol::appli {
namespace {

// Row 0 stands for rejects named outside the catalogue rows, so Element is asked only from row 1
// up and the label stays empty for 0.
void AjouteLigne(std::vector<LigneRejet>& lignes, int ligne) {
    const std::string element = ligne >= 1 ? run::Element(ligne).Libelle : std::string();
    for (const auto& r : run::Rejets::Premiers(ligne))
        lignes.push_back({ligne, element, r.table, r.cle, ChampDeRaison(r.raison), r.raison});
}

// Inner quotes are doubled, so a"b becomes "a""b" and a semicolon or line break in a value stays
// inside its field.
std::string Cite(std::string_view v) {
    std::string r = "\"";
    for (char c : v) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

}  // namespace

std::vector<LigneRejet> ListeRejets() {
    std::vector<LigneRejet> lignes;
    for (int i = 1; i <= run::NbElements; ++i) AjouteLigne(lignes, i);
    // Row 0 goes last, after the catalogue rows, which sets the order of both the list and the
    // CSV.
    AjouteLigne(lignes, 0);
    return lignes;
}

long RejetsNonListes() {
    long n = 0;
    // Starts at 0 so that rejects outside the rows count too: 120 named with 100 kept adds 20.
    for (int i = 0; i <= run::NbElements; ++i)
        n += run::Rejets::Nombre(i) - static_cast<long>(run::Rejets::Premiers(i).size());
    return n;
}

std::string ChampDeRaison(std::string_view raison) {
    constexpr std::string_view Debut = "Le champ '";
    const auto debut = raison.find(Debut);
    if (debut == std::string_view::npos) return {};
    const auto nom = debut + Debut.size();
    const auto fin = raison.find('\'', nom);
    // An unclosed quote or an empty name ('') counts as no field named.
    if (fin == std::string_view::npos || fin == nom) return {};
    return std::string(raison.substr(nom, fin - nom));
}

std::string TexteCsv(const std::vector<LigneRejet>& lignes) {
    std::string t = "\xEF\xBB\xBF\"Ligne\";\"Élément\";\"Table\";\"Clé\";\"Champ\";\"Raison\"\r\n";
    for (const auto& l : lignes) {
        // Row 0 is written as an empty quoted field, not as "0".
        t += Cite(l.ligne > 0 ? std::to_string(l.ligne) : std::string()) + ';' + Cite(l.element) + ';' +
             Cite(l.table) + ';' + Cite(l.cle) + ';' + Cite(l.champ) + ';' + Cite(l.raison) + "\r\n";
    }
    return t;
}

}  // namespace convtol::appli

// The lexicon of the formula language; see mots_cles.h.
#include "formula/mots_cles.h"

namespace convtol::formule {

int PrioriteMot(std::string_view motsCles, std::string_view mot) {
    if (mot.empty()) return 0;
    std::string cherche;
    cherche.reserve(mot.size() + 2);
    cherche.append(" ").append(mot).append(" ");
    const auto p = motsCles.find(cherche);
    if (p == std::string_view::npos) return 0;
    // Character position: UTF-8 continuation bytes do not count.
    int position = 1;
    for (std::size_t k = 0; k < p; ++k)
        if ((static_cast<unsigned char>(motsCles[k]) & 0xC0) != 0x80) ++position;
    return position;
}

const Delimiteur* DelimiteurEn(std::string_view s, std::size_t i) {
    if (i >= s.size()) return nullptr;
    for (const auto& d : Delimiteurs)
        if (s.substr(i, d.texte.size()) == d.texte) return &d;
    return nullptr;
}

}  // namespace convtol::formule

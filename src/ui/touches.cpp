// Key names and button matching of ToucheFonction; see touches.h.
#include "ui/touches.h"

#include "platform/texte.h"

namespace convtol::ui {

// Turns a key code into the text that button captions are matched against, then picks the button.
// ChoisitBouton passes each candidate through ToucheCorrespond, which gets the key text from
// TexteToucheBouton. Nothing is kept between calls, so they may come in any order.
std::optional<NomTouche> NommeTouche(int code) {
    using namespace codes;
    if (code == Echap) return NomTouche{"ECHAP ESCAPE"};
    if (code == F1) return NomTouche{"", true, true};
    if (code >= F2 && code <= F12) {
        // The codes from F1 to F12 are consecutive, so 121 gives 121 - 112 + 1 = 10, hence "F10".
        NomTouche t{std::string("F").append(std::to_string(code - F1 + 1))};
        t.avale = code == F10;  // the window's menu is not entered
        return t;
    }
    if (code == Entree) return NomTouche{"ENTREE ENTRÉE"};
    if (code == PlusPave) return NomTouche{"+"};
    if (code == MoinsPave) return NomTouche{"-"};
    return std::nullopt;
}

std::string TexteToucheBouton(std::string_view legende) {
    auto p = legende.find(';');
    if (p == std::string_view::npos) return {};
    return texte::UCase(texte::Trim(legende.substr(p + 1)));
}

bool ToucheCorrespond(std::string_view legende, std::string_view nomTouche) {
    const std::string t = TexteToucheBouton(legende);
    // The empty test keeps captions without a key part from depending on how InStr treats an empty
    // search text.
    return !t.empty() && texte::InStr(nomTouche, t) != 0;
}

int ChoisitBouton(const std::vector<BoutonCandidat>& controles, std::string_view nomTouche) {
    for (std::size_t i = 0; i < controles.size(); ++i) {
        const auto& c = controles[i];
        if (!c.estBouton || texte::UCase(c.nom) != "BOUTON") continue;
        if (!ToucheCorrespond(c.legende, nomTouche)) continue;
        if (c.visible && c.actif) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace convtol::ui

// The keyboard convention of the windows' buttons (ToucheFonction): a button's caption carries,
// after a ";", the name of the key that presses it ("&Valider;F2", "&Quitter;Ech"). Plain code:
// the key names, the key text of a caption and the choice of the button; the Qt side gives the
// focus and clicks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::ui {

// Key codes as the windows' keyboard events number them.
namespace codes {
inline constexpr int Entree = 13, Echap = 27;
inline constexpr int F1 = 112, F2 = 113, F10 = 121, F12 = 123;
inline constexpr int PlusPave = 107, MoinsPave = 109;
}  // namespace codes

struct NomTouche {
    std::string nom;     // what a button's key text is looked for in; empty for F1
    bool avale = false;  // the key goes no further (F1, F10)
    bool aide = false;   // F1: the help hook instead of a button
};

// The name of a key code, nullopt for a key that no button can carry.
std::optional<NomTouche> NommeTouche(int code);

// What follows the first ";" of a caption, trimmed and upper-cased ("" without ";").
std::string TexteToucheBouton(std::string_view legende);
// The button answers the key when its key text is not empty and occurs in the key name:
// a key text "F1" thus also answers "F10", "F11" and "F12"; "ECH", "ESC" and "ECHAP" answer Escape.
bool ToucheCorrespond(std::string_view legende, std::string_view nomTouche);

struct BoutonCandidat {
    std::string nom;      // the control's name ("Bouton" for the main window's buttons)
    std::string legende;  // full caption, key part included
    bool estBouton = true;  // a button of the control library
    bool visible = true;
    bool actif = true;
};

// Index of the first control, in order, that is a button named "Bouton" (without regard to
// case), answers the key and is visible and enabled; -1 when none. Hidden or disabled matches
// are passed over.
int ChoisitBouton(const std::vector<BoutonCandidat>& controles, std::string_view nomTouche);

}  // namespace convtol::ui

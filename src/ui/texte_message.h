// The message mini-language of AfficheMessage, as plain data: the message text (icon code, beeps,
// "@" line breaks) and the button list ("&Oui;+-&Non"). The Qt box only lays out and
// shows what these functions produce; the console front end prints it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace convtol::ui {

// Icon chosen by the first character of a message text.
enum class Icone { Aucune, Erreur /* "!" */, Information /* "i" */, Question /* "?" */ };

struct TexteMessage {
    Icone icone = Icone::Aucune;
    int bips = 0;                     // one per "#" at the head (after the icon code)
    std::vector<std::string> lignes;  // the text cut at "@", CR LF, CR or LF; never empty
};

// Reads a message text. The icon code is the first character when it is "!", "i" or "?"
// (exactly; "I" is not a code). An empty text counts as the first code: red icon, one empty line.
TexteMessage AnalyseTexte(std::string_view texte);

struct BoutonMessage {
    std::string legende;  // caption as stored: "&" marks the access key, "," already shown as ";"
    std::string marques;  // " focus" for the "+" button, " esc" for the "-" button
    bool aide = false;    // the added "Aide" button
    // Access key: the upper-cased character after the first "&" ("" when none).
    std::string touche;
};

struct JeuBoutons {
    std::vector<BoutonMessage> boutons;  // in order, numbered from 1 by the caller
    int focus = -1;    // 0-based index of the button that takes the focus, -1: none
    int annuler = -1;  // 0-based index of the cancel button (Escape, close box), -1: none
};

// The default list: one "Ok" button carrying both marks.
inline constexpr const char* BoutonsParDefaut = "-+&Ok";

// Reads a button list ("" stands for "-+&Ok"); with aideContexte not 0, an "Aide" button
// follows the others. Outside the language: a second "+" or "-" adds no second mark (the first
// one keeps it); an empty item in the middle stays a button so that later numbers do not move;
// a final ";" adds no button.
JeuBoutons AnalyseBoutons(std::string_view liste, int aideContexte = 0);

// True when the button's mark text holds quoi ("focus", "esc"), without regard to case.
bool PorteMarque(const BoutonMessage& b, std::string_view quoi);

// The 0-based index of the first button whose caption holds "&" followed by the character c
// (compared upper-cased), -1 when none. c is one character in UTF-8.
int BoutonDeTouche(const JeuBoutons& jeu, std::string_view c);

// The caption shown on screen: each "&" marker taken off ("&&" shows one "&").
std::string LegendeVisible(std::string_view legende);

}  // namespace convtol::ui

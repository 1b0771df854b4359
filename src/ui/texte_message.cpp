// The message mini-language; see texte_message.h.
#include "ui/texte_message.h"

#include "platform/texte.h"

namespace convtol::ui {
namespace {

// One UTF-8 character starting at i (the lead byte and its continuation bytes).
std::string_view Caractere(std::string_view s, std::size_t i) {
    // The lead byte counts without a test; "é" (C3 A9) gives n = 2.
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return s.substr(i, n);
}

// The upper-cased character after the first "&": "&Valider;F2" gives "V". Empty when there is no
// "&" or nothing follows it.
std::string ToucheDe(std::string_view legende) {
    auto p = legende.find('&');
    if (p == std::string_view::npos || p + 1 >= legende.size()) return {};
    return texte::UCase(Caractere(legende, p + 1));
}

}  // namespace

// Reads the icon mark, then the beeps, then the lines, each step removing what it used: "!##Disque
// plein@Recommencer" gives Erreur, 2 beeps and two lines.
TexteMessage AnalyseTexte(std::string_view texte) {
    TexteMessage m;
    // The first character chooses the icon; an empty text behaves as if it began with "!".
    if (texte.empty()) {
        m.icone = Icone::Erreur;
    } else if (texte[0] == '!' || texte[0] == 'i' || texte[0] == '?') {
        m.icone = texte[0] == '!' ? Icone::Erreur : texte[0] == 'i' ? Icone::Information : Icone::Question;
        texte.remove_prefix(1);
    }
    // Beeps: the "#" at the head of what is left ("I#..." has none: the "I" comes first).
    while (!texte.empty() && texte[0] == '#') {
        ++m.bips;
        texte.remove_prefix(1);
    }
    std::string ligne;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char c = texte[i];
        if (c == '@' || c == '\n' || c == '\r') {
            m.lignes.push_back(std::move(ligne));
            ligne.clear();
            // "\r\n" counts as one break; without this skip it would add an empty line.
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            ligne += c;
        }
    }
    // Pushed even when empty, so there is at least one line, including for an empty text.
    m.lignes.push_back(std::move(ligne));
    return m;
}

// Buttons keep the order of the list, and focus and annuler are indexes into it: "+&Oui;-&Non"
// gives focus 0 and annuler 1.
JeuBoutons AnalyseBoutons(std::string_view liste, int aideContexte) {
    JeuBoutons jeu;
    std::string s(liste.empty() ? std::string_view(BoutonsParDefaut) : liste);
    // Every item ends with ";"; a list that already ends with one adds no empty button.
    if (s.back() != ';') s += ';';
    std::size_t debut = 0;
    while (debut < s.size()) {
        std::size_t fin = s.find(';', debut);
        // A view into s, so s must not change inside the loop; the final ";" guarantees that find
        // succeeds.
        std::string_view item(s.data() + debut, fin - debut);
        debut = fin + 1;
        BoutonMessage b;
        const int index = static_cast<int>(jeu.boutons.size());
        // Both marks may precede one caption. The first "+" and the first "-" of the list win;
        // later ones are removed without effect.
        while (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            if (item[0] == '+' && jeu.focus < 0) {
                b.marques += " focus";
                jeu.focus = index;
            } else if (item[0] == '-' && jeu.annuler < 0) {
                b.marques += " esc";
                jeu.annuler = index;
            }
            item.remove_prefix(1);
        }
        // ";" separates the items, so a caption writes it as ",": "&Valider,F2" becomes
        // "&Valider;F2".
        b.legende = texte::Remplace(item, ",", ";");
        b.touche = ToucheDe(b.legende);
        jeu.boutons.push_back(std::move(b));
    }
    // Added last, so the indexes already stored stay valid; it carries no key and no mark.
    if (aideContexte != 0) {
        BoutonMessage aide;
        aide.legende = "Aide";
        aide.aide = true;
        jeu.boutons.push_back(std::move(aide));
    }
    return jeu;
}

bool PorteMarque(const BoutonMessage& b, std::string_view quoi) {
    return texte::InStr(texte::UCase(b.marques), texte::UCase(quoi)) != 0;
}

int BoutonDeTouche(const JeuBoutons& jeu, std::string_view c) {
    // Without this the search would be for "&" alone and match the first caption that has one.
    if (c.empty()) return -1;
    std::string cherche = texte::UCase(c);
    // Looks for the mark and the character together: "o" becomes "&O" and finds "&Oui". The first
    // match in list order wins.
    cherche.insert(cherche.begin(), '&');
    for (std::size_t i = 0; i < jeu.boutons.size(); ++i)
        if (texte::InStr(texte::UCase(jeu.boutons[i].legende), cherche) != 0) return static_cast<int>(i);
    return -1;
}

// Drops each single "&" and turns "&&" into "&": "&Oui" gives "Oui", "A && B" gives "A & B".
std::string LegendeVisible(std::string_view legende) {
    std::string v;
    for (std::size_t i = 0; i < legende.size(); ++i) {
        if (legende[i] == '&') {
            if (i + 1 < legende.size() && legende[i + 1] == '&') v += '&', ++i;
            continue;
        }
        v += legende[i];
    }
    return v;
}

}  // namespace convtol::ui

// The evaluation of a métré and its two output texts; see metre.h.
#include "formula/metre.h"

#include <cmath>

#include "platform/arrondi.h"
#include "formula/instruction.h"
#include "formula/mots_cles.h"
#include "formula/textes_metre.h"
#include "platform/texte.h"
#include "platform/versions.h"

namespace convtol::formule {

namespace {

constexpr std::size_t NombreSections = 3;
constexpr std::string_view ImageAffichage = "#,0.000";
constexpr std::string_view Multiplie = "\xC3\x97";

double Arrondi3(double x) { return Arrondi(x, 3); }

bool Blanc(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A section as the formula text shows it: right-trimmed of spaces, then stripped of every final
// CR LF (trimming again after each).
std::string FinDeSection(std::string_view s) {
    std::string r = texte::RTrim(s);
    while (r.ends_with("\r\n")) {
        r.resize(r.size() - 2);
        r = texte::RTrim(r);
    }
    return r;
}

// The lines of a cleaned section (separated by CR); an empty section has one blank line.
std::vector<std::string_view> DecoupeLignes(std::string_view s) {
    std::vector<std::string_view> r;
    std::size_t debut = 0;
    while (true) {
        const auto cr = s.find('\r', debut);
        if (cr == std::string_view::npos) {
            r.push_back(s.substr(debut));
            return r;
        }
        r.push_back(s.substr(debut, cr - debut));
        debut = cr + 1;
    }
}

}  // namespace

std::string Affiche(double x) { return texte::FormateNombre(x, ImageAffichage); }

Metre::Metre(int versionVantorel) : version_(versionVantorel) {}

void Metre::InitMetre(bool viderLocales, bool viderGlobales, std::optional<std::string> motsCles) {
    if (viderLocales) variables_.VideLocales();
    if (viderGlobales) variables_.VideGlobales();
    motsCles_ = motsCles ? std::move(*motsCles) : std::string(MotsClesDefaut);
    // The delimiters are the fixed table of mots_cles.h.
    variables_.AffecteVariable("PI", ValeurMetre::Nombre(ValeurPi));
}

ValeurMetre Metre::EvalueLigne(std::string_view texte, int colonne, int& typeLigne, double precedent) {
    if (motsCles_.empty()) InitMetre(false, false);
    Contexte contexte{variables_, motsCles_, version_, precedent};
    return EvalueTexte(texte, colonne, typeLigne, contexte);
}

bool Metre::EvalueMetre(std::string_view texte, bool garde, bool relance, bool courant) {
    if (UnePasse(texte, garde, relance, courant)) return true;
    sortieFormule_.clear();
    sortieResultat_.clear();
    return false;
}

bool Metre::UnePasse(std::string_view texte, bool garde, bool relance, bool courant) {
    // 1. Start values of the totals.
    const bool zero = relance || courant;
    const double quantiteDepart = zero ? 0 : quantite_;
    const double prixDepart = zero ? 0 : prixVente_;

    // 2. Sections: each ends with a NUL (one is added after the last when missing).
    std::array<std::string, NombreSections> sections;
    {
        std::size_t n = 0, debut = 0;
        while (debut < texte.size()) {
            if (n == NombreSections) return false;  // a fourth section
            const auto nul = texte.find('\0', debut);
            const auto fin = nul == std::string_view::npos ? texte.size() : nul;
            sections[n++] = std::string(texte.substr(debut, fin - debut));
            debut = fin + 1;
        }
    }

    // 3. Variables, keyword list, totals, line tables.
    if (garde)
        variables_.MontreToutesLocales();
    else
        variables_.AbandonneLocales();
    if (motsCles_.empty()) InitMetre(false, false);
    variables_.AffecteVariable(NomQuantite, ValeurMetre::Nombre(quantiteDepart));
    variables_.AffecteVariable(NomPrixVente, ValeurMetre::Nombre(prixDepart));
    for (auto& l : lignes_) l.clear();

    // 4. The lines of each section.
    std::array<std::string, NombreSections> nettoyes;
    for (std::size_t i = 0; i < NombreSections; ++i) {
        if (version_ < versions::VantorelTravaux) sections[i] = RecritAvant14000(sections[i]);
        nettoyes[i] = NettoieTexte(sections[i]);
        if (!EvalueSection(static_cast<int>(i), nettoyes[i])) return false;
    }

    // 5, 6. The totals.
    quantite_ = TotalQuantite();
    prixVente_ = TotalPrixVente();
    if (!std::isfinite(quantite_) || !std::isfinite(prixVente_)) return false;
    variables_.AffecteVariable(NomQuantite, ValeurMetre::Nombre(quantite_));
    variables_.AffecteVariable(NomPrixVente, ValeurMetre::Nombre(prixVente_));

    // 7. The closing section, as a whole: only the variables it sets are kept.
    if (!nettoyes[2].empty()) {
        int type = -1;
        EvalueLigne(nettoyes[2], 2, type, 0);
    }

    // 8. The outputs.
    std::string formule;
    for (const auto& s : sections) formule.append(FinDeSection(s)).push_back('\0');
    if (formule == std::string_view("\0\0\0", 3)) {
        sortieFormule_.clear();
        sortieResultat_.clear();
        return true;
    }
    sortieFormule_ = std::move(formule);
    sortieResultat_ = Resultat();

    // 9. The second pass, from the totals of the first.
    if (relance) {
        const std::string texte2 = sortieFormule_;
        return UnePasse(texte2, garde, false, false);
    }
    return true;
}

bool Metre::EvalueSection(int i, std::string_view nettoye) {
    const auto textes = DecoupeLignes(nettoye);
    if (textes.size() > LignesParSection) return false;
    auto& lignes = lignes_[static_cast<std::size_t>(i)];
    lignes.assign(textes.size(), LigneMetre{});
    for (std::size_t n = 0; n < textes.size(); ++n) {
        const std::string_view texte = textes[n];
        LigneMetre& l = lignes[n];
        if (Blanc(texte)) continue;
        if (texte.ends_with('=')) {
            SousTotal(lignes, n, texte);
        } else {
            double precedent = 0;
            if (version_ >= versions::VantorelTravaux && (texte.starts_with('+') || texte.starts_with('-') ||
                                      texte.starts_with(Multiplie) || texte.starts_with('/')))
                precedent = Precedent(lignes, n);
            int type = -1;
            l.valeur = EvalueLigne(texte, i, type, precedent);
            if (type != -1) l.type = type;
        }
        if (l.valeur.EstErreur()) {
            l.affichage = "Erreur";
            l.type = LigneErreur;
        } else if (l.valeur.EstTexte()) {
            l.affichage = l.valeur.texte();
        } else {
            l.affichage = Affiche(l.valeur.nombre());
        }
    }
    return true;
}

// The value carried into line n: that of the nearest line above, not in error, whose value is a
// number that rounds to something other than 0; that line is then marked as carried.
double Metre::Precedent(std::vector<LigneMetre>& lignes, std::size_t n) {
    for (std::size_t k = n; k-- > 0;) {
        LigneMetre& l = lignes[k];
        if (l.type == LigneErreur || !l.valeur.EstNumerique()) continue;
        const double v = Arrondi3(l.valeur.nombre());
        if (v == 0) continue;
        l.type = l.type == LigneSousTotal ? LigneSousTotalReporte : LigneAffectation;
        return v;
    }
    return 0;
}

// A subtotal: the lines above, up to the previous subtotal; a line of type 5 is added and ends it.
void Metre::SousTotal(std::vector<LigneMetre>& lignes, std::size_t n, std::string_view ligne) {
    double somme = 0;
    for (std::size_t k = n; k-- > 0;) {
        LigneMetre& l = lignes[k];
        if (l.type == LigneSousTotal || l.type == LigneSousTotalReporte) break;
        if (l.type == LigneErreur || l.type == LigneAffectation || !l.valeur.EstNumerique()) continue;
        somme += Arrondi3(l.valeur.nombre());
        if (l.type == LigneTotal) break;
        l.type = LigneDansSousTotal;
    }
    if (texte::RTrim(ligne.substr(0, ligne.size() - 1)).ends_with('-')) somme = -somme;
    LigneMetre& st = lignes[n];
    st.type = LigneSousTotal;
    // Many huge lines may add up beyond the numbers: that subtotal is in error.
    st.valeur = std::isfinite(somme) ? ValeurMetre::Nombre(somme) : ValeurMetre::Erreur(ErrDepassement);
}

double Metre::TotalQuantite() const {
    double t = 0, r = 0;
    for (const auto& l : lignes_[0]) {
        if (!l.valeur.EstNumerique()) continue;
        const double v = Arrondi3(l.valeur.nombre());
        switch (l.type) {
            case LigneSimple: t += v; break;
            case LigneSousTotal: t = t - r + v, r = 0; break;
            case LigneSousTotalReporte: t -= r, r = 0; break;
            case LigneTotal: t = v, r = t; break;
            default: break;  // in a subtotal, carried, in error: counted elsewhere or not at all
        }
    }
    return t;
}

double Metre::TotalPrixVente() const {
    double p = 0, r = 0;
    for (const auto& l : lignes_[1]) {
        if (!l.valeur.EstNumerique()) continue;
        const double v = Arrondi3(l.valeur.nombre());
        switch (l.type) {
            case LigneSimple: p += v; break;
            case LigneSousTotal:
            case LigneSousTotalReporte:
                p = r >= 0 ? p - r : p + r;
                p += v, r = 0;
                break;
            case LigneTotal: p = v, r = p; break;
            default: break;
        }
    }
    return p;
}

// One row per line of section 0: three cells separated by TAB, rows by CR LF.
std::string Metre::Resultat() const {
    static const LigneMetre Vide{};
    auto ligne = [this](std::size_t c, std::size_t r) -> const LigneMetre& {
        return r < lignes_[c].size() ? lignes_[c][r] : Vide;
    };
    std::string s;
    for (std::size_t r = 0; r < lignes_[0].size(); ++r) {
        if (r > 0) s += "\r\n";
        const int type0 = ligne(0, r).type;
        const bool sousTotal = type0 == LigneSousTotal || type0 == LigneSousTotalReporte;
        for (std::size_t c = 0; c < NombreSections; ++c) {
            if (c > 0) s += '\t';
            const LigneMetre& l = ligne(c, r);
            if (l.type == LigneErreur) {
                s += "Erreur";
            } else if (c == 0) {
                if (type0 == LigneSimple || type0 == LigneDansSousTotal || type0 == LigneAffectation) s += l.affichage;
            } else if (sousTotal || l.type == LigneTotal) {
                // Positive amounts in the first of the two cells, negative ones in the second.
                const double v = NombreAffiche(l.affichage);
                if ((c == 1) == (v >= 0)) s += sousTotal ? Affiche(std::fabs(v)) : l.affichage;
            }
        }
    }
    return s;
}

}  // namespace convtol::formule

// Fuzz target of the métré formula language: arbitrary bytes as a métré text, through ConvertitMetre
// for a destination before and from version 14000, and through the interpreter's own entries with
// the other options (no kept locals, one pass, one line at a time). The first byte chooses the
// workstation's separators; nothing may crash, leak, or break the shape of the outputs. Every
// number shown must be the "#,0.000" display of its value (digits grouped by three from the
// right, three decimals), every line in error must show "Erreur", and a result text made of
// numbers only must hold nothing else in its three cells a row.
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/convertit_metre.h"
#include "formula/metre.h"
#include "platform/poste.h"

namespace {

void Verifie(bool condition) {
    if (!condition) std::abort();
}

// The formula text is "" or ends with three NUL-terminated sections.
void VerifieFormule(const std::string& f) {
    if (f.empty()) return;
    std::size_t nuls = 0;
    for (char c : f) nuls += c == '\0';
    Verifie(f.back() == '\0' && nuls >= 3);
}

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// Reads a "#,0.000" display with the workstation's separators into its number; false when the text
// does not have that shape (misplaced group, leading zero, "-0,000", not three decimals, …).
bool LitAffichage(std::string_view s, const convtol::poste::Formats& f, double& x) {
    std::string plain;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') plain += s[i++];
    std::size_t groupe = 0, groupes = 0;
    const std::size_t debut = i;
    for (;;) {
        if (i < s.size() && Chiffre(s[i])) {
            plain += s[i++];
            ++groupe;
        } else if (!f.separateurMilliers.empty() && s.substr(i).starts_with(f.separateurMilliers) &&
                   i + f.separateurMilliers.size() < s.size() && Chiffre(s[i + f.separateurMilliers.size()])) {
            if (groupe == 0 || groupe > 3 || (groupes > 0 && groupe != 3)) return false;
            ++groupes;
            groupe = 0;
            i += f.separateurMilliers.size();
        } else {
            break;
        }
    }
    if (groupe == 0 || (groupes > 0 && groupe != 3)) return false;
    if (groupes == 0 && !f.separateurMilliers.empty() && groupe > 3) return false;
    if (s[debut] == '0' && (groupes > 0 || groupe > 1)) return false;
    if (!s.substr(i).starts_with(f.separateurDecimal)) return false;
    i += f.separateurDecimal.size();
    plain += '.';
    if (s.size() != i + 3 || !Chiffre(s[i]) || !Chiffre(s[i + 1]) || !Chiffre(s[i + 2])) return false;
    plain.append(s.substr(i));
    x = std::strtod(plain.c_str(), nullptr);
    if (plain[0] == '-' && x == 0) return false;
    return true;
}

// A number's display: its shape, and its value within the display's rounding (three decimals,
// fifteen significant digits).
void VerifieAffichage(std::string_view s, double v, const convtol::poste::Formats& f) {
    double x = 0;
    const bool juste =
        std::isfinite(v) && LitAffichage(s, f, x) && std::fabs(x - v) <= 0.0005000001 + std::fabs(v) * 1e-14;
    if (!juste) std::fprintf(stderr, "display \"%.*s\" of %.17g\n", static_cast<int>(s.size()), s.data(), v);
    Verifie(juste);
}

// What each line of the three sections shows.
void VerifieLignes(const convtol::formule::Metre& m, const convtol::poste::Formats& f, bool& texte) {
    for (int c = 0; c < 3; ++c)
        for (const auto& l : m.Lignes(c)) {
            if (l.valeur.EstErreur()) Verifie(l.affichage == "Erreur");
            else if (l.valeur.EstTexte()) texte = true;
            else if (l.affichage.empty()) Verifie(l.valeur.nombre() == 0);  // a blank line
            else VerifieAffichage(l.affichage, l.valeur.nombre(), f);
        }
}

// A result text without text values: one row per quantity line, three cells each, every cell
// empty, "Erreur" or a number's display; the empty text when every quantity line is blank.
void VerifieResultat(const std::string& r, const std::vector<convtol::formule::LigneMetre>& quantites,
                     const convtol::poste::Formats& f) {
    const std::size_t lignes = quantites.size();
    if (r.empty()) {
        for (const auto& l : quantites) Verifie(l.affichage.empty());
        return;
    }
    std::size_t rangees = 0, debut = 0;
    for (;;) {
        const std::size_t fin = r.find("\r\n", debut);
        const std::string_view rangee = std::string_view(r).substr(debut, fin == std::string::npos ? fin : fin - debut);
        ++rangees;
        std::size_t cellules = 0, d = 0;
        for (;;) {
            const std::size_t t = rangee.find('\t', d);
            const std::string_view cellule = rangee.substr(d, t == std::string_view::npos ? t : t - d);
            ++cellules;
            double x = 0;
            Verifie(cellule.empty() || cellule == "Erreur" || LitAffichage(cellule, f, x));
            if (t == std::string_view::npos) break;
            d = t + 1;
        }
        Verifie(cellules == 3);
        if (fin == std::string::npos) break;
        debut = fin + 2;
    }
    Verifie(rangees == lignes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace convtol;
    if (size == 0) return 0;
    const std::uint8_t choix = data[0];
    const std::string_view texte(reinterpret_cast<const char*>(data + 1), size - 1);

    poste::Formats f;
    f.separateurDecimal = (choix & 1) ? "." : ",";
    f.separateurMilliers = (choix & 2) ? "" : ((choix & 1) ? "," : " ");
    poste::Definit(f);

    for (int version : {13000, 14000}) {
        std::string formule = "x", resultat = "y";
        const bool evalue = data::ConvertitMetre(texte, formule, resultat, version);
        if (texte.find_first_not_of(' ') == std::string_view::npos) {
            Verifie(evalue && formule == "x" && resultat == "y");  // blank: left as they were
        } else if (evalue) {
            VerifieFormule(formule);
        } else {
            Verifie(formule.empty() && resultat.empty());
        }
    }

    formule::Metre m((choix & 4) ? 13999 : 14000);
    m.InitMetre(true, true);
    const bool fini = m.EvalueMetre(texte, (choix & 8) != 0, (choix & 16) != 0, (choix & 32) != 0);
    VerifieFormule(m.SortieFormule());
    bool texteVu = false;
    VerifieLignes(m, f, texteVu);
    if (!fini) Verifie(m.SortieResultat().empty());
    else if (!texteVu) VerifieResultat(m.SortieResultat(), m.Lignes(0), f);
    int type = 0;
    const formule::ValeurMetre v = m.EvalueLigne(texte, choix % 3, type, (choix & 64) ? 5.5 : 0);
    Verifie(type == -1 || type == 4 || type == 5);
    (void)v;
    return 0;
}

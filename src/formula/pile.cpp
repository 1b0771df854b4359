// The token stack of a statement and its reduction by priority; see pile.h.
#include "formula/pile.h"

#include <charconv>
#include <cmath>

#include "platform/texte.h"

namespace convtol::formule {

namespace {

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// A number token with a ".": its leading number with "." as decimal point (an exponent "E" or
// "D" may follow); what comes after is ignored, as the platform's Val does.
double NombreDecimal(std::string_view t) {
    std::string n;
    std::size_t i = 0;
    while (i < t.size() && Chiffre(t[i])) n += t[i++];
    if (i < t.size() && t[i] == '.') {
        n += t[i++];
        while (i < t.size() && Chiffre(t[i])) n += t[i++];
    }
    const std::size_t mantisse = n.size();
    if (i + 1 < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd') && Chiffre(t[i + 1])) {
        n += 'e';
        for (++i; i < t.size() && Chiffre(t[i]); ++i) n += t[i];
    }
    double x = 0;
    auto [fin, ec] = std::from_chars(n.data(), n.data() + n.size(), x);
    (void)fin;
    if (ec == std::errc::result_out_of_range) {
        // Out of range: too small reads as 0 (no digit but zeros before the point), too large is an
        // overflow.
        const auto premier = n.find_first_not_of("0.");
        const auto point = n.find('.');
        if (premier != std::string::npos && premier < mantisse && point < premier) return 0;
        throw ErreurLigne(ErrDepassement);
    }
    if (ec != std::errc()) throw ErreurLigne(ErrType);
    return Fini(x);
}

// A number token without ".": a 32-bit integer, or no number at all.
double NombreEntier(std::string_view t) {
    for (char c : t)
        if (!Chiffre(c)) throw ErreurLigne(ErrType);
    std::int64_t n = 0;
    for (char c : t) {
        n = n * 10 + (c - '0');
        if (n > 2147483647) throw ErreurLigne(ErrDepassement);
    }
    return static_cast<double>(n);
}

}  // namespace

void Pile::Empile(std::string texte, long long priorite) {
    if (entrees_.size() >= TaillePile) throw ErreurLigne(ErrTableau);
    entrees_.push_back({std::move(texte), {}, false, priorite});
}

ValeurMetre Pile::Operande(std::size_t p) {
    if (!EstOperande(p)) throw ErreurLigne(ErrOperandeManquante);
    const Entree& e = En(p);
    if (e.calcule) return e.valeur;
    const std::string& t = e.texte;
    if (Chiffre(t[0]))
        return ValeurMetre::Nombre(t.find('.') != std::string::npos ? NombreDecimal(t) : NombreEntier(t));
    if (t[0] == '"') return ValeurMetre::Texte(t.substr(1));
    ValeurMetre v;
    if (!contexte_.variables.LitVariable(t, v)) {
        v = ValeurMetre::Nombre(0);
        contexte_.variables.AffecteVariable(t, v);
    }
    return v;
}

std::string Pile::Nom(std::size_t p) const {
    const Entree& e = En(p);
    if (!e.calcule) return e.texte;
    if (e.valeur.EstTexte()) return "\"" + e.valeur.texte();
    return EnTexte(e.valeur);
}

void Pile::Remplace(std::size_t debut, std::size_t fin, ValeurMetre v) {
    Entree& e = entrees_[debut - 1];
    e.texte.clear();
    e.valeur = std::move(v);
    e.calcule = true;
    e.priorite = 0;
    if (fin > debut) Retire(debut + 1, fin);
}

void Pile::Retire(std::size_t debut, std::size_t fin) {
    entrees_.erase(entrees_.begin() + static_cast<std::ptrdiff_t>(debut - 1),
                   entrees_.begin() + static_cast<std::ptrdiff_t>(fin));
}

bool Pile::Reduit() {
    while (!termine) {
        std::size_t l = 0;
        long long haute = 0;
        for (std::size_t p = 1; p <= Taille(); ++p)
            if (En(p).priorite > haute) haute = En(p).priorite, l = p;
        if (l == 0) break;
        AppliqueOperateur(*this, l);
    }
    return termine;
}

}  // namespace convtol::formule

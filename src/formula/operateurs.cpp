// The operators of the formula language, one function each, and the table that joins them to
// their keywords. Each reads its operands from the stack at the positions of its row and leaves
// its result (priority 0) in place of itself and its operands.
#include <cmath>
#include <string_view>

#include "platform/arrondi.h"
#include "formula/comme.h"
#include "formula/pile.h"
#include "formula/textes_metre.h"
#include "platform/texte.h"
#include "platform/versions.h"

namespace convtol::formule {

namespace {

constexpr double Pi = 3.1415926535;

bool Depuis14000(Pile& p) { return p.contexte().version >= versions::VantorelTravaux; }
double Nombre(Pile& p, std::size_t k) { return EnNombre(p.Operande(k)); }
std::string Texte(Pile& p, std::size_t k) { return EnTexte(p.Operande(k)); }

// Binary operators: l-1 and l+1 replaced by the result.
template <typename F>
void Binaire(Pile& p, std::size_t l, F f) {
    const ValeurMetre a = p.Operande(l - 1);
    const ValeurMetre b = p.Operande(l + 1);
    p.Remplace(l - 1, l + 1, f(a, b));
}
template <typename F>
void Arithmetique(Pile& p, std::size_t l, F f) {
    Binaire(p, l, [&](const ValeurMetre& a, const ValeurMetre& b) {
        return ValeurMetre::Nombre(Fini(f(EnNombre(a), EnNombre(b))));
    });
}
// "+", "×", "/" as the first token of a statement: from version 14000 they apply to the value
// carried from the line above; before, the left operand is missing.
template <typename F>
void SurPrecedent(Pile& p, F f) {
    if (!Depuis14000(p)) throw ErreurLigne(ErrOperandeManquante);
    const double b = Nombre(p, 2);
    p.Remplace(1, 2, ValeurMetre::Nombre(Fini(f(p.contexte().precedent, b))));
}

double Quotient(Pile& p, double a, double b) {
    if (b == 0) {
        if (Depuis14000(p)) return 0;
        throw ErreurLigne(ErrDivisionZero);
    }
    return a / b;
}

void Plus(Pile& p, std::size_t l) {
    auto somme = [](double a, double b) { return a + b; };
    if (l == 1) return SurPrecedent(p, somme);
    Arithmetique(p, l, somme);
}

void Moins(Pile& p, std::size_t l) {
    if (l > 1 && p.EstOperande(l - 1)) return Arithmetique(p, l, [](double a, double b) { return a - b; });
    // Sign: the first token takes the carried value (version 14000 or later), otherwise 0.
    const double depart = (l == 1 && Depuis14000(p)) ? p.contexte().precedent : 0;
    const double b = Nombre(p, l + 1);
    p.Remplace(l, l + 1, ValeurMetre::Nombre(Fini(depart - b)));
}

void Fois(Pile& p, std::size_t l) {
    auto produit = [](double a, double b) { return a * b; };
    if (l == 1) return SurPrecedent(p, produit);
    Arithmetique(p, l, produit);
}

void Divise(Pile& p, std::size_t l) {
    auto quotient = [&p](double a, double b) { return Quotient(p, a, b); };
    if (l == 1) return SurPrecedent(p, quotient);
    Arithmetique(p, l, quotient);
}

void Pourcent(Pile& p, std::size_t l) {
    const double a = Nombre(p, l - 1);
    p.Remplace(l - 1, l, ValeurMetre::Nombre(a / 100));
}

void Puissance(Pile& p, std::size_t l) {
    Arithmetique(p, l, [](double a, double b) { return std::pow(a, b); });
}

void Concatene(Pile& p, std::size_t l) {
    Binaire(p, l, [](const ValeurMetre& a, const ValeurMetre& b) { return ValeurMetre::Texte(EnTexte(a) + EnTexte(b)); });
}

template <typename F>
void Comparaison(Pile& p, std::size_t l, F f) {
    Binaire(p, l, [&](const ValeurMetre& a, const ValeurMetre& b) { return ValeurMetre::Logique(f(Compare(a, b))); });
}
void Egal(Pile& p, std::size_t l) { Comparaison(p, l, [](int c) { return c == 0; }); }
void Different(Pile& p, std::size_t l) { Comparaison(p, l, [](int c) { return c != 0; }); }
void Inferieur(Pile& p, std::size_t l) { Comparaison(p, l, [](int c) { return c < 0; }); }
void Superieur(Pile& p, std::size_t l) { Comparaison(p, l, [](int c) { return c > 0; }); }
void InferieurEgal(Pile& p, std::size_t l) { Comparaison(p, l, [](int c) { return c <= 0; }); }
void SuperieurEgal(Pile& p, std::size_t l) { Comparaison(p, l, [](int c) { return c >= 0; }); }

void Et(Pile& p, std::size_t l) {
    Binaire(p, l, [](const ValeurMetre& a, const ValeurMetre& b) { return ValeurMetre::Nombre(EnEntier(a) & EnEntier(b)); });
}
void Ou(Pile& p, std::size_t l) {
    Binaire(p, l, [](const ValeurMetre& a, const ValeurMetre& b) { return ValeurMetre::Nombre(EnEntier(a) | EnEntier(b)); });
}

void Affecte(Pile& p, std::size_t l) {
    if (p.Taille() > l + 1) throw ErreurLigne(ErrAffectation);
    if (!p.EstOperande(l - 1)) throw ErreurLigne(ErrOperandeManquante);
    const ValeurMetre v = p.Operande(l + 1);
    const std::string nom = p.Nom(l - 1);
    p.contexte().variables.AffecteVariable(nom, v);
    p.affectation = true;
    p.nomAffecte = nom;
    p.Retire(l - 1, l);  // the right-hand token stays as the statement's value
}

void Ressemble(Pile& p, std::size_t l) {
    Binaire(p, l, [](const ValeurMetre& a, const ValeurMetre& b) { return ValeurMetre::Logique(Comme(EnTexte(a), EnTexte(b))); });
}

// A count or a start position of the text functions: a whole number, not negative.
std::size_t Compte(Pile& p, std::size_t k) {
    const std::int32_t n = EnEntier(p.Operande(k));
    if (n < 0) throw ErreurLigne(ErrArgument);
    return static_cast<std::size_t>(n);
}

void Gauche(Pile& p, std::size_t l) {
    const std::string s = Texte(p, l + 1);
    const std::size_t n = Compte(p, l + 2);
    p.Remplace(l, l + 2, ValeurMetre::Texte(texte::Left(s, n)));
}

void Droite(Pile& p, std::size_t l) {
    const std::string s = Texte(p, l + 1);
    const std::size_t n = Compte(p, l + 2);
    p.Remplace(l, l + 2, ValeurMetre::Texte(texte::Right(s, n)));
}

void Milieu(Pile& p, std::size_t l) {
    const std::string s = Texte(p, l + 1);
    const std::size_t debut = Compte(p, l + 2);
    const std::size_t n = Compte(p, l + 3);
    if (debut < 1) throw ErreurLigne(ErrArgument);
    p.Remplace(l, l + 3, ValeurMetre::Texte(texte::Mid(s, debut, n)));
}

void Longueur(Pile& p, std::size_t l) {
    const std::string s = Texte(p, l + 1);
    p.Remplace(l, l + 1, ValeurMetre::Nombre(static_cast<double>(texte::Len(s))));
}

void Majus(Pile& p, std::size_t l) {
    const std::string s = Texte(p, l + 1);
    p.Remplace(l, l + 1, ValeurMetre::Texte(texte::UCase(s)));
}

void Car(Pile& p, std::size_t l) {
    const std::int32_t code = EnEntier(p.Operande(l + 1));
    if (code < 0 || code > 255) throw ErreurLigne(ErrCodeCaractere);
    p.Remplace(l, l + 1, ValeurMetre::Texte(texte::Chr(code)));
}

void Format(Pile& p, std::size_t l) {
    const ValeurMetre v = p.Operande(l + 1);
    const std::string image = Texte(p, l + 2);
    double x = 0;
    std::string r;
    if (v.EstNumerique())
        r = texte::FormateNombre(v.nombre(), image);
    else if (TexteEnNombre(v.texte(), x))
        r = texte::FormateNombre(x, image);
    else
        r = v.texte();  // a text that is not a number is shown as it is
    p.Remplace(l, l + 2, ValeurMetre::Texte(std::move(r)));
}

void Arrondit(Pile& p, std::size_t l) {
    const double x = Nombre(p, l + 1);
    const std::int32_t n = EnEntier(p.Operande(l + 2));
    p.Remplace(l, l + 2, ValeurMetre::Nombre(Fini(Arrondi(x, n))));
}

template <double (*F)(double)>
void Trigonometrie(Pile& p, std::size_t l) {
    const double angle = Nombre(p, l + 1);
    p.Remplace(l, l + 1, ValeurMetre::Nombre(Fini(F(angle * Pi / 180))));
}
double Sinus(double x) { return std::sin(x); }
double Cosinus(double x) { return std::cos(x); }
double Tangente(double x) { return std::tan(x); }

void Racine(Pile& p, std::size_t l) {
    const double x = Nombre(p, l + 1);
    if (x < 0) throw ErreurLigne(ErrArgument);
    p.Remplace(l, l + 1, ValeurMetre::Nombre(std::sqrt(x)));
}

void Voir(Pile& p, std::size_t l) {
    (void)p.Operande(l + 1);  // reading it creates an unknown name
    p.Retire(l, l + 1);
}

void Global(Pile& p, std::size_t l) {
    for (std::size_t k = l + 1; k <= p.Taille(); ++k)
        if (p.EstOperande(k)) p.contexte().variables.DeclareGlobale(p.Nom(k));
    p.termine = true;
}

struct Operateur {
    std::string_view mot;  // as in the keyword list
    void (*applique)(Pile&, std::size_t);
};

// Operand positions relative to the operator's position l, as each function reads them:
//   + - × / ^ & = < > <= >= <> ET OU COMME   l-1 and l+1 (+ - × / first: l+1 and the carried value)
//   %                                        l-1
//   :=                                       the name at l-1, the value at l+1 (alone)
//   GAUCHE DROITE ARRONDI FORMAT             l+1, l+2
//   MILIEU                                   l+1, l+2, l+3
//   LNG MAJUS CAR SIN COS TAN RAC VOIR       l+1
//   GLOBAL                                   every token after it
constexpr Operateur Operateurs[] = {
    {"GLOBAL", Global},   {"VOIR", Voir},     {"COMME", Ressemble},   {"GAUCHE", Gauche},
    {"DROITE", Droite},   {"MILIEU", Milieu}, {"MAJUS", Majus},       {"CAR", Car},
    {"LNG", Longueur},    {":=", Affecte},    {"OU", Ou},             {"ET", Et},
    {">", Superieur},     {"<", Inferieur},   {">=", SuperieurEgal},  {"<=", InferieurEgal},
    {"<>", Different},    {"=", Egal},        {"&", Concatene},       {"+", Plus},
    {"-", Moins},         {"\xC3\x97", Fois}, {"/", Divise},          {"%", Pourcent},
    {"^", Puissance},     {"ARRONDI", Arrondit}, {"SIN", Trigonometrie<Sinus>},
    {"COS", Trigonometrie<Cosinus>}, {"TAN", Trigonometrie<Tangente>}, {"RAC", Racine},
    {"FORMAT", Format},
};

}  // namespace

void AppliqueOperateur(Pile& pile, std::size_t l) {
    const std::string mot = Majuscules(pile.En(l).texte);
    for (const auto& o : Operateurs)
        if (o.mot == mot) return o.applique(pile, l);
    // A word of a keyword list given to InitMetre that no operator implements.
    throw ErreurLigne(ErrArgument);
}

}  // namespace convtol::formule

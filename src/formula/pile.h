// The token stack of one statement (internal to the interpreter): entries 1 to 500, each a token
// as read or a computed value, with its priority (0 for operands). The operators of
// operateurs.cpp read their operands and leave their result through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formula/valeur_metre.h"
#include "formula/variables.h"

namespace convtol::formule {

// What a statement needs from the evaluation around it.
struct Contexte {
    Variables& variables;
    std::string_view motsCles;
    int version = 14000;    // the destination's VersionVantorel
    double precedent = 0;   // the value carried from the line above (version 14000 or later)
};

inline constexpr std::size_t TaillePile = 500;

class Pile {
public:
    struct Entree {
        std::string texte;      // the token as read ("" for a computed value)
        ValeurMetre valeur;     // a computed value
        bool calcule = false;
        long long priorite = 0; // 0: an operand
    };

    explicit Pile(Contexte& contexte) : contexte_(contexte) { entrees_.reserve(16); }

    Contexte& contexte() { return contexte_; }
    std::size_t Taille() const { return entrees_.size(); }
    bool Vide() const { return entrees_.empty(); }

    // Pushes a token; ErrTableau for a 501st entry.
    void Empile(std::string texte, long long priorite);
    // Entry p (1-based); requires 1 <= p <= Taille().
    const Entree& En(std::size_t p) const { return entrees_[p - 1]; }
    // Whether p is a position of the stack holding an operand.
    bool EstOperande(std::size_t p) const { return p >= 1 && p <= Taille() && En(p).priorite == 0; }
    // The value of the operand at p: ErrOperandeManquante when there is none there; a computed value
    // as it is; a number token read as a number; a token opened by a double quote the text after
    // it; any other token the value of that variable (an unknown name gives 0 and is created).
    ValeurMetre Operande(std::size_t p);
    // The name that entry p stands for: the token as read; for a computed text, the text behind a
    // double quote; for another computed value, its plain text.
    std::string Nom(std::size_t p) const;
    // Entries debut to fin (1-based, inclusive) replaced by one computed value at debut.
    void Remplace(std::size_t debut, std::size_t fin, ValeurMetre v);
    // Entries debut to fin removed.
    void Retire(std::size_t debut, std::size_t fin);
    // Removes the last entry (the condition taken off at ALORS).
    void RetireDernier() { entrees_.pop_back(); }

    // Reduces by priority: repeatedly applies the leftmost operator of highest priority, until none
    // is above 0. Returns true when GLOBAL ended the statement.
    bool Reduit();

    // The assignments made by this statement (":="): the last name assigned.
    bool affectation = false;
    std::string nomAffecte;
    bool termine = false;  // GLOBAL was applied: the statement ends

private:
    Contexte& contexte_;
    std::vector<Entree> entrees_;
};

// Applies the operator at position l of the stack (operateurs.cpp).
void AppliqueOperateur(Pile& pile, std::size_t l);

}  // namespace convtol::formule

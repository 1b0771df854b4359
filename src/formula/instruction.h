// The evaluation of a text of the formula language (one line of a section, or a whole closing
// section): lines, statements, tokens, conditions, and the value left by the last statement.
// Internal to the interpreter; Metre::EvalueLigne is the public entry.
#pragma once

#include <string>
#include <string_view>

#include "formula/pile.h"
#include "formula/valeur_metre.h"

namespace convtol::formule {

// What a statement leaves: its value, and whether it assigned a variable (the last name assigned).
struct FinInstruction {
    ValeurMetre valeur;
    bool affectation = false;
    std::string nomAffecte;
};

// Evaluates one statement (a piece of a line between ":"), right-trimmed and not empty. Throws
// ErreurLigne on an evaluation error.
FinInstruction EvalueInstruction(std::string_view instruction, Contexte& contexte);

// Evaluates a text line by line (lines end at CR), each line trimmed and cut into statements at the
// ":" that have an even number of double quotes before them. Returns the value of the last
// statement ("" when there is none), or an error value; typeLigne is -1, or, when the last statement
// assigned a variable, 5 for "[Quantité]" in colonne 0 or "[Prix Vente]" in colonne 1, else 4.
ValeurMetre EvalueTexte(std::string_view texte, int colonne, int& typeLigne, Contexte& contexte);

}  // namespace convtol::formule

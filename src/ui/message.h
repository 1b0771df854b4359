// AfficheMessage and the current error with its report (RapportErreur): what every routine of the
// core calls to ask, warn or report. They go through the operator interface (operateur.h).
#pragma once

#include <exception>
#include <string>

namespace convtol::ui {

// Shows texte (message mini-language) under titre (the application's title when empty) with the
// button list boutons ("-+&Ok" when empty). Returns the 1-based button number pressed,
// 0 for the empty result (no box shown).
int AfficheMessage(const std::string& texte, const std::string& titre = {}, const std::string& boutons = {},
                   int aideContexte = 0);

// Messages with the red icon (errors and warnings) passed to AfficheMessage since the program
// started, shown or not: the run compares it around each item to tell which rows reported one.
long NbAlertes();

// The current error, as the platform keeps it between a failure and its report.
struct ErreurCourante {
    int numero = 0;
    std::string description;
    void Definit(int n, std::string d) { numero = n; description = std::move(d); }
    // From a caught exception: an engine error keeps its number; anything else gets the
    // platform's general number 5 ("Argument ou appel de procédure incorrect") and its text.
    void Depuis(const std::exception& e);
    void Efface() { numero = 0; description.clear(); }
};
ErreurCourante& Err();

// Shows "!#Erreur " + number + CR LF + description under the tag, then clears the current error.
void RapportErreur(const std::string& tag);
// Same, for the error just caught.
void RapportErreur(const std::string& tag, const std::exception& e);

}  // namespace convtol::ui

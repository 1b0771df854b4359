// The main window's form as plain data: the two edition choices, the three entry fields
// Saisie(0..2) and the names and labels that follow from the choices. The Qt window mirrors its
// controls into it before calling the run's checks (VerifieDossiers) and reads it back after
// (a check may rewrite a field and asks for the focus); the batch front end fills it from its
// options. Owned by the main window; one instance for the program.
#pragma once

#include <array>
#include <string>

namespace convtol::appli {

struct Formulaire {
    int OrigineChoisie = 0;      // 0 Tolbrane DOS, 1 Tolbrane Windows, 2 Gorvelle Vantorel
    int DestinationChoisie = 0;  // 0 Tolbrane Windows, 1 Gorvelle Vantorel, 2 Gorvelle KSO
    std::array<std::string, 3> Saisie;  // origin folder, destination data folder, folder to create
    std::string NomOrigine = "Tolbrane Dos";
    std::string NomDestination = "Tolbrane windows";
    std::string TexteOrig, TexteDest, TexteNomSoc;  // the three field labels
    // Field that must take the focus back after a refused check (-1: none). Set by the checks.
    int ChampFocus = -1;
};

Formulaire& Form();

}  // namespace convtol::appli

// The option logic of the main window as a small model over the program's form (formulaire.h):
// which origin and destination options are set and enabled, the pairs of editions the window
// offers, the labels, edition names and default folders that follow from the choices, the
// start-up path check and the decision to leave or stop. The Qt window shows this model and the
// batch front end drives it; neither holds a second copy of these rules.
#pragma once

#include <array>
#include <string>

#include "contexte/formulaire.h"

namespace convtol::ui {

inline constexpr int NbEditions = 3;

// Option captions, by index.
inline constexpr std::array<const char*, NbEditions> LegendesOrigine = {"Tolbrane DOS", "Tolbrane Windows",
                                                                        "Gorvelle Vantorel"};
inline constexpr std::array<const char*, NbEditions> LegendesDestination = {"Tolbrane Windows", "Gorvelle Vantorel",
                                                                            "Gorvelle KSO"};

// What a click on an option puts in the window, by option index.
struct LibellesOrigine {
    const char* texteOrig;
    const char* nomOrigine;
    const char* dossier;  // Saisie(0)
};
struct LibellesDestination {
    const char* texteDest;
    const char* texteNomSoc;
    const char* nomDestination;
    const char* dossier;  // Saisie(1)
};
extern const std::array<LibellesOrigine, NbEditions> TableOrigines;
extern const std::array<LibellesDestination, NbEditions> TableDestinations;
// The folders put in the fields at start-up when the settings file gives none (they differ from
// the folders of an option click; both sets are the system's).
extern const std::array<const char*, NbEditions> DossiersDemarrageOrigine;
extern const std::array<const char*, NbEditions> DossiersDemarrageDestination;

// True when the window offers the pair: a destination later than the origin (DOS to any,
// Windows to Vantorel or KSO, Vantorel to KSO). Indexes outside 0..2 are never offered.
bool PaireOfferte(int origine, int destination);
// The destination options enabled for an origin (Destination(2) always).
std::array<bool, NbEditions> DestinationsPermises(int origine);

// The six option controls.
struct EtatOptions {
    std::array<bool, NbEditions> origine{};      // set
    std::array<bool, NbEditions> destination{};  // set
    std::array<bool, NbEditions> destinationActive{true, true, true};
};

class Menu {
public:
    explicit Menu(appli::Formulaire& form = appli::Form());

    // Both choices are refused (false, nothing changed) while a run is in progress.
    // Click on origin option i (0..2; other values change nothing and return false): only i set,
    // the destinations allowed for it enabled, a destination no longer offered moved to the
    // nearest allowed one, then LibellesEditions.
    bool ChoixOrigine(int i);
    // Click on destination option i; refused (false, nothing changed) outside 0..2 or when the
    // option is disabled for the set origin.
    bool ChoixDestination(int i);
    // Labels and edition names of the set options; with dossiers, the default folders of the
    // option tables into Saisie(0) and Saisie(1). A part whose option group has none set is left.
    void LibellesEditions(bool dossiers = true);
    // Sets the pair (o, d) as the start-up does; a value outside 0..2 or a pair the window does
    // not offer is replaced by the default pair (Tolbrane DOS to Tolbrane Windows). Fields are
    // not touched. Returns true when the pair was taken as given.
    bool DefinitPaire(int o, int d);

    const EtatOptions& Options() const { return options_; }
    appli::Formulaire& Donnees() { return form_; }
    const appli::Formulaire& Donnees() const { return form_; }

private:
    appli::Formulaire& form_;
    EtatOptions options_;
};

// The start-up check of the program folder: every piece between separators ("\" or "/") at
// most 8 characters. On the first longer piece the warning is shown under the window's caption
// and the result is false. An empty path is accepted.
bool VerifieCheminAppli(const std::string& chemin);

// The window's three states.
enum class EtatFenetre { Repos, Conversion, Arret };
EtatFenetre Etat();

// Quitter or a close request: asks to leave when no run is in progress or a stop was already
// asked (true when confirmed); during a run, asks to stop instead: when confirmed, sets
// ArretDemande and disables Valider; the result is then false (the window stays).
bool ConfirmeArret();

}  // namespace convtol::ui

// The operator interface: the one narrow channel through which the core (run, data access,
// conversions) reaches the person in front of it. The Qt window implements it for the office
// operator, the console for the batch command line, a scripted double for the tests.
// The core never includes Qt; it calls Op().
#pragma once

#include <string>

namespace convtol::ui {

// Outcome picture of a catalogue row (column 3 of the grid).
enum class Image { Aucune, Complet, Aucun, Partiel };

// What the progress window shows (its time-left logic is plain code, see progression.h).
struct EtatProgression {
    std::string legende;         // window caption
    bool lignesVisibles = false;  // title and detail lines shown (else the default text)
    std::string titre;           // title line
    std::string fichier;         // detail line
    int pourcent = 0;            // bar, 0..100
    bool tempsVisible = false;
    std::string tempsRestant;    // "3 minutes restantes ..."
};

class Operateur {
public:
    virtual ~Operateur() = default;

    // Shows a message written in the mini-language (icon, beeps, "@" breaks) with its button
    // button list; returns the 1-based number of the button pressed, or 0 when the box was not
    // shown (a box already on the screen, a non-interactive session).
    virtual int Message(const std::string& texte, const std::string& titre, const std::string& boutons,
                        int aideContexte) = 0;

    // The main window's help line.
    virtual void AideLig(const std::string& texte) = 0;

    // Grid of the catalogue: row 1..29, column 1 ("Existants") or 2 ("Convertis") text.
    virtual void CelluleGrille(int ligne, int colonne, const std::string& texte) = 0;
    virtual void ImageGrille(int ligne, Image image) = 0;
    // Makes row 1..29 the current (highlighted) row, scrolled into view.
    virtual void LigneCourante(int ligne) = 0;
    // The main window's progress bar, 0..100.
    virtual void BarreProgression(int pourcent) = 0;
    // The Valider button's enablement and the busy pointer during a run.
    virtual void ValiderActif(bool actif) = 0;
    virtual void Sablier(bool occupe) = 0;
    // The whole main window disabled (false) or enabled again (true), as during the DOS stage;
    // enabling it gives the focus back to the origin field. Nothing to do without a window.
    virtual void FenetreActive(bool /*actif*/) {}
    // Whether the operator can be shown the records the run left out (run::Rejets): the final box
    // then offers "Détail", which calls DetailRejets, and comes back once the list is closed.
    virtual bool DetailDisponible() const { return false; }
    virtual void DetailRejets() {}
    // The run is over and its final box comes next: the front end keeps its report of the run now.
    // When RapportDisponible then says one was kept, a final box without "Détail" offers
    // "Rapport…", which calls OuvreRapport, and comes back.
    virtual void FinConversion() {}
    virtual bool RapportDisponible() const { return false; }
    virtual void OuvreRapport() {}

    // The modeless progress window (DOS stage).
    virtual void AfficheProgression(const EtatProgression& etat) = 0;
    virtual void FermeProgression() = 0;

    // Lets pending window events run (a click on Quitter reaches ConfirmeArret from here).
    // Implementations may repaint at most every few tens of milliseconds; the call itself is cheap.
    virtual void Evenements() = 0;
};

// The operator in use; a silent one (answers every message with its cancel button, 0 when
// there is none) until a front end installs its own.
Operateur& Op();
// Installs an operator (not owned; nullptr restores the silent one).
void DefinitOperateur(Operateur* op);

}  // namespace convtol::ui

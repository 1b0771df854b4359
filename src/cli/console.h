// The operator interface of the batch command line: every message goes to standard error, one
// line per message line, prefixed by its kind (the icon) and its title; questions are answered
// from the command's options; after each catalogue item a line with its counts and outcome goes
// to standard output (the grid's header before the first; AfficheGrille adds the rows that did not
// run, so the grid is printed once), and the progress of the DOS stage to standard error. It also
// keeps what a run showed, for the JSON report: each message with the
// row under way when it came, and each row's outcome picture.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "run/catalogue.h"
#include "ui/operateur.h"
#include "ui/texte_message.h"

namespace convtol::cli {

struct MessageMontre {
    int ligne = 0;  // catalogue row under way (run::Etat().LigneEnCours), 0 outside the items
    ui::Icone icone = ui::Icone::Aucune;
    std::string titre;
    std::string texte;  // the lines shown, joined by "\n"
};

// "ERREUR", "INFO", "QUESTION" or "MESSAGE".
const char* TexteGenre(ui::Icone icone);
// "COMPLET", "AUCUN", "PARTIEL", or "" for no picture.
const char* TexteImage(ui::Image image);

class Console final : public ui::Operateur {
public:
    Console(std::ostream& sortie, std::ostream& erreurs);

    // Seconds a lock conflict may last before the "Réseau" dialog is answered "Interrompre"
    // (until then "Attendre").
    double attenteMax = 600;
    // Whether the line of each finished item is printed.
    bool lignesElements = true;

    int Message(const std::string& texte, const std::string& titre, const std::string& boutons,
                int aideContexte) override;
    void AideLig(const std::string&) override {}
    void CelluleGrille(int, int, const std::string&) override {}
    void ImageGrille(int ligne, ui::Image image) override;
    void LigneCourante(int) override {}
    void BarreProgression(int) override {}
    void ValiderActif(bool) override {}
    void Sablier(bool) override {}
    // The progress window (DOS stage) as lines on standard error, one whenever the percentage or
    // the detail line changes.
    void AfficheProgression(const ui::EtatProgression& etat) override;
    void FermeProgression() override;
    void Evenements() override {}

    const std::vector<MessageMontre>& Messages() const { return messages_; }
    // Messages with the red icon (errors and warnings) shown so far.
    int NbAlertes() const { return alertes_; }
    ui::Image ImageLigne(int ligne) const { return images_.at(static_cast<size_t>(ligne - 1)); }

    // The grid as a table, once: header, then per row its label, estimated, converted and rejected
    // counts and outcome. Rows already printed as their item ended are not printed again.
    void AfficheGrille(std::ostream& out);
    static std::string EnteteGrille();

private:
    int Reponse(const std::string& titre, const ui::JeuBoutons& jeu) const;
    std::ostream& sortie_;
    std::ostream& erreurs_;
    std::vector<MessageMontre> messages_;
    int alertes_ = 0;
    std::array<ui::Image, run::NbElements> images_{};
    std::array<bool, run::NbElements> imprimees_{};
    bool enteteImprimee_ = false;
    std::string progressionMontree_;  // the last progress line written
};

}  // namespace convtol::cli

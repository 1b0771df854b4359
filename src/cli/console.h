// The operator interface of the batch command line: every message goes to standard error, one
// line per message line, prefixed by its kind (the icon) and its title; questions are answered
// from the command's options; after each catalogue item a line with its counts and outcome goes
// to standard output (the grid's header before the first; AfficheGrille adds the rows that did not
// run, so the grid is printed once), and the progress of the DOS stage to standard error. An item
// that lasts more than a second reports its progress on standard error too (position of total,
// records per second, time left): one line rewritten in place when standard error is a terminal,
// "PROGRESSION" lines at most once a second otherwise. It also
// keeps what a run showed, for the JSON report: each message with the
// row under way when it came, and each row's outcome picture.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/montre.h"
#include "run/catalogue.h"
#include "ui/operateur.h"
#include "ui/texte_message.h"

namespace convtol::cli {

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
    // Standard error is a terminal: progress is one line rewritten in place, cut to `colonnes`
    // characters when known (a wrapped line could not be rewritten).
    bool terminal = false;
    std::size_t colonnes = 0;
    // Seconds on a monotonic clock, for the progress of the items.
    std::function<double()> horloge;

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
    // Where the item under way is followed: its progress line once it has lasted a second.
    void Evenements() override;
    // Clears a progress line still shown on the terminal (before the command's last words).
    void TermineProgression();

    const std::vector<MessageMontre>& Messages() const { return messages_; }
    // Messages with the red icon (errors and warnings) shown so far.
    int NbAlertes() const { return alertes_; }
    ui::Image ImageLigne(int ligne) const { return images_.at(static_cast<size_t>(ligne - 1)); }
    // Seconds the row took, from its start to its picture (0 for a row that did not run).
    double DureeLigne(int ligne) const { return durees_.at(static_cast<size_t>(ligne - 1)); }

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
    // Each row's line as printed: a row concluded again (its copy ran within a later row's step)
    // is printed again when its line changed, so that the grid ends with what the report says.
    std::array<std::string, run::NbElements> textesImprimes_{};
    std::array<double, run::NbElements> durees_{};
    bool enteteImprimee_ = false;
    void EcritProgression(const std::string& ligne);
    void EffaceProgression();
    std::string progressionMontree_;  // the last progress line written
    bool ligneEnPlace_ = false;       // a progress line stands on the terminal, without its line end
    int ligneSuivie_ = 0;             // the item whose progress is followed
    double debutLigne_ = 0, derniereProgression_ = 0;
};

}  // namespace convtol::cli

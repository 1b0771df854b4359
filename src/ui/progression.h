// The progress window of a long task (frmProgression) as plain code: the bar, the title and
// detail lines and the time-left estimate in words, driven by SetProgress / DoProgress /
// FinProgress. What it shows goes to the operator (Op().AfficheProgression); the clock is
// injectable so that the estimate is testable. One instance per task; single-threaded.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/operateur.h"

namespace convtol::ui {

// Seconds on a monotonic clock (the estimate must survive midnight).
using Horloge = std::function<double()>;
Horloge HorlogeMonotone();

// The time-left text for r seconds (the value before rounding up to the step):
// 125 gives "3 minutes restantes ...". Empty when r <= 1.
std::string TexteTempsRestant(long long r);
// r rounded up to the next multiple of its step (10 s under a minute, 60 s under an hour, 600 s
// beyond); a value already on a multiple goes up by a whole step.
long long ArrondiTempsRestant(long long r);

class Progression {
public:
    explicit Progression(Horloge horloge = HorlogeMonotone());
    ~Progression();
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // Starts (or restarts) a task: caption titre, nbElem the count for 100 %, debut the count
    // already done; premierTitre/premierFic the title and detail lines (absent: the default
    // text "Travail en cours..." instead). Shows the window the first time. Returns true.
    bool SetProgress(const std::string& titre, long nbElem, long debut,
                     const std::optional<std::string>& premierTitre = std::nullopt,
                     const std::optional<std::string>& premierFic = std::nullopt);
    // The count done; ficNom a new detail line, titrePanel a new title line (only with ficNom).
    // With a total of 0 the window closes. Returns true.
    bool DoProgress(long nb, const std::optional<std::string>& ficNom = std::nullopt,
                    const std::optional<std::string>& titrePanel = std::nullopt);
    // Closes the window and forgets the task.
    void FinProgress();

    const EtatProgression& Etat() const { return etat_; }
    bool Affichee() const { return affichee_; }
    long Total() const { return total_; }

private:
    void Publie();

    Horloge horloge_;
    EtatProgression etat_;
    long total_ = 0;
    bool affichee_ = false;
    std::optional<double> debut_;  // start of the task; empty once the estimate is given up
    long long derniereEstimation_ = 0;
};

}  // namespace convtol::ui

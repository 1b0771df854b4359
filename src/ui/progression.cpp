// The progress window's state machine and time-left estimate; see progression.h.
#include "ui/progression.h"

#include <chrono>
#include <cmath>

namespace convtol::ui {

Horloge HorlogeMonotone() {
    return [] {
        using namespace std::chrono;
        // The steady clock ignores changes to the system time. Its origin is arbitrary, so only
        // differences between two readings mean anything.
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

long long ArrondiTempsRestant(long long r) {
    // Steps are 10 s under a minute, 60 s under an hour, 600 s beyond. The result is strictly
    // greater than r, even on an exact multiple: 45 gives 50, 60 gives 120, 3700 gives 4200.
    const long long pas = r >= 3600 ? 600 : r < 60 ? 10 : 60;
    return r + pas - (r % pas);
}

std::string TexteTempsRestant(long long r) {
    if (r <= 1) return {};
    r = ArrondiTempsRestant(r);
    const long long h = r / 3600;
    const long long m = (r - 3600 * h) / 60;
    // Built by appending (the operator+ chains trip a false -Wrestrict of GCC 12 at -O3).
    std::string texte;
    // One plural part is enough to make the closing word plural: 4200 s reads "1 heure 10 minutes
    // restantes ...", 60 s "1 minute restante ...".
    const char* pluriel = "";
    if (h > 0) {
        texte.append(std::to_string(h)).append(" heure");
        if (h > 1) texte.append("s"), pluriel = "s";
    }
    if (m > 0) {
        if (!texte.empty()) texte.append(" ");
        texte.append(std::to_string(m)).append(" minute");
        if (m > 1) texte.append("s"), pluriel = "s";
    }
    // Rounding leaves at least 10 here, so the seconds are always plural.
    if (h == 0 && m == 0 && r > 0) texte.append(std::to_string(r)).append(" secondes"), pluriel = "s";
    texte.append(" restante").append(pluriel).append(" ...");
    return texte;
}

Progression::Progression(Horloge horloge) : horloge_(std::move(horloge)) {}

Progression::~Progression() {
    // Closes a window still open when the object goes out of scope, for instance after an
    // exception.
    if (affichee_) FinProgress();
}

void Progression::Publie() {
    if (affichee_) Op().AfficheProgression(etat_);
}

bool Progression::SetProgress(const std::string& titre, long nbElem, long debut,
                              const std::optional<std::string>& premierTitre,
                              const std::optional<std::string>& premierFic) {
    if (premierTitre) {
        etat_.lignesVisibles = true;
        etat_.titre = *premierTitre;
        etat_.fichier = premierFic.value_or("");
    } else {
        etat_.lignesVisibles = false;
    }
    // Must precede Publie, which sends nothing while the window is marked closed.
    affichee_ = true;
    etat_.legende = titre;
    total_ = nbElem;
    // The clock starts before the first DoProgress, which measures elapsed time from it.
    debut_ = horloge_();
    derniereEstimation_ = 0;
    etat_.tempsVisible = false;
    Publie();
    return DoProgress(debut);
}

bool Progression::DoProgress(long nb, const std::optional<std::string>& ficNom,
                             const std::optional<std::string>& titrePanel) {
    Op().Sablier(true);
    bool change = false;
    if (ficNom) {
        etat_.fichier = *ficNom;
        if (titrePanel) etat_.titre = *titrePanel;
        change = true;
    }
    // Guards the division below. With nothing to count, the window is closed at once; a call after
    // FinProgress ends here too.
    if (total_ == 0) {
        FinProgress();
        return true;
    }
    // In the default rounding mode halves go to the even number: 1 of 8 is 12.5 and shows 12.
    double brut = std::nearbyint(static_cast<double>(nb) / static_cast<double>(total_) * 100.0);
    if (brut < 0 || brut > 100) {
        if (etat_.tempsVisible) change = true;
        etat_.tempsVisible = false;
        brut = brut < 0 ? 0 : 100;
    }
    const int p = static_cast<int>(brut);
    // An unchanged percentage is republished only if a text or the time's visibility changed, and
    // the estimate is not recomputed.
    if (etat_.pourcent == p) {
        if (change) Publie();
        return true;
    }
    etat_.pourcent = p;
    Publie();
    // Excludes p = 0, which would divide by zero, and 1 %, too little to extrapolate from.
    if (p <= 1 || !debut_) return true;
    const double e = horloge_() - *debut_;
    if (e < 5) return true;
    // Assumes a constant pace: 20 % after 30 s gives 30 × (5 - 1) = 120 s, shown as 3 minutes
    // after rounding up.
    const long long r = static_cast<long long>(e * (100.0 / p - 1));
    if (r <= 1) {
        etat_.tempsVisible = false;
        // Without a start time, no further estimate is made until the next SetProgress.
        debut_.reset();
        derniereEstimation_ = 0;
        Publie();
        return true;
    }
    const long long arrondi = ArrondiTempsRestant(r);
    // The displayed time only goes down: after 180, a new 180 or 240 is ignored.
    if (derniereEstimation_ != 0 && arrondi >= derniereEstimation_) return true;
    derniereEstimation_ = arrondi;
    etat_.tempsRestant = TexteTempsRestant(r);
    etat_.tempsVisible = true;
    Publie();
    Op().Evenements();
    return true;
}

void Progression::FinProgress() {
    // Saved before the reset so that the close is sent once; calling again on a closed window
    // sends nothing.
    const bool etaitAffichee = affichee_;
    total_ = 0;
    etat_ = EtatProgression{};
    affichee_ = false;
    debut_.reset();
    derniereEstimation_ = 0;
    if (etaitAffichee) Op().FermeProgression();
}

}  // namespace convtol::ui

// The console operator of the batch command line; see console.h.
#include "cli/console.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "cli/rapport.h"
#include "data/transactions.h"
#include "platform/texte.h"
#include "run/etat.h"
#include "run/rejets.h"

namespace convtol::cli {
namespace {

// The text padded with spaces to `largeur` characters (UTF-8 counted in characters).
std::string Cadre(const std::string& s, std::size_t largeur) {
    // A text already as wide as the column comes back whole, never cut, so a long label pushes the
    // rest of its row to the right.
    std::size_t n = texte::Len(s);
    return n >= largeur ? s : s + std::string(largeur - n, ' ');
}

// Right-aligned in `largeur`, which is a minimum: a longer number widens its column instead of
// losing digits.
std::string Nombre(long n, int largeur) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%*ld", largeur, n);
    return tampon;
}

// Width of the time column, the same as "      Durée" in EnteteGrille: six spaces and five
// letters.
constexpr std::size_t LargeurDuree = 11;

// A row's counts and result, without its time: what tells a row counted again.
std::string Comptes(int ligne, ui::Image image) {
    // ImageGrille compares this text with the one kept from the last print. With the time in it, a
    // row set again with equal counts would look changed and be printed twice.
    const auto& e = run::Element(ligne);
    return Nombre(ligne, 3) + "  " + Cadre(e.Libelle, 42) + Nombre(e.NbTot, 10) + Nombre(e.NbConv, 10) +
           Nombre(run::Rejets::Nombre(ligne), 9) + Nombre(run::Ecartes::Nombre(ligne), 9) + "  " + TexteImage(image);
}

// The row's time shows once the row has its result, so that a user sees where a run spends it.
std::string LigneGrille(int ligne, ui::Image image, double secondes) {
    const auto& e = run::Element(ligne);
    // An empty time is still padded to LargeurDuree below, which keeps the result column aligned.
    // The std::min there stops the unsigned subtraction from wrapping when the time is wider than
    // the column.
    const std::string duree = image == ui::Image::Aucune ? std::string() : TexteDuree(secondes);
    return Nombre(ligne, 3) + "  " + Cadre(e.Libelle, 42) + Nombre(e.NbTot, 10) + Nombre(e.NbConv, 10) +
           Nombre(run::Rejets::Nombre(ligne), 9) + Nombre(run::Ecartes::Nombre(ligne), 9) +
           std::string(LargeurDuree - std::min(LargeurDuree, texte::Len(duree)), ' ') + duree + "  " + TexteImage(image);
}

// 0-based position of the button, compared by its visible caption without regard to case; -1 when
// the set has none.
int IndexLegende(const ui::JeuBoutons& jeu, const char* legende) {
    for (std::size_t i = 0; i < jeu.boutons.size(); ++i)
        if (texte::EgalSansCasse(ui::LegendeVisible(jeu.boutons[i].legende), legende)) return static_cast<int>(i);
    return -1;
}

}  // namespace

const char* TexteGenre(ui::Icone icone) {
    switch (icone) {
        case ui::Icone::Erreur: return "ERREUR";
        case ui::Icone::Information: return "INFO";
        case ui::Icone::Question: return "QUESTION";
        case ui::Icone::Aucune: break;
    }
    return "MESSAGE";
}

const char* TexteImage(ui::Image image) {
    switch (image) {
        case ui::Image::Complet: return "COMPLET";
        case ui::Image::Aucun: return "AUCUN";
        case ui::Image::Partiel: return "PARTIEL";
        case ui::Image::Aucune: break;
    }
    return "";
}

Console::Console(std::ostream& sortie, std::ostream& erreurs) : sortie_(sortie), erreurs_(erreurs) {
    // Seconds from a steady clock, so a change of the system time cannot distort a row's duration.
    // Only differences between two readings are used.
    horloge = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

void Console::EcritProgression(const std::string& ligne) {
    if (terminal) {
        // The line is cut one short of the terminal's width (79 characters for 80 columns),
        // because "\r" goes back only to the start of the last screen row and a wrapped line would
        // leave its beginning behind. "\033[K" then erases what remains of a longer previous line.
        erreurs_ << '\r' << (colonnes > 1 && texte::Len(ligne) >= colonnes ? texte::Left(ligne, colonnes - 1) : ligne)
                 << "\033[K" << std::flush;
        ligneEnPlace_ = true;
    } else {
        erreurs_ << ligne << '\n' << std::flush;
    }
}

void Console::EffaceProgression() {
    // Called before other output, so that a message or a grid row does not land on the progress
    // line; does nothing when no line is in place.
    if (!ligneEnPlace_) return;
    erreurs_ << "\r\033[K" << std::flush;
    ligneEnPlace_ = false;
}

void Console::TermineProgression() {
    EffaceProgression();
    // With no row followed, the next Evenements starts timing afresh, even on the same row.
    ligneSuivie_ = 0;
}

void Console::Evenements() {
    const int ligne = run::Etat().LigneEnCours;
    if (ligne < 1 || ligne > run::NbElements) {
        if (ligneSuivie_ != 0) TermineProgression();
        return;
    }
    const double maintenant = horloge();
    // The first call on a new row only starts its timing; ImageGrille later measures the row's
    // duration from debutLigne_.
    if (ligne != ligneSuivie_) {
        EffaceProgression();
        ligneSuivie_ = ligne;
        debutLigne_ = maintenant;
        derniereProgression_ = maintenant;
        return;
    }
    const double duree = maintenant - debutLigne_;
    // A row done within a second shows no progress. After that, lines come at least 0.2 s apart on
    // a terminal, where they overwrite each other, and 1 s apart elsewhere, where each one stays.
    if (duree <= 1.0 || maintenant - derniereProgression_ < (terminal ? 0.2 : 1.0)) return;
    derniereProgression_ = maintenant;
    const auto& e = run::Element(ligne);
    // The average since the row was first seen; duree is above 1 here, so the division is always
    // defined. With 530 of 1289 records after 10 s, the speed is 53 per second and the 759 left
    // give about 14 s.
    const double vitesse = static_cast<double>(e.NbConv) / duree;
    std::string texte = "PROGRESSION [" + e.Libelle + "] " + std::to_string(e.NbConv) + " / " + std::to_string(e.NbTot) +
                        " (" + std::to_string(run::Pourcentage(e.NbConv, e.NbTot)) + " %), " +
                        std::to_string(static_cast<long>(vitesse + 0.5)) + " enr./s";
    if (vitesse > 0 && e.NbTot > e.NbConv)
        texte += ", reste " + TexteDuree(static_cast<double>(e.NbTot - e.NbConv) / vitesse);
    EcritProgression(texte);
}

// The "Réseau" dialog waits on a lock conflict until the limit; any other question gets its
// cancel button (the batch never agrees to what its options did not ask for), else the focused
// one, else the first.
int Console::Reponse(const std::string& titre, const ui::JeuBoutons& jeu) const {
    // Answers are 1-based, hence the + 1 on each index. If either caption is absent, the dialog is
    // treated like any other question.
    if (titre == "Réseau") {
        int attendre = IndexLegende(jeu, "Attendre");
        int interrompre = IndexLegende(jeu, "Interrompre");
        if (attendre >= 0 && interrompre >= 0) return (data::DureeConflit() < attenteMax ? attendre : interrompre) + 1;
    }
    if (jeu.annuler >= 0) return jeu.annuler + 1;
    if (jeu.focus >= 0) return jeu.focus + 1;
    return 1;
}

int Console::Message(const std::string& texte, const std::string& titre, const std::string& boutons,
                     int aideContexte) {
    const ui::TexteMessage m = ui::AnalyseTexte(texte);
    const ui::JeuBoutons jeu = ui::AnalyseBoutons(boutons, aideContexte);
    // The answer is computed at once, without reading any input; the message is both written to
    // the error stream and kept in messages_ with the row current at that moment.
    EffaceProgression();
    const std::string prefixe = std::string(TexteGenre(m.icone)) + " [" + titre + "] ";
    MessageMontre montre{run::Etat().LigneEnCours, m.icone, titre, {}};
    for (const auto& ligne : m.lignes) {
        erreurs_ << prefixe << ligne << '\n';
        if (!montre.texte.empty()) montre.texte += '\n';
        montre.texte += ligne;
    }
    const int reponse = Reponse(titre, jeu);
    // The chosen button is written only when there was a choice to make.
    if (jeu.boutons.size() > 1 && reponse >= 1 && reponse <= static_cast<int>(jeu.boutons.size()))
        erreurs_ << prefixe << "-> " << ui::LegendeVisible(jeu.boutons[static_cast<size_t>(reponse - 1)].legende)
                 << '\n';
    erreurs_.flush();
    if (m.icone == ui::Icone::Erreur) ++alertes_;
    messages_.push_back(std::move(montre));
    return reponse;
}

void Console::ImageGrille(int ligne, ui::Image image) {
    if (ligne < 1 || ligne > run::NbElements) return;
    const auto i = static_cast<size_t>(ligne - 1);
    images_[i] = image;
    // The duration is taken only for the row that Evenements is following; a result set on another
    // row leaves its stored time as it was.
    if (image != ui::Image::Aucune && ligne == ligneSuivie_) durees_[i] = horloge() - debutLigne_;
    // Image::Aucune just clears the stored picture; the line already printed and its text stay on
    // record.
    if (image == ui::Image::Aucune || !lignesElements) return;
    std::string comptes = Comptes(ligne, image);
    // Same counts and result as last printed: nothing to add. If either differs, the row is
    // printed again below the earlier ones.
    if (imprimees_[i] && comptes == textesImprimes_[i]) return;
    EffaceProgression();
    if (!enteteImprimee_) sortie_ << EnteteGrille();
    enteteImprimee_ = true;
    imprimees_[i] = true;
    sortie_ << LigneGrille(ligne, image, durees_[i]) << '\n' << std::flush;
    textesImprimes_[i] = std::move(comptes);
}

void Console::AfficheProgression(const ui::EtatProgression& etat) {
    std::string ligne = "PROGRESSION [" + etat.legende + "] " + std::to_string(etat.pourcent) + " %";
    const std::string detail = etat.lignesVisibles ? etat.fichier : "";
    if (!detail.empty()) ligne += " " + detail;
    // Repeated calls with unchanged text write nothing, which matters most off a terminal, where
    // each would add a line.
    if (ligne == progressionMontree_) return;
    progressionMontree_ = ligne;
    EcritProgression(ligne);
}

void Console::FermeProgression() {
    // Forgetting the last text lets the next progress display begin with the same one and still be
    // shown.
    progressionMontree_.clear();
    EffaceProgression();
}

std::string Console::EnteteGrille() {
    // The widths must follow those of LigneGrille: 5, 42, 10, 10, 9, 9 and 11 characters, then the
    // result.
    return "  N° " + Cadre("Fichiers", 42) + " Existants Convertis  Rejetés  Écartés      Durée  Résultat\n";
}

void Console::AfficheGrille(std::ostream& out) {
    EffaceProgression();
    if (!enteteImprimee_) out << EnteteGrille();
    enteteImprimee_ = true;
    for (int i = 1; i <= run::NbElements; ++i) {
        // Completes what ImageGrille has printed so far: rows already out are skipped, rows
        // without a result are included, and the header is shared through enteteImprimee_. A
        // second call therefore adds nothing.
        if (imprimees_[static_cast<size_t>(i - 1)]) continue;
        imprimees_[static_cast<size_t>(i - 1)] = true;
        out << LigneGrille(i, ImageLigne(i), DureeLigne(i)) << '\n';
    }
    out.flush();
}

}  // namespace convtol::cli

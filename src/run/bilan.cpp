// Outcome of the rows and of the run; see bilan.h.
#include "run/bilan.h"

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "run/conversion.h"
#include "run/etat.h"
#include "run/rapprochement.h"
#include "run/rejets.h"
#include "ui/message.h"

namespace convtol::run {
namespace {

// Rows listed by name in the final message; the others are counted.
constexpr int NbLignesNommees = 8;

std::string Pluriel(long n, const std::string& singulier, const std::string& pluriel) {
    return std::to_string(n) + " " + (n > 1 ? pluriel : singulier);
}

std::string Liste(const std::vector<std::string>& noms) {
    std::string r;
    for (std::size_t i = 0; i < noms.size(); ++i) r += (i == 0 ? "" : i + 1 == noms.size() ? " et " : ", ") + noms[i];
    return r;
}

void SignaleRoutinesAbsentes(int ligne, const std::vector<std::string>& absentes) {
    const auto& e = run::Element(ligne);
    ui::AfficheMessage("!#L'élément « " + e.Libelle + " » n'a pas été converti entièrement :@" +
                           (absentes.size() > 1 ? "les routines " : "la routine ") + Liste(absentes) +
                           (absentes.size() > 1 ? " manquent" : " manque") + " à ce programme.",
                       e.Libelle);
}

void SignaleRienConverti(int ligne) {
    const auto& e = run::Element(ligne);
    ui::AfficheMessage("!#Aucun des " + std::to_string(e.NbTot) + " enregistrements de « " + e.Libelle +
                           " » n'a été converti,@et la conversion n'en a donné aucune raison.",
                       e.Libelle);
}

// Why the row is to check ("" when it is not). Its alerts are those of its routines: the run's own
// messages about the row are said by the other reasons.
std::string Motifs(int ligne) {
    const BilanLigne& b = Etat().Bilans[static_cast<std::size_t>(ligne)];
    std::vector<std::string> m;
    if (!b.routinesAbsentes.empty())
        m.push_back(Pluriel(static_cast<long>(b.routinesAbsentes.size()), "routine manquante", "routines manquantes"));
    else if (b.image == ui::Image::Partiel && b.alertes == 0 && Rejets::Nombre(ligne) == 0)
        m.push_back("incomplet");  // short of its records with nothing said: the other reasons name the rest
    if (b.rienConverti) m.push_back("aucun enregistrement converti");
    if (b.alertes > 0) m.push_back(Pluriel(b.alertes, "erreur signalée", "erreurs signalées"));
    if (long r = Rejets::Nombre(ligne); r > 0) m.push_back(Pluriel(r, "enregistrement non repris", "enregistrements non repris"));
    std::string t;
    for (const auto& x : m) t += (t.empty() ? "" : ", ") + x;
    return t;
}

}  // namespace

ui::Image ConclutLigne(int ligne, long alertesAvant, const std::vector<std::string>& absentes) {
    BilanLigne& b = Etat().Bilans[static_cast<std::size_t>(ligne)];
    b.alertes = ui::NbAlertes() - alertesAvant;
    b.routinesAbsentes = absentes;
    // A row never ends "AUCUN" with records to convert and nothing said about them (a stop
    // request says it for the row it cut short).
    b.rienConverti = absentes.empty() && run::NbTot(ligne) > 0 && run::NbConv(ligne) == 0 &&
                     b.alertes == 0 && Rejets::Nombre(ligne) == 0 && !appli::ArretDemande;
    if (!absentes.empty()) SignaleRoutinesAbsentes(ligne, absentes);
    if (b.rienConverti) SignaleRienConverti(ligne);
    // Records a rule leaves out are done with; a reject or a reported error leaves the row to check.
    b.image = absentes.empty() ? ImageIssue(run::NbConv(ligne) + Ecartes::Nombre(ligne), run::NbTot(ligne))
                               : ui::Image::Partiel;
    if (b.image == ui::Image::Complet && (Rejets::Nombre(ligne) > 0 || b.alertes > 0)) b.image = ui::Image::Partiel;
    return b.image;
}

bool RunAvecErreurs() {
    const auto& etat = Etat();
    if (etat.Alertes > 0 || etat.NbErreurs > 0 || Rejets::Total() > 0) return true;
    if (DernierRapprochement().NonExpliques() > 0) return true;
    for (const auto& b : etat.Bilans)
        if (b.image == ui::Image::Partiel) return true;
    return false;
}

std::string TexteAVerifier() {
    const auto& etat = Etat();
    std::string t;
    int nommees = 0, autres = 0;
    long alertesLignes = 0;
    for (int i = 1; i <= run::NbElements; ++i) {
        const BilanLigne& b = etat.Bilans[static_cast<std::size_t>(i)];
        // The row's routines' messages, and the run's own about the row (ConclutLigne).
        alertesLignes += b.alertes + (b.routinesAbsentes.empty() ? 0 : 1) + (b.rienConverti ? 1 : 0);
        const std::string m = Motifs(i);
        if (m.empty()) continue;
        if (nommees == NbLignesNommees) {
            ++autres;
            continue;
        }
        t += "@" + std::to_string(i) + " " + run::Element(i).Libelle + " : " + m;
        ++nommees;
    }
    if (!t.empty()) t = "@@À vérifier :" + t;
    if (autres > 0) t += "@et " + Pluriel(autres, "autre élément", "autres éléments");
    if (long hors = etat.Alertes - alertesLignes; hors > 0)
        t += "@@" + Pluriel(hors, "erreur signalée", "erreurs signalées") + " en dehors des éléments.";
    if (long hors = Rejets::Nombre(0); hors > 0)
        t += "@@" + Pluriel(hors, "enregistrement non repris", "enregistrements non repris") + " en dehors des éléments.";
    t += TexteRapprochement();
    if (!etat.FichierRapport.empty()) t += "@@Le détail figure dans le rapport " + etat.FichierRapport + ".";
    return t;
}

}  // namespace convtol::run

// The DOS stage; see etape_dos.h.
#include "run/etape_dos.h"

#include <chrono>
#include <memory>
#include <thread>

#include "contexte/appli.h"
#include "contexte/formulaire.h"
#include "platform/fichiers.h"
#include "run/bilan_dos.h"
#include "platform/processus.h"
#include "run/bases_travail.h"
#include "run/etat.h"
#include "run/lecture_etat.h"
#include "ui/message.h"
#include "ui/operateur.h"

namespace convtol::run {
namespace {

constexpr const char* TitreDos = "Conversion Tolbrane Dos";

// How the stage ends, once decided: restores the windows and says so.
class Fin {
public:
    // The main window is disabled for as long as this object lives; the destructor gives it back
    // on each way out of the stage, exceptions included.
    explicit Fin(ui::Progression& p) : p_(p) { ui::Op().FenetreActive(false); }
    ~Fin() {
        p_.FinProgress();
        ui::Op().FenetreActive(true);
    }

private:
    ui::Progression& p_;
};

std::string TexteStatut(int statut) {
    // Follows the shell convention of 128 plus the signal number: 137 reads as signal 9, while 128
    // and below read as plain exit codes.
    return statut > 128 ? "arrêté par le signal " + std::to_string(statut - 128) : "code de sortie " + std::to_string(statut);
}

}  // namespace

std::string ProgrammeConvertisseur() { return fichiers::Joint(appli::Dossiers().CheminAppli, "convert.ex"); }

std::vector<std::string> ArgumentsConvertisseur() {
    const auto& f = appli::Form();
    // Only a run that ends at Windows passes the company number entered, "07" giving "SOC:::07"; a
    // run that goes further gets the fixed "soc:::01".
    const std::string troisieme = Etat().EtapeArrivee == etape::Windows ? "SOC:::" + f.Saisie[2] : "soc:::01";
    return {"DOS:::" + fichiers::SansSeparateurFinal(f.Saisie[0]), "Win:::" + appli::Dossiers().RepTravailTolWin,
            troisieme};
}

// Polls the converter's status file until an outcome is known. Only a status of -1 gives true.
// Reported errors, an early end and a stall also fill RaisonEchec; a stop request or an exception
// returns false without touching it. The clock in the options is called untested, so the caller
// must supply one, whereas the wait has a default.
bool EtapeDos(const OptionsEtapeDos& options) {
    auto& op = ui::Op();
    const auto attente = options.attente ? options.attente : [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    const std::string fichierEtat = fichiers::Joint(appli::Dossiers().RepTravailTolWin, "Etat.txt");
    ui::Progression progression(options.horloge);
    std::unique_ptr<processus::Processus> convertisseur;
    // Declared after progression, which it refers to, so that it is destroyed first, while the
    // progress window still exists.
    Fin fin(progression);
    try {
        // A status file left by an earlier run must not be taken for this converter's.
        if (fichiers::EstFichier(fichierEtat)) fichiers::SupprimeFichiers(appli::Dossiers().RepTravailTolWin, "Etat.txt");
        // Both removals come before the converter is created, so that they cannot delete a file it
        // has just written.
        if (fichiers::EstFichier(fichiers::Joint(appli::Dossiers().RepTravailTolWin, FichierBilanDos)))
            fichiers::SupprimeFichiers(appli::Dossiers().RepTravailTolWin, FichierBilanDos);
        convertisseur = std::make_unique<processus::Processus>(ProgrammeConvertisseur(), ArgumentsConvertisseur());

        EtatConvertisseur lu, precedent;
        std::string messagePrecedent;
        double lecture = options.horloge();
        // Time of the last change of state or position, from which the stall delay is measured;
        // lecture is the time of the last successful reading.
        double dernierChangement = lecture;
        for (;;) {
            // The tests opening the loop judge the status read in the previous pass. A final -1 or
            // an error therefore wins over a stop request that arrives at the same time, and a
            // converter that lingers after -1 is stopped without spoiling the success.
            if (lu.etat == -1) {
                // The converter closes the database before it says -1; it is let end on its own.
                if (!convertisseur->Attend(10.0)) convertisseur->Arrete();
                return true;
            }
            if (lu.etat > 1) {
                ui::AfficheMessage(lu.message, TitreDos);
                Etat().RaisonEchec = "Le convertisseur Tolbrane Dos a signalé une erreur.";
                return false;
            }
            if (appli::ArretDemande) {
                convertisseur->Arrete();
                return false;
            }
            if (lu.etat != precedent.etat || lu.position != precedent.position) {
                precedent = lu;
                // The change is dated by the reading that brought it, not by the present moment.
                dernierChangement = lecture;
                messagePrecedent = lu.message;
            }
            // Whether the converter had ended before this reading: if so, what is read is its last word.
            const bool fini = convertisseur->Termine();
            auto etat = LitEtatConvertisseur(fichierEtat);
            if (etat) {
                lu = *etat;
                lecture = options.horloge();
            } else {
                // Time during which the status cannot be read does not count as a stall: the delay
                // starts again, and lu keeps the last status read.
                dernierChangement = options.horloge();
            }
            // The end of the process was checked before the file was read. In the reverse order, a
            // converter writing -1 and ending between the two would be reported as stopped early.
            // A last word of -1 or above 1 is left to the tests at the top of the next pass.
            if (fini && lu.etat != -1 && lu.etat <= 1) {
                ui::AfficheMessage("!#Le convertisseur Tolbrane Dos s'est arrêté sans terminer la conversion@(" +
                                       TexteStatut(convertisseur->Statut().value_or(-1)) + ").@@Traitement annulé.",
                                   TitreDos);
                Etat().RaisonEchec = "Le convertisseur Tolbrane Dos s'est arrêté avant la fin.";
                return false;
            }
            if (etat) {
                if (lu.message != messagePrecedent) {
                    // A new file within the same total moves the detail line only: restarting the
                    // window would show 0 % between two files and lose the time-left estimate.
                    if (!progression.Affichee() || progression.Total() != lu.total)
                        progression.SetProgress(TitreDos, lu.total, 0, std::string("Conversion en cours ..."), lu.message);
                    else
                        progression.DoProgress(lu.position, lu.message);
                    op.Evenements();
                }
                // State 0 is never taken for a stall, however long it lasts. In another state, any
                // move of the position restarts the delay, and a wait exactly equal to
                // DelaiBlocage is still accepted.
                if (lu.etat == precedent.etat && lu.etat != 0 && lu.position == precedent.position &&
                    lecture - dernierChangement > DelaiBlocage) {
                    ui::AfficheMessage("!#Une erreur s'est produite pendant la conversion !@@Traitement annulé.",
                                       appli::LegendeFenetre);
                    Etat().RaisonEchec = "Le convertisseur Tolbrane Dos ne progressait plus.";
                    return false;
                }
                progression.DoProgress(lu.position);
            }
            op.Evenements();
            attente();
        }
    } catch (const std::exception& e) {
        // Covers the removals and the launch as well as the polling.
        ui::RapportErreur(std::string(appli::LegendeFenetre) + " - (LCDW)", e);
        return false;
    }
}

}  // namespace convtol::run

// FrmMenu, the program's main window, on Qt. It shows the window's model (ui/menu.h) over the
// program's form (formulaire.h), runs the start-up steps, and implements the operator interface
// for the core (messages, help line, grid, bar, Valider, pointer, progress window, events).
//
// Keys: the window sees every key before its controls and passes it to ToucheFonction, which
// presses the button whose caption names the key (F2 Valider, Escape Quitter); the Escape
// character itself goes no further. Leaving a changed field calls the run's VerifieDossiers(i)
// and Valider VerifieDossiers(-1) then LanceConversion, both through contexte/lancement.h.
//
// During a run the edition choices and the three fields are locked (disabled, and the model
// refuses option changes): what the run started with is what its final message names and what
// the settings keep. The focus then rests on Quitter, the one control that acts during a run,
// and comes back to the set origin option once the run is over.
//
// At the end of each run its report (the batch's HTML page and JSON, gathered from the messages,
// pictures and row times this window showed) goes into the program folder's "Rapports"
// (app/rapports_fenetre.h), before the final box, which then offers it.
//
// Repainting: the grid, the bar and the help line are recorded at every call and shown at most
// every 50 ms by Evenements, which during a run also lets pending events run then (outside a run
// it only repaints: it may be called while the operator's click is being delivered); a call that
// changes the display outside such a loop is shown as soon as the event loop runs.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "app/qt/colonnes.h"
#include "cli/montre.h"
#include "run/catalogue.h"
#include "ui/menu.h"
#include "platform/qt/instance.h"
#include "ui/operateur.h"
#include "ui/qt/frm_progression.h"

class QGroupBox;
class QLabel;
class QProgressBar;

namespace convtol::cli {
class JournalRejets;
}

namespace convtol::plateforme {
class StdBout;
class StdCoche;
class StdLabel;
class StdSais;
}  // namespace convtol::plateforme


namespace convtol::appli::qt {

// The window is the face of the operator interface's menu (ui/menu.h).
using namespace ::convtol::ui;

class GrilleCatalogue;

class FrmMenu : public QWidget, public ui::Operateur {
    Q_OBJECT
public:
    // Longest time without a repaint while events are let run.
    static constexpr int IntervalleAffichageMs = 50;

    explicit FrmMenu(QWidget* parent = nullptr);
    ~FrmMenu() override;

    // The start-up steps, in order: centre, version label, program folders, path check, single
    // copy, flags, catalogue and grid, settings. False when the program must end (the refusal
    // has been shown).
    bool Demarre(const std::string& cheminAppli);

    // The window's operations.
    void ChoixOrigine(int i);
    void ChoixDestination(int i);
    void ParcourirDossier(int i);
    void Quitter();   // Bouton(0)
    void Valider();   // Bouton(1)

    // The standard box of the second-copy refusal (replaceable by the tests).
    static std::function<void(const QString& titre, const QString& texte)> BoiteSysteme;
    // The open-file dialog of F4 (replaceable by the tests): initial folder, file name, filter
    // description and pattern, title → the chosen path, "" when cancelled.
    static std::function<QString(QWidget*, const QString& dossier, const QString& fichier,
                                 const QString& description, const QString& motif, const QString& titre)>
        DialogueFichier;

    // ui::Operateur
    int Message(const std::string& texte, const std::string& titre, const std::string& boutons,
                int aideContexte) override;
    void AideLig(const std::string& texte) override;
    void CelluleGrille(int ligne, int colonne, const std::string& texte) override;
    void ImageGrille(int ligne, ui::Image image) override;
    void LigneCourante(int ligne) override;
    void BarreProgression(int pourcent) override;
    void ValiderActif(bool actif) override;
    void Sablier(bool occupe) override;
    void FenetreActive(bool actif) override;
    void AfficheProgression(const ui::EtatProgression& etat) override;
    void FermeProgression() override;
    void Evenements() override;
    bool DetailDisponible() const override { return true; }
    void DetailRejets() override;
    // The run's reports go into the program folder's "Rapports" (app/rapports_fenetre.h); the
    // final box and the reject window open the HTML page.
    void FinConversion() override;
    bool RapportDisponible() const override { return !rapport_.isEmpty(); }
    void OuvreRapport() override;
    // The HTML page of the last run, "" before one was written.
    const QString& FichierRapport() const { return rapport_; }

    // Shows now what was recorded for the grid, the bar and the help line.
    void Rafraichit();
    // The reject window of DetailRejets (replaceable by the tests): shown modal over the window.
    static std::function<void(QWidget* parent)> FenetreDetail;

    // Controls, for the launcher's capture and the tests.
    plateforme::StdBout* Bouton(int i) const { return bouton_.at(static_cast<std::size_t>(i)); }
    plateforme::StdSais* Saisie(int i) const { return saisie_.at(static_cast<std::size_t>(i)); }
    plateforme::StdCoche* Origine(int i) const { return origine_.at(static_cast<std::size_t>(i)); }
    plateforme::StdCoche* Destination(int i) const { return destination_.at(static_cast<std::size_t>(i)); }
    QLabel* TexteOrig() const;
    QLabel* TexteDest() const;
    QLabel* TexteNomSoc() const;
    QLabel* LigneAide() const { return aideLig_; }
    QLabel* LabelVersion() const { return copyrigh_; }
    QProgressBar* Barre() const { return barre_; }
    GrilleCatalogue* Grille() const { return grille_; }
    ui::qt::FrmProgression* Progression() const { return progression_; }
    Menu& Modele() { return menu_; }
    bool SortieDemandee() const { return sortieDemandee_; }
    int PixelX() const { return pixelX_; }
    int PixelY() const { return pixelY_; }

signals:
    // The operator confirmed leaving and no run holds the window any more: the program ends.
    void programmeTermine();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Construit();
    // The model into the controls (options, labels, fields set by the program).
    void MontreModele();
    // Fields rewritten by a check back into the controls, and the focus it asked for.
    void ReprendFormulaire();
    void SurValidation(int i, bool* refuse);
    void AideChamp(int i);
    // Leaving confirmed: now, or once the run in progress has unwound.
    void Sortie();
    void PrevoitRafraichissement();
    // Locks (or unlocks) the edition choices and the fields for a run.
    void VerrouilleChoix(bool verrou);
    // The keyboard focus, drawn as such, on the set origin option.
    void FocusDepart();
    // What the grid shows for a row's counter column i (0-based) and its picture.
    std::string TexteCompteur(int ligne, int i) const;
    // Keeps a message shown during a run for the run's report.
    void Retient(const std::string& texte, const std::string& titre);
    // Follows the row under way, for the time each row took.
    void SuitLigne();
    ui::Image ImageMontree(int ligne) const;

    Menu menu_;
    plateforme::InstanceUnique instance_;
    QWidget* contenu_ = nullptr;
    std::array<plateforme::StdCoche*, 3> origine_{};
    std::array<plateforme::StdCoche*, 3> destination_{};
    std::array<plateforme::StdLabel*, 3> textes_{};
    std::array<plateforme::StdSais*, 3> saisie_{};
    std::array<QLabel*, NbPanneaux> panTitre_{};
    std::array<plateforme::StdBout*, 2> bouton_{};
    GrilleCatalogue* grille_ = nullptr;
    QProgressBar* barre_ = nullptr;
    QLabel* aideLig_ = nullptr;
    QLabel* copyrigh_ = nullptr;
    QLabel* logo_ = nullptr;
    QPointer<ui::qt::FrmProgression> progression_;
    int pixelX_ = 15, pixelY_ = 15;

    // What the core asked to show, waiting for the next repaint.
    struct Ligne {
        std::array<std::string, 3> textes;  // the run's columns 1 and 2 (index 0 unused)
        std::array<std::string, NbCompteurs> montres;  // what the counter columns show
        ui::Image image = ui::Image::Aucune;
        bool change = false;
    };
    std::array<Ligne, run::NbElements> lignes_{};
    int ligneCourante_ = 1;
    bool ligneChangee_ = false;
    int pourcent_ = 0;
    bool enAttente_ = false;    // something recorded is not shown yet
    bool rafraichissementPrevu_ = false;
    QElapsedTimer horloge_;
    qint64 dernierAffichage_ = -IntervalleAffichageMs;

    bool fermetureProgramme_ = false;  // the program itself unloads the window
    bool sortieDemandee_ = false;      // leaving confirmed while a run was unwinding
    bool demarre_ = false;
    bool verrou_ = false;              // a run holds the choices and the fields

    // What the run showed, for its report, from Valider to the final box.
    cli::Montre montre_;
    int ligneSuivie_ = 0;
    qint64 debutLigne_ = 0;
    std::tm debutRun_{};
    qint64 departRun_ = 0;
    std::unique_ptr<cli::JournalRejets> journal_;  // every reject past the kept ones, for the page
    QString rapport_;
};

}  // namespace convtol::appli::qt

// Transactions, deletions and the waiting on lock conflicts; see transactions.h.
#include "data/transactions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "contexte/appli.h"
#include "contexte/reglages.h"
#include "platform/dates.h"
#include "platform/texte.h"
#include "ui/message.h"
#include "ui/operateur.h"

namespace convtol::data {
namespace {

constexpr double PauseDefaut = 0.2;
constexpr double PauseMaximum = 60.0;
constexpr double TourAttente = 0.05;  // idle locks are freed at least this often while waiting
constexpr double SecondesParJour = 86400.0;

Horloge& HorlogeActuelle() {
    static Horloge h;
    return h;
}

struct EtatPause {
    std::optional<double> definie;  // set by the code
    std::optional<double> lue;      // read from the settings file
};
EtatPause& Pause() {
    static EtatPause p;
    return p;
}

int niveau = 0;

// The conflict now being waited on, for DureeConflit.
struct Conflit {
    bool actif = false;
    double debut = 0;    // the first t0 of the chain
    double t0Rendu = 0;  // t0 as AttenteReseau left it
};
Conflit conflit;

double Borne(double secondes) { return std::clamp(std::isfinite(secondes) ? secondes : PauseDefaut, 0.0, PauseMaximum); }

double LitPauseReglages() {
    std::string t = texte::Trim(texte::Remplace(appli::LitIni("Reglages", "PauseReprise"), ",", "."));
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '.')) return PauseDefaut;
    return Borne(texte::Val(t));
}

// Seconds from t0 to now, across midnight.
double Ecoule(double t0) {
    double d = Maintenant() - t0;
    if (d < 0) d += SecondesParJour;
    return d;
}

void LibereVerrousInactifs() {
    try {
        jet::Idle(jet::dbFreeLocks);
    } catch (...) {
        // Freeing idle locks is a courtesy to the other workstations; a failure changes nothing here.
    }
}

// The outcome of one attempt: the engine's error number (0 on success) and description.
struct Essai {
    int numero = 0;
    std::string description;
};
template <typename F>
Essai Tente(F&& operation) {
    try {
        operation();
        return {};
    } catch (const std::exception& e) {
        ui::ErreurCourante err;
        err.Depuis(e);
        return {err.numero, err.description};
    }
}

void Rapporte(const Essai& e, const char* code) {
    ui::Err().Definit(e.numero, e.description);
    ui::RapportErreur(std::string(appli::TitreApplication) + code);
}

std::string PartiePoste(const std::optional<std::string>& description) {
    if (!description) return "par un ou plusieurs autres postes.";
    const std::string marque = "ordinateur '";
    std::string nom;
    if (auto p = description->find(marque); p != std::string::npos) {
        const auto debut = p + marque.size();
        const auto fin = description->find('\'', debut);
        nom = texte::Trim(description->substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    }
    return nom.empty() ? "par un autre poste." : "par le poste " + nom + ".";
}

std::string DossierProgramme() {
    std::string d = appli::Dossiers().CheminAppli;
    if (!d.empty() && d.back() != '\\' && d.back() != '/') d += '\\';
    return d;
}

}  // namespace

// ---- Clock ---------------------------------------------------------------------------------

void DefinitHorloge(Horloge h) { HorlogeActuelle() = std::move(h); }

double Maintenant() {
    const auto& h = HorlogeActuelle();
    return h.maintenant ? h.maintenant() : dates::Timer();
}

static void Attend(double secondes) {
    const auto& h = HorlogeActuelle();
    if (h.attend)
        h.attend(secondes);
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(secondes));
}

// ---- Settings ------------------------------------------------------------------------------

double PauseReprise() {
    auto& p = Pause();
    if (p.definie) return *p.definie;
    if (!p.lue) p.lue = LitPauseReglages();
    return *p.lue;
}

void DefinitPauseReprise(double secondes) { Pause().definie = Borne(secondes); }

void RelitPauseReprise() { Pause() = {}; }

// ---- Nesting level -------------------------------------------------------------------------

int NiveauTrans() { return niveau; }

void MonteNiveau() { ++niveau; }

void BaisseNiveau() {
    if (niveau > 0) --niveau;
    LibereVerrousInactifs();
}

// ---- Transactions and deletion -------------------------------------------------------------

void DebutTrans() {
    // The engine takes the write lock when the transaction begins, so this is where another
    // workstation's lock shows first: wait for it as for a commit. Any other error is ignored.
    double t0 = Maintenant();
    for (;;) {
        const Essai e = Tente([] { jet::DefaultWorkspace().BeginTrans(); });
        if (!jet::EstConflitVerrou(e.numero) || !AttenteReseau(t0, e.description)) break;
    }
    conflit.actif = false;
    MonteNiveau();
}

bool ValideTrans(bool sansMessage) {
    double t0 = Maintenant();
    bool valide = true;
    const auto annule = [] { Tente([] { jet::DefaultWorkspace().Rollback(); }); };
    try {
        for (;;) {
            const Essai e = Tente([] { jet::DefaultWorkspace().CommitTrans(jet::dbForceOSFlush); });
            if (e.numero == 0 || e.numero == jet::err::ValideSansTransaction) break;
            valide = false;
            if (jet::EstConflitVerrou(e.numero)) {
                if (AttenteReseau(t0, e.description)) {
                    valide = true;
                    continue;
                }
                // Interrupted: the changes cannot be committed; undo them rather than leave a
                // transaction open that every later write would join.
                annule();
                break;
            }
            // Any other failure: the transaction cannot be committed any more. It is undone, so
            // that later writes do not join a transaction nobody will commit.
            annule();
            if (sansMessage) break;
            if (e.numero == jet::err::ValeurEnDouble)
                ui::AfficheMessage("!# Les données ont été mises à jour par une autre tâche.", "Mise à jour");
            else if (e.numero == jet::err::EnregistrementSupprime)
                ui::AfficheMessage("!# Les données à mettre à jour@ont été effacées par une autre tâche.", "Mise à jour");
            else
                Rapporte(e, " (T_CA)");
            break;
        }
    } catch (const jet::VerrouAbandonne&) {
        // The operator gave up waiting inside the engine: undone as above, and the run stops.
        annule();
        conflit.actif = false;
        BaisseNiveau();
        throw;
    }
    conflit.actif = false;
    BaisseNiveau();
    return valide;
}

int SupprimeEnreg(jet::Recordset& rs, bool sansMessage) {
    double t0 = Maintenant();
    int resultat = 0;
    for (;;) {
        const Essai e = Tente([&] {
            if (niveau == 0) LibereVerrousInactifs();
            rs.Delete();
            if (niveau == 0) LibereVerrousInactifs();
        });
        if (e.numero == 0 || e.numero == jet::err::EnregistrementSupprime) break;
        if (jet::EstConflitVerrou(e.numero)) {
            if (AttenteReseau(t0, e.description)) continue;
            break;
        }
        if (!sansMessage) Rapporte(e, " (T_DA)");
        resultat = 1;
        break;
    }
    conflit.actif = false;
    return resultat;
}

// ---- Waiting on a conflict -----------------------------------------------------------------

bool AttenteReseau(double& t0, const std::optional<std::string>& description) {
    if (!(conflit.actif && t0 == conflit.t0Rendu)) conflit = {true, t0, t0};

    // The pause, in short turns so that idle locks are freed often while nothing is nested.
    const double pause = PauseReprise();
    const int tours = std::max(1, static_cast<int>(std::ceil(pause / TourAttente)));
    for (int i = 0; i < tours; ++i) {
        if (niveau == 0) LibereVerrousInactifs();
        if (pause > 0) Attend(pause / tours);
    }

    if (Ecoule(t0) < DelaiDialogueReseau) {
        conflit.t0Rendu = t0;
        return true;
    }

    const std::string message = "!#Temps de réponse anormalement élevé : le logiciel attend"
                                "@la fin des traitements effectués " +
                                PartiePoste(description) +
                                "@@Pour poursuivre normalement le traitement en cours vous"
                                "@pouvez choisir d'attendre que ces traitements se terminent."
                                "@@Si vous choisissez d'interrompre le traitement en cours,"
                                "@vous perdrez les données non enregistrées.";
    if (ui::AfficheMessage(message, "Réseau", "+&Attendre;-&Interrompre") == 1) {
        ui::Op().Evenements();
        ui::Op().Sablier(true);
        t0 = Maintenant();
        conflit.t0Rendu = t0;
        return true;
    }

    ui::AfficheMessage("!#Le traitement va être interrompu."
                       "@@Si le problème persiste, veuillez faire sortir tous les"
                       "@utilisateurs et détruisez le fichier "
                       "TacheRes.Dat"
                       "@du répertoire " +
                           DossierProgramme(),
                       "Interrompre");
    appli::ArretDemande = true;
    conflit.actif = false;
    return false;
}

double DureeConflit() { return conflit.actif ? Ecoule(conflit.debut) : 0.0; }

// ---- Every engine operation ----------------------------------------------------------------

namespace {

struct Garde {
    int niveau = 0;
    double t0 = 0;  // first conflict of the operation now waiting
    std::optional<jet::ConflitVerrou> abandon;
};
Garde garde;

bool RegleDuRun(const jet::ConflitVerrou& c) {
    // Once the operator has chosen "Interrompre", nothing more is waited for: the run is stopping.
    if (garde.abandon) return false;
    if (c.nouveau) {
        garde.t0 = Maintenant();
        conflit.actif = false;
    }
    if (AttenteReseau(garde.t0, c.description)) return true;
    garde.abandon = c;
    return false;
}

}  // namespace

AttenteVerrous::AttenteVerrous() : exterieure_(garde.niveau++ == 0) {
    if (!exterieure_) return;
    garde.abandon.reset();
    precedente_ = jet::DefinitRegleAttente(&RegleDuRun);
}

AttenteVerrous::~AttenteVerrous() {
    --garde.niveau;
    if (!exterieure_) return;
    jet::DefinitRegleAttente(std::move(precedente_));
    conflit.actif = false;
}

const std::optional<jet::ConflitVerrou>& VerrouAbandonneCourant() { return garde.abandon; }

std::string TexteVerrouAbandonne() {
    if (!garde.abandon) return {};
    return "La base de données " + garde.abandon->base + " est restée verrouillée " +
           PartiePoste(garde.abandon->description);
}

}  // namespace convtol::data

// Work databases and the placing of the result; see bases_travail.h.
#include "run/bases_travail.h"

#include <cerrno>
#include <cstring>

#include "contexte/appli.h"
#include "contexte/formulaire.h"
#include "data/acces.h"
#include "data/bases.h"
#include "platform/dossier_verrouille.h"
#include "platform/erreur_systeme.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "run/editions.h"
#include "run/etat.h"
#include "run/instantane_origine.h"
#include "run/origine_jet.h"
#include "run/routines.h"
#include "run/valeurs_win.h"
#include "ui/message.h"
#include "ui/operateur.h"

namespace convtol::run {
namespace {

constexpr const char* AideCreation = "Création des dossiers en cours";
// The folder a result is assembled in, beside the new company folder (hidden on the editions'
// systems by its leading dot).
constexpr const char* PrefixePlacement = ".ConvTol-";

// Deletes the files a run puts in the edition's work folder, and only those.
void VideTravail(int e) {
    for (const auto& motif : MotifsTravail(e)) fichiers::SupprimeFichiers(DossierTravail(e), motif);
}

// Empties the edition's work folder (made when missing) and copies its templates into it.
// Returns the path of its work database.
std::string PrepareEdition(int e, const std::string& numero) {
    const Edition& ed = EditionDeStage(e);
    const std::string& travail = DossierTravail(e);
    fichiers::CreeDossier(travail);
    VideTravail(e);
    const std::string base = fichiers::Joint(travail, NomFichier(ed.base, numero));
    // A file that could not be deleted would mix an earlier run into this one.
    if (fichiers::Existe(base)) throw fichiers::Erreur(fichiers::err::AccesChemin, systeme::Raison(EBUSY), base);
    for (const auto& m : ed.modeles)
        fichiers::CopieFichier(fichiers::Joint(DossierModele(e), NomFichier(m.modele, numero)),
                               fichiers::Joint(travail, NomFichier(m.travail, numero)));
    return base;
}

std::shared_ptr<jet::Database> OuvreTravail(const std::string& fichier) {
    return data::OuvreBase(fichiers::Resout(fichier), false, false, jet::ConnexionTravail);
}

// The file of the placing that failed, for the message ("" for the folder itself).
struct EchecPlacement {
    std::string fichier;
    fichiers::Erreur erreur;
};

void SignaleEchecPlacement(const std::string& t, const EchecPlacement& e) {
    const auto& f = appli::Form();
    std::string raison = e.erreur.Raison() + " (" + e.erreur.Chemin() + ")";
    std::string texte = "Le dossier " + fichiers::SansSeparateurFinal(t) + " n'a pas pu être créé.@@";
    if (!e.fichier.empty())
        texte += "Le fichier " + e.fichier + " n'a pas pu y être copié :@" + raison;
    else
        texte += raison;
    texte += "@@Les fichiers de travail sont conservés dans le dossier du convertisseur.";
    ui::AfficheMessage("!#" + texte, "Dossier de " + f.NomDestination);
    Etat().RaisonEchec = e.fichier.empty() ? raison : "Le fichier " + e.fichier + " n'a pas pu être copié : " + raison;
}

// A stop asked (Quitter confirmed, a signal in batch) while the result is being placed.
struct ArretPendantPlacement {};

void RetireTemporaire(const std::string& temporaire) {
    if (temporaire.empty()) return;
    try {
        fichiers::SupprimeArbre(temporaire);
    } catch (const fichiers::Erreur&) {
    }
}

// Copies the destination edition's work files into a temporary folder beside t, then renames it
// into t. True when t now holds the whole result. A stop asked before the rename abandons the
// copy: nothing appears in the data folder.
bool Place() {
    const int arrivee = Etat().EtapeArrivee;
    const Edition& ed = EditionDeStage(arrivee);
    const std::string& travail = DossierTravail(arrivee);
    const std::string numero = NumeroDossier();
    const std::string t = DossierDestination();
    fichiers::DossierVerrouille verrou;
    std::string temporaire;
    std::string fichier;
    try {
        // Locked while this run lives, so that the next run can tell it from a killed run's.
        verrou = fichiers::DossierVerrouille::Cree(fichiers::DossierParent(t), PrefixePlacement);
        temporaire = verrou.Chemin();
        for (const FichierPlace& p : ed.places) {
            if (appli::ArretDemande) throw ArretPendantPlacement{};
            const std::string source = fichiers::Joint(travail, NomFichier(p.travail, numero));
            fichier = NomFichier(p.cible, numero);
            if (!fichiers::EstFichier(source)) {
                const bool absentAdmis = p.presence == Presence::Facultatif ||
                                         (p.presence == Presence::SiEcrit && !RoutineEnregistree(p.ecrivain));
                if (absentAdmis) continue;
                throw fichiers::Erreur(fichiers::err::FichierIntrouvable, systeme::Raison(ENOENT), source);
            }
            fichiers::CopieFichier(source, fichiers::Joint(temporaire, fichier));
        }
        fichier.clear();
        fichiers::SynchroniseDossier(temporaire);
        // The last moment a stop can still leave the data folder as it was.
        if (appli::ArretDemande) throw ArretPendantPlacement{};
        fichiers::RenommeDossier(temporaire, t);
        Etat().DossierCree = t;
        return true;
    } catch (const ArretPendantPlacement&) {
        RetireTemporaire(temporaire);
        Etat().RaisonEchec = "L'arrêt a été demandé pendant la copie finale : elle a été abandonnée.";
        return false;
    } catch (const fichiers::Erreur& e) {
        RetireTemporaire(temporaire);
        SignaleEchecPlacement(t, {fichier, e});
        return false;
    }
}

// Every work folder of a stage up to the destination's: a missing one has nothing to delete.
void VideTravail() {
    for (int e = etape::Windows; e <= Etat().EtapeArrivee; ++e) {
        try {
            if (fichiers::EstDossier(DossierTravail(e))) VideTravail(e);
        } catch (const fichiers::Erreur&) {
        }
    }
}

}  // namespace

std::string NumeroDossier() { return Etat().EtapeArrivee == etape::Windows ? appli::Form().Saisie[2] : "01"; }

std::string DossierDestination() { return Etat().DossierCible; }

std::vector<std::string> SupprimeRestesPlacement() {
    const std::string& donnees = Etat().DossierDonnees;
    if (donnees.empty()) return {};
    return fichiers::SupprimeDossiersAbandonnes(donnees, PrefixePlacement);
}

bool PrepareBases() {
    ui::Op().AideLig(AideCreation);
    auto& etat = Etat();
    etat.RaisonEchec.clear();
    try {
        if (etat.EtapeArrivee >= etape::Kso && etat.EtapeDepart <= etape::Vantorel) {
            data::FermeBase(data::BaseKso);
            data::BaseKso = OuvreTravail(PrepareEdition(etape::Kso, "01"));
        }
        if (etat.EtapeArrivee >= etape::Vantorel && etat.EtapeDepart <= etape::Windows) {
            data::FermeBase(data::BaseDest);
            data::BaseDest = OuvreTravail(PrepareEdition(etape::Vantorel, "01"));
        }
        if (etat.EtapeArrivee >= etape::Windows && etat.EtapeDepart <= etape::Dos) {
            data::FermeBase(data::BaseSource);
            data::BaseSource = OuvreTravail(PrepareEdition(etape::Windows, NumeroDossier()));
        }
        return true;
    } catch (const fichiers::Erreur& e) {
        etat.RaisonEchec = e.Raison() + " (" + e.Chemin() + ")";
    } catch (const jet::Erreur& e) {
        etat.RaisonEchec = "Erreur " + std::to_string(e.Numero()) + " : " + e.Description();
    } catch (const std::exception& e) {
        etat.RaisonEchec = e.what();
    }
    return false;
}

bool RouvreBaseSource() {
    data::FermeBase(data::BaseSource);
    const std::string fichier =
        fichiers::Joint(DossierTravail(etape::Windows), NomFichier(EditionDeStage(etape::Windows).base, NumeroDossier()));
    try {
        data::BaseSource = OuvreTravail(fichier);
        return true;
    } catch (const jet::Erreur& e) {
        Etat().RaisonEchec = "La base " + fichier + " ne peut pas être ouverte : " + e.Description();
    } catch (const std::exception& e) {
        Etat().RaisonEchec = "La base " + fichier + " ne peut pas être ouverte : " + e.what();
    }
    return false;
}

bool RangeResultats(bool sansPlacer) {
    ui::Op().AideLig(AideCreation);
    // The program's item-to-item values may hold a recordset on BaseDest: released first.
    ValeursProgramme().Oublie();
    auto& etat = Etat();
    // A work database whose last stores could not be committed holds less than the run wrote:
    // nothing is placed, and the work files stay for inspection.
    std::string echecFermeture;
    bool verrouAbandonne = false;
    for (auto* b : {&data::BaseKso, &data::BaseDest, &data::BaseSource}) {
        const std::string nom = *b ? (*b)->Name() : std::string();
        try {
            data::FermeBase(*b);
        } catch (const jet::Erreur& e) {
            if (echecFermeture.empty())
                echecFermeture = "La base " + nom + " n'a pas pu être enregistrée :@" + e.Description();
        } catch (const jet::VerrouAbandonne&) {
            // The operator stopped the run rather than wait for another workstation any longer.
            verrouAbandonne = true;
            if (echecFermeture.empty())
                echecFermeture = "La base " + nom + " n'a pas pu être enregistrée : elle est restée verrouillée.";
        }
    }
    OublieOrigineJet();
    OublieInstantane();
    etat.DossierCree.clear();
    if (!echecFermeture.empty()) {
        etat.RaisonEchec = echecFermeture;
        // A stopped run keeps nothing: its work files go as a stop's do.
        if (verrouAbandonne) VideTravail();
        return false;
    }
    // A failed placing keeps the work files for inspection; a stopped one is a stopped run.
    const bool place = sansPlacer || Place();
    if (!place && !appli::ArretDemande) return false;
    VideTravail();
    return place;
}

}  // namespace convtol::run

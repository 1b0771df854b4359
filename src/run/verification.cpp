// The checks of the three fields; see verification.h.
#include "run/verification.h"

#include <cctype>
#include <cerrno>

#include "contexte/appli.h"
#include "contexte/formulaire.h"
#include "ui/menu.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/transactions.h"
#include "platform/erreur_systeme.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/texte.h"
#include "run/estimation.h"
#include "run/etat.h"
#include "run/origine_jet.h"
#include "run/versions.h"
#include "ui/message.h"

namespace convtol::run {
namespace {

constexpr const char* CRLF = "\r\n";

// A refusal: the field takes the focus back. Without a window (the batch) the message also names
// the path refused, since no field shows it.
bool Refuse(const std::string& texte, const std::string& titre, int champ, const std::string& chemin = {}) {
    std::string t = "!#" + texte;
    if (Etat().CheminsDansRefus && !texte::Trim(chemin).empty())
        t += "@Chemin refusé : " + fichiers::SansSeparateurFinal(chemin);
    ui::AfficheMessage(t, titre);
    appli::Form().ChampFocus = champ;
    return false;
}

// The field's path with one final separator; the field itself loses its final separators.
std::string Normalise(std::string& champ) {
    std::string chemin = fichiers::AvecSeparateurFinal(champ);
    if (fichiers::FinitParSeparateur(champ)) champ = fichiers::SansSeparateurFinal(champ);
    return chemin;
}

// A file typed where a folder is expected is said to be one, not to be missing.
constexpr const char* PasUnDossier = "Le répertoire spécifié n'est pas un dossier : c'est un fichier.";

bool EstUnFichier(const std::string& chemin) { return fichiers::EstFichier(fichiers::SansSeparateurFinal(chemin)); }

bool ContientFichier(const std::string& dossier, const char* motif) { return !fichiers::Liste(dossier, motif).empty(); }

// The company number of a "Tolbrane Windows" origin: the last two characters of its folder name.
std::string NumeroOrigine(const std::string& o) { return texte::Right(fichiers::SansSeparateurFinal(o), 2); }

// The files that identify an origin company folder.
bool DossierOrigineReconnu(const std::string& o, int origine) {
    switch (origine) {
        case etape::Dos: return ContientFichier(o, "Defste??.dat");
        case etape::Windows: {
            for (const char* motif : {"tolbr??.mdb", "Ste??.dat", "PrmEdt??.Mdb"})
                if (!ContientFichier(o, motif)) return false;
            if (texte::Len(o) < 3) return false;
            return fichiers::EstFichier(fichiers::Joint(o, "tolbr" + NumeroOrigine(o) + ".mdb"));
        }
        default: {
            bool reconnu = true;
            for (const char* nom : {"Vantor.mdb", "Ste.dat", "PrmEdt.Mdb", "Date.Mdb"})
                if (reconnu && !fichiers::EstFichier(fichiers::Joint(o, nom))) reconnu = false;
            Etat().VersionVantorel = LitVersion(fichiers::Joint(o, "ste.dat"));
            return reconnu;
        }
    }
}

// The ".dat" (or ".ini") file that marks an installation of the destination edition.
const char* FichierInstallation(int arrivee) {
    switch (arrivee) {
        case etape::Vantorel: return "Vantor.dat";
        case etape::Kso: return "Gorve.dat";
        default: return "Tolbr.ini";
    }
}

// The destination's version check; true when the installed edition is recent enough.
bool VersionDestinationAcceptee(const std::string& d, int arrivee) {
    if (arrivee == etape::Windows) return true;
    const bool vantorel = arrivee == etape::Vantorel;
    const int requise = vantorel ? Etat().VersionVantorel : Etat().VersionKso;
    if (requise <= LitVersion(fichiers::Joint(d, FichierInstallation(arrivee)))) return true;
    const std::string logiciel = vantorel ? "Gorvelle Vantorel" : "Gorvelle KSO";
    return Refuse(std::string("Cet utilitaire ne peut prendre en charge la conversion vers") + CRLF +
                      "une version de " + logiciel + " inférieure à la version " + TexteVersion(requise) + CRLF +
                      CRLF + "Vous devez d'abord mettre à jour " + logiciel + " en" + CRLF +
                      "installant une version supérieure.",
                  logiciel, 1, d);
}

// A folder name typed in Saisie(2) must stay inside the data folder: one plain name.
bool NomDossierSimple(const std::string& nom) {
    for (char c : nom)
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
            static_cast<unsigned char>(c) < 32)
            return false;
    return true;
}

// Creates and removes a file in the folder; a refusal naming the folder and the reason otherwise.
bool DossierInscriptible(const std::string& dossier, const std::string& quoi, const std::string& titre, int champ) {
    try {
        fichiers::EssaieEcriture(dossier);
        return true;
    } catch (const fichiers::Erreur& e) {
        return Refuse(quoi + " " + fichiers::SansSeparateurFinal(dossier) + "@ne peut pas recevoir de fichier :@" +
                          e.Raison() + ".",
                      titre, champ);
    }
}

bool DeuxChiffres(const std::string& n) {
    return n.size() == 2 && std::isdigit(static_cast<unsigned char>(n[0])) &&
           std::isdigit(static_cast<unsigned char>(n[1]));
}

// Opens the origin database read-only: a run never writes into the origin company.
bool OuvreOrigine(const std::string& o, int origine, const std::string& nomOrigine) {
    for (auto* b : {&data::BaseSource, &data::BaseDest, &data::BaseKso}) {
        try {
            data::FermeBase(*b);
        } catch (const jet::Erreur&) {
            // A database left open by an earlier run, whose end already said it failed.
        }
    }
    if (origine == etape::Dos) return true;
    const std::string nom = origine == etape::Windows ? "tolbr" + NumeroOrigine(o) + ".MDB" : "Vantor.mdb";
    const std::string fichier = fichiers::Resout(fichiers::Joint(appli::Form().Saisie[0], nom));
    try {
        // Another workstation's lock on the origin is waited out, as in the run.
        data::AttenteVerrous attente;
        auto base = data::OuvreBase(FichierOrigineLisible(fichier), false, true);
        (origine == etape::Windows ? data::BaseSource : data::BaseDest) = std::move(base);
        return true;
    } catch (const jet::VerrouAbandonne&) {
        // The checks end here; no run is under way for the stop request the wait made.
        appli::ArretDemande = false;
        return Refuse(data::TexteVerrouAbandonne(), "Dossier " + nomOrigine, 0);
    } catch (const jet::Erreur& e) {
        return Refuse("La base de données " + fichier + "@ne peut pas être ouverte :@" + e.Description(),
                      "Dossier " + nomOrigine, 0);
    } catch (const std::exception& e) {
        return Refuse("La base de données " + fichier + "@ne peut pas être ouverte :@" + e.what(),
                      "Dossier " + nomOrigine, 0);
    }
}

}  // namespace

bool DossierExiste(const std::string& chemin) {
    try {
        return fichiers::Existe(chemin);
    } catch (...) {
        return false;
    }
}

bool VerifieDossierProgramme(const std::string& dossier) {
    const std::string nom = fichiers::SansSeparateurFinal(dossier);
    auto refuse = [](const std::string& texte) {
        ui::AfficheMessage("!#" + texte, appli::LegendeFenetre);
        return false;
    };
    if (!fichiers::Existe(dossier)) return refuse("Le dossier du convertisseur " + nom + " n'existe pas.");
    if (!fichiers::EstDossier(dossier)) return refuse(systeme::Phrase(ENOTDIR, nom));
    std::string manquants;
    int n = 0;
    for (const char* modele : {"DBTolWin", "DBVantor", "DBKso"}) {
        if (fichiers::EstDossier(fichiers::Joint(dossier, modele))) continue;
        manquants += (manquants.empty() ? "« " : ", « ") + std::string(modele) + " »";
        ++n;
    }
    if (n == 0) return true;
    return refuse("Le dossier " + nom + " n'est pas celui du convertisseur :@" +
                  (n == 1 ? "il n'a pas le dossier de modèles " : "il n'a pas les dossiers de modèles ") + manquants +
                  ".@@Aucun fichier n'y a été modifié.");
}

bool VerifieDossiers(int i) {
    auto& f = appli::Form();
    auto& etat = Etat();
    f.ChampFocus = -1;
    if (!ui::PaireOfferte(f.OrigineChoisie, f.DestinationChoisie))
        return Refuse("La conversion de " + f.NomOrigine + " vers " + f.NomDestination + " n'est pas proposée.",
                      appli::LegendeFenetre, 0);

    // 1. Stages and template versions.
    etat.EtapeDepart = f.OrigineChoisie;
    etat.EtapeArrivee = f.DestinationChoisie + 1;
    VersionsModeles();

    // 2. The destination data folder, with its final separator.
    const std::string d = Normalise(f.Saisie[1]);

    // 3. The origin company folder.
    std::string o;
    if (i == -1 || i == 0) {
        const std::string titre = "Dossier " + f.NomOrigine;
        if (texte::Trim(f.Saisie[0]).empty())
            return Refuse("Le dossier de " + f.NomOrigine + " doit être spécifié.", titre, 0);
        o = Normalise(f.Saisie[0]);
        if (EstUnFichier(o)) return Refuse(PasUnDossier, titre, 0, o);
        if (!DossierExiste(o)) return Refuse("Le répertoire spécifié n'existe pas.", titre, 0, o);
        if (!DossierOrigineReconnu(o, etat.EtapeDepart))
            return Refuse(std::string("Le répertoire spécifié ne correspond pas") + CRLF + "à un dossier de " +
                              f.NomOrigine + ".",
                          titre, 0, o);
    }

    // 4. The destination data folder: version first, then the installation's own file.
    if (i == -1 || i == 1) {
        const std::string titre = "Répertoire " + f.NomDestination;
        if (texte::Trim(f.Saisie[1]).empty())
            return Refuse("Le répertoire de " + f.NomDestination + " doit être spécifié.", titre, 1);
        if (EstUnFichier(d)) return Refuse(PasUnDossier, titre, 1, d);
        if (!DossierExiste(d)) return Refuse("Le répertoire spécifié n'existe pas.", titre, 1, d);
        if (!VersionDestinationAcceptee(d, etat.EtapeArrivee)) return false;
        if (!fichiers::EstFichier(fichiers::Joint(d, FichierInstallation(etat.EtapeArrivee))))
            return Refuse("Le répertoire spécifié ne correspond pas au répertoire@d'installation de " +
                              f.NomDestination + "." + CRLF + CRLF +
                              "Veuillez spécifier le répertoire d'installation@des données du" + CRLF + "logiciel " +
                              f.NomDestination + ".",
                          titre, 1, d);
    }

    // 5. The folder to create, then the origin database.
    if (i == -1) {
        const std::string titre = "Dossier de " + f.NomDestination;
        const std::string& nom = f.Saisie[2];
        const bool windows = etat.EtapeArrivee == etape::Windows;
        const std::string t = fichiers::AvecSeparateurFinal(fichiers::Joint(d, (windows ? "Soc" : "") + nom));
        if (texte::Trim(nom).empty())
            return Refuse("Le dossier à créer dans " + f.NomDestination + " doit être spécifié.", titre, 2);
        if (windows && !DeuxChiffres(nom))
            return Refuse("Le numéro de dossier à créer dans " + f.NomDestination + "@doit être spécifié." +
                              "@@Ce numéro doit être compris entre 00 et 99",
                          titre, 2, t);
        if (nom == "." || nom == "..")
            return Refuse("Le nom du dossier à créer dans " + f.NomDestination + "@ne peut pas être « " + nom +
                              " » : il faut le nom d'un nouveau dossier.",
                          titre, 2, t);
        if (!NomDossierSimple(nom))
            return Refuse("Le nom du dossier à créer dans " + f.NomDestination +
                              "@ne peut contenir aucun des caractères \\ / : * ? \" < > |",
                          titre, 2, t);
        // Without its final separator, so that a file of that name counts too: the new folder
        // could not take its place.
        if (DossierExiste(fichiers::SansSeparateurFinal(t)))
            return Refuse("Le dossier spécifié existe déjà dans " + f.NomDestination + ".", titre, 2, t);
        // Both folders a run writes into, found out now rather than when the result is placed.
        if (!DossierInscriptible(d, "Le répertoire des données", "Répertoire " + f.NomDestination, 1)) return false;
        if (!DossierInscriptible(appli::Dossiers().CheminAppli, "Le dossier du convertisseur", appli::LegendeFenetre, -1))
            return false;
        if (!OuvreOrigine(o, etat.EtapeDepart, f.NomOrigine)) return false;
        etat.DossierOrigine = o;
        etat.DossierDonnees = d;
        etat.DossierCible = t;
    }

    // 6. Every accepted check clears the grid's counters.
    InitGrille(true);
    return true;
}

}  // namespace convtol::run

// The main window's option logic; see menu.h.
#include "ui/menu.h"

#include "contexte/appli.h"
#include "platform/texte.h"
#include "ui/message.h"
#include "ui/operateur.h"

namespace convtol::ui {

// The option index picks the row here and in TableDestinations, so rows must stay in the order of
// the option captions.
const std::array<LibellesOrigine, NbEditions> TableOrigines = {{
    {"Dossier Tolbrane dos:", "Tolbrane Dos", "C:\\QEZ\\DEVIS\\"},
    {"Dossier Tolbrane windows:", "Tolbrane Windows", "C:\\WinQEZ\\Tolbr5\\"},
    {"Dossier Gorvelle Vantorel:", "Gorvelle Vantorel", "C:\\QEZTOL\\GorveVan\\"},
}};

const std::array<LibellesDestination, NbEditions> TableDestinations = {{
    {"Répertoire des données de Tolbrane windows:", "Numéro de dossier Tolbrane windows:", "Tolbrane windows",
     "C:\\WinQEZ\\Tolbr5\\"},
    {"Répertoire des données de Gorvelle Vantorel:", "Dossier à créer dans Gorvelle Vantorel:", "Gorvelle Vantorel",
     "C:\\QEZTol\\GorveVan\\"},
    {"Répertoire des données de Gorvelle KSO:", "Dossier à créer dans Gorvelle KSO:", "Gorvelle KSO",
     "C:\\QEZTol\\Gorvelle\\"},
}};

const std::array<const char*, NbEditions> DossiersDemarrageOrigine = {"C:\\QEZ\\Devis\\", "C:\\WinQez\\Tolbr5\\",
                                                                     "c:\\QEZtol\\Vantor\\"};
const std::array<const char*, NbEditions> DossiersDemarrageDestination = {
    "C:\\WINQEZ\\Tolbr5\\", "C:\\QEZTol\\Vantor\\", "C:\\QEZTol\\GOrvelle\\"};

namespace {
// std::array's operator[] does not check its index, so this test has to come before an option
// index is used on the arrays.
bool Index(int i) { return i >= 0 && i < NbEditions; }
}  // namespace

std::array<bool, NbEditions> DestinationsPermises(int origine) {
    // Destination d (stage d + 1) must come after the origin (stage origine).
    std::array<bool, NbEditions> p{};
    // Origin 0 enables destinations 0, 1 and 2; origin 1 enables 1 and 2; origin 2 enables only 2.
    // The second test keeps the last destination enabled even for an origin above 2.
    for (int d = 0; d < NbEditions; ++d) p[d] = d + 1 > origine || d == NbEditions - 1;
    return p;
}

bool PaireOfferte(int origine, int destination) {
    // The order matters: && stops at the first failure, so destination indexes the array only once
    // it is known to be in range.
    return Index(origine) && Index(destination) && DestinationsPermises(origine)[destination];
}

Menu::Menu(appli::Formulaire& form) : form_(form) {}

bool Menu::ChoixOrigine(int i) {
    // The run under way took the choices as they were: they stay until it ends.
    if (!Index(i) || appli::ConversionEnCours) return false;
    for (int k = 0; k < NbEditions; ++k) options_.origine[k] = k == i;
    form_.OrigineChoisie = i;
    // Must precede the loop below, which compares the set destination with these new permissions.
    options_.destinationActive = DestinationsPermises(i);
    // A destination that is no longer offered moves to the first one that is.
    for (int d = 0; d < NbEditions; ++d) {
        if (options_.destination[d] && !options_.destinationActive[d]) {
            // Origin 0 enables everything and never gets here. With destination 0 set, a click on
            // origin 1 moves it to 1 and a click on origin 2 moves it to 2.
            const int nouvelle = i == 1 ? 1 : 2;
            for (int k = 0; k < NbEditions; ++k) options_.destination[k] = k == nouvelle;
            form_.DestinationChoisie = nouvelle;
            break;
        }
    }
    // Puts the default folders of both set options back in the fields, even when the destination
    // did not move.
    LibellesEditions();
    return true;
}

bool Menu::ChoixDestination(int i) {
    // The range test comes first because i then indexes destinationActive, which holds the
    // permissions of the last origin set, or all true before that.
    if (!Index(i) || !options_.destinationActive[i] || appli::ConversionEnCours) return false;
    for (int k = 0; k < NbEditions; ++k) options_.destination[k] = k == i;
    form_.DestinationChoisie = i;
    LibellesEditions();
    return true;
}

// Works from options_ alone, so callers update the options first. Each loop stops at the first set
// option, as a group has at most one.
void Menu::LibellesEditions(bool dossiers) {
    for (int o = 0; o < NbEditions; ++o) {
        if (!options_.origine[o]) continue;
        const auto& l = TableOrigines[o];
        form_.TexteOrig = l.texteOrig;
        form_.NomOrigine = l.nomOrigine;
        if (dossiers) form_.Saisie[0] = l.dossier;
        break;
    }
    for (int d = 0; d < NbEditions; ++d) {
        if (!options_.destination[d]) continue;
        const auto& l = TableDestinations[d];
        form_.TexteDest = l.texteDest;
        form_.TexteNomSoc = l.texteNomSoc;
        form_.NomDestination = l.nomDestination;
        if (dossiers) form_.Saisie[1] = l.dossier;
        break;
    }
}

bool Menu::DefinitPaire(int o, int d) {
    // Kept before o and d are overwritten, so the result tells about the pair as it was passed.
    const bool offerte = PaireOfferte(o, d);
    // Both halves are replaced together: (2, 0) becomes (0, 0), not the nearest offered pair.
    if (!offerte) o = 0, d = 0;
    // The options are set directly (no click): the fields keep what they hold.
    for (int k = 0; k < NbEditions; ++k) {
        options_.origine[k] = k == o;
        options_.destination[k] = k == d;
    }
    options_.destinationActive = DestinationsPermises(o);
    form_.OrigineChoisie = o;
    form_.DestinationChoisie = d;
    LibellesEditions(false);
    return offerte;
}

bool VerifieCheminAppli(const std::string& chemin) {
    std::size_t debut = 0;
    // The bound is inclusive, so an empty path or a trailing separator gives one last empty piece,
    // which passes. The loop ends once debut is size + 1.
    while (debut <= chemin.size()) {
        std::size_t fin = chemin.find_first_of("\\/", debut);
        if (fin == std::string::npos) fin = chemin.size();
        // A dot does not separate pieces, so an extension counts towards the 8 characters.
        if (texte::Len(std::string_view(chemin).substr(debut, fin - debut)) > 8) {
            ui::AfficheMessage(
                "!#Attention le chemin d'accés logiciel possède un nom"
                "@de répertoire supérieur à 8 caractères, et provoquera"
                "@par conséquent des dysfonctionnements lors de la "
                "@conversion des données."
                "@@Veuillez renommer le chemin d'accés et relancer le logiciel.",
                appli::LegendeFenetre);
            return false;
        }
        debut = fin + 1;
    }
    return true;
}

// ArretDemande counts only during a run; without one the state is Repos whatever the flag holds.
EtatFenetre Etat() {
    if (!appli::ConversionEnCours) return EtatFenetre::Repos;
    return appli::ArretDemande ? EtatFenetre::Arret : EtatFenetre::Conversion;
}

bool ConfirmeArret() {
    // Button 1 is "Oui"; a result of 0, when no box was shown, counts as a refusal.
    if (Etat() != EtatFenetre::Conversion)
        return ui::AfficheMessage("?#Confirmez-vous la sortie du convertisseur ?", appli::LegendeFenetre, "&Oui;+-&Non") == 1;
    if (ui::AfficheMessage("?#Confirmez-vous l'arrêt de la conversion ?", appli::LegendeFenetre, "&Oui;+-&Non") == 1) {
        // From here Etat gives Arret while the run lasts, so a further request asks about leaving
        // instead of stopping.
        appli::ArretDemande = true;
        ui::Op().ValiderActif(false);
    }
    return false;
}

}  // namespace convtol::ui

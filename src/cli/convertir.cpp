// `convtol convertir`; see convertir.h.
#include "cli/convertir.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <unistd.h>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "contexte/formulaire.h"
#include "ui/menu.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "cli/instance.h"
#include "cli/json.h"
#include "cli/options.h"
#include "platform/fichiers.h"
#include "platform/texte.h"
#include "run/bases_travail.h"
#include "run/conversion.h"
#include "run/estimation.h"
#include "run/etat.h"
#include "run/origine_jet.h"
#include "run/verification.h"
#include "ui/message.h"

namespace convtol::cli {
namespace {

constexpr const char* Usage =
    "Usage : convtol convertir --origine dos|windows|vantorel --destination windows|vantorel|kso\n"
    "                          --dossier-origine DOSSIER --donnees DOSSIER --dossier NOM\n"
    "                          [--appli DOSSIER] [--rapport FICHIER.json] [--estimer]\n"
    "                          [--attente-max SECONDES]\n";

struct Options {
    int origine = -1;
    int destination = -1;
    std::optional<std::string> dossierOrigine, donnees, dossier;
    std::string appli;
    std::string rapport;
    bool estimer = false;
    double attenteMax = 600;
};

int IndexEdition(const std::string& v, std::initializer_list<const char*> noms) {
    int i = 0;
    for (const char* n : noms) {
        if (texte::EgalSansCasse(v, n)) return i;
        ++i;
    }
    return -1;
}

Options LitOptions(const std::vector<std::string>& args) {
    Options o;
    LecteurOptions l(args);
    while (l.Suivante()) {
        const std::string& nom = l.Nom();
        if (nom == "--estimer") {
            l.SansValeur();
            o.estimer = true;
        } else if (nom == "--origine") {
            std::string v = l.Valeur();
            o.origine = IndexEdition(v, {"dos", "windows", "vantorel"});
            if (o.origine < 0) throw OptionIncorrecte{"origine inconnue « " + v + " » (dos, windows ou vantorel)"};
        } else if (nom == "--destination") {
            std::string v = l.Valeur();
            o.destination = IndexEdition(v, {"windows", "vantorel", "kso"});
            if (o.destination < 0) throw OptionIncorrecte{"destination inconnue « " + v + " » (windows, vantorel ou kso)"};
        } else if (nom == "--dossier-origine") {
            o.dossierOrigine = l.Valeur();
        } else if (nom == "--donnees") {
            o.donnees = l.Valeur();
        } else if (nom == "--dossier") {
            o.dossier = l.Valeur();
        } else if (nom == "--appli") {
            o.appli = l.Valeur();
        } else if (nom == "--rapport") {
            o.rapport = l.Valeur();
            if (o.rapport.empty()) throw OptionIncorrecte{"l'option --rapport attend un nom de fichier"};
        } else if (nom == "--attente-max") {
            std::string v = l.Valeur();
            char* fin = nullptr;
            o.attenteMax = std::strtod(v.c_str(), &fin);
            if (v.empty() || *fin != '\0' || !(o.attenteMax >= 0))
                throw OptionIncorrecte{"--attente-max attend un nombre de secondes positif ou nul"};
        } else {
            throw OptionIncorrecte{"option inconnue « " + l.Brut() + " »"};
        }
    }
    if (o.origine < 0) throw OptionIncorrecte{"l'option --origine est obligatoire"};
    if (o.destination < 0) throw OptionIncorrecte{"l'option --destination est obligatoire"};
    if (!o.dossierOrigine) throw OptionIncorrecte{"l'option --dossier-origine est obligatoire"};
    if (!o.donnees) throw OptionIncorrecte{"l'option --donnees est obligatoire"};
    if (!o.dossier) throw OptionIncorrecte{"l'option --dossier est obligatoire"};
    if (!appli::PaireOfferte(o.origine, o.destination))
        throw OptionIncorrecte{std::string("la conversion de ") + appli::LegendesOrigine[o.origine] + " vers " +
                          appli::LegendesDestination[o.destination] + " n'est pas proposée"};
    return o;
}

// The folder of the running executable.
std::string DossierExecutable() {
    std::string chemin(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", chemin.data(), chemin.size() - 1);
    if (n <= 0) return ".";
    chemin.resize(static_cast<size_t>(n));
    return fichiers::DossierParent(chemin);
}

// SIGINT and SIGTERM ask the run to stop at its next check, as Quitter does in the window.
volatile std::sig_atomic_t signalRecu = 0;
extern "C" void SurSignal(int) {
    signalRecu = 1;
    appli::ArretDemande = true;
}

class Signaux {
public:
    Signaux() {
        signalRecu = 0;
        struct sigaction a {};
        a.sa_handler = SurSignal;
        sigemptyset(&a.sa_mask);
        sigaction(SIGINT, &a, &int_);
        sigaction(SIGTERM, &a, &term_);
    }
    ~Signaux() {
        sigaction(SIGINT, &int_, nullptr);
        sigaction(SIGTERM, &term_, nullptr);
    }

private:
    struct sigaction int_ {}, term_ {};
};

// Installs the console for the command's duration.
class Operateur {
public:
    explicit Operateur(ui::Operateur& op) { ui::DefinitOperateur(&op); }
    ~Operateur() { ui::DefinitOperateur(nullptr); }
};

std::string Maintenant() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y-%m-%dT%H:%M:%S", &tm);
    return tampon;
}

// ---- The JSON report -------------------------------------------------------------------------

std::string JsonMessages(const Console& console, int ligne, const std::string& retrait) {
    std::string r = "[";
    bool premier = true;
    for (const auto& m : console.Messages()) {
        if (m.ligne != ligne) continue;
        r += premier ? "\n" : ",\n";
        r += retrait + "  {\"titre\": " + ChaineJson(m.titre) + ", \"texte\": " + ChaineJson(m.texte) + "}";
        premier = false;
    }
    return r + (premier ? "]" : "\n" + retrait + "]");
}

// How the origin was read when it was a native Jet file, null otherwise.
std::string JsonLectureJet() {
    const auto& l = run::DerniereLectureJet();
    if (!l.faite) return "null";
    char secondes[32];
    const auto fin = std::to_chars(secondes, secondes + sizeof secondes, l.secondes, std::chars_format::fixed, 3).ptr;
    return "{\"fichier\": " + ChaineJson(l.fichier) + ", \"version\": " + ChaineJson(l.version) +
           ", \"tables\": " + std::to_string(l.tables) + ", \"lignes\": " + std::to_string(l.lignes) +
           ", \"lecture_secondes\": " + std::string(secondes, fin) + "}";
}

struct Rapport {
    std::string debut, fin;
    std::string issue;
    std::string dossierCree;
};

bool EcritRapport(const std::string& fichier, const Rapport& r, const Console& console, std::ostream& erreurs) {
    const auto& f = appli::Form();
    std::string j = "{\n";
    j += "  \"origine\": " + ChaineJson(appli::LegendesOrigine[f.OrigineChoisie]) + ",\n";
    j += "  \"destination\": " + ChaineJson(appli::LegendesDestination[f.DestinationChoisie]) + ",\n";
    j += "  \"dossier_origine\": " + ChaineJson(f.Saisie[0]) + ",\n";
    j += "  \"donnees\": " + ChaineJson(f.Saisie[1]) + ",\n";
    j += "  \"dossier\": " + ChaineJson(f.Saisie[2]) + ",\n";
    j += "  \"debut\": " + ChaineJson(r.debut) + ",\n";
    j += "  \"fin\": " + ChaineJson(r.fin) + ",\n";
    j += "  \"issue\": " + ChaineJson(r.issue) + ",\n";
    j += "  \"dossier_cree\": " + (r.dossierCree.empty() ? std::string("null") : ChaineJson(r.dossierCree)) + ",\n";
    j += "  \"messages\": " + JsonMessages(console, 0, "  ") + ",\n";
    j += "  \"origine_jet\": " + JsonLectureJet() + ",\n";
    j += "  \"lignes\": [\n";
    for (int i = 1; i <= catalogue::NbElements; ++i) {
        const auto& e = catalogue::Element(i);
        const char* image = TexteImage(console.ImageLigne(i));
        j += "    {\"ligne\": " + std::to_string(i) + ", \"libelle\": " + ChaineJson(e.Libelle) +
             ", \"existants\": " + std::to_string(e.NbTot) + ", \"convertis\": " + std::to_string(e.NbConv) +
             ", \"image\": " + (*image ? ChaineJson(image) : std::string("null")) +
             ", \"messages\": " + JsonMessages(console, i, "    ") + "}";
        j += i < catalogue::NbElements ? ",\n" : "\n";
    }
    j += "  ]\n}\n";
    std::ofstream out(fichiers::Natif(fichier), std::ios::binary | std::ios::trunc);
    out << j;
    out.close();
    if (!out) {
        erreurs << "convtol convertir : le rapport " << fichier << " n'a pas pu être écrit.\n";
        return false;
    }
    return true;
}

bool ElementPartiel(const Console& console) {
    for (int i = 1; i <= catalogue::NbElements; ++i)
        if (console.ImageLigne(i) == ui::Image::Partiel) return true;
    return false;
}

// The estimation alone: work databases, counts, then the work folders emptied again.
bool Estime() {
    run::Etat().NbErreurs = 0;
    bool ok = run::PrepareBases();
    if (!ok)
        ui::AfficheMessage("!#La préparation des bases de travail a échoué.@@" + run::Etat().RaisonEchec, "Estimation");
    else if (run::Etat().EtapeArrivee > run::etape::Windows)
        ok = run::InitGrille(false);
    run::RangeResultats(true);
    return ok && !appli::ArretDemande;
}

}  // namespace

int Convertir(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs) {
    if (arguments.size() == 1 && (arguments[0] == "--aide" || arguments[0] == "--help" || arguments[0] == "-h")) {
        sortie << Usage;
        return sortie::Succes;
    }
    Options o;
    try {
        o = LitOptions(arguments);
    } catch (const OptionIncorrecte& e) {
        erreurs << "convtol convertir : " << e.texte << "\n" << Usage;
        return sortie::Usage;
    }

    Console console(sortie, erreurs);
    console.attenteMax = o.attenteMax;
    console.lignesElements = !o.estimer;
    Operateur installe(console);
    Rapport rapport{Maintenant(), {}, run::TexteIssue(run::Issue::Echec), {}};
    auto Fin = [&](int code) {
        appli::ArretDemande = false;
        rapport.fin = Maintenant();
        if (!o.rapport.empty() && !EcritRapport(o.rapport, rapport, console, erreurs) && code == sortie::Succes)
            code = sortie::AvecErreurs;
        return code;
    };

    // From here a signal asks the run to stop instead of ending the process.
    Signaux signaux;

    // The program folder and its start-up check, as the window makes them.
    const std::string dossierAppli = o.appli.empty() ? DossierExecutable() : o.appli;
    catalogue::ConstruitCatalogue();
    auto& form = appli::Form();
    appli::Menu menu(form);
    menu.ChoixOrigine(o.origine);
    menu.ChoixDestination(o.destination);
    form.Saisie = {*o.dossierOrigine, *o.donnees, *o.dossier};
    if (!appli::VerifieCheminAppli(dossierAppli)) return Fin(sortie::Echec);
    if (!fichiers::EstDossier(dossierAppli)) {
        ui::AfficheMessage("!#Le dossier du convertisseur " + dossierAppli + " n'existe pas.", appli::LegendeFenetre);
        return Fin(sortie::Echec);
    }
    appli::DefinitCheminAppli(dossierAppli);
    // One run at a time per program folder: runs share its work folders.
    const auto instance = PrendInstanceUnique(dossierAppli);
    if (!instance) {
        ui::AfficheMessage(MessageInstance, appli::TitreApplication);
        return Fin(sortie::Echec);
    }

    if (!run::VerifieDossiers(-1) || signalRecu) {
        if (signalRecu) rapport.issue = run::TexteIssue(run::Issue::Interrompue);
        return Fin(sortie::Echec);
    }

    if (o.estimer) {
        bool ok = Estime();
        console.AfficheGrille(sortie);
        if (ok) rapport.issue = run::TexteIssue(run::Issue::Terminee);
        if (signalRecu) rapport.issue = run::TexteIssue(run::Issue::Interrompue);
        return Fin(ok ? sortie::Succes : sortie::Echec);
    }

    const int alertesAvant = console.NbAlertes();
    const run::Issue issue = run::LanceConversion();
    console.AfficheGrille(sortie);
    rapport.issue = run::TexteIssue(issue);
    rapport.dossierCree = fichiers::SansSeparateurFinal(run::Etat().DossierCree);
    if (issue != run::Issue::Terminee) return Fin(sortie::Echec);
    // The final message of a completed run is information; anything red before it was a problem.
    const bool signale = console.NbAlertes() > alertesAvant || run::Etat().NbErreurs > 0 || ElementPartiel(console);
    return Fin(signale ? sortie::AvecErreurs : sortie::Succes);
}

namespace {

int CommandeConvertir(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Convertir(arguments, std::cout, std::cerr);
}

CONVTOL_COMMANDE("convertir", "convertit un dossier vers une édition plus récente (voir convtol convertir --aide)",
                 &CommandeConvertir);

}  // namespace
}  // namespace convtol::cli

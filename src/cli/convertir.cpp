// `convtol convertir`; see convertir.h.
#include "cli/convertir.h"

#include <charconv>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "contexte/formulaire.h"
#include "ui/menu.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "cli/fichier_rapport.h"
#include "cli/instance.h"
#include "cli/journal_rejets.h"
#include "cli/rapport.h"
#include "cli/rapport_html.h"
#include "cli/options.h"
#include "cli/signaux.h"
#include "platform/fichiers.h"
#include "platform/processus.h"
#include "platform/texte.h"
#include "run/conversion.h"
#include "run/etat.h"
#include "run/instantane_origine.h"
#include "run/origine_jet.h"
#include "run/verification.h"
#include "ui/message.h"

namespace convtol::cli {
namespace {

// Runs one conversion or one estimate from the command line. LitOptions turns the arguments into
// Options, the report paths are tried, and only then does Convertir install its console as the
// operator, fill the same form and menu as the window, and start the run. From the moment the
// console is installed, each way out goes through the Fin lambda, which writes the reports and
// settles the exit status. The signal handler and the run share the stop flag appli::ArretDemande,
// while signalRecu tells Convertir afterwards that a signal came. The order of the set-up counts:
// path checks, then the single-instance hold, then the reject journal, then the run.
constexpr const char* Usage =
    "Usage : convtol convertir --origine dos|windows|vantorel --destination windows|vantorel|kso\n"
    "                          --dossier-origine DOSSIER --donnees DOSSIER --dossier NOM\n"
    "                          [--appli DOSSIER] [--rapport FICHIER.json]\n"
    "                          [--rapport-html FICHIER.html] [--estimer]\n"
    "                          [--attente-max SECONDES]\n";

constexpr const char* Aide =
    "\n"
    "Convertit le dossier d'une société vers une édition plus récente, avec les contrôles, le\n"
    "déroulement et les messages de la fenêtre principale ; la commande vaut confirmation. Les\n"
    "messages vont sur la sortie d'erreur ; la grille des éléments sur la sortie standard, une\n"
    "ligne par élément dès qu'il est traité.\n"
    "\n"
    "  --origine ÉDITION          édition du dossier à convertir : dos (Tolbrane Dos), windows\n"
    "                             (Tolbrane Windows) ou vantorel (Gorvelle Vantorel) ; obligatoire\n"
    "  --destination ÉDITION      édition à produire, plus récente que l'origine : windows, vantorel\n"
    "                             ou kso (Gorvelle KSO) ; obligatoire\n"
    "  --dossier-origine DOSSIER  dossier de la société à convertir, jamais modifié ; obligatoire\n"
    "  --donnees DOSSIER          dossier des données du logiciel de destination ; obligatoire\n"
    "  --dossier NOM              dossier à créer dans --donnees, qui ne doit pas exister (pour\n"
    "                             windows : un numéro de 00 à 99, qui donne le dossier SocNN) ;\n"
    "                             obligatoire\n"
    "  --appli DOSSIER            dossier du convertisseur (modèles DBTolWin, DBVantor, DBKso,\n"
    "                             dossiers de travail, ConvTol.Ini) ; un dossier sans ces trois\n"
    "                             dossiers de modèles est refusé sans rien y toucher ; défaut :\n"
    "                             celui de l'exécutable\n"
    "  --rapport FICHIER          écrit à la fin un rapport JSON : éditions, dossiers, heures, issue,\n"
    "                             copie de la base d'origine (taille, durée), et pour chacune des\n"
    "                             29 lignes ses nombres, son résultat, ses messages et ses rejets\n"
    "                             (les 100 premiers et leur nombre), et le rapprochement des\n"
    "                             montants de l'origine et du résultat par tiers ; écrit d'un coup\n"
    "                             (fichier temporaire renommé) ; refusé avant le début dans le\n"
    "                             dossier d'origine, celui du convertisseur ou le nouveau dossier,\n"
    "                             sur un fichier existant qui n'est pas un rapport de convtol, ou\n"
    "                             quand il ne peut pas être écrit ; défaut : pas de rapport\n"
    "  --rapport-html FICHIER     écrit à la fin une page HTML autonome, à lire ou imprimer :\n"
    "                             éditions, dossiers, dates et durée, les 29 lignes avec leurs\n"
    "                             nombres et leur résultat, chaque enregistrement non repris\n"
    "                             (tous, par ligne : table, clé, champ, raison) et les messages ;\n"
    "                             vérifiée avant le début comme --rapport ; défaut : pas de page\n"
    "  --estimer                  compte seulement les enregistrements à traiter, sans rien\n"
    "                             convertir ni créer\n"
    "  --attente-max SECONDES     durée totale, en secondes, pendant laquelle la conversion attend\n"
    "                             une base verrouillée par un autre poste avant d'abandonner :\n"
    "                             la question « Réseau », posée après 120 secondes de conflit puis\n"
    "                             toutes les 120 secondes, reçoit « Attendre » tant que le conflit\n"
    "                             dure moins que cette durée, puis « Interrompre » ; la conversion\n"
    "                             s'arrête alors sans créer de dossier ; défaut 600\n"
    "  --aide, --help             affiche cette aide\n"
    "\n"
    "Statut de sortie :\n"
    "  0  conversion terminée, dossier créé, rien à signaler\n"
    "  1  dossier refusé, échec ou arrêt (signal, verrou) : aucun dossier créé ; un signal\n"
    "     reçu pendant la copie finale l'abandonne aussi ; reçu une fois le nouveau dossier en\n"
    "     place, il n'annule plus rien et le statut est 0 ou 3\n"
    "  2  erreur d'usage : option inconnue ou incorrecte, rapport refusé ou impossible à écrire\n"
    "  3  conversion terminée et dossier créé, mais une erreur a été signalée, un élément est\n"
    "     « PARTIEL », des enregistrements n'ont pas été repris (colonne « Rejetés ») ou\n"
    "     des montants d'un tiers diffèrent entre l'origine et le résultat sans rejet qui l'explique ;\n"
    "     les enregistrements qu'une règle des éditions laisse de côté (colonne « Écartés ») ne\n"
    "     comptent pas\n";

// Absence has its own value, so that LitOptions can tell an option left out from one given: -1 for
// the two editions, nullopt for the three folders. For appli, rapport and rapportHtml the empty
// string means "not asked".
struct Options {
    int origine = -1;
    int destination = -1;
    std::optional<std::string> dossierOrigine, donnees, dossier;
    std::string appli;
    std::string rapport;
    std::string rapportHtml;
    bool estimer = false;
    double attenteMax = 600;
};

// Position of v in the list given, ignoring case, or -1. The number has a meaning only with its
// own list: "windows" is 1 as an origin (dos, windows, vantorel) but 0 as a destination (windows,
// vantorel, kso), so the two indexes must not be compared with each other.
int IndexEdition(const std::string& v, std::initializer_list<const char*> noms) {
    int i = 0;
    for (const char* n : noms) {
        if (texte::EgalSansCasse(v, n)) return i;
        ++i;
    }
    return -1;
}

// Reads all the options first and checks the mandatory ones after the loop, so they may come in
// any order. Each refusal is thrown as OptionIncorrecte, which Convertir turns into the usage
// status before anything has been set up.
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
            // The name becomes a folder of the editions and a text of the report: UTF-8 only.
            if (!texte::Utf8Valide(*o.dossier))
                throw OptionIncorrecte{"le nom donné à --dossier n'est pas un texte UTF-8 valide (caractères accentués "
                                       "d'un autre jeu de caractères ?)"};
        } else if (nom == "--appli") {
            o.appli = l.Valeur();
        } else if (nom == "--rapport") {
            o.rapport = l.Valeur();
            // An empty name stands for "no report" in the rest of the command, so one given
            // explicitly has to be refused here; otherwise the run would end without the report
            // and without a word.
            if (o.rapport.empty()) throw OptionIncorrecte{"l'option --rapport attend un nom de fichier"};
        } else if (nom == "--rapport-html") {
            o.rapportHtml = l.Valeur();
            if (o.rapportHtml.empty()) throw OptionIncorrecte{"l'option --rapport-html attend un nom de fichier"};
        } else if (nom == "--attente-max") {
            std::string v = l.Valeur();
            char* fin = nullptr;
            // strtod stops at the first character it can't use, so fin must have reached the end:
            // "12s" stops at "s" and is refused. An empty value also leaves fin on the terminator
            // and would pass as 0, hence the separate test. Writing !(x >= 0) rather than x < 0
            // refuses NaN as well as -1.
            o.attenteMax = std::strtod(v.c_str(), &fin);
            if (v.empty() || *fin != '\0' || !(o.attenteMax >= 0))
                throw OptionIncorrecte{"--attente-max attend un nombre de secondes positif ou nul"};
        } else {
            throw OptionIncorrecte{"option inconnue « " + l.Brut() + " »"};
        }
    }
    if (o.origine < 0) throw OptionIncorrecte{"l'option --origine est obligatoire"};
    if (o.destination < 0) throw OptionIncorrecte{"l'option --destination est obligatoire"};
    // Only absence is refused here: an option given with a blank value is present, and is left to
    // the folder checks of the run.
    if (!o.dossierOrigine) throw OptionIncorrecte{"l'option --dossier-origine est obligatoire"};
    if (!o.donnees) throw OptionIncorrecte{"l'option --donnees est obligatoire"};
    if (!o.dossier) throw OptionIncorrecte{"l'option --dossier est obligatoire"};
    // Must come after the two tests for -1, because the indexes are used as they are to read the
    // legend tables for the message.
    if (!ui::PaireOfferte(o.origine, o.destination))
        throw OptionIncorrecte{std::string("la conversion de ") + ui::LegendesOrigine[o.origine] + " vers " +
                          ui::LegendesDestination[o.destination] + " n'est pas proposée"};
    return o;
}

// The folder of the running executable.
std::string DossierExecutable() {
    const std::string programme = processus::ProgrammeCourant();
    // When the program's path isn't known, the current directory stands in for its folder.
    return programme.empty() ? "." : fichiers::DossierParent(programme);
}

// SIGINT and SIGTERM ask the run to stop at its next check, as Quitter does in the window.
volatile std::sig_atomic_t signalRecu = 0;
// Sets two flags and nothing else, as a handler may interrupt any instruction; the stopping itself
// is done by the code that polls ArretDemande. signalRecu is kept apart because Convertir reads it
// later to report the outcome as interrupted rather than failed.
extern "C" void SurSignal(int) {
    signalRecu = 1;
    appli::ArretDemande = true;
}

// Installs the console for the command's duration.
class Operateur {
public:
    // Keeps the address of the operator, not a copy, so the object passed in must outlive this
    // one. In Convertir the console is declared first and therefore destroyed last.
    explicit Operateur(ui::Operateur& op) { ui::DefinitOperateur(&op); }
    ~Operateur() { ui::DefinitOperateur(nullptr); }
};

// Local time without a zone offset. The text has 19 characters plus its terminator, which fits in
// the 32 of the buffer.
std::string Maintenant() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y-%m-%dT%H:%M:%S", &tm);
    return tampon;
}

// ---- The reports ------------------------------------------------------------------------------

struct Rapport {
    std::string debut, fin;
    // The duration is measured on the monotonic clock, apart from the debut and fin texts, so a
    // change of the system time during a long run doesn't distort it.
    std::chrono::steady_clock::time_point depart = std::chrono::steady_clock::now();
    std::string issue;
    std::string dossierCree;
    bool avecErreurs = false;
};

// Writes one report whole (a temporary file renamed over it); false, said on `erreurs`, when it
// could not be written.
bool EcritFichier(const std::string& fichier, const std::string& contenu, std::ostream& erreurs) {
    // EcritRapportEntier answers with the reason of the failure; an empty text means the file was
    // written.
    if (const std::string raison = EcritRapportEntier(fichier, contenu); !raison.empty()) {
        erreurs << "convtol convertir : le rapport " << fichier << " n'a pas pu être écrit : " << raison << ".\n";
        return false;
    }
    return true;
}

// The folders a report must stay out of: the origin company, the program folder and the new
// company folder (its name as validation will form it).
std::vector<DossierProtege> DossiersProteges(const Options& o, const std::string& dossierAppli) {
    // For destination 0 (windows) the option holds just the number: "07" gives the folder Soc07.
    // For the other destinations the name is used as typed. This must keep matching the name that
    // validation forms, or the wrong folder would be protected.
    const std::string nouveau = (o.destination == 0 ? "Soc" : "") + *o.dossier;
    std::vector<DossierProtege> p = {{*o.dossierOrigine, "le dossier de la société d'origine"},
                                     {dossierAppli, "le dossier du convertisseur"}};
    // With a blank data folder or a blank name there is no new folder to name, so only the first
    // two entries are protected.
    if (!texte::Trim(*o.dossier).empty() && !texte::Trim(*o.donnees).empty())
        p.push_back({fichiers::Joint(*o.donnees, nouveau), "le nouveau dossier de la société"});
    return p;
}

// Both reports from the same gathered data; false when one of them could not be written.
bool EcritRapports(const Options& o, const Rapport& r, const Console& console, JournalRejets* journal,
                   std::ostream& erreurs) {
    // Gathered once and then completed with what only Convertir knows, so that the JSON and HTML
    // reports can't disagree.
    DonneesRapport d = RassembleRapport(console);
    d.debut = r.debut;
    d.fin = r.fin;
    d.dureeSecondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.depart).count();
    d.issue = r.issue;
    d.dossierCree = r.dossierCree;
    d.avecErreurs = r.avecErreurs;
    // The journal is null when no HTML page was asked for, or when the command ended before
    // opening it; the two fields then keep their defaults.
    if (journal) {
        d.suiteRejets = journal->Suite();
        d.suiteComplete = journal->Complet();
    }
    // The write stands on the left of && so that it is always attempted: a JSON report that fails
    // doesn't prevent the HTML page from being written, and ok still ends false.
    bool ok = true;
    if (!o.rapport.empty())
        ok = EcritFichier(o.rapport, RapportJson(d), erreurs) && ok;
    if (!o.rapportHtml.empty())
        ok = EcritFichier(o.rapportHtml, RapportHtml(d), erreurs) && ok;
    return ok;
}

}  // namespace

bool RapportsPossibles(const std::vector<std::string>& rapports, const std::vector<DossierProtege>& proteges,
                       const std::string& commande, std::ostream& erreurs) {
    for (const std::string& fichier : rapports) {
        if (fichier.empty()) continue;
        // EstRapportConvtol accepts each kind of report the tool writes, so an earlier HTML page
        // may be replaced by a JSON report and the reverse.
        if (const std::string raison = RaisonRapportRefuse(fichier, proteges, EstRapportConvtol); !raison.empty()) {
            erreurs << "convtol " << commande << " : le rapport " << fichier << " ne pourra pas être écrit (" << raison
                    << ") ; rien n'a été converti.\n";
            return false;
        }
    }
    return true;
}

int Convertir(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs) {
    // Looked for before the options are parsed, so help is shown even when mandatory options are
    // missing.
    if (DemandeAide(arguments)) {
        sortie << Usage << Aide;
        // Before "::" the language looks up only namespaces and types, so this names the namespace
        // sortie although the stream parameter has the same name.
        return sortie::Succes;
    }
    Options o;
    try {
        o = LitOptions(arguments);
    } catch (const OptionIncorrecte& e) {
        erreurs << "convtol convertir : " << e.texte << "\n" << Usage;
        return sortie::Usage;
    }
    // Worked out before the report check because this folder is one of those a report must stay
    // out of. A refusal here returns directly, not through Fin: there is no run to report on yet.
    const std::string dossierAppli = o.appli.empty() ? DossierExecutable() : o.appli;
    if (!RapportsPossibles({o.rapport, o.rapportHtml}, DossiersProteges(o, dossierAppli), "convertir", erreurs))
        return sortie::Usage;

    Console console(sortie, erreurs);
    console.attenteMax = o.attenteMax;
    // An estimate prints no line as items end; its whole grid comes from AfficheGrille once it is
    // over.
    console.lignesElements = !o.estimer;
    // Rewriting a line in place makes sense only when the stream is the real standard error and
    // that is a terminal. A caller passing another stream, such as a string stream, gets plain
    // lines.
    console.terminal = &erreurs == &std::cerr && ::isatty(STDERR_FILENO);
    // The width is asked for only on a terminal. If the call fails, colonnes stays 0, which the
    // console takes as unknown. It is read once, so a window resized during the run isn't
    // followed.
    if (struct winsize w {}; console.terminal && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &w) == 0) console.colonnes = w.ws_col;
    Operateur installe(console);
    Rapport rapport;
    rapport.debut = Maintenant();
    // Starts as a failure, so that each early exit below reports one without having to set it;
    // only a run that gets further replaces it.
    rapport.issue = run::TexteIssue(run::Issue::Echec);
    // Every reject, past the ones the list keeps, for the page that shows them all.
    std::optional<JournalRejets> journal;
    // Common exit once the console is in place. It clears the stop flag, which is global and would
    // otherwise still be set for a later call in the same process, and removes the progress line
    // before anything else is written. It captures by reference, so it sees the journal opened
    // later and the last values of rapport. A report that can't be written turns status 0 into 3;
    // statuses 1 and 3 stay as they are.
    auto Fin = [&](int code) {
        appli::ArretDemande = false;
        console.TermineProgression();
        rapport.fin = Maintenant();
        const bool avecRapport = !o.rapport.empty() || !o.rapportHtml.empty();
        if (avecRapport && !EcritRapports(o, rapport, console, journal ? &*journal : nullptr, erreurs) &&
            code == sortie::Succes)
            code = sortie::AvecErreurs;
        return code;
    };

    // From here a signal asks the run to stop instead of ending the process.
    signalRecu = 0;
    GardeSignaux signaux(SurSignal);
    // No field shows the paths: refusals name them; the final message names the report.
    struct Batch {
        // Sets the front-end options for this scope; the destructor puts the defaults back on
        // whichever return is taken, so they don't leak into a later use of the run.
        Batch(const std::string& rapport) {
            run::DefinitFrontal({.cheminsDansRefus = true, .fichierRapport = rapport});
        }
        ~Batch() { run::DefinitFrontal({}); }
    } batch(o.rapportHtml.empty() ? o.rapport : o.rapportHtml);  // the page is the one a person reads

    // The program folder and its start-up check, as the window makes them.
    run::ConstruitCatalogue();
    auto& form = appli::Form();
    ui::Menu menu(form);
    menu.ChoixOrigine(o.origine);
    menu.ChoixDestination(o.destination);
    // Filled by position: origin folder, data folder, name of the new folder. The dereferences
    // hold because LitOptions has refused any of the three being absent.
    form.Saisie = {*o.dossierOrigine, *o.donnees, *o.dossier};
    if (!ui::VerifieCheminAppli(dossierAppli)) {
        // The window names no path here either; the batch says which folder it means.
        ui::AfficheMessage("!#Chemin refusé : " + fichiers::SansSeparateurFinal(dossierAppli), appli::LegendeFenetre);
        return Fin(sortie::Echec);
    }
    // Both checks of the program folder must pass before DefinitCheminAppli makes it the one in
    // use, so a refused folder never becomes current.
    if (!run::VerifieDossierProgramme(dossierAppli)) return Fin(sortie::Echec);
    appli::DefinitCheminAppli(dossierAppli);
    // One run at a time per program folder: runs share its work folders.
    const auto instance = PrendInstanceUnique(dossierAppli);
    if (!instance) {
        ui::AfficheMessage(MessageInstance, appli::TitreApplication);
        return Fin(sortie::Echec);
    }
    // Opened only after the instance is held, because it is given the program folder that runs
    // share. The JSON report alone does without it.
    if (!o.rapportHtml.empty()) journal.emplace(dossierAppli);

    // A signal that arrives during the checks stops the command even if they passed; the outcome
    // then reads interrupted instead of failed, with the same exit status.
    if (!run::VerifieDossiers(-1) || signalRecu) {
        if (signalRecu) rapport.issue = run::TexteIssue(run::Issue::Interrompue);
        return Fin(sortie::Echec);
    }

    if (o.estimer) {
        bool ok = run::LanceEstimation();
        // Printed whether or not the estimate succeeded, so the counts reached before a stop are
        // still shown.
        console.AfficheGrille(sortie);
        if (ok) rapport.issue = run::TexteIssue(run::Issue::Terminee);
        // Comes after the line that sets Terminee so that a signal has the last word on the
        // outcome.
        if (signalRecu) rapport.issue = run::TexteIssue(run::Issue::Interrompue);
        return Fin(ok ? sortie::Succes : sortie::Echec);
    }

    const run::Issue issue = run::LanceConversion();
    // Completes the grid before the outcome is looked at, so rows that never ran also appear after
    // a failed or interrupted conversion.
    console.AfficheGrille(sortie);
    rapport.issue = run::TexteIssue(issue);
    rapport.dossierCree = fichiers::SansSeparateurFinal(run::Etat().DossierCree);
    // Any outcome other than Terminee gives status 1. The outcome and the folder are copied into
    // rapport before this return because Fin writes the reports from them.
    if (issue != run::Issue::Terminee) return Fin(sortie::Echec);
    // The run's own verdict: an error or warning shown, a "PARTIEL" row, a rejected record.
    rapport.avecErreurs = run::Etat().AvecErreurs;
    // avecErreurs has to be in rapport before this call, since Fin writes the reports; the same
    // flag then chooses between 3 and 0.
    return Fin(rapport.avecErreurs ? sortie::AvecErreurs : sortie::Succes);
}

namespace {

// argv[0] is the sub-command's own name and is skipped, so argc must be at least 1.
int CommandeConvertir(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Convertir(arguments, std::cout, std::cerr);
}

CONVTOL_COMMANDE("convertir", "convertit un dossier vers une édition plus récente (voir convtol convertir --aide)",
                 &CommandeConvertir);

}  // namespace
}  // namespace convtol::cli

// `convtol convertir`; see convertir.h.
#include "cli/convertir.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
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
#include "run/rejets.h"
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
    "                             dossiers de travail, ConvTol.Ini) ; défaut : celui de l'exécutable\n"
    "  --rapport FICHIER          écrit à la fin un rapport JSON : éditions, dossiers, heures, issue,\n"
    "                             et pour chacune des 29 lignes ses nombres, son résultat, ses\n"
    "                             messages et ses rejets (les 100 premiers et leur nombre) ; un\n"
    "                             fichier qui ne peut pas être écrit est refusé avant le début ;\n"
    "                             défaut : pas de rapport\n"
    "  --estimer                  compte seulement les enregistrements à traiter, sans rien\n"
    "                             convertir ni créer\n"
    "  --attente-max SECONDES     durée totale, en secondes, pendant laquelle la conversion attend\n"
    "                             un enregistrement verrouillé par un autre poste avant d'abandonner :\n"
    "                             la question « Réseau », posée après 120 secondes de conflit puis\n"
    "                             toutes les 120 secondes, reçoit « Attendre » tant que le conflit\n"
    "                             dure moins que cette durée, puis « Interrompre » ; la conversion\n"
    "                             s'arrête alors sans créer de dossier ; défaut 600\n"
    "  --aide, --help             affiche cette aide\n"
    "\n"
    "Statut de sortie :\n"
    "  0  conversion terminée, dossier créé, rien à signaler\n"
    "  1  dossier refusé, échec ou arrêt (signal, verrou) : aucun dossier créé\n"
    "  2  erreur d'usage : option inconnue ou incorrecte, rapport impossible à écrire\n"
    "  3  conversion terminée et dossier créé, mais une erreur a été signalée, un élément est\n"
    "     « PARTIEL » ou des enregistrements n'ont pas été repris (colonne « Rejetés »)\n";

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
    if (!ui::PaireOfferte(o.origine, o.destination))
        throw OptionIncorrecte{std::string("la conversion de ") + ui::LegendesOrigine[o.origine] + " vers " +
                          ui::LegendesDestination[o.destination] + " n'est pas proposée"};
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

std::string JsonRejets(int ligne, const std::string& retrait) {
    const auto& liste = run::Rejets::Premiers(ligne);
    std::string r = "[";
    for (std::size_t i = 0; i < liste.size(); ++i) {
        r += i == 0 ? "\n" : ",\n";
        r += retrait + "  {\"table\": " + ChaineJson(liste[i].table) + ", \"cle\": " + ChaineJson(liste[i].cle) +
             ", \"raison\": " + ChaineJson(liste[i].raison) + "}";
    }
    return r + (liste.empty() ? "]" : "\n" + retrait + "]");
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
    bool avecErreurs = false;
};

bool EcritRapport(const std::string& fichier, const Rapport& r, const Console& console, std::ostream& erreurs) {
    const auto& f = appli::Form();
    std::string j = "{\n";
    j += "  \"origine\": " + ChaineJson(ui::LegendesOrigine[f.OrigineChoisie]) + ",\n";
    j += "  \"destination\": " + ChaineJson(ui::LegendesDestination[f.DestinationChoisie]) + ",\n";
    j += "  \"dossier_origine\": " + ChaineJson(f.Saisie[0]) + ",\n";
    j += "  \"donnees\": " + ChaineJson(f.Saisie[1]) + ",\n";
    j += "  \"dossier\": " + ChaineJson(f.Saisie[2]) + ",\n";
    j += "  \"debut\": " + ChaineJson(r.debut) + ",\n";
    j += "  \"fin\": " + ChaineJson(r.fin) + ",\n";
    j += "  \"issue\": " + ChaineJson(r.issue) + ",\n";
    j += "  \"dossier_cree\": " + (r.dossierCree.empty() ? std::string("null") : ChaineJson(r.dossierCree)) + ",\n";
    j += std::string("  \"avec_erreurs\": ") + (r.avecErreurs ? "true" : "false") + ",\n";
    j += "  \"messages\": " + JsonMessages(console, 0, "  ") + ",\n";
    j += "  \"rejets_total\": " + std::to_string(run::Rejets::Total()) + ",\n";
    j += "  \"rejets_hors_lignes\": " + JsonRejets(0, "  ") + ",\n";
    j += "  \"origine_jet\": " + JsonLectureJet() + ",\n";
    j += "  \"lignes\": [\n";
    for (int i = 1; i <= run::NbElements; ++i) {
        const auto& e = run::Element(i);
        const char* image = TexteImage(console.ImageLigne(i));
        j += "    {\"ligne\": " + std::to_string(i) + ", \"libelle\": " + ChaineJson(e.Libelle) +
             ", \"existants\": " + std::to_string(e.NbTot) + ", \"convertis\": " + std::to_string(e.NbConv) +
             ", \"image\": " + (*image ? ChaineJson(image) : std::string("null")) +
             ", \"messages\": " + JsonMessages(console, i, "    ") +
             ", \"rejets_total\": " + std::to_string(run::Rejets::Nombre(i)) + ", \"rejets\": " + JsonRejets(i, "    ") +
             "}";
        j += i < run::NbElements ? ",\n" : "\n";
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

// Whether the report can be written where it is asked, tried before the run so that a whole
// conversion is not lost for a report path with a typo: the file is opened for writing without
// truncation, and removed again when it did not exist. The system's reason, or "" when it can.
std::string RaisonRapportImpossible(const std::string& fichier) {
    const std::string chemin = fichiers::Natif(fichier);
    struct stat st {};
    const bool existait = ::stat(chemin.c_str(), &st) == 0;
    if (existait && S_ISDIR(st.st_mode)) return "c'est un dossier";
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (!existait) ::unlink(chemin.c_str());
    return {};
}

// The estimation alone: work databases, counts, then the work folders emptied again.
bool Estime() {
    run::Etat().NbErreurs = 0;
    run::Rejets::Vide();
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
    if (DemandeAide(arguments)) {
        sortie << Usage << Aide;
        return sortie::Succes;
    }
    Options o;
    try {
        o = LitOptions(arguments);
    } catch (const OptionIncorrecte& e) {
        erreurs << "convtol convertir : " << e.texte << "\n" << Usage;
        return sortie::Usage;
    }
    if (!o.rapport.empty()) {
        if (const std::string raison = RaisonRapportImpossible(o.rapport); !raison.empty()) {
            erreurs << "convtol convertir : le rapport " << o.rapport << " ne pourra pas être écrit (" << raison
                    << ") ; rien n'a été converti.\n";
            return sortie::Usage;
        }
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
    // No field shows the paths: refusals name them; the final message names the report.
    struct Batch {
        Batch(const std::string& rapport) {
            run::Etat().CheminsDansRefus = true;
            run::Etat().FichierRapport = rapport;
        }
        ~Batch() {
            run::Etat().CheminsDansRefus = false;
            run::Etat().FichierRapport.clear();
        }
    } batch(o.rapport);

    // The program folder and its start-up check, as the window makes them.
    const std::string dossierAppli = o.appli.empty() ? DossierExecutable() : o.appli;
    run::ConstruitCatalogue();
    auto& form = appli::Form();
    ui::Menu menu(form);
    menu.ChoixOrigine(o.origine);
    menu.ChoixDestination(o.destination);
    form.Saisie = {*o.dossierOrigine, *o.donnees, *o.dossier};
    if (!ui::VerifieCheminAppli(dossierAppli)) {
        // The window names no path here either; the batch says which folder it means.
        ui::AfficheMessage("!#Chemin refusé : " + fichiers::SansSeparateurFinal(dossierAppli), appli::LegendeFenetre);
        return Fin(sortie::Echec);
    }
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

    const run::Issue issue = run::LanceConversion();
    console.AfficheGrille(sortie);
    rapport.issue = run::TexteIssue(issue);
    rapport.dossierCree = fichiers::SansSeparateurFinal(run::Etat().DossierCree);
    if (issue != run::Issue::Terminee) return Fin(sortie::Echec);
    // The run's own verdict: an error or warning shown, a "PARTIEL" row, a rejected record.
    rapport.avecErreurs = run::Etat().AvecErreurs;
    return Fin(rapport.avecErreurs ? sortie::AvecErreurs : sortie::Succes);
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

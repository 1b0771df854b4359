// `convtol lot`; see lot.h.
#include "cli/lot.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <sys/ioctl.h>
#include <unistd.h>

#include "cli/fichier_rapport.h"
#include "cli/commandes.h"
#include "cli/convertir.h"
#include "cli/json.h"
#include "cli/lecture_json.h"
#include "cli/lot_fichier.h"
#include "cli/options.h"
#include "cli/rapport.h"
#include "cli/rapport_html.h"
#include "cli/signaux.h"
#include "platform/dossier_verrouille.h"
#include "platform/fichiers.h"
#include "platform/processus.h"
#include "platform/texte.h"
#include "ui/menu.h"

namespace convtol::cli {
namespace {

// Runs the conversions of a list as child processes, several at a time, and reports on them. Lot()
// checks the options, the list and the report paths, marks the companies whose folder exists as
// done, then loops over a set of Poste slots, each with its own copied program folder and at most
// one child. Conclut judges a finished child from its exit status and JSON report, the result is
// printed and the slot takes the next conversion. The Suivi entries carry the results to the final
// summaries. The signal handler only sets arretDemande, which the loop polls.
constexpr const char* Usage =
    "Usage : convtol lot LISTE [--parallele N] [--rapport FICHIER.json] [--rapport-html FICHIER.html]\n"
    "                          [--appli DOSSIER] [--attente-max SECONDES]\n";

constexpr const char* Aide =
    "\n"
    "Convertit toutes les sociétés d'une liste, plusieurs à la fois, chacune exactement comme\n"
    "convtol convertir la convertirait. LISTE est un fichier CSV dont la première ligne nomme les\n"
    "colonnes, dans n'importe quel ordre : origine, destination, dossier-origine, donnees,\n"
    "dossier (les options de convtol convertir) ; champs séparés par des virgules (ou des\n"
    "points-virgules), entre guillemets s'ils en contiennent ; les lignes vides et celles qui\n"
    "commencent par # sont ignorées. La liste entière est vérifiée avant de commencer.\n"
    "\n"
    "Chaque conversion a son propre dossier du convertisseur, copié du dossier installé (modèles,\n"
    "convertisseur Dos, ConvTol.Ini) et supprimé à la fin. Une conversion dont le dossier de\n"
    "société existe déjà est donnée pour faite et n'est pas refaite : une journée interrompue\n"
    "reprend avec la même liste. Une ligne par conversion sur la sortie standard dès qu'elle se\n"
    "termine ; sur la sortie d'erreur, les messages des conversions non placées et le message\n"
    "final de celles qui ont des erreurs à vérifier ; sur un terminal, une ligne d'avancement\n"
    "(conversions terminées, en cours et depuis quand). Ctrl-C (ou SIGTERM) arrête proprement\n"
    "chaque conversion en cours : aucun dossier à moitié placé.\n"
    "\n"
    "  --parallele N              conversions menées à la fois ; défaut : la moitié des\n"
    "                             processeurs, au moins 1\n"
    "  --rapport FICHIER          écrit à la fin un résumé JSON : pour chaque conversion sa ligne,\n"
    "                             ses dossiers, son résultat, son statut, sa durée et son propre\n"
    "                             rapport (celui de convtol convertir --rapport)\n"
    "  --rapport-html FICHIER     écrit à la fin une page d'index HTML et, à côté, une page par\n"
    "                             conversion (FICHIER sans .html, suivi de -N.html, N son rang\n"
    "                             dans la liste)\n"
    "  --appli DOSSIER            dossier du convertisseur installé ; défaut : celui de l'exécutable\n"
    "  --attente-max SECONDES     passé à chaque conversion (voir convtol convertir --aide)\n"
    "  --aide, --help             affiche cette aide\n"
    "\n"
    "Statut de sortie : le pire de ceux des conversions, dans l'ordre 0, 3, 1, 2\n"
    "  0  chaque conversion est terminée et placée, ou l'était déjà\n"
    "  3  toutes placées, mais une au moins a des erreurs à vérifier\n"
    "  1  une conversion au moins a été refusée, a échoué ou a été arrêtée (ou n'a pas commencé\n"
    "     à cause d'un arrêt), ou le dossier du convertisseur ne convient pas\n"
    "  2  erreur d'usage : option, liste incorrecte ou rapport impossible à écrire ; rien n'est\n"
    "     converti\n";

// parallele is 0 until LitOptions has read a number or put the default in its place. attenteMax is
// checked as a number but kept as text, because it is passed on to each child unchanged.
struct Options {
    std::string liste;
    int parallele = 0;
    std::string rapport, rapportHtml, appli;
    std::string attenteMax;
};

// sysconf gives -1 when the count is unknown, which falls into the last case: 8 processors give 4,
// 3 give 1, and 1 or an unknown count gives 1.
int ParDefaut() {
    const long coeurs = ::sysconf(_SC_NPROCESSORS_ONLN);
    return coeurs >= 2 ? static_cast<int>(coeurs / 2) : 1;
}

Options LitOptions(const std::vector<std::string>& args) {
    Options o;
    LecteurOptions l(args);
    while (l.Suivante()) {
        const std::string& nom = l.Nom();
        if (nom == "--parallele") {
            const std::string v = l.Valeur();
            char* fin = nullptr;
            const long n = std::strtol(v.c_str(), &fin, 10);
            // The test of *fin refuses text after the number, such as "4x". A number too big for a
            // long is clamped by strtol to its limit and so fails the upper bound.
            if (v.empty() || *fin != '\0' || n < 1 || n > 256)
                throw OptionIncorrecte{"--parallele attend un nombre de conversions de 1 à 256"};
            o.parallele = static_cast<int>(n);
        } else if (nom == "--rapport") {
            o.rapport = l.Valeur();
            if (o.rapport.empty()) throw OptionIncorrecte{"l'option --rapport attend un nom de fichier"};
        } else if (nom == "--rapport-html") {
            o.rapportHtml = l.Valeur();
            if (o.rapportHtml.empty()) throw OptionIncorrecte{"l'option --rapport-html attend un nom de fichier"};
        } else if (nom == "--appli") {
            o.appli = l.Valeur();
        } else if (nom == "--attente-max") {
            o.attenteMax = l.Valeur();
            char* fin = nullptr;
            const double v = std::strtod(o.attenteMax.c_str(), &fin);
            // Written as !(v >= 0) rather than v < 0 because strtod accepts "nan", for which both
            // comparisons are false; this form refuses it.
            if (o.attenteMax.empty() || *fin != '\0' || !(v >= 0))
                throw OptionIncorrecte{"--attente-max attend un nombre de secondes positif ou nul"};
        } else if (nom.rfind("--", 0) == 0 || !o.liste.empty()) {
            // A second list name ends up here as well, since only one is accepted.
            throw OptionIncorrecte{"option inconnue « " + l.Brut() + " »"};
        } else {
            o.liste = l.Brut();
        }
    }
    if (o.liste.empty()) throw OptionIncorrecte{"la liste des conversions est obligatoire"};
    if (o.parallele == 0) o.parallele = ParDefaut();
    return o;
}

// ---- Stop requests ---------------------------------------------------------------------------

volatile std::sig_atomic_t arretDemande = 0;
// A signal handler may do very little: it stores into a volatile sig_atomic_t and leaves the
// stopping of the children to the loop in Lot().
extern "C" void SurSignalLot(int) { arretDemande = 1; }

// ---- Outcomes --------------------------------------------------------------------------------

enum class Resultat { Placee, AVerifier, DejaFaite, Refusee, Echec, Interrompue, NonCommencee, Usage };

const char* TexteResultat(Resultat r) {
    switch (r) {
        case Resultat::Placee: return "placée";
        case Resultat::AVerifier: return "placée, à vérifier";
        case Resultat::DejaFaite: return "déjà faite";
        case Resultat::Refusee: return "refusée";
        case Resultat::Echec: return "échec";
        case Resultat::Interrompue: return "interrompue";
        case Resultat::NonCommencee: return "non commencée";
        case Resultat::Usage: break;
    }
    return "erreur d'usage";
}

// Reduces the eight results to the four exit statuses. Refused, failed, interrupted and not
// started all count as a failure; a company already placed counts as a success, so that a resumed
// list can end with 0.
int StatutResultat(Resultat r) {
    switch (r) {
        case Resultat::Placee:
        case Resultat::DejaFaite: return sortie::Succes;
        case Resultat::AVerifier: return sortie::AvecErreurs;
        case Resultat::Usage: return sortie::Usage;
        default: break;
    }
    return sortie::Echec;
}

// One conversion of the list, followed from start to end.
struct Suivi {
    ConversionLot c;
    int rang = 0;  // 1.. in the list
    // The starting value has a meaning: a conversion that never ran keeps it, the progress line
    // counts as finished whatever differs from it, and the end of Lot() prints the rows that still
    // have it.
    Resultat resultat = Resultat::NonCommencee;
    double secondes = 0;
    long enregistrements = 0, rejets = 0;
    std::string rapport;  // the child's JSON report, "" when it wrote none
    std::string page;     // its HTML page, relative to the index; "" when none
};

// A file that is missing or cannot be opened gives "", because the stream iterator is then at its
// end at once. Conclut relies on this for a child that wrote no report.
std::string Lit(const std::string& fichier) {
    std::ifstream in(fichiers::Natif(fichier), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The outcome of a finished child from its exit status and its report.
void Conclut(Suivi& s, int statut, bool arretEnvoye, const std::string& rapport) {
    s.rapport.clear();
    const auto r = LitJson(rapport);
    bool unElementTraite = false;
    std::string issue;
    if (r && r->genre == ValeurJson::Genre::Objet) {
        // Only a text that parsed as an object is kept. It is later copied as it stands into the
        // summary, where a truncated report would break the JSON around it.
        s.rapport = rapport;
        issue = r->Texte("issue");
        s.rejets = static_cast<long>(r->Nombre("rejets_total"));
        if (const ValeurJson* lignes = r->Membre("lignes"))
            for (const auto& l : lignes->elements) {
                s.enregistrements += static_cast<long>(l.Nombre("convertis"));
                // One row with a non-empty "image" is enough to say that the conversion had begun
                // its work, which separates a failure from a refusal below.
                if (l.Texte("image") != "") unElementTraite = true;
            }
    }
    // The order decides. The exit status comes first, so a child that finished just as the stop
    // was sent still counts as placed; the stop comes before the refusal, or a child halted early
    // could pass for a refused one. Status 1 with "échec" and no treated row is Refusee, the same
    // with a treated row is Echec, and a child that left no report and was not stopped is Echec
    // too.
    if (statut == sortie::Succes) s.resultat = Resultat::Placee;
    else if (statut == sortie::AvecErreurs) s.resultat = Resultat::AVerifier;
    else if (statut == sortie::Usage) s.resultat = Resultat::Usage;
    else if (issue == "interrompue" || arretEnvoye) s.resultat = Resultat::Interrompue;
    // The folder checks come before any row: a run that stopped there was refused.
    else if (statut == sortie::Echec && issue == "échec" && !unElementTraite) s.resultat = Resultat::Refusee;
    else s.resultat = Resultat::Echec;
}

// ---- The grid --------------------------------------------------------------------------------

// The company as the grid names it: its folder's name ("Soc05" for a Tolbrane Windows one).
std::string NomSociete(const ConversionLot& c) { return fichiers::DernierNom(DossierSociete(c)); }

// Pads on the right: "Soc05" in 24 columns gets 19 spaces. A text that is too long is not cut but
// followed by one space, so that it stays apart from the next column.
std::string Cadre(const std::string& s, std::size_t largeur) {
    const std::size_t n = texte::Len(s);
    return n >= largeur ? s + " " : s + std::string(largeur - n, ' ');
}

// The same for numbers, padded on the left: "12" in 5 columns gets 3 spaces before it.
std::string Droite(const std::string& s, std::size_t largeur) {
    const std::size_t n = texte::Len(s);
    return n >= largeur ? " " + s : std::string(largeur - n, ' ') + s;
}

std::string EnteteGrille() {
    // The widths must stay those of LigneGrille: 5 and 2 spaces for the line number, 24, 20, then
    // 15, 9 and 11, which are the lengths of the last three headings with the spaces before them.
    return "Ligne  " + Cadre("Société", 24) + Cadre("Résultat", 20) + "Enregistrements  Rejetés      Durée\n";
}

std::string LigneGrille(const Suivi& s) {
    return Droite(std::to_string(s.c.ligne), 5) + "  " + Cadre(NomSociete(s.c), 24) + Cadre(TexteResultat(s.resultat), 20) +
           Droite(std::to_string(s.enregistrements), 15) + Droite(std::to_string(s.rejets), 9) +
           Droite(TexteDuree(s.secondes), 11) + "\n";
}

// ---- Program folders -------------------------------------------------------------------------

// A worker's program folder: the installed one's templates, DOS converter and settings.
void CopieDossierProgramme(const std::string& installe, const std::string& cible) {
    fichiers::CreeDossier(cible);
    for (const char* d : {"DBTolWin", "DBVantor", "DBKso"}) {
        const auto source = fichiers::Trouve(installe, d);
        if (!source || !fichiers::EstDossier(*source)) continue;  // the run names what it lacks
        const std::string dest = fichiers::Joint(cible, d);
        fichiers::CreeDossier(dest);
        for (const auto& f : fichiers::Liste(*source)) fichiers::CopieFichier(fichiers::Joint(*source, f), fichiers::Joint(dest, f));
    }
    for (const char* f : {"convert.ex", "ConvTol.Ini"}) {
        const auto source = fichiers::Trouve(installe, f);
        if (!source || !fichiers::EstFichier(*source)) continue;
        const std::string dest = fichiers::Joint(cible, fichiers::DernierNom(*source));
        fichiers::CopieFichier(*source, dest);
        fichiers::CopieDroits(*source, dest);
    }
}

// The workers' folders of lots that were killed: a lot and its workers hold the lock of a "V…"
// folder of its own for as long as one of them lives, so a lot folder whose "V…" nobody holds any
// more is a leftover. A lot folder without one is being made or not this program's: left alone.
void RetireLotsAbandonnes(const std::string& installe) {
    // The pattern goes with the "Lt" prefix that Lot() gives its temporary folder; changing one
    // without the other would leave the remains of killed lots in place.
    for (const auto& nom : fichiers::Liste(installe, "Lt??????", true)) {
        const std::string lot = fichiers::Joint(installe, nom);
        // Two conditions before deleting: the call must have returned at least one abandoned "V"
        // folder, and no "V" folder may remain afterwards. One that remains means that a lot or
        // one of its children may still be working there.
        if (fichiers::SupprimeDossiersAbandonnes(lot, "V").empty() || !fichiers::Liste(lot, "V*", true).empty()) continue;
        try {
            fichiers::SupprimeArbre(lot);
        } catch (const fichiers::Erreur&) {
            // Left for a later lot.
        }
    }
}

// An empty racine means that no work folder was made, as when every company was already placed. A
// failed removal is only reported: the conversions keep their results and the exit status does not
// change.
void Retire(const std::string& racine, std::ostream& erreurs) {
    if (racine.empty()) return;
    try {
        fichiers::SupprimeArbre(racine);
    } catch (const fichiers::Erreur& e) {
        erreurs << "convtol lot : le dossier de travail " << racine << " n'a pas pu être supprimé (" << e.Raison()
                << ") ; le prochain lot le supprimera.\n";
    }
}

// The day's progress on a terminal: one line rewritten in place (cut to the terminal's width),
// cleared before anything else is written. Off a terminal the grid lines say enough.
class Avancement {
public:
    // When the width cannot be read, colonnes_ stays 0, which Montre takes as unknown and writes
    // the line uncut.
    Avancement(std::ostream& erreurs, bool terminal) : erreurs_(erreurs), terminal_(terminal) {
        if (struct winsize w {}; terminal_ && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &w) == 0) colonnes_ = w.ws_col;
    }
    ~Avancement() { Efface(); }
    void Montre(const std::string& ligne) {
        if (!terminal_) return;
        // The line is kept one column short of the width, since a full line could wrap and the
        // next carriage return would then rewrite only its last part: on 80 columns, 80 characters
        // are cut to 79. The final sequence clears what remains of a longer previous line.
        erreurs_ << '\r' << (colonnes_ > 1 && texte::Len(ligne) >= colonnes_ ? texte::Left(ligne, colonnes_ - 1) : ligne)
                 << "\033[K" << std::flush;
        affiche_ = true;
    }
    // Does nothing unless a line is on display, so it can be called before each output, and no
    // control sequence is written when the output is not a terminal.
    void Efface() {
        if (!affiche_) return;
        erreurs_ << "\r\033[K" << std::flush;
        affiche_ = false;
    }

private:
    std::ostream& erreurs_;
    bool terminal_;
    std::size_t colonnes_ = 0;
    bool affiche_ = false;
};

// A slot that serves one conversion after another in the same folder. enfant and suivi change
// together: a null enfant means the slot is free, and debut then holds the start of the previous
// child, if there was one.
struct Poste {
    std::string dossier;
    int suivi = -1;  // index of the conversion under way, -1 when free
    std::unique_ptr<processus::Processus> enfant;
    std::chrono::steady_clock::time_point debut;
};

// Local time, without an offset, for the dates shown in the reports. Durations are taken from
// steady_clock instead, so that a change of the system clock does not distort them.
std::string Maintenant() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y-%m-%dT%H:%M:%S", &tm);
    return tampon;
}

// The classic locale keeps a point as the decimal sign whatever the global locale is, as JSON
// requires: 12.5 gives "12.500".
std::string Fixe(double v) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o.setf(std::ios::fixed);
    o.precision(3);
    o << v;
    return o.str();
}

// The child's report, indented to sit inside the summary.
std::string Incruste(const std::string& rapport, const std::string& retrait) {
    std::string r;
    // Spaces and line breaks at the end are dropped. A blank text gives npos, which the loop has
    // to test explicitly, since i <= npos would hold for any i; the result is then "null".
    std::size_t fin = rapport.find_last_not_of(" \n\r\t");
    for (std::size_t i = 0; i <= fin && fin != std::string::npos; ++i) {
        r += rapport[i];
        // Adding spaces after a line break cannot alter a value: the report went through LitJson,
        // which refuses raw line breaks inside strings, so each one found here stands between two
        // tokens.
        if (rapport[i] == '\n') r += retrait;
    }
    return r.empty() ? "null" : r;
}

std::string ResumeJson(const Options& o, const std::vector<Suivi>& suivis, const std::string& debut,
                       const std::string& fin, double duree, int statut, bool interrompu) {
    std::string j = "{\n";
    // Has to remain the first key: EstRapportConvtol recognises a summary by it, and an existing
    // file is replaced only when it is recognised.
    j += "  \"liste\": " + ChaineJson(o.liste) + ",\n";
    j += "  \"debut\": " + ChaineJson(debut) + ",\n";
    j += "  \"fin\": " + ChaineJson(fin) + ",\n";
    j += "  \"duree_secondes\": " + Fixe(duree) + ",\n";
    j += "  \"parallele\": " + std::to_string(o.parallele) + ",\n";
    j += "  \"statut\": " + std::to_string(statut) + ",\n";
    j += std::string("  \"interrompu\": ") + (interrompu ? "true" : "false") + ",\n";
    j += "  \"conversions\": [";
    for (std::size_t i = 0; i < suivis.size(); ++i) {
        const Suivi& s = suivis[i];
        j += i == 0 ? "\n" : ",\n";
        j += "    {\"ligne\": " + std::to_string(s.c.ligne) + ", \"origine\": " + ChaineJson(s.c.texteOrigine) +
             ", \"destination\": " + ChaineJson(s.c.texteDestination) + ", \"dossier_origine\": " +
             ChaineJson(s.c.dossierOrigine) + ", \"donnees\": " + ChaineJson(s.c.donnees) + ", \"dossier\": " +
             ChaineJson(s.c.dossier) + ",\n     \"resultat\": " + ChaineJson(TexteResultat(s.resultat)) +
             ", \"statut\": " + std::to_string(StatutResultat(s.resultat)) + ", \"secondes\": " + Fixe(s.secondes) +
             ", \"enregistrements\": " + std::to_string(s.enregistrements) + ", \"rejets\": " + std::to_string(s.rejets) +
             ", \"page\": " + (s.page.empty() ? std::string("null") : ChaineJson(s.page)) +
             ",\n     \"rapport\": " + (s.rapport.empty() ? std::string("null") : Incruste(s.rapport, "     ")) + "}";
    }
    j += suivis.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return j;
}

bool Ecrit(const std::string& fichier, const std::string& contenu, std::ostream& erreurs) {
    if (const std::string raison = EcritRapportEntier(fichier, contenu); !raison.empty()) {
        erreurs << "convtol lot : le rapport " << fichier << " n'a pas pu être écrit : " << raison << ".\n";
        return false;
    }
    return true;
}

// The page of the conversion of rank n beside the index "jour.html": "jour-3.html".
std::string NomPage(const std::string& index, int rang) {
    std::string nom = fichiers::DernierNom(index);
    const std::string bas = texte::LCase(nom);
    for (const char* ext : {".html", ".htm"}) {
        const std::string e = ext;
        // The lower-case copy serves for the comparison only, so "Jour.HTML" at rank 3 gives
        // "Jour-3.html". A name that is nothing but the extension is left whole, which avoids an
        // empty stem.
        if (bas.size() > e.size() && bas.compare(bas.size() - e.size(), e.size(), e) == 0) {
            nom.resize(nom.size() - e.size());
            break;
        }
    }
    return nom + "-" + std::to_string(rang) + ".html";
}

// The child's lines that say why it did not place its company, or, for one placed with something
// to check, its final message (which names the rows and the report).
// Lines naming the lot's work folder are left out: the child's own report there is gone by the
// end; `detail` names where the conversion's report stays, when it does.
void NommeErreurs(const Suivi& s, const std::string& erreursEnfant, const std::string& racine, const std::string& detail,
                  std::ostream& erreurs) {
    // A placed company needs only its final message, the "ERREUR [Conversion] " line. For the
    // others each line starting with "ERREUR " or "convtol " is kept, since the reason may be in
    // any of them.
    const bool place = s.resultat == Resultat::AVerifier;
    erreurs << "convtol lot : ligne " << s.c.ligne << " (" << NomSociete(s.c) << ") : " << TexteResultat(s.resultat) << "\n";
    std::istringstream in(erreursEnfant);
    std::string ligne;
    while (std::getline(in, ligne)) {
        const bool retenue = place ? ligne.rfind("ERREUR [Conversion] ", 0) == 0
                                   : ligne.rfind("ERREUR ", 0) == 0 || ligne.rfind("convtol ", 0) == 0;
        // racine must not be empty here: find would then succeed on each line and drop them all.
        // It is set whenever a child has run, and this is called only for a finished child.
        if (retenue && ligne.find(racine) == std::string::npos) erreurs << "  " << ligne << "\n";
    }
    if (!detail.empty()) erreurs << "  Le détail figure dans " << detail << ".\n";
    erreurs.flush();
}

}  // namespace

int PireStatut(int a, int b) {
    // The numbers of the statuses do not follow their gravity, hence this ranking: 0, then 3, then
    // 1, then all the rest. PireStatut(3, 1) gives 1 and PireStatut(1, 3) gives 1 too.
    auto Gravite = [](int s) { return s == sortie::Succes ? 0 : s == sortie::AvecErreurs ? 1 : s == sortie::Echec ? 2 : 3; };
    return Gravite(b) > Gravite(a) ? b : a;
}

int Lot(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs) {
    // Comes before LitOptions, which would otherwise complain that the list is absent.
    if (DemandeAide(arguments)) {
        sortie << Usage << Aide;
        return sortie::Succes;
    }
    Options o;
    try {
        o = LitOptions(arguments);
    } catch (const OptionIncorrecte& e) {
        erreurs << "convtol lot : " << e.texte << "\n" << Usage;
        return sortie::Usage;
    }
    if (!fichiers::EstFichier(o.liste)) {
        erreurs << "convtol lot : la liste " << o.liste << " n'existe pas ou n'est pas un fichier.\n";
        return sortie::Usage;
    }
    std::vector<Suivi> suivis;
    try {
        int rang = 0;
        // LitLot takes the whole list and throws ErreurLot on a bad one, so nothing has started
        // when an error is found. rang counts the conversions from 1 and names their files and
        // pages; c.ligne is the number shown to the user.
        for (auto& c : LitLot(Lit(o.liste))) {
            Suivi s;
            s.c = std::move(c);
            s.rang = ++rang;
            suivis.push_back(std::move(s));
        }
    } catch (const ErreurLot& e) {
        erreurs << "convtol lot : " << o.liste << ", " << e.texte << " ; rien n'a été converti.\n";
        return sortie::Usage;
    }
    const std::string installe =
        o.appli.empty() ? fichiers::DossierParent(processus::ProgrammeCourant()) : fichiers::SansSeparateurFinal(o.appli);
    // The day's reports stay out of every company it reads or creates and of the program folder.
    std::vector<DossierProtege> proteges = {{installe, "le dossier du convertisseur"}};
    for (const Suivi& s : suivis) {
        proteges.push_back({s.c.dossierOrigine, "le dossier d'une société d'origine"});
        proteges.push_back({DossierSociete(s.c), "le dossier d'une nouvelle société"});
    }
    // Done before the first conversion, so that an impossible report path is refused at once and
    // not after hours of work.
    if (!RapportsPossibles({o.rapport, o.rapportHtml}, proteges, "lot", erreurs)) return sortie::Usage;

    if (!ui::VerifieCheminAppli(installe) || !fichiers::EstDossier(installe)) {
        erreurs << "convtol lot : le dossier du convertisseur " << installe
                << " ne convient pas (il doit exister et chaque nom de son chemin avoir 8 caractères au plus).\n";
        return sortie::Echec;
    }
    const std::string programme = processus::ProgrammeCourant();
    if (programme.empty()) {
        erreurs << "convtol lot : le système ne dit pas où est ce programme ; rien n'a été converti.\n";
        return sortie::Echec;
    }
    // The pages of the conversions beside the index; a page that is not there is not linked.
    const std::string dossierIndex = fichiers::DossierParent(o.rapportHtml);
    // An index given without a folder, such as "jour.html", has no parent, and its pages are then
    // looked for in the current folder.
    auto CheminPage = [&](const Suivi& s) { return fichiers::Joint(dossierIndex.empty() ? "." : dossierIndex, s.page); };
    auto OubliePageAbsente = [&](Suivi& s) {
        if (!s.page.empty() && !fichiers::EstFichier(CheminPage(s))) s.page.clear();
    };

    const std::string debut = Maintenant();
    const auto depart = std::chrono::steady_clock::now();
    bool enteteImprimee = false;
    // The progress line needs both conditions: a caller that passes another stream gets none, even
    // if the process has a terminal on its standard error.
    Avancement avancement(erreurs, &erreurs == &std::cerr && ::isatty(STDERR_FILENO));
    // The heading goes out with the first row, so nothing is printed before there is a result. The
    // progress line is cleared first because it may share the terminal with the grid, and the
    // flush shows each row as soon as its conversion ends.
    auto Imprime = [&](const Suivi& s) {
        avancement.Efface();
        if (!enteteImprimee) sortie << EnteteGrille();
        enteteImprimee = true;
        sortie << LigneGrille(s) << std::flush;
    };

    // Companies placed by an earlier start of the same list.
    std::vector<int> aFaire;
    for (std::size_t i = 0; i < suivis.size(); ++i) {
        Suivi& s = suivis[i];
        if (!o.rapportHtml.empty()) s.page = NomPage(o.rapportHtml, s.rang);
        // The existence of the company folder is the only sign of a finished conversion; no state
        // is kept between two lots. That holds as long as a conversion puts its folder in place
        // only when it is complete.
        if (fichiers::Existe(fichiers::Resout(DossierSociete(s.c)))) {
            s.resultat = Resultat::DejaFaite;
            // The page an earlier lot wrote for this rank is linked again if it is still beside
            // the index.
            OubliePageAbsente(s);
            Imprime(s);
        } else {
            aFaire.push_back(static_cast<int>(i));
        }
    }

    // Reset before the handlers are installed: the other way round, a Ctrl-C arriving between the
    // two would be erased.
    arretDemande = 0;
    GardeSignaux signaux(SurSignalLot);
    RetireLotsAbandonnes(installe);
    std::string racine;
    // Declared outside the try block so that the lock is held until Lot() returns, including while
    // the work folder is being removed. Other lots recognise a living folder by it.
    fichiers::DossierVerrouille vivant;
    std::vector<Poste> postes;
    bool arretEnvoye = false;
    try {
        if (!aFaire.empty()) {
            // "Lt" and six more characters make the 8 that the check above allows for each name of
            // the program path. The slots' folders "P1" to "P256" stay within it too.
            racine = fichiers::CreeDossierTemporaire(installe, "Lt");
            vivant = fichiers::DossierVerrouille::Cree(racine, "V");
            // No more slots than conversions left: with --parallele 8 and 3 companies to convert,
            // 3 folders are copied.
            const int n = std::min<int>(o.parallele, static_cast<int>(aFaire.size()));
            // The copies can take time, so a stop is looked for between them. The loop below copes
            // with fewer slots, or none: it ends on its first turn when no child is running.
            for (int k = 1; k <= n && !arretDemande; ++k) {
                Poste p;
                p.dossier = fichiers::Joint(racine, "P" + std::to_string(k));
                // Each child gets this copy as its --appli folder. The instance lock and the work
                // folders belong to a program folder, so children sharing the installed one would
                // get in each other's way.
                CopieDossierProgramme(installe, p.dossier);
                postes.push_back(std::move(p));
            }
        }
        std::size_t prochain = 0;
        auto dernierAvancement = std::chrono::steady_clock::now();
        // One turn forwards a stop request, collects the children that have finished, fills the
        // free slots and leaves when no slot is busy. After a stop no child is started, but the
        // loop goes on until the running ones have ended.
        for (;;) {
            if (arretDemande && !arretEnvoye) {
                // The request is sent to the children once. The flag also tells Conclut that a
                // child which failed from now on was interrupted.
                arretEnvoye = true;
                for (auto& p : postes)
                    if (p.enfant) p.enfant->DemandeArret();
            }
            bool occupe = false;
            for (auto& p : postes) {
                if (p.enfant && p.enfant->Termine()) {
                    Suivi& s = suivis[static_cast<std::size_t>(p.suivi)];
                    s.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - p.debut).count();
                    const std::string base = fichiers::Joint(racine, "C" + std::to_string(s.rang));
                    // A child without an exit status gives -1, which is none of the known
                    // statuses, so it ends as Interrompue after a stop and as Echec otherwise.
                    Conclut(s, p.enfant->Statut().value_or(-1), arretEnvoye, Lit(base + ".json"));
                    OubliePageAbsente(s);
                    Imprime(s);
                    if (s.resultat != Resultat::Placee) {
                        // OubliePageAbsente must have run before this: the message names the page
                        // only if the child really wrote it, then the summary if one was asked
                        // for, else nothing.
                        const std::string detail = !s.page.empty() ? "la page " + CheminPage(s)
                                                   : !o.rapport.empty() ? "le rapport " + o.rapport
                                                                        : "";
                        avancement.Efface();
                        NommeErreurs(s, Lit(base + ".err"), racine, detail, erreurs);
                    }
                    // Frees the slot within the same turn, so the code below can give it the next
                    // conversion without waiting for the pause.
                    p.enfant.reset();
                    p.suivi = -1;
                }
                // Placed meanwhile by another run (the window, another lot): done, as at the start.
                while (!p.enfant && !arretDemande && prochain < aFaire.size() &&
                       fichiers::Existe(fichiers::Resout(DossierSociete(suivis[static_cast<std::size_t>(aFaire[prochain])].c)))) {
                    Suivi& s = suivis[static_cast<std::size_t>(aFaire[prochain++])];
                    s.resultat = Resultat::DejaFaite;
                    OubliePageAbsente(s);
                    Imprime(s);
                }
                if (!p.enfant && !arretDemande && prochain < aFaire.size()) {
                    Suivi& s = suivis[static_cast<std::size_t>(aFaire[prochain++])];
                    // Named after the rank and not the slot: a slot is reused, and the outputs of
                    // its previous conversion must not be read as those of the new one.
                    const std::string base = fichiers::Joint(racine, "C" + std::to_string(s.rang));
                    std::vector<std::string> args = {"convertir", "--origine", s.c.texteOrigine, "--destination",
                                                     s.c.texteDestination, "--dossier-origine", s.c.dossierOrigine,
                                                     "--donnees", s.c.donnees, "--dossier", s.c.dossier,
                                                     "--appli", p.dossier, "--rapport", base + ".json"};
                    if (!s.page.empty()) {
                        args.push_back("--rapport-html");
                        args.push_back(CheminPage(s));
                    }
                    if (!o.attenteMax.empty()) {
                        args.push_back("--attente-max");
                        args.push_back(o.attenteMax);
                    }
                    p.debut = std::chrono::steady_clock::now();
                    // Taken from the address because prochain has already moved on. References and
                    // indexes into suivis hold because the vector has not grown since the list was
                    // read.
                    p.suivi = static_cast<int>(&s - suivis.data());
                    // The worker holds the lot's lock too: killed, the lot leaves it a living folder.
                    p.enfant = std::make_unique<processus::Processus>(programme, args, base + ".out", base + ".err",
                                                                      std::vector<int>{vivant.Descripteur()});
                }
                // Evaluated after the refill, so a slot that has just received a new child counts
                // as busy and the loop does not end between two conversions.
                occupe = occupe || p.enfant;
            }
            if (!occupe) break;
            // The line is redrawn at most twice a second, although the loop turns far more often.
            if (const auto maintenant = std::chrono::steady_clock::now(); maintenant - dernierAvancement >= std::chrono::milliseconds(500)) {
                dernierAvancement = maintenant;
                std::size_t finies = 0;
                // Adds 1 for each finished conversion, companies already placed included. A
                // running one still has NonCommencee, since Conclut gives it a result only when it
                // ends.
                for (const auto& s : suivis) finies += s.resultat != Resultat::NonCommencee;
                std::string ligne = "lot : " + std::to_string(finies) + " sur " + std::to_string(suivis.size()) +
                                    " terminées ; en cours :";
                for (const auto& p : postes)
                    if (p.enfant)
                        ligne += " " + NomSociete(suivis[static_cast<std::size_t>(p.suivi)].c) + " (" +
                                 TexteDuree(std::chrono::duration<double>(maintenant - p.debut).count()) + ")";
                avancement.Montre(ligne);
            }
            // Finished children and stop requests are found by polling; the pause keeps the loop
            // from using a whole processor, at the cost of noticing them up to about 20 ms late.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (const std::exception& e) {
        // The children still running are stopped by their owners' destruction (nothing placed).
        avancement.Efface();
        erreurs << "convtol lot : " << e.what() << "\n";
        // The children have to be stopped before Retire, since they work in folders under racine.
        // This path returns without writing the summaries.
        for (auto& p : postes)
            if (p.enfant) p.enfant->Arrete(60.0);
        Retire(racine, erreurs);
        return sortie::Echec;
    }
    // Can go before the reports are written: what they need from the children's files has already
    // been read into suivis, and the HTML pages lie beside the index.
    Retire(racine, erreurs);
    avancement.Efface();

    int statut = sortie::Succes;
    for (auto& s : suivis) {
        // After a stop, the conversions that never started get their row here, so each entry of
        // the list appears once in the grid. They weigh on the exit status as failures.
        if (s.resultat == Resultat::NonCommencee) Imprime(s);
        statut = PireStatut(statut, StatutResultat(s.resultat));
    }
    const bool interrompu = arretDemande != 0;
    if (interrompu) erreurs << "convtol lot : arrêt demandé ; les conversions en cours ont été arrêtées sans rien placer.\n";
    const double duree = std::chrono::duration<double>(std::chrono::steady_clock::now() - depart).count();
    const std::string fin = Maintenant();
    bool rapportsEcrits = true;
    if (!o.rapport.empty())
        rapportsEcrits = Ecrit(o.rapport, ResumeJson(o, suivis, debut, fin, duree, statut, interrompu), erreurs) && rapportsEcrits;
    if (!o.rapportHtml.empty()) {
        std::vector<LigneIndex> lignes;
        for (const auto& s : suivis)
            lignes.push_back({s.c.ligne, NomSociete(s.c), s.c.texteOrigine, s.c.texteDestination, TexteResultat(s.resultat),
                              s.enregistrements, s.rejets, s.secondes, s.page});
        std::ostringstream page;
        EcritIndexHtml(page, "Conversions de " + fichiers::DernierNom(o.liste), debut, fin, lignes);
        // Ecrit stands on the left of && so that the page is written even when the JSON summary
        // could not be.
        rapportsEcrits = Ecrit(o.rapportHtml, page.str(), erreurs) && rapportsEcrits;
    }
    // A report that could not be written turns a 0 into a 3 but leaves a graver status as it is:
    // the companies are placed, and only the report calls for attention.
    if (!rapportsEcrits) statut = PireStatut(statut, sortie::AvecErreurs);
    return statut;
}

namespace {

int CommandeLot(int argc, char** argv) {
    // Leaves argv[0] out, so Lot() sees only the options and the list.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Lot(arguments, std::cout, std::cerr);
}

CONVTOL_COMMANDE("lot", "convertit une liste de sociétés, plusieurs à la fois (voir convtol lot --aide)", &CommandeLot);

}  // namespace
}  // namespace convtol::cli

// `convtol exemple`: reads the command's options, writes the demo set and prints its counts.
#include "cli/exemple.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "cli/commandes.h"
#include "cli/options.h"
#include "exemple/exemple.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/texte.h"

namespace convtol::cli {

namespace {

// Parses the options of the demo generator, has exemple::PlaceDemo write the companies, and prints
// the size and time of each. Parsing finishes before anything is written, so a usage error leaves
// the disk untouched. Errors of the command line end in Usage with status 2, while exceptions from
// the writing end in status 1.
constexpr const char* TexteUsage = "Usage : convtol exemple DOSSIER [--taille petite|grande] [--graine N]\n";

constexpr const char* Aide =
    "\n"
    "Écrit dans DOSSIER (créé s'il manque) une société de chacune des trois éditions d'origine :\n"
    "« Tolbrane DOS » (TolDos, ses fichiers dBase III), « Tolbrane Windows » (TolWin/Soc01) et\n"
    "« Gorvelle Vantorel » (Vantorel) ; les dossiers de données des trois éditions de destination\n"
    "(DonneesTolWin, DonneesVantorel, DonneesKso) et un LISEZMOI.txt qui dit quel dossier va\n"
    "dans quel champ. Un DOSSIER qui contient déjà l'un d'eux est refusé.\n"
    "\n"
    "  --taille petite|grande  petite : une société de démonstration ; grande : celle des mesures\n"
    "                          de performance (environ 2,3 millions d'enregistrements dans\n"
    "                          la société Tolbrane Windows, 3,55 millions écrits en tout) ;\n"
    "                          défaut petite\n"
    "  --graine N              graine du tirage des données (entier positif ou nul) ; une même\n"
    "                          graine donne les mêmes sociétés ; défaut 1\n"
    "  --aide, --help          affiche cette aide\n"
    "\n"
    "Statut de sortie :\n"
    "  0  sociétés écrites\n"
    "  1  DOSSIER en contient déjà, ou l'écriture a échoué\n"
    "  2  erreur d'usage\n";

// Returns the status as well as printing, so that a caller can report the error and leave in one
// statement.
int Usage(std::ostream& erreurs, const std::string& raison) {
    erreurs << "convtol exemple : " << raison << "\n" << TexteUsage;
    return 2;
}

// Formats with a fixed number of decimals, rounded, then puts a comma for the point: 2.26 with one
// decimal gives "2.3", then "2,3".
std::string Virgule(double x, int decimales) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*f", decimales, x);
    return texte::Remplace(tampon, ".", ",");
}

}  // namespace

int Exemple(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs) {
    // Tested before parsing, so help needs no DOSSIER.
    if (DemandeAide(arguments)) {
        sortie << TexteUsage << Aide;
        return 0;
    }
    std::string dossier;
    exemple::Taille taille = exemple::Taille::Petite;
    std::uint64_t graine = 1;
    try {
        LecteurOptions l(arguments);
        while (l.Suivante()) {
            const std::string& nom = l.Nom();
            if (nom == "--taille") {
                const std::string v = l.Valeur();
                if (v == "petite") taille = exemple::Taille::Petite;
                else if (v == "grande") taille = exemple::Taille::Grande;
                else throw OptionIncorrecte{"taille inconnue « " + v + " » (petite ou grande)"};
            } else if (nom == "--graine") {
                const std::string v = l.Valeur();
                // from_chars takes no sign and no leading space for an unsigned type, so "-1" is
                // refused. "12a" stops at "a", before the end, and is refused too, as is a number
                // beyond 64 bits, reported through ec.
                auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), graine);
                if (v.empty() || ec != std::errc() || fin != v.data() + v.size())
                    throw OptionIncorrecte{"--graine attend un entier positif ou nul, pas « " + v + " »"};
            } else if (!nom.empty() && nom[0] == '-') {
                // Anything else starting with a dash is taken for a mistyped option, never for the
                // folder; a folder with such a name can be given as ./-name.
                throw OptionIncorrecte{"option inconnue « " + l.Brut() + " »"};
            } else if (!dossier.empty()) {
                // A non-empty dossier means that one was already read. This test comes before the
                // one for an empty name, so an empty argument after the folder is reported as one
                // too many.
                throw OptionIncorrecte{"un seul DOSSIER, pas « " + l.Brut() + " » en plus"};
            } else if (nom.empty()) {
                throw OptionIncorrecte{"le DOSSIER ne peut pas être vide"};
            } else {
                dossier = l.Brut();
            }
        }
    } catch (const OptionIncorrecte& e) {
        return Usage(erreurs, e.texte);
    }
    // An empty argument was refused in the loop, so dossier is empty here only when none was
    // given.
    if (dossier.empty()) return Usage(erreurs, "il manque le DOSSIER où écrire les sociétés");

    const auto debut = std::chrono::steady_clock::now();
    try {
        exemple::Bilan b = exemple::PlaceDemo(dossier, taille, graine);
        // Measured around the whole of PlaceDemo, and used for the "en tout" line; it is not the
        // sum of the three companies' own times.
        double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        // Shared by the three companies and the total so that their lines read alike. Sizes are in
        // units of 1024 x 1024 bytes: 1572864 bytes print as "1,5 Mo".
        auto partie = [](const exemple::Bilan::Partie& p) {
            return std::to_string(p.enregistrements) + " enregistrements, " +
                   Virgule(static_cast<double>(p.octets) / (1024.0 * 1024.0), 1) + " Mo";
        };
        sortie << "Sociétés d'exemple (taille " << (taille == exemple::Taille::Grande ? "grande" : "petite") << ", graine "
               << graine << ") écrites dans " << dossier << " :\n"
               << "  Tolbrane DOS       " << partie(b.toldos) << ", en " << Virgule(b.toldos.secondes, 1) << " s\n"
               << "  Tolbrane Windows   " << partie(b.tolwin) << ", en " << Virgule(b.tolwin.secondes, 1) << " s\n"
               << "  Gorvelle Vantorel  " << partie(b.vantorel) << ", en " << Virgule(b.vantorel.secondes, 1) << " s\n"
               << "  en tout            " << partie(b.total) << ", en " << Virgule(secondes, 1) << " s\n";
        return 0;
    } catch (const jet::Erreur& e) {
        // Handlers are tried in the order written, so the two specific types come first to keep
        // their error number and details; the general one has only what(). All three fall through
        // to the return of 1 below.
        erreurs << "convtol exemple : erreur " << e.Numero() << " du moteur : " << e.Description() << '\n';
    } catch (const fichiers::Erreur& e) {
        erreurs << "convtol exemple : " << e.Chemin() << " : " << e.Raison() << " (erreur " << e.Numero() << ")\n";
    } catch (const std::exception& e) {
        erreurs << "convtol exemple : " << e.what() << '\n';
    }
    return 1;
}

namespace {
// Skips argv[0], the sub-command's name, as Exemple expects only what follows it.
int CommandeExemple(int argc, char** argv) {
    return Exemple(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
}  // namespace

CONVTOL_COMMANDE("exemple", "écrit les sociétés d'exemple et les dossiers de destination d'une démonstration",
                 &CommandeExemple);

}  // namespace convtol::cli

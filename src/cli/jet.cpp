// `convtol jet`; see jet.h.
#include "cli/jet.h"

#include <cerrno>
#include <iostream>
#include <optional>

#include "cli/commandes.h"
#include "cli/json.h"
#include "cli/options.h"
#include "platform/erreur_systeme.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/jet/lecture_jet.h"
#include "platform/schema.h"
#include "platform/texte.h"

namespace convtol::cli {
namespace {

// Lists what a Jet file holds, or each Jet .mdb of a folder, and compares it with the schema
// edition that owns a file of that name. Jet() reads the options, turns the target into a list of
// paths and fills one Fiche per file: the inventory read from it, then the edition found by
// FichierEdition and the gaps found by Manquants. EcritTexte prints a Fiche at once, while the
// texts made by Json are gathered and printed as one array at the end. A file that cannot be read
// sets the exit status to 1 and the loop goes on with the next.
constexpr int Succes = 0, Echec = 1, ErreurUsage = 2;

constexpr const char* Usage = "Usage : convtol jet DOSSIER-OU-FICHIER [--json]\n";

constexpr const char* Aide =
    "Usage : convtol jet DOSSIER-OU-FICHIER [--json]\n"
    "\n"
    "Liste le contenu d'une base au format Jet (le .mdb d'une édition installée) : ses tables avec\n"
    "leur nombre de lignes, puis les tables et les champs que l'édition de ce nom de fichier attend\n"
    "mais que le fichier n'a pas. Un dossier : chacun de ses fichiers .mdb au format Jet.\n"
    "Le fichier est seulement lu.\n"
    "\n"
    "  --json        le même contenu en JSON : un tableau d'objets {\"fichier\", \"format\",\n"
    "                \"edition\", \"tables\": [{\"nom\", \"lignes\"}], \"tables_absentes\",\n"
    "                \"champs_absents\": [{\"table\", \"champ\"}]}\n"
    "  --aide, --help  cette aide\n"
    "\n"
    "Statut : 0 listé ; 1 un fichier ne peut pas être lu, ou le dossier n'a aucune base Jet ;\n"
    "2 erreur d'usage. Avec --json, la sortie standard est toujours un tableau JSON (les fichiers\n"
    "lus) ; les fichiers refusés sont nommés sur la sortie d'erreur.\n";

// What the edition expects and the file lacks. A missing table is named once in tables, and its
// fields are not repeated in champs.
struct Manque {
    std::vector<std::string> tables;
    std::vector<std::pair<std::string, std::string>> champs;  // table, field
};

// The edition's file of that name: "tolbr01.mdb" is the file "tolbr.MDB" of its edition, the
// company number aside.
std::optional<std::pair<const schema::Edition*, const schema::Fichier*>> FichierEdition(const std::string& nom) {
    // Drops each digit wherever it stands in the name, so an edition file with a digit of its own
    // would no longer match. That is why the loop below compares the whole name as well.
    std::string sans;
    for (char c : nom)
        if (!(c >= '0' && c <= '9')) sans += c;
    // The first edition with a matching file wins, so the order of Integrees() decides when two
    // editions share a file name. The returned pointers lead into what Integree hands out, which
    // must therefore outlive this call.
    for (const auto& e : schema::Integrees()) {
        const auto& ed = schema::Integree(e);
        for (const auto& f : ed.fichiers)
            if (texte::EgalSansCasse(f.nom, sans) || texte::EgalSansCasse(f.nom, nom)) return std::pair{&ed, &f};
    }
    return std::nullopt;
}

// Goes from the edition to the file only: each expected table is looked up in the inventory
// without regard to case, then each of its fields. Tables or fields that the file has in addition
// are not reported.
Manque Manquants(const schema::Edition& ed, const schema::Fichier& f, const jet::InventaireJet& inv) {
    Manque m;
    for (const auto& t : f.tables) {
        if (!t.DansModele(ed.version)) continue;  // the converter makes the others itself
        const jet::TableJet* lue = nullptr;
        for (const auto& x : inv.tables)
            if (texte::EgalSansCasse(x.nom, t.nom)) lue = &x;
        if (!lue) {
            m.tables.push_back(t.nom);
            // Needed before the field loop, which reads through lue, null at this point.
            continue;
        }
        for (const auto& c : t.champs) {
            // A field whose version range leaves this edition out is not expected, so its absence
            // is no gap.
            if (!c.plage.Contient(ed.version)) continue;
            bool present = false;
            for (const auto& n : lue->champs) present = present || texte::EgalSansCasse(n, c.def.Name);
            if (!present) m.champs.emplace_back(t.nom, c.def.Name);
        }
    }
    return m;
}

// The result for one file. manque is empty both when nothing is missing and when no edition was
// found, so a reader has to look at edition first.
struct Fiche {
    std::string fichier;
    jet::InventaireJet inventaire;
    std::string edition;  // "" when no edition owns that file name
    Manque manque;
};

void EcritTexte(const Fiche& f, std::ostream& o) {
    o << f.fichier << " (" << f.inventaire.version;
    if (!f.edition.empty()) o << ", fichier de « " << f.edition << " »";
    o << ")\n";
    // The name column is as wide as the longest table name, and at least 5. Widths and padding
    // both use texte::Len, so the subtraction below cannot go under zero: with "Clients" (7) and
    // "Tva" (3), large is 7 and the names are followed by 2 and 6 spaces.
    std::size_t large = 5;
    for (const auto& t : f.inventaire.tables) large = std::max(large, texte::Len(t.nom));
    for (const auto& t : f.inventaire.tables) {
        o << "  " << t.nom << std::string(large - texte::Len(t.nom) + 2, ' ') << t.lignes << " ligne"
          << (t.lignes > 1 ? "s" : "") << "\n";
    }
    if (f.inventaire.tables.empty()) o << "  aucune table\n";
    // Has to come before the test of manque: without an edition manque is empty, and the file
    // would be declared complete although nothing was compared.
    if (f.edition.empty()) {
        o << "  aucune édition connue n'a de fichier de ce nom : rien n'est comparé\n";
        return;
    }
    if (f.manque.tables.empty() && f.manque.champs.empty()) {
        o << "  toutes les tables et tous les champs attendus sont présents\n";
        return;
    }
    for (const auto& t : f.manque.tables) o << "  table attendue absente : " << t << "\n";
    for (const auto& [t, c] : f.manque.champs) o << "  champ attendu absent : " << t << "." << c << "\n";
}

// "edition" is null when no edition owns the file name. A script needs it to tell "nothing
// compared" from "nothing missing", since both give two empty arrays.
std::string Json(const Fiche& f) {
    std::string j = "{\"fichier\": " + ChaineJson(f.fichier) + ", \"format\": " + ChaineJson(f.inventaire.version) +
                    ", \"edition\": " + (f.edition.empty() ? std::string("null") : ChaineJson(f.edition)) +
                    ", \"tables\": [";
    for (std::size_t i = 0; i < f.inventaire.tables.size(); ++i)
        j += (i ? ", " : "") + std::string("{\"nom\": ") + ChaineJson(f.inventaire.tables[i].nom) +
             ", \"lignes\": " + std::to_string(f.inventaire.tables[i].lignes) + "}";
    j += "], \"tables_absentes\": [";
    for (std::size_t i = 0; i < f.manque.tables.size(); ++i) j += (i ? ", " : "") + ChaineJson(f.manque.tables[i]);
    j += "], \"champs_absents\": [";
    for (std::size_t i = 0; i < f.manque.champs.size(); ++i)
        j += (i ? ", " : "") + std::string("{\"table\": ") + ChaineJson(f.manque.champs[i].first) +
             ", \"champ\": " + ChaineJson(f.manque.champs[i].second) + "}";
    return j + "]}";
}

// The Jet files a folder holds (its .mdb files whose header is Jet 3 or 4), sorted by name.
std::vector<std::string> FichiersJet(const std::string& dossier) {
    std::vector<std::string> r;
    for (const auto& nom : fichiers::Liste(dossier, "*.mdb")) {
        const std::string chemin = fichiers::Joint(dossier, nom);
        // The try block is inside the loop so that one unreadable file does not hide the others.
        // An .mdb with no Jet version is passed over silently here, whereas the same file named
        // directly on the command line is reported by Jet().
        try {
            if (!jet::VersionJetNative(chemin).empty()) r.push_back(chemin);
        } catch (const jet::Erreur&) {
            r.push_back(chemin);  // unreadable: its reading will say so
        }
    }
    return r;
}

}  // namespace

int Jet(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs) {
    bool json = false, aide = false;
    std::string cible;
    try {
        LecteurOptions l(arguments);
        while (l.Suivante()) {
            const std::string& nom = l.Nom();
            if (nom == "--help" || nom == "--aide" || nom == "-h") {
                l.SansValeur();
                // Only noted here: the remaining arguments are still read, so an unknown option
                // after --aide is a usage error all the same.
                aide = true;
            } else if (nom == "--json") {
                l.SansValeur();
                json = true;
            } else if (!nom.empty() && nom[0] == '-') {
                throw OptionIncorrecte{"option inconnue « " + l.Brut() + " »"};
            } else if (cible.empty()) {
                cible = l.Brut();
            } else {
                throw OptionIncorrecte{"un seul dossier ou fichier, pas « " + l.Brut() + " » en plus"};
            }
        }
        if (!aide && cible.empty()) throw OptionIncorrecte{"il manque le dossier ou le fichier à lire"};
    } catch (const OptionIncorrecte& e) {
        erreurs << "convtol jet : " << e.texte << "\n" << Usage;
        return ErreurUsage;
    }
    if (aide) {
        sortie << Aide;
        return Succes;
    }

    const std::string chemin = fichiers::Resout(cible);
    std::vector<std::string> liste;
    if (fichiers::EstDossier(chemin)) {
        liste = FichiersJet(chemin);
        if (liste.empty()) {
            erreurs << "convtol jet : le dossier " << chemin << " ne contient aucune base au format Jet (.mdb).\n";
            if (json) sortie << "[]\n";  // a script reading the output always gets JSON
            return Echec;
        }
    } else if (fichiers::EstFichier(chemin)) {
        liste.push_back(chemin);
    } else {
        // A path that exists but is neither file nor folder, such as a device, gets its own
        // sentence; otherwise the system's wording for ENOENT is used.
        erreurs << "convtol jet : "
                << (fichiers::Existe(chemin) ? cible + " n'est ni un fichier ni un dossier." : systeme::Phrase(ENOENT, cible))
                << "\n";
        if (json) sortie << "[]\n";
        return Echec;
    }

    // Goes from 0 to 1 and is never set back, so one refused file marks the whole run even when
    // later ones are listed.
    int statut = Succes;
    std::vector<std::string> jsons;
    for (const auto& f : liste) {
        Fiche fiche;
        fiche.fichier = f;
        try {
            // The header is tested first so that a file of another format gets a plain message
            // instead of a reading error. A file that FichiersJet kept because it could not be
            // read fails again here, and this time the reason is printed.
            const std::string version = jet::VersionJetNative(f);
            if (version.empty()) {
                erreurs << "convtol jet : le fichier " << f << " n'est pas une base au format Jet.\n";
                statut = Echec;
                continue;
            }
            fiche.inventaire = jet::InventorieJet(f);
        } catch (const jet::Erreur& e) {
            erreurs << "convtol jet : " << e.Description() << "\n";
            statut = Echec;
            continue;
        }
        if (auto ef = FichierEdition(fichiers::DernierNom(f))) {
            fiche.edition = ef->first->nom;
            fiche.manque = Manquants(*ef->first, *ef->second, fiche.inventaire);
        }
        if (json) jsons.push_back(Json(fiche));
        else EcritTexte(fiche, sortie);
    }
    // Written only once the loop is over, because the commas depend on how many files succeeded.
    // When every file was refused, this prints "[]".
    if (json) {
        sortie << "[";
        for (std::size_t i = 0; i < jsons.size(); ++i) sortie << (i ? ",\n " : "") << jsons[i];
        sortie << "]\n";
    }
    return statut;
}

namespace {
int CommandeJet(int argc, char** argv) {
    // Leaves argv[0] out. argc must be at least 1, or the range would be invalid.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Jet(arguments, std::cout, std::cerr);
}
}  // namespace

CONVTOL_COMMANDE("jet", "liste les tables d'une base Jet (.mdb) et les champs attendus qui lui manquent", &CommandeJet);

}  // namespace convtol::cli

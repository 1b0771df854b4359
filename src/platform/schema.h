// The editions' schemas as data: the tables, fields, indexes, custom properties and template
// records of each database file of "Tolbrane Windows", "Gorvelle Vantorel" and "Gorvelle KSO",
// read from the schema files of editions/ (format: editions/README.md), and the building of a
// database of any file and version of an edition through the engine.
//
// The program carries the three schema files (embedded at build time); Integree() gives them by
// edition name. An Edition is a plain value owned by its caller; Integree() returns references to
// values that live as long as the program. Parse failures raise schema::Erreur naming the line;
// database work raises jet::Erreur.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::schema {

inline constexpr const char* TolbraneWindows = "Tolbrane Windows";
inline constexpr const char* GorvelleVantorel = "Gorvelle Vantorel";
inline constexpr const char* GorvelleKso = "Gorvelle KSO";

class Erreur : public std::runtime_error {
public:
    // source: the schema's name (file name); ligne: 1-based, 0 when the whole text is concerned.
    Erreur(std::string source, int ligne, const std::string& message);
    const std::string& Source() const { return source_; }
    int Ligne() const { return ligne_; }

private:
    std::string source_;
    int ligne_;
};

// Versions in which an item exists: from `depuis` (0: no lower bound) up to, not including,
// `avant` (0: no upper bound).
struct Plage {
    int depuis = 0;
    int avant = 0;
    bool Contient(int version) const;
};

struct Champ {
    jet::Field def;  // Name, Type, Size, Required, AllowZeroLength, DefaultValue, Attributes, Properties
    Plage plage;
    int ligne = 0;
};

struct Index {
    jet::Index def;
    Plage plage;
    int ligne = 0;
};

struct Enregistrement {
    std::vector<std::pair<std::string, Valeur>> valeurs;  // field name, value
    Plage plage;
    int ligne = 0;
};

struct Table {
    std::string nom;
    std::string nomClair;  // readable name (the table's NomClair property), may be empty
    Plage plage;
    // A table the converter makes itself: absent from the templates from version `creeeDepuis`
    // on (0: from every version).
    bool creee = false;
    int creeeDepuis = 0;
    std::vector<jet::Propriete> proprietes;
    std::vector<Champ> champs;
    std::vector<Index> index;
    std::vector<Enregistrement> enregistrements;
    int ligne = 0;

    bool Existe(int version) const;     // the table belongs to that version's layout
    bool DansModele(int version) const; // … and the template of that version holds it
    const Champ* TrouveChamp(std::string_view nom) const;  // any case, any version
    // The engine's definition of the table at that version: fields in order, indexes, properties
    // (NomClair first when the table has a readable name).
    jet::TableDef Definition(int version) const;
};

// One database file of an edition ("Vantor.mdb", "PrmEdt.Mdb", …).
struct Fichier {
    std::string nom;
    std::vector<Table> tables;
    int ligne = 0;
    const Table* TrouveTable(std::string_view nom) const;  // any case
};

struct Edition {
    std::string nom;        // "Gorvelle Vantorel"
    int version = 0;        // version of the shipped template
    std::string dat;        // edition text file of the template folder ("Vantor.dat"), may be empty
    std::vector<Fichier> fichiers;
    std::string source;     // where the schema was read from
    const Fichier* TrouveFichier(std::string_view nom) const;  // any case
    const Fichier& LeFichier(std::string_view nom) const;      // raises Erreur when absent
};

// Reads a schema text and checks its consistency (see editions/README.md).
Edition Analyse(std::string_view texte, const std::string& source = "<schéma>");
// Reads a schema file (raises Erreur when it cannot be read).
Edition LitFichier(const std::string& chemin);

// The schema carried by the program for an edition name (any case); raises Erreur when the
// program carries none of that name.
const Edition& Integree(std::string_view nomEdition);
// Names of the editions the program carries, in the order they were registered.
std::vector<std::string> Integrees();
// Registers the text of a schema carried by the program (called by the build's generated unit
// during static initialisation).
bool EnregistreIntegree(const char* source, const char* texte);

// What a new database holds.
enum class Contenu {
    Modele,   // the template: the tables the template of that version holds, with its records
    Complet,  // every table of that version's layout, the ones the converter makes included
};

// Creates a new database file at `chemin` (which must not exist) with the layout of the edition's
// file `fichier` at `version` (0: the edition's shipped version), its template records included,
// and closes it. Raises schema::Erreur for an unknown file, jet::Erreur for engine failures.
void CreeBase(const Edition& edition, std::string_view fichier, const std::string& chemin,
              int version = 0, Contenu contenu = Contenu::Modele);
void CreeBase(std::string_view nomEdition, std::string_view fichier, const std::string& chemin,
              int version = 0, Contenu contenu = Contenu::Modele);
// Appends one table of a schema (its version's layout and template records) to an open database.
void CreeTable(jet::Database& base, const Table& table, int version);

// "1.4.00" for 14000: major, minor, and the release on two digits.
std::string TexteVersion(int version);
// The edition text file of a template: the edition's name, then "Version : " and TexteVersion,
// each line ended by CR LF.
std::string TexteDat(const Edition& edition, int version = 0);

}  // namespace convtol::schema

// The editions' schemas: versions, definitions for the engine, the schemas carried by the program,
// and the building of databases from them.
#include "platform/schema.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/texte.h"

namespace convtol::schema {

namespace {

std::string Message(const std::string& source, int ligne, const std::string& message) {
    std::string m = source;
    if (ligne > 0) m += ", ligne " + std::to_string(ligne);
    return m + " : " + message;
}

}  // namespace

// The base class is built before the members, so Message reads source before it is moved into
// source_.
Erreur::Erreur(std::string source, int ligne, const std::string& message)
    : std::runtime_error(Message(source, ligne, message)), source_(std::move(source)), ligne_(ligne) {}

// With depuis 14000 and avant 15000, 14000 and 14999 are in and 15000 is out.
bool Plage::Contient(int version) const {
    return (depuis == 0 || version >= depuis) && (avant == 0 || version < avant);
}

bool Table::Existe(int version) const { return plage.Contient(version); }

// For a created table, creeeDepuis 14000 keeps it in the template at 13999 but not at 14000;
// creeeDepuis 0 keeps it out at every version.
bool Table::DansModele(int version) const {
    if (!Existe(version)) return false;
    return !creee || (creeeDepuis != 0 && version < creeeDepuis);
}

// The pointer leads into champs, so it is good only while that vector is left unchanged.
const Champ* Table::TrouveChamp(std::string_view n) const {
    for (const auto& c : champs)
        if (texte::EgalSansCasse(c.def.Name, n)) return &c;
    return nullptr;
}

jet::TableDef Table::Definition(int version) const {
    jet::TableDef def(nom);
    if (!nomClair.empty()) def.CreateProperty("NomClair", jet::dbText, Valeur(nomClair));
    for (const auto& p : proprietes) def.CreateProperty(p.Name, p.Type, p.Value, p.DDL);
    for (const auto& c : champs) {
        if (!c.plage.Contient(version)) continue;
        jet::Field f = c.def;
        // Numbered by the fields kept so far, so positions have no gaps: if the second of three
        // fields is out of range, the third gets 1.
        f.OrdinalPosition = static_cast<int>(def.Fields.size());
        def.Fields.push_back(std::move(f));
    }
    for (const auto& x : index)
        if (x.plage.Contient(version)) def.Indexes.push_back(x.def);
    return def;
}

const Table* Fichier::TrouveTable(std::string_view n) const {
    for (const auto& t : tables)
        if (texte::EgalSansCasse(t.nom, n)) return &t;
    return nullptr;
}

const Fichier* Edition::TrouveFichier(std::string_view n) const {
    for (const auto& f : fichiers)
        if (texte::EgalSansCasse(f.nom, n)) return &f;
    return nullptr;
}

const Fichier& Edition::LeFichier(std::string_view n) const {
    if (const Fichier* f = TrouveFichier(n)) return *f;
    throw Erreur(source, 0, "l'édition " + nom + " n'a pas de fichier " + std::string(n));
}

// --- Schemas carried by the program ------------------------------------------------------------

namespace {

struct Integre {
    std::string source;
    const char* texte;
    // Held by pointer so that the Edition keeps its address when the vector grows; Integree hands
    // out references to it.
    std::unique_ptr<Edition> edition;  // read at first use
};

struct Registre {
    std::mutex verrou;
    std::vector<Integre> schemas;
};

// Built on the first call, so registrations made during static initialisation find it ready
// whatever the order of the units.
Registre& LeRegistre() {
    static Registre registre;
    return registre;
}

// The caller must hold the registry's lock. If Analyse throws, edition stays empty and the next
// call parses again.
Edition& Lu(Integre& s) {
    if (!s.edition) s.edition = std::make_unique<Edition>(Analyse(s.texte, s.source));
    return *s.edition;
}

}  // namespace

// Only the pointer to the text is kept, so the text must outlive the registry's use; parse errors
// appear at the first lookup, not here.
bool EnregistreIntegree(const char* source, const char* texte) {
    Registre& r = LeRegistre();
    std::lock_guard<std::mutex> garde(r.verrou);
    r.schemas.push_back({source, texte, nullptr});
    return true;
}

// Schemas are parsed in registration order until one matches, so a parse error in an earlier one
// reaches a caller asking for a later one.
const Edition& Integree(std::string_view nomEdition) {
    Registre& r = LeRegistre();
    std::lock_guard<std::mutex> garde(r.verrou);
    for (auto& s : r.schemas) {
        Edition& e = Lu(s);
        if (texte::EgalSansCasse(e.nom, nomEdition)) return e;
    }
    throw Erreur("schémas du programme", 0, "aucun schéma pour l'édition « " + std::string(nomEdition) + " »");
}

std::vector<std::string> Integrees() {
    Registre& r = LeRegistre();
    std::lock_guard<std::mutex> garde(r.verrou);
    std::vector<std::string> noms;
    for (auto& s : r.schemas) noms.push_back(Lu(s).nom);
    return noms;
}

// --- Databases ---------------------------------------------------------------------------------

void CreeTable(jet::Database& base, const Table& table, int version) {
    // The table must exist before its recordset is opened. Version 0 is not replaced here:
    // Contient(0) would drop whatever has a lower bound.
    base.GetTableDefs().Append(table.Definition(version));
    bool avecEnregistrements = false;
    for (const auto& e : table.enregistrements) avecEnregistrements = avecEnregistrements || e.plage.Contient(version);
    if (!avecEnregistrements) return;
    auto rs = base.OpenRecordset(table.nom, jet::dbOpenTable);
    for (const auto& e : table.enregistrements) {
        if (!e.plage.Contient(version)) continue;
        rs->AddNew();
        for (const auto& [champ, valeur] : e.valeurs) rs->Set(champ, valeur);
        rs->Update();
    }
    rs->Close();
}

void CreeBase(const Edition& edition, std::string_view fichier, const std::string& chemin, int version,
              Contenu contenu) {
    // Looked up before the database is created, so an unknown name leaves no file behind.
    const Fichier& f = edition.LeFichier(fichier);
    // Must come before any range test, since 0 would be compared as a real version number.
    if (version == 0) version = edition.version;
    auto base = jet::DefaultWorkspace().CreateDatabase(chemin);
    try {
        for (const auto& t : f.tables) {
            bool voulue = contenu == Contenu::Complet ? t.Existe(version) : t.DansModele(version);
            if (voulue) CreeTable(*base, t, version);
        }
    } catch (...) {
        // Closes the base before the error goes on to the caller; the partly filled file is not
        // deleted here.
        base->Close();
        throw;
    }
    base->Close();
}

void CreeBase(std::string_view nomEdition, std::string_view fichier, const std::string& chemin, int version,
              Contenu contenu) {
    CreeBase(Integree(nomEdition), fichier, chemin, version, contenu);
}

// 14000 splits into 1, 4 and 0, giving "1.4.00"; 14123 gives "1.4.123", as the padding only
// concerns releases below 10.
std::string TexteVersion(int version) {
    int majeur = version / 10000;
    int mineur = (version / 1000) % 10;
    int revision = version % 1000;
    std::string r = std::to_string(majeur) + "." + std::to_string(mineur) + ".";
    if (revision < 10) r += "0";
    return r + std::to_string(revision);
}

std::string TexteDat(const Edition& edition, int version) {
    if (version == 0) version = edition.version;
    return edition.nom + "\r\nVersion : " + TexteVersion(version) + "\r\n";
}

}  // namespace convtol::schema

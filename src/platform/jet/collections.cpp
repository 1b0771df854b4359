// The engine's definition objects and collections: properties, fields, indexes, table
// definitions and the table collection of a database; see jet.h.
#include "platform/jet/erreurs.h"
#include "platform/jet/jet.h"
#include "platform/jet/stockage.h"
#include "platform/texte.h"

namespace convtol::jet {

// ---- Properties --------------------------------------------------------------------------------

const Propriete& Proprietes::operator[](int i) const {
    // Positions run from 0 to Count() - 1; any other raises an error that names the number asked
    // for.
    if (i < 0 || i >= Count()) Leve(err::ElementIntrouvable, std::to_string(i));
    return liste_[static_cast<std::size_t>(i)];
}

const Propriete& Proprietes::Item(std::string_view nom) const {
    for (const auto& p : liste_)
        if (texte::EgalSansCasse(p.Name, nom)) return p;
    // Leve never returns, which is why the function can end without a return value.
    Leve(err::ElementIntrouvable, nom);
}

Propriete& Proprietes::Item(std::string_view nom) {
    // Reuses the const search. Casting const away is allowed because this overload is only called
    // on a list that is not const.
    return const_cast<Propriete&>(static_cast<const Proprietes&>(*this).Item(nom));
}

bool Proprietes::Contient(std::string_view nom) const {
    for (const auto& p : liste_)
        if (texte::EgalSansCasse(p.Name, nom)) return true;
    return false;
}

// Keeps the rules of the list: names are not empty, are unique whatever their case, and values
// have their declared type. The conversion comes before the insertion, so a failure leaves the
// list unchanged.
void Proprietes::Append(Propriete p) {
    if (p.Name.empty()) Leve(err::ArgumentIncorrect, "nom de propriété vide");
    if (Contient(p.Name)) Leve(err::ObjetDejaPresent, p.Name);
    p.Value = Valeur::VersType(p.Value, p.Type);
    liste_.push_back(std::move(p));
}

void Field::CreateProperty(std::string nom, int type, Valeur valeur, bool ddl) {
    Properties.Append(Propriete{std::move(nom), type, std::move(valeur), ddl});
}

// ---- Indexes -----------------------------------------------------------------------------------

std::vector<std::string> Index::NomsChamps() const {
    std::vector<std::string> r;
    // Keeps the names and drops the directions: "Nom;-Jour" gives Nom and Jour.
    for (auto& [nom, desc] : ColonnesIndex(*this)) r.push_back(nom);
    return r;
}

// ---- Table definitions -------------------------------------------------------------------------

TableDef::TableDef(std::string nom) : Name(std::move(nom)) {}

// Nothing is checked here; CreeTable does that when the definition is appended. The reference
// returned points into the Fields vector, so adding another field may invalidate it.
Field& TableDef::CreateField(std::string nom, int type, int taille) {
    Field f;
    f.Name = std::move(nom);
    f.Type = type;
    f.Size = taille;
    f.OrdinalPosition = static_cast<int>(Fields.size());
    Fields.push_back(std::move(f));
    return Fields.back();
}

Index& TableDef::CreateIndex(std::string nom, std::string champs, bool unique, bool primaire) {
    Index i;
    i.Name = std::move(nom);
    i.Fields = std::move(champs);
    // A primary index is unique even if the caller passes false.
    i.Unique = unique || primaire;
    i.Primary = primaire;
    Indexes.push_back(std::move(i));
    return Indexes.back();
}

void TableDef::CreateProperty(std::string nom, int type, Valeur valeur, bool ddl) {
    Properties.Append(Propriete{std::move(nom), type, std::move(valeur), ddl});
}

// Returns a null pointer for an unknown name, where Champ raises an error; the pointer holds only
// while Fields is not changed.
const Field* TableDef::TrouveChamp(std::string_view nom) const {
    for (const auto& f : Fields)
        if (texte::EgalSansCasse(f.Name, nom)) return &f;
    return nullptr;
}

const Field& TableDef::Champ(std::string_view nom) const {
    if (const Field* f = TrouveChamp(nom)) return *f;
    Leve(err::ElementIntrouvable, nom);
}

const Index* TableDef::TrouveIndex(std::string_view nom) const {
    for (const auto& i : Indexes)
        if (texte::EgalSansCasse(i.Name, nom)) return &i;
    return nullptr;
}

// ---- Table collection ----------------------------------------------------------------------------

void TableDefs::Refresh() { base_.Definitions(true); }

// Passing false reuses the loaded list and reads the file only if a write has marked it out of
// date; Refresh forces the reading.
int TableDefs::Count() { return static_cast<int>(base_.Definitions(false).size()); }

const TableDef& TableDefs::Item(int position) {
    auto& defs = base_.Definitions(false);
    if (position < 0 || position >= static_cast<int>(defs.size())) Leve(err::ElementIntrouvable, std::to_string(position));
    return defs[static_cast<std::size_t>(position)];
}

// The reference leads into the database's own list and is lost at the next reload, for example
// after a table is appended. Copy the definition to keep it longer.
const TableDef& TableDefs::Item(std::string_view nom) {
    for (const auto& d : base_.Definitions(false))
        if (texte::EgalSansCasse(d.Name, nom)) return d;
    Leve(err::ElementIntrouvable, nom);
}

bool TableDefs::Contient(std::string_view nom) {
    for (const auto& d : base_.Definitions(false))
        if (texte::EgalSansCasse(d.Name, nom)) return true;
    return false;
}

// The table becomes visible through the reload that CreeTable prepares by clearing the flag, not
// by an insertion into the list here.
void TableDefs::Append(const TableDef& def) { base_.CreeTable(def); }

Database::~Database() = default;
Recordset::~Recordset() = default;

}  // namespace convtol::jet

// Creation of the converter's own tables with their custom properties; see proprietes.h.
#include "copy_kso/proprietes.h"

#include <string>

namespace convtol::copiekso {
namespace {

// The last member is the DDL protection flag: the text properties are left unprotected, whereas
// Priorite is created with it set.
jet::Propriete Texte(std::string_view nom, std::string_view valeur) {
    return {std::string(nom), jet::dbText, Valeur(valeur), false};
}

}  // namespace

void ProprietesTableCreee(jet::Database& base, std::string_view table) {
    auto defs = base.GetTableDefs();
    // A copy: appending properties may rebuild the definitions held by the collection.
    const jet::TableDef def = defs.Item(table);
    // The empty field name attaches the property to the table itself; the loop then passes each
    // field's name.
    base.AppendProperty(table, {}, Texte(PropNomClair, NomClairCree));
    for (const auto& f : def.Fields) {
        base.AppendProperty(table, f.Name, Texte(PropNomClair, NomClairCree));
        base.AppendProperty(table, f.Name, Texte(PropQEZFormat, QEZFormatCree));
        base.AppendProperty(table, f.Name,
                            {std::string(PropPriorite), jet::dbInteger, Valeur::Entier(PrioriteCree), true});
    }
}

void CreeTableConvertisseur(jet::Database& base, std::string_view nom, std::span<const ChampCree> champs,
                            std::span<const IndexCree> index) {
    jet::TableDef def{std::string(nom)};
    for (const auto& c : champs) {
        // The reference matters: the settings below must reach the field held in `def`, not a copy
        // of it.
        auto& f = def.CreateField(std::string(c.nom), c.type, c.taille);
        f.DefaultValue = std::string(c.defaut);
        f.Required = c.requis;
        f.AllowZeroLength = c.zeroLongueur;
        f.Attributes = c.attributs;
    }
    // Indexes come after the fields because they refer to them by name.
    for (const auto& i : index) def.CreateIndex(std::string(i.nom), std::string(i.champs), i.unique, i.primaire);
    auto defs = base.GetTableDefs();
    // The fields and indexes are already in `def`, so the table is created complete. If the name
    // is taken, the error leaves here, before any property could be written to the existing table.
    defs.Append(def);
    defs.Refresh();
    // This comes last because ProprietesTableCreee looks the table up by name in the database's
    // collection.
    ProprietesTableCreee(base, nom);
}

bool EssaieCreeTable(jet::Database* base, std::string_view nom, std::span<const ChampCree> champs,
                     std::span<const IndexCree> index) {
    try {
        // A null pointer must be caught before the dereference, which raises no exception that the
        // handler below could turn into false.
        if (!base) return false;
        CreeTableConvertisseur(*base, nom, champs, index);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace convtol::copiekso

// Creation of the converter's own tables with their custom properties; see proprietes.h.
#include "platform/proprietes.h"

#include <string>

namespace convtol::schema {
namespace {

jet::Propriete Texte(std::string_view nom, std::string_view valeur) {
    return {std::string(nom), jet::dbText, Valeur(valeur), false};
}

}  // namespace

void ProprietesTableCreee(jet::Database& base, std::string_view table) {
    auto defs = base.GetTableDefs();
    // A copy: appending properties may rebuild the definitions held by the collection.
    const jet::TableDef def = defs.Item(table);
    base.AppendProperty(table, {}, Texte(PropNomClair, NomClairCree));
    for (const auto& f : def.Fields) {
        base.AppendProperty(table, f.Name, Texte(PropNomClair, NomClairCree));
        base.AppendProperty(table, f.Name, Texte(PropQEZFormat, QEZFormatCree));
        base.AppendProperty(table, f.Name,
                            {std::string(PropPriorite), jet::dbInteger, Valeur::Entier(PrioriteCree), true});
    }
}

void CreeTableConvertisseur(jet::Database& base, const Table& table, int version) {
    jet::TableDef def = table.Definition(version);
    // The created table's own properties come after the append, with the converter's values;
    // the schema's readable name and field properties would otherwise be given twice.
    def.Properties = {};
    for (auto& f : def.Fields) f.Properties = {};
    auto defs = base.GetTableDefs();
    defs.Append(def);
    defs.Refresh();
    ProprietesTableCreee(base, table.nom);
}

void CreeTableConvertisseur(jet::Database& base, std::string_view edition, std::string_view fichier,
                            std::string_view table, int version) {
    const Edition& e = Integree(edition);
    const Fichier& f = e.LeFichier(fichier);
    const Table* t = f.TrouveTable(table);
    if (!t) throw Erreur(e.source, 0, "le fichier " + f.nom + " n'a pas de table " + std::string(table));
    CreeTableConvertisseur(base, *t, version ? version : e.version);
}

bool EssaieCreeTable(jet::Database* base, std::string_view edition, std::string_view fichier, std::string_view table,
                     int version) {
    try {
        if (!base) return false;
        CreeTableConvertisseur(*base, edition, fichier, table, version);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace convtol::schema

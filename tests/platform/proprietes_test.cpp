// A table the converter makes takes its layout from the edition's schema and carries the
// converter's own properties, never the schema's readable name.
#include <gtest/gtest.h>

#include <string>

#include "jet_outils.h"
#include "platform/proprietes.h"
#include "platform/schema.h"

namespace {

using namespace convtol;
using jet::test::Dossier;
using jet::test::Numero;

// Creates a table in an empty database from an edition, file and table name, then reads its
// definition back and compares fields, indexes and properties with what is expected. One table
// from each of two editions goes through the same checks. The second test asks for names the
// schema lacks and verifies that the database gains no table. Exact property counts matter here,
// since a stray extra property would otherwise pass unnoticed.
TEST(TableCreee, LayoutFromTheSchemaAndTheConvertersProperties) {
    struct Cas {
        const char* edition;
        const char* fichier;
        const char* table;
        std::size_t champs;
        const char* dernier;  // last field, in schema order
    };
    const Cas cas[] = {
        {schema::GorvelleVantorel, "Vantor.mdb", "Journaux", 6, "Note"},
        {schema::GorvelleKso, "Gorve.mdb", "BqRemise", 13, "TransCompta"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.table);
        // Declared inside the loop so that each case creates its base.mdb through its own Dossier.
        Dossier d;
        auto base = jet::DefaultWorkspace().CreateDatabase(d.Fichier("base.mdb"));
        schema::CreeTableConvertisseur(*base, c.edition, c.fichier, c.table, 0);
        auto defs = base->GetTableDefs();
        const jet::TableDef def = defs.Item(c.table);
        ASSERT_EQ(def.Properties.Count(), 1);
        EXPECT_EQ(def.Properties.Item("NomClair").Value.Texte(), " ");
        // Asserted rather than expected because front() and back() below need a list that is not
        // empty.
        ASSERT_EQ(def.Fields.size(), c.champs);
        EXPECT_EQ(def.Fields.front().Name, "Code");
        EXPECT_EQ(def.Fields.back().Name, c.dernier);
        for (const auto& f : def.Fields) {
            SCOPED_TRACE(f.Name);
            ASSERT_EQ(f.Properties.Count(), 3);
            EXPECT_EQ(f.Properties.Item("NomClair").Value.Texte(), " ");
            EXPECT_EQ(f.Properties.Item("QEZFormat").Value.Texte(), " ");
            EXPECT_EQ(f.Properties.Item("Priorite").Value.Nombre(), 7);
            EXPECT_TRUE(f.Properties.Item("Priorite").DDL);
            EXPECT_TRUE(f.Required);
        }
        EXPECT_EQ(def.Champ("Code").Size, 5);
        // The default is an expression made of two quote characters, meaning an empty text; it is
        // not an empty property.
        EXPECT_EQ(def.Champ("Code").DefaultValue, "\"\"");
        EXPECT_TRUE(def.Champ("Code").AllowZeroLength);
        EXPECT_EQ(def.Champ("Solde").DefaultValue, "0");
        // A fatal check, since the next line dereferences the pointer.
        ASSERT_NE(def.TrouveIndex("Code"), nullptr);
        EXPECT_TRUE(def.TrouveIndex("Code")->Primary);
        ASSERT_NE(def.TrouveIndex("Type"), nullptr);
        EXPECT_FALSE(def.TrouveIndex("Type")->Unique);

        // A second creation is the engine's "table exists", the table left as it was.
        EXPECT_EQ(Numero([&] { schema::CreeTableConvertisseur(*base, c.edition, c.fichier, c.table, 0); }),
                  jet::err::TableExisteDeja);
        // Definitions are fetched again, so this sees the table after the failed creation; a count
        // of 1 shows its property was not added twice.
        EXPECT_EQ(base->GetTableDefs().Item(c.table).Properties.Count(), 1);
    }
}

TEST(TableCreee, ATableTheSchemaDoesNotDeclareIsRefusedBeforeTheDatabaseIsTouched) {
    Dossier d;
    auto base = jet::DefaultWorkspace().CreateDatabase(d.Fichier("base.mdb"));
    // Counted beforehand rather than assumed to be zero, as a new database may already list tables
    // of its own. The two refusals differ: an unknown table in a known file, then a known table
    // under an unknown file.
    const int avant = base->GetTableDefs().Count();
    EXPECT_THROW(schema::CreeTableConvertisseur(*base, schema::GorvelleVantorel, "Vantor.mdb", "Inconnue", 0),
                 schema::Erreur);
    EXPECT_THROW(schema::CreeTableConvertisseur(*base, schema::GorvelleVantorel, "Absent.mdb", "Journaux", 0),
                 schema::Erreur);
    EXPECT_EQ(base->GetTableDefs().Count(), avant);
}

}  // namespace

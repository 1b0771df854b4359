// The engine's definitions in the file: tables and columns from SQLite's schema, and what SQLite
// does not hold (type numbers, sizes, Required, AllowZeroLength, DefaultValue, Attributes, indexes
// with their own names, custom properties) in the "MSys…" catalog tables; table creation, field
// and property appending. See base.h.
#include <set>

#include "platform/jet/base.h"
#include "platform/jet/erreurs.h"
#include "platform/jet/stockage.h"
#include "platform/texte.h"

namespace convtol::jet {

namespace {

// Each statement tolerates being run again: tables that exist are left alone and INSERT OR IGNORE
// keeps the stored format row. Names carry NOCASE inside the primary keys, so "Clients" and
// "CLIENTS" cannot both have a row. The column order is a contract: the INSERT statements below
// use VALUES without column names, with nine, six and seven placeholders, so a column added or
// moved here must be followed in each of them. "Valeur" has no declared type, so SQLite stores a
// property's value without converting it to a column type.
constexpr const char* CatalogueSql =
    "CREATE TABLE IF NOT EXISTS \"MSysBase\" (\"Cle\" TEXT COLLATE NOCASE PRIMARY KEY, \"Valeur\");"
    "INSERT OR IGNORE INTO \"MSysBase\" VALUES ('Format', 'convtol-jet 1');"
    "CREATE TABLE IF NOT EXISTS \"MSysChamps\" (\"NomTable\" TEXT COLLATE NOCASE, \"NomChamp\" TEXT COLLATE NOCASE,"
    " \"Position\" INTEGER, \"Type\" INTEGER, \"Taille\" INTEGER, \"Requis\" INTEGER, \"ChaineVide\" INTEGER,"
    " \"ValeurDefaut\" TEXT, \"Attributs\" INTEGER, PRIMARY KEY (\"NomTable\", \"NomChamp\"));"
    "CREATE TABLE IF NOT EXISTS \"MSysIndex\" (\"NomTable\" TEXT COLLATE NOCASE, \"NomIndex\" TEXT COLLATE NOCASE,"
    " \"Champs\" TEXT, \"EstUnique\" INTEGER, \"Primaire\" INTEGER, \"NomSqlite\" TEXT,"
    " PRIMARY KEY (\"NomTable\", \"NomIndex\"));"
    "CREATE TABLE IF NOT EXISTS \"MSysProprietes\" (\"NomTable\" TEXT COLLATE NOCASE, \"NomChamp\" TEXT COLLATE NOCASE,"
    " \"Position\" INTEGER, \"NomPropriete\" TEXT COLLATE NOCASE, \"Type\" INTEGER, \"Valeur\", \"DDL\" INTEGER,"
    " PRIMARY KEY (\"NomTable\", \"NomChamp\", \"NomPropriete\"));";

// Upper-cased form of a name, used as the key of the maps and sets below so that lookups ignore
// case as the catalog's NOCASE columns do. A literal compared with such a key must itself be in
// capitals.
std::string Cle(std::string_view nom) { return texte::UCase(nom); }

// Columns count from 0 here, whereas the bound parameters of the insertions count from 1. SQL NULL
// comes back as an empty string, so callers that must tell the two apart test the column type
// first.
std::string Colonne(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    // The byte count is asked for after the text, because sqlite3_column_text may convert the
    // value and the length must be that of the converted form. Giving it explicitly also keeps
    // text that contains a zero byte whole.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

// Only the first four letters count, in any case: "MSysIndex" is a system table, and so is a table
// called "msystem".
bool EstSysteme(std::string_view nom) { return texte::EgalSansCasse(texte::Left(nom, 4), "MSys"); }

// One MSysChamps row held in memory while definitions are loaded. ChargeDefinitions fills it by
// position in a braced list, so the order of the members must stay that of the list.
struct LigneChamp {
    std::string nom;
    int type, taille;
    bool requis, chaineVide;
    std::string defaut;
    int attributs;
};

// Checks a field for a table definition: name, type, size, counter. Normalises the size.
void VerifieChamp(Field& f) {
    // A name made only of spaces is refused as well as an empty one.
    if (texte::Trim(f.Name).empty()) Leve(err::ArgumentIncorrect, "nom de champ vide");
    if (!TypeConnu(f.Type)) Leve(err::TypeChampIncorrect, f.Name);
    if (f.Type == dbText) {
        // Zero means that no size was given and becomes the largest one, 255. The range test then
        // lets 1 to 255 through, so 256 or -1 raises an error.
        if (f.Size == 0) f.Size = 255;
        if (f.Size < 1 || f.Size > 255) Leve(err::ArgumentIncorrect, "taille du champ " + f.Name);
    } else {
        // For the other types the size follows from the type, and whatever the caller had put
        // there is overwritten.
        f.Size = TailleDuType(f.Type);
    }
    if (f.AutoIncrement() && f.Type != dbLong) Leve(err::TypeChampIncorrect, f.Name);
}

// The nine values go in the column order of MSysChamps; InscritChamp binds them in that same
// order.
constexpr const char* InsertionChamp = "INSERT INTO \"MSysChamps\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// One row of MSysChamps: what SQLite's own column declaration does not keep about a field.
void InscritChamp(Instruction& champ, const std::string& table, const Field& f) {
    // The caller prepares the statement once and passes it for each field; the reset at the end
    // makes it ready for the next one. The field must already have gone through VerifieChamp and
    // have its final OrdinalPosition, since the values are written as they stand.
    champ.LieTexte(1, table);
    champ.LieTexte(2, f.Name);
    champ.LieEntier(3, f.OrdinalPosition);
    champ.LieEntier(4, f.Type);
    champ.LieEntier(5, f.Size);
    champ.LieEntier(6, f.Required);
    champ.LieEntier(7, f.AllowZeroLength);
    champ.LieTexte(8, f.DefaultValue);
    champ.LieEntier(9, f.Attributes);
    champ.Pas();
    champ.Reinit();
}

}  // namespace

void BaseSqlite::AssureCatalogue() {
    // One missing table is enough to run the whole script, which creates just what is lacking.
    // When all four exist nothing is executed and the loaded definitions stay valid.
    for (const char* t : {"MSysBase", "MSysChamps", "MSysIndex", "MSysProprietes"}) {
        Instruction ins(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        ins.LieTexte(1, t);
        if (!ins.Pas()) {
            Exec(db_, CatalogueSql);
            // The list of tables has changed, so definitions loaded earlier are out of date.
            // AppendProperty also reads this flag after its call to learn that the catalog has
            // just been created.
            definitionsChargees_ = false;
            return;
        }
    }
}

// Returns the list itself, not a copy. The next load replaces its contents, so a pointer or
// reference to a table or field must not be kept across a call that may reload.
std::vector<TableDef>& BaseSqlite::Definitions(bool rafraichir) {
    VerifieOuverte();
    if (rafraichir || !definitionsChargees_) ChargeDefinitions();
    return definitions_;
}

// Loading goes in three steps: the table names, then the catalog rows sorted into maps by
// upper-cased name, then one TableDef per table that joins SQLite's columns with those rows.
// SQLite decides which tables and columns exist; a catalog row for a column that is not there is
// simply never looked up.
void BaseSqlite::ChargeDefinitions() {
    std::vector<std::string> tables;
    {
        // In LIKE an underscore matches any character, so it is escaped with "!" to stand for
        // itself. This leaves out SQLite's internal tables, such as sqlite_sequence, but keeps a
        // user table called "sqlite2".
        Instruction ins(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid");
        while (ins.Pas()) tables.push_back(Colonne(ins.Brut(), 0));
    }
    std::set<std::string> presentes;
    for (const auto& t : tables) presentes.insert(Cle(t));
    // The three tables are read together or not at all. If one is absent, the queries below would
    // fail, so the file is then described from SQLite's schema alone. MSysBase is not needed for
    // reading.
    const bool catalogue = presentes.count("MSYSCHAMPS") && presentes.count("MSYSINDEX") && presentes.count("MSYSPROPRIETES");

    std::map<std::string, std::map<std::string, LigneChamp>> champs;  // table -> field -> row
    std::map<std::string, std::vector<Index>> indexes;
    // SQLite's own names of the indexes that the catalog already describes, used further down so
    // that they are not listed a second time.
    std::map<std::string, std::vector<std::string>> nomsSqlite;
    std::map<std::string, std::map<std::string, Proprietes>> proprietes;  // table -> field ("" table) -> list
    if (catalogue) {
        Instruction c(db_, "SELECT \"NomTable\", \"NomChamp\", \"Type\", \"Taille\", \"Requis\", \"ChaineVide\", "
                           "\"ValeurDefaut\", \"Attributs\" FROM \"MSysChamps\"");
        while (c.Pas()) {
            auto* s = c.Brut();
            // Both keys are upper-cased because the spelling in the catalog may differ in case
            // from the one in SQLite's schema, which is the one shown to callers.
            champs[Cle(Colonne(s, 0))][Cle(Colonne(s, 1))] =
                LigneChamp{Colonne(s, 1), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3), sqlite3_column_int(s, 4) != 0,
                           sqlite3_column_int(s, 5) != 0, Colonne(s, 6), sqlite3_column_int(s, 7)};
        }
        Instruction i(db_, "SELECT \"NomTable\", \"NomIndex\", \"Champs\", \"EstUnique\", \"Primaire\", \"NomSqlite\" "
                           "FROM \"MSysIndex\" ORDER BY rowid");
        while (i.Pas()) {
            auto* s = i.Brut();
            Index x;
            x.Name = Colonne(s, 1);
            x.Fields = Colonne(s, 2);
            x.Unique = sqlite3_column_int(s, 3) != 0;
            x.Primary = sqlite3_column_int(s, 4) != 0;
            indexes[Cle(Colonne(s, 0))].push_back(std::move(x));
            nomsSqlite[Cle(Colonne(s, 0))].push_back(Cle(Colonne(s, 5)));
        }
        // Sorting by Position makes Append rebuild each list in its stored order, so the index of
        // a property in memory matches the position it was written with.
        Instruction p(db_, "SELECT \"NomTable\", \"NomChamp\", \"NomPropriete\", \"Type\", \"Valeur\", \"DDL\" "
                           "FROM \"MSysProprietes\" ORDER BY \"NomTable\", \"NomChamp\", \"Position\"");
        while (p.Pas()) {
            auto* s = p.Brut();
            Propriete pr;
            pr.Name = Colonne(s, 2);
            pr.Type = sqlite3_column_int(s, 3);
            pr.Value = LitColonne(s, 4, pr.Type);
            pr.DDL = sqlite3_column_int(s, 5) != 0;
            // Append raises on an empty name, a name already in the list or a value that cannot be
            // converted to the type.
            try {
                proprietes[Cle(Colonne(s, 0))][Cle(Colonne(s, 1))].Append(std::move(pr));
            } catch (const Erreur&) {
                // A catalog row that does not fit its own type: left out rather than fail the open.
            }
        }
    }

    std::vector<TableDef> defs;
    for (const auto& nom : tables) {
        TableDef d(nom);
        d.Systeme = EstSysteme(nom);
        const std::string cle = Cle(nom);
        auto etat = Etat(nom);
        // The state may survive from an earlier load, so the position is cleared first; it is set
        // again below only if a column qualifies.
        etat->champRowid = -1;
        struct Col {
            std::string nom, type;
            int pk;
        };
        std::vector<Col> cols;
        Instruction info(db_, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
        info.LieTexte(1, nom);
        while (info.Pas()) cols.push_back({Colonne(info.Brut(), 0), Colonne(info.Brut(), 1), sqlite3_column_int(info.Brut(), 2)});
        // Counts the columns of the primary key: a key on two columns gives 2, and neither of them
        // can then stand for the rowid.
        int nbPk = 0;
        for (const auto& c : cols) nbPk += c.pk > 0;
        for (const auto& c : cols) {
            Field f;
            f.Name = c.nom;
            // The position comes from the order of SQLite's columns; the Position stored in the
            // catalog is not read back.
            f.OrdinalPosition = static_cast<int>(d.Fields.size());
            // SQLite makes a column an alias of the rowid when it is the whole primary key and is
            // declared exactly INTEGER. A key declared INT or LONG is an ordinary column with its
            // own index.
            const bool rowid = nbPk == 1 && c.pk == 1 && texte::EgalSansCasse(c.type, "INTEGER");
            auto tc = champs.find(cle);
            const LigneChamp* ligne = nullptr;
            if (tc != champs.end()) {
                auto lc = tc->second.find(Cle(c.nom));
                if (lc != tc->second.end()) ligne = &lc->second;
            }
            // When there is a catalog row it wins over the declared type, since it also holds the
            // size, the two flags, the default and the attributes.
            if (ligne) {
                f.Type = ligne->type;
                f.Size = ligne->taille;
                f.Required = ligne->requis;
                f.AllowZeroLength = ligne->chaineVide;
                f.DefaultValue = ligne->defaut;
                f.Attributes = ligne->attributs;
            } else {
                // A column that only SQLite describes (a file written by another tool).
                f.Type = rowid ? dbLong : TypeDepuisDeclaration(c.type);
                f.Size = TailleDuType(f.Type);
                f.AllowZeroLength = true;
                if (rowid) f.Attributes = dbAutoIncrField;
            }
            // Both conditions matter. An INTEGER key that the catalog does not mark as a counter
            // stays an ordinary field, and a counter added later by AppendField is a real column
            // distinct from the rowid.
            if (rowid && f.AutoIncrement()) etat->champRowid = f.OrdinalPosition;
            auto tp = proprietes.find(cle);
            if (tp != proprietes.end()) {
                auto fp = tp->second.find(Cle(c.nom));
                if (fp != tp->second.end()) f.Properties = fp->second;
            }
            d.Fields.push_back(std::move(f));
        }
        if (auto ti = indexes.find(cle); ti != indexes.end()) d.Indexes = ti->second;
        // Indexes made by other tools, outside the catalog.
        std::set<std::string> connus;
        if (auto tn = nomsSqlite.find(cle); tn != nomsSqlite.end()) connus.insert(tn->second.begin(), tn->second.end());
        // Origin 'c' keeps the indexes made by CREATE INDEX and leaves out those SQLite builds
        // itself for UNIQUE and PRIMARY KEY constraints.
        Instruction liste(db_, "SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c'");
        liste.LieTexte(1, nom);
        std::vector<std::pair<std::string, bool>> autres;
        while (liste.Pas())
            if (!connus.count(Cle(Colonne(liste.Brut(), 0)))) autres.emplace_back(Colonne(liste.Brut(), 0), sqlite3_column_int(liste.Brut(), 1) != 0);
        for (const auto& [nomIndex, unique] : autres) {
            Index x;
            x.Name = nomIndex;
            x.Unique = unique;
            // Rebuilds the same text form as Index::Fields: names separated by ";" with "-" before
            // a descending one, so an index on Nom and Jour DESC gives "Nom;-Jour". The filter key
            // = 1 drops the trailing columns, such as the rowid, that SQLite adds to an index.
            Instruction cols2(db_, "SELECT name, desc FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
            cols2.LieTexte(1, nomIndex);
            bool valide = true;
            while (cols2.Pas()) {
                if (sqlite3_column_type(cols2.Brut(), 0) == SQLITE_NULL) valide = false;  // an expression
                if (!x.Fields.empty()) x.Fields += ';';
                if (sqlite3_column_int(cols2.Brut(), 1)) x.Fields += '-';
                x.Fields += Colonne(cols2.Brut(), 0);
            }
            // An index with an expression among its columns cannot be written as a list of field
            // names, so it is left out of the definition; SQLite still maintains it.
            if (valide && !x.Fields.empty()) d.Indexes.push_back(std::move(x));
        }
        if (auto tp = proprietes.find(cle); tp != proprietes.end()) {
            // The empty field name is the key of the table's own properties, as written by
            // CreeTable and AppendProperty.
            if (auto pt = tp->second.find(""); pt != tp->second.end()) d.Properties = pt->second;
        }
        defs.push_back(std::move(d));
    }
    // The new list is built apart and replaces the old one only here, so an error during the load
    // leaves definitions_ as it was and the flag unset if it was unset.
    definitions_ = std::move(defs);
    definitionsChargees_ = true;
}

// Works on a copy, since the checks normalise sizes, positions and Unique. All the checks come
// before DebutEcriture, so a definition they refuse raises an error with nothing written. The
// writes then follow in order: the table, its field rows, its indexes and its properties.
void BaseSqlite::CreeTable(const TableDef& source) {
    VerifieOuverte();
    if (lectureSeule_) Leve(err::LectureSeule);
    TableDef def = source;
    if (texte::Trim(def.Name).empty()) Leve(err::ArgumentIncorrect, "nom de table vide");
    if (TrouveDefinition(def.Name)) Leve(err::TableExisteDeja, def.Name);
    if (def.Fields.empty()) Leve(err::AucunChamp, def.Name);
    int compteurs = 0;
    for (std::size_t i = 0; i < def.Fields.size(); ++i) {
        Field& f = def.Fields[i];
        VerifieChamp(f);
        // Positions are renumbered from the order of the list, whatever the caller had set, to
        // agree with the column order of the CREATE TABLE.
        f.OrdinalPosition = static_cast<int>(i);
        for (std::size_t j = 0; j < i; ++j)
            if (texte::EgalSansCasse(def.Fields[j].Name, f.Name)) Leve(err::ChampEnDouble, f.Name);
        compteurs += f.AutoIncrement();
    }
    // A single counter is accepted because it becomes the table's rowid, and a table has only one.
    if (compteurs > 1) Leve(err::ArgumentIncorrect, "plusieurs champs compteurs");
    int primaires = 0;
    for (std::size_t i = 0; i < def.Indexes.size(); ++i) {
        Index& x = def.Indexes[i];
        if (texte::Trim(x.Name).empty()) Leve(err::ArgumentIncorrect, "nom d'index vide");
        for (std::size_t j = 0; j < i; ++j)
            if (texte::EgalSansCasse(def.Indexes[j].Name, x.Name)) Leve(err::IndexExisteDeja, x.Name);
        if (x.NomsChamps().empty()) Leve(err::ArgumentIncorrect, "index " + x.Name + " sans champ");
        for (const auto& n : x.NomsChamps()) def.Champ(n);  // 3265 for a field not in the table
        if (x.Primary) {
            // Callers can fill the Indexes list without going through CreateIndex, so the rule
            // that a primary index is unique is applied again here.
            x.Unique = true;
            if (++primaires > 1) Leve(err::ClePrimaireExiste, x.Name);
        }
    }

    DebutEcriture();
    // Must come before the insertions, which need the MSys tables, and after DebutEcriture so that
    // creating them belongs to the same write.
    AssureCatalogue();
    std::string creation = "CREATE TABLE " + Guillemets(def.Name) + " (";
    for (std::size_t i = 0; i < def.Fields.size(); ++i) {
        const Field& f = def.Fields[i];
        creation += (i ? ", " : "") + Guillemets(f.Name) + ' ' + DeclarationColonne(f, f.AutoIncrement());
    }
    Exec(db_, creation + ")");

    Instruction champ(db_, InsertionChamp);
    for (const auto& f : def.Fields) InscritChamp(champ, def.Name, f);
    Instruction index(db_, "INSERT INTO \"MSysIndex\" VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto& x : def.Indexes) {
        const auto noms = x.NomsChamps();
        std::string nomSqlite;
        // True for an index whose single field is the counter. No SQLite index is created then,
        // but the catalog row is still written, with an empty NomSqlite, so that the index shows
        // up in the definition.
        const bool surCompteur = noms.size() == 1 && def.Champ(noms[0]).AutoIncrement();
        if (!surCompteur) {
            // The counter is SQLite's rowid: an index on it alone is the table itself.
            nomSqlite = def.Name + " " + x.Name;
            // Index names in SQLite are shared by the whole database, and with tables too, so the
            // table name is put in front and a number is added while the name is taken: "Clients
            // Nom", then "Clients Nom 2", then "Clients Nom 3".
            for (int n = 2;; ++n) {
                Instruction existe(db_, "SELECT 1 FROM sqlite_master WHERE name = ?");
                existe.LieTexte(1, nomSqlite);
                if (!existe.Pas()) break;
                nomSqlite = def.Name + " " + x.Name + " " + std::to_string(n);
            }
            std::string cols;
            for (const auto& [n, desc] : ColonnesIndex(x))
                cols += (cols.empty() ? "" : ", ") + Guillemets(def.Champ(n).Name) + (desc ? " DESC" : "");
            Exec(db_, std::string(x.Unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + Guillemets(nomSqlite) + " ON " +
                          Guillemets(def.Name) + " (" + cols + ")");
        }
        index.LieTexte(1, def.Name);
        index.LieTexte(2, x.Name);
        // The field list is stored in its original text form, with the "-" marks, so the
        // directions survive the reload.
        index.LieTexte(3, x.Fields);
        index.LieEntier(4, x.Unique);
        index.LieEntier(5, x.Primary);
        index.LieTexte(6, nomSqlite);
        index.Pas();
        index.Reinit();
    }
    Instruction prop(db_, "INSERT INTO \"MSysProprietes\" VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Shared by the table and its fields; only the name bound in second place differs. The
    // position is the index in the list, which gives the sort order on loading.
    auto inscrit = [&](const std::string& nomChamp, const Proprietes& liste) {
        for (int i = 0; i < liste.Count(); ++i) {
            const Propriete& p = liste[i];
            prop.LieTexte(1, def.Name);
            prop.LieTexte(2, nomChamp);
            prop.LieEntier(3, i);
            prop.LieTexte(4, p.Name);
            prop.LieEntier(5, p.Type);
            // The value is converted to its declared type before storage, as Append does, because
            // the caller may have changed it directly after adding it.
            LieValeur(prop, 6, Valeur::VersType(p.Value, p.Type));
            prop.LieEntier(7, p.DDL);
            prop.Pas();
            prop.Reinit();
        }
    };
    inscrit("", def.Properties);
    for (const auto& f : def.Fields) inscrit(f.Name, f.Properties);
    ApresEcriture(*Etat(def.Name), Changement::Sorte::Tout, 0);
    // AssureCatalogue clears the flag only when it creates something. Here there is a new table in
    // every case, so the next read must reload.
    definitionsChargees_ = false;
}

void BaseSqlite::AppendField(std::string_view table, const Field& source) {
    VerifieOuverte();
    if (lectureSeule_) Leve(err::LectureSeule);
    const TableDef* d = TrouveDefinition(table);
    if (!d) Leve(err::ElementIntrouvable, table);
    // A copy, because the pointer leads into definitions_, and the AppendProperty calls below
    // reload that list.
    const TableDef def = *d;
    Field f = source;
    VerifieChamp(f);
    if (def.TrouveChamp(f.Name)) Leve(err::ChampEnDouble, f.Name);
    if (f.AutoIncrement())
        for (const auto& autre : def.Fields)
            if (autre.AutoIncrement()) Leve(err::ArgumentIncorrect, "plusieurs champs compteurs");
    // ADD COLUMN puts the new column last, so its position is the present number of fields.
    f.OrdinalPosition = static_cast<int>(def.Fields.size());
    DebutEcriture();
    AssureCatalogue();
    // The second argument is false even for a counter, unlike in CreeTable: SQLite cannot add a
    // primary key column to an existing table, so the counter is an ordinary column filled by the
    // UPDATE that follows.
    Exec(db_, "ALTER TABLE " + Guillemets(def.Name) + " ADD COLUMN " + Guillemets(f.Name) + ' ' + DeclarationColonne(f, false));
    // A counter added to a table with records numbers them in their order.
    if (f.AutoIncrement()) Exec(db_, "UPDATE " + Guillemets(def.Name) + " SET " + Guillemets(f.Name) + " = rowid");
    Instruction champ(db_, InsertionChamp);
    InscritChamp(champ, def.Name, f);
    definitionsChargees_ = false;  // the field's properties go into the fresh definitions
    const std::string nomTable = def.Name;
    // The first call finds the flag cleared and reloads, which brings the new field into
    // definitions_; without that it would not be found. The catalog row must therefore be written
    // before this loop.
    for (int i = 0; i < f.Properties.Count(); ++i) AppendProperty(nomTable, f.Name, f.Properties[i]);
    auto etat = Etat(nomTable);
    // What the state remembers about the counter and the names dates from before the new column,
    // so both are dropped.
    etat->compteurConnu = false;
    etat->noms.reset();
    ApresEcriture(*etat, Changement::Sorte::Tout, 0);
    // Cleared a second time because the AppendProperty calls, if there were any, have reloaded the
    // list and set the flag again.
    definitionsChargees_ = false;
}

// An empty field name aims at the table's own list. The property is written to the catalog and
// then added to the loaded definitions, so no reload is needed to see it.
void BaseSqlite::AppendProperty(std::string_view table, std::string_view nomChamp, const Propriete& source) {
    VerifieOuverte();
    if (lectureSeule_) Leve(err::LectureSeule);
    if (texte::Trim(source.Name).empty()) Leve(err::ArgumentIncorrect, "nom de propriété vide");
    // Definitions(false) reloads when the catalog changed; the property then goes into the fresh copy.
    Definitions(false);
    TableDef* def = nullptr;
    for (auto& d : definitions_)
        if (texte::EgalSansCasse(d.Name, table)) def = &d;
    if (!def) Leve(err::ElementIntrouvable, table);
    Proprietes* liste = &def->Properties;
    // Takes the spelling of the definition rather than the caller's, and stays empty for a
    // property of the table.
    std::string champ;
    if (!nomChamp.empty()) {
        Field* f = nullptr;
        for (auto& x : def->Fields)
            if (texte::EgalSansCasse(x.Name, nomChamp)) f = &x;
        if (!f) Leve(err::ElementIntrouvable, nomChamp);
        liste = &f->Properties;
        champ = f->Name;
    }
    // Checked before writing, so a duplicate raises the engine's own error instead of failing on
    // the catalog's primary key.
    if (liste->Contient(source.Name)) Leve(err::ObjetDejaPresent, source.Name);
    Propriete p = source;
    // Converted before DebutEcriture: a value that does not fit its type raises an error with
    // nothing written, and the file and the list receive the same value.
    p.Value = Valeur::VersType(p.Value, p.Type);
    DebutEcriture();
    AssureCatalogue();
    Instruction prop(db_, "INSERT INTO \"MSysProprietes\" VALUES (?, ?, ?, ?, ?, ?, ?)");
    prop.LieTexte(1, def->Name);
    prop.LieTexte(2, champ);
    // Positions start at 0, so the present count is the next free one.
    prop.LieEntier(3, liste->Count());
    prop.LieTexte(4, p.Name);
    prop.LieEntier(5, p.Type);
    LieValeur(prop, 6, p.Value);
    prop.LieEntier(7, p.DDL);
    prop.Pas();
    if (!definitionsChargees_) return;  // the catalog was just created: the next read reloads it all
    liste->Append(std::move(p));
}

}  // namespace convtol::jet

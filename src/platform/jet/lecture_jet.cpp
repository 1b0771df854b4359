// Native Jet files read through libmdb; see lecture_jet.h.
//
// The parent forks a child that does the libmdb work and sends its outcome back on a pipe as a
// short message of length-prefixed strings; the parent turns it into a result or a jet::Erreur.
#include "platform/jet/lecture_jet.h"

#include <mdbtools.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/dates.h"
#include "platform/fichiers.h"
#include "platform/jet/erreurs.h"
#include "platform/jet/jet.h"
#include "platform/jet/sqlite_outils.h"
#include "platform/jet/stockage.h"
#include "platform/texte.h"

namespace convtol::jet {

namespace {

// ---- Messages between the child and the parent: "<length>:<bytes>" strings in a row. ----

void Ajoute(std::string& m, std::string_view s) {
    // The length counts bytes, not characters, and comes first so that the text may itself hold
    // ':' or digits. "a:b" is sent as "3:a:b" and an empty text as "0:".
    m += std::to_string(s.size());
    m += ':';
    m += s;
}

class LecteurMessage {
public:
    // The reader keeps a view, not a copy: the message passed in must stay alive and unchanged as
    // long as strings are taken from it.
    explicit LecteurMessage(std::string_view m) : m_(m) {}
    bool Fin() const { return pos_ >= m_.size(); }
    std::string Suivant() {
        // Searching from pos_ finds the ':' that ends the length, since the length holds no ':' of
        // its own. With "3:a:b2:xy", deux is 1, n is 3, the text is "a:b" and pos_ moves to 5,
        // where "2:xy" starts.
        const auto deux = m_.find(':', pos_);
        if (deux == std::string_view::npos) throw std::runtime_error("message incomplet");
        const auto n = static_cast<std::size_t>(std::strtoull(std::string(m_.substr(pos_, deux - pos_)).c_str(), nullptr, 10));
        // Without this test a truncated message would go unnoticed, because substr shortens a
        // range that runs past the end instead of failing.
        if (deux + 1 + n > m_.size()) throw std::runtime_error("message incomplet");
        std::string s(m_.substr(deux + 1, n));
        pos_ = deux + 1 + n;
        return s;
    }

private:
    std::string_view m_;
    std::size_t pos_ = 0;
};

// An error raised in the child, carried to the parent.
struct EchecLecture {
    int numero;
    std::string description;
};

// The description must be a complete sentence that names the file: DansEnfant sends it to the
// parent unchanged, while it puts a prefix with the file name before the text of other exceptions.
[[noreturn]] void Echoue(int numero, const std::string& description) { throw EchecLecture{numero, description}; }

// Gives back the path unchanged, so the messages of Endommage show it as the caller wrote it.
std::string NomCourt(const std::string& fichier) { return fichier; }

[[noreturn]] void Endommage(const std::string& fichier, const std::string& quoi) {
    Echoue(err::BaseEndommagee, "Le fichier Jet " + NomCourt(fichier) + " est endommagé : " + quoi + ".");
}

// ---- libmdb, in the child. ----

struct Poignee {
    // Null until Ouvre succeeds in opening the file. The destructor then closes the handle on
    // every way out, including an EchecLecture thrown halfway through a read. A Poignee must not
    // be copied, or the handle would be closed twice.
    MdbHandle* mdb = nullptr;
    ~Poignee() {
        if (mdb) mdb_close(mdb);
    }
};

// Owns one libmdb table definition. It depends on the handle it was read from, so a Table is
// declared after its Poignee and is therefore destroyed before it. Copying one would free def
// twice, which is why CopieEnfant keeps its tables behind unique_ptr.
struct Table {
    MdbTableDef* def = nullptr;
    ~Table() {
        if (def) mdb_free_tabledef(def);
    }
};

// Jet 3 keeps its database password at 0x42, masked with this fixed key: a non-zero byte after
// unmasking means a password is set.
constexpr unsigned char MasqueJet3[13] = {0x86, 0xfb, 0xec, 0x37, 0x5d, 0x44, 0x9c, 0xfa, 0xc6, 0x5e, 0x28, 0xe6, 0x13};

// Compares the thirteen stored bytes with the mask: a byte equal to its mask byte unmasks to zero,
// and thirteen zeros mean no password. A file too short to hold the field gives false and is left
// to the checks that follow in Ouvre.
bool MotDePasseJet3(const std::string& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    char tete[0x42 + 13] = {};
    f.read(tete, sizeof tete);
    if (f.gcount() < static_cast<std::streamsize>(sizeof tete)) return false;
    for (int i = 0; i < 13; ++i)
        if ((static_cast<unsigned char>(tete[0x42 + i]) ^ MasqueJet3[i]) != 0) return true;
    return false;
}

// Goes from the cheapest test to the deepest: the signature, the Jet 3 password, libmdb's own
// opening, then the catalogue. The first tests read the file directly, so they can give a precise
// reason before libmdb is involved. On return p holds an open handle whose table catalogue is
// loaded, which TablesUtilisateur relies on.
void Ouvre(Poignee& p, const std::string& fichier, std::string& version) {
    version = VersionJetNative(fichier);
    if (version == "ACE")
        Echoue(err::FichierJetNatif, "Le fichier " + fichier +
                                    " est une base au format ACE (accdb), que ce convertisseur ne lit pas : "
                                    "enregistrez-la au format Jet 4 (mdb) avant la conversion.");
    if (version.empty()) Echoue(err::PasUneBase, "Le fichier " + fichier + " n'est pas une base de données Jet.");
    if (version == "Jet 3" && MotDePasseJet3(fichier))
        Echoue(err::MotDePasseIncorrect, "Le fichier Jet " + fichier +
                                        " est protégé par un mot de passe : retirez le mot de passe dans "
                                        "l'édition avant la conversion.");
    p.mdb = mdb_open(fichier.c_str(), MDB_NOFLAGS);
    if (!p.mdb) Endommage(fichier, "son en-tête ne peut pas être lu");
    // The version libmdb found is checked as well, because the rest of the code knows just two
    // layouts: CopieEnfant treats whatever is not Jet 3 as Jet 4.
    if (p.mdb->f->jet_version != MDB_VER_JET3 && p.mdb->f->jet_version != MDB_VER_JET4)
        Echoue(err::FichierJetNatif, "Le fichier " + fichier + " est d'une version du format Jet que ce convertisseur ne lit pas.");
    if (!mdb_read_catalog(p.mdb, MDB_TABLE)) {
        // A non-zero key means the pages are encrypted, so an unreadable catalogue is reported as
        // such rather than as plain damage. The error number is the same in both cases; the text
        // differs.
        if (p.mdb->f->db_key != 0)
            Echoue(err::BaseEndommagee, "Le fichier Jet " + fichier + " est chiffré et son catalogue ne peut pas être lu.");
        Endommage(fichier, "son catalogue ne peut pas être lu");
    }
}

// The entries returned belong to the handle's catalogue: they are not to be freed here and are
// valid only while the handle is open. System tables are left out.
std::vector<MdbCatalogEntry*> TablesUtilisateur(MdbHandle* mdb) {
    std::vector<MdbCatalogEntry*> r;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e)) r.push_back(e);
    }
    return r;
}

// The definition is stored in t before its columns are read, so that the Table frees it even when
// the second step fails. A table with no columns counts as damaged.
void LitTable(Table& t, MdbCatalogEntry* e, const std::string& fichier) {
    t.def = mdb_read_table(e);
    if (!t.def) Endommage(fichier, std::string("la table « ") + e->object_name + " » ne peut pas être lue");
    if (!mdb_read_columns(t.def) || t.def->num_cols == 0)
        Endommage(fichier, std::string("les champs de la table « ") + e->object_name + " » ne peuvent pas être lus");
}

// i counts from 0 and must be below num_cols. Index keys and bind positions count from 1, so
// callers shift by one between the two.
MdbColumn* Colonne(const Table& t, unsigned i) { return static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i)); }

// The engine's field type of a libmdb column type; 0 for a type the editions never had.
int TypeMoteur(int typeMdb) {
    static constexpr std::pair<int, int> Types[] = {
        {MDB_BOOL, dbBoolean}, {MDB_BYTE, dbByte},     {MDB_INT, dbInteger}, {MDB_LONGINT, dbLong},
        {MDB_MONEY, dbCurrency}, {MDB_FLOAT, dbSingle}, {MDB_DOUBLE, dbDouble}, {MDB_DATETIME, dbDate},
        {MDB_BINARY, dbBinary},  {MDB_TEXT, dbText},    {MDB_OLE, dbLongBinary}, {MDB_MEMO, dbMemo},
        {MDB_REPID, dbGUID},     {MDB_NUMERIC, dbDecimal},
    };
    for (auto [m, t] : Types)
        if (m == typeMdb) return t;
    // No engine type has the number 0, so it cannot be confused with a real one. Definition turns
    // it into an error rather than dropping the field.
    return 0;
}

// A property the column does not carry reads as false, and so does a value other than "yes" in any
// case, "1" or "-1".
bool ProprieteOui(const MdbColumn* c, const char* nom) {
    const char* v = mdb_col_get_prop(c, nom);
    return v && (texte::EgalSansCasse(v, "yes") || std::strcmp(v, "1") == 0 || std::strcmp(v, "-1") == 0);
}

// Builds the engine's definition with one field per libmdb column, in the same order. CopieLignes
// depends on this: it pairs column i with def.Fields[i], so skipping or reordering a column here
// would put values in the wrong fields.
TableDef Definition(const Table& t, const std::string& fichier, bool jet3) {
    TableDef def(t.def->name);
    for (unsigned i = 0; i < t.def->num_cols; ++i) {
        const MdbColumn* c = Colonne(t, i);
        const int type = TypeMoteur(c->col_type);
        if (type == 0)
            Echoue(err::TypeChampIncorrect, "Le fichier Jet " + fichier + " : le champ « " + c->name + " » de la table « " +
                                                t.def->name + " » est d'un type que ce convertisseur ne lit pas.");
        int taille = 0;
        // Jet 4 gives the size of a text in bytes at two per character, Jet 3 at one: a col_size
        // of 100 becomes 50 characters in Jet 4 and stays 100 in Jet 3. The clamp keeps the result
        // within the engine's 1 to 255, so a size of 0 becomes 1.
        if (type == dbText) taille = std::clamp(jet3 ? c->col_size : c->col_size / 2, 1, 255);
        Field& f = def.CreateField(c->name, type, taille);
        f.Required = ProprieteOui(c, "Required");
        f.AllowZeroLength = ProprieteOui(c, "AllowZeroLength");
        if (const char* d = mdb_col_get_prop(c, "DefaultValue")) f.DefaultValue = d;
        if (c->is_long_auto) f.Attributes |= dbAutoIncrField;
    }
    mdb_read_indices(t.def);  // fills t.def->indices (its answer is no status)
    // Having no index array is normal for a table that announces no index; it is damage when the
    // table announces some.
    if (!t.def->indices && t.def->num_idxs > 0)
        Endommage(fichier, std::string("les index de la table « ") + t.def->name + " » ne peuvent pas être lus");
    for (unsigned i = 0; t.def->indices && i < t.def->indices->len; ++i) {
        const auto* x = static_cast<MdbIndex*>(g_ptr_array_index(t.def->indices, i));
        if (x->index_type == 2) continue;  // the other side of a relationship: not an index of its own
        std::string champs;
        for (unsigned k = 0; k < x->num_keys; ++k) {
            // Key columns are numbered from 1. The range test comes before Colonne is called with
            // n - 1, since a damaged file could otherwise lead to a read outside the column array.
            const int n = x->key_col_num[k];
            if (n < 1 || static_cast<unsigned>(n) > t.def->num_cols)
                Endommage(fichier, std::string("l'index « ") + x->name + " » de la table « " + t.def->name + " » est incohérent");
            if (!champs.empty()) champs += ';';
            // The text follows the Index::Fields notation, where ascending order needs no mark:
            // keys on B ascending and C descending give "B;-C".
            if (x->key_col_order[k] == MDB_DESC) champs += '-';
            champs += Colonne(t, static_cast<unsigned>(n - 1))->name;
        }
        if (champs.empty()) continue;
        // A primary index is made unique whatever its flags say, as the engine's Index requires.
        const bool primaire = x->index_type == 1;
        def.CreateIndex(x->name, champs, primaire || (x->flags & MDB_IDX_UNIQUE) != 0, primaire);
    }
    return def;
}

// Column buffers bound for a row walk.
struct Liaisons {
    std::vector<std::unique_ptr<char[]>> tampons;
    std::vector<int> longueurs;
};

constexpr std::size_t TailleLiaison = 1 << 20;  // a memo longer than this is refused, never cut

// libmdb keeps the raw addresses of these buffers and lengths and writes to them at each fetch, so
// l must outlive the row walk. longueurs gets its full size before the loop because growing it
// later would move the lengths already bound. The text buffers are separate allocations and stay
// in place when tampons grows.
void Lie(Table& t, Liaisons& l) {
    mdb_set_bind_size(t.def->entry->mdb, TailleLiaison);
    l.tampons.clear();
    l.longueurs.assign(t.def->num_cols, 0);
    for (unsigned i = 0; i < t.def->num_cols; ++i) {
        l.tampons.emplace_back(new char[TailleLiaison + 1]());
        mdb_bind_column(t.def, static_cast<int>(i + 1), l.tampons.back().get(), &l.longueurs[i]);
    }
}

// Walks every row; a row that cannot be read makes libmdb stop early, which the row count tells.
template <typename F>
long long ParcourtLignes(Table& t, const std::string& fichier, F&& ligne) {
    // Starts again from the first row, wherever an earlier walk of the same table stopped.
    mdb_rewind_table(t.def);
    long long n = 0;
    while (mdb_fetch_row(t.def)) {
        ligne();
        ++n;
    }
    // A table that announces 10 rows and yields 7 is refused as a whole, so that a partial copy or
    // a wrong count does not pass for a complete one.
    if (n != static_cast<long long>(t.def->num_rows))
        Endommage(fichier, std::string("la table « ") + t.def->name + " » annonce " + std::to_string(t.def->num_rows) +
                               " lignes, " + std::to_string(n) + " seulement peuvent être lues");
    return n;
}

// Binds the current row's value of column i into the insertion statement, in the engine's
// storage form.
void LieColonne(Instruction& ins, int position, MdbHandle* mdb, MdbColumn* c, const Field& f, const char* tampon,
                int longueur, const std::string& fichier, const std::string& table) {
    sqlite3_stmt* st = ins.Brut();
    if (f.Type == dbBoolean) {
        // Yes/no fields are settled before the test for an empty value, so they are stored as -1
        // or 0 and do not become Null. The text "1" gives -1; "0" or an empty buffer gives 0.
        ins.LieEntier(position, std::strcmp(tampon, "0") != 0 && tampon[0] != '\0' ? -1 : 0);
        return;
    }
    if (c->cur_value_len == 0 && f.Type != dbLongBinary) {
        // libmdb gives an empty text and a Null alike: a required field cannot hold Null.
        if ((f.Type == dbText || f.Type == dbMemo) && f.Required) ins.LieTexte(position, "");
        else ins.LieNull(position);
        return;
    }
    // A value that fills the limit may have been cut, so the limit itself is refused: 1048575
    // bytes pass, 1048576 do not.
    if (static_cast<std::size_t>(longueur) >= TailleLiaison)
        Echoue(err::ValeurTropLongue, "Le fichier Jet " + fichier + " : une valeur du champ « " + f.Name +
                                          " » de la table « " + table + " » dépasse la taille lue par ce convertisseur.");
    // Points into libmdb's page buffer, which later reads reuse. That is why the binary value
    // below is bound with SQLITE_TRANSIENT, which makes SQLite take its own copy at once.
    const unsigned char* brut = mdb->pg_buf + c->cur_value_start;
    switch (f.Type) {
        case dbByte:
        case dbInteger:
        case dbLong: ins.LieEntier(position, std::strtoll(tampon, nullptr, 10)); break;
        case dbCurrency: ins.LieReel(position, std::strtod(tampon, nullptr)); break;
        // Singles, doubles and dates are decoded from the bytes of the page rather than from the
        // text in tampon, so no digits are lost in formatting and a date does not depend on how
        // libmdb prints it.
        case dbSingle: ins.LieReel(position, static_cast<double>(mdb_get_single(mdb->pg_buf, c->cur_value_start))); break;
        case dbDouble: ins.LieReel(position, mdb_get_double(mdb->pg_buf, c->cur_value_start)); break;
        case dbDate: ins.LieTexte(position, dates::VersStockage(mdb_get_double(mdb->pg_buf, c->cur_value_start))); break;
        case dbBinary: sqlite3_bind_blob(st, position, brut, c->cur_value_len, SQLITE_TRANSIENT); break;
        case dbLongBinary: {
            std::size_t taille = 0;
            // An OLE object is read whole through its own call, outside the bound buffer. The
            // block returned belongs to this code and is freed once SQLite has copied it; no block
            // gives Null.
            void* donnees = c->cur_value_len ? mdb_ole_read_full(mdb, c, &taille) : nullptr;
            if (!donnees) {
                ins.LieNull(position);
            } else {
                sqlite3_bind_blob64(st, position, donnees, taille, SQLITE_TRANSIENT);
                std::free(donnees);
            }
            break;
        }
        // Texts, memos, GUIDs and decimals are stored as the text libmdb produced. The explicit
        // length keeps a zero byte inside a text from ending it early.
        default: ins.LieTexte(position, std::string_view(tampon, static_cast<std::size_t>(longueur))); break;
    }
}

// Prepares one insertion and reuses it for the whole table, adding the rows read to lignes. Fields
// A and B give the columns A, B and the marks "?, ?"; naming the fields ties each mark to a field
// by position.
void CopieLignes(Table& t, const TableDef& def, sqlite3* db, const std::string& fichier, long long& lignes) {
    std::string sql = "INSERT INTO " + Guillemets(def.Name) + " (";
    std::string marques;
    for (std::size_t i = 0; i < def.Fields.size(); ++i) {
        sql += (i ? ", " : "") + Guillemets(def.Fields[i].Name);
        marques += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marques + ")";
    Instruction ins(db, sql);
    Liaisons l;
    Lie(t, l);
    MdbHandle* mdb = t.def->entry->mdb;
    lignes += ParcourtLignes(t, fichier, [&] {
        for (unsigned i = 0; i < t.def->num_cols; ++i)
            LieColonne(ins, static_cast<int>(i + 1), mdb, Colonne(t, i), def.Fields[i], l.tampons[i].get(), l.longueurs[i],
                       fichier, def.Name);
        try {
            ins.Pas();
        } catch (const Erreur& e) {
            // The engine's number is kept, so the caller can still tell a duplicate from a missing
            // required value, and the text gains the name of the table.
            Echoue(e.Numero(), "Le fichier Jet " + fichier + " : une ligne de la table « " + def.Name +
                                   " » ne peut pas être recopiée : " + e.Description());
        }
        // The statement must be reset after a step before it can be bound and run for the next
        // row.
        ins.Reinit();
    });
}

std::string CopieEnfant(const std::string& fichier, const std::string& copie) {
    const auto debut = std::chrono::steady_clock::now();
    // Declared before the tables so that it is destroyed after them: their definitions have to be
    // freed while the handle is still open.
    Poignee p;
    std::string version;
    Ouvre(p, fichier, version);
    const bool jet3 = p.mdb->f->jet_version == MDB_VER_JET3;

    // The layout first, through the engine, so that the copy carries its catalogue.
    std::vector<std::unique_ptr<Table>> tables;
    // defs[i] describes tables[i]. Both lists are filled in the same turn of the loop, and the row
    // copy below goes through them together.
    std::vector<TableDef> defs;
    {
        auto base = DefaultWorkspace().CreateDatabase(copie);
        for (auto* e : TablesUtilisateur(p.mdb)) {
            tables.push_back(std::make_unique<Table>());
            LitTable(*tables.back(), e, fichier);
            defs.push_back(Definition(*tables.back(), fichier, jet3));
            base->GetTableDefs().Append(defs.back());
        }
        // The engine must let go of the file before it is opened again directly through SQLite for
        // the rows.
        base->Close();
    }
    // Then the rows, in one transaction of a file nobody else has yet.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copie.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        Leve(err::OuvertureImpossible, copie);
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> garde(db, sqlite3_close);
    // Speed is preferred to durability here: if anything fails before COMMIT, CopieJet deletes the
    // whole copy, so there is nothing to recover from a journal on disk.
    Exec(db, "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; BEGIN");
    long long lignes = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) CopieLignes(*tables[i], defs[i], db, fichier, lignes);
    Exec(db, "COMMIT");
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::string m;
    // CopieJet takes these four strings back in this same order: version, tables, rows, seconds. A
    // change on one side needs the same change on the other.
    Ajoute(m, version);
    Ajoute(m, std::to_string(tables.size()));
    Ajoute(m, std::to_string(lignes));
    Ajoute(m, std::to_string(secondes));
    return m;
}

std::string InventaireEnfant(const std::string& fichier) {
    Poignee p;
    std::string version;
    Ouvre(p, fichier, version);
    std::string m;
    Ajoute(m, version);
    for (auto* e : TablesUtilisateur(p.mdb)) {
        Table t;
        LitTable(t, e, fichier);
        Liaisons l;
        Lie(t, l);
        // The rows are walked although the callback does nothing, because the count reported is
        // that of rows really read. With the columns bound, libmdb also converts their values, so
        // the walk exercises more than the row headers.
        const long long n = ParcourtLignes(t, fichier, [] {});
        Ajoute(m, t.def->name);
        Ajoute(m, std::to_string(n));
        // The number of fields goes before their names: it is what tells InventorieJet where this
        // table ends and the next begins.
        Ajoute(m, std::to_string(t.def->num_cols));
        for (unsigned i = 0; i < t.def->num_cols; ++i) Ajoute(m, Colonne(t, i)->name);
    }
    return m;
}

// ---- The child process. ----

std::function<bool()>& ArretLecture() {
    static std::function<bool()> arret;
    return arret;
}

std::size_t& LimiteMemoire() {
    static std::size_t limite = 0;
    return limite;
}

constexpr std::size_t Mo = 1024 * 1024;

std::size_t LimitePour(std::uintmax_t tailleFichier) {
    if (LimiteMemoire() != 0) return LimiteMemoire();
    return 1024 * Mo + static_cast<std::size_t>(std::min<std::uintmax_t>(tailleFichier, 64ull << 30)) * 4;
}

void EcritTout(int fd, const std::string& s) {
    std::size_t fait = 0;
    while (fait < s.size()) {
        // A pipe may accept part of the data, so the loop resumes after the bytes already taken.
        // An interrupted call is repeated; another error ends the sending, and the parent judges
        // by what it received.
        const ssize_t n = ::write(fd, s.data() + fait, s.size() - fait);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        fait += static_cast<std::size_t>(n);
    }
}

// The address space a process holds now and its resident part, in bytes (0 when unknown).
std::size_t EspaceAdresses(bool resident = false, const std::string& processus = "self") {
    std::ifstream statm("/proc/" + processus + "/statm");
    unsigned long long pages = 0, residentes = 0;
    statm >> pages >> residentes;
    return static_cast<std::size_t>(resident ? residentes : pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// In the child, before any libmdb work: it dies with the parent (a killed run leaves no reader
// holding the program folder), and its address space may grow by twice `limite` at most from
// what it holds at the fork (a sanitizer build starts with a large reserved space). The parent
// ends it when its resident memory grows by `limite`: the address space also counts what is
// reserved and never used, hence the wider hard limit.
void BorneEnfant(pid_t parent, std::size_t limite) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);  // the parent died before the line above
    rlimit r{};
    const std::size_t base = EspaceAdresses();
    r.rlim_cur = r.rlim_max = static_cast<rlim_t>(base + 2 * limite);
    ::setrlimit(RLIMIT_AS, &r);
}

// What libmdb wrote on its outputs, for the message: its last line with words in it (the hex
// dumps of its pages are left out), cut to a readable length.
std::string DerniereLigneLisible(const std::string& sortie) {
    std::size_t fin = sortie.size();
    while (fin > 0) {
        const auto debut = sortie.rfind('\n', fin - 1);
        const std::size_t d = debut == std::string::npos ? 0 : debut + 1;
        std::string ligne = texte::Trim(sortie.substr(d, fin - d));
        int lettres = 0;
        for (char c : ligne)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ++lettres;
        // A dump line opens with its offset: four hexadecimal digits, then a blank or a colon.
        bool hex = ligne.size() >= 5 && (ligne[4] == ' ' || ligne[4] == ':');
        for (std::size_t i = 0; hex && i < 4; ++i) hex = std::isxdigit(static_cast<unsigned char>(ligne[i])) != 0;
        if (lettres >= 6 && !hex) {
            if (texte::Len(ligne) > 160) ligne = texte::Left(ligne, 157) + "...";
            // Outside UTF-8 (a name read from the damaged file), a byte is shown as "?".
            if (texte::Utf8Valide(ligne)) return ligne;
            std::string propre;
            for (std::size_t i = 0; i < ligne.size();) {
                const std::size_t d0 = i;
                const char32_t c = texte::Lit(ligne, i);
                if (c == 0xFFFD && i - d0 == 1) propre += '?';
                else propre.append(ligne, d0, i - d0);
            }
            return propre;
        }
        if (debut == std::string::npos) break;
        fin = debut;
    }
    return {};
}

bool ParleDeMemoire(const std::string& sortie) {
    for (const char* mot : {"failed to allocate", "out of memory", "cannot allocate", "Cannot allocate",
                            "allocation-size-too-big", "allocator is trying"})
        if (sortie.find(mot) != std::string::npos) return true;
    return false;
}

// Runs travail in a child process; its answer (or its error) comes back here. A child that dies,
// outgrows its memory limit or stays silent past the time limit means the file is damaged in a
// way libmdb cannot handle.
template <typename F>
std::string DansEnfant(const std::string& fichier, F&& travail) {
    std::error_code ec;
    const std::uintmax_t taille = std::filesystem::file_size(fichiers::Natif(fichier), ec);
    const std::size_t limite = LimitePour(ec ? 0 : taille);
    int tube[2], sortie[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) Leve(err::ErreurMoteur, "pipe");
    if (::pipe2(sortie, O_CLOEXEC) != 0) {
        ::close(tube[0]);
        ::close(tube[1]);
        Leve(err::ErreurMoteur, "pipe");
    }
    std::fflush(nullptr);
    const std::size_t residentAvant = EspaceAdresses(true);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {tube[0], tube[1], sortie[0], sortie[1]}) ::close(fd);
        Leve(err::MemoireInsuffisante, "fork");
    }
    if (pid == 0) {
        ::close(tube[0]);
        ::close(sortie[0]);
        // libmdb prints its own complaints and page dumps on both outputs: they go to the parent,
        // which keeps them for the message, and never reach the program's standard output.
        ::dup2(sortie[1], 1);
        ::dup2(sortie[1], 2);
        ::close(sortie[1]);
        BorneEnfant(parent, limite);
        std::string reponse;
        try {
            reponse = "O" + travail();
        } catch (const EchecLecture& e) {
            reponse = "E";
            Ajoute(reponse, std::to_string(e.numero));
            Ajoute(reponse, e.description);
        } catch (const Erreur& e) {
            reponse = "E";
            Ajoute(reponse, std::to_string(e.Numero()));
            Ajoute(reponse, "Le fichier Jet " + fichier + " ne peut pas être lu : " + e.Description());
        } catch (const std::bad_alloc&) {
            reponse = "E";
            Ajoute(reponse, std::to_string(err::BaseEndommagee));
            Ajoute(reponse, "Le fichier Jet " + fichier + " est endommagé : sa lecture demande plus de " +
                                std::to_string(limite / Mo) + " Mo de mémoire.");
        } catch (const std::exception& e) {
            reponse = "E";
            Ajoute(reponse, std::to_string(err::ErreurMoteur));
            Ajoute(reponse, "Le fichier Jet " + fichier + " ne peut pas être lu : " + e.what());
        }
        std::fflush(nullptr);
        EcritTout(tube[1], reponse);
        ::close(tube[1]);
        ::_exit(0);
    }
    ::close(tube[1]);
    ::close(sortie[1]);
    // A generous limit: a healthy file reads at several MB per second.
    const auto limiteTemps = std::chrono::steady_clock::now() + std::chrono::seconds(120 + static_cast<long>(taille >> 17));
    std::string recu, messages;
    constexpr std::size_t MessagesGardes = 16 * 1024;  // the end of libmdb's output
    bool delai = false, arret = false, plafond = false;
    bool reponseOuverte = true, sortieOuverte = true;
    while (reponseOuverte || sortieOuverte) {
        if (ArretLecture() && ArretLecture()()) {
            arret = true;
            break;
        }
        // The limit watched from here too: an allocator that reserved its space before the fork
        // (a sanitizer build's) grows inside it, unseen by the address-space limit.
        if (EspaceAdresses(true, std::to_string(pid)) > residentAvant + limite) {
            plafond = true;
            break;
        }
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limiteTemps - std::chrono::steady_clock::now());
        if (reste.count() <= 0) {
            delai = true;
            break;
        }
        pollfd pf[2] = {{reponseOuverte ? tube[0] : -1, POLLIN, 0}, {sortieOuverte ? sortie[0] : -1, POLLIN, 0}};
        const int r = ::poll(pf, 2, static_cast<int>(std::min<long long>(reste.count(), 200)));
        if (r <= 0) continue;  // EINTR (a signal: the stop test says what it asked) or a quiet child
        char tampon[65536];
        if (pf[0].revents) {
            const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
            if (n > 0) recu.append(tampon, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) reponseOuverte = false;
        }
        if (pf[1].revents) {
            const ssize_t n = ::read(sortie[0], tampon, sizeof tampon);
            if (n > 0) {
                messages.append(tampon, static_cast<std::size_t>(n));
                if (messages.size() > 2 * MessagesGardes) messages.erase(0, messages.size() - MessagesGardes);
            } else if (n == 0 || errno != EINTR) {
                sortieOuverte = false;
            }
        }
    }
    ::close(tube[0]);
    ::close(sortie[0]);
    if (delai || arret || plafond) ::kill(pid, SIGKILL);
    int statut = 0;
    rusage usage{};
    while (::wait4(pid, &statut, 0, &usage) < 0 && errno == EINTR) {
    }
    // A child that allocates without end dies at its limit however the allocation failure ends
    // it (an abort of libmdb's allocator, a crash on a null block): its peak memory tells.
    const bool auPlafond = plafond ||
                           static_cast<std::size_t>(usage.ru_maxrss) * 1024 >= residentAvant + limite / 2 ||
                           ParleDeMemoire(messages);
    if (arret) Leve(err::OperationAnnulee, "lecture du fichier Jet " + fichier);
    // The descriptions below already name the file and the damage: raised as they are, never
    // framed again by the description of 3049.
    if (delai) throw Erreur(err::BaseEndommagee, "Le fichier Jet " + fichier + " est endommagé : sa lecture ne progresse plus.");
    if (plafond || recu.empty() || (recu[0] != 'O' && recu[0] != 'E')) {
        std::string cause;
        if (auPlafond)
            cause = "sa lecture demande plus de " + std::to_string(limite / Mo) + " Mo de mémoire";
        else if (WIFSIGNALED(statut))
            cause = "la lecture s'est interrompue (signal " + std::to_string(WTERMSIG(statut)) + ")";
        else
            cause = "la lecture n'a pas abouti";
        const std::string libmdb = DerniereLigneLisible(messages);
        if (!libmdb.empty()) cause += " ; la bibliothèque de lecture a signalé : « " + libmdb + " »";
        throw Erreur(err::BaseEndommagee, "Le fichier Jet " + fichier + " est endommagé : " + cause + ".");
    }
    if (recu[0] == 'E') {
        LecteurMessage l(std::string_view(recu).substr(1));
        const int numero = std::atoi(l.Suivant().c_str());
        throw Erreur(numero, l.Suivant());
    }
    return recu.substr(1);
}

}  // namespace

// Reads 21 bytes: the signature fills offsets 4 to 19, its final zero included, and the version is
// the byte at 0x14, or 20. An empty result means the file is too short or has another signature.
std::string VersionJetNative(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) Leve(err::OuvertureImpossible, chemin);
    char tete[0x15] = {};
    f.read(tete, sizeof tete);
    if (f.gcount() < static_cast<std::streamsize>(sizeof tete)) return {};
    if (std::memcmp(tete + 4, "Standard ACE DB\0", 16) == 0) return "ACE";
    if (std::memcmp(tete + 4, "Standard Jet DB\0", 16) != 0) return {};
    const auto v = static_cast<unsigned char>(tete[0x14]);
    // A Jet signature with any other version byte is reported as "ACE" too, which makes Ouvre
    // refuse the file.
    return v == MDB_VER_JET3 ? "Jet 3" : v == MDB_VER_JET4 ? "Jet 4" : "ACE";
}

InventaireJet InventorieJet(const std::string& fichier) {
    const std::string m = DansEnfant(fichier, [&] { return InventaireEnfant(fichier); });
    LecteurMessage l(m);
    InventaireJet inv;
    inv.version = l.Suivant();
    // Each turn reads one table as InventaireEnfant wrote it. A table T with 2 rows and fields A
    // and B arrives as "1:T1:21:21:A1:B": name, rows, number of fields, then that many names.
    while (!l.Fin()) {
        TableJet t;
        t.nom = l.Suivant();
        t.lignes = std::atoll(l.Suivant().c_str());
        const int n = std::atoi(l.Suivant().c_str());
        for (int i = 0; i < n; ++i) t.champs.push_back(l.Suivant());
        inv.tables.push_back(std::move(t));
    }
    return inv;
}

void DefinitArretLecture(std::function<bool()> arret) { ArretLecture() = std::move(arret); }

void DefinitLimiteMemoireLecture(std::size_t octets) { LimiteMemoire() = octets; }

BilanCopieJet CopieJet(const std::string& fichier, const std::string& copie) {
    // This test stays outside the try block: a file that was there before must not be deleted by
    // the handler below.
    if (fichiers::Existe(copie)) Leve(err::BaseExisteDeja, copie);
    std::string m;
    try {
        m = DansEnfant(fichier, [&] { return CopieEnfant(fichier, copie); });
    } catch (...) {
        std::error_code ec;
        // Removes what a failed or killed child left behind, so that a later attempt is not
        // refused because the copy exists. The error code form does not throw, which keeps the
        // original error as the one passed on.
        std::filesystem::remove(fichiers::Natif(copie), ec);
        throw;
    }
    LecteurMessage l(m);
    BilanCopieJet b;
    b.version = l.Suivant();
    b.tables = std::atoi(l.Suivant().c_str());
    b.lignes = std::atoll(l.Suivant().c_str());
    b.secondes = std::atof(l.Suivant().c_str());
    return b;
}

}  // namespace convtol::jet

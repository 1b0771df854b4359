// The database engine of the Windows editions, as the system uses it: workspace transactions,
// databases, table definitions with fields, indexes and custom properties, recordsets (table,
// dynaset, snapshot) with seeks on named indexes, and the small SQL dialect the routines send.
// Each database is one SQLite 3 file; the engine's own metadata lives in "MSys…" catalog tables.
//
// Ownership: a Database is shared (std::shared_ptr) between the run and the recordsets opened on
// it; a Recordset is owned by the routine that opened it (std::unique_ptr) and must not outlive
// its Database. Every failure is raised as jet::Erreur carrying the engine's error number, except
// a lock wait that the waiting rule gave up (VerrouAbandonne, below).
// Single-threaded: one thread uses the engine at a time.
//
// Other connections' locks: every operation (opening, reading, seeking, writing, deleting,
// committing) that meets one waits inside SQLite, so that it resumes exactly where it was (a
// cursor on its row). The engine waits 1.5 s by itself; after that it asks the rule set
// with DefinitRegleAttente, and without a rule it raises the lock conflict (3260, 3263 at opening).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/valeur.h"

namespace convtol::jet {

// Field types by the engine's numbers.
enum TypeChamp : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
    // Types the editions never use, kept so that a native Jet file copies without loss.
    dbBinary = 9,       // up to 255 bytes
    dbLongBinary = 11,  // OLE object
    dbGUID = 15,        // replication id, as its "{…}" text
    dbDecimal = 20,     // fixed-point Numeric, as its exact decimal text
};

// Recordset types.
enum TypeRecordset : int {
    dbOpenDefault = 0,  // table-type for a table name, dynaset for an SQL text
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
};

constexpr int dbAutoIncrField = 16;  // Field::Attributes
constexpr int dbFixedField = 1;
constexpr int dbReadOnly = 4;        // OpenRecordset option: a recordset that never writes
constexpr int dbForceOSFlush = 1;    // CommitTrans option
constexpr int dbFreeLocks = 1;       // Idle option
// Connection-text keyword for the converter's own work databases (rebuilt at every run): durability
// is traded for speed. Example: OpenDatabase(path, false, false, ConnexionTravail).
inline constexpr const char* ConnexionTravail = ";TRAVAIL=1";

// Error numbers the system tells apart.
namespace err {
constexpr int Depassement = 6;                 // overflow: the value does not fit the type
constexpr int TypeIncompatible = 13;
constexpr int NullIncorrect = 94;
constexpr int FichierIntrouvable = 53;
constexpr int AccesFichier = 75;
constexpr int AucunEnregistrementCourant = 3021;
constexpr int ValeurEnDouble = 3022;           // duplicate value in a unique index or primary key
constexpr int ValideSansTransaction = 3034;    // commit or rollback with no transaction
constexpr int PasUneBase = 3343;               // not a database of any known format
constexpr int FichierJetNatif = 3344;          // a genuine Jet/ACE file (not readable here)
constexpr int FichierIntrouvableBase = 3024;   // database file not found
constexpr int SyntaxeSql = 3075;               // syntax error in the SQL text
constexpr int TableExisteDeja = 3010;
constexpr int TableIntrouvable = 3078;
constexpr int EnregistrementSupprime = 3167;
constexpr int ValeurTropLongue = 3163;
constexpr int ElementIntrouvable = 3265;       // no item of that name in the collection
constexpr int NullDansChampRequis = 3314;
constexpr int RegleValidation = 3317;          // a value the field's validation rule refuses
constexpr int EnregistrementLieRequis = 3201;  // a related record is required
constexpr int ContrainteRefusee = 3316;        // any other rule of the table refuses the record
constexpr int JournalInacheve = 3045;          // a writer left its journal: the file is mid-write
constexpr int ModeWal = 3050;                  // a write-ahead-log file, not readable without writing
constexpr int TexteVideRefuse = 3315;
constexpr int ObjetDejaPresent = 3367;
constexpr int LectureSeule = 3027;             // database or object is read-only
constexpr int MiseAJourSansEdit = 3020;        // Update or CancelUpdate without AddNew or Edit
constexpr int OperationNonGeree = 3251;        // operation not supported for this type of object
constexpr int VerrouEnregistrement = 3260;     // record or table locked by another user
constexpr int VerrouTable = 3261;
constexpr int VerrouExclusif = 3262;
constexpr int VerrouBase = 3263;
constexpr int MemoireInsuffisante = 7;
constexpr int ErreurMoteur = 3000;             // an engine failure without a number of its own
constexpr int ArgumentIncorrect = 3001;
constexpr int TransactionsTropNombreuses = 3003;  // more than five nested transactions
constexpr int SansIndexCourant = 3019;         // Seek without a current index
constexpr int DisquePlein = 3026;
constexpr int ErreurDisque = 3043;             // disk or network input/output error
constexpr int BaseEndommagee = 3049;
constexpr int OuvertureImpossible = 3051;
constexpr int OperationAnnulee = 3059;         // a stop asked while a reading was under way
constexpr int NullDansIndex = 3058;            // Null in a field of the primary key
constexpr int TropPeuDeParametres = 3061;      // unknown name in an SQL text, or a missing parameter
constexpr int ExecuteSelect = 3065;            // Execute of a SELECT
constexpr int SignetIncorrect = 3159;
constexpr int ChampNonModifiable = 3164;       // assignment to an auto-increment field
constexpr int ChampEnDouble = 3191;            // two fields of the same name in a table definition
constexpr int BaseExisteDeja = 3204;
constexpr int OperationInterdite = 3219;       // OpenRecordset on an action statement, …
constexpr int TypeChampIncorrect = 3259;
constexpr int AucunChamp = 3264;               // a table definition without fields
constexpr int ClePrimaireExiste = 3283;
constexpr int IndexExisteDeja = 3284;
constexpr int ObjetInvalide = 3420;            // the database or recordset is closed
constexpr int TypeCritere = 3464;              // a literal that does not fit the field compared
constexpr int MotDePasseIncorrect = 3031;      // a password-protected database
}  // namespace err

// True for the lock-conflict family (3046, 3158, 3186-3189, 3197, 3202, 3211, 3212, 3218, 3260-3263).
bool EstConflitVerrou(int numero);

// ---- Waiting on another connection's lock ---------------------------------------------------

// What an operation that keeps meeting another connection's lock tells the waiting rule.
struct ConflitVerrou {
    std::string base;         // the database, as named when it was opened
    // The engine's description: "La base de données … est verrouillée par un autre utilisateur",
    // followed, when the system tells who holds the lock, by the program, its process number
    // and "sur l'ordinateur 'NOM'".
    std::string description;
    bool nouveau = true;      // the first call of this operation's wait
};
// Called again and again while the lock stays: true to go on waiting (the rule makes the pause
// between retries), false to give up. It must not use the database that is waiting (its other
// databases it may use: Idle leaves a waiting one alone).
using RegleAttente = std::function<bool(const ConflitVerrou&)>;
// Installs the rule (empty: none); returns the one it replaces.
RegleAttente DefinitRegleAttente(RegleAttente regle);

// Raised by the operation whose wait the rule gave up, instead of an Erreur: no handler meant for
// the engine's errors takes it for a failed record or a failed routine; whoever installed the rule
// catches it. The operation left its database as it was before it began.
class VerrouAbandonne {
public:
    explicit VerrouAbandonne(ConflitVerrou c) : conflit(std::move(c)) {}
    ConflitVerrou conflit;
};

class Erreur : public std::runtime_error {
public:
    Erreur(int numero, std::string description);
    int Numero() const { return numero_; }
    const std::string& Description() const { return description_; }

private:
    int numero_;
    std::string description_;
};

// A custom property of a table definition or a field (CreateProperty).
struct Propriete {
    std::string Name;
    int Type = dbText;  // engine type number of the value
    Valeur Value;
    bool DDL = false;   // data-definition flag
};

// Properties of a table or field: by name (any case) or by position 0..Count()-1.
class Proprietes {
public:
    int Count() const { return static_cast<int>(liste_.size()); }
    const Propriete& operator[](int i) const;        // 3265 when out of range
    const Propriete& Item(std::string_view nom) const;  // 3265 when absent
    Propriete& Item(std::string_view nom);
    bool Contient(std::string_view nom) const;
    void Append(Propriete p);                        // 3367 when the name is present
    const std::vector<Propriete>& Liste() const { return liste_; }

private:
    std::vector<Propriete> liste_;
};

struct Field {
    std::string Name;
    int Type = dbText;
    int Size = 0;              // characters for Text (1..255); the type's byte size otherwise
    bool Required = false;
    bool AllowZeroLength = false;
    std::string DefaultValue;  // the engine's expression text, e.g. "\"\"" or "0"
    int Attributes = 0;        // dbAutoIncrField, …
    int OrdinalPosition = 0;
    Proprietes Properties;

    bool AutoIncrement() const { return (Attributes & dbAutoIncrField) != 0; }
    void CreateProperty(std::string nom, int type, Valeur valeur, bool ddl = false);
};

struct Index {
    std::string Name;
    std::string Fields;  // field names separated by ";" (a leading "+"/"-" sets the order, "+" default)
    bool Unique = false;
    bool Primary = false;  // a primary index is unique
    std::vector<std::string> NomsChamps() const;  // Fields split, order marks removed
};

// A table definition: built by the caller (CreateTableDef) then appended, or read from the file.
class TableDef {
public:
    explicit TableDef(std::string nom = {});
    std::string Name;
    std::vector<Field> Fields;
    std::vector<Index> Indexes;
    Proprietes Properties;
    bool Systeme = false;  // a "MSys…" catalog table

    // Builders for a definition not yet appended.
    Field& CreateField(std::string nom, int type, int taille = 0);
    Index& CreateIndex(std::string nom, std::string champs, bool unique = false, bool primaire = false);
    void CreateProperty(std::string nom, int type, Valeur valeur, bool ddl = false);

    const Field& Champ(std::string_view nom) const;  // any case; 3265 when absent
    const Field* TrouveChamp(std::string_view nom) const;  // nullptr when absent
    const Index* TrouveIndex(std::string_view nom) const;
};

class Database;
class Recordset;

// Table definitions of an open database. A reference returned by Item stays valid until the
// next Refresh or Append (or a field appended to any table).
class TableDefs {
public:
    explicit TableDefs(Database& base) : base_(base) {}
    void Refresh();
    int Count();                                  // user and system tables
    const TableDef& Item(int position);           // 3265 when out of range
    const TableDef& Item(std::string_view nom);   // any case; 3265 when absent
    bool Contient(std::string_view nom);
    void Append(const TableDef& def);             // creates the table; 3010 when it exists
private:
    Database& base_;
};

// An open database file. Obtain one with Workspace::OpenDatabase.
class Database : public std::enable_shared_from_this<Database> {
public:
    virtual ~Database();
    virtual const std::string& Name() const = 0;  // file path as given
    virtual bool ReadOnly() const = 0;
    // A table name opens it (default: table-type); an SQL text opens a dynaset or a snapshot.
    // Type dbOpenTable on an SQL text, or on an attached query, raises 3251.
    virtual std::unique_ptr<Recordset> OpenRecordset(std::string_view source, int type = dbOpenDefault,
                                                     int options = 0) = 0;
    // An SQL text whose "?" marks are bound, in order, to parametres: values that come from data
    // are passed here, never spliced into the text. Type dbOpenDynaset or dbOpenSnapshot.
    virtual std::unique_ptr<Recordset> OpenRecordset(std::string_view sql, const std::vector<Valeur>& parametres,
                                                     int type) = 0;
    // Runs a statement of the dialect; values from data go through parameters ("?" in the text).
    virtual void Execute(std::string_view sql, const std::vector<Valeur>& parametres = {},
                         int options = 0) = 0;
    virtual long RecordsAffected() const = 0;
    TableDefs GetTableDefs() { return TableDefs(*this); }
    // Appends a field (with the properties it carries) to an existing table; existing records
    // get Null (an auto-increment field numbers them). 3265 unknown table, 3191 field present.
    virtual void AppendField(std::string_view table, const Field& champ) = 0;
    // Adds a property to an existing table or to one of its fields (champ empty: the table); its
    // value is converted to its type. 3265 unknown table or field, 3367 property present.
    virtual void AppendProperty(std::string_view table, std::string_view champ, const Propriete& p) = 0;
    // Commits grouped stores and releases the file; a transaction still open is abandoned.
    virtual void Close() = 0;
    virtual bool EstOuverte() const = 0;

    // Implementation hooks of TableDefs.
    virtual std::vector<TableDef>& Definitions(bool rafraichir) = 0;
    virtual void CreeTable(const TableDef& def) = 0;
};

using Signet = std::int64_t;  // Bookmark: opaque, valid for the recordset and its clones

class Recordset {
public:
    virtual ~Recordset();

    virtual const std::string& Name() const = 0;  // source table name (or SQL text)
    virtual int Type() const = 0;                 // dbOpenTable, dbOpenDynaset or dbOpenSnapshot
    virtual bool Updatable() const = 0;

    // Field definitions of the recordset, in field order.
    virtual int FieldCount() const = 0;
    virtual const Field& FieldDef(int position) const = 0;
    virtual int FieldPosition(std::string_view nom) const = 0;  // any case; 3265 when absent
    // The same lookup for a field that may be missing: -1 when absent, nothing raised.
    virtual int ChercheChamp(std::string_view nom) const = 0;

    // Current record's values (or the pending AddNew/Edit buffer). 3021 when there is no current
    // record; 3265 for an unknown field.
    virtual Valeur Get(std::string_view champ) const = 0;
    virtual Valeur Get(int position) const = 0;
    // Assigns into the pending buffer; 3020 unless AddNew or Edit is under way. Values are coerced
    // to the field's type here (13 when impossible, 6 out of range, 3163 when a text is too
    // long); Empty stores Null; an auto-increment field refuses it (3164).
    virtual void Set(std::string_view champ, const Valeur& v) = 0;
    virtual void Set(int position, const Valeur& v) = 0;

    // Auto-increment fields receive their value here, DefaultValue expressions theirs.
    virtual void AddNew() = 0;
    // During AddNew only: gives the auto-increment field an explicit number instead of the one
    // AddNew chose, as an append that names the field does (a record carried over from another
    // database keeps its number). Numbers given later by AddNew follow the greatest one stored.
    // 3020 outside AddNew, 3001 for a table without such a field, 13 or 6 for a value that is not
    // a Long; a number already taken raises 3022 at Update.
    virtual void SetCompteur(const Valeur& v) = 0;
    virtual void Edit() = 0;     // with LockEdits (the default) the write lock is taken here
    // 3022, 3314, 3315, 3058 (Null in a primary key), lock conflicts …; the pending record is
    // kept after a failure, so that Update can be retried.
    virtual void Update() = 0;
    virtual void CancelUpdate() = 0;
    virtual void Delete() = 0;   // the current record; the position stays on the deleted record
    virtual int EditMode() const = 0;  // 0 none, 1 Edit, 2 AddNew

    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    // Records reached so far; the full count after MoveLast (table-type: always the full count).
    virtual long RecordCount() const = 0;

    virtual Signet Bookmark() const = 0;  // 3021 without a current record
    // The bookmark of the record most recently added or changed through this recordset (3021 when
    // none): after AddNew + Update the current record stays where it was, as on the platform.
    virtual Signet LastModified() const = 0;
    virtual void SetBookmark(Signet s) = 0;
    // A second, independent position on the same records, starting on the first record.
    virtual std::unique_ptr<Recordset> Clone() const = 0;

    // Table-type only: the current index by name (walks then follow its order), "" for none.
    virtual void SetIndex(std::string_view nom) = 0;  // 3265 (3800 on the platform) unknown index
    virtual const std::string& Index() const = 0;
    // comparaison: "=", ">=", ">", "<=", "<"; one to eight leading key values of the current index.
    // "=", ">=", ">" find the first record in index order whose key compares so; "<=", "<" the
    // last. Comparisons follow the index's order (a descending field reverses them), texts ignore
    // case, Null comes before every value. A failed seek sets NoMatch and leaves the position.
    virtual void Seek(std::string_view comparaison, const std::vector<Valeur>& cles) = 0;
    virtual bool NoMatch() const = 0;

    virtual bool LockEdits() const = 0;
    virtual void SetLockEdits(bool pessimiste) = 0;

    virtual void Close() = 0;
};

// The engine's default workspace (index 0): transactions span every database opened in it.
class Workspace {
public:
    // exclusive: no other process may open the file; lectureSeule: never writes a byte of the file;
    // connexion: connection text (";TRAVAIL=1" for a work database). Missing file: 3024;
    // a real Jet/ACE file: 3344; any other foreign file: 3343.
    std::shared_ptr<Database> OpenDatabase(const std::string& fichier, bool exclusive = false,
                                           bool lectureSeule = false, const std::string& connexion = {});
    // Creates a new, empty database file (3204 when it exists).
    std::shared_ptr<Database> CreateDatabase(const std::string& fichier);
    void BeginTrans();
    void CommitTrans(int options = 0);  // 3034 without a transaction
    void Rollback();                    // 3034 without a transaction
    int NiveauTransactions() const;
};

Workspace& DefaultWorkspace();
// Frees the read locks of read-only databases and commits grouped stores (option dbFreeLocks).
// A commit that meets another process's lock is left for later rather than raised.
void Idle(int options = 0);

}  // namespace convtol::jet

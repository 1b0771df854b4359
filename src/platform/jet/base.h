// The engine's database on one SQLite file (jet::Database): connection and its modes, the
// definitions read from the file and its "MSys…" catalog, writes grouped into transactions, the
// workspace's transaction levels, and the per-table state shared with the recordsets (generation
// of the data, auto-increment counter, snapshot pre-images). Internal to jet/.
//
// Writes: every store goes through DebutEcriture (which opens the engine's transaction: the
// workspace's levels when one is under way, else a group of stores committed on Close, Idle,
// BeginTrans, CommitTrans, a writing recordset's Close or at its bounds) and ApresEcriture (which
// notes the row written, so that recordsets read again only that row). A failure that cost SQLite
// its transaction sticks to the database (VerifieSaine).
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <deque>
#include <optional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/jet/attente_verrou.h"
#include "platform/jet/jet.h"
#include "platform/jet/sqlite_outils.h"

namespace convtol::jet {

// The rows a snapshot must keep as they were when it opened, filled just before a write through
// this database changes or deletes them.
struct Preimages {
    std::shared_ptr<const std::vector<std::int64_t>> cles;  // the snapshot's rowids, ascending
    std::unordered_map<std::int64_t, std::vector<Valeur>> lignes;
    bool Contient(std::int64_t rowid) const;
};

// One write to a table through this database, as the recordsets holding rows of it learn it.
struct Changement {
    enum class Sorte { Ajout, Modification, Suppression, Tout };
    std::uint64_t generation;
    std::int64_t rowid;
    Sorte sorte;
    std::uint64_t champs;  // fields changed (bit i: field i; every bit for a field past the 63rd)
};

// The bit of field i in Changement::champs.
inline std::uint64_t BitChamp(std::size_t i) { return i < 63 ? std::uint64_t{1} << i : ~std::uint64_t{0}; }

// Field positions by name, accents and case folded; built once per table definition and shared by
// every recordset opened on it.
class NomsChamps {
public:
    explicit NomsChamps(const TableDef& def);
    int Position(std::string_view nom) const;  // -1 when absent
    std::size_t Nombre() const { return nombre_; }

private:
    std::unordered_map<std::string, int> positions_;
    std::size_t nombre_ = 0;
};

// What the engine tracks about one table of an open database.
struct EtatTable {
    std::uint64_t generation = 1;   // moves at every write to the table through this database
    int champRowid = -1;            // the auto-increment field held in SQLite's rowid, if any
    bool compteurConnu = false;
    std::int64_t dernierCompteur = 0;
    bool compteConnu = false;       // RecordCount of table-type recordsets, kept up by the writes
    long compte = 0;
    std::shared_ptr<const NomsChamps> noms;
    std::vector<std::weak_ptr<Preimages>> instantanes;  // snapshots open on the table
    // The latest writes, oldest first: a recordset that last looked at generation g drops only the
    // rows written since, as long as the journal reaches back to g.
    std::deque<Changement> journal;
    std::uint64_t generationTout = 0;  // of the latest write that changed the table as a whole
    static constexpr std::size_t JournalMax = 64;

    void Note(Changement::Sorte sorte, std::int64_t rowid, std::uint64_t champs = ~std::uint64_t{0});
    // Calls f on each write after generation g, in order; false (calling nothing) when the
    // journal no longer reaches back that far: then everything read before must be read again.
    template <typename F>
    bool Depuis(std::uint64_t g, F&& f) const {
        if (g == generation) return true;
        if (g > generation || generationTout > g || journal.empty() || journal.front().generation > g + 1) return false;
        // The journal holds consecutive generations: the first write after g sits at a known place.
        const auto debut = journal.begin() + static_cast<std::ptrdiff_t>(g + 1 - journal.front().generation);
        for (auto it = debut; it != journal.end(); ++it) f(*it);
        return true;
    }
};

class BaseSqlite final : public Database {
public:
    // The file is known to be a SQLite file (see reconnaissance.h).
    static std::shared_ptr<BaseSqlite> Ouvre(const std::string& nom, const std::string& chemin, bool exclusif,
                                             bool lectureSeule, const std::string& connexion);
    static std::shared_ptr<BaseSqlite> Cree(const std::string& nom, const std::string& chemin);
    ~BaseSqlite() override;

    const std::string& Name() const override { return nom_; }
    bool ReadOnly() const override { return lectureSeule_; }
    std::unique_ptr<Recordset> OpenRecordset(std::string_view source, int type = dbOpenDefault,
                                             int options = 0) override;
    std::unique_ptr<Recordset> OpenRecordset(std::string_view sql, const std::vector<Valeur>& parametres,
                                             int type) override;
    void Execute(std::string_view sql, const std::vector<Valeur>& parametres = {}, int options = 0) override;
    long RecordsAffected() const override { return affectes_; }
    void AppendField(std::string_view table, const Field& champ) override;
    void AppendProperty(std::string_view table, std::string_view champ, const Propriete& p) override;
    void Close() override;
    bool EstOuverte() const override { return db_ != nullptr; }
    std::vector<TableDef>& Definitions(bool rafraichir) override;
    void CreeTable(const TableDef& def) override;

    // ---- For the recordsets --------------------------------------------------------------------
    sqlite3* Connexion() const { return db_; }
    void VerifieOuverte() const;                          // 3420 once closed; the lasting failure
    // The connection is inside its wait on another connection's lock (the rule is being asked):
    // it must not be used until the wait ends.
    bool EnAttente() const { return attente_.enRegle; }
    // After SQLite lost the open transaction (a full disk, an I/O error), every operation raises
    // that failure until the workspace has been rolled back to level 0; when the lost stores were
    // grouped ones (no explicit transaction) it lasts until Close, which raises it too.
    void VerifieSaine() const {
        if (echec_) throw *echec_;
    }
    bool EnEchec() const { return echec_.has_value(); }
    const TableDef* TrouveDefinition(std::string_view nom);
    std::shared_ptr<EtatTable> Etat(const std::string& nomTable);
    void DebutEcriture();                                 // 3027, 3260
    // After a store: tells the recordsets which row changed, and commits a group of stores that
    // has reached its bound (records, bytes or time). octets: the size of the values stored.
    void ApresEcriture(EtatTable& table, Changement::Sorte sorte, std::int64_t rowid,
                       std::uint64_t champs = ~std::uint64_t{0}, std::size_t octets = 0);
    // Before reads: commits an expired group of stores. On a read-only database, successive
    // reads share one read transaction (one lock instead of one per statement), released after
    // IntervalleGroupe, at Idle and at Close, as the platform's read locks are.
    void Entretien();
    void LibereLecture();
    std::int64_t ProchainCompteur(const TableDef& def, EtatTable& etat);
    // The greatest auto-increment value in the table now (as the open transaction sees it).
    std::int64_t MaxCompteur(const TableDef& def, const EtatTable& etat);
    // Moves when the engine opens a transaction in SQLite and finds that another connection has
    // changed the file meanwhile (counters given before may have been taken).
    std::uint64_t NumeroTransaction() const { return transactions_; }
    // Before a write changes or deletes the row: snapshots open on the table keep its old values.
    void AvantModification(const TableDef& def, EtatTable& etat, std::int64_t rowid);
    // The values of a row, read now; false when it is gone.
    bool LitLigne(const TableDef& def, std::int64_t rowid, std::vector<Valeur>& valeurs);
    void InscritInstantane(const std::string& table, const std::shared_ptr<Preimages>& p);

    // ---- For the workspace ---------------------------------------------------------------------
    // Copies the whole database into a new file `copie` with SQLite's online backup, as one
    // consistent state of the file, waiting out other connections' locks; returns its size.
    std::int64_t CopieVers(const std::string& copie);

    // Commits the group of stores; when oblige is false a lock conflict leaves it open for later
    // (after the engine's own wait only, never the rule's).
    void TermineGroupe(bool oblige);
    // Levels open in SQLite: none once SQLite has ended the transaction itself.
    int NiveauOuvert() const { return db_ && !sqlite3_get_autocommit(db_) ? niveauOuvert_ : 0; }
    // The workspace is back at level 0 after a rollback: a failure met inside it is over.
    void RetourNiveauZero();
    void ValideNiveau();   // commits the innermost open level
    void AnnuleNiveau();   // rolls it back

private:
    BaseSqlite() = default;
    void Configure(bool travail);
    void ChargeDefinitions();
    void AssureCatalogue();
    void ApresAnnulation();
    std::unique_ptr<Recordset> OuvreRequete(std::string_view sql, const std::vector<Valeur>& parametres, int type,
                                            bool lectureSeule);
    void DebutTransaction();  // BEGIN IMMEDIATE: the write lock now, or 3260
    static void Veille(void* soi, int code);
    // SQLite failed: did it abandon the transaction (NoteEchec)? Was it the lock the waiting rule
    // gave up (raised as VerrouAbandonne)?
    void ApresEchec(int code);
    void NoteEchec(int code);
    void Relache();             // releases the connection, committing nothing

    sqlite3* db_ = nullptr;
    std::string nom_;
    std::string chemin_;
    bool lectureSeule_ = false;
    bool travail_ = false;
    long affectes_ = 0;
    bool groupe_ = false;
    bool lecture_ = false;  // read transaction of a read-only database
    std::chrono::steady_clock::time_point debutGroupe_{};
    int niveauOuvert_ = 0;
    std::uint64_t transactions_ = 0;  // see NumeroTransaction
    std::int64_t versionDonnees_ = -1;  // PRAGMA data_version when last read
    long enregistrementsGroupe_ = 0;
    std::size_t octetsGroupe_ = 0;
    std::optional<Erreur> echec_;
    bool echecDansTransaction_ = false;
    bool definitionsChargees_ = false;
    std::vector<TableDef> definitions_;
    std::unordered_map<std::string, std::shared_ptr<EtatTable>> etats_;  // key: table name in capitals
    std::unordered_map<std::string, Instruction> lectures_;  // row by rowid, per table and field count
    AttenteVerrou attente_;  // SQLite's busy handler points at it; kept apart from what every read uses
};

// How long a group of stores outside an explicit transaction stays open at most, and how much it
// holds: a store that returned is in the file soon, whatever the caller does next.
inline constexpr std::chrono::milliseconds IntervalleGroupe{1000};
inline constexpr long MaxEnregistrementsGroupe = 20000;
inline constexpr std::size_t MaxOctetsGroupe = 8u << 20;

}  // namespace convtol::jet

// The engine's database on one SQLite file (jet::Database): connection and its modes, the
// definitions read from the file and its "MSys…" catalog, writes grouped into transactions, the
// workspace's transaction levels, and the per-table state shared with the recordsets (generation
// of the data, auto-increment counter, snapshot pre-images). Internal to jet/.
//
// Writes: every store goes through DebutEcriture (which opens the engine's transaction: the
// workspace's levels when one is under way, else a group of stores committed on Close, Idle,
// BeginTrans, CommitTrans or after IntervalleGroupe) and ApresEcriture (which marks the table
// changed so that recordsets re-read what they hold).
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

// What the engine tracks about one table of an open database.
struct EtatTable {
    std::uint64_t generation = 1;   // moves at every write to the table through this database
    int champRowid = -1;            // the auto-increment field held in SQLite's rowid, if any
    bool compteurConnu = false;
    std::int64_t dernierCompteur = 0;
    std::uint64_t generationCompte = 0;  // RecordCount cache of table-type recordsets
    long compte = 0;
    std::vector<std::weak_ptr<Preimages>> instantanes;  // snapshots open on the table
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
    void VerifieOuverte() const;                          // 3420 once closed
    const TableDef* TrouveDefinition(std::string_view nom);
    std::shared_ptr<EtatTable> Etat(const std::string& nomTable);
    void DebutEcriture();                                 // 3027, 3260
    void ApresEcriture(EtatTable& table);
    // Before reads: commits an expired group of stores. On a read-only database, successive
    // reads share one read transaction (one lock instead of one per statement), released after
    // IntervalleGroupe, at Idle and at Close, as the platform's read locks are.
    void Entretien();
    void LibereLecture();
    std::int64_t ProchainCompteur(const TableDef& def, EtatTable& etat);
    // The greatest auto-increment value in the table now (as the open transaction sees it).
    std::int64_t MaxCompteur(const TableDef& def, const EtatTable& etat);
    // Moves each time the engine opens a transaction in SQLite (counters given before it may have
    // been taken by another process meanwhile).
    std::uint64_t NumeroTransaction() const { return transactions_; }
    // Before a write changes or deletes the row: snapshots open on the table keep its old values.
    void AvantModification(const TableDef& def, EtatTable& etat, std::int64_t rowid);
    // The values of a row, read now; false when it is gone.
    bool LitLigne(const TableDef& def, std::int64_t rowid, std::vector<Valeur>& valeurs);
    void InscritInstantane(const std::string& table, const std::shared_ptr<Preimages>& p);

    // ---- For the workspace ---------------------------------------------------------------------
    // Commits the group of stores; when oblige is false a lock conflict leaves it open for later.
    void TermineGroupe(bool oblige);
    int NiveauOuvert() const { return niveauOuvert_; }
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
    std::uint64_t transactions_ = 0;  // workspace levels opened in SQLite (lazily, at the first write)
    bool definitionsChargees_ = false;
    std::vector<TableDef> definitions_;
    std::unordered_map<std::string, std::shared_ptr<EtatTable>> etats_;  // key: table name in capitals
    std::unordered_map<std::string, Instruction> lectures_;  // row by rowid, per table and field count
};

// How long a group of stores outside an explicit transaction stays open at most.
inline constexpr std::chrono::milliseconds IntervalleGroupe{1000};
// The engine's own wait for a lock held by another process before it reports a conflict.
inline constexpr int AttenteVerrouMs = 1500;

}  // namespace convtol::jet

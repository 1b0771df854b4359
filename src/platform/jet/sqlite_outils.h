// Thin RAII layer over SQLite for the engine: prepared statements with typed binding, the mapping
// of SQLite result codes to the engine's error numbers, and identifier quoting. Internal to jet/.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/jet/jet.h"

namespace convtol::jet {

// Raises the engine error for an SQLite failure code on db (3260 lock conflict, 3022 duplicate,
// 3027 read-only, …); detail names the object concerned.
[[noreturn]] void LeveSqlite(sqlite3* db, int code, std::string_view detail = {});
// The error LeveSqlite raises, built without raising it nor telling the watcher.
Erreur ErreurSqlite(sqlite3* db, int code, std::string_view detail = {});
// The engine number of an SQLite result code, extended or primary.
int NumeroPour(int code);
// Told of every SQLite failure on db just before it is raised, with its extended code: the owner of
// the connection learns there whether SQLite abandoned its transaction. One watcher per connection.
using Veilleur = void (*)(void* contexte, int code);
void InscritVeilleur(sqlite3* db, Veilleur v, void* contexte);
void RetireVeilleur(sqlite3* db);
// Runs statements without results; raises through LeveSqlite.
void Exec(sqlite3* db, const std::string& sql);
// The file: URI of a path, for the open modes SQLite takes only as URI parameters ("ro", "rw",
// "rwc").
std::string UriFichier(const std::string& chemin, std::string_view mode);
// "name" with inner double quotes doubled: an identifier SQLite reads exactly as written.
std::string Guillemets(std::string_view nom);

// A prepared statement, reused: Lie… binds (1-based), Pas steps, Reinit resets for the next use.
class Instruction {
public:
    Instruction() = default;
    Instruction(sqlite3* db, const std::string& sql);
    Instruction(Instruction&& autre) noexcept;
    Instruction& operator=(Instruction&& autre) noexcept;
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;
    ~Instruction();

    bool Prete() const { return stmt_ != nullptr; }
    sqlite3_stmt* Brut() const { return stmt_; }
    void LieNull(int i);
    void LieEntier(int i, std::int64_t v);
    void LieReel(int i, double v);
    void LieTexte(int i, std::string_view v);
    // True when a row is ready; false when done. Errors raise (the statement is reset first).
    bool Pas();
    void Reinit();  // reset and clear bindings
    void Remet();   // reset only, for a statement whose every parameter is bound at each use
    int Colonnes() const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace convtol::jet

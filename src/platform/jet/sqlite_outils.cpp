// SQLite statements and result codes for the engine; see sqlite_outils.h.
#include "platform/jet/sqlite_outils.h"

#include <utility>

#include "platform/jet/erreurs.h"
#include "platform/jet/jet.h"

namespace convtol::jet {

namespace {
// Numbers of the engine for SQLite's conditions: one condition, one number.
int NumeroPour(int code) {
    switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_BUSY_SNAPSHOT:
        case SQLITE_BUSY_RECOVERY:
            return err::VerrouEnregistrement;
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return err::ValeurEnDouble;
        case SQLITE_CONSTRAINT_NOTNULL: return err::NullDansChampRequis;
        case SQLITE_READONLY:
        case SQLITE_READONLY_ROLLBACK:
        case SQLITE_READONLY_DBMOVED:
        case SQLITE_READONLY_DIRECTORY:
        case SQLITE_READONLY_RECOVERY:
        case SQLITE_READONLY_CANTLOCK:
            return err::LectureSeule;
        case SQLITE_NOTADB: return err::PasUneBase;
        case SQLITE_CORRUPT: return err::BaseEndommagee;
        case SQLITE_FULL: return err::DisquePlein;
        case SQLITE_CANTOPEN: return err::OuvertureImpossible;
        case SQLITE_NOMEM: return err::MemoireInsuffisante;
        default: break;
    }
    if ((code & 0xFF) == SQLITE_IOERR) return err::ErreurDisque;
    if ((code & 0xFF) == SQLITE_CONSTRAINT) return err::ValeurEnDouble;
    if ((code & 0xFF) == SQLITE_BUSY) return err::VerrouEnregistrement;
    if ((code & 0xFF) == SQLITE_READONLY) return err::LectureSeule;
    return err::ErreurMoteur;
}
}  // namespace

void LeveSqlite(sqlite3* db, int code, std::string_view detail) {
    const int numero = NumeroPour(code);
    if (numero == err::ErreurMoteur || numero == err::ErreurDisque) {
        std::string d(detail);
        if (db) d += (d.empty() ? "" : " : ") + std::string(sqlite3_errmsg(db));
        Leve(numero, d);
    }
    Leve(numero, detail);
}

void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) LeveSqlite(db, sqlite3_extended_errcode(db));
}

std::string Guillemets(std::string_view nom) {
    std::string r = "\"";
    for (char c : nom) {
        r += c;
        if (c == '"') r += '"';
    }
    return r + '"';
}

Instruction::Instruction(sqlite3* db, const std::string& sql) : db_(db) {
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        LeveSqlite(db, sqlite3_extended_errcode(db));
    }
}

Instruction::Instruction(Instruction&& autre) noexcept
    : db_(std::exchange(autre.db_, nullptr)), stmt_(std::exchange(autre.stmt_, nullptr)) {}

Instruction& Instruction::operator=(Instruction&& autre) noexcept {
    if (this != &autre) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(autre.db_, nullptr);
        stmt_ = std::exchange(autre.stmt_, nullptr);
    }
    return *this;
}

Instruction::~Instruction() { sqlite3_finalize(stmt_); }

void Instruction::LieNull(int i) { sqlite3_bind_null(stmt_, i); }
void Instruction::LieEntier(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
void Instruction::LieReel(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
void Instruction::LieTexte(int i, std::string_view v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

bool Instruction::Pas() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    LeveSqlite(db_, code);
}

void Instruction::Reinit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Instruction::Colonnes() const { return sqlite3_column_count(stmt_); }

}  // namespace convtol::jet

// SQLite statements and result codes for the engine; see sqlite_outils.h.
#include "platform/jet/sqlite_outils.h"

#include <cerrno>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "platform/erreur_systeme.h"
#include "platform/jet/erreurs.h"
#include "platform/jet/jet.h"

namespace convtol::jet {

namespace {
// Conditions whose extended code means something of its own to the engine.
struct Precis {
    // Compared with the whole code, not just its low byte.
    int code;
    int numero;
};
// Searched before Familles, so an entry here overrides its family: SQLITE_CONSTRAINT_UNIQUE gives
// ValeurEnDouble, where the family entry for SQLITE_CONSTRAINT would give ContrainteRefusee.
constexpr Precis Precis_[] = {
    {SQLITE_CONSTRAINT_UNIQUE, err::ValeurEnDouble},
    {SQLITE_CONSTRAINT_PRIMARYKEY, err::ValeurEnDouble},
    {SQLITE_CONSTRAINT_ROWID, err::ValeurEnDouble},
    {SQLITE_CONSTRAINT_NOTNULL, err::NullDansChampRequis},
    {SQLITE_CONSTRAINT_CHECK, err::RegleValidation},
    {SQLITE_CONSTRAINT_FOREIGNKEY, err::EnregistrementLieRequis},
    {SQLITE_IOERR_NOMEM, err::MemoireInsuffisante},
    {SQLITE_READONLY_ROLLBACK, err::JournalInacheve},
};
// Every other condition by its primary code (the low byte): SQLite adds extended codes over time,
// and each must still read as its family.
struct Famille {
    int primaire;
    int numero;
};
constexpr Famille Familles[] = {
    {SQLITE_BUSY, err::VerrouEnregistrement},   {SQLITE_LOCKED, err::VerrouEnregistrement},
    {SQLITE_CONSTRAINT, err::ContrainteRefusee}, {SQLITE_READONLY, err::LectureSeule},
    {SQLITE_NOTADB, err::PasUneBase},           {SQLITE_CORRUPT, err::BaseEndommagee},
    {SQLITE_FULL, err::DisquePlein},            {SQLITE_IOERR, err::ErreurDisque},
    {SQLITE_CANTOPEN, err::OuvertureImpossible}, {SQLITE_NOMEM, err::MemoireInsuffisante},
};
}  // namespace

// Tries the exact code, then its family, then falls back to ErreurMoteur, so no code goes without
// a number. Primary codes work as well, since the mask leaves them unchanged.
int NumeroPour(int code) {
    for (const auto& p : Precis_)
        if (p.code == code) return p.numero;
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY, hence VerrouEnregistrement.
    for (const auto& f : Familles)
        if (f.primaire == (code & 0xFF)) return f.numero;
    return err::ErreurMoteur;
}

namespace {
// contexte is handed back to veilleur untouched and is not owned here; it must stay valid until
// RetireVeilleur.
struct Veille {
    Veilleur veilleur;
    void* contexte;
};
std::unordered_map<sqlite3*, Veille>& Veilles() {
    static std::unordered_map<sqlite3*, Veille> v;
    return v;
}

}  // namespace

namespace {
// SQLite keeps a count of the memory it uses under a lock taken at every allocation, a tenth of the
// cost of a one-field UPDATE; the engine never reads that count. It must be set before SQLite's
// first use, hence at the program's start.
[[maybe_unused]] const int SansCompteMemoire = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}  // namespace

// Registering again for the same connection replaces the earlier watcher. The key is the handle's
// address, so an entry left behind after the connection closes could be picked up by a new
// connection allocated at that address.
void InscritVeilleur(sqlite3* db, Veilleur v, void* contexte) { Veilles()[db] = {v, contexte}; }
void RetireVeilleur(sqlite3* db) { Veilles().erase(db); }

// Reads the errno and the message from the connection itself, so it must run before another SQLite
// call on db replaces them.
Erreur ErreurSqlite(sqlite3* db, int code, std::string_view detail) {
    const int numero = NumeroPour(code);
    std::string d(detail);
    // A disk error carries the system's reason after the detail, joined by " : " only when there
    // is a detail. Without a connection there is nothing to ask, and detail stands alone.
    if (numero == err::ErreurDisque && db) {
        const int e = sqlite3_system_errno(db);
        d += (d.empty() ? "" : " : ") + (e ? systeme::Raison(e) : std::string("le système n'a pas donné de raison"));
    } else if (numero == err::ErreurMoteur && db) {
        // SQLite's own message is added only for codes that neither table maps; the others are
        // described by their number.
        d += (d.empty() ? "" : " : ") + std::string(sqlite3_errmsg(db));
    }
    return ErreurPour(numero, d);
}

void LeveSqlite(sqlite3* db, int code, std::string_view detail) {
    if (db) {
        // The iterator is not used after the callback, so a watcher may unregister itself from
        // inside it.
        auto it = Veilles().find(db);
        if (it != Veilles().end()) it->second.veilleur(it->second.contexte, code);
    }
    throw ErreurSqlite(db, code, detail);
}

void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message can be freed at once because the error is built from the connection's state, not
    // from this text; freeing null does nothing.
    sqlite3_free(message);
    if (rc != SQLITE_OK) LeveSqlite(db, sqlite3_extended_errcode(db));
}

std::string UriFichier(const std::string& chemin, std::string_view mode) {
    std::error_code ec;
    std::string abs = std::filesystem::absolute(chemin, ec).string();
    // When the absolute path cannot be computed, the path goes in as given.
    if (ec) abs = chemin;
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string r = "file:";
    // The byte must be unsigned: as a signed char, an accented letter's byte would be negative and
    // c >> 4 would index before Hex. A space becomes %20 and a UTF-8 "é" becomes %C3%A9; an
    // unescaped "?" or "#" would end the path early.
    for (unsigned char c : abs) {
        const bool sur = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                         c == '.' || c == '_' || c == '-' || c == '~';
        if (sur) {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += Hex[c >> 4];
            r += Hex[c & 15];
        }
    }
    return r + "?mode=" + std::string(mode);
}

// The name a"b becomes "a""b".
std::string Guillemets(std::string_view nom) {
    std::string r = "\"";
    for (char c : nom) {
        r += c;
        if (c == '"') r += '"';
    }
    return r + '"';
}

// Only the first statement of sql is compiled, as no tail pointer is passed. Text holding no
// statement succeeds with a null stmt_, which Prete reports.
Instruction::Instruction(sqlite3* db, const std::string& sql) : db_(db) {
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so cleanup happens here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        LeveSqlite(db, sqlite3_extended_errcode(db));
    }
}

Instruction::Instruction(Instruction&& autre) noexcept
    : db_(std::exchange(autre.db_, nullptr)), stmt_(std::exchange(autre.stmt_, nullptr)) {}

Instruction& Instruction::operator=(Instruction&& autre) noexcept {
    if (this != &autre) {
        // The statement held so far is finalized before the other is taken over; the
        // self-assignment test keeps it from destroying what it is about to keep.
        sqlite3_finalize(stmt_);
        db_ = std::exchange(autre.db_, nullptr);
        stmt_ = std::exchange(autre.stmt_, nullptr);
    }
    return *this;
}

// Statements must be gone before their connection is closed, since sqlite3_close refuses while one
// remains. A moved-from object holds null, which finalize ignores.
Instruction::~Instruction() { sqlite3_finalize(stmt_); }

// SQLite refuses to bind on a statement that has been stepped and not reset, so Reinit or Remet
// comes before the Lie calls of the next use.
void Instruction::LieNull(int i) { sqlite3_bind_null(stmt_, i); }
void Instruction::LieEntier(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
void Instruction::LieReel(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
void Instruction::LieTexte(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so v may be a temporary.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

bool Instruction::Pas() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The code is saved before the reset, which is itself a call on the same connection.
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    LeveSqlite(db_, code);
}

// Bindings survive a plain reset; clearing them makes a parameter left unbound next time read as
// NULL instead of its previous value.
void Instruction::Reinit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Instruction::Remet() { sqlite3_reset(stmt_); }

int Instruction::Colonnes() const { return sqlite3_column_count(stmt_); }

}  // namespace convtol::jet

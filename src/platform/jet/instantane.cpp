// Snapshots of database files with SQLite's online backup; see instantane.h.
#include "platform/jet/instantane.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/fichiers.h"
#include "platform/jet/base.h"
#include "platform/jet/erreurs.h"

namespace convtol::jet {

std::int64_t BaseSqlite::CopieVers(const std::string& copie) {
    VerifieOuverte();
    sqlite3* cible = nullptr;
    if (sqlite3_open_v2(UriFichier(copie, "rwc").c_str(), &cible,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const int code = cible ? sqlite3_extended_errcode(cible) : SQLITE_CANTOPEN;
        sqlite3_close(cible);
        LeveSqlite(nullptr, code, copie);
    }
    struct Fermeture {
        sqlite3* db;
        ~Fermeture() { sqlite3_close_v2(db); }
    } fermeture{cible};
    sqlite3_extended_result_codes(cible, 1);
    // A scratch file of the run: nothing to journal, nothing to force to the disk.
    Exec(cible, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    // The read lock of successive reads is released first: the backup takes its own, and holds it
    // for the whole copy (one step), so that the copy is one state of the file.
    LibereLecture();
    sqlite3_backup* copieur = sqlite3_backup_init(cible, "main", db_, "main");
    if (!copieur) LeveSqlite(cible, sqlite3_extended_errcode(cible), copie);
    const int pas = sqlite3_backup_step(copieur, -1);
    sqlite3_backup_finish(copieur);
    if (pas != SQLITE_DONE) {
        // A lock on the source: the wait was given up, or (without a rule) the engine's own wait
        // ran out. Anything else is the copy's own failure (a full disk).
        if (auto abandon = attente_.RetireAbandon(pas)) throw std::move(*abandon);
        const int primaire = pas & 0xFF;
        if (primaire == SQLITE_BUSY || primaire == SQLITE_LOCKED) LeveSqlite(nullptr, pas, nom_);
        LeveSqlite(cible, sqlite3_extended_errcode(cible) ? sqlite3_extended_errcode(cible) : pas, copie);
    }
    Instruction taille(cible, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
    return taille.Pas() ? sqlite3_column_int64(taille.Brut(), 0) : 0;
}

BilanInstantane CopieInstantanee(const std::string& source, const std::string& copie) {
    const auto debut = std::chrono::steady_clock::now();
    if (fichiers::Existe(copie)) Leve(err::BaseExisteDeja, copie);
    auto base = std::static_pointer_cast<BaseSqlite>(DefaultWorkspace().OpenDatabase(source, false, true));
    BilanInstantane bilan;
    try {
        bilan.octets = base->CopieVers(fichiers::Natif(copie));
    } catch (...) {
        try {
            base->Close();
        } catch (...) {
            // A read-only database has nothing to lose; the copy's failure is what matters.
        }
        std::error_code ec;  // a copy that cannot be removed is left to the cleaning of its folder
        std::filesystem::remove(fichiers::Natif(copie), ec);
        throw;
    }
    base->Close();
    bilan.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    return bilan;
}

}  // namespace convtol::jet

// Fault injection for the engine's tests: a SQLite VFS wrapped around the default one, made the
// default itself, that counts the writes and syncs of every file SQLite opens and can make the
// Nth of them fail with a chosen code (SQLITE_FULL, SQLITE_IOERR_WRITE, …), as a full disk or a
// failing disk would. Disarmed it only counts, so that a clean run tells how many there are. It
// also tells an observer of every lock asked on a file, before it is taken (another process can
// then take it first, as another workstation would).
// Single-threaded, like the engine.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <utility>

namespace convtol::test {

class VfsPanne {
public:
    enum class Sorte { Ecriture, Synchro };

    // Installs the VFS (once per process) and returns it.
    static VfsPanne& Installe() {
        // SQLite keeps the address of vfs_ once it is registered, so the object must stay in place
        // for the whole process; a function-local static does that.
        static VfsPanne v;
        return v;
    }

    // From now on, the n-th write (or sync) fails with code, and so does every later one: a full
    // disk stays full. The counters restart.
    void Arme(long n, Sorte sorte, int code) {
        Remet();
        rang_ = n;
        sorte_ = sorte;
        code_ = code;
    }
    void Desarme() { rang_ = 0; }
    void Remet() {
        ecritures_ = synchros_ = 0;
        declenchee_ = false;
    }
    // Called with the file's name and the level asked (SQLITE_LOCK_SHARED, …); empty: none.
    using ObservateurVerrou = std::function<void(const char* fichier, int niveau)>;
    void ObserveVerrous(ObservateurVerrou o) { observateur_ = std::move(o); }
    long Ecritures() const { return ecritures_; }
    long Synchros() const { return synchros_; }
    bool Declenchee() const { return declenchee_; }

private:
    struct Fichier {
        sqlite3_file base;
        sqlite3_file* reel;
        const char* nom;  // SQLite keeps it while the file is open ("" for its temporary files)
    };

    // The callbacks are plain function pointers and cannot capture, so they reach the instance
    // through this pointer.
    static VfsPanne* soi_;

    VfsPanne() {
        defaut_ = sqlite3_vfs_find(nullptr);
        vfs_ = *defaut_;
        vfs_.iVersion = defaut_->iVersion < 3 ? defaut_->iVersion : 3;
        vfs_.szOsFile = static_cast<int>(sizeof(Fichier)) + defaut_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.zName = "convtol-panne";
        vfs_.pAppData = nullptr;
        vfs_.xOpen = &Ouvre;
        vfs_.xDelete = [](sqlite3_vfs*, const char* n, int s) { return D()->xDelete(D(), n, s); };
        vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) { return D()->xAccess(D(), n, f, r); };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int t, char* s) { return D()->xFullPathname(D(), n, t, s); };
        vfs_.xDlOpen = [](sqlite3_vfs*, const char* n) { return D()->xDlOpen(D(), n); };
        vfs_.xDlError = [](sqlite3_vfs*, int n, char* m) { D()->xDlError(D(), n, m); };
        vfs_.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return D()->xDlSym(D(), h, s); };
        vfs_.xDlClose = [](sqlite3_vfs*, void* h) { D()->xDlClose(D(), h); };
        vfs_.xRandomness = [](sqlite3_vfs*, int n, char* s) { return D()->xRandomness(D(), n, s); };
        vfs_.xSleep = [](sqlite3_vfs*, int us) { return D()->xSleep(D(), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs*, double* t) { return D()->xCurrentTime(D(), t); };
        vfs_.xGetLastError = [](sqlite3_vfs*, int n, char* m) { return D()->xGetLastError(D(), n, m); };
        if (vfs_.iVersion >= 2)
            vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) { return D()->xCurrentTimeInt64(D(), t); };
        if (vfs_.iVersion >= 3) {
            vfs_.xSetSystemCall = [](sqlite3_vfs*, const char* n, sqlite3_syscall_ptr p) {
                return D()->xSetSystemCall(D(), n, p);
            };
            vfs_.xGetSystemCall = [](sqlite3_vfs*, const char* n) { return D()->xGetSystemCall(D(), n); };
            vfs_.xNextSystemCall = [](sqlite3_vfs*, const char* n) { return D()->xNextSystemCall(D(), n); };
        }
        methodes_ = sqlite3_io_methods{};
        methodes_.iVersion = 3;
        methodes_.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = R(f);
            const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
            f->pMethods = nullptr;
            return rc;
        };
        methodes_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); };
        methodes_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (const int rc = soi_->Compte(Sorte::Ecriture)) return rc;
            return R(f)->pMethods->xWrite(R(f), b, n, o);
        };
        methodes_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); };
        methodes_.xSync = [](sqlite3_file* f, int d) {
            if (const int rc = soi_->Compte(Sorte::Synchro)) return rc;
            return R(f)->pMethods->xSync(R(f), d);
        };
        methodes_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); };
        methodes_.xLock = [](sqlite3_file* f, int l) {
            if (soi_->observateur_) soi_->observateur_(reinterpret_cast<Fichier*>(f)->nom, l);
            return R(f)->pMethods->xLock(R(f), l);
        };
        methodes_.xUnlock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); };
        methodes_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); };
        methodes_.xFileControl = [](sqlite3_file* f, int o, void* a) { return R(f)->pMethods->xFileControl(R(f), o, a); };
        methodes_.xSectorSize = [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); };
        methodes_.xDeviceCharacteristics = [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); };
        methodes_.xShmMap = [](sqlite3_file* f, int i, int t, int e, void volatile** p) {
            return R(f)->pMethods->iVersion >= 2 ? R(f)->pMethods->xShmMap(R(f), i, t, e, p) : SQLITE_IOERR;
        };
        methodes_.xShmLock = [](sqlite3_file* f, int o, int n, int d) {
            return R(f)->pMethods->iVersion >= 2 ? R(f)->pMethods->xShmLock(R(f), o, n, d) : SQLITE_IOERR;
        };
        methodes_.xShmBarrier = [](sqlite3_file* f) {
            if (R(f)->pMethods->iVersion >= 2) R(f)->pMethods->xShmBarrier(R(f));
        };
        methodes_.xShmUnmap = [](sqlite3_file* f, int d) {
            return R(f)->pMethods->iVersion >= 2 ? R(f)->pMethods->xShmUnmap(R(f), d) : SQLITE_OK;
        };
        methodes_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            if (R(f)->pMethods->iVersion < 3) {
                *p = nullptr;
                return SQLITE_OK;
            }
            return R(f)->pMethods->xFetch(R(f), o, n, p);
        };
        methodes_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return R(f)->pMethods->iVersion >= 3 ? R(f)->pMethods->xUnfetch(R(f), o, p) : SQLITE_OK;
        };
        soi_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }

    static sqlite3_vfs* D() { return soi_->defaut_; }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<Fichier*>(f)->reel; }

    static int Ouvre(sqlite3_vfs*, sqlite3_filename nom, sqlite3_file* f, int drapeaux, int* sortie) {
        auto* p = reinterpret_cast<Fichier*>(f);
        p->reel = reinterpret_cast<sqlite3_file*>(p + 1);
        p->nom = nom ? nom : "";
        p->reel->pMethods = nullptr;
        const int rc = D()->xOpen(D(), nom, p->reel, drapeaux, sortie);
        p->base.pMethods = p->reel->pMethods ? &soi_->methodes_ : nullptr;
        return rc;
    }

    // 0 to let the operation through, else the code it fails with.
    int Compte(Sorte s) {
        // Each kind has its own count. With Arme(2, Sorte::Synchro, code), writes only raise
        // ecritures_, the first sync passes, and the second and later ones return code.
        const long n = s == Sorte::Ecriture ? ++ecritures_ : ++synchros_;
        if (rang_ <= 0 || s != sorte_ || n < rang_) return SQLITE_OK;
        // Set only when a failure is really returned, so a test can tell that the armed rank was
        // reached.
        declenchee_ = true;
        return code_;
    }

    sqlite3_vfs* defaut_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methodes_{};
    ObservateurVerrou observateur_;
    // Ranks start at 1; zero or less means disarmed.
    long rang_ = 0;
    Sorte sorte_ = Sorte::Ecriture;
    int code_ = SQLITE_FULL;
    long ecritures_ = 0, synchros_ = 0;
    bool declenchee_ = false;
};

// Being inline, this definition can be included by several test sources and still yield one shared
// pointer.
inline VfsPanne* VfsPanne::soi_ = nullptr;

}  // namespace convtol::test

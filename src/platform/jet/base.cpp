// The engine's database on a SQLite file: opening modes, grouped writes, transaction levels,
// per-table state, statements dispatched to recordsets; see base.h.
#include "platform/jet/base.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/jet/erreurs.h"
#include "platform/jet/recordsets.h"
#include "platform/jet/sql.h"
#include "platform/jet/stockage.h"
#include "platform/texte.h"

namespace convtol::jet {

namespace {

// True when the connection text asks for a work database (";TRAVAIL=1").
bool EstTravail(std::string_view connexion) {
    // Goes through the parts between ";" and lets the first TRAVAIL part decide, whatever follows
    // it. With ";TRAVAIL=1" (10 characters) the first part is empty, the second starts at 1, its
    // "=" is at 7 and the value "1" gives true. Accepting debut equal to the size lets a final
    // empty part through harmlessly.
    std::size_t debut = 0;
    while (debut <= connexion.size()) {
        auto fin = connexion.find(';', debut);
        if (fin == std::string_view::npos) fin = connexion.size();
        const std::string partie = texte::Trim(connexion.substr(debut, fin - debut));
        const auto egal = partie.find('=');
        if (egal != std::string::npos && texte::EgalSansCasse(texte::Trim(partie.substr(0, egal)), "TRAVAIL")) {
            const std::string v = texte::Trim(partie.substr(egal + 1));
            return v == "1" || v == "-1" || texte::EgalSansCasse(v, "Oui") || texte::EgalSansCasse(v, "True");
        }
        debut = fin + 1;
    }
    return false;
}

// Columns come out in the order of def.Fields, and LitLigne relies on it: result column i is read
// with the type of def.Fields[i].
std::string ListeColonnes(const TableDef& def) {
    std::string r;
    for (const auto& f : def.Fields) r += (r.empty() ? "" : ", ") + Guillemets(f.Name);
    return r;
}

}  // namespace

// The binary search needs cles in ascending order; in an unsorted list a rowid that is present
// could be missed.
bool Preimages::Contient(std::int64_t rowid) const { return std::binary_search(cles->begin(), cles->end(), rowid); }

NomsChamps::NomsChamps(const TableDef& def) : nombre_(def.Fields.size()) {
    for (std::size_t i = 0; i < def.Fields.size(); ++i)
        positions_.emplace(texte::UCase(def.Fields[i].Name), static_cast<int>(i));
}

// The name is upper-cased here just as the constructor upper-cased its keys, so the two must
// change together. An unknown name gives -1, which the caller has to test before using it as an
// index.
int NomsChamps::Position(std::string_view nom) const {
    const auto it = positions_.find(texte::UCase(nom));
    return it == positions_.end() ? -1 : it->second;
}

// Each change gets the next generation number and a journal entry stamped with it. The journal
// keeps JournalMax entries at most, the oldest leaving first, so it cannot tell what happened
// before its front entry; generationTout remembers the latest change of the whole table even after
// its entry has gone.
void EtatTable::Note(Changement::Sorte sorte, std::int64_t rowid, std::uint64_t champs) {
    ++generation;
    if (sorte == Changement::Sorte::Tout) generationTout = generation;
    journal.push_back({generation, rowid, sorte, champs});
    if (journal.size() > JournalMax) journal.pop_front();
}

// ---- Opening and closing -------------------------------------------------------------------------

std::shared_ptr<BaseSqlite> BaseSqlite::Ouvre(const std::string& nom, const std::string& chemin, bool exclusif,
                                              bool lectureSeule, const std::string& connexion) {
    std::shared_ptr<BaseSqlite> b(new BaseSqlite);
    b->nom_ = nom;
    b->chemin_ = chemin;
    b->lectureSeule_ = lectureSeule;
    // Without the create flag a missing file is an error instead of a new empty database. NOMUTEX
    // means SQLite does not serialize calls on this connection: two threads must not use it at the
    // same time.
    const int drapeaux = (lectureSeule ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(UriFichier(chemin, lectureSeule ? "ro" : "rw").c_str(), &db, drapeaux, nullptr);
    // SQLite can hand back a handle even when opening fails. The detailed code is read from it
    // before it is closed, and closing a null handle does nothing.
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        LeveSqlite(nullptr, code, nom);
    }
    b->db_ = db;
    sqlite3_extended_result_codes(db, 1);
    b->attente_.nom = nom;
    b->attente_.chemin = chemin;
    // Installed before the first read below, so that this read already waits for a lock. SQLite
    // keeps the address of attente_, which stays put because the object lives on the heap behind
    // the shared pointer.
    b->attente_.Installe(db);
    InscritVeilleur(db, &BaseSqlite::Veille, b.get());
    try {
        // The first read tells a damaged file or a database locked by another process.
        Instruction test(db, "SELECT count(*) FROM sqlite_master");
        test.Pas();
    } catch (const Erreur& e) {
        b->Close();
        // A lock met by the very first read concerns the opening as a whole, so the record lock
        // number is turned into the database lock number, with the name the caller gave.
        if (e.Numero() == err::VerrouEnregistrement) Leve(err::VerrouBase, nom);
        if (e.Numero() == err::BaseEndommagee || e.Numero() == err::PasUneBase || e.Numero() == err::JournalInacheve)
            Leve(e.Numero(), nom);
        throw;
    }
    b->travail_ = EstTravail(connexion) && !lectureSeule;
    b->Configure(b->travail_);
    // The locking mode by itself takes no lock. The empty exclusive transaction takes it, and in
    // this mode COMMIT does not give it back, so other connections stay out until this one closes.
    if (exclusif && !lectureSeule) {
        try {
            Exec(db, "PRAGMA locking_mode=EXCLUSIVE");
            Exec(db, "BEGIN EXCLUSIVE");
            Exec(db, "COMMIT");
        } catch (const Erreur& e) {
            b->Close();
            if (EstConflitVerrou(e.Numero())) Leve(err::VerrouExclusif, nom);
            throw;
        }
    }
    b->ChargeDefinitions();
    return b;
}

std::shared_ptr<BaseSqlite> BaseSqlite::Cree(const std::string& nom, const std::string& chemin) {
    std::shared_ptr<BaseSqlite> b(new BaseSqlite);
    b->nom_ = nom;
    b->chemin_ = chemin;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(UriFichier(chemin, "rwc").c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        LeveSqlite(nullptr, code, nom);
    }
    b->db_ = db;
    sqlite3_extended_result_codes(db, 1);
    b->attente_.nom = nom;
    b->attente_.chemin = chemin;
    b->attente_.Installe(db);
    InscritVeilleur(db, &BaseSqlite::Veille, b.get());
    b->Configure(false);
    Exec(db, "BEGIN IMMEDIATE");
    // The BEGIN above did not go through DebutEcriture, so the flag is set by hand; without it
    // TermineGroupe would return without committing the catalogue.
    b->groupe_ = true;
    b->AssureCatalogue();
    b->TermineGroupe(true);
    b->ChargeDefinitions();
    return b;
}

// With synchronous off and the journal in memory, a crash in the middle of a write can leave the
// file damaged, which is acceptable just for a work database. A negative cache_size counts KiB:
// -65536 is 64 MiB, -16384 is 16 MiB.
void BaseSqlite::Configure(bool travail) {
    if (travail)
        Exec(db_, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA cache_size=-65536; PRAGMA temp_store=MEMORY");
    else
        Exec(db_, "PRAGMA cache_size=-16384");
}

BaseSqlite::~BaseSqlite() {
    try {
        Close();
    } catch (...) {
        // Close has released the connection already; its failure had no one left to tell.
    }
}

// The order matters: the cached statements go first, since sqlite3_close_v2 keeps a connection
// alive while one of its statements remains, and the watcher is withdrawn while db_ is still
// known. The null db_ then makes a second call do nothing.
void BaseSqlite::Relache() {
    if (!db_) return;
    lectures_.clear();
    RetireVeilleur(db_);
    sqlite3_close_v2(db_);  // SQLite rolls back what is still open
    db_ = nullptr;
    groupe_ = lecture_ = false;
    niveauOuvert_ = 0;
}

void BaseSqlite::Close() {
    if (!db_) return;
    // A failure noted earlier skips the commit loop below, but the file is still released before
    // it is raised.
    std::optional<Erreur> erreur = echec_;
    if (NiveauOuvert() > 0) {
        // Closing inside an explicit transaction abandons it, as on the platform.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        niveauOuvert_ = 0;
        groupe_ = false;
    }
    // Grouped stores are committed whatever it takes: a few waits before giving up. A failure is
    // raised once the file is released: a store that returned and is not in the file must be told.
    for (int essai = 0; !erreur; ++essai) {
        try {
            TermineGroupe(true);
            break;
        } catch (const Erreur& e) {
            // A lock conflict is tried again for essai 0 to 4 and kept as the error at essai 5,
            // six attempts in all; another error ends the loop at once. The failure noted by
            // NoteEchec is preferred when there is one, as it tells the original cause.
            if (!EstConflitVerrou(e.Numero()) || essai >= 5) erreur = echec_ ? *echec_ : e;
        } catch (const VerrouAbandonne&) {
            // The wait for the other connection was given up: its stores are lost with the file.
            Relache();
            throw;
        }
    }
    Relache();
    if (erreur) throw *erreur;
}

void BaseSqlite::VerifieOuverte() const {
    if (!db_) Leve(err::ObjetInvalide);
    // While the rule is being asked, SQLite is still inside its busy handler for this connection.
    // Whatever the rule sets off, such as a message box that lets other code run, is turned away
    // here instead of re-entering SQLite.
    if (attente_.enRegle) Leve(err::VerrouBase, nom_);
    VerifieSaine();
}

void BaseSqlite::Veille(void* soi, int code) { static_cast<BaseSqlite*>(soi)->ApresEchec(code); }

// The failure is noted before the give-up is raised: once the exception leaves, nothing else here
// would record that the open transaction was lost.
void BaseSqlite::ApresEchec(int code) {
    NoteEchec(code);
    // The lock whose wait was given up ends the operation as such, not as an engine error.
    if (auto abandon = attente_.RetireAbandon(code)) throw std::move(*abandon);
}

// Keeps the first failure and ignores those outside a write group or transaction, where no earlier
// store is at stake.
void BaseSqlite::NoteEchec(int code) {
    if (!db_ || lectureSeule_ || echec_) return;
    const bool ouverte = groupe_ || niveauOuvert_ > 0;
    if (!ouverte) return;
    // The low byte is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xFF gives 10,
    // SQLITE_IOERR.
    const int primaire = code & 0xFF;
    // SQLite is back in autocommit although groupe_ or niveauOuvert_ says a transaction is open:
    // it has rolled everything back by itself.
    const bool perdue = sqlite3_get_autocommit(db_) != 0;
    // A disk that failed once under an open transaction is not trusted with the rest of it, even
    // when SQLite undid only the statement: what follows would be stored beside a known hole.
    const bool disque = primaire == SQLITE_FULL || primaire == SQLITE_IOERR || primaire == SQLITE_CORRUPT;
    if (!perdue && !disque) return;
    echec_ = ErreurSqlite(db_, code, nom_);
    // Must be read before niveauOuvert_ is cleared below. It lets RetourNiveauZero forgive a
    // failure inside an explicit transaction, which the caller knows to be undone, but not one in
    // a group, whose stores had already been reported as done.
    echecDansTransaction_ = niveauOuvert_ > 0;
    if (perdue) {
        groupe_ = false;
        niveauOuvert_ = 0;
        ApresAnnulation();
    }
}

void BaseSqlite::RetourNiveauZero() {
    if (!echec_ || !echecDansTransaction_) return;
    // The caller has undone the whole transaction the failure spoiled: the database is usable again.
    if (NiveauOuvert() > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    niveauOuvert_ = 0;
    echec_.reset();
    echecDansTransaction_ = false;
}

// ---- Tables -----------------------------------------------------------------------------------------

const TableDef* BaseSqlite::TrouveDefinition(std::string_view nom) {
    for (const auto& d : Definitions(false))
        if (texte::EgalSansCasse(d.Name, nom)) return &d;
    return nullptr;
}

// The state is made at the first request and shared by everyone who names the table, whatever the
// case: "Clients" and "CLIENTS" get the same one.
std::shared_ptr<EtatTable> BaseSqlite::Etat(const std::string& nomTable) {
    auto& e = etats_[texte::UCase(nomTable)];
    if (!e) e = std::make_shared<EtatTable>();
    return e;
}

std::int64_t BaseSqlite::MaxCompteur(const TableDef& def, const EtatTable& etat) {
    const Field* compteur = nullptr;
    for (const auto& f : def.Fields)
        if (f.AutoIncrement()) compteur = &f;
    if (!compteur) Leve(err::ArgumentIncorrect, "aucun champ compteur");
    // On an empty table max() is NULL, which SQLite reads as 0, so the first number given is 1.
    std::int64_t max = 0;
    Instruction m(db_, "SELECT max(" + Guillemets(compteur->Name) + ") FROM " + Guillemets(def.Name));
    if (m.Pas()) max = sqlite3_column_int64(m.Brut(), 0);
    if (etat.champRowid >= 0) {
        // SQLite's own sequence: numbers of deleted last records are not given again.
        Instruction s(db_, "SELECT seq FROM sqlite_sequence WHERE name = ?");
        s.LieTexte(1, def.Name);
        // Example: records 1 to 10 were added, then 9 and 10 deleted. The table's maximum is 8 but
        // the sequence still says 10, so the next number is 11.
        if (s.Pas()) max = std::max<std::int64_t>(max, sqlite3_column_int64(s.Brut(), 0));
    }
    return max;
}

std::int64_t BaseSqlite::ProchainCompteur(const TableDef& def, EtatTable& etat) {
    if (!etat.compteurConnu) {
        // The file is read again after a rollback or a change by another connection, but the
        // counter does not go back. If 12 was given and then rolled back while the file stops at
        // 10, the next number is 13.
        etat.dernierCompteur = std::max(etat.dernierCompteur, MaxCompteur(def, etat));
        etat.compteurConnu = true;
    }
    return ++etat.dernierCompteur;
}

bool BaseSqlite::LitLigne(const TableDef& def, std::int64_t rowid, std::vector<Valeur>& valeurs) {
    VerifieOuverte();
    // The number of fields is part of the key, so a definition with more or fewer columns gets its
    // own statement instead of the one prepared for the old list.
    const std::string cle = texte::UCase(def.Name) + '#' + std::to_string(def.Fields.size());
    auto it = lectures_.find(cle);
    if (it == lectures_.end())
        it = lectures_.emplace(cle, Instruction(db_, "SELECT " + ListeColonnes(def) + " FROM " + Guillemets(def.Name) +
                                                          " WHERE rowid = ?")).first;
    Instruction& ins = it->second;
    ins.LieEntier(1, rowid);
    // Resets the statement on every way out, exceptions included. Left unreset, it would hold its
    // read lock, and the next LieEntier on it would be refused.
    struct Remise {
        Instruction& i;
        ~Remise() { i.Reinit(); }
    } remise{ins};
    if (!ins.Pas()) return false;
    valeurs.resize(def.Fields.size());
    for (std::size_t i = 0; i < def.Fields.size(); ++i)
        valeurs[i] = LitColonne(ins.Brut(), static_cast<int>(i), def.Fields[i].Type);
    return true;
}

void BaseSqlite::InscritInstantane(const std::string& table, const std::shared_ptr<Preimages>& p) {
    auto etat = Etat(table);
    auto& liste = etat->instantanes;
    // The list holds weak pointers, so a snapshot that is gone simply expires; clearing those
    // entries at each registration keeps the list from growing.
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const auto& w) { return w.expired(); }), liste.end());
    liste.push_back(p);
}

// To be called before the row changes, since it reads the old values from the file. The row is
// read once at most for all snapshots, and a snapshot that already has it keeps its first image,
// so a second change does not overwrite what the snapshot saw.
void BaseSqlite::AvantModification(const TableDef& def, EtatTable& etat, std::int64_t rowid) {
    if (etat.instantanes.empty()) return;
    std::vector<Valeur> valeurs;
    bool lue = false, existe = false;
    for (auto& w : etat.instantanes) {
        auto p = w.lock();
        if (!p || !p->Contient(rowid) || p->lignes.count(rowid)) continue;
        if (!lue) existe = LitLigne(def, rowid, valeurs), lue = true;
        if (existe) p->lignes.emplace(rowid, valeurs);
    }
}

// ---- Writes, groups and levels -------------------------------------------------------------------

void BaseSqlite::DebutTransaction() {
    // SQLite refuses a BEGIN inside another, so the read transaction must end first. IMMEDIATE
    // takes the write lock now: a wait for another connection happens here and not halfway through
    // the stores.
    LibereLecture();
    Exec(db_, "BEGIN IMMEDIATE");
    enregistrementsGroupe_ = 0;
    octetsGroupe_ = 0;
    // The write lock is ours from here. Counters and counts known before stay true unless another
    // connection has changed the file since (its data_version then moves).
    Instruction version(db_, "PRAGMA data_version");
    const std::int64_t v = version.Pas() ? sqlite3_column_int64(version.Brut(), 0) : -1;
    // data_version does not move for this connection's own commits, so between its own groups the
    // known counters and counts are kept.
    if (v == versionDonnees_) return;
    versionDonnees_ = v;
    ++transactions_;
    for (auto& [nom, etat] : etats_) {
        etat->compteurConnu = false;
        etat->compteConnu = false;
        etat->Note(Changement::Sorte::Tout, 0);
    }
}

void BaseSqlite::DebutEcriture() {
    VerifieOuverte();
    if (lectureSeule_) Leve(err::LectureSeule);
    const int niveau = DefaultWorkspace().NiveauTransactions();
    if (niveau == 0) {
        if (!groupe_) {
            DebutTransaction();
            groupe_ = true;
            debutGroupe_ = std::chrono::steady_clock::now();
        }
        return;
    }
    // Earlier stores are committed before the explicit transaction starts; otherwise rolling it
    // back would undo them too.
    if (groupe_) TermineGroupe(true);
    // Levels are opened in the file at the first write that needs them. With niveau 2 and nothing
    // open, this runs BEGIN IMMEDIATE, then SAVEPOINT niveau2.
    while (niveauOuvert_ < niveau) {
        if (niveauOuvert_ == 0)
            DebutTransaction();
        else
            Exec(db_, "SAVEPOINT niveau" + std::to_string(niveauOuvert_ + 1));
        ++niveauOuvert_;
    }
}

void BaseSqlite::ApresEcriture(EtatTable& table, Changement::Sorte sorte, std::int64_t rowid, std::uint64_t champs,
                               std::size_t octets) {
    table.Note(sorte, rowid, champs);
    // The count is adjusted when it is known and left unknown otherwise; a change of the whole
    // table makes it unknown again.
    if (sorte == Changement::Sorte::Ajout && table.compteConnu) ++table.compte;
    if (sorte == Changement::Sorte::Suppression && table.compteConnu) --table.compte;
    if (sorte == Changement::Sorte::Tout) table.compteConnu = false;
    if (!groupe_) return;
    ++enregistrementsGroupe_;
    octetsGroupe_ += octets;
    // The group is closed by whichever limit comes first: records, bytes or age. The commit is not
    // forced, so a lock held elsewhere leaves the group open and the store still succeeds.
    if (enregistrementsGroupe_ >= MaxEnregistrementsGroupe || octetsGroupe_ >= MaxOctetsGroupe ||
        std::chrono::steady_clock::now() - debutGroupe_ >= IntervalleGroupe)
        TermineGroupe(false);
}

void BaseSqlite::Entretien() {
    VerifieSaine();
    if (!groupe_ && !lecture_ && !lectureSeule_ && !travail_) return;
    const auto maintenant = std::chrono::steady_clock::now();
    // debutGroupe_ dates either the write group or the read transaction, as the two are not open
    // together.
    const bool expire = maintenant - debutGroupe_ >= IntervalleGroupe;
    if (groupe_ && expire) TermineGroupe(false);
    if (lecture_ && expire) LibereLecture();
    // Between its write groups a work database is read under one read lock too (only this run
    // uses it): a lock taken and given back at every statement costs more than the read.
    if ((lectureSeule_ || travail_) && !groupe_ && !lecture_ && db_ && DefaultWorkspace().NiveauTransactions() == 0) {
        // A plain BEGIN takes its lock at the first read that follows. When the interval has
        // passed, the same call releases the old read transaction and opens this one, so later
        // reads see what others have committed meanwhile.
        Exec(db_, "BEGIN");
        lecture_ = true;
        debutGroupe_ = maintenant;
    }
}

void BaseSqlite::LibereLecture() {
    if (!lecture_ || !db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);  // a read transaction: nothing to lose
    lecture_ = false;
}

// With oblige the group must be in the file on return, or an exception says why not. Without it, a
// noted failure or a busy file is passed over and left for a later call.
void BaseSqlite::TermineGroupe(bool oblige) {
    LibereLecture();
    if (echec_) {
        if (oblige) throw *echec_;
        return;
    }
    if (!groupe_ || !db_) return;
    // An unforced commit makes do with the engine's own wait and does not ask the rule. The flag
    // is put back right after, so that the next operation can ask it again.
    attente_.courte = !oblige;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    attente_.courte = false;
    if (rc == SQLITE_OK) {
        groupe_ = false;
        return;
    }
    const int code = sqlite3_extended_errcode(db_);
    if (!oblige && (code & 0xFF) == SQLITE_BUSY) {
        debutGroupe_ = std::chrono::steady_clock::now();  // try again one interval later
        return;
    }
    // groupe_ is left true: the transaction may still be open, and Close counts on that to try the
    // commit again.
    LeveSqlite(db_, code, nom_);
}

void BaseSqlite::ValideNiveau() {
    VerifieSaine();
    if (NiveauOuvert() <= 0) {
        niveauOuvert_ = 0;
        return;
    }
    // Level 1 is the real transaction and deeper levels are savepoints. Releasing niveau2 merges
    // its changes into level 1, and they reach the file when level 1 commits.
    if (niveauOuvert_ == 1)
        Exec(db_, "COMMIT");
    else
        Exec(db_, "RELEASE niveau" + std::to_string(niveauOuvert_));
    --niveauOuvert_;
}

void BaseSqlite::AnnuleNiveau() {
    if (NiveauOuvert() <= 0) {
        // SQLite ended the transaction itself: there is nothing left to undo in the file.
        if (niveauOuvert_ > 0) ApresAnnulation();
        niveauOuvert_ = 0;
        return;
    }
    if (niveauOuvert_ == 1) {
        Exec(db_, "ROLLBACK");
    } else {
        const std::string n = "niveau" + std::to_string(niveauOuvert_);
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE removes
        // it, so that SQLite's levels stay in step with niveauOuvert_.
        Exec(db_, "ROLLBACK TO " + n + "; RELEASE " + n);
    }
    --niveauOuvert_;
    ApresAnnulation();
}

// Every table is marked, as nothing records which ones the transaction touched. dernierCompteur is
// left alone, so numbers already given are not given again.
void BaseSqlite::ApresAnnulation() {
    for (auto& [nom, etat] : etats_) {
        etat->Note(Changement::Sorte::Tout, 0);
        etat->compteurConnu = false;
        etat->compteConnu = false;
    }
    definitionsChargees_ = false;  // a table created in the transaction is gone again
}

// ---- Recordsets and statements ----------------------------------------------------------------------

std::unique_ptr<Recordset> BaseSqlite::OpenRecordset(std::string_view source, int type, int options) {
    VerifieOuverte();
    if (type != dbOpenDefault && type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot && type != 8)
        Leve(err::ArgumentIncorrect, "type de recordset " + std::to_string(type));
    if (type == 8) type = dbOpenSnapshot;  // forward-only: a snapshot serves it
    const std::string nom = texte::Trim(source);
    // A table name is tried before SQL. The default type depends on which it is: a table opens as
    // table type, a SELECT as a dynaset.
    if (const TableDef* def = TrouveDefinition(nom)) {
        auto soi = std::static_pointer_cast<BaseSqlite>(shared_from_this());
        const bool lecture = (options & dbReadOnly) != 0;
        if (type == dbOpenDefault || type == dbOpenTable) return OuvreTableType(soi, *def, lecture);
        return OuvreJeu(soi, *def, def->Name, type, {}, {}, lecture);
    }
    if (sql::EstTexteSql(source)) {
        auto rs = OuvreRequete(source, {}, type == dbOpenDefault ? dbOpenDynaset : type, (options & dbReadOnly) != 0);
        return rs;
    }
    Leve(err::TableIntrouvable, nom);
}

std::unique_ptr<Recordset> BaseSqlite::OpenRecordset(std::string_view texteSql, const std::vector<Valeur>& parametres,
                                                     int type) {
    return OuvreRequete(texteSql, parametres, type, false);
}

std::unique_ptr<Recordset> BaseSqlite::OuvreRequete(std::string_view texteSql, const std::vector<Valeur>& parametres,
                                                    int type, bool lectureSeule) {
    VerifieOuverte();
    if (type == dbOpenTable) Leve(err::OperationNonGeree);
    if (type == dbOpenDefault) type = dbOpenDynaset;
    if (type == 8) type = dbOpenSnapshot;
    if (type != dbOpenDynaset && type != dbOpenSnapshot) Leve(err::ArgumentIncorrect, "type de recordset " + std::to_string(type));
    sql::Requete r = sql::Analyse(texteSql);
    if (r.sorte != sql::Requete::Sorte::Selection) Leve(err::OperationInterdite);
    // Extra values are refused here; a shortage is not checked at this point, and the values go to
    // sql::Traduit as they are.
    if (static_cast<int>(parametres.size()) > r.nbParametres) Leve(err::ArgumentIncorrect, "paramètres en trop");
    const TableDef* def = TrouveDefinition(r.table);
    if (!def) Leve(err::TableIntrouvable, r.table);
    sql::Traduction t;
    if (r.condition) t = sql::Traduit(*r.condition, *def, parametres);
    return OuvreJeu(std::static_pointer_cast<BaseSqlite>(shared_from_this()), *def, std::string(texteSql), type,
                    std::move(t.sql), std::move(t.valeurs), lectureSeule);
}

void BaseSqlite::Execute(std::string_view texteSql, const std::vector<Valeur>& parametres, int options) {
    (void)options;
    VerifieOuverte();
    sql::Requete r = sql::Analyse(texteSql);
    if (static_cast<int>(parametres.size()) > r.nbParametres) Leve(err::ArgumentIncorrect, "paramètres en trop");
    affectes_ = 0;
    switch (r.sorte) {
        case sql::Requete::Sorte::Selection: Leve(err::ExecuteSelect);
        case sql::Requete::Sorte::CreationTable: CreeTable(r.creation); return;
        case sql::Requete::Sorte::Suppression: break;
    }
    const TableDef* trouve = TrouveDefinition(r.table);
    if (!trouve) Leve(err::TableIntrouvable, r.table);
    // A copy, so that the steps below do not depend on the list of definitions trouve points into.
    const TableDef def = *trouve;
    sql::Traduction t;
    if (r.condition) t = sql::Traduit(*r.condition, def, parametres);
    const std::string ou = t.sql.empty() ? std::string() : " WHERE " + t.sql;
    // Taken before the rowids are read: with the write lock held, no other connection can change
    // which rows match between the SELECT and the DELETE.
    DebutEcriture();
    auto etat = Etat(def.Name);
    auto lie = [&](Instruction& ins) {
        // SQLite numbers parameters from 1, the vector from 0. The same binding serves the SELECT
        // and the DELETE, which share the condition in ou.
        for (std::size_t i = 0; i < t.valeurs.size(); ++i) LieValeur(ins, static_cast<int>(i + 1), t.valeurs[i]);
    };
    if (!etat->instantanes.empty()) {
        // Open snapshots of the table keep the rows about to go.
        Instruction choix(db_, "SELECT rowid FROM " + Guillemets(def.Name) + ou);
        lie(choix);
        std::vector<std::int64_t> rowids;
        while (choix.Pas()) rowids.push_back(sqlite3_column_int64(choix.Brut(), 0));
        choix.Reinit();
        for (auto rowid : rowids) AvantModification(def, *etat, rowid);
    }
    Instruction suppression(db_, "DELETE FROM " + Guillemets(def.Name) + ou);
    lie(suppression);
    suppression.Pas();
    affectes_ = static_cast<long>(sqlite3_changes(db_));
    // The rows deleted are not noted one by one: a single whole-table entry stands for them and
    // makes the known count unknown.
    ApresEcriture(*etat, Changement::Sorte::Tout, 0);
}

}  // namespace convtol::jet

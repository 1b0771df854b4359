// The engine when the disk fails: SQLite's result codes read as the engine's numbers, a full disk
// or an input/output error under grouped stores or an explicit transaction (the failure sticks
// until the caller has undone what it spoiled; nothing reported stored is missing), a damaged
// page, other rules of a table, and origin files left mid-write.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "jet_outils.h"
#include "platform/fichiers.h"
#include "platform/jet/sqlite_outils.h"
#include "vfs_panne.h"

namespace convtol::jet::test {
namespace {

using convtol::test::VfsPanne;

TEST(CodesSqlite, ExtendedCodesReadAsTheirFamily) {
    struct Cas {
        int code;
        int numero;
    };
    const Cas cas[] = {
        {SQLITE_FULL, err::DisquePlein},
        {SQLITE_IOERR, err::ErreurDisque},
        {SQLITE_IOERR_WRITE, err::ErreurDisque},
        {SQLITE_IOERR_FSYNC, err::ErreurDisque},
        {SQLITE_IOERR_SHORT_READ, err::ErreurDisque},
        {SQLITE_IOERR_NOMEM, err::MemoireInsuffisante},
        {SQLITE_CORRUPT, err::BaseEndommagee},
        {SQLITE_CORRUPT_INDEX, err::BaseEndommagee},
        {SQLITE_CORRUPT_SEQUENCE, err::BaseEndommagee},
        {SQLITE_NOTADB, err::PasUneBase},
        {SQLITE_BUSY, err::VerrouEnregistrement},
        {SQLITE_BUSY_TIMEOUT, err::VerrouEnregistrement},
        {SQLITE_LOCKED_SHAREDCACHE, err::VerrouEnregistrement},
        {SQLITE_READONLY_DBMOVED, err::LectureSeule},
        {SQLITE_READONLY_ROLLBACK, err::JournalInacheve},
        {SQLITE_CANTOPEN_ISDIR, err::OuvertureImpossible},
        {SQLITE_CONSTRAINT_UNIQUE, err::ValeurEnDouble},
        {SQLITE_CONSTRAINT_PRIMARYKEY, err::ValeurEnDouble},
        {SQLITE_CONSTRAINT_NOTNULL, err::NullDansChampRequis},
        {SQLITE_CONSTRAINT_CHECK, err::RegleValidation},
        {SQLITE_CONSTRAINT_FOREIGNKEY, err::EnregistrementLieRequis},
        {SQLITE_CONSTRAINT_TRIGGER, err::ContrainteRefusee},
        {SQLITE_NOMEM, err::MemoireInsuffisante},
        {SQLITE_ERROR, err::ErreurMoteur},
        {SQLITE_MISUSE, err::ErreurMoteur},
    };
    for (const auto& c : cas) EXPECT_EQ(NumeroPour(c.code), c.numero) << c.code;
}

// Records of Client as another connection sees them (what is in the file).
int SurDisque(const std::string& chemin) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Client", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

class Pannes : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        vfs_.Desarme();
    }
    void TearDown() override {
        vfs_.Desarme();
        try {
            BaseTest::TearDown();
        } catch (const Erreur&) {
            // a database left failed by the test
        }
        base_.reset();
    }
    void Travail() {
        base_->Close();
        base_ = DefaultWorkspace().OpenDatabase(chemin_, false, false, ConnexionTravail);
    }

    VfsPanne& vfs_ = VfsPanne::Installe();
};

// The disk fills while a group of stores is committed: Idle (where nobody could answer) stays
// quiet, but every later operation and the Close raise the full disk, and the file holds what was
// committed before.
TEST_F(Pannes, AFullDiskUnderGroupedStoresSticksUntilClose) {
    Travail();
    Ajoute("A", "un");
    Idle(dbFreeLocks);
    ASSERT_EQ(SurDisque(chemin_), 1);
    auto rs = base_->OpenRecordset("Client");
    rs->AddNew();
    rs->Set("Code", Valeur("B"));
    rs->Update();
    vfs_.Arme(1, VfsPanne::Sorte::Ecriture, SQLITE_FULL);
    Idle(dbFreeLocks);
    ASSERT_TRUE(vfs_.Declenchee());
    vfs_.Desarme();
    EXPECT_EQ(Numero([&] { Ajoute("C", "trois"); }), err::DisquePlein);
    EXPECT_EQ(Numero([&] { base_->OpenRecordset("Client")->MoveFirst(); }), err::DisquePlein);
    EXPECT_EQ(Numero([&] { DefaultWorkspace().BeginTrans(); DefaultWorkspace().CommitTrans(); }), err::DisquePlein);
    while (DefaultWorkspace().NiveauTransactions() > 0) DefaultWorkspace().Rollback();
    try {
        base_->Close();
        ADD_FAILURE() << "Close must tell that stores were lost";
    } catch (const Erreur& e) {
        EXPECT_EQ(e.Numero(), err::DisquePlein);
        EXPECT_NE(e.Description().find("Espace disque insuffisant"), std::string::npos) << e.Description();
    }
    EXPECT_FALSE(base_->EstOuverte());
    EXPECT_EQ(SurDisque(chemin_), 1);
}

// Inside an explicit transaction the failure lasts until the caller has rolled back to level 0;
// the commit never reports success, on any of the databases of the workspace.
TEST_F(Pannes, AFailedCommitSticksUntilRollbackToLevelZero) {
    struct Cas {
        VfsPanne::Sorte sorte;
        int code;
        int numero;
    };
    const Cas cas[] = {
        {VfsPanne::Sorte::Ecriture, SQLITE_FULL, err::DisquePlein},
        {VfsPanne::Sorte::Ecriture, SQLITE_IOERR_WRITE, err::ErreurDisque},
        {VfsPanne::Sorte::Synchro, SQLITE_IOERR_FSYNC, err::ErreurDisque},
    };
    auto seconde = DefaultWorkspace().CreateDatabase(dossier_.Fichier("Gorve.mdb"));
    seconde->GetTableDefs().Append(TableClient());
    auto& ws = DefaultWorkspace();
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        ws.BeginTrans();
        ws.BeginTrans();
        Ajoute(Numerote("T", ++n), "dans la transaction");
        auto rs = seconde->OpenRecordset("Client");
        rs->AddNew();
        rs->Set("Code", Valeur(Numerote("S", n)));
        rs->Update();
        ws.CommitTrans();
        vfs_.Arme(1, c.sorte, c.code);
        EXPECT_EQ(Numero([&] { ws.CommitTrans(); }), c.numero);
        vfs_.Desarme();
        EXPECT_EQ(ws.NiveauTransactions(), 1);
        EXPECT_EQ(Numero([&] { Ajoute("X", "après"); }), c.numero);
        EXPECT_EQ(Numero([&] { ws.CommitTrans(); }), c.numero);
        ws.Rollback();
        EXPECT_EQ(ws.NiveauTransactions(), 0);
        rs->Close();
        // Usable again, and nothing of the spoiled transaction came through.
        Ajoute(Numerote("U", n), "ensuite");
        Idle(dbFreeLocks);
        auto lecture = base_->OpenRecordset("Client");
        lecture->SetIndex("PrimaryKey");
        lecture->Seek("=", {Valeur(Numerote("T", n))});
        EXPECT_TRUE(lecture->NoMatch());
        lecture->Seek("=", {Valeur(Numerote("U", n))});
        EXPECT_FALSE(lecture->NoMatch());
    }
    EXPECT_EQ(SurDisque(chemin_), 3);
    EXPECT_EQ(SurDisque(dossier_.Fichier("Gorve.mdb")), 0);
    seconde->Close();
}

// What a table-type recordset learnt before and during a transaction (its count, the next
// counter, a window of rows read inside it, bookmarks) after the transaction ends: rolled back,
// rolled back after a commit the disk refused, or committed after a wait on another connection's
// read lock. A count or a window kept from inside an undone transaction would show a record that
// is not there.
TEST_F(Pannes, CountsCountersWindowsAndBookmarksFollowTheEndOfATransaction) {
    enum class Fin { Annulation, ValidationRefusee, AttenteVerrou };
    struct Cas {
        const char* nom;
        Fin fin;
        bool gardee;  // the transaction's writes stay
    } cas[] = {
        {"annulée", Fin::Annulation, false},
        {"validation refusée puis annulée", Fin::ValidationRefusee, false},
        {"validée après une attente", Fin::AttenteVerrou, true},
    };
    auto& ws = DefaultWorkspace();
    auto id = [](Recordset& r) { return r.Get("Id").Nombre(); };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        base_->Execute("DELETE * FROM Client");
        for (const char* code : {"A", "C", "E"}) Ajoute(code, code);
        auto rs = base_->OpenRecordset("Client");
        rs->SetIndex("PrimaryKey");
        ASSERT_EQ(rs->RecordCount(), 3);  // counted before the transaction
        rs->Seek("=", {Valeur("C")});
        const Signet signetC = rs->Bookmark();

        ws.BeginTrans();
        auto ajout = base_->OpenRecordset("Client");
        ajout->AddNew();
        ajout->Set("Code", Valeur("B"));
        ajout->Update();
        const Signet signetB = ajout->LastModified();
        ajout->SetBookmark(signetB);
        const double idB = id(*ajout);
        Ajoute("D", "dans la transaction");
        rs->Seek("=", {Valeur("E")});
        rs->Delete();
        EXPECT_EQ(rs->RecordCount(), 4);
        rs->Seek(">=", {Valeur("A")});  // the window now holds A, B, C, D
        rs->MoveNext();
        ASSERT_EQ(rs->Get("Code"), Valeur("B"));
        rs->MovePrevious();

        switch (c.fin) {
        case Fin::Annulation:
            ws.Rollback();
            break;
        case Fin::ValidationRefusee:
            vfs_.Arme(1, VfsPanne::Sorte::Ecriture, SQLITE_FULL);
            EXPECT_EQ(Numero([&] { ws.CommitTrans(); }), err::DisquePlein);
            vfs_.Desarme();
            ws.Rollback();
            break;
        case Fin::AttenteVerrou: {
            sqlite3* lecteur = nullptr;
            ASSERT_EQ(sqlite3_open(chemin_.c_str(), &lecteur), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(lecteur, "BEGIN; SELECT count(*) FROM Client", nullptr, nullptr, nullptr), SQLITE_OK);
            EXPECT_TRUE(EstConflitVerrou(Numero([&] { ws.CommitTrans(); })));
            sqlite3_exec(lecteur, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(lecteur);
            ws.CommitTrans();
            break;
        }
        }
        ASSERT_EQ(ws.NiveauTransactions(), 0);

        EXPECT_EQ(rs->RecordCount(), c.gardee ? 4 : 3);
        EXPECT_EQ(rs->Get("Code"), Valeur("A"));
        rs->MoveNext();
        EXPECT_EQ(rs->Get("Code"), Valeur(c.gardee ? "B" : "C"));
        EXPECT_EQ(Numero([&] { rs->SetBookmark(signetB); }), c.gardee ? 0 : err::EnregistrementSupprime);
        rs->SetBookmark(signetC);
        EXPECT_EQ(rs->Get("Code"), Valeur("C"));
        rs->MoveNext();
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Get("Code"), Valeur(c.gardee ? "D" : "E"));  // E's deletion undone
        // The numbers given inside the transaction (B's, D's) are not given again.
        ajout->AddNew();
        ajout->Set("Code", Valeur("F"));
        ajout->Update();
        ajout->SetBookmark(ajout->LastModified());
        EXPECT_GT(id(*ajout), idB + 1);
        EXPECT_EQ(rs->RecordCount(), c.gardee ? 5 : 4);
        Idle(dbFreeLocks);
        EXPECT_EQ(SurDisque(chemin_), c.gardee ? 5 : 4);
    }
}

// A record whose Update returned is in the file once its recordset is closed, without waiting
// for the grouping's second.
TEST_F(Pannes, ClosingARecordsetCommitsItsStores) {
    Travail();
    auto rs = base_->OpenRecordset("Client");
    rs->AddNew();
    rs->Set("Code", Valeur("A"));
    rs->Update();
    EXPECT_EQ(SurDisque(chemin_), 0);
    rs->Close();
    EXPECT_EQ(SurDisque(chemin_), 1);
}

TEST(Endommagee, AGarbledPageIsReportedAsDamaged) {
    Dossier d;
    const std::string chemin = d.Fichier("abime.mdb");
    {
        auto b = DefaultWorkspace().CreateDatabase(chemin);
        b->GetTableDefs().Append(TableClient());
        auto rs = b->OpenRecordset("Client");
        for (int i = 0; i < 400; ++i) {
            rs->AddNew();
            rs->Set("Code", Valeur(Numerote("C", i)));
            rs->Set("Nom", Valeur(std::string(30, 'n')));
            rs->Update();
        }
        rs->Close();
        b->Close();
    }
    // Every page after the first (which keeps the file's header and schema) becomes noise.
    const auto taille = std::filesystem::file_size(chemin);
    ASSERT_GE(taille, 8u * 4096u);
    {
        std::fstream f(chemin, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096);
        for (std::uintmax_t i = 4096; i < taille; ++i) f.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    EXPECT_EQ(Numero([&] {
                  auto b = DefaultWorkspace().OpenDatabase(chemin, false, true);
                  auto rs = b->OpenRecordset("Client", dbOpenSnapshot);
                  for (; !rs->Eof(); rs->MoveNext()) rs->Get("Nom");
              }),
              err::BaseEndommagee);
}

// Rules of a table written by another tool: each has its number, not that of a duplicate.
TEST(Regles, EachRuleHasItsOwnNumber) {
    Dossier d;
    const std::string chemin = d.Fichier("regles.mdb");
    DefaultWorkspace().CreateDatabase(chemin)->Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(chemin.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Regle (Code TEXT UNIQUE, Quantite INTEGER CHECK (Quantite >= 0))", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto b = DefaultWorkspace().OpenDatabase(chemin);
    auto rs = b->OpenRecordset("Regle");
    auto stocke = [&](const char* code, int quantite) {
        return Numero([&] {
            rs->AddNew();
            rs->Set("Code", Valeur(code));
            rs->Set("Quantite", Valeur(quantite));
            rs->Update();
        });
    };
    EXPECT_EQ(stocke("A", 1), 0);
    EXPECT_EQ(stocke("A", 2), err::ValeurEnDouble);
    rs->CancelUpdate();
    EXPECT_EQ(stocke("B", -1), err::RegleValidation);
    rs->CancelUpdate();
    rs->Close();
    b->Close();
}

// Origins left mid-write by another tool are refused with their own message, and nothing is
// created beside them.
TEST(OrigineInachevee, WalModeAndLeftoverJournalAreRefused) {
    Dossier d;
    const std::string wal = d.Fichier("wal.mdb"), journal = d.Fichier("journal.mdb");
    for (const auto& f : {wal, journal}) {
        auto b = DefaultWorkspace().CreateDatabase(f);
        b->GetTableDefs().Append(TableClient());
        b->Close();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(wal.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO Client (Code) VALUES ('W')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // A writer that dies in the middle of its transaction, once its changes have reached the file.
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        sqlite3* e = nullptr;
        sqlite3_open(journal.c_str(), &e);
        sqlite3_exec(e, "PRAGMA cache_size=1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i < 3000) INSERT INTO Client (Code, Nom) SELECT 'C' || i, hex(randomblob(40)) FROM n",
                     nullptr, nullptr, nullptr);
        _exit(0);
    }
    int statut = 0;
    waitpid(enfant, &statut, 0);
    ASSERT_TRUE(fichiers::Existe(journal + "-journal"));
    const auto avant = fichiers::Liste(d.Fichier(""));
    struct Cas {
        std::string fichier;
        int numero;
        const char* mot;
    };
    for (const Cas& c : {Cas{wal, err::ModeWal, "WAL"}, Cas{journal, err::JournalInacheve, "en cours d'écriture"}}) {
        SCOPED_TRACE(c.fichier);
        try {
            DefaultWorkspace().OpenDatabase(c.fichier, false, true)->OpenRecordset("Client")->MoveFirst();
            ADD_FAILURE() << "opened";
        } catch (const Erreur& e) {
            EXPECT_EQ(e.Numero(), c.numero);
            EXPECT_NE(e.Description().find(c.mot), std::string::npos) << e.Description();
            EXPECT_EQ(e.Description().find("lecture seule"), std::string::npos) << e.Description();
        }
    }
    EXPECT_EQ(fichiers::Liste(d.Fichier("")), avant);
}

}  // namespace
}  // namespace convtol::jet::test

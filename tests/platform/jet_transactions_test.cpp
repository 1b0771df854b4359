// Workspace transactions across databases, grouped stores, and the lock conflict between two
// processes.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "jet_outils.h"

namespace convtol::jet::test {
namespace {

// Records of Client as another connection sees them (what is on disk).
int CompteSurDisque(const std::string& chemin) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* s = nullptr;
    // -1 means the count could not be read, which a test can tell from the 0 of an empty table.
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Client", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

class Transactions : public BaseTest {};

TEST_F(Transactions, RollbackCoversEveryOpenDatabase) {
    // A second database in the same workspace: the transaction belongs to the workspace, so one
    // Rollback must undo the stores of both.
    auto seconde = DefaultWorkspace().CreateDatabase(dossier_.Fichier("Gorve.mdb"));
    seconde->GetTableDefs().Append(TableClient());
    auto& ws = DefaultWorkspace();
    ws.BeginTrans();
    Ajoute("A", "un");
    auto rs = seconde->OpenRecordset("Client");
    rs->AddNew();
    rs->Set("Code", Valeur("B"));
    rs->Update();
    ws.Rollback();
    EXPECT_EQ(base_->OpenRecordset("Client")->RecordCount(), 0);
    EXPECT_EQ(rs->RecordCount(), 0);
    ws.BeginTrans();
    Ajoute("A", "un");
    ws.BeginTrans();  // nested
    Ajoute("B", "deux");
    // Undoes only the inner level, B; A waits for the CommitTrans of the outer level, which leaves
    // one record on disk.
    ws.Rollback();
    ws.CommitTrans(dbForceOSFlush);
    EXPECT_EQ(ws.NiveauTransactions(), 0);
    EXPECT_EQ(CompteSurDisque(chemin_), 1);
    EXPECT_EQ(Numero([&] { ws.CommitTrans(); }), err::ValideSansTransaction);
    EXPECT_EQ(Numero([&] { ws.Rollback(); }), err::ValideSansTransaction);
    // Five levels are the limit. The refused sixth adds no level, so five commits close them all.
    for (int i = 0; i < 5; ++i) ws.BeginTrans();
    EXPECT_EQ(Numero([&] { ws.BeginTrans(); }), err::TransactionsTropNombreuses);
    for (int i = 0; i < 5; ++i) ws.CommitTrans();
    seconde->Close();
}

TEST_F(Transactions, ATableCreatedInARolledBackTransactionIsGone) {
    auto& ws = DefaultWorkspace();
    ws.BeginTrans();
    TableDef t("Temporaire");
    t.CreateField("A", dbLong);
    base_->GetTableDefs().Append(t);
    EXPECT_TRUE(base_->GetTableDefs().Contient("Temporaire"));
    ws.Rollback();
    EXPECT_FALSE(base_->GetTableDefs().Contient("Temporaire"));
}

TEST_F(Transactions, GroupedStoresReachTheDiskOnIdleAndClose) {
    base_->Close();
    // The connection string is given at opening, so the fixture's database has to be closed first.
    base_ = DefaultWorkspace().OpenDatabase(chemin_, false, false, ConnexionTravail);
    Ajoute("A", "un");
    Ajoute("B", "deux");
    Idle(dbFreeLocks);
    EXPECT_EQ(CompteSurDisque(chemin_), 2);
    // No Idle follows this store: Close has to write it.
    Ajoute("C", "trois");
    base_->Close();
    EXPECT_EQ(CompteSurDisque(chemin_), 3);
    base_ = DefaultWorkspace().OpenDatabase(chemin_);
    Ajoute("D", "quatre");
    DefaultWorkspace().BeginTrans();  // what was grouped before is committed first
    Ajoute("E", "cinq");
    DefaultWorkspace().Rollback();
    // A, B and C from before plus D; only E belonged to the transaction rolled back.
    EXPECT_EQ(CompteSurDisque(chemin_), 4);
}

// Reads of a read-only database share a read lock, which Idle frees for the other writers.
TEST_F(Transactions, IdleFreesTheReadLocksOfAReadOnlyDatabase) {
    Ajoute("A", "un");
    base_->Close();
    // The second argument asks for exclusive use, the third for read-only.
    base_ = DefaultWorkspace().OpenDatabase(chemin_, false, true);
    auto rs = base_->OpenRecordset("Client");
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", {Valeur("A")});
    ASSERT_FALSE(rs->NoMatch());
    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(chemin_.c_str(), &autre), SQLITE_OK);
    // In SQLite's rollback journal mode a writer may prepare its changes beside readers, and needs
    // them gone only to commit. So the INSERT passes while the read lock left by Seek is held, and
    // COMMIT alone fails.
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE; INSERT INTO Client (Code) VALUES ('B')", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_BUSY);
    Idle(dbFreeLocks);
    // A COMMIT that got SQLITE_BUSY leaves its transaction open, so the same one can be tried
    // again.
    EXPECT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(autre);
    // Finds the record the other connection has just added and takes the read lock again, which
    // the second half needs.
    rs->Seek("=", {Valeur("b")});
    EXPECT_FALSE(rs->NoMatch());
    // Closing the recordset frees the lock too.
    ASSERT_EQ(sqlite3_open(chemin_.c_str(), &autre), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE; INSERT INTO Client (Code) VALUES ('C')", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_BUSY);
    rs->Close();
    EXPECT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(autre);
}

// A work database is read under one read lock between its write groups: a store after reads
// still opens its group, and Idle or the recordset's Close frees the lock for another writer.
TEST_F(Transactions, AWorkDatabaseReadsBetweenItsGroupsUnderOneLock) {
    Ajoute("A", "un");
    base_->Close();
    base_ = DefaultWorkspace().OpenDatabase(chemin_, false, false, ConnexionTravail);
    auto rs = base_->OpenRecordset("Client", dbOpenTable);
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", {Valeur("A")});
    ASSERT_FALSE(rs->NoMatch());
    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(chemin_.c_str(), &autre), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE; INSERT INTO Client (Code) VALUES ('B')", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_BUSY);
    Idle(dbFreeLocks);
    EXPECT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(autre);
    rs->Seek("=", {Valeur("B")});
    EXPECT_FALSE(rs->NoMatch());
    rs->AddNew();
    rs->Set("Code", Valeur("C"));
    rs->Update();
    rs->Edit();
    rs->Set("Nom", Valeur("deux"));
    rs->Update();
    rs->Close();
    EXPECT_EQ(CompteSurDisque(chemin_), 3);
}

TEST_F(Transactions, AnExclusiveOpenKeepsOthersOut) {
    base_->Close();
    base_ = DefaultWorkspace().OpenDatabase(chemin_, true);
    Ajoute("A", "un");
    EXPECT_TRUE(EstConflitVerrou(Numero([&] { DefaultWorkspace().OpenDatabase(chemin_); })));
    base_->Close();
    auto b = DefaultWorkspace().OpenDatabase(chemin_);
    EXPECT_EQ(b->OpenRecordset("Client")->RecordCount(), 1);
    b->Close();
}

// Two processes: the child holds a write transaction; the parent's Update gets the lock error
// after the engine's own wait, then succeeds once the child has committed. No record is lost.
// The fork happens while this process has no connection open to the file: SQLite's own record
// of the locks a process holds would otherwise be copied into the child.
TEST_F(Transactions, ALockHeldByAnotherProcessSurfacesAsTheLockError) {
    base_->Close();
    base_.reset();
    // One pipe each way: versParent carries the child's byte saying the lock is held, versEnfant
    // the parent's go-ahead to commit. Index 0 is the reading end.
    int versParent[2], versEnfant[2];
    ASSERT_EQ(pipe(versParent), 0);
    ASSERT_EQ(pipe(versEnfant), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // The exit code tells the parent what went wrong: 1 an exception, 2 a failed write, 3 a
        // failed read.
        int code = 0;
        try {
            auto b = DefaultWorkspace().OpenDatabase(chemin_);
            DefaultWorkspace().BeginTrans();
            auto rs = b->OpenRecordset("Client");
            rs->AddNew();
            rs->Set("Code", Valeur("ENFANT"));
            rs->Update();
            char c = 'v';
            if (write(versParent[1], &c, 1) != 1) code = 2;
            // Blocks with the transaction open until the parent has met the lock.
            if (read(versEnfant[0], &c, 1) != 1) code = 3;
            DefaultWorkspace().CommitTrans(dbForceOSFlush);
            rs->Close();
            b->Close();
        } catch (...) {
            code = 1;
        }
        // Leaves without running exit handlers or flushing stdio buffers copied from the parent,
        // and without returning into the test runner.
        _exit(code);
    }
    char c = 0;
    // Once this byte arrives the child holds the write lock, so the Update below cannot get in
    // first.
    ASSERT_EQ(read(versParent[0], &c, 1), 1);
    base_ = DefaultWorkspace().OpenDatabase(chemin_);
    auto rs = base_->OpenRecordset("Client");
    rs->AddNew();
    rs->Set("Code", Valeur("PARENT"));
    const auto debut = std::chrono::steady_clock::now();
    try {
        rs->Update();
        ADD_FAILURE() << "Update should meet the other process's lock";
    } catch (const Erreur& e) {
        EXPECT_EQ(e.Numero(), err::VerrouEnregistrement);
        EXPECT_TRUE(EstConflitVerrou(e.Numero()));
        EXPECT_EQ(e.Description().find("ordinateur"), std::string::npos) << e.Description();
    }
    // Shows that the engine waited before giving up; an immediate refusal would end far below one
    // second.
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(1000));
    EXPECT_EQ(rs->EditMode(), 2);  // the pending record is kept for the retry
    ASSERT_EQ(write(versEnfant[1], "c", 1), 1);
    int statut = 0;
    // Waiting for the child to end puts its commit before the retry.
    waitpid(enfant, &statut, 0);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    // Sends the pending record again, with no new AddNew or Set.
    rs->Update();
    base_->Close();
    EXPECT_EQ(CompteSurDisque(chemin_), 2);
    for (int f : {versParent[0], versParent[1], versEnfant[0], versEnfant[1]}) close(f);
}

}  // namespace
}  // namespace convtol::jet::test

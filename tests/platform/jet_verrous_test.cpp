// Another process's lock met by every kind of engine operation, with a waiting rule installed: the
// operation waits inside the engine and resumes exactly where it was (a cursor on its row, a
// commit with every record, an opening); a rule that gives up ends the operation with
// VerrouAbandonne, never with an engine error, naming the database and who holds it. The snapshot
// copy waits the same way and never writes its source.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "jet_outils.h"
#include "platform/jet/instantane.h"
#include "platform/jet/jet.h"
#include "platform/verrou_externe.h"

namespace convtol::jet::test {
namespace {

using convtol::test::VerrouExterne;

constexpr long NbLignes = 1500;  // several windows of a table-type walk, several read steps

long CompteSurDisque(const std::string& fichier) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Client", -1, &s, nullptr);
    const long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

std::string Contenu(const std::string& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Verrous : public ::testing::Test {
protected:
    void SetUp() override {
        chemin_ = dossier_.Fichier("Vantor.mdb");
        auto b = DefaultWorkspace().CreateDatabase(chemin_);
        b->GetTableDefs().Append(TableClient());
        auto rs = b->OpenRecordset("Client");
        for (long i = 1; i <= NbLignes; ++i) {
            rs->AddNew();
            char code[16];
            std::snprintf(code, sizeof code, "C%05ld", i);
            rs->Set("Code", Valeur(std::string(code)));
            rs->Set("Nom", Valeur(Numerote("Nom ", i)));
            rs->Update();
        }
        rs->Close();
        b->Close();
    }
    void TearDown() override {
        DefinitRegleAttente({});
        verrou_.reset();
        while (DefaultWorkspace().NiveauTransactions() > 0) DefaultWorkspace().Rollback();
        if (base_) base_->Close();
    }
    // The rule: counts its calls, notes what it was told, releases the lock at its `liberation`-th
    // call (never when 0) and gives up at its `abandon`-th (never when 0). Like the data layer's,
    // it lets the engine commit the other databases' grouped stores while it waits.
    void InstalleRegle(int liberation, int abandon = 0) {
        DefinitRegleAttente([this, liberation, abandon](const ConflitVerrou& c) {
            vus_.push_back(c);
            Idle(dbFreeLocks);
            const int n = static_cast<int>(vus_.size());
            if (n == abandon) return false;
            if (n == liberation && verrou_) verrou_->Libere();
            return true;
        });
    }
    void Verrouille(const char* sql = "BEGIN EXCLUSIVE") {
        verrou_ = std::make_unique<VerrouExterne>(chemin_, sql);
        ASSERT_TRUE(verrou_->Pris());
    }

    Dossier dossier_;
    std::string chemin_;
    std::shared_ptr<Database> base_;
    std::unique_ptr<VerrouExterne> verrou_;
    std::vector<ConflitVerrou> vus_;
};

// A walk that meets the lock part way reads every record once, in order, for each kind of
// recordset: windows of rows (table-type), rows read by their keys (dynaset, snapshot).
TEST_F(Verrous, AReadCursorResumesAtItsRow) {
    struct Cas {
        const char* nom;
        int type;
    };
    for (const Cas& c : {Cas{"table", dbOpenTable}, Cas{"dynaset", dbOpenDynaset}, Cas{"snapshot", dbOpenSnapshot}}) {
        SCOPED_TRACE(c.nom);
        vus_.clear();
        InstalleRegle(2);
        base_ = DefaultWorkspace().OpenDatabase(chemin_);
        auto rs = base_->OpenRecordset(c.type == dbOpenTable ? "Client" : "SELECT * FROM Client", c.type);
        if (c.type == dbOpenTable) rs->SetIndex("PrimaryKey");
        rs->MoveFirst();
        long lus = 0;
        std::string precedent;
        for (; !rs->Eof(); rs->MoveNext()) {
            const std::string code = rs->Get("Code").Texte();
            EXPECT_LT(precedent, code);
            precedent = code;
            if (++lus == 3) Verrouille();
        }
        EXPECT_EQ(lus, NbLignes);
        EXPECT_GE(vus_.size(), 2u) << "the walk never met the lock";
        rs->Close();
        base_->Close();
        base_.reset();
        verrou_.reset();
    }
}

// A commit that waits for another process's readers commits every record of its transaction.
TEST_F(Verrous, ACommitWaitsAndKeepsEveryRecord) {
    InstalleRegle(2);
    base_ = DefaultWorkspace().OpenDatabase(chemin_);
    DefaultWorkspace().BeginTrans();
    auto rs = base_->OpenRecordset("Client");
    for (int i = 0; i < 10; ++i) {
        rs->AddNew();
        rs->Set("Code", Valeur(Numerote("N", i)));
        rs->Update();
    }
    Verrouille("BEGIN; SELECT count(*) FROM Client;");
    DefaultWorkspace().CommitTrans(dbForceOSFlush);
    EXPECT_EQ(vus_.size(), 2u);
    EXPECT_TRUE(vus_[0].nouveau);
    EXPECT_FALSE(vus_[1].nouveau);
    EXPECT_EQ(DefaultWorkspace().NiveauTransactions(), 0);
    EXPECT_EQ(CompteSurDisque(chemin_), NbLignes + 10);
}

// Opening waits too, read-only or not, and the database then reads normally.
TEST_F(Verrous, AnOpeningWaits) {
    for (bool lectureSeule : {true, false}) {
        SCOPED_TRACE(lectureSeule);
        vus_.clear();
        InstalleRegle(1);
        Verrouille();
        base_ = DefaultWorkspace().OpenDatabase(chemin_, false, lectureSeule);
        EXPECT_EQ(vus_.size(), 1u);
        EXPECT_EQ(base_->OpenRecordset("Client")->RecordCount(), NbLignes);
        base_->Close();
        base_.reset();
        verrou_.reset();
    }
}

// Giving up raises VerrouAbandonne (no engine error), naming the database and the process that
// holds the lock; the database is usable again once the lock is gone.
TEST_F(Verrous, GivingUpIsNoEngineError) {
    base_ = DefaultWorkspace().OpenDatabase(chemin_);
    InstalleRegle(0, 2);
    auto rs = base_->OpenRecordset("Client");
    rs->AddNew();
    rs->Set("Code", Valeur("NOUVEAU"));
    Verrouille();
    bool abandonne = false;
    try {
        rs->Update();
    } catch (const VerrouAbandonne& v) {
        abandonne = true;
        EXPECT_EQ(v.conflit.base, chemin_);
        EXPECT_NE(v.conflit.description.find("La base de données " + chemin_ + " est verrouillée"), std::string::npos)
            << v.conflit.description;
        EXPECT_NE(v.conflit.description.find("processus " + std::to_string(verrou_->Pid())), std::string::npos)
            << v.conflit.description;
        EXPECT_NE(v.conflit.description.find("ordinateur '"), std::string::npos) << v.conflit.description;
    } catch (const Erreur& e) {
        ADD_FAILURE() << "engine error " << e.Numero();
    }
    EXPECT_TRUE(abandonne);
    EXPECT_EQ(vus_.size(), 2u);
    verrou_.reset();
    rs->Update();  // the pending record was kept
    rs->Close();
    base_->Close();
    EXPECT_EQ(CompteSurDisque(chemin_), NbLignes + 1);
}

// Without a rule the engine's own wait ends in the lock error, as it always did.
TEST_F(Verrous, WithoutARuleTheConflictIsRaised) {
    base_ = DefaultWorkspace().OpenDatabase(chemin_);
    auto rs = base_->OpenRecordset("Client");
    rs->AddNew();
    rs->Set("Code", Valeur("NOUVEAU"));
    Verrouille();
    EXPECT_EQ(Numero([&] { rs->Update(); }), err::VerrouEnregistrement);
}

// The snapshot holds the committed state only, waits for an exclusive lock, and leaves the
// source as it was.
TEST_F(Verrous, TheSnapshotWaitsAndNeverWritesItsSource) {
    InstalleRegle(2);
    // A writer that has not committed yet: the copy is of the state before it.
    Verrouille("BEGIN IMMEDIATE; INSERT INTO Client (Code) VALUES ('ECRIT');");
    CopieInstantanee(chemin_, dossier_.Fichier("avant.mdb"));
    EXPECT_EQ(CompteSurDisque(dossier_.Fichier("avant.mdb")), NbLignes);
    EXPECT_TRUE(vus_.empty());
    verrou_.reset();  // it commits

    const std::string avant = Contenu(chemin_);
    const std::string copie = dossier_.Fichier("copie.mdb");
    Verrouille();
    const BilanInstantane bilan = CopieInstantanee(chemin_, copie);
    EXPECT_EQ(vus_.size(), 2u);
    EXPECT_GT(bilan.octets, 0);
    EXPECT_GT(bilan.secondes, 1.0);  // the engine's own wait, then the rule's
    EXPECT_EQ(CompteSurDisque(copie), NbLignes + 1);
    auto b = DefaultWorkspace().OpenDatabase(copie, false, true);
    EXPECT_EQ(b->OpenRecordset("Client")->RecordCount(), NbLignes + 1);
    b->Close();
    EXPECT_EQ(Contenu(chemin_), avant);
    EXPECT_FALSE(std::filesystem::exists(chemin_ + "-journal"));
}

TEST_F(Verrous, AGivenUpSnapshotLeavesNoCopy) {
    const std::string copie = dossier_.Fichier("copie.mdb");
    InstalleRegle(0, 1);
    Verrouille();
    EXPECT_THROW(CopieInstantanee(chemin_, copie), VerrouAbandonne);
    EXPECT_FALSE(std::filesystem::exists(copie));
    verrou_.reset();
    EXPECT_EQ(Numero([&] { CopieInstantanee(chemin_, chemin_); }), err::BaseExisteDeja);
}

}  // namespace
}  // namespace convtol::jet::test

// Transactions, deletions and their lock retries on real database files. The conflicts come from
// a second process holding a lock on the file; the layer's clock is injected, so "two minutes"
// pass in a few engine waits.
#include "data/transactions.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "contexte/appli.h"
#include "base_essai.h"
#include "data/acces.h"
#include "operateur_repondeur.h"
#include "ui/message.h"

namespace convtol::data {
namespace {

// The other process is this test program started again: the engine's SQLite keeps its lock
// state per process, so a forked copy of this process would share it and take no real lock.
// Started with these variables set, the program only holds the lock and exits.
constexpr const char* VarFichier = "CONVTOL_VERROU_FICHIER";
constexpr const char* VarSql = "CONVTOL_VERROU_SQL";
constexpr const char* VarPret = "CONVTOL_VERROU_PRET";
constexpr const char* VarFin = "CONVTOL_VERROU_FIN";

[[maybe_unused]] const bool porteurDeVerrou = [] {
    const char* fichier = std::getenv(VarFichier);
    if (!fichier) return false;
    const int pret = std::atoi(std::getenv(VarPret));
    const int fin = std::atoi(std::getenv(VarFin));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fichier, &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, std::getenv(VarSql), nullptr, nullptr, nullptr);
    char c = rc == SQLITE_OK ? 'o' : 'e';
    (void)!::write(pret, &c, 1);
    (void)!::read(fin, &c, 1);  // until the test releases it, or ends
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
}();

// Another process holding a lock on the database file until Libere.
class VerrouExterne {
public:
    // sql: what the other process runs and keeps open ("BEGIN EXCLUSIVE" blocks every write,
    // "BEGIN; SELECT …" holds a read lock that blocks commits).
    VerrouExterne(const std::string& fichier, const char* sql) {
        int pret[2], fin[2];
        if (::pipe(pret) != 0 || ::pipe(fin) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pret[0]);
            ::close(fin[1]);
            ::setenv(VarFichier, fichier.c_str(), 1);
            ::setenv(VarSql, sql, 1);
            ::setenv(VarPret, std::to_string(pret[1]).c_str(), 1);
            ::setenv(VarFin, std::to_string(fin[0]).c_str(), 1);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            char nom[] = "porteur_de_verrou";
            char* argv[] = {nom, nullptr};
            ::execv("/proc/self/exe", argv);
            ::_exit(127);
        }
        ::close(pret[1]);
        ::close(fin[0]);
        versEnfant_ = fin[1];
        char c = 0;
        pris_ = ::read(pret[0], &c, 1) == 1 && c == 'o';
        ::close(pret[0]);
    }
    ~VerrouExterne() { Libere(); }
    bool Pris() const { return pris_; }
    void Libere() {
        if (pid_ <= 0) return;
        char c = 'x';
        (void)!::write(versEnfant_, &c, 1);
        ::close(versEnfant_);
        int etat = 0;
        ::waitpid(pid_, &etat, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int versEnfant_ = -1;
    bool pris_ = false;
};

class Transactions : public test::BaseEssai {
protected:
    void SetUp() override {
        BaseEssai::SetUp();
        CreeTable("Client", {{"Code", jet::dbLong}, {"Nom", jet::dbText, 30}});
        for (int i = 1; i <= 3; ++i) Ajoute("Client", {{"Code", i}, {"Nom", "Client " + std::to_string(i)}});
        jet::Idle(jet::dbFreeLocks);  // the engine's pending group of stores committed
        DefinitHorloge({[this] { return maintenant; },
                        [this](double s) {
                            ++pauses;
                            maintenant += s;
                            if (liberation && maintenant >= *liberation && verrou) verrou->Libere();
                        }});
        DefinitPauseReprise(60);  // each retry is one engine wait: two minutes in two retries
        appli::ArretDemande = false;
        while (NiveauTrans() > 0) BaisseNiveau();
    }
    void TearDown() override {
        verrou.reset();
        DefinitHorloge({});
        RelitPauseReprise();
        appli::ArretDemande = false;
        while (NiveauTrans() > 0) BaisseNiveau();
        BaseEssai::TearDown();
    }
    void Verrouille(const char* sql, std::optional<double> apres = std::nullopt) {
        verrou = std::make_unique<VerrouExterne>(fichier, sql);
        ASSERT_TRUE(verrou->Pris());
        if (apres) liberation = maintenant + *apres;
    }
    // Count of Client records as another connection sees them (what is committed).
    int NombreCommis() {
        sqlite3* db = nullptr;
        sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM Client", -1, &st, nullptr);
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
    std::unique_ptr<jet::Recordset> SurClient(int code) {
        auto rs = OuvreTable(base, "Client");
        rs->SetIndex("PrimaryKey");
        rs->Seek("=", {Valeur(code)});
        EXPECT_FALSE(rs->NoMatch());
        return rs;
    }
    void AjouteClient(int code) {
        auto rs = OuvreTable(base, "Client");
        rs->AddNew();
        rs->Set("Code", Valeur(code));
        EcritEnreg(*rs);
    }

    double maintenant = 36000;
    int pauses = 0;  // turns of the retry pauses: a conflict was met
    std::optional<double> liberation;
    std::unique_ptr<VerrouExterne> verrou;
    test::OperateurRepondeur op;
};

// ---- Without conflicts ---------------------------------------------------------------------

TEST_F(Transactions, NiveauJamaisNegatif) {
    EXPECT_EQ(NiveauTrans(), 0);
    BaisseNiveau();
    EXPECT_EQ(NiveauTrans(), 0);
    MonteNiveau();
    MonteNiveau();
    EXPECT_EQ(NiveauTrans(), 2);
    BaisseNiveau();
    BaisseNiveau();
    BaisseNiveau();
    EXPECT_EQ(NiveauTrans(), 0);
}

TEST_F(Transactions, ValideTransSansConflit) {
    DebutTrans();
    EXPECT_EQ(NiveauTrans(), 1);
    AjouteClient(10);
    EXPECT_FALSE(ValideTrans());
    EXPECT_EQ(NiveauTrans(), 0);
    EXPECT_EQ(NombreCommis(), 4);

    // No transaction open (3034): nothing to do, nothing shown.
    EXPECT_FALSE(ValideTrans());
    EXPECT_EQ(NiveauTrans(), 0);
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(Transactions, SupprimeEnregIssues) {
    auto rs = SurClient(2);
    EXPECT_EQ(SupprimeEnreg(*rs), 0);
    EXPECT_EQ(SupprimeEnreg(*rs), 0);  // deleted already (3167)
    jet::Idle(jet::dbFreeLocks);
    EXPECT_EQ(NombreCommis(), 2);
    EXPECT_TRUE(op.messages.empty());

    auto instantane = OuvreTable(base, "Client", jet::dbOpenSnapshot);
    instantane->MoveFirst();
    EXPECT_EQ(SupprimeEnreg(*instantane, true), 1);  // a snapshot cannot be changed: silent
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(SupprimeEnreg(*instantane), 1);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, std::string(appli::TitreApplication) + " (T_DA)");
    EXPECT_EQ(op.messages[0].texte.rfind("!#Erreur ", 0), 0u) << op.messages[0].texte;
    EXPECT_EQ(ui::Err().numero, 0);
}

// ---- Conflicts with another process --------------------------------------------------------

TEST_F(Transactions, SupprimeEnregAttendLaFinDuVerrou) {
    auto rs = SurClient(1);
    Verrouille("BEGIN EXCLUSIVE", 60);
    EXPECT_EQ(SupprimeEnreg(*rs), 0);
    EXPECT_GT(pauses, 0);
    EXPECT_TRUE(op.messages.empty());  // less than two minutes: no dialog
    EXPECT_FALSE(liberation && verrou && maintenant < *liberation);
    jet::Idle(jet::dbFreeLocks);
    EXPECT_EQ(NombreCommis(), 2);
}

TEST_F(Transactions, SupprimeEnregAttendreApresDeuxMinutes) {
    auto rs = SurClient(1);
    Verrouille("BEGIN EXCLUSIVE");
    double dureeVue = 0;
    op.avantReponse = [&](const test::MessageVu& m) {
        if (m.titre != "Réseau") return;
        dureeVue = DureeConflit();
        verrou->Libere();  // the other workstation finishes while the operator reads
    };
    op.reponses = {1};
    EXPECT_EQ(SupprimeEnreg(*rs), 0);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Réseau");
    EXPECT_GE(dureeVue, 120);
    EXPECT_FALSE(appli::ArretDemande);
    jet::Idle(jet::dbFreeLocks);
    EXPECT_EQ(NombreCommis(), 2);
}

TEST_F(Transactions, SupprimeEnregInterrompu) {
    auto rs = SurClient(1);
    Verrouille("BEGIN EXCLUSIVE");
    op.reponses = {2};
    EXPECT_EQ(SupprimeEnreg(*rs), 0);
    ASSERT_EQ(op.messages.size(), 2u);
    EXPECT_EQ(op.messages[0].titre, "Réseau");
    EXPECT_EQ(op.messages[1].titre, "Interrompre");
    EXPECT_TRUE(appli::ArretDemande);
    verrou->Libere();
    jet::Idle(jet::dbFreeLocks);
    EXPECT_EQ(NombreCommis(), 3);  // nothing deleted
}

TEST_F(Transactions, ValideTransAttendLaFinDuVerrou) {
    DebutTrans();
    AjouteClient(10);
    Verrouille("BEGIN; SELECT count(*) FROM Client;", 60);
    EXPECT_FALSE(ValideTrans());
    EXPECT_GT(pauses, 0);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(NiveauTrans(), 0);
    EXPECT_EQ(jet::DefaultWorkspace().NiveauTransactions(), 0);
    EXPECT_EQ(NombreCommis(), 4);
}

TEST_F(Transactions, ValideTransInterrompuAnnuleLaTransaction) {
    DebutTrans();
    AjouteClient(10);
    Verrouille("BEGIN; SELECT count(*) FROM Client;");
    op.reponses = {2};
    EXPECT_FALSE(ValideTrans());
    ASSERT_EQ(op.messages.size(), 2u);
    EXPECT_EQ(op.messages[1].titre, "Interrompre");
    EXPECT_TRUE(appli::ArretDemande);
    EXPECT_EQ(NiveauTrans(), 0);
    EXPECT_EQ(jet::DefaultWorkspace().NiveauTransactions(), 0);  // not left open
    verrou->Libere();
    EXPECT_EQ(NombreCommis(), 3);
    // Later writes stand on their own.
    AjouteClient(11);
    jet::Idle(jet::dbFreeLocks);
    EXPECT_EQ(NombreCommis(), 4);
}

}  // namespace
}  // namespace convtol::data

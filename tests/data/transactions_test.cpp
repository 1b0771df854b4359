// Transactions, deletions and their lock retries on real database files. The conflicts come from
// a second process holding a lock on the file (platform/verrou_externe.h); the layer's clock is
// injected, so "two minutes" pass in a few engine waits.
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
#include "platform/verrou_externe.h"
#include "platform/vfs_panne.h"
#include "ui/message.h"

namespace convtol::data {
namespace {

using test::VerrouExterne;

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
    EXPECT_TRUE(ValideTrans());
    EXPECT_EQ(NiveauTrans(), 0);
    EXPECT_EQ(NombreCommis(), 4);

    // No transaction open (3034): nothing to do, nothing shown.
    EXPECT_TRUE(ValideTrans());  // nothing to commit is no failure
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
    EXPECT_TRUE(ValideTrans());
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

// ---- Every engine operation, under the run's guard -------------------------------------------

namespace convtol::data {
namespace {

std::string NomPoste() {
    char poste[256] = {};
    ::gethostname(poste, sizeof poste - 1);
    return poste;
}

// A store that meets the lock waits inside the engine, without a dialog for two minutes, and is
// in the file once the lock is gone: nothing reaches the caller.
TEST_F(Transactions, SousLaGardeUneEcritureAttendSansErreur) {
    AttenteVerrous garde;
    Verrouille("BEGIN EXCLUSIVE", 60);
    EXPECT_NO_THROW(AjouteClient(10));
    EXPECT_GT(pauses, 0);
    EXPECT_TRUE(op.messages.empty());
    jet::Idle(jet::dbFreeLocks);
    EXPECT_EQ(NombreCommis(), 4);
}

// "Interrompre": the operation raises VerrouAbandonne, the run is asked to stop, and every later
// conflict gives up at once, without a second dialog. The final text names the database and the
// workstation the engine found holding the lock.
TEST_F(Transactions, SousLaGardeInterrompreArreteSansErreurMoteur) {
    AttenteVerrous garde;
    auto rs = OuvreTable(base, "Client");
    rs->AddNew();
    rs->Set("Code", Valeur(10));
    Verrouille("BEGIN EXCLUSIVE");
    op.reponses = {2};
    EXPECT_THROW(EcritEnreg(*rs), jet::VerrouAbandonne);
    ASSERT_EQ(op.messages.size(), 2u);
    EXPECT_EQ(op.messages[0].titre, "Réseau");
    EXPECT_NE(op.messages[0].texte.find("par le poste " + NomPoste() + "."), std::string::npos) << op.messages[0].texte;
    EXPECT_EQ(op.messages[1].titre, "Interrompre");
    EXPECT_TRUE(appli::ArretDemande);
    EXPECT_EQ(TexteVerrouAbandonne(), "La base de données " + fichier + " est restée verrouillée par le poste " +
                                          NomPoste() + ".");

    EXPECT_THROW(EcritEnreg(*rs), jet::VerrouAbandonne);
    EXPECT_EQ(op.messages.size(), 2u);
    rs.reset();
    verrou->Libere();

    // A commit that meets a lock afterwards gives up at once too; its transaction is undone.
    DebutTrans();
    AjouteClient(11);
    Verrouille("BEGIN; SELECT count(*) FROM Client;");
    EXPECT_THROW(ValideTrans(), jet::VerrouAbandonne);
    EXPECT_EQ(op.messages.size(), 2u);
    EXPECT_EQ(NiveauTrans(), 0);
    EXPECT_EQ(jet::DefaultWorkspace().NiveauTransactions(), 0);
    verrou->Libere();
    EXPECT_EQ(NombreCommis(), 3);
}

// The guard ends with its run: the next one starts with nothing given up, and outside a guard the
// layer's own retries answer as before.
TEST_F(Transactions, LaGardeSeTermineAvecSonRun) {
    {
        AttenteVerrous garde;
        Verrouille("BEGIN EXCLUSIVE");
        op.reponses = {2};
        EXPECT_THROW(AjouteClient(10), jet::VerrouAbandonne);
        verrou->Libere();
    }
    EXPECT_FALSE(TexteVerrouAbandonne().empty());  // still there for the final message
    AttenteVerrous suivante;
    EXPECT_TRUE(TexteVerrouAbandonne().empty());
}

// A commit that fails for another reason than a lock answers false: its writes are gone.
TEST_F(Transactions, ValideTransEchoueeRepondFaux) {
    base->Close();
    auto& vfs = test::VfsPanne::Installe();
    base = jet::DefaultWorkspace().OpenDatabase(fichier);
    DebutTrans();
    AjouteClient(10);
    vfs.Arme(1, test::VfsPanne::Sorte::Ecriture, SQLITE_FULL);
    EXPECT_FALSE(ValideTrans());
    vfs.Desarme();
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, std::string(appli::TitreApplication) + " (T_CA)");
    EXPECT_EQ(NiveauTrans(), 0);
    EXPECT_EQ(jet::DefaultWorkspace().NiveauTransactions(), 0);
    EXPECT_EQ(NombreCommis(), 3);
}

}  // namespace
}  // namespace convtol::data

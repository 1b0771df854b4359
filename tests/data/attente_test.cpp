// The waiting on lock conflicts with an injected clock: retries without dialog for 120 seconds,
// the "Réseau" dialog and its two answers, the workstation named in the message, midnight, the
// pause and its setting.
#include "data/transactions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "contexte/appli.h"
#include "operateur_repondeur.h"
#include "platform/profil.h"

namespace convtol::data {
namespace {

namespace fs = std::filesystem;

// The dialog's full text is this start, a middle part that names the workstation or not, and
// FinReseau. The tests compare the whole string, so a change of wording must be made here too.
const std::string DebutReseau =
    "!#Temps de réponse anormalement élevé : le logiciel attend@la fin des traitements effectués ";
const std::string FinReseau =
    "@@Pour poursuivre normalement le traitement en cours vous"
    "@pouvez choisir d'attendre que ces traitements se terminent."
    "@@Si vous choisissez d'interrompre le traitement en cours,"
    "@vous perdrez les données non enregistrées.";

// Time is simulated: it advances only when the code under test waits, so minutes of lock conflict
// pass at once and the durations can be checked to a fraction of a second.
class Attente : public ::testing::Test {
protected:
    void SetUp() override {
        // The first function gives the time in seconds since midnight, the second stands for the
        // wait. It records the duration, advances the clock and wraps at 86400, as a time of day
        // does.
        DefinitHorloge({[this] { return maintenant; },
                        [this](double s) {
                            attentes.push_back(s);
                            maintenant += s;
                            if (maintenant >= 86400) maintenant -= 86400;
                        }});
        DefinitPauseReprise(0.2);
        // The stop request and the transaction level are shared by the whole program, so what an
        // earlier test left is cleared first.
        appli::ArretDemande = false;
        while (NiveauTrans() > 0) BaisseNiveau();
    }
    // The clock functions capture this, so they must be replaced before the fixture is destroyed;
    // a later call would otherwise use a dead object.
    void TearDown() override {
        DefinitHorloge({});
        RelitPauseReprise();
        appli::ArretDemande = false;
    }
    // Calls AttenteReseau until it shows a message or gives up; the number of calls made.
    int JusquAuDialogue(double& t0, const std::optional<std::string>& description = std::nullopt,
                        int limite = 10000) {
        // Counts from the messages already present, so that it can be called again in the same
        // test for the next dialog.
        const auto avant = op.messages.size();
        for (int i = 1; i <= limite; ++i) {
            bool r = AttenteReseau(t0, description);
            // Ends on a refusal as well as on a new message. The limit only guards against an
            // endless loop: at 0.2 s a call, 10000 calls cover 2000 simulated seconds, far beyond
            // the 120 needed.
            if (!r || op.messages.size() > avant) return i;
        }
        return limite;
    }
    double maintenant = 1000;
    std::vector<double> attentes;
    test::OperateurRepondeur op;
};

TEST_F(Attente, MoinsDeDeuxMinutesSansDialogue) {
    double t0 = maintenant;
    // Gathers the result of every call, so one false among some six hundred retries is enough to
    // fail. The 200-second bound ends the loop if the dialog never comes.
    bool toujoursVrai = true;
    while (op.messages.empty() && maintenant - 1000 < 200) toujoursVrai = AttenteReseau(t0) && toujoursVrai;
    EXPECT_TRUE(toujoursVrai);  // retried, then "Attendre" chosen
    // Each call waits 0.2 s: the dialog comes with the first call that ends 120 s after t0.
    EXPECT_GE(maintenant - 1000, 120 - 1e-6);
    EXPECT_LE(maintenant - 1000, 120.2 + 1e-6);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].texte, DebutReseau + "par un ou plusieurs autres postes." + FinReseau);
    EXPECT_EQ(op.messages[0].titre, "Réseau");
    EXPECT_EQ(op.messages[0].boutons, "+&Attendre;-&Interrompre");
}

// AttenteReseau changes t0 through its reference, and the caller must pass the same variable
// again. The 120 seconds then restart from the answer and not from the start of the conflict.
TEST_F(Attente, ApresAttendreLeDialogueSuivantVientDeuxMinutesPlusTard) {
    double t0 = maintenant;
    JusquAuDialogue(t0);
    ASSERT_EQ(op.messages.size(), 1u);
    const double premier = maintenant;
    EXPECT_DOUBLE_EQ(t0, premier);  // t0 moved to the answer's time
    EXPECT_GE(op.evenements, 1);    // the window repainted
    EXPECT_GE(op.sabliers, 1);      // and the busy pointer shown
    JusquAuDialogue(t0);
    ASSERT_EQ(op.messages.size(), 2u);
    EXPECT_GE(maintenant - premier, 120);
    EXPECT_LT(maintenant - premier, 120.3);
    EXPECT_FALSE(appli::ArretDemande);
}

TEST_F(Attente, PosteNommeDansLeMessage) {
    struct Cas {
        std::optional<std::string> description;
        const char* partie;
    };
    // The name is the quoted text after "ordinateur", trimmed: ' POSTE7 ' gives POSTE7, and a
    // missing closing quote takes the rest. A blank or absent name gives "un autre poste", and
    // only a missing description gives the plural wording.
    const Cas cas[] = {
        {std::nullopt, "par un ou plusieurs autres postes."},
        {"Impossible de mettre à jour ; verrouillé par l'utilisateur 'Admin' sur l'ordinateur ' POSTE7 '.",
         "par le poste POSTE7."},
        {"Verrouillé sur l'ordinateur 'COMPTA'", "par le poste COMPTA."},
        {"ordinateur 'SANS FIN", "par le poste SANS FIN."},
        {"Verrouillé sur l'ordinateur '   '.", "par un autre poste."},
        {"Table verrouillée", "par un autre poste."},
        {"", "par un autre poste."},
    };
    for (const auto& c : cas) {
        op.messages.clear();
        // Starting 200 seconds in the past puts the first call over the limit, so a single call
        // shows the dialog.
        double t0 = maintenant - 200;
        ASSERT_TRUE(AttenteReseau(t0, c.description));
        ASSERT_EQ(op.messages.size(), 1u);
        EXPECT_EQ(op.messages[0].texte, DebutReseau + c.partie + FinReseau);
    }
}

TEST_F(Attente, InterrompreDemandeLArret) {
    // The folder is a global setting that appears in the message, so it is saved here and put back
    // at the end.
    const std::string ancien = appli::Dossiers().CheminAppli;
    appli::DefinitCheminAppli("C:\\QEZTol\\Conv");
    for (int reponse : {2, 0}) {  // "Interrompre", or no box shown
        appli::ArretDemande = false;
        op.messages.clear();
        op.reponses = {reponse};
        double t0 = maintenant - 130;
        EXPECT_FALSE(AttenteReseau(t0, "x"));
        // The network dialog comes first, then the notice that the processing will stop.
        ASSERT_EQ(op.messages.size(), 2u);
        // The folder was set without a final backslash, yet the message shows it with one.
        EXPECT_EQ(op.messages[1].texte,
                  "!#Le traitement va être interrompu.@@Si le problème persiste, veuillez faire sortir tous les"
                  "@utilisateurs et détruisez le fichier TacheRes.Dat@du répertoire C:\\QEZTol\\Conv\\");
        EXPECT_EQ(op.messages[1].titre, "Interrompre");
        EXPECT_EQ(op.messages[1].boutons, "-+&Ok");
        EXPECT_TRUE(appli::ArretDemande);
        // Giving up ends the conflict, so the duration returns to 0 and does not carry into the
        // next operation.
        EXPECT_EQ(DureeConflit(), 0);
    }
    appli::DefinitCheminAppli(ancien);
}

TEST_F(Attente, DureeDuConflitNonRemiseAZeroParAttendre) {
    EXPECT_EQ(DureeConflit(), 0);
    std::vector<double> vues;
    // The duration is read while the dialog is on screen, because after "Interrompre" it is
    // already back to 0.
    op.avantReponse = [&](const test::MessageVu& m) {
        if (m.titre == "Réseau") vues.push_back(DureeConflit());
    };
    // Answer 1 is "Attendre" and 2 is "Interrompre": two waits, then the stop.
    op.reponses = {1, 1, 2};
    double t0 = maintenant;
    for (int i = 0; i < 3; ++i) JusquAuDialogue(t0);
    ASSERT_EQ(vues.size(), 3u);
    // t0 moves forward at each "Attendre", but the duration keeps adding up: about 120, 240 and
    // 360 seconds. The tolerance grows because each dialog may come up to one pause late.
    EXPECT_NEAR(vues[0], 120, 0.3);
    EXPECT_NEAR(vues[1], 240, 0.6);
    EXPECT_NEAR(vues[2], 360, 0.9);
    // A new operation's conflict counts from its own start.
    op.reponses = {1};
    vues.clear();
    double t1 = maintenant - 125;
    AttenteReseau(t1);
    ASSERT_EQ(vues.size(), 1u);
    // 125 seconds already elapsed plus the 0.2 pause of this call.
    EXPECT_NEAR(vues[0], 125.2, 1e-6);
}

TEST_F(Attente, ConflitAPartDeMinuit) {
    // Ten seconds before midnight: 86390 + 120 is 86510, which reads 110 on the new day. A plain
    // subtraction would give a negative duration and delay the dialog.
    maintenant = 86390;
    double t0 = maintenant;
    JusquAuDialogue(t0);
    ASSERT_EQ(op.messages.size(), 1u);  // neither at once nor never
    EXPECT_GE(maintenant, 110 - 1e-6);
    EXPECT_LE(maintenant, 110.2 + 1e-6);
}

// The pause is cut into waits of at most 0.05 s that add up to the setting, so 0.2 s takes at
// least four. A pause of 0 makes no wait at all.
TEST_F(Attente, PauseParTours) {
    double t0 = maintenant;
    AttenteReseau(t0);
    double total = 0;
    for (double s : attentes) {
        EXPECT_LE(s, 0.05 + 1e-9);
        total += s;
    }
    EXPECT_NEAR(total, 0.2, 1e-9);
    attentes.clear();
    DefinitPauseReprise(0);
    AttenteReseau(t0);
    EXPECT_TRUE(attentes.empty());
}

TEST(PauseReprise, ReglageDuFichierEtDuCode) {
    // The process number in the folder name keeps parallel runs from sharing the same settings
    // file.
    const fs::path dossier = fs::temp_directory_path() / ("convtol_pause_" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const std::string ancien = appli::Dossiers().CheminAppli;
    appli::DefinitCheminAppli(dossier.string());
    const std::string ini = (dossier / "ConvTol.Ini").string();
    struct Cas {
        std::optional<std::string> texte;
        double attendu;
    };
    // Comma and point are both accepted, and surrounding blanks are ignored. 0 is a valid setting;
    // text, an empty value or a negative number falls back to 0.2, and 1000 is limited to 60.
    const Cas cas[] = {
        {std::nullopt, 0.2}, {"0.5", 0.5}, {"0,5", 0.5}, {" 1 ", 1}, {"0", 0},
        {"abc", 0.2},        {"", 0.2},    {"-3", 0.2},  {"1000", 60},
    };
    for (const auto& c : cas) {
        // Deleting the file each time keeps the previous case's value out and also produces the
        // case with no file.
        fs::remove(ini);
        if (c.texte) {
            ASSERT_TRUE(profil::EcritCle(ini, "Reglages", "PauseReprise", *c.texte));
        }
        // The setting is kept in memory, so a change in the file counts only after this call.
        RelitPauseReprise();
        EXPECT_DOUBLE_EQ(PauseReprise(), c.attendu) << c.texte.value_or("(absent)");
    }
    DefinitPauseReprise(1.5);
    EXPECT_DOUBLE_EQ(PauseReprise(), 1.5);
    // A negative value set from code becomes 0, whereas the same in the file gives the default of
    // 0.2.
    DefinitPauseReprise(-1);
    EXPECT_DOUBLE_EQ(PauseReprise(), 0);
    RelitPauseReprise();
    appli::DefinitCheminAppli(ancien);
    fs::remove_all(dossier);
}

}  // namespace
}  // namespace convtol::data

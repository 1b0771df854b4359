// The DOS stage against scripted stand-ins for the external converter: its three arguments, byte
// for byte and through no shell; the progress it reports; its own failure; a stall on an injected
// clock; a converter that waits at state 0, one that dies without a word, one that cannot start;
// a stop request; and no converter left running afterwards.
#include "run/etape_dos.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "run/montage.h"
#include "ui/operateur_script.h"

namespace convtol {
namespace {

class EtapeDos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        prog = test::CreeProgramme(racine / "appli");
        fichiers::CreeDossier(appli::Dossiers().RepTravailTolWin);
        fichiers::CreeDossier(racine / "Dos");
        Destination(run::etape::Vantorel, "Nouv");
        appli::ArretDemande = false;
    }
    void TearDown() override { appli::ArretDemande = false; }

    void Destination(int arrivee, const std::string& s2, const std::string& dos = "") {
        test::RemplitFormulaire(0, arrivee - 1, dos.empty() ? racine / "Dos" : dos, racine / "Gorvelle", s2);
        run::Etat().EtapeDepart = run::etape::Dos;
        run::Etat().EtapeArrivee = arrivee;
    }
    // The stage with a clock that moves `pas` seconds at each reading of it; `tour` runs between
    // two readings of the status file (it may ask for a stop).
    bool Lance(double pas = 0, std::function<void()> tour = {}) {
        run::OptionsEtapeDos o;
        o.horloge = [this, pas] { return temps += pas; };
        o.attente = [this, tour] {
            ++tours;
            if (!op.fenetreActive) fenetreDesactivee = true;
            if (tour) tour();
            else std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
        return run::EtapeDos(o);
    }
    // The pid the script wrote into the work folder; true when that process no longer exists.
    bool ConvertisseurDisparu() const {
        std::ifstream in(racine / "pid");
        pid_t pid = 0;
        in >> pid;
        return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH;
    }
    std::string Lit(const std::string& f) const {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test::DossierTemp racine;
    test::Programme prog;
    test::OperateurScript op;
    double temps = 0;
    int tours = 0;
    bool fenetreDesactivee = false;
};

TEST_F(EtapeDos, TheThreeArgumentsForEachDestination) {
    struct Cas {
        int arrivee;
        const char* s2;
        const char* troisieme;
    } cas[] = {{run::etape::Windows, "05", "SOC:::05"}, {run::etape::Vantorel, "Nouv", "soc:::01"},
               {run::etape::Kso, "Nouv", "soc:::01"}};
    test::EcritConvertisseur(prog.dossier, "printf '%s\\n' \"$@\" > '" + racine / "args" + "'; etat '-1,\"Fin\",1,1'");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.troisieme);
        Destination(c.arrivee, c.s2);
        // The field as the checks leave it (no final separator); the work folder keeps its own.
        ASSERT_TRUE(Lance());
        EXPECT_EQ(Lit(racine / "args"),
                  "DOS:::" + racine / "Dos" + "\nWin:::" + appli::Dossiers().RepTravailTolWin + "\n" + c.troisieme + "\n");
        EXPECT_TRUE(op.messages.empty());
    }
    EXPECT_EQ(appli::Dossiers().RepTravailTolWin.back(), '/');
}

TEST_F(EtapeDos, FolderNamesReachTheConverterByteForByteAndRunNothing) {
    // A shell would make "piege" in the converter's folder of work, which is this program's.
    const std::string dos = racine / "a b \"c\" 'd' $(touch piege) `touch piege` ; touch piege";
    fichiers::CreeDossier(dos);
    Destination(run::etape::Kso, "Nouv", dos);
    test::EcritConvertisseur(prog.dossier, "printf '%s\\n' \"$1\" > '" + racine / "args" + "'; etat '-1,\"Fin\",1,1'");
    ASSERT_TRUE(Lance());
    EXPECT_EQ(Lit(racine / "args"), "DOS:::" + dos + "\n");
    EXPECT_FALSE(fichiers::Existe("piege"));
}

TEST_F(EtapeDos, ProgressShowsTheFileAndTheShareDone) {
    test::EcritConvertisseur(prog.dossier, "echo $$ > '" + racine / "pid" + "'; etat '1,\"CLIENT.DBF\",200,50'; exec sleep 30");
    ui::EtatProgression vu;
    EXPECT_FALSE(Lance(0, [&] {
        if (op.progressionOuverte && op.progression.pourcent == 25) {
            vu = op.progression;
            appli::ArretDemande = true;  // seen: the stop request ends the converter
        }
    }));
    EXPECT_EQ(vu.legende, "Conversion Tolbrane Dos");
    EXPECT_TRUE(vu.lignesVisibles);
    EXPECT_EQ(vu.titre, "Conversion en cours ...");
    EXPECT_EQ(vu.fichier, "CLIENT.DBF");
    EXPECT_TRUE(fenetreDesactivee);
    EXPECT_TRUE(op.fenetreActive);
    EXPECT_FALSE(op.progressionOuverte);
    EXPECT_TRUE(op.messages.empty());
    EXPECT_TRUE(ConvertisseurDisparu());
}

TEST_F(EtapeDos, TheShareDoneOnlyGoesUpFromOneFileToTheNext) {
    // Each new file name moved the window back to 0 % before its position came.
    test::EcritConvertisseur(prog.dossier, "etat '0,\"Ouverture\",0,0'; sleep 0.1; etat '1,\"CLIENT.DBF\",200,180'; sleep 0.2; "
                                           "etat '1,\"FOURNIS.DBF\",200,190'; sleep 0.2; etat '-1,\"Conversion terminée\",200,200'");
    ASSERT_TRUE(Lance());
    ASSERT_FALSE(op.pourcentages.empty());
    for (std::size_t i = 1; i < op.pourcentages.size(); ++i)
        EXPECT_LE(op.pourcentages[i - 1], op.pourcentages[i]) << "position " << i;
    EXPECT_EQ(op.pourcentages.back(), 100);
    EXPECT_NE(std::find(op.pourcentages.begin(), op.pourcentages.end(), 95), op.pourcentages.end());
    EXPECT_EQ(op.progression.fichier, "Conversion terminée");
}

TEST_F(EtapeDos, AWorkingConverterWithoutChangeForMoreThanAMinuteHasStalled) {
    test::EcritConvertisseur(prog.dossier, "echo $$ > '" + racine / "pid" + "'; etat '1,\"x\",200,50'; exec sleep 30");
    EXPECT_FALSE(Lance(0.5));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].texte, "!#Une erreur s'est produite pendant la conversion !@@Traitement annulé.");
    EXPECT_EQ(op.messages[0].titre, "Convertisseur QEZTOL");
    EXPECT_GT(temps, 60.0);
    EXPECT_TRUE(op.fenetreActive);
    EXPECT_FALSE(op.progressionOuverte);
    EXPECT_TRUE(ConvertisseurDisparu());
}

TEST_F(EtapeDos, AConverterAtStateZeroIsWaitedFor) {
    test::EcritConvertisseur(prog.dossier, "echo $$ > '" + racine / "pid" + "'; etat '0,\"\",0,0'; exec sleep 30");
    // An hour of the injected clock, then a stop request: nothing was said before it.
    EXPECT_FALSE(Lance(10, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (temps > 3600) appli::ArretDemande = true;
    }));
    EXPECT_TRUE(op.messages.empty());
    EXPECT_TRUE(ConvertisseurDisparu());
}

TEST_F(EtapeDos, EndsOfTheConverterThatAreFailures) {
    struct Cas {
        const char* nom;
        const char* corps;
        const char* texte;
        const char* titre;
    } cas[] = {
        {"état 3 et son message", "etat '3,\"!#Le fichier CLIENT.DBF est endommagé.\",0,0'; exit 3",
         "!#Le fichier CLIENT.DBF est endommagé.", "Conversion Tolbrane Dos"},
        {"arrêt sans état", "exit 7",
         "!#Le convertisseur Tolbrane Dos s'est arrêté sans terminer la conversion@(code de sortie 7).@@Traitement "
         "annulé.",
         "Conversion Tolbrane Dos"},
        {"arrêt en cours de travail", "etat '1,\"TVA.DBF\",10,4'; kill -9 $$",
         "!#Le convertisseur Tolbrane Dos s'est arrêté sans terminer la conversion@(arrêté par le signal 9).@@"
         "Traitement annulé.",
         "Conversion Tolbrane Dos"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        op.messages.clear();
        // A status file of an earlier run must not pass for this converter's success.
        test::EcritTexte(appli::Dossiers().RepTravailTolWin + "Etat.txt", "-1,\"Fin\",1,1\r\n");
        test::EcritConvertisseur(prog.dossier, c.corps);
        EXPECT_FALSE(Lance());
        ASSERT_EQ(op.messages.size(), 1u);
        EXPECT_EQ(op.messages[0].texte, c.texte);
        EXPECT_EQ(op.messages[0].titre, c.titre);
        EXPECT_TRUE(op.fenetreActive);
    }
}

TEST_F(EtapeDos, AConverterThatCannotStartIsReported) {
    EXPECT_FALSE(Lance());
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Convertisseur QEZTOL - (LCDW)");
    EXPECT_NE(op.messages[0].texte.find("convert.ex"), std::string::npos) << op.messages[0].texte;
    EXPECT_TRUE(op.fenetreActive);
}

}  // namespace
}  // namespace convtol

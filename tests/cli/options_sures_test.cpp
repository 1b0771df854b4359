// `convtol convertir` never harms what lies outside the new company: a report refused near the
// origin, the program folder or the new company folder and over a file that is not a report; a
// program folder that is not the converter's; work folders emptied only of the run's files;
// folders that cannot receive files found out at once; a stop during the final copy. Every
// refusal is checked on copies, the origin, the templates and the foreign folder byte for byte.
#include "cli/programme_test.h"
#include "cli/convertir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "run/montage.h"

namespace convtol {
namespace {

// Drives cli::Convertir inside the test process on a throwaway tree holding a Windows company, a
// data folder, a program folder and a foreign folder. SetUp builds the tree, replaces the
// conversion steps with a recorder and then takes checksums in avant. A test alters one argument,
// file or observer, runs Convertit, and checks the exit code, the messages and often the report.
// Refusals end in RienNaChange, which compares the tree with avant, so a test that damages the
// origin itself must refresh avant before the run.
struct Resultat {
    int code;
    std::string sortie, erreurs;
};

// Called in process rather than as a child program, because the recorder and the copy and write
// observers the fixture installs exist only in this process.
Resultat Convertit(const std::vector<std::string>& arguments) {
    std::ostringstream sortie, erreurs;
    const int code = cli::Convertir(arguments, sortie, erreurs);
    return {code, sortie.str(), erreurs.str()};
}

// Reads bytes without translation, so comparisons are exact. A file that can't be opened gives an
// empty text, which makes a later search fail instead of throwing.
std::string Lit(const std::string& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using test::JsonValide;

class OptionsSures : public ::testing::Test {
protected:
    // The order matters: the whole tree must exist before the checksums at the end, or the setup's
    // own files would count as changes made by a run.
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        test::CreeProgramme(racine / "appli");
        origine = test::CreeSocieteWindows(racine / "Tolbr5", "07");
        test::CreeDonnees(racine / "Gorvelle", run::etape::Kso, "1.0.00");
        // A folder that is not the converter's, with subfolders named like its work folders.
        for (const char* d : {"Etranger", "Etranger/TolWin", "Etranger/Vantor"}) fichiers::CreeDossier(racine / d);
        test::EcritTexte(racine / "Etranger/TolWin/compta.mdb", "les comptes d'un autre logiciel");
        test::EcritTexte(racine / "Etranger/Vantor/notes.txt", "à garder");
        test::EcritTexte(racine / "Etranger/lisez.txt", "un fichier quelconque");
        // Stands in for the conversion steps: each call marks its row as fully converted, so a run
        // can end with Succes without real data. The KSO company step also leaves a ste.ini in the
        // work folder, giving the later clean-up a file to remove.
        registre.Enregistreur(appels, [this](const std::string& nom, int l) {
            if (effet) effet(nom, l);
            if (nom == "CopieKso_DefSte") test::EcritTexte(racine / "appli/Kso/ste.ini", "[Societe]\r\n");
            run::NbConvertis(l, run::NbTot(l));
        });
        // Taken last, once the foreign folder has its files.
        avant = Sommes();
    }
    // The observers outlive a test unless reset, and one of them captures locals by reference.
    // Gtest calls TearDown even after a fatal assertion, so the next test never starts with a
    // stale one.
    void TearDown() override {
        fichiers::DefinitObservateurCopie(nullptr);
        fichiers::DefinitObservateurEssai(nullptr);
    }
    // Tests change values by position: index 5 is the origin folder and index 9 the name of the
    // new company. Inserting an option before them would shift both, whereas extra options are
    // appended at the end.
    std::vector<std::string> Arguments(const std::string& appli = {}) {
        return {"--origine",          "windows",  "--destination", "kso",  "--dossier-origine",
                origine,              "--donnees", racine / "Gorvelle", "--dossier", "Nouv",
                "--appli",            appli.empty() ? racine / "appli" : appli};
    }
    // What no refusal may change: the origin company, the templates, the foreign folder.
    std::vector<std::map<std::string, std::uint64_t>> Sommes() {
        // Each map goes from a path to a checksum, so an added, removed or modified file makes the
        // comparison differ. The data folder isn't among them; RienNaChange looks there for the
        // new company separately.
        return {fichiers::SommesArbre(origine), fichiers::SommesArbre(racine / "appli/DBKso"),
                fichiers::SommesArbre(racine / "appli/DBVantor"), fichiers::SommesArbre(racine / "appli/DBTolWin"),
                fichiers::SommesArbre(racine / "Etranger")};
    }
    void RienNaChange(const std::string& cas) {
        EXPECT_EQ(Sommes(), avant) << cas;
        // No recorded step means the refusal came before any conversion work began.
        EXPECT_TRUE(appels.empty()) << cas;
        EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv")) << cas;
    }
    test::DossierTemp racine;
    std::string origine;
    test::RegistreIsole registre;
    std::vector<std::string> appels;
    std::function<void(const std::string&, int)> effet;
    std::vector<std::map<std::string, std::uint64_t>> avant;
};

TEST_F(OptionsSures, ReportIsRefusedNearTheFoldersOfTheRunAndOverFilesNotOurs) {
    // The link sits outside the origin but leads to its database, so judging the report by its own
    // path alone would let the run overwrite that database.
    std::filesystem::create_symlink(origine + "/tolbr07.mdb", racine / "lien.json");
    struct Cas {
        std::string rapport;
        std::string raison;
    } cas[] = {
        {origine + "/tolbr07.mdb", "il serait écrit dans le dossier de la société d'origine " + origine},
        {origine + "/rapport.json", "il serait écrit dans le dossier de la société d'origine"},
        // The same folder under other cases and through "..", as the editions' system finds it.
        {racine / "TOLBR5/soc07/rapport.json", "dans le dossier de la société d'origine"},
        {racine / "Gorvelle/../Tolbr5/Soc07/r.json", "dans le dossier de la société d'origine"},
        {racine / "lien.json", "dans le dossier de la société d'origine"},
        {racine / "appli/DBKso/Gorve.mdb", "il serait écrit dans le dossier du convertisseur " + racine / "appli"},
        {racine / "appli/rapport.json", "dans le dossier du convertisseur"},
        {racine / "Gorvelle/Nouv", "il serait écrit dans le nouveau dossier de la société " + racine / "Gorvelle/Nouv"},
        {racine / "Gorvelle/Nouv/rapport.json", "dans le nouveau dossier de la société"},
        {racine / "Etranger/lisez.txt", "le fichier existe déjà et n'est pas un rapport de convtol"},
        {racine / "Gorvelle/Gorve.dat", "n'est pas un rapport de convtol"},
        {racine / "Etranger", "c'est un dossier"},
        {racine / "Absent/rapport.json", "le dossier " + racine / "Absent n'existe pas"},
        {racine / "Etranger/lisez.txt/r.json", racine / "Etranger/lisez.txt n'est pas un dossier"},
    };
    // Each case starts from fresh arguments and is checked at once, so a change to the tree is
    // reported under the report path that caused it.
    for (const auto& c : cas) {
        auto args = Arguments();
        args.insert(args.end(), {"--rapport", c.rapport});
        const auto r = Convertit(args);
        EXPECT_EQ(r.code, cli::sortie::Usage) << c.rapport;
        // The message quotes the path as the user typed it, even when the refusal rests on the
        // folder it resolves to, as with the link or the path through "..".
        EXPECT_NE(r.erreurs.find("convtol convertir : le rapport " + c.rapport + " ne pourra pas être écrit ("),
                  std::string::npos)
            << r.erreurs;
        EXPECT_NE(r.erreurs.find(c.raison), std::string::npos) << c.rapport << "\n" << r.erreurs;
        RienNaChange(c.rapport);
    }
    EXPECT_FALSE(fichiers::Existe(racine / "appli/ConvTol.Ini")) << "a refusal writes no settings";
}

TEST_F(OptionsSures, AReportOfOursIsReplacedWholeAndReadsAsJson) {
    const std::string rapport = racine / "rapport.json";
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", rapport});
    // Must succeed first: without a finished report in place, the second run would have nothing to
    // replace.
    ASSERT_EQ(Convertit(args).code, cli::sortie::Succes);
    ASSERT_TRUE(JsonValide(rapport)) << Lit(rapport);
    // The second run's report replaces the first (a refused run writes one too).
    args[9] = "Autre";
    // With an origin that doesn't exist, the second run fails, and its "échec" in the file shows
    // that the new report took the place of the successful one.
    args[5] = racine / "Absent";
    const auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec) << r.erreurs;
    EXPECT_NE(Lit(rapport).find("\"issue\": \"échec\""), std::string::npos);
    EXPECT_TRUE(JsonValide(rapport)) << Lit(rapport);
    // Written through a temporary file that is gone: nothing else beside it.
    std::vector<std::string> noms;
    // Folders are skipped because SetUp creates several here. Links are kept so that a leftover
    // one would show as well.
    for (const auto& e : std::filesystem::directory_iterator(racine.chemin))
        if (e.is_regular_file() || e.is_symlink()) noms.push_back(e.path().filename().string());
    EXPECT_EQ(noms, std::vector<std::string>{"rapport.json"});
}

TEST_F(OptionsSures, AFolderThatIsNotTheConvertersIsRefusedAndLeftAsItWas) {
    // The foreign folder has TolWin and Vantor, named like work folders, but none of the template
    // folders. Accepting it on the work folder names would expose its files to the emptying of
    // those folders.
    const auto r = Convertit(Arguments(racine / "Etranger"));
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("Le dossier " + racine / "Etranger n'est pas celui du convertisseur :"), std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find("il n'a pas les dossiers de modèles « DBTolWin », « DBVantor », « DBKso »."),
              std::string::npos)
        << r.erreurs;
    RienNaChange("foreign program folder");
    EXPECT_EQ(fichiers::Liste(racine / "Etranger", "*", true),
              (std::vector<std::string>{"TolWin", "Vantor", "lisez.txt"}))
        << "no settings file, no work folder, no lock file";

    // One template folder missing is named alone; a file is not a folder.
    fichiers::SupprimeArbre(racine / "appli/DBKso");
    // Removed only after the foreign folder has been checked, since avant covers DBKso and this
    // deletion would make RienNaChange fail.
    auto manque = Convertit(Arguments());
    EXPECT_NE(manque.erreurs.find("il n'a pas le dossier de modèles « DBKso »."), std::string::npos) << manque.erreurs;
    test::EcritTexte(racine / "fic.txt", "");
    auto fichier = Convertit(Arguments(racine / "fic.txt"));
    EXPECT_EQ(fichier.code, cli::sortie::Echec);
    EXPECT_NE(fichier.erreurs.find(racine / "fic.txt n'est pas un dossier."), std::string::npos)
        << fichier.erreurs;
}

TEST_F(OptionsSures, WorkFoldersLoseOnlyTheFilesARunPutsThere) {
    for (const char* d : {"appli/Kso", "appli/Vantor", "appli/TolWin"}) fichiers::CreeDossier(racine / d);
    test::EcritTexte(racine / "appli/Vantor/notes.txt", "notes de l'opérateur");
    // Its name begins like the work file Gorve.mdb without being one, so a clean-up by loose
    // pattern such as Gorve* would destroy it.
    test::EcritTexte(racine / "appli/Kso/Gorve-copie.mdb", "une copie gardée à la main");
    // What an earlier run left: its work files and journals go.
    test::EcritTexte(racine / "appli/Kso/Gorve.mdb-journal", "journal d'un essai");
    // The run converts company 07, yet this leftover is numbered 05 with an upper-case extension.
    // Clean-up therefore has to recognise work files of other companies and in other cases.
    test::EcritTexte(racine / "appli/TolWin/tolbr05.MDB", "base d'un essai");
    test::EcritTexte(racine / "appli/TolWin/Etat.txt", "1,\"fin\",0,0\r\n");
    const auto r = Convertit(Arguments());
    ASSERT_EQ(r.code, cli::sortie::Succes) << r.erreurs;
    EXPECT_EQ(Lit(racine / "appli/Vantor/notes.txt"), "notes de l'opérateur");
    EXPECT_EQ(Lit(racine / "appli/Kso/Gorve-copie.mdb"), "une copie gardée à la main");
    // The ste.ini written by the recorder during this run must be gone too, along with the old
    // journal; only the hand-made copy stays.
    EXPECT_EQ(fichiers::Liste(racine / "appli/Kso"), std::vector<std::string>{"Gorve-copie.mdb"});
    EXPECT_EQ(fichiers::Liste(racine / "appli/Vantor"), std::vector<std::string>{"notes.txt"});
    EXPECT_TRUE(fichiers::Liste(racine / "appli/TolWin").empty());
}

TEST_F(OptionsSures, AFolderThatCannotReceiveFilesIsRefusedBeforeAnythingIsPrepared) {
    struct Cas {
        std::string dossier;
        std::string texte;
    } cas[] = {
        {racine / "Gorvelle",
         "ERREUR [Répertoire Gorvelle KSO] Le répertoire des données " + racine / "Gorvelle\n"
         "ERREUR [Répertoire Gorvelle KSO] ne peut pas recevoir de fichier :\n"
         "ERREUR [Répertoire Gorvelle KSO] support en lecture seule."},
        {racine / "appli",
         "ERREUR [Convertisseur QEZTOL] Le dossier du convertisseur " + racine / "appli\n"
         "ERREUR [Convertisseur QEZTOL] ne peut pas recevoir de fichier :\n"
         "ERREUR [Convertisseur QEZTOL] support en lecture seule."},
    };
    for (const auto& c : cas) {
        fichiers::DefinitObservateurEssai([&](const std::string& dossier) {
            // Throws for the folder of the current case alone, so each message is tied to the
            // right folder. Simulating the error also works under root, whom folder permissions
            // wouldn't stop.
            if (dossier == c.dossier) throw fichiers::ErreurSysteme(EROFS, dossier);
        });
        const auto r = Convertit(Arguments());
        EXPECT_EQ(r.code, cli::sortie::Echec) << c.dossier;
        EXPECT_NE(r.erreurs.find(c.texte), std::string::npos) << r.erreurs;
        RienNaChange(c.dossier);
        EXPECT_FALSE(fichiers::Existe(racine / "appli/Kso")) << "nothing prepared";
    }
    // The probe itself leaves nothing behind.
    fichiers::DefinitObservateurEssai(nullptr);
    // With the observer removed the real write test runs, and the listing below shows that it
    // deletes whatever it creates.
    fichiers::EssaieEcriture(racine / "Gorvelle");
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), std::vector<std::string>{"Gorve.dat"});
}

TEST_F(OptionsSures, AStopDuringTheFinalCopyAbandonsItAndPlacesNothing) {
    fichiers::DefinitObservateurCopie([](const std::string&, const std::string& cible) {
        // Both parts are needed: a Date.Mdb copied to some other place must not trigger the stop,
        // only the one going into the temporary folder beside the future company. The signal thus
        // arrives with the final copy under way.
        if (cible.find("/Gorvelle/.ConvTol-") != std::string::npos && cible.find("Date.Mdb") != std::string::npos)
            std::raise(SIGINT);
    });
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    const auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec) << r.erreurs;
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] La conversion a été interrompue."), std::string::npos) << r.erreurs;
    // Gorve.dat was there from SetUp, so finding it alone means the copy was undone completely.
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), std::vector<std::string>{"Gorve.dat"})
        << "neither the new folder nor its temporary folder";
    EXPECT_NE(Lit(racine / "rapport.json").find("\"issue\": \"interrompue\""), std::string::npos);
    EXPECT_NE(Lit(racine / "rapport.json").find("\"dossier_cree\": null"), std::string::npos);
    // A stopped run's work folders are emptied as for any stop.
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
}

TEST_F(OptionsSures, ANameToCreateOutsideUtf8IsAUsageError) {
    auto args = Arguments();
    // Byte E9 is "é" in Latin-1. In UTF-8 it opens a three-byte sequence, and the "t" after it
    // can't continue one, so the name is invalid.
    args[9] = "Soci\xE9t\xE9";
    const auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Usage);
    EXPECT_NE(r.erreurs.find("le nom donné à --dossier n'est pas un texte UTF-8 valide"), std::string::npos)
        << r.erreurs;
    RienNaChange("latin-1 name");
}

TEST_F(OptionsSures, ADamagedJetOriginIsNamedOnceAndLeavesNoCopyFolder) {
    const std::string jet = std::string(CONVTOL_FIXTURES_DIR) + "/jet/types-jet4.mdb";
    if (!fichiers::Existe(jet)) GTEST_SKIP() << "no shared Jet fixtures";
    {
        std::ifstream in(jet, std::ios::binary);
        // Keeps only the first 12288 bytes, three pages of 4096, so the file still starts like a
        // Jet database but its later pages are missing.
        std::string tete(3 * 4096, '\0');
        in.read(tete.data(), static_cast<std::streamsize>(tete.size()));
        std::ofstream(origine + "/tolbr07.mdb", std::ios::binary | std::ios::trunc) << tete;
    }
    // The test has just replaced the origin database, so the reference is taken again; otherwise
    // RienNaChange would blame the run for it.
    avant = Sommes();
    const auto r = Convertit(Arguments());
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("Le fichier Jet " + origine + "/tolbr07.mdb est endommagé"), std::string::npos) << r.erreurs;
    // The feminine form would come from a second message about the same damage. The masculine text
    // checked above names the file, and this search rules out the other wording anywhere in the
    // output.
    EXPECT_EQ(r.erreurs.find("est endommagée"), std::string::npos) << "the damage said once:\n" << r.erreurs;
    EXPECT_FALSE(fichiers::Existe(racine / "appli/OrigJet"));
    RienNaChange("damaged Jet origin");
}

TEST_F(OptionsSures, ASignalWhileTheJetOriginIsReadEndsTheReadingChildAtOnce) {
    const std::string jet = std::string(CONVTOL_FIXTURES_DIR) + "/jet/types-jet4.mdb";
    if (!fichiers::Existe(jet)) GTEST_SKIP() << "no shared Jet fixtures";
    {
        // One long value of the catalogue made a chain that links to itself: libmdb reads it
        // without end.
        std::string octets = Lit(jet);
        // These offsets hold for this exact fixture only; if types-jet4.mdb is regenerated, the
        // position of the chain has to be found again.
        octets[59537] = 0x00;
        const char lien[4] = {31, 22, 0, 0};
        std::copy(lien, lien + 4, octets.begin() + 92964);
        std::ofstream(origine + "/tolbr07.mdb", std::ios::binary | std::ios::trunc) << octets;
    }
    avant = Sommes();
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    // The reading never ends by itself, so half a second later the run is still inside it. The
    // signal goes to the whole process, as Ctrl-C would, and not to one chosen thread.
    std::thread signal([] {
        ::usleep(500 * 1000);
        ::kill(::getpid(), SIGINT);
    });
    const auto r = Convertit(args);
    // Joined before the checks, because destroying a thread that is still joinable terminates the
    // program.
    signal.join();
    EXPECT_EQ(r.code, cli::sortie::Echec) << r.erreurs;
    // The message names the reading as the operation cut short, which tells this stop from one
    // during the conversion or the final copy.
    EXPECT_NE(r.erreurs.find("Opération annulée par l'utilisateur (lecture du fichier Jet " + origine + "/tolbr07.mdb)"),
              std::string::npos)
        << r.erreurs;
    EXPECT_NE(Lit(racine / "rapport.json").find("\"issue\": \"interrompue\""), std::string::npos);
    // The folder for the copy of the Jet origin must disappear on an interruption as well as on a
    // damaged file.
    EXPECT_FALSE(fichiers::Existe(racine / "appli/OrigJet"));
    RienNaChange("signal during the Jet reading");
}

}  // namespace
}  // namespace convtol

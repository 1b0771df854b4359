// `convtol convertir` in the test process: usage errors, refusals, exit codes, the report, a
// signal, an injected copy failure, the estimation alone; and the console operator's lines and
// answers.
#include "cli/convertir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/console.h"
#include "platform/dossier_verrouille.h"
#include "run/montage.h"
#include "run/rejets.h"
#include "ui/message.h"

#include <sys/stat.h>

namespace convtol {
namespace {

// Holds the exit code with the whole text of each stream, so that a test can search the output as
// often as it likes once the run is over.
struct Resultat {
    int code;
    std::string sortie, erreurs;
};

// Calls the command in this process and not as a child, so the routines, copy observer and signals
// a test sets up act on the run itself. The list starts at the first option: neither the program's
// name nor `convertir` belongs in it.
Resultat Convertit(const std::vector<std::string>& arguments) {
    std::ostringstream sortie, erreurs;
    int code = cli::Convertir(arguments, sortie, erreurs);
    return {code, sortie.str(), erreurs.str()};
}

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string, so a search in a report that was not written fails as a plain expectation and not as an
// exception.
std::string Lit(const std::string& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ConvertirUsage, BadCommandLinesAreUsageErrors) {
    // Most entries start from a complete command line and spoil one thing: an unknown origin, the
    // same program on both sides, a wait that is not a number, an unknown option, a last option
    // without its value. The first three leave out required options, and the last one uses the
    // name=value form throughout and gives --estimer a value, which the other tests pass bare.
    const std::vector<std::vector<std::string>> cas = {
        {},
        {"--origine", "windows"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b"},
        {"--origine", "os2", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier", "c"},
        {"--origine", "windows", "--destination", "windows", "--dossier-origine", "a", "--donnees", "b", "--dossier",
         "c"},
        {"--origine", "vantorel", "--destination", "vantorel", "--dossier-origine", "a", "--donnees", "b", "--dossier",
         "c"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier", "c",
         "--attente-max", "bientôt"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier", "c",
         "--inconnue"},
        {"--origine", "windows", "--destination", "kso", "--dossier-origine", "a", "--donnees", "b", "--dossier"},
        {"--origine=windows", "--destination=kso", "--dossier-origine=a", "--donnees=b", "--dossier=c", "--estimer=1"},
    };
    for (const auto& args : cas) {
        auto r = Convertit(args);
        std::string ligne;
        // Joined only for the failure message, which would otherwise not tell which command line
        // of the table was accepted.
        for (const auto& a : args) ligne += a + " ";
        EXPECT_EQ(r.code, cli::sortie::Usage) << ligne;
        EXPECT_NE(r.erreurs.find("Usage : convtol convertir"), std::string::npos) << ligne;
    }
}

TEST(ConvertirUsage, HelpGoesToStandardOutput) {
    auto r = Convertit({"--aide"});
    EXPECT_EQ(r.code, cli::sortie::Succes);
    // With a start position of 0, rfind can match at index 0 alone, so this asks that the output
    // begin with the usage text. Requested help goes to the output stream with success, while the
    // same text after a bad command line goes to the error stream.
    EXPECT_EQ(r.sortie.rfind("Usage : convtol convertir", 0), 0u);
}

// Runs the real command on small folders built for each test, with recorders in place of the
// conversion routines. What is tested is therefore the checks, the placing of the folder, the
// report and the exit code, not the conversion of any table.
class Convertir : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        test::CreeProgramme(racine / "appli");
        origine = test::CreeSocieteWindows(racine / "Tolbr5", "07");
        test::CreeDonnees(racine / "Gorvelle", run::etape::Kso, "1.0.00");
        // Every routine converts its row's whole estimate; the KSO company-details copy also writes
        // the company's settings file, as the real one does.
        registre.Enregistreur(appels, [this](const std::string& nom, int l) {
            // Runs before the default work, so a test can report an error, reject records or raise
            // a signal from inside a routine. It is looked up at each call, which lets a test set
            // it after SetUp, and it is tested first because calling an empty std::function
            // throws.
            if (effet) effet(nom, l);
            if (nom == "CopieKso_DefSte") test::EcritTexte(racine / "appli/Kso/ste.ini", "[Societe]\r\n");
            // Comes after the test's own effect and ignores it: a row whose records were rejected
            // still counts its full estimate as converted, which the rejects test relies on when
            // it expects 26 of 26 beside 150 rejects.
            run::NbConvertis(l, run::NbTot(l));
        });
    }
    // The observer is installed through a free function and does not belong to the fixture, so one
    // that throws would otherwise stay in place for the copies of later tests.
    void TearDown() override { fichiers::DefinitObservateurCopie(nullptr); }
    // Tests change these arguments by position: 5 is the origin folder, 7 the data folder, 9 the
    // new company's name, and the last one the program folder. Keep that order, and append further
    // options after the list is built, since a new pair in the middle would shift the indexes.
    std::vector<std::string> Arguments(const std::string& dossier = "Nouv") {
        return {"--origine",  "windows",         "--destination", "kso",   "--dossier-origine", origine, "--donnees",
                racine / "Gorvelle", "--dossier", dossier,        "--appli", racine / "appli"};
    }
    test::DossierTemp racine;
    std::string origine;
    test::RegistreIsole registre;
    // Filled by the recorders. Tests that expect a refusal check that it is still empty, which
    // shows that the run stopped before its first conversion routine.
    std::vector<std::string> appels;
    std::function<void(const std::string&, int)> effet;
};

TEST_F(Convertir, CompletedRunPrintsItemsAndGridAndWritesTheReport) {
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    // Taken before the run and compared afterwards, so that a change the run made in the origin
    // folder would show.
    const auto avant = fichiers::SommesArbre(origine);
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Succes) << r.erreurs;
    EXPECT_TRUE(fichiers::EstDossier(racine / "Gorvelle/Nouv"));
    EXPECT_EQ(fichiers::SommesArbre(origine), avant);
    // One line per item, then the grid.
    EXPECT_NE(r.sortie.find(" 13  Clients"), std::string::npos);
    EXPECT_NE(r.sortie.find("COMPLET"), std::string::npos);
    EXPECT_NE(r.sortie.find("  N° Fichiers"), std::string::npos);
    EXPECT_NE(r.erreurs.find("INFO [Conversion] La conversion est terminée."), std::string::npos) << r.erreurs;
    // The console puts the kind and title in front of each line of a message, so a text of several
    // lines cannot be searched for as one piece; this search stops at the first line's end.
    EXPECT_NE(r.erreurs.find("INFO [Conversion] Le dossier " + origine + " a été\n"), std::string::npos);

    const std::string json = Lit(racine / "rapport.json");
    for (const char* cle : {"\"origine\": \"Tolbrane Windows\"", "\"destination\": \"Gorvelle KSO\"",
                            "\"dossier_origine\"", "\"donnees\"", "\"dossier\": \"Nouv\"", "\"debut\"", "\"fin\"",
                            "\"issue\": \"terminée\"", "\"lignes\"", "\"ligne\": 29",
                            "\"libelle\": \"Historique des transferts en comptabilité\"", "\"existants\": 26",
                            "\"convertis\": 26", "\"image\": \"COMPLET\""})
        EXPECT_NE(json.find(cle), std::string::npos) << cle << "\n" << json;
    // The report carries both forms: "dossier" is the bare name given on the command line,
    // "dossier_cree" the full path of the folder that was placed.
    EXPECT_NE(json.find("\"dossier_cree\": \"" + racine / "Gorvelle/Nouv\""), std::string::npos) << json;
}

TEST_F(Convertir, ReportedErrorGivesThree) {
    effet = [](const std::string& nom, int l) {
        if (nom == "ConvWin_Client") {
            // The error must be set before it is reported: the title comes from the call, but the
            // number 3022 and its text come from the error object.
            ui::Err().Definit(3022, "Valeur en double");
            ui::RapportErreur("Client");
            ++run::Etat().NbErreurs;
        }
        (void)l;
    };
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::AvecErreurs) << r.erreurs;
    EXPECT_NE(r.erreurs.find("ERREUR [Client] Erreur 3022\nERREUR [Client] Valeur en double\n"), std::string::npos)
        << r.erreurs;
    // The message belongs to its row in the report.
    const std::string json = Lit(racine / "rapport.json");
    auto p = json.find("\"ligne\": 13,");
    ASSERT_NE(p, std::string::npos);
    // The search starts at row 13's position, so the same message attached to an earlier row would
    // not satisfy it. On the error stream the message is two prefixed lines; here it is one text
    // with an escaped line break.
    EXPECT_NE(json.find("{\"titre\": \"Client\", \"texte\": \"Erreur 3022\\nValeur en double\"}", p),
              std::string::npos)
        << json;
    // Errors in a row do not hold back the result: the new company is placed all the same, and the
    // exit code 3 is what tells this run from a clean one.
    EXPECT_TRUE(fichiers::EstDossier(racine / "Gorvelle/Nouv"));
}

TEST_F(Convertir, RefusalGivesOneAndTheMessageOnStandardError) {
    auto args = Arguments();
    // Position 5 is the value of --dossier-origine.
    args[5] = racine / "Absent";
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("ERREUR [Dossier Tolbrane Windows] Le répertoire spécifié n'existe pas.\n"),
              std::string::npos)
        << r.erreurs;
    EXPECT_TRUE(appels.empty());
}

TEST_F(Convertir, ProgramFolderWithALongNameIsRefused) {
    // The folder is created first so that the refusal concerns its name and not its absence.
    fichiers::CreeDossier(racine / "TropLongNom");
    auto args = Arguments();
    args.back() = racine / "TropLongNom";
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("ERREUR [Convertisseur QEZTOL] Attention le chemin d'accés logiciel"), std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find("ERREUR [Convertisseur QEZTOL] Chemin refusé : " + racine / "TropLongNom\n"),
              std::string::npos)
        << r.erreurs;
}

TEST_F(Convertir, InterruptSignalStopsTheRunAndPlacesNothing) {
    effet = [](const std::string&, int l) {
        // The signal arrives in the middle of the conversion, at row 11. raise returns once the
        // handler has run, so the routine then finishes its own row and the run has to notice the
        // request afterwards. Without a handler installed by the run, SIGINT would end the whole
        // test process.
        if (l == 11) std::raise(SIGINT);
    };
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] La conversion a été interrompue."), std::string::npos);
    EXPECT_NE(Lit(racine / "rapport.json").find("\"issue\": \"interrompue\""), std::string::npos);
    // An interrupted run still writes its report; the null says that no company folder was placed.
    EXPECT_NE(Lit(racine / "rapport.json").find("\"dossier_cree\": null"), std::string::npos);
    // The handler is the process's own again afterwards.
    struct sigaction a {};
    // A null new action makes sigaction read the current one without changing it. The check
    // assumes that the process had the default action before the run, as nothing in this test
    // installs another.
    sigaction(SIGINT, nullptr, &a);
    EXPECT_EQ(a.sa_handler, SIG_DFL);
}

TEST_F(Convertir, CopyFailureGivesOneAndNoFolder) {
    // Fails one copy only, that of Date.Mdb into the data folder. Testing the target for
    // "/Gorvelle/" lets copies into the program's work folders succeed, so the failure falls in
    // the placing of the finished company.
    fichiers::DefinitObservateurCopie([](const std::string&, const std::string& cible) {
        if (cible.find("/Gorvelle/") != std::string::npos && cible.find("Date.Mdb") != std::string::npos)
            throw fichiers::Erreur(fichiers::err::DisquePlein, "No space left on device", cible);
    });
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec);
    // Listed with these arguments, folders and names starting with a dot appear too, as the test
    // on leftovers shows. The single name expected therefore excludes both the new company and a
    // half-filled temporary folder.
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), (std::vector<std::string>{"Gorve.dat"}));
    EXPECT_NE(r.erreurs.find("Le fichier Date.Mdb n'a pas pu y être copié :"), std::string::npos) << r.erreurs;
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] La conversion a échoué."), std::string::npos);
    EXPECT_NE(Lit(racine / "rapport.json").find("\"issue\": \"échec\""), std::string::npos);
}

TEST_F(Convertir, EstimationAlonePrintsTheCountsAndPlacesNothing) {
    auto args = Arguments();
    args.push_back("--estimer");
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Succes) << r.erreurs;
    // The estimate fills the first count without calling a single routine, which is why the
    // converted count stays at 0 in the line checked below.
    EXPECT_TRUE(appels.empty());
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Vantor").empty());
    // Row 13: twice the 13 origin clients.
    const std::string ligne13 = " 13  Clients" + std::string(35 + 8, ' ') + "26" + std::string(9, ' ') + "0";
    // The spaces follow the column widths: the label is padded to 42 characters (7 for "Clients"
    // plus 35) and each count is right-aligned on 10, so 8 spaces precede "26" and 9 precede "0".
    // Changing a width in the grid means changing these numbers.
    EXPECT_NE(r.sortie.find(ligne13), std::string::npos) << r.sortie;
}

std::size_t Occurrences(const std::string& texte, const std::string& motif) {
    std::size_t n = 0;
    // Moves on by one character after each match, so overlapping matches count: "aa" is found
    // twice in "aaa". The pattern must not be empty, as an empty one would match at every
    // position.
    for (auto p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
}

TEST_F(Convertir, RejectedRecordsAreCountedInTheGridListedInTheReportAndGiveThree) {
    // Gives row 13 more rejects, with the keys C1 to C150, than the 100 that the report lists, so
    // that the full total and the shortened list can be told apart.
    effet = [](const std::string& nom, int l) {
        if (nom == "ConvWin_Client")
            for (int i = 1; i <= 150; ++i)
                run::Rejets::Nomme(l, "Client", "Code=\"C" + std::to_string(i) + "\"", "Erreur 3022 : Valeur en double");
    };
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::AvecErreurs) << r.erreurs;
    EXPECT_TRUE(fichiers::EstDossier(racine / "Gorvelle/Nouv"));
    // The counters keep their rule (26 of 26); the rejected column says what is missing, and a
    // row with rejects is never "COMPLET". Nothing was left out by rule. Then the row's time (in
    // tenths of a second under ten seconds).
    const std::string ligne13 = " 13  Clients" + std::string(35 + 8, ' ') + "26" + std::string(8, ' ') + "26" +
                                std::string(6, ' ') + "150" + std::string(8, ' ') + "0";
    const auto p13Grille = r.sortie.find(ligne13);
    ASSERT_NE(p13Grille, std::string::npos) << r.sortie;
    // Cuts out what follows the fixed part of row 13 up to its line break, because the duration
    // changes from run to run and can only be matched by its shape.
    const std::string suite13 = r.sortie.substr(p13Grille + ligne13.size(), r.sortie.find('\n', p13Grille) - p13Grille - ligne13.size());
    // Six spaces, a digit, a comma, a digit and " s" make 11 characters, the width of the "Durée"
    // column in the header. This holds only while the row takes less than ten seconds.
    EXPECT_TRUE(std::regex_match(suite13, std::regex(" {6}\\d,\\d s  PARTIEL"))) << suite13;
    // The grid is printed once: its header, then each row once.
    EXPECT_EQ(Occurrences(r.sortie, "  N° Fichiers"), 1u) << r.sortie;
    EXPECT_EQ(r.sortie.rfind("  N° Fichiers", 0), 0u);
    EXPECT_NE(r.sortie.find(" Existants Convertis  Rejetés  Écartés      Durée  Résultat\n"), std::string::npos);
    EXPECT_EQ(Occurrences(r.sortie, " 13  Clients"), 1u);
    // One header line and 29 rows make 30 line breaks, so any extra line on the output stream,
    // such as a progress line, would be noticed.
    EXPECT_EQ(Occurrences(r.sortie, "\n"), 30u);
    // The final message warns, names the row and the report.
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] La conversion est terminée, avec des erreurs.\n"), std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] 13 Clients : 150 enregistrements non repris\n"), std::string::npos);
    EXPECT_NE(r.erreurs.find("ERREUR [Conversion] Le détail figure dans le rapport " + racine / "rapport.json" + "."),
              std::string::npos);

    const std::string json = Lit(racine / "rapport.json");
    EXPECT_NE(json.find("\"avec_erreurs\": true"), std::string::npos);
    // The line break after the comma picks out the total of the whole run: a row's own total is
    // followed on the same line by its "rejets" list.
    EXPECT_NE(json.find("\"rejets_total\": 150,\n"), std::string::npos) << json;
    const auto p13 = json.find("\"ligne\": 13,");
    const auto p14 = json.find("\"ligne\": 14,");
    ASSERT_NE(p13, std::string::npos);
    // Cuts the text from row 13 up to row 14, so that the counts below cannot pick up entries
    // belonging to other rows.
    const std::string row13 = json.substr(p13, p14 - p13);
    EXPECT_NE(row13.find("\"rejets_total\": 150, \"rejets\": ["), std::string::npos) << row13;
    EXPECT_NE(row13.find("{\"table\": \"Client\", \"cle\": \"Code=\\\"C1\\\"\", \"raison\": \"Erreur 3022 : Valeur en "
                         "double\"}"),
              std::string::npos)
        << row13;
    // The first 100 only.
    EXPECT_EQ(Occurrences(row13, "\"raison\""), 100u);
    // The escaped quote closes the key, so the whole code is compared. C100 is the last one listed
    // and C101 the first one dropped, although the row's total still says 150.
    EXPECT_NE(row13.find("C100\\\""), std::string::npos);
    EXPECT_EQ(row13.find("C101\\\""), std::string::npos);
    // A row that nothing touched keeps "COMPLET", with empty lists and zero totals rather than
    // missing fields. The search stops before the value of "secondes", which varies.
    EXPECT_NE(json.find("\"ligne\": 12, \"libelle\": \"Ouvrages\", \"existants\": 24, \"convertis\": 24, \"image\": "
                        "\"COMPLET\", \"messages\": [], \"rejets_total\": 0, \"rejets\": [], \"ecartes\": 0, "
                        "\"regles_ecartes\": [], \"secondes\": "),
              std::string::npos)
        << json;
}

// An office's own Jet file as the origin database: read once into a work copy, said in the
// report, the copy gone when the run ends; a damaged one refused before any work.
TEST_F(Convertir, JetOriginIsReadThroughAWorkCopy) {
    // The fixture is a genuine Jet 3 file, but not a company's: its reading succeeds, and the run
    // stops at the first table of the edition that it lacks, placing nothing.
    const std::string jet = std::string(CONVTOL_FIXTURES_DIR) + "/jet/sample-jet3.mdb";
    // The fixtures are shared and may be absent from a checkout; the test is then skipped and not
    // failed.
    if (!fichiers::Existe(jet)) GTEST_SKIP() << "no shared Jet fixtures";
    std::filesystem::copy_file(jet, origine + "/tolbr07.mdb", std::filesystem::copy_options::overwrite_existing);
    // Taken after the database has been replaced, otherwise the replacement itself would look like
    // a change made by the run.
    const auto avant = fichiers::SommesArbre(origine);
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::Echec) << r.erreurs;
    EXPECT_NE(r.erreurs.find("Table ou requête 'Defste' introuvable."), std::string::npos) << r.erreurs;
    EXPECT_TRUE(appels.empty());
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_EQ(fichiers::SommesArbre(origine), avant);
    EXPECT_FALSE(fichiers::Existe(racine / "appli/OrigJet")) << "the work copy goes with the run";
    const std::string json = Lit(racine / "rapport.json");
    // The section on the Jet file is written even though the run failed later, because the reading
    // had succeeded. The 4 tables and 2 rows are those of the fixture, and the reading time is
    // left out of the comparison.
    EXPECT_NE(json.find("\"origine_jet\": {\"fichier\": \"" + origine + "/tolbr07.mdb\", \"version\": \"Jet 3\", "
                        "\"tables\": 4, \"lignes\": 2, \"lecture_secondes\": "),
              std::string::npos)
        << json;
}

TEST_F(Convertir, MissingRoutineGivesItsRowAMessageThePartialPictureAndThree) {
    // SetUp has registered a recorder for every routine; this takes one away again. The run is
    // expected to go on with the other rows, give row 13 a message and end with 3, not to stop.
    run::RetireRoutine("ConvWin_Client");
    auto args = Arguments();
    args.insert(args.end(), {"--rapport", racine / "rapport.json"});
    auto r = Convertit(args);
    EXPECT_EQ(r.code, cli::sortie::AvecErreurs) << r.erreurs;
    EXPECT_NE(r.sortie.find(" 13  Clients"), std::string::npos);
    EXPECT_NE(r.sortie.find(" s  PARTIEL\n"), std::string::npos) << r.sortie;
    EXPECT_NE(r.erreurs.find("ERREUR [Clients] L'élément « Clients » n'a pas été converti entièrement :\n"
                             "ERREUR [Clients] la routine ConvWin_Client manque à ce programme.\n"),
              std::string::npos)
        << r.erreurs;
    const std::string json = Lit(racine / "rapport.json");
    const auto p13 = json.find("\"ligne\": 13,");
    ASSERT_NE(p13, std::string::npos);
    EXPECT_NE(json.find("\"image\": \"PARTIEL\"", p13), std::string::npos);
    EXPECT_NE(json.find("manque à ce programme", p13), std::string::npos);
}

TEST_F(Convertir, ReportThatCannotBeWrittenIsRefusedBeforeTheRun) {
    fichiers::CreeDossier(racine / "unDossier");
    // Two options by two paths make four runs. One path lies in a folder that does not exist, the
    // other is itself a folder, so neither can be opened as a file. The exit code is that of a
    // usage error, since the fault lies in the command line.
    for (const char* option : {"--rapport", "--rapport-html"})
    for (const std::string& rapport : {racine / "absent/rapport.json", racine / "unDossier"}) {
        auto args = Arguments();
        args.insert(args.end(), {option, rapport});
        auto r = Convertit(args);
        EXPECT_EQ(r.code, cli::sortie::Usage) << option << " " << rapport;
        EXPECT_NE(r.erreurs.find("le rapport " + rapport + " ne pourra pas être écrit"), std::string::npos)
            << r.erreurs;
        EXPECT_TRUE(appels.empty());
        EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    }
    // A report that can be written is written, even for a run refused afterwards.
    auto args = Arguments();
    args[5] = racine / "Absent";
    args.insert(args.end(), {"--rapport", racine / "essai.json"});
    EXPECT_EQ(Convertit(args).code, cli::sortie::Echec);
    EXPECT_NE(Lit(racine / "essai.json").find("\"issue\": \"échec\""), std::string::npos);
}

TEST_F(Convertir, EveryFolderRefusalNamesThePathItRefused) {
    fichiers::CreeDossier(racine / "Vide");
    test::EcritTexte(racine / "Gorvelle/Fichier", "pas un dossier");
    fichiers::CreeDossier(racine / "Gorvelle/Existe");
    struct Cas {
        int argument;
        std::string valeur;
        std::string texte;
    } cas[] = {
        {5, racine / "Absent", "[Dossier Tolbrane Windows] Le répertoire spécifié n'existe pas.\n"},
        {5, racine / "Vide", "[Dossier Tolbrane Windows] à un dossier de Tolbrane Windows.\n"},
        {7, racine / "Nulle", "[Répertoire Gorvelle KSO] Le répertoire spécifié n'existe pas.\n"},
        {7, racine / "Vide", "[Gorvelle KSO] installant une version supérieure.\n"},
        {9, "Existe", "[Dossier de Gorvelle KSO] Le dossier spécifié existe déjà dans Gorvelle KSO.\n"},
        // A file of that name: the new folder could not take its place, refused before the run.
        {9, "Fichier", "[Dossier de Gorvelle KSO] Le dossier spécifié existe déjà dans Gorvelle KSO.\n"},
        {9, "a*b", "[Dossier de Gorvelle KSO] ne peut contenir aucun des caractères"},
    };
    for (const auto& c : cas) {
        auto args = Arguments();
        // The arguments are built afresh for each case, so exactly one value differs from a
        // command line that would succeed.
        args[static_cast<std::size_t>(c.argument)] = c.valeur;
        auto r = Convertit(args);
        EXPECT_EQ(r.code, cli::sortie::Echec) << c.valeur;
        EXPECT_NE(r.erreurs.find(c.texte), std::string::npos) << r.erreurs;
        // For the company's name the refused path is the data folder followed by that name; for
        // the other arguments it is the value as given. The slash operator binds tighter than the
        // plus, so the name is appended to the joined path.
        const std::string chemin = c.argument == 9 ? racine / "Gorvelle/" + c.valeur : c.valeur;
        // The title is taken from between the brackets of the expected text: in "[Gorvelle KSO]
        // ..." the closing bracket is at index 13, so 12 characters from index 1 give "Gorvelle
        // KSO". The refused path must come under the same title as its reason.
        EXPECT_NE(r.erreurs.find("ERREUR [" + c.texte.substr(1, c.texte.find(']') - 1) + "] Chemin refusé : " + chemin +
                                 "\n"),
                  std::string::npos)
            << r.erreurs;
        EXPECT_TRUE(appels.empty());
    }
    EXPECT_EQ(Lit(racine / "Gorvelle/Fichier"), "pas un dossier");
}

TEST_F(Convertir, LeftoversOfKilledRunsGoAndTheNewFolderOpensForEveryone) {
    // A killed run's folder (nobody holds it) and a live run's (held here).
    fichiers::CreeDossier(racine / "Gorvelle/.ConvTol-ancien");
    test::EcritTexte(racine / "Gorvelle/.ConvTol-ancien/Gorve.mdb", "moitié");
    // Must stay in scope until the end of the test: holding this object is what marks the folder
    // as in use, and the run is expected to tell it from the abandoned one by that alone, as both
    // names start alike.
    auto vivant = fichiers::DossierVerrouille::Cree(racine / "Gorvelle", ".ConvTol-");
    // The umask belongs to the process and decides the mode of new folders, so it is fixed for the
    // run and put back straight after. With 022, a folder open to everyone gets 0777 less 022,
    // that is 0755.
    const mode_t avant = ::umask(022);
    auto r = Convertit(Arguments());
    ::umask(avant);
    EXPECT_EQ(r.code, cli::sortie::Succes) << r.erreurs;
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/.ConvTol-ancien"));
    EXPECT_TRUE(fichiers::EstDossier(vivant.Chemin()));
    struct stat st {};
    ASSERT_EQ(::stat((racine / "Gorvelle/Nouv").c_str(), &st), 0);
    // The mask keeps the permission bits and the set-id and sticky bits but drops the file type,
    // which st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    // Only the new company and the live run's folder remain beside the installation's file.
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true),
              (std::vector<std::string>{fichiers::DernierNom(vivant.Chemin()), "Gorve.dat", "Nouv"}));
}

TEST_F(Convertir, DamagedJetOriginIsRefusedWithItsName) {
    const std::string jet = std::string(CONVTOL_FIXTURES_DIR) + "/jet/types-jet4.mdb";
    if (!fichiers::Existe(jet)) GTEST_SKIP() << "no shared Jet fixtures";
    {
        std::ifstream in(jet, std::ios::binary);
        // Keeps the first 12288 bytes, three pages of 4096 as Jet 4 uses them. The header is
        // intact, so the file is still recognised as a Jet database, but the pages it refers to
        // further on are gone.
        std::string tete(3 * 4096, '\0');
        in.read(tete.data(), static_cast<std::streamsize>(tete.size()));
        // The temporary stream is destroyed at the end of this statement, so the shortened file is
        // completely written before the run opens it.
        std::ofstream(origine + "/tolbr07.mdb", std::ios::binary | std::ios::trunc) << tete;
    }
    auto r = Convertit(Arguments());
    EXPECT_EQ(r.code, cli::sortie::Echec);
    EXPECT_NE(r.erreurs.find("Le fichier Jet " + origine + "/tolbr07.mdb est endommagé"), std::string::npos) << r.erreurs;
    EXPECT_TRUE(appels.empty());
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
}

TEST(Console, MessageLinesKindsAndAnswers) {
    std::ostringstream sortie, erreurs;
    cli::Console c(sortie, erreurs);
    // The sign before "#" gives the kind of message, and "!" prints as ERREUR. Each "@" is a line
    // break, so "@@" leaves an empty line, and a carriage return with its line feed counts as one
    // break. The result is the button's number, starting at 1.
    EXPECT_EQ(c.Message("!#Première ligne@@Troisième\r\nQuatrième", "Titre", "-+&Ok", 0), 1);
    EXPECT_EQ(erreurs.str(),
              "ERREUR [Titre] Première ligne\nERREUR [Titre] \nERREUR [Titre] Troisième\nERREUR [Titre] Quatrième\n");
    EXPECT_EQ(c.NbAlertes(), 1);
    erreurs.str("");
    // A question the options did not answer gets its cancel button.
    EXPECT_EQ(c.Message("?#Confirmez-vous ?", "Conversion", "&Oui;+-&Non", 0), 2);
    // The chosen answer is printed after the question without its marks, so a log shows what was
    // decided. Here "+-&Non" is the second button, hence 2.
    EXPECT_EQ(erreurs.str(), "QUESTION [Conversion] Confirmez-vous ?\nQUESTION [Conversion] -> Non\n");
    EXPECT_EQ(c.Message("i#Info", "T", "&Un;&Deux", 0), 1);
    // The network dialog waits while the conflict is shorter than the limit.
    c.attenteMax = 600;
    EXPECT_EQ(c.Message("!#Temps de réponse anormalement élevé", "Réseau", "+&Attendre;-&Interrompre", 0), 1);
    // With a limit of 0 no conflict is shorter than the limit, so the same dialog now returns 2,
    // "Interrompre", where it returned 1 under a limit of 600.
    c.attenteMax = 0;
    EXPECT_EQ(c.Message("!#Temps de réponse anormalement élevé", "Réseau", "+&Attendre;-&Interrompre", 0), 2);
    // Each of the five calls above is kept, whatever its kind, while the alert count was 1 after
    // the first. The stored text has lost its "!#" and carries no prefix, with plain line breaks.
    EXPECT_EQ(c.Messages().size(), 5u);
    EXPECT_EQ(c.Messages()[0].texte, "Première ligne\n\nTroisième\nQuatrième");
}

}  // namespace
}  // namespace convtol

// The whole run with recording routines: order of the calls, outcome pictures, final messages,
// a stop, failures of the preparation and of the placing, the settings saved, and the origin left
// byte for byte as it was.
#include "run/conversion.h"

#include <gtest/gtest.h>

#include <set>

#include "contexte/reglages.h"
#include "run/bases_travail.h"
#include "run/montage.h"
#include "run/rejets.h"
#include "run/verification.h"
#include "ui/message.h"
#include "ui/operateur_script.h"

namespace convtol {
namespace {

using Noms = std::vector<std::string>;

// Runs complete conversions through VerifieDossiers and LanceConversion, with recording routines
// in place of the real ones. Each routine called adds its name to appels, lets effet act, then
// marks its row as fully converted unless the row is in partiel. A test therefore sets effet and
// partiel before calling Lance, and afterwards reads the calls, the pictures and messages kept by
// op, and the folders on disk. The stop request, the run state and the reject lists are globals,
// which is why some of them are reset around each test.
class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        prog = test::CreeProgramme(racine / "appli");
        origineWin = test::CreeSocieteWindows(racine / "Tolbr5", "07");
        origineVan = test::CreeSocieteVantorel(racine / "Vant", "1.3.00");
        test::CreeDonnees(racine / "Gorvelle", run::etape::Kso, "1.0.00");
        test::CreeDonnees(racine / "GorveVan", run::etape::Vantorel, "1.3.00");
        appli::ArretDemande = false;
        // Every routine records its call and converts the whole estimate of its row; the KSO
        // company-details copy also writes the company's settings file.
        registre.Enregistreur(appels, [this](const std::string& nom, int l) {
            // effet comes before the count is set, so a count it writes survives only for a row
            // listed in partiel. The test for emptiness matters: calling an empty std::function
            // throws.
            if (effet) effet(nom, l);
            // Registering CopieKso_DefSte makes the placing require this file; without it every
            // run to KSO would end as a failure.
            if (nom == "CopieKso_DefSte") test::EcritTexte(racine / "appli/Kso/ste.ini", "[Societe]\r\n");
            if (!partiel.count(l)) run::NbConvertis(l, run::NbTot(l));
        });
    }
    void TearDown() override {
        appli::ArretDemande = false;
        fichiers::DefinitObservateurCopie(nullptr);
    }
    // Checks all three fields and runs, as Valider does once confirmed.
    run::Issue Lance(int origine, int destination, const std::string& s0, const std::string& s1,
                     const std::string& s2) {
        test::RemplitFormulaire(origine, destination, s0, s1, s2);
        // The messages of the check are dropped afterwards, so that tests can count and index
        // those of the run alone.
        EXPECT_TRUE(run::VerifieDossiers(-1)) << (op.messages.empty() ? "" : op.messages.back().texte);
        op.messages.clear();
        return run::LanceConversion();
    }
    std::string DernierMessage() const { return op.messages.empty() ? "" : op.messages.back().texte; }

    test::DossierTemp racine;
    test::Programme prog;
    std::string origineWin, origineVan;
    test::OperateurScript op;
    test::RegistreIsole registre;
    // Calls pile up here across runs; a test that launches several must clear it in between.
    std::vector<std::string> appels;
    // Receives the routine's name and its row. On a road with two stages it can be called twice
    // for the same row, so tests filter on the name when that matters.
    std::function<void(const std::string&, int)> effet;
    // Rows whose converted count the recorder leaves alone: it stays at zero unless effet sets it.
    std::set<int> partiel;
};

// The arguments are the converted count, then the total. An empty table (0 of 0) is complete
// because nothing was missed, and 6 of 5 is complete too, since the total is only an estimate.
TEST(ImageIssue, FromTheCounters) {
    EXPECT_EQ(run::ImageIssue(0, 0), ui::Image::Complet);
    EXPECT_EQ(run::ImageIssue(5, 5), ui::Image::Complet);
    EXPECT_EQ(run::ImageIssue(6, 5), ui::Image::Complet);
    EXPECT_EQ(run::ImageIssue(0, 5), ui::Image::Aucun);
    EXPECT_EQ(run::ImageIssue(3, 5), ui::Image::Partiel);
}

TEST_F(Conversion, WindowsToKsoRunsEveryItemAndPlacesTheResult) {
    // Checksums of the whole origin tree, taken before the run and compared after it.
    const auto avant = fichiers::SommesArbre(origineWin);
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Terminee);
    EXPECT_EQ(DernierMessage(), "i#La conversion est terminée.@@Le dossier " + origineWin + " a été@converti en " +
                                    racine / "Gorvelle/Nouv");
    EXPECT_EQ(op.messages.back().titre, "Conversion");
    EXPECT_EQ(op.messages.size(), 1u);
    // Must stop the test when it fails: the next check builds a range up to begin() + 6, which
    // would run past the end of a shorter list.
    ASSERT_GE(appels.size(), 6u);
    // The order is row by row, not stage by stage: a row's ConvWin routine is followed at once by
    // its CopieKso routine, so the second can read what the first stored. A row may have a single
    // routine, as CIVILITE does here.
    EXPECT_EQ(Noms(appels.begin(), appels.begin() + 6),
              (Noms{"ConvWin_DefSte", "CopieKso_DefSte", "CopieKso_Table(CIVILITE)", "ConvWin_Tva", "CopieKso_Tva",
                    "ConvWin_ModeReglement"}));
    EXPECT_EQ(appels.back(), "CopieKso_Table(HistoCompte)");
    // Rows are numbered from 1. A row with nothing to convert also ends as Complet.
    for (int l = 1; l <= run::NbElements; ++l) EXPECT_EQ(op.images[l], ui::Image::Complet) << l;
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle/Nouv"),
              (Noms{"Date.Mdb", "Gorve.mdb", "PrmEdt.Mdb", "Ste.dat", "Ste.ini"}));
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Vantor").empty());
    EXPECT_EQ(fichiers::SommesArbre(origineWin), avant);
    // The run must hand the screen back: no conversion under way, the button usable again, the
    // wait cursor gone.
    EXPECT_FALSE(appli::ConversionEnCours);
    EXPECT_TRUE(op.valider);
    EXPECT_FALSE(op.sablier);
    // The settings of the run are saved.
    EXPECT_EQ(appli::LitIni("Logiciel", "Origine"), "1");
    // These are the form's choices as given to Lance, not stage numbers.
    EXPECT_EQ(appli::LitIni("Logiciel", "Destination"), "2");
    EXPECT_EQ(appli::LitIni("Chemin", "Origine"), origineWin);
    // The data folder is saved, not the "Nouv" folder created in it, so that the next run can
    // start from the same place.
    EXPECT_EQ(appli::LitIni("Chemin", "Destination"), racine / "Gorvelle");
}

// Three runs share one fixture, covering both origins and the one-stage and two-stage roads
// between them. From Vantorel the Windows stage is skipped, so the first call is already a
// CopieKso routine.
TEST_F(Conversion, EachKindOfRunLeavesItsOriginUntouched) {
    struct Cas {
        int origine, destination;
        std::string s0, s1;
        const char* premier;
    } cas[] = {
        {1, 1, origineWin, racine / "GorveVan", "ConvWin_DefSte"},
        {1, 2, origineWin, racine / "Gorvelle", "ConvWin_DefSte"},
        {2, 2, origineVan, racine / "Gorvelle", "CopieKso_DefSte"},
    };
    int n = 0;
    for (const auto& c : cas) {
        const std::string origine = c.origine == 1 ? origineWin : origineVan;
        const auto avant = fichiers::SommesArbre(origine);
        appels.clear();
        // A new name for each run, Nouv1 to Nouv3, because a company folder that already exists is
        // not replaced.
        std::string nom = "Nouv" + std::to_string(++n);
        EXPECT_EQ(Lance(c.origine, c.destination, c.s0, c.s1, nom), run::Issue::Terminee) << DernierMessage();
        EXPECT_EQ(fichiers::SommesArbre(origine), avant) << nom;
        ASSERT_FALSE(appels.empty());
        EXPECT_EQ(appels.front(), c.premier);
        EXPECT_TRUE(fichiers::EstDossier(c.s1 + "/" + nom));
    }
}

TEST_F(Conversion, StopDuringRowElevenPlacesNothing) {
    const auto avant = fichiers::SommesArbre(origineWin);
    // The stop comes before row 11 converted anything: its empty count is the stop's doing.
    partiel = {11};
    // The routine only raises the flag and returns normally; the run notices it afterwards, so row
    // 11 still gets its picture and row 12 never starts.
    effet = [](const std::string&, int l) {
        if (l == 11) appli::ArretDemande = true;
    };
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Interrompue);
    EXPECT_EQ(DernierMessage(), "!#La conversion a été interrompue.");
    // A single message: row 11's zero count must not also bring the warning given to rows that
    // convert nothing.
    EXPECT_EQ(op.messages.size(), 1u);
    for (int l = 1; l <= 11; ++l) EXPECT_NE(op.images[l], ui::Image::Aucune) << l;
    for (int l = 12; l <= run::NbElements; ++l) {
        // Aucune means that no picture was set. It is not Aucun, the picture of a row that ran and
        // converted nothing.
        EXPECT_EQ(op.images[l], ui::Image::Aucune) << l;
        EXPECT_EQ(run::NbConv(l), 0) << l;
    }
    // Estimates are made for the rows before the first one runs. Row 13 has 13 records, counted
    // once for each of the two stages: 2 x 13 = 26.
    EXPECT_EQ(run::NbTot(13), 26);  // as estimated
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    // Gorve.dat belongs to the data folder; neither the company folder nor a temporary one is
    // beside it.
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), (Noms{"Gorve.dat"}));
    EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_EQ(fichiers::SommesArbre(origineWin), avant);
    EXPECT_FALSE(appli::ConversionEnCours);
}

TEST_F(Conversion, PicturesFollowTheCounters) {
    partiel = {13, 14};
    effet = [](const std::string& nom, int l) {
        // 3 converted of an estimated 26 gives Partiel. The later CopieKso call for this row
        // leaves the count as it is.
        if (l == 13 && nom == "ConvWin_Client") run::NbConvertis(l, 3);
        // Row 14 converts nothing and says why.
        if (l == 14 && nom == "ConvWin_Fournisseur") ui::AfficheMessage("!#Table illisible", "Fournisseur");
    };
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Terminee);
    EXPECT_EQ(op.images[13], ui::Image::Partiel);
    EXPECT_EQ(op.images[14], ui::Image::Aucun);
    // The row just before the two altered ones keeps its full count, so the outcome of one row
    // does not spill over to another.
    EXPECT_EQ(op.images[12], ui::Image::Complet);
}

TEST_F(Conversion, MissingRoutineGivesItsRowAMessageAndThePartialPicture) {
    // Both stages of the row lose their routine, so nothing is called for it and its converted
    // count stays at zero.
    run::RetireRoutine("ConvWin_Article");
    run::RetireRoutine("CopieKso_Article");
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Terminee);
    // Nothing ran for row 11: its estimate stays unconverted, but it is not "AUCUN" in silence.
    EXPECT_EQ(run::NbTot(11), 22);
    EXPECT_EQ(run::NbConv(11), 0);
    // The counters alone, 0 of 22, would give Aucun; missing routines turn the picture into
    // Partiel.
    EXPECT_EQ(op.images[11], ui::Image::Partiel);
    EXPECT_EQ(op.images[12], ui::Image::Complet);
    const auto& b = run::Etat().Bilans[11];
    EXPECT_EQ(b.routinesAbsentes, (Noms{"ConvWin_Article", "CopieKso_Article"}));
    // The message about the missing routines is not counted as an alert of the row, so the final
    // summary reports them once, as routines.
    EXPECT_EQ(b.alertes, 0);
    bool vu = false;
    for (const auto& m : op.messages)
        if (m.titre == "Articles")
            vu = m.texte == "!#L'élément « Articles » n'a pas été converti entièrement :@les routines "
                            "ConvWin_Article et CopieKso_Article manquent à ce programme.";
    EXPECT_TRUE(vu);
    // The result is placed, but the final message warns and names the rows to check.
    EXPECT_TRUE(fichiers::EstDossier(racine / "Gorvelle/Nouv"));
    // A run can be Terminee and still carry errors: the return value says the result was placed,
    // AvecErreurs says it needs checking.
    EXPECT_TRUE(run::Etat().AvecErreurs);
    EXPECT_EQ(DernierMessage(), "!#La conversion est terminée, avec des erreurs.@@Le dossier " + origineWin +
                                    " a été@converti en " + racine / "Gorvelle/Nouv" +
                                    "@@À vérifier :@11 Articles : 2 routines manquantes");
}

TEST_F(Conversion, RowThatConvertsNoneOfItsRecordsSilentlyIsGivenAMessage) {
    partiel = {13};
    EXPECT_EQ(Lance(1, 1, origineWin, racine / "GorveVan", "Nouv"), run::Issue::Terminee);
    // One stage only on this road, so the estimate is 13, and 0 of 13 gives Aucun.
    EXPECT_EQ(op.images[13], ui::Image::Aucun);
    ASSERT_GE(op.messages.size(), 2u);
    // The row's own message comes before the final one. It appears because the routine gave no
    // reason; in the previous tests a row that explained itself, or lacked its routine, did not
    // need it.
    EXPECT_EQ(op.messages[0].texte,
              "!#Aucun des 13 enregistrements de « Clients » n'a été converti,@et la conversion n'en a donné "
              "aucune raison.");
    EXPECT_EQ(op.messages[0].titre, "Clients");
    EXPECT_EQ(DernierMessage(), "!#La conversion est terminée, avec des erreurs.@@Le dossier " + origineWin +
                                    " a été@converti en " + racine / "GorveVan/Nouv" +
                                    "@@À vérifier :@13 Clients : aucun enregistrement converti");
}

TEST_F(Conversion, RejectedRecordsMakeTheRunEndWithErrorsAndAreForgottenByTheNextRun) {
    effet = [](const std::string& nom, int l) {
        // Three rejects named for row 5 while its count still reaches the total, which shows that
        // rejects alone are enough to spoil the row.
        if (nom == "ConvWin_FamilleArticle")
            for (int i = 0; i < 3; ++i) run::Rejets::Nomme(l, "Famille Article", "Code=\"\"", "famille sans code");
    };
    EXPECT_EQ(Lance(1, 1, origineWin, racine / "GorveVan", "Nouv"), run::Issue::Terminee);
    // Every record counted, but three named: the row is to check, never "COMPLET".
    EXPECT_EQ(op.images[5], ui::Image::Partiel);
    EXPECT_EQ(run::Rejets::Nombre(5), 3);
    EXPECT_EQ(DernierMessage(), "!#La conversion est terminée, avec des erreurs.@@Le dossier " + origineWin +
                                    " a été@converti en " + racine / "GorveVan/Nouv" +
                                    "@@À vérifier :@5 Familles d'articles : 3 enregistrements non repris");
    // Without effet the second run rejects nothing, so any reject still counted would be left over
    // from the first. It goes to "Autre" because "Nouv" now exists.
    effet = {};
    EXPECT_EQ(Lance(1, 1, origineWin, racine / "GorveVan", "Autre"), run::Issue::Terminee);
    EXPECT_EQ(run::Rejets::Total(), 0);
    EXPECT_FALSE(run::Etat().AvecErreurs);
    EXPECT_EQ(DernierMessage().rfind("i#La conversion est terminée.", 0), 0u);
}

TEST_F(Conversion, PlacingFailureEndsAsAFailureAndKeepsTheWorkFiles) {
    // Preparation copies a Gorve.mdb into the work folder during the same call. Leaving out
    // targets under "/appli/" lets that copy through, so that the failure strikes the placing
    // alone.
    fichiers::DefinitObservateurCopie([](const std::string&, const std::string& cible) {
        if (cible.find("Gorve.mdb") != std::string::npos && cible.find("/appli/") == std::string::npos)
            throw fichiers::Erreur(fichiers::err::ErreurES, "Input/output error", cible);
    });
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Echec);
    ASSERT_GE(op.messages.size(), 2u);
    // The placing reports the file first and the run closes with its own message, so the detail is
    // the last but one.
    EXPECT_NE(op.messages[op.messages.size() - 2].texte.find("Le fichier Gorve.mdb n'a pas pu y être copié"),
              std::string::npos);
    EXPECT_EQ(DernierMessage().rfind("!#La conversion a échoué.", 0), 0u) << DernierMessage();
    EXPECT_NE(DernierMessage().find("Aucun dossier n'a été créé dans Gorvelle KSO."), std::string::npos);
    EXPECT_EQ(fichiers::Liste(racine / "Gorvelle", "*", true), (Noms{"Gorve.dat"}));
    // Kept after a failed placing, unlike a stopped run, where the work folders are emptied.
    EXPECT_FALSE(fichiers::Liste(racine / "appli/Kso").empty());
    EXPECT_TRUE(run::Etat().DossierCree.empty());
}

TEST_F(Conversion, PreparationFailureRunsNoItemAndPlacesNothing) {
    // Removing a Vantorel template is enough to break a run to KSO, because the road from Windows
    // goes through a Vantorel work database.
    fichiers::SupprimeFichiers(racine / "appli/DBVantor", "prmedt.mdb");
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Echec);
    EXPECT_TRUE(appels.empty());
    EXPECT_EQ(DernierMessage().rfind("!#La conversion a échoué.@@", 0), 0u) << DernierMessage();
    // PrepareBases shows no message of its own, so the reason it left has to appear in the final
    // one.
    EXPECT_NE(DernierMessage().find("PrmEdt.Mdb"), std::string::npos);
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    EXPECT_FALSE(appli::ConversionEnCours);
}

TEST_F(Conversion, DosToWindowsRunsOnlyTheConverterAndPlacesItsFiles) {
    fichiers::CreeDossier(racine / "Dos");
    test::EcritTexte(racine / "Dos/DEFSTE05.DAT", "");
    test::CreeDonnees(racine / "TolbrWin", run::etape::Windows);
    // The script plays the external converter: it writes Ste05.dat into the work folder and
    // reports its end. The two .MDB files checked below come from the preparation.
    test::EcritConvertisseur(racine / "appli", R"(printf 'Sté\r\nVersion : 1.5.00\r\n' > "$w/Ste05.dat"; etat '-1,"Fin",3,3')");
    EXPECT_EQ(Lance(0, 0, racine / "Dos", racine / "TolbrWin", "05"), run::Issue::Terminee) << DernierMessage();
    // The converter does all the work on this road; no row routine takes part.
    EXPECT_TRUE(appels.empty());
    for (const char* f : {"tolbr05.MDB", "PRMEDT05.MDB", "Ste05.dat"})
        EXPECT_TRUE(fichiers::EstFichier(racine / "TolbrWin/Soc05/" + f)) << f;
    EXPECT_EQ(DernierMessage(), "i#La conversion est terminée.@@Le dossier " + racine / "Dos" + " a été@converti en " +
                                    racine / "TolbrWin/Soc05");
    EXPECT_TRUE(fichiers::Liste(racine / "appli/TolWin").empty());
}

TEST_F(Conversion, DosToKsoConvertsTheItemsFromTheConvertersDatabase) {
    fichiers::CreeDossier(racine / "Dos");
    // The file carries number 01, the one used for any destination other than Windows; the test
    // above needs 05 because the company is named "05".
    test::EcritTexte(racine / "Dos/DEFSTE01.DAT", "");
    test::EcritConvertisseur(racine / "appli", R"(: > "$w/Ste01.dat"; etat '-1,"Fin",3,3')");
    EXPECT_EQ(Lance(0, 2, racine / "Dos", racine / "Gorvelle", "Nouv"), run::Issue::Terminee) << DernierMessage();
    ASSERT_GE(appels.size(), 2u);
    // After the DOS stage the rows run as they do from Windows, both stages included.
    EXPECT_EQ(Noms(appels.begin(), appels.begin() + 2), (Noms{"ConvWin_DefSte", "CopieKso_DefSte"}));
    // The converter's database (here the template, whose "DefSte" holds 1 record) is counted once
    // per item stage; the Vantorel template has no company record.
    EXPECT_EQ(run::NbTot(1), 2);
}

TEST_F(Conversion, FailedDosStageRunsNoItemAndPlacesNothing) {
    fichiers::CreeDossier(racine / "Dos");
    test::EcritTexte(racine / "Dos/DEFSTE01.DAT", "");
    // The script reports an error text and exits with a non-zero code.
    test::EcritConvertisseur(racine / "appli", R"(etat '2,"!#Le fichier CLIENT.DBF est endommagé.",0,0'; exit 2)");
    EXPECT_EQ(Lance(0, 2, racine / "Dos", racine / "Gorvelle", "Nouv"), run::Issue::Echec);
    EXPECT_TRUE(appels.empty());
    ASSERT_GE(op.messages.size(), 2u);
    // The converter's text reaches the operator unchanged, under the DOS stage's own title, before
    // the final message of the run.
    EXPECT_EQ(op.messages[0].texte, "!#Le fichier CLIENT.DBF est endommagé.");
    EXPECT_EQ(op.messages[0].titre, "Conversion Tolbrane Dos");
    EXPECT_EQ(DernierMessage().rfind("!#La conversion a échoué.", 0), 0u);
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
}

TEST_F(Conversion, UnexpectedErrorIsReportedAndTheRunReturnsToIdle) {
    effet = [](const std::string&, int l) {
        if (l == 5) throw std::runtime_error("imprévu");
    };
    // The exception must not leave LanceConversion: it is caught there and becomes Echec.
    EXPECT_EQ(Lance(1, 2, origineWin, racine / "Gorvelle", "Nouv"), run::Issue::Echec);
    EXPECT_EQ(op.messages.back().titre, "Convertisseur QEZTOL - (T)");
    EXPECT_NE(DernierMessage().find("imprévu"), std::string::npos);
    EXPECT_FALSE(appli::ConversionEnCours);
    EXPECT_TRUE(op.valider);
    EXPECT_FALSE(fichiers::Existe(racine / "Gorvelle/Nouv"));
    // TearDown of this fixture closes no database, so the test does it here, while the temporary
    // folder still exists.
    data::FermeBase(data::BaseSource);
    data::FermeBase(data::BaseDest);
    data::FermeBase(data::BaseKso);
}

// The final box offers what the front end can show: the reject list when there are rejects and
// it lists them, else the run's report when it kept one; each comes back to the box. The front end
// keeps its report before the box shows.
TEST_F(Conversion, FinalBoxOffersTheDetailOrTheReport) {
    // In reponses, 2 opens the detail or the report and 1 closes the box. The box returns after
    // each opening, so {2, 1} means it is shown twice.
    struct Cas {
        const char* nom;
        bool rejet, detail, rapport;
        std::vector<int> reponses;
        std::string boutons;
        int details, rapports;
    } cas[] = {
        {"no reject, a report", false, true, true, {2, 1}, run::BoutonsFinalAvecRapport, 0, 1},
        {"a reject listed", true, true, true, {2, 1}, run::BoutonsFinalAvecDetail, 1, 0},
        {"a reject not listed, a report", true, false, true, {2, 1}, run::BoutonsFinalAvecRapport, 0, 1},
        {"no reject, no report", false, true, false, {1}, "-+&Ok", 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case uses the name "Nouv" again, so the folder placed by the case before has to go
        // first.
        fichiers::SupprimeArbre(racine / "Gorvelle/Nouv");
        // Created after op, this operator receives the messages of the run. That is also why Lance
        // is not used here: it reads and clears op.
        test::OperateurScript o;
        o.detail = c.detail;
        o.rapport = c.rapport;
        effet = [&](const std::string&, int l) {
            if (l == 5 && c.rejet) run::Rejets::Nomme(l, "Famille Article", "Nom=\"Sans code\"", "famille sans code");
        };
        test::RemplitFormulaire(1, 2, origineWin, racine / "Gorvelle", "Nouv");
        ASSERT_TRUE(run::VerifieDossiers(-1));
        o.messages.clear();
        // Queued after the folder check, so that only the run's own boxes can use up the answers.
        for (int r : c.reponses) o.Repond({r});
        EXPECT_EQ(run::LanceConversion(), run::Issue::Terminee);
        // Holds the number of messages shown when the front end was told of the end. One entry
        // means it was told once, and that number is where the search for the final box starts.
        ASSERT_EQ(o.messagesAvantFin.size(), 1u);
        std::vector<std::string> boutons;
        for (std::size_t i = o.messagesAvantFin[0]; i < o.messages.size(); ++i)
            if (o.messages[i].titre == "Conversion") boutons.push_back(o.messages[i].boutons);
        // One box is expected per answer, each with the same buttons: {2, 1} expects two equal
        // entries, {1} a single one.
        EXPECT_EQ(boutons, std::vector<std::string>(c.reponses.size(), c.boutons));
        EXPECT_EQ(o.detailsOuverts, c.details);
        EXPECT_EQ(o.rapportsOuverts, c.rapports);
    }
}

}  // namespace
}  // namespace convtol

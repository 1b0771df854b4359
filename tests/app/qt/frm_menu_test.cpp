// The main window on the offscreen platform: start-up, options, keys, the close request during
// a run, leaving a changed field, F4, the grid, the bar and the repaint rhythm.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QStyleOptionGroupBox>
#include <functional>
#include <map>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "contexte/lancement.h"
#include "app/qt/dialogue_fichier.h"
#include "app/qt/frm_menu.h"
#include "app/qt/grille.h"
#include "contexte/reglages.h"
#include "platform/qt/controles.h"
#include "ui/message.h"
#include "ui/qt/fenetres.h"
#include "ui/qt/guichet.h"

namespace convtol::appli::qt {
namespace {

namespace fs = std::filesystem;

// A program folder of its own for each test (short names: the start-up check wants them).
class FenetreTest : public ::testing::Test {
protected:
    // The window f is a member, so it is already built when this runs, but it has not been
    // started. The launcher and Form() are shared by the whole process, so they are reset here to
    // keep one test's callbacks and field values out of the next.
    void SetUp() override {
        // mkdtemp writes the name it creates over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char modele[] = "/tmp/cXXXXXX";  // unique, and short enough for the start-up check
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier = modele;
        DefinitLanceurConversion({}, {});
        Form() = Formulaire{};
    }
    // Test bodies install launcher lambdas that capture their own locals by reference. Those
    // locals are gone by now, so the lambdas are dropped before anything can call them. Both run
    // flags are cleared as well, because some tests end with one still set.
    void TearDown() override {
        DefinitLanceurConversion({}, {});
        ConversionEnCours = false;
        ArretDemande = false;
        fs::remove_all(dossier);
    }
    // Starts the window and makes it the active one.
    void Demarre() {
        // The slash is added by hand because a path turned into a string does not end with one. A
        // failed ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(f.Demarre(dossier.string() + "/"));
        f.show();
        f.activateWindow();
        // Qt reports hasFocus() as true only inside the active window, so the focus checks in the
        // tests depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // After a message box the offscreen platform does not give the activation back by itself.
    void Reactive() {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Sends the key straight to w, whether or not it has the focus, then runs the event loop for
    // 30 ms so that work queued by the key is done before the caller checks anything.
    void Touche(QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        QTest::qWait(30);
    }

    // Still empty while f is being constructed; SetUp fills it. Tests that need a ConvTol.Ini
    // write it here before Demarre(), because the settings are read at start-up.
    fs::path dossier;
    FrmMenu f;
};

// The folder holds no ConvTol.Ini, so what is checked here are the built-in defaults: the first
// origin, the first destination and the folders that go with that pair.
TEST_F(FenetreTest, DemarrageParDefaut) {
    Demarre();
    EXPECT_EQ(f.windowTitle(), "Convertisseur QEZTOL");
    EXPECT_EQ(f.LabelVersion()->text(), "Version 1.0 R1 - 11/12/00");
    EXPECT_TRUE(f.Origine(0)->isChecked());
    EXPECT_TRUE(f.Destination(0)->isChecked());
    EXPECT_EQ(f.Saisie(0)->text(), "C:\\QEZ\\Devis\\");
    EXPECT_EQ(f.Saisie(1)->text(), "C:\\WINQEZ\\Tolbr5\\");
    EXPECT_EQ(f.TexteNomSoc()->text(), "Numéro de dossier Tolbrane windows:");
    EXPECT_EQ(f.Bouton(0)->text(), "&Quitter");
    EXPECT_EQ(f.Bouton(1)->text(), "&Valider");
    EXPECT_EQ(f.PixelX(), 15);
    auto* g = f.Grille();
    EXPECT_EQ(g->rowCount(), 29);
    EXPECT_EQ(g->item(0, 0)->text(), "  Renseignements généraux");
    EXPECT_EQ(g->item(28, 0)->text(), "  Historique des transferts en comptabilité");
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), GrilleCatalogue::ColonneParking);
    // One whole line is selected, from column 0 to ColonneImage, which makes ColonneImage + 1
    // items, although the current cell sits in the parked column.
    EXPECT_EQ(g->selectedItems().size(), GrilleCatalogue::ColonneImage + 1);
    EXPECT_EQ(g->item(0, 1)->text(), "");
    EXPECT_FALSE(ConversionEnCours);
    EXPECT_FALSE(ArretDemande);
    // The parked column lies beyond the visible width.
    EXPECT_GE(g->columnViewportPosition(GrilleCatalogue::ColonneParking), g->viewport()->width());
}

// Starts a second window on the same folder while f is running. The refusal goes through the
// replaceable BoiteSysteme function and not through the message boxes that Guichet answers, so the
// test swaps that function and keeps the title and text it receives.
TEST_F(FenetreTest, DeuxiemeCopieRefusee) {
    Demarre();
    QString vu;
    auto ancienne = FrmMenu::BoiteSysteme;
    FrmMenu::BoiteSysteme = [&](const QString& titre, const QString& texte) { vu = titre + "|" + texte; };
    {
        FrmMenu autre;
        EXPECT_FALSE(autre.Demarre(dossier.string() + "/"));
    }
    // BoiteSysteme is static and the lambda refers to the local vu, so the former function must be
    // back before this test returns.
    FrmMenu::BoiteSysteme = ancienne;
    EXPECT_EQ(vu, "ConvTol|Application encore active !\nVous ne pouvez pas charger deux applications sur le même poste.");
    // Makes f the operator again now that the second window has come and gone, so that later ui
    // calls reach a window that still exists.
    ui::DefinitOperateur(&f);
}

// Adds a ten-letter folder below the short temporary one, which is enough to make the start-up
// check refuse the path. Guichet answers the box with its first button and records it in vus.
TEST_F(FenetreTest, CheminTropLongRefuse) {
    const fs::path long_ = dossier / "Programmes";
    fs::create_directories(long_);
    test::Guichet g({1});
    EXPECT_FALSE(f.Demarre(long_.string() + "/"));
    ASSERT_EQ(g.vus.size(), 1u);
    EXPECT_EQ(g.vus[0].titre, "Convertisseur QEZTOL");
    // rfind with position 0 can only match at the very start, so this is a "starts with" test; the
    // rest of the message, which may hold the path, is left open.
    EXPECT_EQ(g.vus[0].texte.rfind("Attention le chemin d'accés logiciel possède un nom\nde répertoire", 0), 0u);
}

// The origin drives the rest of the form. Choosing origin 1 disables destination 0, moves the
// choice to destination 1 and loads the default folders of the new pair, replacing what was typed
// in the field. Origin 2 does the same with destination 2.
TEST_F(FenetreTest, OptionsEtDossiersParDefaut) {
    Demarre();
    f.Saisie(0)->setText("D:\\Autre");
    QTest::mouseClick(f.Origine(1), Qt::LeftButton);
    EXPECT_TRUE(f.Origine(1)->isChecked());
    EXPECT_FALSE(f.Origine(0)->isChecked());
    EXPECT_FALSE(f.Destination(0)->isEnabled());
    EXPECT_TRUE(f.Destination(1)->isChecked());
    EXPECT_EQ(f.Saisie(0)->text(), "C:\\WinQEZ\\Tolbr5\\");
    EXPECT_EQ(f.Saisie(1)->text(), "C:\\QEZTol\\GorveVan\\");
    EXPECT_EQ(f.TexteOrig()->text(), "Dossier Tolbrane windows:");
    QTest::mouseClick(f.Destination(0), Qt::LeftButton);  // disabled: nothing
    EXPECT_TRUE(f.Destination(1)->isChecked());
    QTest::mouseClick(f.Destination(1), Qt::LeftButton);  // clicking the set option keeps it set
    EXPECT_TRUE(f.Destination(1)->isChecked());
    QTest::mouseClick(f.Origine(2), Qt::LeftButton);
    EXPECT_TRUE(f.Destination(2)->isChecked());
    EXPECT_FALSE(f.Destination(1)->isEnabled());
    // Form() has to follow the widgets, since the rest of the program reads the choices and
    // folders from there and not from the window.
    EXPECT_EQ(Form().OrigineChoisie, 2);
    EXPECT_EQ(Form().DestinationChoisie, 2);
    EXPECT_EQ(Form().Saisie[0], "C:\\QEZTOL\\GorveVan\\");
}

// The help line follows the focus at once, with no wait in between. The text for a folder field
// also depends on the chosen options: here they are the defaults, hence the DOS origin and the
// Windows destination. The third field and the grid have no help, so the line must be emptied and
// not keep the previous text.
TEST_F(FenetreTest, LignesDAide) {
    Demarre();
    f.Saisie(0)->setFocus();
    EXPECT_EQ(f.LigneAide()->text(), "F4 : recherche du dossier de Tolbrane Dos à convertir");
    f.Saisie(1)->setFocus();
    EXPECT_EQ(f.LigneAide()->text(), "F4 : recherche du répertoire des données de Tolbrane windows");
    f.Saisie(2)->setFocus();
    EXPECT_EQ(f.LigneAide()->text(), "");
    f.Origine(1)->setFocus();
    EXPECT_EQ(f.LigneAide()->text(), "Sélection du logiciel d'origine");
    f.Destination(2)->setFocus();
    EXPECT_EQ(f.LigneAide()->text(), "Sélection du logiciel de destination");
    f.Grille()->setFocus();
    EXPECT_EQ(f.LigneAide()->text(), "");
}

// Follows one press of F2 through the chain: the check, the question, then the run. The first
// answer is 2, "Non", so the run is not launched; the second is 1, "Oui", and it is.
TEST_F(FenetreTest, F2PresseValiderQuiDemandeConfirmation) {
    Demarre();
    int lancements = 0;
    std::vector<int> verifications;
    // The first function is the check. It gets the index of the field being left, or -1 when
    // Valider asks for the whole form, and returns whether to go on. The second function is the
    // run itself.
    DefinitLanceurConversion([&](int c) { verifications.push_back(c); return true; }, [&] { ++lancements; });
    test::Guichet g({2, 1});
    f.Saisie(2)->setFocus();
    Touche(f.Saisie(2), Qt::Key_F2);
    QTest::qWait(200);  // one press, one action: the box does not come back once answered
    ASSERT_EQ(g.vus.size(), 1u);
    EXPECT_EQ(g.vus[0].texte, "Confirmez-vous la conversion des données ?");
    EXPECT_EQ(g.vus[0].titre, "Convertisseur QEZTOL");
    EXPECT_EQ(g.vus[0].boutons, (std::vector<std::string>{"&Oui", "&Non"}));
    EXPECT_EQ(lancements, 0);
    // The check has been called even though the operator then refused, so it does not depend on
    // the answer. No field index appears because the third field was not changed.
    EXPECT_EQ(verifications, std::vector<int>{-1});

    // Puts a count in the grid so that its clearing before the second, accepted run can be seen.
    f.Grille()->item(3, 1)->setText("12  ");
    Reactive();
    f.Saisie(2)->setFocus();  // keys go to the focus widget (Valider has it after the first press)
    Touche(f.Saisie(2), Qt::Key_F2);
    QTest::qWait(200);
    EXPECT_EQ(lancements, 1);
    EXPECT_EQ(verifications, (std::vector<int>{-1, -1}));
    EXPECT_EQ(g.vus.size(), 2u);
    f.Rafraichit();
    EXPECT_EQ(f.Grille()->item(3, 1)->text(), " ");  // counters cleared before the run
}

TEST_F(FenetreTest, EchapPendantUneConversionDemandeLArret) {
    Demarre();
    // The run started either way must leave the keys free: Escape reaches Quitter's stop question.
    const std::pair<const char*, std::function<void()>> departs[] = {
        {"F2", [&] {
             f.Saisie(2)->setFocus();
             QTest::keyClick(f.Saisie(2), Qt::Key_F2);
         }},
        {"clic", [&] { QTest::mouseClick(f.Bouton(1), Qt::LeftButton); }},
    };
    // Each way of starting gets its own launcher, flags and answers. The launcher refers to locals
    // of this pass, and the next pass replaces it before starting anything.
    for (const auto& [nom, lance] : departs) {
        bool fini = false, arrete = false;
        DefinitLanceurConversion({}, [&] {
            // A launched run sets both flags itself. ConversionEnCours is what makes Escape ask
            // about stopping instead of leaving, and a stop request left over from an earlier run
            // would end this one at once.
            ConversionEnCours = true;
            ArretDemande = false;
            ui::Op().ValiderActif(false);
            // The operator presses Escape in the window, as its active window, while the run counts.
            QTimer::singleShot(200, &f, [&] { f.activateWindow(); });
            // Fires inside the counting loop below, so it can only work if NbConvertis lets the
            // event loop run from time to time. If it did not, Escape would not be sent, the loop
            // would end after 3000 ms and arrete would stay false.
            QTimer::singleShot(400, &f, [&] {
                // focusWidget() is null when no widget of the program has the focus; the key then
                // goes to the window itself.
                QWidget* cible = QApplication::focusWidget();
                QTest::keyClick(cible ? cible : &f, Qt::Key_Escape);
            });
            QElapsedTimer t;
            t.start();
            long n = 0;
            while (!ArretDemande && t.elapsed() < 3000) run::NbConvertis(11, ++n);
            // Keeps the result before the flag is cleared for the next pass.
            arrete = ArretDemande;
            ConversionEnCours = false;
            ArretDemande = false;
            ui::Op().ValiderActif(true);
            fini = true;
        });
        test::Guichet g({1, 1});  // the confirmation, then the stop
        lance();
        // The 5000 ms limit is longer than the 3000 ms the loop may last, so a run whose stop did
        // not work still ends here and is reported by the next check, not by this one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fini; }, 5000)) << nom;
        EXPECT_TRUE(arrete) << nom;
        ASSERT_EQ(g.vus.size(), 2u) << nom;
        EXPECT_EQ(g.vus[1].texte, "Confirmez-vous l'arrêt de la conversion ?") << nom;
        Reactive();
    }
}

// Clicking Valider while a field holds a change takes the focus from that field, so the field's
// check runs between the press and its effect. The click must still count as a click: check 0 for
// the field, check -1 for the form, then the question, without a second click.
TEST_F(FenetreTest, LePremierClicSurValiderApresUneSaisiePresse) {
    Demarre();
    std::vector<int> verifications;
    DefinitLanceurConversion(
        [&](int c) {
            verifications.push_back(c);
            run::InitGrilleAffichage(true);  // as an accepted check does: the grid is cleared
            return true;
        },
        {});
    // A click whose release already waits behind its press, as the window system hands them
    // over, and a click delivered press then release.
    const std::pair<const char*, std::function<void()>> clics[] = {
        {"file", [&] { ui::qt::CliqueBouton(f.Bouton(1)); }},
        {"direct", [&] { QTest::mouseClick(f.Bouton(1), Qt::LeftButton); }},
    };
    const char* saisi = "X";
    for (const auto& [nom, clique] : clics) {
        verifications.clear();
        // Answers "Non", so the second pass starts from an idle window.
        test::Guichet g({2});
        f.Saisie(0)->setFocus();
        QTest::keyClicks(f.Saisie(0), saisi);
        saisi = "Y";  // a change again for the second way
        QTest::qWait(100);
        clique();
        QTest::qWait(150);
        // The order matters as much as the contents: the field is checked before the whole form. A
        // lone 0 would mean that the click was lost.
        EXPECT_EQ(verifications, (std::vector<int>{0, -1})) << nom;
        ASSERT_EQ(g.vus.size(), 1u) << nom;
        EXPECT_EQ(g.vus[0].texte, "Confirmez-vous la conversion des données ?") << nom;
        Reactive();
    }
}

// The press on the option takes the focus from a changed field, the check refuses and opens a
// message box, and the release arrives around that box. The option must end neither pressed nor
// chosen, and the focus must go back to the refused field.
TEST_F(FenetreTest, UnClicSurUneOptionRefuseParLeChampNeLaLaissePasEnfoncee) {
    Demarre();
    DefinitLanceurConversion(
        [](int c) {
            ui::AfficheMessage("!#Le répertoire spécifié n'existe pas.", "Dossier Tolbrane Dos");
            // The check names the field that is to get the focus back. Here it is the field being
            // left, so c can be used as it is.
            Form().ChampFocus = c;
            return false;
        },
        {});
    test::Guichet g({1});
    f.Saisie(0)->setFocus();
    QTest::keyClicks(f.Saisie(0), "X");
    ui::qt::CliqueBouton(f.Origine(1));
    QTest::qWait(200);
    ASSERT_EQ(g.vus.size(), 1u);
    EXPECT_FALSE(f.Origine(1)->isDown());
    EXPECT_FALSE(f.Origine(1)->isChecked());
    EXPECT_TRUE(f.Origine(0)->isChecked());
    EXPECT_EQ(f.focusWidget(), f.Saisie(0));
}

// A refusal by the whole-form check acts on the window through Form(): the rewritten Saisie[1] is
// shown in the second field and ChampFocus = 2 sends the focus to the third.
TEST_F(FenetreTest, ValiderRefuseRendLeFocusAuChamp) {
    Demarre();
    DefinitLanceurConversion(
        [](int c) {
            // Accepts the check of a single field, so that the refusal can only come from Valider.
            if (c != -1) return true;
            Form().Saisie[1] = "C:\\Sans\\Barre";  // a check may rewrite a field
            Form().ChampFocus = 2;
            return false;
        },
        [] { ADD_FAILURE() << "no run after a refusal"; });
    // No answer is prepared because no box is expected: the confirmation comes after an accepted
    // check.
    test::Guichet g;
    QTest::mouseClick(f.Bouton(1), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(g.vus.empty());
    EXPECT_TRUE(f.Saisie(2)->hasFocus());
    EXPECT_EQ(f.Saisie(1)->text(), "C:\\Sans\\Barre");
}

TEST_F(FenetreTest, EchapAtteintQuitterEtEstAvale) {
    Demarre();
    // Counts the Escape presses that get as far as the field. The filter returns false so that it
    // watches without changing the outcome.
    struct Espion : QObject {
        int echap = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) ++echap;
            return false;
        }
    } espion;
    f.Saisie(0)->installEventFilter(&espion);
    QSignalSpy fin(&f, &FrmMenu::programmeTermine);
    test::Guichet g({2});
    f.Saisie(0)->setFocus();
    Touche(f.Saisie(0), Qt::Key_Escape);
    ASSERT_EQ(g.vus.size(), 1u);
    EXPECT_EQ(g.vus[0].texte, "Confirmez-vous la sortie du convertisseur ?");
    // The key reached Quitter, since the question was asked, yet it was taken before being
    // delivered to the field.
    EXPECT_EQ(espion.echap, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(fin.count(), 0);
    // The same key is now answered with "Oui": the window hides and programmeTermine is emitted
    // once, where the refusal did neither.
    g.Repond({1});
    Reactive();
    f.Saisie(0)->setFocus();
    Touche(f.Saisie(0), Qt::Key_Escape);
    EXPECT_EQ(fin.count(), 1);
    EXPECT_FALSE(f.isVisible());
}

// Two close requests arrive during one run. The first, at 1000 ms, asks for the stop; the second,
// at 1900 ms, finds the stop already asked and offers to leave. The run is still counting then,
// about 900 ms into the 1500 ms it allows itself after the stop, and it ends when it sees the
// window hidden.
TEST_F(FenetreTest, FermetureEnCoursDeConversionDemandeLArretPuisLaSortie) {
    Demarre();
    QSignalSpy fin(&f, &FrmMenu::programmeTermine);
    bool valideDesactive = false;
    int apresArret = 0;
    // A run that keeps counting for a while once the stop is asked, as a routine finishing its
    // record and the closing steps do.
    DefinitLanceurConversion({}, [&] {
        ConversionEnCours = true;
        ArretDemande = false;
        QElapsedTimer t;
        t.start();
        long n = 0;
        QElapsedTimer arret;
        // The 5000 ms limit keeps the test finite if the stop request does not arrive.
        while (t.elapsed() < 5000) {
            run::NbConvertis(11, ++n);
            // An elapsed timer that has not been started is not valid, so this block runs once, on
            // the first turn that sees the request. Valider's state is read at that moment, while
            // the run is still going.
            if (ArretDemande && !arret.isValid()) {
                arret.start();
                valideDesactive = !f.Bouton(1)->isEnabled();
            }
            if (arret.isValid()) {
                ++apresArret;
                if (arret.elapsed() > 1500 || !f.isVisible()) break;
            }
        }
        ConversionEnCours = false;
    });
    test::Guichet g({1, 1, 1});  // Valider's confirmation, the stop, then leaving
    // Both timers are set before the click because the run takes place inside it: the checks that
    // follow the click expect the three boxes to have been answered already.
    QTimer::singleShot(1000, &f, [&] { f.close(); });
    QTimer::singleShot(1900, &f, [&] { f.close(); });
    QTest::mouseClick(f.Bouton(1), Qt::LeftButton);
    ASSERT_EQ(g.vus.size(), 3u);
    EXPECT_EQ(g.vus[1].texte, "Confirmez-vous l'arrêt de la conversion ?");
    EXPECT_EQ(g.vus[2].texte, "Confirmez-vous la sortie du convertisseur ?");
    EXPECT_TRUE(valideDesactive);
    EXPECT_GT(apresArret, 0);
    // This run leaves the request set, and TearDown clears it for the next test.
    EXPECT_TRUE(ArretDemande);
    EXPECT_EQ(fin.count(), 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(run::NbConv(11) > 0, true);
}

TEST_F(FenetreTest, QuitterRefuseNeFermePas) {
    Demarre();
    test::Guichet g({2});
    f.close();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(g.vus.size(), 1u);
}

// Leaving a field calls the check only if its text differs from the last accepted one. The test
// tabs out unchanged, changed and refused, tried again and accepted, then unchanged once more, and
// counts the calls.
TEST_F(FenetreTest, QuitterUnChampModifieAppelleLaVerification) {
    Demarre();
    std::vector<int> appels;
    bool accepte = false;
    DefinitLanceurConversion([&](int c) { appels.push_back(c); return accepte; }, {});
    f.Saisie(0)->setFocus();
    Touche(f.Saisie(0), Qt::Key_Tab);  // unchanged: no check
    EXPECT_TRUE(appels.empty());
    f.Saisie(0)->setFocus();
    QTest::keyClicks(f.Saisie(0), "X");
    Touche(f.Saisie(0), Qt::Key_Tab);
    EXPECT_EQ(appels, std::vector<int>{0});
    EXPECT_TRUE(f.Saisie(0)->hasFocus());  // refused: the field keeps the focus
    accepte = true;
    Touche(f.Saisie(0), Qt::Key_Tab);
    // Nothing was typed between the two attempts: a refused text still counts as changed, so it is
    // checked again.
    EXPECT_EQ(appels, (std::vector<int>{0, 0}));
    EXPECT_TRUE(f.Saisie(1)->hasFocus());
    f.Saisie(0)->setFocus();
    Touche(f.Saisie(0), Qt::Key_Tab);  // accepted text is the previous one now
    EXPECT_EQ(appels.size(), 2u);
    // F2 from a refused field does not press Valider.
    accepte = false;
    int lancements = 0;
    DefinitLanceurConversion([&](int c) { appels.push_back(c); return accepte; }, [&] { ++lancements; });
    // An answer is ready, so an unexpected confirmation would be answered and recorded in vus; the
    // empty list below shows that none was opened.
    test::Guichet g({1});
    f.Saisie(1)->setFocus();
    QTest::keyClicks(f.Saisie(1), "Y");
    Touche(f.Saisie(1), Qt::Key_F2);
    EXPECT_EQ(appels.back(), 1);
    EXPECT_TRUE(g.vus.empty());
    EXPECT_TRUE(f.Saisie(1)->hasFocus());
}

// Replaces the file dialog with a function that keeps what it is given and returns reponse, which
// it reads by reference, so the test can change the answer between two presses of F4.
TEST_F(FenetreTest, F4ParcourirDossier) {
    Demarre();
    const fs::path soc = dossier / "Soc05";
    fs::create_directories(soc);
    std::ofstream(soc / "tolbr05.mdb") << "x";
    QString titre, motif, depart;
    QString reponse = QString::fromStdString((soc / "tolbr05.mdb").string());
    auto ancien = FrmMenu::DialogueFichier;
    FrmMenu::DialogueFichier = [&](QWidget*, const QString& d, const QString&, const QString& desc, const QString& m,
                                   const QString& t) {
        depart = d;
        titre = t;
        motif = desc + "|" + m;
        return reponse;
    };
    // The option is chosen first, because choosing it puts a default folder in the field and would
    // wipe out the text set next.
    QTest::mouseClick(f.Origine(1), Qt::LeftButton);
    f.Saisie(0)->setText(QString::fromStdString(dossier.string()));
    f.Saisie(0)->setFocus();
    Touche(f.Saisie(0), Qt::Key_F4);
    EXPECT_EQ(titre, "Recherche d'un dossier de Tolbrane Windows");
    EXPECT_EQ(motif, "Base de données Tolbrane Windows|tolbr*.Mdb");
    EXPECT_EQ(depart, QString::fromStdString(dossier.string()));
    // The dialog returns a file, but the field takes the folder that holds it:
    // .../Soc05/tolbr05.mdb gives .../Soc05.
    EXPECT_EQ(f.Saisie(0)->text(), QString::fromStdString(soc.string()));

    reponse.clear();  // cancelled
    Touche(f.Saisie(0), Qt::Key_F4);
    EXPECT_EQ(f.Saisie(0)->text(), QString::fromStdString(soc.string()));
    // A file in a folder that does not exist is treated like a cancelled dialog: the field keeps
    // its text.
    reponse = QString::fromStdString((dossier / "absent" / "tolbr01.mdb").string());
    Touche(f.Saisie(0), Qt::Key_F4);
    EXPECT_EQ(f.Saisie(0)->text(), QString::fromStdString(soc.string()));

    // Emptied so that a title found afterwards could only come from a dialog opened by the third
    // field.
    titre.clear();
    f.Saisie(2)->setFocus();
    Touche(f.Saisie(2), Qt::Key_F4);  // nothing in the third field
    EXPECT_TRUE(titre.isEmpty());
    f.Saisie(1)->setFocus();
    Touche(f.Saisie(1), Qt::Key_F4);
    EXPECT_EQ(titre, "Recherche d'un dossier de Gorvelle Vantorel");
    FrmMenu::DialogueFichier = ancien;
}

// What the real F4 dialog lists in the folder, by name: its size and type texts.
std::map<std::string, std::pair<QString, QString>> Liste(QFileDialog& d) {
    std::map<std::string, std::pair<QString, QString>> noms;
    // Looks the list up by the object name Qt gives it inside its own file dialog. If there is no
    // such child, the map comes back empty and the caller's checks fail cleanly.
    auto* vue = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!vue) return noms;
    // The file model reads the folder in the background, so there may be no rows at first. After 3
    // seconds without any, the empty map is returned.
    if (!QTest::qWaitFor([&] { return vue->model()->rowCount(vue->rootIndex()) > 0; }, 3000)) return noms;
    QTest::qWait(100);  // the sizes and types come a little after the names
    auto* m = vue->model();
    for (int r = 0; r < m->rowCount(vue->rootIndex()); ++r)
        noms[m->index(r, 0, vue->rootIndex()).data().toString().toStdString()] = {
            m->index(r, 1, vue->rootIndex()).data().toString(), m->index(r, 2, vue->rootIndex()).data().toString()};
    return noms;
}

// Works on the real dialog first, then on what the window passes to it. File names differ in case
// between disk, pattern and typed folder throughout, since the companies may come from a system
// that ignores case while this one may not.
TEST_F(FenetreTest, F4DialogueEnFrancaisEtNomsSansEgardALaCasse) {
    // A KSO company with its database named in another case, a folder beside it; a DOS company.
    const fs::path kso = dossier / "Kso1", dos = dossier / "Devis";
    fs::create_directories(kso / "Sauve");
    // 3000 bytes are 2.93 times 1024, shown as "3 Ko" because sizes are rounded up.
    std::ofstream(kso / "Gorve.mdb") << std::string(3000, 'x');
    std::ofstream(kso / "Autre.mdb") << "x";
    fs::create_directories(dos);
    for (const char* n : {"DEFSTE01.DAT", "CLIENT.DBF", "Defste.txt"}) std::ofstream(dos / n) << "x";

    // The field's folder typed in another case too.
    auto d = CreeDialogueFichier(nullptr, QString::fromStdString((dossier / "KSO1").string()), "Gorve.Mdb",
                                 "Base de données KSO", "Gorve.Mdb", "Recherche d'un dossier de Gorvelle KSO");
    d->show();
    ASSERT_EQ(d->selectedFiles().size(), 1);
    EXPECT_EQ(d->selectedFiles()[0].toStdString(), (kso / "Gorve.mdb").string());  // the name on disk
    const auto noms = Liste(*d);
    ASSERT_TRUE(noms.count("Gorve.mdb")) << "the filter matches without regard to case";
    EXPECT_FALSE(noms.count("Autre.mdb"));
    EXPECT_EQ(noms.at("Gorve.mdb").first, "3 Ko");
    EXPECT_EQ(noms.at("Gorve.mdb").second, "Fichier MDB");
    ASSERT_TRUE(noms.count("Sauve"));
    EXPECT_EQ(noms.at("Sauve").second, "Dossier");
    // Headers in French, each one whole in its column.
    auto* vue = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(vue, nullptr);
    const char* entetes[] = {"Nom", "Taille", "Type", "Dernière modification"};
    for (int c = 0; c < 4; ++c) {
        const QString t = vue->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(t.toStdString(), entetes[c]);
        // The name column is left out of the width check; the other three must be at least as wide
        // as their header text.
        if (c > 0) {
            EXPECT_GE(vue->header()->sectionSize(c), vue->header()->fontMetrics().horizontalAdvance(t)) << c;
        }
    }
    d->hide();

    // A DOS company is found by its company file, in any case.
    auto ddos = CreeDialogueFichier(nullptr, QString::fromStdString(dos.string()), "Defste??.dat",
                                    "Base de données Tolbrane DOS", "Defste??.dat", "Recherche d'un dossier de Tolbrane Dos");
    ddos->show();
    EXPECT_EQ(ddos->selectedFiles()[0].toStdString(), (dos / "DEFSTE01.DAT").string());
    const auto nomsDos = Liste(*ddos);
    EXPECT_TRUE(nomsDos.count("DEFSTE01.DAT"));
    EXPECT_FALSE(nomsDos.count("CLIENT.DBF"));
    EXPECT_FALSE(nomsDos.count("Defste.txt"));
    ddos->hide();

    // The window gives the DOS dialog that pattern.
    QString motif;
    auto ancien = FrmMenu::DialogueFichier;
    FrmMenu::DialogueFichier = [&](QWidget*, const QString&, const QString&, const QString&, const QString& m,
                                   const QString&) {
        motif = m;
        return QString::fromStdString((dos / "defste01.dat").string());  // typed in another case
    };
    // The window is started only now, with no settings file, so the DOS origin is the chosen one
    // and F4 must hand over the DOS pattern.
    Demarre();
    f.Saisie(0)->setFocus();
    Touche(f.Saisie(0), Qt::Key_F4);
    FrmMenu::DialogueFichier = ancien;
    EXPECT_EQ(motif, "Defste??.dat");
    // The returned file name is in another case than the one on disk, but its folder exists, and
    // the folder is what the field takes.
    EXPECT_EQ(f.Saisie(0)->text().toStdString(), dos.string());
}

// The rows sit on the edges of the rules: the singular for 0 and 1, bytes up to 1023, whole Ko
// rounded up (1025 / 1024 is just over 1, so "2 Ko"), then one decimal with a comma for Mo and Go.
// The LL suffix is needed because 3 * 1024^3 = 3221225472 does not fit a 32-bit int.
TEST_F(FenetreTest, TexteTaille) {
    const std::pair<qint64, const char*> cas[] = {
        {0, "0 octet"}, {1, "1 octet"}, {1023, "1023 octets"}, {1024, "1 Ko"}, {1025, "2 Ko"},
        {1536 * 1024, "1,5 Mo"}, {3LL * 1024 * 1024 * 1024, "3,0 Go"},
    };
    for (auto [octets, texte] : cas) EXPECT_EQ(TexteTaille(octets).toStdString(), texte) << octets;
}

// The settings file selects the second option of both groups, so the starting focus can be seen to
// follow the chosen option and not simply the first one.
TEST_F(FenetreTest, FocusVisibleDesLeDemarrageEtFlecheBasJusquALaGrille) {
    std::ofstream(dossier / "ConvTol.Ini") << "[Logiciel]\nOrigine=1\nDestination=1\n";
    Demarre();
    // On the set option, drawn as keyboard focus before any Tab: the picture differs from the
    // same option without the focus.
    EXPECT_EQ(f.focusWidget(), f.Origine(1));
    QTest::qWait(20);
    // Two pictures of the same option are compared, with and without the focus. The waits let the
    // focus change be handled before each one is taken.
    const QImage avec = f.Origine(1)->grab().toImage();
    f.Saisie(0)->setFocus();
    QTest::qWait(20);
    EXPECT_NE(f.Origine(1)->grab().toImage(), avec);

    // Down goes from field to field, and from the last one to the grid.
    Touche(f.Saisie(0), Qt::Key_Down);
    EXPECT_TRUE(f.Saisie(1)->hasFocus());
    Touche(f.Saisie(1), Qt::Key_Down);
    EXPECT_TRUE(f.Saisie(2)->hasFocus());
    Touche(f.Saisie(2), Qt::Key_Down);
    EXPECT_TRUE(f.Grille()->hasFocus());
    Touche(f.Grille(), Qt::Key_Up);  // line 1: back to the field
    EXPECT_TRUE(f.Saisie(2)->hasFocus());
}

TEST_F(FenetreTest, LesOptionsSontSousLeTitreDeLeurCadre) {
    Demarre();
    for (auto* option : {f.Origine(0), f.Destination(0)}) {
        // The cast relies on the option's direct parent being the group box; putting a container
        // in between would break it.
        auto* cadre = static_cast<QGroupBox*>(option->parentWidget());
        // The style option is filled by hand, with the title and the parts in use, so that the
        // style can say where it draws the title. The option's top edge must lie below that.
        QStyleOptionGroupBox opt;
        opt.initFrom(cadre);
        opt.text = cadre->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect titre = cadre->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, cadre);
        EXPECT_GT(option->geometry().top(), titre.bottom() + 1) << cadre->title().toStdString();
    }
    for (int i = 0; i < 3; ++i) {
        auto* cadre = f.Origine(i)->parentWidget();
        // The two pixels taken off the bottom keep the last option clear of the frame line.
        EXPECT_TRUE(cadre->rect().adjusted(0, 0, 0, -2).contains(f.Origine(i)->geometry())) << i;
        if (i > 0) {
            EXPECT_GE(f.Origine(i)->geometry().top(), f.Origine(i - 1)->geometry().bottom()) << i;
        }
    }
}

TEST_F(FenetreTest, GrilleSelectionSourisEtClavier) {
    Demarre();
    auto* g = f.Grille();
    const QRect l5 = g->visualRect(g->model()->index(4, 0));
    const QRect l8 = g->visualRect(g->model()->index(7, 0));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, l5.center());
    // Built by hand so that the move carries the left button as held, which is what makes it a
    // drag for the grid.
    QMouseEvent glisse(QEvent::MouseMove, QPointF(l8.center()), g->viewport()->mapToGlobal(QPointF(l8.center())),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &glisse);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, l8.center());
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_EQ(g->currentColumn(), GrilleCatalogue::ColonneParking);
    const auto choisis = g->selectedItems();
    ASSERT_EQ(choisis.size(), GrilleCatalogue::ColonneImage + 1);
    for (auto* it : choisis) EXPECT_EQ(it->row(), 4);

    g->setFocus();
    Touche(g, Qt::Key_Down);
    EXPECT_EQ(g->currentRow(), 5);
    Touche(g, Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 5);
    // The current cell stays in the parked column: the arrows change the line, not the column.
    Touche(g, Qt::Key_Right);
    EXPECT_EQ(g->currentColumn(), GrilleCatalogue::ColonneParking);
    // At either end of the grid the arrow goes on to the neighbouring control instead of stopping,
    // so the keyboard is not trapped in the list.
    g->setCurrentCell(28, GrilleCatalogue::ColonneParking);
    Touche(g, Qt::Key_Down);
    EXPECT_FALSE(g->hasFocus());  // the next control
    g->setFocus();
    g->setCurrentCell(0, GrilleCatalogue::ColonneParking);
    Touche(g, Qt::Key_Up);
    EXPECT_FALSE(g->hasFocus());
    EXPECT_TRUE(f.Saisie(2)->hasFocus());  // the previous control
}

TEST_F(FenetreTest, LesFlechesGardentLaLigneChoisieEnVue) {
    Demarre();
    auto* g = f.Grille();
    g->setFocus();
    // True when the label cell of the current line lies wholly inside the viewport; a line cut at
    // the edge does not count.
    auto visible = [g] {
        const QRect r = g->visualRect(g->model()->index(g->currentRow(), 0));
        return g->viewport()->rect().contains(r);
    };
    // Down to line 21: the line stays the last visible one, fifteen lines being in view.
    for (int i = 0; i < 20; ++i) QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentRow(), 20);
    // With fifteen lines in view and index 20 at the bottom, the first visible one is 20 - 14 = 6.
    EXPECT_EQ(g->PremiereVisible(), 6);
    EXPECT_TRUE(visible());
    // Back up to line 4: it becomes the first visible one.
    for (int i = 0; i < 17; ++i) QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(g->currentRow(), 3);
    // Seventeen steps up from 20 give 3. The view moves only once the line would leave it at the
    // top, so that line becomes the first visible one.
    EXPECT_EQ(g->PremiereVisible(), 3);
    EXPECT_TRUE(visible());
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g->currentRow(), 28);
    // The last index is 28, and 28 - 14 = 14 is as far as the view can scroll.
    EXPECT_EQ(g->PremiereVisible(), 14);
    EXPECT_TRUE(visible());
}

TEST_F(FenetreTest, LaSelectionNEstEnSurbrillanceQuAvecLeFocus) {
    Demarre();
    auto* g = f.Grille();
    const QColor surbrillance = QApplication::palette(g).color(QPalette::Active, QPalette::Highlight);
    // Paints the grid afresh and reads one pixel in the middle of a cell of the selected line. The
    // cell is empty, so the pixel shows the background and not a letter.
    auto couleurLigne1 = [&] {
        const QRect r = g->visualRect(g->model()->index(0, 1));  // an empty cell of the selected line
        return g->viewport()->grab().toImage().pixelColor(r.center());
    };
    g->setFocus();
    QTest::qWait(20);
    EXPECT_EQ(couleurLigne1(), surbrillance);
    f.Saisie(0)->setFocus();
    QTest::qWait(20);
    EXPECT_NE(couleurLigne1(), surbrillance);
    ConversionEnCours = true;  // during a run as well
    EXPECT_NE(couleurLigne1(), surbrillance);
}

// Measures the layout with the fonts really in use, so a longer text, another font or a narrower
// column shows up here as a failure.
TEST_F(FenetreTest, DispositionSansRienDeCoupe) {
    Demarre();
    auto* g = f.Grille();
    auto* panneau = g->parentWidget();
    const QRect interieur = static_cast<QFrame*>(panneau)->contentsRect();
    // The header panels, the grid and the bar lie inside the panel's frame.
    for (auto* w : panneau->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(interieur.contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_TRUE(f.rect().contains(panneau->geometry()));
    // The rows the run's scrolling counts on are all in view, whole.
    EXPECT_EQ(g->viewport()->height(), GrilleCatalogue::LignesVisibles * g->rowHeight(0));
    // No label of the grid is cut: the longest fits its column with the cell's margins.
    const int marge = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    EXPECT_LE(g->fontMetrics().horizontalAdvance(g->item(28, 0)->text()), g->columnWidth(0) - 2 * marge);
    EXPECT_GE(g->rowHeight(0), g->fontMetrics().height());
    // The field labels share one font, and every text an option puts in them fits before the field.
    for (int o = 0; o < 3; ++o) {
        QTest::mouseClick(f.Origine(o), Qt::LeftButton);
        for (int d = 0; d < 3; ++d) {
            // Pairs the form does not allow are skipped, since clicking a disabled destination
            // would leave the previous texts in place.
            if (!f.Destination(d)->isEnabled()) continue;
            QTest::mouseClick(f.Destination(d), Qt::LeftButton);
            for (int i = 0; i < 3; ++i) {
                QLabel* l = i == 0 ? f.TexteOrig() : i == 1 ? f.TexteDest() : f.TexteNomSoc();
                EXPECT_EQ(l->font(), f.TexteOrig()->font());
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
                // Besides fitting its own width, the label must leave a gap of a few pixels before
                // its field.
                EXPECT_LT(l->geometry().right() + 4, f.Saisie(i)->geometry().left());
            }
        }
    }
    // The longest help line shows whole beside the version label, which is in the status bar.
    QTest::mouseClick(f.Origine(1), Qt::LeftButton);
    QTest::mouseClick(f.Destination(1), Qt::LeftButton);
    f.Saisie(1)->setFocus();
    QLabel* aide = f.LigneAide();
    ASSERT_EQ(aide->text().toStdString(), "F4 : recherche du répertoire des données de Gorvelle Vantorel");
    const QRect zone = aide->contentsRect().adjusted(aide->indent(), 0, -aide->indent(), 0);
    // Wraps the text at the width really available, in a rectangle tall enough not to matter, so
    // the height obtained is what the text needs and can be compared with what the label has.
    const QRect texte = aide->fontMetrics().boundingRect(QRect(0, 0, zone.width(), 1 << 20), Qt::TextWordWrap, aide->text());
    EXPECT_LE(texte.height(), zone.height());
    EXPECT_LE(aide->geometry().right(), f.LabelVersion()->geometry().left());
    EXPECT_EQ(f.LabelVersion()->parentWidget()->objectName(), "BarreEtat");
    EXPECT_TRUE(f.LabelVersion()->parentWidget()->rect().contains(f.LabelVersion()->geometry()));
}

TEST_F(FenetreTest, NbConvertisDeplaceLaLigneEtSetProgress) {
    Demarre();
    run::NbConvertis(20, 7);
    f.Rafraichit();
    auto* g = f.Grille();
    EXPECT_EQ(g->currentRow(), 19);
    EXPECT_EQ(g->item(19, 2)->text(), "7  ");
    EXPECT_EQ(g->PremiereVisible(), 19 - 14);
    EXPECT_EQ(run::NbConv(20), 7);
    run::NbConvertis(2, 1);
    f.Rafraichit();
    EXPECT_EQ(g->PremiereVisible(), 1);

    // Count, total and expected percentage. A total of 0 gives 0 without dividing, 30 out of 20 is
    // held at 100, and 1 out of 3 is cut to 33.
    const std::tuple<long, long, int> cas[] = {{5, 0, 0}, {30, 20, 100}, {1, 3, 33}, {2, 2, 100}, {0, 0, 0}};
    for (auto [nb, total, attendu] : cas) {
        run::SetProgress(nb, total);
        f.Rafraichit();
        EXPECT_EQ(f.Barre()->value(), attendu) << nb << "/" << total;
    }
    ui::Op().ImageGrille(3, ui::Image::Partiel);
    QTest::qWait(10);  // shown once the event loop runs
    EXPECT_EQ(g->ImageDe(3), ui::Image::Partiel);
    EXPECT_FALSE(g->item(2, GrilleCatalogue::ColonneImage)->data(Qt::DecorationRole).value<QPixmap>().isNull());
}

// The loop does not return to the event loop, so any painting during it comes from NbConvertis.
// That call must repaint often enough for the count to look alive, yet rarely enough not to slow
// the run down.
TEST_F(FenetreTest, RepeintAuMoinsToutesLes100msPendantUneConversion) {
    Demarre();
    struct Peintre : QObject {
        std::vector<qint64> instants;
        QElapsedTimer t;
        // Notes the time of each paint event sent to the grid's viewport and lets the event
        // through.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) instants.push_back(t.elapsed());
            return false;
        }
    } peintre;
    peintre.t.start();
    f.Grille()->viewport()->installEventFilter(&peintre);
    QElapsedTimer t;
    t.start();
    long n = 0;
    while (t.elapsed() < 600) run::NbConvertis(11, ++n);
    const qint64 fin = peintre.t.elapsed();
    ASSERT_GE(peintre.instants.size(), 3u);
    qint64 ecart = 0;
    for (std::size_t i = 1; i < peintre.instants.size(); ++i)
        ecart = std::max(ecart, peintre.instants[i] - peintre.instants[i - 1]);
    // The stretch from the last paint to the end of the loop counts as a gap too; otherwise
    // painting that stopped halfway would go unnoticed.
    ecart = std::max(ecart, fin - peintre.instants.back());
    EXPECT_LT(ecart, 100);
    // Not every call repaints.
    EXPECT_LT(peintre.instants.size(), static_cast<std::size_t>(n / 10));
    QTest::qWait(10);  // the last count shows as soon as the event loop runs
    EXPECT_EQ(f.Grille()->item(10, 2)->text().toLong(), n);
}

// The file has Windows line ends and blanks around the origin folder, and both must be gone from
// the field. It names no destination folder, so the second field gets the default of the chosen
// pair.
TEST_F(FenetreTest, ReglagesLusAuDemarrageEtEcritsApresUneConversion) {
    std::ofstream(dossier / "ConvTol.Ini") << "[Logiciel]\r\nOrigine=1\r\nDestination=2\r\n[Chemin]\r\nOrigine= D:\\Soc07 \r\n";
    Demarre();
    EXPECT_TRUE(f.Origine(1)->isChecked());
    EXPECT_TRUE(f.Destination(2)->isChecked());
    EXPECT_FALSE(f.Destination(0)->isEnabled());
    EXPECT_EQ(f.Saisie(0)->text(), "D:\\Soc07");
    EXPECT_EQ(f.Saisie(1)->text(), "C:\\QEZTol\\GOrvelle\\");
    EXPECT_EQ(f.TexteDest()->text(), "Répertoire des données de Gorvelle KSO:");
    f.Saisie(1)->setText("E:\\Kso");
    // Called directly, without a run, to see what is stored. The folder set just above must reach
    // the file although the field has not been left.
    SauveReglages();
    EXPECT_EQ(LitIni("Chemin", "Destination"), "E:\\Kso");
    EXPECT_EQ(LitIni("Logiciel", "Destination"), "2");
}

// Origin 2 does not go with destination 0. The whole pair is dropped for the defaults, so origin 2
// is not kept with a corrected destination, and destination 0 is enabled again.
TEST_F(FenetreTest, PaireInvalideDuFichierRemplaceeParLesDefauts) {
    std::ofstream(dossier / "ConvTol.Ini") << "[Logiciel]\nOrigine=2\nDestination=0\n";
    Demarre();
    EXPECT_TRUE(f.Origine(0)->isChecked());
    EXPECT_TRUE(f.Destination(0)->isChecked());
    EXPECT_TRUE(f.Destination(0)->isEnabled());
    EXPECT_FALSE(f.Origine(2)->isChecked());
}

}  // namespace
}  // namespace convtol::appli::qt

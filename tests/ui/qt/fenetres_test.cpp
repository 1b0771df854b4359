// Window services on the offscreen platform: ToucheFonction, the posted click, the progress
// window that the operator cannot close, the entry field's format and the arrow keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/controles.h"
#include "ui/qt/fenetres.h"
#include "ui/qt/frm_progression.h"
#include "ui/touches.h"

namespace convtol::ui::qt {
namespace {

using plateforme::StdBout;
using plateforme::StdSais;

// Builds a real window with one entry field and two buttons, sends it keys and clicks, and counts
// the clicks that get through. A function key or a mouse click first has to take the focus from
// the field, whose validation signal may refuse; the press follows only if the field lets go. The
// later tests use widgets of their own for the field format, the arrow keys, the progress window
// and the wait cursor. The arrow-key setting and the cursor outlive a single window, so those
// tests put them back before they end.
struct Fenetre {
    QWidget w;
    StdSais* champ;
    StdBout* quitter;
    StdBout* valider;
    int clicsQuitter = 0, clicsValider = 0;
    // Answer given by the field's validation handler: true keeps the focus in the field.
    bool refuse = false;

    Fenetre() {
        auto* l = new QVBoxLayout(&w);
        champ = new StdSais(&w);
        champ->setObjectName("Saisie");
        // The part of the caption after the semicolon names the key that presses the button; both
        // buttons share one object name, so that cannot tell them apart.
        quitter = new StdBout("&Quitter;Ech", &w);
        quitter->setObjectName("Bouton");
        valider = new StdBout("&Valider;F2", &w);
        valider->setObjectName("Bouton");
        l->addWidget(champ);
        l->addWidget(quitter);
        l->addWidget(valider);
        QObject::connect(quitter, &QPushButton::clicked, [this] { ++clicsQuitter; });
        QObject::connect(valider, &QPushButton::clicked, [this] { ++clicsValider; });
        // Connected without a context object, the lambda runs directly inside the emit, so *r is
        // filled in before the field reads the answer.
        QObject::connect(champ, &StdSais::validation, [this](bool* r) { *r = refuse; });
        w.show();
        w.activateWindow();
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor. The window must be active before setFocus, or hasFocus would
        // stay false.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        champ->setFocus();
    }
    // Sends one key code to the window, then lets the event loop run for 20 ms so that a press
    // that is delivered later is counted before the test looks. ToucheFonction may change the code
    // it receives, hence the local copy.
    void Touche(int code, Qt::KeyboardModifiers m = Qt::NoModifier) {
        int c = code;
        ToucheFonction(&w, c, m);
        QTest::qWait(20);
    }
};

TEST(ToucheFonction, FonctionEtEchapPressentLeurBouton) {
    Fenetre f;
    f.Touche(codes::F2);
    EXPECT_EQ(f.clicsValider, 1);
    EXPECT_EQ(f.w.focusWidget(), f.valider);  // the focus went to the button before the press
    f.Touche(codes::Echap);
    EXPECT_EQ(f.clicsQuitter, 1);
    // Shift+F2, a key no button claims, and Enter must all leave both counters at 1.
    f.Touche(codes::F2, Qt::ShiftModifier);
    f.Touche(114);  // F3: no button
    f.Touche(codes::Entree);
    EXPECT_EQ(f.clicsValider, 1);
    EXPECT_EQ(f.clicsQuitter, 1);
}

TEST(ToucheFonction, BoutonInactifOuCacheEtToucheAvalee) {
    Fenetre f;
    f.valider->setEnabled(false);
    f.Touche(codes::F2);
    EXPECT_EQ(f.clicsValider, 0);
    f.valider->setEnabled(true);
    f.valider->hide();
    f.Touche(codes::F2);
    EXPECT_EQ(f.clicsValider, 0);
    // The code is an in-out argument: F10 and F1 come back as 0, while F2 keeps its value even
    // though its button is still hidden here.
    int c = codes::F10;
    ToucheFonction(&f.w, c, Qt::NoModifier);
    EXPECT_EQ(c, 0);
    c = codes::F1;
    ToucheFonction(&f.w, c, Qt::NoModifier);
    EXPECT_EQ(c, 0);
    c = codes::F2;
    ToucheFonction(&f.w, c, Qt::NoModifier);
    EXPECT_EQ(c, codes::F2);
}

// The focus moves before the press, and that order lets the field veto it: a refusal leaves the
// focus where it was and the button unpressed. Once the field accepts, the same key works.
TEST(ToucheFonction, UnChampQuiGardeLeFocusEmpecheLaPression) {
    Fenetre f;
    f.refuse = true;
    f.Touche(codes::F2);
    EXPECT_EQ(f.clicsValider, 0);
    EXPECT_TRUE(f.champ->hasFocus());
    f.refuse = false;
    f.Touche(codes::F2);
    EXPECT_EQ(f.clicsValider, 1);
}

// The mouse obeys the same veto as the function keys, so a handler on clicked can count on the
// field having been accepted.
TEST(StdBout, UnClicRefuseParLeChampNestPasUnClic) {
    Fenetre f;
    f.refuse = true;
    QTest::mouseClick(f.valider, Qt::LeftButton);
    EXPECT_EQ(f.clicsValider, 0);
    EXPECT_TRUE(f.champ->hasFocus());
    f.refuse = false;
    QTest::mouseClick(f.valider, Qt::LeftButton);
    EXPECT_EQ(f.clicsValider, 1);
}

TEST(StdBout, LeFocusSeVoitQuelQuenSoitLeChemin) {
    // The program moves the focus itself (a function key, a message box): the button shows it as
    // it does after a Tab.
    Fenetre f;
    // Reference picture, taken while the field holds the focus.
    const QImage sans = f.valider->grab().toImage();
    f.valider->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(f.valider->hasFocus());
    EXPECT_NE(f.valider->grab().toImage(), sans);
}

TEST(CliqueBouton, LeClicArriveAuProchainTourDeBoucle) {
    Fenetre f;
    CliqueBouton(f.valider);
    EXPECT_EQ(f.clicsValider, 0);
    // The click waits in the event queue, so the caller's own code finishes before any clicked
    // handler starts.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.clicsValider, 1);
}

TEST(StdSais, FormatEtTextePrecedent) {
    const auto f8 = plateforme::LitFormatSaisie("A8 Car=m Sel=-1 ");
    EXPECT_EQ(f8.longueur, 8);
    EXPECT_FALSE(f8.recherche);
    EXPECT_TRUE(f8.selectionTout);
    const auto f30000 = plateforme::LitFormatSaisie("A30000 Car=m RCH Sel=-1 ");
    EXPECT_EQ(f30000.longueur, 30000);
    EXPECT_TRUE(f30000.recherche);
    EXPECT_FALSE(f30000.majuscules);

    StdSais s;
    s.DefinitFormat("A8 Car=m Sel=-1 ");
    // Text set by the program is cut to the format's 8 characters and does not count as a change.
    s.DefinitTexte("0123456789");
    EXPECT_EQ(s.text(), "01234567");
    EXPECT_FALSE(s.Change());
    QTest::keyClicks(&s, "x");
    EXPECT_EQ(s.text(), "01234567");  // full: typing adds nothing
    s.clear();
    // Eleven characters typed, the first eight kept. Typing sets Change, and Accepte clears it.
    QTest::keyClicks(&s, "Soc12345678");
    EXPECT_EQ(s.text(), "Soc12345");
    EXPECT_TRUE(s.Change());
    s.Accepte();
    EXPECT_FALSE(s.Change());
}

TEST(StdSais, F4SeulementAvecRecherche) {
    StdSais avec, sans;
    avec.DefinitFormat("A30000 Car=m RCH Sel=-1 ");
    sans.DefinitFormat("A8 Car=m Sel=-1 ");
    int recherches = 0;
    QObject::connect(&avec, &StdSais::recherche, [&] { ++recherches; });
    // Adds 100 so that a stray signal from the field without RCH shows up in the total: 101
    // instead of 1.
    QObject::connect(&sans, &StdSais::recherche, [&] { recherches += 100; });
    QTest::keyClick(&avec, Qt::Key_F4);
    QTest::keyClick(&sans, Qt::Key_F4);
    EXPECT_EQ(recherches, 1);
}

TEST(GestFleches, LesFlechesPassentDUnChampALAutre) {
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    StdSais* champs[3];
    for (auto*& c : champs) l->addWidget(c = new StdSais(&w));
    auto* bouton = new StdBout("Ok", &w);
    l->addWidget(bouton);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Turns the arrow handling on; the call returns the previous setting, which is why the later
    // GestFleches(0) gives -1.
    plateforme::GestFleches(-1);
    champs[0]->setFocus();
    QTest::keyClick(champs[0], Qt::Key_Down);
    EXPECT_TRUE(champs[1]->hasFocus());
    QTest::keyClick(champs[1], Qt::Key_Down);
    // The button comes next in the layout, but Down moves between entry fields and does not go on
    // to it.
    QTest::keyClick(champs[2], Qt::Key_Down);  // no further field: stays
    EXPECT_TRUE(champs[2]->hasFocus());
    QTest::keyClick(champs[2], Qt::Key_Up);
    EXPECT_TRUE(champs[1]->hasFocus());
    EXPECT_EQ(plateforme::GestFleches(0), -1);
    QTest::keyClick(champs[1], Qt::Key_Up);
    EXPECT_TRUE(champs[1]->hasFocus());
}

TEST(FrmProgression, LOperateurNePeutPasLaFermer) {
    FrmProgression p;
    EtatProgression e;
    e.legende = "Conversion Tolbrane Dos";
    e.pourcent = 25;
    p.Affiche(e);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.windowTitle(), "Conversion Tolbrane Dos");
    EXPECT_TRUE(p.TexteDefaut()->isVisible());
    EXPECT_FALSE(p.PanelTitre()->isVisible());
    EXPECT_EQ(p.Progress()->value(), 25);
    // Neither a close request nor Escape hides the window; Ferme, called by the program, does.
    p.close();
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_TRUE(p.isVisible());

    // With the lines visible, the title panel and the file name take the place of the default
    // text. Affiche gets the whole state again and updates the window already open.
    e.lignesVisibles = true;
    e.titre = "Conversion en cours ...";
    e.fichier = "CLIENT.BTR";
    e.tempsVisible = true;
    e.tempsRestant = "3 minutes restantes ...";
    p.Affiche(e);
    EXPECT_FALSE(p.TexteDefaut()->isVisible());
    EXPECT_EQ(p.PanelTitre()->text(), "Conversion en cours ...");
    EXPECT_EQ(p.NomFic()->text(), "CLIENT.BTR");
    EXPECT_TRUE(p.TimeRest()->isVisible());
    EXPECT_EQ(p.TimeRest()->text(), "3 minutes restantes ...");
    p.Ferme();
    EXPECT_FALSE(p.isVisible());
}

TEST(Sablier, LaFlecheLEmportePendantUneBoite) {
    Sablier(true);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
        // Shows the arrow for the length of this block; its destructor brings back the wait
        // cursor.
        FlecheTemporaire f;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        Sablier(true);
    }
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One call is enough after two Sablier(true): the hourglass is on or off, not counted.
    Sablier(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace convtol::ui::qt

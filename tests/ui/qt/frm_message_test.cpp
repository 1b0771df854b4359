// frmMessage on the offscreen platform: the keyboard table, the 0.4 s guard, the close box,
// the layout of one and three buttons, icons, beeps, re-entrance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/bip.h"
#include "platform/qt/controles.h"
#include "platform/qt/ecran.h"
#include "ui/qt/frm_message.h"

namespace convtol::ui::qt {
namespace {

using Action = std::function<void(FrmMessage*)>;

// Shows the box modal; each step runs once the box has been up for its delay (ms). A box still up
// 3 s after the last step, or one gone before every step has run, fails the test: the box is then
// dismissed without pressing any button, so that no expected answer can come from the helper.
int Affiche(const std::string& texte, const std::string& boutons, std::vector<std::pair<int, Action>> etapes,
            int aide = 0) {
    QTimer t;
    QElapsedTimer depuis;
    std::size_t prochaine = 0;
    QObject::connect(&t, &QTimer::timeout, [&] {
        FrmMessage* b = FrmMessage::Visible();
        if (!b) return;
        if (!depuis.isValid()) depuis.start();
        while (prochaine < etapes.size() && depuis.elapsed() >= etapes[prochaine].first) {
            etapes[prochaine].second(b);
            ++prochaine;
            if (!FrmMessage::Visible()) return;
        }
        if (prochaine == etapes.size() && depuis.elapsed() > 3000) {
            ADD_FAILURE() << "nothing answered the box \"" << texte << "\"";
            b->done(0);
        }
    });
    t.start(5);
    const int r = AfficheMessageQt(nullptr, texte, "Titre", boutons, aide);
    EXPECT_EQ(prochaine, etapes.size()) << "the box \"" << texte << "\" closed before step " << prochaine;
    return r;
}

// A key as the keyboard sends it: to the widget that has the focus in the box.
Action Touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](FrmMessage* b) {
        QWidget* cible = b->focusWidget() ? b->focusWidget() : b;
        QTest::keyClick(cible, k, m);
    };
}
Action Lettre(char c) {
    return [c](FrmMessage* b) {
        QWidget* cible = b->focusWidget() ? b->focusWidget() : b;
        QTest::keyClick(cible, c);
    };
}
Action Ferme() {
    return [](FrmMessage* b) { b->close(); };
}
constexpr int Apres = FrmMessage::GardeMs + 100;

TEST(FrmMessage, TableDuClavierOuiNon) {
    struct Cas {
        const char* nom;
        Action action;
        int attendu;
    };
    const Cas cas[] = {
        {"Entrée sur Non", Touche(Qt::Key_Return), 2},
        {"Entrée du pavé", Touche(Qt::Key_Enter), 2},
        {"Échap", Touche(Qt::Key_Escape), 2},
        {"o", Lettre('o'), 1},
        {"O", Lettre('O'), 1},
        {"n", Lettre('n'), 2},
        {"case de fermeture", Ferme(), 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Affiche("?#Confirmez-vous la conversion des données ?", "&Oui;+-&Non", {{Apres, c.action}}),
                  c.attendu);
    }
}

TEST(FrmMessage, BoutonParDefautOk) {
    for (const Action& a : {Touche(Qt::Key_Escape), Touche(Qt::Key_Return), Lettre('o'), Ferme()})
        EXPECT_EQ(Affiche("i#Fin", "", {{Apres, a}}), 1);
}

TEST(FrmMessage, LaGardeDe400msNeRetientPasLesLettres) {
    // Escape and Enter at once do nothing; the letter at once presses its button.
    int vu = -1;
    EXPECT_EQ(Affiche("?#Q", "&Oui;+-&Non",
                      {{0, Touche(Qt::Key_Escape)},
                       {0, Touche(Qt::Key_Return)},
                       {20, [&](FrmMessage*) { vu = FrmMessage::Visible() ? 1 : 0; }},
                       {30, Lettre('o')}}),
              1);
    EXPECT_EQ(vu, 1);
    // The close box within the guard does nothing either; after it, it cancels.
    EXPECT_EQ(Affiche("?#Q", "&Oui;+-&Non", {{0, Ferme()}, {Apres, Touche(Qt::Key_Escape)}}), 2);
    int visibleApresFermeture = -1;
    Affiche("?#Q", "&Oui;+-&Non",
            {{0, Ferme()},
             {50, [&](FrmMessage*) { visibleApresFermeture = FrmMessage::Visible() ? 1 : 0; }},
             {Apres, Lettre('o')}});
    EXPECT_EQ(visibleApresFermeture, 1);
}

TEST(FrmMessage, SansBoutonDAnnulationEchapEtFermetureNeFontRien) {
    int visible = -1;
    EXPECT_EQ(Affiche("Texte", "&Oui;&Non",
                      {{Apres, Touche(Qt::Key_Escape)},
                       {Apres + 10, Ferme()},
                       {Apres + 80, [&](FrmMessage*) { visible = FrmMessage::Visible() ? 1 : 0; }},
                       {Apres + 90, Lettre('n')}}),
              2);
    EXPECT_EQ(visible, 1);
}

TEST(FrmMessage, ModificateursEtFocusInitial) {
    int focus = -1;
    EXPECT_EQ(Affiche("?#Q", "&Oui;+-&Non",
                      {{Apres,
                        [&](FrmMessage* b) {
                            focus = b->focusWidget() == b->Bouton(1) ? 1 : 0;
                            QTest::keyClick(b->focusWidget(), Qt::Key_Escape, Qt::ShiftModifier);
                        }},
                       {Apres + 60, [&](FrmMessage*) { focus += FrmMessage::Visible() ? 10 : 0; }},
                       {Apres + 70, Touche(Qt::Key_Escape)}}),
              2);
    EXPECT_EQ(focus, 11);  // focus on "Non", and Shift+Escape left the box up
    // Escape presses the cancel button even when another one has the focus.
    EXPECT_EQ(Affiche("Q", "+&Attendre;-&Interrompre", {{Apres, Touche(Qt::Key_Escape)}}), 2);
    EXPECT_EQ(Affiche("Q", "+&Attendre;-&Interrompre", {{Apres, Touche(Qt::Key_Return)}}), 1);
    // Without a "+" the first button has the focus, so Enter presses it.
    EXPECT_EQ(Affiche("Q", "&Un;-&Deux", {{Apres, Touche(Qt::Key_Return)}}), 1);
}

TEST(FrmMessage, BoutonAideGardeLaBoite) {
    int visible = -1;
    EXPECT_EQ(Affiche("Q", "&Oui;+-&Non",
                      {{Apres, [](FrmMessage* b) { b->Bouton(2)->click(); }},
                       {Apres + 30, [&](FrmMessage* b) { visible = b->NbBoutons() == 3 && FrmMessage::Visible(); }},
                       {Apres + 40, Touche(Qt::Key_F1)},
                       {Apres + 60, Lettre('o')}},
                      12),
              1);
    EXPECT_EQ(visible, 1);
}

TEST(FrmMessage, UneSeuleBoiteALaFois) {
    int imbrique = -1;
    EXPECT_EQ(Affiche("Q", "", {{10, [&](FrmMessage*) { imbrique = AfficheMessageQt(nullptr, "Autre", "", "", 0); }},
                                {20, Lettre('o')}}),
              1);
    EXPECT_EQ(imbrique, 0);
}

TEST(FrmMessage, DispositionDUnEtDeTroisBoutons) {
    FrmMessage un;
    un.Prepare("i#Court", "T", "", 0);
    const auto& d1 = un.Disposition();
    ASSERT_EQ(un.NbBoutons(), 1);
    const int b1 = (QFontMetrics(un.font()).horizontalAdvance(QStringLiteral("&Ok")) + 33);
    EXPECT_EQ(un.Bouton(0)->width(), b1);
    EXPECT_EQ(d1.largeur, 1980 + d1.largeurRangee);
    EXPECT_EQ(un.width(), plateforme::EnPixelsX(d1.largeurInterieure));

    FrmMessage trois;
    trois.Prepare("?Court", "T", "&Oui;&Non;+-&Annuler", 0);
    const auto& d3 = trois.Disposition();
    ASSERT_EQ(trois.NbBoutons(), 3);
    const int b3 = QFontMetrics(trois.font()).horizontalAdvance(QStringLiteral("&Annuler")) + 33;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(trois.Bouton(i)->width(), b3);
        EXPECT_EQ(trois.Bouton(i)->y(), trois.Bouton(0)->y());
    }
    EXPECT_EQ(trois.Bouton(1)->x() - trois.Bouton(0)->x(), b3 + 10);
    EXPECT_EQ(d3.largeur, 1980 + d3.largeurRangee);
    const int gauche = trois.Bouton(0)->x();
    const int droite = trois.width() - (trois.Bouton(2)->x() + trois.Bouton(2)->width());
    EXPECT_LE(std::abs(gauche - droite), 1);
    // The buttons sit under the icon (20 pixels below its bottom).
    EXPECT_EQ(trois.Bouton(0)->y(), plateforme::EnPixelsY(225 + 480) + 20);
}

TEST(FrmMessage, TexteLongEnrouleEtVirgules) {
    FrmMessage b;
    b.Prepare(std::string("!#") + std::string(300, 'x') + " fin de la phrase qui continue encore", "T", "Un, deux", 0);
    EXPECT_TRUE(b.Disposition().retourLigne);
    EXPECT_TRUE(b.Texte()->wordWrap());
    EXPECT_EQ(b.Texte()->width(), plateforme::EnPixelsX(6000));
    EXPECT_EQ(b.Bouton(0)->text(), QStringLiteral("Un; deux"));
    EXPECT_EQ(b.windowTitle(), QStringLiteral("T"));
}

TEST(FrmMessage, LaSuiteDUneLigneEnrouleeEstEnRetrait) {
    // A final message whose list item is longer than the box: its continuation starts indented,
    // the lines that fit are left as they are, and each line holds in the label.
    std::string item = "17 Devis :";
    for (int i = 0; i < 12; ++i) item += " 1 erreur signalée,";
    FrmMessage b;
    b.Prepare("!#La conversion est terminée, avec des erreurs.@@À vérifier :@" + item + "@5 Familles : 1 rejet", "T",
              "", 0);
    const QStringList lignes = b.Texte()->text().split(QLatin1Char('\n'));
    ASSERT_GT(lignes.size(), 6);
    EXPECT_EQ(lignes[2], "À vérifier :");
    EXPECT_TRUE(lignes[3].startsWith("17 Devis : 1 erreur"));
    EXPECT_TRUE(lignes[4].startsWith("    1 erreur") || lignes[4].startsWith("    signalée")) << lignes[4].toStdString();
    EXPECT_EQ(lignes.back(), "5 Familles : 1 rejet");
    // A sentence that wraps is no list item: its continuation starts at the margin.
    FrmMessage phrase;
    phrase.Prepare("!#" + item.substr(3), "T", "", 0);
    for (const QString& l : phrase.Texte()->text().split(QLatin1Char('\n'))) EXPECT_FALSE(l.startsWith(' '));
    for (const QString& l : lignes) EXPECT_LE(b.Texte()->fontMetrics().horizontalAdvance(l), b.Texte()->width());
}

TEST(FrmMessage, LeTitreNEstPasCoupe) {
    FrmMessage b;
    b.Prepare("!#Mouvement de stock sans article.", "<<Non repris>> Historique des transferts en comptabilité", "", 0);
    QFont police = QApplication::font("QMdiSubWindowTitleBar");
    police.setBold(true);
    EXPECT_GT(b.width(), QFontMetrics(police).horizontalAdvance(b.windowTitle()) + 40);
    const int gauche = b.Bouton(0)->x(), droite = b.width() - b.Bouton(0)->geometry().right() - 1;
    EXPECT_LE(std::abs(gauche - droite), 1);
}

TEST(FrmMessage, LeTexteTientToutesSesLignes) {
    // Four lines as the folder-number refusal has them, and a final message whose long path
    // wraps: the label holds every line the font draws, and the buttons stay below it.
    const char* textes[] = {
        "!#Le numéro de dossier à créer dans Tolbrane windows@doit être spécifié.@@Ce numéro doit être compris "
        "entre 00 et 99",
        "i#La conversion est terminée.@@Le dossier /tmp/exemple/un/chemin/assez/long/pour/depasser/la/largeur/"
        "de/la/boite/TolWin/Soc01 a été@converti en /tmp/exemple/DonneesKso/Essai",
    };
    for (const char* texte : textes) {
        FrmMessage b;
        b.Prepare(texte, "T", "", 0);
        QLabel* l = b.Texte();
        const int drapeaux = Qt::AlignLeft | Qt::AlignTop | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect dessine = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 1 << 20), drapeaux, l->text());
        EXPECT_GE(l->height(), dessine.height()) << texte;
        EXPECT_GE(l->width(), dessine.width()) << texte;
        EXPECT_GT(b.Bouton(0)->y(), l->geometry().bottom()) << texte;
    }
}

TEST(FrmMessage, LeBoutonQuiALeFocusEstMarqueCommeCeluiDEntree) {
    FrmMessage b;
    b.Prepare("?Question", "T", "&Oui;+-&Non", 0);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    b.activateWindow();
    QTest::qWait(50);
    ASSERT_TRUE(b.Bouton(1)->hasFocus());
    EXPECT_TRUE(b.Bouton(1)->isDefault());
    EXPECT_FALSE(b.Bouton(0)->isDefault());
    // Same size, same kind of caption: only the marks tell them apart on the screen.
    b.Bouton(0)->setText(QStringLiteral("&Non"));
    const QImage sans = b.Bouton(0)->grab().toImage(), avec = b.Bouton(1)->grab().toImage();
    EXPECT_NE(sans, avec);
    b.hide();
}

TEST(FrmMessage, LignesIconesEtBips) {
    FrmMessage b;
    b.Prepare("!##Une@@Deux", "T", "", 0);
    EXPECT_EQ(b.Texte()->text(), QStringLiteral("Une\n\nDeux"));
    EXPECT_EQ(b.Bips(), 2);
    const int avant = plateforme::BipsEmis();
    Affiche("!##Une@@Deux", "", {{Apres, Lettre('o')}});
    EXPECT_EQ(plateforme::BipsEmis() - avant, 2);

    FrmMessage sansIcone;
    sansIcone.Prepare("I#nfo & cie", "T", "", 0);
    EXPECT_EQ(sansIcone.Texte()->text(), QStringLiteral("I#nfo & cie"));
    EXPECT_EQ(sansIcone.Bips(), 0);
    auto* icone = sansIcone.findChild<QLabel*>(QStringLiteral("Icone"));
    ASSERT_TRUE(icone);
    EXPECT_TRUE(icone->pixmap().isNull());
    auto* rouge = b.findChild<QLabel*>(QStringLiteral("Icone"));
    ASSERT_FALSE(rouge->pixmap().isNull());
    const QImage img = rouge->pixmap().toImage();
    const QColor centre = img.pixelColor(img.width() / 4, img.height() / 2);
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.green(), 100);
}

}  // namespace
}  // namespace convtol::ui::qt

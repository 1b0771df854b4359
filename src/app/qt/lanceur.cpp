// The window front end's launcher, registered with the executable: `convtol` with no argument
// opens the main window; `convtol --capture DIR` draws the main window and a message box
// offscreen and writes them to DIR as PNG pictures (for the documentation).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "run/rejets.h"
#include "app/qt/fenetre_rejets.h"
#include "app/qt/frm_menu.h"
#include "app/qt/grille.h"
#include "app/qt/traduction.h"
#include "cli/commandes.h"
#include "platform/qt/controles.h"
#include "ui/qt/frm_message.h"

namespace convtol::appli::qt {
namespace {

bool Ecrit(const QPixmap& image, const QString& chemin) {
    if (!image.save(chemin, "PNG")) {
        std::fprintf(stderr, "convtol : impossible d'écrire %s\n", chemin.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", chemin.toLocal8Bit().constData());
    return true;
}

void Attend(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The pictures of the documentation: the window as it starts, the window during a run (the
// counters and outcome pictures that a run shows, set through the operator interface), the
// "Détail" list of the records a run left out and the confirmation box of Valider.
int Capture(const QString& dossier) {
    if (!QDir().mkpath(dossier)) {
        std::fprintf(stderr, "convtol : impossible de créer le dossier %s\n", dossier.toLocal8Bit().constData());
        return 1;
    }
    // A fresh program folder of its own: default settings, no lock shared with a running copy,
    // and a short path that passes the start-up check.
    QTemporaryDir programme(QFileInfo::exists(QStringLiteral("/tmp")) ? QStringLiteral("/tmp/ctXXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/ctXXXXXX"));
    if (!programme.isValid()) {
        std::fprintf(stderr, "convtol : impossible de créer un dossier temporaire\n");
        return 1;
    }
    FrmMenu fenetre;
    if (!fenetre.Demarre(programme.path().toStdString() + "/")) return 1;
    fenetre.show();
    fenetre.activateWindow();
    fenetre.Saisie(0)->setFocus();
    Attend(100);
    bool ok = Ecrit(fenetre.grab(), QDir(dossier).filePath(QStringLiteral("fenetre.png")));

    // During a run: the items done so far, each converted whole, the current row, the bar and the
    // help line.
    const struct {
        long tot, conv;
        ui::Image image;
    } lignes[] = {{1, 1, ui::Image::Complet},   {4, 4, ui::Image::Complet},     {12, 12, ui::Image::Complet},
                  {6, 6, ui::Image::Complet},   {148, 148, ui::Image::Complet}, {37, 37, ui::Image::Complet},
                  {9, 9, ui::Image::Complet},   {15, 15, ui::Image::Complet},   {0, 0, ui::Image::Complet},
                  {7, 7, ui::Image::Complet},   {3217, 3217, ui::Image::Complet}, {864, 864, ui::Image::Complet},
                  {1289, 530, ui::Image::Aucune}};
    auto& op = static_cast<ui::Operateur&>(fenetre);
    // A family without a code, as the sample company has one: the row counts its reject and
    // shows no tick.
    run::Rejets::Vide();
    run::Rejets::Nomme(5, "Famille Article", "CodeFmt=\"\", Code=\"  \", Nom=\"Famille sans code\"",
                       "famille sans code (CodeFmt et Code vides)");
    int r = 1;
    for (const auto& l : lignes) {
        op.CelluleGrille(r, 1, run::TexteCompteur(l.tot));
        op.CelluleGrille(r, 2, run::TexteCompteur(l.conv));
        op.ImageGrille(r, l.image);
        ++r;
    }
    for (; r <= run::NbElements; ++r) op.CelluleGrille(r, 1, run::TexteCompteur(40 * r));
    op.LigneCourante(13);
    op.BarreProgression(41);
    op.ValiderActif(false);
    fenetre.Grille()->setFocus();  // (which clears the help line: it is written after)
    op.AideLig("Conversion en cours : Clients ...");
    fenetre.Rafraichit();
    Attend(100);
    ok = Ecrit(fenetre.grab(), QDir(dossier).filePath(QStringLiteral("fenetre-conversion.png"))) && ok;

    {
        // The final box's "Détail" for that reject and one refused by the engine.
        run::Rejets::Nomme(17, "DevLig", "Code=\"100004\"",
                           "Ligne 1 : image de 70000 caractères (au plus 65536) ; lignes non converties");
        run::Rejets::Nomme(22, "Echeance", "TypeTiers=F, CodeTiers=3, NumeroPiece=FA00001, Numero=1",
                           "Erreur 3315 : Le champ 'LibelleEcheance' ne peut pas être une chaîne vide.");
        FenetreRejets detail(&fenetre);
        detail.show();
        Attend(100);
        ok = Ecrit(detail.grab(), QDir(dossier).filePath(QStringLiteral("rejets.png"))) && ok;
        detail.hide();
        run::Rejets::Vide();
    }

    ui::qt::FrmMessage boite(&fenetre);
    boite.Prepare("?#Confirmez-vous la conversion des données ?", LegendeFenetre, "&Oui;+-&Non", 0);
    boite.show();
    Attend(100);
    ok = Ecrit(boite.grab(), QDir(dossier).filePath(QStringLiteral("message.png"))) && ok;
    boite.hide();
    return ok ? 0 : 1;
}

int LanceFenetre(int argc, char** argv) {
    QString capture;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--capture") && i + 1 < argc) {
            capture = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "convtol : option inconnue « %s » (voir convtol --help)\n", argv[i]);
            return 2;
        }
    }
    if (!capture.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argcQt = 1;
    QApplication app(argcQt, argv);
    QApplication::setApplicationName(QString::fromUtf8(TitreApplication));
    ChargeTraductionQt(app);
    if (!capture.isEmpty()) return Capture(capture);

    // The window decides when the program ends (a run unwinds before it does).
    QApplication::setQuitOnLastWindowClosed(false);
    FrmMenu fenetre;
    QObject::connect(&fenetre, &FrmMenu::programmeTermine, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    std::string dossier = QCoreApplication::applicationDirPath().toStdString();
    if (!fenetre.Demarre(dossier + "/")) return 1;
    fenetre.show();
    return app.exec();
}

const bool enregistre = cli::EnregistreFenetre(&LanceFenetre);

}  // namespace
}  // namespace convtol::appli::qt

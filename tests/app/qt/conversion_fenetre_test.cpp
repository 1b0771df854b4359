// The main window around a real run of the sample Windows company to Gorvelle Vantorel, driven
// with the mouse and the keys as an operator would: the choices and fields stay locked while it
// runs, the final message and the settings name what the run started with, the grid shows the
// rejects and no tick on a row with one, and the final box's "Détail" lists them and saves them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/qt/fenetre_rejets.h"
#include "app/qt/frm_menu.h"
#include "app/qt/grille.h"
#include "cli/lecture_json.h"
#include "cli/programme_test.h"
#include "contexte/appli.h"
#include "contexte/reglages.h"
#include "exemple/exemple.h"
#include "platform/fichiers.h"
#include "platform/qt/controles.h"
#include "run/catalogue.h"
#include "run/rejets.h"
#include "ui/qt/frm_message.h"
#include "ui/qt/guichet.h"

namespace convtol::appli::qt {
namespace {

namespace fs = std::filesystem;

std::string Lit(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a Python program printed as JSON about the file, read back.
cli::ValeurJson LitJsonDe(const test::Sortie& s) {
    EXPECT_EQ(s.statut, 0) << s.sortie;
    auto v = cli::LitJson(s.sortie);
    EXPECT_TRUE(v.has_value()) << s.sortie;
    return v.value_or(cli::ValeurJson{});
}

// Answers every box of the run: "Oui" to the confirmation, "Détail" the first time the final
// box shows, "Ok" to the rest; records what each said and, between two boxes, which control of
// the window has the focus. `pendant` runs once, while the run is under way and no box is up.
class Operateur : public QObject {
public:
    struct Vu {
        std::string titre, texte;
        std::vector<std::string> boutons;
    };
    std::vector<Vu> vus;
    std::vector<QWidget*> focusApresBoite;
    std::function<void()> pendant;

    explicit Operateur(FrmMenu& f) : f_(f) {
        connect(&t_, &QTimer::timeout, this, [this] { Regarde(); });
        t_.start(5);
    }

private:
    void Regarde() {
        auto* boite = ui::qt::FrmMessage::Visible();
        if (!boite) {
            if (boiteVue_ && ConversionEnCours) focusApresBoite.push_back(f_.focusWidget());
            boiteVue_ = false;
            // Outside this timer's call: what it does may show a box this timer must answer.
            if (ConversionEnCours && pendant) QTimer::singleShot(0, this, std::exchange(pendant, nullptr));
            return;
        }
        if (boite->property("vu").toBool()) return;
        boite->setProperty("vu", true);
        boiteVue_ = true;
        Vu v{boite->windowTitle().toStdString(), boite->Texte()->text().toStdString(), {}};
        for (int i = 0; i < boite->NbBoutons(); ++i) v.boutons.push_back(boite->Bouton(i)->text().toStdString());
        char lettre = 'o';
        if (v.titre == "Conversion" && v.boutons.size() == 2 && !detail_) {
            detail_ = true;
            lettre = 'd';
        }
        if (v.texte == "Confirmez-vous l'arrêt de la conversion ?") lettre = 'n';
        vus.push_back(v);
        // The box's letters press its buttons at once ("O" Oui or Ok, "D" Détail).
        QTest::keyClick(boite->focusWidget() ? boite->focusWidget() : boite, lettre);
    }

    FrmMenu& f_;
    QTimer t_;
    bool boiteVue_ = false;
    bool detail_ = false;
};

class ConversionFenetreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/cXXXXXX";  // short names for the start-up check
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier = modele;
        for (const char* d : {"DBTolWin", "DBVantor", "DBKso"}) {
            fs::create_directories(dossier / d);
            for (const auto& e : fs::directory_iterator(fs::path(CONVTOL_APPLI_DIR) / d))
                fs::copy_file(e.path(), dossier / d / e.path().filename());
        }
        fs::create_directories(dossier / "ex");
        exemple::EcritDemo((dossier / "ex").string(), exemple::Taille::Petite, 7);
        Form() = Formulaire{};
        run::Rejets::Vide();
    }
    void TearDown() override {
        ConversionEnCours = false;
        ArretDemande = false;
        run::Rejets::Vide();
        fs::remove_all(dossier);
    }
    void Demarre() {
        ASSERT_TRUE(f.Demarre(dossier.string() + "/"));
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Windows to Vantorel, the sample company into "Essai", typed in the fields.
    void Remplit() {
        QTest::mouseClick(f.Origine(1), Qt::LeftButton);
        QTest::mouseClick(f.Destination(1), Qt::LeftButton);
        origine = (dossier / "ex/TolWin/Soc01").string();
        donnees = (dossier / "ex/DonneesVantorel").string();
        const std::string textes[] = {origine, donnees, "Essai"};
        for (int i = 0; i < 3; ++i) {
            f.Saisie(i)->setFocus();
            f.Saisie(i)->selectAll();
            QTest::keyClicks(f.Saisie(i), QString::fromStdString(textes[i]));
        }
        f.Saisie(2)->setFocus();
    }

    fs::path dossier;
    std::string origine, donnees;
    FrmMenu f;
};

TEST_F(ConversionFenetreTest, LesChoixRestentCeuxDuDebutEtLeDetailListeLesRejets) {
    Demarre();
    Operateur op(f);
    Remplit();
    // During the run the operator clicks the DOS origin, types in the origin field and presses
    // Space where the focus is: on Quitter, which asks whether to stop (answered "Non").
    bool desactives = false;
    QWidget* focusPendant = nullptr;
    op.pendant = [&] {
        desactives = !f.Origine(0)->isEnabled() && !f.Saisie(0)->isEnabled() && !f.Destination(2)->isEnabled();
        QTest::mouseClick(f.Origine(0), Qt::LeftButton);
        QTest::keyClicks(f.Saisie(0), "X");
        focusPendant = f.focusWidget();
        if (focusPendant) QTest::keyClick(focusPendant, Qt::Key_Space);
    };
    // The reject window as "Détail" opens it: what it lists, sorted, then saved.
    std::vector<std::string> tables;
    std::string premiereTableTriee, csv;
    bool enregistre = false;
    const fs::path fichierCsv = dossier / "rejets.csv";
    const auto dialogue = FenetreRejets::DialogueEnregistrement;
    const auto detail = FrmMenu::FenetreDetail;
    FenetreRejets::DialogueEnregistrement = [&](QWidget*, const QString&) {
        return QString::fromStdString(fichierCsv.string());
    };
    QString ouvert;
    auto ouvre = FenetreRejets::OuvreFichier;
    FenetreRejets::OuvreFichier = [&](const QString& chemin) {
        ouvert = chemin;
        return true;
    };
    FrmMenu::FenetreDetail = [&](QWidget* parent) {
        FenetreRejets d(parent);
        QTableWidget* t = d.Table();
        for (int r = 0; r < t->rowCount(); ++r) {
            if (t->item(r, 0)->data(Qt::DisplayRole).toInt() == 5) {
                EXPECT_EQ(t->item(r, 3)->text().toStdString(), "CodeFmt=\"\", Code=\"  \", Nom=\"Famille sans code\"");
            }
            tables.push_back(t->item(r, 2)->text().toStdString());
        }
        EXPECT_EQ(t->item(0, 0)->text(), "5");  // in row order at first
        QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(t->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        premiereTableTriee = t->item(0, 2)->text().toStdString();
        EXPECT_FALSE(d.BoutonOuvrir()->isEnabled());  // nothing saved yet
        QTest::mouseClick(d.BoutonEnregistrer(), Qt::LeftButton);
        enregistre = fs::exists(fichierCsv);
        csv = Lit(fichierCsv);
        QTest::mouseClick(d.BoutonOuvrir(), Qt::LeftButton);
    };

    QTest::keyClick(f.Saisie(2), Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ConversionEnCours && op.vus.size() > 2 && !ui::qt::FrmMessage::Visible(); },
                                60000));
    QTest::qWait(50);
    FrmMenu::FenetreDetail = detail;
    FenetreRejets::OuvreFichier = ouvre;
    FenetreRejets::DialogueEnregistrement = dialogue;

    // Locked during the run; the click, the typing and the Space changed nothing.
    EXPECT_TRUE(desactives);
    EXPECT_EQ(focusPendant, f.Bouton(0));
    EXPECT_TRUE(f.Origine(1)->isChecked());
    EXPECT_FALSE(f.Origine(0)->isChecked());
    EXPECT_EQ(f.Saisie(0)->text().toStdString(), origine);
    for (QWidget* w : op.focusApresBoite)
        for (int i = 0; i < 3; ++i) EXPECT_NE(w, f.Origine(i)) << "focus on an origin option after a box";
    EXPECT_FALSE(op.focusApresBoite.empty());

    // The final message, shown again after "Détail", names the folders the run started with.
    std::vector<Operateur::Vu> finals;
    for (const auto& v : op.vus)
        if (v.titre == "Conversion") finals.push_back(v);
    ASSERT_EQ(finals.size(), 2u);
    EXPECT_EQ(finals[0].boutons, (std::vector<std::string>{"&Ok", "&Détail"}));
    EXPECT_EQ(finals[1].texte, finals[0].texte);
    EXPECT_NE(finals[0].texte.find("Le dossier " + origine + " a été\nconverti en " + donnees + "/Essai"),
              std::string::npos)
        << finals[0].texte;
    EXPECT_TRUE(fs::is_directory(dossier / "ex/DonneesVantorel/Essai"));
    // And so do the settings.
    EXPECT_EQ(LitIni("Logiciel", "Origine"), "1");
    EXPECT_EQ(LitIni("Logiciel", "Destination"), "1");
    EXPECT_EQ(LitIni("Chemin", "Origine"), origine);
    EXPECT_EQ(LitIni("Chemin", "Destination"), donnees);

    // The grid: the reject count of each row, and no tick on a row with one; then the records
    // a rule left out ("Écartés", the last counter).
    f.Rafraichit();
    auto* g = f.Grille();
    const int rejetes = GrilleCatalogue::ColonneImage - 2, ecartes = GrilleCatalogue::ColonneImage - 1;
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PanTitre%1").arg(rejetes))->text(), "Rejetés  ");
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("PanTitre%1").arg(ecartes))->text(), "Écartés  ");
    EXPECT_NE(g->item(20, ecartes)->text(), "0  ");  // 21 Mouvements de stocks: the inventories
    for (int r = 1; r <= run::NbElements; ++r)
        EXPECT_EQ(g->item(r - 1, ecartes)->text().toStdString(), run::TexteCompteur(run::Ecartes::Nombre(r))) << r;
    EXPECT_EQ(g->item(4, rejetes)->text(), "1  ");  // 5 Familles d'articles: the family without a code
    EXPECT_EQ(g->ImageDe(5), ui::Image::Partiel);
    EXPECT_EQ(g->item(2, rejetes)->text(), "0  ");  // 3 Taux de T.V.A.
    EXPECT_EQ(g->ImageDe(3), ui::Image::Complet);
    for (int r = 1; r <= run::NbElements; ++r)
        EXPECT_EQ(g->item(r - 1, rejetes)->text().toStdString(), run::TexteCompteur(run::Rejets::Nombre(r))) << r;

    // "Détail" listed every reject of the run, sorted by table on a click, and saved them.
    EXPECT_EQ(static_cast<long>(tables.size()), run::Rejets::Total());
    EXPECT_EQ(premiereTableTriee, *std::min_element(tables.begin(), tables.end()));
    EXPECT_TRUE(enregistre);
    EXPECT_EQ(ouvert.toStdString(), fichierCsv.string());
    EXPECT_NE(csv.find("\"5\";\"Familles d'articles\";\"Famille Article\";"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\"famille sans code (CodeFmt et Code vides)\"\r\n"), std::string::npos);

    // Unlocked again, the focus shown on the set origin option.
    EXPECT_TRUE(f.Origine(0)->isEnabled());
    EXPECT_TRUE(f.Saisie(0)->isEnabled());
    EXPECT_FALSE(f.Destination(0)->isEnabled());  // not offered from Tolbrane Windows
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.focusWidget(), f.Origine(1));
    EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange));
}

// At the end of the run its HTML page and JSON report are in the program folder's "Rapports",
// read back by Python as a person's browser and a script would, with the run's reject; the reject
// window's "Rapport…" opens that page.
TEST_F(ConversionFenetreTest, LeRapportDuRunEstDansLeDossierDuProgrammeEtLeDetailLOuvre) {
    Demarre();
    Operateur op(f);
    Remplit();
    std::vector<std::string> ouverts;
    const auto ouvre = FenetreRejets::OuvreFichier;
    FenetreRejets::OuvreFichier = [&](const QString& chemin) {
        ouverts.push_back(chemin.toStdString());
        return true;
    };
    // The reject window "Détail" opens: "Rapport…", then "Fermer".
    bool rapportOffert = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<FenetreRejets*>(QApplication::activeModalWidget());
        if (!d || d->property("vu").toBool()) return;
        d->setProperty("vu", true);
        rapportOffert = d->BoutonRapport()->isEnabled();
        QTest::mouseClick(d->BoutonRapport(), Qt::LeftButton);
        QTest::mouseClick(d->BoutonFermer(), Qt::LeftButton);
    });
    t.start(5);
    QTest::keyClick(f.Saisie(2), Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ConversionEnCours && op.vus.size() > 2 && !ui::qt::FrmMessage::Visible(); },
                                60000));
    t.stop();
    FenetreRejets::OuvreFichier = ouvre;

    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier / "Rapports")) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    ASSERT_EQ(noms.size(), 2u);
    const std::string racine = noms[0].substr(0, noms[0].size() - 5);
    EXPECT_EQ(noms, (std::vector<std::string>{racine + ".html", racine + ".json"}));
    EXPECT_TRUE(fichiers::Correspond(racine, "20\?\?-\?\?-\?\? \?\?-\?\?-\?\? Essai")) << racine;
    const fs::path page = dossier / "Rapports" / noms[0];
    EXPECT_TRUE(rapportOffert);
    EXPECT_EQ(ouverts, std::vector<std::string>{page.string()});
    EXPECT_EQ(f.FichierRapport().toStdString(), page.string());

    // The page: the reject under its row, the row's picture as the grid showed it, nothing outside.
    const auto lu = LitJsonDe(test::LitPageHtml(page.string()));
    ASSERT_NE(lu.Membre("rejets"), nullptr);
    const auto* familles = lu.Membre("rejets")->Membre("5");
    ASSERT_NE(familles, nullptr);
    ASSERT_EQ(familles->elements.size(), 1u);
    std::string cellules;
    for (const auto& c : familles->elements[0].elements) cellules += c.chaine + "|";
    EXPECT_NE(cellules.find("Famille Article|"), std::string::npos) << cellules;
    EXPECT_NE(cellules.find("famille sans code (CodeFmt et Code vides)"), std::string::npos) << cellules;
    ASSERT_EQ(lu.Membre("elements")->elements.size(), 29u);
    EXPECT_EQ(lu.Membre("elements")->elements[4].elements.back().chaine, "PARTIEL");
    EXPECT_TRUE(lu.Membre("exterieur")->elements.empty());

    // The JSON: what the run did, as the batch's report says it.
    const auto json = LitJsonDe(test::Python(
        {"-c",
         "import json, sys; d = json.load(open(sys.argv[1], encoding=\"utf-8\")); print(json.dumps({"
         "\"issue\": d[\"issue\"], \"dossier\": d[\"dossier_cree\"], \"total\": d[\"rejets_total\"], "
         "\"tables\": [r[\"table\"] for r in d[\"lignes\"][4][\"rejets\"]], "
         "\"temps\": sum(l[\"secondes\"] for l in d[\"lignes\"]) > 0, "
         "\"final\": [m[\"texte\"] for m in d[\"messages\"] if m[\"titre\"] == \"Conversion\"]}))",
         (dossier / "Rapports" / noms[1]).string()}));
    EXPECT_EQ(json.Texte("issue"), "terminée");
    EXPECT_EQ(json.Texte("dossier"), donnees + "/Essai");
    EXPECT_EQ(static_cast<long>(json.Nombre("total")), run::Rejets::Total());
    ASSERT_NE(json.Membre("tables"), nullptr);
    ASSERT_EQ(json.Membre("tables")->elements.size(), 1u);
    EXPECT_EQ(json.Membre("tables")->elements[0].chaine, "Famille Article");
    ASSERT_NE(json.Membre("temps"), nullptr);
    EXPECT_TRUE(json.Membre("temps")->booleen);  // each row's time, as the window measured it
    // The final message, shown after the report was written, is in it as the batch's report has it.
    ASSERT_NE(json.Membre("final"), nullptr);
    ASSERT_EQ(json.Membre("final")->elements.size(), 1u);
    EXPECT_NE(json.Membre("final")->elements[0].chaine.find("converti en " + donnees + "/Essai"), std::string::npos)
        << json.Membre("final")->elements[0].chaine;
}

TEST(FenetreRejets, UnEnregistrementImpossibleEstDitEtRienNEstAOuvrir) {
    run::ConstruitCatalogue();
    run::Rejets::Vide();
    for (std::size_t i = 0; i < run::Rejets::NbGardes + 2; ++i) run::Rejets::Nomme(13, "Client", "Code=\"C1\"", "x");
    const auto dialogue = FenetreRejets::DialogueEnregistrement;
    FenetreRejets::DialogueEnregistrement = [](QWidget*, const QString&) {
        return QStringLiteral("/tmp/absent-convtol/dossier/rejets.csv");
    };
    FenetreRejets d;
    EXPECT_EQ(d.Table()->rowCount(), static_cast<int>(run::Rejets::NbGardes));
    EXPECT_NE(d.Resume()->text().toStdString().find("102 enregistrements n'ont pas été repris. Seuls les 100 premiers"),
              std::string::npos)
        << d.Resume()->text().toStdString();
    test::Guichet g({1});
    EXPECT_FALSE(d.Enregistre());
    ASSERT_EQ(g.vus.size(), 1u);
    QString texte = QString::fromStdString(g.vus[0].texte);
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));  // however the box wraps it
    EXPECT_TRUE(texte.startsWith("Le fichier /tmp/absent-convtol/dossier/rejets.csv n'a pas pu être enregistré."))
        << texte.toStdString();
    EXPECT_FALSE(d.BoutonOuvrir()->isEnabled());
    EXPECT_FALSE(d.BoutonRapport()->isEnabled());  // no report was written
    EXPECT_TRUE(d.Fichier().isEmpty());
    FenetreRejets::DialogueEnregistrement = dialogue;
    run::Rejets::Vide();
}

}  // namespace
}  // namespace convtol::appli::qt

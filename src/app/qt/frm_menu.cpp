// FrmMenu, the main window, on Qt; see frm_menu.h.
#include "app/qt/frm_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "contexte/appli.h"
#include "contexte/lancement.h"
#include "app/qt/dialogue_fichier.h"
#include "app/qt/fenetre_rejets.h"
#include "app/qt/grille.h"
#include "app/qt/images.h"
#include "app/liste_rejets.h"
#include "app/rapports_fenetre.h"
#include "app/reglages.h"
#include "cli/journal_rejets.h"
#include "data/valeurs.h"
#include "platform/fichiers.h"
#include "platform/qt/bip.h"
#include "platform/qt/controles.h"
#include "platform/qt/ecran.h"
#include "run/conversion.h"
#include "run/etat.h"
#include "run/rejets.h"
#include "ui/message.h"
#include "ui/qt/fenetres.h"
#include "ui/qt/frm_message.h"
#include "ui/qt/frm_progression.h"
#include "ui/touches.h"

namespace convtol::appli::qt {

using plateforme::EnPixels;
using plateforme::StdBout;
using plateforme::StdCoche;
using plateforme::StdLabel;
using plateforme::StdSais;

namespace {

// The window's inner area and its controls, in twips. The grid's columns set the width (the
// designed 6150 for the label, two counters and the picture, more for each further counter):
// the two option frames share it, the fields end with the grid panel, the status bar lies
// below the buttons.
constexpr int GauchePanneau = 90, HautPanneau = 2475, HauteurPanneau = 4215;
constexpr int LargeurPanneau = LargeurPanneaux() + 15;  // the header panels and the frame
constexpr int MargeDroite = 105;                        // right of the grid panel
constexpr int LargeurInterieure = std::max(6150, GauchePanneau + LargeurPanneau + MargeDroite);
constexpr int HauteurInterieure = 7620;
constexpr int GaucheCadres = 30, HautCadres = 195, HauteurCadres = 1245, EcartCadres = 30;
constexpr int LargeurCadre = (LargeurInterieure - 2 * GaucheCadres - EcartCadres) / 2;
constexpr int GaucheOptions = 180, LargeurOption = 2760, HauteurOption = 300;
constexpr int HautLignes[3] = {1560, 1860, 2160};
constexpr int LargeursChamps[3] = {2520, 2520, 930};
constexpr int DroiteChamps = LargeurInterieure - MargeDroite, HauteurLigne = 285;  // with the grid panel
constexpr int EcartLibelle = 120;  // between a field's label and the field
constexpr int HauteurBarre = 180, EcartBarre = 60;     // the progress bar under the grid
constexpr int HautBoutons = 6735, LargeurBouton = 1110, HauteurBouton = 375;
constexpr int HauteurBarreEtat = 465;

// The entry fields' design (mode and format texts of the control library).
constexpr const char* Modes[3] = {"S;R;m", "S;R;m", "8;S;m"};
constexpr const char* Formats[3] = {"A30000 Car=m RCH Sel=-1 ", "A30000 Car=m RCH Sel=-1 ", "A8 Car=m Sel=-1 "};

// The F4 dialog by field and edition.
struct Recherche {
    // Name to preselect in the dialog; one that holds "*" is a pattern and is not preselected.
    const char* fichier;
    const char* description;
    const char* motif;
    const char* titre;
};
// A DOS company folder is found by the company file the conversion recognises it by.
constexpr Recherche RecherchesOrigine[3] = {
    {"Defste??.dat", "Base de données Tolbrane DOS", "Defste??.dat", "Recherche d'un dossier de Tolbrane Dos"},
    {"tolbr*.Mdb", "Base de données Tolbrane Windows", "tolbr*.Mdb", "Recherche d'un dossier de Tolbrane Windows"},
    {"Vantor.Mdb", "Base de données Vantorel", "Vantor.Mdb", "Recherche d'un dossier de Gorvelle Vantorel"},
};
// Indexed by DestinationChoisie. The editions are shifted by one from the origin table: Tolbrane
// Windows is row 0 here and row 1 there.
constexpr Recherche RecherchesDestination[3] = {
    {"tolbr*.Mdb", "Base de données Tolbrane Windows", "tolbr*.Mdb", "Recherche d'un dossier de Tolbrane Windows"},
    {"Vantor.Mdb", "Base de données Vantorel", "Vantor.Mdb", "Recherche d'un dossier de Gorvelle Vantorel"},
    {"Gorve.Mdb", "Base de données KSO", "Gorve.Mdb", "Recherche d'un dossier de Gorvelle KSO"},
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// One font for the three field labels, the window's or slightly smaller, in which every text
// the options can put in each label fits its width: the labels keep one size whatever the
// choice, and none runs into its field.
QFont PoliceLibelles(const QFont& base, const std::array<StdLabel*, 3>& libelles) {
    std::array<std::vector<QString>, 3> textes;
    for (const auto& o : TableOrigines) textes[0].push_back(QString::fromUtf8(o.texteOrig));
    for (const auto& d : TableDestinations) {
        textes[1].push_back(QString::fromUtf8(d.texteDest));
        textes[2].push_back(QString::fromUtf8(d.texteNomSoc));
    }
    QFont f = base;
    const qreal taille = base.pointSizeF();
    for (qreal t = taille; t >= taille - 1.5; t -= 0.25) {
        f.setPointSizeF(t);
        const QFontMetrics fm(f);
        bool tiennent = true;
        for (std::size_t i = 0; i < 3 && tiennent; ++i)
            for (const QString& texte : textes[i])
                if (fm.horizontalAdvance(texte) > libelles[i]->width()) tiennent = false;
        if (tiennent) break;
    }
    return f;
}

// Option i of a frame: the three share the room under the frame's title, each centred in its
// third, so that the first one clears the title and the frame's top edge.
QRect PlaceOption(QGroupBox* cadre, int i) {
    QStyleOptionGroupBox opt;
    opt.initFrom(cadre);
    opt.text = cadre->title();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.lineWidth = 1;
    const QRect interieur =
        cadre->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, cadre);
    const int haut = std::max(interieur.top(), opt.fontMetrics.height()) + 2;
    const int bas = interieur.bottom() - 2;
    const int part = (bas - haut + 1) / 3;
    const int hauteur = std::min(plateforme::EnPixelsY(HauteurOption, cadre), part);
    const int gauche = plateforme::EnPixelsX(GaucheOptions, cadre);
    return {gauche, haut + i * part + (part - hauteur) / 2, plateforme::EnPixelsX(LargeurOption, cadre), hauteur};
}

QString TexteVersion() {
    return QStringLiteral("Version ") + QString::fromUtf8(Version) + QStringLiteral(" - ") +
           QString::fromUtf8(DateVersion);
}

QFont PoliceFenetre(const QFont& base) {
    QFont f = base;
    // Qt takes the first of these families it can find; the family the window already had comes
    // last as the fallback.
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Segoe UI"),
                   QStringLiteral("DejaVu Sans Condensed"), base.family()});
    f.setPointSizeF(8.25);
    return f;
}

}  // namespace

// Held in a static function object, so the box that Demarre shows can be replaced by assigning
// another function.
std::function<void(const QString&, const QString&)> FrmMenu::BoiteSysteme = [](const QString& titre,
                                                                               const QString& texte) {
    QMessageBox::critical(nullptr, titre, texte);
};

std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&, const QString&)>
    FrmMenu::DialogueFichier = [](QWidget* parent, const QString& dossier, const QString& fichier,
                                  const QString& description, const QString& motif, const QString& titre) {
        const auto d = CreeDialogueFichier(parent, dossier, fichier, description, motif, titre);
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return QString();
        return d->selectedFiles().constFirst();
    };

std::function<void(QWidget*)> FrmMenu::FenetreDetail = [](QWidget* parent) {
    const auto* menu = qobject_cast<FrmMenu*>(parent);
    FenetreRejets fenetre(parent, menu ? menu->FichierRapport() : QString());
    fenetre.exec();
};

FrmMenu::FrmMenu(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), menu_(Form()) {
    setObjectName(QStringLiteral("FrmMenu"));
    setWindowTitle(QString::fromUtf8(LegendeFenetre));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(PoliceFenetre(font()));
    setWindowIcon(QIcon(PixmapLogo(32, 2)));
    Construit();
    horloge_.start();
    // Installed on the application rather than on this window, because key presses go to the child
    // widget that has the focus; eventFilter then sorts out those that belong here.
    qApp->installEventFilter(this);
    ui::DefinitOperateur(this);
}

FrmMenu::~FrmMenu() {
    // Undoes the registration made in the constructor, so that messages and progress are no longer
    // sent to a window being destroyed.
    ui::DefinitOperateur(nullptr);
    qApp->removeEventFilter(this);
    ui::qt::Sablier(false);
}

QLabel* FrmMenu::TexteOrig() const { return textes_[0]; }
QLabel* FrmMenu::TexteDest() const { return textes_[1]; }
QLabel* FrmMenu::TexteNomSoc() const { return textes_[2]; }

void FrmMenu::Construit() {
    setFixedSize(plateforme::EnPixelsX(LargeurInterieure, this), plateforme::EnPixelsY(HauteurInterieure, this));
    contenu_ = new QWidget(this);
    contenu_->setObjectName(QStringLiteral("contenu"));
    contenu_->setGeometry(rect());

    // The two option frames.
    auto cadre = [this](const char* titre, int gauche) {
        auto* g = new QGroupBox(QString::fromUtf8(titre), contenu_);
        g->setGeometry(EnPixels(gauche, HautCadres, LargeurCadre, HauteurCadres, this));
        return g;
    };
    QGroupBox* cadreOrigine = cadre("Origine", GaucheCadres);
    QGroupBox* cadreDestination = cadre("Destination", GaucheCadres + LargeurCadre + EcartCadres);
    for (int i = 0; i < 3; ++i) {
        origine_[i] = new StdCoche(QString::fromUtf8(LegendesOrigine[i]), cadreOrigine);
        origine_[i]->setObjectName(QStringLiteral("Origine"));
        origine_[i]->setProperty("Index", i);
        origine_[i]->setGeometry(PlaceOption(cadreOrigine, i));
        connect(origine_[i], &QAbstractButton::clicked, this, [this, i] { ChoixOrigine(i); });
        connect(origine_[i], &StdCoche::focusRecu, this, [this] { AideLig("Sélection du logiciel d'origine"); });
    }
    for (int i = 0; i < 3; ++i) {
        destination_[i] = new StdCoche(QString::fromUtf8(LegendesDestination[i]), cadreDestination);
        destination_[i]->setObjectName(QStringLiteral("Destination"));
        destination_[i]->setProperty("Index", i);
        destination_[i]->setGeometry(PlaceOption(cadreDestination, i));
        connect(destination_[i], &QAbstractButton::clicked, this, [this, i] { ChoixDestination(i); });
        connect(destination_[i], &StdCoche::focusRecu, this,
                [this] { AideLig("Sélection du logiciel de destination"); });
    }

    // The three fields and their labels.
    const char* nomsTextes[3] = {"TexteOrig", "TexteDest", "TexteNomSoc"};
    for (int i = 0; i < 3; ++i) {
        const int gaucheChamp = DroiteChamps - LargeursChamps[i];
        textes_[i] = new StdLabel(QString(), contenu_);
        textes_[i]->setObjectName(QString::fromLatin1(nomsTextes[i]));
        textes_[i]->setGeometry(EnPixels(90, HautLignes[i], gaucheChamp - 90 - EcartLibelle, HauteurLigne, this));
        textes_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        saisie_[i] = new StdSais(contenu_);
        saisie_[i]->setObjectName(QStringLiteral("Saisie"));
        saisie_[i]->setProperty("Index", i);
        saisie_[i]->DefinitMode(QString::fromLatin1(Modes[i]));
        saisie_[i]->DefinitFormat(QString::fromLatin1(Formats[i]));
        saisie_[i]->setGeometry(EnPixels(gaucheChamp, HautLignes[i], LargeursChamps[i], HauteurLigne, this));
        connect(saisie_[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (!verrou_) menu_.Donnees().Saisie[static_cast<std::size_t>(i)] = t.toStdString();
        });
        connect(saisie_[i], &StdSais::focusRecu, this, [this, i] { AideChamp(i); });
        connect(saisie_[i], &StdSais::recherche, this, [this, i] { ParcourirDossier(i); });
        connect(saisie_[i], &StdSais::validation, this, [this, i](bool* refuse) { SurValidation(i, refuse); });
    }
    const QFont policeLibelles = PoliceLibelles(font(), textes_);
    for (auto* t : textes_) t->setFont(policeLibelles);

    // The grid panel: header panels, grid, progress bar.
    auto* panneau = new QFrame(contenu_);
    panneau->setObjectName(QStringLiteral("PanneauGrille"));
    panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panneau->setGeometry(EnPixels(GauchePanneau, HautPanneau, LargeurPanneau, HauteurPanneau, this));
    for (auto& p : panTitre_) p = new QLabel(panneau);
    grille_ = new GrilleCatalogue(panneau);
    connect(grille_, &GrilleCatalogue::focusRecu, this, [this] { AideLig(""); });
    barre_ = new QProgressBar(panneau);
    barre_->setObjectName(QStringLiteral("ProgressBar"));
    barre_->setRange(0, 100);
    barre_->setValue(0);
    barre_->setTextVisible(false);

    // The buttons.
    const char* legendes[2] = {"&Quitter;Ech", "&Valider;F2"};
    const int gauches[2] = {15, 1155};
    for (int i = 0; i < 2; ++i) {
        bouton_[i] = new StdBout(QString::fromUtf8(legendes[i]), contenu_);
        bouton_[i]->setObjectName(QStringLiteral("Bouton"));
        bouton_[i]->setProperty("Index", i);
        bouton_[i]->setGeometry(EnPixels(gauches[i], HautBoutons, LargeurBouton, HauteurBouton, this));
    }
    connect(bouton_[0], &QPushButton::clicked, this, [this] { Quitter(); });
    connect(bouton_[1], &QPushButton::clicked, this, [this] { Valider(); });

    // The status bar: logo, help line, version label.
    auto* barreEtat = new QFrame(contenu_);
    barreEtat->setObjectName(QStringLiteral("BarreEtat"));
    barreEtat->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const QRect zoneEtat = EnPixels(0, HauteurInterieure - HauteurBarreEtat, LargeurInterieure, HauteurBarreEtat, this);
    barreEtat->setGeometry(zoneEtat);
    logo_ = new QLabel(barreEtat);
    const int coteLogo = zoneEtat.height() - 8;
    logo_->setPixmap(PixmapLogo(coteLogo, devicePixelRatioF()));
    logo_->setGeometry(6, 4, coteLogo, coteLogo);
    aideLig_ = new QLabel(barreEtat);
    aideLig_->setObjectName(QStringLiteral("AideLig"));
    aideLig_->setTextFormat(Qt::PlainText);
    aideLig_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    aideLig_->setIndent(4);
    aideLig_->setWordWrap(true);
    copyrigh_ = new StdLabel(QString(), barreEtat);
    copyrigh_->setObjectName(QStringLiteral("Copyrigh"));
    copyrigh_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    copyrigh_->setAlignment(Qt::AlignCenter);
    const int largeurVersion = QFontMetrics(copyrigh_->font()).horizontalAdvance(TexteVersion()) + 16;
    const int gaucheVersion = zoneEtat.width() - 6 - largeurVersion;
    // The two text panels take the bar's height but its border, so that a help text on two lines fits.
    copyrigh_->setGeometry(gaucheVersion, 2, largeurVersion, zoneEtat.height() - 4);
    aideLig_->setGeometry(coteLogo + 14, 2, gaucheVersion - 4 - (coteLogo + 14), zoneEtat.height() - 4);
}

bool FrmMenu::Demarre(const std::string& cheminAppli) {
    ui::qt::CentreFenetre(this);
    copyrigh_->setText(TexteVersion());
    DefinitCheminAppli(cheminAppli);
    if (!VerifieCheminAppli(Dossiers().CheminAppli)) return false;
    if (!instance_.Prend(Q(cheminAppli))) {
        plateforme::Bip();
        BoiteSysteme(QString::fromUtf8(TitreApplication),
                     QStringLiteral("Application encore active !\nVous ne pouvez pas charger deux applications sur le "
                                    "même poste."));
        return false;
    }
    ConversionEnCours = false;
    ArretDemande = false;
    pixelX_ = static_cast<int>(std::lround(plateforme::TwipsParPixelX(this)));
    pixelY_ = static_cast<int>(std::lround(plateforme::TwipsParPixelY(this)));

    // ConstruitCatalogue: the rows, then the grid under its panels inside the panel's frame, the
    // bar below it; the panel is as wide as the grid and its header panels with their borders.
    run::ConstruitCatalogue();
    auto* panneau = static_cast<QFrame*>(grille_->parentWidget());
    const int cadre = panneau->frameWidth();
    const int hauteurBarre = plateforme::EnPixelsY(HauteurBarre, this);
    const int ecartBarre = plateforme::EnPixelsY(EcartBarre, this);
    grille_->Construit(panTitre_, cadre, cadre, panneau->height() - 2 * cadre - ecartBarre - hauteurBarre - 1);
    const QRect g = grille_->geometry();
    panneau->resize(g.width() + 3, panneau->height());  // the header panels' sum + 2 pixels
    barre_->setGeometry(g.left(), g.bottom() + 1 + ecartBarre, g.width(), hauteurBarre);
    for (auto& l : lignes_) l = Ligne{};

    LitReglages(menu_);
    MontreModele();
    demarre_ = true;
    FocusDepart();
    return true;
}

void FrmMenu::FocusDepart() {
    setAttribute(Qt::WA_KeyboardFocusChange);  // see changeEvent
    for (auto* o : origine_)
        if (o->isChecked() && o->isEnabled()) {
            o->setFocus(Qt::TabFocusReason);
            return;
        }
}

void FrmMenu::VerrouilleChoix(bool verrou) {
    if (verrou) {
        // The focus leaves the choices before they are disabled: Qt would hand it to the next
        // control, an origin option that a Space press would set.
        bouton_[0]->setFocus(Qt::OtherFocusReason);
        verrou_ = true;
    }
    const auto& o = menu_.Options();
    for (int i = 0; i < 3; ++i) {
        origine_[i]->setEnabled(!verrou);
        destination_[i]->setEnabled(!verrou && o.destinationActive[i]);
        saisie_[i]->setEnabled(!verrou);
    }
    if (!verrou) {
        verrou_ = false;
        MontreModele();
    }
}

void FrmMenu::MontreModele() {
    const auto& o = menu_.Options();
    const auto& f = menu_.Donnees();
    for (int i = 0; i < 3; ++i) {
        origine_[i]->setChecked(o.origine[i]);
        destination_[i]->setChecked(o.destination[i]);
        destination_[i]->setEnabled(o.destinationActive[i] && !verrou_);
    }
    textes_[0]->setText(Q(f.TexteOrig));
    textes_[1]->setText(Q(f.TexteDest));
    textes_[2]->setText(Q(f.TexteNomSoc));
    for (int i = 0; i < 3; ++i)
        if (saisie_[i]->text() != Q(f.Saisie[i])) saisie_[i]->DefinitTexte(Q(f.Saisie[i]));
}

void FrmMenu::ReprendFormulaire() {
    MontreModele();
    auto& f = menu_.Donnees();
    // ChampFocus names the field that a check wants the operator to return to, -1 for none. It is
    // read and cleared before the focus moves, so that a request serves once.
    const int champ = f.ChampFocus;
    f.ChampFocus = -1;
    if (champ >= 0 && champ < 3) saisie_[champ]->setFocus(Qt::OtherFocusReason);
}

void FrmMenu::ChoixOrigine(int i) {
    if (!verrou_) menu_.ChoixOrigine(i);
    MontreModele();
}

void FrmMenu::ChoixDestination(int i) {
    if (!verrou_) menu_.ChoixDestination(i);
    MontreModele();
}

void FrmMenu::AideChamp(int i) {
    // A focus event received while another window is active leaves the help line as it is.
    if (!isActiveWindow()) return;
    const auto& f = menu_.Donnees();
    if (i == 0) AideLig("F4 : recherche du dossier de " + f.NomOrigine + " à convertir");
    else if (i == 1) AideLig("F4 : recherche du répertoire des données de " + f.NomDestination);
    else AideLig("");
}

void FrmMenu::SurValidation(int i, bool* refuse) {
    // An unchanged text is not checked again, and neither is a field whose window has lost
    // activation, for instance to a dialog box.
    if (!isActiveWindow() || !saisie_[i]->Change()) return;
    menu_.Donnees().ChampFocus = -1;
    const bool accepte = VerifieDossiers(i);
    menu_.Donnees().ChampFocus = -1;  // the field concerned is the one being left
    // Done whether the check succeeds or not, since it may have changed the model, such as the
    // company name or a path.
    MontreModele();
    if (accepte)
        saisie_[i]->Accepte();
    else
        *refuse = true;
}

void FrmMenu::ParcourirDossier(int i) {
    // Only the origin and destination fields hold a path; the third one has nothing to browse.
    if (i != 0 && i != 1) return;
    try {
        const auto& f = menu_.Donnees();
        const Recherche& r = i == 0 ? RecherchesOrigine[f.OrigineChoisie] : RecherchesDestination[f.DestinationChoisie];
        auto depart = data::DecoupeChemin(saisie_[i]->text().toStdString());
        std::string dossier = depart.dossier;
        // DecoupeChemin takes the last part of a path as a file name. For "C:\Data\Soc1" it gives
        // "C:\Data\" and "Soc1"; with no extension, the name is put back so that the dialog opens
        // inside Soc1.
        if (depart.extension.empty()) dossier += depart.nom;  // the field names a folder
        const QString choisi = DialogueFichier(this, Q(dossier), QString::fromUtf8(r.fichier),
                                               QString::fromUtf8(r.description), QString::fromUtf8(r.motif),
                                               QString::fromUtf8(r.titre));
        if (choisi.isEmpty()) return;
        const auto p = data::DecoupeChemin(choisi.toStdString());
        if (p.dossier.empty()) return;
        // The extension comes without its dot, which is added back only when there is one.
        const std::string fichier = p.dossier + p.nom + (p.extension.empty() ? "" : "." + p.extension);
        if (!fichiers::EstFichier(fichier)) return;
        // The field keeps the folder alone, without the chosen file or the final separator.
        // Setting the text updates the model through textChanged.
        saisie_[i]->setText(Q(fichiers::SansSeparateurFinal(p.dossier)));
    } catch (const std::exception&) {
        // A browsed folder that cannot be placed leaves the field as it was.
    }
}

void FrmMenu::Quitter() {
    if (ConfirmeArret()) Sortie();
}

void FrmMenu::Sortie() {
    // During a run this code is called from inside LanceConversion, by way of Evenements, so the
    // window cannot end the program here: it hides, and Valider finishes the exit.
    if (ConversionEnCours) {
        // The run stops at its next check (ArretDemande is set) and closes what it opened; the
        // program ends once it has unwound.
        sortieDemandee_ = true;
        hide();
        return;
    }
    // Must be set before close(), because closeEvent refuses to close while it is false.
    fermetureProgramme_ = true;
    close();
    emit programmeTermine();
}

void FrmMenu::Valider() {
    auto& f = menu_.Donnees();
    f.ChampFocus = -1;
    const bool accepte = VerifieDossiers(-1);
    ReprendFormulaire();
    if (!accepte) return;
    if (ui::AfficheMessage("?#Confirmez-vous la conversion des données ?", LegendeFenetre, "&Oui;+-&Non") != 1)
        return;
    run::InitGrilleAffichage(true);
    montre_ = {};
    ligneSuivie_ = 0;
    rapport_.clear();
    const std::time_t maintenant = std::time(nullptr);
    localtime_r(&maintenant, &debutRun_);
    departRun_ = horloge_.elapsed();
    try {
        journal_ = std::make_unique<cli::JournalRejets>(Dossiers().CheminAppli);
    } catch (const std::exception&) {
        journal_.reset();  // the page then lists the first rejects of each row, and says so
    }
    {
        // Unlocked however the run ends.
        struct Verrou {
            FrmMenu* f;
            ~Verrou() { f->VerrouilleChoix(false); }
        } verrou{this};
        VerrouilleChoix(true);
        LanceConversion();
    }
    journal_.reset();
    Rafraichit();
    if (!sortieDemandee_) FocusDepart();
    if (sortieDemandee_) {
        sortieDemandee_ = false;
        fermetureProgramme_ = true;
        close();
        emit programmeTermine();
    }
}

// ---- Keys, closing, activation --------------------------------------------------------------

bool FrmMenu::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w->window() != this) return false;
    // Once per key: a key the focus widget leaves unused travels on to its parents and the window,
    // and is seen here again at each of them. It is taken at the focus widget, or at the window
    // itself only when none of its controls has the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool focusIci = focus && focus->window() == this;
    if (focusIci ? w != focus : w != this) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Down from the last field goes on to the grid, as Tab does.
    if (k->key() == Qt::Key_Down && w == saisie_[2] && !plateforme::ModificateurTenu(k)) {
        grille_->setFocus(Qt::TabFocusReason);
        return true;
    }
    int code = plateforme::CodeTouche(k);
    if (code == 0) return false;
    const int touche = code;
    try {
        ui::qt::ToucheFonction(this, code, k->modifiers());
    } catch (const std::exception& ex) {
        ui::RapportErreur(std::string(LegendeFenetre) + " (FKD)", ex);
        fermetureProgramme_ = true;
        close();
        emit programmeTermine();
        return true;
    }
    // The Escape character goes no further (Quitter has had the key).
    if (touche == ui::codes::Echap) return true;
    return code == 0;
}

void FrmMenu::closeEvent(QCloseEvent* e) {
    // Only the program's own closing is accepted. A close asked for by the operator is ignored
    // first, then follows the same question and exit as the Quitter button.
    if (fermetureProgramme_) {
        e->accept();
        return;
    }
    e->ignore();
    // The exit is already granted and waits for the run to unwind, so the question is not asked
    // twice.
    if (sortieDemandee_) return;
    if (ConfirmeArret()) Sortie();
}

void FrmMenu::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        plateforme::GestFleches(-1);
        // The focus is drawn however it came, as the control library draws it (Qt draws it only
        // after a Tab, and forgets that at each activation).
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
}

// ---- The operator interface --------------------------------------------------------------------

int FrmMenu::Message(const std::string& texte, const std::string& titre, const std::string& boutons,
                     int aideContexte) {
    if (sortieDemandee_) return 0;  // the operator has left: nothing more is asked
    Rafraichit();
    if (verrou_) Retient(texte, titre);
    return ui::qt::AfficheMessageQt(this, texte, titre, boutons, aideContexte);
}

void FrmMenu::Retient(const std::string& texte, const std::string& titre) {
    const ui::TexteMessage m = ui::AnalyseTexte(texte);
    cli::MessageMontre montre{run::Etat().LigneEnCours, m.icone, titre, {}};
    for (const auto& ligne : m.lignes) montre.texte += (montre.texte.empty() ? "" : "\n") + ligne;
    montre_.messages.push_back(std::move(montre));
}

void FrmMenu::AideLig(const std::string& texte) {
    const QString t = Q(texte);
    if (aideLig_->text() == t) return;
    // The help line shares the status bar with the version label: a long help text takes two
    // lines, in a font small enough for both to show whole.
    QFont f = font();
    const QRect zone = aideLig_->contentsRect().adjusted(aideLig_->indent(), 0, -aideLig_->indent(), 0);
    for (qreal taille = f.pointSizeF(); taille >= 6.5; taille -= 0.25) {
        f.setPointSizeF(taille);
        const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, zone.width(), 1 << 20), Qt::TextWordWrap, t);
        if (r.height() <= zone.height() && r.width() <= zone.width()) break;
    }
    aideLig_->setFont(f);
    aideLig_->setText(t);
    aideLig_->repaint();  // shown at once, even while the program is busy
}

void FrmMenu::PrevoitRafraichissement() {
    // Several changes in a row share one timer: the first starts it and the others only leave
    // enAttente_ set. The zero delay fires when the event loop next turns; in a run, Evenements
    // may refresh sooner, and the timer then finds nothing to do.
    enAttente_ = true;
    if (rafraichissementPrevu_) return;
    rafraichissementPrevu_ = true;
    QTimer::singleShot(0, this, [this] {
        rafraichissementPrevu_ = false;
        Rafraichit();
    });
}

void FrmMenu::CelluleGrille(int ligne, int colonne, const std::string& texte) {
    if (ligne < 1 || ligne > run::NbElements || (colonne != 1 && colonne != 2)) return;
    auto& l = lignes_[static_cast<std::size_t>(ligne - 1)];
    std::string& cible = l.textes[static_cast<std::size_t>(colonne)];
    if (cible == texte) return;
    cible = texte;
    l.change = true;
    PrevoitRafraichissement();
}

void FrmMenu::ImageGrille(int ligne, ui::Image image) {
    if (ligne < 1 || ligne > run::NbElements) return;
    auto& l = lignes_[static_cast<std::size_t>(ligne - 1)];
    SuitLigne();
    if (image != ui::Image::Aucune && ligne == ligneSuivie_)
        montre_.durees[static_cast<std::size_t>(ligne - 1)] = static_cast<double>(horloge_.elapsed() - debutLigne_) / 1000;
    if (l.image == image) return;
    l.image = image;
    l.change = true;
    PrevoitRafraichissement();
}

void FrmMenu::LigneCourante(int ligne) {
    if (ligne < 1 || ligne > run::NbElements || ligne == ligneCourante_) return;
    ligneCourante_ = ligne;
    ligneChangee_ = true;
    PrevoitRafraichissement();
}

void FrmMenu::BarreProgression(int pourcent) {
    if (pourcent == pourcent_) return;
    pourcent_ = pourcent;
    PrevoitRafraichissement();
}

std::string FrmMenu::TexteCompteur(int ligne, int i) const {
    const auto& l = lignes_[static_cast<std::size_t>(ligne - 1)];
    const ColonneCompteur& c = Compteurs[static_cast<std::size_t>(i)];
    if (c.colonneRun != 0) return l.textes[static_cast<std::size_t>(c.colonneRun)];
    // A count the window reads shows from the moment the row starts (its "Convertis" is set).
    if (l.textes[2].empty()) return {};
    return run::TexteCompteur(c.nombre(ligne));
}

ui::Image FrmMenu::ImageMontree(int ligne) const {
    const ui::Image image = lignes_[static_cast<std::size_t>(ligne - 1)].image;
    // Every record counted, but some of them not taken: not the tick of a complete row.
    if (image == ui::Image::Complet && run::Rejets::Nombre(ligne) > 0) return ui::Image::Partiel;
    return image;
}

void FrmMenu::Rafraichit() {
    if (!enAttente_ || !demarre_) return;
    enAttente_ = false;
    for (int r = 1; r <= run::NbElements; ++r) {
        auto& l = lignes_[static_cast<std::size_t>(r - 1)];
        // The counts the window reads change without a call: they are compared at each repaint.
        for (int i = 0; i < NbCompteurs; ++i) {
            std::string t = TexteCompteur(r, i);
            auto& montre = l.montres[static_cast<std::size_t>(i)];
            if (t != montre) {
                montre = std::move(t);
                grille_->Cellule(r, i + 1, Q(montre));
            }
        }
        grille_->Image(r, ImageMontree(r));
        l.change = false;
    }
    if (ligneChangee_ || grille_->currentRow() != ligneCourante_ - 1) {
        ligneChangee_ = false;
        grille_->LigneCourante(ligneCourante_);
    }
    barre_->setValue(pourcent_);
    dernierAffichage_ = horloge_.elapsed();
}

void FrmMenu::SuitLigne() {
    const int ligne = run::Etat().LigneEnCours;
    if (ligne == ligneSuivie_) return;
    ligneSuivie_ = ligne;
    debutLigne_ = horloge_.elapsed();
}

void FrmMenu::Evenements() {
    SuitLigne();
    const qint64 t = horloge_.elapsed();
    if (t - dernierAffichage_ < IntervalleAffichageMs) return;
    dernierAffichage_ = t;
    Rafraichit();
    if (ConversionEnCours) {
        QCoreApplication::processEvents();  // a click on Quitter reaches the stop question
        return;
    }
    // Outside a run the loops that let events run are short, and they may sit inside the delivery
    // of the operator's own click: the check of a field being left clears the grid while the
    // focus moves to the clicked button. Running the queue there would deliver the mouse release
    // before its press and lose the click, so the grid and the bar are only repainted.
    grille_->viewport()->repaint();
    barre_->repaint();
}

void FrmMenu::DetailRejets() {
    if (sortieDemandee_) return;
    Rafraichit();
    FenetreDetail(this);
}

void FrmMenu::FinConversion() {
    // The final box comes after the report is written: the report holds its text as the batch's does.
    Retient(run::MessageFinal(run::Etat().issue), "Conversion");
    montre_.messages.back().ligne = 0;
    for (int r = 1; r <= run::NbElements; ++r) montre_.images[static_cast<std::size_t>(r - 1)] = ImageMontree(r);
    cli::DonneesRapport d = cli::RassembleRapport(montre_);
    char t[32];
    std::strftime(t, sizeof t, "%Y-%m-%dT%H:%M:%S", &debutRun_);
    d.debut = t;
    const std::time_t maintenant = std::time(nullptr);
    std::tm fin{};
    localtime_r(&maintenant, &fin);
    std::strftime(t, sizeof t, "%Y-%m-%dT%H:%M:%S", &fin);
    d.fin = t;
    d.dureeSecondes = static_cast<double>(horloge_.elapsed() - departRun_) / 1000;
    const auto& etat = run::Etat();
    d.issue = run::TexteIssue(etat.issue);
    d.dossierCree = fichiers::SansSeparateurFinal(etat.DossierCree);
    d.avecErreurs = etat.AvecErreurs;
    if (journal_) {
        d.suiteRejets = journal_->Suite();
        d.suiteComplete = journal_->Complet();
    } else {
        d.suiteComplete = RejetsNonListes() == 0;
    }
    const RapportsEcrits ecrits = EcritRapportsRun(Dossiers().CheminAppli, NomRapports(debutRun_, Form().Saisie[2]), d);
    rapport_ = Q(ecrits.html);
    if (!ecrits.raison.empty())
        ui::qt::AfficheMessageQt(this, "!#Le rapport de la conversion n'a pas pu être écrit dans " +
                                           fichiers::Joint(Dossiers().CheminAppli, DossierRapports) + ".@@" + ecrits.raison,
                                 "Rapport", "", 0);
}

void FrmMenu::OuvreRapport() {
    if (rapport_.isEmpty() || FenetreRejets::OuvreFichier(rapport_)) return;
    ui::qt::AfficheMessageQt(this, "!#Le fichier " + rapport_.toStdString() + " n'a pas pu être ouvert.", "Rapport", "", 0);
}

void FrmMenu::ValiderActif(bool actif) { bouton_[1]->setEnabled(actif); }

void FrmMenu::Sablier(bool occupe) { ui::qt::Sablier(occupe); }

void FrmMenu::FenetreActive(bool actif) {
    contenu_->setEnabled(actif);
    if (!actif) return;
    // During a run the fields are locked: the focus goes back to Quitter.
    QWidget* cible = verrou_ ? static_cast<QWidget*>(bouton_[0]) : saisie_[0];
    if (cible->isEnabled() && cible->isVisible()) cible->setFocus(Qt::OtherFocusReason);
}

void FrmMenu::AfficheProgression(const ui::EtatProgression& etat) {
    // Created on first use and again after FermeProgression, which deletes it; this window is its
    // parent.
    if (!progression_) progression_ = new ui::qt::FrmProgression(this);
    progression_->Affiche(etat);
}

void FrmMenu::FermeProgression() {
    if (!progression_) return;
    progression_->Ferme();
    // The guarded pointer turns null when its object is deleted, so the next AfficheProgression
    // builds a new window and a second close does nothing.
    delete progression_.data();
}

}  // namespace convtol::appli::qt

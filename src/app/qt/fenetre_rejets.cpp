// The "Détail" window; see fenetre_rejets.h.
#include "app/qt/fenetre_rejets.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/liste_rejets.h"
#include "contexte/appli.h"
#include "platform/fichiers.h"
#include "platform/qt/controles.h"
#include "platform/qt/ecran.h"
#include "run/rejets.h"
#include "ui/qt/frm_message.h"

namespace convtol::appli::qt {
namespace {

// Shows the records the run left out in a sortable table, with buttons to save them as CSV and to
// open that file or the run's HTML page. The constructor reads the reject list once to fill the
// table; saving calls ListeRejets again, so the file follows the list's own order, not the sort
// chosen on screen. A successful save sets fichier_, which enables "Ouvrir" and becomes the next
// proposed path. The handlers reach the save dialog and the system's programs through the two
// static functions, so replacing those changes every window.
constexpr const char* Titres[] = {"Ligne", "Élément", "Table", "Clé", "Champ", "Raison"};
constexpr int LargeurFenetre = 14400, HauteurFenetre = 6000, LargeurColonneMax = 3000;  // twips

QString Q(const std::string& s) { return QString::fromStdString(s); }

// French takes the singular for 0 as well as 1: n = 1 gives "1 autre", n = 2 gives "2 autres".
std::string Pluriel(long n, const char* singulier, const char* pluriel) {
    return std::to_string(n) + " " + (n > 1 ? pluriel : singulier);
}

}  // namespace

std::function<QString(QWidget*, const QString&)> FenetreRejets::DialogueEnregistrement = [](QWidget* parent,
                                                                                           const QString& propose) {
    QFileDialog d(parent, QStringLiteral("Enregistrer les enregistrements non repris"), propose);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the operator type the name of a file that does not exist yet.
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilter(QStringLiteral("Fichier CSV (*.csv)"));
    // Completes a name typed without an extension: "liste" comes back as "liste.csv".
    d.setDefaultSuffix(QStringLiteral("csv"));
    d.selectFile(propose);
    // Cancelling and accepting without a file both come back as an empty string, the one value
    // Enregistre tests.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().constFirst();
};

std::function<bool(const QString&)> FenetreRejets::OuvreFichier = [](const QString& chemin) {
    // fromLocalFile builds a file URL from the path; parsed as a plain URL, "C:/x" would have "C"
    // taken for its scheme.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
};

FenetreRejets::FenetreRejets(QWidget* parent, const QString& rapport)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      fichierRapport_(rapport) {
    setObjectName(QStringLiteral("FenetreRejets"));
    setWindowTitle(QStringLiteral("Enregistrements non repris"));
    const auto lignes = ListeRejets();

    auto* disposition = new QVBoxLayout(this);
    resume_ = new QLabel(this);
    resume_->setObjectName(QStringLiteral("Resume"));
    resume_->setWordWrap(true);
    std::string resume = Pluriel(run::Rejets::Total(), "enregistrement n'a pas été repris.",
                                 "enregistrements n'ont pas été repris.");
    if (const long reste = RejetsNonListes(); reste > 0)
        resume += " Seuls les " + std::to_string(run::Rejets::NbGardes) + " premiers de chaque élément sont listés (" +
                  Pluriel(reste, "autre", "autres") + ").";
    resume_->setText(Q(resume));
    disposition->addWidget(resume_);

    // The row count is fixed here from the list just read; rejects added later do not appear in an
    // open window.
    table_ = new QTableWidget(static_cast<int>(lignes.size()), static_cast<int>(std::size(Titres)), this);
    table_->setObjectName(QStringLiteral("Rejets"));
    QStringList entetes;
    for (const char* t : Titres) entetes << QString::fromUtf8(t);
    table_->setHorizontalHeaderLabels(entetes);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    // The cells are filled while sorting is still off: with it on, setting a cell of the sorted
    // column could move its row, and the next cells of r would land on another record.
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        const LigneRejet& l = lignes[static_cast<std::size_t>(r)];
        auto* numero = new QTableWidgetItem;
        // Sorted as a number; the records named outside the rows have none and come first.
        if (l.ligne > 0) numero->setData(Qt::DisplayRole, l.ligne);
        numero->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, 0, numero);
        // Same order as Titres after "Ligne": entry c goes to column c + 1, so l.element fills
        // column 1 and l.raison column 5. A new column must be added to both arrays and to the
        // loop's bound.
        const std::string* textes[] = {&l.element, &l.table, &l.cle, &l.champ, &l.raison};
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(Q(*textes[c]));
            it->setToolTip(it->text());
            table_->setItem(r, c + 1, it);
        }
    }
    table_->setSortingEnabled(true);
    // Sets the opening order explicitly instead of relying on the header's initial sort indicator.
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->resizeColumnsToContents();
    // The reason, the column that says why, takes what the others leave; a long key or label is
    // narrowed (its whole text shows as a tooltip).
    const int largeurMax = plateforme::EnPixelsX(LargeurColonneMax, this);
    // With six columns c runs from 0 to 4, so the last one escapes the limit.
    for (int c = 0; c + 1 < table_->columnCount(); ++c)
        table_->setColumnWidth(c, std::min(table_->columnWidth(c), largeurMax));
    table_->horizontalHeader()->setStretchLastSection(true);
    disposition->addWidget(table_, 1);

    auto* boutons = new QHBoxLayout;
    enregistrer_ = new plateforme::StdBout(QStringLiteral("&Enregistrer…"), this, false);
    enregistrer_->setObjectName(QStringLiteral("Enregistrer"));
    ouvrir_ = new plateforme::StdBout(QStringLiteral("&Ouvrir"), this, false);
    ouvrir_->setObjectName(QStringLiteral("Ouvrir"));
    ouvrir_->setEnabled(false);  // until the list is saved
    rapport_ = new plateforme::StdBout(QStringLiteral("&Rapport…"), this, false);
    rapport_->setObjectName(QStringLiteral("Rapport"));
    rapport_->setEnabled(!fichierRapport_.isEmpty());
    fermer_ = new plateforme::StdBout(QStringLiteral("&Fermer"), this, false);
    fermer_->setObjectName(QStringLiteral("Fermer"));
    // Enter closes the window unless another button has taken over as default.
    fermer_->setDefault(true);
    boutons->addWidget(enregistrer_);
    boutons->addWidget(ouvrir_);
    boutons->addWidget(rapport_);
    boutons->addStretch(1);
    boutons->addWidget(fermer_);
    disposition->addLayout(boutons);
    connect(enregistrer_, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(ouvrir_, &QPushButton::clicked, this, [this] { Ouvre(); });
    connect(rapport_, &QPushButton::clicked, this, [this] { OuvreRapport(); });
    connect(fermer_, &QPushButton::clicked, this, &QDialog::accept);

    // Wide enough for the usual keys and reasons, within the screen.
    int largeur = plateforme::EnPixelsX(LargeurFenetre, this);
    // Caps the width at the screen's available width less 40 pixels: 1024 available gives at most
    // 984.
    if (const QScreen* ecran = screen()) largeur = std::min(largeur, ecran->availableGeometry().width() - 40);
    resize(largeur, plateforme::EnPixelsY(HauteurFenetre, this));
    fermer_->setFocus();
}

bool FenetreRejets::Enregistre() {
    // The name is appended directly, so CheminAppli must already end with its separator.
    const QString propose = fichier_.isEmpty() ? Q(Dossiers().CheminAppli + "Rejets.csv") : fichier_;
    const QString choisi = DialogueEnregistrement(this, propose);
    // A cancelled dialog leaves fichier_ and "Ouvrir" as an earlier save set them.
    if (choisi.isEmpty()) return false;
    const std::string chemin = choisi.toStdString();
    try {
        fichiers::EcritFichierEntier(chemin, TexteCsv(ListeRejets()));
    } catch (const fichiers::Erreur& e) {
        ui::qt::AfficheMessageQt(this, "!#Le fichier " + chemin + " n'a pas pu être enregistré.@@" + e.Raison(),
                                 "Enregistrements non repris", "", 0);
        return false;
    }
    // Reached only once the write has succeeded, so after a failure fichier_ still names the
    // previous successful save.
    fichier_ = choisi;
    ouvrir_->setEnabled(true);
    return true;
}

void FenetreRejets::Ouvre() {
    // The test stops at an empty path without trying to open anything; the message below appears
    // only when OuvreFichier returns false.
    if (fichier_.isEmpty() || OuvreFichier(fichier_)) return;
    ui::qt::AfficheMessageQt(this, "!#Le fichier " + fichier_.toStdString() + " n'a pas pu être ouvert.",
                             "Enregistrements non repris", "", 0);
}

void FenetreRejets::OuvreRapport() {
    // The path was set at construction and does not depend on any save; an empty one also leaves
    // "Rapport…" disabled.
    if (fichierRapport_.isEmpty() || OuvreFichier(fichierRapport_)) return;
    ui::qt::AfficheMessageQt(this, "!#Le fichier " + fichierRapport_.toStdString() + " n'a pas pu être ouvert.",
                             "Enregistrements non repris", "", 0);
}

}  // namespace convtol::appli::qt

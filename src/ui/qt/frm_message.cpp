// frmMessage on Qt; see frm_message.h.
#include "ui/qt/frm_message.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <cmath>
#include <exception>

#include "platform/qt/bip.h"
#include "platform/qt/controles.h"
#include "platform/qt/ecran.h"
#include "ui/message.h"
#include "ui/qt/fenetres.h"
#include "ui/qt/icones.h"
#include "ui/touches.h"

namespace convtol::ui::qt {
namespace {

FrmMessage* visible = nullptr;

// The window frame around the client area, as the layout counts it in the box's size: the
// borders (3 pixels a side) and the caption bar with the borders above and below (25 pixels).
constexpr int CadreXPx = 6, CadreYPx = 25;
// What the title bar takes beside its text: the window's icon, the close box and their margins.
constexpr int BoutonsTitrePx = 72;
// The indent of the continuation of a list item that wraps (in spaces), so that the items stand
// out from one another.
constexpr int RetraitSuite = 4;

// A line of a list: "17 Devis : 1 enregistrement non repris", "- …".
bool ElementDeListe(const QString& ligne) {
    return !ligne.isEmpty() && (ligne.at(0).isDigit() || ligne.startsWith(QLatin1String("- ")));
}

// The lines wrapped at spaces within largeur pixels, the continuations of list items indented; a
// word longer than the width stays whole on its line (the label breaks it).
QString Enveloppe(const QStringList& lignes, const QFontMetrics& fm, int largeur) {
    QStringList sortie;
    for (const QString& ligne : lignes) {
        if (fm.horizontalAdvance(ligne) <= largeur) {
            sortie << ligne;
            continue;
        }
        const QString retrait(ElementDeListe(ligne) ? RetraitSuite : 0, QLatin1Char(' '));
        QString courante;
        bool suite = false;
        for (const QString& mot : ligne.split(QLatin1Char(' '))) {
            const QString essai = courante.isEmpty() ? (suite ? retrait : QString()) + mot : courante + ' ' + mot;
            if (!courante.isEmpty() && fm.horizontalAdvance(essai) > largeur) {
                sortie << courante;
                suite = true;
                courante = retrait + mot;
            } else {
                courante = essai;
            }
        }
        sortie << courante;
    }
    return sortie.join(QLatin1Char('\n'));
}

QRect Pixels(const Rect& r, const QWidget* w) {
    return plateforme::EnPixels(r.gauche, r.haut, r.largeur, r.hauteur, w);
}

}  // namespace

FrmMessage::FrmMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Message"));
    setObjectName(QStringLiteral("frmMessage"));
    resize(plateforme::EnPixelsX(3720, this), plateforme::EnPixelsY(1575, this));
    icone_ = new QLabel(this);
    icone_->setObjectName(QStringLiteral("Icone"));
    icone_->setGeometry(plateforme::EnPixels(dessin::GaucheIcone, dessin::HautIcone, dessin::TailleIcone,
                                             dessin::TailleIcone, this));
    lbl_ = new QLabel(this);
    lbl_->setObjectName(QStringLiteral("lbl"));
    lbl_->setTextFormat(Qt::PlainText);
    lbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = lbl_->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    lbl_->setPalette(pal);
    QFont f = font();
    f.setPointSizeF(9.75);
    lbl_->setFont(f);
    charge_.start();
}

FrmMessage::~FrmMessage() {
    if (visible == this) visible = nullptr;
}

FrmMessage* FrmMessage::Visible() { return visible; }

void FrmMessage::Prepare(const std::string& texte, const std::string& titre, const std::string& boutons,
                         int aideContexte) {
    texte_ = AnalyseTexte(texte);
    setWindowTitle(QString::fromStdString(titre));

    QStringList lignes;
    for (const auto& l : texte_.lignes) lignes << QString::fromStdString(l);
    const QString affiche = lignes.join(QLatin1Char('\n'));
    lbl_->setText(affiche);

    // The text is measured by the label itself, in the font it draws with: its last line is then
    // never cut (lines are not always one line spacing each, and a font's leading may be
    // negative). Pixels become twips rounded up, so the way back to pixels loses nothing.
    const double tx = plateforme::TwipsParPixelX(this), ty = plateforme::TwipsParPixelY(this);
    auto enTwips = [](int px, double parPixel) { return static_cast<int>(std::ceil(px * parPixel - 1e-9)); };
    const int uneLigne = QFontMetrics(lbl_->font()).height();
    lbl_->setWordWrap(false);
    const QSize naturelle = lbl_->sizeHint();
    // Wider than the label may be: the lines are wrapped here, so that their continuations are
    // indented (the label's own wrapping would start them at the margin).
    if (naturelle.width() * tx > dessin::LargeurTexteMax)
        lbl_->setText(Enveloppe(lignes, QFontMetrics(lbl_->font()),
                                plateforme::EnPixelsX(dessin::LargeurTexteMax, this) - 2));
    MesuresMessage m;
    m.twipsParPixelX = tx;
    m.twipsParPixelY = ty;
    m.largeurTexte = enTwips(naturelle.width(), tx);
    m.hauteurTexte = enTwips(std::max(naturelle.height(), uneLigne), ty);
    m.hauteurEnveloppee = [&](int largeur) {
        lbl_->setWordWrap(true);
        const int hauteur = lbl_->heightForWidth(static_cast<int>(largeur / tx));
        lbl_->setWordWrap(false);
        return enTwips(std::max(hauteur, uneLigne), ty);
    };

    for (auto* b : cmd_) delete b;
    cmd_.clear();
    jeu_ = AnalyseBoutons(boutons, aideContexte);
    const QFontMetrics fmBoutons(font());
    int legendeMax = 0;
    for (std::size_t i = 0; i < jeu_.boutons.size(); ++i) {
        const QString legende = QString::fromStdString(jeu_.boutons[i].legende);
        auto* b = new plateforme::StdBout(legende, this, false);
        b->setObjectName(QStringLiteral("cmd"));
        b->setProperty("Index", static_cast<int>(i));
        // The button with the focus is drawn as the default one: Enter presses it.
        b->setAutoDefault(true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { Clic(static_cast<int>(i)); });
        legendeMax = std::max(legendeMax, fmBoutons.horizontalAdvance(legende));
        cmd_.push_back(b);
    }
    m.largeurLegendePx = legendeMax;
    m.nbBoutons = static_cast<int>(cmd_.size());
    m.cadreX = static_cast<int>(std::lround(CadreXPx * tx));
    m.cadreY = static_cast<int>(std::lround(CadreYPx * ty));
    if (!titre.empty()) {
        QFont policeTitre = QApplication::font("QMdiSubWindowTitleBar");
        policeTitre.setBold(true);
        m.largeurTitre = enTwips(QFontMetrics(policeTitre).horizontalAdvance(windowTitle()) + BoutonsTitrePx, tx);
    }
    disposition_ = DisposeMessage(m);

    icone_->setPixmap(PixmapIcone(texte_.icone, devicePixelRatio()));
    lbl_->setWordWrap(disposition_.retourLigne);
    lbl_->setGeometry(Pixels(disposition_.texte, this));
    for (std::size_t i = 0; i < cmd_.size(); ++i) {
        cmd_[i]->setGeometry(Pixels(disposition_.boutons[i], this));
        cmd_[i]->show();
    }
    setFixedSize(plateforme::EnPixelsX(disposition_.largeurInterieure, this),
                 plateforme::EnPixelsY(disposition_.hauteurInterieure, this));
    reponse_ = jeu_.annuler;
    presse_ = false;
    CentreFenetre(this);
}

int FrmMessage::Affiche(QWidget* parent) {
    plateforme::Bip(texte_.bips);
    FlecheTemporaire fleche;
    PopUp(parent, this, nullptr, 1);
    return reponse_ >= 0 ? reponse_ + 1 : 0;
}

void FrmMessage::Clic(int index) {
    if (index < 0 || index >= static_cast<int>(jeu_.boutons.size())) return;
    if (jeu_.boutons[static_cast<std::size_t>(index)].aide) {
        AfficheAide(this);
        return;
    }
    reponse_ = index;
    presse_ = true;
    fermetureProgramme_ = true;
    done(index);
}

bool FrmMessage::Touche(QKeyEvent* e) {
    const int code = plateforme::CodeTouche(e);
    bool traite = false;
    // Key going down: nothing with Shift, Ctrl or Alt; swallowed during the guard.
    if (!plateforme::ModificateurTenu(e)) {
        if (charge_.elapsed() < GardeMs) {
            traite = true;
        } else if (code == codes::Echap) {
            for (std::size_t i = 0; i < jeu_.boutons.size(); ++i)
                if (PorteMarque(jeu_.boutons[i], "esc")) {
                    CliqueBouton(cmd_[i]);
                    break;
                }
            traite = true;
        } else if (code == codes::F1) {
            AfficheAide(this);
            traite = true;
        } else if (code == codes::Entree) {
            for (auto* b : cmd_)
                if (b->hasFocus()) CliqueBouton(b);
            traite = true;
        } else if (code == codes::F10) {
            traite = true;
        }
    } else if (code == codes::Echap || code == codes::Entree) {
        traite = true;  // held with a modifier: nothing, and not the dialog's own handling either
    }
    // The character typed presses the button it marks, whatever the guard.
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int i = BoutonDeTouche(jeu_, t.toUpper().toStdString());
        if (i >= 0) {
            cmd_[static_cast<std::size_t>(i)]->click();
            return true;
        }
    }
    return traite;
}

bool FrmMessage::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && o->parent() == this) return Touche(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

void FrmMessage::keyPressEvent(QKeyEvent* e) {
    if (Touche(e)) return;
    // Not QDialog's handling: Escape and Enter are the table's.
    QWidget::keyPressEvent(e);
}

void FrmMessage::closeEvent(QCloseEvent* e) {
    if (fermetureProgramme_) {
        e->accept();
        return;
    }
    // The close box is the Escape key: the cancel button, or nothing when there is none.
    e->ignore();
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

void FrmMessage::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    visible = this;
    if (!active_) {
        active_ = true;
        if (jeu_.focus >= 0 && jeu_.focus < static_cast<int>(cmd_.size()))
            cmd_[static_cast<std::size_t>(jeu_.focus)]->setFocus(Qt::ActiveWindowFocusReason);
        else if (!cmd_.empty())
            cmd_.front()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void FrmMessage::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (visible == this) visible = nullptr;
}

int AfficheMessageQt(QWidget* parent, const std::string& texte, const std::string& titre,
                     const std::string& boutons, int aideContexte) {
    if (FrmMessage::Visible()) return 0;
    try {
        FrmMessage boite(parent);
        boite.Prepare(texte, titre, boutons, aideContexte);
        return boite.Affiche(parent);
    } catch (const std::exception& e) {
        ErreurCourante err;
        err.Depuis(e);
        plateforme::Bip();
        QMessageBox::warning(parent, QStringLiteral("Message"),
                             QStringLiteral("Message : Erreur %1").arg(err.numero));
        return 0;
    }
}

}  // namespace convtol::ui::qt

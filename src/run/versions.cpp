// Version numbers of the editions; see versions.h.
#include "run/versions.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

#include "contexte/appli.h"
#include "platform/erreur_systeme.h"
#include "platform/fichiers.h"
#include "platform/texte.h"
#include "run/etat.h"
#include "ui/message.h"

namespace convtol::run {
namespace {

// Halves round away from zero. The limits are tested on the double because converting an
// out-of-range value to int is undefined behaviour; infinities and NaN give 0.
int Arrondi32(double v) {
    if (!std::isfinite(v)) return 0;
    double r = std::round(v);
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// The second line of the file; nullopt (with the reason) when the file cannot be read, "" when
// it has no second line.
struct Lecture {
    // Tells an unreadable file from a short one: with fewer than two lines it is true while ligne
    // stays without a value, and VersionModele reports only the unreadable case.
    bool lisible = false;
    std::string raison;
    std::optional<std::string> ligne;
};

Lecture LitSecondeLigne(const std::string& fichier) {
    Lecture l;
    std::string chemin = fichiers::Resout(fichier);
    if (!fichiers::EstFichier(chemin)) {
        l.raison = fichiers::Existe(chemin) ? "ce n'est pas un fichier" : systeme::Raison(ENOENT);
        return l;
    }
    std::ifstream in(chemin, std::ios::binary);
    if (!in) {
        l.raison = systeme::Raison(errno);
        return l;
    }
    l.lisible = true;
    std::string premiere, seconde;
    if (!std::getline(in, premiere) || !std::getline(in, seconde)) return l;
    // Binary mode leaves the carriage return of a CRLF ending in the line, so it is removed here.
    if (!seconde.empty() && seconde.back() == '\r') seconde.pop_back();
    l.ligne = texte::DepuisAnsi(seconde);
    return l;
}

int VersionModele(const std::string& fichier) {
    Lecture l = LitSecondeLigne(fichier);
    if (!l.lisible) {
        ui::Err().Definit(fichiers::err::FichierIntrouvable, "Fichier introuvable : " + fichier + " (" + l.raison + ")");
        ui::RapportErreur("Version des logiciels (GVL)");
        return 0;
    }
    return l.ligne ? DecodeVersion(*l.ligne) : 0;
}

}  // namespace

int DecodeVersion(std::string_view texte) {
    std::string t(texte);
    if (t.empty()) return 0;
    if (auto p = t.find(':'); p != std::string::npos) t = t.substr(p + 1);
    t = texte::Trim(t);
    auto point = t.find('.');
    if (point == std::string::npos) return Arrondi32(texte::Val(t));
    // "Version : 1.3.02" arrives here as "1.3.02": 1 gives 10000, the 3 before the second point
    // adds 3000 and "02" adds 2, making 13002.
    double v = texte::Val(t.substr(0, point)) * 10000;
    std::string reste = texte::Trim(t.substr(point + 1));
    if (auto p = reste.find('.'); p != std::string::npos) {
        v += texte::Val(reste.substr(0, p)) * 1000;
        std::string release = texte::Trim(reste.substr(p + 1));
        if (!release.empty()) v += texte::Val(release);
    }
    return Arrondi32(v);
}

int LitVersion(const std::string& fichier) {
    // Unlike VersionModele, drops the reason without a message; the resulting 0 makes
    // VersionDestinationAcceptee refuse the folder whenever the required version is positive.
    Lecture l = LitSecondeLigne(fichier);
    return l.ligne ? DecodeVersion(*l.ligne) : 0;
}

std::string TexteVersion(int version) {
    std::string s = std::to_string(version);
    // Positions count from 1; the third digit is skipped.
    return texte::Mid(s, 1, 1) + "." + texte::Mid(s, 2, 1) + " R" + texte::Mid(s, 4, 2);
}

void VersionsModeles() {
    const auto& d = appli::Dossiers();
    // VerifieDossiers calls this before its folder checks: for a Vantorel origin,
    // DossierOrigineReconnu then overwrites VersionVantorel with the company's own version.
    Etat().VersionVantorel = VersionModele(fichiers::Joint(d.RepModeleVantor, "VANTOR.dat"));
    Etat().VersionKso = VersionModele(fichiers::Joint(d.RepModeleKso, "GORVE.dat"));
}

}  // namespace convtol::run

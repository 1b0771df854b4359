// Work copy of a native Jet origin; see origine_jet.h.
#include "run/origine_jet.h"

#include <filesystem>
#include <system_error>

#include "contexte/appli.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/jet/lecture_jet.h"

namespace convtol::run {

namespace {

struct Copie {
    LectureJet lecture;
    std::string chemin;  // the copy, "" when none
    std::uintmax_t taille = 0;
    std::filesystem::file_time_type date{};
};

Copie& Courante() {
    static Copie c;
    return c;
}

std::string DossierCopie() { return fichiers::Joint(appli::Dossiers().CheminAppli, "OrigJet"); }

}  // namespace

std::string FichierOrigineLisible(const std::string& fichier) {
    auto& c = Courante();
    if (jet::VersionJetNative(fichier).empty()) {
        OublieOrigineJet();
        c.lecture = {};
        return fichier;
    }
    const auto natif = fichiers::Natif(fichier);
    std::error_code ec;
    const auto taille = std::filesystem::file_size(natif, ec);
    const auto date = std::filesystem::last_write_time(natif, ec);
    if (!c.chemin.empty() && c.lecture.fichier == fichier && c.taille == taille && c.date == date &&
        fichiers::EstFichier(c.chemin))
        return c.chemin;
    OublieOrigineJet();
    const std::string dossier = DossierCopie();
    fichiers::CreeDossier(dossier);
    const std::string chemin = fichiers::Joint(dossier, fichiers::DernierNom(fichier));
    jet::BilanCopieJet bilan;
    try {
        // A stop asked meanwhile (a signal in batch) ends the reading child at once.
        jet::DefinitArretLecture([] { return appli::ArretDemande.load(); });
        bilan = jet::CopieJet(fichier, chemin);
        jet::DefinitArretLecture(nullptr);
    } catch (...) {
        jet::DefinitArretLecture(nullptr);
        // A refused file leaves no empty copy folder behind in the program folder.
        OublieOrigineJet();
        c.lecture = {};
        throw;
    }
    c.chemin = chemin;
    c.taille = taille;
    c.date = date;
    c.lecture = {true, fichier, bilan.version, bilan.tables, bilan.lignes, bilan.secondes};
    return chemin;
}

const LectureJet& DerniereLectureJet() { return Courante().lecture; }

void OublieOrigineJet() {
    // The reading's figures stay for the report of the run that used them.
    auto& c = Courante();
    c.chemin.clear();
    if (appli::Dossiers().CheminAppli.empty()) return;
    try {
        if (fichiers::EstDossier(DossierCopie())) fichiers::SupprimeArbre(DossierCopie());
    } catch (const std::exception&) {
        // A copy that cannot be removed now is replaced at the next reading.
    }
}

}  // namespace convtol::run

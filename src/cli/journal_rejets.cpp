// The journal of the rejects past the ones kept; see journal_rejets.h.
#include "cli/journal_rejets.h"

#include <cstdint>

#include "platform/fichiers.h"

namespace convtol::cli {
namespace {

// A record: its row, then its four texts, each as a 32-bit length and its bytes.
void EcritTexte(std::ofstream& o, const std::string& t) {
    const auto n = static_cast<std::uint32_t>(t.size());
    o.write(reinterpret_cast<const char*>(&n), sizeof n);
    o.write(t.data(), static_cast<std::streamsize>(t.size()));
}

bool LitTexte(std::ifstream& in, std::string& t) {
    std::uint32_t n = 0;
    if (!in.read(reinterpret_cast<char*>(&n), sizeof n)) return false;
    t.resize(n);
    return static_cast<bool>(in.read(t.data(), static_cast<std::streamsize>(n)));
}

}  // namespace

JournalRejets::JournalRejets(std::string dossier) : parent_(std::move(dossier)) {
    // One run at a time per program folder: a journal found here was left by a killed run.
    for (const auto& reste : fichiers::Liste(parent_, "Rj??????", true)) {
        try {
            if (fichiers::EstDossier(fichiers::Joint(parent_, reste))) fichiers::SupprimeArbre(fichiers::Joint(parent_, reste));
        } catch (const fichiers::Erreur&) {
            // Left for a later run.
        }
    }
    run::Rejets::Observe([this](int ligne, const run::Rejet& rejet) {
        if (run::Rejets::Nombre(ligne) > static_cast<long>(run::Rejets::NbGardes)) Ecrit(ligne, rejet);
    });
}

JournalRejets::~JournalRejets() {
    run::Rejets::Observe({});
    sortie_.close();
    try {
        if (!dossier_.empty()) fichiers::SupprimeArbre(dossier_);
    } catch (const fichiers::Erreur&) {
        // A temporary folder left behind is no reason to fail a finished run.
    }
}

void JournalRejets::Ecrit(int ligne, const run::Rejet& rejet) {
    if (!complet_) return;
    if (!sortie_.is_open()) {
        try {
            dossier_ = fichiers::CreeDossierTemporaire(parent_, "Rj");
        } catch (const fichiers::Erreur&) {
            complet_ = false;
            return;
        }
        fichier_ = fichiers::Joint(dossier_, "rejets.bin");
        sortie_.open(fichiers::Natif(fichier_), std::ios::binary | std::ios::trunc);
    }
    const auto l = static_cast<std::int32_t>(ligne);
    sortie_.write(reinterpret_cast<const char*>(&l), sizeof l);
    for (const std::string* t : {&rejet.table, &rejet.cle, &rejet.champ, &rejet.raison}) EcritTexte(sortie_, *t);
    if (!sortie_) complet_ = false;
}

SuiteRejets JournalRejets::Suite() {
    return [this](int ligne, const std::function<void(const run::Rejet&)>& chacun) {
        if (!sortie_.is_open()) return;
        sortie_.flush();
        std::ifstream in(fichiers::Natif(fichier_), std::ios::binary);
        std::int32_t l = 0;
        run::Rejet r;
        while (in.read(reinterpret_cast<char*>(&l), sizeof l)) {
            if (!LitTexte(in, r.table) || !LitTexte(in, r.cle) || !LitTexte(in, r.champ) || !LitTexte(in, r.raison))
                break;
            if (l == ligne) chacun(r);
        }
    };
}

}  // namespace convtol::cli

// The engine's default workspace: opening and creating databases, transactions across every
// database open in it, and Idle; see jet.h.
#include <algorithm>

#include "platform/fichiers.h"
#include "platform/jet/base.h"
#include "platform/jet/erreurs.h"
#include "platform/jet/reconnaissance.h"

namespace convtol::jet {

namespace {

// The state of workspace 0: its transaction level and the databases open in it.
struct EtatEspace {
    int niveau = 0;
    std::vector<std::weak_ptr<BaseSqlite>> bases;

    std::vector<std::shared_ptr<BaseSqlite>> Ouvertes() {
        bases.erase(std::remove_if(bases.begin(), bases.end(),
                                   [](const auto& w) {
                                       auto b = w.lock();
                                       return !b || !b->EstOuverte();
                                   }),
                    bases.end());
        std::vector<std::shared_ptr<BaseSqlite>> r;
        for (auto& w : bases)
            if (auto b = w.lock()) r.push_back(b);
        return r;
    }
};

EtatEspace& Espace() {
    static EtatEspace e;
    return e;
}

constexpr int NiveauMax = 5;

}  // namespace

std::shared_ptr<Database> Workspace::OpenDatabase(const std::string& fichier, bool exclusive, bool lectureSeule,
                                                  const std::string& connexion) {
    const std::string chemin = fichiers::Resout(fichier);
    if (!fichiers::EstFichier(chemin)) {
        if (fichiers::EstDossier(chemin)) Leve(err::OuvertureImpossible, fichier);
        Leve(err::FichierIntrouvableBase, fichier);
    }
    const Reconnaissance r = ReconnaitFichier(chemin);
    if (r.format == FormatFichier::JetNatif) Leve(err::FichierJetNatif, fichier);
    if (r.format != FormatFichier::Sqlite) Leve(err::PasUneBase, fichier);
    // A write-ahead-log file cannot be read without SQLite creating files beside it.
    if (lectureSeule && r.wal) Leve(err::ModeWal, fichier);
    auto base = BaseSqlite::Ouvre(fichier, chemin, exclusive, lectureSeule, connexion);
    Espace().bases.push_back(base);
    return base;
}

std::shared_ptr<Database> Workspace::CreateDatabase(const std::string& fichier) {
    const std::string chemin = fichiers::Resout(fichier);
    if (fichiers::Existe(chemin)) Leve(err::BaseExisteDeja, fichier);
    auto base = BaseSqlite::Cree(fichier, chemin);
    Espace().bases.push_back(base);
    return base;
}

void Workspace::BeginTrans() {
    auto& e = Espace();
    if (e.niveau >= NiveauMax) Leve(err::TransactionsTropNombreuses);
    // Stores grouped so far are committed first: the transaction holds only its own changes. A
    // database whose stores were lost raises at its own next operation, not here.
    for (auto& b : e.Ouvertes())
        if (!b->EnEchec()) b->TermineGroupe(true);
    ++e.niveau;
}

void Workspace::CommitTrans(int options) {
    (void)options;  // every commit of a shared database is durable; work databases trade it away
    auto& e = Espace();
    if (e.niveau == 0) {
        for (auto& b : e.Ouvertes()) b->TermineGroupe(true);
        Leve(err::ValideSansTransaction);
    }
    // A database whose transaction SQLite abandoned fails the whole commit before anything is
    // committed: the caller rolls back, and the others' changes go with it.
    for (auto& b : e.Ouvertes()) b->VerifieSaine();
    // A database that fails (a lock) keeps its level, so that the retry commits only the rest.
    for (auto& b : e.Ouvertes())
        if (b->NiveauOuvert() == e.niveau) b->ValideNiveau();
    --e.niveau;
}

void Workspace::Rollback() {
    auto& e = Espace();
    if (e.niveau == 0) Leve(err::ValideSansTransaction);
    for (auto& b : e.Ouvertes())
        if (b->NiveauOuvert() >= e.niveau) b->AnnuleNiveau();
    --e.niveau;
    if (e.niveau == 0)
        for (auto& b : e.Ouvertes()) b->RetourNiveauZero();
}

int Workspace::NiveauTransactions() const { return Espace().niveau; }

Workspace& DefaultWorkspace() {
    static Workspace w;
    return w;
}

void Idle(int options) {
    (void)options;  // no read lock outlives a statement here; grouped stores are what Idle frees
    for (auto& b : Espace().Ouvertes()) {
        // A database waiting on another connection's lock is left alone until its wait ends.
        if (b->EnAttente()) continue;
        try {
            b->TermineGroupe(false);
        } catch (const Erreur&) {
            // A failure that spoiled the stores sticks to the database and is raised by its next
            // operation and by its Close; Idle is called where nobody could answer it.
            if (!b->EnEchec()) throw;
        }
    }
}

}  // namespace convtol::jet

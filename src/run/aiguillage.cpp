// The walk of the items' calls (LanceElement); see aiguillage.h.
#include "run/aiguillage.h"

#include "run/catalogue.h"
#include "platform/jet/jet.h"
#include "run/etat.h"
#include "run/routines.h"

namespace convtol::run {
namespace {

using C = Condition;
using A = ArgumentTable;

}  // namespace

// Lists the `pour` of each retained call in call order, without removing duplicates: two retained
// calls for the same row give it twice.
std::vector<int> LignesServies(int ligne, const EtatRun& etat) {
    std::vector<int> lignes;
    for (const Appel& appel : AppelsLigne(ligne))
        if (appel.pour != 0 && AppelRetenu(ligne, appel, etat)) lignes.push_back(appel.pour);
    return lignes;
}

std::span<const Appel> AppelsLigne(int ligne) {
    // An empty span makes the loops over a bad row do nothing, which also keeps such a row from
    // indexing TablesVantor through them.
    if (ligne < 1 || ligne > NbElements) return {};
    return Description(ligne).appels.Vue();
}

bool AppelRetenu(int ligne, const Appel& appel, const EtatRun& etat) {
    if (!AEtape(appel.etape, etat)) return false;
    switch (appel.condition) {
        case C::Toujours: return true;
        case C::VantorelRecente: return etat.VersionVantorel >= VersionVantorelFinanc;
        // Complement of the case above: a version equal to VersionVantorelFinanc counts as recent,
        // so one of the two holds for any version.
        case C::VantorelAncienne: return etat.VersionVantorel < VersionVantorelFinanc;
        case C::TableVantorRenseignee: return !etat.TablesVantor[static_cast<std::size_t>(ligne)].empty();
        case C::SansEtapeVantorel: return !AEtape(etape::Vantorel, etat);
        case C::AvecEtapeVantorel: return AEtape(etape::Vantorel, etat);
    }
    // A condition given no case above drops its call, and LanceElement does not name it as absent.
    return false;
}

std::string TableAppel(int ligne, const Appel& appel, const EtatRun& etat) {
    switch (appel.argument) {
        case A::Aucun: return {};
        case A::Fixe: return appel.table;
        case A::TableVantor: return etat.TablesVantor[static_cast<std::size_t>(ligne)];
    }
    return {};
}

// The kind is chosen in the same order as in LanceElement, stage first: the argument of a
// Vantorel-stage call plays no part. Keep both in step.
bool RoutineDisponible(const Appel& appel) {
    if (appel.etape == etape::Vantorel) return TrouveRoutineWin(appel.routine) != nullptr;
    if (appel.argument == A::Aucun) return TrouveRoutineKso(appel.routine) != nullptr;
    return TrouveRoutineKsoTable(appel.routine) != nullptr;
}

std::vector<std::string> LanceElement(const ContexteRun& ctx, int ligne) {
    std::vector<std::string> absentes;
    for (const Appel& appel : AppelsLigne(ligne)) {
        // Tested just before each call rather than once for the whole row.
        if (!AppelRetenu(ligne, appel, ctx.etat)) continue;
        // A routine receives its own copy of the row: whatever it does with it, the run's loop
        // goes on from its own count.
        int l = appel.pour != 0 ? appel.pour : ligne;
        // The routine gets `l`, but its table is looked up with `ligne`: for row 5 with `pour` 7,
        // it receives 7 and the table of row 5.
        if (appel.etape == etape::Vantorel) {
            if (const auto* r = TrouveRoutineWin(appel.routine)) {
                (*r)(ctx, l);
                continue;
            }
        } else if (appel.argument == A::Aucun) {
            if (const auto* r = TrouveRoutineKso(appel.routine)) {
                (*r)(ctx, l, ctx.dest, ctx.kso);
                continue;
            }
        } else if (const auto* r = TrouveRoutineKsoTable(appel.routine)) {
            (*r)(ctx, TableAppel(ligne, appel, ctx.etat), l, ctx.dest, ctx.kso);
            continue;
        }
        // Reached only when the lookup found nothing, since each branch that ran a routine
        // continues; the row's later calls still run.
        absentes.emplace_back(appel.routine);
    }
    // What the item stored is in the files before the next one starts.
    jet::Idle(jet::dbFreeLocks);
    return absentes;
}

}  // namespace convtol::run

// The registry of item routines and table-creating functions; see routines.h.
#include "run/routines.h"

#include <map>

namespace convtol::run {
namespace {

// Function-local statics: routines register during static initialisation of other units.
struct Registre {
    // The four kinds are kept apart: one name can be registered in several maps, and registering
    // it again replaces only the entry of the same kind.
    std::map<std::string, RoutineWin> win;
    std::map<std::string, RoutineKso> kso;
    std::map<std::string, RoutineKsoTable> ksoTable;
    std::map<std::string, CreationTable> creations;
};
Registre& R() {
    static Registre r;
    return r;
}

// The result points into the map itself. Adding or removing other names leaves it valid,
// registering the same name again changes the routine it points to, and RetireRoutine on that name
// leaves it dangling.
template <class F>
const F* Trouve(const std::map<std::string, F>& m, const std::string& nom) {
    auto it = m.find(nom);
    // An empty std::function counts as not registered, so a null function pointer given at
    // registration yields nullptr here instead of std::bad_function_call when called.
    return it == m.end() || !it->second ? nullptr : &it->second;
}

}  // namespace

bool EnregistreRoutine(const std::string& nom, RoutineWin routine) {
    R().win[nom] = std::move(routine);
    return true;
}
bool EnregistreRoutine(const std::string& nom, RoutineKso routine) {
    R().kso[nom] = std::move(routine);
    return true;
}
bool EnregistreRoutine(const std::string& nom, RoutineKsoTable routine) {
    R().ksoTable[nom] = std::move(routine);
    return true;
}
bool EnregistreCreationTable(const std::string& nom, CreationTable creation) {
    R().creations[nom] = std::move(creation);
    return true;
}

const RoutineWin* TrouveRoutineWin(const std::string& nom) { return Trouve(R().win, nom); }
const RoutineKso* TrouveRoutineKso(const std::string& nom) { return Trouve(R().kso, nom); }
const RoutineKsoTable* TrouveRoutineKsoTable(const std::string& nom) { return Trouve(R().ksoTable, nom); }
const CreationTable* TrouveCreationTable(const std::string& nom) { return Trouve(R().creations, nom); }

bool RoutineEnregistree(const std::string& nom) {
    return TrouveRoutineWin(nom) || TrouveRoutineKso(nom) || TrouveRoutineKsoTable(nom) || TrouveCreationTable(nom);
}

bool CreeTable(const ContexteRun& ctx, const std::string& nom) {
    const auto* f = TrouveCreationTable(nom);
    // False also when the function ran and itself returned false, so the caller cannot tell the
    // two cases apart.
    return f && (*f)(ctx);
}

void RetireRoutine(const std::string& nom) {
    // Erasing an absent name does nothing, so the kinds held need not be known.
    R().win.erase(nom);
    R().kso.erase(nom);
    R().ksoTable.erase(nom);
    R().creations.erase(nom);
}

}  // namespace convtol::run

// The context of the program's run; see contexte_run.h.
#include "run/contexte_run.h"

#include "contexte/appli.h"
#include "data/bases.h"

namespace convtol::run {

ContexteRun ContexteProgramme(ValeursWin& win, ValeursKso& valeursKso) {
    return {data::BaseSource, data::BaseDest, data::BaseKso, Etat(), ui::Op(), appli::ArretDemande, win, valeursKso};
}

ValeursKso& ValeursKsoProgramme() {
    static ValeursKso valeurs;
    return valeurs;
}

}  // namespace convtol::run

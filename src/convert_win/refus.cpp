// Records not converted by the third-party and catalogue routines; see refus.h.
#include "convert_win/refus.h"

#include <string>

#include "data/acces.h"
#include "run/rejets.h"

namespace convtol::convwin {

void RefuseEnreg(Course& c, std::string_view table, std::string_view cle, std::string_view raison) {
    c.Ecarte();
    // Named in the reject list only: a box per record would stop the operator at each of them.
    run::Rejets::Nomme(c.Ligne(), table, "Code=\"" + std::string(cle) + "\"", std::string(raison));
}

bool StockeSansDouble(jet::Recordset& rs) {
    try {
        data::EcritEnreg(rs);
        return true;
    } catch (const jet::Erreur& e) {
        if (e.Numero() != jet::err::ValeurEnDouble) throw;
        rs.CancelUpdate();
        return false;
    }
}

}  // namespace convtol::convwin

// Records not converted by the third-party and catalogue routines; see refus.h.
#include "convert_win/refus.h"

#include <string>

#include "data/acces.h"
#include "ui/message.h"

namespace convtol::convwin {

void RefuseEnreg(Course& c, std::string_view tag, std::string_view table, std::string_view cle,
                 std::string_view raison) {
    c.Ecarte();
    ui::AfficheMessage("!#Enregistrement non converti : table « " + std::string(table) + " », code « " +
                           std::string(cle) + " ».@" + std::string(raison),
                       std::string(tag));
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

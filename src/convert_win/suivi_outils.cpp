// Helpers of the site-tracking routines; see suivi_outils.h.
#include "convert_win/suivi_outils.h"

#include "platform/texte.h"

namespace convtol::convwin {

bool MemeCode(std::string_view a, std::string_view b) { return texte::EgalSansCasse(texte::RTrim(a), texte::RTrim(b)); }

void AnnuleEnCours(jet::Recordset& rs) {
    try {
        if (rs.EditMode() != 0) rs.CancelUpdate();
    } catch (const jet::Erreur&) {
        // A recordset the failure closed has nothing pending.
    }
}

}  // namespace convtol::convwin

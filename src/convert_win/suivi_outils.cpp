// Helpers of the site-tracking routines; see suivi_outils.h.
#include "convert_win/suivi_outils.h"

#include "data/acces.h"
#include "platform/dates.h"
#include "platform/texte.h"

namespace convtol::convwin {
namespace {

std::string DateLue(const jet::Recordset& rs) {
    const Valeur d = data::LitChamp(rs, "Date");
    return d.EstDate() ? dates::Formate(d.SerieDate(), "dd/mm/yyyy") : std::string("sans date");
}

}  // namespace

bool MemeCode(std::string_view a, std::string_view b) { return texte::EgalSansCasse(texte::RTrim(a), texte::RTrim(b)); }

void AnnuleEnCours(jet::Recordset& rs) {
    try {
        if (rs.EditMode() != 0) rs.CancelUpdate();
    } catch (const jet::Erreur&) {
        // A recordset the failure closed has nothing pending.
    }
}

std::string DecritLivraison(const jet::Recordset& histo) {
    return "site " + texte::Trim(data::LitChamp(histo, "Code").Texte()) + ", date " + DateLue(histo) +
           ", article « " + texte::Trim(data::LitChamp(histo, "CodeArticle").Texte()) + " »";
}

std::string DecritMainOeuvre(const jet::Recordset& ligne) {
    return "site " + texte::Trim(data::LitChamp(ligne, "Code").Texte()) + ", salarié " +
           texte::Trim(data::LitChamp(ligne, "Salarie").Texte()) + ", date " + DateLue(ligne);
}

}  // namespace convtol::convwin

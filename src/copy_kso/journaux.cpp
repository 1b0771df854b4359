// CopieKso_Journaux: the journals, into the KSO table of bank and cash journals "BqRemise".
#include <span>

#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "copy_kso/reference.h"
#include "data/acces.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

// Fields copied by name from the Vantorel journal to the KSO one, in order.
struct Paire {
    std::string_view source, dest;
};
constexpr Paire kAvantType[] = {{"Code", "Code"}, {"Libelle", "Nom"}};
constexpr Paire kApresType[] = {{"Compte", "Compte"}, {"Solde", "Solde"}, {"Note", "Info"}};

bool CopiePaires(std::span<const Paire> paires, const jet::Recordset& s, jet::Recordset& d) {
    for (const auto& p : paires)
        if (!CopieChamp(s, p.source, d, p.dest)) return false;
    return true;
}

}  // namespace

bool CopieKso_Journaux(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie Journaux", [](CourseKso& c) {
        auto& src = c.Source("Journaux");
        auto& dst = c.Destination("BqRemise");
        if (c.SourceVide(src)) return true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            dst.AddNew();
            if (!CopiePaires(kAvantType, src, dst)) return false;
            // Vantorel's treasury journals are KSO's bank journals.
            if (data::LitChamp(src, "Type").Texte() == "T")
                dst.Set("Type", Valeur("B"));
            else if (!CopieChamp(src, "Type", dst))
                return false;
            if (!CopiePaires(kApresType, src, dst)) return false;
            dst.Set("TransCompta", Valeur(true));
            if (c.Stocke(dst)) c.Compte();
            c.Position();
            src.MoveNext();
        }
        return true;
    });
}

CONVTOL_ROUTINE("CopieKso_Journaux", &CopieKso_Journaux);

}  // namespace convtol::copiekso

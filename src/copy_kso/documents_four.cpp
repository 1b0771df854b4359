// CopieKso_CmdFou and CopieKso_FactureFour: supplier orders and supplier invoices, each header
// followed by its children (the lines; for an order, also its site assignments, which Vantorel
// keeps as the quantities still to be received). The site that Vantorel names by its tracking
// code is KSO's site code.
#include <functional>
#include <string_view>
#include <vector>

#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "copy_kso/course.h"
#include "data/acces.h"
#include "run/rejets.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

using Assigne = std::function<bool(jet::Recordset& source, jet::Recordset& dest)>;

struct Enfant {
    std::string_view source, destination, index;
    Assigne assigne = {};
};

struct Document {
    std::string_view tag;
    std::string_view table;  // the header's table, of the same name on both sides
    Assigne assigne = {};
    std::vector<Enfant> enfants;
    bool enfantsApresArret = false;  // the children are copied with their header even after a stop request
};

bool SiteEnChantier(jet::Recordset& s, jet::Recordset& d) {
    CopieChamp(s, "CodeSuivi", d, "CodeChantier");
    return true;
}

// Copies one header's children of one table; false when a record copy answered false.
bool CopieEnfants(CourseKso& c, const Enfant& e, jet::Recordset& src, jet::Recordset& dst, const Valeur& code) {
    if (!data::Cherche(src, ">=", {code})) return true;
    while (!src.Eof() && MemeCle(src.Get("Code"), code)) {
        dst.AddNew();
        if (!CopieEnreg(src, dst)) return false;
        if (e.assigne && !e.assigne(src, dst)) return false;
        c.Stocke(dst);  // a line refused is named there, by its own key, and the others follow
        c.Position();
        src.MoveNext();
    }
    return true;
}

bool CopieDocuments(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, const Document& d) {
    return ExecuteKso(ctx, ligne, source, dest, d.tag, [&](CourseKso& c) {
        auto& src = c.Source(d.table);
        AjouteChampsSupplement(src, *dest, d.table);
        auto& dst = c.Destination(d.table);
        std::vector<std::pair<jet::Recordset*, jet::Recordset*>> enfants;
        for (const auto& e : d.enfants) {
            auto& s = c.Source(e.source);
            s.SetIndex(e.index);
            enfants.emplace_back(&s, &c.Destination(e.destination));
        }
        if (c.SourceVide(src)) return true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            bool arrete = false;
            // A header the engine refuses is named (Stocke or Essaie) with its lines left out;
            // the next header follows.
            c.Essaie(src, [&] {
                dst.AddNew();
                arrete = !CopieEnreg(src, dst) || (d.assigne && !d.assigne(src, dst));
                if (arrete) return;
                const Valeur code = src.Get("Code");
                if (!c.Stocke(dst)) return;
                for (std::size_t k = 0; k < d.enfants.size() && (d.enfantsApresArret || !appli::ArretDemande); ++k)
                    if (!CopieEnfants(c, d.enfants[k], *enfants[k].first, *enfants[k].second, code)) {
                        arrete = true;
                        return;
                    }
                c.Compte();
            });
            if (arrete) return false;
            c.Position();
            src.MoveNext();
        }
        return true;
    });
}

}  // namespace

bool CopieKso_CmdFou(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return CopieDocuments(ctx, ligne, source, dest,
                          {.tag = "Copie Commandes fournisseur",
                           .table = "CmdFou",
                           .assigne = &SiteEnChantier,
                           .enfants = {{"CmdFouLigne", "CmdFouLigne", "CodeNumLig"},
                                       {"CmdFouSuiv", "CmdFouChant", "CodeId", &SiteEnChantier}},
                           .enfantsApresArret = true});
}

bool CopieKso_FactureFour(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return CopieDocuments(ctx, ligne, source, dest,
                          {.tag = "Copie Factures fournisseur",
                           .table = "FactureFour",
                           .enfants = {{"FactureFourLigne", "FactureFourLigne", "CodeNumLig"}}});
}

CONVTOL_ROUTINE("CopieKso_CmdFou", &CopieKso_CmdFou);
CONVTOL_ROUTINE("CopieKso_FactureFour", &CopieKso_FactureFour);

}  // namespace convtol::copiekso

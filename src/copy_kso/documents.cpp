// The document copies to KSO; see documents.h.
#include "copy_kso/documents.h"

#include <memory>

#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "data/acces.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

// Copies quotes and invoices through one loop: CopieKso_Devis and CopieKso_Facture describe their
// tables and assignments, and CopieDocumentsKso opens, pairs and walks them. Child recordsets and
// field pairings are set up once, before the first header. Each record is copied by name, given
// its own assignments, then stored, so an assignment overrides a copied value. Children are
// reached only once their header is stored, and invoice lines use a value left by their header's
// assignments.
struct TablesEnfants {
    jet::Recordset* source;
    jet::Recordset* dest;
    CopieParNom copie;
};

// KSO names the machinery type with a small letter.
void TypeKso(const jet::Recordset& s, jet::Recordset& d) {
    // Runs after the copy by name, so a type other than "A" keeps the value already copied.
    if (data::LitChamp(s, "Type").Texte() == "A") d.Set("Type", Valeur("a"));
}

}  // namespace

bool CopieDocumentsKso(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, const CopieDocuments& copie) {
    return ExecuteKso(ctx, ligne, source, dest, copie.tag, [&](CourseKso& c) {
        auto& src = c.Source(copie.entete);
        // Done before the destination is opened, so that its recordset and the pairing built from
        // it include the added fields.
        AjouteChampsSupplement(src, *dest, copie.entete);
        auto& dst = c.Destination(copie.entete);
        std::vector<TablesEnfants> enfants;
        for (const auto& e : copie.enfants) {
            auto& s = c.Source(e.source);
            s.SetIndex(e.index);
            auto& d = c.Destination(e.destination.empty() ? e.source : e.destination);
            // Kept in the order of `copie.enfants`: the loop below uses one index k for both.
            enfants.push_back({&s, &d, CopieParNom(s, d)});
        }
        if (c.SourceVide(src)) return true;
        const CopieParNom copieEntete(src, dst);
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            // A return inside the bodies given to Essaie leaves only that body, so this flag
            // carries a failed record copy out to the loop, which then answers false.
            bool arrete = false;
            // A header the engine refuses is named with its lines left out, a line refused is
            // named alone (Stocke or Essaie): the others follow.
            c.Essaie(src, [&] {
                dst.AddNew();
                if (!copieEntete.Copie(src, dst)) {
                    arrete = true;
                    return;
                }
                if (copie.assigneEntete) copie.assigneEntete(src, dst);
                if (!c.Stocke(dst)) return;
                const Valeur code = data::LitChamp(src, "Code");
                for (std::size_t k = 0; k < copie.enfants.size() && !arrete; ++k) {
                    const Enfants& e = copie.enfants[k];
                    // Tested once per table, not per record: a stop during a quote still lets its
                    // DevisLigne through but leaves out a DevisPoste not yet begun.
                    if (e.arretAvant && appli::ArretDemande) continue;
                    jet::Recordset& s = *enfants[k].source;
                    jet::Recordset& d = *enfants[k].dest;
                    // Lands on the first child whose code is not below the header's. With children
                    // D1 and D3, header D2 lands on D3 and MemeCle ends the loop at once.
                    if (!data::Cherche(s, ">=", {code})) continue;
                    for (; !s.Eof() && MemeCle(data::LitChamp(s, "Code"), code); s.MoveNext()) {
                        c.Essaie(s, [&] {
                            d.AddNew();
                            if (!enfants[k].copie.Copie(s, d)) {
                                arrete = true;
                                return;
                            }
                            if (e.assigne) e.assigne(s, d);
                            c.Stocke(d);
                        });
                        if (arrete) return;
                        c.Position();
                    }
                }
                // A stored header with 3 lines and 2 postes moves the count by 1 and the bar by 6,
                // refused children included.
                c.Compte();
            });
            if (arrete) return false;
            c.Position();
            src.MoveNext();
        }
        return true;
    });
}

bool CopieKso_Devis(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    // Static because its assignments hold no state, unlike the invoice's, whose lambdas share a
    // value belonging to one call.
    static const CopieDocuments devis{
        .tag = "Copie Devis",
        .entete = "Devis",
        .assigneEntete = {},
        .enfants = {{.source = "DevisLigne",
                     .destination = {},
                     .index = "CodeNumLig",
                     .arretAvant = false,
                     .assigne =
                         [](const jet::Recordset& s, jet::Recordset& d) {
                             TypeKso(s, d);
                             CopieChamp(s, "PvNet", d, "PvActua");
                         }},
                    {.source = "DevisPoste", .destination = {}, .index = "CodeNumLig", .arretAvant = true}},
    };
    return CopieDocumentsKso(ctx, ligne, source, dest, devis);
}

bool CopieKso_Facture(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    // The quote the invoice comes from, carried onto each of its lines.
    auto devOrig = std::make_shared<Valeur>();
    const CopieDocuments factures{
        .tag = "Copie Factures",
        .entete = "Facture",
        .assigneEntete =
            [devOrig](const jet::Recordset& s, jet::Recordset& d) {
                CopieChamp(s, "TotalHT", d, "TotalActua");
                *devOrig = data::LitChamp(s, "DevOrig");
            },
        .enfants = {{.source = "FactureLigne",
                     .destination = {},
                     .index = "CodeNumLig",
                     .arretAvant = true,
                     .assigne =
                         [devOrig](const jet::Recordset& s, jet::Recordset& d) {
                             TypeKso(s, d);
                             d.Set("Remise", Valeur(0));
                             CopieChamp(s, "PvNet", d, "PvActua");
                             // Filled by the header's assignments, which run before its lines; the
                             // shared pointer keeps both lambdas on one value even when the
                             // description copies them.
                             d.Set("DevOrig", *devOrig);
                             CopieChamp(s, "QteOrig", d, "QtePrev");
                             CopieChamp(s, "PvOrig", d, "PvPrev");
                         }},
                    {.source = "FacturePoste", .destination = {}, .index = "CodeNumLig", .arretAvant = true}},
    };
    return CopieDocumentsKso(ctx, ligne, source, dest, factures);
}

CONVTOL_ROUTINE("CopieKso_Devis", &CopieKso_Devis);
CONVTOL_ROUTINE("CopieKso_Facture", &CopieKso_Facture);

}  // namespace convtol::copiekso

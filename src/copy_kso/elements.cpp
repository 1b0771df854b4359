// CopieKso_Article, CopieKso_Ouvrage and CopieKso_MvtStock: the articles with their stock
// settings and the ouvrages with their compositions into KSO's one element table, and the stock
// movements with their origin.
#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "copy_kso/tiers.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

constexpr std::string_view kUnites[] = {"UnitAchat", "UnitStock", "UnitVente"};

// The one unit of Vantorel is KSO's purchase, stock and sale unit.
void CopieUnites(const jet::Recordset& s, jet::Recordset& d) {
    for (auto u : kUnites) CopieChamp(s, "Unite", d, u);
}

// Overhead and profit fields of an article's category in KSO.
struct ChampsCategorie {
    std::string_view type, fg, ben;
};
constexpr ChampsCategorie kCategories[] = {
    {"F", "FgF", "BenF"},
    {"M", "FgMO", "BenMO"},
    {"a", "FgMat", "BenMat"},
};

// KSO writes machinery in lower case; the overhead goes to its category's field, and the margin
// over the cost price, in percent with four decimals, to its profit field.
void CategorieArticle(const jet::Recordset& s, jet::Recordset& d) {
    std::string type = data::LitChamp(d, "Type").Texte();
    if (type == "A") {
        type = "a";
        d.Set("Type", Valeur(type));
    }
    for (const auto& c : kCategories) {
        if (type != c.type) continue;
        CopieChamp(s, "Fg", d, c.fg);
        const double pr = data::ValNum(data::LitChamp(d, "Pr"));
        const double pv = data::ValNum(data::LitChamp(d, "PV"));
        d.Set(c.ben, Valeur(pr == 0 ? 0.0 : data::Arrondi((pv / pr - 1) * 100, 4)));
        return;
    }
}

constexpr std::string_view kTagArticles = "Copie Articles";
constexpr std::string_view kTagOuvrages = "Copie Ouvrages";

}  // namespace

bool CopieKso_Article(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, kTagArticles, [&](CourseKso& c) {
        auto& src = c.Source("ElementArt");
        AjouteChampsSupplement(src, *dest, "ElementDef");
        auto& dst = c.Destination("ElementDef");
        auto& srcStock = c.Source("ElementStock");
        auto& dstStock = c.Destination("ElementStock");
        srcStock.SetIndex("CodeElem");
        if (c.SourceVide(src)) return true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            dst.AddNew();
            if (!CopieEnreg(src, dst)) return false;
            CategorieArticle(src, dst);
            CopieUnites(src, dst);
            CopieChamp(src, "CompteVente", dst, "CompteFrance");
            if (data::Cherche(srcStock, "=", {src.Get("Code")})) {
                CopieChamp(srcStock, "QteNormale", dst);
                CopieChamp(srcStock, "SeuilSecu", dst);
                dstStock.AddNew();
                if (!CopieEnreg(srcStock, dstStock)) return false;
                c.Stocke(dstStock);
            }
            if (c.Stocke(dst)) c.Compte();  // a refused one is named in the reject list
            c.Position();
            src.MoveNext();
        }
        return true;
    });
}

bool CopieKso_Ouvrage(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, kTagOuvrages, [&](CourseKso& c) {
        dest->Execute("DELETE * FROM OuvrageRecalcul");
        auto& src = c.Source("ElementOuv");
        AjouteChampsSupplement(src, *dest, "ElementDef");
        auto& dst = c.Destination("ElementDef");
        auto& srcCompo = c.Source("ElementCompo");
        auto& dstCompo = c.Destination("ElementCompo");
        srcCompo.SetIndex("OuvLig");
        if (c.SourceVide(src)) return true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            bool arrete = false;
            // An ouvrage the engine refuses (for a value of the header itself, or at its store) is
            // named with its lines left out, since they would hang on an element that is not its
            // own; a line refused is named alone and the others follow; then the next ouvrage.
            c.Essaie(src, [&] {
                dst.AddNew();
                if (!CopieEnreg(src, dst)) {
                    arrete = true;
                    return;
                }
                dst.Set("Type", Valeur("O"));
                CopieUnites(src, dst);
                for (auto ben : {"BenF", "BenMO", "BenMat", "BenDiv"}) CopieChamp(src, "Ben", dst, ben);
                const Valeur code = src.Get("Code");
                if (!c.Stocke(dst)) return;
                c.Compte();
                if (appli::ArretDemande || !data::Cherche(srcCompo, ">=", {code})) return;
                for (; !srcCompo.Eof() && MemeCle(srcCompo.Get("CodeOuv"), code); srcCompo.MoveNext()) {
                    c.Essaie(srcCompo, [&] {
                        dstCompo.AddNew();
                        if (!CopieEnreg(srcCompo, dstCompo)) {
                            arrete = true;
                            return;
                        }
                        CopieChamp(srcCompo, "CodeOuv", dstCompo, "CodeElem");
                        dstCompo.Set("FlagAffich", Valeur(true));
                        c.Stocke(dstCompo);
                    });
                    if (arrete) return;
                }
            });
            if (arrete) return false;
            c.Position();
            src.MoveNext();
        }
        return true;
    });
}

bool CopieKso_MvtStock(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return CopieCommune(ctx, ligne, source, dest,
                        {.tag = "Copie Mouvements de stock", .source = "ElementMvtStock",
                         .assigne = [](jet::Recordset& s, jet::Recordset& d) {
                             const Valeur fournisseur = data::LitChamp(s, "Fournisseur");
                             if (!data::EstVide(fournisseur)) {
                                 d.Set("TypeOrigine", Valeur("F"));
                                 CopieChamp(s, "Fournisseur", d, "Origine");
                             }
                             return true;
                         }});
}

CONVTOL_ROUTINE("CopieKso_Article", &CopieKso_Article);
CONVTOL_ROUTINE("CopieKso_Ouvrage", &CopieKso_Ouvrage);
CONVTOL_ROUTINE("CopieKso_MvtStock", &CopieKso_MvtStock);

}  // namespace convtol::copiekso

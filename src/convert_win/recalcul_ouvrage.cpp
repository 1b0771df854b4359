// RecalculOuvrage and ValeurSousOuvrage: an ouvrage's prices worked out from its components in
// the destination, each component found by a seek on an index, never by a walk of a table.
#include <exception>
#include <memory>

#include "contexte/appli.h"
#include "convert_win/elements.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "platform/dates.h"
#include "platform/texte.h"
#include "ui/message.h"

namespace convtol::convwin {
namespace {

double Nombre(const jet::Recordset& rs, std::string_view champ) { return data::ValNum(data::LitChamp(rs, champ)); }

// The article on which `articles` stands, q times, added to the column of its category.
void AjouteArticle(Totaux& t, const jet::Recordset& articles, double q) {
    const int cat = CategorieDe(data::LitChamp(articles, "Type").Texte());
    if (cat == NbCategories) return;
    const auto k = static_cast<std::size_t>(cat);
    t.pa[k] += data::Arrondi(Nombre(articles, "PA") * q, 2);
    t.pr[k] += data::Arrondi(Nombre(articles, "Pr") * q, 2);
    t.pv[k] += data::Arrondi(Nombre(articles, "PV") * q, 2);
}

void Arrondit(Totaux& t) {
    for (auto* rangee : {&t.pa, &t.pr, &t.pv})
        for (double& x : *rangee) x = data::Arrondi(x, 2);
}

// Walks the composition lines of `code` from a seek on index "OuvLig".
template <class ParLigne>
void ParcourtCompo(jet::Recordset& compositions, const std::string& code, ParLigne parLigne) {
    if (!data::Cherche(compositions, ">=", {Valeur(code)})) return;
    while (!compositions.Eof() && texte::EgalSansCasse(data::LitChamp(compositions, "CodeOuv").Texte(), code)) {
        parLigne(data::LitChamp(compositions, "CodeCompo").Texte(), Nombre(compositions, "Quantite"));
        compositions.MoveNext();
    }
}

// The caller's recordsets usually stand on the index already: it is changed only when needed.
void Prepare(jet::Recordset& rs, std::string_view index) {
    if (rs.Index() != index) rs.SetIndex(index);
    if (rs.LockEdits()) rs.SetLockEdits(false);
}

// The cost price of the ouvrage: one rate for all when the categories it uses share one, else
// each category's cost with its own rate.
double PrixRevient(const Totaux& t, double pa, const double (&taux)[NbCategories]) {
    double x = 0;
    bool pris = false;
    for (std::size_t k = 0; k < NbCategories; ++k) {
        if (t.pa[k] == 0) continue;
        if (!pris) {
            x = taux[k];
            pris = true;
        } else if (taux[k] != x) {
            x = -1;
        }
    }
    if (x >= 0) return data::Arrondi(pa * (1 + x / 100), 2);
    double pr = 0;
    for (std::size_t k = 0; k < NbCategories; ++k) pr += data::Arrondi(t.pa[k] * (1 + taux[k] / 100), 2);
    return data::Arrondi(pr, 2);
}

}  // namespace

int CategorieDe(std::string_view type) {
    if (type == "F") return CatF;
    if (type == "M") return CatM;
    if (type == "A") return CatA;
    return NbCategories;
}

Totaux ValeurSousOuvrage(const std::string& code, jet::Recordset& articles, jet::Recordset& compositions) {
    Totaux t;
    try {
        Prepare(articles, "Code");
        Prepare(compositions, "OuvLig");
        // An ouvrage nested two levels deep is not an article: it adds nothing.
        ParcourtCompo(compositions, code, [&](const std::string& comp, double q) {
            if (data::Cherche(articles, "=", {Valeur(comp)})) AjouteArticle(t, articles, q);
        });
        Arrondit(t);
    } catch (const std::exception& e) {
        ui::RapportErreur(std::string(appli::TitreApplication) + " (GVO)", e);
    }
    return t;
}

Totaux ValeurSousOuvrage(const run::ContexteRun& ctx, const std::string& code) {
    std::unique_ptr<jet::Recordset> articles, compositions;
    try {
        articles = data::OuvreTable(ctx.dest, "ElementArt", jet::dbOpenTable);
        compositions = data::OuvreTable(ctx.dest, "ElementCompo", jet::dbOpenTable);
    } catch (const std::exception& e) {
        data::FermeTable(articles);
        ui::RapportErreur(std::string(appli::TitreApplication) + " (GVO)", e);
        return {};
    }
    const Totaux t = ValeurSousOuvrage(code, *articles, *compositions);
    data::FermeTable(articles);
    data::FermeTable(compositions);
    return t;
}

bool RecalculOuvrage(const run::ContexteRun& ctx, const std::string& code, jet::Recordset& ouvrages,
                     jet::Recordset& articles, jet::Recordset& compositions, bool* inconnu, jet::Recordset* compoSous) {
    try {
        Prepare(ouvrages, "Code");
        Prepare(articles, "Code");
        Prepare(compositions, "OuvLig");
        Totaux t;
        ParcourtCompo(compositions, code, [&](const std::string& comp, double q) {
            if (data::Cherche(articles, "=", {Valeur(comp)})) {
                AjouteArticle(t, articles, q);
            } else if (data::Cherche(ouvrages, "=", {Valeur(comp)})) {
                const Totaux s =
                    compoSous ? ValeurSousOuvrage(comp, articles, *compoSous) : ValeurSousOuvrage(ctx, comp);
                for (std::size_t k = 0; k < NbCategories; ++k) {
                    t.pa[k] += data::Arrondi(s.pa[k] * q, 2);
                    t.pr[k] += data::Arrondi(s.pr[k] * q, 2);
                    t.pv[k] += data::Arrondi(s.pv[k] * q, 2);
                }
            } else if (inconnu) {
                *inconnu = true;
            }
        });
        Arrondit(t);
        if (!data::Cherche(ouvrages, "=", {Valeur(code)})) return false;
        const double taux[NbCategories] = {Nombre(ouvrages, "FgF"), Nombre(ouvrages, "FgMO"), Nombre(ouvrages, "FgMat")};
        const double ben = Nombre(ouvrages, "Ben");
        const double pa = data::Arrondi(t.pa[CatF] + t.pa[CatM] + t.pa[CatA], 2);
        const double pr = PrixRevient(t, pa, taux);
        ouvrages.Edit();
        ouvrages.Set("PA", Valeur(pa));
        ouvrages.Set("Pr", Valeur(pr));
        ouvrages.Set("PV", Valeur(data::Arrondi(pr * (1 + ben / 100), 2)));
        ouvrages.Set("DateDernMAJ", Valeur::Date(dates::Aujourdhui()));
        data::EcritEnreg(ouvrages);
        return true;
    } catch (const std::exception& e) {
        if (ouvrages.EditMode() != 0) ouvrages.CancelUpdate();
        ui::RapportErreur(std::string(appli::TitreApplication) + " (CO)", e);
        return false;
    }
}

}  // namespace convtol::convwin

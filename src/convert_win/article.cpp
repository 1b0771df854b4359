// ConvWin_Article: the articles, each with its prices worked out from the destination company's
// overhead rates, and, as the article calls for them, its stock record and its purchase price
// from its supplier.
#include <optional>

#include "convert_win/correspondance.h"
#include "convert_win/course.h"
#include "convert_win/elements.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "data/valeurs.h"
#include "platform/texte.h"
#include "run/routines.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kEntete[] = {
    champ::Coupe("Code", "Code"),
    champ::Libelle("libelle", "Nom", LibelleADefinir),
    // A Memo: the labelled text whole.
    champ::Libelle("LibelleStd", "Nom", LibelleADefinir),
};
constexpr Correspondance kDescription[] = {
    champ::Coupe("Unite", "Unite"),
    champ::Famille("Famille", "Famille"),
    champ::Coupe("MotCle", "MotCle"),
    champ::Arrondi("PA", "PA", 2),
};
constexpr Correspondance kPrixVente[] = {champ::Arrondi("PV", "PV", 2)};
constexpr Correspondance kFin[] = {
    champ::Copie("DateDernMAJ", "DateMaj"),
    champ::Copie("Note", "Memo"),
    champ::Coupe("Biblio", "Biblio"),
};

// Overhead rates of the destination company, read once from DefSteDest at the first article.
struct Taux {
    double fgF, fgMO;
};
Taux LitTaux(const run::ValeursWin& v) {
    // Without the company record the articles cannot be priced: the routine fails on the
    // first article, by the common rule.
    if (!v.DefSteDest) data::ObjetNonDefini();
    return {data::ValNum(data::LitChamp(*v.DefSteDest, "FgF")), data::ValNum(data::LitChamp(*v.DefSteDest, "FgMO"))};
}

// The article's one-letter type: upper-cased, a single space when empty.
std::string TypeArticle(const jet::Recordset& origine, const jet::Recordset& dest) {
    const std::string t = texte::Left(texte::UCase(Coupe(data::LitChamp(origine, "Type"), dest, "Type")), 1);
    return t.empty() ? std::string(" ") : t;
}

// Fg, Pr, Coef and Ben from the purchase price and the rate of the article's category.
void Prix(const jet::Recordset& origine, jet::Recordset& dest, double taux) {
    const double pa = data::ValNum(dest.Get("PA"));
    const double facteur = 1 + taux / 100;
    const double coef = data::Arrondi(data::ValNum(data::LitChamp(origine, "Coef")), run::DecimalesCoefficient);
    dest.Set("Fg", Valeur(data::Arrondi(taux, 2)));
    dest.Set("Pr", Valeur(data::Arrondi(pa * facteur, 2)));
    dest.Set("Coef", Valeur(coef));
    // A rate of -100 % leaves no cost to make a margin on.
    dest.Set("Ben", Valeur(facteur == 0 ? 0.0 : data::Arrondi((coef / facteur - 1) * 100, 2)));
}

// The sales account, and the purchase account of the same number in class 6; both empty for an
// account too short to be one.
void Comptes(const jet::Recordset& origine, jet::Recordset& dest) {
    const std::string compte = Coupe(data::LitChamp(origine, "Compte"), dest, "CompteVente");
    if (texte::Len(compte) < 3) {
        dest.Set("CompteVente", Valeur(""));
        dest.Set("CompteAchat", Valeur(""));
        return;
    }
    dest.Set("CompteVente", Valeur(compte));
    dest.Set("CompteAchat", Valeur(Coupe(Valeur("6" + texte::Mid(compte, 2)), dest, "CompteAchat")));
}

// The supplier code: empty for supplier 0 (none).
std::string CodeFournisseur(const jet::Recordset& origine, const jet::Recordset& dest) {
    const Valeur f = data::LitChamp(origine, "Fournisseur");
    if (data::ValNum(f) == 0) return {};
    return Coupe(f, dest, "CodeFour");
}

void AjouteStock(jet::Recordset& stock, const jet::Recordset& origine, const std::string& code) {
    const int q = run::DecimalesQuantite;
    const double qteCons = data::Arrondi(data::ValNum(data::LitChamp(origine, "QteCons")), q);
    stock.AddNew();
    stock.Set("CodeElem", Valeur(code));
    stock.Set("QteNormale", Valeur(0.0));
    stock.Set("SeuilSecu", Valeur(data::Arrondi(data::ValNum(data::LitChamp(origine, "QteMini")), q)));
    stock.Set("QttAppro", Valeur(data::Arrondi(data::ValNum(data::LitChamp(origine, "QteStock")), q) + qteCons));
    stock.Set("QttConso", Valeur(qteCons));
    stock.Set("PAMP", Valeur(data::Arrondi(data::ValNum(data::LitChamp(origine, "PAMP")), 2)));
    data::EcritEnreg(stock);
}

void AjoutePrixAchat(jet::Recordset& prix, const jet::Recordset& origine, const std::string& code,
                     const std::string& fournisseur) {
    const Valeur pa = data::LitChamp(origine, "PA");
    prix.AddNew();
    prix.Set("CodeElem", Valeur(code));
    prix.Set("NumPA", Valeur::Entier(1));
    prix.Set("CodeFour", Valeur(fournisseur));
    prix.Set("PaPublic", pa);
    prix.Set("PANet", pa);
    data::EcritEnreg(prix);
}

}  // namespace

void ConvWin_Article(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "Art", [](Course& c) {
        auto& origine = c.Origine("Article");
        auto& art = c.Destination("ElementArt");
        auto& prix = c.Destination("ElementPrixAchat", false);
        auto& stock = c.Destination("ElementStock", false);
        art.SetIndex("Code");
        std::optional<Taux> taux;
        c.Parcourt(origine, [&] {
            if (!taux) taux = LitTaux(c.Contexte().win);
            const std::string code = Coupe(data::LitChamp(origine, "Code"), art, "Code");
            // Checked before anything of the article is written, so that a refused article leaves
            // no stock or price record behind.
            if (data::Cherche(art, "=", {Valeur(code)})) {
                c.RefuseCodeEnDouble("ElementArt", code);
                return;
            }
            art.AddNew();
            Remplit(kEntete, origine, art);
            const std::string type = TypeArticle(origine, art);
            art.Set("Type", Valeur(type));
            Remplit(kDescription, origine, art);
            Prix(origine, art, type == "F" ? taux->fgF : taux->fgMO);
            Remplit(kPrixVente, origine, art);
            art.Set("CodeTva", Valeur(data::ValNum(Valeur(data::LitChamp(origine, "Tva").Texte()))));
            Comptes(origine, art);
            const std::string fournisseur = CodeFournisseur(origine, art);
            art.Set("CodeFour", Valeur(fournisseur));
            art.Set("NumPA", Valeur::Entier(fournisseur.empty() ? 0 : 1));
            Remplit(kFin, origine, art);

            if (type == "F") AjouteStock(stock, origine, code);
            if (!fournisseur.empty() && fournisseur != "0") AjoutePrixAchat(prix, origine, code, fournisseur);
            data::EcritEnreg(art);
        });
    });
}

CONVTOL_ROUTINE("ConvWin_Article", &ConvWin_Article);

}  // namespace convtol::convwin

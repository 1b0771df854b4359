// ConvWin_CmdFou: supplier orders, each header with its lines and, per line, the quantity still to
// be received. A line's type comes from the destination catalogue when it names a known article.
#include "convert_win/achats.h"
#include "convert_win/course.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "platform/dates.h"
#include "platform/texte.h"
#include "run/etat.h"
#include "run/routines.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kEntete[] = {
    champ::Coupe("Code", "Piece"),
    champ::Coupe("CodeFou", "Fourni"),
    champ::Coupe("AdrLivr", "Adresse"),
    champ::Coupe("SuiteAdrLivr", "Suite"),
    champ::Coupe("CPLivr", "Codepostal"),
    champ::Coupe("VilleLivr", "Ville"),
    champ::Coupe("Info", "Comment1"),
    champ::Coupe("InfoSuite", "Comment2"),
    champ::Copie("TotalHT", "Ht"),
    champ::Copie("TotalTva", "Tva"),
};

// Type, unit and VAT code of an order line.
struct Nature {
    std::string type;
    Valeur unite{""};
    Valeur tva{0};
};

// An element of the catalogue takes the article's type and unit; an unknown element is a supply
// ("F"); a line without element is a free line ("N") when it has a quantity or a price, a text
// ("I") when it has only a label.
Nature NatureLigne(const std::string& element, const jet::Recordset& ligne, jet::Recordset& articles) {
    Nature n;
    if (!element.empty()) {
        n.type = "F";
        if (data::Cherche(articles, "=", {Valeur(element)})) {
            n.type = texte::UCase(data::LitChamp(articles, "Type").Texte());
            n.unite = data::LitChamp(articles, "Unite");
        }
        n.tva = Valeur(static_cast<int>(data::ValNum(data::LitChamp(ligne, "CodeTva"))));
    } else if (data::ValNum(data::LitChamp(ligne, "Quantite")) != 0 || data::ValNum(data::LitChamp(ligne, "PrixAchat")) != 0) {
        n.type = "N";
        n.tva = data::LitChamp(ligne, "CodeTva");
    } else if (!data::EstVide(data::LitChamp(ligne, "Nom"))) {
        n.type = "I";
    }
    return n;
}

}  // namespace

void ConvWin_CmdFou(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "Cmde", [](Course& c) {
        auto& origine = c.Origine("Entete Commande Fournisseur");
        auto& lignes = c.Garde(data::OuvreTable(c.BaseSource(), "Ligne Commande Fournisseur", jet::dbOpenTable));
        lignes.SetIndex("PieceLig");
        lignes.SetLockEdits(false);
        auto& entete = c.Destination("CmdFou");
        auto& destLignes = c.Destination("CmdFouLigne", false);
        auto& suivi = c.Destination("CmdFouSuiv", false);
        auto& articles = c.Destination("ElementArt", false);
        articles.SetIndex("Code");
        articles.SetLockEdits(false);
        const bool netAPayer = c.Contexte().etat.VersionVantorel >= run::VersionVantorelFinanc;
        const int tailleElement = static_cast<int>(TailleCoupe(destLignes.FieldDef(destLignes.FieldPosition("CodeElem"))));

        c.Parcourt(origine, [&] {
            entete.AddNew();
            Remplit(kEntete, origine, entete);
            const Valeur date = data::LitChamp(origine, "Date");
            entete.Set("DateCmd", data::EstVide(date) ? Valeur::Date(dates::Aujourdhui()) : date);
            const double ttc = data::ValNum(data::LitChamp(origine, "Ht")) + data::ValNum(data::LitChamp(origine, "Tva"));
            entete.Set("TotalTTC", Valeur(ttc));
            if (netAPayer) entete.Set("NetAPayer", Valeur(ttc));
            const Valeur code = data::LitChamp(entete, "Code");
            // The lines belong to the origin's order number: compared whole, so that a number
            // longer than a destination code does not lose its lines.
            const std::string piece = data::LitChamp(origine, "Piece").Texte();

            long id = 1;
            if (data::Cherche(lignes, ">=", {data::LitChamp(origine, "Piece")})) {
                while (!lignes.Eof() && data::LitChamp(lignes, "Piece").Texte() == piece) {
                    const std::string element =
                        texte::Left(data::LitChamp(lignes, "Code").Texte(), static_cast<std::size_t>(tailleElement));
                    const Nature n = NatureLigne(element, lignes, articles);
                    const Valeur quantite = data::LitChamp(lignes, "Quantite");
                    const Valeur prix = data::LitChamp(lignes, "PrixAchat");
                    destLignes.AddNew();
                    destLignes.Set("Code", code);
                    destLignes.Set("Id", Valeur::EntierLong(static_cast<int>(id)));
                    destLignes.Set("Numlig", data::LitChamp(lignes, "NumLig"));
                    destLignes.Set("TypeLig", Valeur(n.type));
                    destLignes.Set("CodeElem", Valeur(element));
                    destLignes.Set("libelle", data::LitChamp(lignes, "Nom"));
                    destLignes.Set("Qte", quantite);
                    destLignes.Set("Unite", n.unite);
                    destLignes.Set("PA", prix);
                    destLignes.Set("PANet", prix);
                    destLignes.Set("CodeTva", n.tva);
                    data::EcritEnreg(destLignes);

                    const double reste = data::Arrondi(data::ValNum(quantite), run::DecimalesQuantite);
                    suivi.AddNew();
                    suivi.Set("Code", code);
                    suivi.Set("Id", Valeur::EntierLong(static_cast<int>(id)));
                    suivi.Set("CodeSuivi", Valeur(data::LitChamp(lignes, "CodeSuivi").Texte()));
                    suivi.Set("Qte", Valeur(reste));
                    suivi.Set("QteTemp", Valeur(reste));
                    data::EcritEnreg(suivi);
                    ++id;
                    lignes.MoveNext();
                }
            }
            data::EcritEnreg(entete);
        });
    });
}

CONVTOL_ROUTINE("ConvWin_CmdFou", &ConvWin_CmdFou);

}  // namespace convtol::convwin

// ConvWin_FamilleArticle and ConvWin_FamilleOuvrage: the article and ouvrage families, with their
// codes in the destination's dotted form and the level that form gives.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/valeurs.h"
#include "platform/texte.h"
#include "run/rejets.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kFamille[] = {champ::Libelle("libelle", "Nom", LibelleADefinir)};

// The family code of the origin record: its display form, else its trimmed code; "" when both
// are blank.
std::string CodeOrigine(const jet::Recordset& origine) {
    std::string code = data::LitChamp(origine, "CodeFmt").Texte();
    if (texte::Trim(code).empty()) code = texte::Trim(data::LitChamp(origine, "Code").Texte());
    return code;
}

void ConvertitFamilles(const run::ContexteRun& ctx, int ligne, std::string_view tag, std::string_view tableOrigine,
                       std::string_view tableDest) {
    Execute(ctx, ligne, tag, [&](Course& c) {
        auto& origine = c.Origine(tableOrigine);
        auto& dest = c.Destination(tableDest);
        c.Parcourt(origine, [&] {
            std::string code = CodeOrigine(origine);
            // A family without a code cannot be referred to: it is passed over, counted, and
            // named in the reject list.
            if (code.empty()) {
                run::Refuse(c.Ligne(), {std::string(tableOrigine), run::Cle(origine, {"CodeFmt", "Code", "Nom"}),
                                        "famille sans code (CodeFmt et Code vides)"});
                return;
            }
            code = data::CodeFamille(code);
            c.Ajoute(dest, kFamille, origine, [&] {
                dest.Set("Code", Valeur(code));
                dest.Set("Niveau", Valeur::Octet(data::NiveauFamille(code)));
            });
        });
    });
}

}  // namespace

void ConvWin_FamilleArticle(const run::ContexteRun& ctx, int ligne) {
    ConvertitFamilles(ctx, ligne, "FamArt", "Famille Article", "FamilleArticle");
}

void ConvWin_FamilleOuvrage(const run::ContexteRun& ctx, int ligne) {
    ConvertitFamilles(ctx, ligne, "FamOuv", "Famille Ouvrage", "FamilleOuvrage");
}

CONVTOL_ROUTINE("ConvWin_FamilleArticle", &ConvWin_FamilleArticle);
CONVTOL_ROUTINE("ConvWin_FamilleOuvrage", &ConvWin_FamilleOuvrage);

}  // namespace convtol::convwin

// ConvWin_ImportDef: the import definitions, their field lines renumbered for the destination
// model, and the value correspondences of each field.
#include <cstdio>
#include <string>

#include "convert_win/correspondance.h"
#include "convert_win/course.h"
#include "convert_win/imports.h"
#include "run/rejets.h"
#include "convert_win/regles.h"
#include "convert_win/suivi_outils.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "platform/texte.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

// Short name that keeps the rows of the table readable. X drops a field, whereas 0 is an ordinary
// destination order: a line translated to 0 is written with Ordre 0.
constexpr std::int16_t X = SansPlace;
// Destination order of each origin order (rows) for origin models 1 to 4 (columns). The origin's
// model 4 has 14 fields; its rows beyond hold 0 as in the origin edition's own table.
constexpr std::int16_t kCorrespImport[NbOrdresImport][NbModelesImport] = {
    {0, 0, 0, 0},    {1, 1, 1, 1},   {5, 2, 2, 6},   {6, 8, X, 2},   {16, 3, 9, 3},
    {3, 4, 3, 4},    {4, 5, 4, 5},   {15, 6, 5, 7},  {11, 7, 6, 8},  {X, 9, 7, 9},
    {14, 10, 8, 10}, {X, 13, 11, 11}, {X, 14, 12, 12}, {7, 11, 10, 13}, {X, 12, 13, 0},
    {X, 15, X, 0},   {X, X, X, 0},   {X, 16, 14, 0}, {20, 0, 0, 0},
};
// Indexed by origin model less one: origin models 1, 2, 3 and 4 become 1, 3, 4 and 5, so no
// definition is given destination model 2.
constexpr int kModeles[NbModelesImport] = {1, 3, 4, 5};

// The key of a field's correspondences: the definition code on five characters, left-aligned,
// then the field order on three, right-aligned ("AB", 7 gives "AB     7").
std::string CleCorrespondance(const std::string& code, int ordre) {
    char cle[32];
    // The widths are minimums, so a code longer than five characters is not cut and pushes the
    // order to the right: "ABCDEF", 12 gives "ABCDEF 12". The key must match the stored Import
    // text, so the spaces count.
    std::snprintf(cle, sizeof cle, "%-5s%3d", code.c_str(), ordre);
    return cle;
}

// Numbers are copied whole: cut to a Long's four bytes, a record length of 12800 would become 1280.
constexpr Correspondance kImportDef[] = {
    champ::Coupe("libelle", "Nom"),         champ::Coupe("TypeFichier", "TypeFichier"),
    champ::Coupe("Chemin", "Chemin"),       champ::Coupe("TableAccess", "TableAccess"),
    champ::Copie("LongEnrg", "LongEnrg"),   champ::Coupe("Traitement", "Traitement"),
    champ::Copie("Conversion", "Conversion"),
};
// Code, Ordre and Correspondance are absent because they are computed: the first two come from the
// renumbering, the last from the search for correspondences.
constexpr Correspondance kImportLig[] = {
    champ::Copie("Position", "Position"),     champ::Copie("Longueur", "Longueur"),
    champ::Copie("DebutSelec", "DebutSelec"), champ::Copie("FinSelec", "FinSelec"),
    champ::Coupe("Formule", "Formule"),
};
constexpr Correspondance kImportCorresp[] = {
    champ::Coupe("DonneeBrute", "DonneeBrute"),
    champ::Coupe("Correspondance", "Correspondance"),
};

constexpr std::string_view Tag = "Import";

}  // namespace

std::int16_t CorrespImport(int ordre, int modele) {
    if (ordre < 0 || ordre >= NbOrdresImport || modele < 1 || modele > NbModelesImport) return SansPlace;
    return kCorrespImport[ordre][modele - 1];
}

int ModeleImport(int modele) { return modele >= 1 && modele <= NbModelesImport ? kModeles[modele - 1] : 0; }

void ConvWin_ImportDef(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, Tag, [](Course& c) {
        auto& entetes = c.Origine("Entete Import");
        auto& lignes = c.Garde(data::OuvreTable(c.BaseSource(), "Ligne Import", jet::dbOpenTable));
        lignes.SetIndex("Code");
        auto& corresp = c.Garde(data::OuvreTable(c.BaseSource(), "Correspondance", jet::dbOpenTable));
        corresp.SetIndex("Import");
        auto& def = c.Destination("ImportDef");
        auto& lig = c.Destination("ImportLig", false);
        auto& cor = c.Destination("ImportCorresp", false);
        c.Parcourt(entetes, [&] {
            // The lines and correspondences are found by the origin's own code (the destination
            // numbers its definitions itself).
            const std::string code = texte::Trim(data::LitChamp(entetes, "Code").Texte());
            const int modele = static_cast<int>(data::ValNum(data::LitChamp(entetes, "Modele")));
            long num = 0;
            // A definition refused is named; its lines have no header to belong to.
            if (!c.Ajoute(def, kImportDef, entetes, [&] {
                    if (ModeleImport(modele) != 0) def.Set("Modele", Valeur(ModeleImport(modele)));
                }))
                return;
            def.SetBookmark(def.LastModified());
            num = static_cast<long>(data::ValNum(data::LitChamp(def, "Code")));
            if (!data::Cherche(lignes, ">=", {Valeur(code)})) return;
            for (; !lignes.Eof() && MemeCode(data::LitChamp(lignes, "Code").Texte(), code); lignes.MoveNext()) {
                const int ordre = static_cast<int>(data::ValNum(data::LitChamp(lignes, "Ordre")));
                const std::string cle = run::Cle(lignes, {"Code", "Ordre"});
                if (ModeleImport(modele) == 0) {
                    run::Refuse(c.Ligne(), {"Ligne Import", cle,
                                            "Le modèle d'import " + std::to_string(modele) +
                                                " est inconnu : ses champs n'ont pas de place dans la destination."});
                    continue;
                }
                const std::int16_t nouveau = CorrespImport(ordre, modele);
                if (nouveau == SansPlace) {
                    // The destination model has no such field: the line has nothing to describe.
                    if (ordre < 0 || ordre >= NbOrdresImport)
                        run::Refuse(c.Ligne(), {"Ligne Import", cle, "Cet ordre de champ est inconnu du modèle d'import."});
                    continue;
                }
                lig.AddNew();
                lig.Set("Code", Valeur(num));
                lig.Set("Ordre", Valeur(static_cast<int>(nouveau)));
                Remplit(kImportLig, lignes, lig);
                bool aCorrespondances = false;
                const std::string cleCorresp = CleCorrespondance(code, ordre);
                if (data::Cherche(corresp, ">=", {Valeur(cleCorresp)})) {
                    for (; !corresp.Eof() && MemeCode(data::LitChamp(corresp, "Import").Texte(), cleCorresp);
                         corresp.MoveNext()) {
                        aCorrespondances = true;
                        c.Ajoute(cor, kImportCorresp, corresp, [&] {
                            cor.Set("Code", Valeur(num));
                            cor.Set("Ordre", Valeur(static_cast<int>(nouveau)));
                        });
                    }
                }
                lig.Set("Correspondance", Valeur(aCorrespondances));
                if (!c.StockeSansDouble(lig))
                    run::Refuse(c.Ligne(), {"Ligne Import", cle,
                                            "Un autre champ de la définition occupe déjà la place " +
                                                std::to_string(nouveau) + " du modèle de destination."});
            }
        });
    });
}

CONVTOL_ROUTINE("ConvWin_ImportDef", &ConvWin_ImportDef);

}  // namespace convtol::convwin

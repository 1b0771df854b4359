// ConvWin_SuiviMO: the labour lines of a site. A line spreads its hours over up to four tranches
// by percentage; each share is one SuiviMO record (given its CodeHisto by the database) and one
// SuiviMOHisto record of the line's rubric, valued at the hourly cost with the site's overheads.
#include <exception>
#include <string>

#include "contexte/appli.h"
#include "convert_win/suivi.h"
#include "convert_win/suivi_outils.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "platform/texte.h"
#include "run/etat.h"
#include "run/rejets.h"
#include "run/valeurs_win.h"
#include "ui/message.h"

namespace convtol::convwin {
namespace {

constexpr int NbRepartitions = 4;

// The rubric codes of the origin's rubric numbers 1 to 6; 7 to 15 name the company's own rubrics
// by their number minus 6, the convention both editions keep.
constexpr const char* kRubriquesStandard[] = {"[HN]", "[H25]", "[H50]", "[H100]", "[HA]", "[HI]"};
constexpr int DerniereRubriqueStandard = 6;
constexpr int DerniereRubrique = 15;

std::string Cle(const jet::Recordset& ligne) { return run::Cle(ligne, {"Code", "Salarie", "Date", "Rubrique"}); }


}  // namespace

std::string CodeRubriqueSuivi(int rubrique) {
    if (rubrique >= 1 && rubrique <= DerniereRubriqueStandard) return kRubriquesStandard[rubrique - 1];
    if (rubrique > DerniereRubriqueStandard && rubrique <= DerniereRubrique)
        return std::to_string(rubrique - DerniereRubriqueStandard);
    return {};
}

void ConvWin_SuiviMO(TablesSuivi& t, const std::string& code) {
    jet::Recordset& lignes = *t.lignesMO;
    jet::Recordset& mo = *t.mo;
    jet::Recordset& histo = *t.moHisto;
    try {
        double coef = 1;
        if (data::Cherche(*t.entetes, "=", {Valeur(code)}))
            coef = 1 + data::ValNum(data::LitChamp(*t.entetes, "FGMO")) / 100;
        if (!data::Cherche(lignes, ">=", {Valeur(code)})) return;
        for (; !lignes.Eof() && !appli::ArretDemande && MemeCode(data::LitChamp(lignes, "Code").Texte(), code);
             lignes.MoveNext()) {
            const int numero = static_cast<int>(data::ValNum(data::LitChamp(lignes, "Rubrique")));
            const std::string rubrique = CodeRubriqueSuivi(numero);
            if (rubrique.empty()) {
                run::Refuse(t.ligne, {"Ligne Suivi MO", Cle(lignes), "La rubrique " + std::to_string(numero) +
                                       " n'existe pas : les heures de cette ligne ne peuvent être rattachées à aucune "
                                       "rubrique."});
                continue;
            }
            if (rubrique.front() != '[' && !t.rubriques.contains(rubrique))
                // Kept: the hours are not lost; named, so that the operator creates the rubric.
                run::Refuse(t.ligne, {"Ligne Suivi MO", Cle(lignes), "Ligne conservée sous la rubrique « " + rubrique +
                                       " », que les rubriques de paye de la destination n'ont pas."});
            const double quantite = data::Arrondi(data::ValNum(data::LitChamp(lignes, "Quantite")), run::DecimalesQuantite);
            const double valeur = data::Arrondi(data::ValNum(data::LitChamp(lignes, "PrixUnitaire")) * coef, 2);
            auto ecrit = [&](double heures, long tranche) {
                mo.AddNew();
                mo.Set("CodeSuivi", Valeur(texte::Left(code, 8)));
                mo.Set("CodeSalarie", data::LitChamp(lignes, "Salarie"));
                mo.Set("Date", data::LitChamp(lignes, "Date"));
                mo.Set("Tranche", Valeur(tranche));
                data::EcritEnreg(mo);
                mo.SetBookmark(mo.LastModified());
                histo.AddNew();
                histo.Set("CodeHisto", data::LitChamp(mo, "CodeHisto"));
                histo.Set("CodeRub", Valeur(rubrique));
                histo.Set("Quantite", Valeur(heures));
                histo.Set("Valeur", Valeur(valeur));
                data::EcritEnreg(histo);
            };
            bool reparti = false;
            for (int k = 1; k <= NbRepartitions; ++k) {
                const std::string i = std::to_string(k);
                const double r = data::Arrondi(data::ValNum(data::LitChamp(lignes, "Repart" + i)), run::DecimalesQuantite);
                if (r == 0) continue;
                reparti = true;
                const std::string cle =
                    CleTranche(static_cast<int>(data::ValNum(data::LitChamp(lignes, "Tranche" + i))),
                               static_cast<int>(data::ValNum(data::LitChamp(lignes, "SsTranche" + i))));
                ecrit(data::Arrondi(quantite * r / 100, run::DecimalesQuantite), NumeroTranche(t, cle));
            }
            if (!reparti) ecrit(quantite, 0);
        }
    } catch (const std::exception& e) {
        AnnuleEnCours(mo);
        AnnuleEnCours(histo);
        ui::RapportErreur("MO", e);
        ++t.etat->NbErreurs;
    }
}

}  // namespace convtol::convwin

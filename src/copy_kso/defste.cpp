// CopieKso_DefSte: the company record, its accounting and payroll settings, the KSO overtime
// settings, and the company's "Ste.Dat" and "Ste.Ini" in the KSO work folder.
#include "copy_kso/copie.h"
#include "copy_kso/reference.h"
#include "copy_kso/ste_ini.h"
#include "data/acces.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

// KSO's overtime settings: hours of a working day, weekly ceilings of the four overtime bands and
// their rates in percent.
constexpr double HeuresParJour = 7.8;
constexpr int Plafonds[] = {40, 45, 48, 52};
constexpr int Taux[] = {25, 50, 75, 100};
// The last working day of the week, counted from Monday (Friday), as written by the platform's
// number-to-text conversion, which puts a space before a positive number.
constexpr const char* DernierJourSemaine = " 5";

// The first record of a settings table copied into the emptied KSO table of the same name; false
// when the record copy failed.
bool CopiePremier(CourseKso& c, std::string_view table) {
    c.BaseDest()->Execute("Delete * From " + std::string(table));
    auto& src = c.Source(table);
    if (data::TableVide(src)) return true;
    auto& dst = c.Destination(table);
    src.MoveFirst();
    dst.AddNew();
    if (!CopieEnreg(src, dst)) return false;
    c.Stocke(dst);
    return true;
}

}  // namespace

bool CopieKso_DefSte(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie Renseignements généraux", [](CourseKso& c) {
        auto& src = c.Source("DefSte");
        // A company without its record has nothing to give: KSO keeps its template's.
        if (c.SourceVide(src)) return true;
        c.BaseDest()->Execute("Delete * From DefSte");
        auto& dst = c.Destination("DefSte");
        src.MoveFirst();
        c.BaseDest()->Execute("Delete * From DefSte");
        dst.AddNew();
        if (!CopieEnreg(src, dst)) return false;
        dst.Set("FgDiv", Valeur(0));
        // Vantorel's one profit rate serves KSO's four.
        const Valeur ben = data::LitChamp(src, "Ben");
        for (const char* champ : {"BenF", "BenMO", "BenMat", "BenDiv"}) dst.Set(champ, ben);
        c.Stocke(dst);

        EcritSteDat(data::LitChamp(src, "RS").Texte());

        if (!CopiePremier(c, "DefSteCompta")) return false;
        if (!CopiePremier(c, "DefStePaye")) return false;

        c.BaseDest()->Execute("Delete *  From HeureSup");
        auto& heures = c.Destination("HeureSup");
        heures.AddNew();
        heures.Set("HeuresParJour", Valeur(HeuresParJour));
        for (int k = 0; k < 4; ++k) {
            heures.Set("Plafond" + std::to_string(k + 1), Valeur(Plafonds[k]));
            heures.Set("Taux" + std::to_string(k + 1), Valeur(Taux[k]));
        }
        c.Stocke(heures);
        EcritSteIni("HeureSupplementaire", "DernierJourSemaine", DernierJourSemaine);

        c.Compte();
        c.Position();
        return true;
    });
}

CONVTOL_ROUTINE("CopieKso_DefSte", &CopieKso_DefSte);

}  // namespace convtol::copiekso

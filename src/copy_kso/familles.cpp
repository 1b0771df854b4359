// CopieKso_FamilleArticle and CopieKso_FamilleOuvrage: the families, of the same shape in both
// editions.
#include "copy_kso/reference.h"
#include "run/routines.h"

namespace convtol::copiekso {

// Copies the two family tables through CopieCommune, each into the table of the same name since no
// destination is given, with no supplementary fields added and no assignments, so a record is
// stored just as CopieEnreg fills it.
bool CopieKso_FamilleArticle(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return CopieCommune(ctx, ligne, source, dest, {.tag = "Copie Familles Articles", .source = "FamilleArticle"});
}

bool CopieKso_FamilleOuvrage(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return CopieCommune(ctx, ligne, source, dest, {.tag = "Copie Familles Ouvrages", .source = "FamilleOuvrage"});
}

CONVTOL_ROUTINE("CopieKso_FamilleArticle", &CopieKso_FamilleArticle);
CONVTOL_ROUTINE("CopieKso_FamilleOuvrage", &CopieKso_FamilleOuvrage);

}  // namespace convtol::copiekso

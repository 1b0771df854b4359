// ConvWin_Journaux and CreeTableJournaux: the journals, into a destination table "Journaux" that
// the converter creates when the destination edition has none.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "convert_win/table_destination.h"
#include "data/acces.h"
#include "platform/proprietes.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kJournal[] = {
    champ::Coupe("Code", "Code"),
    champ::Libelle("libelle", "Nom", LibelleADefinir),
    champ::Constante("Type", "T"),
    champ::Compte("Compte", "Compte"),
};

}  // namespace

bool CreeTableJournaux(const run::ContexteRun& ctx) {
    return schema::EssaieCreeTable(ctx.dest.get(), schema::GorvelleVantorel, "Vantor.mdb", "Journaux",
                                   ctx.etat.VersionVantorel);
}

void ConvWin_Journaux(const run::ContexteRun& ctx, int ligne) {
    auto journaux = OuvreOuCree(ctx, "Journaux", &CreeTableJournaux);
    // Without a table to write into there is nothing to convert, and nothing has failed.
    if (!journaux) return;
    Execute(ctx, ligne, "Journaux", [&](Course& c) {
        auto& dest = c.Garde(std::move(journaux), "Journaux");
        auto& origine = c.Origine("JournauxT");
        c.Parcourt(origine, [&] { c.Ajoute(dest, kJournal, origine); });
    });
}

CONVTOL_ROUTINE("ConvWin_Journaux", &ConvWin_Journaux);
CONVTOL_CREATION_TABLE("CreeTableJournaux", &CreeTableJournaux);

}  // namespace convtol::convwin

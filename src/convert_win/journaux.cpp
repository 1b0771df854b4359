// ConvWin_Journaux and CreeTableJournaux: the journals, into a destination table "Journaux" that
// the converter creates when the destination edition has none.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "convert_win/table_destination.h"
#include "data/acces.h"
#include "data/bases.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

using copiekso::ChampCree;
using copiekso::IndexCree;
using copiekso::TexteVide;

constexpr ChampCree kChampsJournaux[] = {
    {"Code", jet::dbText, 5, TexteVide, true, true},
    {"Libelle", jet::dbText, 30, TexteVide, true, true},
    {"Type", jet::dbText, 1, TexteVide, true, true},
    {"Compte", jet::dbText, 9, TexteVide, true, true},
    {"Solde", jet::dbDouble, 0, "0", true, false},
    {"Note", jet::dbMemo, 0, TexteVide, true, true},
};
constexpr IndexCree kIndexJournaux[] = {
    {"Code", "Code", true, true},
    {"Type", "Type", false, false},
};

constexpr Correspondance kJournal[] = {
    champ::Coupe("Code", "Code"),
    champ::Libelle("libelle", "Nom", LibelleADefinir),
    champ::Constante("Type", "T"),
    champ::Compte("Compte", "Compte"),
};

}  // namespace

bool CreeTableJournaux() { return CreeTableDestination("Journaux", kChampsJournaux, kIndexJournaux); }

void ConvWin_Journaux(int ligne) {
    auto journaux = OuvreOuCree("Journaux", &CreeTableJournaux);
    // Without a table to write into there is nothing to convert, and nothing has failed.
    if (!journaux) return;
    Execute(ligne, "Journaux", [&](Course& c) {
        auto& dest = c.Garde(std::move(journaux), "Journaux");
        auto& origine = c.Origine("JournauxT");
        c.Parcourt(origine, [&] { c.Ajoute(dest, kJournal, origine); });
    });
}

CONVTOL_ROUTINE("ConvWin_Journaux", &ConvWin_Journaux);
CONVTOL_CREATION_TABLE("CreeTableJournaux", &CreeTableJournaux);

}  // namespace convtol::convwin

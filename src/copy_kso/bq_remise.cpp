// CreeTableBqRemise: KSO's table of bank and cash journals, made in a KSO database that lacks it so
// that the journals can be copied into it (CopieKso_Journaux).
#include "copy_kso/proprietes.h"
#include "copy_kso/reference.h"
#include "data/bases.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

constexpr ChampCree kChampsBqRemise[] = {
    {"Code", jet::dbText, 5, TexteVide, true, true},
    {"Nom", jet::dbText, 30, TexteVide, true, true},
    {"Type", jet::dbText, 1, TexteVide, true, true},
    {"Compte", jet::dbText, 9, TexteVide, true, true},
    {"Domiciliation", jet::dbText, 30, TexteVide, true, true},
    {"CodeBanque", jet::dbText, 5, TexteVide, true, true},
    {"CodeGuichet", jet::dbText, 5, TexteVide, true, true},
    {"CompteBancaire", jet::dbText, 11, TexteVide, true, true},
    {"CleRIB", jet::dbText, 2, TexteVide, true, true},
    {"NumEmetteur", jet::dbText, 6, TexteVide, true, true},
    {"Solde", jet::dbDouble, 0, "0", true, false},
    {"Info", jet::dbMemo, 0, TexteVide, true, true},
    {"TransCompta", jet::dbBoolean, 0, "0", true, false},
};
constexpr IndexCree kIndexBqRemise[] = {
    {"Code", "Code", true, true},
    {"Type", "Type", false, false},
};

}  // namespace

bool CreeTableBqRemise() { return EssaieCreeTable(data::BaseKso.get(), "BqRemise", kChampsBqRemise, kIndexBqRemise); }

CONVTOL_CREATION_TABLE("CreeTableBqRemise", &CreeTableBqRemise);

}  // namespace convtol::copiekso

// The dispatch table and LanceElement; see aiguillage.h.
#include "run/aiguillage.h"

#include <array>

#include "run/catalogue.h"
#include "data/bases.h"
#include "platform/jet/jet.h"
#include "run/etat.h"
#include "run/routines.h"

namespace convtol::run {
namespace {

using C = Condition;
using A = ArgumentTable;

// Builds a stage 2 call. The argument kind stays Aucun because LanceElement picks the Windows
// registry from the stage alone and hands these routines nothing but the row.
Appel Win(const char* routine, Condition c = C::Toujours) { return {etape::Vantorel, routine, c, A::Aucun, nullptr}; }
Appel Kso(const char* routine, Condition c = C::Toujours) { return {etape::Kso, routine, c, A::Aucun, nullptr}; }
// Every call built here shares one registered name, so the table name is what tells them apart. If
// that routine is not registered, each of these calls is reported as absent.
Appel KsoTable(const char* table) { return {etape::Kso, "CopieKso_Table", C::Toujours, A::Fixe, table}; }
// Leaves the table pointer null because the name is read from the catalogue row when the call
// runs, which lets it follow a TableVantor changed by the estimation.
Appel KsoTableLigne(Condition c = C::Toujours) { return {etape::Kso, "CopieKso_Table", c, A::TableVantor, nullptr}; }

// Rows 1 to 29. Within a row the calls run in this order: stage 2 before stage 3, except row 28,
// whose wholesaler copy comes before the import definitions.
const std::array<std::vector<Appel>, catalogue::NbElements> kAppels = {{
    /* 1 */ {Win("ConvWin_DefSte"), Kso("CopieKso_DefSte")},
    /* 2 */ {KsoTable("CIVILITE")},
    /* 3 */ {Win("ConvWin_Tva"), Kso("CopieKso_Tva")},
    /* 4 */ {Win("ConvWin_ModeReglement"), Kso("CopieKso_ModeReglement", C::VantorelRecente),
             KsoTableLigne(C::VantorelAncienne)},
    /* 5 */ {Win("ConvWin_FamilleArticle"), Kso("CopieKso_FamilleArticle")},
    /* 6 */ {Win("ConvWin_FamilleOuvrage"), Kso("CopieKso_FamilleOuvrage")},
    /* 7 */ {Win("ConvWin_MetreType"), KsoTable("MetreType")},
    /* 8 */ {Win("ConvWin_LettreType"), KsoTable("LettreType")},
    /* 9 */ {Win("ConvWin_RubriquePaye"), Kso("CopieKso_RubriquePaye")},
    /* 10 */ {Win("ConvWin_Journaux"), Kso("CopieKso_Journaux", C::TableVantorRenseignee)},
    /* 11 */ {Win("ConvWin_Article"), Kso("CopieKso_Article")},
    /* 12 */ {Win("ConvWin_Ouvrage"), Kso("CopieKso_Ouvrage")},
    /* 13 */ {Win("ConvWin_Client"), Kso("CopieKso_Client")},
    /* 14 */ {Win("ConvWin_Fournisseur"), Kso("CopieKso_Fournisseur")},
    /* 15 */ {KsoTable("ElementPrixAchat")},
    /* 16 */ {Win("ConvWin_Salarie"), Kso("CopieKso_Salarie")},
    /* 17 */ {Win("ConvWin_Devis"), Kso("CopieKso_Devis")},
    /* 18 */ {Win("ConvWin_Facture"), Kso("CopieKso_Facture")},
    /* 19 */ {Win("ConvWin_CmdFou"), Kso("CopieKso_CmdFou")},
    /* 20 */ {Win("ConvWin_FactureFour"), Kso("CopieKso_FactureFour")},
    /* 21 */ {Win("ConvWin_MvtStock"), Kso("CopieKso_MvtStock")},
    /* 22 */ {Win("ConvWin_Echeance", C::VantorelAncienne), Win("ConvWin_FinancEcheancier", C::VantorelRecente),
              KsoTableLigne()},
    /* 23 */ {Win("ConvWin_Reglement"), Kso("CopieKso_Reglement", C::TableVantorRenseignee)},
    /* 24 */ {Win("ConvWin_Lien"), Kso("CopieKso_Lien", C::TableVantorRenseignee)},
    /* 25 */ {Kso("CopieKso_SuiviTranche")},
    /* 26 */ {Win("ConvWin_Suivi"), Kso("CopieKso_Chantier"), Kso("CopieKso_SuiviConso"), Kso("CopieKso_SuiviMO")},
    /* 27 */ {KsoTable("Sauvegarde")},
    /* 28 */ {KsoTable("Grossiste"), Win("ConvWin_ImportDef")},
    /* 29 */ {Win("ConvWin_HistoCompte"), KsoTable("HistoCompte")},
}};

// Lives at namespace scope because AppelsLigne returns a reference, which must stay valid after
// the call.
const std::vector<Appel> kAucun;

}  // namespace

const std::vector<Appel>& AppelsLigne(int ligne) {
    // Rows count from 1 and the array from 0, so row 29 reads index 28. Row 0 or 30 gets the empty
    // list, and LanceElement then runs no routine and returns no names.
    if (ligne < 1 || ligne > catalogue::NbElements) return kAucun;
    return kAppels[static_cast<size_t>(ligne - 1)];
}

bool AppelRetenu(int ligne, const Appel& appel) {
    // A call outside the run's stages is dropped whatever its condition says.
    if (!AEtape(appel.etape)) return false;
    switch (appel.condition) {
        case C::Toujours: return true;
        // This test and the next split on the same threshold, so exactly one of a pair holds. In
        // row 22, version 13000 selects ConvWin_FinancEcheancier and 12999 selects
        // ConvWin_Echeance.
        case C::VantorelRecente: return Etat().VersionVantorel >= VersionVantorelFinanc;
        case C::VantorelAncienne: return Etat().VersionVantorel < VersionVantorelFinanc;
        // Read at the moment of the call, not when the table is built. Rows 10, 23 and 24 start
        // with an empty TableVantor, so their KSO copy is skipped unless the name has been filled
        // by then.
        case C::TableVantorRenseignee: return !catalogue::Element(ligne).TableVantor.empty();
    }
    return false;
}

std::string TableAppel(int ligne, const Appel& appel) {
    switch (appel.argument) {
        case A::Aucun: return {};
        // The pointer must not be null here, since a std::string is built from it; KsoTable sets
        // the kind and the pointer together.
        case A::Fixe: return appel.table;
        case A::TableVantor: return catalogue::Element(ligne).TableVantor;
    }
    return {};
}

// Makes the same three-way choice of registry as LanceElement, so a new kind of call has to be
// added to both. Neither the stage nor the condition is looked at.
bool RoutineDisponible(const Appel& appel) {
    if (appel.etape == etape::Vantorel) return TrouveRoutineWin(appel.routine) != nullptr;
    if (appel.argument == A::Aucun) return TrouveRoutineKso(appel.routine) != nullptr;
    return TrouveRoutineKsoTable(appel.routine) != nullptr;
}

std::vector<std::string> LanceElement(int ligne) {
    std::vector<std::string> absentes;
    for (const Appel& appel : AppelsLigne(ligne)) {
        // A call that is not retained is left out silently and does not count as missing.
        if (!AppelRetenu(ligne, appel)) continue;
        // Routines receive the row by reference, as their interface says; the run's own count
        // does not follow what a routine might do with it.
        int l = ligne;
        if (appel.etape == etape::Vantorel) {
            if (const auto* r = TrouveRoutineWin(appel.routine)) {
                (*r)(l);
                continue;
            }
        } else if (appel.argument == A::Aucun) {
            if (const auto* r = TrouveRoutineKso(appel.routine)) {
                (*r)(l, data::BaseDest, data::BaseKso);
                continue;
            }
        } else if (const auto* r = TrouveRoutineKsoTable(appel.routine)) {
            (*r)(TableAppel(ligne, appel), l, data::BaseDest, data::BaseKso);
            continue;
        }
        // Reached only when the lookup found nothing, since each branch that ran a routine
        // continues the loop. The row goes on regardless: if CopieKso_SuiviConso is missing in row
        // 26, CopieKso_SuiviMO still runs and one name is returned.
        absentes.emplace_back(appel.routine);
    }
    // What the item stored is in the files before the next one starts.
    jet::Idle(jet::dbFreeLocks);
    // An empty list means each retained call found its routine; it says nothing about how many
    // records were converted.
    return absentes;
}

}  // namespace convtol::run

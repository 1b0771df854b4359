// What a catalogue item is, in one place: the constant description of the 29 items in run order
// (kElements), walked by the catalogue's grid and report (labels), the estimation (tables counted
// and created) and the dispatch (routines per stage and their conditions). A row number appears
// in this table only; every other unit asks the description of the row it holds.
//
// Each item gives:
//   libelle         the grid's label
//   tableWin        its "Tolbrane Windows" table, counted by the Windows estimation ("" when none)
//   tableVantorel   its "Gorvelle Vantorel" table by edition generation, counted by the KSO
//                   estimation and resolved once per run into EtatRun::TablesVantor
//   estimation      the tables the estimation creates for it and the counts it adds
//   appels          its routines in run order, each with its stage and condition
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "run/etapes.h"

namespace convtol::run {

inline constexpr int NbElements = 29;

enum class Condition {
    Toujours,
    VantorelRecente,        // VersionVantorel ≥ VersionVantorelFinanc
    VantorelAncienne,       // VersionVantorel < VersionVantorelFinanc
    TableVantorRenseignee,  // the row's Vantorel table of this run is not empty
    SansEtapeVantorel,      // the run has no Windows-to-Vantorel stage
    AvecEtapeVantorel,      // the run has a Windows-to-Vantorel stage
};

// Where the table argument of CopieKso_Table comes from.
enum class ArgumentTable {
    Aucun,        // the routine takes no table
    Fixe,         // `table`
    TableVantor,  // the row's Vantorel table of this run (resolved by the estimation)
};

// One routine of an item: its stage (2: Windows to Vantorel, 3: Vantorel to KSO), the name it is
// registered under (routines.h), when it runs and what table it takes.
struct Appel {
    int etape = 0;
    const char* routine = nullptr;
    Condition condition = Condition::Toujours;
    ArgumentTable argument = ArgumentTable::Aucun;
    const char* table = nullptr;
    // The row whose counters and picture the routine serves, when it runs within another row's
    // step (0: its own row).
    int pour = 0;
};

// The routines of one item, in run order (at most MaxAppels).
struct Appels {
    static constexpr std::size_t MaxAppels = 5;
    std::array<Appel, MaxAppels> liste{};
    std::size_t nombre = 0;
    constexpr Appels() = default;
    constexpr Appels(std::initializer_list<Appel> appels) {
        if (appels.size() > MaxAppels) throw std::length_error("trop d'appels pour un élément");
        for (const Appel& a : appels) liste[nombre++] = a;
    }
    constexpr std::span<const Appel> Vue() const { return {liste.data(), nombre}; }
};

// The Vantorel table of an item by edition generation. With siPresente, a recent edition's table
// is taken only when the Vantorel database holds it (it may never have been created).
struct TablesVantorel {
    const char* ancienne = "";  // version below VersionVantorelFinanc
    const char* recente = "";   // from VersionVantorelFinanc on
    bool siPresente = false;
    constexpr const char* Pour(int versionVantorel) const {
        return versionVantorel < VersionVantorelFinanc ? ancienne : recente;
    }
};

// A destination table the estimation creates when the destination lacks `absente`, through the
// creating function registered under `fonction` (routines.h). For the KSO database, the item's
// Vantorel table of the run becomes `retenue` once created (nullptr: it stays).
struct Creation {
    const char* absente = nullptr;
    const char* fonction = nullptr;
    const char* retenue = nullptr;
};

struct Estimation {
    // In the Vantorel work database, before the item's Windows table is counted.
    Creation creationVantorel = {};
    // In the KSO work database, after the item's Vantorel table (when it has one) is counted.
    Creation creationKso = {};
    // The KSO count stays 0 on a run from Windows or earlier (the Windows stage counted them).
    bool ksoSansCompteApresWindows = false;
    // A run to KSO adds, once, the Windows tables of these rows (0: none) and the Vantorel tables
    // named here (nullptr: none): the item is made from their records too.
    std::array<int, 2> lignesWinAjoutees = {};
    std::array<const char*, 2> tablesVantorelAjoutees = {};
};

struct DescriptionElement {
    const char* libelle;
    const char* tableWin;
    TablesVantorel tableVantorel;
    Estimation estimation;
    Appels appels;
};

namespace description {

using C = Condition;
using A = ArgumentTable;

constexpr Appel Win(const char* routine, Condition c = C::Toujours) { return {etape::Vantorel, routine, c}; }
constexpr Appel Kso(const char* routine, Condition c = C::Toujours) { return {etape::Kso, routine, c}; }
constexpr Appel KsoTable(const char* table) { return {etape::Kso, "CopieKso_Table", C::Toujours, A::Fixe, table}; }
constexpr Appel KsoTableLigne(Condition c = C::Toujours) {
    return {etape::Kso, "CopieKso_Table", c, A::TableVantor, nullptr};
}
// A copy of row `pour` that runs within another row's step.
constexpr Appel KsoPour(int pour, const char* routine, Condition c) {
    return {etape::Kso, routine, c, A::Aucun, nullptr, pour};
}
constexpr TablesVantorel Une(const char* table) { return {table, table, false}; }
constexpr TablesVantorel SiPresente(const char* table) { return {table, table, true}; }
constexpr TablesVantorel Aucune() { return {}; }

}  // namespace description

// The 29 items in run order. Within a row the calls run in their order: stage 2 before stage 3,
// except row 28, whose wholesaler copy comes before the import definitions. The tasks of row 25
// are made from the Vantorel tranches, which a run from Windows creates only in row 26: there
// they are copied right after them, for row 25.
inline constexpr std::array<DescriptionElement, NbElements> kElements = [] {
    using namespace description;
    return std::array<DescriptionElement, NbElements>{{
        /* 1 */ {"Renseignements généraux", "Defste", Une("DefSte"), {},
                 {Win("ConvWin_DefSte"), Kso("CopieKso_DefSte")}},
        /* 2 */ {"Civilités", "", Une("Civilite"), {}, {KsoTable("CIVILITE")}},
        /* 3 */ {"Taux de T.V.A.", "TVA", Une("TVA"), {.ksoSansCompteApresWindows = true},
                 {Win("ConvWin_Tva"), Kso("CopieKso_Tva")}},
        /* 4 */ {"Modes de règlement", "Mode de Reglement", {"ModeReglement", "FinancModeReg", false}, {},
                 {Win("ConvWin_ModeReglement"), Kso("CopieKso_ModeReglement", C::VantorelRecente),
                  KsoTableLigne(C::VantorelAncienne)}},
        /* 5 */ {"Familles d'articles", "Famille Article", Une("FamilleArticle"), {},
                 {Win("ConvWin_FamilleArticle"), Kso("CopieKso_FamilleArticle")}},
        /* 6 */ {"Familles d'ouvrages", "Famille Ouvrage", Une("FamilleOuvrage"), {},
                 {Win("ConvWin_FamilleOuvrage"), Kso("CopieKso_FamilleOuvrage")}},
        /* 7 */ {"Métrés-type", "Métré Type", Une("MetreType"), {},
                 {Win("ConvWin_MetreType"), KsoTable("MetreType")}},
        /* 8 */ {"Lettres-type", "Lettre Type", Une("LettreType"), {},
                 {Win("ConvWin_LettreType"), KsoTable("LettreType")}},
        /* 9 */ {"Rubriques de paye", "Rubriques", Une("CorresPaye"), {},
                 {Win("ConvWin_RubriquePaye"), Kso("CopieKso_RubriquePaye")}},
        /* 10 */ {"Journaux", "JournauxT", SiPresente("Journaux"),
                  {.creationVantorel = {"Journaux", "CreeTableJournaux"},
                   .creationKso = {"Journaux", "CreeTableBqRemise", "BqRemise"}},
                  {Win("ConvWin_Journaux"), Kso("CopieKso_Journaux", C::TableVantorRenseignee)}},
        /* 11 */ {"Articles", "Article", Une("ElementArt"), {},
                  {Win("ConvWin_Article"), Kso("CopieKso_Article")}},
        /* 12 */ {"Ouvrages", "Ouvrage", Une("ElementOuv"), {},
                  {Win("ConvWin_Ouvrage"), Kso("CopieKso_Ouvrage")}},
        /* 13 */ {"Clients", "Client", Une("Client"), {}, {Win("ConvWin_Client"), Kso("CopieKso_Client")}},
        /* 14 */ {"Fournisseurs", "Fournisseur", Une("Fournisseur"), {},
                  {Win("ConvWin_Fournisseur"), Kso("CopieKso_Fournisseur")}},
        /* 15 */ {"Tarifs des fournisseurs", "", Une("ElementPrixAchat"), {}, {KsoTable("ElementPrixAchat")}},
        /* 16 */ {"Salariés", "Salarie", Une("Salarie"), {}, {Win("ConvWin_Salarie"), Kso("CopieKso_Salarie")}},
        /* 17 */ {"Devis", "Historique Devis", Une("Devis"), {}, {Win("ConvWin_Devis"), Kso("CopieKso_Devis")}},
        /* 18 */ {"Factures", "Historique Facture", Une("Facture"), {},
                  {Win("ConvWin_Facture"), Kso("CopieKso_Facture")}},
        /* 19 */ {"Commandes fournisseurs", "Entete Commande Fournisseur", Une("CmdFou"), {},
                  {Win("ConvWin_CmdFou"), Kso("CopieKso_CmdFou")}},
        /* 20 */ {"Factures fournisseurs", "EntFou", Une("FactureFour"), {},
                  {Win("ConvWin_FactureFour"), Kso("CopieKso_FactureFour")}},
        /* 21 */ {"Mouvements de stocks", "Entree Sortie Stock", Une("ElementMvtStock"), {},
                  {Win("ConvWin_MvtStock"), Kso("CopieKso_MvtStock")}},
        /* 22 */ {"Echéances", "Echeance", {"Echeance", "FinancEcheancier", false}, {},
                  {Win("ConvWin_Echeance", C::VantorelAncienne), Win("ConvWin_FinancEcheancier", C::VantorelRecente),
                   KsoTableLigne()}},
        /* 23 */ {"Règlements", "Reglement", SiPresente("Reglement"),
                  {.creationVantorel = {"Reglement", "CreeTableReglement"},
                   .creationKso = {"Reglement", "CreeTableReglementKso", "Reglement"}},
                  {Win("ConvWin_Reglement"), Kso("CopieKso_Reglement", C::TableVantorRenseignee)}},
        /* 24 */ {"Pointage des échéances", "Lien", SiPresente("Lien"),
                  {.creationVantorel = {"Lien", "CreeTableLien"},
                   .creationKso = {"Lien", "CreeTableLienKso", "Lien"}},
                  {Win("ConvWin_Lien"), Kso("CopieKso_Lien", C::TableVantorRenseignee)}},
        /* 25 */ {"Organisation de chantier", "", Une("SuiviTranche"), {},
                  {Kso("CopieKso_SuiviTranche", C::SansEtapeVantorel)}},
        /* 26 */ {"Suivi de chantier", "Entete Suivi", Une("Suivi"),
                  {.lignesWinAjoutees = {17, 18}, .tablesVantorelAjoutees = {"Devis", "facture"}},
                  {Win("ConvWin_Suivi"), KsoPour(25, "CopieKso_SuiviTranche", C::AvecEtapeVantorel),
                   Kso("CopieKso_Chantier"), Kso("CopieKso_SuiviConso"), Kso("CopieKso_SuiviMO")}},
        /* 27 */ {"Méthodes de sauvegarde", "", Une("Sauvegarde"), {}, {KsoTable("Sauvegarde")}},
        /* 28 */ {"Remises grossistes", "", Une("Grossiste"), {}, {KsoTable("Grossiste"), Win("ConvWin_ImportDef")}},
        /* 29 */ {"Historique des transferts en comptabilité", "Historique Compte", Une("HistoCompte"), {},
                  {Win("ConvWin_HistoCompte"), KsoTable("HistoCompte")}},
    }};
}();

// The description of row 1..NbElements; std::out_of_range outside.
constexpr const DescriptionElement& Description(int ligne) {
    if (ligne < 1 || ligne > NbElements) throw std::out_of_range("ligne du catalogue hors limites");
    return kElements[static_cast<std::size_t>(ligne - 1)];
}

}  // namespace convtol::run

// The tables the converter makes in a Vantorel destination for due dates, payments and matchings:
// the two renumbering tables, and the payments and matchings a destination from 13000 on lacks.
#include "convert_win/compta.h"
#include "convert_win/table_destination.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

using copiekso::ChampCree;
using copiekso::Compteur;
using copiekso::DateRequise;
using copiekso::IndexCree;
using copiekso::NombreRequis;
using copiekso::TexteRequis;

constexpr ChampCree kTmpEch[] = {
    TexteRequis("TypeTiers", 1),
    TexteRequis("Piece", 8),
    NombreRequis("NumeroTolbr", jet::dbInteger),
    NombreRequis("NumeroVantor", jet::dbInteger),
    // The partner, which the origin document number alone does not tell (two suppliers' invoices
    // may share a number); not required, so that a table made without it still serves.
    {"Tiers", jet::dbText, 8, {}, false, true},
};
constexpr IndexCree kIndexTmpEch[] = {{"NumeroTolbr", "TypeTiers;Piece;NumeroTolbr", false, false}};

constexpr ChampCree kTmpRgt[] = {
    TexteRequis("TypeTiers", 1), TexteRequis("Tiers", 8), DateRequise("DateR"), NombreRequis("NumeroTolbr", jet::dbInteger),
    NombreRequis("NumeroVantor", jet::dbLong),
};
constexpr IndexCree kIndexTmpRgt[] = {{"NumeroTolbr", "TypeTiers;Tiers;DateR;NumeroTolbr", false, false}};

constexpr ChampCree kLien[] = {
    TexteRequis("TypeTiers", 1),          TexteRequis("Piece", 8),
    NombreRequis("NumeroEcheance", jet::dbInteger), NombreRequis("NumeroReglement", jet::dbLong),
    NombreRequis("Montant", jet::dbDouble), NombreRequis("MontantEuro", jet::dbDouble),
    NombreRequis("CalculEuro", jet::dbBoolean),
};
constexpr IndexCree kIndexLien[] = {
    {"EcheanceReglement", "TypeTiers;Piece;NumeroEcheance;NumeroReglement", false, false},
    {"ReglementEcheance", "NumeroReglement;TypeTiers;Piece;NumeroEcheance", false, false},
};

constexpr ChampCree kReglement[] = {
    Compteur("Numero"),
    TexteRequis("Journal", 5),
    TexteRequis("TypeRgl", 1),
    TexteRequis("TypeTiers", 1),
    TexteRequis("Code", 8),
    TexteRequis("Piece", 8),
    DateRequise("DateR"),
    TexteRequis("Libelle", 50),
    TexteRequis("ModeR", 1),
    NombreRequis("Montant", jet::dbDouble),
    NombreRequis("MontantPointe", jet::dbDouble),
    NombreRequis("MontantEuro", jet::dbDouble),
    NombreRequis("MontantPointeEuro", jet::dbDouble),
    NombreRequis("CalculEuro", jet::dbBoolean),
    NombreRequis("Rembourse", jet::dbBoolean),
    TexteRequis("Domiciliation", 30),
    TexteRequis("CodeBanque", 5),
    TexteRequis("Guichet", 5),
    TexteRequis("CompteBanque", 11),
    TexteRequis("CleRib", 2),
    TexteRequis("HSPlace", 1),
    DateRequise("DateE"),
    NombreRequis("Remise", jet::dbDouble),
    TexteRequis("Reference", 10),
    NombreRequis("Acompte", jet::dbBoolean),
    NombreRequis("Transfert", jet::dbBoolean),
    NombreRequis("Impaye", jet::dbBoolean),
    TexteRequis("TypeEcart", 1),
    NombreRequis("Lien", jet::dbBoolean),
    TexteRequis("Acp", 1),
};
constexpr IndexCree kIndexReglement[] = {
    {"Reglement", "Numero", true, true},
    {"Remise", "Remise", false, false},
    {"RglTiers", "TypeTiers;Code;Piece;DateR", false, false},
    {"TJoDateEPiece", "TypeTiers;Journal;DateE;Piece", false, false},
};

}  // namespace

bool CreeTableTmpEch() { return CreeTableDestination("Tmp_EchTolbrVantor", kTmpEch, kIndexTmpEch); }
bool CreeTableTmpRgt() { return CreeTableDestination("Tmp_RgtTolbrVantor", kTmpRgt, kIndexTmpRgt); }
bool CreeTableLien() { return CreeTableDestination("Lien", kLien, kIndexLien); }
bool CreeTableReglement() { return CreeTableDestination("Reglement", kReglement, kIndexReglement); }

CONVTOL_CREATION_TABLE("CreeTableTmpEch", &CreeTableTmpEch);
CONVTOL_CREATION_TABLE("CreeTableTmpRgt", &CreeTableTmpRgt);
CONVTOL_CREATION_TABLE("CreeTableLien", &CreeTableLien);
CONVTOL_CREATION_TABLE("CreeTableReglement", &CreeTableReglement);

}  // namespace convtol::convwin

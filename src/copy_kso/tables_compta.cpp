// CreeTableLienKso and CreeTableReglementKso: KSO's payments and matchings, made in a KSO
// database that lacks them. Both carry the kind of document (TypePiece, "F" by default) that
// Vantorel does not have.
#include "copy_kso/compta.h"
#include "copy_kso/proprietes.h"
#include "data/bases.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

constexpr ChampCree kTypePiece = {"TypePiece", jet::dbText, 1, "\"F\"", false, true};

constexpr ChampCree kLien[] = {
    TexteRequis("TypeTiers", 1),
    TexteRequis("Piece", 8),
    kTypePiece,
    NombreRequis("NumeroEcheance", jet::dbInteger),
    NombreRequis("NumeroReglement", jet::dbLong),
    NombreRequis("Montant", jet::dbDouble),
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
    kTypePiece,
    DateRequise("DateR"),
    DateRequise("DateE"),
    NombreRequis("Montant", jet::dbDouble),
    NombreRequis("CalculEuro", jet::dbBoolean),
    NombreRequis("MontantPointe", jet::dbDouble),
    NombreRequis("Remise", jet::dbDouble),
    TexteRequis("HSPlace", 1),
    TexteRequis("ModeR", 1),
    TexteRequis("Domiciliation", 30),
    TexteRequis("Libelle", 50),
    TexteRequis("Reference", 10),
    NombreRequis("Acompte", jet::dbBoolean),
    NombreRequis("Transfert", jet::dbBoolean),
    NombreRequis("Impaye", jet::dbBoolean),
    TexteRequis("TypeEcart", 1),
    NombreRequis("Lien", jet::dbBoolean),
    TexteRequis("Acp", 1),
    NombreRequis("Rembourse", jet::dbBoolean),
    TexteRequis("CodeBanque", 5),
    TexteRequis("Guichet", 5),
    TexteRequis("CompteBanque", 11),
    TexteRequis("CleRib", 2),
};
constexpr IndexCree kIndexReglement[] = {
    {"Reglement", "Numero", true, true},
    {"Remise", "Remise", false, false},
    {"RglTiers", "TypeTiers;Code;Piece;DateR", false, false},
    {"TJoDateEPiece", "TypeTiers;Journal;DateE;Piece", false, false},
    {"CptPiece", "Piece;TypePiece", false, false},
};

}  // namespace

bool CreeTableLienKso() { return EssaieCreeTable(data::BaseKso.get(), "Lien", kLien, kIndexLien); }
bool CreeTableReglementKso() { return EssaieCreeTable(data::BaseKso.get(), "Reglement", kReglement, kIndexReglement); }

CONVTOL_CREATION_TABLE("CreeTableLienKso", &CreeTableLienKso);
CONVTOL_CREATION_TABLE("CreeTableReglementKso", &CreeTableReglementKso);

}  // namespace convtol::copiekso

// How the reconciliation reads each family of money in each edition: which table, which fields
// name the partner and which give the amount, as a small table of descriptions walked once per
// table. The walk hands every record to the caller with its partner and amount; the recordset is
// owned by the walk and valid only during the call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/jet/jet.h"
#include "run/rapprochement.h"

namespace convtol::run::rappro {

enum class Edition { Windows, Vantorel, Kso };

enum class Famille { Echeances, Reglements, Pointages, Devis, Factures };

// One record of a family as read.
struct Releve {
    std::string typeTiers;  // "C" or "F"
    std::string code;       // partner code, cut and trimmed as the destination keeps it
    Centimes montant = 0;
    std::string document;   // quotes and invoices: the document code as the destination keeps it
};

using Visite = std::function<void(const jet::Recordset& rs, const Releve& r)>;

// The partner of each payment by its number, for the matchings of the editions that name a
// payment by number (Vantorel and KSO).
using NumerosReglements = std::unordered_map<std::int64_t, std::pair<std::string, std::string>>;

// The table that holds the family in the edition (Vantorel and KSO due dates by the Vantorel
// version, as the run converts them).
std::string TableFamille(Famille f, Edition e, int versionVantorel);

// Walks the family's table of `base` once; nothing when the table does not exist (answers false).
// Payments fill `numeros` (when given); matchings of Vantorel and KSO find their partner there (a
// matching whose payment is unknown has an empty partner).
bool Parcourt(const std::shared_ptr<jet::Database>& base, Famille f, Edition e, int versionVantorel,
              NumerosReglements* numeros, const Visite& visite);

// A partner or document code as the destination keeps it: its first 8 characters, without
// trailing spaces.
std::string CodeDestination(const std::string& code);

}  // namespace convtol::run::rappro

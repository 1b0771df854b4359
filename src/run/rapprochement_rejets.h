// The rejects of one family of money, as the reconciliation matches them to the records it reads:
// each reject names its table and its key fields as text (`TypeTiers=C, Tiers=C001, …` or
// `Code="12"`); the rejects of one table with the same fields form a group, and a record of a
// table of that name that has all those fields is one of the rejected records when its values
// are those of a reject of the group. A group is matched on the first table read that can match
// it (the origin's, else the one between the two stages).
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/jet/jet.h"

namespace convtol::run::rappro {

// A reject's key text read back into its fields and values (quotes taken off).
std::vector<std::pair<std::string, std::string>> LitCle(const std::string& cle);

class RejetsFamille {
public:
    // The rejects named for the catalogue rows of the family.
    explicit RejetsFamille(std::initializer_list<int> lignes);

    // The groups that can be matched on this recordset and are not matched yet, taken for it.
    struct Appariement {
        std::vector<std::pair<const std::unordered_set<std::string>*, std::vector<int>>> groupes;
        bool Vide() const { return groupes.empty(); }
    };
    Appariement Prend(const jet::Recordset& rs);

    // Whether the current record of the recordset is a rejected record of those groups.
    static bool Rejete(const jet::Recordset& rs, const Appariement& a);

    // Some groups were not matched on any table read so far.
    bool ResteAApparier() const;

    // Rejects counted for the rows beyond those the list keeps (their records cannot be matched).
    long NonDetailles() const { return nonDetailles_; }

private:
    struct Groupe {
        std::string table;
        std::vector<std::string> champs;
        std::unordered_set<std::string> valeurs;
        bool pris = false;
    };
    std::vector<Groupe> groupes_;
    long nonDetailles_ = 0;
};

}  // namespace convtol::run::rappro

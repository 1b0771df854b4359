// The field-by-field copy of the Vantorel-to-KSO stage: the two editions share most of their
// schema, so a record is copied by field name, each value fitted to the KSO field; fields that
// exist on one side only are passed over. Supplementary fields that a user added to a Vantorel
// table are added to the KSO table first, so that the copy finds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/jet.h"

namespace convtol::copiekso {

// A user may add this many supplementary fields to a table; more are not carried over.
inline constexpr int MaxChampsSupplement = 10;

// Copies field `champ` of the source's current record into field `champDest` (default: the same
// name) of the destination's pending record:
//   - a Null into a required field: the field's default expression (quotes of a Text or Memo
//     default taken off: "" gives the empty text);
//   - into a Text field: the value's first characters, as many as the field's size;
//   - otherwise the value itself.
// True when a value was assigned; false, with nothing reported, when the field is missing on either
// side or the destination refuses the value.
bool CopieChamp(const jet::Recordset& source, std::string_view champ, jet::Recordset& dest,
                std::string_view champDest = {});

// Copies every field of the source's current record, in field order, into the destination's
// pending record (AddNew or Edit under way) with CopieChamp under the same name. True; false after
// an unexpected failure outside the field copies, reported as "Copie Enreg (source -> dest)".
bool CopieEnreg(const jet::Recordset& source, jet::Recordset& dest);

// CopieEnreg between two recordsets that stay open for many records: the fields of the same name
// on both sides are found once, when it is built. Copie answers as CopieEnreg does.
class CopieParNom {
public:
    CopieParNom(const jet::Recordset& source, const jet::Recordset& dest);
    bool Copie(const jet::Recordset& source, jet::Recordset& dest) const;

private:
    struct Champ {
        int source, dest;  // positions
        std::string nom;   // the source field's name
    };
    std::vector<Champ> champs_;
};

// Adds to the KSO table `table` of base each supplementary field of the source recordset (a field
// carrying the property "Supplement"), with the source field's name, type, size, zero-length rule
// (not for Date and Double fields), default and required flag, and the properties "NomClair",
// "QEZFormat" and "FormatSaisie" of the source field, and "Supplement" = True. Stops when `deja`
// plus the fields added reach MaxChampsSupplement. Returns that count. Engine errors (a field of
// that name already in the table, …) reach the caller.
int AjouteChampsSupplement(const jet::Recordset& source, jet::Database& base, std::string_view table, int deja = 0);

}  // namespace convtol::copiekso

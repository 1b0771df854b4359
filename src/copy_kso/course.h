// The common course of a Vantorel-to-KSO copy: source and destination tables opened by name
// (table-type), the item's counters continued from the Windows-to-Vantorel stage, each source
// record copied by field name (CopieEnreg) then given the item's own assignments and stored, a
// duplicate key passed over, the stop request tested before each record.
//
// Most items are one call of CopieCommune with their tables and their own assignments:
//
//   bool CopieKso_Client(int ligne, const Base& source, const Base& dest) {
//       return CopieCommune(ligne, source, dest, {
//           .tag = "Copie Clients", .source = "Client", .destination = "ClientDef",
//           .supplements = true,
//           .assigne = [](jet::Recordset& s, jet::Recordset& d) {
//               CopieChamp(s, "Info", d, "Com");
//               CopieChamp(s, "CA", d, "MontantEnCours");
//               return true;
//           }});
//   }
//
// Items of another shape (several tables, children after a header) use CourseKso directly inside
// ExecuteKso, which reports an unexpected error under the tag and answers false. A KSO copy's
// failure is reported but not counted in the run's NbErreurs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::copiekso {

using Base = std::shared_ptr<jet::Database>;

// The counters, the recordsets and the storing of one item's copy.
class CourseKso {
public:
    // Counters of catalogue row `ligne`: the running count starts at its NbConv, the total is its
    // NbTot, the bar at 0 of that total.
    CourseKso(int ligne, Base source, Base dest);
    ~CourseKso();
    CourseKso(const CourseKso&) = delete;
    CourseKso& operator=(const CourseKso&) = delete;

    int Ligne() const { return ligne_; }
    const Base& BaseSource() const { return source_; }
    const Base& BaseDest() const { return dest_; }

    // A table of the source or destination database, opened by name (table-type), owned by the
    // course and closed with it.
    jet::Recordset& Source(std::string_view table);
    jet::Recordset& Destination(std::string_view table);
    jet::Recordset& Garde(std::unique_ptr<jet::Recordset> rs);

    // True when the source has no record: the bar then shows 1 of 1 and the processed count 0.
    bool SourceVide(jet::Recordset& source);

    // Stores the destination's pending record. A duplicate key (3022) passes it over: the pending
    // record is dropped and the answer is false. Other errors reach the caller.
    bool Stocke(jet::Recordset& dest);
    // The processed count plus one, shown (NbConvertis lets pending events run).
    void Compte();
    // The position plus one, shown on the bar.
    void Position();

    // Closes every recordset of the course.
    void Ferme();

private:
    int ligne_;
    Base source_, dest_;
    long compte_;
    long total_;
    long position_ = 0;
    std::vector<std::unique_ptr<jet::Recordset>> ouverts_;
};

// Runs a copy's body; an exception is reported under `tag` (nothing is shown when the tag is
// empty) and the answer is false. The recordsets of the course are closed before the report.
bool ExecuteKso(int ligne, const Base& source, const Base& dest, std::string_view tag,
                const std::function<bool(CourseKso&)>& corps);

// One item copied record by record in the common course.
struct Copie {
    std::string_view tag = {};          // report tag; empty: errors end the copy without a report
    std::string_view source = {};       // source table
    std::string_view destination = {};  // destination table; empty: the source's name
    bool supplements = false;           // supplementary fields added to the destination first
    // The item's own assignments after CopieEnreg; false ends the copy quietly.
    std::function<bool(jet::Recordset& source, jet::Recordset& dest)> assigne = {};
};

// The common course: open the source, add its supplementary fields when asked, open the
// destination; an empty source is a success; then for each record until the end or a stop request:
// a new destination record, CopieEnreg, the assignments, stored (a duplicate named in the reject
// list and passed over without moving the processed count), counters. False when CopieEnreg or the assignments answered false
// (quietly) or after a reported error.
bool CopieCommune(int ligne, const Base& source, const Base& dest, const Copie& copie);

// Two codes of the engine's keys compared as the engine compares them: texts without regard to
// case, numbers by value.
bool MemeCle(const Valeur& a, const Valeur& b);

}  // namespace convtol::copiekso

// The course of a Vantorel-to-KSO copy: the common record course (run/course.h) on the
// Vantorel work database (source) and the KSO one (dest), tables opened by name (table-type),
// the item's counters continued from the Windows-to-Vantorel stage, each source record copied by
// field name (CopieEnreg) then given the item's own assignments and stored, a duplicate key
// named and passed over, the stop request tested before each record. Counting, refusals and
// errors follow the common rule.
//
// Most items are one call of CopieCommune with their tables and their own assignments:
//
//   bool CopieKso_Client(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
//       return CopieCommune(ctx, ligne, source, dest, {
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
// ExecuteKso, which reports an unexpected error under the tag, counts it in the run's NbErreurs
// and answers false.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/jet/jet.h"
#include "platform/valeur.h"
#include "run/course.h"
#include "run/contexte_run.h"

namespace convtol::copiekso {

using Base = run::Base;

// The common record course (run/course.h) of one item's copy: source and destination tables of
// the Vantorel and KSO work databases, opened by name (table-type), dates left as copied.
class CourseKso : public run::Course {
public:
    CourseKso(const run::ContexteRun& ctx, int ligne, Base source, Base dest)
        : run::Course(ligne, std::move(source), std::move(dest), run::Dates::Telles), ctx_(ctx) {}

    const run::ContexteRun& Contexte() const { return ctx_; }

private:
    const run::ContexteRun& ctx_;
};

// Runs a copy's body in its course (run::Execute): an exception is reported under `tag` (nothing is
// shown when the tag is empty), counted, and the answer is false. The recordsets of the course are
// closed before the report.
bool ExecuteKso(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, std::string_view tag,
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
bool CopieCommune(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, const Copie& copie);

// Two codes of the engine's keys compared as the engine compares them: texts without regard to
// case, numbers by value.
bool MemeCle(const Valeur& a, const Valeur& b);

}  // namespace convtol::copiekso

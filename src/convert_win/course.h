// The course of a Windows-to-Vantorel routine: the common record course (run/course.h) on the
// run's databases (the context's source and dest), the origin read as snapshots, the destination tables
// written through table-type recordsets with their early dates corrected, and the usual record
// filled from a mapping table. Counting, refusals and errors follow the common rule.
//
// A routine is its body given to Execute; the body opens its tables through the Course and walks
// the origin with Parcourt:
//
//   void ConvWin_LettreType(const run::ContexteRun& ctx, int ligne) {
//       Execute(ctx, ligne, "LType", [](Course& c) {
//           auto& origine = c.Origine("Lettre Type");
//           auto& dest = c.Destination("LettreType");
//           c.Parcourt(origine, [&] { c.Ajoute(dest, kLettreType, origine); });
//       });
//   }
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "convert_win/correspondance.h"
#include "platform/jet/jet.h"
#include "run/course.h"
#include "run/contexte_run.h"

namespace convtol::convwin {

class Course : public run::Course {
public:
    // The course of catalogue row `ligne` on the context's source and destination databases.
    Course(const run::ContexteRun& ctx, int ligne);

    const run::ContexteRun& Contexte() const { return ctx_; }

    // The origin table (or an SQL text) on BaseSource as a snapshot, owned by the course.
    jet::Recordset& Origine(std::string_view table);

    // The usual record: a new destination record, filled from the table, `suite` for the routine's
    // own assignments (may be empty), stored; a store refused for the record alone is named by the
    // origin record's key, the record passed over (false) and the walk goes on.
    bool Ajoute(jet::Recordset& destination, std::span<const Correspondance> table, const jet::Recordset& origine,
                const std::function<void()>& suite = {});

    // The current record refused because its code is already in the destination table `table`
    // (Refuse with the key Code="…" and RaisonCodeEnDouble).
    void RefuseCodeEnDouble(std::string_view table, std::string_view code);

private:
    const run::ContexteRun& ctx_;
};

// Why a third-party or catalogue record whose code is taken is not converted.
inline constexpr std::string_view RaisonCodeEnDouble =
    "Un enregistrement de ce code existe déjà dans la table de destination.";

// Runs the routine's body in its course (see run/course.h for the errors). True when the body ran
// to its end (a stop request included), false after a reported failure.
bool Execute(const run::ContexteRun& ctx, int ligne, std::string_view tag, const std::function<void(Course&)>& corps);

}  // namespace convtol::convwin

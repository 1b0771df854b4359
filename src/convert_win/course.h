// The common course of a Windows-to-Vantorel routine: the origin table read as a snapshot of
// BaseSource, the destination tables written through table-type recordsets of BaseDest, the
// item's counters moved once per origin record, the stop request tested before each record, the
// early dates corrected on every destination table written, every recordset closed, and a
// run-time error reported under the routine's tag and counted in the run's NbErreurs.
//
// A routine is its body given to Execute; the body opens its tables through the Course and walks
// the origin with Parcourt:
//
//   void ConvWin_LettreType(int ligne) {
//       Execute(ligne, "LType", [](Course& c) {
//           auto& origine = c.Origine("Lettre Type");
//           auto& dest = c.Destination("LettreType");
//           c.Parcourt(origine, [&] { c.Ajoute(dest, kLettreType, origine); });
//       });
//   }
//
// When the body returns, CorrigeDates runs on each destination table opened with corriger = true,
// then every recordset is closed. An exception thrown by the body (an engine error, a value the
// platform refuses) ends the routine at once: ui::RapportErreur under the tag, NbErreurs + 1, the
// recordsets closed; records already stored stay. A stop request ends the walk after the current
// record; the dates are still corrected and no failure is counted.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert_win/correspondance.h"
#include "platform/jet/jet.h"

namespace convtol::convwin {

class Course {
public:
    // Counters of catalogue row `ligne`: the running count starts at its NbConv, the total is its
    // NbTot, and the progress bar is set to 0 of that total.
    explicit Course(int ligne);
    ~Course();
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    int Ligne() const { return ligne_; }

    // The origin table (or an SQL text) on BaseSource as a snapshot, owned by the course.
    jet::Recordset& Origine(std::string_view table);
    // The destination table on BaseDest, table-type, owned by the course. With corriger, the table
    // is named to CorrigeDates when the body ends normally.
    jet::Recordset& Destination(std::string_view table, bool corriger = true);
    // Any other recordset the routine needs, owned by the course (closed with the others). A
    // destination table opened by the routine itself is named in `corriger` for CorrigeDates.
    jet::Recordset& Garde(std::unique_ptr<jet::Recordset> rs, std::string_view corriger = {});

    // Walks the origin from its current record until its end or a stop request: parEnreg for the
    // record, then the counters move (unless parEnreg already moved them with Avance), then the
    // next record.
    void Parcourt(jet::Recordset& origine, const std::function<void()>& parEnreg);

    // Moves the counters by one record: the running count into NbConvertis (which lets pending
    // events run), the loop position into SetProgress. Once per record; a second call for the
    // same record within Parcourt does nothing.
    void Avance();
    // The current record is not converted: the loop position moves, the running count does not
    // (so that the item cannot end "COMPLET" for it). Once per record, like Avance.
    void Ecarte();

    // The usual record: a new destination record, filled from the table, `suite` for the routine's
    // own assignments (may be empty), stored with data::EcritEnreg.
    void Ajoute(jet::Recordset& destination, std::span<const Correspondance> table, const jet::Recordset& origine,
                const std::function<void()>& suite = {});

    // The end of a normal run of the body: CorrigeDates on the tables named, then everything closed.
    void Termine();

private:
    int ligne_;
    long compte_;     // running processed count
    long total_;      // the item's estimated count
    long position_ = 0;
    bool avanceFaite_ = false;
    std::vector<std::unique_ptr<jet::Recordset>> ouverts_;
    std::vector<std::string> aCorriger_;
    void Ferme();
};

// Runs the routine's body in the common course (see the header comment). True when the body ran
// to its end (a stop request included), false after a reported failure.
bool Execute(int ligne, std::string_view tag, const std::function<void(Course&)>& corps);

}  // namespace convtol::convwin

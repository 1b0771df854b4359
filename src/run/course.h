// The record course of an item routine, common to both stages: the recordsets the routine opens
// (owned by the course, closed with it), the item's counters, the stop request tested before each
// record, the early dates corrected on the destination tables written, and the one rule for what
// a record that does not reach the destination does to the counters and to the reject list.
//
// The rule, for both stages:
//   - a record converted moves the processed count and the position (Avance, or Compte + Position);
//   - a record refused by a rule of the item is named in the reject list with its table, its key
//     fields, the field and value at fault when there is one, and the reason (Refuse): the
//     position moves, the processed count does not, so the row cannot end "COMPLET" for it, and the
//     walk goes on;
//   - a store the engine refuses is named in the reject list by the record's key and the engine's
//     text (Stocke, StockeOuNomme); a duplicate key (3022) is passed over where the item says so,
//     any other error ends the routine;
//   - an error that ends the routine (the engine's jet::Erreur or any std::exception) is caught
//     once, in Execute: the recordsets are closed, it is reported under the routine's tag (no box
//     with an empty tag) and counted in the run's NbErreurs; records already stored stay.
// A stop request ends the walk after the current record; dates are still corrected and no failure
// is counted.
//
// The stages add their own ways of filling a record: convwin::Course (convert_win/course.h: a
// Windows origin read as snapshots, mapping tables) and copiekso::CopieCommune
// (copy_kso/course.h: a Vantorel table copied field by field).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/jet.h"
#include "run/rejets.h"

namespace convtol::run {

using Base = std::shared_ptr<jet::Database>;

// Whether the destination tables a course opens have their early dates corrected when the body
// ends normally (the Windows stage) or are left as written (the KSO copies).
enum class Dates { Corrigees, Telles };

// True when the error is the engine's duplicate key (3022), whatever its static type.
bool EstDouble(const std::exception& e);

class Course {
public:
    // Counters of catalogue row `ligne`: the running count starts at its NbConv (a second stage
    // continues the first), the total is its NbTot, and the progress bar is set to 0 of it.
    Course(int ligne, Base source, Base dest, Dates dates);
    virtual ~Course();
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    int Ligne() const { return ligne_; }
    const Base& BaseSource() const { return source_; }
    const Base& BaseDest() const { return dest_; }

    // A table of the source or of the destination (table-type for a table name, the engine's default;
    // the source may be given another type), owned by
    // the course. A destination table is named to CorrigeDates when the course corrects dates,
    // unless `corriger` says otherwise.
    jet::Recordset& Source(std::string_view table, int type = jet::dbOpenDefault);
    jet::Recordset& Destination(std::string_view table);
    jet::Recordset& Destination(std::string_view table, bool corriger);
    // Any other recordset the routine needs, owned by the course. A destination table opened by the
    // routine itself is named in `corriger` for CorrigeDates.
    jet::Recordset& Garde(std::unique_ptr<jet::Recordset> rs, std::string_view corriger = {});

    // Walks `source` from its current record until its end or a stop request: parEnreg for the
    // record, then the counters move (unless parEnreg already moved them with Avance, Ecarte or
    // Refuse), then the next record.
    void Parcourt(jet::Recordset& source, const std::function<void()>& parEnreg);
    // The current record converted: processed count and position. Once per record within
    // Parcourt; a second call for the same record does nothing.
    void Avance();
    // The current record not converted: the position moves, the processed count does not. Once per
    // record, like Avance.
    void Ecarte();
    // The current record refused by a rule: named in the reject list, then Ecarte.
    void Refuse(Refus refus);

    // The counters one at a time, for the courses that walk their records themselves.
    void Compte();    // processed count + 1, shown (NbConvertis lets pending events run)
    void Position();  // position + 1, shown on the bar

    // True when the source has no record: the bar then shows 1 of 1 and the processed count 0.
    bool SourceVide(jet::Recordset& source);

    // Stores the destination's pending record. A refused store is named under the record's own
    // table and primary key; a duplicate key then drops the pending record and answers false, any
    // other error reaches the caller.
    bool Stocke(jet::Recordset& dest);
    // Stores the pending record; a refused store is named by the table and primary key of
    // `origine` in the source database (the record it was made from) and reaches the caller, a
    // duplicate key included.
    void StockeOuNomme(jet::Recordset& dest, const jet::Recordset& origine);
    // Stores the pending record; a duplicate key drops it and answers false without naming it
    // (the caller refuses the record by its own rule); any other error reaches the caller.
    bool StockeSansDouble(jet::Recordset& dest);

    // The end of a normal run of the body: CorrigeDates on the tables named, then everything closed.
    void Termine();
    // Closes every recordset of the course.
    void Ferme();

private:
    int ligne_;
    Base source_, dest_;
    Dates dates_;
    long compte_;     // running processed count
    long total_;      // the item's estimated count
    long position_ = 0;
    bool avanceFaite_ = false;
    std::vector<std::unique_ptr<jet::Recordset>> ouverts_;
    std::vector<std::string> aCorriger_;
};

// Runs a routine's body, which builds its course and ends it (Termine) when it reaches its end (see
// the header comment for the errors): the course goes out of scope, its recordsets closed, before
// the report waits on the operator. True when the body ran to its end (a stop request included)
// and answered true.
bool Execute(std::string_view tag, const std::function<bool()>& corps);

}  // namespace convtol::run

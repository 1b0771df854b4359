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
//   - a record left out by a rule of the editions (EcartePar) is counted with its rule, not named:
//     the position moves, the processed count does not, and the row stays "COMPLET" for it;
//   - a record the engine refuses for itself alone (EstRefusEnreg: a duplicate key, Null in a
//     required field, an empty text refused, a validation rule, a value that does not fit its
//     field, a related record missing) is named in the reject list by its key and the engine's
//     text, its pending store dropped, and the walk goes on: whether it met the refusal in a
//     store (Stocke, StockeOuNomme) or anywhere in the routine's work on it (Parcourt, Essaie);
//   - an error that ends the routine (the environment: a full disk, an I/O error, a closed
//     database, or a fault of the program) (the engine's jet::Erreur or any std::exception) is caught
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
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/acces.h"
#include "platform/jet/jet.h"
#include "run/rejets.h"

namespace convtol::run {

using Base = std::shared_ptr<jet::Database>;

// Whether the destination tables a course opens have their early dates corrected when the body
// ends normally (the Windows stage) or are left as written (the KSO copies).
enum class Dates { Corrigees, Telles };

// True when the error is the engine's duplicate key (3022), whatever its static type.
bool EstDouble(const std::exception& e);
// True when the engine refused the record for its own values, not for the run's environment: a
// duplicate key, Null in a required field or a key, an empty text refused, a validation rule or
// another rule of the table, a related record required, a value that does not convert to its
// field's type or overflows it, a text too long, a field the origin's table lacks.
bool EstRefusEnreg(const std::exception& e);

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
    // record (within Essaie: a record the engine refuses is named and the walk goes on), then the
    // counters move (unless parEnreg already moved them with Avance, Ecarte or Refuse), then the
    // next record.
    void Parcourt(jet::Recordset& source, const std::function<void()>& parEnreg);
    // The current record converted: processed count and position. Once per record within
    // Parcourt; a second call for the same record does nothing.
    void Avance();
    // The current record not converted: the position moves, the processed count does not. Once per
    // record, like Avance.
    void Ecarte();
    // The current record refused by a rule: named in the reject list, then Ecarte.
    void Refuse(Refus refus);
    // The current record left out by a rule of the editions: counted with the rule (run::Ecartes),
    // then Ecarte.
    void EcartePar(std::string_view regle);
    // Runs the work of the current record of `origine` (a recordset of the course's source): a
    // refusal of that record alone (EstRefusEnreg) drops the pending stores of the course's
    // recordsets, names the record by its primary key in the source with the engine's text, moves
    // the position (Ecarte, when `origine` is the record Parcourt walks) and answers false; any
    // other error reaches the caller.
    bool Essaie(const jet::Recordset& origine, const std::function<void()>& travail);

    // The counters one at a time, for the courses that walk their records themselves.
    void Compte();    // processed count + 1, shown (NbConvertis lets pending events run)
    void Position();  // position + 1, shown on the bar

    // True when the source has no record: the bar then shows 1 of 1 and the processed count 0.
    bool SourceVide(jet::Recordset& source);

    // Stores the destination's pending record. A store refused for the record alone
    // (EstRefusEnreg) is named under the record's own table and primary key, the pending record
    // dropped, and the answer is false; any other error reaches the caller.
    bool Stocke(jet::Recordset& dest);
    // Stores the pending record; a store refused for the record alone is named by the table and
    // primary key of `origine` in the source database (the record it was made from), the pending
    // record dropped, the position moved (Ecarte, when `origine` is the record Parcourt walks),
    // and the answer is false; any other error reaches the caller.
    bool StockeOuNomme(jet::Recordset& dest, const jet::Recordset& origine);
    // Stores the pending record; a duplicate key drops it and answers false without naming it
    // (the caller refuses the record by its own rule); any other error reaches the caller.
    bool StockeSansDouble(jet::Recordset& dest);

    // The end of a normal run of the body: CorrigeDates on the tables named, then everything closed.
    void Termine();
    // Closes every recordset of the course.
    void Ferme();

protected:
    // The passages of the run a record this course leaves out by rule stands for: its own and those
    // of the later stages it will never reach (set by a stage's course).
    void PassagesEcartes(long n) { passagesEcartes_ = n; }

private:
    long passagesEcartes_ = 1;
    // Drops the pending AddNew/Edit of every recordset of the course.
    void AbandonneEnCours();
    // A reading of the course's records met a field missing or a value that does not fit: the
    // missing field named once for its table, the value once for its record, a key refused.
    void Inadapte(const data::Inadaptee& i);

    int ligne_;
    Base source_, dest_;
    Dates dates_;
    long compte_;     // running processed count
    long total_;      // the item's estimated count
    long position_ = 0;
    bool avanceFaite_ = false;
    const jet::Recordset* parcouru_ = nullptr;  // the recordset Parcourt walks, whose record the counters follow
    std::vector<std::unique_ptr<jet::Recordset>> ouverts_;
    std::vector<std::string> aCorriger_;
    data::Surveillance surveillancePrecedente_;
    std::set<std::string> nommes_;  // what Inadapte has named, so that it is named once
};

// Runs a routine's body, which builds its course and ends it (Termine) when it reaches its end (see
// the header comment for the errors): the course goes out of scope, its recordsets closed, before
// the report waits on the operator. True when the body ran to its end (a stop request included)
// and answered true.
bool Execute(std::string_view tag, const std::function<bool()>& corps);

}  // namespace convtol::run

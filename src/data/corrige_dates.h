// The date correction applied to every converted destination table: the editions wrote dates up
// to 31/12/1929 with a two-digit year meant for the 2000s, so each such date keeps its day, month
// and last two digits of the year and moves to the century 2000 (15/03/1915 -> 15/03/2015, the
// engine's zero date 30/12/1899 -> 30/12/2099). The time of day is dropped. A date of 31/12/1929
// with a time of day after midnight is later than the limit and stays as it is.
#pragma once

#include <string>

#include "platform/jet/jet.h"

namespace convtol::data {

// Rewrites the early dates of every Date field of the table `table` of BaseDest, or of every user
// table of BaseDest when `table` is "" (the engine's own "MSys…" catalog tables are never touched).
// A table without Date fields, or unknown, is left alone. The new value is built as the text
// dd/mm/20yy with the workstation's date separator (poste::Actuels()) and read back by the engine.
// Errors reach the caller; a null BaseDest raises 91.
void CorrigeDates(const std::string& table);
// The date a stored date becomes by that correction: itself when later than 31/12/1929, else the
// same day, month and last two digits of the year in the 2000s (no time of day). A routine that
// looks a corrected table up by an origin date looks it up under this date.
double DateCorrigee(double serie);
// The same on a given database (the conversion routines use the form above).
void CorrigeDates(jet::Database& base, const std::string& table);

}  // namespace convtol::data

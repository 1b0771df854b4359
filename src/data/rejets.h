// A record that a conversion routine leaves out of its own accord (a matching whose due date or
// payment is unknown, a due date or payment refused by a key, a record a copy cannot store): it is
// named to the operator with its table, its origin keys and the reason, so that nothing is dropped
// without a word. Every such place goes through NommeRejet.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>

namespace convtol::data {

// Shows "<<Non repris>> " + table as the title, the reason and the keys as the text, and hands the
// record to the run's reject list (through the receiver the run registers: the data layer stands
// below the run).
void NommeRejet(std::string_view table, std::string_view cles, std::string_view raison);

using ReceveurRejets = void (*)(std::string_view table, std::string_view cles, std::string_view raison);
void DefinitReceveurRejets(ReceveurRejets receveur);

// "TypeTiers=F, Tiers=12, Piece=FA001": the keys of a record as the report shows them.
std::string TexteCles(std::initializer_list<std::pair<std::string_view, std::string>> cles);

}  // namespace convtol::data

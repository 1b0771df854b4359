// Code page 850, the DOS edition's text encoding, to UTF-8 and back. A character that code page 850
// cannot hold becomes "?" (the DOS edition could not have typed it either).
#pragma once

#include <string>
#include <string_view>

namespace convtol::dos {

std::string DepuisCp850(std::string_view octets);
std::string VersCp850(std::string_view utf8);

}  // namespace convtol::dos

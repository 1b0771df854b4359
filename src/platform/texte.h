// Text functions of the platform, on UTF-8 texts counted in characters (code points), as the
// editions count them: a field of size 40 holds 40 characters, accented or not.
#pragma once

#include <string>
#include <string_view>

namespace convtol::texte {

std::size_t Len(std::string_view s);                     // characters
std::string Left(std::string_view s, std::size_t n);     // first n characters
std::string Right(std::string_view s, std::size_t n);    // last n characters
// Characters from position debut (1-based) on; n = npos takes the rest. debut beyond the end gives "".
std::string Mid(std::string_view s, std::size_t debut, std::size_t n = std::string_view::npos);
std::string Trim(std::string_view s);   // spaces (only the space character) on both sides
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);  // Latin letters with their accents: "é" -> "É"
std::string LCase(std::string_view s);
// 1-based character position of quoi in s from character debut, 0 when absent (binary compare).
std::size_t InStr(std::string_view s, std::string_view quoi, std::size_t debut = 1);
// Every occurrence of quoi replaced by par, left to right, without rescanning replaced text.
std::string Remplace(std::string_view s, std::string_view quoi, std::string_view par);
// Case-insensitive comparison of two texts (Latin letters with accents), as the engine compares.
bool EgalSansCasse(std::string_view a, std::string_view b);
// The platform's Val: the leading number of the text, "." as decimal point, blanks skipped,
// "&H"/"&O" prefixes not needed; 0 when there is none.
double Val(std::string_view s);
// Windows-1252 bytes <-> UTF-8 (the ANSI code page of the editions' files). Bytes that the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control character of the same
// number, so every byte round-trips; characters outside the code page become "?".
std::string DepuisAnsi(std::string_view octets);
std::string VersAnsi(std::string_view utf8);

}  // namespace convtol::texte

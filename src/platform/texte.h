// Text functions of the platform, on UTF-8 texts counted in characters (code points), as the
// editions count them: a field of size 40 holds 40 characters, accented or not.
#pragma once

#include <cstddef>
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
// VersAnsi of the first n characters of utf8 at most, written to dest (room for n bytes) without
// building a text; returns the bytes written.
std::size_t VersAnsi(std::string_view utf8, std::size_t n, char* dest);
// Chr: the character of a Windows-1252 code (0..255) as UTF-8.
std::string Chr(int code);

// Number formatting with a picture, as the platform's Format: sections "positive;negative;zero";
// "0" a digit always shown, "#" a digit shown when significant, "." the decimal point (shown as
// the workstation's decimal separator), "," between digit placeholders the digit grouping (the
// workstation's separator) and "," right before the decimal point a division by 1000, "%" a
// percentage; other characters, "\x" and "text" between double quotes are copied. Rounds half
// away from zero. An empty picture gives the plain form of the number.
std::string FormateNombre(double x, std::string_view image);
// The platform's plain text of a number (Str/CStr without the leading blank): at most `chiffres`
// significant digits (15 for Double, 7 for Single), exponent form "1E+16" / "1E-05" outside the
// plain range, the workstation's decimal separator, no grouping.
std::string TexteNombre(double x, int chiffres = 15);

// UTF-8 code points, for code that walks texts character by character. Malformed bytes decode
// to U+FFFD one byte at a time, so no input can stall or overrun a loop.
// Lit: decodes the code point at s[i] and advances i past it; requires i < s.size().
char32_t Lit(std::string_view s, std::size_t& i);
void Ecrit(std::string& dest, char32_t c);  // appends c as UTF-8 (U+FFFD when not a character)
// Byte offset of the character at 0-based position n; s.size() when the text is shorter.
std::size_t Decalage(std::string_view s, std::size_t n);
// True when s is well-formed UTF-8 (no stray, truncated, overlong or surrogate byte sequence).
bool Utf8Valide(std::string_view s);
char32_t Majuscule(char32_t c);  // the case mapping of UCase/LCase, one code point
char32_t Minuscule(char32_t c);

}  // namespace convtol::texte

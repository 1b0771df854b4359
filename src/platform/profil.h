// Private profile files (".ini"): "ConvTol.Ini" (the converter's settings), the destination
// edition's "Vantor.INI" and the KSO company's "Ste.Ini".
//
// Format: lines "[Section]" and "Key=Value"; lines starting with ";" are comments. Sections and
// keys are matched without regard to case and to the blanks (spaces, tabs) around them; lines
// before the first section, lines without "=", and a "[" line without "]" belong to no key.
// A value is read trimmed of blanks; a value enclosed in a pair of the same quotes (" or ') is read
// without them. When a section or a key appears twice, the first occurrence that holds the key
// wins, for reading and writing alike.
//
// On disk the text is in the ANSI code page (Windows-1252); in memory it is UTF-8 (characters
// outside the code page are written as "?"). Writing changes only the key's line (or adds it, and
// its section when missing): every other line is kept byte for byte, comments, blank lines, order
// and line ends (CR LF or LF) included; an added line takes the file's line end (CR LF for a new
// file). A value with blanks at its ends, or enclosed in matching quotes, is written between
// double quotes so that it reads back exactly. The file is written safely: a temporary file
// beside it, then renamed over it, so that a crash never leaves half a file.
//
// File names: "\" and "/" both separate folders; when the file does not exist under the exact
// name, a file of the same name in another case is used ("convtol.ini" for "ConvTol.Ini").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::profil {

// A profile file's content in memory, parsed from the bytes of the file and giving them back.
// Any bytes are accepted (NULs, huge lines, no line end at the end, unbalanced brackets).
class Profil {
public:
    Profil() = default;
    static Profil Depuis(std::string_view octets);  // the file's bytes (ANSI)
    std::string Octets() const;                     // the bytes to write back

    // The key's value (UTF-8), nullopt when the section or the key is missing.
    std::optional<std::string> Lit(std::string_view section, std::string_view cle) const;
    // Sets the key, adding the section and the key as needed. Returns false, changing nothing,
    // when it cannot be written so as to read back: a section empty after trimming or holding
    // "]"; a key empty after trimming, holding "=", or starting with "[" or ";"; a CR, LF or NUL
    // in any of the three.
    bool Ecrit(std::string_view section, std::string_view cle, std::string_view valeur);

    // Section names in file order, duplicates once (as first written).
    std::vector<std::string> Sections() const;
    // Keys of a section in file order, duplicates once; empty when the section is missing.
    std::vector<std::string> Cles(std::string_view section) const;

private:
    struct Ligne {
        std::string contenu;  // bytes without the line end
        std::string fin;      // "\r\n", "\n" or "" (last line)
    };
    std::vector<Ligne> lignes_;
    // Index of the key's line, nullopt when the section or the key is missing.
    std::optional<std::size_t> Trouve(std::string_view section, std::string_view cle) const;
    std::string FinDeLigne() const;
};

// Default and usual length limit of LitCle.
inline constexpr std::size_t TailleLectureDefaut = 500;

// The key's value, at most `taille` characters; `defaut` when the file, the section or the key is
// missing (or the file cannot be read).
std::string LitCle(const std::string& fichier, std::string_view section, std::string_view cle,
                   std::string_view defaut = {}, std::size_t taille = TailleLectureDefaut);

// Writes the key, creating the file, the section or the key as needed (the folder must exist).
// Returns false when nothing was written: the key cannot be represented (Profil::Ecrit), an
// existing file cannot be read (it is then left untouched), or the file cannot be written.
bool EcritCle(const std::string& fichier, std::string_view section, std::string_view cle,
              std::string_view valeur);

// Keys of a section, and the sections, of a file (empty when it is missing or unreadable).
std::vector<std::string> ClesSection(const std::string& fichier, std::string_view section);
std::vector<std::string> SectionsFichier(const std::string& fichier);

}  // namespace convtol::profil

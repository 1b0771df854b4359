// LigneOrigine: one line of an origin quote or invoice, decoded from the packed image its field
// `Datalig` holds (288 bytes: Windows-1252 texts padded with spaces, little-endian numbers, no
// terminators). The layout is declared once, as data (kChampsImage), and walked by
// DecodeLigneOrigine; the line-type rules that decide a destination line's type, cost, cost price,
// overhead rate and continuation letter are a second table (RegleType).
//
// An image shorter than 288 bytes fills the record from its start, the fields beyond its end
// keeping the empty record's values (spaces, zeros); a longer one is read up to 288 bytes and the
// rest ignored. Texts come back in UTF-8 without their padding (trailing spaces). A number whose bytes are not a finite
// value (NaN, an infinity: a damaged image) reads as 0 and is noted in `nombreInvalide`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace convtol::convwin {

inline constexpr std::size_t TailleImageLigne = 288;

struct LigneOrigine {
    std::string idTranche;   // section identifier
    std::int16_t nivOuv = 0; // ouvrage nesting level
    std::string type;        // line type, one character
    std::string code;        // article or ouvrage code
    std::string libelle;
    std::string drapeaux;    // "R" continuation on a new line, "P" page break, "N" not printed
    double qte = 0, qteOrig = 0;
    double debF = 0, debMO = 0, debMat = 0;  // costs of the supplies, labour and machinery parts
    double fgF = 0, fgMO = 0, ben = 0;       // overhead rates (labour's serves machinery) and margin
    double prF = 0, prMO = 0;                // cost prices of supplies, of labour and machinery
    double pv = 0, pvOrig = 0, pvNet = 0;
    std::string tva;         // VAT code, one digit
    std::string compte;
    std::string unite;
    std::int16_t metre = 0;  // métré number, 0 for none
    std::int32_t ssTrait = 0;  // subcontractor supplier code
    double temps = 0;
    bool nombreInvalide = false;

    // Character n (1-based) of the flags, or a space.
    char Drapeau(std::size_t n) const { return n >= 1 && n <= drapeaux.size() ? drapeaux[n - 1] : ' '; }
};

// One field of the image.
enum class NatureImage : std::uint8_t { Texte, Entier16, Entier32, Reel };
struct ChampImage {
    std::size_t debut;
    std::size_t taille;
    NatureImage nature;
    std::string LigneOrigine::*texte = nullptr;
    std::int16_t LigneOrigine::*entier16 = nullptr;
    std::int32_t LigneOrigine::*entier32 = nullptr;
    double LigneOrigine::*reel = nullptr;
};

// The fields the conversion reads, in image order (the unused ones are left out).
std::span<const ChampImage> ChampsImage();

// Decodes raw image bytes (Windows-1252).
LigneOrigine DecodeLigneOrigine(std::string_view octets);
// Decodes the Memo text of `Datalig` (UTF-8, one character per byte of the image).
LigneOrigine DecodeDatalig(std::string_view memo);
// The line type byte of a `Datalig` Memo text (a space when the text is too short), the rest left
// undecoded: a look-ahead for continuation lines decodes only the lines it keeps.
inline constexpr std::size_t DebutType = 4;
char TypeDatalig(std::string_view memo);

// What the origin line type decides for the destination line.
enum class SourceCout : std::uint8_t { Aucun, Fournitures, MainOeuvre, Materiel, Somme };
struct RegleType {
    char origine;
    char destination;
    SourceCout cout;          // where Deb, Pr and Fg come from
    char continuation;        // letter of the continuation lines, 0 for none
};
// The rule of an origin type; an unknown type keeps its letter, with no cost and no continuation.
RegleType RegleDeType(std::string_view type);

// The destination cost (Deb), cost price (Pr) and overhead rate (Fg) of a line by its rule.
struct Cout {
    double deb = 0, pr = 0, fg = 0;
};
Cout CoutLigne(const LigneOrigine& l, const RegleType& r);

// The rate of a line that sums its three parts: the labour rate when the supplies rate is 0, the
// supplies rate when the labour rate is 0, the rate the summed cost price implies when both are set
// and differ, the common rate when they are equal.
double TauxComposite(double fgF, double fgMO, double deb, double pr);

}  // namespace convtol::convwin

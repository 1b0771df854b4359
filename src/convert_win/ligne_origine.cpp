// Decoding the packed origin line; see ligne_origine.h.
#include "convert_win/ligne_origine.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/texte.h"

namespace convtol::convwin {
namespace {

using L = LigneOrigine;

// Each of these builders sets only the member pointer that matches its nature. DecodeLigneOrigine
// picks the pointer by nature and does not test it for null, so the two must agree.
constexpr ChampImage Texte(std::size_t debut, std::size_t taille, std::string L::*m) {
    return {debut, taille, NatureImage::Texte, m, nullptr, nullptr, nullptr};
}
constexpr ChampImage Entier16(std::size_t debut, std::int16_t L::*m) {
    return {debut, 2, NatureImage::Entier16, nullptr, m, nullptr, nullptr};
}
constexpr ChampImage Entier32(std::size_t debut, std::int32_t L::*m) {
    return {debut, 4, NatureImage::Entier32, nullptr, nullptr, m, nullptr};
}
constexpr ChampImage Reel(std::size_t debut, double L::*m) {
    return {debut, 8, NatureImage::Reel, nullptr, nullptr, nullptr, m};
}

// Offsets are bytes from the start of the image and need not be contiguous: 228 to 235, 250 to 251
// and 264 onward are not read. An entry must end within TailleImageLigne, since decoding does not
// check its bounds.
constexpr ChampImage kChampsImage[] = {
    Texte(0, 2, &L::idTranche),
    Entier16(2, &L::nivOuv),
    Texte(DebutType, 1, &L::type),
    Texte(5, 14, &L::code),
    Texte(19, 100, &L::libelle),
    Texte(119, 5, &L::drapeaux),
    Reel(124, &L::qte),
    Reel(132, &L::qteOrig),
    Reel(140, &L::debF),
    Reel(148, &L::debMO),
    Reel(156, &L::debMat),
    Reel(164, &L::fgF),
    Reel(172, &L::fgMO),
    Reel(180, &L::ben),
    Reel(188, &L::prF),
    Reel(196, &L::prMO),
    Reel(204, &L::pv),
    Reel(212, &L::pvOrig),
    Reel(220, &L::pvNet),
    Texte(236, 1, &L::tva),
    Texte(237, 9, &L::compte),
    Texte(246, 2, &L::unite),
    Entier16(248, &L::metre),
    Entier32(252, &L::ssTrait),
    Reel(256, &L::temps),
};

// The empty record: spaces over the text fields (those of the unused ones included), zeros elsewhere.
std::array<char, TailleImageLigne> ImageVide() {
    std::array<char, TailleImageLigne> im{};
    for (const auto& c : kChampsImage)
        if (c.nature == NatureImage::Texte) std::memset(im.data() + c.debut, ' ', c.taille);
    return im;
}

// The cast matters where char is signed: 0xE9 would be negative there and pass for ASCII.
bool Ascii(std::string_view t) {
    for (char o : t)
        if (static_cast<unsigned char>(o) >= 0x80) return false;
    return true;
}

// Building the value byte by byte, lowest first, makes it independent of the host's byte order and
// of alignment: bytes 34 12 (hex) give 0x1234.
std::uint64_t LitEntier(const char* p, std::size_t taille) {
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < taille; ++i) u |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return u;
}

// Matching is case-sensitive: 'O' and 'o' both sum their costs but continue with 'D' and 's',
// while 'a' and 't' are written as capitals.
constexpr RegleType kTypes[] = {
    {' ', ' ', SourceCout::Fournitures, 'd'},
    {'F', 'F', SourceCout::Fournitures, 'd'},
    {'M', 'M', SourceCout::MainOeuvre, 'd'},
    {'a', 'A', SourceCout::Materiel, 'd'},
    {'T', 'T', SourceCout::Somme, 0},
    {'t', 'T', SourceCout::Somme, 0},
    {'O', 'O', SourceCout::Somme, 'D'},
    {'o', 'o', SourceCout::Somme, 's'},
    {'D', ' ', SourceCout::Aucun, 0},
};

}  // namespace

std::span<const ChampImage> ChampsImage() { return kChampsImage; }

LigneOrigine DecodeLigneOrigine(std::string_view octets) {
    static const auto vide = ImageVide();
    // Overlaying the octets on a copy of the blank record lets the loop read each field at its
    // full width, even from a short image.
    auto im = vide;
    std::memcpy(im.data(), octets.data(), std::min(octets.size(), im.size()));
    LigneOrigine l;
    for (const auto& c : kChampsImage) {
        const char* p = im.data() + c.debut;
        switch (c.nature) {
        case NatureImage::Texte: {
            // The padding goes first; a plain ASCII text (most of them) needs no conversion.
            std::string_view t(p, c.taille);
            // On an all-space field find_last_not_of returns npos, and npos + 1 wraps to 0, which
            // leaves an empty text.
            t = t.substr(0, t.find_last_not_of(' ') + 1);
            if (Ascii(t))
                (l.*c.texte).assign(t);
            else
                l.*c.texte = texte::DepuisAnsi(t);
            break;
        }
        case NatureImage::Entier16:
            // Narrowing restores the sign: 0xFFFF becomes -1.
            l.*c.entier16 = static_cast<std::int16_t>(LitEntier(p, 2));
            break;
        case NatureImage::Entier32:
            l.*c.entier32 = static_cast<std::int32_t>(LitEntier(p, 4));
            break;
        case NatureImage::Reel: {
            const double d = std::bit_cast<double>(LitEntier(p, 8));
            if (std::isfinite(d)) {
                l.*c.reel = d;
            } else {
                l.*c.reel = 0;
                l.nombreInvalide = true;
            }
            break;
        }
        }
    }
    return l;
}

// Five bytes are just enough to reach index DebutType; a conversion yielding fewer leaves that
// byte unset, hence the size test before reading it.
char TypeDatalig(std::string_view memo) {
    char debut[DebutType + 1];
    return texte::VersAnsi(memo, sizeof debut, debut) == sizeof debut ? debut[DebutType] : ' ';
}

LigneOrigine DecodeDatalig(std::string_view memo) {
    // Only the first 288 characters matter: a longer text is not converted whole.
    char octets[TailleImageLigne];
    // The returned length bounds the view, so bytes of the buffer that were not filled never reach
    // the decoder.
    return DecodeLigneOrigine(std::string_view(octets, texte::VersAnsi(memo, TailleImageLigne, octets)));
}

// An empty type counts as a space and so takes the supplies rule, not the fallback.
RegleType RegleDeType(std::string_view type) {
    const char t = type.empty() ? ' ' : type[0];
    for (const auto& r : kTypes)
        if (r.origine == t) return r;
    return {t, t, SourceCout::Aucun, 0};
}

// The equality test comes first, so two zero rates give 0. With rates 10 and 20, a cost of 200 and
// a cost price of 230, the result is 30 / 200 * 100 = 15. A zero cost gives 0 rather than a
// division by zero.
double TauxComposite(double fgF, double fgMO, double deb, double pr) {
    if (fgF == fgMO) return fgF;
    if (fgF == 0) return fgMO;
    if (fgMO == 0) return fgF;
    return deb != 0 ? (pr - deb) / deb * 100 : 0;
}

Cout CoutLigne(const LigneOrigine& l, const RegleType& r) {
    switch (r.cout) {
    case SourceCout::Fournitures:
        return {l.debF, l.prF, l.fgF};
    case SourceCout::MainOeuvre:
        return {l.debMO, l.prMO, l.fgMO};
    case SourceCout::Materiel:
        // Machinery has its own cost but shares labour's cost price and rate.
        return {l.debMat, l.prMO, l.fgMO};
    case SourceCout::Somme: {
        const double deb = l.debF + l.debMO + l.debMat;
        const double pr = l.prF + l.prMO;
        return {deb, pr, TauxComposite(l.fgF, l.fgMO, deb, pr)};
    }
    case SourceCout::Aucun:
        break;
    }
    return {};
}

}  // namespace convtol::convwin

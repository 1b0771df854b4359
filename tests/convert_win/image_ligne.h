// Test helper: packs an origin line image byte by byte as the origin edition lays it out (288
// bytes, Windows-1252 texts padded with spaces, little-endian numbers), written independently of
// the converter's decoder so that a test catches a wrong offset on either side.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/texte.h"

namespace convtol::test {

class Image {
public:
    Image() : o_(288, '\0') {
        for (auto [debut, taille] : {std::pair{0, 2}, {4, 120}, {236, 12}}) std::memset(o_.data() + debut, ' ', taille);
    }
    Image& Texte(std::size_t debut, std::size_t taille, std::string_view utf8) {
        const std::string a = texte::VersAnsi(utf8);
        std::memcpy(o_.data() + debut, a.data(), std::min(taille, a.size()));
        return *this;
    }
    Image& Entier(std::size_t debut, std::size_t taille, std::int64_t v) {
        for (std::size_t i = 0; i < taille; ++i) o_[debut + i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    Image& Reel(std::size_t debut, double v) {
        return Entier(debut, 8, static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(v)));
    }
    // The usual fields by name.
    Image& Type(char t) { o_[4] = t; return *this; }
    Image& Libelle(std::string_view l) { return Texte(19, 100, l); }
    Image& Code(std::string_view c) { return Texte(5, 14, c); }
    Image& Drapeaux(std::string_view d) { return Texte(119, 5, d); }
    Image& NivOuv(int n) { return Entier(2, 2, n); }
    Image& Qte(double q) { return Reel(124, q); }
    Image& Pv(double pv) { return Reel(204, pv); }
    Image& PvNet(double pv) { return Reel(220, pv); }
    Image& Tva(char c) { o_[236] = c; return *this; }

    const std::string& Octets() const { return o_; }
    // The Memo text that holds the image.
    std::string Memo(std::size_t longueur = 288) const { return texte::DepuisAnsi(std::string_view(o_).substr(0, longueur)); }

private:
    std::string o_;
};

}  // namespace convtol::test

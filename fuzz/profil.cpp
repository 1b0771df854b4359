// Profile-file reader and writer on arbitrary bytes. Checks, for every input:
//   - the bytes come back unchanged when nothing is written;
//   - every key listed can be read;
//   - a key written reads back exactly, every other key keeps its value, and every other line
//     stays, in order, as it was;
//   - a key refused leaves the bytes unchanged.
// Layout of an input: three short fields (section, key, value), each a length byte then bytes,
// taken as ANSI like the file; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profil.h"
#include "platform/texte.h"

namespace {

using convtol::profil::Profil;

void Verifie(bool condition) {
    if (!condition) std::abort();
}

std::string_view Prend(std::string_view& octets) {
    if (octets.empty()) return {};
    std::size_t n = static_cast<unsigned char>(octets.front()) % 24;
    octets.remove_prefix(1);
    n = std::min(n, octets.size());
    std::string_view r = octets.substr(0, n);
    octets.remove_prefix(n);
    return r;
}

std::vector<std::string_view> Lignes(std::string_view s) {
    std::vector<std::string_view> v;
    std::size_t debut = 0;
    while (debut < s.size()) {
        std::size_t nl = s.find('\n', debut);
        if (nl == std::string_view::npos) nl = s.size();
        std::string_view l = s.substr(debut, nl - debut);
        while (!l.empty() && l.back() == '\r') l.remove_suffix(1);  // a line end given to the last line
        v.push_back(l);
        debut = nl + 1;
    }
    return v;
}

// A key written either rewrites one line in place or inserts lines (the key, or a blank line, a
// section and the key) and leaves every other line as it was, in order.
bool LignesGardees(std::string_view avant, std::string_view apres) {
    const auto a = Lignes(avant), b = Lignes(apres);
    if (b.size() == a.size()) {
        std::size_t differentes = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differentes += a[i] != b[i];
        return differentes <= 1;
    }
    if (b.size() < a.size() || b.size() > a.size() + 3) return false;
    std::size_t j = 0;
    for (const auto& l : a) {
        while (j < b.size() && b[j] != l) ++j;
        if (j == b.size()) return false;
        ++j;
    }
    return true;
}

// The blanks the profile files trim around names.
std::string Rogne(std::string_view s) {
    auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
    while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
    return std::string(s);
}

using Valeurs = std::vector<std::pair<std::pair<std::string, std::string>, std::optional<std::string>>>;

Valeurs Toutes(const Profil& p) {
    Valeurs v;
    for (const auto& s : p.Sections())
        for (const auto& k : p.Cles(s)) v.push_back({{s, k}, p.Lit(s, k)});
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view entree(reinterpret_cast<const char*>(data), size);
    const std::string section = convtol::texte::DepuisAnsi(Prend(entree));
    const std::string cle = convtol::texte::DepuisAnsi(Prend(entree));
    const std::string valeur = convtol::texte::DepuisAnsi(Prend(entree));
    const std::string fichier(entree);

    Profil p = Profil::Depuis(fichier);
    Verifie(p.Octets() == fichier);
    const Valeurs avant = Toutes(p);
    for (const auto& [sk, v] : avant) Verifie(v.has_value());
    (void)p.Lit(section, cle);

    if (!p.Ecrit(section, cle, valeur)) {
        Verifie(p.Octets() == fichier);
        return 0;
    }
    const std::string ecrit = p.Octets();
    Profil relu = Profil::Depuis(ecrit);
    Verifie(relu.Lit(section, cle) == valeur);
    Verifie(LignesGardees(fichier, ecrit));
    for (const auto& [sk, v] : avant) {
        const bool memeCle = convtol::texte::EgalSansCasse(sk.first, Rogne(section)) &&
                             convtol::texte::EgalSansCasse(sk.second, Rogne(cle));
        if (!memeCle) Verifie(relu.Lit(sk.first, sk.second) == v);
    }
    // Writing the same again changes nothing.
    Verifie(relu.Ecrit(section, cle, valeur));
    Verifie(relu.Octets() == ecrit);
    return 0;
}

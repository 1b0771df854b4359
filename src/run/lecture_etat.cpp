// The converter's status file; see lecture_etat.h.
#include "run/lecture_etat.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/fichiers.h"

namespace convtol::run {
namespace {

void SauteBlancs(std::string_view t, std::size_t& i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
}

// A signed 32-bit whole number, blanks around it; i moves past it.
bool Entier(std::string_view t, std::size_t& i, long& n) {
    SauteBlancs(t, i);
    int v = 0;
    auto [fin, ec] = std::from_chars(t.data() + i, t.data() + t.size(), v);
    if (ec != std::errc()) return false;
    i = static_cast<std::size_t>(fin - t.data());
    n = v;
    SauteBlancs(t, i);
    return true;
}

bool Virgule(std::string_view t, std::size_t& i) {
    if (i >= t.size() || t[i] != ',') return false;
    ++i;
    return true;
}

bool Texte(std::string_view t, std::size_t& i, std::string& s) {
    SauteBlancs(t, i);
    if (i < t.size() && t[i] == '"') {
        const auto fin = t.find('"', i + 1);
        if (fin == std::string_view::npos) return false;  // the closing quote is not written yet
        s.assign(t.substr(i + 1, fin - i - 1));
        i = fin + 1;
        SauteBlancs(t, i);
        return true;
    }
    const auto fin = t.find(',', i);
    if (fin == std::string_view::npos) return false;
    s.assign(t.substr(i, fin - i));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    i = fin;
    return true;
}

}  // namespace

std::optional<EtatConvertisseur> AnalyseEtat(std::string_view t) {
    EtatConvertisseur e;
    std::size_t i = 0;
    if (!Entier(t, i, e.etat) || !Virgule(t, i) || !Texte(t, i, e.message) || !Virgule(t, i) ||
        !Entier(t, i, e.total) || !Virgule(t, i) || !Entier(t, i, e.position))
        return std::nullopt;
    // After the fourth value: the end of the line, or further values this system does not read.
    if (i < t.size() && t[i] != '\r' && t[i] != '\n' && t[i] != ',') return std::nullopt;
    return e;
}

std::optional<EtatConvertisseur> LitEtatConvertisseur(const std::string& chemin) {
    std::ifstream in(fichiers::Natif(chemin), std::ios::binary);
    if (!in) return std::nullopt;
    const std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return AnalyseEtat(texte);
}

}  // namespace convtol::run

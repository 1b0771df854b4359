// The DOS stage's account of what it carried; see bilan_dos.h.
#include "run/bilan_dos.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/fichiers.h"
#include "platform/texte.h"
#include "run/catalogue.h"
#include "run/elements.h"
#include "run/rejets.h"

namespace convtol::run {
namespace {

// Splits on tabs and keeps empty fields, so positions stay fixed: "T\t\t4" gives "T", "" and "4".
// An empty line gives one empty field.
std::vector<std::string> Champs(std::string_view ligne) {
    std::vector<std::string> c;
    std::size_t debut = 0;
    for (std::size_t i = 0; i <= ligne.size(); ++i)
        if (i == ligne.size() || ligne[i] == '\t') {
            c.emplace_back(ligne.substr(debut, i - debut));
            debut = i + 1;
        }
    return c;
}

// The whole text must be a number from 0 up: "", "12x", "-3" and an overflowing value are refused.
// `n` may have been changed even then (12 for "12x").
bool Nombre(const std::string& t, long& n) {
    const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && n >= 0;
}

// The catalogue row whose Windows table is `table`, 0 when none.
int LigneDeTable(const std::string& table) {
    // The first matching row wins; rows without a Windows table are skipped, so an empty name
    // gives 0.
    for (int l = 1; l <= NbElements; ++l) {
        const char* t = Description(l).tableWin;
        if (t && *t && texte::EgalSansCasse(t, table)) return l;
    }
    return 0;
}

}  // namespace

BilanDos AnalyseBilanDos(std::string_view texte) {
    BilanDos b;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        std::string_view ligne = texte.substr(debut, fin - debut);
        // The file is read in binary: a carriage return left in the last field would make Nombre
        // refuse it.
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        debut = fin + 1;
        const auto c = Champs(ligne);
        TableDos t;
        // A "T" line with one bad count is passed over whole, and its half-filled `t` is dropped.
        if (c.size() == 5 && c[0] == "T" && Nombre(c[2], t.stockes) && Nombre(c[3], t.refuses) &&
            Nombre(c[4], t.supprimes)) {
            t.table = c[1];
            b.tables.push_back(std::move(t));
        } else if (c.size() == 5 && c[0] == "R") {
            b.refus.push_back({c[1], c[2], c[3], c[4]});
        }
    }
    return b;
}

// An unreadable file gives nothing, an empty one a BilanDos without entries.
std::optional<BilanDos> LitBilanDos(const std::string& chemin) {
    std::ifstream in(fichiers::Natif(chemin), std::ios::binary);
    if (!in) return std::nullopt;
    const std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return AnalyseBilanDos(texte);
}

void PorteBilanDos(const BilanDos& bilan, bool comptes) {
    if (comptes)
        for (const auto& t : bilan.tables) {
            const int l = LigneDeTable(t.table);
            // Counts of a table no row shows are dropped, whereas its refusals below go to row 0.
            if (l == 0) continue;
            auto& e = Element(l);
            // Added to what the row holds, so carrying the same account twice would double it.
            // With 90 stored, 3 refused and 7 deleted: NbTot grows by 100, NbConv by 90, and
            // Ecartes is called 7 times.
            e.NbTot += t.stockes + t.refuses + t.supprimes;
            e.NbConv += t.stockes;
            for (long i = 0; i < t.supprimes; ++i) Ecartes::Compte(l, "enregistrement supprimé dans Tolbrane Dos");
        }
    for (const auto& r : bilan.refus)
        Rejets::Nomme(LigneDeTable(r.table), Rejet{r.table, "Fichier " + r.fichier + ", enregistrement " + r.numero,
                                                    r.raison});
}

}  // namespace convtol::run

// The rejects of a family matched to the records read; see rapprochement_rejets.h.
#include "run/rapprochement_rejets.h"

#include "data/acces.h"
#include "platform/texte.h"
#include "run/rejets.h"

namespace convtol::run::rappro {
namespace {

// Recognises, among the records the reconciliation reads, those that the reject list names. The
// constructor reads each kept reject's key with LitCle and groups the rejects by table and field
// names; Prend ties the groups to a recordset by field position, and Rejete looks up the current
// record's values in them. Prend must come before Rejete, and its result points into the groups,
// so the RejetsFamille must outlive it.
constexpr char Separateur = '\x1f';

}  // namespace

std::vector<std::pair<std::string, std::string>> LitCle(const std::string& cle) {
    std::vector<std::pair<std::string, std::string>> champs;
    std::size_t i = 0;
    while (i < cle.size()) {
        const std::size_t egal = cle.find('=', i);
        if (egal == std::string::npos) break;
        std::string nom = texte::Trim(cle.substr(i, egal - i));
        std::size_t debut = egal + 1, fin;
        std::string valeur;
        if (debut < cle.size() && cle[debut] == '"') {
            // A quoted value ends at the quote before the next ", " (or at the last quote).
            fin = cle.find("\", ", debut + 1);
            const std::size_t ferme = fin == std::string::npos ? cle.rfind('"') : fin;
            // A lone opening quote makes rfind return debut itself; the test then gives an empty
            // value rather than a length that wraps round.
            valeur = ferme > debut ? cle.substr(debut + 1, ferme - debut - 1) : std::string();
            // Skips the quote, the comma and the space: in `Code="12", Nom="A"` the value closes
            // at 8 and the next name starts at 11.
            i = fin == std::string::npos ? cle.size() : fin + 3;
        } else {
            fin = cle.find(", ", debut);
            valeur = cle.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
            i = fin == std::string::npos ? cle.size() : fin + 2;
        }
        champs.emplace_back(std::move(nom), std::move(valeur));
    }
    return champs;
}

RejetsFamille::RejetsFamille(std::initializer_list<int> lignes) {
    for (int ligne : lignes) {
        // With 130 rejects named and 100 kept, 30 are added here.
        nonDetailles_ += Rejets::Nombre(ligne) - static_cast<long>(Rejets::Premiers(ligne).size());
        for (const Rejet& r : Rejets::Premiers(ligne)) {
            const auto champs = LitCle(r.cle);
            if (champs.empty()) continue;
            const std::string table = texte::LCase(r.table);
            std::vector<std::string> noms;
            std::string valeurs;
            for (const auto& [nom, valeur] : champs) {
                noms.push_back(texte::LCase(nom));
                valeurs += valeur;
                // Ends each value, so that "AB", "C" and "A", "BC" give different strings; Rejete
                // must build its text the same way.
                valeurs += Separateur;
            }
            Groupe* g = nullptr;
            for (auto& x : groupes_)
                if (x.table == table && x.champs == noms) g = &x;
            if (!g) g = &groupes_.emplace_back(Groupe{table, std::move(noms), {}, false});
            g->valeurs.insert(std::move(valeurs));
        }
    }
}

RejetsFamille::Appariement RejetsFamille::Prend(const jet::Recordset& rs) {
    Appariement a;
    const std::string table = texte::LCase(rs.Name());
    for (auto& g : groupes_) {
        if (g.pris || g.table != table) continue;
        std::vector<int> positions;
        for (const auto& c : g.champs) {
            const int p = rs.ChercheChamp(c);
            if (p < 0) break;
            positions.push_back(p);
        }
        // A group that lacks a field here stays free for a recordset read later.
        if (positions.size() != g.champs.size()) continue;
        g.pris = true;
        a.groupes.emplace_back(&g.valeurs, std::move(positions));
    }
    return a;
}

bool RejetsFamille::Rejete(const jet::Recordset& rs, const Appariement& a) {
    for (const auto& [valeurs, positions] : a.groupes) {
        std::string v;
        for (int p : positions) {
            v += data::LitChamp(rs, p).Texte();
            v += Separateur;
        }
        if (valeurs->contains(v)) return true;
    }
    return false;
}

bool RejetsFamille::ResteAApparier() const {
    for (const auto& g : groupes_)
        if (!g.pris) return true;
    return false;
}

}  // namespace convtol::run::rappro

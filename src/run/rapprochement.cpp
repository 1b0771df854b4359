// The money check of a run; see rapprochement.h.
#include "run/rapprochement.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "data/bases.h"
#include "ui/message.h"
#include "ui/operateur.h"
#include "run/etat.h"
#include "run/rapprochement_lecture.h"
#include "run/rapprochement_rejets.h"

namespace convtol::run {
namespace {

using rappro::Edition;
using rappro::Famille;

// With documents set, each record is also tracked by its document number, so that a total
// recalculated by the conversion can be told apart from money that went missing.
struct DefinitionFamille {
    Famille famille;
    std::string_view nom, libelle;
    int ligne;  // the catalogue row whose rejects belong to the family
    bool documents;
};

// Règlements must stay ahead of Pointages: the payments' walk fills the number maps that the
// matchings' walk then reads. The results are also listed in this order.
constexpr DefinitionFamille kFamilles[] = {
    {Famille::Echeances, "echeances", "Echéances", 22, false},
    {Famille::Reglements, "reglements", "Règlements", 23, false},
    {Famille::Pointages, "pointages", "Pointage des échéances", 24, false},
    {Famille::Devis, "devis", "Devis", 17, true},
    {Famille::Factures, "factures", "Factures", 18, true},
};

// A recalculated total counts as moved beyond this many cents.
constexpr Centimes UnCentime = 1;

Rapprochement& Dernier() {
    static Rapprochement r;
    return r;
}

CrochetAvantRapprochement& Crochet() {
    static CrochetAvantRapprochement c = nullptr;
    return c;
}

// The three databases of the road: the origin, the result, and the Vantorel work database
// between them on a Windows→KSO road.
struct Route {
    Edition origine, resultat;
    std::shared_ptr<jet::Database> baseOrigine, baseResultat, baseEntre;
};

// Gives nothing when neither stage 2 nor stage 3 runs, as for DOS to Windows. Windows to KSO
// compares BaseSource with BaseKso and keeps BaseDest as the database between; Vantorel to KSO
// starts from BaseDest and has none between. A DOS origin going further is read as Windows, from
// BaseSource.
std::optional<Route> RouteDuRun() {
    const auto& etat = Etat();
    if (!AEtape(2) && !AEtape(3)) return std::nullopt;
    Route r;
    if (etat.EtapeDepart == etape::Vantorel) {
        r.origine = Edition::Vantorel;
        r.baseOrigine = data::BaseDest;
    } else {
        r.origine = Edition::Windows;
        r.baseOrigine = data::BaseSource;
    }
    if (etat.EtapeArrivee == etape::Kso) {
        r.resultat = Edition::Kso;
        r.baseResultat = data::BaseKso;
        if (r.origine == Edition::Windows) r.baseEntre = data::BaseDest;
    } else {
        r.resultat = Edition::Vantorel;
        r.baseResultat = data::BaseDest;
    }
    return r;
}

// One partner's sums within one family, in cents. For documents, avant is the result with each
// document counted at its origin total; it stays 0 for the other families, which compare resultat.
struct Cumul {
    std::string typeTiers, code;
    Centimes origine = 0, resultat = 0, avant = 0, rejete = 0;
};

// The difference of a partner is its rejected records' money, to the cent: anything less or more
// means something besides the named records went astray, which the operator must hear of.
bool Explique(Centimes difference, Centimes rejete) { return difference != 0 && difference == rejete; }

// The payments' map of each database, filled by the payments' walk and read by the matchings'.
struct Numeros {
    // One instance serves all the families of a run, since the maps filled for one family are
    // needed by a later one. entreLu tells that the payments of the database between have been
    // walked already.
    rappro::NumerosReglements origine, resultat, entre;
    bool entreLu = false;
};

class Calcul {
public:
    // The route and the maps are held by reference, so both must outlive this object.
    Calcul(const Route& route, int version, Numeros& numeros) : route_(route), version_(version), numeros_(numeros) {}

    // One family; false when neither side has its table.
    bool UneFamille(const DefinitionFamille& def, FamilleRapprochee& sortie,
                    std::vector<DocumentRecalcule>& recalcules) {
        rappro::RejetsFamille rejets({def.ligne});
        std::unordered_map<std::string, Cumul> tiers;
        std::unordered_map<std::string, Centimes> documentsOrigine;
        auto cumul = [&tiers](const rappro::Releve& r) -> Cumul& {
            // The type is part of the key, so a client and a supplier sharing a code keep separate
            // sums.
            auto [i, nouveau] = tiers.try_emplace(r.typeTiers + '\t' + r.code);
            if (nouveau) {
                i->second.typeTiers = r.typeTiers;
                i->second.code = r.code;
            }
            return i->second;
        };
        // Rejected records are matched on the first table read that names them.
        auto rejetes = [&rejets](std::optional<rappro::RejetsFamille::Appariement>& a, const jet::Recordset& rs) {
            // The matching needs an open recordset, so it is made at the first record of a walk
            // and reused for the rest of that walk.
            if (!a) a = rejets.Prend(rs);
            return !a->Vide() && rappro::RejetsFamille::Rejete(rs, *a);
        };

        std::optional<rappro::RejetsFamille::Appariement> aOrigine;
        // The origin must be walked before the result, whose documents are looked up among those
        // collected here.
        const bool origine = rappro::Parcourt(
            route_.baseOrigine, def.famille, route_.origine, version_, Map(def.famille, numeros_.origine),
            [&](const jet::Recordset& rs, const rappro::Releve& r) {
                Cumul& c = cumul(r);
                c.origine += r.montant;
                if (rejetes(aOrigine, rs)) c.rejete += r.montant;
                if (def.documents) documentsOrigine.try_emplace(r.document, r.montant);
            });
        const bool resultat = rappro::Parcourt(
            route_.baseResultat, def.famille, route_.resultat, version_, Map(def.famille, numeros_.resultat),
            [&](const jet::Recordset&, const rappro::Releve& r) {
                Cumul& c = cumul(r);
                c.resultat += r.montant;
                if (!def.documents) return;
                const auto i = documentsOrigine.find(r.document);
                // A document the origin lacks counts with its own amount, so it shows up as a
                // difference for its partner.
                if (i == documentsOrigine.end()) {
                    c.avant += r.montant;
                    return;
                }
                // Taking the origin total keeps a recalculated document out of the differences.
                // With 12000 at the origin and 12002 in the result, avant gets 12000 and the
                // document is listed as recalculated; at 12001 it is not listed, one cent being
                // tolerated.
                c.avant += i->second;
                if (std::llabs(r.montant - i->second) > UnCentime)
                    recalcules.push_back({std::string(def.nom), r.document, r.code, i->second, r.montant});
            });
        // An empty table on one side is not enough to skip the family: its records on the other
        // side must still appear as differences.
        if (!origine && !resultat) return false;
        // Rejects of the copy stage name records of the Vantorel work database.
        if (route_.baseEntre && rejets.ResteAApparier()) Entre(def, documentsOrigine, cumul, rejetes);

        sortie.nom = def.nom;
        sortie.libelle = def.libelle;
        sortie.documents = def.documents;
        sortie.rejetsNonDetailles = rejets.NonDetailles();
        for (auto& [cle, c] : tiers) {
            sortie.totalOrigine += c.origine;
            sortie.totalResultat += c.resultat;
            sortie.totalAvantRecalcul += def.documents ? c.avant : c.resultat;
            ++sortie.tiers;
            // The same choice as for totalAvantRecalcul above: recalculated totals are reported
            // apart and must not make a partner differ.
            const Centimes compare = def.documents ? c.avant : c.resultat;
            if (compare == c.origine) {
                ++sortie.concordants;
                continue;
            }
            // The difference keeps its sign. With 50000 at the origin, 45000 compared and 5000
            // rejected, it is 5000 and explained; a partner found in the result alone gives a
            // negative one, which a positive rejected sum cannot explain.
            sortie.ecarts.push_back({c.typeTiers, c.code, c.origine, c.resultat, compare, c.rejete,
                                     Explique(c.origine - compare, c.rejete)});
        }
        // The hash map yields partners in no set order; sorting by type and code makes the list
        // the same from run to run.
        std::sort(sortie.ecarts.begin(), sortie.ecarts.end(), [](const EcartTiers& a, const EcartTiers& b) {
            return std::tie(a.typeTiers, a.code) < std::tie(b.typeTiers, b.code);
        });
        return true;
    }

private:
    const Route& route_;
    int version_;
    Numeros& numeros_;

    // Payments fill their database's map, matchings read it.
    static rappro::NumerosReglements* Map(Famille f, rappro::NumerosReglements& m) {
        // The other families have no use for payment numbers and pass a null map.
        return f == Famille::Reglements || f == Famille::Pointages ? &m : nullptr;
    }

    // Walks the database between only to add to the rejected sums; its amounts never enter the
    // origin or result totals. The helpers come as template parameters because lambdas have
    // unnamed types.
    template <typename FCumul, typename FRejetes>
    void Entre(const DefinitionFamille& def, const std::unordered_map<std::string, Centimes>& documentsOrigine,
               FCumul& cumul, FRejetes& rejetes) {
        // The matchings find their payment's partner in the same database.
        if (def.famille == Famille::Pointages && !numeros_.entreLu)
            rappro::Parcourt(route_.baseEntre, Famille::Reglements, Edition::Vantorel, version_, &numeros_.entre,
                             [](const jet::Recordset&, const rappro::Releve&) {});
        // A fresh matching, separate from the origin's, because it is made on this database's own
        // recordset.
        std::optional<rappro::RejetsFamille::Appariement> a;
        rappro::Parcourt(route_.baseEntre, def.famille, Edition::Vantorel, version_, Map(def.famille, numeros_.entre),
                         [&](const jet::Recordset& rs, const rappro::Releve& r) {
                             if (!rejetes(a, rs)) return;
                             // A document counts with its origin total, as the comparison does.
                             const auto i = documentsOrigine.find(r.document);
                             // Suppose an invoice of 10000 at the origin became 10050 here and was
                             // then rejected. The partner lacks 10000 in the comparison, so 10000
                             // must be added for the two to agree to the cent; 10050 would leave
                             // the gap unexplained.
                             cumul(r).rejete += def.documents && i != documentsOrigine.end() ? i->second : r.montant;
                         });
        // The payments' walk above has just filled the map, which spares the matchings a second
        // one. When no payment reject was left to match, this method was not called for them, and
        // the matchings do that walk themselves.
        if (def.famille == Famille::Reglements) numeros_.entreLu = true;
    }
};

std::string NomTiers(const EcartTiers& e) {
    // Matchings whose payment the result lacks.
    if (e.typeTiers.empty() && e.code.empty()) return "tiers inconnu (règlement absent)";
    // A type other than C or F gets the neutral word, so the code is still shown.
    const char* genre = e.typeTiers == "C" ? "client " : e.typeTiers == "F" ? "fournisseur " : "tiers ";
    return genre + e.code;
}

}  // namespace

// Counts per family, so a partner with unexplained differences in two families counts twice.
long Rapprochement::NonExpliques() const {
    long n = 0;
    for (const auto& f : familles)
        for (const auto& e : f.ecarts)
            if (!e.expliqueParRejets) ++n;
    return n;
}

const Rapprochement& DernierRapprochement() { return Dernier(); }

void OublieRapprochement() { Dernier() = {}; }

// The result is stored only at the end, so an exception leaves the previous one in place;
// RapprocheElements clears it before and after such a failure.
void Rapproche() {
    const auto debut = std::chrono::steady_clock::now();
    Rapprochement r;
    const auto route = RouteDuRun();
    if (!route) {
        // Without a route a blank result is stored, which drops the previous run's figures.
        Dernier() = std::move(r);
        return;
    }
    Numeros numeros;
    Calcul calcul(*route, Etat().VersionVantorel, numeros);
    for (const auto& def : kFamilles) {
        FamilleRapprochee f;
        if (calcul.UneFamille(def, f, r.recalcules)) r.familles.push_back(std::move(f));
    }
    std::sort(r.recalcules.begin(), r.recalcules.end(), [](const DocumentRecalcule& a, const DocumentRecalcule& b) {
        return std::tie(a.famille, a.code) < std::tie(b.famille, b.code);
    });
    // Reached only once all the families have been walked without an exception.
    r.fait = true;
    r.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    Dernier() = std::move(r);
}

void RapprocheElements() {
    OublieRapprochement();
    // The hook is optional and runs before the comparison, outside the try block: an exception it
    // throws goes to the caller.
    if (auto crochet = Crochet()) crochet();
    ui::Op().AideLig("Rapprochement des montants ...");
    try {
        Rapproche();
    } catch (const std::exception& e) {
        // The reconciliation could not be made: said in red, so the run ends with errors.
        OublieRapprochement();
        ui::RapportErreur("Rapprochement", e);
    }
    // Reached after success and after a reported failure alike, so the progress text does not
    // linger.
    ui::Op().AideLig("");
}

// Passing nullptr removes the hook, since RapprocheElements tests it before calling.
void DefinitCrochetAvantRapprochement(CrochetAvantRapprochement crochet) { Crochet() = crochet; }
CrochetAvantRapprochement CrochetAvantRapprochementDefini() { return Crochet(); }

std::string TexteRapprochement() {
    constexpr int NbNommes = 8;
    const Rapprochement& r = Dernier();
    const long n = r.NonExpliques();
    // An empty text tells the caller there is nothing to announce, even if some differences are
    // explained by rejects.
    if (n == 0) return {};
    std::string t = "@@Montants qui ne concordent pas avec l'origine sans qu'un rejet l'explique (" +
                    std::to_string(n) + ") :";
    int nommes = 0;
    for (const auto& f : r.familles)
        for (const auto& e : f.ecarts) {
            if (e.expliqueParRejets || nommes == NbNommes) continue;
            t += "@" + f.libelle + " : " + NomTiers(e);
            ++nommes;
        }
    // With 11 unexplained differences, eight are named and the line says "et 3 autres"; with eight
    // or fewer it is left out.
    if (n > nommes) t += "@et " + std::to_string(n - nommes) + " autres";
    // Adds a note for families that have both a difference and rejects without details, as those
    // rejects could not count towards an explanation.
    for (const auto& f : r.familles)
        if (f.rejetsNonDetailles > 0 && !f.ecarts.empty())
            t += "@(" + f.libelle + " : " + std::to_string(f.rejetsNonDetailles) +
                 " rejets ne sont pas détaillés et n'ont pas pu être rapprochés.)";
    return t;
}

}  // namespace convtol::run

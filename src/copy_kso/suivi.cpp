// CopieKso_SuiviTranche, CopieKso_SuiviConso and CopieKso_SuiviMO: the tracking of each KSO site,
// from the Vantorel tables keyed by the header's code (which is the site's).
#include <string>

#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "copy_kso/outils.h"
#include "copy_kso/rubriques.h"
#include "copy_kso/suivi.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "platform/texte.h"
#include "run/rejets.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

// Carries the organisation, consumption and labour of the sites from Vantorel to KSO in three
// copies, each run through ExecuteKso. The task copy walks the source tranches; the other two walk
// the destination's ChantierDef, which must be filled before them, and fetch each site's source
// records with ParSite. Fields that change name go through tables of source and destination names.
// The labour copy also needs the rubric orders held in ctx, which RegleDe turns into the fields
// that each rubric feeds.
struct Renomme {
    std::string_view source, destination;
};

// A tranche of a quote-based header as a task.
constexpr Renomme kTache[] = {
    {"Code", "Code"},         {"Nom", "Nom"},           {"CodeSuivi", "CodeChantier"}, {"Niveau", "Niveau"},
    {"SsTraitee", "SsTraitee"}, {"TranchePere", "TachePere"}, {"Quantite", "Quantite"}, {"Unite", "Unite"},
    {"IDNumBuf", "IDNumBuf"}, {"Ordre", "Ordre"},       {"CodeSupport", "CodeDevis"},
};
// Not copied one by one: CopieKso_SuiviTranche adds these four up and writes the sum to both Duree
// and Temps.
constexpr const char* kTempsTache[] = {"PrevTpsMO", "PrevTpsMOSsTrait", "PrevTpsMat", "PrevTpsMatSsTrait"};

// The four consumption passes of a site: source, destination, the fields copied under their KSO
// names (the element code converted apart).
struct Passe {
    std::string_view source, destination;
    // The list does not own its elements. Their arrays live as long as kPasses because its entries
    // are initialised in place with braces; a list taken from a temporary would point at dead
    // storage.
    std::initializer_list<Renomme> champs;
    bool montant;  // Montant = Quantite × Prix
};
const Passe kPasses[] = {
    {"SuiviConsoPrev", "SuiviPrev", {{"CodeSuivi", "CodeChantier"}, {"Tranche", "Tache"}, {"Quantite", "Qte"}}, true},
    {"SuiviConso", "SuiviConso", {{"CodeSuivi", "CodeChantier"}, {"Tranche", "Tache"}, {"Quantite", "Qte"}}, false},
    {"SuiviConsoHisto", "SuiviHisto",
     {{"CodeSuivi", "CodeChantier"}, {"Tranche", "Tache"}, {"Date", "Date"}, {"Quantite", "Qte"}, {"Prix", "Prix"},
      {"Fg", "Fg"}},
     false},
    {"SuiviConsoLib", "SuiviLibelle", {{"CodeSuivi", "CodeChantier"}, {"Libelle", "Libelle"}, {"Prix", "Prix"}}, false},
};

// What one rubric order does to the labour line and to the week (see CopieKso_SuiviMO).
struct RegleRubrique {
    // Null when the order sets no cost; RegleDe names a cost field for orders 0 to 2 only.
    const char* cout = nullptr;   // week: cost field = Valeur
    std::string heure;            // week: hour field += Quantite ("" none)
    bool travaillees = false;     // week: HeureTrav += Quantite
    bool heuresLigne = false;     // line: NbH0 += Quantite
    int paire = -1;               // line: NbH k += Quantite and Val k = Valeur (-1 none)
};
// The places of [H25], [H50], [H75] and [H100] among KSO's standard rubrics, counted from 0.
// Reordering those rubrics would mean changing these bounds and the cases of RegleDe.
constexpr int PremiereHeureSup = 3, DerniereHeureSup = 6;
RegleRubrique RegleDe(int ordre) {
    switch (ordre) {
        // NbH0 receives these hours through pair 0, so heuresLigne stays false; setting it as well
        // would add them to the line twice.
        case 0: return {"CoutHeureNorm", "HeureSup0", true, false, 0};
        case 1: return {"CoutHeureAbs", "HeureAbs", false, false, 1};
        case 2: return {"CoutHeureIntemp", "HeureIntemp", false, false, 2};
        default: break;
    }
    // Order 3 gives HeureSup1 and order 6 gives HeureSup4, since HeureSup0 belongs to order 0. On
    // the line these hours join NbH0 and leave no value of their own.
    if (ordre >= PremiereHeureSup && ordre <= DerniereHeureSup)
        return {nullptr, "HeureSup" + std::to_string(ordre - 2), true, true, -1};
    // The twenty free rubrics follow the pairs 0 to 2 taken above: order 7 goes to NbH3 and Val3,
    // order 26 to NbH22 and Val22. They leave the hours and costs of the week untouched.
    return {nullptr, "", false, false, ordre - 4};
}

// Adds to what the field already holds, so repeated rubrics accumulate. The record must be open
// through AddNew or Edit.
void Ajoute(jet::Recordset& rs, const std::string& champ, double v) {
    rs.Set(champ, Valeur(data::ValNum(data::LitChamp(rs, champ)) + v));
}

// Walks the source records of the site `code` from a seek on the current index; answers true when
// the walk ended at the end of the table or on a stop request (the processed count moves then).
template <typename F>
bool ParSite(jet::Recordset& src, const Valeur& code, std::string_view champ, F&& parEnreg) {
    // The current index must begin with champ, because the walk stops at the first other key. For
    // a site without records the seek may land on a later site, and the MemeCle test then ends the
    // loop at once.
    if (!data::Cherche(src, ">=", {code})) return false;
    while (!src.Eof() && !appli::ArretDemande && MemeCle(src.Get(champ), code)) {
        // The callback must leave src on the same record, as the MoveNext that follows counts on
        // it.
        parEnreg();
        src.MoveNext();
    }
    return src.Eof() || appli::ArretDemande;
}

}  // namespace

std::string CodeElementKso(std::string_view code) {
    // "(AB)" becomes "&AB", and any other code passes unchanged. The size test comes first because
    // front and back may not be called on an empty text.
    if (code.size() >= 2 && code.front() == '(' && code.back() == ')')
        return "&" + std::string(code.substr(1, code.size() - 2));
    return std::string(code);
}

bool CopieKso_SuiviTranche(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    constexpr std::string_view tag = "Copie Organisation de chantiers";
    return ExecuteKso(ctx, ligne, source, dest, tag, [&](CourseKso& c) {
        auto& tranches = c.Source("SuiviTranche");
        auto& taches = c.Destination("TacheDef");
        auto& suivis = c.Source("Suivi");
        suivis.SetIndex("Code");
        if (c.SourceVide(tranches)) return true;
        for (tranches.MoveFirst(); !tranches.Eof() && !appli::ArretDemande; tranches.MoveNext()) {
            // Called ahead of the tests because both branches below leave through continue; it
            // thus runs once for each tranche visited.
            c.Position();
            if (!data::Cherche(suivis, "=", {tranches.Get("CodeSuivi")})) {
                run::Refuse(c.Ligne(), {"SuiviTranche", run::Cle(tranches, {"Code", "CodeSuivi"}),
                                        "La tranche n'appartient à aucun suivi de chantier."});
                continue;
            }
            // KSO organises a site from its quotes; a tranche of an invoice has no task to become
            // and is done with.
            if (texte::UCase(texte::Trim(data::LitChamp(suivis, "TypeSupport").Texte())) != "D") {
                // Reached by any type other than D once trimmed and upper-cased, so "d " still
                // makes a task. These tranches are counted under a shared reason, not named one by
                // one like the refusal above.
                run::Ecartes::Compte(c.Ligne(), "tranche d'un suivi sur facture : KSO n'en fait pas de tâche");
                continue;
            }
            taches.AddNew();
            for (const auto& r : kTache) CopieChamp(tranches, r.source, taches, r.destination);
            double duree = 0;
            for (const char* champ : kTempsTache) duree += data::ValNum(data::LitChamp(tranches, champ));
            taches.Set("Duree", Valeur(duree));
            taches.Set("Temps", Valeur(duree));
            if (c.Stocke(taches)) c.Compte();
        }
        return true;
    });
}

bool CopieKso_SuiviConso(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie Suivi des consommations", [&](CourseKso& c) {
        // Keeps each pass with its two recordsets, so the tables are opened once and not again for
        // each site.
        struct Ouverte {
            const Passe& passe;
            jet::Recordset& src;
            jet::Recordset& dst;
        };
        std::vector<Ouverte> passes;
        // Bound by reference on purpose: Ouverte keeps a reference to p, and a copy would die at
        // the end of its loop turn.
        for (const auto& p : kPasses) {
            auto& src = c.Source(p.source);
            src.SetIndex("Code");
            passes.push_back({p, src, c.Destination(p.destination)});
        }
        auto& sites = c.Destination("ChantierDef");
        if (c.SourceVide(sites)) return true;
        for (sites.MoveFirst(); !sites.Eof() && !appli::ArretDemande; sites.MoveNext()) {
            const Valeur code = sites.Get("Code");
            bool fin = false;
            for (auto& o : passes) {
                fin = ParSite(o.src, code, "CodeSuivi", [&] {
                    o.dst.AddNew();
                    for (const auto& r : o.passe.champs) CopieChamp(o.src, r.source, o.dst, r.destination);
                    o.dst.Set("CodeElem", Valeur(CodeElementKso(data::LitChamp(o.src, "CodeElem").Texte())));
                    // This pass copies no price, only the amount rounded to two decimals: 2.5 ×
                    // 3.333 = 8.3325 is stored as 8.33.
                    if (o.passe.montant)
                        o.dst.Set("Montant", Valeur(data::Arrondi(data::ValNum(data::LitChamp(o.src, "Quantite")) *
                                                                      data::ValNum(data::LitChamp(o.src, "Prix")),
                                                                  2)));
                    data::EcritEnreg(o.dst);
                });
            }
            // At most one count per site, however many records its passes copied.
            if (fin) c.Compte();
            c.Position();
        }
        return true;
    });
}

// Fills two destination records side by side: one line per source line, and one week shared by the
// lines of the same site, employee and week. The details joined by CodeHisto feed both through
// RegleDe.
bool CopieKso_SuiviMO(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    constexpr std::string_view tag = "Copie Suivi de la main d'oeuvre";
    return ExecuteKso(ctx, ligne, source, dest, tag, [&](CourseKso& c) {
        auto& lignes = c.Source("SuiviMO");
        lignes.SetIndex("SuiviDate");
        auto& dst = c.Destination("SuiviMO");
        auto& histo = c.Source("SuiviMOHisto");
        histo.SetIndex("HistoRub");
        auto& semaines = c.Destination("SuiviHeureSup");
        // The seek on this index must give its keys in the order site, employee, end of week.
        semaines.SetIndex("ChSalDate");
        auto& sites = c.Destination("ChantierDef");
        if (c.SourceVide(sites)) return true;
        for (sites.MoveFirst(); !sites.Eof() && !appli::ArretDemande; sites.MoveNext()) {
            const Valeur code = sites.Get("Code");
            const bool fin = ParSite(lignes, code, "CodeSuivi", [&] {
                dst.AddNew();
                for (const char* champ : {"CodeSalarie", "Date", "TransPaye"}) CopieChamp(lignes, champ, dst);
                CopieChamp(lignes, "CodeSuivi", dst, "CodeChantier");
                CopieChamp(lignes, "Tranche", dst, "Tache");
                const Valeur codeHisto = lignes.Get("CodeHisto");
                // Lands on the line's first detail, or on a later code's when it has none, which
                // the MemeCle test of the loop then leaves alone.
                if (data::Cherche(histo, ">=", {codeHisto})) {
                    const Valeur date = lignes.Get("Date");
                    // Serial dates count days, so a week starting at 45000 gives 45004. Every date
                    // of that week yields the same number, which is what brings its lines to one
                    // record.
                    const double finSemaine = DebutSemaine(date.SerieDate()) + 4;
                    const Valeur salarie = lignes.Get("CodeSalarie");
                    // The week belongs to the employee on this site: created with the key it is
                    // found again by.
                    const Valeur chantier = lignes.Get("CodeSuivi");
                    if (data::Cherche(semaines, "=", {chantier, salarie, Valeur::Date(finSemaine)})) {
                        // Reopened, not replaced, so the hours added by earlier lines of the week
                        // remain.
                        semaines.Edit();
                    } else {
                        semaines.AddNew();
                        CopieChamp(lignes, "CodeSuivi", semaines, "CodeChantier");
                        semaines.Set("CodeSalarie", salarie);
                        semaines.Set("DateFinSem", Valeur::Date(finSemaine));
                        // Set at creation only: the first line of the week decides it, and later
                        // lines leave it as it is.
                        CopieChamp(lignes, "TransPaye", semaines);
                    }
                    // MoveNext sits in the loop header so that the continue for a rubric without a
                    // place still advances.
                    for (; !histo.Eof() && !appli::ArretDemande && MemeCle(histo.Get("CodeHisto"), codeHisto);
                         histo.MoveNext()) {
                        const std::string rub = data::LitChamp(histo, "CodeRub").Texte();
                        const auto ordre = OrdreRubrique(ctx, rub);
                        // Tests the optional and not the number, since order 0 is the valid place
                        // of [HN]. Only this detail is left out; the line's other rubrics are
                        // still carried over.
                        if (!ordre) {
                            run::Refuse(c.Ligne(), {"SuiviMOHisto", run::Cle(histo, {"CodeHisto", "CodeRub"}),
                                                    "Cette rubrique n'a pas de place dans les rubriques de paye de "
                                                    "Gorvelle KSO : ses heures ne sont pas reportées."});
                            continue;
                        }
                        const RegleRubrique r = RegleDe(*ordre);
                        const double q = data::ValNum(data::LitChamp(histo, "Quantite"));
                        const Valeur v = data::LitChamp(histo, "Valeur");
                        // A cost replaces the previous one while hours add up, so the last detail
                        // read for a rubric gives the week's cost.
                        if (r.cout) semaines.Set(r.cout, v);
                        if (!r.heure.empty()) Ajoute(semaines, r.heure, q);
                        if (r.travaillees) Ajoute(semaines, "HeureTrav", q);
                        // With 8 hours of [HN] and 2 of [H25], the line's NbH0 and the week's
                        // HeureTrav each gain 10, while HeureSup0 gains 8 and HeureSup1 gains 2.
                        if (r.heuresLigne) Ajoute(dst, "NbH0", q);
                        if (r.paire >= 0) {
                            Ajoute(dst, "NbH" + std::to_string(r.paire), q);
                            dst.Set("Val" + std::to_string(r.paire), v);
                        }
                    }
                    // Written inside the test because a week is open only when the seek succeeded;
                    // the line is written in both cases.
                    data::EcritEnreg(semaines);
                }
                data::EcritEnreg(dst);
            });
            if (fin) c.Compte();
            c.Position();
        }
        return true;
    });
}

// The quoted name is the key in the run's dispatch table, so it must stay the same if the function
// is renamed.
CONVTOL_ROUTINE("CopieKso_SuiviTranche", &CopieKso_SuiviTranche);
CONVTOL_ROUTINE("CopieKso_SuiviConso", &CopieKso_SuiviConso);
CONVTOL_ROUTINE("CopieKso_SuiviMO", &CopieKso_SuiviMO);

}  // namespace convtol::copiekso

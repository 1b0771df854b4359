// "Gorvelle Vantorel" sample: site tracking. One header per site with the list of its support
// documents, the tranches of each support built from its lines (with their planned amounts and
// planned consumption), realised consumption, deliveries, labour and its hours by payroll rubric.
#include <cmath>
#include <map>

#include "exemple/exemple_ecriture.h"
#include "platform/dates.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

double R2(double x) { return std::round(x * 100) / 100; }
// Quantities keep three decimals where amounts keep two: 0.0625 gives 62.5, then 63, then 0.063.
double R3(double x) { return std::round(x * 1000) / 1000; }

// One tranche of the plan of a support document.
struct Tranche {
    // Points into the lines of the Document given to Plan, so that document must outlive the plan.
    // EcritSuiviVantor declares it first in the same scope.
    const LigneDoc* l;
    int niveau;
    int pere;  // index in the plan, -1 for none
    bool ssTrait;
    std::map<std::string, double> prevus;  // "PrevDebFour", … -> amount
    // Stays 0 until EcritSuiviVantor creates the record and reads its code; child tranches and
    // planned consumption then refer to it.
    long code = 0;
};

// Planned consumption of an element in a tranche.
struct Prevu {
    double quantite = 0, prix = 0, fg = 0;
    std::string unite;
};

// Builds the whole plan in its constructor, in one pass over the lines. Heading lines open
// tranches, and resource lines add amounts and planned consumption to the innermost open one, so
// the result depends on line order.
class Plan {
public:
    explicit Plan(const Document& d) {
        int niveaux[4] = {-1, -1, -1, -1};  // plan index of the current line of each level
        for (const auto& l : d.lignes) {
            if (l.numLig < 0) continue;
            int niveau = l.type == 'T' ? 0 : l.type == 't' ? 1 : l.type == 'O' ? 2 : l.type == 'o' ? 3 : -1;
            if (niveau >= 0) {
                // A new heading closes its own level and the deeper ones. The parent is then the
                // nearest level still open above, so an 'O' placed directly under a 'T' gets that
                // 'T'. Parents therefore precede their children in tranches.
                for (int k = niveau; k < 4; ++k) niveaux[k] = -1;
                int pere = -1;
                for (int k = niveau - 1; k >= 0 && pere < 0; --k) pere = niveaux[k];
                bool herite = pere >= 0 && tranches[static_cast<std::size_t>(pere)].ssTrait;
                tranches.push_back({&l, l.numLig == 0 ? 0 : niveau == 2 ? 3 : niveau == 3 ? 4 : niveau + 1, pere,
                                    herite, {}, 0});
                niveaux[niveau] = static_cast<int>(tranches.size()) - 1;
                continue;
            }
            if (l.type != 'F' && l.type != 'M' && l.type != 'a' && l.type != ' ') continue;
            // A resource line at nivOuv 0 lies outside the works, so both work levels are closed;
            // at 1 the inner one alone is.
            if (l.nivOuv == 0) niveaux[2] = niveaux[3] = -1;
            if (l.nivOuv == 1) niveaux[3] = -1;
            int t = -1;
            double multiplicateur = 1;
            // Runs from the outermost level to the innermost, so t ends on the deepest open
            // tranche. With quantities 2 for 'T', 3 for 'O' and 0.5 for the line, q is 0.5 * 2 * 3
            // = 3, while m below uses the 'O' alone and is 1.5.
            for (int k = 0; k < 4; ++k) {
                if (niveaux[k] < 0) continue;
                t = niveaux[k];
                multiplicateur *= tranches[static_cast<std::size_t>(t)].l->qte;
            }
            double q = l.qte * multiplicateur;
            if (t < 0 || q <= 0) continue;
            Tranche& tr = tranches[static_cast<std::size_t>(t)];
            double m = l.qte * tr.l->qte;
            bool ss = tr.ssTrait || (l.ssTrait != 0 && l.type != 'F');
            std::string suffixe = ss ? "SsTrait" : "";
            // Each amount is rounded before it is added, and a field not met before starts at 0.
            // The key is the database field name, which lets the writer pass it straight to
            // tt.Met.
            auto ajoute = [&](const char* champ, double v) { tr.prevus[champ + suffixe] += R2(v * m); };
            if (l.type == 'F') {
                ajoute("PrevDebFour", l.debF), ajoute("PrevPrFour", l.prF), ajoute("PrevPvFour", l.pv);
            } else if (l.type == 'M') {
                ajoute("PrevDebMO", l.debM), ajoute("PrevPrMO", l.prMA), ajoute("PrevPvMO", l.pv);
                ajoute("PrevTpsMO", l.temps);
            } else if (l.type == 'a') {
                ajoute("PrevDebMat", l.debA), ajoute("PrevPrMat", l.prMA), ajoute("PrevPvMat", l.pv);
                ajoute("PrevTpsMat", l.temps);
            }
            // Labour stops here, with amounts but no planned consumption. Lines of type ' ' do the
            // opposite: they match no branch above, yet go on to the consumption.
            if (l.type == 'M') continue;
            std::string elem = texte::Trim(l.code);
            if (elem.empty()) {
                // A line without a code gets a number in brackets, (1), (2) and so on, restarting
                // with each plan. The writer shifts these numbers to keep them distinct within a
                // site.
                elem = "(" + std::to_string(++libres) + ")";
                libelles[elem] = {texte::Left(texte::Trim(l.libelle), 50), l.debF};
            }
            // The same element met twice in a tranche shares one entry: its quantities add up,
            // while price, overhead and unit are those of the last line.
            Prevu& p = prevus[{t, elem}];
            p.quantite = R3(p.quantite + q);
            p.prix = l.type == 'a' ? l.debA : l.debF;
            p.fg = l.type == 'a' ? l.fgM : l.fgF;
            p.unite = texte::Left(l.unite, 3);
        }
    }

    std::vector<Tranche> tranches;
    std::map<std::pair<int, std::string>, Prevu> prevus;
    std::map<std::string, std::pair<std::string, double>> libelles;  // free element -> label, price
    int libres = 0;
};

// The rubric code of an origin rubric number, as the conversion gives it: 1 to 6 the standard
// hours, 7 upward the company's own rubrics by their code.
std::string Rubrique(int r) {
    static const char* codes[] = {"", "[HN]", "[H25]", "[H50]", "[H100]", "[HA]", "[HI]"};
    return r >= 1 && r <= 6 ? codes[r] : std::to_string(r - 6);
}

}  // namespace

// Handles one site per turn. Its supports come first because they give the tranche codes, the list
// of documents and the count of free elements that the header, consumption, deliveries and labour
// need.
void EcritSuiviVantor(const Societe& s, jet::Database& base, long& n) {
    Table ts(base, "Suivi", n), tt(base, "SuiviTranche", n), tp(base, "SuiviConsoPrev", n),
        tl(base, "SuiviConsoLib", n), tc(base, "SuiviConso", n), th(base, "SuiviConsoHisto", n),
        tm(base, "SuiviMO", n), tmh(base, "SuiviMOHisto", n);
    // The headers of one site come one after another (see Societe::Chantiers).
    for (std::size_t debut = 0; debut < s.chantiers.size();) {
        std::size_t fin = debut + 1;
        while (fin < s.chantiers.size() && s.chantiers[fin].code == s.chantiers[debut].code) ++fin;
        const Chantier& site = s.chantiers[debut];
        const Client& client = s.clients[static_cast<std::size_t>(site.client)];
        // Each support is enclosed by tabs, as in "\t12\t15\t". A length above 1 later shows that
        // at least one was added.
        std::string supports = "\t";
        std::map<std::pair<int, int>, long> codes;  // origin tranche of the first support -> tranche
        int libres = 0;
        double dateCreation = 0;
        for (std::size_t k = debut; k < fin; ++k) {
            const Chantier& c = s.chantiers[k];
            if ((c.typeSupport != "D" && c.typeSupport != "F") || c.support == 0) continue;
            // Subtracting the code of document 0 turns the support code back into an index: if
            // CodeDevis(0) were 100, support 102 would give quote 2.
            Document d = c.typeSupport == "D" ? s.Devis(static_cast<int>(c.support - s.CodeDevis(0)))
                                              : s.Facture(static_cast<int>(c.support - s.CodeFacture(0)));
            if (dateCreation == 0) dateCreation = d.date;
            std::string support = std::to_string(c.support);
            supports += support + "\t";
            // Each header has its own range: the first starts at 1001, the second at 2001. The
            // ranges stay apart while a support has fewer than 1000 tranches.
            long ordre = static_cast<long>(k - debut + 1) * 1000;
            Plan plan(d);
            for (auto& tr : plan.tranches) {
                tt.Nouveau();
                tr.code = tt.Lit("Code").EntierArrondi();
                tt.Texte("CodeSuivi", c.code);
                tt.Texte("CodeSupport", support);
                tt.Met("IdNumBuf", Valeur::EntierLong(tr.l->numLig));
                std::string nom = texte::Left(texte::Trim(tr.l->libelle), 40);
                if (tr.l->numLig == 0) nom = std::string("<Hors Tranche> [") + (c.typeSupport == "D" ? "Devis " : "Facture ") + support + "]";
                if (nom.empty()) nom = "<Ligne sans nom>";
                tt.Texte("Nom", nom);
                tt.Met("Niveau", Valeur::Entier(tr.niveau));
                // The parent's code is already known, because parents come earlier in the plan and
                // tr is a reference. 0 means no parent.
                tt.Met("TranchePere", Valeur::EntierLong(tr.pere < 0 ? 0 : static_cast<int>(plan.tranches[static_cast<std::size_t>(tr.pere)].code)));
                tt.Met("Ordre", Valeur::EntierLong(static_cast<int>(++ordre)));
                tt.Met("Quantite", tr.l->qte);
                tt.Texte("Unite", texte::Left(texte::Trim(tr.l->unite), 3));
                tt.Met("SsTraitee", tr.ssTrait);
                for (const auto& [champ, v] : tr.prevus) tt.Met(champ, R2(v));
                tt.Ecrit();
                if (k == debut && (tr.l->type == 'T' || tr.l->type == 't') && tr.l->numLig != 0)
                    codes[{tr.l->tranche, tr.l->type == 't' ? tr.l->sousTranche : 0}] = tr.code;
            }
            for (const auto& [cle, p] : plan.prevus) {
                tp.Nouveau();
                tp.Texte("CodeSuivi", c.code);
                tp.Met("Tranche", Valeur::EntierLong(static_cast<int>(plan.tranches[static_cast<std::size_t>(cle.first)].code)));
                std::string elem = cle.second;
                // Shifts free elements by the count of the supports before: after three of them,
                // "(2)" becomes "(5)". The label loop uses the same sum, so libres must not change
                // until both loops are done.
                if (elem.front() == '(') elem = "(" + std::to_string(libres + std::stoi(elem.substr(1))) + ")";
                tp.Texte("CodeElem", elem);
                tp.Met("Quantite", p.quantite);
                tp.Texte("Unite", p.unite);
                tp.Met("Prix", p.prix);
                tp.Met("Fg", p.fg);
                tp.Ecrit();
            }
            for (const auto& [elem, libelle] : plan.libelles) {
                tl.Nouveau();
                tl.Texte("CodeSuivi", c.code);
                tl.Texte("CodeElem", "(" + std::to_string(libres + std::stoi(elem.substr(1))) + ")");
                tl.Texte("Libelle", libelle.first);
                tl.Met("Prix", libelle.second);
                tl.Ecrit();
            }
            libres += plan.libres;
        }
        ts.Nouveau();
        ts.Texte("Code", site.code);
        ts.Texte("CodeClient", client.code);
        ts.Texte("libelle", site.nomClient);
        ts.Date("DateCreation", dateCreation);
        ts.Date("DateMaj", dates::Serie(2001, 10, 15));
        ts.Texte("TypeSupport", site.typeSupport);
        if (supports.size() > 1) ts.Texte("Support", supports);
        ts.Texte("LibelleSuivi", std::to_string(libres));
        ts.Ecrit();

        auto tranche = [&codes](int t, int ss) {
            auto it = codes.find({t, ss});
            return it == codes.end() ? 0 : static_cast<int>(it->second);
        };
        auto element = [](const std::string& code) {
            std::string t = texte::Trim(code);
            // A code made of one space and a text takes the bracketed form of free elements: " 3"
            // becomes "(3)". Other codes pass unchanged.
            return code == " " + t ? "(" + t + ")" : code;
        };
        for (const auto& x : site.consos) {
            if (texte::UCase(texte::Trim(x.typeLigne)) == "T") continue;
            tc.Nouveau();
            tc.Texte("CodeSuivi", site.code);
            tc.Texte("CodeElem", element(x.codeLigne));
            tc.Met("Tranche", Valeur::EntierLong(tranche(x.tranche, x.sousTranche)));
            tc.Met("Quantite", R3(x.qteRealisee));
            tc.Ecrit();
        }
        for (const auto& x : site.livraisons) {
            if (texte::Trim(x.codeArticle).empty()) continue;
            th.Nouveau();
            th.Texte("CodeSuivi", site.code);
            th.Texte("CodeElem", element(x.codeArticle));
            th.Met("Tranche", Valeur::EntierLong(tranche(x.tranche, x.sousTranche)));
            th.Date("Date", x.date);
            th.Met("Quantite", R3(x.qte));
            th.Met("Prix", R2(x.pu));
            th.Met("Fg", 1.1);
            th.Ecrit();
        }
        double coef = 1 + site.fgmo / 100;
        for (const auto& x : site.mainOeuvre) {
            struct Part {
                double quantite;
                int tranche;
            };
            std::vector<Part> parts;
            for (int k = 0; k < 4; ++k)
                if (x.repart[k] != 0)
                    parts.push_back({R3(R3(x.quantite) * x.repart[k] / 100), tranche(x.tranche[k], x.sousTranche[k])});
            // Without a share the whole quantity goes to tranche 0. Otherwise it is split by
            // percentage: 8 hours at 25 give 2.
            if (parts.empty()) parts.push_back({R3(x.quantite), 0});
            for (const auto& p : parts) {
                tm.Nouveau();
                // Read from the new record and repeated in SuiviMOHisto, this code links the hours
                // to their labour entry.
                Valeur histo = tm.Lit("CodeHisto");
                tm.Texte("CodeSuivi", site.code);
                tm.Texte("CodeSalarie", x.salarie);
                tm.Date("Date", x.date);
                tm.Met("Tranche", Valeur::EntierLong(p.tranche));
                tm.Met("TransPaye", x.date < dates::Serie(2001, 6, 1));
                tm.Ecrit();
                tmh.Nouveau();
                tmh.Met("CodeHisto", histo);
                tmh.Texte("CodeRub", Rubrique(x.rubrique));
                tmh.Met("Quantite", p.quantite);
                tmh.Met("Valeur", R2(x.prixUnitaire * coef));
                tmh.Ecrit();
            }
        }
        debut = fin;
    }
}

}  // namespace convtol::exemple

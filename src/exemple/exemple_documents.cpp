// The sample company's quotes and invoices: headers, line hierarchy (line 0, sections and
// sub-sections, articles, free lines, ouvrages with their components and sub-ouvrages,
// continuation lines, métrés), postes and totals (see exemple_societe.h).
#include <algorithm>
#include <cmath>

#include "exemple/exemple_noms.h"
#include "exemple/exemple_societe.h"
#include "platform/dates.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

// Headers and lines have separate streams, so Facture can replay a quote's lines from fDevisLignes
// without going through the quote's header draws.
enum : std::uint64_t { fDevis = 10, fDevisLignes = 11, fFacture = 20, fFactureLignes = 21 };

double R2(double x) { return std::round(x * 100) / 100; }
double R3(double x) { return std::round(x * 1000) / 1000; }

// Amounts of one unit of a line, as its parent adds them.
struct Montants {
    double debF = 0, debM = 0, debA = 0, prF = 0, prMA = 0, pv = 0, pvNet = 0, temps = 0;
    // Each product is rounded to the cent before it is added, and the sum again, so 0.333 × 10.01
    // counts as 3.33. A container must have received its own amounts through Porte before it is
    // added to its parent.
    void Ajoute(const LigneDoc& l) {
        debF = R2(debF + R2(l.qte * l.debF));
        debM = R2(debM + R2(l.qte * l.debM));
        debA = R2(debA + R2(l.qte * l.debA));
        prF = R2(prF + R2(l.qte * l.prF));
        prMA = R2(prMA + R2(l.qte * l.prMA));
        pv = R2(pv + R2(l.qte * l.pv));
        pvNet = R2(pvNet + R2(l.qte * l.pvNet));
        temps = R2(temps + R2(l.qte * l.temps));
    }
    // The sum becomes the container's amount per unit; its quantity, rates and pvInit are left to
    // the caller.
    void Porte(LigneDoc& l) const {
        l.debF = debF, l.debM = debM, l.debA = debA, l.prF = prF, l.prMA = prMA, l.pv = pv, l.pvNet = pvNet;
        l.temps = temps;
    }
};

// Percentages: 20 means a factor of 1.20.
struct Taux {
    double fgF, fgM, ben;
};

// Builds the lines of one document.
class Constructeur {
public:
    // Holds references to the company, the stream and the document, and appends the lines to d.
    // The counters below start at 0, so one object serves one document.
    Constructeur(const Societe& s, Alea& a, Document& d, double avancement)
        : s_(s), a_(a), d_(d), avancement_(avancement) {}

    void Tout(bool vitrine) {
        Taux t{s_.fgF, s_.fgMO, s_.ben};
        int cible = a_.Entre(s_.n.lignesMin, s_.n.lignesMax);
        // Line 0: what lies outside the sections (a free line now and then).
        std::size_t zero = Ajoute('T', 0, "");
        d_.lignes[zero].qte = 1;
        Montants m0;
        // The inner call appends its line and returns before the subscript looks the element up,
        // so a reallocation does no harm. The showcase skips the draw.
        if (vitrine || a_.Chance(30)) m0.Ajoute(d_.lignes[Libre(0, t, true, 1)]);
        m0.Porte(d_.lignes[zero]);
        Section(zero);
        if (vitrine) {
            Vitrine(t);
            return;
        }
        while (static_cast<int>(d_.lignes.size()) < cible) {
            // The counters move before Ajoute, which stamps them on the new line. nivTr_ is set
            // after the title, for the lines that follow it.
            ++section_;
            sousSection_ = 0;
            std::size_t s = Ajoute('T', 0, Tire(a_, Sections));
            nivTr_ = 1;
            d_.lignes[s].qte = 1;
            Montants m;
            if (a_.Chance(30)) {
                int n = a_.Entre(2, 3);
                for (int k = 0; k < n; ++k) {
                    ++sousSection_;
                    std::size_t ss = Ajoute('t', 0, Tire(a_, SousSections));
                    nivTr_ = 2;
                    d_.lignes[ss].qte = 1;
                    Montants ms = Elements(t, a_.Entre(2, 4));
                    // Working from the inside out, the sub-section gets its sum first, then enters
                    // the section's total; adding it earlier would count zero.
                    ms.Porte(d_.lignes[ss]);
                    Section(ss);
                    m.Ajoute(d_.lignes[ss]);
                }
            } else {
                m = Elements(t, a_.Entre(2, 6));
            }
            m.Porte(d_.lignes[s]);
            Section(s);
        }
    }

private:
    // The structure that shows every kind of line: two sections, the second with two
    // sub-sections, articles with continuation lines and métrés, machinery by a subcontractor,
    // an ouvrage with components and a sub-ouvrage, a text line and a continuation line alone.
    void Vitrine(const Taux& t) {
        ++section_;
        std::size_t s1 = Ajoute('T', 0, "Gros œuvre");
        nivTr_ = 1;
        d_.lignes[s1].qte = 1;
        Montants m1;
        std::size_t a1 = ArticleLigne(ArticleDe('F'), 0, t, 1, true);
        d_.lignes[a1].drapeaux = "R";
        // If ArticleLigne already gave this line a métré, its number is replaced and one number
        // stays unused.
        d_.lignes[a1].metre = ++metre_;
        d_.lignes[a1].metreTexte = std::string(Metres[0]);
        m1.Ajoute(d_.lignes[a1]);
        Suite('d', 2);
        m1.Ajoute(d_.lignes[ArticleLigne(ArticleDe('M'), 0, t, 16, false)]);
        std::size_t machine = ArticleLigne(ArticleDe('A'), 0, t, 4, false);
        // Set by hand to the last supplier number, since a random article gets a subcontractor in
        // only some 15 % of draws.
        d_.lignes[machine].ssTrait = s_.n.fournisseurs;
        m1.Ajoute(d_.lignes[machine]);
        // An ouvrage holding a sub-ouvrage (see Societe::Catalogue).
        const Ouvrage& compose = s_.ouvrages[std::min<std::size_t>(2, s_.ouvrages.size() - 1)];
        m1.Ajoute(d_.lignes[OuvrageLigne(compose, t, 25, true)]);
        std::size_t cache = ArticleLigne(ArticleDe('F'), 0, t, 2, false);
        d_.lignes[cache].drapeaux = "  N";
        m1.Ajoute(d_.lignes[cache]);
        m1.Porte(d_.lignes[s1]);
        Section(s1);

        ++section_;
        sousSection_ = 0;
        std::size_t s2 = Ajoute('T', 0, "Second œuvre");
        nivTr_ = 1;
        d_.lignes[s2].qte = 1;
        Montants m2;
        for (const char* nom : {"Rez-de-chaussée", "Étage"}) {
            ++sousSection_;
            std::size_t ss = Ajoute('t', 0, nom);
            nivTr_ = 2;
            d_.lignes[ss].qte = 1;
            Montants ms;
            ms.Ajoute(d_.lignes[ArticleLigne(ArticleDe('F'), 0, t, 12, false)]);
            std::size_t mo = ArticleLigne(ArticleDe('M'), 0, t, 6, false);
            d_.lignes[mo].drapeaux = " P";
            d_.lignes[mo].ssTrait = s_.n.fournisseurs - 1;
            ms.Ajoute(d_.lignes[mo]);
            ms.Porte(d_.lignes[ss]);
            Section(ss);
            m2.Ajoute(d_.lignes[ss]);
        }
        // Neither of these lines enters m2, as they carry no price. They keep the number of the
        // last sub-section.
        Libre(0, t, false, 0);
        Ajoute('D', 0, "Continuation sans ligne principale");
        m2.Porte(d_.lignes[s2]);
        Section(s2);
    }

    // Tries up to 64 draws from index 11 onwards, then takes the first article of the category,
    // then the first article of all, so a missing category still gives a line. It needs at least
    // 12 articles for the range passed to Entre to be valid.
    const exemple::Article& ArticleDe(char categorie) {
        for (int essai = 0; essai < 64; ++essai) {
            const exemple::Article& a = s_.articles[static_cast<std::size_t>(a_.Entre(11, static_cast<int>(s_.articles.size()) - 1))];
            if (a.categorie == categorie) return a;
        }
        for (const auto& a : s_.articles)
            if (a.categorie == categorie) return a;
        return s_.articles.front();
    }

    // A new line at the end; its index.
    std::size_t Ajoute(char type, int nivOuv, std::string libelle) {
        LigneDoc l;
        l.numLig = numLig_++;
        l.type = type;
        l.nivOuv = nivOuv;
        // Two digits of the section number: 3 gives "03", 12 gives "12", and 105 wraps to "05".
        char id[3] = {static_cast<char>('0' + section_ / 10 % 10), static_cast<char>('0' + section_ % 10), 0};
        l.idTranche = id;
        l.libelle = std::move(libelle);
        l.fgF = 0;
        l.tranche = section_;
        l.sousTranche = sousSection_;
        l.nivTr = type == 'T' ? 1 : type == 't' ? 2 : nivTr_;
        d_.lignes.push_back(std::move(l));
        return d_.lignes.size() - 1;
    }

    // A container's rates, account and VAT once its members are known.
    void Section(std::size_t i) {
        LigneDoc& l = d_.lignes[i];
        l.fgF = s_.fgF;
        l.fgM = s_.fgMO;
        l.ben = s_.ben;
        l.compte = "706100";
    }

    void Suite(char lettre, int nombre, int nivOuv = 0) {
        for (int k = 0; k < nombre; ++k) Ajoute(lettre, nivOuv, Tire(a_, Suites));
    }

    // Goes from purchase price to cost to selling price, rounding at each step. A pa of 100 with
    // an overhead of 10 and a margin of 20 gives 110, then 132. Categories M and A use fgM and
    // count one unit of time; the others use fgF.
    void Prix(LigneDoc& l, char categorie, double pa, const Taux& t) {
        l.fgF = t.fgF;
        l.fgM = t.fgM;
        l.ben = t.ben;
        if (categorie == 'M' || categorie == 'A') {
            (categorie == 'M' ? l.debM : l.debA) = pa;
            l.prMA = R2(pa * (1 + t.fgM / 100));
            l.pv = R2(l.prMA * (1 + t.ben / 100));
            l.temps = 1;
        } else {
            l.debF = pa;
            l.prF = R2(pa * (1 + t.fgF / 100));
            l.pv = R2(l.prF * (1 + t.ben / 100));
        }
        // About one line in ten is sold 5 % below its gross price: 132 becomes 125.40.
        l.pvNet = a_.Chance(10) ? R2(l.pv * 0.95) : l.pv;
    }

    // The quantity of a line outside any ouvrage: a situation invoice bills part of its quote.
    void Quantite(LigneDoc& l, double qte) {
        // An invoice keeps the full quantity in qteInit and bills the share: 12 at an avancement
        // of 0.3 gives 3.6. A quote leaves qteInit alone.
        if (d_.facture) {
            l.qteInit = qte;
            l.qte = R3(qte * avancement_);
        } else {
            l.qte = qte;
        }
    }

    std::size_t ArticleLigne(const exemple::Article& art, int nivOuv, const Taux& t, double qte, bool suites) {
        char type = art.categorie == 'M' ? 'M' : art.categorie == 'A' ? 'a' : 'F';
        std::size_t i = Ajoute(type, nivOuv, art.nom.empty() ? "Article " + art.code : art.nom);
        LigneDoc& l = d_.lignes[i];
        l.code = art.code;
        Prix(l, art.categorie, art.pa, t);
        // A component keeps its quantity per unit of ouvrage. The ouvrage line itself is scaled by
        // the avancement, and scaling both would apply it twice.
        if (nivOuv == 0) Quantite(l, qte);
        else l.qte = qte;
        l.pvInit = l.pv;
        l.tva = art.tva == "2" ? '2' : '1';
        l.compte = art.compte;
        l.unite = texte::Left(art.unite, 2);
        if (art.categorie != 'F' && a_.Chance(15)) l.ssTrait = a_.Entre(1, s_.n.fournisseurs);
        if (art.categorie == 'F' && a_.Chance(10)) {
            l.metre = ++metre_;
            l.metreTexte = std::string(Tire(a_, Metres));
        }
        if (a_.Chance(10)) l.drapeaux = "R";
        // Comes last because the added lines may reallocate the vector and leave l dangling.
        if (suites && nivOuv == 0 && a_.Chance(25)) Suite('d', a_.Entre(1, 2));
        return i;
    }

    // An unpriced note gets no price, quantity or account, and ignores qte; callers leave it out
    // of their sums.
    std::size_t Libre(int nivOuv, const Taux& t, bool valorisee, double qte) {
        std::size_t i = Ajoute(' ', nivOuv, valorisee ? "Forfait études et plans d'exécution"
                                                     : "Nota : les travaux seront réalisés en site occupé");
        if (valorisee) {
            LigneDoc& l = d_.lignes[i];
            Prix(l, 'F', a_.Arrondi(500, 4000), t);
            Quantite(l, qte);
            l.pvInit = l.pv;
            l.compte = "706100";
            l.unite = "ft";
        }
        return i;
    }

    // An ouvrage and its components; a component that is an ouvrage becomes a sub-ouvrage line
    // with its own article components.
    std::size_t OuvrageLigne(const Ouvrage& o, const Taux&, double qte, bool suites) {
        // The ouvrage's own rates apply to its components, which is why the caller's rates are
        // left unnamed.
        Taux t{o.pfgf, o.pfgm, o.pbenefice};
        std::size_t i = Ajoute('O', 1, o.nom.empty() ? "Ouvrage " + o.code : o.nom);
        d_.lignes[i].code = o.code;
        Quantite(d_.lignes[i], qte);
        d_.lignes[i].unite = texte::Left(o.unite, 2);
        if (suites || a_.Chance(30)) Ajoute('D', 1, texte::Left(o.nomCom, 100));
        Montants m;
        for (const auto& c : o.compo) {
            // Articles are looked up first, so a code known as both counts as an article; one
            // known as neither is skipped.
            if (const exemple::Article* art = s_.TrouveArticle(c.code)) {
                m.Ajoute(d_.lignes[ArticleLigne(*art, 1, t, c.qte, false)]);
                continue;
            }
            const Ouvrage* sous = s_.TrouveOuvrage(c.code);
            if (!sous) continue;
            std::size_t j = Ajoute('o', 2, sous->nom.empty() ? "Sous-ouvrage " + sous->code : sous->nom);
            d_.lignes[j].code = sous->code;
            d_.lignes[j].qte = c.qte;
            d_.lignes[j].unite = texte::Left(sous->unite, 2);
            if (suites || a_.Chance(40)) Suite('s', 1, 2);
            Montants ms;
            Taux ts{sous->pfgf, sous->pfgm, sous->pbenefice};
            // Only articles are taken at this depth. An ouvrage inside a sub-ouvrage is dropped,
            // which limits the nesting to two levels and rules out endless recursion.
            for (const auto& cs : sous->compo)
                if (const exemple::Article* art = s_.TrouveArticle(cs.code))
                    ms.Ajoute(d_.lignes[ArticleLigne(*art, 2, ts, cs.qte, false)]);
            ms.Porte(d_.lignes[j]);
            d_.lignes[j].fgF = ts.fgF, d_.lignes[j].fgM = ts.fgM, d_.lignes[j].ben = ts.ben;
            d_.lignes[j].compte = "706100";
            m.Ajoute(d_.lignes[j]);
        }
        // The reference is taken once all component lines are in, as appending them could have
        // moved line i.
        LigneDoc& l = d_.lignes[i];
        m.Porte(l);
        l.pvInit = l.pv;
        l.fgF = t.fgF, l.fgM = t.fgM, l.ben = t.ben;
        l.compte = "706100";
        if (a_.Chance(10)) {
            l.metre = ++metre_;
            l.metreTexte = std::string(Tire(a_, Metres));
        }
        return i;
    }

    // Out of ten draws, 0 to 3 give a supply article, 4 labour, 5 machinery, 6 to 8 an ouvrage and
    // 9 a free line. Draws 6 to 8 also fall to the free line when the company has no ouvrages.
    Montants Elements(const Taux& t, int nombre) {
        Montants m;
        for (int k = 0; k < nombre; ++k) {
            int genre = a_.Entre(0, 9);
            if (genre <= 3) {
                m.Ajoute(d_.lignes[ArticleLigne(ArticleDe('F'), 0, t, a_.Arrondi(1, 120, 2), true)]);
            } else if (genre == 4) {
                m.Ajoute(d_.lignes[ArticleLigne(ArticleDe('M'), 0, t, a_.Entre(2, 80), true)]);
            } else if (genre == 5) {
                m.Ajoute(d_.lignes[ArticleLigne(ArticleDe('A'), 0, t, a_.Entre(1, 24), false)]);
            } else if (genre <= 8 && !s_.ouvrages.empty()) {
                const Ouvrage& o = s_.ouvrages[static_cast<std::size_t>(a_.Entre(0, static_cast<int>(s_.ouvrages.size()) - 1))];
                m.Ajoute(d_.lignes[OuvrageLigne(o, t, a_.Arrondi(1, 60, 2), false)]);
            } else {
                bool valorisee = a_.Chance(50);
                std::size_t i = Libre(0, t, valorisee, 1);
                if (valorisee) m.Ajoute(d_.lignes[i]);
                if (a_.Chance(30)) Suite('d', 1);
            }
        }
        return m;
    }

    const Societe& s_;
    Alea& a_;
    Document& d_;
    double avancement_;
    int numLig_ = 0, metre_ = 0, section_ = 0, sousSection_ = 0, nivTr_ = 0;
};

int TireClient(const Societe& s, Alea& a) { return a.Entre(0, s.n.clients - 1); }

// The client of quote i: drawn first from the quote's stream, or one of the edge cases.
int ClientDevis(const Societe& s, int i, Alea& a) {
    // Drawn even when an edge case replaces it, so the header draws after it stay the same.
    // Facture calls this on a fresh fDevis stream to find the client of the quote it bills.
    int c = TireClient(s, a);
    if (i == 5 && s.n.clients > 2) return 2;  // a client without a name
    if (i == 7 || i == 8) return 0;           // two quotes at one works address
    return c;
}

std::string TextePosteDe(bool pourcent, double v, const std::string& libelle) {
    std::string nombre = texte::Remplace(texte::TexteNombre(v), ".", ",");
    std::string t = (pourcent ? "%" : "") + nombre;
    // Pads or cuts the value to 14 characters, so the label starts at the fifteenth. If
    // TexteNombre gives "2.5", a percentage reads "%2,5" followed by ten spaces.
    t.resize(14, ' ');
    return t + libelle;
}

}  // namespace

// Takes the stream by value, so the caller's copy does not advance. Quote 0 and invoice 0 get the
// showcase. Postes must already be in d, since Totaux applies them.
Document Societe::Lignes(Document d, Alea a, double avancement) const {
    Constructeur(*this, a, d, avancement).Tout(d.code == CodeDevis(0) || d.code == CodeFacture(0));
    Totaux(d);
    return d;
}

// Adds to totalBrut and totalNet1 without resetting them, so d must come in with both at 0. Lines
// must be in document order, each container ahead of its contents.
void Societe::Totaux(Document& d) const {
    double base[6] = {0, 0, 0, 0, 0, 0};
    // Net amounts per VAT code: each priced leaf times the quantities of its containers.
    double multiplicateur[3] = {1, 1, 1};
    for (const auto& l : d.lignes) {
        if (l.type == 'T' || l.type == 't') {
            multiplicateur[0] = l.qte;
            // Sub-sections are skipped because their amounts are already part of their section's.
            if (l.numLig == 0 || l.type == 'T') {
                d.totalBrut = R2(d.totalBrut + R2(l.qte * l.pv));
                d.totalNet1 = R2(d.totalNet1 + R2(l.qte * l.pvNet));
            }
            continue;
        }
        if (l.type == 'O') {
            multiplicateur[1] = l.qte;
            continue;
        }
        if (l.type == 'o') {
            multiplicateur[2] = l.qte;
            continue;
        }
        if (l.type != 'F' && l.type != 'M' && l.type != 'a' && l.type != ' ') continue;
        double m = multiplicateur[0];
        // Multipliers left over from an earlier ouvrage do no harm, since nivOuv decides which
        // ones apply. An article of 3 in a sub-ouvrage of 2 in an ouvrage of 25 counts 150 times.
        if (l.nivOuv >= 1) m *= multiplicateur[1];
        if (l.nivOuv >= 2) m *= multiplicateur[2];
        int code = l.tva == '2' ? 2 : 1;
        base[code] = R2(base[code] + R2(m * l.qte * l.pvNet));
    }
    for (int c = 0; c < 6; ++c) d.htParCode[c] = base[c];
    double postes = 0;
    // Percentages all apply to totalNet1 and do not compound. On 1000, quote 4's -5 %, 150 and 2.5
    // % make -50 + 150 + 25, so totalNet2 is 1125.
    for (const auto& p : d.postes) postes += p.pourcent ? R2(d.totalNet1 * p.valeur / 100) : p.valeur;
    d.totalNet2 = R2(d.totalNet1 + postes);
    // Spreads the postes over the VAT bases in proportion: 1125 on 1000 multiplies each by 1.125.
    // A zero net keeps the ratio at 1 and avoids the division.
    double ratio = d.totalNet1 != 0 ? d.totalNet2 / d.totalNet1 : 1;
    d.totalTva = 0;
    for (int c = 1; c <= 5; ++c) {
        d.tvaParCode[c] = R2(base[c] * ratio * TauxTva(c) / 100);
        d.totalTva = R2(d.totalTva + d.tvaParCode[c]);
    }
    d.totalTtc = R2(d.totalNet2 + d.totalTva);
}

namespace {

// d.client must be set first, as the payment terms and the works address come from it.
void Entete(const Societe& s, Document& d, Alea& a) {
    d.date = dates::Serie(a.Entre(1999, 2001), a.Entre(1, 12), a.Entre(1, 28));
    d.etat = a.Entre(0, 3);
    d.modReg = s.clients[static_cast<std::size_t>(d.client)].modReg;
    d.trans = a.Chance(50);
    d.sujet = Tire(a, Sujets);
    const Client& c = s.clients[static_cast<std::size_t>(d.client)];
    // About 15 % of documents have an empty works address, 51 % the client's own and 34 % a
    // made-up plot.
    if (a.Chance(15)) {
        d.trav = {};
        d.trav.pays = "";
    } else if (a.Chance(60)) {
        d.trav = c.adr;
    } else {
        const Ville& v = Tire(a, Villes);
        d.trav = {"Lotissement Le Clos " + std::string(Tire(a, NomsFamille)), "Lot n° " + std::to_string(a.Entre(1, 40)),
                  v.cp, v.nom, "France"};
    }
    d.dateTrav = a.Chance(80) ? d.date + a.Entre(20, 90) : 0;
    d.effectif = std::to_string(a.Entre(1, 4)) + " compagnons" + (a.Chance(50) ? ", 1 apprenti" : "");
    d.lettreEntete = "Madame, Monsieur,\r\n\r\nSuite à votre demande, nous avons le plaisir de vous adresser notre "
                     "proposition pour les travaux suivants.";
    d.lettrePied = "Nous restons à votre disposition pour tout renseignement.\r\nVeuillez agréer nos salutations "
                   "distinguées.";
    if (a.Chance(20)) d.memo = "Rappeler le client avant le " + dates::Formate(d.date + 15, "dd/mm/yyyy") + ".";
    if (a.Chance(25)) {
        // Adding 0.0 turns the integer into a double, because braces reject an int-to-double
        // narrowing.
        d.postes.push_back({true, -a.Entre(2, 10) + 0.0, "Remise commerciale"});
        if (a.Chance(40)) d.postes.push_back({false, -a.Entre(1, 10) * 50.0, "Geste commercial"});
        if (a.Chance(20)) d.postes.push_back({true, 2.5, "Majoration pour travaux urgents"});
    }
    if (a.Chance(10)) d.actua = a.Arrondi(1, 4);
}

}  // namespace

std::string TextePoste(const Poste& p) { return TextePosteDe(p.pourcent, p.valeur, p.libelle); }

// Depends only on the seed, the company's tables and i, so callers rebuild a quote whenever they
// need it and get the same one each time.
Document Societe::Devis(int i) const {
    Alea a = Alea::Pour(graine, fDevis, static_cast<std::uint64_t>(i));
    Document d;
    d.code = CodeDevis(i);
    d.client = ClientDevis(*this, i, a);
    Entete(*this, d, a);
    // Overrides come after Entete so that they do not shift its draws, and before Lignes so that
    // the totals take the postes into account.
    switch (i) {
        case 1: d.avecDetail = false; break;
        case 4:
            d.actua = 2.5;
            d.postes = {{true, -5, "Remise commerciale 5 %"}, {false, 150, "Frais de dossier"},
                        {true, 2.5, "Majoration pour travaux en hauteur, libellé long coupé à quarante"}};
            break;
        case 6: d.date = dates::Serie(1925, 1, 5); break;
        case 7:
        case 8:
            // One client, two works addresses that differ only by case, accents and spaces.
            d.trav = {i == 7 ? "12 rue de l'Église" : "12  RUE DE L'EGLISE", "", "44120", "Vertou", "France"};
            break;
        default: break;
    }
    d = Lignes(std::move(d), Alea::Pour(graine, fDevisLignes, static_cast<std::uint64_t>(i)), 1);
    // Done after the totals, which therefore ignore the extra line. The short line is marked
    // before the insertion, which moves it from index 2 to 3.
    if (i == 2 && d.lignes.size() > 4) {
        d.lignes[2].longueur = 140;  // a short image: its last fields read as zeros and spaces
        LigneDoc seule;
        seule.numLig = -1;           // a negative line number: skipped
        seule.type = ' ';
        seule.libelle = "Ligne de numéro négatif";
        d.lignes.insert(d.lignes.begin(), seule);
    }
    if (i == 3 && d.lignes.size() > 2) d.lignes[1].longueur = 70000;  // beyond 65536: defective lines
    if (d.acompte == 0 && a.Chance(20)) d.acompte = std::round(d.totalTtc * 30) / 100;
    return d;
}

Document Societe::Facture(int i) const {
    Alea a = Alea::Pour(graine, fFacture, static_cast<std::uint64_t>(i));
    Document d;
    d.facture = true;
    d.code = CodeFacture(i);
    // Situation invoices in chains of three: 3, 4, 5 of every ten.
    int rang = i % 10;
    // A chain is made only when all three invoices exist: with 14 invoices, number 13 would need
    // 15 and stays single.
    bool chaine = (rang == 3 && i + 2 < n.factures) || ((rang == 4 || rang == 5) && i - rang + 5 < n.factures);
    // The index of the chain's first invoice, e.g. 23 for 24. Client and lines are drawn from its
    // streams, so the three invoices agree on both.
    int tete = chaine ? i - (rang - 3) : i;
    Alea ac = Alea::Pour(graine, fFacture, static_cast<std::uint64_t>(tete));
    d.client = TireClient(*this, ac);
    Entete(*this, d, a);
    if (chaine) {
        // Relies on CodeFacture giving consecutive codes to consecutive invoices.
        d.facPrec = rang == 3 ? 0 : d.code - 1;
        d.facSuiv = rang == 5 ? 0 : d.code + 1;
    }
    // Invoice i bills quote i, so that quote has to exist. Invoice 8 does so without a draw, and
    // chained invoices are excluded.
    bool devisOrigine = !chaine && i < n.devis && i != 0 && (i == 8 || a.Chance(40));
    double avancement = 1;
    Alea lignes = Alea::Pour(graine, fFactureLignes, static_cast<std::uint64_t>(i));
    if (devisOrigine) {
        d.devOrig = CodeDevis(i);
        Alea ad = Alea::Pour(graine, fDevis, static_cast<std::uint64_t>(i));
        d.client = ClientDevis(*this, i, ad);
        avancement = a.Chance(50) ? 1 : a.Arrondi(0.3, 0.9);
        // Replaying the quote's line stream rebuilds its lines, with avancement reducing the
        // quantities.
        lignes = Alea::Pour(graine, fDevisLignes, static_cast<std::uint64_t>(i));
    } else if (chaine) {
        avancement = 0.3;
        lignes = Alea::Pour(graine, fFactureLignes, static_cast<std::uint64_t>(tete));
    }
    d.typeFac = a.Chance(6) ? 'A' : 'F';
    if (a.Chance(10)) {
        d.retGar = 5;
        d.retGarDate = d.date + 365;
    }
    // Set again because billing a quote may have changed the client since Entete.
    d.modReg = clients[static_cast<std::size_t>(d.client)].modReg;
    switch (i) {
        case 0: d.typeFac = 'F', d.modReg = "3X"; break;  // three due dates: 30 %, 40 %, 30 %
        case 1: d.typeFac = 'A'; break;
        case 6: d.typeFac = 'F', d.retGar = 5, d.retGarDate = d.date + 365; break;
        case 7: d.avecDetail = false; break;
        case 8: d.typeFac = 'F'; break;
        default: break;
    }
    // Must follow the switch, which gives invoice 0 its own terms. A date is set only for a
    // non-zero share, and a code with no match leaves the shares as they were; Compta turns them
    // into due dates.
    for (const auto& m : modesReglement) {
        if (m.code != d.modReg) continue;
        d.comptant = m.pComptant, d.ech1 = m.pEch1, d.ech2 = m.pEch2;
        if (m.pEch1 != 0) d.ech1Date = d.date + m.nbJEch1;
        if (m.pEch2 != 0) d.ech2Date = d.date + m.nbJEch2;
    }
    d = Lignes(std::move(d), lignes, avancement);
    if (i == 2 && !d.lignes.empty()) d.lignes.erase(d.lignes.begin());  // no line numbered 0
    if (i == 9) d.facPrec = d.code;  // an invoice that names itself as the previous one (a keying slip)
    if (a.Chance(15)) d.acompte = std::round(d.totalTtc * 30) / 100;
    return d;
}

}  // namespace convtol::exemple

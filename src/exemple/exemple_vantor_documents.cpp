// "Gorvelle Vantorel" sample: quotes and invoices with their lines (continuation texts joined to
// their line, sections numbered, métrés as formula and result texts) and postes.
#include <cmath>

#include "exemple/exemple_ecriture.h"
#include "data/convertit_metre.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

// Stores quotes and invoices as header, line and poste records. EcritDocumentsVantor draws one
// document at a time and passes it to Ecrit, which has Lignes fold the origin lines into
// destination lines, writes each through EcritLigne, then adds the postes and last the header. The
// document's number, as text, is the Code that links the three tables. Source amounts are in
// francs: lines carry francs and euros side by side, while the header and postes of some documents
// are converted to euros.
constexpr double TauxEuro = 6.55957;
double R2(double x) { return std::round(x * 100) / 100; }
double Euro(double francs) { return R2(francs / TauxEuro); }

// Keeps the three tables of one kind of document open across all its documents.
// EcritDocumentsVantor fills it by position, so the order of these members matters.
struct Tables {
    Table entete, lignes, postes;
};

// Gives the type of line that can continue the label of the given type, or 0 if it takes no
// continuation, as for the section lines 'T' and 't'.
char Suite(char type) {
    switch (type) {
        case ' ': case 'F': case 'M': case 'a': return 'd';
        case 'O': return 'D';
        case 'o': return 's';
        default: return 0;
    }
}

// The destination line of an origin line, its label holding its continuation texts.
struct Ligne {
    // Points into the document's own lines, so the Document must outlive the result of Lignes and
    // its lines must not be resized meanwhile.
    const LigneDoc* l;
    std::string type, libelle, numero, codeElem;
};

std::vector<Ligne> Lignes(const Document& d) {
    std::vector<Ligne> r;
    int section = 0, sousSection = 0, article = 0;
    char attendue = 0;
    for (const auto& l : d.lignes) {
        // Skipped before attendue is touched, so a negative line in the middle of a label does not
        // cut off the continuations after it.
        if (l.numLig < 0) continue;
        // Since attendue is left unchanged here, several continuations in a row all join the same
        // line. The line break depends on the 'R' flag of the line that began the label, not on
        // the flags of the continuation.
        if (attendue && l.type == attendue && !r.empty()) {
            bool retour = !r.back().l->drapeaux.empty() && r.back().l->drapeaux[0] == 'R';
            r.back().libelle += retour ? " \r\n" : " ";
            r.back().libelle += texte::Trim(l.libelle);
            continue;
        }
        attendue = Suite(l.type);
        Ligne v{&l, std::string(1, l.type), texte::Trim(l.libelle), "", texte::Trim(l.code)};
        switch (l.type) {
            case 'a': v.type = "A"; break;
            case 't': v.type = "T"; break;
            // A continuation type that gets this far follows no line it could extend, so it
            // becomes a line of its own with type " ".
            case 'd': case 'D': case 's': v.type = " "; break;
            default: break;
        }
        if (l.type == 'T' && l.numLig == 0) {
            v.libelle = "<Hors Tranche>";
            v.codeElem = "0";
        } else if (l.type == 'T') {
            ++section;
            // Articles start again at 1 in each section and each sub-section, and sub-sections
            // start again in each section.
            sousSection = article = 0;
            v.codeElem = v.numero = std::to_string(section);
        } else if (l.type == 't') {
            ++sousSection;
            article = 0;
            v.codeElem = v.numero = std::to_string(section) + "." + std::to_string(sousSection);
        } else if (l.nivOuv == 0 || l.type == 'O') {
            if (l.type != ' ' || l.pv != 0) {
                std::string parent = sousSection ? std::to_string(section) + "." + std::to_string(sousSection)
                                                 : std::to_string(section);
                // The third article of sub-section 1 in section 2 is "2.1.3". Before any section
                // there is no prefix, so the number is just "3".
                v.numero = (section ? parent + "." : "") + std::to_string(++article);
            }
        }
        r.push_back(std::move(v));
    }
    return r;
}

// Reduces the origin's separate supplies, labour and machinery costs to the single cost, cost
// price and overhead rate of a destination line. Types not listed in the switch keep 0 for all
// three.
void EcritLigne(const Document& d, const Ligne& v, Table& t) {
    const LigneDoc& l = *v.l;
    double deb = 0, pr = 0, fg = 0;
    switch (l.type) {
        case ' ': case 'F': deb = l.debF, pr = l.prF, fg = l.fgF; break;
        case 'M': deb = l.debM, pr = l.prMA, fg = l.fgM; break;
        case 'a': deb = l.debA, pr = l.prMA, fg = l.fgM; break;
        case 'T': case 't': case 'O': case 'o':
            deb = l.debF + l.debM + l.debA;
            pr = l.prF + l.prMA;
            // Sections and ouvrages mix supplies with labour. If both rates are equal that rate is
            // kept, otherwise the effective one is worked out: a cost of 100 and a cost price of
            // 118 give 18%. With no cost it is 0, which avoids dividing by zero.
            fg = l.fgF == l.fgM ? l.fgF : deb != 0 ? (pr - deb) / deb * 100 : 0;
            break;
        default: break;
    }
    t.Nouveau();
    t.Texte("Code", std::to_string(d.code));
    t.Met("Numlig", Valeur::EntierLong(l.numLig));
    t.Met("NumBuf", Valeur::EntierLong(l.numLig));
    t.Texte("IdTranche", l.idTranche);
    t.Met("NivTr", Valeur::Entier(l.nivTr));
    t.Met("NivOuv", Valeur::Entier(l.nivOuv));
    t.Texte("Type", v.type);
    t.Texte("CodeElem", v.codeElem);
    t.Texte("libelle", v.libelle);
    t.Texte("Unite", l.unite);
    t.Met("Qte", l.qte);
    t.Met("Deb", deb);
    t.Met("FgF", l.fgF);
    t.Met("FgMO", l.fgM);
    t.Met("FgMat", l.fgM);
    t.Met("Fg", fg);
    t.Met("Pr", pr);
    t.Met("Ben", l.ben);
    // Overhead and margin multiply rather than add: 10% and 15% give 1.1 × 1.15 = 1.265.
    t.Met("Coef", (1 + fg / 100) * (1 + l.ben / 100));
    t.Met("PV", l.pv);
    t.Met("PvEuro", Euro(l.pv));
    t.Met("PvNet", l.pvNet);
    t.Met("PvNetEuro", Euro(l.pvNet));
    t.Met("Tva", Valeur::Entier(l.tva - '0'));
    t.Texte("Compte", l.compte);
    t.Met("Temps", l.temps);
    // Each flag has a fixed position in drapeaux, which may be shorter than that, hence the length
    // tests before the characters are read.
    t.Met("NonEdit", l.drapeaux.size() > 2 && l.drapeaux[2] == 'N');
    t.Met("SautPage", l.drapeaux.size() > 1 && l.drapeaux[1] == 'P');
    // Now and then an alternative line, counted apart from the totals.
    t.Met("Variante", (l.type == 'F' || l.type == ' ') && l.numLig % 29 == 11);
    if (l.ssTrait) t.Texte("FourSsTrait", std::to_string(l.ssTrait));
    t.Texte("Numerotation", v.numero);
    if (l.metre) {
        std::string formule, resultat;
        data::ConvertitMetre(l.metreTexte, formule, resultat);
        t.Texte("FormuleMetre", formule);
        t.Texte("ResultatMetre", resultat);
    }
    if (d.facture) {
        t.Met("QteOrig", l.qteInit);
        t.Met("PvOrig", l.pvInit);
        // Progress as a percentage of the initial amount: 5 at 100 against 10 at 100 gives 50. The
        // field is not set when the initial amount is 0.
        if (l.qteInit * l.pvInit != 0) t.Met("Avt", R2(l.qte * l.pv / (l.qteInit * l.pvInit) * 100));
    }
    t.Ecrit();
}

void Ecrit(const Societe& s, const Document& d, Tables& t) {
    const Client& c = s.clients[static_cast<std::size_t>(d.client)];
    std::string code = std::to_string(d.code);
    // A document kept in euros now and then: its header amounts are in euros.
    bool euro = d.code % 13 == 7;
    // Applies to the header and postes only. EcritLigne does not receive the euro choice and
    // always writes PV in francs with PvEuro beside it.
    auto montant = [euro](double f) { return euro ? Euro(f) : f; };
    for (const auto& v : Lignes(d)) EcritLigne(d, v, t.lignes);
    // At most three postes are written; further ones are ignored.
    for (std::size_t k = 0; k < d.postes.size() && k < 3; ++k) {
        const Poste& p = d.postes[k];
        t.postes.Nouveau();
        t.postes.Texte("Code", code);
        t.postes.Met("Numlig", Valeur::Entier(static_cast<int>(k) + 1));
        t.postes.Texte("libelle", p.libelle);
        t.postes.Met("ChoixPC", p.pourcent);
        // Whichever of rate and amount the poste lacks is derived from totalNet1: 2% of 10000
        // gives 200, and an amount of 150 gives 1.5%. Each poste uses that same base, not what the
        // previous one left.
        if (p.pourcent) {
            t.postes.Met("PourCent", p.valeur);
            t.postes.Met("Montant", montant(R2(d.totalNet1 * p.valeur / 100)));
        } else {
            t.postes.Met("Montant", montant(p.valeur));
            if (d.totalNet1 != 0) t.postes.Met("PourCent", std::round(p.valeur / d.totalNet1 * 1000000) / 10000);
        }
        t.postes.Ecrit();
    }
    Table& e = t.entete;
    e.Nouveau();
    e.Texte("Code", code);
    e.Date("Date", d.date);
    e.Texte("CodeClient", c.code);
    e.Texte("Civilite", c.civilite);
    e.Texte("Nom", c.nom.empty() ? "<A définir>" : c.nom);
    e.Texte("Interloc", c.interlocuteur);
    e.Texte("Adr", c.adr.adresse);
    e.Texte("AdrSuite", c.adr.suite);
    e.Texte("CP", c.adr.cp);
    e.Texte("Ville", c.adr.ville);
    e.Texte("Tel", c.tel);
    e.Texte("Sujet", d.sujet);
    e.Texte("AdrTrav", d.trav.adresse);
    e.Texte("AdrSuiteTrav", d.trav.suite);
    e.Texte("CPTrav", d.trav.cp);
    e.Texte("VilleTrav", d.trav.ville);
    e.Date("DateTrav", d.dateTrav);
    e.Texte("ModReg", d.modReg);
    e.Met("Actua", d.actua);
    e.Met("CalculEuro", euro);
    e.Met("TotalPV", montant(d.totalBrut));
    e.Met("TotalHT", montant(d.totalNet1));
    e.Met("TotalHTNet", montant(d.totalNet2));
    e.Met("TotalTva", montant(d.totalTva));
    e.Met("TvaReelle", montant(d.totalTva));
    e.Met("TotalTTC", montant(d.totalTtc));
    e.Met("Acompte", montant(d.acompte));
    // The subtraction is rounded in francs before any conversion, so in a euro document this can
    // differ by a cent from TotalTTC less Acompte.
    e.Met("NetAPayer", montant(R2(d.totalTtc - d.acompte)));
    double temps = 0;
    // Counts labour lines outside ouvrages only; labour that is a component of an ouvrage is not
    // added.
    for (const auto& l : d.lignes)
        if (l.type == 'M' && l.nivOuv == 0) temps += l.qte * l.temps;
    e.Met("Temps", R2(temps));
    // Spreads the effect of the postes over the VAT codes in proportion. If 10000 falls to 9500, a
    // code with 4000 before gets 3800. Each share is rounded separately, so their sum can differ
    // slightly from TotalHTNet.
    double ratio = d.totalNet1 != 0 ? d.totalNet2 / d.totalNet1 : 1;
    for (int k = 0; k <= 5; ++k) {
        std::string i = std::to_string(k);
        if (k >= 1) e.Met("Taux" + i, TauxTva(k));
        e.Met("HT" + i, montant(d.htParCode[k]));
        e.Met("HTNet" + i, montant(R2(d.htParCode[k] * ratio)));
        e.Met("TVA" + i, montant(d.tvaParCode[k]));
    }
    e.Texte("LettreEntete", d.lettreEntete);
    e.Texte("LettrePied", d.lettrePied);
    if (!d.memo.empty()) e.Texte("Note", d.memo);
    if (d.facture) {
        e.Met("Avoir", d.typeFac != 'F');
        if (d.devOrig) e.Texte("DevOrig", std::to_string(d.devOrig));
        if (d.facPrec) e.Texte("FacPrec", std::to_string(d.facPrec));
        if (d.facSuiv) e.Texte("FacSuiv", std::to_string(d.facSuiv));
        // Situation invoices come in chains of three (see Societe::Facture): their rank in the chain.
        int ordre = d.facPrec == 0 || d.facPrec == d.code ? 1 : static_cast<int>((d.code - s.CodeFacture(0)) % 10) - 2;
        // Written only for an invoice linked to a quote or another invoice. Invoice 200015 with a
        // different previous invoice has offset 14, so its rank is 4 - 2 = 2.
        if (d.devOrig || d.facPrec || d.facSuiv) e.Met("NumOrdre", Valeur::Entier(ordre));
        e.Met("RG", d.retGar);
        e.Date("DateRG", d.retGarDate);
        e.Met("Comptant", d.comptant);
        e.Met("Ech1", d.ech1);
        e.Met("Ech2", d.ech2);
        e.Date("DateEch1", d.ech1Date);
        e.Date("DateEch2", d.ech2Date);
        e.Met("TransCompta", d.trans);
    } else {
        e.Met("Etat", Valeur::Entier(d.etat));
        e.Texte("Effectif", d.effectif);
        e.Met("TransFac", d.trans);
        if (d.code % 3 == 0) e.Texte("Commercial", "Y. Le Gall");
    }
    e.Met("Locked", !d.avecDetail);
    e.Ecrit();
}

}  // namespace

// Draws each document from its index, writes it and lets it go, so memory holds one at a time. The
// inner block closes the scope of the quote tables before the invoice tables are opened.
void EcritDocumentsVantor(const Societe& s, jet::Database& base, long& n) {
    {
        Tables t{{base, "Devis", n}, {base, "DevisLigne", n}, {base, "DevisPoste", n}};
        for (int i = 0; i < s.n.devisVantorel; ++i) Ecrit(s, s.Devis(i), t);
    }
    Tables t{{base, "Facture", n}, {base, "FactureLigne", n}, {base, "FacturePoste", n}};
    for (int i = 0; i < s.n.facturesVantorel; ++i) Ecrit(s, s.Facture(i), t);
}

}  // namespace convtol::exemple

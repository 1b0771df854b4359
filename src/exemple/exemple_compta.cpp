// The sample company's due dates, payments and matchings, and its tracked sites (see
// exemple_societe.h).
#include <cmath>
#include <cstdio>
#include <map>

#include "exemple/exemple_noms.h"
#include "exemple/exemple_societe.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

// Stream families for Alea::Pour, distinct from the ones exemple_documents.cpp uses, so due dates
// and sites draw independently of the documents they refer to. Changing a value changes the data
// that a given seed produces.
enum : std::uint64_t { fEcheance = 30, fChantier = 40 };

double R2(double x) { return std::round(x * 100) / 100; }
double R3(double x) { return std::round(x * 1000) / 1000; }

// One share of an invoice's net amount. Compta fills pourcentOuMontant with percentages; numero
// becomes the due date's number (1 cash, 2 and 3 the later terms).
struct Part {
    int numero;
    double pourcentOuMontant;
    double date;
};

// Payments and matchings of the due dates of one document.
class Registre {
public:
    // Keeps a reference and appends straight to the company's echeances, reglements and liens. One
    // Registre must serve a whole Compta run, because ordres_ numbers the payments across
    // documents.
    Registre(Societe& s) : s_(s) {}

    // One due date; with a payment and its matching when paid.
    void Echeance(Alea& a, const std::string& typeTiers, const std::string& tiers, const std::string& piece,
                  int numero, double datePiece, double dateEcheance, double montant, bool retGar,
                  const std::string& libelle) {
        exemple::Echeance e;
        e.typeTiers = typeTiers;
        e.codeTiers = tiers;
        e.piece = piece;
        e.numero = numero;
        e.datePiece = datePiece;
        e.dateEcheance = dateEcheance;
        e.libelle = libelle;
        e.montant = montant;
        e.retGar = retGar;
        // A retention is left unpaid, and the short-circuit means it takes no draw from the
        // stream.
        bool payee = !retGar && a.Chance(85);
        if (payee) {
            exemple::Reglement r;
            r.typeTiers = typeTiers;
            r.tiers = tiers;
            r.piece = piece;
            // Paid from 5 days before to 20 days after the due date, or counted from the
            // document's date when there is no due date. With both at 0, the payment date itself
            // lies between -5 and 20.
            r.date = (dateEcheance != 0 ? dateEcheance : datePiece) + a.Entre(-5, 20);
            // Payments are numbered from 1 within one third-party type, third party and date: a
            // second payment by the same client on the same day gets 2. The date is part of the
            // key, so it has to be set before this line.
            r.numeroOrdre = ++ordres_[typeTiers + "\t" + tiers + "\t" + std::to_string(r.date)];
            r.journal = typeTiers == "C" ? "BQ1" : "BQ2";
            // Repeated entries weight the draw: C and V come out twice as often as E and T.
            static const char* types[] = {"C", "C", "V", "V", "E", "T"};
            r.typeReglement = types[a.Entre(0, 5)];
            r.libelle = (typeTiers == "C" ? "Règlement facture " : "Paiement facture ") + piece;
            // One payment in twenty or so settles half, e.g. 625 on 1250. The matched amount, the
            // due date's settled amount and the link all copy r.montant, so they stay equal to
            // each other.
            r.montant = a.Chance(5) ? R2(montant / 2) : montant;
            r.montantPointe = r.montant;
            r.ecart = a.Chance(4) ? 12.5 : 0;
            r.domiciliation = a.Chance(50) ? "Crédit Agricole Nantes" : "CIC Ouest Vertou";
            r.echeance = dateEcheance;
            r.pointe = true;
            r.remise = a.Entre(1, 400);
            char ref[16];
            // Drawn for every payment type although only "C" keeps it, so that the draws that
            // follow do not depend on the type.
            std::snprintf(ref, sizeof ref, "%07d", a.Entre(1, 9999999));
            r.reference = r.typeReglement == "C" ? std::string("CHQ") + ref : std::string("");
            r.acompte = a.Chance(3);
            r.transfert = a.Chance(60);
            r.impaye = a.Chance(2);
            e.montantRegle = r.montant;
            e.pointe = true;
            // The link finds its payment by third party, date and order number, and its due date
            // by piece and number. It is filled before r is moved into reglements.
            exemple::Lien l;
            l.typeTiers = typeTiers;
            l.tiers = tiers;
            l.piece = piece;
            l.numeroEcheance = numero;
            l.numeroReglement = r.numeroOrdre;
            l.dateReglement = r.date;
            l.montant = r.montant;
            s_.reglements.push_back(std::move(r));
            s_.liens.push_back(std::move(l));
        } else if (!retGar && a.Chance(30)) {
            e.relance = a.Entre(1, 3);
        }
        s_.echeances.push_back(std::move(e));
    }

private:
    Societe& s_;
    std::map<std::string, int> ordres_;
};

}  // namespace

// Rebuilds each invoice with Facture(i) rather than reading a stored list, so clients, payment
// terms, suppliers and supplier invoices must be filled beforehand. It appends without clearing: a
// second call would double the entries.
void Societe::Compta() {
    Registre registre(*this);
    for (int i = 0; i < n.factures; ++i) {
        Document f = Facture(i);
        if (f.typeFac == 'A') continue;  // credit notes have no due dates
        Alea a = Alea::Pour(graine, fEcheance, static_cast<std::uint64_t>(i));
        const std::string& client = clients[static_cast<std::size_t>(f.client)].code;
        std::string piece = std::to_string(f.code);
        // The retention is taken off before the shares are computed: 1000 with 5 % gives 50 held
        // back and 950 to spread.
        double rg = f.retGar != 0 ? R2(f.totalTtc * f.retGar / 100) : 0;
        double reste = R2(f.totalTtc - rg);
        std::vector<Part> parts;
        if (f.comptant != 0) parts.push_back({1, f.comptant, f.date});
        if (f.ech1 != 0) parts.push_back({2, f.ech1, f.ech1Date});
        if (f.ech2 != 0) parts.push_back({3, f.ech2, f.ech2Date});
        double cumul = 0;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            // The last share takes what is left, so the shares add up to reste to the cent
            // whatever the rounding. 100.01 at 30, 40 and 30 % gives 30.00, 40.00 and 30.01.
            double m = k + 1 == parts.size() ? R2(reste - cumul) : R2(reste * parts[k].pourcentOuMontant / 100);
            cumul = R2(cumul + m);
            registre.Echeance(a, "C", client, piece, parts[k].numero, f.date, parts[k].date, m, false,
                              "Facture " + piece + " échéance " + std::to_string(parts[k].numero));
        }
        // Comes on top of the invoice total: the 100 is not deducted from the shares. Facture
        // forces invoice 6 to be a non-credit invoice with a retention, so this due date and
        // number 9 both exist for it.
        if (i == 6) registre.Echeance(a, "C", client, piece, 4, f.date, f.date + 90, 100, false,
                                      "Échéance complémentaire");
        if (rg != 0)
            registre.Echeance(a, "C", client, piece, 9, f.date, f.retGarDate, rg, true,
                              "Retenue de garantie " + piece);
    }
    for (std::size_t i = 0; i < facturesFour.size(); ++i) {
        const FactureFour& f = facturesFour[i];
        if (f.type == 'A') continue;
        // The offset keeps supplier documents off the stream numbers of customer invoices, as long
        // as there are at most 1,000,000 of those.
        Alea a = Alea::Pour(graine, fEcheance, 1000000 + i);
        std::string tiers = std::to_string(f.fournisseur);
        std::string piece = texte::Left(f.numero, 8);
        // Here comptant, ech1 and ech2 are amounts used as they stand, unlike the percentages of
        // customer invoices. The piece is cut to 8 characters while the label keeps the full
        // number.
        if (f.comptant != 0) registre.Echeance(a, "F", tiers, piece, 1, f.date, f.date, f.comptant, false, "Comptant " + f.numero);
        if (f.ech1 != 0) registre.Echeance(a, "F", tiers, piece, 2, f.date, f.dateEch1, f.ech1, false, "Échéance 1 " + f.numero);
        if (f.ech2 != 0) registre.Echeance(a, "F", tiers, piece, 3, f.date, f.dateEch2, f.ech2, false, "Échéance 2 " + f.numero);
    }
    // Edge cases: an empty label and an empty due date, 655.957 francs (100 euros), a payment with
    // a discrepancy, supplier documents that are not (or not that supplier's) invoices, a matching
    // of a payment that does not exist.
    Alea a = Alea::Pour(graine, fEcheance, 2000000);
    if (!echeances.empty()) echeances.front().libelle = "";
    // Changed after the fact: if this due date was paid, its payment keeps the dates computed from
    // the former due date.
    if (echeances.size() > 1) echeances[1].dateEcheance = 0;
    if (!clients.empty()) {
        const std::string& c = clients.front().code;
        registre.Echeance(a, "C", c, "199999", 1, 0, 0, 655.957, false, "Reprise de solde");
        if (!reglements.empty()) reglements.back().ecart = 12.5;
        liens.push_back({"C", c, "199999", 1, 99, reglements.empty() ? 0 : reglements.back().date, 10});
    }
    if (!facturesFour.empty() && fournisseurs.size() > 2) {
        registre.Echeance(a, "F", "1", "FX99999", 1, facturesFour.front().date, facturesFour.front().date + 30, 1250,
                          false, "Facture non saisie");
        // Looks for the first supplier that has no document under the first invoice's number;
        // autre stays 0 if they all have one.
        int autre = 0;
        for (const auto& f : fournisseurs) {
            bool titulaire = false;
            for (const auto& ff : facturesFour)
                if (ff.numero == facturesFour.front().numero && ff.fournisseur == f.code) titulaire = true;
            if (!titulaire) {
                autre = f.code;
                break;
            }
        }
        registre.Echeance(a, "F", std::to_string(autre), facturesFour.front().numero, 1, facturesFour.front().date,
                          facturesFour.front().date + 30, 300, false, "Facture d'un autre fournisseur");
    }
}

// Each site follows a rebuilt quote or invoice, so clients, salaries and all that Devis and
// Facture read must be ready. Results are appended to chantiers, with one entry more than
// n.chantiers when site 0 gets its second header.
void Societe::Chantiers() {
    for (int k = 0; k < n.chantiers; ++k) {
        Alea a = Alea::Pour(graine, fChantier, static_cast<std::uint64_t>(k));
        Chantier c;
        char code[16];
        std::snprintf(code, sizeof code, "CH%05d", k + 1);
        c.code = code;
        bool surFacture = k % 5 == 3;
        // Sites 3, 8, 13… follow an invoice, the others a quote: site 3 takes invoice 10 and site
        // 1 quote 7, before the modulo. The modulo keeps the index within the Vantorel share,
        // whose counts must not be zero.
        int indice = surFacture ? (k * 3 + 1) % n.facturesVantorel : (k * 7) % n.devisVantorel;
        Document d = surFacture ? Facture(indice) : Devis(indice);
        c.typeSupport = surFacture ? "F" : "D";
        c.support = d.code;
        c.client = d.client;
        c.nomClient = texte::Trim(clients[static_cast<std::size_t>(d.client)].nom);
        c.niveau = 2;
        c.fgmo = a.Chance(70) ? fgMO : a.Arrondi(15, 35);
        if (k == 1) c.typeSupport = "X";  // neither a quote nor an invoice: no plan
        if (k == 2) c.support = 0;        // no support number: no plan
        int numLigne = 0;
        for (const auto& l : d.lignes) {
            if ((l.type == 'T' && l.numLig != 0) || l.type == 't') {
                c.tranches.push_back({l.tranche, l.type == 't' ? l.sousTranche : 0, l.libelle});
                ConsoSuivi titre;
                titre.numLigne = ++numLigne;
                titre.typeLigne = std::string(1, l.type);
                titre.nom = l.libelle;
                titre.tranche = l.tranche;
                titre.sousTranche = l.type == 't' ? l.sousTranche : 0;
                c.consos.push_back(std::move(titre));
                continue;
            }
            // Titles count towards the 24 but are not stopped by it, so consos may end longer.
            // Articles inside an ouvrage are taken as well, with their quantity per unit of it.
            if (l.type != 'F' || c.consos.size() >= 24) continue;
            ConsoSuivi conso;
            conso.numLigne = ++numLigne;
            conso.typeLigne = "F";
            conso.codeLigne = l.code;
            conso.nom = l.libelle.substr(0, 40);
            conso.tranche = l.tranche;
            conso.sousTranche = l.sousTranche;
            conso.qtePrevue = l.qte;
            conso.qteRealisee = R3(l.qte * a.Reel(0.8, 1.1));
            conso.fgfo = 1.1;
            // Built before conso is moved away. The braces evaluate left to right, so the delivery
            // date is drawn before the price, which lies within 10 % of the planned cost, or of 10
            // when that cost is 0.
            if (a.Chance(50))
                c.livraisons.push_back({l.code, l.tranche, l.sousTranche, d.date + a.Entre(10, 60), conso.qteRealisee,
                                        R2(a.Reel(0.9, 1.1) * (l.debF != 0 ? l.debF : 10))});
            c.consos.push_back(std::move(conso));
        }
        if (k == 0) {
            ConsoSuivi libre;
            libre.numLigne = ++numLigne;
            libre.typeLigne = "F";
            libre.codeLigne = " XY";  // a free element: written (XY)
            libre.nom = "Location de benne";
            libre.tranche = 1;
            libre.qtePrevue = libre.qteRealisee = 2;
            c.consos.push_back(libre);
            c.livraisons.push_back({"", 1, 0, d.date + 5, 1, 350});  // no element: not written
        }
        int heures = a.Entre(3, 10);
        for (int h = 0; h < heures; ++h) {
            MainOeuvreSuivi mo;
            mo.salarie = salaries[static_cast<std::size_t>(a.Entre(0, n.salaries - 1))].code;
            mo.date = d.date + a.Entre(20, 120);
            static const int rubriques[] = {1, 1, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
            // Site 0's first entry is forced to 9 without a draw; elsewhere 1 has four chances in
            // fifteen.
            mo.rubrique = k == 0 && h == 0 ? 9 : rubriques[a.Entre(0, 14)];
            mo.quantite = mo.rubrique == 1 ? 7.8 : a.Entre(1, 8);
            mo.prixUnitaire = a.Arrondi(95, 130);
            int genre = a.Entre(0, 9);
            // 0 to 3 splits 60/40 over the first two tranches; 4 and 5, or a low draw with a
            // single tranche, puts 100 on one; the rest leave the split at its defaults.
            if (genre < 4 && c.tranches.size() >= 2) {
                mo.repart[0] = 60, mo.repart[1] = 40;
                mo.tranche[0] = c.tranches[0].tranche, mo.sousTranche[0] = c.tranches[0].sousTranche;
                mo.tranche[1] = c.tranches[1].tranche, mo.sousTranche[1] = c.tranches[1].sousTranche;
            } else if (genre < 6 && !c.tranches.empty()) {
                const TrancheSuivi& t = c.tranches[static_cast<std::size_t>(a.Entre(0, static_cast<int>(c.tranches.size()) - 1))];
                mo.repart[0] = 100, mo.tranche[0] = t.tranche, mo.sousTranche[0] = t.sousTranche;
            }
            c.mainOeuvre.push_back(mo);
        }
        chantiers.push_back(std::move(c));
        // A site followed on two quotes: a second header of the same code.
        if (k == 0 && n.devis > 1) {
            // Copied from the stored entry because c has been moved from. The copy keeps the code
            // and client of the first header and changes only its support number and lists.
            Chantier second = chantiers.back();
            Document d2 = Devis((indice + 1) % n.devisVantorel);
            second.support = d2.code;
            second.tranches.clear();
            second.consos.clear();
            second.livraisons.clear();
            second.mainOeuvre.clear();  // the site's tranches and lines are kept once, with the first
            chantiers.push_back(std::move(second));
        }
    }
}

}  // namespace convtol::exemple

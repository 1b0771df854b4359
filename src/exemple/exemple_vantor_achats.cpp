// "Gorvelle Vantorel" sample: supplier orders and invoices, stock movements, the due-date
// schedule, payments and matchings, and the dates database.
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "exemple/exemple_ecriture.h"
#include "platform/dates.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

// Copies the in-memory company's purchases, accounting and calendar into the tables of a jet
// database. Each of the three entry points opens its tables on the database it is given, hands
// them the caller's counter n, and adds a record with Nouveau, field setters, then Ecrit. The
// purchase and accounting writers never call each other but must agree on the code of a supplier
// invoice, which is its position in the company's list counted from 1. Amounts are held in francs,
// and this rate gives the euro columns beside them.
constexpr double TauxEuro = 6.55957;
// Rounds to two decimals, halves away from zero: 100 francs divided by the rate is 15.2449, which
// gives 15.24.
double R2(double x) { return std::round(x * 100) / 100; }
// The day the sample stands for, where the edition would write the current date.
const double Aujourdhui = dates::Serie(2001, 10, 15);

}  // namespace

// Writes orders, then supplier invoices, then stock movements. No supplier invoice may be skipped
// or reordered here, because EcritComptaVantor works out the same codes again from the positions
// in s.facturesFour.
void EcritAchatsVantor(const Societe& s, jet::Database& base, long& n) {
    {
        Table te(base, "CmdFou", n);
        Table tl(base, "CmdFouLigne", n);
        Table ts(base, "CmdFouSuiv", n);
        for (const auto& c : s.commandes) {
            std::string code = std::to_string(c.piece);
            // Counts from 1 within each order and ties the CmdFouLigne record to its CmdFouSuiv
            // record. Numlig keeps the origin's own line number, so the two can differ.
            int id = 0;
            for (const auto& l : c.lignes) {
                ++id;
                std::string type, unite;
                int tva = 0;
                // The line kind comes from what is filled in. A code gives "F" unless the
                // catalogue knows better, a quantity or price without a code gives "N", and a name
                // alone gives "I". A wholly blank line keeps an empty type and VAT code 0, but is
                // still written.
                if (!l.code.empty()) {
                    type = "F";
                    if (const Article* a = s.TrouveArticle(l.code)) {
                        // Takes the type as the company typed it, not the cleaned categorie, so an
                        // odd type reaches the sample through its first letter in upper case. A
                        // code missing from the catalogue keeps "F" and an empty unit.
                        type = texte::UCase(texte::Left(a->type, 1));
                        unite = a->unite;
                    }
                    tva = l.codeTva;
                } else if (l.quantite != 0 || l.prixAchat != 0) {
                    type = "N";
                    tva = l.codeTva;
                } else if (!l.nom.empty()) {
                    type = "I";
                }
                tl.Nouveau();
                tl.Texte("Code", code);
                tl.Met("Id", Valeur::EntierLong(id));
                tl.Met("Numlig", Valeur::EntierLong(l.numLig));
                tl.Texte("TypeLig", type);
                tl.Texte("CodeElem", l.code);
                tl.Texte("libelle", l.nom);
                tl.Met("Qte", l.quantite);
                tl.Texte("Unite", unite);
                tl.Met("PA", l.prixAchat);
                tl.Met("PANet", l.prixAchat);
                tl.Met("CodeTva", Valeur::Entier(tva));
                tl.Ecrit();
                ts.Nouveau();
                ts.Texte("Code", code);
                ts.Met("Id", Valeur::EntierLong(id));
                ts.Texte("CodeSuivi", l.codeSuivi);
                // The tracking record holds the quantity to three decimals, 2.34567 becoming
                // 2.346, while CmdFouLigne above keeps it unrounded.
                ts.Met("Qte", std::round(l.quantite * 1000) / 1000);
                ts.Met("QteTemp", std::round(l.quantite * 1000) / 1000);
                ts.Ecrit();
            }
            te.Nouveau();
            te.Texte("Code", code);
            // A date of 0 means none. The fixed day replaces it so that the output does not depend
            // on when the sample is made.
            te.Date("DateCmd", c.date != 0 ? c.date : Aujourdhui);
            te.Texte("CodeFou", std::to_string(c.fournisseur));
            te.Texte("CodeSuivi", c.codeSuivi);
            te.Texte("AdrLivr", c.livraison.adresse);
            te.Texte("SuiteAdrLivr", c.livraison.suite);
            te.Texte("CPLivr", c.livraison.cp);
            te.Texte("VilleLivr", c.livraison.ville);
            te.Texte("Info", c.comment1);
            te.Texte("InfoSuite", c.comment2);
            te.Met("TotalHT", c.ht);
            te.Met("TotalTva", c.tva);
            te.Met("TotalTTC", c.ht + c.tva);
            te.Met("NetAPayer", c.ht + c.tva);
            te.Ecrit();
        }
    }
    {
        Table te(base, "FactureFour", n);
        Table tl(base, "FactureFourLigne", n);
        int numero = 0;
        for (const auto& f : s.facturesFour) {
            // Incremented before use, so the first invoice is "1". The lines below reuse this code
            // as their link to the header.
            std::string code = std::to_string(++numero);
            te.Nouveau();
            te.Texte("Code", code);
            // The reference is cut to 8 characters. EcritComptaVantor builds its lookup key with
            // the same cut, so the two lengths must change together.
            te.Texte("Reference", texte::Left(f.numero, 8));
            te.Date("Date", f.date);
            te.Texte("CodeFou", std::to_string(f.fournisseur));
            te.Met("Avoir", f.type != 'F');
            te.Texte("ModeReg", f.codeReglement);
            te.Met("TotalHT", f.totalHt);
            te.Met("TotalTva", f.totalTva);
            te.Met("TotalTTC", f.totalTtc);
            te.Met("TotalNet", f.totalTtc);
            te.Met("NetAPayer", f.totalTtc);
            te.Met("TransCompta", f.transfert);
            te.Ecrit();
            for (const auto& l : f.lignes) {
                tl.Nouveau();
                tl.Texte("Code", code);
                tl.Met("Id", Valeur::Entier(l.numero));
                tl.Met("Numlig", Valeur::Entier(l.numero));
                tl.Texte("TypeLig", "N");
                tl.Texte("CodeElem", "");
                tl.Texte("libelle", l.description);
                tl.Texte("Compte", l.compte);
                // An origin invoice line has an amount but no quantity, so a quantity of 1 with
                // the amount as price keeps quantity times price equal to the line's total.
                tl.Met("Qte", 1.0);
                tl.Met("PA", l.montantHt);
                tl.Met("CodeTva", Valeur::Entier(static_cast<int>(texte::Val(l.codeTva))));
                tl.Ecrit();
            }
        }
    }
    Table t(base, "ElementMvtStock", n);
    for (const auto& m : s.mouvements) {
        // Only the first letter counts, after trimming and upper-casing: " sortie" would give "S".
        std::string type = texte::UCase(texte::Left(texte::Trim(m.type), 1));
        // Movements with a blank type, type "I" or no article code are left out, so this table can
        // hold fewer records than s.mouvements.
        if (type.empty() || type == "I" || m.code.empty()) continue;
        t.Nouveau();
        t.Texte("CodeElem", m.code);
        t.Texte("TypeMvt", type);
        t.Texte("Provenance", "M");
        t.Date("Date", m.date);
        t.Met("Quantite", m.quantite);
        t.Met("PA", m.prixAchat);
        if (m.fournisseur) t.Texte("Fournisseur", std::to_string(m.fournisseur));
        t.Texte("Info", m.commentaire);
        t.Ecrit();
    }
}

// The order of the three stages matters. The due dates fill lignes with their new line numbers,
// the payments fill numeros with their new record numbers, and the matchings then look up both. A
// due date or payment that is left out has no entry there, which drops its matchings too.
void EcritComptaVantor(const Societe& s, jet::Database& base, long& n) {
    // The destination document of a due date: a supplier's invoice by its reference and supplier,
    // a client invoice by its number; "" when the due date has no place.
    std::map<std::pair<std::string, std::string>, std::string> facturesFour;  // (reference, supplier) -> code
    // Holds the cut references of all suppliers together. Only the presence of a key is used, to
    // tell a reference that belongs to another supplier from one that is unknown altogether.
    std::map<std::string, int> references;
    for (std::size_t i = 0; i < s.facturesFour.size(); ++i) {
        std::string ref = texte::Left(s.facturesFour[i].numero, 8);
        facturesFour[{ref, std::to_string(s.facturesFour[i].fournisseur)}] = std::to_string(i + 1);
        ++references[ref];
    }
    // Client invoices that the Vantorel sample does not hold have no due dates there.
    const long premiere = s.CodeFacture(s.n.facturesVantorel), derniere = s.CodeFacture(s.n.factures);
    // For a client, drops the numbers the company has but this sample lacks. With 50 invoices kept
    // out of 100, 200051 to 200100 give "" and other numbers pass unchanged. Text that is not a
    // number reads as 0 and passes as well.
    auto piece = [&](const std::string& type, const std::string& tiers, const std::string& p) -> std::string {
        if (type == "C") {
            long numero = std::atol(p.c_str());
            return numero >= premiere && numero < derniere ? std::string() : p;
        }
        // For other third parties, a match on both reference and supplier gives the invoice's new
        // code. Failing that, a reference known under another supplier gives "", and one known
        // nowhere is kept as it stands.
        auto it = facturesFour.find({p, tiers});
        if (it != facturesFour.end()) return it->second;
        return references.count(p) ? std::string() : p;
    };

    std::map<std::tuple<std::string, std::string, int>, int> lignes;  // (type, origin document, number) -> line
    std::map<std::pair<std::string, std::string>, double> totaux;        // share of each due date in its document
    // The totals must be complete before the first record is written, since each percentage needs
    // the whole document. Retentions are left out so that the ordinary due dates add up to about
    // 100% on their own.
    for (const auto& e : s.echeances)
        if (!e.retGar) totaux[{e.typeTiers + e.codeTiers, e.piece}] += e.montant;
    {
        Table t(base, "FinancEcheancier", n);
        std::map<std::pair<std::string, std::string>, int> compteurs;
        for (const auto& e : s.echeances) {
            std::string doc = piece(e.typeTiers, e.codeTiers, e.piece);
            if (doc.empty()) continue;
            std::string typeDoc = e.typeTiers == "C" ? "FC" : "FF";
            // Lines are renumbered from 1 within each document and third party, in the order of
            // s.echeances, and the origin number survives only as a key of lignes.
            int ligne = ++compteurs[{typeDoc + e.codeTiers, doc}];
            lignes[{e.typeTiers, e.piece, e.numero}] = ligne;
            t.Nouveau();
            t.Texte("TypeDoc", typeDoc);
            t.Texte("NumeroDoc", doc);
            t.Texte("CodeTiers", e.codeTiers);
            t.Met("NLigne", Valeur::Entier(ligne));
            double total = totaux[{e.typeTiers + e.codeTiers, e.piece}];
            // A retention is given a flat 5%. Otherwise it is the share of the total to four
            // decimals: 300 out of 900 gives 33.3333. A zero total gives 100 and avoids a division
            // by zero.
            t.Met("PourcentageEcheance", e.retGar ? 5.0 : total != 0 ? std::round(e.montant / total * 1000000) / 10000 : 100.0);
            t.Met("MontantEcheance", e.montant);
            t.Texte("CodeDevise", "F");
            t.Date("DateEcheance", e.dateEcheance != 0 ? e.dateEcheance : Aujourdhui);
            t.Texte("LibelleEcheance", e.libelle.empty() ? " " : e.libelle);
            t.Texte("ModeDeReglement", "C");
            t.Met("EcheanceManuelle", e.typeTiers != "C");
            t.Met("FlRG", e.retGar);
            t.Met("Ech_NumeroEcheance", Valeur::Entier(ligne));
            t.Date("Ech_DateP", e.datePiece != 0 ? e.datePiece : Aujourdhui);
            t.Met("Ech_MontantRegle", e.montantRegle);
            t.Met("Ech_Lien", e.pointe);
            t.Met("Ech_Relance", Valeur::Entier(e.relance));
            t.Ecrit();
        }
    }
    std::map<std::tuple<std::string, std::string, double, int>, int> numeros;  // origin payment -> Numero
    {
        Table t(base, "Reglement", n);
        int rang = 0;
        for (const auto& r : s.reglements) {
            std::string doc = piece(r.typeTiers, r.tiers, r.piece);
            if (doc.empty()) continue;
            // The rank counts only the payments that are kept, so the 3rd, 10th, 17th and so on
            // are flagged as euro entries. The flag changes no amount: Montant stays in francs and
            // MontantEuro is filled either way.
            bool euro = ++rang % 7 == 3;
            // The first pass writes the payment. The second writes a separate discrepancy record,
            // and only when the discrepancy is not zero.
            for (bool ecart : {false, true}) {
                if (ecart && r.ecart == 0) break;
                t.Nouveau();
                // The number is read back from the new record after Nouveau, as the matchings need
                // it later.
                int numero = t.Lit("Numero").EntierArrondi();
                // Only the payment's own number is remembered, so a matching never points to the
                // discrepancy record. The date is part of the key and is compared exactly, so it
                // must not be rounded on one side only.
                if (!ecart) numeros[{r.typeTiers, r.tiers, r.date, r.numeroOrdre}] = numero;
                t.Texte("Journal", r.journal);
                t.Texte("TypeRgl", r.typeReglement);
                t.Texte("TypeTiers", r.typeTiers);
                t.Texte("Code", r.tiers);
                t.Texte("Piece", ecart ? r.piece : doc);
                t.Date("DateR", r.date);
                t.Texte("Libelle", r.libelle);
                t.Texte("ModeR", "C");
                // The discrepancy record carries the discrepancy, not the payment a second time.
                const double montant = ecart ? r.ecart : r.montant, pointe = ecart ? r.ecart : r.montantPointe;
                t.Met("Montant", montant);
                t.Met("MontantPointe", pointe);
                t.Met("MontantEuro", R2(montant / TauxEuro));
                t.Met("MontantPointeEuro", R2(pointe / TauxEuro));
                t.Met("CalculEuro", euro);
                t.Met("Rembourse", false);
                t.Texte("Domiciliation", r.domiciliation);
                for (const char* c : {"CodeBanque", "Guichet", "CompteBanque", "CleRib", "HSPlace"}) t.Texte(c, " ");
                // A payment without a due date falls due on its own date.
                t.Date("DateE", r.echeance != 0 ? r.echeance : r.date);
                t.Met("Remise", r.remise);
                t.Texte("Reference", r.reference);
                t.Met("Acompte", r.acompte);
                t.Met("Transfert", r.transfert);
                t.Met("Impaye", r.impaye);
                t.Texte("TypeEcart", ecart ? "E" : "R");
                t.Met("Lien", r.pointe);
                t.Texte("Acp", " ");
                t.Ecrit();
            }
        }
    }
    Table t(base, "Lien", n);
    for (const auto& l : s.liens) {
        std::string doc = piece(l.typeTiers, l.tiers, l.piece);
        auto e = lignes.find({l.typeTiers, l.piece, l.numeroEcheance});
        auto r = numeros.find({l.typeTiers, l.tiers, l.dateReglement, l.numeroReglement});
        // A matching is written only if its document has a place here and both its due date and
        // its payment were written above. Otherwise it would point to a record that does not
        // exist.
        if (doc.empty() || e == lignes.end() || r == numeros.end()) continue;
        t.Nouveau();
        t.Texte("TypeTiers", l.typeTiers);
        t.Texte("Piece", doc);
        t.Met("NumeroEcheance", Valeur::Entier(e->second));
        t.Met("NumeroReglement", Valeur::EntierLong(r->second));
        t.Met("Montant", l.montant);
        t.Met("MontantEuro", R2(l.montant / TauxEuro));
        t.Met("CalculEuro", false);
        t.Ecrit();
    }
}

void EcritDates(jet::Database& base, long& n) {
    {
        Table t(base, "JourFerie", n);
        // Movable feasts of the years the company covers.
        static const int mobiles[][3] = {{1999, 4, 5},  {1999, 5, 13}, {1999, 5, 24}, {2000, 4, 24}, {2000, 6, 1},
                                         {2000, 6, 12}, {2001, 4, 16}, {2001, 5, 24}, {2001, 6, 4},  {2002, 4, 1},
                                         {2002, 5, 9},  {2002, 5, 20}};
        // Month and day pairs, in the same order as noms. The loop bound of 8 below must follow
        // the length of both.
        static const int fixes[][2] = {{1, 1}, {5, 1}, {5, 8}, {7, 14}, {8, 15}, {11, 1}, {11, 11}, {12, 25}};
        static const char* noms[] = {"Jour de l'an", "Fête du travail", "Victoire 1945", "Fête nationale",
                                     "Assomption", "Toussaint", "Armistice 1918", "Noël"};
        static const char* nomsMobiles[] = {"Lundi de Pâques", "Ascension", "Lundi de Pentecôte"};
        for (int annee = 1999; annee <= 2002; ++annee) {
            for (std::size_t k = 0; k < 8; ++k) {
                t.Nouveau();
                t.Date("Date", dates::Serie(annee, fixes[k][0], fixes[k][1]));
                t.Texte("Libelle", noms[k]);
                t.Ecrit();
            }
        }
        // The movable feasts come as three a year in the order of nomsMobiles, so k % 3 picks the
        // name: k = 4 is 1 June 2000, with remainder 1, "Ascension". A year must be added as a
        // full group of three, and the bound of 12 raised with it.
        for (std::size_t k = 0; k < 12; ++k) {
            t.Nouveau();
            t.Date("Date", dates::Serie(mobiles[k][0], mobiles[k][1], mobiles[k][2]));
            t.Texte("Libelle", nomsMobiles[k % 3]);
            t.Ecrit();
        }
    }
    Table t(base, "Periode", n);
    for (int annee = 1999; annee <= 2001; ++annee) {
        t.Nouveau();
        t.Texte("Code", "EX" + std::to_string(annee));
        t.Texte("Libelle", "Exercice " + std::to_string(annee));
        t.Date("DateDebut", dates::Serie(annee, 1, 1));
        t.Date("DateFin", dates::Serie(annee, 12, 31));
        // 1999 and 2000 are closed. 2001 stays open, as the day the sample stands for falls within
        // it.
        t.Met("Cloturee", annee < 2001);
        t.Ecrit();
    }
}

}  // namespace convtol::exemple

// The sample company: third parties, catalogue and purchases (see exemple_societe.h).
#include "exemple/exemple_societe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exemple/exemple_noms.h"
#include "platform/dates.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

// Stream families: each family of records draws from its own stream.
enum Famille : std::uint64_t {
    // The value is one of the three arguments of Alea::Pour, with the seed and the record's index.
    // Inserting or reordering names here renumbers the later families and so changes which streams
    // their records ask for; add new families at the end.
    fClient = 1, fFournisseur, fSalarie, fArticle, fOuvrage, fCommande, fFactureFour, fMouvement,
};

// The number is padded with zeros to at least the given digits, so Numero("C", 1, 5) gives
// "C00001". A longer number widens the result instead of being cut; the buffer limits the whole to
// 31 characters.
std::string Numero(const char* prefixe, int n, int chiffres) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%s%0*d", prefixe, chiffres, n);
    return tampon;
}

// Days stop at 28 so that every month and year drawn gives a date that exists, February included.
double Date(Alea& a, int anneeMin = 1999, int anneeMax = 2001) {
    return dates::Serie(a.Entre(anneeMin, anneeMax), a.Entre(1, 12), a.Entre(1, 28));
}

// Capital letters without accents, for account and keyword suffixes.
std::string Majuscules(std::string_view s, std::size_t n) {
    // The limit n counts letters kept, not characters read, so the result is shorter than n when
    // the text has few letters. Spaces, digits, hyphens and letters outside the cases below are
    // dropped.
    std::string r;
    std::string u = texte::UCase(s);
    for (std::size_t i = 0; i < u.size() && r.size() < n;) {
        // The text is read one code point at a time because an accented capital takes several
        // bytes in UTF-8. The loop header has no increment: this call has to move i forward. Œ
        // yields a single O, so "CŒUR" becomes "COUR".
        char32_t c = texte::Lit(u, i);
        if (c >= 'A' && c <= 'Z') r += static_cast<char>(c);
        else if (c == U'É' || c == U'È' || c == U'Ê') r += 'E';
        else if (c == U'À' || c == U'Â') r += 'A';
        else if (c == U'Ç') r += 'C';
        else if (c == U'Ô' || c == U'Œ') r += 'O';
        else if (c == U'Î' || c == U'Ï') r += 'I';
    }
    return r;
}

std::string Telephone(Alea& a) {
    char tampon[20];
    std::snprintf(tampon, sizeof tampon, "02 %02d %02d %02d %02d", a.Entre(10, 99), a.Entre(0, 99), a.Entre(0, 99),
                  a.Entre(0, 99));
    return tampon;
}

// The postcode and the town come from one Ville, so they stay matched; drawing them separately
// would mix places. The second address line is filled only on some draws.
Adresse TireAdresse(Alea& a) {
    Adresse r;
    r.adresse = std::to_string(a.Entre(1, 180)) + (a.Chance(10) ? " bis " : " ") + Tire(a, Rues);
    if (a.Chance(20)) r.suite = a.Chance(50) ? "Bâtiment " + std::string(1, static_cast<char>('A' + a.Entre(0, 5)))
                                             : "BP " + std::to_string(a.Entre(100, 9999));
    const Ville& v = Tire(a, Villes);
    r.cp = v.cp;
    r.ville = v.nom;
    r.pays = "France";
    return r;
}

}  // namespace

// Both lists are filled by position, so adding or moving a count in Effectifs means changing both
// of them in the same order. The generators below loop up to these counts, and their edge cases
// test them before touching fixed indexes.
Effectifs Effectifs::Pour(Taille t) {
    if (t == Taille::Grande) return {20000, 400, 60, 5000, 2000, 20000, 20000, 14, 26, 3000, 8000, 20000, 1500, 10000, 10000};
    return {25, 8, 5, 40, 12, 9, 10, 3, 6, 5, 7, 12, 4, 9, 10};
}

// Rates are percentages: code 1 gives 19.6 and code 2 gives 5.5. A code outside 0 to 5 is answered
// with 0, the same as codes 0 and 5, so the caller cannot tell an unknown code from a zero rate.
double TauxTva(int code) {
    static const double taux[] = {0, 19.6, 5.5, 2.1, 8.5, 0};
    return code >= 0 && code <= 5 ? taux[code] : 0;
}

Societe::Societe(Taille t, std::uint64_t g) : taille(t), graine(g), n(Effectifs::Pour(t)) {
    raisonSociale = "Bâtiments Le Gall et Fils";
    adresse = {"14 rue des Forges", "ZA de la Pentecôte", "44120", "Vertou", "France"};
    tel = "02 40 34 12 56";
    fax = "02 40 34 12 57";
    siret = "38912345600027";
    ape = "452B";
    // After the code and label come three percentages that add up to 100 (cash, first and second
    // instalment), then a delay and a day for each instalment, then a flag for each. "3X" reads
    // 30/40/30, 30 days with no fixed day, 45 days on the 10th. Tiers picks rows by position, so
    // their order matters.
    modesReglement = {
        {"CPT", "Comptant", 100, 0, 0, 0, 0, 0, 0, "", ""},
        {"30FM", "30 jours fin de mois", 0, 100, 0, 30, 0, 0, 0, "F", ""},
        {"3X", "30 % comptant, 40 % à 30 jours, 30 % à 45 jours FDM le 10", 30, 40, 30, 30, 0, 45, 10, "N", "F"},
        {"E2", "Seconde échéance seule à 60 jours", 0, 0, 100, 0, 0, 60, 0, "", "N"},
        {"45FM", "45 jours fin de mois", 0, 100, 0, 45, 0, 0, 0, "F", ""},
        {"VIR", "Virement à réception", 100, 0, 0, 0, 0, 0, 0, "", ""},
        {"LCR", "", 0, 100, 0, 60, 0, 0, 0, "N", ""},
        {"ACP", "Acompte 30 % puis solde à 30 jours", 30, 0, 70, 0, 0, 30, 0, "", "N"},
    };
    // The payment terms must be filled before this call, since Tiers indexes them. Catalogue must
    // come before Achats, whose order lines and stock movements copy codes and prices from
    // articles.
    Tiers();
    Catalogue();
    Achats();
    Compta();
    Chantiers();
}

void Societe::Tiers() {
    for (int i = 0; i < n.clients; ++i) {
        // Each record opens its own stream from the seed, its family and its index, so an extra
        // draw in one client leaves the next ones alone. Within a record the order of draws
        // counts: a draw added in the middle shifts the fields after it.
        Alea a = Alea::Pour(graine, fClient, static_cast<std::uint64_t>(i));
        Client c;
        c.code = Numero("C", i + 1, 5);
        bool societe = a.Chance(30);
        // Surname and first name are drawn for companies too. The surname then names the contact
        // person, and the account below is built from it in both cases, not from the company's
        // name.
        std::string famille = Tire(a, NomsFamille);
        std::string prenom = Tire(a, Prenoms);
        if (societe) {
            c.nom = Tire(a, Societes);
            c.civilite = a.Chance(50) ? "SCI" : "";
            c.interlocuteur = std::string(a.Chance(50) ? "M. " : "Mme ") + famille;
        } else {
            c.nom = texte::UCase(famille) + " " + prenom;
            c.civilite = Tire(a, Civilites);
        }
        c.adr = TireAdresse(a);
        c.tel = Telephone(a);
        if (a.Chance(40)) c.fax = Telephone(a);
        c.compte = texte::Left("411" + Majuscules(famille, 6), 9);
        // Payment terms, the three-instalment one more often.
        static const int termes[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 7, 7};
        // The entries of termes are row positions in modesReglement, 0 to 7. Row 2 ("3X") stands
        // three times among eleven and row 7 ("ACP") twice, which is what weights the draw. Review
        // this table whenever a row is moved or removed.
        c.modReg = modesReglement[static_cast<std::size_t>(a.Parmi(termes))].code;
        if (a.Chance(30)) c.info = "Code porte " + std::to_string(a.Entre(1000, 9999)) + "B";
        c.encours = a.Chance(40) ? a.Entre(1, 20) * 5000.0 : 0;
        c.solde = a.Arrondi(-2000, 60000);
        if (a.Chance(15)) c.memo = "Client depuis " + std::to_string(a.Entre(1975, 1998)) + ".\r\nPaiement par chèque.";
        clients.push_back(std::move(c));
    }
    // Edge cases on purpose, the same for every seed.
    if (n.clients > 8) {
        // These values overwrite finished records, so they take no draw and leave the streams as
        // they were. Index 8 is the highest touched, hence the test for more than 8 clients.
        clients[2].nom = "";
        clients[3].compte = "41";
        clients[4].nom = texte::Left("Établissements Cœurdevey-Lefèvre et Fils réunis", 40);
        clients[5].adr = {"Avenue Louise 54", "", "1000", "Bruxelles", "Belgique"};
        clients[6].civilite = "M. et Mme";
        clients[6].adr.suite = "Résidence « Les Mouettes », appt 12";
        clients[7].memo = "Ligne 1\r\nLigne 2 avec « guillemets » et 'apostrophes'\r\n\tTabulation";
        clients[8].nom = "L'HÔTE Anne-Sophie";
        clients[8].compte = "411LHOTE";
    }

    for (int i = 0; i < n.fournisseurs; ++i) {
        Alea a = Alea::Pour(graine, fFournisseur, static_cast<std::uint64_t>(i));
        Fournisseur f;
        // Supplier codes run from 1 to n.fournisseurs without gaps. Articles, orders and invoices
        // draw a number in that range and rely on it naming a supplier.
        f.code = i + 1;
        f.nom = Fournisseurs[static_cast<std::size_t>(i)];
        // The list wraps around once exhausted, and the round number keeps repeated names apart:
        // with a list of 10 names, supplier index 10 gets the first name followed by " 2", and
        // index 20 the same name followed by " 3".
        if (i >= static_cast<int>(Fournisseurs.taille)) f.nom += " " + std::to_string(i / Fournisseurs.taille + 1);
        f.civilite = a.Chance(50) ? "SA" : "SARL";
        f.adr = TireAdresse(a);
        f.tel = Telephone(a);
        f.fax = Telephone(a);
        f.interlocuteur = Tire(a, Prenoms) + std::string(" ") + Tire(a, NomsFamille);
        f.compte = texte::Left("401" + Majuscules(f.nom, 6), 9);
        f.info = "Franco " + std::to_string(a.Entre(1, 10) * 500) + " F";
        if (a.Chance(30)) f.suiteInfo = "Livraison sous " + std::to_string(a.Entre(1, 15)) + " jours";
        f.modReg = a.Chance(50) ? "30FM" : "45FM";
        f.ca = a.Arrondi(1000, 900000);
        f.solde = a.Arrondi(0, 50000);
        if (a.Chance(20)) f.memo = "Tarif révisé chaque 1er janvier.";
        fournisseurs.push_back(std::move(f));
    }
    if (n.fournisseurs > 3) fournisseurs[3].nom = "";

    for (int i = 0; i < n.salaries; ++i) {
        Alea a = Alea::Pour(graine, fSalarie, static_cast<std::uint64_t>(i));
        Salarie s;
        s.code = Numero("S", i + 1, 3);
        s.nom = texte::UCase(Tire(a, NomsFamille)) + " " + Tire(a, Prenoms);
        s.adr = TireAdresse(a);
        s.tel = Telephone(a);
        s.info = a.Chance(50) ? "Compagnon professionnel" : "Ouvrier qualifié";
        if (a.Chance(30)) s.suiteInfo = "Permis C";
        s.coutAchat = a.Arrondi(80, 150);
        s.coutAbsence = a.Arrondi(60, 90);
        s.coutIntemp = a.Arrondi(50, 80);
        salaries.push_back(std::move(s));
    }
    if (n.salaries > 2) salaries[2].nom = "";
}

void Societe::Catalogue() {
    for (std::size_t i = 0; i < FamillesArticle.taille; ++i)
        famillesArticle.push_back({FamillesArticle[i].code, FamillesArticle[i].codeFmt, FamillesArticle[i].nom});
    famillesArticle.push_back({"  ", "", "Famille sans code"});  // skipped by the conversion
    famillesArticle.push_back({"NEG", "NEG", ""});               // no name
    for (std::size_t i = 0; i < FamillesOuvrage.taille; ++i)
        famillesOuvrage.push_back({FamillesOuvrage[i].code, FamillesOuvrage[i].codeFmt, FamillesOuvrage[i].nom});

    for (int i = 0; i < n.articles; ++i) {
        Alea a = Alea::Pour(graine, fArticle, static_cast<std::uint64_t>(i));
        // A small catalogue takes models from every family; a large one all of them, then variants.
        std::size_t modele = n.articles < static_cast<int>(Articles.taille)
                                 ? static_cast<std::size_t>(i) * Articles.taille / static_cast<std::size_t>(n.articles)
                                 : static_cast<std::size_t>(i);
        // The small catalogue spreads its picks evenly: with 40 articles and 100 models, article 1
        // takes model 2 and article 39 takes model 97. In the large one the index may pass the end
        // of the list, and Liste wraps it back to the start.
        const ModeleArticle& m = Articles[modele];
        Article art;
        std::string prefixe = Majuscules(m.famille, 3);
        // The running number alone makes the code unique, since families such as MAC and MACBET
        // share the prefix "MAC". The index built below depends on this uniqueness.
        art.code = Numero(prefixe.c_str(), i + 1, 5);
        art.nom = m.libelle;
        if (i >= static_cast<int>(Articles.taille)) art.nom = texte::Left(art.nom + " " + Tire(a, Variantes), 40);
        art.type = m.type;
        // The category is taken from the model here and stays as it is when the edge cases below
        // change the type. Accounts, suppliers, stock and component quantities follow the
        // category, so an article with an odd type keeps coherent figures.
        art.categorie = m.type[0];
        art.unite = m.unite;
        art.famille = m.famille;
        art.motCle = Majuscules(m.libelle, 12);
        art.pa = a.Arrondi(m.paMin, m.paMax);
        art.coef = a.Arrondi(1.15, 1.65, 6);
        // The sale price is rounded to the centime: a purchase price of 100 with a coefficient of
        // 1.234567 gives 123.46.
        art.pv = std::round(art.pa * art.coef * 100) / 100;
        art.tva = a.Chance(80) ? "1" : "2";
        art.compte = art.categorie == 'M' ? "706200" : art.categorie == 'A' ? "706300" : "706100";
        if (art.categorie == 'F' && !a.Chance(20)) art.fournisseur = a.Entre(1, n.fournisseurs);
        if (art.categorie == 'A' && a.Chance(50)) art.fournisseur = a.Entre(1, n.fournisseurs);
        // Only supplies get stock figures; labour and machinery keep the defaults. The average
        // price stays near the purchase price, between 90 and 105 for a price of 100.
        if (art.categorie == 'F') {
            art.qteMini = a.Entre(0, 50);
            art.qteStock = a.Arrondi(0, 500, 3);
            art.qteCons = a.Arrondi(0, 300, 3);
            art.pamp = a.Arrondi(art.pa * 0.9, art.pa * 1.05);
        }
        art.dateMaj = Date(a);
        if (a.Chance(10)) art.biblio = "BIB" + std::to_string(a.Entre(1, 9));
        if (a.Chance(10)) art.memo = "Conditionnement : " + std::to_string(a.Entre(1, 50)) + " " + art.unite;
        articles.push_back(std::move(art));
    }
    // Edge cases: odd types, short accounts, no supplier, early and missing dates, a 13-character
    // family code beyond the 12 kept.
    if (n.articles > 10) {
        // Only the named field changes in each of these lines. Code, keyword and category were
        // derived earlier and still reflect the model, even for the article whose family is
        // replaced.
        articles[0].fournisseur = 0;
        articles[1].type = "f";
        articles[2].compte = "70";
        articles[3].compte = "7061";
        articles[4].type = "";
        articles[5].dateMaj = dates::Serie(1915, 3, 15);
        articles[6].dateMaj = 0;
        articles[7].tva = "";
        articles[8].type = "S";  // subcontracting: a type of no category
        articles[9].famille = "MACBETPRE0012";
        articles[10].nom = "";
    }
    // The search starts after the eleven articles altered above, so that none of them carries two
    // oddities at once. If no machinery follows, nothing changes.
    for (std::size_t i = 11; i < articles.size(); ++i) {
        if (articles[i].categorie != 'A') continue;
        articles[i].type = "a";  // machinery typed in lower case
        break;
    }

    for (int i = 0; i < n.ouvrages; ++i) {
        Alea a = Alea::Pour(graine, fOuvrage, static_cast<std::uint64_t>(i));
        const ModeleOuvrage& m = Ouvrages[static_cast<std::size_t>(i)];
        Ouvrage o;
        o.code = Numero("OUV", i + 1, 5);
        o.nom = m.libelle;
        // The 40-character cut applies to the short name only. The commercial name is made from
        // the result plus a continuation text and may be longer.
        if (i >= static_cast<int>(Ouvrages.taille)) o.nom = texte::Left(o.nom + " " + Tire(a, Variantes), 40);
        o.nomCom = o.nom + " - " + Tire(a, Suites);
        o.nomTec = "Mise en œuvre " + std::string(Tire(a, Suites)) + ".\r\nRéférence DTU " + std::to_string(a.Entre(10, 60)) +
                   "." + std::to_string(a.Entre(1, 4));
        o.unite = m.unite;
        o.famille = m.famille;
        o.motCle = Majuscules(m.libelle, 12);
        o.pfgf = a.Chance(70) ? fgF : a.Arrondi(5, 20);
        o.pfgm = a.Chance(70) ? fgMO : a.Arrondi(15, 35);
        o.pbenefice = a.Chance(70) ? ben : a.Arrondi(5, 25);
        o.dateMaj = Date(a);
        // The benchmark company has long compositions: up to 20 components.
        int composants = a.Entre(2, taille == Taille::Grande ? 20 : 6);
        for (int k = 1; k <= composants; ++k) {
            Composant c;
            c.ligne = k;
            // Nothing prevents the same article from being drawn twice for one ouvrage, so the
            // line number, not the code, tells components apart. The draw needs a catalogue that
            // is already filled and not empty.
            const Article& art = articles[static_cast<std::size_t>(a.Entre(0, n.articles - 1))];
            c.code = art.code;
            // The range of the quantity depends on the category: 0.2 to 3 for labour, 0.05 to 0.5
            // for machinery, 0.5 to 12 for the rest.
            c.qte = art.categorie == 'M' ? a.Arrondi(0.2, 3, 3) : art.categorie == 'A' ? a.Arrondi(0.05, 0.5, 3)
                                                                                        : a.Arrondi(0.5, 12, 3);
            o.compo.push_back(c);
        }
        // Ouvrages made of an earlier ouvrage, itself made of an earlier one: two levels.
        if (i >= 2 && a.Chance(30)) o.compo.push_back({ouvrages[static_cast<std::size_t>(a.Entre(0, i - 1))].code,
                                                       composants + 1, a.Arrondi(0.5, 2, 3)});
        // The nested ouvrage is picked among indexes 0 to i - 1 before this one is stored, so a
        // composition can never lead back to itself. The edge cases below keep to that rule by
        // pointing to a lower index; code that walks compositions recursively would otherwise not
        // end.
        ouvrages.push_back(std::move(o));
    }
    // The maps hold positions, not pointers, and are filled once the lists are complete.
    // Reordering a list or changing a code afterwards would leave them out of step; the edge cases
    // that follow change compositions, rates and names only.
    for (std::size_t i = 0; i < articles.size(); ++i) indexArticles_.emplace(articles[i].code, i);
    for (std::size_t i = 0; i < ouvrages.size(); ++i) indexOuvrages_.emplace(ouvrages[i].code, i);
    if (n.ouvrages > 6) {
        // Line 10, or after the last line of a composition that already has one: a line number
        // is the component's key within its ouvrage.
        auto ligne = [](const Ouvrage& o) {
            int derniere = 0;
            for (const auto& c : o.compo) derniere = std::max(derniere, c.ligne);
            return std::max(10, derniere + 1);
        };
        ouvrages[1].compo.push_back({ouvrages[0].code, ligne(ouvrages[1]), 1});
        ouvrages[2].compo.push_back({ouvrages[1].code, ligne(ouvrages[2]), 2});  // nested two levels deep
        ouvrages[3].compo.push_back({"INCONNU001", ligne(ouvrages[3]), 1});      // neither article nor ouvrage
        ouvrages[4].compo.clear();                                               // no composition
        ouvrages[5].pfgf = 10;
        ouvrages[5].pfgm = 20;  // different rates: the cost price is made per category
        ouvrages[6].nom = "";
    }
}

// An unknown code gives a null pointer. The pointer returned leads into the articles vector, so it
// holds only while that vector is not resized.
const Article* Societe::TrouveArticle(const std::string& code) const {
    auto it = indexArticles_.find(code);
    return it == indexArticles_.end() ? nullptr : &articles[it->second];
}

// Components store article codes and ouvrage codes in the same field, so it takes both lookups to
// know which one a code is. Null from both means a code such as "INCONNU001".
const Ouvrage* Societe::TrouveOuvrage(const std::string& code) const {
    auto it = indexOuvrages_.find(code);
    return it == indexOuvrages_.end() ? nullptr : &ouvrages[it->second];
}

void Societe::Achats() {
    for (int i = 0; i < n.commandes; ++i) {
        Alea a = Alea::Pour(graine, fCommande, static_cast<std::uint64_t>(i));
        Commande c;
        c.piece = 5001 + i;
        c.date = i == 1 ? 0 : Date(a);  // an order without a date
        c.fournisseur = a.Entre(1, n.fournisseurs);
        c.livraison = a.Chance(50) ? adresse : TireAdresse(a);
        c.comment1 = "Livraison entre " + std::to_string(a.Entre(7, 10)) + " h et " + std::to_string(a.Entre(11, 17)) + " h";
        if (a.Chance(40)) c.comment2 = "Prévenir le chef de chantier";
        // The count is tested first because, without any site, the range from 1 to n.chantiers
        // would be empty. The order's code is then copied to each of its lines.
        if (n.chantiers > 0 && a.Chance(40)) c.codeSuivi = Numero("CH", a.Entre(1, n.chantiers), 5);
        int lignes = a.Entre(2, 8);
        for (int k = 1; k <= lignes; ++k) {
            LigneCommande l;
            l.numLig = k;
            // The first order takes kinds 1 to 4 in turn, as far as its 2 to 8 lines go, so that
            // special lines show up early. Elsewhere kinds 2, 3 and 4 are one value in ten each,
            // and the other seven give a catalogue article.
            int genre = (i == 0 && k <= 4) ? k : a.Entre(1, 10);
            if (genre == 2) {
                l.code = "REF-HORS-CAT";  // an element the catalogue does not know
                l.nom = "Quincaillerie diverse";
                l.quantite = a.Entre(1, 20);
                l.prixAchat = a.Arrondi(5, 80);
            } else if (genre == 3) {
                l.nom = "Transport sur chantier";  // no element, a quantity and a price
                l.quantite = 1;
                l.prixAchat = a.Arrondi(150, 600);
            } else if (genre == 4) {
                l.nom = "Merci de rappeler la référence de commande sur le BL";  // a text line
            } else {
                const Article& art = articles[static_cast<std::size_t>(a.Entre(0, n.articles - 1))];
                l.code = art.code;
                l.nom = art.nom;
                l.quantite = a.Arrondi(1, 100, 3);
                l.prixAchat = art.pa;
                // The article's rate is a text that may be empty after the edge cases; anything
                // other than "2" counts as code 1.
                l.codeTva = art.tva == "2" ? 2 : 1;
            }
            l.codeSuivi = c.codeSuivi;
            // Each line is rounded to the centime before it is added, so the total matches the sum
            // of the printed amounts: 2.345 at 10.10 makes 23.6845 and adds 23.68.
            c.ht += std::round(l.quantite * l.prixAchat * 100) / 100;
            c.lignes.push_back(std::move(l));
        }
        // Multiplying by the percentage already gives centimes, so a single division by 100 is
        // enough: 123.45 × 19.6 = 2419.62, rounded to 2420, gives 24.20.
        c.tva = std::round(c.ht * 19.6) / 100;
        commandes.push_back(std::move(c));
    }

    for (int i = 0; i < n.facturesFour; ++i) {
        Alea a = Alea::Pour(graine, fFactureFour, static_cast<std::uint64_t>(i));
        FactureFour f;
        f.fournisseur = a.Entre(1, n.fournisseurs);
        f.numero = Numero("FA", i + 1, 5);
        f.type = a.Chance(8) ? 'A' : 'F';
        f.date = Date(a);
        f.dateCreation = f.date + a.Entre(0, 10);
        int lignes = a.Entre(1, 4);
        for (int k = 1; k <= lignes; ++k) {
            LigneFactureFour l;
            l.numero = k;
            l.description = k == 1 ? "Fournitures selon bon de livraison n° " + std::to_string(a.Entre(10000, 99999))
                                   : std::string(Tire(a, Articles).libelle);
            // The second draw takes place only when the first fails, so "604000" and "6063" share
            // what "601000" leaves.
            l.compte = a.Chance(70) ? "601000" : a.Chance(50) ? "604000" : "6063";
            l.montantHt = a.Arrondi(50, 20000);
            l.codeTva = a.Chance(90) ? "1" : "2";
            f.totalHt += l.montantHt;
            // Tax is rounded line by line, in centimes as for orders: 1234.56 at 19.6 gives
            // 24197.376, hence 241.97.
            f.totalTva += std::round(l.montantHt * TauxTva(l.codeTva == "2" ? 2 : 1)) / 100;
            f.lignes.push_back(std::move(l));
        }
        // Adding many doubles can leave tiny residues, so the totals are brought back to whole
        // centimes before the amount with tax and the instalments are derived from them.
        f.totalHt = std::round(f.totalHt * 100) / 100;
        f.totalTva = std::round(f.totalTva * 100) / 100;
        f.totalTtc = std::round((f.totalHt + f.totalTva) * 100) / 100;
        int genre = a.Entre(0, 2);
        if (genre == 0) {
            f.comptant = f.totalTtc;
        } else if (genre == 1) {
            f.ech1 = f.totalTtc;
            f.dateEch1 = f.date + 45;
        } else {
            f.comptant = std::round(f.totalTtc * 30) / 100;
            f.ech1 = std::round(f.totalTtc * 40) / 100;
            // The last instalment is the remainder, not 30 %, so that the three always add up to
            // the total. For 1000.01 the parts are 300.00, 400.00 and 300.01.
            f.ech2 = std::round((f.totalTtc - f.comptant - f.ech1) * 100) / 100;
            f.dateEch1 = f.date + 30;
            f.dateEch2 = f.date + 60;
        }
        f.codeReglement = genre == 0 ? "CPT" : "45FM";
        f.transfert = a.Chance(60);
        facturesFour.push_back(std::move(f));
    }
    // Edge cases: two suppliers' invoices under one number, equal creation dates, a number longer
    // than a destination code.
    if (n.facturesFour > 4 && n.fournisseurs > 2) {
        facturesFour[1].numero = facturesFour[0].numero;
        // The modulo moves to the next supplier and wraps at the end: with 8 suppliers, 3 becomes
        // 4 and 8 becomes 1. An invoice is therefore identified by supplier and number together.
        facturesFour[1].fournisseur = facturesFour[0].fournisseur % n.fournisseurs + 1;
        facturesFour[3].dateCreation = facturesFour[2].dateCreation;
        facturesFour[4].numero = "2001-00042";
    }
    // Only the type changes. Amounts stay positive on credit notes, here as in the loop above, so
    // a reader has to take the sign from the type.
    if (n.facturesFour > 5) facturesFour[5].type = 'A';  // a credit note

    for (int i = 0; i < n.mouvements; ++i) {
        Alea a = Alea::Pour(graine, fMouvement, static_cast<std::uint64_t>(i));
        MouvementStock m;
        const Article& art = articles[static_cast<std::size_t>(a.Entre(0, n.articles - 1))];
        m.code = art.code;
        static const char* types[] = {"E", "S", "S", "E", "I", "e", "s"};
        // The bounds 0 to 6 match the seven entries of types and must follow any change to that
        // table. Repeated letters make receipts and issues more frequent than inventories.
        m.type = types[a.Entre(0, 6)];
        m.date = Date(a);
        m.quantite = a.Arrondi(1, 200, 3);
        m.prixAchat = art.pa;
        // Only receipts, in either case of the letter, name a supplier. It is copied from the
        // article, whose supplier may be 0, as for the first article.
        if (m.type == "E" || m.type == "e") m.fournisseur = art.fournisseur;
        m.commentaire = m.type == "S" ? "Sortie chantier" : m.type == "I" ? "Inventaire annuel" : "Réception";
        mouvements.push_back(std::move(m));
    }
    if (n.mouvements > 3) {
        // Type and code are replaced once the movement is built, so its quantity, price and
        // comment remain those of the original draw.
        mouvements[0].type = "i";  // an inventory in lower case: skipped
        mouvements[1].code = "";   // no element: skipped
        mouvements[2].type = " ";
    }
}

}  // namespace convtol::exemple

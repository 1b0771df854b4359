// "Gorvelle Vantorel" sample: company details, VAT, civilities, payment terms, families, métré and
// letter types, payroll rubrics, journals, wholesalers, backups, accounting history, import
// definitions; third parties with the user's supplementary fields; the catalogue.
#include <cmath>

#include "exemple/exemple_ecriture.h"
#include "exemple/exemple_noms.h"
#include "data/convertit_metre.h"
#include "data/valeurs.h"
#include "platform/dates.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

// Rounds to two decimals, halves going away from zero as std::round does: 0.125 becomes 12.5, then
// 13, then 0.13, and -0.125 becomes -0.13.
double R2(double x) { return std::round(x * 100) / 100; }

// One row is a field to append to a table. The size is a character count for text and a storage
// size otherwise: 2 for dbInteger, 8 for dbDate and dbDouble.
struct Supplement {
    const char* table;
    const char* nom;
    int type, taille;
    const char *nomClair, *format, *saisie;
};

// Fields a user added to the edition's tables (property Supplement). The supplier table has twelve,
// two more than a KSO table can take.
const Supplement supplements[] = {
    {"Client", "Parrainage", jet::dbText, 30, "Parrainé par", " ", ">"},
    {"Client", "DateAnniversaire", jet::dbDate, 8, "Date anniversaire", "dd/mm/yyyy", "99/99/9999"},
    {"Fournisseur", "Qualibat", jet::dbText, 20, "Qualification", " ", ""},
    {"Fournisseur", "Assurance", jet::dbText, 30, "Assureur décennale", " ", ""},
    {"Fournisseur", "NumTVAIntra", jet::dbText, 14, "TVA intracommunautaire", " ", ">LL00000000000"},
    {"Fournisseur", "DelaiLivraison", jet::dbInteger, 2, "Délai (jours)", "0", "990"},
    {"Fournisseur", "Franco", jet::dbDouble, 8, "Franco de port", "#,##0.00", ""},
    {"Fournisseur", "RemiseHabituelle", jet::dbDouble, 8, "Remise habituelle", "0.00%", ""},
    {"Fournisseur", "Contact2", jet::dbText, 30, "Second contact", " ", ""},
    {"Fournisseur", "Tel2", jet::dbText, 20, "Second téléphone", " ", "99 99 99 99 99"},
    {"Fournisseur", "Mail", jet::dbText, 60, "Courriel", " ", ""},
    {"Fournisseur", "SiteWeb", jet::dbText, 60, "Site web", " ", ""},
    {"Fournisseur", "Banque", jet::dbText, 30, "Banque", " ", ""},
    {"Fournisseur", "NoteQualite", jet::dbInteger, 2, "Note qualité", "0", "9"},
    {"Devis", "Commercial", jet::dbText, 30, "Commercial", " ", ">"},
    {"ElementArt", "CodeBarre", jet::dbText, 13, "Code barre", " ", "0000000000000"},
};

}  // namespace

// Extends the schema one row at a time, the field before its properties because they are attached
// to it by name. It has to run before EcritTiersVantor and EcritCatalogueVantor on the same base,
// since they fill Parrainage, Qualibat, CodeBarre and other fields created here.
void AjouteChampsSupplementVantor(jet::Database& base) {
    for (const auto& s : supplements) {
        jet::Field f;
        f.Name = s.nom;
        f.Type = s.type;
        f.Size = s.taille;
        f.AllowZeroLength = s.type == jet::dbText;
        // Numeric fields start at 0 on records that do not set them, such as RemiseHabituelle,
        // which EcritTiersVantor leaves alone. Text and date fields get no default.
        if (s.type != jet::dbText && s.type != jet::dbDate) f.DefaultValue = "0";
        base.AppendField(s.table, f);
        base.AppendProperty(s.table, s.nom, {"NomClair", jet::dbText, Valeur(s.nomClair), false});
        base.AppendProperty(s.table, s.nom, {"QEZFormat", jet::dbText, Valeur(s.format), false});
        base.AppendProperty(s.table, s.nom, {"Supplement", jet::dbBoolean, Valeur(true), false});
        base.AppendProperty(s.table, s.nom, {"FormatSaisie", jet::dbText, Valeur(s.saisie), false});
    }
}

// Fills the reference tables block by block, each Table living in the scope of its block. A record
// follows one pattern: Nouveau, the setters, then Ecrit. The blocks do not read each other's
// tables, but some codes must agree between them, such as those of RubriquePaye and CorresPaye.
void EcritReferenceVantor(const Societe& s, jet::Database& base, long& n) {
    {
        Table t(base, "DefSte", n);
        t.Nouveau();
        t.Texte("RS", s.raisonSociale);
        t.Texte("Adr", s.adresse.adresse);
        t.Texte("SuiteAdr", s.adresse.suite);
        t.Texte("CP", s.adresse.cp);
        t.Texte("Ville", s.adresse.ville);
        t.Texte("Tel", s.tel);
        t.Texte("Fax", s.fax);
        t.Texte("Siret", s.siret);
        t.Texte("Ape", s.ape);
        t.Texte("RG", "RCS Nantes B 389 123 456");
        t.Met("FgF", s.fgF);
        t.Met("FgMO", s.fgMO);
        t.Met("FgMat", s.fgMO);
        t.Met("Ben", s.ben);
        t.Met("NHJ", s.nhj);
        t.Texte("ModeCalcPVOuv", "D");
        t.Met("DecQte", Valeur::Entier(3));
        t.Met("DecPU", Valeur::Entier(2));
        t.Ecrit();
    }
    {
        Table t(base, "DefSteCompta", n);
        t.Nouveau();
        t.Texte("Rep", "C:\\COMPTA\\LEGALL\\");
        t.Texte("NUMSOC", "01");
        t.Texte("Soc", "LEGALL");
        t.Texte("JalAchat", "AC");
        t.Texte("JalVente", "VT");
        t.Texte("CompteF", "601100");
        t.Texte("CompteMO", "641100");
        t.Texte("CompteMat", "641100");
        t.Texte("CompteMP", "604000");
        t.Texte("CompteRG", "411700");
        t.Date("DateDernTrans", dates::Serie(2001, 9, 30));
        t.Ecrit();
    }
    {
        Table t(base, "DefStePaye", n);
        t.Nouveau();
        t.Texte("Convention", "Bâtiment - ouvriers (IDCC 1597)");
        t.Texte("CaisseConges", "Caisse des congés payés du BTP");
        t.Texte("NumUrssaf", "44 123 456 789");
        t.Met("TauxAT", 5.6);
        t.Met("HeuresMensuelles", 151.67);
        t.Ecrit();
    }
    {
        Table t(base, "TVA", n);  // the template's code 0 is there already
        // Indexed by VAT code, so slot 0 is a filler that keeps ventes[code] direct. Adding a code
        // means extending both this array and the loop bound.
        static const char* ventes[] = {"", "706100", "706110", "706120", "706130", "706140"};
        for (int code = 1; code <= 5; ++code) {
            t.Nouveau();
            t.Met("Code", Valeur::Entier(code));
            t.Met("Taux", TauxTva(code));
            // The code is the last digit of both tax accounts: code 3 gives 445713 and 445663,
            // with 706120 as its sales account. This holds for one-digit codes; 10 would lengthen
            // the account by a character.
            t.Texte("CompteTvaCol", "44571" + std::to_string(code));
            t.Texte("CompteTvaDed", "44566" + std::to_string(code));
            t.Texte("CompteVenteF", ventes[code]);
            t.Ecrit();
        }
    }
    {
        Table t(base, "CIVILITE", n);
        static const char* civilites[][2] = {{"M", "Monsieur"}, {"MME", "Madame"}, {"MLLE", "Mademoiselle"},
                                             {"MM", "Messieurs"}, {"SCI", "SCI"},   {"SARL", "SARL"},
                                             {"DR", "Docteur"},   {"ME", "Maître"}};
        for (const auto& c : civilites) {
            t.Nouveau();
            t.Texte("Code", c[0]);
            t.Texte("libelle", c[1]);
            t.Ecrit();
        }
    }
    {
        Table t(base, "FinancModeReg", n);
        Table l(base, "FinancModeRegLig", n);
        for (const auto& m : s.modesReglement) {
            int lig = 0;
            struct Part {
                double pour;
                int nj, jour;
            };
            for (Part p : {Part{m.pComptant, 0, 0}, Part{m.pEch1, m.nbJEch1, m.nbJFdm1}, Part{m.pEch2, m.nbJEch2, m.nbJFdm2}}) {
                // A zero share gives no line and uses no number. With shares 30, 0 and 70 the
                // lines are numbered 1 and 2, the second taken from the pEch2 values. The header
                // is written after its lines and shares their code.
                if (p.pour == 0) continue;
                l.Nouveau();
                l.Texte("Code", m.code);
                l.Met("Lig", Valeur::Entier(++lig));
                l.Met("Pour", p.pour);
                l.Met("Jour", Valeur::Entier(p.jour));
                l.Met("NJ", Valeur::Entier(p.nj));
                l.Texte("ModeP", "C");
                // nj is tested first: 0 gives C whatever jour holds, 30 with jour 10 gives M, and
                // 30 with jour 0 gives N.
                l.Texte("TypeP", p.nj == 0 ? "C" : p.jour != 0 ? "M" : "N");
                l.Met("MoisEntier", false);
                l.Ecrit();
            }
            t.Nouveau();
            t.Texte("Code", m.code);
            t.Texte("libelle", m.nom.empty() ? "Libellé à définir" : m.nom);
            t.Date("DateCreation", dates::Serie(2001, 1, 2));
            t.Date("DateModification", dates::Serie(2001, 6, 15));
            t.Ecrit();
        }
    }
    for (bool ouvrage : {false, true}) {
        Table t(base, ouvrage ? "FamilleOuvrage" : "FamilleArticle", n);
        for (const auto& f : ouvrage ? s.famillesOuvrage : s.famillesArticle) {
            // The formatted code wins when it holds more than blanks, and is passed on untrimmed;
            // the plain code used as a fallback is trimmed. A family with neither is left out just
            // below.
            std::string code = texte::Trim(f.codeFmt).empty() ? texte::Trim(f.code) : f.codeFmt;
            if (texte::Trim(code).empty()) continue;
            // The level stored below is worked out from the converted code, so the conversion
            // comes first. The catalogue passes its families through the same CodeFamille, which
            // keeps both sides matching.
            code = data::CodeFamille(code);
            t.Nouveau();
            t.Texte("Code", code);
            t.Texte("libelle", f.nom.empty() ? "Libellé à définir" : f.nom);
            t.Met("Niveau", Valeur::Octet(data::NiveauFamille(code)));
            t.Ecrit();
        }
    }
    {
        Table t(base, "MetreType", n);
        static const char* types[][2] = {{"MUR", "Mur avec ouvertures"}, {"PIECES", "Surface de pièces"},
                                         {"DALLE", "Surface de dalle"},  {"VARS", "Longueur par largeur"},
                                         {"PRIX", "Quantité et prix"},   {"COND", "Prix selon quantité"}};
        // Entry i of types goes with Metres[metres[i]], and the two orders differ: PIECES takes
        // Metres[3] and VARS takes Metres[1]. Both arrays and the bound of 6 must change together.
        static const int metres[] = {0, 3, 2, 1, 4, 5};
        for (std::size_t i = 0; i < 6; ++i) {
            std::string formule, resultat;
            data::ConvertitMetre(Metres[static_cast<std::size_t>(metres[i])], formule, resultat);
            t.Nouveau();
            t.Texte("Code", types[i][0]);
            t.Texte("libelle", types[i][1]);
            t.Texte("Formule", formule);
            t.Texte("Resultat", resultat);
            t.Ecrit();
        }
    }
    {
        Table t(base, "LettreType", n);
        static const char* lettres[][2] = {{"ACCDEV", "Lettre d'accompagnement de devis"},
                                           {"RELDEV", "Relance de devis sans réponse"},
                                           {"RELFAC", "Relance de facture impayée"}};
        for (const auto& l : lettres) {
            t.Nouveau();
            t.Texte("Code", l[0]);
            t.Texte("libelle", l[1]);
            t.Ecrit();
        }
    }
    {
        // Rubric orders 0 to 5: the one of order 0 has no place in a KSO rubric record.
        Table t(base, "RubriquePaye", n);
        // noms and valeurs are parallel arrays read by k, which also serves as code and order.
        // Inserting a rubric in the middle shifts the codes after it, and so what codes 1 and 2 of
        // CorresPaye refer to.
        static const char* noms[] = {"Panier repas", "Indemnité de trajet zone 1", "Indemnité de trajet zone 2",
                                     "Prime de salissure", "Grand déplacement", "Prime d'outillage"};
        static const double valeurs[] = {45, 28.5, 42, 15.26, 280, 12};
        for (int k = 0; k < 6; ++k) {
            t.Nouveau();
            t.Texte("Code", std::to_string(k));
            t.Texte("libelle", noms[k]);
            t.Met("Valeur", valeurs[k]);
            t.Met("Ordre", Valeur::Entier(k));
            t.Ecrit();
        }
    }
    {
        Table t(base, "CorresPaye", n);
        // The bracketed codes are those that Rubrique, in the site tracking sample, returns for
        // hours. 1 and 2 are codes of RubriquePaye: the zone 1 travel allowance goes to 510 and
        // the zone 2 one to 520.
        static const char* corres[][2] = {{"[HN]", "100"}, {"[H25]", "200"}, {"[H50]", "210"}, {"[H100]", "230"},
                                          {"[HA]", "300"}, {"[HI]", "400"},  {"1", "510"},     {"2", "520"}};
        for (const auto& c : corres) {
            t.Nouveau();
            t.Texte("CodeTol", c[0]);
            t.Texte("CodePaye", c[1]);
            t.Ecrit();
        }
    }
    {
        Table t(base, "Journaux", n);
        static const char* journaux[][4] = {{"VT", "Ventes", "V", "706000"}, {"AC", "Achats", "A", "607000"},
                                            {"BQ1", "Crédit Agricole", "T", "512100"}, {"BQ2", "CIC Ouest", "T", "512200"},
                                            {"CA", "Caisse", "T", ""}};
        for (const auto& j : journaux) {
            t.Nouveau();
            t.Texte("Code", j[0]);
            t.Texte("Libelle", j[1]);
            t.Texte("Type", j[2]);
            t.Texte("Compte", j[3]);
            t.Met("Solde", 0.0);
            t.Texte("Note", "");
            t.Ecrit();
        }
    }
    {
        Table t(base, "Grossiste", n);
        for (std::size_t i = 0; i < s.famillesArticle.size() && i < 8; ++i) {
            // Same choice as for FamilleArticle, formatted code first and plain code otherwise, so
            // that a discount names its family by the code stored there.
            std::string code = data::CodeFamille(texte::Trim(s.famillesArticle[i].codeFmt).empty()
                                                     ? texte::Trim(s.famillesArticle[i].code)
                                                     : s.famillesArticle[i].codeFmt);
            t.Nouveau();
            // Suppliers 1, 2 and 3 take turns over at most eight families, while the discount
            // rises by one point per family, from 5 up to 12.
            t.Texte("CodeFour", std::to_string(i % 3 + 1));
            t.Texte("Famille", code);
            t.Texte("libelle", "Remise " + s.famillesArticle[i].nom);
            t.Met("Remise", 5.0 + static_cast<double>(i));
            t.Ecrit();
        }
    }
    {
        Table t(base, "Sauvegarde", n);
        t.Nouveau();
        t.Texte("Code", "QUOT");
        t.Texte("libelle", "Sauvegarde quotidienne");
        t.Texte("Chemin", "D:\\SAUVE\\");
        t.Texte("Support", "D");
        t.Met("Compression", true);
        t.Met("Frequence", Valeur::Entier(1));
        t.Date("DateDerniere", dates::Serie(2001, 10, 12));
        t.Ecrit();
        t.Nouveau();
        t.Texte("Code", "HEBDO");
        t.Texte("libelle", "Sauvegarde hebdomadaire sur disquettes");
        t.Texte("Chemin", "A:\\");
        t.Texte("Support", "F");
        t.Met("Compression", true);
        t.Met("Frequence", Valeur::Entier(7));
        t.Ecrit();
    }
    {
        Table t(base, "HistoCompte", n);
        static const char* comptes[] = {"706100", "706200", "706300", "411000", "445710"};
        for (int k = 0; k < 8; ++k) {
            for (std::size_t c = 0; c < 5; ++c) {
                t.Nouveau();
                // k / 4 gives the year and k % 4 * 3 + 1 the first month of a quarter: k = 5 gives
                // 2001-4. The month is not padded, so k = 3 gives 2000-10.
                t.Texte("Code", std::to_string(2000 + k / 4) + "-" + std::to_string(k % 4 * 3 + 1));
                t.Texte("Compte", comptes[c]);
                t.Met("Cumul", 12500.0 * (k + 1) + 1000.0 * static_cast<double>(c));
                t.Ecrit();
            }
        }
    }
    {
        Table d(base, "ImportDef", n);
        Table l(base, "ImportLig", n);
        Table c(base, "ImportCorresp", n);
        static const char* noms[] = {"Tarif Point P (fichier fixe)", "Tarif Rexel", "Tarif Cédéo (base Access)"};
        static const int modeles[] = {1, 3, 4};
        for (int k = 0; k < 3; ++k) {
            d.Nouveau();
            // The code is not set here but read from the new record. It is kept because the lines
            // and correspondences written further down need it as their link to this definition.
            Valeur code = d.Lit("Code");
            d.Texte("libelle", noms[k]);
            d.Met("Modele", Valeur::Entier(modeles[k]));
            // Index 2 is the Access source, with type A, an .MDB path, a table name and a record
            // length of 0. The two others are text files with a length of 128.
            d.Texte("TypeFichier", k == 2 ? "A" : "F");
            d.Texte("Chemin", k == 2 ? "C:\\TARIFS\\CEDEO.MDB" : "C:\\TARIFS\\TARIF.TXT");
            d.Texte("TableAccess", k == 2 ? "Tarifs" : "");
            d.Met("LongEnrg", Valeur::EntierLong(k == 2 ? 0 : 128));
            d.Texte("Traitement", "R");
            d.Met("Conversion", k == 0);
            d.Ecrit();
            // Positions count from 1 and follow from the lengths: 1, 13, 53, 65 and 77. The last
            // field ends at 88, inside the 128 declared for the text files. Changing a length
            // moves the fields after it.
            int position = 1;
            for (int ordre : {0, 1, 2, 5, 6}) {
                l.Nouveau();
                l.Met("Code", code);
                l.Met("Ordre", Valeur::Entier(ordre));
                l.Met("Position", Valeur::EntierLong(position));
                l.Met("Longueur", Valeur::EntierLong(ordre == 1 ? 40 : 12));
                l.Met("DebutSelec", Valeur::EntierLong(0));
                l.Met("FinSelec", Valeur::EntierLong(0));
                // Order 2 is the one flagged for a correspondence, which is why the ImportCorresp
                // records below carry Ordre 2. Changing one means changing the other.
                l.Met("Correspondance", ordre == 2);
                l.Ecrit();
                position += ordre == 1 ? 40 : 12;
            }
            for (const char* u : {"U", "M2", "ML"}) {
                c.Nouveau();
                c.Met("Code", code);
                c.Met("Ordre", Valeur::Entier(2));
                c.Texte("DonneeBrute", u);
                c.Texte("Correspondance", texte::LCase(u));
                c.Ecrit();
            }
        }
    }
}

// Writes customers, suppliers and employees from the company's lists. Values with no counterpart
// there are derived from the index or the code, not drawn at random, so the same company gives the
// same values again.
void EcritTiersVantor(const Societe& s, jet::Database& base, long& n) {
    {
        Table t(base, "Client", n);
        for (std::size_t i = 0; i < s.clients.size(); ++i) {
            const Client& c = s.clients[i];
            t.Nouveau();
            t.Texte("Code", c.code);
            t.Texte("Nom", c.nom.empty() ? "Nom à définir" : c.nom);
            t.Texte("Civilite", c.civilite);
            t.Texte("Interloc", c.interlocuteur);
            t.Texte("Adr", c.adr.adresse);
            t.Texte("SuiteAdr", c.adr.suite);
            t.Texte("CP", c.adr.cp);
            t.Texte("Ville", c.adr.ville);
            t.Texte("Pays", c.adr.pays);
            t.Texte("Tel", c.tel);
            t.Texte("Fax", c.fax);
            // Accounts of one or two characters count as absent, and the field is then left
            // untouched rather than set to an empty string.
            if (c.compte.size() > 2) t.Texte("Compte", c.compte);
            t.Texte("ModeReg", c.modReg);
            t.Texte("Info", c.info);
            t.Met("PlafondEncours", c.encours);
            t.Met("Solde", c.solde);
            t.Met("CA", R2(c.solde * 3 + 1500));
            t.Met("CalculEuro", i % 17 == 5);
            if (!c.memo.empty()) t.Texte("Note", c.memo);
            // Customers 1, 5, 9 and so on name the one seven places further. The modulo wraps
            // round the end of the list: with 10 customers, index 5 points to index 2.
            if (i % 4 == 1) t.Texte("Parrainage", s.clients[(i + 7) % s.clients.size()].nom);
            // The test limits i % 10 to 2 or 7, so the years are 1992 and 1997. The month stays
            // within 1 to 12 and day 15 exists in each: i = 7 gives 15 August 1997.
            if (i % 5 == 2) t.Date("DateAnniversaire", dates::Serie(1990 + static_cast<int>(i % 10), 1 + static_cast<int>(i % 12), 15));
            t.Ecrit();
        }
    }
    {
        Table t(base, "Fournisseur", n);
        for (const auto& f : s.fournisseurs) {
            t.Nouveau();
            // Supplier codes are numbers in the source and text here. The catalogue converts
            // a.fournisseur in the same way, so both sides match as strings.
            t.Texte("Code", std::to_string(f.code));
            t.Texte("Nom", f.nom.empty() ? "Nom à définir" : f.nom);
            t.Texte("Civilite", f.civilite);
            t.Texte("Adr", f.adr.adresse);
            t.Texte("SuiteAdr", f.adr.suite);
            t.Texte("CP", f.adr.cp);
            t.Texte("Ville", f.adr.ville);
            t.Texte("Tel", f.tel);
            t.Texte("Fax", f.fax);
            t.Texte("Interloc", f.interlocuteur);
            t.Texte("Compte", f.compte);
            t.Texte("Info", f.info);
            t.Texte("SuiteInfo", f.suiteInfo);
            t.Texte("ModeReg", f.modReg);
            t.Met("CA", f.ca);
            t.Met("Solde", f.solde);
            // From here to NoteQualite the values go to supplementary fields, which must have been
            // appended beforehand. Others, such as SiteWeb and Banque, are not set.
            t.Texte("Qualibat", "Qualibat " + std::to_string(1000 + f.code));
            t.Texte("Assurance", "SMABTP");
            t.Met("DelaiLivraison", Valeur::Entier(2 + f.code % 10));
            t.Met("Franco", 1500.0);
            t.Texte("Mail", "contact" + std::to_string(f.code) + "@fournisseur.fr");
            t.Met("NoteQualite", Valeur::Entier(f.code % 10));
            t.Ecrit();
        }
    }
    Table t(base, "Salarie", n);
    // Labour overhead as a factor: with fgMO at 15 it is 1.15, and a cost of 20 becomes 23. The
    // three employee costs are therefore stored with overhead included.
    double coef = 1 + s.fgMO / 100;
    for (const auto& x : s.salaries) {
        t.Nouveau();
        t.Texte("Code", x.code);
        t.Texte("Nom", x.nom.empty() ? "Nom à définir" : x.nom);
        t.Texte("Adr", x.adr.adresse);
        t.Texte("SuiteAdr", x.adr.suite);
        t.Texte("CP", x.adr.cp);
        t.Texte("Ville", x.adr.ville);
        t.Texte("Pays", x.adr.pays);
        t.Texte("Tel", x.tel);
        t.Texte("Info", x.info);
        t.Texte("SuiteInfo", x.suiteInfo);
        t.Met("CoutTrav", R2(x.coutAchat * coef));
        t.Met("CoutAbsence", R2(x.coutAbsence * coef));
        t.Met("CoutIntemp", R2(x.coutIntemp * coef));
        t.Ecrit();
    }
}

void EcritCatalogueVantor(const Societe& s, jet::Database& base, long& n) {
    {
        Table t(base, "ElementArt", n);
        Table p(base, "ElementPrixAchat", n);
        Table k(base, "ElementStock", n);
        for (const auto& a : s.articles) {
            // The first letter alone counts, in upper case, and a blank stands in for a missing
            // type. The tests on F below rely on this form.
            std::string type = texte::Left(texte::UCase(a.type), 1);
            if (type.empty()) type = " ";
            double fg = type == "F" ? s.fgF : s.fgMO;
            // Supplier 0 means none and gives an empty string, which then decides whether a
            // purchase price record is written and whether NumPA is 0 or 1.
            std::string four = a.fournisseur ? std::to_string(a.fournisseur) : "";
            if (type == "F") {
                k.Nouveau();
                k.Texte("CodeElem", a.code);
                k.Met("QteNormale", 0.0);
                k.Met("SeuilSecu", a.qteMini);
                // The supplied quantity is set to stock plus consumption, so that supplied minus
                // consumed gives the stock again: 10 in stock with 4 consumed gives 14 supplied.
                k.Met("QttAppro", a.qteStock + a.qteCons);
                k.Met("QttConso", a.qteCons);
                k.Met("PAMP", a.pamp);
                k.Ecrit();
            }
            if (!four.empty()) {
                p.Nouveau();
                p.Texte("CodeElem", a.code);
                // An article gets at most one purchase price here, numbered 1. The article record
                // points to it through its own NumPA, so the two numbers must stay equal.
                p.Met("NumPA", Valeur::Entier(1));
                p.Texte("CodeFour", four);
                p.Met("PaPublic", a.pa);
                p.Met("Remise", 0.0);
                p.Met("PANet", a.pa);
                p.Date("DateTarif", a.dateMaj);
                p.Ecrit();
            }
            t.Nouveau();
            t.Texte("Code", a.code);
            std::string nom = a.nom.empty() ? "Libellé à définir" : a.nom;
            t.Texte("libelle", nom);
            t.Texte("LibelleStd", nom);
            t.Texte("Type", type);
            t.Texte("Unite", a.unite);
            t.Texte("Famille", data::CodeFamille(a.famille));
            t.Texte("MotCle", a.motCle);
            t.Met("PA", a.pa);
            t.Met("Fg", fg);
            t.Met("Pr", R2(a.pa * (1 + fg / 100)));
            t.Met("Coef", a.coef);
            // The coefficient covers overhead and margin together, so dividing by the overhead
            // factor leaves the margin: 1.5 / 1.2 - 1 is 25 percent. A purchase price of 10 then
            // costs 12 with overhead, and 25 percent more leads back to 15, which is 10 times 1.5.
            t.Met("Ben", R2((a.coef / (1 + fg / 100) - 1) * 100));
            t.Met("PV", a.pv);
            t.Met("CodeTva", Valeur::Entier(static_cast<int>(texte::Val(a.tva))));
            if (a.compte.size() >= 3) {
                t.Texte("CompteVente", a.compte);
                // The purchase account is the sales account with its first character replaced by
                // 6: 706100 gives 606100. The length test above keeps empty and very short
                // accounts out.
                t.Texte("CompteAchat", "6" + a.compte.substr(1));
            }
            t.Texte("CodeFour", four);
            t.Met("NumPA", Valeur::Entier(four.empty() ? 0 : 1));
            t.Date("DateDernMAJ", a.dateMaj);
            t.Texte("Biblio", a.biblio);
            if (!a.memo.empty()) t.Texte("Note", a.memo);
            if (type == "F") t.Texte("CodeBarre", "3" + std::string(12 - std::min<std::size_t>(12, a.code.size()), '0') + a.code.substr(3));
            t.Ecrit();
        }
    }
    Table t(base, "ElementOuv", n);
    Table c(base, "ElementCompo", n);
    for (const auto& o : s.ouvrages) {
        double pa = 0, pr = 0;
        for (const auto& k : o.compo) {
            // The cost is added up from the components found among the articles; a null result is
            // passed over before it can be dereferenced.
            const Article* a = s.TrouveArticle(k.code);
            if (!a) continue;
            double taux = a->categorie == 'F' ? o.pfgf : o.pfgm;
            pa = R2(pa + R2(a->pa * k.qte));
            // Amounts are rounded before overhead, after it and in the sum: 4.20 times 2.5 gives
            // 10.50, then 12.60 at 20 percent. Rounding once at the end could give a different
            // cent.
            pr = R2(pr + R2(R2(a->pa * k.qte) * (1 + taux / 100)));
        }
        for (const auto& k : o.compo) {
            // This second pass also accepts works as components. A code found in neither list is
            // dropped, so no composition line points to an unknown element.
            if (!s.TrouveArticle(k.code) && !s.TrouveOuvrage(k.code)) continue;
            c.Nouveau();
            c.Texte("CodeOuv", o.code);
            c.Met("Numlig", Valeur::EntierLong(k.ligne));
            c.Texte("CodeCompo", k.code);
            c.Met("Quantite", k.qte);
            c.Ecrit();
        }
        t.Nouveau();
        t.Texte("Code", o.code);
        std::string nom = o.nom.empty() ? "Libellé à définir" : o.nom;
        t.Texte("libelle", nom);
        t.Texte("LibelleStd", o.nomCom);
        t.Texte("LibelleTec", o.nomTec);
        t.Texte("Unite", o.unite);
        t.Texte("Famille", data::CodeFamille(o.famille));
        t.Texte("MotCle", o.motCle);
        t.Met("FgF", o.pfgf);
        t.Met("FgMO", o.pfgm);
        t.Met("FgMat", o.pfgm);
        t.Met("Ben", o.pbenefice);
        t.Met("PA", pa);
        t.Met("Pr", pr);
        // The margin applies to the rounded cost: 12.60 at 25 percent gives 15.75.
        t.Met("PV", R2(pr * (1 + o.pbenefice / 100)));
        t.Date("DateDernMAJ", o.dateMaj);
        t.Texte("Biblio", o.biblio);
        t.Ecrit();
    }
}

}  // namespace convtol::exemple

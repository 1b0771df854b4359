// The Tolbrane samples' company details, VAT rates, payment terms and families, written into the
// Windows database or the DOS files; and what only the Windows sample has: métré and letter types,
// payroll rubrics, journals, accounting history, import definitions, print settings.
#include <cstdio>

#include "exemple/exemple_ecriture.h"
#include "exemple/exemple_noms.h"
#include "platform/dates.h"

namespace convtol::exemple {

// Writes the reference data of the samples, some taken from a Societe and some from constant
// tables held in the functions. EcritSociete works through an Edition and so serves both outputs;
// EcritReferenceWin wraps the database in an EditionWin, calls it, then adds further tables
// directly. EcritImportsWin and EcritParametresEdition also write straight to the database. The
// same n is passed by reference to each writer opened on that database, so the caller's variable
// is shared by all of them.
void EcritSociete(const Societe& s, Edition& e) {
    {
        const auto t = e.Ouvre("DefSte");
        t->Nouveau();
        t->Texte("Nom", s.raisonSociale);
        t->Texte("Adresse", s.adresse.adresse);
        t->Texte("SuiteAdr", s.adresse.suite);
        t->Texte("CodePostal", s.adresse.cp);
        t->Texte("Ville", s.adresse.ville);
        t->Texte("Telephone", s.tel);
        t->Texte("Fax", s.fax);
        t->Texte("Siret", s.siret);
        t->Texte("Ape", s.ape);
        t->Texte("RG", "RCS Nantes B 389 123 456");
        t->Met("PFGF", s.fgF);
        t->Met("PFGM", s.fgMO);
        t->Met("BPR", s.ben);
        t->Met("NHJ", s.nhj);
        // VT, AC and BQ1 are also codes in the JournauxT table filled by EcritReferenceWin; a
        // journal renamed in one place has to be renamed in the other.
        t->Texte("JournalV", "VT");
        t->Texte("JournalA", "AC");
        t->Texte("JournalT", "BQ1");
        t->Texte("CompteF", "601100");
        t->Texte("CompteMO", "641100");
        t->Texte("CompteRP", "44");  // too short to be an account: left out by the conversion
        t->Texte("CompteMP", "604000");
        t->Texte("CompteRG", "411700");
        t->Date("DerTransfertVente", dates::Serie(2001, 9, 30));
        t->Ecrit();
        t->Ferme();
    }
    {
        const auto t = e.Ouvre("TVA");
        struct Taux {
            int code;
            double taux;
            const char *col, *ded;
        };
        // Code 0 is not a rate of the company: the conversion skips it (the DOS edition had none).
        static const Taux taux[] = {{0, 0, "", ""}, {1, 19.6, "445710", "445660"}, {2, 5.5, "445712", "445662"},
                                    {3, 2.1, "445713", "445663"}, {4, 8.5, "445714", "445664"}, {5, 0, "445715", "445665"}};
        // Rates are percentages, 19.6 standing for 19.6 %. Code 5 also has a zero rate but does
        // have accounts, so a zero rate alone does not single out code 0.
        for (const auto& x : taux) {
            t->Nouveau();
            t->Met("Code", Valeur::Entier(x.code));
            t->Met("Taux", x.taux);
            t->Texte("CompteTvaCol", x.col);
            t->Texte("CompteTvaDed", x.ded);
            t->Ecrit();
        }
        t->Ferme();
    }
    {
        const auto t = e.Ouvre("Mode de Reglement");
        // Each payment mode has a cash share and two instalments. The instalments use the same
        // four fields, told apart by the suffix 1 or 2.
        for (const auto& m : s.modesReglement) {
            t->Nouveau();
            t->Texte("Code", m.code);
            t->Texte("Nom", m.nom);
            t->Met("PComptant", m.pComptant);
            t->Met("PEch1", m.pEch1);
            t->Met("NbJEch1", Valeur::Entier(m.nbJEch1));
            t->Texte("TypEch1", m.typEch1);
            t->Met("NbJFdm1", Valeur::Entier(m.nbJFdm1));
            t->Met("PEch2", m.pEch2);
            t->Met("NbJEch2", Valeur::Entier(m.nbJEch2));
            t->Texte("TypEch2", m.typEch2);
            t->Met("NbJFdm2", Valeur::Entier(m.nbJFdm2));
            t->Ecrit();
        }
        t->Ferme();
    }
    // Article and ouvrage families have the same fields but separate tables, so one body runs
    // twice, articles first. The flag picks both the table name and the source list, and the two
    // choices must agree.
    for (bool ouvrage : {false, true}) {
        const auto t = e.Ouvre(ouvrage ? "Famille Ouvrage" : "Famille Article");
        for (const auto& f : ouvrage ? s.famillesOuvrage : s.famillesArticle) {
            t->Nouveau();
            t->Texte("Code", f.code);
            t->Texte("CodeFmt", f.codeFmt);
            t->Texte("Nom", f.nom);
            t->Ecrit();
        }
        t->Ferme();
    }
}

// Writes the tables shared with the other output, then those of the Windows sample alone. Each
// Table sits in its own block and is destroyed at the end of it, before the next one is opened;
// there is no explicit Ferme here.
void EcritReferenceWin(const Societe& s, jet::Database& base, long& n) {
    EditionWin e(base, n);
    EcritSociete(s, e);
    {
        Table t(base, "Métré Type", n);
        struct Type {
            const char *code, *nom;
            int metre;
        };
        // The number is a position in Metres, and -1 asks for a blank métré. The highest position
        // used is 12, so Metres needs at least thirteen entries.
        static const Type types[] = {{"MUR", "Mur avec ouvertures", 0}, {"PIECES", "Surface de pièces", 3},
                                     {"DALLE", "Surface de dalle", 2},   {"VARS", "Longueur par largeur", 1},
                                     {"ERR", "Métré avec erreurs", 12},  {"VIDE", "Métré à compléter", -1},
                                     {"ANCIEN", "Métré saisi sur l'ancienne version", 7}};
        for (const auto& x : types) {
            t.Nouveau();
            t.Texte("Code", x.code);
            t.Texte("Nom", x.nom);
            // The sign is tested before the cast because -1 turned into an unsigned size would be
            // a huge position. PIECES stores Metres[3], while VIDE stores three spaces, which is
            // blank but not an empty text.
            t.Met("Lignes", x.metre < 0 ? Valeur("   ") : Valeur(Metres[static_cast<std::size_t>(x.metre)]));
            t.Ecrit();
        }
    }
    {
        Table t(base, "Lettre Type", n);
        static const char* lettres[][2] = {{"ACCDEV", "Lettre d'accompagnement de devis"},
                                           {"RELDEV", "Relance de devis sans réponse"},
                                           {"RELFAC", "Relance de facture impayée"},
                                           {"REMERC", "Remerciements après réception"}};
        for (const auto& l : lettres) {
            t.Nouveau();
            t.Texte("Code", l[0]);
            t.Texte("Nom", l[1]);
            t.Ecrit();
        }
    }
    {
        Table t(base, "Rubriques", n);
        // Names and values are parallel arrays of eight slots. Slot 2 has neither name nor value,
        // and slot 7 has the value 10 but no name, so an empty name does not imply a zero value.
        static const char* noms[8] = {"Panier repas", "", "Indemnité de trajet zone 1", "Indemnité de trajet zone 2",
                                      "Prime de salissure", "Grand déplacement", "", "Prime d'outillage"};
        static const double valeurs[8] = {45, 0, 28.5, 42, 15.255, 280, 10, 12};
        // All eight rubrics belong to one record, which is why Nouveau and Ecrit stand outside the
        // loop. Slot k = 0 fills Rubrique1 and Valeur1.
        t.Nouveau();
        for (int k = 0; k < 8; ++k) {
            t.Texte("Rubrique" + std::to_string(k + 1), noms[k]);
            t.Met("Valeur" + std::to_string(k + 1), valeurs[k]);
        }
        t.Ecrit();
    }
    {
        Table t(base, "JournauxT", n);
        // Two entries are irregular: CA has a two-digit account, and OD has no name.
        static const char* journaux[][3] = {{"VT", "Ventes", "706000"},           {"AC", "Achats", "607000"},
                                            {"BQ1", "Crédit Agricole", "512100"}, {"BQ2", "CIC Ouest", "512200"},
                                            {"CA", "Caisse", "53"},               {"OD", "", "471000"}};
        for (const auto& j : journaux) {
            t.Nouveau();
            t.Texte("Code", j[0]);
            t.Texte("Nom", j[1]);
            t.Texte("Compte", j[2]);
            t.Ecrit();
        }
    }
    {
        Table t(base, "Historique Compte", n);
        static const char* comptes[] = {"706100", "706200", "706300", "411000", "445710", "70"};
        // Counts the periods written, not calendar months: it runs from 0 to 3 over both years and
        // is not reset when the year changes.
        int mois = 0;
        for (int annee = 2000; annee <= 2001; ++annee) {
            // The step of 6 gives months 1 and 7 only, so the periods are 2000-01, 2000-07,
            // 2001-01 and 2001-07. With six accounts each, the loops write 24 records.
            for (int m = 1; m <= 12; m += 6, ++mois) {
                char code[16];
                std::snprintf(code, sizeof code, "%04d-%02d", annee, m);
                for (std::size_t c = 0; c < sizeof comptes / sizeof comptes[0]; ++c) {
                    t.Nouveau();
                    t.Texte("Code", code);
                    t.Texte("Compte", comptes[c]);
                    // Each period adds 12500 and each account position 1000, which makes every
                    // total predictable: account 706300 (c = 2) in 2000-07 (mois = 1) gets 12500 x
                    // 2 + 1000 x 2 = 27000.
                    t.Met("Cumul", 12500.0 * (mois + 1) + 1000.0 * static_cast<double>(c));
                    t.Ecrit();
                }
            }
        }
        t.Nouveau();  // a transfer without a period code
        t.Texte("Code", "");
        t.Texte("Compte", "706100");
        t.Met("Cumul", 1.0);
        t.Ecrit();
    }
}

// Writes four import definitions, each as a header, one record per imported field and three unit
// correspondences. The company is not used, because the definitions are constants.
void EcritImportsWin(const Societe&, jet::Database& base, long& n) {
    // The entries below are initialised by position, so a member added or moved here shifts the
    // meaning of each of them.
    struct Entete {
        const char *code, *nom;
        int modele;
        const char *type, *chemin, *table;
        int longueur;
        const char* traitement;
        bool conversion;
        // Room for eleven orders and the closing -1. Unused places are filled with 0, which is
        // itself a valid order, so the loop that reads the list would not stop there without the
        // -1.
        int ordres[12];
    };
    // Field orders of each definition (-1 ends the list); order 9 of model 1 has no place in the
    // destination model and is dropped by the conversion.
    static const Entete entetes[] = {
        {"PTP", "Tarif Point P (fichier fixe)", 1, "F", "C:\\TARIFS\\POINTP.TXT", "", 128, "R", true,
         {0, 1, 2, 5, 6, 9, 13, 18, -1}},
        {"REX", "Tarif Rexel", 2, "F", "C:\\TARIFS\\REXEL.DAT", "", 256, "A", false, {0, 1, 2, 3, 4, 11, 17, -1}},
        {"CED", "Tarif Cédéo (base Access)", 3, "A", "C:\\TARIFS\\CEDEO.MDB", "Tarifs", 0, "R", false,
         {0, 1, 2, 3, 4, 5, 14, -1}},
        {"LAF", "Tarif Lafarge", 4, "F", "C:\\TARIFS\\LAFARGE.TXT", "", 80, "R", true, {0, 1, 2, 3, 13, -1}},
    };
    // The three tables stay open together because each definition adds records to all of them.
    Table te(base, "Entete Import", n);
    Table tl(base, "Ligne Import", n);
    Table tc(base, "Correspondance", n);
    for (const auto& e : entetes) {
        te.Nouveau();
        te.Texte("Code", e.code);
        te.Texte("Nom", e.nom);
        te.Met("Modele", Valeur::Entier(e.modele));
        te.Texte("TypeFichier", e.type);
        te.Texte("Chemin", e.chemin);
        // Only the definition of type A names a table, and its record length is 0; the type F
        // definitions have a length and an empty table name.
        te.Texte("TableAccess", e.table);
        te.Met("LongEnrg", Valeur::EntierLong(e.longueur));
        te.Texte("Traitement", e.traitement);
        te.Met("Conversion", e.conversion);
        te.Ecrit();
        // Positions count from 1 and start again for each definition.
        int position = 1;
        for (int k = 0; e.ordres[k] >= 0; ++k) {
            // Order 1 takes 40 characters and the others 12, each field starting where the
            // previous one ends. For PTP, order 0 starts at 1, order 1 at 13, order 2 at 53 and
            // order 5 at 65.
            int longueur = e.ordres[k] == 1 ? 40 : 12;
            tl.Nouveau();
            tl.Texte("Code", e.code);
            tl.Met("Ordre", Valeur::Entier(e.ordres[k]));
            tl.Met("Position", Valeur::EntierLong(position));
            tl.Met("Longueur", Valeur::EntierLong(longueur));
            tl.Met("DebutSelec", Valeur::EntierLong(0));
            tl.Met("FinSelec", Valeur::EntierLong(0));
            // The formula is stored as text and is not evaluated here. Order 5 occurs in PTP and
            // CED, so only those two definitions have one.
            tl.Texte("Formule", e.ordres[k] == 5 ? "[PRIX] / 100" : "");
            tl.Ecrit();
            position += longueur;
        }
        // Value correspondences of the unit field (order 2): the key is the code on five
        // characters followed by the order on three.
        char cle[16];
        // For PTP the key is the three letters, four spaces and 2, eight characters in all. The
        // width pads a short code but does not cut a long one, so a code over five characters
        // would push the order out of its place.
        std::snprintf(cle, sizeof cle, "%-5s%3d", e.code, 2);
        static const char* unites[][2] = {{"U", "u"}, {"M2", "m2"}, {"ML", "ml"}};
        for (const auto& u : unites) {
            tc.Nouveau();
            tc.Texte("Import", cle);
            tc.Texte("DonneeBrute", u[0]);
            tc.Texte("Correspondance", u[1]);
            tc.Ecrit();
        }
    }
}

// Writes the print parameters and the settings of each printed document. The values are constants,
// so no company is needed.
void EcritParametresEdition(jet::Database& base, long& n) {
    {
        Table t(base, "Parametre", n);
        // The general conditions contain a carriage return and line feed, so this one value spans
        // two lines of text.
        static const char* parametres[][3] = {
            {"LOGO", "Logo de l'entreprise", "C:\\LOGOS\\LEGALL.BMP"},
            {"PIED", "Pied de page", "SARL au capital de 50 000 F - RCS Nantes B 389 123 456"},
            {"CONDITIONS", "Conditions générales", "Nos devis sont valables trois mois.\r\nAcompte de 30 % à la commande."}};
        for (const auto& p : parametres) {
            t.Nouveau();
            t.Texte("Code", p[0]);
            t.Texte("Libelle", p[1]);
            t.Texte("Valeur", p[2]);
            t.Ecrit();
        }
    }
    // This is the table named Edition, unrelated to the Edition class that the other functions
    // write through.
    Table t(base, "Edition", n);
    static const char* editions[][3] = {{"DEVIS", "Devis", "DEVIS01"}, {"FACTURE", "Factures", "FACT01"},
                                        {"CMDFOU", "Commandes fournisseurs", "CMDF01"}, {"RELANCE", "Relances", "REL01"}};
    for (const auto& e : editions) {
        t.Nouveau();
        t.Texte("Code", e[0]);
        t.Texte("Libelle", e[1]);
        t.Texte("Modele", e[2]);
        // From here on the settings are the same for all four documents; only code, label and
        // model come from the array.
        t.Texte("Orientation", "P");
        t.Met("MargeHaut", 15.0);
        t.Met("MargeBas", 15.0);
        t.Met("MargeGauche", 10.0);
        t.Met("MargeDroite", 10.0);
        t.Texte("Police", "Arial");
        t.Met("TaillePolice", Valeur::Entier(10));
        t.Ecrit();
    }
}

}  // namespace convtol::exemple

// The editions' schemas: each one the program carries loads and is consistent; the loader refuses
// malformed texts with the line at fault; what the conversion routines seek on and copy by name is
// there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "platform/texte.h"

namespace {

using namespace convtol;

// Pins what the rest of the program looks up by name: the editions, their versions, their version
// files and the databases in order.
TEST(Schemas, EachEditionCarriedByTheProgramLoadsWithItsFiles) {
    struct Attendu {
        const char* edition;
        int version;
        const char* dat;
        std::vector<const char*> fichiers;
    };
    const Attendu attendus[] = {
        {schema::TolbraneWindows, 15000, "", {"tolbr.MDB", "PRMEDT.MDB"}},
        {schema::GorvelleVantorel, 14000, "Vantor.dat", {"Vantor.mdb", "PrmEdt.Mdb", "Date.Mdb"}},
        {schema::GorvelleKso, 10000, "Gorve.dat", {"Gorve.mdb", "PrmEdt.Mdb", "Date.Mdb"}},
    };
    // The number of editions is fixed here, so adding one to the program means adding its row
    // above too.
    EXPECT_EQ(schema::Integrees().size(), 3u);
    for (const auto& a : attendus) {
        SCOPED_TRACE(a.edition);
        const schema::Edition& e = schema::Integree(a.edition);
        EXPECT_EQ(e.version, a.version);
        EXPECT_EQ(e.dat, a.dat);
        // An ASSERT, since the loop below indexes both lists with the same counter.
        ASSERT_EQ(e.fichiers.size(), a.fichiers.size());
        // Order counts as well as names: other tests take fichiers.front() as the edition's main
        // database.
        for (std::size_t i = 0; i < a.fichiers.size(); ++i) EXPECT_EQ(e.fichiers[i].nom, a.fichiers[i]);
    }
    // Comparing addresses shows two things: the lookup ignores case, and both calls return the
    // same object and not a copy. References to an edition can therefore be kept.
    EXPECT_EQ(&schema::Integree("gorvelle kso"), &schema::Integree(schema::GorvelleKso));
    EXPECT_THROW(schema::Integree("Tolbrane DOS"), schema::Erreur);
}

// Every definition the schemas give the engine is one it accepts: sizes, keys, counters.
TEST(Schemas, EveryTableIsWithinTheEnginesLimitsAtEveryVersion) {
    for (const auto& nom : schema::Integrees()) {
        const schema::Edition& e = schema::Integree(nom);
        for (const auto& f : e.fichiers) {
            for (const auto& t : f.tables) {
                for (int version : {12005, 13000, 14000}) {
                    // Existe and not DansModele, so that the tables the converter makes are
                    // checked along with those of the templates.
                    if (!t.Existe(version)) continue;
                    SCOPED_TRACE(nom + " " + t.nom + " " + std::to_string(version));
                    jet::TableDef def = t.Definition(version);
                    int primaires = 0, compteurs = 0;
                    for (const auto& c : def.Fields) {
                        // Only Text carries a length to check here; 1 to 255 is also the range
                        // that the loader enforces, with 0 and 256 refused.
                        if (c.Type == jet::dbText) {
                            EXPECT_GE(c.Size, 1);
                            EXPECT_LE(c.Size, 255);
                        }
                        // The bool adds 0 or 1, so the sum is the number of counters in the table;
                        // the primary indexes are counted the same way.
                        compteurs += c.AutoIncrement();
                    }
                    for (const auto& x : def.Indexes) {
                        primaires += x.Primary;
                        // The fields are looked up in the definition of the same version. An index
                        // kept at 13000 over a field that starts at 14000 would fail here.
                        for (const auto& champ : x.NomsChamps()) EXPECT_NE(def.TrouveChamp(champ), nullptr) << champ;
                    }
                    // None at all is accepted; the limit is one primary index and one counter for
                    // a table.
                    EXPECT_LE(primaires, 1);
                    EXPECT_LE(compteurs, 1);
                }
            }
        }
    }
}

// The KSO copy goes field by field by name: a field both editions have is of the same type and
// size in both, so that nothing is cut or refused on the way.
TEST(Schemas, FieldsSharedByNameBetweenVantorelAndKsoAgree) {
    const auto& vantor = schema::Integree(schema::GorvelleVantorel).LeFichier("Vantor.mdb");
    const auto& kso = schema::Integree(schema::GorvelleKso).LeFichier("Gorve.mdb");
    struct Paire {
        const char *vantorel, *kso;
    };
    // These pairs have different names on the two sides, so they are written by hand; ElementArt
    // and ElementOuv both go to ElementDef. The loop below adds the tables whose name is the same
    // in both.
    std::vector<Paire> paires = {{"Client", "ClientDef"}, {"ElementArt", "ElementDef"}, {"ElementOuv", "ElementDef"},
                                 {"Suivi", "ChantierDef"}, {"CmdFouSuiv", "CmdFouChant"}};
    // The pairs keep pointers into the table names, so t must stay a reference: with a copy, the
    // pointers would dangle after each turn.
    for (const auto& t : vantor.tables)
        if (kso.TrouveTable(t.nom)) paires.push_back({t.nom.c_str(), t.nom.c_str()});
    int compares = 0;
    for (const auto& p : paires) {
        const schema::Table* v = vantor.TrouveTable(p.vantorel);
        const schema::Table* k = kso.TrouveTable(p.kso);
        // Both pointers are used just below, so a wrong name in the list has to stop the test
        // here.
        ASSERT_NE(v, nullptr) << p.vantorel;
        ASSERT_NE(k, nullptr) << p.kso;
        // champs holds the fields of all versions, with their from and before marks not applied,
        // so a field that exists at only some versions is compared too.
        for (const auto& c : v->champs) {
            const schema::Champ* d = k->TrouveChamp(c.def.Name);
            // A Vantorel field without a namesake in KSO isn't copied by name, so it has nothing
            // to agree with.
            if (!d) continue;
            ++compares;
            EXPECT_EQ(c.def.Type, d->def.Type) << p.vantorel << "." << c.def.Name;
            EXPECT_EQ(c.def.Size, d->def.Size) << p.vantorel << "." << c.def.Name;
        }
    }
    // Guards against an empty success: if the names stopped matching, each field would be skipped
    // and the test would pass without comparing anything.
    EXPECT_GT(compares, 500);
}

// The indexes the routines name, with the fields they seek on.
TEST(Schemas, IndexesNamedByTheRoutinesExistWithTheirFields) {
    struct Cas {
        const char *edition, *fichier, *table, *index, *champs;
    };
    const char* W = schema::TolbraneWindows;
    const char* V = schema::GorvelleVantorel;
    const char* K = schema::GorvelleKso;
    // The two indexes of Lien show why order is part of the check: they cover the same four
    // fields, but one starts from the due date's piece and the other from the payment number.
    const Cas cas[] = {
        {W, "tolbr.MDB", "Composition Ouvrage", "Code", "Code;LigneComp"},
        {W, "tolbr.MDB", "Historique Facture", "Code", "Code"},
        {W, "tolbr.MDB", "Devis", "Code", "Code"},
        {W, "tolbr.MDB", "DevLig", "CodeNumLig", "Code;NumLig"},
        {W, "tolbr.MDB", "FacLig", "CodeNumLig", "Code;NumLig"},
        {W, "tolbr.MDB", "Métré Devis", "Code", "Code;Numero"},
        {W, "tolbr.MDB", "Client", "Code", "Code"},
        {W, "tolbr.MDB", "Client", "Nom", "Nom"},
        {W, "tolbr.MDB", "Ligne Commande Fournisseur", "PieceLig", "Piece;NumLig"},
        {W, "tolbr.MDB", "EntFou", "Date Creation", "Date Creation"},
        {W, "tolbr.MDB", "EntFou", "Cle Principale", "Code Fournisseur;Numero Facture"},
        {W, "tolbr.MDB", "LigFou", "Cle", "Code Fournisseur;Numero Facture;Numero Ligne"},
        {W, "tolbr.MDB", "Echeance", "Facture", "NumeroPiece;Numero"},
        {W, "tolbr.MDB", "Entete Suivi", "Code", "Code;TypeSupport;NumSupport"},
        {W, "tolbr.MDB", "Ligne Suivi FOU", "Code", "Code;NumLigne"},
        {W, "tolbr.MDB", "Ligne Suivi FOU", "CodeCodeLigne", "Code;CodeLigne"},
        {W, "tolbr.MDB", "Histo Ligne Suivi FOU", "Cle1", "Code;Date;CodeArticle"},
        {W, "tolbr.MDB", "Ligne Suivi MO", "CodeSalarie", "Code;Salarie;Date"},
        {W, "tolbr.MDB", "Tranches Suivi", "CodeTrancheSsTranche", "Code;Tranche;SsTranche"},
        {W, "tolbr.MDB", "Ligne Import", "Code", "Code;Ordre"},
        {W, "tolbr.MDB", "Correspondance", "Import", "Import;DonneeBrute"},
        {V, "Vantor.mdb", "ElementArt", "Code", "Code"},
        {V, "Vantor.mdb", "ElementOuv", "Code", "Code"},
        {V, "Vantor.mdb", "ElementCompo", "OuvLig", "CodeOuv;Numlig"},
        {V, "Vantor.mdb", "ElementStock", "CodeElem", "CodeElem"},
        {V, "Vantor.mdb", "Devis", "Code", "Code"},
        {V, "Vantor.mdb", "DevisLigne", "CodeNumLig", "Code;Numlig"},
        {V, "Vantor.mdb", "DevisLigne", "CodeNumBuf", "Code;NumBuf"},
        {V, "Vantor.mdb", "DevisPoste", "CodeNumLig", "Code;Numlig"},
        {V, "Vantor.mdb", "FactureLigne", "CodeNumBuf", "Code;NumBuf"},
        {V, "Vantor.mdb", "FacturePoste", "CodeNumLig", "Code;Numlig"},
        {V, "Vantor.mdb", "Client", "Code", "Code"},
        {V, "Vantor.mdb", "FactureFour", "Reference", "Reference"},
        {V, "Vantor.mdb", "CmdFouSuiv", "CodeId", "Code;Id"},
        {V, "Vantor.mdb", "FinancModeRegLig", "CodeLig", "Code;Lig"},
        {V, "Vantor.mdb", "RubriquePaye", "Ordre", "Ordre"},
        {V, "Vantor.mdb", "CorresPaye", "CodeTol", "CodeTol"},
        {V, "Vantor.mdb", "Suivi", "Code", "Code"},
        {V, "Vantor.mdb", "SuiviTranche", "CodeSuivi", "CodeSuivi;Ordre"},
        {V, "Vantor.mdb", "SuiviTranche", "SuiviSupportNumBuf", "CodeSuivi;CodeSupport;IdNumBuf"},
        {V, "Vantor.mdb", "SuiviConsoPrev", "Code", "CodeSuivi;Tranche;CodeElem"},
        {V, "Vantor.mdb", "SuiviConsoPrev", "CodeSuivi", "CodeSuivi"},
        {V, "Vantor.mdb", "SuiviConso", "SuiviElement", "CodeSuivi;CodeElem"},
        {V, "Vantor.mdb", "SuiviConsoHisto", "SuiviElement", "CodeSuivi;CodeElem"},
        {V, "Vantor.mdb", "SuiviConsoLib", "Code", "CodeSuivi;CodeElem"},
        {V, "Vantor.mdb", "SuiviMO", "SuiviDate", "CodeSuivi;Date"},
        {V, "Vantor.mdb", "SuiviMOHisto", "HistoRub", "CodeHisto;CodeRub"},
        {V, "Vantor.mdb", "TVA", "Code", "Code"},
        {V, "Vantor.mdb", "Journaux", "Code", "Code"},
        {V, "Vantor.mdb", "Journaux", "Type", "Type"},
        {V, "Vantor.mdb", "Reglement", "Reglement", "Numero"},
        {V, "Vantor.mdb", "Reglement", "RglTiers", "TypeTiers;Code;Piece;DateR"},
        {V, "Vantor.mdb", "Reglement", "TJoDateEPiece", "TypeTiers;Journal;DateE;Piece"},
        {V, "Vantor.mdb", "Lien", "EcheanceReglement", "TypeTiers;Piece;NumeroEcheance;NumeroReglement"},
        {V, "Vantor.mdb", "Lien", "ReglementEcheance", "NumeroReglement;TypeTiers;Piece;NumeroEcheance"},
        {V, "Vantor.mdb", "Tmp_EchTolbrVantor", "NumeroTolbr", "TypeTiers;Piece;NumeroTolbr"},
        {V, "Vantor.mdb", "Tmp_RgtTolbrVantor", "NumeroTolbr", "TypeTiers;Tiers;DateR;NumeroTolbr"},
        {K, "Gorve.mdb", "TVA", "Code", "Code"},
        {K, "Gorve.mdb", "ChantierDef", "Code", "Code"},
        {K, "Gorve.mdb", "ClientDef", "Code", "Code"},
        {K, "Gorve.mdb", "Devis", "Code", "Code"},
        {K, "Gorve.mdb", "Facture", "Code", "Code"},
        {K, "Gorve.mdb", "SuiviHeureSup", "ChSalDate", "CodeChantier;CodeSalarie;DateFinSem"},
        {K, "Gorve.mdb", "BqRemise", "Code", "Code"},
        {K, "Gorve.mdb", "Reglement", "CptPiece", "Piece;TypePiece"},
        {K, "Gorve.mdb", "Lien", "EcheanceReglement", "TypeTiers;Piece;NumeroEcheance;NumeroReglement"},
    };
    for (const auto& c : cas) {
        const schema::Table* t = schema::Integree(c.edition).LeFichier(c.fichier).TrouveTable(c.table);
        ASSERT_NE(t, nullptr) << c.table;
        // The oldest and newest layouts are both tried, so an index that only one of them has is
        // still found. One that existed at 13000 alone would be missed.
        const jet::TableDef ancien = t->Definition(12005), recent = t->Definition(14000);
        // The index pointer leads into ancien or recent, so both definitions must be named
        // variables that outlive it. When the two layouts have the index, the fields compared are
        // those of 12005.
        const jet::Index* x = ancien.TrouveIndex(c.index);
        if (!x) x = recent.TrouveIndex(c.index);
        ASSERT_NE(x, nullptr) << c.table << " " << c.index;
        // Case is ignored because the spelling varies between tables, as in NumLig and Numlig; a
        // different order or separator still fails.
        EXPECT_TRUE(texte::EgalSansCasse(x->Fields, c.champs)) << c.table << " " << c.index << " : " << x->Fields;
    }
}

// The tables the converter makes have the layout the conversion gives them, field by field.
TEST(Schemas, TablesTheConverterMakesHaveTheirLayout) {
    struct Cas {
        const char *edition, *table;
        std::vector<const char*> champs;
    };
    const Cas cas[] = {
        {schema::GorvelleVantorel, "Journaux", {"Code", "Libelle", "Type", "Compte", "Solde", "Note"}},
        {schema::GorvelleVantorel, "Lien",
         {"TypeTiers", "Piece", "NumeroEcheance", "NumeroReglement", "Montant", "MontantEuro", "CalculEuro"}},
        {schema::GorvelleVantorel, "Reglement",
         {"Numero", "Journal", "TypeRgl", "TypeTiers", "Code", "Piece", "DateR", "Libelle", "ModeR", "Montant",
          "MontantPointe", "MontantEuro", "MontantPointeEuro", "CalculEuro", "Rembourse", "Domiciliation",
          "CodeBanque", "Guichet", "CompteBanque", "CleRib", "HSPlace", "DateE", "Remise", "Reference", "Acompte",
          "Transfert", "Impaye", "TypeEcart", "Lien", "Acp"}},
        {schema::GorvelleVantorel, "Tmp_RgtTolbrVantor", {"TypeTiers", "Tiers", "DateR", "NumeroTolbr", "NumeroVantor"}},
        {schema::GorvelleKso, "Reglement",
         {"Numero", "Journal", "TypeRgl", "TypeTiers", "Code", "Piece", "TypePiece", "DateR", "DateE", "Montant",
          "CalculEuro", "MontantPointe", "Remise", "HSPlace", "ModeR", "Domiciliation", "Libelle", "Reference",
          "Acompte", "Transfert", "Impaye", "TypeEcart", "Lien", "Acp", "Rembourse", "CodeBanque", "Guichet",
          "CompteBanque", "CleRib"}},
        {schema::GorvelleKso, "Lien",
         {"TypeTiers", "Piece", "TypePiece", "NumeroEcheance", "NumeroReglement", "Montant", "CalculEuro"}},
        {schema::GorvelleKso, "BqRemise",
         {"Code", "Nom", "Type", "Compte", "Domiciliation", "CodeBanque", "CodeGuichet", "CompteBancaire", "CleRIB",
          "NumEmetteur", "Solde", "Info", "TransCompta"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.table);
        // These tables all belong to the first file of their edition, Vantor.mdb or Gorve.mdb.
        const schema::Table* t = schema::Integree(c.edition).fichiers.front().TrouveTable(c.table);
        ASSERT_NE(t, nullptr);
        // creee marks a table that the converter makes, as opposed to one that comes only from the
        // template.
        EXPECT_TRUE(t->creee);
        jet::TableDef def = t->Definition(14000);
        // Must hold before the loop, which reads both lists at the same index.
        ASSERT_EQ(def.Fields.size(), c.champs.size());
        for (std::size_t i = 0; i < c.champs.size(); ++i) EXPECT_EQ(def.Fields[i].Name, c.champs[i]);
    }
    // A sample of the attributes: required texts allowing the empty text, numbers defaulting to 0,
    // the KSO piece type defaulting to "F" and not required, the payment number a counter.
    const auto& v = *schema::Integree(schema::GorvelleVantorel).fichiers.front().TrouveTable("Journaux");
    EXPECT_EQ(v.TrouveChamp("Code")->def.Size, 5);
    EXPECT_TRUE(v.TrouveChamp("Code")->def.Required);
    EXPECT_TRUE(v.TrouveChamp("Code")->def.AllowZeroLength);
    // A default is kept as an expression, so the empty text is written as two quote characters. An
    // empty DefaultValue means something else: no default, as for Libelle below.
    EXPECT_EQ(v.TrouveChamp("Code")->def.DefaultValue, "\"\"");
    EXPECT_EQ(v.TrouveChamp("Solde")->def.DefaultValue, "0");
    // Dereferenced without a check because the loop above has already asserted that this table
    // exists; an ASSERT that fails there ends the test.
    const auto& k = *schema::Integree(schema::GorvelleKso).fichiers.front().TrouveTable("Reglement");
    EXPECT_EQ(k.TrouveChamp("TypePiece")->def.DefaultValue, "\"F\"");
    EXPECT_FALSE(k.TrouveChamp("TypePiece")->def.Required);
    EXPECT_TRUE(k.TrouveChamp("Numero")->def.AutoIncrement());
    EXPECT_EQ(k.TrouveChamp("Libelle")->def.DefaultValue, "");
}

// Reads one small schema that uses each kind of statement, then checks what the loader keeps at
// 13000 and at 14000.
TEST(Analyse, ConventionsVersionsPropertiesAndRecords) {
    // N starts at 14000 and T ends before it, so both versions have six fields but not the same
    // ones. A prop line ahead of the fields belongs to the table; one below a field belongs to
    // that field.
    const char* texte = R"(# a small edition
edition "Essai"
version 12005
dat "Essai.dat"
file "essai.mdb"
table "Ma Table" "Une table" from=13000
  prop Niveau Integer 3 ddl
  Code        Text 8 required nozerolength
    prop QEZFormat Text ">"
  "Nom Long"  Text 40
  N           Double from=14000
  D           Date
  B           Boolean default=-1
  C           Counter
  T           Text 1 default="F" before=14000
  index Code Code primary
  index "Deux champs" "Code;Nom Long" from=14000
  record Code="A ""B""" N=1.5 B=false D=#31/12/1929# from=14000
table Autre created=13000
  X Integer nodefault
)";
    schema::Edition e = schema::Analyse(texte, "essai.schema");
    EXPECT_EQ(e.nom, "Essai");
    EXPECT_EQ(e.version, 12005);
    EXPECT_EQ(e.dat, "Essai.dat");
    // File names are found whatever their case.
    const schema::Table& t = e.LeFichier("ESSAI.MDB").tables.at(0);
    EXPECT_EQ(t.nom, "Ma Table");
    EXPECT_EQ(t.nomClair, "Une table");
    // The from mark is inclusive: 12999 is the last version without the table and 13000 the first
    // with it.
    EXPECT_FALSE(t.Existe(12999));
    EXPECT_TRUE(t.DansModele(13000));

    jet::TableDef v13 = t.Definition(13000), v14 = t.Definition(14000);
    EXPECT_EQ(v13.Fields.size(), 6u);  // Code, Nom Long, D, B, C, T
    EXPECT_EQ(v14.Fields.size(), 6u);  // Code, Nom Long, N, D, B, C
    // The counts are equal, so only the name shows that N has come in at 14000.
    EXPECT_EQ(v14.Fields[2].Name, "N");
    // Positions start at 0 and are numbered within the version: N is third, after Code and Nom
    // Long, hence 2.
    EXPECT_EQ(v14.Fields[2].OrdinalPosition, 2);
    EXPECT_EQ(v13.Indexes.size(), 1u);
    EXPECT_EQ(v14.Indexes.size(), 2u);
    // No prop line gives NomClair; it comes from the second name in the table statement.
    EXPECT_EQ(v13.Properties.Item("NomClair").Value, Valeur("Une table"));
    EXPECT_TRUE(v13.Properties.Item("Niveau").DDL);
    EXPECT_EQ(v13.Properties.Item("Niveau").Value, Valeur::Entier(3));

    const auto& code = *t.TrouveChamp("code");
    EXPECT_EQ(code.def.Size, 8);
    EXPECT_TRUE(code.def.Required);
    EXPECT_FALSE(code.def.AllowZeroLength);
    EXPECT_EQ(code.def.Properties.Item("QEZFormat").Value, Valeur(">"));
    // A text field accepts the empty text unless the schema says nozerolength, as Code does.
    EXPECT_TRUE(t.TrouveChamp("Nom Long")->def.AllowZeroLength);
    // A number without a default attribute gets 0, while a date or a counter gets none; the
    // nodefault attribute, tried on X at the end, takes the 0 away.
    EXPECT_EQ(t.TrouveChamp("N")->def.DefaultValue, "0");
    EXPECT_EQ(t.TrouveChamp("D")->def.DefaultValue, "");
    EXPECT_EQ(t.TrouveChamp("B")->def.DefaultValue, "-1");
    EXPECT_EQ(t.TrouveChamp("T")->def.DefaultValue, "\"F\"");
    EXPECT_TRUE(t.TrouveChamp("C")->def.AutoIncrement());
    EXPECT_EQ(t.TrouveChamp("C")->def.DefaultValue, "");

    ASSERT_EQ(t.enregistrements.size(), 1u);
    const auto& r = t.enregistrements[0].valeurs;
    // A doubled quote inside a quoted text stands for one quote. The values keep the order in
    // which the record line writes them.
    EXPECT_EQ(r.at(0).second, Valeur("A \"B\""));
    EXPECT_EQ(r.at(1).second, Valeur(1.5));
    EXPECT_EQ(r.at(2).second, Valeur(false));
    EXPECT_TRUE(r.at(3).second.EstDate());

    const schema::Table& autre = e.fichiers[0].tables.at(1);
    // created=13000 reads the other way from from=13000: the table is in the template before
    // 13000, and from 13000 on it exists but is left to the converter to make.
    EXPECT_TRUE(autre.DansModele(12005));
    EXPECT_FALSE(autre.DansModele(13000));
    EXPECT_TRUE(autre.Existe(13000));
    EXPECT_EQ(autre.champs[0].def.DefaultValue, "");
}

// Each case is appended to a valid three-line opening, and the error must carry the line, a
// fragment of the message and the name of the source.
TEST(Analyse, MalformedTextsAreRefusedWithTheirLine) {
    struct Cas {
        const char* texte;
        int ligne;
        const char* fragment;
    };
    const std::string debut = "edition E\nfile f.mdb\ntable T\n";  // lines 1 to 3
    const Cas cas[] = {
        {"  A Text 8\n  A Long\n", 5, "champ en double"},
        {"  A Text 8\n  a Long\n", 5, "champ en double"},
        {"  A Text 0\n", 4, "1 à 255"},
        {"  A Text 256\n", 4, "1 à 255"},
        {"  A Text\n", 4, "taille attendue"},
        {"  A Texte 8\n", 4, "type de champ inconnu"},
        {"  A Text 8 requis\n", 4, "attribut de champ inconnu"},
        {"  A Long nozerolength\n", 4, "textes"},
        {"  A Counter\n  B Counter\n", 5, "deux compteurs"},
        {"  A Text 8\n  index X A primary\n  index Y A primary\n", 6, "deux index primaires"},
        {"  A Text 8\n  index X A\n  index x A\n", 6, "index en double"},
        {"  A Text 8\n  index X B\n", 5, "champ absent B"},
        {"  A Text 8\n  B Long from=14000\n  index X \"A;B\"\n", 6, "champ absent B"},
        {"  A Memo\n  index X A\n", 5, "Memo"},
        {"  A Text 8\n  record Z=1\n", 5, "champ inconnu"},
        {"  A Text 8\n  record A=\"x\n", 5, "guillemet"},
        {"  A Text 8 from=14000 before=13000\n", 4, "plage de versions vide"},
        {"  A Text 8 from=1.3\n", 4, "numéro de version"},
        {"  A Text 8\n  prop P Weird 1\n", 5, "type de propriété"},
        {"  A Text 8\n  prop NomClair Text \"x\"\n", 0, ""},
        {"  A Text 8\n  prop P Text x\n", 5, "valeur incorrecte"},
        {"  A Text 8\n  prop P Text \"x\"\n  prop p Long 1\n", 6, "propriété en double"},
        {"  A Text 8\ntable T\n  B Text 1\n", 5, "table en double"},
        {"frobnicate\n", 4, "instruction inconnue"},
        {"", 3, "table sans champ"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        if (c.ligne == 0) {
            EXPECT_NO_THROW(schema::Analyse(debut + c.texte, "t.schema"));
            continue;
        }
        try {
            schema::Analyse(debut + c.texte, "t.schema");
            // Reached only when Analyse returns normally. An exception of another type isn't
            // caught here and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const schema::Erreur& e) {
            EXPECT_EQ(e.Ligne(), c.ligne) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("t.schema"), std::string::npos);
        }
    }
    // Statements out of place.
    for (const char* texte : {"file f.mdb\n", "edition E\ntable T\n  A Text 1\n", "edition E\n  A Text 1\n",
                              "edition E\nedition F\n", "edition E\nfile f\nfile F\n"})
        EXPECT_THROW(schema::Analyse(texte, "t.schema"), schema::Erreur) << texte;
    // A file that can't be read raises the same exception type as a malformed text, so callers
    // have one type to catch.
    EXPECT_THROW(schema::LitFichier("/nulle/part.schema"), schema::Erreur);
}

// The first digit is the major number, the second the minor, and the rest is the release on two
// digits: 12005 gives 1, 2 and 05, so 1.2.05.
TEST(TexteVersion, MajorMinorAndReleaseOnTwoDigits) {
    EXPECT_EQ(schema::TexteVersion(14000), "1.4.00");
    EXPECT_EQ(schema::TexteVersion(13002), "1.3.02");
    EXPECT_EQ(schema::TexteVersion(12005), "1.2.05");
    EXPECT_EQ(schema::TexteVersion(10000), "1.0.00");
    EXPECT_EQ(schema::TexteDat(schema::Integree(schema::GorvelleKso)), "Gorvelle KSO\r\nVersion : 1.0.00\r\n");
    // An explicit version takes the place of the edition's own 14000; the KSO line above, without
    // one, uses the edition's 10000.
    EXPECT_EQ(schema::TexteDat(schema::Integree(schema::GorvelleVantorel), 13000),
              "Gorvelle Vantorel\r\nVersion : 1.3.00\r\n");
}

}  // namespace

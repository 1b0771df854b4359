// The external DOS converter in process: code page 850, its arguments, every way a DOS folder
// can fail (a missing table, a damaged file, a field absent or of another type), each ending in
// state 2 with the file named and nothing stored, and the records refused alone (an unreadable
// value, a record the Windows edition refuses), named in the report file while the others are
// stored.
#include "convert_dos/convertisseur.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "convert_dos/cp850.h"
#include "convert_dos/dbf.h"
#include "convert_dos/disposition.h"
#include "convert_win/lecture_sql.h"
#include "exemple/exemple_dos.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/texte.h"
#include "run/lecture_etat.h"
#include "run/montage.h"

namespace convtol {
namespace {

// Checks the DOS converter from its smallest parts up to a full run: code page 850 text, command
// arguments, then whole folders. The Convertisseur fixture builds a DOS folder and a work folder
// holding an empty Windows database, and Lance converts the first into the second. Tests then look
// at three things: the return code, the state left in Etat.txt and the rows in the database.
// Failure tests damage the folder between SetUp and Lance.
TEST(Cp850, AccentsBothWaysAndWhatTheCodePageLacks) {
    EXPECT_EQ(dos::VersCp850("éèàçùôÉ"), "\x82\x8A\x85\x87\x97\x93\x90");
    EXPECT_EQ(dos::DepuisCp850("\x82\x8A\x85\x87\x97\x93\x90"), "éèàçùôÉ");
    // The ligature and the euro sign do not exist in code page 850; each becomes one question
    // mark, not one per UTF-8 byte.
    EXPECT_EQ(dos::VersCp850("Main d'œuvre 10 €"), "Main d'?uvre 10 ?");
    EXPECT_EQ(dos::DepuisCp850("Rue \xA6 12"), "Rue ª 12");
}

TEST(ArgumentsDos, ThreePrefixesOnceEach) {
    dos::Arguments a;
    // Everything after the ::: is kept as it stands, spaces and closing slash included.
    EXPECT_TRUE(dos::LitArguments({"DOS:::/d/a b", "Win:::/t/TolWin/", "soc:::01"}, a));
    EXPECT_EQ(a.dos, "/d/a b");
    EXPECT_EQ(a.travail, "/t/TolWin/");
    EXPECT_EQ(a.numero, "01");
    // The refused lists fail for different reasons: the company number is missing, then it is
    // given twice, then the first argument has no prefix. A repeated prefix is an error even
    // though a last-one-wins rule could have settled it.
    EXPECT_FALSE(dos::LitArguments({"DOS:::/d", "Win:::/t/"}, a));
    EXPECT_FALSE(dos::LitArguments({"DOS:::/d", "Win:::/t/", "SOC:::05", "SOC:::06"}, a));
    EXPECT_FALSE(dos::LitArguments({"/d", "Win:::/t/", "SOC:::05"}, a));
}

class Convertisseur : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        dossierDos = racine / "Dos";
        travail = racine / "TolWin/";
        fichiers::CreeDossier(dossierDos);
        fichiers::CreeDossier(travail);
        fichiers::CopieFichier(fichiers::Joint(CONVTOL_APPLI_DIR, "DBTolWin/tolbr.MDB"), travail + "tolbr01.mdb");
        long n = 0;
        exemple::EcritDos(exemple::Societe(exemple::Taille::Petite, 1), dossierDos, n);
    }
    int Lance() {
        std::ostringstream erreurs;
        return dos::Convertit({"DOS:::" + dossierDos, "Win:::" + travail, "soc:::01"}, erreurs);
    }
    run::EtatConvertisseur Etat() const {
        auto e = run::LitEtatConvertisseur(travail + "Etat.txt");
        return e ? *e : run::EtatConvertisseur{-99, "illisible", 0, 0};
    }
    long Compte(const char* table) const {
        const auto l = test::Lit(travail + "tolbr01.mdb", std::string("SELECT COUNT(*) AS n FROM \"") + table + "\"");
        return l.empty() ? -1 : static_cast<long>(l[0].at("n").Nombre());
    }
    // Rewrites a DOS table with these records (values as stored, one text per field); `change`
    // may alter its fields first.
    void Reecrit(const char* fichier, const std::vector<std::vector<std::string>>& fiches,
                 const std::function<void(std::vector<dos::ChampDbf>&)>& change = {}) {
        for (const auto& t : dos::TablesDos()) {
            if (std::string(t.ecrit) != fichier) continue;
            auto champs = dos::ChampsDbf(t);
            if (change) change(champs);
            dos::EcrivainDbf f(fichiers::Joint(dossierDos, fichier), champs);
            for (auto v : fiches) {
                v.resize(champs.size());
                f.Ajoute(v);
            }
            f.Ferme();
        }
    }
    // Changes bytes of a DOS file in place.
    void Modifie(const char* fichier, std::size_t position, const std::string& octets) {
        std::fstream f(fichiers::Joint(dossierDos, fichier), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(position));
        f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    }

    test::DossierTemp racine;
    std::string dossierDos, travail;
};

TEST_F(Convertisseur, TheSampleCompanyEndsAtMinusOneWithEveryRecordCounted) {
    EXPECT_EQ(Lance(), 0);
    const auto e = Etat();
    // A complete run returns 0 but writes state -1; on failure the code and the state are the same
    // number.
    EXPECT_EQ(e.etat, -1);
    EXPECT_EQ(e.total, e.position);
    EXPECT_EQ(Compte("TVA"), 5);
    EXPECT_TRUE(fichiers::EstFichier(travail + "Ste01.dat"));
    EXPECT_FALSE(fichiers::EstFichier(travail + "Etat.txt.tmp"));
}

TEST_F(Convertisseur, EveryFailureOfTheDosFolderNamesTheFileAndStoresNothing) {
    struct Cas {
        const char* nom;
        std::function<void(Convertisseur&)> abime;
        const char* fichier;  // named in the message
        const char* raison;
    } cas[] = {
        {"table absente", [](Convertisseur& t) { fichiers::SupprimeFichiers(t.dossierDos, "FOURNIS.DBF"); },
         "FOURNIS.DBF est introuvable dans le dossier", ""},
        {"pas un fichier dBase",
         [](Convertisseur& t) { std::ofstream(t.dossierDos + "/FAMOUV.DBF", std::ios::binary) << "Bonjour"; },
         "FAMOUV.DBF est endommagé", "son en-tête est incomplet"},
        // Fields that are not those of the DOS edition: the file and the field named.
        {"champ absent",
         [](Convertisseur& t) {
             t.Reecrit("ARTICLE.DBF", {{"A1", "Un"}}, [](auto& champs) { champs[7].nom = "COEFF"; });
         },
         "ARTICLE.DBF est endommagé", "le champ COEF est absent"},
        {"champ d'un autre type",
         [](Convertisseur& t) {
             t.Reecrit("DEVLIG.DBF", {{"100001", "0"}}, [](auto& champs) {
                 for (auto& c : champs)
                     if (c.nom == "QTE") c.type = 'C';
             });
         },
         "DEVLIG.DBF est endommagé", "le champ QTE n'est pas du type attendu"},
        // A record declared one byte shorter than its fields (47 bytes): every record after the
        // first would be read shifted, and shapelib refuses the file.
        {"longueur d'enregistrement fausse",
         [](Convertisseur& t) { t.Modifie("LIEN.DBF", 10, std::string("\x2E\x00", 2)); },
         "LIEN.DBF est endommagé", "il ne peut pas être lu"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        fichiers::SupprimeArbre(racine.chemin);
        fichiers::CreeDossier(racine.chemin);
        SetUp();
        c.abime(*this);
        EXPECT_EQ(Lance(), 2);
        const auto e = Etat();
        EXPECT_EQ(e.etat, 2);
        EXPECT_EQ(e.message.rfind("!#", 0), 0u) << e.message;
        EXPECT_NE(e.message.find(c.fichier), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(c.raison), std::string::npos) << e.message;
        // The tables stored before the failure were rolled back with it.
        EXPECT_EQ(Compte("DefSte"), 0);
        EXPECT_EQ(Compte("TVA"), 0);
        EXPECT_FALSE(fichiers::EstFichier(travail + "Ste01.dat"));
    }
}

// A record the Windows edition refuses, or whose value cannot be read, is named in "Bilan.txt"
// with its file, its number and the reason; the others are stored and the conversion ends well.
TEST_F(Convertisseur, ARecordRefusedAloneIsNamedInTheReportFileAndTheOthersAreStored) {
    struct Cas {
        const char* nom;
        std::function<void(Convertisseur&)> abime;
        const char* table;  // the Windows table
        const char* ligne;  // the report file's line of the refused record, from the table on
        int stockes;        // records of the table stored
    } cas[] = {
        {"nombre illisible", [](Convertisseur& t) { t.Reecrit("TVA.DBF", {{"1", "19.60"}, {"2", "x,5"}, {"3", "5.5"}}); },
         "TVA", "TVA\tTVA.DBF\t2\tvaleur illisible « x,5 » dans le champ TAUX", 2},
        {"client sans code",
         [](Convertisseur& t) { t.Reecrit("CLIENT.DBF", {{"C1", "Un"}, {"", "Sans code"}, {"C3", "Trois"}}); },
         "Client", "Client\tCLIENT.DBF\t2\t", 2},
        // The lines of one métré follow one another; the same métré again further on is refused.
        {"métré en deux morceaux",
         [](Convertisseur& t) {
             t.Reecrit("METDEV.DBF", {{"100001", "1", "2 x 3"}, {"100001", "2", "4"}, {"100001", "1", "5"}});
         },
         "Métré Devis", "Métré Devis\tMETDEV.DBF\t", 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        fichiers::SupprimeArbre(racine.chemin);
        fichiers::CreeDossier(racine.chemin);
        SetUp();
        c.abime(*this);
        EXPECT_EQ(Lance(), 0) << Etat().message;
        EXPECT_EQ(Etat().etat, -1);
        std::ifstream in(fichiers::Natif(travail + "Bilan.txt"), std::ios::binary);
        const std::string bilan((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t refus = 0;
        for (auto p = bilan.find("R\t"); p != std::string::npos; p = bilan.find("R\t", p + 1))
            if (p == 0 || bilan[p - 1] == '\n') ++refus;
        EXPECT_EQ(refus, 1u) << bilan;
        EXPECT_NE(bilan.find(c.ligne), std::string::npos) << bilan;
        EXPECT_NE(bilan.find(std::string("T\t") + c.table + "\t" + std::to_string(c.stockes) + "\t1\t0\r\n"),
                  std::string::npos)
            << bilan;
        EXPECT_TRUE(fichiers::EstFichier(travail + "Ste01.dat"));
    }
}

// A DOS text wider than its Windows field is cut by characters, an accented one included (two
// bytes in UTF-8, one in code page 850 and in the line image); a text as wide as its field keeps
// its whole width, its leading spaces too.
TEST_F(Convertisseur, TextsAreCutByCharactersAndKeepTheirWholeWidth) {
    const std::string e50(50, '\x82');  // "é" in code page 850
    Reecrit("CLIENT.DBF", {{"  C0001", e50, "", "", "", "", "44120"}},
            [](auto& champs) { champs[1].largeur = 60; });
    Reecrit("DEVLIG.DBF", {{"100001", "1", "01", "0", "F", " A1", std::string(100, '\x82'), " P"}});
    ASSERT_EQ(Lance(), 0) << Etat().message;
    const auto client = test::Lit(travail + "tolbr01.mdb", "SELECT Code, Nom, CodePostal FROM Client");
    ASSERT_EQ(client.size(), 1u);
    EXPECT_EQ(client[0].at("Code").Texte(), "  C0001");
    std::string e40;
    for (int i = 0; i < 40; ++i) e40 += "é";
    EXPECT_EQ(client[0].at("Nom").Texte(), e40);
    EXPECT_EQ(client[0].at("CodePostal").Texte(), "44120");

    auto base = jet::DefaultWorkspace().OpenDatabase(travail + "tolbr01.mdb", false, true);
    auto rs = base->OpenRecordset("DevLig", jet::dbOpenTable);
    ASSERT_FALSE(rs->Eof());
    const std::string image = texte::VersAnsi(rs->Get("Datalig").Texte());
    rs->Close();
    base->Close();
    ASSERT_EQ(image.size(), dos::TailleImage);
    EXPECT_EQ(image.substr(0, 2), "01");
    EXPECT_EQ(image.substr(5, 14), " A1           ");
    EXPECT_EQ(image.substr(19, 100), std::string(100, '\xE9'));  // "é" in Windows-1252
    EXPECT_EQ(image.substr(119, 5), " P   ");
}

TEST_F(Convertisseur, TextsThatFillTheirDosFieldArriveWhole) {
    // One byte a character in the DOS file, two for the accented letters in the Windows database.
    const char* code = "ÉLÉ-0001";
    const char* nom = "Hénaff Père & Fils, maçonnerie générales";
    const char* ville = "Saint-Étienne-de-Montluc-Loire";
    Reecrit("CLIENT.DBF", {{dos::VersCp850(code), dos::VersCp850(nom), "", "", "", "", "44360", dos::VersCp850(ville)}});
    ASSERT_EQ(Lance(), 0) << Etat().message;
    const auto c = test::Lit(travail + "tolbr01.mdb", "SELECT Code, Nom, CodePostal, Ville FROM Client");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].at("Code").Texte(), code);
    EXPECT_EQ(c[0].at("Nom").Texte(), nom);
    EXPECT_EQ(c[0].at("CodePostal").Texte(), "44360");
    EXPECT_EQ(c[0].at("Ville").Texte(), ville);
}

TEST_F(Convertisseur, WithoutTheWindowsDatabaseTheStateIsThree) {
    // Only the database goes; the work folder stays, so the converter can still write its state
    // there.
    fichiers::SupprimeFichiers(travail, "tolbr01.mdb");
    EXPECT_EQ(Lance(), 3);
    EXPECT_EQ(Etat().etat, 3);
    EXPECT_NE(Etat().message.find("tolbr01.mdb est introuvable"), std::string::npos) << Etat().message;
}

}  // namespace
}  // namespace convtol

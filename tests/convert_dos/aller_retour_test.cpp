// The round trip: the sample company written as a "Tolbrane DOS" folder and converted by the
// external converter gives the records of the same company written as a "Tolbrane Windows" one,
// table by table and field by field, for every field the DOS edition holds. A value is compared
// as the DOS edition could hold it: texts in code page 850 and in the width of their field,
// numbers to the decimals of their field. Document lines are compared part by part of their
// image, the parts found by the Windows-to-Vantorel stage's own reading of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "convert_dos/convertisseur.h"
#include "convert_dos/cp850.h"
#include "convert_dos/disposition.h"
#include "convert_win/ligne_origine.h"
#include "exemple/exemple.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/texte.h"

namespace convtol {
namespace {

using Base = std::shared_ptr<jet::Database>;

// A text as the DOS edition holds it: in code page 850, cut to its field, without the padding.
std::string TexteDos(const std::string& s, int largeur) {
    std::string t = dos::DepuisCp850(dos::VersCp850(s));
    t = texte::Left(t, static_cast<std::size_t>(largeur));
    const auto fin = t.find_last_not_of(' ');
    return t.substr(0, fin == std::string::npos ? 0 : fin + 1);
}

bool NombresEgaux(double attendu, double lu, int decimales) {
    const double arrondi = std::round(attendu * std::pow(10.0, decimales)) / std::pow(10.0, decimales);
    return std::abs(arrondi - lu) <= 1e-9 * std::max(1.0, std::abs(arrondi));
}

// What differs between a Windows value and the converted one ("" when they agree).
std::string Ecart(const dos::ChampDos& c, const Valeur& windows, const Valeur& converti) {
    const auto ecart = [&] { return Decrit(windows) + " devenu " + Decrit(converti); };
    if (c.type == 'C') {
        const std::string attendu = windows.EstNull() ? "" : TexteDos(windows.Texte(), c.largeur);
        return !converti.EstNull() && converti.Texte() == attendu ? "" : ecart();
    }
    if (windows.EstNull() || converti.EstNull()) return windows.EstNull() == converti.EstNull() ? "" : ecart();
    if (c.type == 'L') return (windows.Nombre() != 0) == (converti.Nombre() != 0) ? "" : ecart();
    return NombresEgaux(windows.Nombre(), converti.Nombre(), c.decimales) ? "" : ecart();
}

// A part of a decoded line image, as a value.
Valeur Partie(const convwin::LigneOrigine& l, const convwin::ChampImage& p) {
    switch (p.nature) {
        case convwin::NatureImage::Texte: return Valeur(l.*p.texte);
        case convwin::NatureImage::Entier16: return Valeur(static_cast<int>(l.*p.entier16));
        case convwin::NatureImage::Entier32: return Valeur(static_cast<int>(l.*p.entier32));
        case convwin::NatureImage::Reel: return Valeur(l.*p.reel);
    }
    return Valeur::Null();
}

const convwin::ChampImage* PartieA(int octet) {
    for (const auto& p : convwin::ChampsImage())
        if (p.debut == static_cast<std::size_t>(octet)) return &p;
    return nullptr;
}

class AllerRetour : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        racine = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-dos-");
        exemple::EcritDemo(racine, exemple::Taille::Petite, 3);
        travail = fichiers::Joint(racine, "Travail/");
        fichiers::CreeDossier(travail);
        fichiers::CopieFichier(fichiers::Joint(CONVTOL_APPLI_DIR, "DBTolWin/tolbr.MDB"), travail + "tolbr01.mdb");
        std::ostringstream erreurs;
        const std::string dos = fichiers::Joint(racine, "TolDos");
        statut = dos::Convertit({"DOS:::" + dos, "Win:::" + travail, "soc:::01"}, erreurs);
    }
    static void TearDownTestSuite() { fichiers::SupprimeArbre(racine); }

    static std::string racine, travail;
    static int statut;
};
std::string AllerRetour::racine, AllerRetour::travail;
int AllerRetour::statut = -1;

TEST_F(AllerRetour, EveryTableGivesBackTheWindowsSamplesRecords) {
    ASSERT_EQ(statut, 0);
    const std::string sample = fichiers::Joint(racine, "TolWin/Soc01/tolbr01.mdb");
    Base windows = jet::DefaultWorkspace().OpenDatabase(sample, false, true);
    Base converti = jet::DefaultWorkspace().OpenDatabase(travail + "tolbr01.mdb", false, true);
    for (const auto& t : dos::TablesDos()) {
        SCOPED_TRACE(t.windows);
        auto w = windows->OpenRecordset(t.windows, jet::dbOpenTable);
        auto c = converti->OpenRecordset(t.windows, jet::dbOpenTable);
        // The Windows sample's code 0 is no rate of the company; the DOS edition had none.
        if (std::string(t.windows) == "TVA" && !w->Eof() && w->Get("Code").Nombre() == 0) w->MoveNext();
        long n = 0;
        for (; !w->Eof() && !c->Eof(); w->MoveNext(), c->MoveNext(), ++n) {
            SCOPED_TRACE("enregistrement " + std::to_string(n + 1));
            for (const auto& champ : t.champs) {
                if (champ.octet >= 0) continue;
                const char* nom = champ.windows ? champ.windows : t.image;
                // A métré's text is as wide as all its lines.
                dos::ChampDos comme = champ;
                if (!champ.windows) comme.largeur = 65535;
                const std::string e = Ecart(comme, w->Get(nom), c->Get(nom));
                EXPECT_EQ(e, "") << champ.dos << " -> " << nom;
            }
            if (t.forme != dos::Forme::Ligne) continue;
            const std::string image = w->Get(t.image).Texte();
            const auto lw = convwin::DecodeDatalig(image);
            const auto lc = convwin::DecodeDatalig(c->Get(t.image).Texte());
            EXPECT_EQ(texte::Len(c->Get(t.image).Texte()), dos::TailleImage);
            for (const auto& champ : t.champs) {
                if (champ.octet < 0) continue;
                const convwin::ChampImage* p = PartieA(champ.octet);
                ASSERT_NE(p, nullptr) << champ.dos << " at byte " << champ.octet << " is no part the line reader knows";
                EXPECT_EQ(p->taille, static_cast<std::size_t>(champ.taille)) << champ.dos;
                // A shorter Windows image holds only its first parts.
                if (static_cast<std::size_t>(champ.octet + champ.taille) > texte::Len(image)) continue;
                EXPECT_EQ(Ecart(champ, Partie(lw, *p), Partie(lc, *p)), "") << champ.dos;
            }
            // The line total, which the DOS edition did not keep, is the Windows edition's product.
            const auto& total = t.total;
            if (static_cast<std::size_t>(total.octet + 8) <= texte::Len(image)) {
                EXPECT_EQ(texte::VersAnsi(image).substr(static_cast<std::size_t>(total.octet), 8),
                          texte::VersAnsi(c->Get(t.image).Texte()).substr(static_cast<std::size_t>(total.octet), 8));
            }
        }
        EXPECT_TRUE(w->Eof()) << "records of the Windows sample left over after " << n;
        EXPECT_TRUE(c->Eof()) << "converted records left over after " << n;
        EXPECT_GT(n, 0);
        w->Close();
        c->Close();
    }
    windows->Close();
    converti->Close();
}

}  // namespace
}  // namespace convtol

// The HTML page of `convtol convertir --rapport-html`, read back by Python's own HTML parser: every
// rejected record of a run, past the hundred the reject list keeps, under its row; names taken
// from a database shown as text whatever they hold; nothing that runs or loads from outside.
#include "cli/programme_test.h"
#include "cli/convertir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/lecture_json.h"
#include "platform/jet/jet.h"
#include "run/montage.h"
#include "run/rejets.h"
#include "ui/message.h"

namespace convtol {
namespace {

// What lit_rapport_html.py found in the page.
cli::ValeurJson LitPage(const std::string& page) {
    const auto s = test::LitPageHtml(page);
    EXPECT_EQ(s.statut, 0) << s.sortie;
    auto v = cli::LitJson(s.sortie);
    EXPECT_TRUE(v.has_value()) << s.sortie;
    return v.value_or(cli::ValeurJson{});
}

std::vector<std::string> Cellules(const cli::ValeurJson& ligne) {
    std::vector<std::string> c;
    for (const auto& e : ligne.elements) c.push_back(e.chaine);
    return c;
}

class RapportHtml : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        test::CreeProgramme(racine / "appli");
        origine = test::CreeSocieteWindows(racine / "Tolbr5", "07");
        test::CreeDonnees(racine / "Gorvelle", run::etape::Kso, "1.0.00");
        registre.Enregistreur(appels, [this](const std::string& nom, int l) {
            if (nom == "CopieKso_DefSte") test::EcritTexte(racine / "appli/Kso/ste.ini", "[Societe]\r\n");
            if (nom == "ConvWin_Client") {
                // More than the reject list keeps, one of them a client named like markup.
                for (int i = 1; i <= 250; ++i)
                    run::Rejets::Nomme(l, "Client", "Code=\"C" + std::to_string(i) + "\"", "Erreur 3022 : Valeur en double");
                run::Rejets::Nomme(l, "Client", Hostile, "nom <b>en gras</b> & \"cité\"");
            }
            if (nom == "ConvWin_Devis")
                run::Rejets::NommeErreur(l, "Devis", "Code=\"D1\"",
                                         jet::Erreur(3315, "Le champ 'Objet' ne peut pas être une chaîne vide."));
            if (nom == "ConvWin_Fournisseur") ui::AfficheMessage("!#Fournisseur <script>alert(2)</script> ignoré.", "Fournisseurs");
            run::NbConvertis(l, run::NbTot(l));
        });
    }
    std::vector<std::string> Arguments() {
        return {"--origine", "windows", "--destination", "kso", "--dossier-origine", origine, "--donnees",
                racine / "Gorvelle", "--dossier", "Nouv", "--appli", racine / "appli", "--rapport",
                racine / "r.json", "--rapport-html", racine / "r.html"};
    }
    static constexpr const char* Hostile = "Code=\"<script>alert(1)</script>\", Nom=\"Dupont & Fils\"";
    test::DossierTemp racine;
    std::string origine;
    test::RegistreIsole registre;
    std::vector<std::string> appels;
};

TEST_F(RapportHtml, EveryRejectIsOnThePageUnderItsRowAndEveryTextStaysText) {
    // A journal a killed run left in the program folder.
    fichiers::CreeDossier(racine / "appli/RjMort00");
    std::ostringstream sortie, erreurs;
    ASSERT_EQ(cli::Convertir(Arguments(), sortie, erreurs), cli::sortie::AvecErreurs) << erreurs.str();
    // The final message sends the operator to the page, the report a person reads.
    EXPECT_NE(erreurs.str().find("Le détail figure dans le rapport " + racine / "r.html" + "."), std::string::npos)
        << erreurs.str();
    const auto page = LitPage(racine / "r.html");

    // Nothing that runs code or fetches anything: the hostile names were not taken for markup.
    const auto* exterieur = page.Membre("exterieur");
    ASSERT_NE(exterieur, nullptr);
    EXPECT_TRUE(exterieur->elements.empty()) << Cellules(*exterieur).front();

    const auto* rejets = page.Membre("rejets");
    ASSERT_NE(rejets, nullptr);
    const auto* clients = rejets->Membre("13");
    ASSERT_NE(clients, nullptr);
    ASSERT_EQ(clients->elements.size(), 251u);
    std::set<std::string> cles;
    for (const auto& l : clients->elements) cles.insert(Cellules(l).at(1));
    for (int i = 1; i <= 250; ++i) EXPECT_EQ(cles.count("Code=\"C" + std::to_string(i) + "\""), 1u) << i;
    // In the order named: the last one, past all the kept ones, is the hostile one, whole.
    EXPECT_EQ(Cellules(clients->elements.back()),
              (std::vector<std::string>{"Client", Hostile, "—", "nom <b>en gras</b> & \"cité\""}));
    // The field the engine named has its column.
    const auto* devis = rejets->Membre("17");
    ASSERT_NE(devis, nullptr);
    ASSERT_EQ(devis->elements.size(), 1u);
    EXPECT_EQ(Cellules(devis->elements[0]).at(2), "Objet");
    EXPECT_EQ(rejets->membres.size(), 2u);

    // The 29 rows with their counts (rejected, then left out by rule) and pictures: a row with
    // rejects is to check.
    const auto* elements = page.Membre("elements");
    ASSERT_NE(elements, nullptr);
    ASSERT_EQ(elements->elements.size(), 29u);
    EXPECT_EQ(Cellules(elements->elements[12]),
              (std::vector<std::string>{"13", "Clients", "26", "26", "251", "0", Cellules(elements->elements[12]).at(6),
                                        "PARTIEL"}));
    EXPECT_NE(Cellules(elements->elements[12]).at(6).find(" s"), std::string::npos);
    // The messages, markup as text.
    bool vu = false;
    for (const auto& m : page.Membre("messages")->elements) {
        const auto c = Cellules(m);
        if (c.at(1) == "Fournisseurs") vu = c.at(3) == "Fournisseur <script>alert(2)</script> ignoré." && c.at(2) == "14. Fournisseurs";
    }
    EXPECT_TRUE(vu);

    // The JSON report of the same run keeps its first hundred, with the same count.
    std::ifstream in(racine / "r.json");
    const auto json = cli::LitJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(json.has_value());
    const auto& ligne13 = json->Membre("lignes")->elements.at(12);
    EXPECT_EQ(ligne13.Nombre("rejets_total"), 251);
    EXPECT_EQ(ligne13.Membre("rejets")->elements.size(), 100u);
    EXPECT_EQ(json->Membre("lignes")->elements.at(16).Membre("rejets")->elements.at(0).Texte("champ"), "Objet");
    // The journal of the rejects past the kept ones went with the run, and the one left before it.
    EXPECT_TRUE(fichiers::Liste(racine / "appli", "Rj*", true).empty());
}

}  // namespace
}  // namespace convtol

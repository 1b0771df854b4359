// The message mini-language: icon codes, beeps, line breaks and button lists.
#include <gtest/gtest.h>

#include "ui/texte_message.h"

namespace convtol::ui {
namespace {

struct CasTexte {
    const char* texte;
    Icone icone;
    int bips;
    std::vector<std::string> lignes;
};

TEST(TexteMessage, IconesBipsEtLignes) {
    const CasTexte cas[] = {
        {"?#Confirmez-vous la conversion des données ?", Icone::Question, 1,
         {"Confirmez-vous la conversion des données ?"}},
        {"i#La table est vide.@Aucun traitement n'est possible", Icone::Information, 1,
         {"La table est vide.", "Aucun traitement n'est possible"}},
        {"!#Une erreur s'est produite pendant la conversion !@@Traitement annulé.", Icone::Erreur, 1,
         {"Une erreur s'est produite pendant la conversion !", "", "Traitement annulé."}},
        // An empty text counts as the first icon code.
        {"", Icone::Erreur, 0, {""}},
        // An upper-case I is no code, and the "#" after it is text.
        {"I#nfo", Icone::Aucune, 0, {"I#nfo"}},
        {"#Bip", Icone::Aucune, 1, {"Bip"}},
        {"##", Icone::Aucune, 2, {""}},
        {"!##Deux", Icone::Erreur, 2, {"Deux"}},
        // The error reports break their line with CR LF.
        {"!#Erreur 3022\r\nValeur en double", Icone::Erreur, 1, {"Erreur 3022", "Valeur en double"}},
        {"!#Erreur 0\r\n", Icone::Erreur, 1, {"Erreur 0", ""}},
        // A "#" that is not at the head stays.
        {"?Combien # ?", Icone::Question, 0, {"Combien # ?"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto m = AnalyseTexte(c.texte);
        EXPECT_EQ(m.icone, c.icone);
        EXPECT_EQ(m.bips, c.bips);
        EXPECT_EQ(m.lignes, c.lignes);
    }
}

TEST(JeuBoutons, OuiNon) {
    const auto s = AnalyseBoutons("&Oui;+-&Non");
    ASSERT_EQ(s.boutons.size(), 2u);
    EXPECT_EQ(s.boutons[0].legende, "&Oui");
    EXPECT_EQ(s.boutons[1].legende, "&Non");
    EXPECT_EQ(s.focus, 1);
    EXPECT_EQ(s.annuler, 1);
    EXPECT_TRUE(PorteMarque(s.boutons[1], "FOCUS"));
    EXPECT_TRUE(PorteMarque(s.boutons[1], "esc"));
    EXPECT_FALSE(PorteMarque(s.boutons[0], "esc"));
    EXPECT_EQ(BoutonDeTouche(s, "o"), 0);
    EXPECT_EQ(BoutonDeTouche(s, "O"), 0);
    EXPECT_EQ(BoutonDeTouche(s, "n"), 1);
    EXPECT_EQ(BoutonDeTouche(s, "x"), -1);
}

TEST(JeuBoutons, DefautEtMarquesDansLesDeuxOrdres) {
    for (const char* jeu : {"", "-+&Ok", "+-&Ok"}) {
        SCOPED_TRACE(jeu);
        const auto s = AnalyseBoutons(jeu);
        ASSERT_EQ(s.boutons.size(), 1u);
        EXPECT_EQ(s.boutons[0].legende, "&Ok");
        EXPECT_EQ(s.boutons[0].touche, "O");
        EXPECT_EQ(s.focus, 0);
        EXPECT_EQ(s.annuler, 0);
    }
    const auto s = AnalyseBoutons("+&Attendre;-&Interrompre");
    EXPECT_EQ(s.focus, 0);
    EXPECT_EQ(s.annuler, 1);
    EXPECT_EQ(BoutonDeTouche(s, "i"), 1);
}

TEST(JeuBoutons, VirgulesEspacesAideEtCasHorsLangage) {
    auto s = AnalyseBoutons("&Oui, merci ;Non", 7);
    ASSERT_EQ(s.boutons.size(), 3u);
    EXPECT_EQ(s.boutons[0].legende, "&Oui; merci ");  // a comma shows as ";", spaces kept
    EXPECT_EQ(s.boutons[2].legende, "Aide");
    EXPECT_TRUE(s.boutons[2].aide);
    EXPECT_EQ(s.focus, -1);
    EXPECT_EQ(s.annuler, -1);

    // A second "+" or "-" adds no mark; an inner empty item keeps the numbering; a final ";"
    // adds nothing.
    s = AnalyseBoutons("+A;+-B;;-C;");
    ASSERT_EQ(s.boutons.size(), 4u);
    EXPECT_EQ(s.focus, 0);
    EXPECT_EQ(s.annuler, 1);
    EXPECT_EQ(s.boutons[1].legende, "B");
    EXPECT_EQ(s.boutons[2].legende, "");
    EXPECT_EQ(s.boutons[3].legende, "C");
    EXPECT_EQ(s.boutons[3].marques, "");
}

TEST(JeuBoutons, ToucheAccentueeEtLegendeVisible) {
    const auto s = AnalyseBoutons("&éditer;&&Ok");
    EXPECT_EQ(s.boutons[0].touche, "É");
    EXPECT_EQ(BoutonDeTouche(s, "é"), 0);
    EXPECT_EQ(LegendeVisible("&Quitter"), "Quitter");
    EXPECT_EQ(LegendeVisible("R&&D"), "R&D");
}

}  // namespace
}  // namespace convtol::ui

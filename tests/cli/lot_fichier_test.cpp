// The list of conversions of `convtol lot`: the CSV forms it accepts (columns in any order,
// quotes, comments, semicolons, a byte-order mark, CRLF) and the faults it names with their line.
#include "cli/lot_fichier.h"

#include <gtest/gtest.h>

namespace convtol {
namespace {

TEST(LotFichier, AcceptedFormsGiveTheSameConversions) {
    const char* formes[] = {
        "origine,destination,dossier-origine,donnees,dossier\nwindows,kso,/a/Soc01,/d,Nouv\n",
        // Columns in another order, spaces around fields, a comment, blank lines, CRLF.
        "# journée du 3\r\n\r\n dossier , donnees,origine ,destination, dossier-origine\r\n"
        "  # une remarque\r\nNouv , /d ,WINDOWS,Kso, /a/Soc01 \r\n\r\n",
        // Semicolons, a byte-order mark, quotes, and no final line break.
        "\xEF\xBB\xBForigine;destination;dossier-origine;donnees;dossier\nwindows;kso;\"/a/Soc01\";\"/d\";Nouv",
    };
    for (const char* t : formes) {
        SCOPED_TRACE(t);
        const auto l = cli::LitLot(t);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].origine, 1);
        EXPECT_EQ(l[0].destination, 2);
        EXPECT_EQ(l[0].dossierOrigine, "/a/Soc01");
        EXPECT_EQ(l[0].donnees, "/d");
        EXPECT_EQ(l[0].dossier, "Nouv");
    }
}

TEST(LotFichier, QuotedFieldsKeepSeparatorsQuotesAndLineBreaks) {
    const auto l = cli::LitLot("origine,destination,dossier-origine,donnees,dossier\n"
                               "vantorel,kso,\"/x/Dupont, \"\"fils\"\"\",\"/d\",\"deux\nlignes\"\n"
                               "dos,windows,/dos,/tw,07\n");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].dossierOrigine, "/x/Dupont, \"fils\"");
    EXPECT_EQ(l[0].dossier, "deux\nlignes");
    EXPECT_EQ(l[0].ligne, 2);
    // The record after a field spanning two lines starts on line 4.
    EXPECT_EQ(l[1].ligne, 4);
    EXPECT_EQ(cli::DossierSociete(l[1]), "/tw/Soc07");
    EXPECT_EQ(cli::DossierSociete(l[0]), "/d/deux\nlignes");
}

TEST(LotFichier, FaultsNameTheirLine) {
    const std::string entete = "origine,destination,dossier-origine,donnees,dossier\n";
    struct Cas {
        std::string texte;
        const char* attendu;
    } cas[] = {
        {"", "la liste est vide"},
        {"# rien\n\n", "la liste est vide"},
        {"origine,destination,dossier-origine,donnees\n", "ligne 1 : colonne « dossier » absente"},
        {"origine,destination,dossier-origine,donnees,dossier,societe\n", "ligne 1 : colonne inconnue « societe »"},
        {"origine,origine,destination,dossier-origine,donnees,dossier\n", "ligne 1 : colonne « origine » en double"},
        {entete + "windows,kso,/a,/d\n", "ligne 2 : 4 champs pour 5 colonnes"},
        {entete + "\n# x\nwindows,kso,/a,/d,N,en trop\n", "ligne 4 : 6 champs pour 5 colonnes"},
        {entete + "windows,kso,/a,,N\n", "ligne 2 : le champ « donnees » est vide"},
        {entete + "os2,kso,/a,/d,N\n", "ligne 2 : origine inconnue « os2 »"},
        {entete + "windows,gorvelle,/a,/d,N\n", "ligne 2 : destination inconnue « gorvelle »"},
        {entete + "vantorel,windows,/a,/d,N\n", "ligne 2 : la conversion de Gorvelle Vantorel vers Tolbrane Windows n'est pas proposée"},
        {entete + "windows,kso,\"/a,/d,N\n", "ligne 2 : guillemet ouvert jamais fermé"},
        {entete + "windows,kso,\"/a\"x,/d,N\n", "ligne 2 : texte après le guillemet fermant"},
        {entete + "windows,kso,/a\"b,/d,N\n", "ligne 2 : guillemet au milieu d'un champ"},
        // One company folder twice, whatever the case of its name and a final separator.
        {entete + "windows,kso,/a,/d,Nouv\nvantorel,kso,/b,/d/,NOUV\n", "ligne 3 : le dossier /d/NOUV est déjà celui de la ligne 2"},
        {entete + "dos,windows,/a,/d,05\ndos,windows,/b,/d,05\n", "ligne 3 : le dossier /d/Soc05 est déjà celui de la ligne 2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        try {
            cli::LitLot(c.texte);
            ADD_FAILURE() << "accepted";
        } catch (const cli::ErreurLot& e) {
            EXPECT_EQ(e.texte.rfind(c.attendu, 0), 0u) << e.texte;
        }
    }
}

}  // namespace
}  // namespace convtol

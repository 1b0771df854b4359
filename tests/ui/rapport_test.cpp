// Error reports and the message entry point, seen through the scripted operator.
#include <gtest/gtest.h>

#include "ui/message.h"
#include "ui/operateur_script.h"

namespace convtol::ui {
namespace {

TEST(RapportErreur, TexteTitreEtEffacement) {
    test::OperateurScript op;
    Err().Definit(3022, "Valeur en double");
    RapportErreur("Client");
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].texte, "!#Erreur 3022\r\nValeur en double");
    EXPECT_EQ(op.messages[0].titre, "Client");
    EXPECT_EQ(op.messages[0].boutons, "-+&Ok");
    EXPECT_EQ(Err().numero, 0);
    EXPECT_TRUE(Err().description.empty());
}

TEST(RapportErreur, ErreurZeroEtBoiteDejaAffichee) {
    test::OperateurScript op;
    op.Repond({0});  // a box is already on the screen: nothing shown
    Err().Definit(0, "");
    RapportErreur("TVA");
    EXPECT_EQ(op.messages.at(0).texte, "!#Erreur 0\r\n");
    Err().Definit(94, "Utilisation incorrecte de Null");
    RapportErreur("TVA");
    EXPECT_EQ(Err().numero, 0);
}

TEST(AfficheMessage, TitreEtBoutonsParDefaut) {
    test::OperateurScript op;
    op.Repond({2});
    EXPECT_EQ(AfficheMessage("?#Question", "", "&Oui;+-&Non"), 2);
    EXPECT_EQ(op.messages[0].titre, "ConvTol");
    EXPECT_EQ(AfficheMessage("i#Fin"), 1);  // the default button also cancels
    EXPECT_EQ(op.messages[1].boutons, "-+&Ok");
}

}  // namespace
}  // namespace convtol::ui

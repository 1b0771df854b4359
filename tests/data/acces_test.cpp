// Opening and closing, the Null rules of LitChamp, the seek with one to nine keys, the
// empty-recordset tests, on real database files.
#include "data/acces.h"

#include <gtest/gtest.h>

#include "contexte/appli.h"
#include "base_essai.h"
#include "operateur_repondeur.h"
#include "ui/message.h"

namespace convtol::data {
namespace {

using test::BaseEssai;

// Turns a thrown jet::Erreur into its number so that it can be compared in one line; 0 means that
// f ended normally. Other exception types pass through and fail the test.
int NumeroErreur(const std::function<void()>& f) {
    try {
        f();
    } catch (const jet::Erreur& e) {
        return e.Numero();
    }
    return 0;
}

// Works on a database rebuilt for each test with two tables: Essai, with one column for each field
// type that the Null rules distinguish, and Vide, which stays without records.
class Acces : public BaseEssai {
protected:
    void SetUp() override {
        BaseEssai::SetUp();
        CreeTable("Essai", {{"Id", jet::dbLong},
                            {"Drapeau", jet::dbBoolean},
                            {"Octet", jet::dbByte},
                            {"Entier", jet::dbInteger},
                            {"Montant", jet::dbCurrency},
                            {"Simple", jet::dbSingle},
                            {"Reel", jet::dbDouble},
                            {"Quand", jet::dbDate},
                            {"Nom", jet::dbText, 20},
                            {"Note", jet::dbMemo}});
        CreeTable("Vide", {{"Id", jet::dbLong}});
    }
    test::OperateurRepondeur op;
};

// ---- Opening and closing -------------------------------------------------------------------

TEST_F(Acces, OuvreBaseDeUnAQuatreValeurs) {
    // A number of values outside one to four is not an error: the result is a null pointer, and
    // nothing is thrown. Zero and five are the two nearest wrong counts.
    EXPECT_EQ(OuvreBase(std::vector<Valeur>{}), nullptr);
    EXPECT_EQ(OuvreBase({Valeur(fichier), Valeur(false), Valeur(false), Valeur(""), Valeur(0)}), nullptr);

    // With the file name alone the base opens for writing. FermeBase takes the caller's variable
    // and resets it, which is why b is null afterwards.
    auto b = OuvreBase({Valeur(fichier)});
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->ReadOnly());
    EXPECT_TRUE(b->GetTableDefs().Contient("Essai"));
    FermeBase(b);
    EXPECT_EQ(b, nullptr);

    // The third value asks for read-only; the fourth, below, is the connection string.
    auto ro = OuvreBase({Valeur(fichier), Valeur(false), Valeur(true)});
    ASSERT_NE(ro, nullptr);
    EXPECT_TRUE(ro->ReadOnly());
    FermeBase(ro);

    auto t = OuvreBase({Valeur(fichier), Valeur(false), Valeur(false), Valeur(jet::ConnexionTravail)});
    ASSERT_NE(t, nullptr);
    FermeBase(t);

    // A missing file does throw, in contrast with a wrong number of values.
    EXPECT_EQ(NumeroErreur([&] { OuvreBase((dossier / "absente.mdb").string()); }), jet::err::FichierIntrouvableBase);
}

TEST_F(Acces, FermeturesSansErreur) {
    std::shared_ptr<jet::Database> rien;
    FermeBase(rien);  // already none
    std::unique_ptr<jet::Recordset> aucun;
    FermeTable(aucun);

    auto b = OuvreBase(fichier);
    auto rs = OuvreTable(b, "Essai");
    FermeTable(rs);
    EXPECT_EQ(rs, nullptr);
    // Closing a second time is allowed, since the first FermeTable left rs null.
    FermeTable(rs);
    b->Close();  // closed behind the variable's back: FermeBase still ends cleanly
    FermeBase(b);
    EXPECT_EQ(b, nullptr);
}

TEST_F(Acces, OuvreTableDeUnATroisValeurs) {
    // Same rule as for OuvreBase: no value, or one more than the three allowed, yields null.
    EXPECT_EQ(OuvreTable(base, std::vector<Valeur>{}), nullptr);
    EXPECT_EQ(OuvreTable(base, {Valeur("Essai"), Valeur(jet::dbOpenTable), Valeur(0), Valeur(0)}), nullptr);

    auto table = OuvreTable(base, {Valeur("Essai")});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Type(), jet::dbOpenTable);  // the engine's default for a table
    auto instantane = OuvreTable(base, {Valeur("Essai"), Valeur(jet::dbOpenSnapshot)});
    EXPECT_EQ(instantane->Type(), jet::dbOpenSnapshot);
    auto sql = OuvreTable(base, {Valeur("Select * from Essai where Id > 3")});
    // SQL text opens as a dynaset by default, where a plain table name opens as a table.
    EXPECT_EQ(sql->Type(), jet::dbOpenDynaset);
    auto trois = OuvreTable(base, {Valeur("Essai"), Valeur(jet::dbOpenDynaset), Valeur(0)});
    EXPECT_EQ(trois->Type(), jet::dbOpenDynaset);

    EXPECT_EQ(NumeroErreur([&] { OuvreTable(base, "Absente"); }), jet::err::TableIntrouvable);
    // A null base is reported as an error with its own number, not as a null result, so callers
    // cannot take it for a wrong argument count.
    EXPECT_EQ(NumeroErreur([&] { OuvreTable(nullptr, "Essai"); }), ErrObjetNonDefini);
}

// ---- Reading and writing -------------------------------------------------------------------

TEST_F(Acces, LitChampRemplaceNullSelonLeType) {
    // Only Id is filled, which leaves the nine other fields Null for the loop below.
    Ajoute("Essai", {{"Id", Valeur(1)}});
    auto rs = OuvreTable(base, "Essai");
    rs->MoveFirst();
    struct Cas {
        const char* champ;
        Valeur attendu;
    };
    // Numbers, the currency and the boolean become 0, texts and memos become "", and a date
    // becomes Valeur::Vide(), not 0.
    const Cas cas[] = {
        {"Drapeau", Valeur(0)}, {"Octet", Valeur(0)}, {"Entier", Valeur(0)}, {"Montant", Valeur(0)},
        {"Simple", Valeur(0)},  {"Reel", Valeur(0)},  {"Quand", Valeur::Vide()},
        {"Nom", Valeur("")},    {"Note", Valeur("")},
    };
    for (const auto& c : cas) {
        // Checks first that the raw field really is Null; otherwise the replacement expected from
        // LitChamp could simply be the stored value.
        ASSERT_TRUE(rs->Get(c.champ).EstNull()) << c.champ;
        EXPECT_EQ(LitChamp(*rs, c.champ), c.attendu) << c.champ << ": " << Decrit(LitChamp(*rs, c.champ));
        // The field can be named or given by its position, and both ways must apply the same
        // replacement.
        const int position = rs->FieldPosition(c.champ);
        EXPECT_EQ(LitChamp(*rs, position), c.attendu) << c.champ;
    }
    EXPECT_EQ(LitChamp(*rs, "Id"), rs->Get("Id"));  // a value that is not Null comes as it is
    EXPECT_EQ(NumeroErreur([&] { LitChamp(*rs, "Inconnu"); }), jet::err::ElementIntrouvable);

    // Replacement covers Null only. An unknown field, or a recordset with no current record, still
    // raises the engine's error.
    auto vide = OuvreTable(base, "Vide");
    EXPECT_EQ(NumeroErreur([&] { LitChamp(*vide, "Id"); }), jet::err::AucunEnregistrementCourant);
}

// EcritEnreg adds no handling of its own: the duplicate Id reaches the caller as ValeurEnDouble.
// CancelUpdate then drops the pending record, and the count stays at 1.
TEST_F(Acces, EcritEnregLaisseRemonterLesErreurs) {
    auto rs = OuvreTable(base, "Essai");
    rs->AddNew();
    rs->Set("Id", Valeur(1));
    EcritEnreg(*rs);
    rs->AddNew();
    rs->Set("Id", Valeur(1));
    EXPECT_EQ(NumeroErreur([&] { EcritEnreg(*rs); }), jet::err::ValeurEnDouble);
    rs->CancelUpdate();
    EXPECT_EQ(rs->RecordCount(), 1);
}

// ---- Seeking -------------------------------------------------------------------------------

TEST_F(Acces, ChercheDeUnAHuitCles) {
    // One index over eight fields allows seeks on any number of leading keys from one to eight.
    // The loop builds both the fields and the list "K1;K2;...;K8" that the index takes.
    jet::TableDef def("Huit");
    std::string champs;
    for (int i = 1; i <= 8; ++i) {
        def.CreateField("K" + std::to_string(i), jet::dbLong);
        champs += (i > 1 ? ";K" : "K") + std::to_string(i);
    }
    def.CreateIndex("Tout", champs, true, true);
    base->GetTableDefs().Append(def);
    Ajoute("Huit", {{"K1", 1}, {"K2", 2}, {"K3", 3}, {"K4", 4}, {"K5", 5}, {"K6", 6}, {"K7", 7}, {"K8", 8}});
    Ajoute("Huit", {{"K1", 2}, {"K2", 0}, {"K3", 0}, {"K4", 0}, {"K5", 0}, {"K6", 0}, {"K7", 0}, {"K8", 0}});

    auto rs = OuvreTable(base, "Huit");
    rs->SetIndex("Tout");
    std::vector<Valeur> cles;
    // The key list grows by one each turn, {1}, then {1, 2}, up to all eight. Each prefix must
    // find the first record, recognised by K8 = 8, since the other record starts with 2.
    for (int i = 1; i <= 8; ++i) {
        cles.push_back(Valeur(i));
        EXPECT_TRUE(Cherche(*rs, "=", cles)) << i << " keys";
        EXPECT_EQ(LitChamp(*rs, "K8"), Valeur(8));
    }
    EXPECT_FALSE(Cherche(*rs, "=", {Valeur(9)}));
    // This successful seek also prepares the nine-key check: it leaves the recordset on K1 = 2
    // with a "found" outcome.
    EXPECT_TRUE(Cherche(*rs, ">=", {Valeur(2)}));
    EXPECT_EQ(LitChamp(*rs, "K1"), Valeur(2));
    EXPECT_TRUE(op.messages.empty());

    // Nine keys: the message, no seek, the previous seek's outcome.
    cles.push_back(Valeur(9));
    EXPECT_TRUE(Cherche(*rs, "=", cles));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].texte, "!#Nombre d'arguments incorrect !");
    EXPECT_EQ(op.messages[0].titre, appli::TitreApplication);
    EXPECT_EQ(op.messages[0].boutons, "-+&Ok");
    EXPECT_EQ(LitChamp(*rs, "K1"), Valeur(2));  // not moved
    // The same nine keys that gave true above must give false after a failed seek, which shows
    // that the outcome is the previous one and not a constant.
    EXPECT_FALSE(Cherche(*rs, "=", {Valeur(5)}));
    EXPECT_FALSE(Cherche(*rs, "=", cles));
}

// Unlike the opening functions, Cherche catches the engine's error: the caller gets false and the
// operator a message.
TEST_F(Acces, ChercheRapporteSesErreurs) {
    Ajoute("Essai", {{"Id", 1}});
    auto rs = OuvreTable(base, "Essai", jet::dbOpenSnapshot);  // no index on a snapshot
    EXPECT_FALSE(Cherche(*rs, "=", {Valeur(1)}));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Tache (SA)");
    EXPECT_EQ(op.messages[0].texte.rfind("!#Erreur ", 0), 0u) << op.messages[0].texte;
    EXPECT_EQ(ui::Err().numero, 0);  // reported, then cleared
}

// ---- Emptiness -----------------------------------------------------------------------------

TEST_F(Acces, AucunEnregEtTableVide) {
    auto vide = OuvreTable(base, "Vide");
    EXPECT_TRUE(AucunEnreg(*vide));
    EXPECT_TRUE(TableVide(*vide));
    EXPECT_TRUE(op.messages.empty());  // no title: nothing shown
    // The title decides whether the operator is told: the same empty table now produces one
    // message.
    EXPECT_TRUE(TableVide(*vide, "Clients"));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].texte, "i#La table est vide.@Aucun traitement n'est possible");
    EXPECT_EQ(op.messages[0].titre, "Clients");
    auto sql = OuvreTable(base, "Select * from Essai where Id > 100", jet::dbOpenSnapshot);
    EXPECT_TRUE(TableVide(*sql));

    for (int i = 1; i <= 3; ++i) Ajoute("Essai", {{"Id", i}, {"Nom", Valeur("n" + std::to_string(i))}});
    auto rs = OuvreTable(base, "Essai");
    rs->SetIndex("PrimaryKey");
    // Moves to the second record, so that a test for emptiness that shifted the position would be
    // seen.
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_FALSE(TableVide(*rs, "Essai"));
    EXPECT_EQ(LitChamp(*rs, "Id"), Valeur(2));  // put back where it was
    // Still the message from the empty table: giving a title shows nothing when there are records.
    EXPECT_EQ(op.messages.size(), 1u);
    rs->MoveLast();
    rs->MoveNext();  // past the end: no current record to go back to
    EXPECT_FALSE(TableVide(*rs));
    // AucunEnreg does not restore the position as TableVide does; it leaves the recordset on the
    // first record, even when starting past the end.
    EXPECT_FALSE(AucunEnreg(*rs));
    EXPECT_EQ(LitChamp(*rs, "Id"), Valeur(1));  // AucunEnreg moved to the first
}

}  // namespace
}  // namespace convtol::data

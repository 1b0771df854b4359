// Snapshots and dynasets: isolation of a snapshot from later writes, dynaset edits through a
// SELECT, the date correction's query against midnight and later times, counts and clones.
#include "jet_outils.h"
#include "platform/dates.h"

namespace convtol::jet::test {
namespace {

// Checks that rows held by one recordset stay right while the same Client table is changed by
// another recordset, by Execute or by the set itself. The fixture gives a new database per test,
// so the expected counts start from an empty table. The order inside a test matters: the set under
// test is opened first, then the writes are made, then the set is walked from MoveFirst and
// compared with what the table would now show. Refused calls are read as numbers through Numero,
// where 0 would mean that nothing was raised.
class Jeux : public BaseTest {};

TEST_F(Jeux, ASnapshotDoesNotSeeLaterWrites) {
    for (const char* c : {"A", "B", "C"}) Ajoute(c, std::string("Nom ") + c);
    auto instantane = base_->OpenRecordset("Client", dbOpenSnapshot);
    EXPECT_EQ(instantane->Type(), dbOpenSnapshot);
    EXPECT_FALSE(instantane->Updatable());
    auto table = base_->OpenRecordset("Client");
    table->Edit();
    table->Set("Nom", Valeur("Changé"));
    table->Update();  // A changed
    table->MoveNext();
    table->Delete();  // B deleted
    Ajoute("D", "Nouveau");
    // This deletion goes through SQL rather than a recordset, so both ways of writing are tried
    // against the open snapshot.
    base_->Execute("DELETE * FROM Client WHERE Code = 'C'");
    std::string vu;
    for (instantane->MoveFirst(); !instantane->Eof(); instantane->MoveNext())
        vu += instantane->Get("Code").Texte() + "=" + instantane->Get("Nom").Texte() + ";";
    EXPECT_EQ(vu, "A=Nom A;B=Nom B;C=Nom C;");
    EXPECT_EQ(instantane->RecordCount(), 3);
    // The clone reads the same frozen rows: it still finds C, which is already gone from the
    // table.
    auto clone = instantane->Clone();
    clone->MoveLast();
    EXPECT_EQ(clone->Get("Nom"), Valeur("Nom C"));
    EXPECT_EQ(Numero([&] { instantane->Edit(); }), err::LectureSeule);
    EXPECT_EQ(Numero([&] { instantane->AddNew(); }), err::LectureSeule);
    EXPECT_EQ(Numero([&] { instantane->Delete(); }), err::LectureSeule);
    // A snapshot opened now sees the table as it is.
    auto apres = base_->OpenRecordset("SELECT * FROM Client", dbOpenSnapshot);
    apres->MoveLast();
    // Three records, less B and C, plus D leaves 2. MoveLast comes first because the count covers
    // only the records reached.
    EXPECT_EQ(apres->RecordCount(), 2);
}

TEST_F(Jeux, RecordCountCountsRecordsReachedUntilMoveLast) {
    for (int i = 0; i < 5; ++i) Ajoute(Numerote("C", i), "N");
    // The rows hold "N" and the query asks for 'n': the five rows are found only because the
    // comparison ignores case.
    auto rs = base_->OpenRecordset("SELECT * FROM Client WHERE Nom = 'n'", dbOpenSnapshot);
    // Opening already stands on the first record, so the count is 1 before any move. Going back
    // with MoveFirst later does not lower it.
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->MoveFirst();
    EXPECT_EQ(rs->RecordCount(), 5);
    auto vide = base_->OpenRecordset("SELECT * FROM Client WHERE Nom = 'x'", dbOpenSnapshot);
    EXPECT_TRUE(vide->Eof() && vide->Bof());
    EXPECT_EQ(vide->RecordCount(), 0);
    EXPECT_EQ(Numero([&] { vide->MoveFirst(); }), err::AucunEnregistrementCourant);
}

// The date correction: every date up to 31/12/1929 at midnight moves a century forward.
TEST_F(Jeux, DynasetEditsTheRowsOfADateQuery) {
    struct Cas { const char* code; double date; };
    const Cas cas[] = {
        {"minuit", dates::Serie(1929, 12, 31)},
        {"soir", dates::Serie(1929, 12, 31) + dates::SerieHeure(18, 0, 0)},
        {"apres", dates::Serie(1930, 1, 1)},
        {"zero", 0},
        {"ancien", dates::Serie(1915, 3, 15)},
    };
    auto rs = base_->OpenRecordset("Client");
    for (const auto& c : cas) {
        rs->AddNew();
        rs->Set("Code", Valeur(c.code));
        rs->Set("Cree", Valeur::Date(c.date));
        rs->Update();
    }
    rs->AddNew();
    // Cree is left unset and has no default, so it stores Null, which the <= of the query does not
    // match.
    rs->Set("Code", Valeur("sans"));
    rs->Update();
    // A date literal without a time means midnight. "soir" is 0.75 of a day later, so it falls
    // outside the query and keeps its century.
    auto dyn = base_->OpenRecordset("Select * from Client where Cree <= #31/12/1929#", dbOpenDynaset);
    EXPECT_TRUE(dyn->Updatable());
    for (; !dyn->Eof(); dyn->MoveNext()) {
        const double d = dyn->Get("Cree").SerieDate();
        // Only the century is replaced: 15/03/1915 gives "15/03" + "/20" + "15". Serial 0 is
        // 30/12/1899 and so becomes 30/12/2099.
        const std::string texte = dates::Formate(d, "dd/mm") + "/20" + dates::Formate(d, "yy");
        dyn->Edit();
        dyn->Set("Cree", Valeur(texte));
        dyn->Update();
    }
    dyn->MoveLast();
    // The edited rows no longer satisfy the WHERE, yet they stay in the dynaset: minuit, zero and
    // ancien still make 3.
    EXPECT_EQ(dyn->RecordCount(), 3);
    std::map<std::string, std::string> resultat;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        resultat[rs->Get("Code").Texte()] = rs->Get("Cree").EstNull() ? "Null" : dates::Formate(rs->Get("Cree").SerieDate(), "dd/mm/yyyy hh:nn");
    EXPECT_EQ(resultat["minuit"], "31/12/2029 00:00");
    EXPECT_EQ(resultat["soir"], "31/12/1929 18:00");
    EXPECT_EQ(resultat["apres"], "01/01/1930 00:00");
    EXPECT_EQ(resultat["zero"], "30/12/2099 00:00");
    EXPECT_EQ(resultat["ancien"], "15/03/2015 00:00");
    EXPECT_EQ(resultat["sans"], "Null");
}

TEST_F(Jeux, DynasetAddsAtItsEndAndSkipsDeletedRows) {
    for (const char* c : {"A", "B", "C"}) Ajoute(c, "x");
    auto dyn = base_->OpenRecordset("Client", dbOpenDynaset);
    EXPECT_EQ(dyn->Type(), dbOpenDynaset);
    dyn->AddNew();
    dyn->Set("Code", Valeur("Z"));
    dyn->Update();
    // B is removed behind the dynaset's back. The walk below must pass over it without an error
    // and meet Z, added through the dynaset, last.
    base_->Execute("DELETE FROM Client WHERE Code = ?", {Valeur("B")});
    EXPECT_EQ(base_->RecordsAffected(), 1);
    std::string vu;
    for (dyn->MoveFirst(); !dyn->Eof(); dyn->MoveNext()) vu += dyn->Get("Code").Texte();
    EXPECT_EQ(vu, "ACZ");
    dyn->SetBookmark(dyn->LastModified());
    EXPECT_EQ(dyn->Get("Code"), Valeur("Z"));
    EXPECT_EQ(Numero([&] { dyn->SetBookmark(12345); }), err::SignetIncorrect);
}

TEST_F(Jeux, ParametersBindValuesThatComeFromData) {
    // The apostrophe would end a quoted SQL literal. Bound as a parameter it stays plain data, and
    // the match still ignores case.
    Ajoute("O'Brien", "Irlandais");
    Ajoute("X", "Autre");
    auto rs = base_->OpenRecordset("SELECT * FROM Client WHERE Code = ?", {Valeur("o'brien")}, dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Get("Nom"), Valeur("Irlandais"));
    EXPECT_EQ(Numero([&] { base_->OpenRecordset("SELECT * FROM Client WHERE Code = ?", std::vector<Valeur>{}, dbOpenSnapshot); }),
              err::TropPeuDeParametres);
    // The number of values must equal the number of markers: too few and too many are refused with
    // different numbers.
    EXPECT_EQ(Numero([&] { base_->OpenRecordset("SELECT * FROM Client", {Valeur(1)}, dbOpenSnapshot); }),
              err::ArgumentIncorrect);
    EXPECT_EQ(Numero([&] { base_->OpenRecordset("SELECT * FROM Client", std::vector<Valeur>{}, dbOpenTable); }),
              err::OperationNonGeree);
}

}  // namespace
}  // namespace convtol::jet::test

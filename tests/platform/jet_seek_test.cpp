// Seek on named indexes: every comparison, partial keys, texts that differ only by case, Null
// keys, descending fields, and walks in index order from the record found.
#include "jet_outils.h"

namespace convtol::jet::test {
namespace {

// Positions a table recordset by key and checks the record it reaches. The fixture builds a table
// of six records with three indexes, stores the records out of order and keeps a recordset open on
// them. A test picks an index, seeks with a comparison and key values, then compares the record
// found, or the rest of the walk, with "Piece/Num" text. SetIndex has to come before Seek. The
// last test builds a table of its own, to reach a key of eight fields.
class Seeks : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        TableDef t("Ligne");
        t.CreateField("Piece", dbText, 10);
        t.CreateField("Num", dbLong);
        t.CreateField("Lib", dbText, 20);
        t.CreateIndex("PieceLig", "Piece;Num", true);
        t.CreateIndex("Inverse", "-Num");
        t.CreateIndex("Lib", "Lib");
        base_->GetTableDefs().Append(t);
        auto rs = base_->OpenRecordset("Ligne");
        struct L { const char* piece; int num; const char* lib; };
        // Stored out of order, so that a walk in storage order cannot pass for a walk in index
        // order. "D1" and "d1" count as the same piece, so their Num values must differ or the
        // unique PieceLig would refuse the record.
        const L lignes[] = {{"D2", 1, "b"}, {"D1", 2, "A"}, {"d1", 1, "a"}, {"D3", 1, nullptr}, {"D2", 3, "C"}, {"D1", 3, nullptr}};
        for (const auto& l : lignes) {
            rs->AddNew();
            rs->Set("Piece", Valeur(l.piece));
            rs->Set("Num", Valeur(l.num));
            rs->Set("Lib", l.lib ? Valeur(l.lib) : Valeur::Null());
            rs->Update();
        }
        // Opened as a table because a snapshot refuses both SetIndex and Seek.
        rs_ = base_->OpenRecordset("Ligne", dbOpenTable);
    }
    // "Piece/Num" of the current record, "" when none.
    std::string Ici() const {
        if (rs_->Eof() || rs_->Bof()) return "";
        return rs_->Get("Piece").Texte() + "/" + rs_->Get("Num").Texte();
    }
    // Reads from the current record to the end and leaves the recordset at Eof, so a second walk
    // needs MoveFirst, SetIndex or a new Seek first.
    std::string Parcours() {
        std::string r;
        for (; !rs_->Eof(); rs_->MoveNext()) {
            if (!r.empty()) r += ' ';
            r += Ici();
        }
        return r;
    }
    std::unique_ptr<Recordset> rs_;
};

TEST_F(Seeks, EveryComparisonOnFullAndPartialKeys) {
    rs_->SetIndex("PieceLig");
    EXPECT_EQ(rs_->Index(), "PieceLig");
    struct Cas { const char* op; std::vector<Valeur> cles; const char* trouve; };
    // "=", ">=" and ">" stop at the first record that fits, "<=" and "<" at the last. With D1/4
    // absent, ">=" passes D1/3 and lands on D2/1; "<=" on D2/2 falls back to D2/1.
    const Cas cas[] = {
        {"=", {Valeur("D1"), Valeur(2)}, "D1/2"},
        {"=", {Valeur("d1")}, "d1/1"},          // partial key: the first of the piece
        {"=", {Valeur("D1"), Valeur(5)}, ""},
        {">=", {Valeur("D1"), Valeur(2)}, "D1/2"},
        {">=", {Valeur("D1"), Valeur(4)}, "D2/1"},
        {">", {Valeur("D1"), Valeur(2)}, "D1/3"},
        {">", {Valeur("D1")}, "D2/1"},          // past every record of the piece
        {">=", {Valeur("D0")}, "d1/1"},
        {"<=", {Valeur("D2"), Valeur(2)}, "D2/1"},
        {"<", {Valeur("D2"), Valeur(1)}, "D1/3"},
        {"<=", {Valeur("D2")}, "D2/3"},         // the last of the piece
        {"<", {Valeur("D1")}, ""},
        {">", {Valeur("D3")}, ""},
        {"=", {Valeur("D3"), Valeur("1")}, "D3/1"},  // the key is read in the field's type
    };
    for (const auto& c : cas) {
        rs_->Seek(c.op, c.cles);
        EXPECT_EQ(rs_->NoMatch(), *c.trouve == 0) << c.op << " " << c.trouve;
        if (*c.trouve) {
            EXPECT_EQ(Ici(), c.trouve) << c.op;
        }
    }
}

TEST_F(Seeks, WalksFollowTheIndexFromTheRecordFound) {
    rs_->SetIndex("PieceLig");
    rs_->Seek(">=", {Valeur("d1"), Valeur(2)});
    EXPECT_EQ(Parcours(), "D1/2 D1/3 D2/1 D2/3 D3/1");
    rs_->Seek("<=", {Valeur("D2"), Valeur(1)});
    rs_->MovePrevious();
    EXPECT_EQ(Ici(), "D1/3");
    rs_->MoveFirst();
    EXPECT_EQ(Parcours(), "d1/1 D1/2 D1/3 D2/1 D2/3 D3/1");
    // SetIndex alone goes back to the first record: the walk before it ended at Eof. Records with
    // the same Num come in the order they were added, D2/1, d1/1, D3/1 for Num 1.
    rs_->SetIndex("Inverse");
    EXPECT_EQ(Parcours(), "D2/3 D1/3 D1/2 D2/1 d1/1 D3/1");
    // Comparisons follow the index's order: on a descending field "<=" 2 is the last record
    // up to 2 in that order.
    rs_->Seek("<=", {Valeur(2)});
    EXPECT_EQ(Ici(), "D1/2");
    // Past 2 in descending order means a smaller Num, so the first record with Num 1 answers, not
    // one with Num 3.
    rs_->Seek(">", {Valeur(2)});
    EXPECT_EQ(Ici(), "D2/1");
    rs_->SetIndex("");
    EXPECT_EQ(Parcours(), "D2/1 D1/2 d1/1 D3/1 D2/3 D1/3");
}

TEST_F(Seeks, NullKeysSortFirstAndCaseIsIgnored) {
    rs_->SetIndex("lib");
    EXPECT_EQ(Parcours(), "D3/1 D1/3 D1/2 d1/1 D2/1 D2/3");  // Null, Null, A, a, b, C
    // Both "A" and "a" equal the key; D1/2 was added before d1/1, so it comes first.
    rs_->Seek("=", {Valeur("a")});
    EXPECT_EQ(Ici(), "D1/2");
    rs_->MoveNext();
    EXPECT_EQ(Ici(), "d1/1");
    rs_->Seek("=", {Valeur::Null()});
    EXPECT_EQ(Ici(), "D3/1");
    rs_->MoveNext();
    EXPECT_EQ(Ici(), "D1/3");
    rs_->Seek(">", {Valeur::Null()});
    EXPECT_EQ(Ici(), "D1/2");
    rs_->Seek("<", {Valeur("a")});
    EXPECT_EQ(Ici(), "D1/3");
    rs_->MovePrevious();
    EXPECT_EQ(Ici(), "D3/1");
    rs_->Seek(">", {Valeur("c")});
    EXPECT_TRUE(rs_->NoMatch());
}

TEST_F(Seeks, UniqueIndexIgnoresCaseAndSeekErrors) {
    auto ajout = base_->OpenRecordset("Ligne");
    ajout->AddNew();
    ajout->Set("Piece", Valeur("D2"));
    ajout->Set("Num", Valeur(3));
    EXPECT_EQ(Numero([&] { ajout->Update(); }), err::ValeurEnDouble);
    // The refused Update keeps the record pending, so changing Piece is enough to try again.
    ajout->Set("Piece", Valeur("d2"));
    EXPECT_EQ(Numero([&] { ajout->Update(); }), err::ValeurEnDouble);
    ajout->CancelUpdate();
    // Has to run before any SetIndex in this test, while rs_ still has no index.
    EXPECT_EQ(Numero([&] { rs_->Seek("=", {Valeur("D1")}); }), err::SansIndexCourant);
    EXPECT_EQ(Numero([&] { rs_->SetIndex("Absent"); }), err::ElementIntrouvable);
    rs_->SetIndex("PieceLig");
    EXPECT_EQ(Numero([&] { rs_->Seek("=", {Valeur("D1"), Valeur(1), Valeur(2)}); }), err::ArgumentIncorrect);
    EXPECT_EQ(Numero([&] { rs_->Seek("~", {Valeur("D1")}); }), err::ArgumentIncorrect);
    // Num is a long: the text "1" is accepted as a key in the comparison test because it reads as
    // a number, "x" does not.
    EXPECT_EQ(Numero([&] { rs_->Seek("=", {Valeur("D1"), Valeur("x")}); }), err::TypeIncompatible);
    auto jeu = base_->OpenRecordset("Ligne", dbOpenSnapshot);
    EXPECT_EQ(Numero([&] { jeu->SetIndex("PieceLig"); }), err::OperationNonGeree);
    EXPECT_EQ(Numero([&] { jeu->Seek("=", {Valeur("D1")}); }), err::OperationNonGeree);
}

TEST_F(Seeks, EightKeyFields) {
    TableDef t("Huit");
    std::string champs;
    for (int i = 1; i <= 9; ++i) {
        t.CreateField(Numerote("K", i), dbLong);
        if (i > 1 && i <= 8) champs += ';';
        if (i <= 8) champs += Numerote("K", i);
    }
    t.CreateIndex("Cle", champs, true);
    base_->GetTableDefs().Append(t);
    auto rs = base_->OpenRecordset("Huit");
    for (int v = 0; v < 3; ++v) {
        rs->AddNew();
        // Only K8 tells the three records apart, with 0, 1 and 2, so the seeks succeed only if the
        // eighth key field is compared. K9 stays outside the index.
        for (int i = 1; i <= 9; ++i) rs->Set(Numerote("K", i), Valeur(i == 8 ? v : 1));
        rs->Update();
    }
    rs->SetIndex("Cle");
    std::vector<Valeur> cles(8, Valeur(1));
    rs->Seek("=", cles);
    EXPECT_EQ(rs->Get("K8"), Valeur::EntierLong(1));
    rs->Seek(">", cles);
    EXPECT_EQ(rs->Get("K8"), Valeur::EntierLong(2));
    cles[7] = Valeur(0);
    rs->Seek("<", cles);
    EXPECT_TRUE(rs->NoMatch());
}

}  // namespace
}  // namespace convtol::jet::test

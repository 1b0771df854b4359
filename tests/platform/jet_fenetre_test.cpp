// The walks the conversion routines make on table-type recordsets, checked against a plain model
// of the table: per document a SetIndex, a Seek on the document, a walk with look-ahead and a
// bookmark back, edits on the way; documents longer than one read window, keys with NULL, a
// unique and a descending index. What the recordset keeps between moves (its window of rows, its
// statements, the first record read only when asked) must never change what a walk meets.
#include <algorithm>
#include <map>
#include <tuple>

#include "jet_outils.h"

namespace convtol::jet::test {
namespace {

// Doc, Num (NULL as -1 in the model) and the label, as the model sorts them for an index.
struct Rangee {
    long doc;
    long num;  // -1: NULL
    std::string lib;
};

class Fenetres : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        TableDef t("Lig");
        t.CreateField("Doc", dbLong);
        t.CreateField("Num", dbLong);
        t.CreateField("Lib", dbText, 20).AllowZeroLength = true;
        t.CreateIndex("DocNum", "Doc;Num", true);
        t.CreateIndex("Inverse", "-Doc;Num");
        base_->GetTableDefs().Append(t);
        // Documents of 1 to 300 lines (one longer than the largest window), stored out of order;
        // document 7 has two lines without a number.
        auto rs = base_->OpenRecordset("Lig");
        const long tailles[] = {3, 1, 12, 300, 0, 9, 40, 2, 17, 1, 70};
        for (long d = static_cast<long>(std::size(tailles)); d-- > 0;) {
            for (long n = tailles[d]; n-- > 0;) Ajoute(*rs, d, n + 1, "L" + std::to_string(d) + "." + std::to_string(n + 1));
            if (d == 7) Ajoute(*rs, d, -1, "sans numéro"), Ajoute(*rs, d, -1, "sans numéro bis");
        }
        rs->Close();
        rs_ = base_->OpenRecordset("Lig", dbOpenTable);
    }

    void Ajoute(Recordset& rs, long doc, long num, const std::string& lib) {
        rs.AddNew();
        rs.Set("Doc", Valeur(static_cast<double>(doc)));
        rs.Set("Num", num < 0 ? Valeur::Null() : Valeur(static_cast<double>(num)));
        rs.Set("Lib", Valeur(lib));
        rs.Update();
        modele_.push_back({doc, num, lib});
    }

    // The model in the order of "DocNum" (NULL first); ties keep the order of insertion.
    std::vector<Rangee> Ordonne() const {
        std::vector<Rangee> r = modele_;
        std::stable_sort(r.begin(), r.end(), [](const Rangee& a, const Rangee& b) {
            return std::tie(a.doc, a.num) < std::tie(b.doc, b.num);
        });
        return r;
    }
    static std::string Texte(const std::vector<Rangee>& r) {
        std::string t;
        for (const auto& x : r) t += std::to_string(x.doc) + "/" + std::to_string(x.num) + ":" + x.lib + " ";
        return t;
    }
    Rangee Ici() const {
        const Valeur n = rs_->Get("Num");
        return {static_cast<long>(rs_->Get("Doc").Nombre()), n.EstNull() ? -1 : static_cast<long>(n.Nombre()),
                rs_->Get("Lib").Texte()};
    }

    std::vector<Rangee> modele_;
    std::unique_ptr<Recordset> rs_;
};

// Per document: SetIndex, Seek ">=" on the document, a walk that looks ahead at every third line
// and comes back by bookmark, as the quote and invoice lines are read.
TEST_F(Fenetres, PerDocumentWalksWithLookAheadMeetEveryLineOnce) {
    std::vector<Rangee> vus;
    for (long d = 0; d < 12; ++d) {
        rs_->SetIndex("DocNum");
        rs_->Seek(">=", {Valeur(static_cast<double>(d))});
        if (rs_->NoMatch()) continue;
        for (long k = 0; !rs_->Eof() && rs_->Get("Doc").Nombre() == d; rs_->MoveNext(), ++k) {
            vus.push_back(Ici());
            if (k % 3 != 0) continue;
            const Signet retour = rs_->Bookmark();
            for (int pas = 0; pas < 4 && !rs_->Eof(); ++pas) rs_->MoveNext();
            rs_->SetBookmark(retour);
            EXPECT_EQ(Texte({Ici()}), Texte({vus.back()}));
        }
    }
    EXPECT_EQ(Texte(vus), Texte(Ordonne()));
}

// Edits on the way, through this recordset and through another one on the same table: a row
// changed ahead shows its new label when reached, a row whose key changed moves in the order, a
// deleted one is passed over, and a bookmark back finds the record as it is now.
TEST_F(Fenetres, WritesDuringTheWalkAreSeenWhereTheyNowBelong) {
    auto autre = base_->OpenRecordset("Lig", dbOpenTable);
    autre->SetIndex("DocNum");
    rs_->SetIndex("DocNum");
    rs_->Seek("=", {Valeur(3.0), Valeur(1.0)});
    ASSERT_FALSE(rs_->NoMatch());
    const Signet debut = rs_->Bookmark();
    rs_->MoveNext();  // 3/2: the window now holds the lines that follow

    autre->Seek("=", {Valeur(3.0), Valeur(4.0)});
    autre->Edit();
    autre->Set("Lib", Valeur("changée"));
    autre->Update();
    autre->Seek("=", {Valeur(3.0), Valeur(5.0)});
    autre->Delete();
    autre->Seek("=", {Valeur(3.0), Valeur(6.0)});
    autre->Edit();
    autre->Set("Num", Valeur(1000.0));  // now after 3/300
    autre->Update();
    autre->Seek("=", {Valeur(3.0), Valeur(1.0)});
    autre->Edit();
    autre->Set("Lib", Valeur("première"));
    autre->Update();

    for (auto& r : modele_) {
        if (r.doc != 3) continue;
        if (r.num == 4) r.lib = "changée";
        if (r.num == 6) r.num = 1000;
        if (r.num == 1) r.lib = "première";
    }
    std::erase_if(modele_, [](const Rangee& r) { return r.doc == 3 && r.num == 5; });

    std::vector<Rangee> vus{Ici()};
    for (rs_->MoveNext(); !rs_->Eof() && rs_->Get("Doc").Nombre() == 3; rs_->MoveNext()) vus.push_back(Ici());
    std::vector<Rangee> attendus;
    for (const auto& r : Ordonne())
        if (r.doc == 3 && r.num >= 2) attendus.push_back(r);
    EXPECT_EQ(Texte(vus), Texte(attendus));

    rs_->SetBookmark(debut);
    EXPECT_EQ(rs_->Get("Lib").Texte(), "première");
    rs_->MoveNext();
    EXPECT_EQ(Ici().num, 2);
}

// An edit through the walking recordset itself, then a look-ahead and a bookmark back to it.
TEST_F(Fenetres, ABookmarkBackToARecordJustEditedShowsTheEdit) {
    rs_->SetIndex("DocNum");
    rs_->Seek(">=", {Valeur(6.0)});
    rs_->Edit();
    rs_->Set("Lib", Valeur("revue"));
    rs_->Update();
    const Signet s = rs_->Bookmark();
    rs_->MoveNext();
    rs_->MoveNext();
    rs_->SetBookmark(s);
    EXPECT_EQ(rs_->Get("Lib").Texte(), "revue");
    rs_->MoveNext();
    EXPECT_EQ(Ici().num, 2);
}

// Leaving the rows a Seek looked for, a walk that goes on meets the whole rest of the table; the
// same from the first record, backwards from the last, and in a descending index.
TEST_F(Fenetres, WalksPastTheSoughtDocumentGoOnThroughTheTable) {
    const auto tout = Ordonne();
    struct Cas {
        const char* nom;
        std::function<void()> place;
        std::size_t depuis;  // index in `tout` of the first record met
    };
    const auto premier7 = static_cast<std::size_t>(
        std::find_if(tout.begin(), tout.end(), [](const Rangee& r) { return r.doc == 7; }) - tout.begin());
    const Cas cas[] = {
        {"SetIndex", [&] { rs_->SetIndex("DocNum"); }, 0},
        {"Seek >= 2", [&] { rs_->SetIndex("DocNum"), rs_->Seek(">=", {Valeur(2.0)}); }, 1 + 3},
        {"Seek = 7 (NULL numbers first)", [&] { rs_->SetIndex("DocNum"), rs_->Seek("=", {Valeur(7.0)}); }, premier7},
        {"Seek > 6/20", [&] { rs_->SetIndex("DocNum"), rs_->Seek(">", {Valeur(6.0), Valeur(20.0)}); }, premier7 - 20},
    };
    for (const auto& c : cas) {
        c.place();
        std::vector<Rangee> vus;
        for (; !rs_->Eof(); rs_->MoveNext()) vus.push_back(Ici());
        EXPECT_EQ(Texte(vus), Texte(std::vector<Rangee>(tout.begin() + static_cast<long>(c.depuis), tout.end()))) << c.nom;
    }

    rs_->SetIndex("DocNum");
    rs_->MoveLast();
    std::vector<Rangee> arriere;
    for (; !rs_->Bof(); rs_->MovePrevious()) arriere.push_back(Ici());
    std::reverse(arriere.begin(), arriere.end());
    EXPECT_EQ(Texte(arriere), Texte(tout));

    // "-Doc;Num": documents from the last, lines in order within each.
    std::vector<Rangee> inverse = modele_;
    std::stable_sort(inverse.begin(), inverse.end(), [](const Rangee& a, const Rangee& b) {
        return std::make_tuple(-a.doc, a.num) < std::make_tuple(-b.doc, b.num);
    });
    rs_->SetIndex("Inverse");
    rs_->Seek(">=", {Valeur(3.0)});  // at or after 3 in the index's order
    std::vector<Rangee> vus;
    for (; !rs_->Eof(); rs_->MoveNext()) vus.push_back(Ici());
    std::vector<Rangee> attendus;
    for (const auto& r : inverse)
        if (r.doc <= 3) attendus.push_back(r);
    EXPECT_EQ(Texte(vus), Texte(attendus));
}

// SetIndex positions on the first record of the new order even when nothing is read at once; a
// Seek that finds nothing leaves it there.
TEST_F(Fenetres, SetIndexPositionsOnTheFirstRecordWhenAsked) {
    rs_->SetIndex("Inverse");
    EXPECT_EQ(Ici().doc, 10);
    rs_->SetIndex("DocNum");
    rs_->Seek("=", {Valeur(4.0)});  // document 4 has no line
    EXPECT_TRUE(rs_->NoMatch());
    EXPECT_EQ(Ici().doc, 0);
    rs_->MoveNext();
    EXPECT_EQ(Texte({Ici()}), Texte({Ordonne()[1]}));
    EXPECT_EQ(Numero([&] { rs_->SetIndex("Absent"); }), 3265);
    rs_->Close();
    EXPECT_EQ(Numero([&] { rs_->SetIndex("DocNum"); }), 3420);
}

}  // namespace
}  // namespace convtol::jet::test

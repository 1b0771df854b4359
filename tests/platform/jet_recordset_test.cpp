// Table-type recordsets: storing, changing, deleting, the checks of the field definitions,
// moves, bookmarks and clones.
#include "jet_outils.h"
#include "platform/dates.h"

namespace convtol::jet::test {
namespace {

// Adds nothing to BaseTest: each test gets a new database whose Client table is empty. The
// inherited Ajoute stores through a recordset of its own, so rows it adds reach the recordset
// under test only through the table.
class Recordsets : public BaseTest {};

TEST_F(Recordsets, AddNewGivesDefaultsAndTheCounterBeforeUpdate) {
    auto rs = base_->OpenRecordset("Client");
    EXPECT_EQ(rs->Type(), dbOpenTable);
    EXPECT_EQ(rs->Name(), "Client");
    EXPECT_TRUE(rs->Eof() && rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 0);
    // The new record can be read before Update: the counter already has its number, and Ville,
    // Solde and Actif hold the defaults set in TableClient. Cree has no default and reads as Null.
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), 2);
    EXPECT_EQ(rs->Get("Id"), Valeur::EntierLong(1));
    EXPECT_EQ(rs->Get("Ville"), Valeur(""));
    EXPECT_EQ(rs->Get("Solde"), Valeur::Monetaire(0));
    EXPECT_EQ(rs->Get("Actif"), Valeur(true));
    EXPECT_TRUE(rs->Get("Cree").EstNull());
    // The lower-case name reaches the field Code, since field names are looked up without regard
    // to case.
    rs->Set("code", Valeur("C1"));
    rs->Update();
    EXPECT_EQ(rs->EditMode(), 0);
    rs->AddNew();
    EXPECT_EQ(rs->Get("Id"), Valeur::EntierLong(2));
    rs->Set("Code", Valeur("C2"));
    rs->Update();
    // The current record stays where it was before AddNew; LastModified names the new one.
    EXPECT_TRUE(rs->Eof());
    // Opened on an empty table, rs is still at the end after two stores. Only the bookmark of
    // LastModified puts it on a record, here C2.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Get("Code"), Valeur("C2"));
    EXPECT_EQ(rs->RecordCount(), 2);
    // A deleted last record does not give its number again.
    rs->Delete();
    // Numbers 1 and 2 have been given and the record with 2 is gone. The next is still 3, not one
    // more than the greatest left in the table.
    rs->AddNew();
    EXPECT_EQ(rs->Get("Id"), Valeur::EntierLong(3));
    rs->CancelUpdate();
    EXPECT_EQ(rs->RecordCount(), 1);
}

// Names already looked up are remembered as written, absent ones too: asked again, in any order
// and any case, each still gives its own field or none.
TEST_F(Recordsets, FieldLookupsAskedAgainGiveTheSameAnswers) {
    auto rs = base_->OpenRecordset("Client");
    struct Cas { std::string nom; int position; };
    // Positions follow the order of the CreateField calls in TableClient, from Code at 0 to Id at
    // 6. Case is ignored but a trailing blank is not, so "nom " finds nothing.
    const Cas cas[] = {{"Nom", 1}, {"NOM", 1}, {"nom ", -1}, {"", -1}, {"Absent", -1}, {"Code", 0},
                       {"ville", 2}, {"Id", 6}, {"Cree", 5}, {"Solde", 3}, {"Actif", 4}};
    // The first round meets names not yet asked for by this test, and the next two repeat them. An
    // absent name must go on giving -1 and not the position of a neighbour.
    for (int tour = 0; tour < 3; ++tour)
        for (const auto& c : cas) EXPECT_EQ(rs->ChercheChamp(c.nom), c.position) << c.nom << " " << tour;
    // Unlike ChercheChamp, which answers -1, FieldPosition raises an error for an unknown name.
    EXPECT_EQ(Numero([&] { rs->FieldPosition("Absent"); }), 3265);
}

TEST_F(Recordsets, FieldChecksRaiseTheEngineNumbers) {
    auto rs = base_->OpenRecordset("Client");
    // With no AddNew or Edit begun, Set and Update are refused. Edit and Get fail for another
    // reason: the table is empty, so there is no current record.
    EXPECT_EQ(Numero([&] { rs->Set("Nom", Valeur("x")); }), err::MiseAJourSansEdit);
    EXPECT_EQ(Numero([&] { rs->Update(); }), err::MiseAJourSansEdit);
    EXPECT_EQ(Numero([&] { rs->Edit(); }), err::AucunEnregistrementCourant);
    EXPECT_EQ(Numero([&] { rs->Get("Nom"); }), err::AucunEnregistrementCourant);
    rs->AddNew();
    EXPECT_EQ(Numero([&] { rs->Set("Inconnu", Valeur(1)); }), err::ElementIntrouvable);
    EXPECT_EQ(Numero([&] { rs->Get(42); }), err::ElementIntrouvable);
    // Eleven characters for a field of ten. The next line shows that characters are counted and
    // not bytes, as each é takes two in UTF-8.
    EXPECT_EQ(Numero([&] { rs->Set("Code", Valeur("12345678901")); }), err::ValeurTropLongue);
    EXPECT_EQ(Numero([&] { rs->Set("Code", Valeur("éééééééééé")); }), 0);  // ten characters fit
    EXPECT_EQ(Numero([&] { rs->Set("Solde", Valeur("abc")); }), err::TypeIncompatible);
    EXPECT_EQ(Numero([&] { rs->Set("Cree", Valeur("32/13/2000")); }), err::TypeIncompatible);
    EXPECT_EQ(Numero([&] { rs->Set("Id", Valeur(5)); }), err::ChampNonModifiable);
    // Set takes the Null, and the required field is checked only at Update. A refused Update
    // leaves the new record open, so the test corrects the fields and calls Update again without
    // another AddNew.
    rs->Set("Code", Valeur::Null());
    EXPECT_EQ(Numero([&] { rs->Update(); }), err::NullDansChampRequis);
    rs->Set("Code", Valeur("K"));
    rs->Set("Nom", Valeur(""));
    EXPECT_EQ(Numero([&] { rs->Update(); }), err::TexteVideRefuse);  // Nom refuses the empty text
    rs->Set("Nom", Valeur::Null());
    rs->Set("Ville", Valeur(""));  // Ville accepts it
    rs->Update();
    rs->AddNew();
    rs->Set("Code", Valeur("k"));  // the primary key ignores case
    EXPECT_EQ(Numero([&] { rs->Update(); }), err::ValeurEnDouble);
    // The duplicate "k" was refused but its record is still being added. Giving it another code is
    // enough to store it, which makes two records in all.
    rs->Set("Code", Valeur("K2"));
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST_F(Recordsets, AnInsertMayGiveTheCounterItsNumber) {
    auto rs = base_->OpenRecordset("Client");
    EXPECT_EQ(Numero([&] { rs->SetCompteur(Valeur(5)); }), err::MiseAJourSansEdit);
    rs->AddNew();
    rs->Set("Code", Valeur("A"));
    // Set refuses a value for the counter field, so SetCompteur is the way to impose one. After 57
    // is stored, the next AddNew gives 58.
    rs->SetCompteur(Valeur(57));
    rs->Update();
    rs->AddNew();  // the next number follows the greatest one stored
    rs->Set("Code", Valeur("B"));
    EXPECT_EQ(rs->Get("Id"), Valeur::EntierLong(58));
    rs->Update();
    rs->SetIndex("PrimaryKey");
    rs->MoveFirst();
    rs->Edit();
    // SetCompteur works only on a record being added. Under Edit it raises the same number as with
    // no edit begun.
    EXPECT_EQ(Numero([&] { rs->SetCompteur(Valeur(9)); }), err::MiseAJourSansEdit);
    rs->CancelUpdate();
}

TEST_F(Recordsets, ValuesAreCoercedToTheFieldTypes) {
    TableDef t("Types");
    t.CreateField("O", dbByte);
    t.CreateField("E", dbInteger);
    t.CreateField("L", dbLong);
    t.CreateField("S", dbSingle);
    t.CreateField("D", dbDouble);
    t.CreateField("M", dbCurrency);
    t.CreateField("B", dbBoolean);
    t.CreateField("T", dbText, 20).AllowZeroLength = true;
    t.CreateField("H", dbDate);
    base_->GetTableDefs().Append(t);
    auto rs = base_->OpenRecordset("Types");
    rs->AddNew();
    // Each value lies outside its type: a Byte ends at 255, an Integer at 32767 and a Long at
    // 2147483647. The overflow is raised by Set itself, before any Update.
    EXPECT_EQ(Numero([&] { rs->Set("O", Valeur(256)); }), err::Depassement);
    EXPECT_EQ(Numero([&] { rs->Set("E", Valeur(40000)); }), err::Depassement);
    EXPECT_EQ(Numero([&] { rs->Set("L", Valeur(3e9)); }), err::Depassement);
    rs->Set("O", Valeur("200"));
    rs->Set("E", Valeur(-2.5));  // half to even
    rs->Set("L", Valeur("123456"));
    rs->Set("S", Valeur(0.1));
    // The comma is the decimal sign in both directions under the formats set in SetUp: "1,5" is
    // read as 1.5, and the number 12.5 put in the text field T comes back as "12,5".
    rs->Set("D", Valeur("1,5"));
    // Currency keeps four decimals. The final 5 of 2.34565 goes to the even digit, giving 2.3456,
    // where rounding up would give 2.3457.
    rs->Set("M", Valeur(2.34565));
    rs->Set("B", Valeur(12));
    rs->Set("T", Valeur(12.5));
    rs->Set("H", Valeur("15/03/1915 10:30"));
    rs->Update();
    rs->MoveFirst();
    EXPECT_EQ(rs->Get("O"), Valeur::Octet(200));
    EXPECT_EQ(rs->Get("E"), Valeur::Entier(-2));
    EXPECT_EQ(rs->Get("L"), Valeur::EntierLong(123456));
    EXPECT_EQ(rs->Get("S"), Valeur::Simple(0.1f));
    EXPECT_EQ(rs->Get("D"), Valeur(1.5));
    EXPECT_EQ(rs->Get("M"), Valeur::Monetaire(2.3456));
    EXPECT_EQ(rs->Get("B"), Valeur(true));
    EXPECT_EQ(rs->Get("T"), Valeur("12,5"));
    EXPECT_EQ(rs->Get("H"), Valeur::Date(dates::Serie(1915, 3, 15) + dates::SerieHeure(10, 30, 0)));
    rs->Edit();
    rs->Set("T", Valeur());  // Empty stores Null
    rs->Update();
    EXPECT_TRUE(rs->Get("T").EstNull());
}

TEST_F(Recordsets, EditDeleteAndMovesInInsertionOrder) {
    // Stored in the order B, A, C. No index is set, so the moves below follow that order and not
    // the codes.
    for (const char* c : {"B", "A", "C"}) Ajoute(c, std::string("Nom ") + c);
    auto rs = base_->OpenRecordset("Client");
    EXPECT_EQ(rs->Get("Code"), Valeur("B"));
    rs->MoveNext();
    EXPECT_EQ(rs->Get("Code"), Valeur("A"));
    rs->Edit();
    rs->Set("Nom", Valeur("Changé"));
    rs->Update();
    EXPECT_EQ(rs->Get("Nom"), Valeur("Changé"));
    rs->Delete();
    // After Delete the position stays on the deleted record: reading, editing or deleting there
    // raises an error, but MoveNext still goes on to C, the record that followed.
    EXPECT_EQ(Numero([&] { rs->Get("Nom"); }), err::EnregistrementSupprime);
    EXPECT_EQ(Numero([&] { rs->Delete(); }), err::EnregistrementSupprime);
    EXPECT_EQ(Numero([&] { rs->Edit(); }), err::EnregistrementSupprime);
    rs->MoveNext();
    EXPECT_EQ(rs->Get("Code"), Valeur("C"));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    // One move past the last record reaches Eof, and a second raises an error. MovePrevious from
    // Eof comes back to the last record; the beginning behaves the same way with Bof.
    EXPECT_EQ(Numero([&] { rs->MoveNext(); }), err::AucunEnregistrementCourant);
    rs->MovePrevious();
    EXPECT_EQ(rs->Get("Code"), Valeur("C"));
    rs->MovePrevious();
    EXPECT_EQ(rs->Get("Code"), Valeur("B"));
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(Numero([&] { rs->MovePrevious(); }), err::AucunEnregistrementCourant);
    rs->MoveLast();
    EXPECT_EQ(rs->Get("Code"), Valeur("C"));
    EXPECT_EQ(rs->RecordCount(), 2);
    // The rows are removed by a statement and not through rs. MoveFirst must notice the empty
    // table, raise the error and leave both Eof and Bof true.
    base_->Execute("DELETE * FROM Client");
    EXPECT_EQ(Numero([&] { rs->MoveFirst(); }), err::AucunEnregistrementCourant);
    EXPECT_TRUE(rs->Eof() && rs->Bof());
    rs->Close();
    EXPECT_EQ(Numero([&] { rs->MoveFirst(); }), err::ObjetInvalide);
}

TEST_F(Recordsets, BookmarksAndClonesAreIndependentPositions) {
    for (const char* c : {"A", "B", "C", "D"}) Ajoute(c, c);
    auto rs = base_->OpenRecordset("Client");
    rs->MoveNext();
    const Signet b = rs->Bookmark();
    auto clone = rs->Clone();
    clone->MoveLast();
    EXPECT_EQ(clone->Get("Code"), Valeur("D"));
    EXPECT_EQ(rs->Get("Code"), Valeur("B"));
    // A bookmark taken from the original is valid in its clone, and using it moves the clone
    // alone.
    clone->SetBookmark(b);
    EXPECT_EQ(clone->Get("Code"), Valeur("B"));
    clone->MoveNext();
    EXPECT_EQ(clone->Get("Code"), Valeur("C"));
    EXPECT_EQ(rs->Get("Code"), Valeur("B"));
    // A change through the clone is seen by the original at once.
    clone->Edit();
    clone->Set("Nom", Valeur("Vu"));
    clone->Update();
    rs->MoveNext();
    EXPECT_EQ(rs->Get("Nom"), Valeur("Vu"));
    rs->MoveFirst();
    rs->SetBookmark(b);
    EXPECT_EQ(rs->Get("Code"), Valeur("B"));
    rs->Delete();
    // The record was deleted through rs, yet the clone refuses the bookmark too: it names a record
    // of the table, not a place in one recordset.
    EXPECT_EQ(Numero([&] { clone->SetBookmark(b); }), err::EnregistrementSupprime);
    EXPECT_TRUE(rs->LockEdits());
    rs->SetLockEdits(false);
    EXPECT_FALSE(rs->LockEdits());
}

TEST_F(Recordsets, TheReadOnlyOptionRefusesWrites) {
    Ajoute("A", "a");
    for (int type : {dbOpenTable, dbOpenDynaset}) {
        auto rs = base_->OpenRecordset("Client", type, dbReadOnly);
        EXPECT_FALSE(rs->Updatable());
        EXPECT_EQ(Numero([&] { rs->AddNew(); }), err::LectureSeule) << type;
        EXPECT_EQ(Numero([&] { rs->Edit(); }), err::LectureSeule) << type;
        EXPECT_EQ(Numero([&] { rs->Delete(); }), err::LectureSeule) << type;
        // A clone of a read-only recordset is read-only as well, while reading remains possible.
        EXPECT_FALSE(rs->Clone()->Updatable());
        EXPECT_EQ(rs->Get("Nom"), Valeur("a"));
    }
    EXPECT_FALSE(base_->OpenRecordset("SELECT * FROM Client", dbOpenDynaset, dbReadOnly)->Updatable());
}

TEST_F(Recordsets, AWalkOverManyRowsSeesEachOnceWhileTheTableGrows) {
    auto rs = base_->OpenRecordset("Client");
    for (int i = 0; i < 1000; ++i) {
        rs->AddNew();
        rs->Set("Code", Valeur(Numerote("C", i)));
        rs->Update();
    }
    // The index sorts codes as text: C0, C1, C10, C100 and so on up to C999. Each code must
    // therefore be strictly greater than the one before, which would reveal a record met twice.
    rs->SetIndex("PrimaryKey");
    // A second recordset does the adding, so that AddNew and Update do not touch the state of the
    // one that walks.
    auto ajout = base_->OpenRecordset("Client");
    int vus = 0;
    std::string precedent;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const std::string code = rs->Get("Code").Texte();
        EXPECT_LT(precedent, code);
        precedent = code;
        ++vus;
        if (vus % 100 == 0) {  // records added behind the walk's position are met later, not twice
            ajout->AddNew();
            ajout->Set("Code", Valeur(Numerote("Z", vus)));
            ajout->Update();
        }
    }
    // Ten records are added, at counts 100 to 1000. Their Z codes sort after every C code, so all
    // are still ahead when stored: 1000 + 10. The walk ends before count 1100 and adds no more.
    EXPECT_EQ(vus, 1010);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 1010);
}

}  // namespace
}  // namespace convtol::jet::test

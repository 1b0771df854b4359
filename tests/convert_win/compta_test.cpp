// Due dates, payments and matchings into Gorvelle Vantorel, through the renumbering tables.
#include "run/rejets.h"
#include "convert_win/achats.h"
#include "convert_win/bases_test.h"
#include "convert_win/compta.h"
#include "platform/dates.h"
#include "run/etat.h"
#include "ui/message.h"

namespace convtol::test {
namespace {

// Goes through the serial day number, the same form in which the tests compare stored dates with
// dates::Serie.
Valeur Jour(int a, int m, int j) { return Valeur::Date(dates::Serie(a, m, j)); }

// The helpers only add origin records. Each test then calls the conversions itself, in the order
// invoices (20), due dates (22), payments (23), matchings (24), because a matching names a due
// date and a payment by their origin numbers and both must already have a destination number.
class ComptaTest : public BasesTest {
protected:
    // Supplier invoices converted first, as in a run: two suppliers' invoices under one number,
    // supplier 3's "FA7" becomes code "1", supplier 5's code "2".
    void Prepare(int version) {
        // The bases of the chosen version must be there before the first Ajoute. 12000 is paired
        // with ConvWin_Echeance in these tests, 14000 with ConvWin_FinancEcheancier.
        WindowsVersVantorel(version);
        run::Rejets::Vide();  // the list is the program's: a test counts its own
        // The amounts split 1000 into 300 and 700; the schedule test reads the first back as a
        // share of 30. This record is added before supplier 5's, and the expected codes "1" and
        // "2" follow that order.
        Ajoute(data::BaseSource, "EntFou", {{"Code Fournisseur", 3}, {"Numero Facture", "FA7"}, {"Type", "F"},
                                            {"Date Creation", Jour(2001, 1, 5)}, {"Total TTC", 1000.0},
                                            {"Montant Comptant", 300.0}, {"Montant Echeance1", 700.0}});
        // No split into instalments here, unlike supplier 3's invoice. It shares the number "FA7"
        // so that a lookup by number alone would find two invoices.
        Ajoute(data::BaseSource, "EntFou", {{"Code Fournisseur", 5}, {"Numero Facture", "FA7"}, {"Type", "F"},
                                            {"Date Creation", Jour(2001, 1, 9)}, {"Total TTC", 500.0}});
        // Without this run "FA7" would have no destination code, and the due dates, payments and
        // matchings of both suppliers could not be told apart by document.
        convwin::ConvWin_FactureFour(run::ContexteProgramme(), 20);
    }
    // `numero` is the origin's number, which the conversion may change. Passing Valeur::Null() as
    // `date` gives a record without a due date; the label is always filled, so a test of empty
    // labels adds its records itself.
    void Echeance(const char* type, const char* tiers, const char* piece, int numero, double montant,
                  bool retGar = false, Valeur date = Jour(2001, 2, 28)) {
        Ajoute(data::BaseSource, "Echeance", {{"TypeTiers", type}, {"CodeTiers", tiers}, {"NumeroPiece", piece},
                                              {"Numero", numero}, {"DatePiece", Jour(2001, 1, 5)},
                                              {"DateEcheance", date}, {"Libelle Echeance", "Échéance"},
                                              {"Montant", montant}, {"RetGar", retGar}});
    }
    // The payment date, 1 March 2001, is the one Lien writes in DateReglement: change both
    // together, or the matchings will name a payment of another day. A non-zero `ecart` makes the
    // conversion write a second record for the discrepancy.
    void Reglement(const char* type, const char* tiers, const char* piece, int ordre, double montant,
                   double ecart = 0) {
        Ajoute(data::BaseSource, "Reglement", {{"TypeTiers", type}, {"Tiers", tiers}, {"Date", Jour(2001, 3, 1)},
                                               {"NumeroOrdre", ordre}, {"Piece", piece}, {"Montant", montant},
                                               {"MontantPointe", montant}, {"EcartReglement", ecart},
                                               {"Echeance", Jour(2001, 2, 28)}});
    }
    // Both numbers are the origin's: `echeance` is the Numero given to Echeance, `reglement` the
    // NumeroOrdre given to Reglement. The conversion has to translate each of them.
    void Lien(const char* type, const char* tiers, const char* piece, int echeance, int reglement, double montant) {
        Ajoute(data::BaseSource, "Lien", {{"TypeTiers", type}, {"Tiers", tiers}, {"NumeroPiece", piece},
                                          {"NumeroEcheance", echeance}, {"DateReglement", Jour(2001, 3, 1)},
                                          {"NumeroReglement", reglement}, {"Montant Lien", montant}});
    }
    // Records of `table` named in the reject list, whatever their row; the list is the only place
    // that names them (no box per record).
    static long NonRepris(const std::string& table) {
        long n = 0;
        // Both ends are included, row 0 and row NbElements, so a record filed under an unexpected
        // row is still counted.
        for (int l = 0; l <= run::NbElements; ++l)
            for (const auto& r : run::Rejets::Premiers(l)) n += r.table == table ? 1 : 0;
        return n;
    }
    // rfind with position 0 tests the start of the title only. An empty `debut` matches every
    // title, which a later test uses to require that no message was shown at all.
    std::vector<std::string> Titres(const std::string& debut) const {
        std::vector<std::string> t;
        for (const auto& m : op.messages)
            if (m.titre.rfind(debut, 0) == 0) t.push_back(m.titre);
        return t;
    }
};

TEST_F(ComptaTest, OlderLayoutResolvesSupplierDocumentsAndNumbersTheRetentionFour) {
    Prepare(12000);
    // One origin due date with the place it should reach: the first five fields are the origin's
    // keys, the last two the destination's document and number.
    struct Cas {
        const char* type;
        const char* tiers;
        const char* piece;
        int numero;
        bool retGar;
        const char* pieceDest;  // nullptr: not converted
        int numeroDest;
    };
    // Numbers 1 and 2 stay as they are; only the retention line changes, from 9 to 4. Supplier 6
    // differs from "NONSAISI" in that the number exists, but for other suppliers, so keeping it
    // would attach the due date to a foreign invoice.
    const Cas cas[] = {
        {"C", "C001", "1042", 1, false, "1042", 1},
        {"C", "C001", "1042", 9, true, "1042", 4},    // the retention guarantee
        {"F", "3", "FA7", 2, false, "1", 2},          // supplier 3's invoice: its destination code
        {"F", "3", "NONSAISI", 1, false, "NONSAISI", 1},  // no such invoice: the number is kept
        {"F", "5", "FA7", 1, false, "2", 1},          // supplier 5's invoice of the same number
        {"F", "6", "FA7", 1, false, nullptr, 0},      // only other suppliers' invoices have that number
        {"X", "Z", "1", 1, false, nullptr, 0},        // neither client nor supplier
    };
    for (const auto& c : cas) Echeance(c.type, c.tiers, c.piece, c.numero, 100, c.retGar);
    // 655.957 francs are 100 euros at the fixed rate of 6.55957, which gives the exact amount
    // checked at the end.
    Echeance("C", "C002", "1043", 1, 655.957, false, Valeur::Null());  // no due date
    // Eight records: the seven cases and the one without a due date.
    Estime(22, 8);
    convwin::ConvWin_Echeance(run::ContexteProgramme(), 22);

    // The two refused records count as well: the counter follows the origin records handled, not
    // the ones written.
    EXPECT_EQ(run::NbConv(22), 8);
    EXPECT_EQ(NonRepris("Echeance"), 2);
    EXPECT_TRUE(Titres("<<Non repris>>").empty());
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.tiers) + " " + c.piece);
        // The renumbering table is searched by the origin's document, number and type, without the
        // partner. Each converted case therefore needs its own combination of the three, or the
        // size check below would find two rows.
        const auto r = Lit(data::BaseDest, std::string("select * from Tmp_EchTolbrVantor where Piece = '") + c.piece +
                                               "' and NumeroTolbr = " + std::to_string(c.numero) + " and TypeTiers = '" +
                                               c.type + "'");
        // For supplier 6 the query above finds supplier 5's row, which has the same document and
        // number. A refused case is therefore judged by its partner having no due date in the
        // destination, not by `r`.
        if (!c.pieceDest) {
            EXPECT_TRUE(Lit(data::BaseDest, std::string("select * from Echeance where Code = '") + c.tiers + "'").empty());
            continue;
        }
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(N(r[0].at("NumeroVantor")), c.numeroDest);
        // The partner is part of the search here: the document code must be the translated one and
        // still belong to the same supplier or client.
        EXPECT_EQ(Lit(data::BaseDest, std::string("select * from Echeance where Piece = '") + c.pieceDest +
                                          "' and Numero = " + std::to_string(c.numeroDest) + " and Code = '" + c.tiers + "'")
                      .size(),
                  1u);
    }
    // Eight records less the two refused ones: a reject leaves no row in the renumbering table.
    EXPECT_EQ(Lit(data::BaseDest, "select * from Tmp_EchTolbrVantor").size(), 6u);
    const auto sans = Lit(data::BaseDest, "select * from Echeance where Code = 'C002'");
    ASSERT_EQ(sans.size(), 1u);
    // A missing due date is replaced by the day of the run.
    EXPECT_EQ(sans[0].at("DateE").SerieDate(), dates::Aujourdhui());
    EXPECT_EQ(N(sans[0].at("MontantEuro")), 100);
    EXPECT_EQ(T(sans[0].at("typeModeR")), "C");
}

TEST_F(ComptaTest, ScheduleNumbersLinesWithinEachPartnersDocumentAndTakesTheirShares) {
    Prepare(14000);
    // The expected shares 30, 40 and 30 come from this record: the three due dates below all have
    // the amount 100, so shares worked out from the amounts would be equal.
    Ajoute(data::BaseSource, "Facture", {{"Code", 1042}, {"Comptant", 30.0}, {"Ech1", 40.0}, {"Ech2", 30.0}});
    // The share of the retention line is read from the history, not from the invoice's detail.
    Ajoute(data::BaseSource, "Historique Facture", {{"Code", 1042}, {"RetGar", 5.0}});
    for (int k = 1; k <= 3; ++k) Echeance("C", "C001", "1042", k, 100);
    Echeance("C", "C001", "1042", 9, 50, true);
    // Two suppliers' invoices under one number: the index brings their due dates in turns.
    Echeance("F", "3", "FA7", 1, 300);
    // Supplier 3 has numbers 1 and 2, supplier 5 numbers 2 and 3. Number 2 exists for both, so
    // line numbers counted over the shared document number would come out wrong.
    Echeance("F", "3", "FA7", 2, 700);
    Echeance("F", "5", "FA7", 2, 500);
    // An amount of 0 must still give a line and a row in the renumbering table.
    Echeance("F", "5", "FA7", 3, 0);
    Estime(22, 8);
    convwin::ConvWin_FinancEcheancier(run::ContexteProgramme(), 22);

    const auto c = Lit(data::BaseDest, "select * from FinancEcheancier where TypeDoc = 'FC' order by NLigne");
    ASSERT_EQ(c.size(), 4u);
    const double parts[] = {30, 40, 30, 5};
    // Lines run from 1 without a gap, so the expected NLigne is the index plus one.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(N(c[i].at("NLigne")), static_cast<double>(i + 1));
        EXPECT_EQ(N(c[i].at("PourcentageEcheance")), parts[i]);
        EXPECT_FALSE(c[i].at("EcheanceManuelle").Vrai());
        EXPECT_EQ(T(c[i].at("CodeDevise")), "F");
    }
    EXPECT_TRUE(c[3].at("FlRG").Vrai());
    // Sorting by partner and then by line puts supplier 3's two lines at 0 and 1 and supplier 5's
    // at 2 and 3, whatever order they were written in.
    const auto f = Lit(data::BaseDest, "select * from FinancEcheancier where TypeDoc = 'FF' order by CodeTiers, NLigne");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(T(f[0].at("CodeTiers")), "3");
    EXPECT_EQ(N(f[0].at("NLigne")), 1);
    // 300 out of the invoice's total of 1000.
    EXPECT_EQ(N(f[0].at("PourcentageEcheance")), 30);
    EXPECT_EQ(N(f[1].at("NLigne")), 2);
    EXPECT_EQ(T(f[2].at("CodeTiers")), "5");
    EXPECT_EQ(N(f[2].at("NLigne")), 1);
    EXPECT_EQ(N(f[3].at("NLigne")), 2);
    EXPECT_EQ(N(f[3].at("PourcentageEcheance")), 100);  // an instalment of 0
    // One row per origin due date: four for the client and four for the suppliers.
    EXPECT_EQ(Lit(data::BaseDest, "select * from Tmp_EchTolbrVantor").size(), 8u);

    // Due date 2 of "FA7" is line 2 of supplier 3's invoice but line 1 of supplier 5's: each
    // matching lands on its own partner's line.
    Reglement("F", "3", "FA7", 1, 700);
    // Same number and same date as supplier 3's payment; only the supplier and the amount differ.
    Reglement("F", "5", "FA7", 1, 500);
    // Has to run before the matchings, which point to payments by the numbers given here.
    convwin::ConvWin_Reglement(run::ContexteProgramme(), 23);
    Lien("F", "3", "FA7", 2, 1, 700);
    Lien("F", "5", "FA7", 2, 1, 500);
    convwin::ConvWin_Lien(run::ContexteProgramme(), 24);
    // Sorted by destination code, so supplier 3's document "1" comes first and supplier 5's "2"
    // second.
    const auto l = Lit(data::BaseDest, "select * from Lien order by Piece");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(T(l[0].at("Piece")), "1");
    EXPECT_EQ(N(l[0].at("NumeroEcheance")), 2);
    EXPECT_EQ(T(l[1].at("Piece")), "2");
    EXPECT_EQ(N(l[1].at("NumeroEcheance")), 1);
}

// A due date without a label is stored with a space where the destination refuses an empty text:
// it arrives, so it is no reject, and the row says once how many were corrected, not once each.
TEST_F(ComptaTest, DueDatesWithoutALabelAreStoredAndSaidOncePerRow) {
    Prepare(14000);
    // Added directly because the Echeance helper always writes a label.
    for (int k = 1; k <= 3; ++k)
        Ajoute(data::BaseSource, "Echeance", {{"TypeTiers", "C"}, {"CodeTiers", "C001"}, {"NumeroPiece", "1042"},
                                              {"Numero", k}, {"DatePiece", Jour(2001, 1, 5)},
                                              {"DateEcheance", Jour(2001, 2, 28)}, {"Libelle Echeance", ""},
                                              {"Montant", 100.0}});
    // A due date with a label, to show that only the three others are corrected and counted.
    Echeance("F", "3", "FA7", 1, 300);
    Estime(22, 4);
    // The alert count is compared with its value before the run, so alerts from earlier tests do
    // not matter.
    const long alertes = ui::NbAlertes();
    convwin::ConvWin_FinancEcheancier(run::ContexteProgramme(), 22);

    EXPECT_EQ(run::NbConv(22), 4);
    EXPECT_EQ(run::Rejets::Total(), 0);
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    EXPECT_EQ(ui::NbAlertes(), alertes);
    // The stored label is one space, not an empty text and not null.
    const auto vides = Lit(data::BaseDest, "select * from FinancEcheancier where LibelleEcheance = ' '");
    EXPECT_EQ(vides.size(), 3u);
    EXPECT_EQ(Lit(data::BaseDest, "select * from Tmp_EchTolbrVantor").size(), 4u);
    ASSERT_EQ(op.messages.size(), 1u);
    // One message for the row, with the number of corrected labels in it.
    EXPECT_NE(op.messages[0].texte.find("3 échéances sans libellé ont reçu un libellé vide"), std::string::npos)
        << op.messages[0].texte;
}

TEST_F(ComptaTest, PaymentsWithADiscrepancyGetTwoRecordsAndAMissingDueDateTakesThePaymentDate) {
    // The discrepancy record carries the discrepancy (12.50 francs, 1.91 euros), not the payment's
    // 655.957 a second time.
    Prepare(14000);
    // The payment table is created ahead, so the conversion below has to work with one that
    // already exists.
    convwin::CreeTableReglement(run::ContexteProgramme());
    // At 6.55957 francs to the euro, 655.957 gives 100 and 12.5 gives 1.9056, stored as 1.91.
    Reglement("C", "C001", "1042", 1, 655.957, 12.5);
    Reglement("F", "3", "FA7", 1, 300);
    Reglement("F", "6", "FA7", 1, 20);  // not supplier 6's invoice
    // Added directly because the helper always sets a due date and a document; this payment has
    // neither.
    Ajoute(data::BaseSource, "Reglement", {{"TypeTiers", "C"}, {"Tiers", "C002"}, {"Date", Jour(2001, 3, 2)},
                                           {"NumeroOrdre", 1}, {"Montant", 10.0}});
    Estime(23, 4);
    convwin::ConvWin_Reglement(run::ContexteProgramme(), 23);

    // Four origin payments are counted, including the refused one; the discrepancy record does not
    // add a fifth.
    EXPECT_EQ(run::NbConv(23), 4);
    EXPECT_EQ(NonRepris("Reglement"), 1);
    EXPECT_TRUE(Titres("<<Non repris>>").empty());
    const auto r = Lit(data::BaseDest, "select * from Reglement order by Numero");
    // Two records for the payment with a discrepancy, none for supplier 6, one for each of the
    // other two: four again, but not the same four as the counter.
    ASSERT_EQ(r.size(), 4u);
    struct Montants {
        const char* typeEcart;
        double montant, pointe, euro, pointeEuro;
    };
    // The payment and its discrepancy take consecutive numbers, type "R" first and then "E", so
    // `i` walks the first two records in step with the expected amounts.
    for (std::size_t i = 0; const Montants& m : {Montants{"R", 655.957, 655.957, 100, 100}, {"E", 12.5, 12.5, 1.91, 1.91}}) {
        SCOPED_TRACE(m.typeEcart);
        EXPECT_EQ(T(r[i].at("TypeEcart")), m.typeEcart);
        EXPECT_EQ(N(r[i].at("Montant")), m.montant);
        EXPECT_EQ(N(r[i].at("MontantPointe")), m.pointe);
        EXPECT_EQ(N(r[i].at("MontantEuro")), m.euro);
        EXPECT_EQ(N(r[i].at("MontantPointeEuro")), m.pointeEuro);
        EXPECT_EQ(T(r[i].at("Piece")), "1042");
        ++i;
    }
    // The origin gave no bank code; the field holds a space instead of an empty text.
    EXPECT_EQ(T(r[0].at("CodeBanque")), " ");
    // Supplier 3's "FA7" under its destination code.
    EXPECT_EQ(T(r[2].at("Piece")), "1");
    EXPECT_EQ(r[3].at("DateE").SerieDate(), dates::Serie(2001, 3, 2));
    const auto t = Lit(data::BaseDest, "select * from Tmp_RgtTolbrVantor order by NumeroVantor");
    // The discrepancy record has its own row too. Both rows keep origin number 1, and the second
    // one points to the discrepancy record.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(N(t[0].at("NumeroTolbr")), 1);
    EXPECT_EQ(N(t[1].at("NumeroTolbr")), 1);
    EXPECT_EQ(N(t[1].at("NumeroVantor")), N(r[1].at("Numero")));
}

TEST_F(ComptaTest, MatchingsLandOnTheDestinationNumbersOrAreNamed) {
    Prepare(12000);
    // Supplier 3 has an unmatched document "1", the code its invoice "FA7" received: the second
    // due date of that key is refused, and its matching must not land on the other one.
    Echeance("C", "C001", "1042", 1, 100);
    Echeance("F", "3", "FA7", 1, 300);
    // No invoice has this number, so it is kept as "1" and meets the due date just above, whose
    // "FA7" was translated to "1": same supplier, document and number.
    Echeance("F", "3", "1", 1, 40);
    Estime(22, 3);
    convwin::ConvWin_Echeance(run::ContexteProgramme(), 22);
    // Named in the reject list by its origin keys, no box.
    EXPECT_TRUE(Titres("<<Erreur ignorée>>").empty());
    EXPECT_EQ(NonRepris("Echeance"), 1);

    Reglement("C", "C001", "1042", 1, 100);
    Reglement("F", "3", "FA7", 1, 300);
    // The payment itself is accepted although the due date of its document was refused. Its order
    // number 2 keeps it apart from supplier 3's other payment.
    Reglement("F", "3", "1", 2, 40);
    convwin::ConvWin_Reglement(run::ContexteProgramme(), 23);

    Lien("C", "C001", "1042", 1, 1, 100);
    Lien("F", "3", "FA7", 1, 1, 300);
    Lien("F", "3", "1", 1, 2, 40);       // its due date was refused
    Lien("C", "C001", "1042", 1, 7, 5);  // no such payment
    Estime(24, 4);
    // Clears what the two earlier conversions may have shown, so the check for boxes below
    // concerns the matchings only.
    op.messages.clear();
    convwin::ConvWin_Lien(run::ContexteProgramme(), 24);

    EXPECT_EQ(run::NbConv(24), 4);
    EXPECT_EQ(NonRepris("Lien"), 2);
    EXPECT_TRUE(Titres("<<Non repris>>").empty());
    // Joining on the destination payment number shows that NumeroReglement was translated: Paye is
    // the amount of the payment the matching really reaches.
    const auto l = Lit(data::BaseDest, "select Lien.*, Reglement.Montant as Paye from Lien join Reglement on "
                                       "Reglement.Numero = Lien.NumeroReglement order by Lien.Piece");
    // Four matchings less the two that name a refused due date and a missing payment.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(T(l[0].at("Piece")), "1");
    // 300 is the payment of "FA7"; 40 would mean that the matching of the refused due date had
    // landed here.
    EXPECT_EQ(N(l[0].at("Paye")), 300);
    // 300 / 6.55957 = 45.735, stored as 45.73.
    EXPECT_EQ(N(l[0].at("MontantEuro")), 45.73);
    EXPECT_EQ(T(l[1].at("Piece")), "1042");
    EXPECT_EQ(N(l[1].at("NumeroEcheance")), 1);
    EXPECT_EQ(N(l[1].at("Paye")), 100);
}

TEST_F(ComptaTest, RecentDestinationGetsPaymentAndMatchingTablesBeforeTheFirstRecord) {
    Prepare(14000);
    Reglement("C", "C001", "1042", 1, 100);
    Lien("C", "C001", "1042", 1, 1, 100);
    Echeance("C", "C001", "1042", 1, 100);
    // Neither destination table is created by the test. The three conversions have to create what
    // they need, in the order in which a run calls them.
    convwin::ConvWin_FinancEcheancier(run::ContexteProgramme(), 22);
    convwin::ConvWin_Reglement(run::ContexteProgramme(), 23);
    convwin::ConvWin_Lien(run::ContexteProgramme(), 24);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Titres("").empty()) << op.messages.front().titre << op.messages.front().texte;
    auto defs = data::BaseDest->GetTableDefs();
    EXPECT_EQ(defs.Item("Reglement").Fields.size(), 30u);
    EXPECT_TRUE(defs.Item("Reglement").Champ("Numero").AutoIncrement());
    EXPECT_EQ(defs.Item("Lien").Fields.size(), 7u);
    EXPECT_EQ(T(defs.Item("Lien").Properties.Item("NomClair").Value), " ");
    EXPECT_EQ(Lit(data::BaseDest, "select * from Lien").size(), 1u);
    // False means that nothing was created because the table is already there, here from the
    // conversions above.
    EXPECT_FALSE(convwin::CreeTableLien(run::ContexteProgramme()));
    EXPECT_FALSE(convwin::CreeTableTmpRgt(run::ContexteProgramme()));
}

}  // namespace
}  // namespace convtol::test

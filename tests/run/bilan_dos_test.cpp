// The DOS stage's report file read back, and its counts placed on the catalogue's rows.
#include "run/bilan_dos.h"

#include <gtest/gtest.h>

#include "run/catalogue.h"
#include "run/rejets.h"

namespace convtol::run {
namespace {

TEST(BilanDos, TablesAndRefusalsAreReadAndOtherLinesPassedOver) {
    const auto b = AnalyseBilanDos(
        "T\tClient\t25\t1\t2\r\n"
        "T\tTVA\tcinq\t0\t0\r\n"  // not a number: passed over
        "T\tArticle\t40\t0\r\n"   // a field short: passed over
        "X\tsomething else\r\n"
        "R\tClient\tCLIENT.DBF\t7\tCode : Le champ 'Code' ne peut pas être une chaîne vide.\n"
        "T\tDefSte\t1\t0\t0");
    ASSERT_EQ(b.tables.size(), 2u);
    EXPECT_EQ(b.tables[0].table, "Client");
    EXPECT_EQ(b.tables[0].stockes, 25);
    EXPECT_EQ(b.tables[0].refuses, 1);
    EXPECT_EQ(b.tables[0].supprimes, 2);
    EXPECT_EQ(b.tables[1].table, "DefSte");
    ASSERT_EQ(b.refus.size(), 1u);
    EXPECT_EQ(b.refus[0].fichier, "CLIENT.DBF");
    EXPECT_EQ(b.refus[0].numero, "7");
}

TEST(BilanDos, EachRowTakesItsTablesCountsAndItsRefusedRecordsAreNamedUnderIt) {
    ConstruitCatalogue();
    Rejets::Vide();
    PorteBilanDos(AnalyseBilanDos("T\tClient\t25\t1\t2\r\nT\tDevLig\t145\t0\t0\r\n"
                                  "R\tClient\tCLIENT.DBF\t7\tsans code\r\nR\tDevLig\tDEVLIG.DBF\t3\tillisible\r\n"),
                 true);
    EXPECT_EQ(Element(13).NbTot, 28);  // every record read
    EXPECT_EQ(Element(13).NbConv, 25);
    EXPECT_EQ(Ecartes::Nombre(13), 2);
    ASSERT_EQ(Rejets::Nombre(13), 1);
    EXPECT_EQ(Rejets::Premiers(13)[0].cle, "Fichier CLIENT.DBF, enregistrement 7");
    // A table no row shows: its refusal is named outside the rows, its count nowhere.
    EXPECT_EQ(Rejets::Nombre(0), 1);
    long total = 0;
    for (int l = 1; l <= NbElements; ++l) total += Element(l).NbTot;
    EXPECT_EQ(total, 28);
    Rejets::Vide();
}

TEST(BilanDos, OnARoadPastWindowsOnlyTheRefusedRecordsAreNamed) {
    ConstruitCatalogue();
    Rejets::Vide();
    PorteBilanDos(AnalyseBilanDos("T\tClient\t25\t1\t2\r\nR\tClient\tCLIENT.DBF\t7\tsans code\r\n"), false);
    EXPECT_EQ(Element(13).NbTot, 0);  // the Windows stage counts its own
    EXPECT_EQ(Ecartes::Nombre(13), 0);
    EXPECT_EQ(Rejets::Nombre(13), 1);
    Rejets::Vide();
}

}  // namespace
}  // namespace convtol::run

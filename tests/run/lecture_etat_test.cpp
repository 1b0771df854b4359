// The status file's line as the DOS stage reads it: quoted or bare messages, and the readings that
// must fail (and be retried) rather than give a wrong state.
#include "run/lecture_etat.h"

#include <gtest/gtest.h>

namespace convtol {
namespace {

TEST(LectureEtat, CompleteLines) {
    struct Cas {
        const char* ligne;
        long etat;
        const char* message;
        long total, position;
    } cas[] = {
        {"1,\"CLIENT.DBF\",200,50\r\n", 1, "CLIENT.DBF", 200, 50},
        {"-1,\"Conversion terminée\",75,75", -1, "Conversion terminée", 75, 75},
        {" 3 , \"!#Erreur, fichier TVA.DBF\" , 0 , 0 \n", 3, "!#Erreur, fichier TVA.DBF", 0, 0},
        {"0,x,0,0", 0, "x", 0, 0},
        {"1,,10,2\r\n", 1, "", 10, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        auto e = run::AnalyseEtat(c.ligne);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->etat, c.etat);
        EXPECT_EQ(e->message, c.message);
        EXPECT_EQ(e->total, c.total);
        EXPECT_EQ(e->position, c.position);
    }
}

TEST(LectureEtat, IncompleteOrWrongLinesGiveNothing) {
    for (const char* ligne : {"", "1", "1,\"CLIENT.DBF", "1,\"CLIENT.DBF\",200", "1,\"CLIENT.DBF\",200,", "a,\"x\",1,1",
                              "1,\"x\",deux cents,50", "1,\"x\",200,50x", "99999999999,\"x\",1,1"}) {
        SCOPED_TRACE(ligne);
        EXPECT_FALSE(run::AnalyseEtat(ligne));
    }
    EXPECT_FALSE(run::LitEtatConvertisseur("/nulle/part/Etat.txt"));
}

}  // namespace
}  // namespace convtol

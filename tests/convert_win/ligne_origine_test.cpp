// The packed origin line: decoding its image, the line-type rules and the line numbering.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "convert_win/image_ligne.h"
#include "convert_win/ligne_origine.h"
#include "convert_win/numerotation.h"

namespace convtol::test {
namespace {

using convwin::DecodeDatalig;
using convwin::DecodeLigneOrigine;

// Every field gets its own value, so two swapped offsets or a wrong width fail on a named field.
// The image is built by Image, not by the converter, and the expected offsets are therefore stated
// independently of DecodeLigneOrigine.
TEST(LigneOrigine, EveryFieldIsReadAtItsOffset) {
    Image im;
    im.Texte(0, 2, "A1").NivOuv(2).Type('M').Code("MO-PEINT").Libelle("Peinture acrylique, façade").Drapeaux("RPN");
    double v = 1.5;
    // Thirteen consecutive 8-byte reals from byte 124 to byte 220 take 1.5, 2.5 and so on up to
    // 13.5: the one at 204 is the eleventh and holds 11.5, which must come back as pv.
    for (std::size_t debut = 124; debut <= 220; debut += 8, v += 1) im.Reel(debut, v);
    im.Tva('2').Texte(237, 9, "706100").Texte(246, 2, "m2").Entier(248, 2, 7).Entier(252, 4, 401).Reel(256, 3.25);
    const auto l = DecodeLigneOrigine(im.Octets());
    EXPECT_EQ(l.idTranche, "A1");
    EXPECT_EQ(l.nivOuv, 2);
    EXPECT_EQ(l.type, "M");
    EXPECT_EQ(l.code, "MO-PEINT");
    EXPECT_EQ(l.libelle, "Peinture acrylique, façade");
    EXPECT_EQ(l.Drapeau(1), 'R');
    EXPECT_EQ(l.Drapeau(2), 'P');
    EXPECT_EQ(l.Drapeau(3), 'N');
    // Flags count from 1. Only three of the five bytes were written, so the fourth is still the
    // space the empty image was padded with.
    EXPECT_EQ(l.Drapeau(4), ' ');
    const double attendus[] = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5};
    // Listed in the order of the bytes, as the index ties each field to the value written at 124 +
    // 8 * i.
    const double lus[] = {l.qte, l.qteOrig, l.debF, l.debMO, l.debMat, l.fgF, l.fgMO,
                          l.ben, l.prF, l.prMO, l.pv, l.pvOrig, l.pvNet};
    for (std::size_t i = 0; i < std::size(attendus); ++i) EXPECT_EQ(lus[i], attendus[i]) << i;
    EXPECT_EQ(l.tva, "2");
    EXPECT_EQ(l.compte, "706100");
    EXPECT_EQ(l.unite, "m2");
    EXPECT_EQ(l.metre, 7);
    EXPECT_EQ(l.ssTrait, 401);
    EXPECT_EQ(l.temps, 3.25);
    EXPECT_FALSE(l.nombreInvalide);
}

TEST(LigneOrigine, ShortLongAndDamagedImages) {
    Image im;
    // The two negative integers have different widths, 2 and 4 bytes, so each needs its own sign
    // extension when decoded.
    im.Type('F').Libelle("Plâtre").Qte(4).Pv(100).Entier(248, 2, -1).Entier(252, 4, -2);
    // Cut inside the quantity: what lies beyond reads as the empty record's spaces and zeros.
    const auto court = DecodeLigneOrigine(im.Octets().substr(0, 128));
    EXPECT_EQ(court.libelle, "Plâtre");
    EXPECT_EQ(court.qte, 0);
    EXPECT_EQ(court.pv, 0);
    EXPECT_EQ(court.tva, "");
    EXPECT_EQ(court.metre, 0);
    EXPECT_EQ(DecodeLigneOrigine("").type, "");
    // Past 288 bytes nothing is read; negative integers keep their sign.
    const auto long_ = DecodeLigneOrigine(im.Octets() + std::string(5000, 'x'));
    EXPECT_EQ(long_.pv, 100);
    EXPECT_EQ(long_.metre, -1);
    EXPECT_EQ(long_.ssTrait, -2);
    // The Memo form: one character per byte, accents through Windows-1252.
    EXPECT_EQ(DecodeDatalig(im.Memo()).libelle, "Plâtre");
    // The four extra characters make the Memo text 292 bytes long once back in Windows-1252; the
    // fields before them must not move.
    EXPECT_EQ(DecodeDatalig(im.Memo() + "éééé").qte, 4);
    // A number that is no value reads as 0 and is noted.
    im.Reel(204, std::numeric_limits<double>::quiet_NaN()).Reel(220, -INFINITY);
    const auto abime = DecodeLigneOrigine(im.Octets());
    EXPECT_EQ(abime.pv, 0);
    EXPECT_EQ(abime.pvNet, 0);
    EXPECT_TRUE(abime.nombreInvalide);
}

// The type alone, as the look-ahead for continuation lines reads it, agrees with the whole
// decoding: characters counted as image bytes (an accented identifier or a level byte of two
// UTF-8 bytes before it), short texts, a type that is not plain ASCII.
TEST(LigneOrigine, TheTypeAloneIsTheDecodedOnesByte) {
    struct Cas { const char* nom; std::string memo; char type; };
    Image accent;
    accent.Type('d').Texte(0, 2, "éè").NivOuv(0xE9E9);
    Image haut;
    haut.Type('\xE9');
    const Cas cas[] = {
        {"plain", Image().Type('d').Memo(), 'd'},
        {"accents before the type", accent.Memo(), 'd'},
        {"not ASCII", haut.Memo(), '\xE9'},
        {"four characters", Image().Type('d').Memo(4), ' '},
        {"five characters", Image().Type('D').Memo(5), 'D'},
        {"empty", "", ' '},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(convwin::TypeDatalig(c.memo), c.type) << c.nom;
        const std::string decode = DecodeDatalig(c.memo).type;
        if (c.type == ' ') {
            EXPECT_EQ(decode, "") << c.nom;
        } else {
            EXPECT_EQ(texte::VersAnsi(decode), std::string(1, c.type)) << c.nom;
        }
    }
}

TEST(LigneOrigine, LineTypesGiveTypeCostAndRate) {
    convwin::LigneOrigine l;
    // In this set 'F' draws on the F amounts (10, 12, 20) and 'M' on the MO ones (20, 60, 50),
    // while 'a' pairs debMat with the MO price and rate: 30, 60, 50.
    l.debF = 10, l.debMO = 20, l.debMat = 30, l.prF = 12, l.prMO = 60, l.fgF = 20, l.fgMO = 50;
    struct Cas {
        const char* type;
        char destination;
        double deb, pr, fg;
        char suite;
    } cas[] = {
        {" ", ' ', 10, 12, 20, 'd'}, {"F", 'F', 10, 12, 20, 'd'}, {"M", 'M', 20, 60, 50, 'd'},
        {"a", 'A', 30, 60, 50, 'd'},
        // Sums: deb 60, pr 72, both rates set and different: (72 - 60) / 60 = 20 %.
        {"T", 'T', 60, 72, 20, 0},   {"t", 'T', 60, 72, 20, 0},   {"O", 'O', 60, 72, 20, 'D'},
        {"o", 'o', 60, 72, 20, 's'}, {"D", ' ', 0, 0, 0, 0},      {"d", 'd', 0, 0, 0, 0},
        {"S", 'S', 0, 0, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        const auto r = convwin::RegleDeType(c.type);
        const auto cout = convwin::CoutLigne(l, r);
        EXPECT_EQ(r.destination, c.destination);
        EXPECT_EQ(cout.deb, c.deb);
        EXPECT_EQ(cout.pr, c.pr);
        // The composite rate comes out of a division, hence the tolerance; the costs and prices
        // are sums of small whole numbers and compare exactly.
        EXPECT_NEAR(cout.fg, c.fg, 1e-12);
        EXPECT_EQ(r.continuation, c.suite);
    }
    // Composite rate: equal rates, one of them 0, no cost.
    EXPECT_EQ(convwin::TauxComposite(15, 15, 100, 200), 15);
    // With cost 100 and price 200 the formula would give 100 %, so getting 30 shows that a single
    // non-zero rate is returned as it stands.
    EXPECT_EQ(convwin::TauxComposite(0, 30, 100, 200), 30);
    EXPECT_EQ(convwin::TauxComposite(12, 0, 100, 200), 12);
    // Two different rates would call for the division, but the cost is 0: the result is 0 rather
    // than an infinity.
    EXPECT_EQ(convwin::TauxComposite(12, 30, 0, 200), 0);
}

// The two numbers are the level of the previous number and that of the new one: deeper opens a
// ".1", equal increments the last part, shallower cuts the number back first, so "2.1.3" from 3 to
// 2 gives "2.2". A letter moves to the next letter, with "Z" falling back to "1". A blank number
// or an empty last part gives no number.
TEST(Numerotation, NextNumber) {
    struct Cas {
        const char* precedent;
        int a, b;
        const char* attendu;
    } cas[] = {
        {"1", 1, 2, "1.1"},   {"1.1", 2, 2, "1.2"},  {"1.2", 2, 1, "2"},     {"2.1.3", 3, 2, "2.2"},
        {"B", 1, 1, "C"},     {"y", 1, 1, "z"},      {"Z", 1, 1, "1"},       {"  9 ", 1, 1, "10"},
        {"", 1, 1, ""},       {"   ", 1, 2, ""},     {"1.", 2, 2, ""},       {"4.7", 2, -1, "4.8"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(convwin::NumeroSuivant(c.precedent, c.a, c.b), c.attendu) << c.precedent << " " << c.a << " " << c.b;
}

// The steps share one Numerotation and depend on their order, each number following from the lines
// before it. Lines inside an ouvrage (nivOuv 1), unvalued lines and type "d" get an empty number
// and do not use one up: after "1.2" the next numbered line is "1.3". A level-2 section takes the
// next number among the articles, "1.4", and its own lines go on from "1.4.1" until a level-1
// section opens "2".
TEST(Numerotation, SectionsArticlesOuvragesAndComponents) {
    convwin::Numerotation n;
    struct Pas {
        const char* type;
        int nivOuv;
        bool valorisee;
        int nivTr;
        const char* attendu;
    } pas[] = {
        {"T", 0, true, 1, "1"},  {"F", 0, true, 1, "1.1"},  {"O", 0, true, 1, "1.2"},  {"o", 1, true, 1, ""},
        {"F", 1, true, 1, ""},   {"M", 0, true, 1, "1.3"},  {" ", 0, false, 1, ""},    {"d", 0, true, 1, ""},
        {"T", 0, true, 2, "1.4"}, {"A", 0, true, 2, "1.4.1"}, {"T", 0, true, 1, "2"}, {" ", 0, true, 1, "2.1"},
        {"S", 0, true, 1, "2.2"},
    };
    for (const auto& p : pas)
        EXPECT_EQ(n.NumeroteLigne({p.type, p.nivOuv, p.valorisee}, p.nivTr), p.attendu) << p.type << " " << p.nivTr;
}

}  // namespace
}  // namespace convtol::test

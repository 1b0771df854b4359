// Quotes and invoices from "Tolbrane Windows" to "Gorvelle Vantorel": line images to destination
// lines, headers from the history, the detail and the client, postes, defective and failing
// documents, chains of situation invoices and credit notes.
#include <sqlite3.h>

#include <vector>

#include "convert_win/bases_test.h"
#include "convert_win/documents.h"
#include "convert_win/image_ligne.h"
#include "run/rejets.h"

namespace convtol::test {
namespace {

// Rows of the two conversions. The same number goes to Estime, to the routine, to the counter and
// to the reject list, so a test that used another one would read the counts of a different item.
constexpr int LigneDevis = 17, LigneFactures = 18;

// One record of DevLig or FacLig. `memo` is the whole line as a fixed-position image, built with
// Image() or, for a defective line, written by hand.
struct LigneOrig {
    long numlig;
    std::string memo;
};

// Documents are stored in the origin one by one and then converted together by kind, so a test can
// check that a failing document leaves its neighbours intact.
class DocumentsTest : public BasesTest {
protected:
    void Prepare(int version = 14000) {
        WindowsVersVantorel(version);
        // Code 1 is 20 %, codes 2 to 5 are 5.5 %. The recalculation of totals uses them, so they
        // must be set before a conversion.
        for (int c = 1; c <= 5; ++c) run::ValeursProgramme().DefinitTauxTva(c, c == 1 ? 20 : 5.5);
        Ajoute(data::BaseSource, "Client", {{"Code", "C1"}, {"Nom", "Durand"}, {"Civilite", "Mme"},
                                            {"Adresse", "3 rue Haute"}, {"CodePostal", "35000"}, {"Ville", "Rennes"}});
        // The destination client starts with turnover and balance at 1000, which makes the effect
        // of invoices and credit notes visible as a difference.
        Ajoute(data::BaseDest, "Client", {{"Code", "C1"}, {"Nom", "Durand"}, {"CA", 1000.0}, {"Solde", 1000.0}});
    }
    // A document of the origin: history, detail (unless sansDetail) and lines.
    void Document(bool facture, int code, Champs histo, const std::vector<LigneOrig>& lignes, bool sansDetail = false,
                  Champs detail = {}) {
        const char* h = facture ? "Historique Facture" : "Historique Devis";
        auto rs = data::OuvreTable(data::BaseSource, h, jet::dbOpenTable);
        rs->AddNew();
        rs->Set("Code", Valeur(code));
        rs->Set("Client", Valeur("C1"));
        // One day earlier than the detail's date, so a test can tell which of the two records a
        // header's date came from.
        rs->Set("Date", Valeur::Date(dates::Serie(2001, 3, 9)));
        if (facture) rs->Set("Type", Valeur("F"));
        // Applied after the defaults, so `histo` can replace them: {"Type", "A"} turns an invoice
        // into a credit note.
        for (const auto& [nom, v] : histo) rs->Set(nom, v);
        rs->Update();
        rs->Close();
        if (!sansDetail) {
            auto d = data::OuvreTable(data::BaseSource, facture ? "Facture" : "Devis", jet::dbOpenTable);
            d->AddNew();
            d->Set("Code", Valeur(code));
            d->Set("Date", Valeur::Date(dates::Serie(2001, 3, 10)));
            // Differs from the client's "Durand", which shows whether a header took its name from
            // the detail or from the client.
            d->Set("Nom", Valeur("Durand et fils"));
            d->Set("AdrTrav", Valeur("Chantier du port"));
            if (facture) d->Set("Client", Valeur("C1"));
            for (const auto& [nom, v] : detail) d->Set(nom, v);
            d->Update();
            d->Close();
        }
        for (const auto& l : lignes)
            Ajoute(data::BaseSource, facture ? "FacLig" : "DevLig",
                   {{"Code", Valeur(code)}, {"NumLig", Valeur(static_cast<int>(l.numlig))}, {"Datalig", Valeur(l.memo)}});
        // A bool as index: 0 counts quotes, 1 counts invoices. Convertit passes the count on as
        // the expected number of documents.
        ++documents_[facture];
    }
    // Only documents of the kind asked for are converted. The estimate comes from the documents
    // stored so far, so all of them must be added before this call.
    void Convertit(bool facture) {
        Estime(facture ? LigneFactures : LigneDevis, documents_[facture]);
        if (facture)
            convwin::ConvWin_Facture(run::ContexteProgramme(), LigneFactures);
        else
            convwin::ConvWin_Devis(run::ContexteProgramme(), LigneDevis);
    }
    // Sorted by line number, so a test can go through the expected lines and these side by side.
    std::vector<Ligne> Lignes(const char* table, const std::string& code) {
        return Lit(data::BaseDest, std::string("select * from ") + table + " where Code = '" + code + "' order by Numlig");
    }
    Ligne Entete(const char* table, const std::string& code) {
        const auto l = Lit(data::BaseDest, std::string("select * from ") + table + " where Code = '" + code + "'");
        EXPECT_EQ(l.size(), 1u) << code;
        return l.empty() ? Ligne{} : l[0];
    }
    // The number, with "%" in front for a percentage, fills exactly 14 characters and the label
    // follows. "%5" is padded with 12 spaces; a number longer than 14 characters would be cut.
    static std::string Poste(bool pourCent, const std::string& nombre, const std::string& libelle) {
        std::string t = (pourCent ? "%" : "") + nombre;
        t.resize(14, ' ');
        return t + libelle;
    }
    long documents_[2] = {0, 0};
};

// One destination line as expected.
struct Attendu {
    // The origin's number of the line. Continuation lines are merged into the line before them, so
    // the expected numbers have gaps.
    long numlig;
    const char* type;
    const char* codeElem;
    const char* libelle;
    const char* numerotation;
    int nivTr;
    // Cost before overheads, cost with overheads and overhead rate: for the article 60, 66 and 10,
    // since 60 x 1.10 = 66.
    double deb, pr, fg;
};

TEST_F(DocumentsTest, LineImagesBecomeDestinationLines) {
    Prepare();
    const std::vector<LigneOrig> lignes{
        {-1, Image().Type('F').Libelle("Ligne de numéro négatif").Qte(1).Memo()},
        {0, Image().Type('T').Libelle("ignoré").Qte(1).Memo()},
        {1, Image().Type('T').Libelle("Gros œuvre").Qte(1).Pv(1000).PvNet(1000).Memo()},
        {2, Image().Type('F').Code("  AR-01 ").Libelle("  Parpaing  ").Drapeaux("RPN").Qte(10).Reel(140, 60).Reel(164, 10)
                .Reel(180, 5).Reel(188, 66).Pv(100).PvNet(1000).Tva('1').Texte(237, 9, "706").Texte(246, 2, "u")
                .Entier(248, 2, 1).Reel(256, 0.75).Memo()},
        {3, Image().Type('d').Libelle("première suite").Memo()},
        {4, Image().Type('d').Libelle(" seconde suite ").Memo()},
        {5, Image().Type('t').Libelle("Sous-tranche").Qte(1).Memo()},
        {6, Image().Type('a').Code("PELLE").Libelle("Pelle").Qte(1).Reel(156, 30).Reel(172, 25).Reel(196, 40)
                .Entier(252, 4, 401).Memo()},
        {7, Image().Type('O').Libelle("Mur").Qte(1).Reel(140, 10).Reel(148, 20).Reel(164, 10).Reel(172, 20)
                .Reel(188, 11).Reel(196, 24).Memo()},
        {8, Image().Type('D').Libelle("en agglos").Memo()},
        {9, Image().Type('o').NivOuv(1).Libelle("Enduit").Qte(2).Reel(140, 5).Reel(164, 8).Reel(172, 8).Memo()},
        {10, Image().Type('s').Libelle("deux faces").Memo()},
        {11, Image().Type('D').Libelle("Texte seul").Memo()},
        // A short image: the price and what follows read as zeros and spaces.
        {12, Image().Type('M').Libelle("Main d'oeuvre").Qte(3).Pv(45).Tva('2').Memo(130)},
    };
    // The third poste holds only spaces and must give no record.
    Document(false, 100, {{"RemMaj1", Poste(true, "5", "Remise")}, {"RemMaj2", Poste(false, "150", "Frais de dossier")},
                          {"RemMaj3", "   "}, {"Actua", 2.5}},
             lignes);
    Ajoute(data::BaseSource, "Métré Devis", {{"Code", 100}, {"Numero", Valeur::Entier(1)}, {"Lignes", "2*5"}});
    Convertit(false);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().titre << op.messages.front().texte;
    EXPECT_EQ(run::NbConv(LigneDevis), 1);

    const Attendu attendus[] = {
        {0, "T", "0", "<Hors Tranche>", "", 1, 0, 0, 0},
        {1, "T", "1", "Gros œuvre", "1", 1, 0, 0, 0},
        {2, "F", "AR-01", "Parpaing \r\npremière suite \r\nseconde suite", "1.1", 1, 60, 66, 10},
        {5, "T", "1.1", "Sous-tranche", "1.2", 2, 0, 0, 0},
        {6, "A", "PELLE", "Pelle", "1.2.1", 2, 30, 40, 25},
        // Both rates set and different: the rate the summed cost price implies, (35 - 30) / 30.
        {7, "O", "", "Mur en agglos", "1.2.2", 2, 30, 35, 100.0 / 6},
        {9, "o", "", "Enduit deux faces", "", 2, 5, 0, 8},
        {11, " ", "", "Texte seul", "", 2, 0, 0, 0},
        {12, "M", "", "Main d'oeuvre", "1.2.3", 2, 0, 0, 0},
    };
    const auto l = Lignes("DevisLigne", "100");
    // Stops here on a different count, since the loop below reads both lists with one index.
    ASSERT_EQ(l.size(), std::size(attendus));
    for (std::size_t i = 0; i < l.size(); ++i) {
        const Attendu& a = attendus[i];
        SCOPED_TRACE(a.numlig);
        EXPECT_EQ(N(l[i].at("Numlig")), a.numlig);
        EXPECT_EQ(N(l[i].at("NumBuf")), a.numlig);
        EXPECT_EQ(T(l[i].at("Type")), a.type);
        EXPECT_EQ(T(l[i].at("CodeElem")), a.codeElem);
        EXPECT_EQ(T(l[i].at("libelle")), a.libelle);
        EXPECT_EQ(T(l[i].at("Numerotation")), a.numerotation);
        EXPECT_EQ(N(l[i].at("NivTr")), a.nivTr);
        EXPECT_NEAR(N(l[i].at("Deb")), a.deb, 1e-9);
        EXPECT_NEAR(N(l[i].at("Pr")), a.pr, 1e-9);
        EXPECT_NEAR(N(l[i].at("Fg")), a.fg, 1e-9);
    }
    // The article line in full.
    const Ligne& art = l[2];
    // The index is the position in the result, not the line number; for this line both are 2.
    EXPECT_EQ(N(art.at("Qte")), 10);
    EXPECT_EQ(N(art.at("PV")), 100);
    // 100 / 6.55957 = 15.245, stored as 15.24. The net price of 1000 gives 152.449, stored as
    // 152.45.
    EXPECT_EQ(N(art.at("PvEuro")), 15.24);
    EXPECT_EQ(N(art.at("PvNet")), 1000);
    EXPECT_EQ(N(art.at("PvNetEuro")), 152.45);
    // Overheads of 10 % and profit of 5 % are multiplied, not added: 1.155 and not 1.15.
    EXPECT_NEAR(N(art.at("Coef")), 1.1 * 1.05, 1e-12);
    EXPECT_EQ(N(art.at("FgF")), 10);
    EXPECT_EQ(N(art.at("Ben")), 5);
    EXPECT_EQ(N(art.at("Tva")), 1);
    EXPECT_EQ(T(art.at("Compte")), "706");
    EXPECT_EQ(T(art.at("Unite")), "u");
    EXPECT_EQ(N(art.at("Temps")), 0.75);
    // These two marks come from the letters "RPN" in the image's flags.
    EXPECT_NE(N(art.at("NonEdit")), 0);
    EXPECT_NE(N(art.at("SautPage")), 0);
    EXPECT_EQ(T(art.at("FourSsTrait")), "");
    EXPECT_NE(T(art.at("FormuleMetre")), "");
    EXPECT_NE(T(art.at("ResultatMetre")), "");
    EXPECT_EQ(N(l[4].at("FgMO")), 25);
    EXPECT_EQ(N(l[4].at("FgMat")), 25);
    // Stored in the image as a whole number, delivered as text. The article, which has none, gets
    // an empty text above rather than "0".
    EXPECT_EQ(T(l[4].at("FourSsTrait")), "401");
    EXPECT_EQ(N(l[8].at("PV")), 0);  // beyond the short image
    EXPECT_EQ(N(l[8].at("Tva")), 0);

    // Postes: the percentage and the amount, labels from character 15, rewritten by the
    // recalculation (5 % of the net total; 150 on it is 15 %).
    const auto p = Lignes("DevisPoste", "100");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(N(p[0].at("ChoixPC")), 0);
    EXPECT_EQ(N(p[0].at("PourCent")), 5);
    EXPECT_EQ(T(p[0].at("libelle")), "Remise");
    EXPECT_EQ(N(p[1].at("ChoixPC")), 0);
    EXPECT_EQ(N(p[1].at("Montant")), 150);
    EXPECT_EQ(T(p[1].at("libelle")), "Frais de dossier");
    const auto e = Entete("Devis", "100");
    EXPECT_EQ(N(e.at("Actua")), 2.5);
    EXPECT_EQ(T(e.at("Nom")), "Durand et fils");
    EXPECT_EQ(T(e.at("AdrTrav")), "Chantier du port");
    EXPECT_EQ(N(e.at("Taux1")), 20);
    // The detail was found and every line could be read, so the quote is left open.
    EXPECT_EQ(N(e.at("Locked")), 0);
    EXPECT_NEAR(N(p[1].at("PourCent")), 150 / N(e.at("TotalHT")) * 100, 1e-3);
}

TEST_F(DocumentsTest, EachSectionNumbersItsSubSectionsAfreshAndTheUpdateRateIsKept) {
    Prepare();
    const std::vector<LigneOrig> lignes{
        {0, Image().Type('T').Qte(1).Memo()},
        {1, Image().Type('T').Libelle("Terrassement").Qte(1).Memo()},
        {2, Image().Type('t').Libelle("Fouilles").Qte(1).Memo()},
        {3, Image().Type('T').Libelle("Maçonnerie").Qte(1).Memo()},
        {4, Image().Type('t').Libelle("Murs").Qte(1).Memo()},
        {5, Image().Type('t').Libelle("Enduits").Qte(1).Memo()},
    };
    // Actua 0 is a coefficient of 1, not of 0; a negative rate lowers the prices.
    const std::pair<int, double> actuas[] = {{300, 0}, {301, -10}};
    // Both quotes get the same lines and differ only in their rate, so the numbering is checked
    // twice.
    for (const auto& [code, actua] : actuas) Document(false, code, {{"Actua", actua}}, lignes);
    Convertit(false);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    for (const auto& [code, actua] : actuas) {
        SCOPED_TRACE(code);
        // The rate must come back as it was given, after passing through a coefficient: 0 stays 0
        // and -10 stays -10.
        EXPECT_NEAR(N(Entete("Devis", std::to_string(code)).at("Actua")), actua, 1e-9);
        const auto l = Lignes("DevisLigne", std::to_string(code));
        ASSERT_EQ(l.size(), lignes.size());
        const char* numeros[] = {"0", "1", "1.1", "2", "2.1", "2.2"};
        // The second section restarts at 2.1. A counter that was not reset would give 2.2 and 2.3
        // for its two sub-sections.
        for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(T(l[i].at("CodeElem")), numeros[i]) << i;
    }
}

TEST_F(DocumentsTest, MissingDetailDefectiveLinesAndFailures) {
    Prepare();
    // A section and one article of 100 net at 20 %, enough to see whether a document was
    // recalculated.
    const std::vector<LigneOrig> simples{{0, Image().Type('T').Qte(1).PvNet(100).Memo()},
                                         {1, Image().Type('F').Qte(1).PvNet(100).Tva('1').Memo()}};
    // Without its detail: history, then the origin client; lines kept, no recalculation.
    Document(false, 201, {{"TotalTVA", 7.0}}, simples, true);
    // A line image beyond 65536 characters: the lines go, the header stays locked.
    Document(false, 202, {}, {{0, Image().Memo()}, {1, std::string(70000, 'x')}, {2, Image().Type('F').Memo()}});
    // A poste under this code is already in the destination: the document fails at its first poste and
    // leaves nothing; the next document is converted.
    Ajoute(data::BaseDest, "DevisPoste", {{"Code", "203"}, {"Numlig", 1}, {"libelle", "ailleurs"}});
    // The failure comes after the document has begun, at its poste, so whatever was already
    // written for it has to be undone.
    Document(false, 203, {{"RemMaj1", Poste(false, "10", "x")}}, simples);
    // Comes right after the failing document, to show that the next one starts from a clean state.
    Document(false, 204, {}, simples);
    // Two origin codes that cut to the same destination code: the second is refused and the first
    // stays whole.
    Document(false, 123456789, {}, simples);
    // Added after 123456789 although its code is smaller. It is the one refused, so the documents
    // are taken in the order they were stored and not by code.
    Document(false, 123456780, {}, {{0, Image().Type('T').Memo()}});
    // The list is shared by the whole program; emptied here, it holds only the rejects of this
    // run.
    run::Rejets::Vide();
    Convertit(false);

    const auto sansDetail = Entete("Devis", "201");
    // Locked, since without the detail the quote is not complete.
    EXPECT_NE(N(sansDetail.at("Locked")), 0);
    EXPECT_EQ(T(sansDetail.at("CodeClient")), "C1");
    // "Durand" comes from the client; the detail would have given "Durand et fils".
    EXPECT_EQ(T(sansDetail.at("Nom")), "Durand");
    EXPECT_EQ(T(sansDetail.at("Civilite")), "Mme");
    EXPECT_EQ(T(sansDetail.at("Ville")), "Rennes");
    EXPECT_EQ(Date(sansDetail.at("Date")), "09/03/2001");
    // The issued tax is kept. A recalculation of 100 at 20 % would have given 20.
    EXPECT_EQ(N(sansDetail.at("TotalTva")), 7);  // not recomputed
    EXPECT_EQ(Lignes("DevisLigne", "201").size(), 2u);

    // One unreadable line removes all the lines of this quote, including the two good ones, but
    // its header remains.
    EXPECT_NE(N(Entete("Devis", "202").at("Locked")), 0);
    EXPECT_TRUE(Lignes("DevisLigne", "202").empty());

    // No header and no lines under this code: the refusal is for the whole document.
    EXPECT_TRUE(Lit(data::BaseDest, "select * from Devis where Code = '203'").empty());
    EXPECT_TRUE(Lignes("DevisLigne", "203").empty());
    EXPECT_EQ(N(Entete("Devis", "204").at("TotalHTNet")), 100);

    // Two lines belong to the first document. The refused one had a single line, so neither
    // replacement nor mixing took place.
    EXPECT_EQ(Lignes("DevisLigne", "12345678").size(), 2u);
    EXPECT_EQ(N(Entete("Devis", "12345678").at("TotalHTNet")), 100);

    // No box per document: what did not reach the destination is named with the origin's code, in
    // the reject list only.
    EXPECT_TRUE(Rapports().empty());
    EXPECT_EQ(run::Etat().NbErreurs, 0);
    const auto& rejets = run::Rejets::Premiers(LigneDevis);
    // Quote 201 is not among them: a missing detail locks the header but is no reject.
    ASSERT_EQ(rejets.size(), 3u);
    EXPECT_EQ(rejets[0].table, "DevLig");
    // For a defective line the reject names the line table, with the document's code as key.
    EXPECT_EQ(rejets[0].cle, "Code=\"202\"");
    EXPECT_EQ(rejets[1].table, "Historique Devis");
    EXPECT_EQ(rejets[1].cle, "Code=\"203\"");
    // 3022 is the engine's error for a duplicate value in a unique index, raised by the poste
    // added beforehand.
    EXPECT_EQ(rejets[1].raison.rfind("Erreur 3022 : ", 0), 0u) << rejets[1].raison;
    // The full origin code, not the eight characters it is cut to, so the user can find the
    // document again.
    EXPECT_EQ(rejets[2].cle, "Code=\"123456780\"");
    // Every document moved the counters.
    EXPECT_EQ(run::NbConv(LigneDevis), 6);
}

TEST_F(DocumentsTest, InvoicesChainsAndCreditNotes) {
    Prepare();
    // 1000 at 20 %: computed total 1200, the history says 1188.
    const std::vector<LigneOrig> lignes{
        {0, Image().Type('T').Qte(1).Pv(1000).PvNet(1000).Memo()},
        {1, Image().Type('F').Qte(4).Reel(132, 5).Pv(250).Reel(212, 250).PvNet(250).Tva('1').Drapeaux(" P").Memo()}};
    // Issued tax 188 instead of the computed 200, hence 1188 instead of 1200. The deposit of 88
    // then leaves 1100 to pay.
    Champs totaux{{"TotalHTNet2", 1000.0}, {"TotalTVA", 188.0}, {"TotalTTC", 1188.0}, {"Acompte", 88.0},
                  {"DevOrig", 100}};
    Document(true, 1, totaux, lignes);
    // The credit note has the same lines and totals, so its effect on the client is the exact
    // opposite of invoice 1.
    Document(true, 2, {{"Type", "A"}, {"TotalHTNet2", 1000.0}, {"TotalTVA", 188.0}, {"TotalTTC", 1188.0}}, lignes);
    // Chains: 3 <- 4 <- 9; 5 and 6 name each other; 7 names itself; 8 names an invoice that is not there.
    Document(true, 3, {{"FacSuiv", 4}}, {});
    Document(true, 4, {{"FacPrec", 3}}, {});
    Document(true, 5, {{"FacPrec", 6}}, {});
    Document(true, 6, {{"FacPrec", 5}}, {});
    Document(true, 7, {{"FacPrec", 7}}, {});
    Document(true, 8, {{"FacPrec", 99}}, {});
    // Stored last, after its predecessor was handled, so its rank must build on the rank already
    // found for invoice 4.
    Document(true, 9, {{"FacPrec", 4}}, {});  // a third situation, after 4 whose chain is already known
    Convertit(true);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().titre << op.messages.front().texte;

    const auto f1 = Entete("Facture", "1");
    EXPECT_EQ(N(f1.at("Avoir")), 0);
    EXPECT_EQ(T(f1.at("DevOrig")), "100");
    // No previous invoice was given; the field holds an empty text, and the rank is 1.
    EXPECT_EQ(T(f1.at("FacPrec")), "");
    EXPECT_EQ(N(f1.at("NumOrdre")), 1);
    EXPECT_EQ(T(f1.at("CodeClient")), "C1");
    // Recomputed, then the issued totals put back.
    EXPECT_EQ(N(f1.at("TvaReelle")), 200);
    EXPECT_EQ(N(f1.at("TotalTva")), 188);
    EXPECT_EQ(N(f1.at("TotalTTC")), 1188);
    // Issued total less deposit: 1188 - 88.
    EXPECT_EQ(N(f1.at("NetAPayer")), 1100);
    const auto l1 = Lignes("FactureLigne", "1");
    ASSERT_EQ(l1.size(), 2u);
    // The image holds two quantities: 4 for this invoice and 5 at position 132 for the original.
    EXPECT_EQ(N(l1[1].at("QteOrig")), 5);
    EXPECT_EQ(N(l1[1].at("PvOrig")), 250);
    EXPECT_EQ(N(l1[1].at("Avt")), 80);  // 4 x 250 / (5 x 250)
    // The flag "P" is present in the image, the same letter that a quote's flags "RPN" contain,
    // but it is ignored here.
    EXPECT_EQ(N(l1[1].at("SautPage")), 0);  // invoices carry no page break

    EXPECT_NE(N(Entete("Facture", "2").at("Avoir")), 0);
    // The invoice raised the balance by 12, the credit note took 12 off.
    const auto client = Lit(data::BaseDest, "select CA, Solde from Client where Code = 'C1'");
    // 1000 + 12 - 12. The 12 is the gap between the computed 1200 and the issued 1188.
    EXPECT_EQ(N(client[0].at("CA")), 1000);
    EXPECT_EQ(N(client[0].at("Solde")), 1000);

    // Each rank is the previous invoice's plus one. A link to itself or to an absent invoice
    // counts as none, which gives 1. Invoices 5 and 6 form a loop; following it must end, and each
    // gets 2.
    const std::pair<const char*, int> ordres[] = {{"3", 1}, {"4", 2}, {"5", 2}, {"6", 2}, {"7", 1}, {"8", 1}, {"9", 3}};
    for (const auto& [code, n] : ordres) EXPECT_EQ(N(Entete("Facture", code).at("NumOrdre")), n) << code;
}

TEST_F(DocumentsTest, CreditNoteAloneLowersTheBalance) {
    Prepare();
    // Without an invoice beside it: in the test of chains the two corrections cancel out, and a
    // conversion that made neither would pass there.
    Document(true, 2, {{"Type", "A"}, {"TotalHTNet2", 1000.0}, {"TotalTVA", 188.0}, {"TotalTTC", 1188.0}},
             {{0, Image().Type('T').Qte(1).PvNet(1000).Memo()}, {1, Image().Type('F').Qte(1).PvNet(1000).Tva('1').Memo()}});
    Convertit(true);
    const auto client = Lit(data::BaseDest, "select CA, Solde from Client where Code = 'C1'");
    // 1000 less the gap of 12 between the computed 1200 and the issued 1188.
    EXPECT_EQ(N(client[0].at("CA")), 988);
    EXPECT_EQ(N(client[0].at("Solde")), 988);
}

TEST_F(DocumentsTest, OlderDestinationHasNoAmountDueNorSiteAddress) {
    Prepare(12000);
    // The total and the deposit would allow an amount due of 100, and the detail holds a site
    // address, so the fields are absent because of the version and not for lack of data.
    Document(false, 1, {{"TotalTTC", 120.0}, {"Acompte", 20.0}}, {{0, Image().Type('T').Qte(1).PvNet(100).Memo()}});
    Convertit(false);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().titre << op.messages.front().texte;
    const auto e = Entete("Devis", "1");
    // The field itself must not exist, which is more than being null.
    EXPECT_EQ(e.count("NetAPayer"), 0u);
    EXPECT_EQ(e.count("AdrTrav"), 0u);
    EXPECT_EQ(T(e.at("Nom")), "Durand et fils");
}

// A number key that another tool left as a text: the invoice is refused and named with the text it
// had, never carried as invoice 0; the others arrive.
TEST_F(DocumentsTest, AnInvoiceWhoseCodeIsNoNumberIsNamedNotCarriedAsZero) {
    Prepare();
    // Invoices without lines: only the key matters here.
    for (int code : {200001, 200002, 200003}) Document(true, code, {}, {});
    // Asks the engine to free its locks before a second connection changes the same file.
    jet::Idle(jet::dbFreeLocks);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(data::BaseSource->Name().c_str(), &db), SQLITE_OK);
    // History and detail are changed alike, so the two still agree on the code and only its type
    // is at fault.
    for (const char* t : {"UPDATE \"Historique Facture\" SET Code = 'ZZZ' WHERE Code = 200002",
                          "UPDATE Facture SET Code = 'ZZZ' WHERE Code = 200002"})
        EXPECT_EQ(sqlite3_exec(db, t, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    Convertit(true);
    EXPECT_TRUE(op.messages.empty()) << op.messages.front().texte;
    EXPECT_EQ(Lit(data::BaseDest, "select * from Facture where Code in ('200001', '200003')").size(), 2u);
    // The code must not arrive as 0, as an empty text or as the text itself.
    EXPECT_TRUE(Lit(data::BaseDest, "select * from Facture where Code in ('0', '', 'ZZZ')").empty());
    // Must stop the test when the count differs, since the next lines read the first reject.
    ASSERT_EQ(run::Rejets::Nombre(LigneFactures), 1);
    EXPECT_EQ(run::Rejets::Premiers(LigneFactures)[0].champ, "Code");
    EXPECT_NE(run::Rejets::Premiers(LigneFactures)[0].raison.find("ZZZ"), std::string::npos);
}

}  // namespace
}  // namespace convtol::test

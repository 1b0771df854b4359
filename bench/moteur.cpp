// Benchmark of the database engine: N records of a 20-field table (texts, numbers, dates, two
// indexes) stored one Update at a time on a work database, against the same rows stored by raw
// SQLite prepared inserts in one transaction; then Seek + read on the unique index, walks, and
// walks that change a field of every record (table-type in index order, dynaset); then the pattern
// of the document routines on N/4 document lines (per document: SetIndex, Seek, a short walk that
// looks ahead and comes back by bookmark, an edit) against a plain walk of the same lines.
// Usage: bench_moteur [N]   (default 1,000,000). The last lines are the ratios.
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "insertion_brute.h"
#include "platform/dates.h"
#include "platform/jet/jet.h"

using namespace convtol;
using namespace convtol::banc;

namespace {

double Secondes(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// On Linux ru_maxrss is in kilobytes and is the highest level reached since the process started.
// It does not come down when memory is freed, so it has to be read before a later stage can raise
// it.
long PicMemoireKo() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Creates the table and its indexes first, in a block of its own that closes the database, then
// times the opening on the work connection, the insertions and the closing.
double MoteurInsertions(const std::string& chemin, long n) {
    {
        auto b = jet::DefaultWorkspace().CreateDatabase(chemin);
        jet::TableDef t("Article");
        for (const auto& c : Champs) t.CreateField(c.nom, c.type, c.taille).AllowZeroLength = true;
        t.CreateIndex("PrimaryKey", "Code", true, true);
        // The walks below select this index by its name to read in town and name order.
        t.CreateIndex("VilleNom", "Ville;Nom");
        b->GetTableDefs().Append(t);
        b->Close();
    }
    Alea a;
    const auto debut = std::chrono::steady_clock::now();
    auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, false, jet::ConnexionTravail);
    auto rs = base->OpenRecordset("Article");
    for (long i = 0; i < n; ++i) {
        // The row is built inside the timed loop here and in BruteInsertions, so both times carry
        // the same extra cost.
        const auto v = Ligne(i, a);
        rs->AddNew();
        for (int k = 0; k < NbChamps; ++k) rs->Set(Champs[k].nom, v[static_cast<std::size_t>(k)]);
        rs->Update();
    }
    rs->Close();
    // The database is closed before the clock is read, so work done on closing counts as insertion
    // time.
    base->Close();
    return Secondes(debut);
}

// Returns seeks per second. Seek works on a table-type recordset with a current index, so the
// index is chosen before the loop, outside the timing.
double Recherches(const std::string& chemin, long n, long nbRecherches) {
    auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, true);
    auto rs = base->OpenRecordset("Article", jet::dbOpenTable);
    rs->SetIndex("PrimaryKey");
    Alea a;
    long trouves = 0;
    double somme = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (long k = 0; k < nbRecherches; ++k) {
        // Draws a record number from 0 to n - 1, so the code built from it was inserted and each
        // seek should succeed. n must be at least 1 for the remainder.
        const long i = static_cast<long>(a.Suivant() % static_cast<std::uint64_t>(n));
        char code[16];
        std::snprintf(code, sizeof code, "C%08ld", (i * 7919L) % 100000000L);
        rs->Seek("=", {Valeur(std::string(code))});
        if (!rs->NoMatch()) {
            ++trouves;
            // Reading a field makes the test cover access to the record as well as the index
            // lookup.
            somme += rs->Get("PrixAchat").Nombre();
        }
    }
    const double t = Secondes(debut);
    // A count short of the seeks made shows that the rate includes failed lookups; the message
    // goes to stderr, apart from the results.
    if (trouves != nbRecherches) std::fprintf(stderr, "seeks found %ld of %ld (%g)\n", trouves, nbRecherches, somme);
    rs->Close();
    base->Close();
    return nbRecherches / t;
}

// Records per second of a full walk reading two fields: a snapshot of the table, then the
// table-type recordset in the order of its two-field index.
std::pair<double, double> Parcours(const std::string& chemin) {
    auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, true);
    double somme = 0;
    auto debut = std::chrono::steady_clock::now();
    long n = 0;
    auto instantane = base->OpenRecordset("Article", jet::dbOpenSnapshot);
    for (; !instantane->Eof(); instantane->MoveNext(), ++n) somme += instantane->Get("Numero").Nombre() + instantane->Get("Nom").Texte().size();
    const double tInstantane = Secondes(debut);
    instantane->Close();
    // The clock restarts before the opening, so each of the two walks includes the cost of opening
    // its recordset.
    debut = std::chrono::steady_clock::now();
    auto table = base->OpenRecordset("Article", jet::dbOpenTable);
    table->SetIndex("VilleNom");
    long m = 0;
    for (; !table->Eof(); table->MoveNext(), ++m) somme += table->Get("Numero").Nombre() + table->Get("Nom").Texte().size();
    const double tTable = Secondes(debut);
    // Both walks cover the same table, so differing counts mean that the two rates do not describe
    // the same work.
    if (n != m) std::fprintf(stderr, "walks met %ld and %ld records (%g)\n", n, m, somme);
    table->Close();
    base->Close();
    return {n / tInstantane, m / tTable};
}

// Seconds of a walk of the recordset reading two fields, and of the same walk changing one field
// of every record (Edit, assignment, Update) as the date correction and the recomputations do.
std::pair<double, double> MarcheEtEdition(const std::string& chemin, bool dynaset) {
    auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, false, jet::ConnexionTravail);
    // Each walk opens its own recordset through this, so both start from the first record with the
    // same type and order.
    auto ouvre = [&] {
        if (dynaset) return base->OpenRecordset("SELECT * FROM Article", jet::dbOpenDynaset);
        auto rs = base->OpenRecordset("Article", jet::dbOpenTable);
        rs->SetIndex("VilleNom");
        return rs;
    };
    double somme = 0;
    auto debut = std::chrono::steady_clock::now();
    auto rs = ouvre();
    long n = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++n) somme += rs->Get("Numero").Nombre() + rs->Get("Nom").Texte().size();
    const double tMarche = Secondes(debut);
    rs->Close();
    debut = std::chrono::steady_clock::now();
    rs = ouvre();
    long m = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++m) {
        somme += rs->Get("Numero").Nombre() + rs->Get("Nom").Texte().size();
        rs->Edit();
        // Solde belongs to neither index, so the update does not move the record within the order
        // being walked; changing Ville or Nom could. The value cycles from 0 to 999: record 1234
        // receives 234.
        rs->Set("Solde", Valeur::Monetaire(static_cast<double>(m % 1000)));
        rs->Update();
    }
    rs->Close();
    base->Close();
    // Read after both closes, so writes completed on closing count in the edit time.
    const double tEdition = Secondes(debut);
    if (n != m) std::fprintf(stderr, "walks met %ld and %ld records (%g)\n", n, m, somme);
    return {tMarche, tEdition};
}

// Document lines: N/4 lines in documents of 1 to 60 lines, key (Doc, NumLig) unique, stored
// through the engine. Returns the number of documents.
long CreeLignes(const std::string& chemin, long n) {
    auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, false, jet::ConnexionTravail);
    jet::TableDef t("DocLigne");
    t.CreateField("Doc", jet::dbLong);
    t.CreateField("NumLig", jet::dbLong);
    t.CreateField("Type", jet::dbText, 1);
    t.CreateField("Libelle", jet::dbText, 60);
    t.CreateField("Qte", jet::dbDouble);
    t.CreateField("Prix", jet::dbCurrency);
    t.CreateField("Total", jet::dbCurrency);
    t.CreateIndex("DocNumLig", "Doc;NumLig", true);
    base->GetTableDefs().Append(t);
    auto rs = base->OpenRecordset("DocLigne");
    Alea a;
    long doc = 0;
    for (long i = 0; i < n;) {
        ++doc;
        const int lignes = a.Entre(1, 60);
        for (int k = 1; k <= lignes && i < n; ++k, ++i) {
            rs->AddNew();
            rs->Set("Doc", Valeur::EntierLong(static_cast<int>(doc)));
            rs->Set("NumLig", Valeur::EntierLong(k));
            // One line in four continues the one before it, as the quote texts do.
            rs->Set("Type", Valeur(std::string(k > 1 && a.Entre(0, 3) == 0 ? "d" : "F")));
            rs->Set("Libelle", Valeur(std::string(Mots[a.Entre(0, 15)]) + " " + Villes[a.Entre(0, 7)]));
            rs->Set("Qte", Valeur(a.Entre(1, 100) / 4.0));
            rs->Set("Prix", Valeur::Monetaire(a.Entre(0, 100000) / 100.0));
            rs->Update();
        }
    }
    rs->Close();
    base->Close();
    return doc;
}

// Seconds of a plain walk of the lines in key order reading three fields, and of the document
// routines' pattern over the same lines: per document SetIndex, Seek ">=", the walk of its lines
// (each followed by a look-ahead over its continuation lines and a bookmark back to the last one),
// then Seek "=" on its first line and an edit of it.
std::pair<double, double> ParDocument(const std::string& chemin, long documents) {
    auto base = jet::DefaultWorkspace().OpenDatabase(chemin, false, false, jet::ConnexionTravail);
    double somme = 0;
    auto debut = std::chrono::steady_clock::now();
    auto rs = base->OpenRecordset("DocLigne", jet::dbOpenTable);
    rs->SetIndex("DocNumLig");
    long n = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++n)
        somme += rs->Get("Doc").Nombre() + rs->Get("Qte").Nombre() + rs->Get("Libelle").Texte().size();
    const double tMarche = Secondes(debut);
    rs->Close();

    debut = std::chrono::steady_clock::now();
    rs = base->OpenRecordset("DocLigne", jet::dbOpenTable);
    long m = 0;
    for (long d = 1; d <= documents; ++d) {
        const Valeur doc = Valeur::EntierLong(static_cast<int>(d));
        rs->SetIndex("DocNumLig");
        rs->Seek(">=", {doc});
        for (; !rs->NoMatch() && !rs->Eof(); rs->MoveNext(), ++m) {
            if (rs->Get("Doc").Nombre() != d) break;
            somme += rs->Get("Qte").Nombre() + rs->Get("Libelle").Texte().size();
            jet::Signet dernier = rs->Bookmark();
            for (rs->MoveNext(); !rs->Eof(); rs->MoveNext()) {
                if (rs->Get("Doc").Nombre() != d || rs->Get("Type").Texte() != "d") break;
                somme += rs->Get("Libelle").Texte().size();
                dernier = rs->Bookmark();
            }
            rs->SetBookmark(dernier);
        }
        rs->SetIndex("DocNumLig");
        rs->Seek("=", {doc, Valeur::EntierLong(1)});
        if (rs->NoMatch()) continue;
        rs->Edit();
        rs->Set("Total", Valeur::Monetaire(rs->Get("Qte").Nombre() * rs->Get("Prix").Nombre()));
        rs->Update();
    }
    rs->Close();
    base->Close();
    const double tDocuments = Secondes(debut);
    // The continuation lines are read by the look-ahead, not by the outer walk.
    if (m > n || m == 0) std::fprintf(stderr, "document walk met %ld of %ld lines (%g)\n", m, n, somme);
    return {tMarche, tDocuments};
}

}  // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
    char modele[] = "/tmp/convtol-bench-XXXXXX";
    const std::filesystem::path dossier = mkdtemp(modele);
    const std::string moteur = (dossier / "moteur.mdb").string();
    const std::string brut = (dossier / "brut.db").string();

    const long avant = PicMemoireKo();
    const double tMoteur = MoteurInsertions(moteur, n);
    const long picMoteur = PicMemoireKo();
    const double tBrut = BruteInsertions(brut, n);
    const double seeks = Recherches(moteur, n, std::min(n, 200000L));
    const auto [parInstantane, parTable] = Parcours(moteur);
    const auto [marcheTable, editionTable] = MarcheEtEdition(moteur, false);
    const auto [marcheJeu, editionJeu] = MarcheEtEdition(moteur, true);
    const long lignes = std::max(n / 4, 1L);
    const long documents = CreeLignes(moteur, lignes);
    const auto [marcheLignes, parDocument] = ParDocument(moteur, documents);
    std::filesystem::remove_all(dossier);

    std::printf("records: %ld, 20 fields, 2 indexes\n", n);
    std::printf("engine AddNew/Update on a work database: %.2f s (%.0f records/s)\n", tMoteur, n / tMoteur);
    std::printf("raw SQLite prepared inserts, one transaction: %.2f s (%.0f records/s)\n", tBrut, n / tBrut);
    std::printf("engine peak memory: %.1f MB (process before: %.1f MB)\n", picMoteur / 1024.0, avant / 1024.0);
    std::printf("seeks per second (Seek \"=\" + read on the unique index): %.0f\n", seeks);
    std::printf("snapshot walk: %.0f records/s; table-type walk in index order: %.0f records/s\n", parInstantane, parTable);
    std::printf("table-type in index order: walk %.2f s, walk+edit %.2f s\n", marcheTable, editionTable);
    std::printf("dynaset: walk %.2f s, walk+edit %.2f s\n", marcheJeu, editionJeu);
    std::printf("table-type walk+edit/walk ratio: %.2f (goal <= 2)\n", editionTable / marcheTable);
    std::printf("dynaset walk+edit/walk ratio: %.2f\n", editionJeu / marcheJeu);
    std::printf("document lines: %ld in %ld documents; walk %.2f s, per document (SetIndex, Seek, walk with "
                "look-ahead and bookmark back, edit) %.2f s\n", lignes, documents, marcheLignes, parDocument);
    std::printf("per-document/walk ratio: %.2f (goal <= 2)\n", parDocument / marcheLignes);
    std::printf("engine/raw insert ratio: %.2f (goal >= 0.8)\n", tBrut / tMoteur);
    return 0;
}

// Cost of the routines' counter (NbConvertis) with the main window up, offscreen: a million calls
// on the silent operator, the same on the window, and, for scale, a million records of the
// smallest record loop a conversion routine can have (one row read and one row written with
// SQLite, in one transaction). Goal: the window adds under 5 % to such a run.
#include <sqlite3.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>

#include "run/catalogue.h"
#include "app/qt/frm_menu.h"
#include "app/qt/grille.h"
#include "ui/operateur.h"

namespace {

constexpr long N = 1'000'000;

double Secondes(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

double Compteur() {
    const auto debut = std::chrono::steady_clock::now();
    for (long i = 1; i <= N; ++i) convtol::run::NbConvertis(13, i);
    return Secondes(debut);
}

// One row read from an origin table and one row written to a destination table per record.
double BoucleMinimale() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE Source (Code TEXT, Nom TEXT, Ville TEXT, Solde REAL);"
                 "CREATE TABLE Client (Code TEXT, Nom TEXT, Ville TEXT, Solde REAL);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                 "INSERT INTO Source SELECT 'C' || i, 'Client ' || i, 'Rennes', i * 1.5 FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* lit = nullptr;
    sqlite3_stmt* ecrit = nullptr;
    sqlite3_prepare_v2(db, "SELECT Code, Nom, Ville, Solde FROM Source", -1, &lit, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Client VALUES (?, ?, ?, ?)", -1, &ecrit, nullptr);
    const auto debut = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    long n = 0;
    while (sqlite3_step(lit) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c)
            sqlite3_bind_text(ecrit, c + 1, reinterpret_cast<const char*>(sqlite3_column_text(lit, c)), -1,
                              SQLITE_TRANSIENT);
        sqlite3_bind_double(ecrit, 4, sqlite3_column_double(lit, 3));
        sqlite3_step(ecrit);
        sqlite3_reset(ecrit);
        ++n;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double s = Secondes(debut);
    sqlite3_finalize(lit);
    sqlite3_finalize(ecrit);
    sqlite3_close(db);
    return n == N ? s : -1;
}

struct Peintures : QObject {
    long n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir programme(QStringLiteral("/tmp/cbXXXXXX"));
    convtol::appli::qt::FrmMenu fenetre;
    if (!programme.isValid() || !fenetre.Demarre(programme.path().toStdString() + "/")) {
        std::fprintf(stderr, "bench_nbconvertis : la fenêtre n'a pas démarré\n");
        return 1;
    }
    fenetre.show();
    QCoreApplication::processEvents();

    convtol::ui::DefinitOperateur(nullptr);
    Compteur();  // warm-up
    const double muet = Compteur();

    convtol::ui::DefinitOperateur(&fenetre);
    Peintures peintures;
    fenetre.Grille()->viewport()->installEventFilter(&peintures);
    const double avecFenetre = Compteur();
    const double boucle = BoucleMinimale();

    const double supplement = avecFenetre - muet;
    std::printf("NbConvertis x %ld, operateur muet   : %.3f s (%.1f ns/appel)\n", N, muet, muet * 1e9 / N);
    std::printf("NbConvertis x %ld, fenetre affichee : %.3f s (%.1f ns/appel), %ld repeintures de la grille\n", N,
                avecFenetre, avecFenetre * 1e9 / N, peintures.n);
    std::printf("supplement de la fenetre            : %.1f ns/appel\n", supplement * 1e9 / N);
    if (boucle > 0) {
        std::printf("boucle minimale d'une conversion    : %.3f s pour %ld enregistrements (%.0f ns/enregistrement)\n",
                    boucle, N, boucle * 1e9 / N);
        std::printf("cout de la fenetre rapporte a cette conversion : %.2f %% (objectif < 5 %%)\n",
                    100.0 * supplement / boucle);
    }
    return 0;
}

// Benchmark of the purchasing and accounting rows (supplier orders and invoices, stock movements,
// due dates, payments, matchings) on the large sample company: its "Tolbrane Windows" database
// converted into a new "Gorvelle Vantorel" 14000 work database, then copied on into a KSO work
// database. Prints, per row and stage, the records processed, the seconds and the records per
// second; the matchings translate through the renumbering tables by seeks, so their rate holds
// as the company grows.
// Usage: bench_compta [graine]   (default 1).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "exemple/exemple.h"
#include "convert_win/achats.h"
#include "convert_win/compta.h"
#include "copy_kso/compta.h"
#include "copy_kso/reference.h"
#include "data/acces.h"
#include "data/bases.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "run/etat.h"

using namespace convtol;

namespace {

// Seconds spent in f alone. The steady clock never runs backwards, so a change of the system time
// during a long routine cannot distort the figure.
double Mesure(const std::function<void()>& f) {
    const auto debut = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// Prints one row. The count comes from the row's live counter, so this has to be called after the
// routine and before that counter is reset for the next stage. A duration of zero prints a rate of
// 0 instead of dividing by it.
void Affiche(int ligne, const char* etape, double secondes) {
    const long n = run::NbConv(ligne);
    std::printf("%-2d %-24s %-6s %9ld enr. %8.3f s %10.0f enr./s\n", ligne, run::Element(ligne).Libelle.c_str(), etape,
                n, secondes, secondes > 0 ? n / secondes : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives seed 0, not the default 1, because strtoull returns 0 when
    // it finds no digits.
    const std::uint64_t graine = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const std::string dossier =
        fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-bench-compta-");
    const std::string exemples = fichiers::Joint(dossier, "exemples");
    fichiers::CreeDossier(exemples);
    // Line buffering shows each row as soon as it is measured, even through a pipe. setvbuf has to
    // come before the first write to stdout.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    exemple::EcritDemo(exemples, exemple::Taille::Grande, graine);

    const std::string vantor = fichiers::Joint(dossier, "Vantor.mdb");
    const std::string gorve = fichiers::Joint(dossier, "Gorve.mdb");
    // The version given here, 14000, is the one put into the run's state below; the two must
    // change together.
    schema::CreeBase(schema::GorvelleVantorel, "Vantor.mdb", vantor, 14000);
    schema::CreeBase(schema::GorvelleKso, "Gorve.mdb", gorve, 0);
    data::BaseSource = data::OuvreBase(fichiers::Joint(exemples, "TolWin/Soc01/tolbr01.mdb"), false, true);
    data::BaseDest = data::OuvreBase(vantor, false, false, jet::ConnexionTravail);
    data::BaseKso = data::OuvreBase(gorve, false, false, jet::ConnexionTravail);
    run::Etat().VersionVantorel = 14000;
    run::Etat().EtapeArrivee = run::etape::Kso;
    run::ConstruitCatalogue();
    // These four tables are created outside Mesure, so their cost is in no row's figure, and
    // before the first loop, so they exist when the payments and matchings (rows 23 and 24) are
    // converted and copied.
    convwin::CreeTableReglement(run::ContexteProgramme());
    convwin::CreeTableLien(run::ContexteProgramme());
    copiekso::CreeTableReglementKso(run::ContexteProgramme());
    copiekso::CreeTableLienKso(run::ContexteProgramme());

    struct Win {
        int ligne;
        void (*routine)(const run::ContexteRun&, int);
    };
    // The array order is the run order. The matchings stay last, after the invoices, due dates and
    // payments they may refer to.
    const Win win[] = {{19, &convwin::ConvWin_CmdFou},    {20, &convwin::ConvWin_FactureFour},
                       {21, &convwin::ConvWin_MvtStock},  {22, &convwin::ConvWin_FinancEcheancier},
                       {23, &convwin::ConvWin_Reglement}, {24, &convwin::ConvWin_Lien}};
    double total = 0;
    long enregistrements = 0;
    for (const auto& w : win) {
        // No estimate is set, since the rates here rest on NbConv alone; NbConv starts from zero
        // so that it counts this routine's records only.
        run::Element(w.ligne).NbTot = 0;
        run::Element(w.ligne).NbConv = 0;
        const double s = Mesure([&] { w.routine(run::ContexteProgramme(), w.ligne); });
        Affiche(w.ligne, "Win", s);
        total += s;
        enregistrements += run::NbConv(w.ligne);
    }
    struct Kso {
        int ligne;
        // A std::function and not a plain pointer, because the copies do not share one signature:
        // the lambdas below hide the table name and the two databases behind a single row
        // argument.
        std::function<bool(int)> copie;
    };
    // References to the shared handles, not copies of them: the Vantorel database just filled by
    // the first loop is now the origin, so this stage cannot be measured without the other.
    const copiekso::Base& v = data::BaseDest;
    const copiekso::Base& k = data::BaseKso;
    // Row 21, the stock movements, has no entry: the first loop makes six timings and this one
    // five. Row 22 goes through the general table copy, which needs the table's name.
    const Kso kso[] = {
        {19, [&](int l) { return copiekso::CopieKso_CmdFou(run::ContexteProgramme(), l, v, k); }},
        {20, [&](int l) { return copiekso::CopieKso_FactureFour(run::ContexteProgramme(), l, v, k); }},
        {22, [&](int l) { return copiekso::CopieKso_Table(run::ContexteProgramme(), "FinancEcheancier", l, v, k); }},
        {23, [&](int l) { return copiekso::CopieKso_Reglement(run::ContexteProgramme(), l, v, k); }},
        {24, [&](int l) { return copiekso::CopieKso_Lien(run::ContexteProgramme(), l, v, k); }},
    };
    for (const auto& c : kso) {
        // The counter still holds the Windows stage's figure, which was already added to the
        // total; it is cleared so that those records are not counted again here.
        run::Element(c.ligne).NbConv = 0;
        const double s = Mesure([&] { c.copie(c.ligne); });
        Affiche(c.ligne, "KSO", s);
        total += s;
        enregistrements += run::NbConv(c.ligne);
    }
    // A record that passes both stages counts twice: 1,000 records converted in 2 s and copied in
    // 1 s give 2,000 records in 3 s, 667 records/s. Writing the sample and creating the databases
    // are not in the time.
    std::printf("rows 19-24, both stages: %ld records in %.3f s, %.0f records/s\n", enregistrements, total,
                total > 0 ? enregistrements / total : 0.0);
    // The databases are closed first because their files lie in the folder removed next.
    data::FermeBase(data::BaseSource);
    data::FermeBase(data::BaseDest);
    data::FermeBase(data::BaseKso);
    fichiers::SupprimeArbre(dossier);
    return 0;
}

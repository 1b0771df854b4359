// Benchmark of how the quote conversion grows with its work (ConvWin_Devis, recalculation
// included, on work databases of the editions' schemas): N documents of 20 lines against 2N of 20
// lines (the time must at most double, with 5 % to spare), and the same number of lines in
// documents of 100 lines against documents of 5,000 lines (a line of a long document must cost
// at most 1.2 times a line of a short one). Each line is an article line followed by a
// continuation text one time in four, as the sample's quotes are.
// Usage: bench_lineaire [N]   (default 10,000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "banc_items.h"
#include "convert_win/documents.h"
#include "exemple/exemple_ecriture.h"
#include "platform/dates.h"
#include "run/contexte_run.h"
#include "run/valeurs_win.h"

using namespace convtol;

namespace {

// Writes `documents` quotes of `lignes` lines each into the origin, numbered from 1.
void EcritDevis(long documents, long lignes) {
    auto historique = data::OuvreTable(data::BaseSource, "Historique Devis", jet::dbOpenTable);
    auto detail = data::OuvreTable(data::BaseSource, "Devis", jet::dbOpenTable);
    auto devLig = data::OuvreTable(data::BaseSource, "DevLig", jet::dbOpenTable);
    for (long d = 1; d <= documents; ++d) {
        historique->AddNew();
        historique->Set("Code", Valeur(static_cast<double>(d)));
        historique->Set("Date", Valeur::Date(dates::Serie(2001, 3, 9)));
        historique->Update();
        detail->AddNew();
        detail->Set("Code", Valeur(static_cast<double>(d)));
        detail->Set("Date", Valeur::Date(dates::Serie(2001, 3, 10)));
        detail->Set("Nom", Valeur("Durand et fils"));
        detail->Update();
        for (long n = 1; n <= lignes; ++n) {
            exemple::LigneDoc l;
            l.numLig = static_cast<int>(n);
            const bool suite = n > 1 && n % 4 == 0;
            l.type = suite ? 'd' : 'F';
            l.code = suite ? "" : "ART" + std::to_string(n % 97);
            l.libelle = suite ? "et pose comprise" : "Fourniture de plâtre";
            if (!suite) l.qte = 2, l.debF = 10, l.prF = 12, l.fgF = 20, l.ben = 10, l.pv = 15, l.pvNet = 30;
            devLig->AddNew();
            devLig->Set("Code", Valeur(static_cast<double>(d)));
            devLig->Set("NumLig", Valeur(static_cast<double>(n)));
            devLig->Set("Datalig", Valeur(exemple::TexteImage(exemple::ImageLigne(l))));
            devLig->Update();
        }
    }
    for (auto* rs : {&historique, &detail, &devLig}) (*rs)->Close();
}

// Seconds of ConvWin_Devis on `documents` quotes of `lignes` lines, on fresh databases.
double Conversion(long documents, long lignes) {
    const std::string dossier = banc::OuvreBanc();
    run::ValeursProgramme().DefinitTauxTva(1, 19.6);
    EcritDevis(documents, lignes);
    run::Element(17).NbTot = documents;
    const auto debut = std::chrono::steady_clock::now();
    convwin::ConvWin_Devis(run::ContexteProgramme(), 17);
    jet::Idle(jet::dbFreeLocks);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    // Every fourth line continues the one before it and joins its label.
    const long attendues = documents * (lignes - lignes / 4);
    const long ecrites = banc::Compte(data::BaseDest, "DevisLigne");
    if (ecrites != attendues) std::fprintf(stderr, "bench_lineaire: %ld lines written of %ld\n", ecrites, attendues);
    banc::FermeBanc(dossier);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::max(1L, std::atol(argv[1])) : 10000;
    const double simple = Conversion(n, 20);
    const double double_ = Conversion(2 * n, 20);
    std::printf("quotes of 20 lines: %ld in %.2f s, %ld in %.2f s: twice the documents take %.2f times the time "
                "(goal <= 2.1)\n", n, simple, 2 * n, double_, double_ / simple);
    const long lignes = 20 * n;
    const long courts = std::max(1L, lignes / 100), longs = std::max(1L, lignes / 5000);
    const double tCourts = Conversion(courts, 100);
    const double tLongs = Conversion(longs, 5000);
    const double parLigneCourt = tCourts / static_cast<double>(courts * 100);
    const double parLigneLong = tLongs / static_cast<double>(longs * 5000);
    std::printf("%ld quotes of 100 lines in %.2f s (%.1f us a line), %ld of 5,000 lines in %.2f s (%.1f us a line): "
                "a line of a long quote costs %.2f times a short one's (goal <= 1.2)\n",
                courts, tCourts, parLigneCourt * 1e6, longs, tLongs, parLigneLong * 1e6, parLigneLong / parLigneCourt);
    return 0;
}

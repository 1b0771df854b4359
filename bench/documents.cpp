// Benchmark of the quotes and invoices: the large sample's "Tolbrane Windows" company converted to
// "Gorvelle Vantorel" (ConvWin_Devis and ConvWin_Facture, the recalculation included), then the
// result copied to "Gorvelle KSO" (CopieKso_Devis and CopieKso_Facture). Prints destination lines
// per second for each stage.
// Usage: bench_documents [graine]   (default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "cli/console.h"
#include "cli/exemple.h"
#include "convert_win/documents.h"
#include "copy_kso/documents.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/valeurs.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "run/etat.h"
#include "run/valeurs_win.h"
#include "ui/operateur.h"

using namespace convtol;

namespace {

// Seconds since t, which is left unchanged; main sets t again at the start of each stage.
double Depuis(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Rows of a whole table. It is opened as a table because the RecordCount of other DAO recordsets
// may cover only the rows visited so far.
long Compte(const std::shared_ptr<jet::Database>& base, const char* table) {
    auto rs = data::OuvreTable(base, table, jet::dbOpenTable);
    const long n = rs->RecordCount();
    data::FermeTable(rs);
    return n;
}

// Copies the template and opens the copy, so that the conversion writes into the scratch folder
// and never into the program's own template.
std::shared_ptr<jet::Database> Travail(const std::string& modele, const std::string& copie) {
    fichiers::CopieFichier(modele, copie);
    return data::OuvreBase(copie, false, false, jet::ConnexionTravail);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t graine = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const std::string dossier = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "bd");
    // The console writes into these two strings, which keeps its messages out of the printed
    // figures; the error text is shown only if the sample cannot be written.
    std::ostringstream sortie, erreurs;
    cli::Console console(sortie, erreurs);
    ui::DefinitOperateur(&console);
    appli::DefinitCheminAppli(CONVTOL_APPLI_DIR);
    data::DefinitDossierIniVantor(dossier);

    auto t = std::chrono::steady_clock::now();
    // The sample is made through the command's own entry point, hence the seed turned back into
    // text. Any status but 0 ends the benchmark here, before a database is opened.
    if (cli::Exemple({fichiers::Joint(dossier, "ex"), "--taille", "grande", "--graine", std::to_string(graine)}, sortie,
                     erreurs) != 0) {
        std::fprintf(stderr, "%s", erreurs.str().c_str());
        return 1;
    }
    std::printf("large sample written in %.1f s\n", Depuis(t));

    data::BaseSource = data::OuvreBase(fichiers::Joint(dossier, "ex/TolWin/Soc01/tolbr01.mdb"));
    data::BaseDest = Travail(fichiers::Joint(CONVTOL_APPLI_DIR, "DBVantor/Vantor.mdb"), fichiers::Joint(dossier, "Vantor.mdb"));
    run::Etat().VersionVantorel = 14000;
    run::ValeursProgramme().Oublie();
    // The VAT rates, 19.6 and 5.5 under codes 1 and 2, are set before the conversions because the
    // recalculation is part of what is timed.
    run::ValeursProgramme().DefinitTauxTva(1, 19.6);
    run::ValeursProgramme().DefinitTauxTva(2, 5.5);
    run::ConstruitCatalogue();
    // The rows' estimates come from the origin tables, once the catalogue has been built. These
    // counts are taken before the clock restarts, so they cost the stage nothing.
    run::Element(17).NbTot = Compte(data::BaseSource, "Historique Devis");
    run::Element(18).NbTot = Compte(data::BaseSource, "Historique Facture");
    const long documents = run::Element(17).NbTot + run::Element(18).NbTot;
    // Kept apart from the lines written, since the two can differ: a continuation line joins the
    // label of the line before it, so 20 origin lines with 5 continuations give 15.
    const long lignesOrigine = Compte(data::BaseSource, "DevLig") + Compte(data::BaseSource, "FacLig");

    t = std::chrono::steady_clock::now();
    int devis = 17, factures = 18;
    convwin::ConvWin_Devis(run::ContexteProgramme(), devis);
    convwin::ConvWin_Facture(run::ContexteProgramme(), factures);
    // Called before the clock is read, so that its cost belongs to the stage; the KSO stage does
    // the same, which keeps the two figures comparable.
    jet::Idle(jet::dbFreeLocks);
    const double tWin = Depuis(t);
    const long lignes = Compte(data::BaseDest, "DevisLigne") + Compte(data::BaseDest, "FactureLigne");
    // The line rate counts destination lines, not origin lines: 30,000 lines written from 40,000
    // in 10 s print as 3,000 lines/s.
    std::printf("Windows to Vantorel: %ld documents, %ld origin lines, %ld lines written in %.2f s: %.0f lines/s "
                "(%.0f documents/s, recalculation included; %d failures reported)\n",
                documents, lignesOrigine, lignes, tWin, lignes / tWin, documents / tWin, static_cast<int>(run::Etat().NbErreurs));

    data::BaseKso = Travail(fichiers::Joint(CONVTOL_APPLI_DIR, "DBKso/Gorve.mdb"), fichiers::Joint(dossier, "Gorve.mdb"));
    // Added to the estimate, not put in its place: the same rows now cover a second stage and
    // NbConv is not reset between the two. With 1,000 quotes at the origin and 1,000 converted,
    // row 17 expects 2,000.
    run::Element(17).NbTot += Compte(data::BaseDest, "Devis");
    run::Element(18).NbTot += Compte(data::BaseDest, "Facture");
    t = std::chrono::steady_clock::now();
    copiekso::CopieKso_Devis(run::ContexteProgramme(), 17, data::BaseDest, data::BaseKso);
    copiekso::CopieKso_Facture(run::ContexteProgramme(), 18, data::BaseDest, data::BaseKso);
    jet::Idle(jet::dbFreeLocks);
    const double tKso = Depuis(t);
    const long lignesKso = Compte(data::BaseKso, "DevisLigne") + Compte(data::BaseKso, "FactureLigne");
    std::printf("Vantorel to KSO: %ld lines copied in %.2f s: %.0f lines/s\n", lignesKso, tKso, lignesKso / tKso);

    run::ValeursProgramme().Oublie();
    data::FermeBase(data::BaseSource);
    data::FermeBase(data::BaseDest);
    data::FermeBase(data::BaseKso);
    // The operator is detached while the console still exists; console is local to main, and the
    // registered pointer would otherwise outlive it.
    ui::DefinitOperateur(nullptr);
    fichiers::SupprimeArbre(dossier);
    // The exit status checks the copy: 0 only when KSO holds as many quote and invoice lines as
    // Vantorel. The failures counted during the run are printed but do not change it.
    return lignesKso == lignes ? 0 : 1;
}

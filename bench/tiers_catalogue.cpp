// Benchmark of the third-party and catalogue items on the large sample company: its clients,
// suppliers, employees, articles and ouvrages (up to 20 components each) written into a
// "Tolbrane Windows" database, converted into "Gorvelle Vantorel" (rows 11 to 16), then copied
// into "Gorvelle KSO" (rows 11 to 16 and the stock movements of row 21), each item timed on its
// own. Prints records per second per row; the time of an item grows with its records.
// Usage: bench_tiers_catalogue [graine]   (default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "exemple/exemple_ecriture.h"
#include "convert_win/elements.h"
#include "convert_win/reference.h"
#include "convert_win/tiers.h"
#include "copy_kso/reference.h"
#include "copy_kso/tiers.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/valeurs.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "run/etat.h"
#include "run/valeurs_win.h"

using namespace convtol;

namespace {

using Base = std::shared_ptr<jet::Database>;

Base Nouvelle(const char* edition, const char* fichier, const std::string& chemin, int version) {
    schema::CreeBase(edition, fichier, chemin, version, schema::Contenu::Complet);
    return data::OuvreBase(chemin, false, false, ";TRAVAIL=1");
}

long Compte(const Base& base, const char* table) {
    auto rs = data::OuvreTable(base, table, jet::dbOpenTable);
    const long n = rs->RecordCount();
    rs->Close();
    return n;
}

// One item timed: its estimated count set as the run would, the routine run, the figure printed.
void Mesure(int ligne, const char* etape, long enregistrements, const std::function<void()>& routine) {
    catalogue::Element(ligne).NbTot = enregistrements;
    catalogue::Element(ligne).NbConv = 0;
    const auto debut = std::chrono::steady_clock::now();
    routine();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("ligne %2d %-24s %-18s %7ld enr. (%7ld traités) %8.2f s %10.0f enr/s\n", ligne,
                catalogue::Element(ligne).Libelle.c_str(), etape, enregistrements, catalogue::NbConv(ligne), s,
                s > 0 ? enregistrements / s : 0.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t graine = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const std::string dossier =
        fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-bench-");
    appli::DefinitCheminAppli(dossier);
    for (const auto& d : {appli::Dossiers().RepModeleKso, appli::Dossiers().RepTravailKso}) fichiers::CreeDossier(d);
    data::DefinitDossierIniVantor(dossier);
    catalogue::ConstruitCatalogue();
    run::Etat().VersionVantorel = 14000;

    const cli::exemple::Societe s(cli::exemple::Taille::Grande, graine);
    data::BaseSource = Nouvelle(schema::TolbraneWindows, "tolbr.MDB", fichiers::Joint(dossier, "tolbr01.mdb"), 0);
    data::BaseDest = Nouvelle(schema::GorvelleVantorel, "Vantor.mdb", fichiers::Joint(dossier, "Vantor.mdb"), 14000);
    data::BaseKso = Nouvelle(schema::GorvelleKso, "Gorve.mdb", fichiers::Joint(dossier, "Gorve.mdb"), 0);
    long n = 0;
    {
        const auto debut = std::chrono::steady_clock::now();
        cli::exemple::EcritReferenceWin(s, *data::BaseSource, n);
        cli::exemple::EcritTiersWin(s, *data::BaseSource, n);
        cli::exemple::EcritCatalogueWin(s, *data::BaseSource, n);
        jet::Idle(jet::dbFreeLocks);
        std::printf("origine : %ld enregistrements écrits en %.1f s (composition des ouvrages : %ld lignes)\n", n,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(),
                    Compte(data::BaseSource, "Composition Ouvrage"));
    }
    // The company item first: the articles take their overhead rates from it.
    convwin::ConvWin_DefSte(1);

    const auto win = [](const char* table) { return Compte(data::BaseSource, table); };
    Mesure(11, "Windows → Vantorel", win("Article"), [] { convwin::ConvWin_Article(11); });
    Mesure(12, "Windows → Vantorel", win("Ouvrage"), [] { convwin::ConvWin_Ouvrage(12); });
    Mesure(13, "Windows → Vantorel", win("Client"), [] { convwin::ConvWin_Client(13); });
    Mesure(14, "Windows → Vantorel", win("Fournisseur"), [] { convwin::ConvWin_Fournisseur(14); });
    Mesure(16, "Windows → Vantorel", win("Salarie"), [] { convwin::ConvWin_Salarie(16); });

    // The stock movements of the sample's Vantorel company, for the KSO copy of row 21.
    cli::exemple::EcritAchatsVantor(s, *data::BaseDest, n);
    jet::Idle(jet::dbFreeLocks);

    const auto vantor = [](const char* table) { return Compte(data::BaseDest, table); };
    const Base& src = data::BaseDest;
    const Base& kso = data::BaseKso;
    Mesure(11, "Vantorel → KSO", vantor("ElementArt"), [&] { copiekso::CopieKso_Article(11, src, kso); });
    Mesure(12, "Vantorel → KSO", vantor("ElementOuv"), [&] { copiekso::CopieKso_Ouvrage(12, src, kso); });
    Mesure(13, "Vantorel → KSO", vantor("Client"), [&] { copiekso::CopieKso_Client(13, src, kso); });
    Mesure(14, "Vantorel → KSO", vantor("Fournisseur"), [&] { copiekso::CopieKso_Fournisseur(14, src, kso); });
    Mesure(15, "Vantorel → KSO", vantor("ElementPrixAchat"),
           [&] { copiekso::CopieKso_Table("ElementPrixAchat", 15, src, kso); });
    Mesure(16, "Vantorel → KSO", vantor("Salarie"), [&] { copiekso::CopieKso_Salarie(16, src, kso); });
    Mesure(21, "Vantorel → KSO", vantor("ElementMvtStock"), [&] { copiekso::CopieKso_MvtStock(21, src, kso); });

    run::OublieValeursWin();
    data::FermeBase(data::BaseSource);
    data::FermeBase(data::BaseDest);
    data::FermeBase(data::BaseKso);
    fichiers::SupprimeArbre(dossier);
    return run::Etat().NbErreurs == 0 ? 0 : 1;
}

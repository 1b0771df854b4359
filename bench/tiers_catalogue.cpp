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

#include "banc_items.h"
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

using banc::Base;
using banc::Compte;
using banc::Mesure;

int main(int argc, char** argv) {
    const std::uint64_t graine = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const std::string dossier = banc::OuvreBanc();
    const exemple::Societe s(exemple::Taille::Grande, graine);
    long n = 0;
    {
        const auto debut = std::chrono::steady_clock::now();
        exemple::EcritReferenceWin(s, *data::BaseSource, n);
        exemple::EcritTiersWin(s, *data::BaseSource, n);
        exemple::EcritCatalogueWin(s, *data::BaseSource, n);
        jet::Idle(jet::dbFreeLocks);
        std::printf("origine : %ld enregistrements écrits en %.1f s (composition des ouvrages : %ld lignes)\n", n,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(),
                    Compte(data::BaseSource, "Composition Ouvrage"));
    }
    // The company item first: the articles take their overhead rates from it.
    convwin::ConvWin_DefSte(run::ContexteProgramme(), 1);

    const auto win = [](const char* table) { return Compte(data::BaseSource, table); };
    Mesure(11, "Windows → Vantorel", win("Article"), [] { convwin::ConvWin_Article(run::ContexteProgramme(), 11); });
    Mesure(12, "Windows → Vantorel", win("Ouvrage"), [] { convwin::ConvWin_Ouvrage(run::ContexteProgramme(), 12); });
    Mesure(13, "Windows → Vantorel", win("Client"), [] { convwin::ConvWin_Client(run::ContexteProgramme(), 13); });
    Mesure(14, "Windows → Vantorel", win("Fournisseur"), [] { convwin::ConvWin_Fournisseur(run::ContexteProgramme(), 14); });
    Mesure(16, "Windows → Vantorel", win("Salarie"), [] { convwin::ConvWin_Salarie(run::ContexteProgramme(), 16); });

    // The stock movements of the sample's Vantorel company, for the KSO copy of row 21.
    exemple::EcritAchatsVantor(s, *data::BaseDest, n);
    jet::Idle(jet::dbFreeLocks);

    const auto vantor = [](const char* table) { return Compte(data::BaseDest, table); };
    const Base& src = data::BaseDest;
    const Base& kso = data::BaseKso;
    Mesure(11, "Vantorel → KSO", vantor("ElementArt"), [&] { copiekso::CopieKso_Article(run::ContexteProgramme(), 11, src, kso); });
    Mesure(12, "Vantorel → KSO", vantor("ElementOuv"), [&] { copiekso::CopieKso_Ouvrage(run::ContexteProgramme(), 12, src, kso); });
    Mesure(13, "Vantorel → KSO", vantor("Client"), [&] { copiekso::CopieKso_Client(run::ContexteProgramme(), 13, src, kso); });
    Mesure(14, "Vantorel → KSO", vantor("Fournisseur"), [&] { copiekso::CopieKso_Fournisseur(run::ContexteProgramme(), 14, src, kso); });
    Mesure(15, "Vantorel → KSO", vantor("ElementPrixAchat"),
           [&] { copiekso::CopieKso_Table(run::ContexteProgramme(), "ElementPrixAchat", 15, src, kso); });
    Mesure(16, "Vantorel → KSO", vantor("Salarie"), [&] { copiekso::CopieKso_Salarie(run::ContexteProgramme(), 16, src, kso); });
    Mesure(21, "Vantorel → KSO", vantor("ElementMvtStock"), [&] { copiekso::CopieKso_MvtStock(run::ContexteProgramme(), 21, src, kso); });

    return banc::FermeBanc(dossier);
}

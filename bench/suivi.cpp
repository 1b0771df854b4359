// Benchmark of site tracking and import definitions on the large sample company: its tracked sites
// (headers, origin tranches, consumption, deliveries, labour) and import definitions written into
// a "Tolbrane Windows" database, with the sample's Vantorel quotes and invoices standing for what
// rows 17 and 18 leave in the destination; converted into "Gorvelle Vantorel" (rows 26 and 28),
// then copied into "Gorvelle KSO" (rows 25 and 26, each copy on its own). Prints records per
// second per routine; the time of each grows with its records (tranches, documents and rubrics
// are sought, never scanned).
// Usage: bench_suivi [graine]   (default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "banc_items.h"
#include "contexte/appli.h"
#include "convert_win/imports.h"
#include "convert_win/reference.h"
#include "convert_win/suivi.h"
#include "copy_kso/reference.h"
#include "copy_kso/suivi.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/valeurs.h"
#include "exemple/exemple_ecriture.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "run/catalogue.h"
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
        exemple::EcritSuiviWin(s, *data::BaseSource, n);
        exemple::EcritImportsWin(s, *data::BaseSource, n);
        exemple::AjouteChampsSupplementVantor(*data::BaseDest);
        exemple::EcritDocumentsVantor(s, *data::BaseDest, n);
        jet::Idle(jet::dbFreeLocks);
        std::printf("origine : %ld enregistrements écrits en %.1f s\n", n,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    convwin::ConvWin_DefSte(run::ContexteProgramme(), 1);
    convwin::ConvWin_RubriquePaye(run::ContexteProgramme(), 9);

    const auto win = [](const char* table) { return Compte(data::BaseSource, table); };
    const long suiviWin = win("Entete Suivi") + win("Tranches Suivi") + win("Ligne Suivi FOU") +
                          win("Histo Ligne Suivi FOU") + win("Ligne Suivi MO");
    Mesure(26, "ConvWin_Suivi", suiviWin, [] { convwin::ConvWin_Suivi(run::ContexteProgramme(), 26); });
    Mesure(28, "ConvWin_ImportDef", win("Entete Import") + win("Ligne Import") + win("Correspondance"),
           [] { convwin::ConvWin_ImportDef(run::ContexteProgramme(), 28); });

    const Base& src = data::BaseDest;
    const Base& kso = data::BaseKso;
    copiekso::CopieKso_RubriquePaye(run::ContexteProgramme(), 9, src, kso);
    copiekso::CopieKso_Table(run::ContexteProgramme(), "Devis", 17, src, kso);
    copiekso::CopieKso_Table(run::ContexteProgramme(), "Facture", 18, src, kso);
    const auto vantor = [](const char* table) { return Compte(data::BaseDest, table); };
    Mesure(25, "CopieKso_SuiviTranche", vantor("SuiviTranche"), [&] { copiekso::CopieKso_SuiviTranche(run::ContexteProgramme(), 25, src, kso); });
    Mesure(26, "CopieKso_Chantier", vantor("Suivi") + vantor("Devis") + vantor("Facture"),
           [&] { copiekso::CopieKso_Chantier(run::ContexteProgramme(), 26, src, kso); });
    Mesure(26, "CopieKso_SuiviConso",
           vantor("SuiviConsoPrev") + vantor("SuiviConso") + vantor("SuiviConsoHisto") + vantor("SuiviConsoLib"),
           [&] { copiekso::CopieKso_SuiviConso(run::ContexteProgramme(), 26, src, kso); });
    Mesure(26, "CopieKso_SuiviMO", vantor("SuiviMO") + vantor("SuiviMOHisto"),
           [&] { copiekso::CopieKso_SuiviMO(run::ContexteProgramme(), 26, src, kso); });

    return banc::FermeBanc(dossier);
}

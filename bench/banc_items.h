// What the item benchmarks share: a program folder in a scratch folder, the three work databases
// of a run (empty, every table of their edition), the timing of one item, and the cleanup.
// Header-only: each bench program is one .cpp file.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "contexte/appli.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/valeurs.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "run/catalogue.h"
#include "run/etat.h"
#include "run/valeurs_win.h"

namespace convtol::banc {

using Base = std::shared_ptr<jet::Database>;

inline Base Nouvelle(const char* edition, const char* fichier, const std::string& chemin, int version) {
    schema::CreeBase(edition, fichier, chemin, version, schema::Contenu::Complet);
    return data::OuvreBase(chemin, false, false, jet::ConnexionTravail);
}

inline long Compte(const Base& base, const char* table) {
    auto rs = data::OuvreTable(base, table, jet::dbOpenTable);
    const long n = rs->RecordCount();
    rs->Close();
    return n;
}

// One item timed: its estimated count set as the run would, the routine run, the figure printed.
inline void Mesure(int ligne, const char* etape, long enregistrements, const std::function<void()>& routine) {
    run::Element(ligne).NbTot = enregistrements;
    run::Element(ligne).NbConv = 0;
    const auto debut = std::chrono::steady_clock::now();
    routine();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("ligne %2d %-24s %-24s %7ld enr. (%7ld traités) %8.2f s %10.0f enr/s\n", ligne,
                run::Element(ligne).Libelle.c_str(), etape, enregistrements, run::NbConv(ligne), s,
                s > 0 ? enregistrements / s : 0.0);
    std::fflush(stdout);
}

// A program folder in a new scratch folder (returned), the catalogue, a Vantorel 14000
// destination, and the three work databases opened as BaseSource, BaseDest and BaseKso.
inline std::string OuvreBanc() {
    const std::string dossier =
        fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-bench-");
    appli::DefinitCheminAppli(dossier);
    for (const auto& d : {appli::Dossiers().RepModeleKso, appli::Dossiers().RepTravailKso}) fichiers::CreeDossier(d);
    data::DefinitDossierIniVantor(dossier);
    run::ConstruitCatalogue();
    run::Etat().VersionVantorel = 14000;
    data::BaseSource = Nouvelle(schema::TolbraneWindows, "tolbr.MDB", fichiers::Joint(dossier, "tolbr01.mdb"), 0);
    data::BaseDest = Nouvelle(schema::GorvelleVantorel, "Vantor.mdb", fichiers::Joint(dossier, "Vantor.mdb"), 14000);
    data::BaseKso = Nouvelle(schema::GorvelleKso, "Gorve.mdb", fichiers::Joint(dossier, "Gorve.mdb"), 0);
    return dossier;
}

// Closes the databases and removes the scratch folder; the exit status: 1 when a routine failed.
inline int FermeBanc(const std::string& dossier) {
    run::ValeursProgramme().Oublie();
    data::FermeBase(data::BaseSource);
    data::FermeBase(data::BaseDest);
    data::FermeBase(data::BaseKso);
    fichiers::SupprimeArbre(dossier);
    return run::Etat().NbErreurs == 0 ? 0 : 1;
}

}  // namespace convtol::banc

// Test fixture shared by the conversion tests: a temporary folder holding databases built from the
// editions' schemas at a chosen version, opened as the run's BaseSource, BaseDest and BaseKso, the
// program folders pointed into it, the catalogue rebuilt, the run's state reset, and a scripted
// operator that records what the routines show. Everything is closed and removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "convert_win/lecture_sql.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/valeurs.h"
#include "platform/dates.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "platform/valeur.h"
#include "run/etat.h"
#include "run/valeurs_win.h"
#include "ui/operateur_script.h"

namespace convtol::test {

using Base = std::shared_ptr<jet::Database>;
using Champs = std::initializer_list<std::pair<const char*, Valeur>>;

class BasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-test-");
        appli::DefinitCheminAppli(dossier);
        for (const auto& d : {appli::Dossiers().RepModeleKso, appli::Dossiers().RepTravailKso,
                              appli::Dossiers().RepModeleVantor, appli::Dossiers().RepTravailVantor})
            fichiers::CreeDossier(d);
        data::DefinitDossierIniVantor(dossier);
        run::ConstruitCatalogue();
        run::Etat() = run::EtatRun{};
        run::ValeursProgramme().Oublie();
        appli::ArretDemande = false;
    }
    void TearDown() override {
        run::ValeursProgramme().Oublie();
        data::FermeBase(data::BaseSource);
        data::FermeBase(data::BaseDest);
        data::FermeBase(data::BaseKso);
        appli::ArretDemande = false;
        data::DefinitDossierIniVantor("");
        fichiers::SupprimeArbre(dossier);
    }

    // A new database of the edition's file at that version in the test folder, opened. Each layout
    // is built once per test program and copied afterwards.
    Base Cree(const char* edition, const char* fichier, const std::string& nom, int version,
              schema::Contenu contenu = schema::Contenu::Modele) {
        struct Modeles {
            std::string dossier =
                fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-modeles-");
            ~Modeles() { fichiers::SupprimeArbre(dossier); }
        };
        static const Modeles modeles;
        const std::string modele = fichiers::Joint(
            modeles.dossier, std::string(edition) + "-" + fichier + "-" + std::to_string(version) + "-" +
                         (contenu == schema::Contenu::Complet ? "complet" : "modele"));
        if (!fichiers::Existe(modele)) schema::CreeBase(edition, fichier, modele, version, contenu);
        const std::string chemin = fichiers::Joint(dossier, nom);
        fichiers::CopieFichier(modele, chemin);
        return data::OuvreBase(chemin);
    }
    // The Windows origin as BaseSource and a Vantorel destination of that version as BaseDest.
    void WindowsVersVantorel(int version) {
        data::BaseSource = Cree(schema::TolbraneWindows, "tolbr.MDB", "tolbr01.mdb", 0);
        data::BaseDest = Cree(schema::GorvelleVantorel, "Vantor.mdb", "Vantor.mdb", version);
        run::Etat().VersionVantorel = version;
    }
    // A Vantorel source of that version as BaseDest and the KSO work database as BaseKso.
    void VantorelVersKso(int version, schema::Contenu contenu = schema::Contenu::Modele) {
        const std::string suffixe = std::to_string(version) + (contenu == schema::Contenu::Complet ? "c" : "m");
        data::BaseDest = Cree(schema::GorvelleVantorel, "Vantor.mdb", "Vantor" + suffixe + ".mdb", version, contenu);
        data::BaseKso = Cree(schema::GorvelleKso, "Gorve.mdb", "Gorve" + suffixe + ".mdb", 0, contenu);
        run::Etat().VersionVantorel = version;
    }

    // Estimated count of a catalogue row, as the estimation would have set it.
    static void Estime(int ligne, long n) { run::Element(ligne).NbTot = n; }

    // The reports shown, by their title.
    std::vector<std::string> Rapports() const {
        std::vector<std::string> t;
        for (const auto& m : op.messages) t.push_back(m.titre);
        return t;
    }

    std::string dossier;
    OperateurScript op;
};

// Adds a record to a table through the engine.
inline void Ajoute(const Base& base, std::string_view table, Champs champs) {
    auto rs = data::OuvreTable(base, table, jet::dbOpenTable);
    rs->AddNew();
    for (const auto& [nom, v] : champs) rs->Set(nom, v);
    rs->Update();
    rs->Close();
}

// The same on an open database's file.
inline std::vector<Ligne> Lit(const Base& base, const std::string& sql) { return Lit(base->Name(), sql); }

}  // namespace convtol::test

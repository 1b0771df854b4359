// Test fixture shared by the conversion tests: a temporary folder holding databases built from the
// editions' schemas at a chosen version, opened as the run's BaseSource, BaseDest and BaseKso, the
// program folders pointed into it, the catalogue rebuilt, the run's state reset, and a scripted
// operator that records what the routines show. Everything is closed and removed at the end.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/appli.h"
#include "app/catalogue.h"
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
using Ligne = std::map<std::string, Valeur>;

class BasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "convtol-test-");
        appli::DefinitCheminAppli(dossier);
        for (const auto& d : {appli::Dossiers().RepModeleKso, appli::Dossiers().RepTravailKso,
                              appli::Dossiers().RepModeleVantor, appli::Dossiers().RepTravailVantor})
            fichiers::CreeDossier(d);
        data::DefinitDossierIniVantor(dossier);
        catalogue::ConstruitCatalogue();
        run::Etat() = run::EtatRun{};
        run::OublieValeursWin();
        appli::ArretDemande = false;
    }
    void TearDown() override {
        run::OublieValeursWin();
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
    static void Estime(int ligne, long n) { catalogue::Element(ligne).NbTot = n; }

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

// Every record of an SQL query, read with SQLite itself from the database's file (so that the
// test sees what is stored, not what the engine gives back), column by column: NULL as Null,
// integers and reals as numbers, texts as texts.
inline std::vector<Ligne> Lit(const std::string& fichier, const std::string& sql) {
    std::vector<Ligne> lignes;
    jet::Idle(jet::dbFreeLocks);  // the engine's grouped stores reach the file
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "ouverture de " << fichier << " : " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return lignes;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << " : " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return lignes;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        Ligne l;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            Valeur v = Valeur::Null();
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: v = Valeur(static_cast<double>(sqlite3_column_int64(st, i))); break;
            case SQLITE_FLOAT: v = Valeur(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: v = Valeur(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)))); break;
            default: break;
            }
            l[sqlite3_column_name(st, i)] = v;
        }
        lignes.push_back(std::move(l));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return lignes;
}
inline std::vector<Ligne> Lit(const Base& base, const std::string& sql) { return Lit(base->Name(), sql); }

// A stored date ("YYYY-MM-DD HH:MM:SS") as dd/mm/yyyy.
inline std::string Date(const Valeur& v) {
    if (v.EstNull()) return "<Null>";
    const auto serie = dates::DepuisStockage(v.Texte());
    return serie ? dates::Formate(*serie, "dd/mm/yyyy") : "<" + v.Texte() + ">";
}

inline std::string T(const Valeur& v) { return v.EstNull() ? "<Null>" : v.Texte(); }
inline double N(const Valeur& v) { return v.EstNull() ? -999999 : v.Nombre(); }

}  // namespace convtol::test

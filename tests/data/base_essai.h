// A fresh database file in a temporary folder for the data layer's tests, with small helpers to
// create tables and add records through the engine.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/jet/jet.h"

namespace convtol::test {

class BaseEssai : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = std::filesystem::temp_directory_path() /
                  ("convtol_data_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
        fichier = (dossier / "essai.mdb").string();
        base = jet::DefaultWorkspace().CreateDatabase(fichier);
    }
    void TearDown() override {
        while (jet::DefaultWorkspace().NiveauTransactions() > 0) jet::DefaultWorkspace().Rollback();
        if (base && base->EstOuverte()) base->Close();
        base.reset();
        std::filesystem::remove_all(dossier);
    }

    struct DefChamp {
        std::string nom;
        int type;
        int taille = 0;
    };
    // Creates a table with these fields and, when given, a primary index on its first field.
    void CreeTable(const std::string& nom, std::initializer_list<DefChamp> champs, bool primaire = true) {
        jet::TableDef def(nom);
        for (const auto& c : champs) def.CreateField(c.nom, c.type, c.taille);
        if (primaire) def.CreateIndex("PrimaryKey", champs.begin()->nom, true, true);
        base->GetTableDefs().Append(def);
        jet::Idle(jet::dbFreeLocks);  // the engine's grouped stores committed: other connections see it
    }
    // Adds one record with these field values.
    void Ajoute(const std::string& table, std::initializer_list<std::pair<const char*, Valeur>> valeurs) {
        auto rs = base->OpenRecordset(table, jet::dbOpenTable);
        rs->AddNew();
        for (const auto& [champ, v] : valeurs) rs->Set(champ, v);
        rs->Update();
        rs->Close();
        jet::Idle(jet::dbFreeLocks);
    }

    std::filesystem::path dossier;
    std::string fichier;
    std::shared_ptr<jet::Database> base;
};

}  // namespace convtol::test

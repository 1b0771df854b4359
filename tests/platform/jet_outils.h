// Helpers of the engine tests: a scratch folder per test, the number of the engine error a call
// raises, and a small table most tests start from.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/jet/jet.h"
#include "platform/poste.h"

namespace convtol::jet::test {

class Dossier {
public:
    Dossier() {
        char modele[] = "/tmp/convtol-jet-XXXXXX";
        chemin_ = mkdtemp(modele);
    }
    ~Dossier() {
        std::error_code ec;
        std::filesystem::remove_all(chemin_, ec);
    }
    std::string Fichier(const std::string& nom) const { return (chemin_ / nom).string(); }

private:
    std::filesystem::path chemin_;
};

// prefixe followed by the number i ("C" 12 gives "C12").
inline std::string Numerote(const char* prefixe, long i) {
    std::string r = prefixe;
    r += std::to_string(i);
    return r;
}

// The engine error number raised by f, 0 when none.
inline int Numero(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erreur& e) {
        return e.Numero();
    }
    return 0;
}

// "Client": Code (Text 10, primary index "PrimaryKey"), Nom (Text 40, index "Nom"), Ville (Text 30,
// may be empty), Solde (Currency), Actif (Boolean), Cree (Date), Id (auto-increment Long).
inline TableDef TableClient() {
    TableDef t("Client");
    t.CreateField("Code", dbText, 10).Required = true;
    t.CreateField("Nom", dbText, 40);
    auto& ville = t.CreateField("Ville", dbText, 30);
    ville.AllowZeroLength = true;
    ville.DefaultValue = "\"\"";
    t.CreateField("Solde", dbCurrency).DefaultValue = "0";
    t.CreateField("Actif", dbBoolean).DefaultValue = "=Vrai";
    t.CreateField("Cree", dbDate);
    t.CreateField("Id", dbLong).Attributes = dbAutoIncrField;
    t.CreateIndex("PrimaryKey", "Code", true, true);
    t.CreateIndex("Nom", "Nom;Ville");
    return t;
}

// A scratch folder with a new database holding TableClient().
class BaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        poste::Definit(poste::Formats{});
        chemin_ = dossier_.Fichier("Vantor.mdb");
        base_ = DefaultWorkspace().CreateDatabase(chemin_);
        base_->GetTableDefs().Append(TableClient());
    }
    void TearDown() override {
        while (DefaultWorkspace().NiveauTransactions() > 0) DefaultWorkspace().Rollback();
        if (base_) base_->Close();
    }
    void Ajoute(const std::string& code, const std::string& nom, const std::string& ville = "") {
        auto rs = base_->OpenRecordset("Client");
        rs->AddNew();
        rs->Set("Code", Valeur(code));
        rs->Set("Nom", Valeur(nom));
        rs->Set("Ville", Valeur(ville));
        rs->Update();
    }

    Dossier dossier_;
    std::string chemin_;
    std::shared_ptr<Database> base_;
};

}  // namespace convtol::jet::test

// Small program folders and companies for the run's tests, built with the engine: a program folder
// (under /tmp, every folder name of 8 characters or fewer) with templates of the three editions,
// origin companies of "Tolbrane Windows" and "Gorvelle Vantorel", and destination data folders.
// Every table holds a field "Id" and a known number of records, so that counts can be checked.
//
// RegistreIsole empties the routine registry for a test (the real routines are linked into the
// test programs too) and puts every routine back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "contexte/formulaire.h"
#include "ui/menu.h"
#include "data/acces.h"
#include "data/bases.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "run/aiguillage.h"
#include "run/etat.h"
#include "run/routines.h"

namespace convtol::test {

// A folder /tmp/ctXXXXXX removed with everything in it at the end.
class DossierTemp {
public:
    DossierTemp() {
        char modele[] = "/tmp/ctXXXXXX";
        if (::mkdtemp(modele)) chemin = modele;
    }
    ~DossierTemp() {
        try {
            if (!chemin.empty()) fichiers::SupprimeArbre(chemin);
        } catch (...) {
        }
    }
    DossierTemp(const DossierTemp&) = delete;
    DossierTemp& operator=(const DossierTemp&) = delete;
    std::string operator/(const std::string& nom) const { return chemin + "/" + nom; }
    std::string chemin;
};

inline void EcritTexte(const std::string& fichier, const std::string& contenu) {
    std::ofstream(fichier, std::ios::binary | std::ios::trunc) << contenu;
}

// A ".dat" file of an edition: a first line, then the version line.
inline void EcritDat(const std::string& fichier, const std::string& version) {
    EcritTexte(fichier, "Gorvelle\r\nVersion : " + version + "\r\n");
}

using Tables = std::vector<std::pair<std::string, int>>;

// A database with the given tables, each with a Long "Id" and that many records.
inline void CreeBase(const std::string& fichier, const Tables& tables) {
    auto base = jet::DefaultWorkspace().CreateDatabase(fichier);
    for (const auto& [nom, nombre] : tables) {
        jet::TableDef def(nom);
        def.CreateField("Id", jet::dbLong);
        base->GetTableDefs().Append(def);
        auto rs = base->OpenRecordset(nom, jet::dbOpenTable);
        for (int i = 1; i <= nombre; ++i) {
            rs->AddNew();
            rs->Set("Id", Valeur(i));
            rs->Update();
        }
        rs->Close();
    }
    base->Close();
}

// Records of one table, read through the engine.
inline long NombreEnregistrements(const std::string& fichier, const std::string& table) {
    auto base = jet::DefaultWorkspace().OpenDatabase(fichier, false, true);
    auto rs = base->OpenRecordset(table, jet::dbOpenTable);
    long n = rs->RecordCount();
    rs->Close();
    base->Close();
    return n;
}

// The origin tables of a "Tolbrane Windows" company: the TableWin of row r holds r records.
inline Tables TablesWindows() {
    run::ConstruitCatalogue();
    Tables t;
    for (int r = 1; r <= run::NbElements; ++r) {
        const std::string nom = run::Description(r).tableWin;
        if (!nom.empty()) t.push_back({nom, r});
    }
    return t;
}

// The Vantorel table of row r when it is the same in every generation of the edition ("" when
// it depends on the generation or on the database).
inline std::string TableVantorFixe(int r) {
    const auto& t = run::Description(r).tableVantorel;
    return std::string(t.ancienne) == t.recente && !t.siPresente ? t.ancienne : "";
}

// The tables of a Vantorel database: every fixed Vantorel table of the items, the quotes and
// invoices, and the tables of the edition's generation (recent: the financial tables; old: the
// older ones).
inline Tables TablesVantorel(bool recente, const std::map<std::string, int>& nombres = {}) {
    run::ConstruitCatalogue();
    std::vector<std::string> noms;
    for (int r = 1; r <= run::NbElements; ++r)
        if (!TableVantorFixe(r).empty()) noms.push_back(TableVantorFixe(r));
    if (recente) {
        noms.insert(noms.end(), {"FinancModeReg", "FinancEcheancier"});
    } else {
        noms.insert(noms.end(), {"ModeReglement", "Echeance", "Journaux", "Lien", "Reglement"});
    }
    Tables t;
    for (const auto& n : noms) {
        auto it = nombres.find(n);
        t.push_back({n, it == nombres.end() ? 0 : it->second});
    }
    return t;
}

// KSO tables: the same names as the Vantorel ones, empty.
inline Tables TablesKso() { return TablesVantorel(false); }

struct Programme {
    std::string dossier;  // the program folder, with its final "/"
};

// A program folder with the three editions' templates. The Vantorel template holds a few records
// (3 "Civilite", 2 "TVA", 1 "Sauvegarde") so that the KSO estimation has something to count.
inline Programme CreeProgramme(const std::string& dossier, const std::string& versionVantorel = "1.3.00",
                               const std::string& versionKso = "1.0.00") {
    const bool recente = versionVantorel >= "1.3";
    fichiers::CreeDossier(dossier);
    for (const char* d : {"DBVantor", "DBKso", "DBTolWin"}) fichiers::CreeDossier(dossier + "/" + d);
    CreeBase(dossier + "/DBVantor/Vantor.mdb", TablesVantorel(recente, {{"Civilite", 3}, {"TVA", 2}, {"Sauvegarde", 1}}));
    EcritDat(dossier + "/DBVantor/Vantor.dat", versionVantorel);
    CreeBase(dossier + "/DBVantor/PrmEdt.Mdb", {{"Edition", 1}});
    CreeBase(dossier + "/DBVantor/Date.Mdb", {{"Date", 1}});
    CreeBase(dossier + "/DBKso/Gorve.mdb", TablesKso());
    EcritDat(dossier + "/DBKso/Gorve.dat", versionKso);
    CreeBase(dossier + "/DBKso/PrmEdt.Mdb", {{"Edition", 1}});
    CreeBase(dossier + "/DBKso/Date.Mdb", {{"Date", 1}});
    CreeBase(dossier + "/DBTolWin/tolbr.MDB", TablesWindows());
    CreeBase(dossier + "/DBTolWin/PRMEDT.MDB", {{"Edition", 1}});
    appli::DefinitCheminAppli(dossier);
    return {appli::Dossiers().CheminAppli};
}

// A stand-in for the external DOS converter: a shell script installed as "convert.ex" in the program
// folder. Its body sees the work folder as $w (taken from its "Win:::" argument) and writes the
// status file through `etat "LINE"` (whole, by a rename, as the real converter does).
inline void EcritConvertisseur(const std::string& programme, const std::string& corps) {
    const std::string chemin = fichiers::Joint(programme, "convert.ex");
    EcritTexte(chemin, "#!/bin/sh\n"
                       "for a in \"$@\"; do case \"$a\" in Win:::*) w=\"${a#Win:::}\";; esac; done\n"
                       "etat() { printf '%s\\r\\n' \"$1\" > \"$w/Etat.tmp\" && mv \"$w/Etat.tmp\" \"$w/Etat.txt\"; }\n" +
                           corps + "\n");
    std::filesystem::permissions(chemin, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

// A "Tolbrane Windows" company folder "SocNN" in parent: tolbrNN.mdb, SteNN.dat, PrmEdtNN.Mdb.
inline std::string CreeSocieteWindows(const std::string& parent, const std::string& nn = "07") {
    std::string s = parent + "/Soc" + nn;
    std::filesystem::create_directories(s);
    CreeBase(s + "/tolbr" + nn + ".mdb", TablesWindows());
    EcritTexte(s + "/Ste" + nn + ".dat", "Tolbrane\r\n");
    CreeBase(s + "/PrmEdt" + nn + ".Mdb", {{"Edition", 1}});
    return s;
}

// A "Gorvelle Vantorel" company folder: Vantor.mdb (row r's table holding r records), Ste.dat,
// PrmEdt.Mdb, Date.Mdb.
inline std::string CreeSocieteVantorel(const std::string& dossier, const std::string& version = "1.3.00") {
    std::filesystem::create_directories(dossier);
    run::ConstruitCatalogue();
    std::map<std::string, int> nombres;
    for (int r = 1; r <= run::NbElements; ++r)
        if (!TableVantorFixe(r).empty()) nombres[TableVantorFixe(r)] = r;
    CreeBase(dossier + "/Vantor.mdb", TablesVantorel(version >= "1.3", nombres));
    EcritDat(dossier + "/Ste.dat", version);
    CreeBase(dossier + "/PrmEdt.Mdb", {{"Edition", 1}});
    CreeBase(dossier + "/Date.Mdb", {{"Date", 1}});
    return dossier;
}

// A destination data folder of the edition of that stage (1 Windows, 2 Vantorel, 3 KSO).
inline std::string CreeDonnees(const std::string& dossier, int etape, const std::string& version = "1.3.00") {
    std::filesystem::create_directories(dossier);
    if (etape == run::etape::Windows) EcritTexte(dossier + "/Tolbr.ini", "[Tolbrane]\r\n");
    if (etape == run::etape::Vantorel) EcritDat(dossier + "/Vantor.dat", version);
    if (etape == run::etape::Kso) EcritDat(dossier + "/Gorve.dat", version);
    return dossier;
}

// The form as the window leaves it after the operator chose the editions and typed the fields.
inline void RemplitFormulaire(int origine, int destination, const std::string& s0, const std::string& s1,
                              const std::string& s2) {
    ui::Menu menu(appli::Form());
    menu.ChoixOrigine(origine);
    menu.ChoixDestination(destination);
    appli::Form().Saisie = {s0, s1, s2};
}

// Every name the dispatch table and the estimation look up.
inline std::vector<std::string> NomsRoutines() {
    std::vector<std::string> noms = {"CreeTableJournaux", "CreeTableReglement",     "CreeTableLien",
                                     "CreeTableBqRemise", "CreeTableLienKso",       "CreeTableReglementKso"};
    for (int r = 1; r <= run::NbElements; ++r)
        for (const auto& a : run::AppelsLigne(r)) noms.push_back(a.routine);
    return noms;
}

// Empties the registry of every routine the run would call, and restores it at the end.
class RegistreIsole {
public:
    RegistreIsole() {
        for (const auto& nom : NomsRoutines()) {
            if (auto* r = run::TrouveRoutineWin(nom)) win_[nom] = *r;
            if (auto* r = run::TrouveRoutineKso(nom)) kso_[nom] = *r;
            if (auto* r = run::TrouveRoutineKsoTable(nom)) ksoTable_[nom] = *r;
            if (auto* r = run::TrouveCreationTable(nom)) creations_[nom] = *r;
            run::RetireRoutine(nom);
        }
    }
    ~RegistreIsole() {
        for (const auto& nom : NomsRoutines()) run::RetireRoutine(nom);
        for (auto& [n, r] : win_) run::EnregistreRoutine(n, r);
        for (auto& [n, r] : kso_) run::EnregistreRoutine(n, r);
        for (auto& [n, r] : ksoTable_) run::EnregistreRoutine(n, r);
        for (auto& [n, r] : creations_) run::EnregistreCreationTable(n, r);
    }
    RegistreIsole(const RegistreIsole&) = delete;
    RegistreIsole& operator=(const RegistreIsole&) = delete;

    // Registers, under every name of the dispatch table, a routine that appends "name" (or
    // "name(table)") to `appels` and, when given, runs `effet` with the row.
    void Enregistreur(std::vector<std::string>& appels, std::function<void(const std::string&, int)> effet = {}) {
        for (int r = 1; r <= run::NbElements; ++r)
            for (const auto& a : run::AppelsLigne(r)) {
                std::string nom = a.routine;
                if (a.etape == run::etape::Vantorel) {
                    run::EnregistreRoutine(nom, run::RoutineWin([&appels, nom, effet](const run::ContexteRun&, int l) {
                                               appels.push_back(nom);
                                               if (effet) effet(nom, l);
                                           }));
                } else if (a.argument == run::ArgumentTable::Aucun) {
                    run::EnregistreRoutine(nom, run::RoutineKso([&appels, nom, effet](const run::ContexteRun&, int l, const run::Base&,
                                                                                       const run::Base&) {
                                               appels.push_back(nom);
                                               if (effet) effet(nom, l);
                                           }));
                } else {
                    run::EnregistreRoutine(
                        nom, run::RoutineKsoTable([&appels, nom, effet](const run::ContexteRun&, const std::string& table, int l,
                                                                         const run::Base&, const run::Base&) {
                            appels.push_back(nom + "(" + table + ")");
                            if (effet) effet(nom, l);
                        }));
                }
            }
    }

private:
    std::map<std::string, run::RoutineWin> win_;
    std::map<std::string, run::RoutineKso> kso_;
    std::map<std::string, run::RoutineKsoTable> ksoTable_;
    std::map<std::string, run::CreationTable> creations_;
};

}  // namespace convtol::test

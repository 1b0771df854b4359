// The files of each edition's company; see editions.h.
#include "run/editions.h"

#include <stdexcept>

#include "contexte/appli.h"
#include "platform/texte.h"
#include "run/etat.h"

namespace convtol::run {
namespace {

const Edition kKso{
    etape::Kso,
    "Gorvelle KSO",
    "Gorve.mdb",
    // The company file starts as the template's; the company details copy puts the company's name
    // on its first line.
    {{"Gorve.mdb", "Gorve.mdb"}, {"Gorve.dat", "Ste.dat"}, {"PrmEdt.Mdb", "PrmEdt.Mdb"}, {"Date.Mdb", "Date.Mdb"}},
    {
        {"Gorve.mdb", "Gorve.mdb", Presence::Requis, nullptr},
        {"Ste.dat", "Ste.dat", Presence::Requis, nullptr},
        {"PrmEdt.Mdb", "PrmEdt.Mdb", Presence::Requis, nullptr},
        {"Date.Mdb", "Date.Mdb", Presence::Requis, nullptr},
        // The company details copy writes the KSO company's settings file.
        {"ste.ini", "Ste.ini", Presence::SiEcrit, "CopieKso_DefSte"},
    },
};

const Edition kVantorel{
    etape::Vantorel,
    "Gorvelle Vantorel",
    "Vantor.mdb",
    {{"Vantor.mdb", "Vantor.mdb"}, {"Vantor.dat", "Vantor.dat"}, {"PrmEdt.Mdb", "PrmEdt.Mdb"}, {"Date.Mdb", "Date.Mdb"}},
    {
        {"Vantor.mdb", "Vantor.mdb", Presence::Requis, nullptr},
        {"Vantor.dat", "Ste.dat", Presence::Requis, nullptr},
        {"PrmEdt.Mdb", "PrmEdt.Mdb", Presence::Requis, nullptr},
        {"Date.Mdb", "Date.Mdb", Presence::Requis, nullptr},
        // Nothing writes a Vantorel "Ste.ini": the edition builds its own when it opens the company.
        {"Ste.ini", "Ste.ini", Presence::Facultatif, nullptr},
    },
};

const Edition kWindows{
    etape::Windows,
    "Tolbrane Windows",
    "tolbr{NN}.MDB",
    {{"tolbr.MDB", "tolbr{NN}.MDB"}, {"PRMEDT.MDB", "PRMEDT{NN}.MDB"}},
    {
        {"tolbr{NN}.MDB", "tolbr{NN}.MDB", Presence::Requis, nullptr},
        {"PRMEDT{NN}.MDB", "PRMEDT{NN}.MDB", Presence::Requis, nullptr},
        // Written by the external DOS converter next to the database it fills.
        {"Ste{NN}.dat", "Ste{NN}.dat", Presence::Requis, nullptr},
    },
};

}  // namespace

const Edition& EditionDeStage(int e) {
    switch (e) {
        case etape::Windows: return kWindows;
        case etape::Vantorel: return kVantorel;
        case etape::Kso: return kKso;
        default: throw std::out_of_range("étape sans édition de destination");
    }
}

const std::string& DossierModele(int e) {
    const auto& d = appli::Dossiers();
    switch (e) {
        case etape::Windows: return d.RepModeleTolWin;
        case etape::Vantorel: return d.RepModeleVantor;
        case etape::Kso: return d.RepModeleKso;
        default: throw std::out_of_range("étape sans dossier de modèles");
    }
}

const std::string& DossierTravail(int e) {
    const auto& d = appli::Dossiers();
    switch (e) {
        case etape::Windows: return d.RepTravailTolWin;
        case etape::Vantorel: return d.RepTravailVantor;
        case etape::Kso: return d.RepTravailKso;
        default: throw std::out_of_range("étape sans dossier de travail");
    }
}

std::vector<std::string> MotifsTravail(int e) {
    const Edition& ed = EditionDeStage(e);
    std::vector<std::string> motifs;
    auto ajoute = [&motifs](const char* nom) {
        const std::string motif = NomFichier(nom, "??");
        for (const char* suite : {"", "-journal", "-wal", "-shm"}) motifs.push_back(motif + suite);
    };
    for (const auto& m : ed.modeles) ajoute(m.travail);
    for (const auto& p : ed.places) ajoute(p.travail);
    if (e == etape::Windows)
        for (const char* etat : {"Etat.txt", "Etat.txt.tmp"}) motifs.push_back(etat);
    return motifs;
}

std::string NomFichier(const char* nom, const std::string& numero) { return texte::Remplace(nom, "{NN}", numero); }

}  // namespace convtol::run

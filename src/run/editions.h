// The files that make up a company of each destination edition, as data: the templates shipped
// in the program folder and their names in the work folder, and the files a finished run places
// in the new company folder, in order. "{NN}" in a name stands for NumeroDossier.
#pragma once

#include <string>
#include <vector>

namespace convtol::run {

// Whether a file must be present in the work folder when the result is placed.
enum class Presence {
    Requis,      // always there (copied from a template)
    SiEcrit,     // written during the run by the routine named in `ecrivain`: required when that
                 // routine is part of the program, else skipped when absent
    Facultatif,  // no routine writes it for this edition: copied when present, else skipped
};

struct FichierModele {
    const char* modele;   // in the template folder
    const char* travail;  // in the work folder
};

struct FichierPlace {
    const char* travail;  // in the work folder
    const char* cible;    // in the new company folder
    Presence presence;
    const char* ecrivain;  // routine that writes it (Presence::SiEcrit), else nullptr
};

struct Edition {
    int etape;                 // stage number (etat.h)
    const char* nom;           // "Gorvelle KSO", …
    const char* base;          // the work database among the work files
    std::vector<FichierModele> modeles;
    std::vector<FichierPlace> places;
};

// The edition of stage 1 (Tolbrane Windows), 2 (Gorvelle Vantorel) or 3 (Gorvelle KSO).
const Edition& EditionDeStage(int etape);

// The template and work folders of the edition of that stage (appli::Dossiers()).
const std::string& DossierModele(int etape);
const std::string& DossierTravail(int etape);

// The patterns of the files a run puts in the work folder of that stage's edition: its work files
// and the files placed from there, the journals the engine keeps beside a database, and for
// "Tolbrane Windows" the external DOS converter's status file. Emptying a work folder deletes
// these and nothing else, so that a folder given by mistake loses nothing of its own.
std::vector<std::string> MotifsTravail(int etape);

// A name of the tables with "{NN}" replaced by the company number.
std::string NomFichier(const char* nom, const std::string& numero);

}  // namespace convtol::run

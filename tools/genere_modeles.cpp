// genere_modeles: writes the template folders of the editions into a program folder, from the
// schemas the program carries (editions/*.schema). Run by the build (target convtol_templates).
//
//   genere_modeles [--vantorel VERSION] PROGRAM_FOLDER
//
// PROGRAM_FOLDER/DBTolWin, DBVantor and DBKso receive each edition's empty databases and edition
// text file; an existing file is replaced. --vantorel builds the "Gorvelle Vantorel" template of
// another version (12005, 13000, …) than the shipped one, its ".dat" file saying so.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "platform/texte.h"

namespace {

using namespace convtol;

struct Dossier {
    const char* edition;
    const char* nom;  // template folder of the program folder
};
const Dossier dossiers[] = {
    {schema::TolbraneWindows, "DBTolWin"},
    {schema::GorvelleVantorel, "DBVantor"},
    {schema::GorvelleKso, "DBKso"},
};

void EcritTexte(const std::string& chemin, const std::string& utf8) {
    std::ofstream out(fichiers::Natif(chemin), std::ios::binary | std::ios::trunc);
    out << texte::VersAnsi(utf8);
    if (!out.flush()) throw std::runtime_error("écriture impossible : " + chemin);
}

void GenereEdition(const schema::Edition& edition, const std::string& dossier, int version) {
    fichiers::CreeDossier(dossier);
    for (const auto& f : edition.fichiers) {
        std::string chemin = fichiers::Joint(dossier, f.nom);
        if (fichiers::Existe(chemin)) fichiers::SupprimeFichiers(dossier, f.nom);
        schema::CreeBase(edition, f.nom, chemin, version);
    }
    if (!edition.dat.empty()) EcritTexte(fichiers::Joint(dossier, edition.dat), schema::TexteDat(edition, version));
}

int Usage() {
    std::cerr << "usage : genere_modeles [--vantorel VERSION] DOSSIER_PROGRAMME\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int versionVantorel = 0;
    std::string appli;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--vantorel" && i + 1 < argc) {
            std::string v = argv[++i];
            auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), versionVantorel);
            if (ec != std::errc() || fin != v.data() + v.size() || versionVantorel <= 0) return Usage();
        } else if (appli.empty() && !a.empty() && a[0] != '-') {
            appli = a;
        } else {
            return Usage();
        }
    }
    if (appli.empty()) return Usage();
    try {
        fichiers::CreeDossier(appli);
        for (const auto& d : dossiers) {
            const schema::Edition& e = schema::Integree(d.edition);
            int version = texte::EgalSansCasse(e.nom, schema::GorvelleVantorel) ? versionVantorel : 0;
            GenereEdition(e, fichiers::Joint(appli, d.nom), version);
        }
    } catch (const jet::Erreur& e) {
        std::cerr << "genere_modeles : erreur " << e.Numero() << " du moteur : " << e.Description() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "genere_modeles : " << e.what() << '\n';
        return 1;
    }
    return 0;
}

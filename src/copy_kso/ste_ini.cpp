// "Ste.Ini" and "Ste.Dat" of the KSO work folder; see ste_ini.h.
#include "copy_kso/ste_ini.h"

#include <fstream>
#include <iterator>

#include "contexte/appli.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/profil.h"
#include "platform/texte.h"

namespace convtol::copiekso {
namespace {

[[noreturn]] void Refuse(const std::string& chemin) {
    throw jet::Erreur(fichiers::err::AccesChemin, "Erreur d'accès au chemin/fichier : " + chemin);
}

// The file of the work folder under that name, in whatever case it already exists.
std::string FichierTravail(std::string_view nom) {
    return fichiers::Resout(fichiers::Joint(appli::Dossiers().RepTravailKso, nom));
}

}  // namespace

std::string FichierSteIni() { return FichierTravail("Ste.Ini"); }

std::string LitSteIni(std::string_view section, std::string_view cle, std::string_view defaut) {
    return profil::LitCle(FichierSteIni(), section, cle, defaut);
}

void EcritSteIni(std::string_view section, std::string_view cle, std::string_view valeur) {
    const std::string f = FichierSteIni();
    if (!profil::EcritCle(f, section, cle, valeur)) Refuse(f);
}

void EcritSteDat(std::string_view raisonSociale) {
    const auto modele = fichiers::Trouve(appli::Dossiers().RepModeleKso, "GORVE.Dat");
    if (!modele) throw jet::Erreur(fichiers::err::FichierIntrouvable,
                                   "Fichier introuvable : " + fichiers::Joint(appli::Dossiers().RepModeleKso, "GORVE.Dat"));
    std::ifstream in(fichiers::Natif(*modele), std::ios::binary);
    if (!in) Refuse(*modele);
    const std::string octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The template's first line is the place of the company name; its line end is kept.
    const std::size_t fin = octets.find('\n');
    std::string finLigne = "\r\n";
    std::string suite;
    if (fin != std::string::npos) {
        finLigne = (fin > 0 && octets[fin - 1] == '\r') ? "\r\n" : "\n";
        suite = octets.substr(fin + 1);
    }
    const std::string cible = FichierTravail("Ste.Dat");
    std::ofstream out(fichiers::Natif(cible), std::ios::binary | std::ios::trunc);
    out << texte::VersAnsi(raisonSociale) << finLigne << suite;
    out.flush();
    if (!out) Refuse(cible);
}

}  // namespace convtol::copiekso

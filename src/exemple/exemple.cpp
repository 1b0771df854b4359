// The sample companies of a demo and their placing into a folder (see exemple.h).
#include "exemple/exemple.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "exemple/exemple_dos.h"
#include "exemple/exemple_ecriture.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/profil.h"
#include "platform/schema.h"
#include "platform/texte.h"

namespace convtol::exemple {

namespace {

// Entries of DIR, written in a scratch folder then moved into place in this order.
const char* const entrees[] = {"TolDos", "TolWin", "Vantorel", "DonneesTolWin", "DonneesVantorel", "DonneesKso"};
// Kept out of the list above because it isn't moved from the scratch folder: PlaceDemo writes it
// straight into the final folder, whose paths its text names.
const char* const Lisezmoi = "LISEZMOI.txt";

// Replaces a file that already exists. Binary mode keeps the bytes as given, so the CR LF built by
// TexteSociete isn't expanded again.
void EcritFichier(const std::string& chemin, const std::string& octets) {
    std::ofstream out(fichiers::Natif(chemin), std::ios::binary | std::ios::trunc);
    out << octets;
    // One test covers every failure: a stream that did not open refuses the write and stays
    // failed, and the flush pushes out buffered bytes, so that a full disk shows here and not
    // unnoticed in the destructor.
    if (!out.flush()) throw fichiers::Erreur(fichiers::err::AccesChemin, "écriture impossible", chemin);
}

// Turns the false of profil::EcritCle into the same exception EcritFichier throws, so that a
// settings file that can't be written stops the demo too.
void EcritCle(const std::string& fichier, const char* section, const char* cle, const std::string& valeur) {
    if (!profil::EcritCle(fichier, section, cle, valeur))
        throw fichiers::Erreur(fichiers::err::AccesChemin, "écriture impossible", fichier);
}

// The edition text file of a company: its name, then its version line (ANSI, CR LF).
std::string TexteSociete(const std::string& nom, int version) {
    return texte::VersAnsi(nom + "\r\nVersion : " + schema::TexteVersion(version) + "\r\n");
}

// Opens a new database of the edition's file layout for a fast fill in one transaction.
class Remplissage {
public:
    // The file must exist before it is opened, and the transaction begins last. If one of these
    // steps throws, the destructor doesn't run, as the object was never completed.
    Remplissage(const char* edition, const char* fichier, const std::string& chemin, int version,
                schema::Contenu contenu) {
        schema::CreeBase(edition, fichier, chemin, version, contenu);
        base_ = jet::DefaultWorkspace().OpenDatabase(chemin, true, false, jet::ConnexionTravail);
        jet::DefaultWorkspace().BeginTrans();
    }
    // Does its work only when Termine was not reached, that is when a writer threw: the partial
    // fill is rolled back, then the database closed. Nothing may escape from here, since an
    // exception leaving a destructor during unwinding ends the program.
    ~Remplissage() {
        if (!base_) return;
        try {
            jet::DefaultWorkspace().Rollback();
            base_->Close();
        } catch (...) {
            // Already failing: the caller reports the first failure.
        }
    }
    jet::Database& Base() { return *base_; }
    // To be called last, once all records are written: without it the destructor undoes the fill.
    // The reset tells the destructor that nothing is left to undo, and Base() must not be used
    // afterwards.
    void Termine() {
        jet::DefaultWorkspace().CommitTrans(jet::dbForceOSFlush);
        base_->Close();
        base_.reset();
    }

private:
    // Set from the constructor until the end of Termine; the destructor reads it as "fill not
    // finished".
    std::shared_ptr<jet::Database> base_;
};

// Adds the records written to n, which the writers of both databases share. The company number 01
// recurs in the folder, the file names and the "Societes" key, so a change of number has to be
// made in all of them.
void EcritTolWin(const Societe& s, const std::string& dossier, long& n) {
    std::string donnees = fichiers::Joint(dossier, "TolWin");
    std::string societe = fichiers::Joint(donnees, "Soc01");
    fichiers::CreeDossier(donnees);
    fichiers::CreeDossier(societe);
    const int version = schema::Integree(schema::TolbraneWindows).version;
    {
        // The braces end this fill before the next one starts: both use the transaction of the
        // same default workspace.
        Remplissage r(schema::TolbraneWindows, "tolbr.MDB", fichiers::Joint(societe, "tolbr01.mdb"), 0,
                      schema::Contenu::Modele);
        EcritReferenceWin(s, r.Base(), n);
        EcritTiersWin(s, r.Base(), n);
        EcritCatalogueWin(s, r.Base(), n);
        EcritDocumentsWin(s, r.Base(), n);
        EcritAchatsWin(s, r.Base(), n);
        EcritComptaWin(s, r.Base(), n);
        EcritSuiviWin(s, r.Base(), n);
        EcritImportsWin(s, r.Base(), n);
        r.Termine();
    }
    {
        Remplissage r(schema::TolbraneWindows, "PRMEDT.MDB", fichiers::Joint(societe, "PrmEdt01.Mdb"), 0,
                      schema::Contenu::Modele);
        EcritParametresEdition(r.Base(), n);
        r.Termine();
    }
    EcritFichier(fichiers::Joint(societe, "Ste01.dat"), TexteSociete(s.raisonSociale, version));
    const std::string ini = fichiers::Joint(donnees, "Tolbr.ini");
    EcritCle(ini, "Tolbrane", "Version", schema::TexteVersion(version));
    EcritCle(ini, "Societes", "01", s.raisonSociale);
}

// Unlike the Windows company, this one lies directly in its folder, without a numbered subfolder.
// The edition's version is read once and goes into the three databases and the text file, so that
// they agree.
void EcritVantorel(const Societe& s, const std::string& dossier, long& n) {
    std::string societe = fichiers::Joint(dossier, "Vantorel");
    fichiers::CreeDossier(societe);
    const int version = schema::Integree(schema::GorvelleVantorel).version;
    {
        // The company as a conversion leaves it: with the journals, payments and matchings that
        // the edition's own database no longer has from version 13000 on.
        Remplissage r(schema::GorvelleVantorel, "Vantor.mdb", fichiers::Joint(societe, "Vantor.mdb"), version,
                      schema::Contenu::Complet);
        // Goes before the record writers, inside the transaction the constructor has begun.
        AjouteChampsSupplementVantor(r.Base());
        EcritReferenceVantor(s, r.Base(), n);
        EcritTiersVantor(s, r.Base(), n);
        EcritCatalogueVantor(s, r.Base(), n);
        EcritDocumentsVantor(s, r.Base(), n);
        EcritAchatsVantor(s, r.Base(), n);
        EcritComptaVantor(s, r.Base(), n);
        EcritSuiviVantor(s, r.Base(), n);
        r.Termine();
    }
    {
        Remplissage r(schema::GorvelleVantorel, "PrmEdt.Mdb", fichiers::Joint(societe, "PrmEdt.Mdb"), version,
                      schema::Contenu::Modele);
        EcritParametresEdition(r.Base(), n);
        r.Termine();
    }
    {
        Remplissage r(schema::GorvelleVantorel, "Date.Mdb", fichiers::Joint(societe, "Date.Mdb"), version,
                      schema::Contenu::Modele);
        EcritDates(r.Base(), n);
        r.Termine();
    }
    EcritFichier(fichiers::Joint(societe, "Ste.dat"), TexteSociete(s.raisonSociale + " (Vantorel)", version));
}

// The destination data folders hold what an installation keeps there: the file that marks it
// with its version, and the edition's own database, which the F4 search of the destination
// field looks for (the folder of the file chosen there becomes the field's folder).
struct DossierDonnees {
    // Must also appear in the list of entries: PlaceDemo moves only those, and a folder left out
    // would be deleted with the scratch folder.
    const char* nom;
    const char* edition;
    const char* fichier;  // the edition's database file, as its layout names it
    const char* base;     // the name it has in the data folder
};
constexpr DossierDonnees DossiersDonnees[] = {
    {"DonneesTolWin", schema::TolbraneWindows, "tolbr.MDB", "tolbr.mdb"},
    {"DonneesVantorel", schema::GorvelleVantorel, "Vantor.mdb", "Vantor.mdb"},
    {"DonneesKso", schema::GorvelleKso, "Gorve.mdb", "Gorve.mdb"},
};

void EcritDestinations(const std::string& dossier) {
    for (const DossierDonnees& dd : DossiersDonnees) {
        const std::string d = fichiers::Joint(dossier, dd.nom);
        fichiers::CreeDossier(d);
        const schema::Edition& e = schema::Integree(dd.edition);
        // An edition that names no version text file is marked by a key in an ini file instead.
        if (e.dat.empty())
            EcritCle(fichiers::Joint(d, "Tolbr.ini"), "Tolbrane", "Version", schema::TexteVersion(e.version));
        else
            EcritFichier(fichiers::Joint(d, e.dat), texte::VersAnsi(schema::TexteDat(e)));
        // Created without a Remplissage: no sample records go in, and nothing is added to the
        // record counts.
        schema::CreeBase(e, dd.fichier, fichiers::Joint(d, dd.base));
    }
}

// Expects the final folder, not the scratch one, since the paths are there for the reader to copy
// into the program's fields.
std::string TexteLisezmoi(const std::string& dossier) {
    auto chemin = [&](const char* nom) { return fichiers::Joint(dossier, nom); };
    return "Sociétés d'exemple de convtol\n"
           "=============================\n\n"
           "Tolbrane Windows vers Gorvelle Vantorel ou Gorvelle KSO :\n"
           "  Dossier d'origine           " + chemin("TolWin/Soc01") + "\n"
           "  Répertoire de destination   " + chemin("DonneesVantorel") + "  (Gorvelle Vantorel)\n"
           "                              " + chemin("DonneesKso") + "  (Gorvelle KSO)\n\n"
           "Gorvelle Vantorel vers Gorvelle KSO :\n"
           "  Dossier d'origine           " + chemin("Vantorel") + "\n"
           "  Répertoire de destination   " + chemin("DonneesKso") + "\n\n"
           "Tolbrane DOS vers Tolbrane Windows, Gorvelle Vantorel ou Gorvelle KSO :\n"
           "  Dossier d'origine           " + chemin("TolDos") + "\n"
           "  Répertoire de destination   " + chemin("DonneesTolWin") + "  (Tolbrane Windows)\n"
           "                              " + chemin("DonneesVantorel") + "  (Gorvelle Vantorel)\n"
           "                              " + chemin("DonneesKso") + "  (Gorvelle KSO)\n\n"
           "Le dossier à créer est un nom nouveau (par exemple Essai) ; pour Tolbrane Windows,\n"
           "un numéro de deux chiffres (par exemple 02).\n";
}

// Adds up regular files at every depth. A folder that can't be opened gives 0 instead of an
// exception, as the iterator then starts at its end.
std::uintmax_t TailleDossier(const std::string& dossier) {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(fichiers::Natif(dossier), ec))
        if (e.is_regular_file(ec)) total += e.file_size(ec);
    return total;
}

// Makes the folder and its missing parents.
void CreeDossiers(const std::string& chemin) {
    // Climbs until a parent exists or none is left, then creates on the way back. With only "a"
    // present, "a/b/c" first calls itself for "a/b", creates that, then "a/b/c".
    std::string parent = fichiers::DossierParent(chemin);
    if (!parent.empty() && !fichiers::EstDossier(parent)) CreeDossiers(parent);
    fichiers::CreeDossier(chemin);
}

}  // namespace

// Expects the folder to exist. One Societe, built from the size and the seed, feeds the three
// editions, so they show the same company.
Bilan EcritDemo(const std::string& dossier, exemple::Taille taille, std::uint64_t graine) {
    using Horloge = std::chrono::steady_clock;
    auto secondes = [](Horloge::time_point depuis) {
        return std::chrono::duration<double>(Horloge::now() - depuis).count();
    };
    Bilan b;
    const auto debut = Horloge::now();
    Societe s(taille, graine);
    auto t = Horloge::now();
    EcritTolWin(s, dossier, b.tolwin.enregistrements);
    b.tolwin.secondes = secondes(t);
    t = Horloge::now();
    const std::string dos = fichiers::Joint(dossier, "TolDos");
    fichiers::CreeDossier(dos);
    EcritDos(s, dos, b.toldos.enregistrements);
    b.toldos.secondes = secondes(t);
    t = Horloge::now();
    EcritVantorel(s, dossier, b.vantorel.enregistrements);
    b.vantorel.secondes = secondes(t);
    // Outside the three timings: the destination folders count only in the total.
    EcritDestinations(dossier);
    b.tolwin.octets = TailleDossier(fichiers::Joint(dossier, "TolWin"));
    b.vantorel.octets = TailleDossier(fichiers::Joint(dossier, "Vantorel"));
    b.toldos.octets = TailleDossier(dos);
    // The bytes cover the whole folder, destinations included, so they exceed the sum of the three
    // parts, while the records are exactly that sum. Braced values are evaluated left to right, so
    // the total time also includes measuring the sizes.
    b.total = {b.toldos.enregistrements + b.tolwin.enregistrements + b.vantorel.enregistrements, TailleDossier(dossier), secondes(debut)};
    return b;
}

// Checks every name before creating anything, so a refusal leaves the folder as it was. The demo
// is then built in a scratch folder, and a failure while writing leaves no half-made company under
// a final name.
Bilan PlaceDemo(const std::string& dossier, Taille taille, std::uint64_t graine) {
    for (const char* e : entrees) {
        if (fichiers::Trouve(dossier, e))
            throw std::runtime_error("« " + fichiers::Joint(dossier, e) +
                                     " » existe déjà ; choisissez un dossier qui ne contient pas d'exemple.");
    }
    if (fichiers::Trouve(dossier, Lisezmoi))
        throw std::runtime_error("« " + fichiers::Joint(dossier, Lisezmoi) + " » existe déjà.");
    CreeDossiers(dossier);
    // Made inside the target folder, so that the moves below are renames within one place and not
    // copies.
    const std::string travail = fichiers::CreeDossierTemporaire(dossier, ".exemple-");
    try {
        Bilan b = EcritDemo(travail, taille, graine);
        // EcritDemo must have created each entry under exactly this name.
        for (const char* e : entrees) fichiers::RenommeDossier(fichiers::Joint(travail, e), fichiers::Joint(dossier, e));
        fichiers::SupprimeArbre(travail);
        std::error_code ec;
        // The readme has to hold good from any current directory, hence an absolute path with "."
        // and ".." resolved; if that fails, the path as given is used. Normalizing keeps a final
        // separator, which is removed below.
        std::string absolu = std::filesystem::absolute(fichiers::Natif(dossier), ec).lexically_normal().string();
        if (ec || absolu.empty()) absolu = dossier;
        // Written last, once all entries are in place.
        EcritFichier(fichiers::Joint(dossier, Lisezmoi), TexteLisezmoi(fichiers::SansSeparateurFinal(absolu)));
        return b;
    } catch (...) {
        // The scratch folder may already be gone (the entries were moved): removing it is then a no-op.
        if (fichiers::EstDossier(travail)) fichiers::SupprimeArbre(travail);
        throw;
    }
}

}  // namespace convtol::exemple

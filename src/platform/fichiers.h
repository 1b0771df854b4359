// File and folder services of the platform, as the editions' system offers them: paths written
// with "\" or "/", file names that match without regard to case ("tolbr01.MDB" finds
// "tolbr01.mdb", "soc07" finds "Soc07"), "?" and "*" patterns, folders made, listed and emptied,
// files copied durably, and a folder moved into place in one step. Every piece of file work of the
// core goes through here.
//
// Failures are raised as fichiers::Erreur carrying the platform's file error number (53 file not
// found, 75 path or file access error, …) and the system's own reason, so that a caller can skip
// the numbers it expects and show the others.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::fichiers {

// The platform's file error numbers.
namespace err {
constexpr int ErreurES = 57;            // device input/output error
constexpr int FichierExisteDeja = 58;
constexpr int DisquePlein = 61;
constexpr int PermissionRefusee = 70;
constexpr int FichierIntrouvable = 53;
constexpr int AccesChemin = 75;         // path or file access error (also: the folder exists)
constexpr int CheminIntrouvable = 76;
}  // namespace err

class Erreur : public std::runtime_error {
public:
    // numero: one of err::…; raison: the system's reason ("Permission denied"); chemin: the path.
    Erreur(int numero, std::string raison, std::string chemin);
    int Numero() const { return numero_; }
    const std::string& Raison() const { return raison_; }
    const std::string& Chemin() const { return chemin_; }

private:
    int numero_;
    std::string raison_;
    std::string chemin_;
};

// The Erreur of a system error code (errno) met on that path.
Erreur ErreurSysteme(int code, std::string chemin);

// --- Paths -------------------------------------------------------------------------------------

bool EstSeparateur(char c);  // "\" or "/"
// The path with every "\" turned into the native "/".
std::string Natif(std::string_view chemin);
bool FinitParSeparateur(std::string_view chemin);
// Without its final separators ("C:\A\" -> "C:\A"); a lone separator stays.
std::string SansSeparateurFinal(std::string_view chemin);
// With one final separator: the path's own kind ("\" when it holds only "\"), else "/".
std::string AvecSeparateurFinal(std::string_view chemin);
// dossier and nom joined by one separator (the folder's own kind when it ends with one).
std::string Joint(std::string_view dossier, std::string_view nom);
// The last piece of the path, final separators ignored ("C:\A\Soc07\" -> "Soc07").
std::string DernierNom(std::string_view chemin);
// The folder holding the path's last piece, without its final separator ("" when none).
std::string DossierParent(std::string_view chemin);

// --- Names and patterns ----------------------------------------------------------------------

// True when nom matches motif: "?" stands for one character, "*" for any run of characters
// (none included); letters compare without regard to case, accented ones too.
bool Correspond(std::string_view nom, std::string_view motif);

// The path as it is on disk: every piece that does not exist as written is looked up among the
// entries of its folder without regard to case (the first in name order wins). Pieces not found
// are kept as written, so the result of a missing path is the path itself in native form.
std::string Resout(std::string_view chemin);
// The actual path of the entry of dossier named nom without regard to case; nullopt when absent.
std::optional<std::string> Trouve(std::string_view dossier, std::string_view nom);

// --- Queries (never raise) -----------------------------------------------------------------------

bool Existe(std::string_view chemin);       // a file or a folder
bool EstDossier(std::string_view chemin);
bool EstFichier(std::string_view chemin);
// Names (not paths) of the entries of dossier matching motif, in name order; files only unless
// dossiers is true (then folders too). An unreadable or missing folder gives an empty list.
std::vector<std::string> Liste(std::string_view dossier, std::string_view motif = "*", bool dossiers = false);

// --- Changes (raise Erreur) ----------------------------------------------------------------------

// Makes the folder (its parent must exist). An existing folder raises 75 unless existantAccepte.
void CreeDossier(std::string_view chemin, bool existantAccepte = true);
// Copies the file source to cible (replaced when it exists); the data and the new entry are
// flushed to disk before it returns. A missing source raises 53.
void CopieFichier(std::string_view source, std::string_view cible);
// Gives cible the permission bits of source (a program copied into another folder stays runnable).
void CopieDroits(std::string_view source, std::string_view cible);
// Deletes the files of dossier matching motif (folders are left alone); the count deleted.
// A missing folder raises 76; a file that cannot be deleted raises at once.
int SupprimeFichiers(std::string_view dossier, std::string_view motif = "*");
// Deletes the folder and everything under it; a missing path is not an error.
void SupprimeArbre(std::string_view chemin);
// Moves the folder source to cible in one step: cible appears whole or not at all. An existing
// cible raises 58; both must lie on the same file system.
void RenommeDossier(std::string_view source, std::string_view cible);
// Flushes the folder's entries (names made, renamed or deleted in it) to disk.
void SynchroniseDossier(std::string_view dossier);
// A new empty folder inside parent, named prefixe followed by a few unique characters.
std::string CreeDossierTemporaire(std::string_view parent, std::string_view prefixe);
// Creates and removes a file in dossier, to find out before a long run that it can receive files
// (a read-only share, a folder without write permission, a full disk); raises Erreur with the
// system's reason when it cannot. The probe file's name starts with ".ConvTol-essai-".
void EssaieEcriture(std::string_view dossier);

// Writes contenu as the whole file chemin in one step: into a new hidden file beside it, flushed
// to disk, then renamed over chemin, so that a crash never leaves half a file and an existing
// chemin is replaced whole or not at all.
void EcritFichierEntier(std::string_view chemin, std::string_view contenu);

// Every CopieFichier first calls this observer with source and cible, when one is set; it may
// refuse the copy by raising Erreur. Test programs inject copy faults through it; nullptr removes it.
using ObservateurCopie = std::function<void(const std::string& source, const std::string& cible)>;
void DefinitObservateurCopie(ObservateurCopie observateur);
// Every EssaieEcriture first calls this observer with the folder, when one is set; it may refuse by
// raising Erreur (test programs stand for a read-only folder with it).
using ObservateurEssai = std::function<void(const std::string& dossier)>;
void DefinitObservateurEssai(ObservateurEssai observateur);

// --- Checksums --------------------------------------------------------------------------------

// 64-bit FNV-1a of the file's bytes; raises 53 when it cannot be read.
std::uint64_t Somme(std::string_view chemin);
// Every file under dossier by its path relative to dossier ("/" separated), with its checksum.
std::map<std::string, std::uint64_t> SommesArbre(std::string_view dossier);

}  // namespace convtol::fichiers

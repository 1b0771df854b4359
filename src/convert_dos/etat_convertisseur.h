// The converter's status file "Etat.txt" in the work folder: one line of four comma-separated
// values, the state (0 starting, 1 working, -1 finished, 2 or more failed), the message between
// double quotes, the total and the position. convtol reads it while the converter writes it, so
// each version is written whole into a neighbouring file and renamed over the previous one: a
// reader sees the old line or the new one, never half of one.
#pragma once

#include <string>

namespace convtol::dos {

inline constexpr const char* FichierEtat = "Etat.txt";
// Written once the conversion has stored its records, before the final state: UTF-8 lines,
// fields separated by tabs, "T", the Windows table, its records stored, refused and deleted in
// the DOS edition (left out); then "R", the Windows table, the DOS file, the record's number and
// why it was refused.
inline constexpr const char* FichierBilan = "Bilan.txt";

// The line as written ("1,\"CLIENT.DBF\",200,50\r\n"); a double quote inside the message becomes
// an apostrophe, which the reader cannot mistake for the end of the text.
std::string LigneEtat(int etat, const std::string& message, long total, long position);

// Replaces a file of the work folder by the text, whole (a neighbouring file renamed over it);
// raises fichiers::Erreur when it cannot.
void EcritFichierTravail(const std::string& dossierTravail, const char* nom, const std::string& contenu);

// Replaces the status file of the work folder; raises fichiers::Erreur when it cannot.
void EcritEtat(const std::string& dossierTravail, int etat, const std::string& message, long total, long position);

}  // namespace convtol::dos

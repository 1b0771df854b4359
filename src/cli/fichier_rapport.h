// Where a run's report file may be written, checked before the run, and the writing itself. A
// report never goes into the origin company folder, the program folder (its templates, work
// folders and settings) or the new company folder, wherever the path leads through links or
// "..", and with names compared without regard to case as the editions compare them; an existing
// file is replaced only when it is a report of ours, never another file given by a typing error.
// Shared by every report the batch writes (each says how to recognise its own files).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace convtol::cli {

// A folder no report may go into, and how the refusal names it ("le dossier de la société
// d'origine").
struct DossierProtege {
    std::string chemin;
    std::string role;
};

// Tells whether the beginning of an existing file (its first bytes) is a report of this kind.
using ReconnaitRapport = std::function<bool(const std::string& debut)>;

// Why the report cannot be written at `fichier`, "" when it can: a folder, a path inside (or
// equal to) a protected folder, an existing file that is not a report, a folder that cannot
// receive files (tried by creating and removing a file in it). Nothing is left behind.
std::string RaisonRapportRefuse(const std::string& fichier, const std::vector<DossierProtege>& proteges,
                                const ReconnaitRapport& estRapport);

// The JSON run report: it opens with its "origine" key.
bool EstRapportJson(const std::string& debut);
// Any report the batch writes: the JSON run report, a migration day's JSON summary (it opens with
// its "liste" key) or an HTML page (marked as written by convtol in its head).
bool EstRapportConvtol(const std::string& debut);
// The line of an HTML page's head that marks it as ours.
inline constexpr const char* MarqueHtml = "<meta name=\"generator\" content=\"convtol\">";

// Writes the report whole (a temporary file beside it, renamed over it); "" when written, else the
// system's reason in French.
std::string EcritRapportEntier(const std::string& fichier, const std::string& contenu);

}  // namespace convtol::cli

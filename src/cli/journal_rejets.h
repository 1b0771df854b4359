// The whole reject list of one batch run, for the reports that show every record: run::Rejets
// keeps the first ones of each row in memory; this journal writes the others, as they are named,
// into a file of a temporary folder it makes in the given folder (the program folder), and reads
// them back row by row for the report. Memory stays bounded whatever the count. The journal
// observes the reject list from its construction to its destruction, which removes its folder.
// It is made once the run holds its program folder: the journals a killed run left there go then.
#pragma once

#include <fstream>
#include <string>

#include "cli/rapport.h"

namespace convtol::cli {

class JournalRejets {
public:
    explicit JournalRejets(std::string dossier);
    ~JournalRejets();
    JournalRejets(const JournalRejets&) = delete;
    JournalRejets& operator=(const JournalRejets&) = delete;

    // Reads the records written so far back; valid while the journal lives.
    SuiteRejets Suite();
    // False once a write failed (the reports then say the list is incomplete).
    bool Complet() const { return complet_; }

private:
    void Ecrit(int ligne, const run::Rejet& rejet);

    std::string parent_, dossier_, fichier_;
    std::ofstream sortie_;
    bool complet_ = true;
};

}  // namespace convtol::cli

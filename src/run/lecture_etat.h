// Reading the external DOS converter's status file "Etat.txt": four comma-separated values, the
// state, the message (between double quotes, or bare up to the next comma), the total and the
// position. The converter rewrites the file while the DOS stage reads it, so a reading can fail:
// a missing file, an empty one, a line cut short or a number that is not one all give nothing,
// and the stage simply reads again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace convtol::run {

struct EtatConvertisseur {
    long etat = 0;      // -1 finished, 0 and 1 working, more than 1 failed
    std::string message;
    long total = 0;     // the count that stands for 100 %
    long position = 0;  // the count done
};

// The four fields of the file's text; nothing when it does not hold them all.
std::optional<EtatConvertisseur> AnalyseEtat(std::string_view texte);
// The file read and analysed; nothing when it cannot be read or analysed.
std::optional<EtatConvertisseur> LitEtatConvertisseur(const std::string& chemin);

}  // namespace convtol::run

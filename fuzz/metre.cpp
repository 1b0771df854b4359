// Fuzz target of the métré formula language: arbitrary bytes as a métré text, through ConvertitMetre
// for a destination before and from version 14000, and through the interpreter's own entries with
// the other options (no kept locals, one pass, one line at a time). The first byte chooses the
// workstation's separators; nothing may crash, leak, or break the shape of the outputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/convertit_metre.h"
#include "formula/metre.h"
#include "platform/poste.h"

namespace {

void Verifie(bool condition) {
    if (!condition) std::abort();
}

// The formula text is "" or ends with three NUL-terminated sections.
void VerifieFormule(const std::string& f) {
    if (f.empty()) return;
    std::size_t nuls = 0;
    for (char c : f) nuls += c == '\0';
    Verifie(f.back() == '\0' && nuls >= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace convtol;
    if (size == 0) return 0;
    const std::uint8_t choix = data[0];
    const std::string_view texte(reinterpret_cast<const char*>(data + 1), size - 1);

    poste::Formats f;
    f.separateurDecimal = (choix & 1) ? "." : ",";
    f.separateurMilliers = (choix & 2) ? "" : ((choix & 1) ? "," : " ");
    poste::Definit(f);

    for (int version : {13000, 14000}) {
        std::string formule = "x", resultat = "y";
        const bool evalue = data::ConvertitMetre(texte, formule, resultat, version);
        if (texte.find_first_not_of(' ') == std::string_view::npos) {
            Verifie(evalue && formule == "x" && resultat == "y");  // blank: left as they were
        } else if (evalue) {
            VerifieFormule(formule);
        } else {
            Verifie(formule.empty() && resultat.empty());
        }
    }

    formule::Metre m((choix & 4) ? 13999 : 14000);
    m.InitMetre(true, true);
    m.EvalueMetre(texte, (choix & 8) != 0, (choix & 16) != 0, (choix & 32) != 0);
    VerifieFormule(m.SortieFormule());
    int type = 0;
    const formule::ValeurMetre v = m.EvalueLigne(texte, choix % 3, type, (choix & 64) ? 5.5 : 0);
    Verifie(type == -1 || type == 4 || type == 5);
    (void)v;
    return 0;
}

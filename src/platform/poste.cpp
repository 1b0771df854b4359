// The workstation's number and date formats; see poste.h.
#include "platform/poste.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string_view>

namespace convtol::poste {

namespace {
std::optional<Formats>& Courants() {
    static std::optional<Formats> f;
    return f;
}

// The environment's numeric locale name, as setlocale would choose it.
std::string NomLocale() {
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

// The workstation shows digit groups with a plain blank; locales may give a no-break space.
std::string Blanc(std::string s) {
    if (s == "\xC2\xA0" || s == "\xE2\x80\xAF" || s == "\xE2\x80\x89") return " ";
    return s;
}
}  // namespace

const Formats& Actuels() {
    if (!Courants()) Courants() = DuSysteme();
    return *Courants();
}

void Definit(const Formats& f) { Courants() = f; }

Formats DuSysteme() {
    Formats f;  // French defaults
    const std::string nom = NomLocale();
    if (nom.empty() || nom == "C" || nom == "POSIX" || nom.rfind("C.", 0) == 0) return f;
    locale_t loc = newlocale(LC_NUMERIC_MASK, nom.c_str(), static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return f;
    const std::string_view decimal = nl_langinfo_l(RADIXCHAR, loc);
    const std::string_view milliers = nl_langinfo_l(THOUSEP, loc);
    if (!decimal.empty()) f.separateurDecimal = std::string(decimal);
    f.separateurMilliers = Blanc(std::string(milliers));
    freelocale(loc);
    // The short date order is day/month/year on the workstations this system serves.
    return f;
}

}  // namespace convtol::poste

// `convtol metre`; see metre.h.
#include "cli/metre.h"

#include <charconv>
#include <iostream>
#include <iterator>
#include <optional>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/commandes.h"
#include "cli/json.h"
#include "cli/options.h"
#include "data/convertit_metre.h"
#include "platform/poste.h"
#include "platform/texte.h"

namespace convtol::cli {
namespace {

// Reads a whole métré from a stream, normalises its line ends, has data::ConvertitMetre compute
// the formula and the result, and prints both in one of three forms. LitOptions runs first, and
// separators given as options are installed through poste::Definit before the conversion. The
// texts are printed even when the evaluation fails; the message and status 1 come after them.
constexpr int Succes = 0, Echec = 1, ErreurUsage = 2;

constexpr const char* Usage = "Usage : convtol metre [--version N] [--decimal C] [--groupe C] [--visible | --json]\n";

constexpr const char* Aide =
    "Usage : convtol metre [--version N] [--decimal C] [--groupe C] [--visible | --json]\n"
    "\n"
    "Lit un métré sur l'entrée standard (UTF-8 ; sections séparées par le caractère NUL, lignes par\n"
    "CR LF, un LF seul valant CR LF), le convertit comme une conversion le ferait et affiche le texte\n"
    "de la formule puis celui du résultat.\n"
    "\n"
    "  --version N   version « Gorvelle Vantorel » de destination (défaut 14000)\n"
    "  --decimal C   séparateur décimal du poste (défaut : celui du système)\n"
    "  --groupe C    séparateur des milliers du poste, \"\" pour aucun (défaut : celui du système)\n"
    "  --visible     montre les caractères invisibles : \\0 (NUL), \\r (CR), \\n (LF), \\t (tabulation),\n"
    "                \\\\ (barre oblique inverse), \\xHH (autre caractère de contrôle) ; une ligne\n"
    "                « formule  : … » puis une ligne « résultat : … »\n"
    "  --json        un objet JSON {\"formule\": \"…\", \"resultat\": \"…\"}\n"
    "  --aide, --help  affiche cette aide\n"
    "\n"
    "Sans --visible ni --json : la formule telle quelle, un saut de ligne, le résultat tel quel, un\n"
    "saut de ligne.\n"
    "Statut de sortie :\n"
    "  0  métré évalué (ou entrée vide)\n"
    "  1  le métré ne peut pas être évalué (plus de trois sections, ou plus de 501 lignes dans une\n"
    "     section)\n"
    "  2  erreur d'usage\n";

enum class Forme { Brute, Visible, Json };

// The separators are optional so that "not given", which keeps the current setting, differs from
// an empty --groupe, which asks for no grouping.
struct Options {
    int version = formule::VersionParDefaut;
    std::optional<std::string> decimal, groupe;
    Forme forme = Forme::Brute;
};

Options LitOptions(const std::vector<std::string>& args) {
    Options o;
    bool formeDonnee = false;
    LecteurOptions l(args);
    while (l.Suivante()) {
        const std::string& nom = l.Nom();
        auto Drapeau = [&](Forme f) {
            l.SansValeur();
            // Repeating the same flag is accepted, the other one is refused. Without formeDonnee,
            // the first flag would already clash with the default Forme::Brute.
            if (formeDonnee && o.forme != f) throw OptionIncorrecte{"--visible et --json s'excluent"};
            o.forme = f;
            formeDonnee = true;
        };
        if (nom == "--version") {
            const std::string v = l.Valeur();
            int n = 0;
            auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole value must be consumed: "14000a" leaves fin before the end. "-1" parses as
            // an int and is refused by the sign test, while 0 passes; a number too large for an
            // int is reported through ec.
            if (v.empty() || ec != std::errc() || fin != v.data() + v.size() || n < 0)
                throw OptionIncorrecte{"--version attend un numéro de version entier positif (14000 par exemple), pas « " + v + " »"};
            o.version = n;
        } else if (nom == "--decimal") {
            o.decimal = l.Valeur();
            if (texte::Len(*o.decimal) != 1) throw OptionIncorrecte{"--decimal attend un seul caractère"};
        } else if (nom == "--groupe") {
            o.groupe = l.Valeur();
            // Unlike --decimal, which needs a length of exactly 1, this accepts an empty value.
            if (texte::Len(*o.groupe) > 1) throw OptionIncorrecte{"--groupe attend un seul caractère, ou \"\" pour aucun"};
        } else if (nom == "--visible") {
            Drapeau(Forme::Visible);
        } else if (nom == "--json") {
            Drapeau(Forme::Json);
        } else {
            throw OptionIncorrecte{"option inconnue « " + l.Brut() + " »"};
        }
    }
    return o;
}

// Lines end with CR LF: a LF that no CR precedes becomes CR LF; nothing else changes.
std::string FinsDeLigne(std::string_view s) {
    std::string r;
    // The extra sixteenth is only a guess at the CRs to be added; the string grows further if
    // there are more.
    r.reserve(s.size() + s.size() / 16);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Looks back in the input, not in r, so existing CR LF pairs are not doubled: "a\nb\r\nc"
        // becomes "a\r\nb\r\nc". A CR on its own stays as it is.
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) r += '\r';
        r += s[i];
    }
    return r;
}

}  // namespace

// Works byte by byte. The backslash is doubled so that a backslash followed by n in the text
// cannot be mistaken for an escaped line feed.
std::string Visible(std::string_view s) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character below 0x20; as unsigned it is copied unchanged.
        const auto o = static_cast<unsigned char>(c);
        switch (c) {
            case '\0': r += "\\0"; break;
            case '\r': r += "\\r"; break;
            case '\n': r += "\\n"; break;
            case '\t': r += "\\t"; break;
            case '\\': r += "\\\\"; break;
            default:
                if (o < 0x20 || o == 0x7F) {
                    r += "\\x";
                    // High half first, then low half: 0x1B gives "\x1B".
                    r += Hex[o >> 4];
                    r += Hex[o & 15];
                } else {
                    r += c;
                }
        }
    }
    return r;
}

int Metre(const std::vector<std::string>& arguments, std::istream& entree, std::ostream& sortie,
          std::ostream& erreurs) {
    if (DemandeAide(arguments)) {
        sortie << Aide;
        return Succes;
    }
    Options o;
    try {
        o = LitOptions(arguments);
    } catch (const OptionIncorrecte& e) {
        erreurs << "convtol metre : " << e.texte << "\n" << Usage;
        return ErreurUsage;
    }
    if (o.decimal || o.groupe) {
        // Starts from the current settings, so giving one option leaves the other separator as it
        // was.
        poste::Formats f = poste::Actuels();
        if (o.decimal) f.separateurDecimal = *o.decimal;
        if (o.groupe) f.separateurMilliers = *o.groupe;
        // Tested after merging, because a single option can collide with the system's value:
        // --decimal "," is refused where the comma already groups thousands, unless --groupe
        // changes that.
        if (f.separateurDecimal == f.separateurMilliers) {
            erreurs << "convtol metre : le séparateur décimal et celui des milliers doivent différer (précisez "
                       "--decimal et --groupe)\n"
                    << Usage;
            return ErreurUsage;
        }
        // Must precede ConvertitMetre for the conversion to run under the chosen separators.
        poste::Definit(f);
    }

    // Stream buffer iterators take each char as it comes; formatted reading would skip spaces and
    // line ends, which belong to the métré.
    const std::string lu{std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
    std::string formule, resultat;
    const bool evalue = data::ConvertitMetre(FinsDeLigne(lu), formule, resultat, o.version);

    switch (o.forme) {
        // Strings are written by their length, so NUL characters inside them go out too.
        case Forme::Brute: sortie << formule << '\n' << resultat << '\n'; break;
        case Forme::Visible:
            sortie << "formule  : " << Visible(formule) << "\nrésultat : " << Visible(resultat) << '\n';
            break;
        case Forme::Json:
            sortie << "{\"formule\": " << ChaineJson(formule) << ", \"resultat\": " << ChaineJson(resultat) << "}\n";
            break;
    }
    // Checked after printing, so the output keeps its form, JSON included, and the failure shows
    // only in the message and the status.
    if (!evalue) {
        erreurs << "convtol metre : le métré ne peut pas être évalué (plus de trois sections, ou plus de 501 "
                   "lignes dans une section)\n";
        return Echec;
    }
    return Succes;
}

namespace {
int CommandeMetre(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
#ifdef _WIN32
    // The texts go through as bytes: CR LF and NUL are part of them.
    _setmode(_fileno(stdin), _O_BINARY);
    // Both modes must be set before the first byte passes. Text mode would also take a Ctrl-Z in
    // the input as its end.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Unties cin from cout, so reading the input no longer triggers flushes of the output.
    std::cin.tie(nullptr);
    return Metre(arguments, std::cin, std::cout, std::cerr);
}
}  // namespace

CONVTOL_COMMANDE("metre", "évalue un métré lu sur l'entrée standard (formule et résultat)", &CommandeMetre);

}  // namespace convtol::cli

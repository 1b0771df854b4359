// The HTML pages of the reports; see rapport_html.h.
#include "cli/rapport_html.h"

#include <sstream>
#include <ostream>

#include "cli/fichier_rapport.h"
#include "platform/texte.h"

namespace convtol::cli {
namespace {

// The marks stand for the grid's pictures; borders print where backgrounds often do not.
constexpr const char* Style = R"(
body { font-family: sans-serif; font-size: 11pt; margin: 1.5em; color: #000; }
h1 { font-size: 16pt; } h2 { font-size: 13pt; margin-top: 1.5em; } h3 { font-size: 11pt; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #888; padding: 0.15em 0.5em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.n { text-align: right; }
table.champs th { width: 12em; }
.marque { display: inline-block; width: 0.7em; height: 0.7em; margin-right: 0.4em; border: 0.35em solid; }
.complet { border-color: #2a7d2a; } .aucun { border-color: #b22222; } .partiel { border-color: #e08000; }
.texte { white-space: pre-wrap; }
@media print {
  body { margin: 0; font-size: 9pt; }
  thead { display: table-header-group; }
  tr { page-break-inside: avoid; }
  a { color: #000; text-decoration: none; }
}
)";

// Leaves body and html open: each page writer must close them at its end. The title is escaped
// here, so callers pass it raw.
void Entete(std::ostream& o, const std::string& titre) {
    o << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n" << MarqueHtml << "\n<title>" << TexteHtml(titre)
      << "</title>\n<style>" << Style << "</style>\n</head>\n<body>\n<h1>" << TexteHtml(titre) << "</h1>\n";
}

// Only `valeur` is escaped; `nom` goes out as it is and must be a literal fit for HTML.
void Champ(std::ostream& o, const char* nom, const std::string& valeur) {
    o << "<tr><th>" << nom << "</th><td>" << TexteHtml(valeur) << "</td></tr>\n";
}

// The lower-cased picture name doubles as the CSS class: "COMPLET" takes its colour from
// ".complet" in Style. A new outcome therefore needs a rule of the same name there. A row that did
// not run gets an empty cell.
std::string Image(const std::string& image) {
    if (image.empty()) return "";
    std::string classe = texte::LCase(image);
    return "<span class=\"marque " + classe + "\"></span>" + TexteHtml(image);
}

// The four cells must keep the order of the header written by GroupeRejets. The reason's class
// preserves its line breaks.
void Rejet(std::ostream& o, const run::Rejet& r) {
    o << "<tr><td>" << TexteHtml(r.table) << "</td><td>" << TexteHtml(r.cle) << "</td><td>"
      << (r.champ.empty() ? "—" : TexteHtml(r.champ)) << "</td><td class=\"texte\">" << TexteHtml(r.raison)
      << "</td></tr>\n";
}

// A row without rejects gets no heading at all. The id "rejets-N" is the target of the link on the
// row's reject count in EcritRapportHtml, so the two must change together.
void GroupeRejets(std::ostream& o, const DonneesRapport& r, const LigneRapport& l) {
    if (l.rejetsTotal == 0) return;
    o << "<h3 id=\"rejets-" << l.ligne << "\">";
    if (l.ligne > 0) o << l.ligne << ". ";
    o << TexteHtml(l.libelle) << " : " << l.rejetsTotal << " enregistrement" << (l.rejetsTotal > 1 ? "s" : "")
      << " non repris</h3>\n<table>\n<thead><tr><th>Table</th><th>Clé</th><th>Champ</th><th>Raison</th></tr></thead>\n"
         "<tbody>\n";
    for (const auto& rj : l.rejets) Rejet(o, rj);
    const long ecrits = static_cast<long>(l.rejets.size());
    long suite = 0;
    // Calling an empty std::function would throw, hence the first test; the second skips the call
    // when the kept rejects are already the whole list.
    if (r.suiteRejets && l.rejetsTotal > ecrits)
        r.suiteRejets(l.ligne, [&](const run::Rejet& rj) {
            // Each record goes straight to the stream, so a long list is not built up here.
            // `suite` is read just after the call, so the function must deliver its records before
            // it returns.
            Rejet(o, rj);
            ++suite;
        });
    o << "</tbody>\n</table>\n";
    // Compares what was written with the true total. With 500 rejects, 100 kept and no
    // continuation, 100 < 500 and the page says so; if the continuation brings 400, nothing is
    // added.
    if (ecrits + suite < l.rejetsTotal)
        o << "<p>Seuls les " << ecrits + suite << " premiers de ces " << l.rejetsTotal
          << " enregistrements ont pu être gardés pour ce rapport.</p>\n";
}

// A number matching no row, 0 included, takes the label of what lies outside the items.
std::string LibelleLigne(const DonneesRapport& r, int ligne) {
    for (const auto& l : r.lignes)
        if (l.ligne == ligne) return std::to_string(ligne) + ". " + l.libelle;
    return "Hors des éléments";
}

// A relative file name as a link target: bytes outside the unreserved set percent-encoded.
std::string Lien(const std::string& nom) {
    // Takes a bare file name, not a path: "/" is encoded too, as %2F. A UTF-8 "é" (bytes C3 A9)
    // becomes "%C3%A9".
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string r;
    // The bytes must be unsigned: a negative char would make `c >> 4` index outside Hex.
    for (unsigned char c : nom) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            r += static_cast<char>(c);
        else
            r += '%', r += Hex[c >> 4], r += Hex[c & 15];
    }
    return r;
}

}  // namespace

std::string TexteHtml(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Lit moves `i` past the character it decodes; the start is kept so that an ordinary
        // character is copied with its original bytes rather than encoded again.
        const std::size_t avant = i;
        const char32_t c = texte::Lit(s, i);
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&#39;"; break;
            default:
                // Control characters other than line breaks and tabs have no place in a page.
                if (c < 0x20 && c != '\n' && c != '\t') r += "\xEF\xBF\xBD";
                else if (c == 0xFFFD) r += "\xEF\xBF\xBD";
                else r.append(s.substr(avant, i - avant));
        }
    }
    return r;
}

// Writes the page in one pass, calling the report's `suiteRejets` on the way, so whatever that
// function relies on must still be alive. Values are passed raw to Champ, which escapes them;
// cells written directly call TexteHtml themselves.
void EcritRapportHtml(std::ostream& o, const DonneesRapport& r) {
    Entete(o, "Conversion de " + r.dossierOrigine);
    o << "<h2>Conversion</h2>\n<table class=\"champs\">\n";
    Champ(o, "Édition d'origine", r.origine);
    Champ(o, "Édition de destination", r.destination);
    Champ(o, "Dossier d'origine", r.dossierOrigine);
    Champ(o, "Données de destination", r.donnees);
    Champ(o, "Dossier à créer", r.dossier);
    Champ(o, "Dossier créé", r.dossierCree.empty() ? "aucun" : r.dossierCree);
    Champ(o, "Début", r.debut);
    Champ(o, "Fin", r.fin);
    Champ(o, "Durée", TexteDuree(r.dureeSecondes));
    Champ(o, "Issue", r.issue + (r.avecErreurs ? ", avec des erreurs" : ""));
    Champ(o, "Enregistrements non repris", std::to_string(r.rejetsTotal));
    if (r.origineJet.faite)
        Champ(o, "Fichier Jet lu", r.origineJet.fichier + " (" + r.origineJet.version + ", " +
                                       std::to_string(r.origineJet.tables) + " tables, " +
                                       std::to_string(r.origineJet.lignes) + " lignes)");
    o << "</table>\n";

    o << "<h2>Éléments</h2>\n<table>\n<thead><tr><th>N°</th><th>Fichiers</th><th>Existants</th><th>Convertis</th>"
         "<th>Rejetés</th><th>Écartés</th><th>Durée</th><th>Résultat</th></tr></thead>\n<tbody>\n";
    for (const auto& l : r.lignes) {
        o << "<tr><td class=\"n\">" << l.ligne << "</td><td>" << TexteHtml(l.libelle) << "</td><td class=\"n\">"
          << l.existants << "</td><td class=\"n\">" << l.convertis << "</td><td class=\"n\">";
        // Linked under the same condition that makes GroupeRejets write the heading, so the anchor
        // exists whenever the link does.
        if (l.rejetsTotal > 0) o << "<a href=\"#rejets-" << l.ligne << "\">" << l.rejetsTotal << "</a>";
        else o << 0;
        // The rules that left records out, on the count's tooltip.
        std::string regles;
        // Gives, for two rules, "A : 3 ; B : 2". It ends up inside a quoted attribute, which is
        // why TexteHtml must escape quotes as well.
        for (const auto& [regle, n] : l.reglesEcartes) regles += (regles.empty() ? "" : " ; ") + regle + " : " + std::to_string(n);
        o << "</td><td class=\"n\"" << (regles.empty() ? "" : " title=\"" + TexteHtml(regles) + "\"") << ">" << l.ecartes;
        // The picture tells whether the row ran: without one the duration stays blank instead of
        // showing "0,0 s".
        o << "</td><td class=\"n\">" << (l.image.empty() ? "" : TexteHtml(TexteDuree(l.secondes))) << "</td><td>"
          << Image(l.image) << "</td></tr>\n";
    }
    o << "</tbody>\n</table>\n";

    o << "<h2>Enregistrements non repris</h2>\n";
    if (r.rejetsTotal == 0) o << "<p>Aucun : chaque enregistrement lu a été repris.</p>\n";
    for (const auto& l : r.lignes) GroupeRejets(o, r, l);
    // Comes last, after the numbered rows; its `ligne` of 0 leaves the number out of the heading.
    GroupeRejets(o, r, r.horsLignes);
    if (!r.suiteComplete)
        o << "<p>La liste complète des enregistrements non repris n'a pas pu être conservée pendant la conversion.</p>\n";

    o << "<h2>Messages</h2>\n";
    if (r.messages.empty()) {
        o << "<p>Aucun message.</p>\n";
    } else {
        o << "<table>\n<thead><tr><th>Genre</th><th>Titre</th><th>Élément</th><th>Texte</th></tr></thead>\n<tbody>\n";
        for (const auto& m : r.messages)
            o << "<tr><td>" << TexteHtml(m.genre) << "</td><td>" << TexteHtml(m.titre) << "</td><td>"
              << TexteHtml(LibelleLigne(r, m.ligne)) << "</td><td class=\"texte\">" << TexteHtml(m.texte)
              << "</td></tr>\n";
        o << "</tbody>\n</table>\n";
    }
    o << "</body>\n</html>\n";
}

// Shares Entete and Champ with the report page, hence the same style. The cells of each line must
// follow the order of the header above them.
void EcritIndexHtml(std::ostream& o, const std::string& titre, const std::string& debut, const std::string& fin,
                    const std::vector<LigneIndex>& lignes) {
    Entete(o, titre);
    o << "<table class=\"champs\">\n";
    Champ(o, "Début", debut);
    Champ(o, "Fin", fin);
    Champ(o, "Conversions", std::to_string(lignes.size()));
    o << "</table>\n<h2>Conversions</h2>\n<table>\n<thead><tr><th>Ligne</th><th>Société</th><th>Origine</th>"
         "<th>Destination</th><th>Résultat</th><th>Enregistrements</th><th>Rejetés</th><th>Durée</th>"
         "<th>Rapport</th></tr></thead>\n<tbody>\n";
    for (const auto& l : lignes) {
        o << "<tr><td class=\"n\">" << l.numero << "</td><td>" << TexteHtml(l.societe) << "</td><td>"
          << TexteHtml(l.origine) << "</td><td>" << TexteHtml(l.destination) << "</td><td>" << TexteHtml(l.resultat)
          << "</td><td class=\"n\">" << l.enregistrements << "</td><td class=\"n\">" << l.rejetes
          << "</td><td class=\"n\">" << TexteHtml(TexteDuree(l.secondes)) << "</td><td>";
        // The name is written twice under different rules: percent-encoded as the target, which
        // leaves no character HTML would need escaped, and escaped as the visible text.
        if (!l.page.empty()) o << "<a href=\"" << Lien(l.page) << "\">" << TexteHtml(l.page) << "</a>";
        o << "</td></tr>\n";
    }
    o << "</tbody>\n</table>\n</body>\n</html>\n";
}

// Holds the whole page in memory, continued rejects included; for a long list, EcritRapportHtml on
// a file stream avoids that.
std::string RapportHtml(const DonneesRapport& r) {
    std::ostringstream o;
    EcritRapportHtml(o, r);
    return o.str();
}

}  // namespace convtol::cli

// Gathering the run's report and writing it as JSON; see rapport.h.
#include "cli/rapport.h"

#include <charconv>
#include <cstdio>

#include "cli/console.h"
#include "cli/json.h"
#include "cli/rapport_rapprochement.h"
#include "contexte/appli.h"
#include "contexte/formulaire.h"
#include "ui/menu.h"
#include "run/catalogue.h"

namespace convtol::cli {
namespace {

// Fills only what the reject and left-out registers know about a row; label, counts, picture and
// time keep their defaults until RassembleRapport sets them. Row 0 is a legal argument and stands
// for what was named outside the items.
LigneRapport Ligne(int ligne) {
    LigneRapport l;
    l.ligne = ligne;
    l.rejetsTotal = run::Rejets::Nombre(ligne);
    l.rejets = run::Rejets::Premiers(ligne);
    l.ecartes = run::Ecartes::Nombre(ligne);
    l.reglesEcartes = run::Ecartes::Regles(ligne);
    return l;
}

// Three decimals with a point whatever the locale, since std::to_chars ignores it and JSON accepts
// no decimal comma: 1.5 gives "1.500". The pointer returned marks the end of the text, as no
// terminating NUL is written.
std::string Fixe(double v) {
    char t[32];
    const auto fin = std::to_chars(t, t + sizeof t, v, std::chars_format::fixed, 3).ptr;
    return std::string(t, fin);
}

// Scans the whole message list and keeps those of one row, so their order stays the one shown.
// `retrait` is the indentation of the line holding the key; the entries go two spaces deeper and
// the closing bracket comes back to it.
std::string JsonMessages(const DonneesRapport& r, int ligne, const std::string& retrait) {
    std::string j = "[";
    bool premier = true;
    for (const auto& m : r.messages) {
        if (m.ligne != ligne) continue;
        j += premier ? "\n" : ",\n";
        j += retrait + "  {\"titre\": " + ChaineJson(m.titre) + ", \"texte\": " + ChaineJson(m.texte) + "}";
        premier = false;
    }
    // `premier` still true means that no message matched: the array then closes on the same line,
    // as "[]".
    return j + (premier ? "]" : "\n" + retrait + "]");
}

std::string JsonRegles(const std::vector<std::pair<std::string, long>>& regles) {
    std::string j = "[";
    // The std::string around the first literal is needed: the separator is a plain char pointer,
    // and two pointers cannot be added.
    for (std::size_t i = 0; i < regles.size(); ++i)
        j += (i == 0 ? "" : ", ") + std::string("{\"regle\": ") + ChaineJson(regles[i].first) +
             ", \"nombre\": " + std::to_string(regles[i].second) + "}";
    return j + "]";
}

// Writes just the list it is given, so the caller gives the full count under a separate key.
// "champ" and "valeur" are absent, not empty, when the reject has none; a reader must treat both
// as optional.
std::string JsonRejets(const std::vector<run::Rejet>& liste, const std::string& retrait) {
    std::string j = "[";
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const auto& rj = liste[i];
        j += i == 0 ? "\n" : ",\n";
        // The field only when the engine named one, so that the usual record keeps its three keys.
        j += retrait + "  {\"table\": " + ChaineJson(rj.table) + ", \"cle\": " + ChaineJson(rj.cle) +
             ", \"raison\": " + ChaineJson(rj.raison) + (rj.champ.empty() ? "" : ", \"champ\": " + ChaineJson(rj.champ)) +
             (rj.valeur.empty() ? "" : ", \"valeur\": " + ChaineJson(rj.valeur)) + "}";
    }
    return j + (liste.empty() ? "]" : "\n" + retrait + "]");
}

// The snapshot of the origin the run read, null when it read none (a DOS or Jet origin).
std::string JsonInstantane(const run::Instantane& i) {
    if (!i.fait) return "null";
    return "{\"fichier\": " + ChaineJson(i.fichier) + ", \"octets\": " + std::to_string(i.octets) +
           ", \"copie_secondes\": " + Fixe(i.secondes) + "}";
}

std::string JsonLectureJet(const run::LectureJet& l) {
    if (!l.faite) return "null";
    return "{\"fichier\": " + ChaineJson(l.fichier) + ", \"version\": " + ChaineJson(l.version) +
           ", \"tables\": " + std::to_string(l.tables) + ", \"lignes\": " + std::to_string(l.lignes) +
           ", \"lecture_secondes\": " + Fixe(l.secondes) + "}";
}

}  // namespace

std::string TexteDuree(double secondes) {
    // Written as a negation so that NaN, for which every comparison is false, becomes 0 along with
    // negative durations; the cast to long below would be undefined for it.
    if (!(secondes >= 0)) secondes = 0;
    char t[48];
    if (secondes < 10) {
        std::snprintf(t, sizeof t, "%.1f s", secondes);
        // snprintf follows the C locale; a point becomes the comma the operator expects, and a
        // comma already there is left alone.
        for (char* c = t; *c; ++c)
            if (*c == '.') *c = ',';
        return t;
    }
    // Rounded before the unit is chosen, so that 59.6 becomes 60 and reads "1 min 00 s", not "60
    // s". From one hour on the seconds are dropped: 3725 gives "1 h 02 min".
    const long s = static_cast<long>(secondes + 0.5);
    if (s < 60) std::snprintf(t, sizeof t, "%ld s", s);
    else if (s < 3600) std::snprintf(t, sizeof t, "%ld min %02ld s", s / 60, s % 60);
    else std::snprintf(t, sizeof t, "%ld h %02ld min", s / 3600, (s % 3600) / 60);
    return t;
}

// Copies the console's state into a Montre so that both front ends go through the same gathering.
// The console numbers rows from 1, the arrays from 0.
DonneesRapport RassembleRapport(const Console& console) {
    Montre m;
    m.messages = console.Messages();
    for (int i = 1; i <= run::NbElements; ++i) {
        m.images[static_cast<std::size_t>(i - 1)] = console.ImageLigne(i);
        m.durees[static_cast<std::size_t>(i - 1)] = console.DureeLigne(i);
    }
    return RassembleRapport(m);
}

// Reads the form, the catalogue and the run's registers as they stand at the call, so it must come
// before anything resets them. The dates, duration, outcome, created folder, error flag and reject
// continuation stay at their defaults for the caller to fill.
DonneesRapport RassembleRapport(const Montre& montre) {
    const auto& f = appli::Form();
    DonneesRapport r;
    // The form's choices index the caption tables directly, so both editions must have been chosen
    // by now.
    r.origine = ui::LegendesOrigine[f.OrigineChoisie];
    r.destination = ui::LegendesDestination[f.DestinationChoisie];
    r.dossierOrigine = f.Saisie[0];
    r.donnees = f.Saisie[1];
    r.dossier = f.Saisie[2];
    for (const auto& m : montre.messages) r.messages.push_back({m.ligne, TexteGenre(m.icone), m.titre, m.texte});
    r.rejetsTotal = run::Rejets::Total();
    // Kept apart from `lignes`, which thus holds catalogue rows alone, row i at index i - 1.
    r.horsLignes = Ligne(0);
    r.horsLignes.libelle = "Hors des éléments";
    for (int i = 1; i <= run::NbElements; ++i) {
        const auto& e = run::Element(i);
        LigneRapport l = Ligne(i);
        l.libelle = e.Libelle;
        l.existants = e.NbTot;
        l.convertis = e.NbConv;
        l.image = TexteImage(montre.images[static_cast<std::size_t>(i - 1)]);
        l.secondes = montre.durees[static_cast<std::size_t>(i - 1)];
        r.lignes.push_back(std::move(l));
    }
    r.origineJet = run::DerniereLectureJet();
    r.origineInstantane = run::DernierInstantane();
    r.rapprochement = run::DernierRapprochement();
    return r;
}

// Each line before "lignes" ends with its own comma, so a new key is added above that one. Text
// values go through ChaineJson, which supplies the quotes as well.
std::string RapportJson(const DonneesRapport& r) {
    std::string j = "{\n";
    j += "  \"origine\": " + ChaineJson(r.origine) + ",\n";
    j += "  \"destination\": " + ChaineJson(r.destination) + ",\n";
    j += "  \"dossier_origine\": " + ChaineJson(r.dossierOrigine) + ",\n";
    j += "  \"donnees\": " + ChaineJson(r.donnees) + ",\n";
    j += "  \"dossier\": " + ChaineJson(r.dossier) + ",\n";
    j += "  \"debut\": " + ChaineJson(r.debut) + ",\n";
    j += "  \"fin\": " + ChaineJson(r.fin) + ",\n";
    j += "  \"duree_secondes\": " + Fixe(r.dureeSecondes) + ",\n";
    j += "  \"issue\": " + ChaineJson(r.issue) + ",\n";
    j += "  \"dossier_cree\": " + (r.dossierCree.empty() ? std::string("null") : ChaineJson(r.dossierCree)) + ",\n";
    j += std::string("  \"avec_erreurs\": ") + (r.avecErreurs ? "true" : "false") + ",\n";
    // Messages that came outside the items go here, the others inside their row's object below.
    j += "  \"messages\": " + JsonMessages(r, 0, "  ") + ",\n";
    j += "  \"rejets_total\": " + std::to_string(r.rejetsTotal) + ",\n";
    j += "  \"rejets_hors_lignes\": " + JsonRejets(r.horsLignes.rejets, "  ") + ",\n";
    j += "  \"origine_jet\": " + JsonLectureJet(r.origineJet) + ",\n";
    j += "  \"origine_instantane\": " + JsonInstantane(r.origineInstantane) + ",\n";
    j += "  \"rapprochement\": " + JsonRapprochement(r.rapprochement, "  ") + ",\n";
    j += "  \"lignes\": [\n";
    for (std::size_t i = 0; i < r.lignes.size(); ++i) {
        const auto& l = r.lignes[i];
        j += "    {\"ligne\": " + std::to_string(l.ligne) + ", \"libelle\": " + ChaineJson(l.libelle) +
             ", \"existants\": " + std::to_string(l.existants) + ", \"convertis\": " + std::to_string(l.convertis) +
             ", \"image\": " + (l.image.empty() ? std::string("null") : ChaineJson(l.image)) +
             ", \"messages\": " + JsonMessages(r, l.ligne, "    ") + ", \"rejets_total\": " +
             std::to_string(l.rejetsTotal) + ", \"rejets\": " + JsonRejets(l.rejets, "    ") +
             ", \"ecartes\": " + std::to_string(l.ecartes) + ", \"regles_ecartes\": " + JsonRegles(l.reglesEcartes) +
             ", \"secondes\": " + Fixe(l.secondes) + "}";
        j += i + 1 < r.lignes.size() ? ",\n" : "\n";
    }
    j += "  ]\n}\n";
    return j;
}

}  // namespace convtol::cli

// Reading of a schema text (format: editions/README.md) and its consistency checks.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/dates.h"
#include "platform/schema.h"
#include "platform/texte.h"

namespace convtol::schema {
namespace {

// One word of a line: its text as written (quotes included) and its meaning (quotes removed,
// doubled quotes made single).
struct Mot {
    std::string brut;
    std::string texte;
    bool cite = false;  // written between double quotes
};

// One line of the text split into words by Decoupe. A blank line, or one that holds only a
// comment, has an empty mots and Traite passes over it.
struct LigneLue {
    int numero = 0;
    int retrait = 0;  // leading blanks
    std::vector<Mot> mots;
};

// The text of a quoted word without its quotes; requires brut to start with a quote.
// Returns false when the closing quote is missing.
bool SansGuillemets(std::string_view brut, std::string& texte) {
    // texte is filled as the scan goes, so it holds a partial text when the result is false; the
    // callers throw in that case.
    texte.clear();
    for (std::size_t i = 1; i < brut.size(); ++i) {
        if (brut[i] != '"') {
            texte += brut[i];
            continue;
        }
        // A doubled quote stands for one quote and both characters are consumed: "a""b" gives a"b.
        if (i + 1 < brut.size() && brut[i + 1] == '"') {
            texte += '"';
            ++i;
            continue;
        }
        // A lone quote closes the text and must be the last character, so "abc"def is refused
        // although its quotes are balanced.
        return i + 1 == brut.size();
    }
    return false;
}

// Line-by-line reader that builds one Edition. Lit passes each line through Decoupe and Traite;
// Traite hands it to the function for its instruction, which adds to edition_ and moves table_ and
// champCourant_, the context for the indented lines that follow. Errors in the text throw Erreur,
// so no partial Edition leaves the class.
class Lecteur {
public:
    // The text is held as a view, so its characters must outlive the reader; source is owned and
    // names the text in errors.
    Lecteur(std::string_view texte, std::string source) : texte_(texte), source_(std::move(source)) {}

    // Good for one call per reader, since the edition is moved out at the end. Verifie waits until
    // the whole text is read because an index line may name a field declared further down.
    Edition Lit() {
        edition_.source = source_;
        std::size_t debut = 0;
        int numero = 0;
        // The test is <= so that an empty text, or the empty end after a final newline, goes
        // through as one more blank line.
        while (debut <= texte_.size()) {
            std::size_t fin = texte_.find('\n', debut);
            if (fin == std::string_view::npos) fin = texte_.size();
            std::string_view ligne = texte_.substr(debut, fin - debut);
            // Drops the carriage return of CRLF line ends, which would otherwise stick to the last
            // word of the line.
            if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
            ++numero;
            Traite(Decoupe(ligne, numero));
            if (fin == texte_.size()) break;
            debut = fin + 1;
        }
        if (edition_.nom.empty()) throw Erreur(source_, 0, "instruction « edition » absente");
        for (const auto& f : edition_.fichiers) Verifie(f);
        return std::move(edition_);
    }

private:
    // The noreturn attribute lets a function such as Litteral end on this call without a final
    // return value.
    [[noreturn]] void Echec(int ligne, const std::string& message) const {
        throw Erreur(source_, ligne, message);
    }

    // Splits at blanks outside quotes. Quotes may open in the middle of a word, so nom="a b"
    // remains one word; such inner quotes stay in texte as well as in brut, and the function that
    // knows where the value begins removes them.
    LigneLue Decoupe(std::string_view ligne, int numero) const {
        LigneLue l;
        l.numero = numero;
        std::size_t i = 0;
        while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
        // A tab counts for one, like a space: indents are compared in characters, not in columns.
        l.retrait = static_cast<int>(i);
        while (i < ligne.size()) {
            while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
            // A # starts a comment only where a word would begin. Inside a word it is an ordinary
            // character, as in champ=#25/12/1998#.
            if (i >= ligne.size() || ligne[i] == '#') break;
            Mot m;
            bool dansCitation = false;
            while (i < ligne.size()) {
                char c = ligne[i];
                if (!dansCitation && (c == ' ' || c == '\t')) break;
                if (c == '"') {
                    // Inside quotes a doubled quote is copied as written and leaves dansCitation
                    // as it is; SansGuillemets makes it single later.
                    if (dansCitation && i + 1 < ligne.size() && ligne[i + 1] == '"') {
                        m.brut += "\"\"";
                        i += 2;
                        continue;
                    }
                    dansCitation = !dansCitation;
                }
                m.brut += c;
                ++i;
            }
            if (dansCitation) Echec(numero, "guillemet non fermé");
            // brut has at least one character here, because the word started on a non-blank. Only
            // a word that begins with a quote counts as quoted.
            if (m.brut.front() == '"') {
                if (!SansGuillemets(m.brut, m.texte)) Echec(numero, "texte mal cité : " + m.brut);
                m.cite = true;
            } else {
                m.texte = m.brut;
            }
            l.mots.push_back(std::move(m));
        }
        return l;
    }

    static bool Egal(std::string_view a, std::string_view b) { return texte::EgalSansCasse(a, b); }

    // A version number (0 or more).
    int Version(const std::string& texte, int ligne) const {
        int v = 0;
        // from_chars stops at the first character that is not a digit, so fin must reach the end:
        // "12a" yields 12 but is refused. An empty or too large number shows in ec, and -1 is
        // caught by v < 0.
        auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
        if (ec != std::errc() || fin != texte.data() + texte.size() || v < 0)
            Echec(ligne, "numéro de version incorrect : " + texte);
        return v;
    }

    // A "from=N" or "before=N" word; true when it was one.
    bool LitPlage(const Mot& m, Plage& p, int ligne) const {
        auto egal = m.brut.find('=');
        // False tells the caller to try its own attributes, as for default=5. A quoted word is
        // never a range.
        if (egal == std::string::npos || m.cite) return false;
        std::string cle = m.brut.substr(0, egal);
        std::string valeur = m.brut.substr(egal + 1);
        if (Egal(cle, "from")) {
            p.depuis = Version(valeur, ligne);
        } else if (Egal(cle, "before")) {
            p.avant = Version(valeur, ligne);
        } else {
            return false;
        }
        // Runs after each bound, so the two may come in either order; a bound of 0 counts as not
        // set. The upper bound is excluded: from=3 before=4 leaves version 3, while from=3
        // before=3 leaves nothing and is refused.
        if (p.depuis && p.avant && p.depuis >= p.avant)
            Echec(ligne, "plage de versions vide (from=" + std::to_string(p.depuis) +
                             " before=" + std::to_string(p.avant) + ")");
        return true;
    }

    // Lines without indent are instructions of the edition; indented ones describe the table in
    // table_.
    void Traite(const LigneLue& l) {
        if (l.mots.empty()) return;
        const Mot& premier = l.mots[0];
        if (l.retrait == 0) {
            // An unindented line ends the current field, so that a prop under the next table
            // cannot join a field of the previous one.
            champCourant_ = nullptr;
            if (premier.cite) Echec(l.numero, "instruction attendue, trouvé " + premier.brut);
            if (Egal(premier.texte, "edition")) return Edition_(l);
            // A non-empty nom is the sign that the edition line was read, which is why Edition_
            // refuses an empty name.
            if (edition_.nom.empty()) Echec(l.numero, "la première instruction doit être « edition »");
            if (Egal(premier.texte, "version")) {
                if (l.mots.size() != 2) Echec(l.numero, "« version » attend un numéro");
                edition_.version = Version(l.mots[1].texte, l.numero);
                return;
            }
            if (Egal(premier.texte, "dat")) {
                if (l.mots.size() != 2) Echec(l.numero, "« dat » attend un nom de fichier");
                edition_.dat = l.mots[1].texte;
                return;
            }
            if (Egal(premier.texte, "file")) return Fichier_(l);
            if (Egal(premier.texte, "table")) return Table_(l);
            Echec(l.numero, "instruction inconnue : " + premier.texte);
        }
        // table_ is null before the first table and again after each file line.
        if (!table_) Echec(l.numero, "ligne en retrait hors d'une table");
        // index, record and prop are reserved only without quotes. A field with such a name is
        // declared with its name quoted: "index" Long.
        if (!premier.cite && Egal(premier.texte, "index")) {
            champCourant_ = nullptr;
            return Index_(l);
        }
        if (!premier.cite && Egal(premier.texte, "record")) {
            champCourant_ = nullptr;
            return Enregistrement_(l);
        }
        // Unlike index and record, prop leaves champCourant_ in place, because Propriete_ needs it
        // to choose between field and table.
        if (!premier.cite && Egal(premier.texte, "prop")) return Propriete_(l);
        Champ_(l);
    }

    void Edition_(const LigneLue& l) {
        if (!edition_.nom.empty()) Echec(l.numero, "instruction « edition » en double");
        if (l.mots.size() != 2 || l.mots[1].texte.empty()) Echec(l.numero, "« edition » attend un nom");
        edition_.nom = l.mots[1].texte;
    }

    void Fichier_(const LigneLue& l) {
        if (l.mots.size() != 2 || l.mots[1].texte.empty()) Echec(l.numero, "« file » attend un nom de fichier");
        if (edition_.TrouveFichier(l.mots[1].texte)) Echec(l.numero, "fichier en double : " + l.mots[1].texte);
        Fichier f;
        f.nom = l.mots[1].texte;
        f.ligne = l.numero;
        edition_.fichiers.push_back(std::move(f));
        // The new file has no table yet, so an indented line is refused until one is declared. The
        // old pointer must go in any case: push_back may have moved the files it leads into.
        table_ = nullptr;
    }

    void Table_(const LigneLue& l) {
        if (edition_.fichiers.empty()) Echec(l.numero, "« table » avant tout « file »");
        if (l.mots.size() < 2 || l.mots[1].texte.empty()) Echec(l.numero, "« table » attend un nom");
        Fichier& f = edition_.fichiers.back();
        if (f.TrouveTable(l.mots[1].texte)) Echec(l.numero, "table en double : " + l.mots[1].texte);
        Table t;
        t.nom = l.mots[1].texte;
        t.ligne = l.numero;
        // Attributes may come in any order, except the quoted clear name, which is accepted only
        // right after the table name.
        for (std::size_t i = 2; i < l.mots.size(); ++i) {
            const Mot& m = l.mots[i];
            if (LitPlage(m, t.plage, l.numero)) continue;
            if (m.cite && i == 2) {
                t.nomClair = m.texte;
            } else if (!m.cite && Egal(m.texte, "created")) {
                t.creee = true;
            } else if (!m.cite && m.texte.size() > 8 && Egal(m.texte.substr(0, 8), "created=")) {
                // created=5 sets creee and puts 5 in creeeDepuis. With nothing after the equals
                // sign the word has just 8 characters, misses this branch and is refused as
                // unknown.
                t.creee = true;
                t.creeeDepuis = Version(m.texte.substr(8), l.numero);
            } else {
                Echec(l.numero, "attribut de table inconnu : " + m.brut);
            }
        }
        f.tables.push_back(std::move(t));
        // Taken after push_back because the table now lives in the vector. Adding another table
        // may move it, and this line then renews the pointer.
        table_ = &f.tables.back();
    }

    // The outputs are written only on a match. Counter is no type of its own but a Long with the
    // auto-increment attribute, by which callers recognise it. Text and Memo come out with size 0;
    // Champ_ reads the real size of a Text from the line.
    static bool TypeParNom(std::string_view nom, int& type, int& taille, int& attributs) {
        struct Genre {
            const char* nom;
            int type, taille, attributs;
        };
        static const Genre genres[] = {
            {"Boolean", jet::dbBoolean, 1, jet::dbFixedField},
            {"Byte", jet::dbByte, 1, jet::dbFixedField},
            {"Integer", jet::dbInteger, 2, jet::dbFixedField},
            {"Long", jet::dbLong, 4, jet::dbFixedField},
            {"Counter", jet::dbLong, 4, jet::dbFixedField | jet::dbAutoIncrField},
            {"Currency", jet::dbCurrency, 8, jet::dbFixedField},
            {"Single", jet::dbSingle, 4, jet::dbFixedField},
            {"Double", jet::dbDouble, 8, jet::dbFixedField},
            {"Date", jet::dbDate, 8, jet::dbFixedField},
            {"Text", jet::dbText, 0, 0},
            {"Memo", jet::dbMemo, 0, 0},
        };
        for (const auto& g : genres) {
            if (Egal(nom, g.nom)) {
                type = g.type;
                taille = g.taille;
                attributs = g.attributs;
                return true;
            }
        }
        return false;
    }

    void Champ_(const LigneLue& l) {
        const auto& mots = l.mots;
        if (mots[0].texte.empty()) Echec(l.numero, "nom de champ vide");
        // A name is unique in the table whatever the version ranges: two fields of the same name
        // are refused even if their ranges never meet.
        if (table_->TrouveChamp(mots[0].texte)) Echec(l.numero, "champ en double : " + mots[0].texte);
        if (mots.size() < 2) Echec(l.numero, "type attendu après le champ " + mots[0].texte);
        Champ c;
        c.ligne = l.numero;
        c.def.Name = mots[0].texte;
        int type = 0, taille = 0, attributs = 0;
        if (mots[1].cite || !TypeParNom(mots[1].texte, type, taille, attributs))
            Echec(l.numero, "type de champ inconnu : " + mots[1].brut);
        std::size_t i = 2;
        if (type == jet::dbText) {
            if (i >= mots.size()) Echec(l.numero, "taille attendue après Text");
            // The size is compulsory and overwrites the 0 from TypeParNom: Text 50 gives 50, while
            // Text 50x and Text 300 are refused.
            auto [fin, ec] = std::from_chars(mots[i].texte.data(), mots[i].texte.data() + mots[i].texte.size(), taille);
            if (ec != std::errc() || fin != mots[i].texte.data() + mots[i].texte.size())
                Echec(l.numero, "taille de texte incorrecte : " + mots[i].brut);
            if (taille < 1 || taille > 255)
                Echec(l.numero, "taille de texte hors des limites du moteur (1 à 255) : " + mots[i].texte);
            ++i;
        }
        const bool texte = type == jet::dbText || type == jet::dbMemo;
        const bool compteur = (attributs & jet::dbAutoIncrField) != 0;
        c.def.Type = type;
        c.def.Size = taille;
        c.def.Attributes = attributs;
        // Text and Memo fields accept empty strings unless nozerolength is given below.
        c.def.AllowZeroLength = texte;
        bool defautDonne = false, sansDefaut = false;
        for (; i < mots.size(); ++i) {
            const Mot& m = mots[i];
            if (LitPlage(m, c.plage, l.numero)) continue;
            if (m.cite) Echec(l.numero, "attribut de champ inconnu : " + m.brut);
            if (Egal(m.texte, "required")) {
                c.def.Required = true;
            } else if (Egal(m.texte, "nozerolength")) {
                if (!texte) Echec(l.numero, "« nozerolength » ne s'applique qu'aux textes");
                c.def.AllowZeroLength = false;
            } else if (Egal(m.texte, "nodefault")) {
                sansDefaut = true;
            } else if (m.brut.size() >= 8 && Egal(m.brut.substr(0, 8), "default=")) {
                if (compteur) Echec(l.numero, "un compteur n'a pas de valeur par défaut");
                // The expression is kept as written, quotes included, so default="a b" stores "a
                // b" with its quotes. Nothing after the equals sign gives an empty default that
                // still counts as given.
                c.def.DefaultValue = m.brut.substr(8);
                defautDonne = true;
            } else {
                Echec(l.numero, "attribut de champ inconnu : " + m.brut);
            }
        }
        // Tested after the loop because the two words may come in either order.
        if (defautDonne && sansDefaut) Echec(l.numero, "« default= » et « nodefault » ensemble");
        // Numbers and Booleans with neither word get 0 as default; texts, counters and dates stay
        // without one.
        if (!defautDonne && !sansDefaut && !texte && !compteur && type != jet::dbDate) c.def.DefaultValue = "0";
        // Ranges play no part here: two counters are refused even if no version has both.
        if (compteur && std::any_of(table_->champs.begin(), table_->champs.end(),
                                    [](const Champ& x) { return x.def.AutoIncrement(); }))
            Echec(l.numero, "deux compteurs dans la table " + table_->nom);
        // Zero-based position in order of declaration. Fields limited to some versions count too,
        // so the third field declared gets 2 in any case.
        c.def.OrdinalPosition = static_cast<int>(table_->champs.size());
        table_->champs.push_back(std::move(c));
        // Valid until the next push_back on champs, which is followed by this same assignment.
        // Together with retraitChamp_ it lets Propriete_ decide whether a prop line belongs to
        // this field.
        champCourant_ = &table_->champs.back();
        retraitChamp_ = l.retrait;
    }

    // The field names are not looked up here but in Verifie, so an index may stand above its
    // fields. The whole field list is one word, and needs quotes if it contains blanks.
    void Index_(const LigneLue& l) {
        const auto& mots = l.mots;
        if (mots.size() < 3 || mots[1].texte.empty() || mots[2].texte.empty())
            Echec(l.numero, "« index » attend un nom et des champs");
        for (const auto& x : table_->index)
            if (Egal(x.def.Name, mots[1].texte)) Echec(l.numero, "index en double : " + mots[1].texte);
        Index x;
        x.ligne = l.numero;
        x.def.Name = mots[1].texte;
        x.def.Fields = mots[2].texte;
        for (std::size_t i = 3; i < mots.size(); ++i) {
            const Mot& m = mots[i];
            if (LitPlage(m, x.plage, l.numero)) continue;
            if (!m.cite && Egal(m.texte, "primary")) {
                // A primary index is unique as well, without the word unique.
                x.def.Primary = x.def.Unique = true;
            } else if (!m.cite && Egal(m.texte, "unique")) {
                x.def.Unique = true;
            } else {
                Echec(l.numero, "attribut d'index inconnu : " + m.brut);
            }
        }
        // As with counters, one primary index is allowed per table, even when the version ranges
        // differ.
        if (x.def.Primary && std::any_of(table_->index.begin(), table_->index.end(),
                                         [](const Index& y) { return y.def.Primary; }))
            Echec(l.numero, "deux index primaires dans la table " + table_->nom);
        table_->index.push_back(std::move(x));
    }

    // A literal value of a record or a property.
    Valeur Litteral(const Mot& m, int ligne) const {
        // Quotes always make a text: "12" and "true" in quotes are not turned into a number or a
        // Boolean.
        if (m.cite) return Valeur(m.texte);
        const std::string& t = m.texte;
        if (Egal(t, "true")) return Valeur(true);
        if (Egal(t, "false")) return Valeur(false);
        if (Egal(t, "null")) return Valeur::Null();
        if (t.size() >= 2 && t.front() == '#' && t.back() == '#') {
            int j = 0, mo = 0, a = 0;
            char s1 = 0, s2 = 0;
            std::istringstream in(t.substr(1, t.size() - 2));
            // The order is day, month, year: #25/12/1998# reads j=25, mo=12, a=1998. The peek
            // refuses anything left after the year.
            if (in >> j >> s1 >> mo >> s2 >> a && s1 == '/' && s2 == '/' && in.peek() == EOF && mo >= 1 &&
                mo <= 12 && j >= 1 && j <= 31)
                return Valeur::Date(dates::Serie(a, mo, j));
            Echec(ligne, "date incorrecte : " + t);
        }
        int entier = 0;
        // Whole numbers are tried first. 12 becomes an integer; 1.5 stops at the point and
        // 3000000000 overflows int, so both go on to the double below.
        auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), entier);
        if (ec == std::errc() && fin == t.data() + t.size()) return Valeur(entier);
        double d = 0;
        auto [fin2, ec2] = std::from_chars(t.data(), t.data() + t.size(), d);
        if (ec2 == std::errc() && fin2 == t.data() + t.size()) return Valeur(d);
        Echec(ligne, "valeur incorrecte : " + m.brut);
    }

    void Enregistrement_(const LigneLue& l) {
        Enregistrement e;
        e.ligne = l.numero;
        for (std::size_t i = 1; i < l.mots.size(); ++i) {
            const Mot& m = l.mots[i];
            // Ranges are tried first, so from= and before= never name a field of the record.
            if (LitPlage(m, e.plage, l.numero)) continue;
            // The split is at the first equals sign, so a quoted value may contain others:
            // nom="a=b".
            auto egal = m.brut.find('=');
            if (m.cite || egal == std::string::npos || egal == 0)
                Echec(l.numero, "« champ=valeur » attendu : " + m.brut);
            std::string nom = m.brut.substr(0, egal);
            // Unlike an index, a record can name only fields declared above it.
            if (!table_->TrouveChamp(nom)) Echec(l.numero, "champ inconnu dans l'enregistrement : " + nom);
            for (const auto& [n, v] : e.valeurs)
                if (Egal(n, nom)) Echec(l.numero, "champ en double dans l'enregistrement : " + nom);
            Mot valeur;
            valeur.brut = m.brut.substr(egal + 1);
            // Decoupe removes quotes only from words that begin with one, so the value of nom="a
            // b" still has them here.
            if (!valeur.brut.empty() && valeur.brut.front() == '"') {
                if (!SansGuillemets(valeur.brut, valeur.texte)) Echec(l.numero, "texte mal cité : " + valeur.brut);
                valeur.cite = true;
            } else {
                valeur.texte = valeur.brut;
            }
            // nom= without a value is refused, but nom="" is an empty text, since its brut still
            // holds the two quotes.
            if (valeur.brut.empty()) Echec(l.numero, "valeur manquante pour " + nom);
            e.valeurs.emplace_back(nom, Litteral(valeur, l.numero));
        }
        // Catches a bare record line as well as one that has only version bounds.
        if (e.valeurs.empty()) Echec(l.numero, "enregistrement sans valeur");
        table_->enregistrements.push_back(std::move(e));
    }

    void Propriete_(const LigneLue& l) {
        const auto& mots = l.mots;
        if (mots.size() < 4 || mots.size() > 5) Echec(l.numero, "« prop » attend un nom, un type et une valeur");
        jet::Propriete p;
        p.Name = mots[1].texte;
        int taille = 0, attributs = 0;
        if (p.Name.empty()) Echec(l.numero, "nom de propriété vide");
        // Counter is in the table of types but makes no sense for a property, so its attribute
        // rules it out.
        if (mots[2].cite || !TypeParNom(mots[2].texte, p.Type, taille, attributs) ||
            (attributs & jet::dbAutoIncrField))
            Echec(l.numero, "type de propriété inconnu : " + mots[2].brut);
        Valeur v = Litteral(mots[3], l.numero);
        // The declared type decides what is stored, not the form of the literal: with Text, an
        // unquoted 12 is stored as a text. The default branch serves Double, the one type without
        // a case.
        switch (p.Type) {
            case jet::dbText:
            case jet::dbMemo: p.Value = v.EstTexte() ? v : Valeur(v.Texte()); break;
            case jet::dbBoolean: p.Value = Valeur(v.Vrai()); break;
            case jet::dbByte: p.Value = Valeur::Octet(static_cast<int>(v.Nombre())); break;
            case jet::dbInteger: p.Value = Valeur::Entier(static_cast<int>(v.Nombre())); break;
            case jet::dbLong: p.Value = Valeur::EntierLong(static_cast<int>(v.Nombre())); break;
            case jet::dbSingle: p.Value = Valeur::Simple(static_cast<float>(v.Nombre())); break;
            case jet::dbCurrency: p.Value = Valeur::Monetaire(v.Nombre()); break;
            case jet::dbDate: p.Value = v.EstDate() ? v : Valeur::Date(v.Nombre()); break;
            default: p.Value = Valeur(v.Nombre()); break;
        }
        if (mots.size() == 5) {
            if (mots[4].cite || !Egal(mots[4].texte, "ddl")) Echec(l.numero, "attribut de propriété inconnu : " + mots[4].brut);
            p.DDL = true;
        }
        // A prop belongs to the field above only if it is indented deeper: after a field at indent
        // 4, a prop at 8 joins the field and one at 4 joins the table.
        const bool duChamp = champCourant_ && l.retrait > retraitChamp_;
        if (duChamp) {
            if (champCourant_->def.Properties.Contient(p.Name)) Echec(l.numero, "propriété en double : " + p.Name);
            champCourant_->def.Properties.Append(std::move(p));
            return;
        }
        // The clear name of the table line counts as a property NomClair, so the table cannot
        // declare that property again.
        bool double_ = (!table_->nomClair.empty() && Egal(p.Name, "NomClair")) ||
                       std::any_of(table_->proprietes.begin(), table_->proprietes.end(),
                                   [&p](const jet::Propriete& q) { return Egal(q.Name, p.Name); });
        if (double_) Echec(l.numero, "propriété en double : " + p.Name);
        table_->proprietes.push_back(std::move(p));
        // A table property ends the field, so deeper prop lines after it also go to the table.
        champCourant_ = nullptr;
    }

    // Consistency of one file: index and record fields exist in every version where the index or
    // record exists, a primary key at most, no Memo in an index.
    void Verifie(const Fichier& f) const {
        for (const auto& t : f.tables) {
            if (t.champs.empty()) Echec(t.ligne, "table sans champ : " + t.nom);
            // Versions to test: 0 and each bound found in the table. What exists changes only at a
            // bound, so these are enough. With a field before=7 and an index without range, the
            // points are 0 and 7, and the fault shows at 7.
            std::set<int> points{0};
            auto ajoute = [&points](const Plage& p) {
                if (p.depuis) points.insert(p.depuis);
                if (p.avant) points.insert(p.avant);
            };
            ajoute(t.plage);
            for (const auto& c : t.champs) ajoute(c.plage);
            for (const auto& x : t.index) ajoute(x.plage);
            for (const auto& e : t.enregistrements) ajoute(e.plage);
            // The set is sorted, so the error names the lowest tested version that fails; version
            // 0 is left out of the message.
            for (int v : points) {
                if (!t.Existe(v)) continue;
                // A field that is declared but out of range in version v counts as absent.
                auto champ = [&](const std::string& nom) -> const Champ* {
                    const Champ* c = t.TrouveChamp(nom);
                    return c && c->plage.Contient(v) ? c : nullptr;
                };
                if (std::none_of(t.champs.begin(), t.champs.end(),
                                 [v](const Champ& c) { return c.plage.Contient(v); }))
                    Echec(t.ligne, "table sans champ en version " + std::to_string(v) + " : " + t.nom);
                for (const auto& x : t.index) {
                    if (!x.plage.Contient(v)) continue;
                    auto noms = x.def.NomsChamps();
                    if (noms.empty()) Echec(x.ligne, "index sans champ : " + x.def.Name);
                    std::set<std::string> vus;
                    for (const auto& n : noms) {
                        const Champ* c = champ(n);
                        if (!c)
                            Echec(x.ligne, "l'index " + x.def.Name + " nomme le champ absent " + n +
                                               (v ? " (version " + std::to_string(v) + ")" : ""));
                        if (c->def.Type == jet::dbMemo) Echec(x.ligne, "un champ Memo ne peut être indexé : " + n);
                        // The upper-case form is the key, so a field listed twice in different
                        // case is still a duplicate.
                        if (!vus.insert(texte::UCase(n)).second)
                            Echec(x.ligne, "champ en double dans l'index " + x.def.Name + " : " + n);
                    }
                }
                for (const auto& e : t.enregistrements) {
                    if (!e.plage.Contient(v)) continue;
                    for (const auto& [nom, valeur] : e.valeurs)
                        if (!champ(nom))
                            Echec(e.ligne, "l'enregistrement nomme le champ absent " + nom +
                                               (v ? " (version " + std::to_string(v) + ")" : ""));
                }
            }
        }
    }

    std::string_view texte_;
    std::string source_;
    Edition edition_;
    Table* table_ = nullptr;
    Champ* champCourant_ = nullptr;
    int retraitChamp_ = 0;
};

}  // namespace

Edition Analyse(std::string_view texte, const std::string& source) { return Lecteur(texte, source).Lit(); }

// Binary mode leaves CRLF line ends in the text; Lit removes the carriage returns. The path serves
// as the source name in errors.
Edition LitFichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    if (!in) throw Erreur(chemin, 0, "fichier de schéma illisible");
    std::ostringstream tout;
    tout << in.rdbuf();
    // The temporary string lives until Analyse returns, which covers the view the reader keeps on
    // it.
    return Analyse(tout.str(), chemin);
}

}  // namespace convtol::schema

// Parsing and translation of the engine's SQL dialect; see sql.h.
#include "platform/jet/sql.h"

#include "platform/jet/erreurs.h"
#include "platform/jet/sqlite_outils.h"
#include "platform/jet/stockage.h"
#include "platform/texte.h"

namespace convtol::jet::sql {

namespace {

// Words that are the dialect's own and never field names unless bracketed.
constexpr std::string_view MotsReserves[] = {"SELECT", "FROM",  "WHERE", "DELETE", "CREATE",  "TABLE",
                                             "AND",    "OR",    "NOT",   "IS",     "NULL",    "TRUE",
                                             "FALSE",  "ORDER", "BY",    "PRIMARY", "KEY",    "UNIQUE",
                                             "CONSTRAINT"};

// Matches only plain names, without regard to case. A bracketed name is a NomCrochets token, so
// [Order] is never taken for a keyword.
bool EstMot(const Lexeme& l, std::string_view mot) { return l.sorte == Jeton::Nom && texte::EgalSansCasse(l.texte, mot); }

bool EstReserve(const Lexeme& l) {
    if (l.sorte != Jeton::Nom) return false;
    for (auto m : MotsReserves)
        if (texte::EgalSansCasse(l.texte, m)) return true;
    return false;
}

// Column types of CREATE TABLE, by the engine's names and their usual synonyms.
struct TypeSql {
    std::string_view nom;
    int type;
    // Sets the counter names apart from LONG, which has the same dbLong type; Colonne turns it
    // into dbAutoIncrField.
    bool compteur;
};
// Each name appears once, so the scan in Colonne, which does not stop at the first hit, can find
// one entry at most.
constexpr TypeSql TypesSql[] = {
    {"COUNTER", dbLong, true},       {"AUTOINCREMENT", dbLong, true}, {"LONG", dbLong, false},
    {"INTEGER", dbLong, false},      {"INT", dbLong, false},          {"INTEGER4", dbLong, false},
    {"SHORT", dbInteger, false},     {"SMALLINT", dbInteger, false},  {"INTEGER2", dbInteger, false},
    {"BYTE", dbByte, false},         {"TINYINT", dbByte, false},      {"INTEGER1", dbByte, false},
    {"BIT", dbBoolean, false},       {"YESNO", dbBoolean, false},     {"LOGICAL", dbBoolean, false},
    {"BOOLEAN", dbBoolean, false},   {"CURRENCY", dbCurrency, false}, {"MONEY", dbCurrency, false},
    {"SINGLE", dbSingle, false},     {"REAL", dbSingle, false},       {"FLOAT4", dbSingle, false},
    {"DOUBLE", dbDouble, false},     {"FLOAT", dbDouble, false},      {"FLOAT8", dbDouble, false},
    {"NUMBER", dbDouble, false},     {"DATETIME", dbDate, false},     {"DATE", dbDate, false},
    {"TIME", dbDate, false},         {"TEXT", dbText, false},         {"CHAR", dbText, false},
    {"VARCHAR", dbText, false},      {"ALPHANUMERIC", dbText, false}, {"STRING", dbText, false},
    {"MEMO", dbMemo, false},         {"LONGTEXT", dbMemo, false},     {"LONGCHAR", dbMemo, false},
    {"NOTE", dbMemo, false},
};

// Recursive descent over the token list with a single cursor, i_, and one token of lookahead. The
// helpers that test for a word or symbol consume it on success and leave the cursor alone
// otherwise, so alternatives can be tried one after the other. Errors leave through Leve. The
// cursor and the parameter count are never reset, so an instance parses one statement.
class Analyseur {
public:
    // The list must end with a Fin token: Courant indexes without a bounds check, and Avance
    // relies on Fin to stop.
    explicit Analyseur(std::string_view texte) : lex_(Decoupe(texte)) {}

    // The first word picks the statement kind. Without a WHERE, condition stays a null pointer, so
    // a caller must test it before translating.
    Requete Instruction() {
        Requete r;
        if (Mot("SELECT")) {
            r.sorte = Requete::Sorte::Selection;
            Attend("*");
            AttendMot("FROM");
            r.table = NomTable();
            if (Mot("WHERE")) r.condition = Ou();
        } else if (Mot("DELETE")) {
            r.sorte = Requete::Sorte::Suppression;
            // Three forms lead to FROM: DELETE FROM t, DELETE * FROM t and DELETE t.* FROM t. FROM
            // itself is a plain name token, so the reserved-word test is what keeps the first form
            // from being read as the third.
            if (!Symbole("*") && (Courant().sorte == Jeton::Nom || Courant().sorte == Jeton::NomCrochets) &&
                !EstReserve(Courant())) {
                Avance();  // DELETE t.* FROM t
                Attend(".");
                Attend("*");
            }
            AttendMot("FROM");
            r.table = NomTable();
            if (Mot("WHERE")) r.condition = Ou();
        } else if (Mot("CREATE")) {
            r.sorte = Requete::Sorte::CreationTable;
            AttendMot("TABLE");
            r.table = NomTable();
            r.creation = TableDef(r.table);
            Creation(r.creation);
        } else {
            Erreur("instruction inconnue");
        }
        // One closing semicolon is optional, hence the ignored result. Whatever follows it raises,
        // so two statements in one text are refused.
        Symbole(";");
        if (Courant().sorte != Jeton::Fin) Erreur("texte inattendu après l'instruction");
        r.nbParametres = parametres_;
        return r;
    }

private:
    const Lexeme& Courant() const { return lex_[i_]; }
    void Avance() {
        if (lex_[i_].sorte != Jeton::Fin) ++i_;
    }
    // Names the token under the cursor, so it must be called before that token is consumed.
    // Positions are counted from 0 in the tokens and shown from 1. Being noreturn, it may end
    // functions that return a value, such as Nom, Primaire and Terme.
    [[noreturn]] void Erreur(std::string_view quoi) const {
        const auto& l = Courant();
        std::string d(quoi);
        d += l.sorte == Jeton::Fin ? " (fin du texte)" : " près de '" + l.texte + "' (position " + std::to_string(l.position + 1) + ")";
        Leve(err::SyntaxeSql, d);
    }
    bool Mot(std::string_view mot) {
        if (!EstMot(Courant(), mot)) return false;
        Avance();
        return true;
    }
    void AttendMot(std::string_view mot) {
        if (!Mot(mot)) Erreur(std::string(mot) + " attendu");
    }
    // Compares the whole token text, so "<" does not match a "<=" token.
    bool Symbole(std::string_view s) {
        if (Courant().sorte != Jeton::Symbole || Courant().texte != s) return false;
        Avance();
        return true;
    }
    void Attend(std::string_view s) {
        if (!Symbole(s)) Erreur("'" + std::string(s) + "' attendu");
    }
    // Reserved words are refused unless bracketed. Type names such as TEXT or DATE are not
    // reserved, so they can name a field as they are.
    std::string Nom(std::string_view quoi) {
        const auto& l = Courant();
        if (l.sorte == Jeton::NomCrochets || (l.sorte == Jeton::Nom && !EstReserve(l))) {
            std::string n = l.texte;
            Avance();
            return n;
        }
        Erreur(std::string(quoi) + " attendu");
    }
    std::string NomTable() { return Nom("nom de table"); }

    // ---- Conditions ----
    std::unique_ptr<Condition> Ou() {
        // Precedence comes from the call chain Ou, Et, Non, Primaire, the last binding tightest: a
        // = 1 OR b = 2 AND c = 3 gives Ou(a = 1, Et(b = 2, c = 3)). The loops make equal operators
        // group to the left.
        auto g = Et();
        while (Mot("OR")) g = Binaire(Condition::Sorte::Ou, std::move(g), Et());
        return g;
    }
    std::unique_ptr<Condition> Et() {
        auto g = Non();
        while (Mot("AND")) g = Binaire(Condition::Sorte::Et, std::move(g), Non());
        return g;
    }
    // Calls itself, so NOT NOT x is accepted. The operand stops before AND: NOT a = 1 AND b = 2
    // reads as (NOT a = 1) AND b = 2.
    std::unique_ptr<Condition> Non() {
        if (Mot("NOT")) {
            auto c = std::make_unique<Condition>();
            c->sorte = Condition::Sorte::Non;
            c->a = Non();
            return c;
        }
        return Primaire();
    }
    static std::unique_ptr<Condition> Binaire(Condition::Sorte s, std::unique_ptr<Condition> a, std::unique_ptr<Condition> b) {
        auto c = std::make_unique<Condition>();
        c->sorte = s;
        c->a = std::move(a);
        c->b = std::move(b);
        return c;
    }
    std::unique_ptr<Condition> Primaire() {
        // Parentheses enclose a whole condition, not an operand: (a) = 1 raises, because a
        // comparison operator is expected before the closing parenthesis. They leave no node of
        // their own; the shape of the tree keeps the grouping.
        if (Symbole("(")) {
            auto c = Ou();
            Attend(")");
            return c;
        }
        auto c = std::make_unique<Condition>();
        c->gauche = Terme();
        if (Mot("IS")) {
            c->sorte = Condition::Sorte::EstNull;
            c->negation = Mot("NOT");
            AttendMot("NULL");
            return c;
        }
        static constexpr std::string_view Ops[] = {"=", "<>", "<", "<=", ">", ">="};
        // The order of the operators does not matter, since Symbole compares complete tokens.
        for (auto op : Ops) {
            if (Symbole(op)) {
                c->sorte = Condition::Sorte::Comparaison;
                c->op = std::string(op);
                c->droite = Terme();
                return c;
            }
        }
        Erreur("opérateur de comparaison attendu");
    }
    Operande Terme() {
        Operande o;
        const Lexeme& l = Courant();
        switch (l.sorte) {
            case Jeton::Texte: o.valeur = Valeur(l.texte); Avance(); return o;
            case Jeton::Date: o.valeur = Valeur::Date(l.nombre); Avance(); return o;
            case Jeton::Nombre: o.valeur = Valeur(l.nombre); Avance(); return o;
            case Jeton::Parametre:
                o.sorte = Operande::Sorte::Parametre;
                // Parameters are numbered from 0 in reading order, which is the order the caller
                // must supply their values in: a = ? AND b = ? gives 0, then 1.
                o.parametre = parametres_++;
                Avance();
                return o;
            case Jeton::Symbole:
                // The sign is a token of its own and is folded into the number here: -5 becomes
                // the single value -5. A sign before a field or a parameter raises.
                if (l.texte == "-" || l.texte == "+") {
                    const bool moins = l.texte == "-";
                    Avance();
                    if (Courant().sorte != Jeton::Nombre) Erreur("nombre attendu");
                    o.valeur = Valeur(moins ? -Courant().nombre : Courant().nombre);
                    Avance();
                    return o;
                }
                break;
            case Jeton::Nom:
                // These three words must be tested before the fall through to Nom, which would
                // refuse them as reserved. In brackets they arrive as NomCrochets and name a
                // field.
                if (EstMot(l, "TRUE")) { o.valeur = Valeur(true); Avance(); return o; }
                if (EstMot(l, "FALSE")) { o.valeur = Valeur(false); Avance(); return o; }
                if (EstMot(l, "NULL")) { o.valeur = Valeur::Null(); Avance(); return o; }
                [[fallthrough]];
            case Jeton::NomCrochets: {
                o.sorte = Operande::Sorte::Champ;
                o.champ = Nom("nom de champ");
                if (Symbole(".")) {
                    // The first name is taken for the field until a dot shows it was the table:
                    // t.a first puts t in champ, then moves it to table and reads a.
                    o.table = std::move(o.champ);
                    o.champ = Nom("nom de champ");
                }
                return o;
            }
            default: break;
        }
        Erreur("valeur ou nom de champ attendu");
    }

    // ---- CREATE TABLE ----
    void Creation(TableDef& def) {
        Attend("(");
        do {
            if (Mot("CONSTRAINT")) {
                const std::string nom = Nom("nom de contrainte");
                ContrainteTable(def, nom);
            } else if (EstMot(Courant(), "PRIMARY") || EstMot(Courant(), "UNIQUE")) {
                // The word is only looked at here, because ContrainteTable consumes it. The empty
                // name asks that method to derive one.
                ContrainteTable(def, {});
            } else {
                Colonne(def);
            }
        } while (Symbole(","));
        Attend(")");
    }
    void Colonne(TableDef& def) {
        const std::string nom = Nom("nom de champ");
        const Lexeme& t = Courant();
        if (t.sorte != Jeton::Nom) Erreur("type de champ attendu");
        const TypeSql* type = nullptr;
        for (const auto& ts : TypesSql)
            if (texte::EgalSansCasse(t.texte, ts.nom)) type = &ts;
        if (!type) Erreur("type de champ inconnu");
        Avance();
        // 255 is the length of a text field declared without a size. A size in parentheses is
        // checked for every type, but only text fields keep it.
        int taille = type->type == dbText ? 255 : 0;
        if (Symbole("(")) {
            if (Courant().sorte != Jeton::Nombre || !(Courant().nombre >= 1 && Courant().nombre <= 255))
                Erreur("taille de 1 à 255 attendue");
            taille = static_cast<int>(Courant().nombre);
            Avance();
            Attend(")");
        }
        // f is used at once and not held: it refers to an element of the definition, which further
        // additions may move.
        Field& f = def.CreateField(nom, type->type, type->type == dbText ? taille : 0);
        if (type->compteur) f.Attributes |= dbAutoIncrField;
        // Options may come in any order; the first token that starts none of them ends the column
        // and is left for Creation, which expects a comma or a closing parenthesis.
        while (true) {
            if (Mot("NOT")) {
                AttendMot("NULL");
                def.Fields.back().Required = true;
            } else if (Mot("NULL")) {
            } else if (Mot("PRIMARY")) {
                AttendMot("KEY");
                def.CreateIndex("PrimaryKey", nom, true, true);
            } else if (Mot("UNIQUE")) {
                def.CreateIndex(nom, nom, true, false);
            } else if (Mot("CONSTRAINT")) {
                // A named column constraint can only be PRIMARY KEY or UNIQUE; the given name
                // replaces the default index name.
                const std::string contrainte = Nom("nom de contrainte");
                if (Mot("PRIMARY")) {
                    AttendMot("KEY");
                    def.CreateIndex(contrainte, nom, true, true);
                } else {
                    AttendMot("UNIQUE");
                    def.CreateIndex(contrainte, nom, true, false);
                }
            } else {
                break;
            }
        }
    }
    // Expects the cursor on PRIMARY or UNIQUE, after any CONSTRAINT name has been read.
    void ContrainteTable(TableDef& def, std::string nom) {
        bool primaire = false;
        if (Mot("PRIMARY")) {
            AttendMot("KEY");
            primaire = true;
        } else {
            AttendMot("UNIQUE");
        }
        Attend("(");
        // CreateIndex takes the fields as one text separated by semicolons: UNIQUE (a, b) gives
        // "a;b".
        std::string champs;
        do {
            if (!champs.empty()) champs += ';';
            champs += Nom("nom de champ");
        } while (Symbole(","));
        Attend(")");
        // An unnamed UNIQUE is named after its field list, so a single field gets the same index
        // name as with UNIQUE written on the column.
        if (nom.empty()) nom = primaire ? "PrimaryKey" : champs;
        def.CreateIndex(nom, champs, true, primaire);
    }

    // Not changed after construction, so references obtained from Courant stay valid when the
    // cursor advances.
    std::vector<Lexeme> lex_;
    std::size_t i_ = 0;
    // Number of the next parameter while parsing, and the total once the statement is read.
    int parametres_ = 0;
};

// ---- Translation ----

struct Contexte {
    const TableDef& def;
    const std::vector<Valeur>& parametres;
    // Text and values grow together: each '?' appended to sql has its value appended to valeurs at
    // the same moment.
    Traduction& sortie;
};

// One table is in play, so a qualifier must be its name. An unknown field or a foreign qualifier
// raises the same error as a missing parameter value. The result refers into def and lives no
// longer than it.
const Field& Resout(const Operande& o, const TableDef& def) {
    if (!o.table.empty() && !texte::EgalSansCasse(o.table, def.Name))
        Leve(err::TropPeuDeParametres, o.table + "." + o.champ);
    const Field* f = def.TrouveChamp(o.champ);
    if (!f) Leve(err::TropPeuDeParametres, o.champ);
    return *f;
}

Valeur ValeurDe(const Operande& o, const Contexte& c) {
    if (o.sorte == Operande::Sorte::Parametre) {
        // With one value supplied, the second parameter has number 1, fails this test and is
        // reported as parameter 2.
        if (o.parametre >= static_cast<int>(c.parametres.size()))
            Leve(err::TropPeuDeParametres, "paramètre " + std::to_string(o.parametre + 1) + " attendu");
        return c.parametres[static_cast<std::size_t>(o.parametre)];
    }
    return o.valeur;
}

// A value put in the type of the field it is compared with; its own kind when there is none.
void Lie(const Operande& o, const Field* champ, Contexte& c) {
    Valeur v = ValeurDe(o, c);
    if (champ) {
        try {
            // A failed conversion is reported as a criterion type error naming the field, in place
            // of the conversion's own error.
            v = Valeur::VersType(v, champ->Type);
        } catch (const jet::Erreur&) {
            Leve(err::TypeCritere, champ->Name);
        }
    }
    // Literals and parameters alike are bound, never written into the text. SQLite numbers plain
    // '?' marks from left to right, so the two appends must stay paired and in writing order.
    c.sortie.sql += '?';
    c.sortie.valeurs.push_back(std::move(v));
}

// Parentheses go around every operand, so the grouping of the tree does not depend on SQLite's
// precedence: (a = 1 OR b = 2) AND c = 3 is written ((a = ?) OR (b = ?)) AND (c = ?), with the
// names quoted.
void Ecrit(const Condition& cond, Contexte& c) {
    switch (cond.sorte) {
        case Condition::Sorte::Et:
        case Condition::Sorte::Ou:
            c.sortie.sql += '(';
            Ecrit(*cond.a, c);
            c.sortie.sql += cond.sorte == Condition::Sorte::Et ? ") AND (" : ") OR (";
            Ecrit(*cond.b, c);
            c.sortie.sql += ')';
            return;
        case Condition::Sorte::Non:
            c.sortie.sql += "NOT (";
            Ecrit(*cond.a, c);
            c.sortie.sql += ')';
            return;
        case Condition::Sorte::EstNull:
            // The name written is the one in the definition, not the spelling used in the query.
            if (cond.gauche.sorte == Operande::Sorte::Champ)
                c.sortie.sql += Guillemets(Resout(cond.gauche, c.def).Name);
            else
                Lie(cond.gauche, nullptr, c);
            c.sortie.sql += cond.negation ? " IS NOT NULL" : " IS NULL";
            return;
        case Condition::Sorte::Comparaison: {
            // Both sides are resolved before anything is written, because a value on the left
            // needs the type of a field on the right: in 5 < f, the 5 is converted to the type of
            // f. Between two values, each keeps its own kind.
            const Field* fg = cond.gauche.sorte == Operande::Sorte::Champ ? &Resout(cond.gauche, c.def) : nullptr;
            const Field* fd = cond.droite.sorte == Operande::Sorte::Champ ? &Resout(cond.droite, c.def) : nullptr;
            if (fg) c.sortie.sql += Guillemets(fg->Name);
            else Lie(cond.gauche, fd, c);
            // op can be spliced in as text because Primaire only stores one of its six fixed
            // operators.
            c.sortie.sql += ' ' + cond.op + ' ';
            if (fd) c.sortie.sql += Guillemets(fd->Name);
            else Lie(cond.droite, fg, c);
            return;
        }
    }
}

}  // namespace

Requete Analyse(std::string_view texte) { return Analyseur(texte).Instruction(); }

// Decides by the first word alone, after leading blanks; nothing is parsed.
bool EstTexteSql(std::string_view source) {
    std::size_t i = 0;
    while (i < source.size() && (source[i] == ' ' || source[i] == '\t' || source[i] == '\r' || source[i] == '\n')) ++i;
    std::size_t j = i;
    while (j < source.size() && ((source[j] >= 'A' && source[j] <= 'Z') || (source[j] >= 'a' && source[j] <= 'z'))) ++j;
    const std::string_view mot = source.substr(i, j - i);
    // The word must be followed by a blank or '*': SELECT*FROM t passes, while SELECT alone and
    // SELECT_2 do not.
    if (j >= source.size() || (source[j] != ' ' && source[j] != '\t' && source[j] != '\r' && source[j] != '\n' && source[j] != '*'))
        return false;
    // Wider than what Analyse accepts: an UPDATE is recognised as SQL here, but parsing it raises
    // the unknown statement error.
    for (std::string_view m : {"SELECT", "DELETE", "CREATE", "INSERT", "UPDATE", "DROP", "ALTER", "TRANSFORM", "PARAMETERS"})
        if (texte::EgalSansCasse(mot, m)) return true;
    return false;
}

// The parameters must already be complete, since their values are converted and copied into the
// result during the walk.
Traduction Traduit(const Condition& cond, const TableDef& def, const std::vector<Valeur>& parametres) {
    Traduction t;
    Contexte c{def, parametres, t};
    Ecrit(cond, c);
    return t;
}

}  // namespace convtol::jet::sql

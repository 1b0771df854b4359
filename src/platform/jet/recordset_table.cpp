// Table-type recordsets: a table walked in the order of its current index (insertion order
// without one), with Seek on one to eight leading key fields. Nothing is loaded whole: every move
// reads a short window of rows that follow the current key in index order, through SQLite's index,
// so a table of a million rows costs what the window holds. NULL keys sort first, as in SQLite.
#include <algorithm>
#include <unordered_map>

#include "platform/jet/erreurs.h"
#include "platform/jet/recordset_commun.h"
#include "platform/jet/recordsets.h"
#include "platform/jet/stockage.h"
#include "platform/texte.h"

namespace convtol::jet {

namespace {

struct Ligne {
    std::int64_t rowid;
    std::vector<Valeur> valeurs;
    bool supprimee = false;  // deleted through this database since the window was read
};

enum class Sens { Avant, Arriere };

class RecordsetTable final : public RecordsetCommun {
public:
    RecordsetTable(std::shared_ptr<BaseSqlite> base, const TableDef& def, bool lectureSeule)
        : RecordsetCommun(std::move(base), def, def.Name, dbOpenTable, !lectureSeule), lectureSeule_(lectureSeule) {
        colonnes_ = "rowid";
        for (const auto& f : def_.Fields) colonnes_ += ", " + Guillemets(f.Name);
        Premier(false);
    }

    void MoveFirst() override {
        VerifieActif();
        AbandonneEdition();
        Premier(true);
    }
    void MoveLast() override {
        VerifieActif();
        AbandonneEdition();
        std::vector<Ligne> r = Lit(Sens::Arriere, {}, {}, 1);
        if (r.empty()) {
            PlaceHors(true, true);
            Leve(err::AucunEnregistrementCourant);
        }
        Installe(std::move(r), Sens::Arriere);
    }
    void MoveNext() override { Deplace(Sens::Avant); }
    void MovePrevious() override { Deplace(Sens::Arriere); }

    long RecordCount() const override {
        VerifieActif();
        // Counted once; the writes through this database keep the count up (base.h, EtatTable).
        if (!table_->compteConnu) {
            Instruction n(base_->Connexion(), "SELECT count(*) FROM " + Guillemets(def_.Name));
            n.Pas();
            table_->compte = static_cast<long>(sqlite3_column_int64(n.Brut(), 0));
            table_->compteConnu = true;
        }
        return table_->compte;
    }

    void SetBookmark(Signet s) override {
        VerifieActif();
        AbandonneEdition();
        std::vector<Valeur> v;
        if (!ChargeLigne(s, v)) Leve(err::EnregistrementSupprime);
        fenetre_.clear();
        PlaceSur(s, std::move(v));
    }

    std::unique_ptr<Recordset> Clone() const override {
        VerifieActif();
        auto c = std::make_unique<RecordsetTable>(base_, def_, lectureSeule_);
        if (!nomIndex_.empty()) c->SetIndex(nomIndex_);
        c->SetLockEdits(LockEdits());
        return c;
    }

    void SetIndex(std::string_view nom) override {
        VerifieActif();
        AbandonneEdition();
        cle_.clear();
        masqueCle_ = 0;
        instructions_.clear();
        unique_ = false;
        if (texte::Trim(nom).empty()) {
            nomIndex_.clear();
        } else {
            const jet::Index* x = def_.TrouveIndex(texte::Trim(nom));
            if (!x) Leve(err::ElementIntrouvable, nom);
            for (const auto& [champ, desc] : ColonnesIndex(*x)) {
                cle_.push_back({def_.Champ(champ).OrdinalPosition, desc});
                masqueCle_ |= BitChamp(static_cast<std::size_t>(cle_.back().champ));
            }
            nomIndex_ = x->Name;
            unique_ = x->Unique || x->Primary;
        }
        Premier(false);
    }

    void Seek(std::string_view comparaison, const std::vector<Valeur>& cles) override {
        VerifieActif();
        AbandonneEdition();
        if (nomIndex_.empty()) Leve(err::SansIndexCourant);
        if (cles.empty() || cles.size() > cle_.size() || cles.size() > 8)
            Leve(err::ArgumentIncorrect, "nombre de valeurs de clé");
        std::vector<Valeur> valeurs;
        for (std::size_t i = 0; i < cles.size(); ++i) {
            const Field& f = def_.Fields[static_cast<std::size_t>(cle_[i].champ)];
            valeurs.push_back(cles[i].EstEmpty() ? Valeur::Null() : Valeur::VersType(cles[i], f.Type));
        }
        const std::string op = texte::Trim(comparaison);
        std::vector<Ligne> r;
        Sens sens = Sens::Avant;
        if (op == "=") {
            r = Egal(valeurs);
        } else if (op == ">=" || op == ">") {
            r = Lit(Sens::Avant, valeurs, op == ">", TailleDepart);
        } else if (op == "<=" || op == "<") {
            sens = Sens::Arriere;
            r = Lit(Sens::Arriere, valeurs, op == "<", TailleDepart);
        } else {
            Leve(err::ArgumentIncorrect, "comparaison '" + op + "'");
        }
        noMatch_ = r.empty();
        if (!noMatch_) {
            taille_ = TailleDepart;
            Installe(std::move(r), sens);
        }
    }

private:
    struct CleIndex {
        int champ;   // field position
        bool desc;   // descending in the index
    };
    static constexpr int TailleDepart = 8;
    static constexpr int TailleMax = 256;

    // Positions on the first record (or none) without raising.
    void Premier(bool leveSiVide) {
        taille_ = TailleDepart;
        std::vector<Ligne> r = Lit(Sens::Avant, {}, {}, taille_);
        if (r.empty()) {
            fenetre_.clear();
            PlaceHors(true, true);
            if (leveSiVide) Leve(err::AucunEnregistrementCourant);
            return;
        }
        Installe(std::move(r), Sens::Avant);
    }

    void Deplace(Sens sens) {
        VerifieActif();
        AbandonneEdition();
        const bool avant = sens == Sens::Avant;
        if ((bof_ && eof_) || (avant && eof_) || (!avant && bof_)) Leve(err::AucunEnregistrementCourant);
        if (avant && bof_) return Premier(true);
        if (!avant && eof_) return MoveLast();
        if (FenetreAJour()) {
            long suivant = static_cast<long>(position_);
            do suivant += avant ? 1 : -1;
            while (suivant >= 0 && suivant < static_cast<long>(fenetre_.size()) &&
                   fenetre_[static_cast<std::size_t>(suivant)].supprimee);
            if (suivant >= 0 && suivant < static_cast<long>(fenetre_.size())) {
                position_ = static_cast<std::size_t>(suivant);
                Prend(position_);
                return;
            }
        }
        // The key to move from: the current record as it is now (it may have been changed or
        // deleted; a deleted record's last known key serves).
        if (generationLue_ != table_->generation && !supprime_) {
            std::vector<Valeur> v;
            if (ChargeLigne(rowid_, v)) valeurs_ = std::move(v), generationLue_ = table_->generation;
        }
        std::vector<Valeur> position;
        for (const auto& c : cle_) position.push_back(valeurs_[static_cast<std::size_t>(c.champ)]);
        position.push_back(Valeur(static_cast<double>(rowid_)));
        taille_ = std::min(taille_ * 2, TailleMax);
        std::vector<Ligne> r = Lit(sens, position, true, taille_);
        if (r.empty()) {
            fenetre_.clear();
            PlaceHors(!avant, avant);
            return;
        }
        Installe(std::move(r), sens);
    }

    // Brings the window up to the table's writes since it was read: a row changed outside the
    // index's fields is read again when reached, a deleted one is passed over; an addition or a
    // change of a key field (the order itself) throws the window away. False when it is empty
    // or thrown away.
    bool FenetreAJour() {
        if (fenetre_.empty()) return false;
        if (generationFenetre_ == table_->generation) return true;
        bool garde = true;
        const bool connus = ChangementsDepuis(generationFenetre_, [&](const Changement& c) {
            if (c.sorte == Changement::Sorte::Ajout || (c.sorte == Changement::Sorte::Modification && (c.champs & masqueCle_))) {
                garde = false;
                return;
            }
            for (auto& l : fenetre_)
                if (l.rowid == c.rowid) {
                    l.valeurs.clear();
                    l.supprimee = c.sorte == Changement::Sorte::Suppression;
                }
        });
        if (!connus || !garde) {
            fenetre_.clear();
            return false;
        }
        generationFenetre_ = table_->generation;
        return true;
    }

    // Makes the first row read the current record and keeps the rest as the window.
    void Installe(std::vector<Ligne> r, Sens sens) {
        if (sens == Sens::Arriere) std::reverse(r.begin(), r.end());
        fenetre_ = std::move(r);
        generationFenetre_ = table_->generation;
        position_ = sens == Sens::Avant ? 0 : fenetre_.size() - 1;
        Prend(position_);
    }

    // The window's row i becomes current; its values move out (a row met again is read again).
    void Prend(std::size_t i) {
        Ligne& l = fenetre_[i];
        if (l.valeurs.empty() && !ChargeLigne(l.rowid, l.valeurs)) {
            PlaceSur(l.rowid, std::move(valeurs_));
            supprime_ = true;
            return;
        }
        PlaceSur(l.rowid, std::move(l.valeurs));
        l.valeurs.clear();
    }

    // Conditions on one key column that select the rows coming after v in the walk (or at v
    // when not strict), in walking order. `croissant`: the walk meets this column's values in
    // ascending order (NULL first); otherwise descending (NULL last).
    static std::vector<std::string> Apres(const std::string& col, bool croissant, bool nul, bool strict) {
        if (croissant) {
            if (nul) return {strict ? col + " IS NOT NULL" : std::string()};
            return {col + (strict ? " > ?" : " >= ?")};
        }
        if (nul) return strict ? std::vector<std::string>{} : std::vector<std::string>{col + " IS NULL"};
        return {col + (strict ? " < ?" : " <= ?"), col + " IS NULL"};
    }

    std::string Ordre(Sens sens) const {
        std::string r;
        for (const auto& c : cle_) {
            const bool croissant = (c.desc ? Sens::Arriere : Sens::Avant) == sens;
            r += Guillemets(def_.Fields[static_cast<std::size_t>(c.champ)].Name) + (croissant ? " ASC, " : " DESC, ");
        }
        return r + (sens == Sens::Avant ? "rowid ASC" : "rowid DESC");
    }

    std::string NomColonne(std::size_t niveau) const {
        return niveau < cle_.size() ? Guillemets(def_.Fields[static_cast<std::size_t>(cle_[niveau].champ)].Name)
                                    : std::string("rowid");
    }
    bool Croissant(std::size_t niveau, Sens sens) const {
        const bool desc = niveau < cle_.size() && cle_[niveau].desc;
        return (desc ? Sens::Arriere : Sens::Avant) == sens;
    }

    // The rows that follow `position` (values of the first m key columns, then possibly the
    // rowid) in the walk, at most `limite`: rows sharing the whole position come first, then
    // those sharing one column less, and so on. Each query is an index range scan.
    std::vector<Ligne> Lit(Sens sens, const std::vector<Valeur>& position, bool strict, int limite) {
        base_->Entretien();
        const int s = sens == Sens::Avant ? 0 : 1;
        if (position.empty())
            return Execute(1 + s, [&] { return Debut() + " ORDER BY " + Ordre(sens) + " LIMIT ?"; }, {}, limite);
        for (std::size_t m = position.size(); m-- > 0;) {
            std::vector<Valeur> lies(position.begin(), position.begin() + static_cast<long>(m));
            const bool nul = position[m].EstNull();
            const bool strictIci = strict || m + 1 < position.size();
            const auto conditions = Apres(NomColonne(m), Croissant(m, sens), nul, strictIci);
            for (std::size_t c = 0; c < conditions.size(); ++c) {
                const std::string& condition = conditions[c];
                std::vector<Valeur> tous = lies;
                if (condition.find('?') != std::string::npos) tous.push_back(position[m]);
                const int cle = 1000 + ((s * 16 + static_cast<int>(m)) * 8 + nul * 4 + strictIci * 2 + static_cast<int>(c));
                auto r = Execute(cle, [&] {
                    std::string ou;
                    for (std::size_t j = 0; j < m; ++j) ou += NomColonne(j) + " IS ? AND ";
                    ou += condition.empty() ? "1" : condition;
                    return Debut() + " WHERE " + ou + " ORDER BY " + Ordre(sens) + " LIMIT ?";
                }, tous, limite);
                if (!r.empty()) return r;
            }
        }
        return {};
    }

    std::vector<Ligne> Egal(const std::vector<Valeur>& cles) {
        base_->Entretien();
        // A whole key of a unique index names one record at most.
        const int limite = unique_ && cles.size() == cle_.size() ? 1 : TailleDepart;
        return Execute(100 + static_cast<int>(cles.size()), [&] {
            std::string ou;
            for (std::size_t j = 0; j < cles.size(); ++j) ou += (j ? " AND " : "") + NomColonne(j) + " IS ?";
            return Debut() + " WHERE " + ou + " ORDER BY " + Ordre(Sens::Avant) + " LIMIT ?";
        }, cles, limite);
    }

    std::string Debut() const { return "SELECT " + colonnes_ + " FROM " + Guillemets(def_.Name); }

    // Runs the statement known by cle (built by texte the first time) with its values.
    template <typename Texte>
    std::vector<Ligne> Execute(int cle, Texte texte, const std::vector<Valeur>& valeurs, int limite) {
        auto it = instructions_.find(cle);
        if (it == instructions_.end()) it = instructions_.emplace(cle, Instruction(base_->Connexion(), texte())).first;
        Instruction& ins = it->second;
        int k = 1;
        for (const auto& v : valeurs) LieValeur(ins, k++, v);
        ins.LieEntier(k, limite);
        std::vector<Ligne> r;
        struct Remise {
            Instruction& i;
            ~Remise() { i.Reinit(); }
        } remise{ins};
        while (ins.Pas()) {
            Ligne l;
            l.rowid = sqlite3_column_int64(ins.Brut(), 0);
            l.valeurs.reserve(def_.Fields.size());
            for (std::size_t i = 0; i < def_.Fields.size(); ++i)
                l.valeurs.push_back(LitColonne(ins.Brut(), static_cast<int>(i + 1), def_.Fields[i].Type));
            r.push_back(std::move(l));
        }
        return r;
    }

    bool lectureSeule_;
    std::string colonnes_;
    std::vector<CleIndex> cle_;
    std::uint64_t masqueCle_ = 0;  // BitChamp of the current index's fields
    std::vector<Ligne> fenetre_;
    std::size_t position_ = 0;
    std::uint64_t generationFenetre_ = 0;
    int taille_ = TailleDepart;
    bool unique_ = false;
    std::unordered_map<int, Instruction> instructions_;  // by the shape of the query
};

}  // namespace

std::unique_ptr<Recordset> OuvreTableType(std::shared_ptr<BaseSqlite> base, const TableDef& def, bool lectureSeule) {
    return std::make_unique<RecordsetTable>(std::move(base), def, lectureSeule);
}

}  // namespace convtol::jet

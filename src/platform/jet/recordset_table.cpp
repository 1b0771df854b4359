// Table-type recordsets: a table walked in the order of its current index (insertion order
// without one), with Seek on one to eight leading key fields. Nothing is loaded whole: every move
// reads a short window of rows that follow the current key in index order, through SQLite's index,
// so a table of a million rows costs what the window holds. NULL keys sort first, as in SQLite.
//
// Routines walk one document at a time: SetIndex, Seek on the document's key, a short walk (with
// look-ahead and a bookmark back), edits. So the window survives a bookmark that lands in it, the
// statements of an index are kept while the recordset lives (SetIndex back to it prepares
// nothing), the first record is read only once asked for, and the walk that leaves the rows a Seek
// looked for reads a short window only (a Seek elsewhere usually follows).
#include <algorithm>
#include <limits>
#include <span>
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
        instructions_ = &parIndex_[std::string()];
        differe_ = true;
    }

    void MoveFirst() override {
        VerifieActif();
        AbandonneEdition();
        Premier(true);
    }
    void MoveLast() override {
        VerifieActif();
        AbandonneEdition();
        groupe_ = 0;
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
        // A look-ahead comes back into the window it walked: the window stays.
        if (!differe_ && FenetreAJour()) {
            for (std::size_t i = 0; i < fenetre_.size(); ++i) {
                if (fenetre_[i].rowid != s || fenetre_[i].supprimee) continue;
                Rend();
                position_ = i;
                Prend(i);
                if (!supprime_) return;
                Leve(err::EnregistrementSupprime);
            }
        }
        std::vector<Valeur> v;
        if (!ChargeLigne(s, v)) Leve(err::EnregistrementSupprime);
        fenetre_.clear();
        groupe_ = 0;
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
        const jet::Index* x = nullptr;
        if (!texte::Trim(nom).empty()) {
            x = def_.TrouveIndex(texte::Trim(nom));
            if (!x) Leve(err::ElementIntrouvable, nom);
        }
        const std::string nouveau = x ? x->Name : std::string();
        if (nouveau != nomIndex_ || !instructions_) {
            cle_.clear();
            masqueCle_ = 0;
            unique_ = false;
            if (x) {
                for (const auto& [champ, desc] : ColonnesIndex(*x)) {
                    cle_.push_back({def_.Champ(champ).OrdinalPosition, desc});
                    masqueCle_ |= BitChamp(static_cast<std::size_t>(cle_.back().champ));
                }
                unique_ = x->Unique || x->Primary;
            }
            nomIndex_ = nouveau;
            instructions_ = &parIndex_[nomIndex_];
        }
        fenetre_.clear();
        groupe_ = 0;
        differe_ = true;
    }

    void Seek(std::string_view comparaison, const std::vector<Valeur>& cles) override {
        VerifieActif();
        AbandonneEdition();
        if (nomIndex_.empty()) Leve(err::SansIndexCourant);
        if (cles.empty() || cles.size() > cle_.size() || cles.size() > 8)
            Leve(err::ArgumentIncorrect, "nombre de valeurs de clé");
        groupe_ = 0;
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
            groupe_ = valeurs.size();
        }
    }

private:
    struct CleIndex {
        int champ;   // field position
        bool desc;   // descending in the index
    };
    static constexpr int TailleDepart = 8;
    static constexpr int TailleMax = 256;
    static constexpr std::size_t Tous = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t Gardees = 16;  // rows passed that a walk reading on keeps

    void Differe() const override {
        // Owed since SetIndex or the opening, read at the first need (Eof, Get, a move...).
        auto& moi = const_cast<RecordsetTable&>(*this);
        moi.differe_ = false;
        if (moi.ferme_ || !moi.base_->EstOuverte()) return moi.PlaceHors(true, true);
        moi.Premier(false);
    }

    // Positions on the first record (or none) without raising.
    void Premier(bool leveSiVide) {
        differe_ = false;
        taille_ = TailleDepart;
        groupe_ = 0;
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
        Resout();
        const bool avant = sens == Sens::Avant;
        if ((bof_ && eof_) || (avant && eof_) || (!avant && bof_)) Leve(err::AucunEnregistrementCourant);
        if (avant && bof_) return Premier(true);
        if (!avant && eof_) return MoveLast();
        const bool fenetre = FenetreAJour();
        if (fenetre) {
            long suivant = static_cast<long>(position_);
            do suivant += avant ? 1 : -1;
            while (suivant >= 0 && suivant < static_cast<long>(fenetre_.size()) &&
                   fenetre_[static_cast<std::size_t>(suivant)].supprimee);
            if (suivant >= 0 && suivant < static_cast<long>(fenetre_.size())) {
                Rend();
                position_ = static_cast<std::size_t>(suivant);
                Prend(position_);
                return;
            }
        }
        // Leaving the window at its far end, the current record is the last row it read: the
        // levels its read found exhausted hold nothing more after it.
        const std::size_t depuis = fenetre && sensLu_ == sens ? niveauSec_ : Tous;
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
        std::vector<Ligne> r = Lit(sens, position, true, taille_, depuis);
        if (r.empty()) {
            fenetre_.clear();
            PlaceHors(!avant, avant);
            return;
        }
        Poursuit(std::move(r), sens, fenetre);
    }

    // A walk that reads on keeps the last rows it passed before the new ones (a look-ahead that
    // crossed into the new rows comes back to them by bookmark). `garde`: the window is up to date.
    void Poursuit(std::vector<Ligne> r, Sens sens, bool garde) {
        if (!garde) return Installe(std::move(r), sens);
        Rend();
        sensLu_ = sens;
        std::vector<Ligne> fenetre;
        fenetre.reserve(r.size() + Gardees);
        if (sens == Sens::Avant) {
            const std::size_t debut = position_ + 1 > Gardees ? position_ + 1 - Gardees : 0;
            for (std::size_t i = debut; i <= position_; ++i) fenetre.push_back(std::move(fenetre_[i]));
            position_ = fenetre.size();
            for (auto& l : r) fenetre.push_back(std::move(l));
        } else {
            for (auto i = r.rbegin(); i != r.rend(); ++i) fenetre.push_back(std::move(*i));
            const std::size_t fin = std::min(fenetre_.size(), position_ + Gardees);
            for (std::size_t i = position_; i < fin; ++i) fenetre.push_back(std::move(fenetre_[i]));
            position_ = r.size() - 1;
        }
        fenetre_ = std::move(fenetre);
        generationFenetre_ = table_->generation;
        Prend(position_);
    }

    // The current record's values go back to its row of the window (when they are the row as
    // read and nothing wrote to the table since), so that coming back to it reads nothing.
    void Rend() {
        if (!valeursLues_ || supprime_ || bof_ || eof_ || valeurs_.empty()) return;
        if (position_ >= fenetre_.size() || fenetre_[position_].rowid != rowid_ || !fenetre_[position_].valeurs.empty())
            return;
        if (generationLue_ != table_->generation || generationFenetre_ != table_->generation) return;
        fenetre_[position_].valeurs = std::move(valeurs_);
        valeurs_.clear();
        valeursLues_ = false;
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
            // Most writes are to the current record: its row is looked at first.
            Ligne* l = position_ < fenetre_.size() && fenetre_[position_].rowid == c.rowid ? &fenetre_[position_] : nullptr;
            for (std::size_t i = 0; !l && i < fenetre_.size(); ++i)
                if (fenetre_[i].rowid == c.rowid) l = &fenetre_[i];
            if (l) {
                l->valeurs.clear();
                l->supprimee = c.sorte == Changement::Sorte::Suppression;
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
        sensLu_ = sens;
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
    // ascending order (NULL first); otherwise descending (NULL last). Nombre and AParametre say
    // what Apres gives without building it (the statements are prepared once, run many times).
    static std::vector<std::string> Apres(const std::string& col, bool croissant, bool nul, bool strict) {
        if (croissant) {
            if (nul) return {strict ? col + " IS NOT NULL" : std::string()};
            return {col + (strict ? " > ?" : " >= ?")};
        }
        if (nul) return strict ? std::vector<std::string>{} : std::vector<std::string>{col + " IS NULL"};
        return {col + (strict ? " < ?" : " <= ?"), col + " IS NULL"};
    }
    static std::size_t NombreApres(bool croissant, bool nul, bool strict) {
        if (croissant) return 1;
        if (nul) return strict ? 0 : 1;
        return 2;
    }
    static bool AParametre(bool nul, std::size_t c) { return !nul && c == 0; }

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
    // those sharing one column less, and so on. Each query is an index range scan. Levels from
    // `depuis` up are known to hold nothing. Notes in niveauSec_ the levels the read exhausted.
    std::vector<Ligne> Lit(Sens sens, const std::vector<Valeur>& position, bool strict, int limite,
                           std::size_t depuis = Tous) {
        base_->Entretien();
        niveauSec_ = Tous;
        const int s = sens == Sens::Avant ? 0 : 1;
        if (position.empty())
            return Execute(1 + s, [&] { return Debut() + " ORDER BY " + Ordre(sens) + " LIMIT ?"; }, {}, nullptr, limite);
        std::size_t haut = std::min(position.size(), depuis);
        // No other row has the whole key of a unique index (without a NULL in it): the rows
        // sharing it after the current rowid are none.
        if (unique_ && position.size() == cle_.size() + 1 && haut == position.size() &&
            std::none_of(position.begin(), position.end() - 1, [](const Valeur& v) { return v.EstNull(); }))
            --haut;
        for (std::size_t m = haut; m-- > 0;) {
            const bool nul = position[m].EstNull();
            const bool strictIci = strict || m + 1 < position.size();
            const bool croissant = Croissant(m, sens);
            // Out of the rows the last Seek looked for, a walk mostly stops at once.
            const int limiteIci = m < groupe_ ? std::min(limite, TailleDepart) : limite;
            if (m < groupe_) groupe_ = 0, taille_ = TailleDepart;
            const std::size_t n = NombreApres(croissant, nul, strictIci);
            for (std::size_t c = 0; c < n; ++c) {
                const int cle = 1000 + ((s * 16 + static_cast<int>(m)) * 8 + nul * 4 + strictIci * 2 + static_cast<int>(c));
                auto r = Execute(cle, [&] {
                    const std::string condition = Apres(NomColonne(m), croissant, nul, strictIci)[c];
                    std::string ou;
                    for (std::size_t j = 0; j < m; ++j) ou += NomColonne(j) + " IS ? AND ";
                    ou += condition.empty() ? "1" : condition;
                    return Debut() + " WHERE " + ou + " ORDER BY " + Ordre(sens) + " LIMIT ?";
                }, std::span<const Valeur>(position.data(), m), AParametre(nul, c) ? &position[m] : nullptr, limiteIci);
                if (!r.empty()) {
                    // Fewer rows than asked: this level (and every finer one after them) is done.
                    if (static_cast<int>(r.size()) < limiteIci && c + 1 == n) niveauSec_ = m;
                    return r;
                }
            }
        }
        return {};
    }

    std::vector<Ligne> Egal(const std::vector<Valeur>& cles) {
        base_->Entretien();
        niveauSec_ = Tous;
        // A whole key of a unique index names one record at most.
        const int limite = unique_ && cles.size() == cle_.size() ? 1 : TailleDepart;
        return Execute(100 + static_cast<int>(cles.size()), [&] {
            std::string ou;
            for (std::size_t j = 0; j < cles.size(); ++j) ou += (j ? " AND " : "") + NomColonne(j) + " IS ?";
            return Debut() + " WHERE " + ou + " ORDER BY " + Ordre(Sens::Avant) + " LIMIT ?";
        }, cles, nullptr, limite);
    }

    std::string Debut() const { return "SELECT " + colonnes_ + " FROM " + Guillemets(def_.Name); }

    // Runs the statement known by cle (built by texte the first time) with its values (then
    // `dernier` when given).
    template <typename Texte>
    std::vector<Ligne> Execute(int cle, Texte texte, std::span<const Valeur> valeurs, const Valeur* dernier, int limite) {
        auto it = instructions_->find(cle);
        if (it == instructions_->end()) it = instructions_->emplace(cle, Instruction(base_->Connexion(), texte())).first;
        Instruction& ins = it->second;
        int k = 1;
        for (const auto& v : valeurs) LieValeur(ins, k++, v);
        if (dernier) LieValeur(ins, k++, *dernier);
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
    Sens sensLu_ = Sens::Avant;         // the direction the window was read in
    std::size_t niveauSec_ = Tous;      // the window's read exhausted its levels from this one up
    std::size_t groupe_ = 0;            // key fields the last Seek gave, while the walk stays among them
    // The statements by index, then by the shape of the query; instructions_: the current index's.
    std::unordered_map<std::string, std::unordered_map<int, Instruction>> parIndex_;
    std::unordered_map<int, Instruction>* instructions_ = nullptr;
};

}  // namespace

std::unique_ptr<Recordset> OuvreTableType(std::shared_ptr<BaseSqlite> base, const TableDef& def, bool lectureSeule) {
    return std::make_unique<RecordsetTable>(std::move(base), def, lectureSeule);
}

}  // namespace convtol::jet

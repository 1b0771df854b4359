// Dynasets and snapshots: the rowids of the rows a SELECT chose, fixed when the recordset opens
// (8 bytes a row), and the rows read through them as the recordset moves. A dynaset shows the
// rows as they are now and writes through to the table (its own additions join the end); a
// snapshot is read-only and shows the rows as they were at its opening: a write through this
// database first hands the old row to every snapshot that holds it (base.h, Preimages), so only
// changed rows take memory. Rows that no longer exist are passed over by the moves.
#include <algorithm>

#include "platform/jet/erreurs.h"
#include "platform/jet/recordset_commun.h"
#include "platform/jet/recordsets.h"
#include "platform/jet/stockage.h"

namespace convtol::jet {

namespace {

struct Cles {
    std::vector<std::int64_t> rowids;
    bool croissants = true;  // rowids ascending (bookmarks found by binary search)
};

class RecordsetJeu final : public RecordsetCommun {
public:
    RecordsetJeu(std::shared_ptr<BaseSqlite> base, const TableDef& def, std::string nom, int type,
                 std::shared_ptr<Cles> cles, std::shared_ptr<Preimages> preimages, bool lectureSeule)
        : RecordsetCommun(std::move(base), def, std::move(nom), type, type == dbOpenDynaset && !lectureSeule),
          cles_(std::move(cles)), preimages_(std::move(preimages)) {
        Va(0, +1, false);
    }

    void MoveFirst() override {
        VerifieActif();
        AbandonneEdition();
        Va(0, +1, true);
    }
    void MoveLast() override {
        VerifieActif();
        AbandonneEdition();
        Va(static_cast<long>(cles_->rowids.size()) - 1, -1, true);
    }
    void MoveNext() override {
        VerifieActif();
        AbandonneEdition();
        if (eof_ || (bof_ && eof_)) Leve(err::AucunEnregistrementCourant);
        if (!Va(pos_ + 1, +1, false)) PlaceHors(false, true), pos_ = Taille();
    }
    void MovePrevious() override {
        VerifieActif();
        AbandonneEdition();
        if (bof_) Leve(err::AucunEnregistrementCourant);
        if (!Va(pos_ - 1, -1, false)) PlaceHors(true, false), pos_ = -1;
    }

    long RecordCount() const override {
        VerifieActif();
        return atteints_;
    }

    void SetBookmark(Signet s) override {
        VerifieActif();
        AbandonneEdition();
        const auto& r = cles_->rowids;
        long p = -1;
        if (cles_->croissants) {
            auto it = std::lower_bound(r.begin(), r.end(), s);
            if (it != r.end() && *it == s) p = static_cast<long>(it - r.begin());
        } else {
            auto it = std::find(r.begin(), r.end(), s);
            if (it != r.end()) p = static_cast<long>(it - r.begin());
        }
        if (p < 0) Leve(err::SignetIncorrect);
        std::vector<Valeur> v;
        if (!ChargeLigne(s, v)) Leve(err::EnregistrementSupprime);
        pos_ = p;
        atteints_ = std::max(atteints_, p + 1);
        PlaceSur(s, std::move(v));
    }

    std::unique_ptr<Recordset> Clone() const override {
        VerifieActif();
        auto c = std::make_unique<RecordsetJeu>(base_, def_, nom_, type_, cles_, preimages_, !Updatable());
        c->SetLockEdits(LockEdits());
        return c;
    }

protected:
    bool ChargeLigne(std::int64_t rowid, std::vector<Valeur>& valeurs) const override {
        if (preimages_) {
            auto it = preimages_->lignes.find(rowid);
            if (it != preimages_->lignes.end()) {
                valeurs = it->second;
                return true;
            }
        }
        return RecordsetCommun::ChargeLigne(rowid, valeurs);
    }

    void ApresAjout(std::int64_t rowid) override {
        auto& r = cles_->rowids;
        if (!r.empty() && rowid <= r.back()) cles_->croissants = false;
        r.push_back(rowid);
    }

private:
    long Taille() const { return static_cast<long>(cles_->rowids.size()); }

    // The row at position p of the keyset: a snapshot's kept row, else the window read ahead
    // (a forward walk reads the rows of the next keys with one range query while they lie close
    // together), else the row read alone. False when the row no longer exists.
    bool LitPosition(long p, int pas, std::vector<Valeur>& v) {
        const auto rowid = cles_->rowids[static_cast<std::size_t>(p)];
        if (preimages_) {
            auto it = preimages_->lignes.find(rowid);
            if (it != preimages_->lignes.end()) {
                v = it->second;
                return true;
            }
        }
        // A snapshot's window stays true to it: rows written since then have kept rows above.
        const bool valide = preimages_ || FenetreAJour();
        if (!valide) fenetre_ = Fenetre{};
        const bool couverte = p >= fenetre_.debut && p < fenetre_.debut + static_cast<long>(fenetre_.valeurs.size());
        if (!(valide && couverte) && pas > 0 && cles_->croissants) LitFenetre(p);
        if (p >= fenetre_.debut && p < fenetre_.debut + static_cast<long>(fenetre_.valeurs.size())) {
            const auto i = static_cast<std::size_t>(p - fenetre_.debut);
            if (!fenetre_.presente[i]) return false;
            if (!fenetre_.valeurs[i].empty()) {
                v = std::move(fenetre_.valeurs[i]);
                fenetre_.valeurs[i].clear();
                return true;
            }
        }
        return RecordsetCommun::ChargeLigne(rowid, v);
    }

    // Drops from the window the rows written since it was read (they are read again when
    // reached); false when the writes are no longer known one by one.
    bool FenetreAJour() {
        if (fenetre_.generation == table_->generation) return true;
        const long debut = fenetre_.debut, n = static_cast<long>(fenetre_.valeurs.size());
        const auto& r = cles_->rowids;
        const bool connus = ChangementsDepuis(fenetre_.generation, [&](const Changement& c) {
            if (c.sorte == Changement::Sorte::Ajout) return;  // a keyset gains only its own additions, at its end
            for (long k = debut; k < debut + n && k < Taille(); ++k)
                if (r[static_cast<std::size_t>(k)] == c.rowid) fenetre_.valeurs[static_cast<std::size_t>(k - debut)].clear();
        });
        if (!connus) return false;
        fenetre_.generation = table_->generation;
        return true;
    }

    void LitFenetre(long p) {
        fenetre_ = Fenetre{};
        taille_ = std::min(taille_ * 2, 512L);
        const long n = std::min(taille_, Taille() - p);
        const auto& r = cles_->rowids;
        const auto bas = r[static_cast<std::size_t>(p)], haut = r[static_cast<std::size_t>(p + n - 1)];
        if (haut - bas > 4 * n) return;  // keys far apart: rows are read one by one
        if (!plage_.Prete()) {
            std::string cols = "rowid";
            for (const auto& f : def_.Fields) cols += ", " + Guillemets(f.Name);
            plage_ = Instruction(base_->Connexion(), "SELECT " + cols + " FROM " + Guillemets(def_.Name) +
                                                         " WHERE rowid >= ? AND rowid <= ? ORDER BY rowid");
        }
        plage_.LieEntier(1, bas);
        plage_.LieEntier(2, haut);
        struct Remise {
            Instruction& i;
            ~Remise() { i.Reinit(); }
        } remise{plage_};
        fenetre_.debut = p;
        fenetre_.generation = table_->generation;
        fenetre_.valeurs.resize(static_cast<std::size_t>(n));
        fenetre_.presente.assign(static_cast<std::size_t>(n), false);
        long k = p;
        while (plage_.Pas()) {
            const auto rowid = sqlite3_column_int64(plage_.Brut(), 0);
            while (k < p + n && r[static_cast<std::size_t>(k)] < rowid) ++k;
            if (k >= p + n) break;
            if (r[static_cast<std::size_t>(k)] != rowid) continue;  // a row the keyset does not hold
            auto& v = fenetre_.valeurs[static_cast<std::size_t>(k - p)];
            v.reserve(def_.Fields.size());
            for (std::size_t i = 0; i < def_.Fields.size(); ++i)
                v.push_back(LitColonne(plage_.Brut(), static_cast<int>(i + 1), def_.Fields[i].Type));
            fenetre_.presente[static_cast<std::size_t>(k - p)] = true;
        }
    }

    // From position p in steps of pas, the first row that still exists becomes current.
    // False (state unchanged) when there is none; with leveSiVide, an empty walk raises 3021.
    bool Va(long p, int pas, bool leveSiVide) {
        base_->Entretien();
        for (; p >= 0 && p < Taille(); p += pas) {
            std::vector<Valeur> v;
            const auto rowid = cles_->rowids[static_cast<std::size_t>(p)];
            if (LitPosition(p, pas, v)) {
                pos_ = p;
                atteints_ = std::max(atteints_, p + 1);
                PlaceSur(rowid, std::move(v));
                return true;
            }
        }
        if (leveSiVide || Taille() == 0) {
            PlaceHors(true, true);
            pos_ = -1;
            if (leveSiVide) Leve(err::AucunEnregistrementCourant);
        }
        return false;
    }

    struct Fenetre {
        long debut = 0;
        std::vector<std::vector<Valeur>> valeurs;  // emptied once taken
        std::vector<bool> presente;
        std::uint64_t generation = 0;
    };

    std::shared_ptr<Cles> cles_;
    std::shared_ptr<Preimages> preimages_;
    Fenetre fenetre_;
    long taille_ = 16;
    Instruction plage_;
    long pos_ = -1;
    long atteints_ = 0;
};

}  // namespace

std::unique_ptr<Recordset> OuvreJeu(std::shared_ptr<BaseSqlite> base, const TableDef& def, std::string nom, int type,
                                    std::string condition, std::vector<Valeur> valeurs, bool lectureSeule) {
    auto cles = std::make_shared<Cles>();
    {
        Instruction choix(base->Connexion(), "SELECT rowid FROM " + Guillemets(def.Name) +
                                                 (condition.empty() ? std::string() : " WHERE " + condition) +
                                                 " ORDER BY rowid");
        for (std::size_t i = 0; i < valeurs.size(); ++i) LieValeur(choix, static_cast<int>(i + 1), valeurs[i]);
        while (choix.Pas()) cles->rowids.push_back(sqlite3_column_int64(choix.Brut(), 0));
    }
    std::shared_ptr<Preimages> preimages;
    if (type == dbOpenSnapshot) {
        preimages = std::make_shared<Preimages>();
        preimages->cles = std::shared_ptr<const std::vector<std::int64_t>>(cles, &cles->rowids);
        base->InscritInstantane(def.Name, preimages);
    }
    return std::make_unique<RecordsetJeu>(std::move(base), def, std::move(nom), type, std::move(cles), std::move(preimages),
                                          lectureSeule);
}

}  // namespace convtol::jet

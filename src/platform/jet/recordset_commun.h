// What every recordset of the engine shares (internal to jet/): its fields, the current record
// and its freshness, the AddNew/Edit buffer with the checks of the field definitions, and the
// statements that store, change and delete a record. Table-type recordsets
// (recordset_table.cpp) and dynasets/snapshots (recordset_jeu.cpp) add the walking.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/jet/base.h"

namespace convtol::jet {

class RecordsetCommun : public Recordset {
public:
    RecordsetCommun(std::shared_ptr<BaseSqlite> base, const TableDef& def, std::string nom, int type, bool ecriture);
    ~RecordsetCommun() override;

    const std::string& Name() const override { return nom_; }
    int Type() const override { return type_; }
    bool Updatable() const override { return ecriture_; }
    int FieldCount() const override { return static_cast<int>(def_.Fields.size()); }
    const Field& FieldDef(int position) const override;
    int FieldPosition(std::string_view nom) const override;
    int ChercheChamp(std::string_view nom) const override;
    Valeur Get(std::string_view champ) const override { return Get(FieldPosition(champ)); }
    Valeur Get(int position) const override;
    void Set(std::string_view champ, const Valeur& v) override { Set(FieldPosition(champ), v); }
    void Set(int position, const Valeur& v) override;
    void AddNew() override;
    void SetCompteur(const Valeur& v) override;
    void Edit() override;
    void Update() override;
    void CancelUpdate() override;
    void Delete() override;
    int EditMode() const override { return mode_; }
    bool Eof() const override {
        Resout();
        return eof_;
    }
    bool Bof() const override {
        Resout();
        return bof_;
    }
    Signet Bookmark() const override;
    Signet LastModified() const override;
    bool LockEdits() const override { return pessimiste_; }
    void SetLockEdits(bool pessimiste) override { pessimiste_ = pessimiste; }
    void Close() override;

    // Only table-type recordsets have indexes.
    void SetIndex(std::string_view nom) override;
    const std::string& Index() const override { return nomIndex_; }
    void Seek(std::string_view comparaison, const std::vector<Valeur>& cles) override;
    bool NoMatch() const override { return noMatch_; }

protected:
    void VerifieActif() const;  // 3420 once closed or when the database is closed
    // The current record's values, fresh (re-read after a write to the table); 3021, 3167.
    const std::vector<Valeur>& Courant() const;
    // Reads the row rowid_ now; false when it is gone. Snapshots read their kept rows first.
    virtual bool ChargeLigne(std::int64_t rowid, std::vector<Valeur>& valeurs) const;
    virtual void ApresAjout(std::int64_t rowid) { (void)rowid; }
    // Makes rowid the current record with its values (read for the table's present generation).
    void PlaceSur(std::int64_t rowid, std::vector<Valeur> valeurs);
    void PlaceHors(bool bof, bool eof);
    // Walks the writes to the table since generation g (Changement); false when they are no
    // longer known one by one (everything read since g must be read again).
    template <typename F>
    bool ChangementsDepuis(std::uint64_t g, F&& f) const {
        return table_->Depuis(g, std::forward<F>(f));
    }
    bool ACourant() const {
        Resout();
        return !bof_ && !eof_;
    }
    // A table-type recordset reads its first record only when something needs it (opened, or given
    // an index, it is mostly sought at once): differe_ marks the read owed, Differe makes it.
    virtual void Differe() const {}
    void Resout() const {
        if (differe_) Differe();
    }
    void AbandonneEdition() { mode_ = 0; }

    std::shared_ptr<BaseSqlite> base_;
    TableDef def_;
    std::shared_ptr<EtatTable> table_;
    std::string nom_;
    int type_;
    bool ecriture_;
    bool ferme_ = false;
    bool bof_ = true, eof_ = true;
    std::int64_t rowid_ = 0;
    mutable std::vector<Valeur> valeurs_;
    mutable std::uint64_t generationLue_ = 0;
    mutable bool supprime_ = false;
    mutable bool differe_ = false;
    // valeurs_ are the row as read from the file (not a buffer just stored), so they may be kept.
    mutable bool valeursLues_ = false;
    std::string nomIndex_;
    bool noMatch_ = false;

private:
    void Controle() const;  // Required, AllowZeroLength and primary-key checks of the buffer

    int mode_ = 0;  // 0 none, 1 Edit, 2 AddNew
    std::vector<Valeur> tampon_;
    std::vector<bool> modifie_;
    std::int64_t rowidEdition_ = 0;
    std::int64_t derniere_ = 0;
    bool aDerniere_ = false;
    bool pessimiste_ = true;
    mutable int indice_ = 0;  // where the next field lookup looks first
    // Names already looked up, as written, each in the place its hash gives (a routine names a few
    // dozen fields at every record, in its own order).
    struct NomConnu {
        std::string nom;
        int position = -1;  // -1: no such field (a copy by name asks for absent ones at every record)
        bool connu = false;
    };
    mutable std::array<NomConnu, 64> recents_;
    std::shared_ptr<const NomsChamps> noms_;
    bool aEcrit_ = false;     // stores through this recordset not yet committed by its Close
    int compteur_ = -1;       // position of the auto-increment field
    std::uint64_t transactionCompteur_ = 0;  // BaseSqlite::NumeroTransaction() when it was given
    bool compteurExplicite_ = false;         // the pending record's number was given by SetCompteur
    std::vector<bool> primaire_;
    std::vector<Valeur> defauts_;
    mutable Instruction lecture_;  // a row by its rowid
    Instruction insertion_;
    Instruction suppression_;
    std::map<std::vector<bool>, Instruction> modifications_;
};

}  // namespace convtol::jet

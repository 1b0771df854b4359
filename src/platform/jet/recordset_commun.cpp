// The shared part of the engine's recordsets; see recordset_commun.h.
#include "platform/jet/recordset_commun.h"

#include <algorithm>

#include "platform/jet/erreurs.h"
#include "platform/jet/stockage.h"
#include "platform/texte.h"

namespace convtol::jet {

namespace {
// Names compare without regard to case; most differ at once, so plain ASCII is tried first.
bool MemeNom(std::string_view a, std::string_view b) {
    // Two names of unequal length can still match without regard to case once accents come in, so
    // only equal lengths take the quick path. The first byte of 0x80 or more hands the whole
    // comparison to EgalSansCasse.
    if (a.size() == b.size()) {
        bool ascii = true;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (x >= 0x80 || y >= 0x80) {
                ascii = false;
                break;
            }
            if (x != y && (x | 0x20) != (y | 0x20)) return false;
            // Setting bit 0x20 folds letters but also pairs other signs: '[' (0x5B) and '{' (0x7B)
            // both give 0x7B. That lies beyond 'z', so they count as different here.
            if (x != y && ((x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
        }
        if (ascii) return true;
    }
    return texte::EgalSansCasse(a, b);
}
// The size of the values a store writes (all of them, or those marked), for the bound of a group.
std::size_t Octets(const std::vector<Valeur>& valeurs, const std::vector<bool>& marques) {
    // A text counts its bytes plus one and any other value counts nine, so "abc" and a number make
    // 4 + 9 = 13. Empty marks mean that every value counts, and marques is then not indexed.
    std::size_t n = 0;
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        if (marques.empty() || marques[i]) n += valeurs[i].EstTexte() ? valeurs[i].BrutTexte().size() + 1 : 9;
    return n;
}
}  // namespace

// Members are initialised in the order of their declaration, base_ first. The parameter base is
// moved from by then, so the later initialisers must go through base_. A read-only database
// overrides a request for writing.
RecordsetCommun::RecordsetCommun(std::shared_ptr<BaseSqlite> base, const TableDef& def, std::string nom, int type,
                                 bool ecriture)
    : base_(std::move(base)), def_(def), table_(base_->Etat(def.Name)), nom_(std::move(nom)), type_(type),
      ecriture_(ecriture && !base_->ReadOnly()) {
    primaire_.assign(def_.Fields.size(), false);
    for (const auto& x : def_.Indexes)
        if (x.Primary)
            for (const auto& n : x.NomsChamps())
                if (const Field* f = def_.TrouveChamp(n)) primaire_[static_cast<std::size_t>(f->OrdinalPosition)] = true;
    // Positions are renumbered to match the place in def_.Fields. Get, Set and the buffers index
    // by OrdinalPosition and rely on this.
    for (std::size_t i = 0; i < def_.Fields.size(); ++i) {
        def_.Fields[i].OrdinalPosition = static_cast<int>(i);
        if (def_.Fields[i].AutoIncrement()) compteur_ = static_cast<int>(i);
        defauts_.push_back(ValeurParDefaut(def_.Fields[i]));
    }
    // The name lookup is shared through the table's state and rebuilt when its number of fields no
    // longer fits. This recordset keeps its own pointer to it, so a later replacement does not
    // take it away.
    if (!table_->noms || table_->noms->Nombre() != def_.Fields.size()) table_->noms = std::make_shared<NomsChamps>(def_);
    noms_ = table_->noms;
}

void RecordsetCommun::VerifieActif() const {
    if (ferme_ || !base_->EstOuverte()) Leve(err::ObjetInvalide);
    base_->VerifieSaine();
}

const Field& RecordsetCommun::FieldDef(int position) const {
    if (position < 0 || position >= FieldCount()) Leve(err::ElementIntrouvable, std::to_string(position));
    return def_.Fields[static_cast<std::size_t>(position)];
}

int RecordsetCommun::ChercheChamp(std::string_view nom) const {
    // Routines mostly name the fields in their order: the one after the last found is tried first.
    const int n = FieldCount();
    if (n == 0) return -1;
    // With fields A, B, C and A just found, indice_ is 1: a request for B matches here without
    // hashing, and indice_ becomes 2. After the last field it wraps to 0.
    if (MemeNom(def_.Fields[static_cast<std::size_t>(indice_)].Name, nom)) {
        const int i = indice_;
        indice_ = (i + 1) % n;
        return i;
    }
    // A walk names the same fields at every record: they are remembered as written.
    std::size_t h = nom.size();
    for (char c : nom) h = h * 31 + static_cast<unsigned char>(c);
    // Each of the 64 places holds one name, and a name with the same hash place simply replaces
    // it. The comparison below is exact, so "Nom" and "NOM" are remembered separately, both with
    // the position noms_ gives.
    auto& place = recents_[h % recents_.size()];
    if (place.connu && place.nom == nom) {
        if (place.position >= 0) indice_ = (place.position + 1) % n;
        return place.position;
    }
    const int i = noms_->Position(nom);
    place.nom.assign(nom);
    // An absent name is remembered too, as -1, and leaves indice_ alone so that the guess for the
    // next field stays good.
    place.position = i;
    place.connu = true;
    if (i >= 0) indice_ = (i + 1) % n;
    return i;
}

int RecordsetCommun::FieldPosition(std::string_view nom) const {
    const int i = ChercheChamp(nom);
    if (i < 0) Leve(err::ElementIntrouvable, nom);
    return i;
}

bool RecordsetCommun::ChargeLigne(std::int64_t rowid, std::vector<Valeur>& valeurs) const {
    VerifieActif();
    // The statement is prepared at the first read and kept until Close. Its columns follow
    // def_.Fields, which lets column i below fill valeurs[i].
    if (!lecture_.Prete()) {
        std::string cols;
        for (const auto& f : def_.Fields) cols += (cols.empty() ? "" : ", ") + Guillemets(f.Name);
        lecture_ = Instruction(base_->Connexion(), "SELECT " + cols + " FROM " + Guillemets(def_.Name) + " WHERE rowid = ?");
    }
    lecture_.LieEntier(1, rowid);
    // The guard resets the statement on each way out: row found, row missing, or an exception
    // while reading. SQLite refuses to bind a parameter on a statement that was stepped and not
    // reset.
    struct Remise {
        Instruction& i;
        ~Remise() { i.Reinit(); }
    } remise{lecture_};
    if (!lecture_.Pas()) return false;
    valeurs.resize(def_.Fields.size());
    for (std::size_t i = 0; i < def_.Fields.size(); ++i)
        valeurs[i] = LitColonne(lecture_.Brut(), static_cast<int>(i), def_.Fields[i].Type);
    return true;
}

const std::vector<Valeur>& RecordsetCommun::Courant() const {
    VerifieActif();
    if (!ACourant()) Leve(err::AucunEnregistrementCourant);
    if (supprime_) Leve(err::EnregistrementSupprime);
    // An unchanged generation means that no write to the table was recorded since the values were
    // read, and they are returned as they are.
    if (generationLue_ != table_->generation) {
        // Only a write to this very row makes it read again.
        bool touche = false;
        // The walk must run before touche is tested, so the order around && matters. If the writes
        // are no longer known one by one, the walk answers false and the row is read again.
        if (ChangementsDepuis(generationLue_, [&](const Changement& c) { touche |= c.rowid == rowid_; }) && !touche) {
            generationLue_ = table_->generation;
            return valeurs_;
        }
        // The row is read into a local vector, so a failed read leaves valeurs_ as it was. A
        // missing row sets supprime_, and later calls raise at once until PlaceSur chooses another
        // record.
        std::vector<Valeur> v;
        if (!ChargeLigne(rowid_, v)) {
            supprime_ = true;
            Leve(err::EnregistrementSupprime);
        }
        valeurs_ = std::move(v);
        generationLue_ = table_->generation;
        valeursLues_ = true;
    }
    return valeurs_;
}

// The values must belong to the table's present generation, since they are stamped with it here.
// Older values would pass as fresh in Courant.
void RecordsetCommun::PlaceSur(std::int64_t rowid, std::vector<Valeur> valeurs) {
    rowid_ = rowid;
    valeurs_ = std::move(valeurs);
    generationLue_ = table_->generation;
    supprime_ = false;
    valeursLues_ = true;
    differe_ = false;
    bof_ = eof_ = false;
}

// The old rowid_ and valeurs_ stay in place. The two flags alone make ACourant false and keep them
// from being used.
void RecordsetCommun::PlaceHors(bool bof, bool eof) {
    differe_ = false;
    bof_ = bof;
    eof_ = eof;
}

// While an Edit or AddNew is pending the buffer answers, so a caller reads back its own Set calls,
// and for a new record the defaults. Otherwise the current record is needed and Courant may raise.
Valeur RecordsetCommun::Get(int position) const {
    VerifieActif();
    const auto i = static_cast<std::size_t>(FieldDef(position).OrdinalPosition);
    if (mode_ != 0) return tampon_[i];
    return Courant()[i];
}

void RecordsetCommun::Set(int position, const Valeur& v) {
    VerifieActif();
    const Field& f = FieldDef(position);
    if (mode_ == 0) Leve(err::MiseAJourSansEdit);
    if (f.AutoIncrement()) Leve(err::ChampNonModifiable, f.Name);
    // Empty is stored as Null, and other values are converted to the field's type before the
    // length check. The buffer changes only after all checks pass, so a refused value leaves the
    // previous one.
    Valeur c = v.EstEmpty() ? Valeur::Null() : Valeur::VersType(v, f.Type);
    // A text has no more characters than bytes: only a longer one is counted.
    if (f.Type == dbText && c.EstTexte() && c.BrutTexte().size() > static_cast<std::size_t>(f.Size) &&
        texte::Len(c.BrutTexte()) > static_cast<std::size_t>(f.Size))
        Leve(err::ValeurTropLongue, f.Name);
    const auto i = static_cast<std::size_t>(f.OrdinalPosition);
    tampon_[i] = std::move(c);
    modifie_[i] = true;
}

void RecordsetCommun::AddNew() {
    VerifieActif();
    if (!ecriture_) Leve(err::LectureSeule);
    // Any edit still pending is replaced without being stored. The new record starts from the
    // default values worked out by the constructor.
    tampon_ = defauts_;
    modifie_.assign(def_.Fields.size(), false);
    if (compteur_ >= 0) {
        // The counter is given now so that the caller can read it before Update. The transaction
        // number noted beside it tells Update whether the number must be checked again.
        tampon_[static_cast<std::size_t>(compteur_)] = Valeur::EntierLong(static_cast<int>(base_->ProchainCompteur(def_, *table_)));
        transactionCompteur_ = base_->NumeroTransaction();
    }
    compteurExplicite_ = false;
    mode_ = 2;
}

// Set refuses the counter field, so this is the way to impose a number, and only during AddNew.
// The flag makes Update store it as given, without looking for a free one.
void RecordsetCommun::SetCompteur(const Valeur& v) {
    VerifieActif();
    if (mode_ != 2) Leve(err::MiseAJourSansEdit);
    if (compteur_ < 0) Leve(err::ArgumentIncorrect, "aucun champ compteur");
    const auto i = static_cast<std::size_t>(compteur_);
    tampon_[i] = Valeur::VersType(v, dbLong);
    modifie_[i] = true;
    compteurExplicite_ = true;
}

void RecordsetCommun::Edit() {
    VerifieActif();
    if (!ecriture_) Leve(err::LectureSeule);
    // Courant comes first: without a current record, or with a deleted one, it raises before the
    // write lock is asked for and before mode_ changes.
    const auto& c = Courant();
    // Pessimistic locking takes the write lock now, so that a conflict surfaces at Edit.
    if (pessimiste_) base_->DebutEcriture();
    tampon_ = c;
    modifie_.assign(def_.Fields.size(), false);
    // The edited row is remembered apart from rowid_, so Update still writes to it if the current
    // record has moved meanwhile.
    rowidEdition_ = rowid_;
    mode_ = 1;
}

// Every field of the buffer is checked, not only those changed by Set. Required is tested before
// the primary key, so a Null in a field that is both raises NullDansChampRequis.
void RecordsetCommun::Controle() const {
    for (std::size_t i = 0; i < def_.Fields.size(); ++i) {
        const Field& f = def_.Fields[i];
        const Valeur& v = tampon_[i];
        const bool nul = v.EstNull() || v.EstEmpty();
        if (nul && f.Required) Leve(err::NullDansChampRequis, f.Name);
        if (nul && primaire_[i]) Leve(err::NullDansIndex, f.Name);
        if (!nul && EstTexte(f.Type) && v.EstTexte() && v.BrutTexte().empty() && !f.AllowZeroLength)
            Leve(err::TexteVideRefuse, f.Name);
    }
}

void RecordsetCommun::Update() {
    VerifieActif();
    if (mode_ == 0) Leve(err::MiseAJourSansEdit);
    // The checks run before the write lock is requested. A refusal leaves mode_ and the buffer as
    // they are, so the caller can correct a field and call Update again.
    Controle();
    base_->DebutEcriture();
    sqlite3* db = base_->Connexion();
    if (mode_ == 2) {
        if (!insertion_.Prete()) {
            std::string cols, marques;
            for (const auto& f : def_.Fields) {
                cols += (cols.empty() ? "" : ", ") + Guillemets(f.Name);
                marques += marques.empty() ? "?" : ", ?";
            }
            insertion_ = Instruction(db, "INSERT INTO " + Guillemets(def_.Name) + " (" + cols + ") VALUES (" + marques + ")");
        }
        if (compteur_ >= 0 && !compteurExplicite_ && transactionCompteur_ != base_->NumeroTransaction()) {
            // The number was given outside the write lock now held: another process may have
            // stored that number meanwhile. Then the record takes the next free one.
            auto& v = tampon_[static_cast<std::size_t>(compteur_)];
            // If 42 was given and the table's highest is now 42, the record takes the next number.
            // If the highest is 41, it keeps 42.
            if (static_cast<std::int64_t>(v.BrutNombre()) <= base_->MaxCompteur(def_, *table_))
                v = Valeur::EntierLong(static_cast<int>(base_->ProchainCompteur(def_, *table_)));
            transactionCompteur_ = base_->NumeroTransaction();
        }
        // SQLite numbers parameters from 1, hence i + 1. All fields are stored, defaults included,
        // whatever modifie_ says.
        for (std::size_t i = 0; i < tampon_.size(); ++i) LieValeur(insertion_, static_cast<int>(i + 1), tampon_[i]);
        try {
            insertion_.Pas();
        } catch (const Erreur& e) {
            if (e.Numero() == err::ValeurEnDouble) Leve(err::ValeurEnDouble, def_.Name);
            throw;
        }
        insertion_.Remet();
        // The connection remembers only its latest insertion, so the rowid is taken before
        // anything else can insert.
        derniere_ = sqlite3_last_insert_rowid(db);
        aDerniere_ = true;
        aEcrit_ = true;
        mode_ = 0;
        if (compteurExplicite_) {
            // The next numbers AddNew gives come after the one just stored.
            const auto n = static_cast<std::int64_t>(tampon_[static_cast<std::size_t>(compteur_)].BrutNombre());
            // An imposed number never lowers the last one: with 100 already reached, 10 leaves 100
            // and 150 raises it to 150.
            table_->dernierCompteur = std::max(table_->dernierCompteur, n);
            compteurExplicite_ = false;
        }
        ApresAjout(derniere_);
        // The mask with all bits set reports every field as written, and the empty marks make
        // Octets count the whole buffer.
        base_->ApresEcriture(*table_, Changement::Sorte::Ajout, derniere_, ~std::uint64_t{0}, Octets(tampon_, {}));
        return;
    }
    bool change = false;
    for (bool m : modifie_) change |= m;
    // An Edit without any Set writes nothing, but still ends the edit and makes the row the last
    // modified one.
    if (change) {
        // This call must come before the UPDATE, while the row still holds its old values.
        base_->AvantModification(def_, *table_, rowidEdition_);
        // One UPDATE is kept for each combination of changed fields. With fields 0 and 2 of three
        // marked, the SET list has two parameters, numbered 1 and 2, and k reaches 3 for the
        // rowid.
        auto it = modifications_.find(modifie_);
        if (it == modifications_.end()) {
            std::string sets;
            for (std::size_t i = 0; i < modifie_.size(); ++i)
                if (modifie_[i]) sets += (sets.empty() ? "" : ", ") + Guillemets(def_.Fields[i].Name) + " = ?";
            it = modifications_.emplace(modifie_, Instruction(db, "UPDATE " + Guillemets(def_.Name) + " SET " + sets +
                                                                      " WHERE rowid = ?")).first;
        }
        Instruction& ins = it->second;
        int k = 1;
        for (std::size_t i = 0; i < modifie_.size(); ++i)
            if (modifie_[i]) LieValeur(ins, k++, tampon_[i]);
        ins.LieEntier(k, rowidEdition_);
        try {
            ins.Pas();
        } catch (const Erreur& e) {
            if (e.Numero() == err::ValeurEnDouble) Leve(err::ValeurEnDouble, def_.Name);
            throw;
        }
        ins.Remet();
        // SQLite counts a matched row even when its values stay the same, so zero means that the
        // row is gone. The edit is then dropped, as it has nowhere to go.
        if (sqlite3_changes(db) == 0) {
            mode_ = 0;
            Leve(err::EnregistrementSupprime);
        }
        std::uint64_t champs = 0;
        for (std::size_t i = 0; i < modifie_.size(); ++i)
            if (modifie_[i]) champs |= BitChamp(i);
        aEcrit_ = true;
        base_->ApresEcriture(*table_, Changement::Sorte::Modification, rowidEdition_, champs, Octets(tampon_, modifie_));
    }
    derniere_ = rowidEdition_;
    aDerniere_ = true;
    mode_ = 0;
    if (ACourant() && rowidEdition_ == rowid_) {
        // The buffer becomes the current record; the old values' room serves the next Edit.
        std::swap(valeurs_, tampon_);
        // The generation is taken after ApresEcriture, so this recordset's own store does not make
        // Courant read the row again. valeursLues_ turns false because these values come from the
        // buffer, not from the file.
        generationLue_ = table_->generation;
        supprime_ = false;
        valeursLues_ = false;
    }
}

void RecordsetCommun::CancelUpdate() {
    VerifieActif();
    if (mode_ == 0) Leve(err::MiseAJourSansEdit);
    mode_ = 0;
    // The current record was never touched by the edit, since Set writes only to the buffer, so
    // there is nothing to restore.
    tampon_.clear();
}

void RecordsetCommun::Delete() {
    VerifieActif();
    if (!ecriture_) Leve(err::LectureSeule);
    // A pending edit is dropped first. Courant is then called only for its errors, so that a
    // missing or deleted record raises before the write lock is taken.
    mode_ = 0;
    Courant();
    base_->DebutEcriture();
    base_->AvantModification(def_, *table_, rowid_);
    if (!suppression_.Prete())
        suppression_ = Instruction(base_->Connexion(), "DELETE FROM " + Guillemets(def_.Name) + " WHERE rowid = ?");
    suppression_.LieEntier(1, rowid_);
    suppression_.Pas();
    suppression_.Reinit();
    const bool fait = sqlite3_changes(base_->Connexion()) > 0;
    // The recordset stays on the deleted row: reading it raises EnregistrementSupprime until the
    // caller moves. The mark is set even when the row had already gone.
    supprime_ = true;
    if (!fait) Leve(err::EnregistrementSupprime);
    aEcrit_ = true;
    base_->ApresEcriture(*table_, Changement::Sorte::Suppression, rowid_);
}

Signet RecordsetCommun::Bookmark() const {
    VerifieActif();
    if (!ACourant()) Leve(err::AucunEnregistrementCourant);
    // supprime_ is not tested, so a deleted record still gives its bookmark.
    return rowid_;
}

Signet RecordsetCommun::LastModified() const {
    VerifieActif();
    // This raises until a first Update succeeds. Moving to another record or deleting one does not
    // change the answer.
    if (!aDerniere_) Leve(err::AucunEnregistrementCourant);
    return derniere_;
}

RecordsetCommun::~RecordsetCommun() {
    // An exception that leaves a destructor ends the program, so these two kinds stop here. A
    // caller that must learn of a failed commit calls Close itself.
    try {
        if (!ferme_) Close();
    } catch (const Erreur&) {
        // The commit's failure sticks to the database, which raises it at its next use and Close.
    } catch (const VerrouAbandonne&) {
        // Only the engine's own wait is made here; the database's next use meets the lock again.
    }
}

void RecordsetCommun::Close() {
    // The read lock a read-only database keeps between reads goes with the recordset, and so do
    // the stores it grouped: a routine that closed its recordset has its records in the file.
    const bool commit = !ferme_ && aEcrit_ && base_->EstOuverte();
    if (!ferme_ && base_->EstOuverte()) base_->LibereLecture();
    // The statements are released before the commit. ferme_ is also set first, so if the commit
    // raises, the recordset is closed all the same and the destructor does not try again.
    lecture_ = Instruction();
    insertion_ = Instruction();
    suppression_ = Instruction();
    modifications_.clear();
    ferme_ = true;
    aEcrit_ = false;
    if (commit) base_->TermineGroupe(false);
}

void RecordsetCommun::SetIndex(std::string_view) {
    // A closed recordset raises ObjetInvalide rather than OperationNonGeree, here and in Seek,
    // because the state is checked first.
    VerifieActif();
    Leve(err::OperationNonGeree);
}

void RecordsetCommun::Seek(std::string_view, const std::vector<Valeur>&) {
    VerifieActif();
    Leve(err::OperationNonGeree);
}

}  // namespace convtol::jet

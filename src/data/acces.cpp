// Opening, closing, reading, writing, seeking and the empty-recordset tests; see acces.h.
#include "data/acces.h"

#include <utility>

#include "ui/message.h"

namespace convtol::data {
void ObjetNonDefini() { throw jet::Erreur(ErrObjetNonDefini, "Variable objet ou variable de bloc With non définie"); }

namespace {

Valeur PourNull(const jet::Field& champ) {
    // The test relies on the engine numbering these types without a gap, 1 to 7. Date, 8, is kept
    // apart because a 0 there would read as a real day, 30/12/1899.
    if (champ.Type >= jet::dbBoolean && champ.Type <= jet::dbDouble) return Valeur(0);
    if (champ.Type == jet::dbDate) return Valeur::Vide();
    return Valeur("");
}

}  // namespace

// ---- Opening and closing -------------------------------------------------------------------

std::shared_ptr<jet::Database> OuvreBase(const std::vector<Valeur>& valeurs) {
    if (valeurs.empty() || valeurs.size() > 4) return nullptr;
    const std::string fichier = valeurs[0].Texte();
    // A flag left out of the list counts as false, so a list holding just the file name opens the
    // database shared and writable.
    const bool exclusive = valeurs.size() > 1 && valeurs[1].Vrai();
    const bool lectureSeule = valeurs.size() > 2 && valeurs[2].Vrai();
    const std::string connexion = valeurs.size() > 3 ? valeurs[3].Texte() : std::string();
    return OuvreBase(fichier, exclusive, lectureSeule, connexion);
}

std::shared_ptr<jet::Database> OuvreBase(const std::string& fichier, bool exclusive, bool lectureSeule,
                                         const std::string& connexion) {
    auto base = jet::DefaultWorkspace().OpenDatabase(fichier, exclusive, lectureSeule, connexion);
    jet::Idle(jet::dbFreeLocks);
    return base;
}

void FermeBase(std::shared_ptr<jet::Database>& base) {
    if (!base) return;
    // The caller's variable is emptied before Close is tried, so it is null even when the error is
    // raised again below. The local pointer keeps the database alive for the ReadOnly test in the
    // handlers.
    auto fermee = std::move(base);
    try {
        fermee->Close();
    } catch (const jet::Erreur&) {
        // Closing a database that was written commits its last stores: if that fails, records
        // the caller believes stored are not in the file, and the caller must know. A read-only
        // database has nothing to lose.
        if (!fermee->ReadOnly()) throw;
    } catch (const jet::VerrouAbandonne&) {
        // The same for the last stores whose wait for another workstation was given up.
        if (!fermee->ReadOnly()) throw;
    } catch (...) {
    }
}

std::unique_ptr<jet::Recordset> OuvreTable(const std::shared_ptr<jet::Database>& base,
                                           const std::vector<Valeur>& valeurs) {
    if (valeurs.empty() || valeurs.size() > 3) return nullptr;
    // The count is checked first: a list of four values on a null base gives nullptr, not error
    // 91.
    if (!base) ObjetNonDefini();
    const std::string source = valeurs[0].Texte();
    if (valeurs.size() == 1) return base->OpenRecordset(source);
    const int type = static_cast<int>(valeurs[1].Nombre());
    if (valeurs.size() == 2) return base->OpenRecordset(source, type);
    return base->OpenRecordset(source, type, static_cast<int>(valeurs[2].Nombre()));
}

std::unique_ptr<jet::Recordset> OuvreTable(const std::shared_ptr<jet::Database>& base, std::string_view source,
                                           int type, int options) {
    if (!base) ObjetNonDefini();
    return base->OpenRecordset(source, type, options);
}

void FermeTable(std::unique_ptr<jet::Recordset>& rs) {
    if (!rs) return;
    try {
        rs->Close();
    } catch (...) {
        // As FermeBase.
    }
    // Outside the try, so that the variable is reset even after a failed Close.
    rs.reset();
}

// ---- Reading and writing -------------------------------------------------------------------

Surveillance& SurveillanceCourante() {
    // One watcher serves the whole process, built on first use. The accessor returns a reference,
    // which is what lets DefinitSurveillance replace it in place.
    static Surveillance s;
    return s;
}

// A caller that installs a watcher for a while should keep the returned one and put it back
// afterwards.
Surveillance DefinitSurveillance(Surveillance s) { return std::exchange(SurveillanceCourante(), std::move(s)); }

void SignaleInadaptee(const jet::Recordset& rs, std::string_view champ, const Valeur& lue) {
    if (SurveillanceCourante()) SurveillanceCourante()({rs, champ, lue, false});
}

bool ConvientAuType(const Valeur& v, int type) {
    // Only a text can fail to fit; numbers, dates and Null pass without a look at the field's
    // type.
    if (v.EstNull() || v.EstEmpty() || !v.EstTexte()) return true;
    // Text and memo fields take any text, and types outside 1 to 8 are not judged. What remains is
    // a text bound for a number or a date, decided by trying the conversion: "abc" for a Long
    // gives false.
    if (type == jet::dbText || type == jet::dbMemo || type < jet::dbBoolean || type > jet::dbDate) return true;
    try {
        (void)Valeur::VersType(v, type);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Valeur LitChamp(const jet::Recordset& rs, std::string_view champ) {
    const int position = rs.ChercheChamp(champ);
    if (position < 0 && SurveillanceCourante()) {
        // Inadaptee holds references, so the empty value needs a name and must live until the
        // watcher returns.
        const Valeur vide;
        SurveillanceCourante()({rs, champ, vide, true});
        return vide;
    }
    if (position < 0) return rs.Get(champ);  // raises the engine's 3265
    return LitChamp(rs, position);
}

Valeur LitChamp(const jet::Recordset& rs, int position) {
    Valeur v = rs.Get(position);
    const jet::Field& f = rs.FieldDef(position);
    // Null is settled before the watcher is consulted: an empty field is ordinary and is never
    // reported.
    if (v.EstNull()) return PourNull(f);
    if (SurveillanceCourante() && !ConvientAuType(v, f.Type)) {
        // If the watcher raises, the replacement below is not returned and the error goes up to
        // the caller. If it returns, "abc" found in a Long field is read as 0.
        SurveillanceCourante()({rs, f.Name, v, false});
        return PourNull(f);
    }
    return v;
}

void EcritEnreg(jet::Recordset& rs) { rs.Update(); }

// ---- Seeking and emptiness -----------------------------------------------------------------

bool Cherche(jet::Recordset& rs, std::string_view comparaison, const std::vector<Valeur>& cles) {
    try {
        if (cles.size() > 8)
            ui::AfficheMessage("!#Nombre d'arguments incorrect !");
        else
            rs.Seek(comparaison, cles);
        return !rs.NoMatch();
    } catch (const std::exception& e) {
        // Catching std::exception and not everything is deliberate in effect: jet::VerrouAbandonne
        // has to pass through, as acces.h lays down, or a stopping run would look like a key not
        // found.
        ui::RapportErreur("Tache (SA)", e);
        return false;
    }
}

bool AucunEnreg(jet::Recordset& rs) {
    try {
        // This moves the current record. A caller that needs its place kept goes through
        // TableVide.
        rs.MoveFirst();
        return rs.Bof() || rs.Eof();
    } catch (const jet::VerrouAbandonne&) {
        throw;  // the run is stopping: the table is not empty for that
    } catch (...) {
        return true;
    }
}

bool TableVide(jet::Recordset& rs, const std::optional<std::string>& titre) {
    std::optional<jet::Signet> signet;
    try {
        // The place is noted before AucunEnreg, whose MoveFirst would lose it.
        signet = rs.Bookmark();
    } catch (...) {
        // No current record: nothing to go back to.
    }
    if (AucunEnreg(rs)) {
        if (titre) ui::AfficheMessage("i#La table est vide.@Aucun traitement n'est possible", *titre);
        return true;
    }
    if (signet) {
        try {
            rs.SetBookmark(*signet);
        } catch (const jet::VerrouAbandonne&) {
            // This handler must stay ahead of the catch-all, which would otherwise swallow the
            // stop of the run.
            throw;
        } catch (...) {
            // The noted record has gone; the recordset stays on its first record.
        }
    }
    return false;
}

}  // namespace convtol::data

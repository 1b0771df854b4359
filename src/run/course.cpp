// The record course common to both stages; see course.h.
#include "run/course.h"

#include "contexte/appli.h"
#include "data/acces.h"
#include "data/corrige_dates.h"
#include "run/catalogue.h"
#include "run/etat.h"
#include "platform/texte.h"
#include "ui/message.h"

namespace convtol::run {

// Carries an item's records from a source database to a destination and decides what each failure
// costs. A body run by Execute builds a Course, opens its recordsets through it, walks them with
// Parcourt, which runs each record under Essaie, and finishes with Termine. EstRefusEnreg sorts
// the errors: a refusal of one record is named and the walk goes on, while other errors climb to
// Execute. The shared avanceFaite_ and parcouru_ let the store and refusal methods move the
// counters once for the record being walked.
bool EstDouble(const std::exception& e) {
    const auto* j = dynamic_cast<const jet::Erreur*>(&e);
    return j && j->Numero() == jet::err::ValeurEnDouble;
}

bool EstRefusEnreg(const std::exception& e) {
    const auto* j = dynamic_cast<const jet::Erreur*>(&e);
    // An exception from outside the engine, such as std::bad_alloc, is not blamed on the record,
    // so Essaie and the store methods rethrow it.
    if (!j) return false;
    switch (j->Numero()) {
        case jet::err::ValeurEnDouble:
        case jet::err::NullDansChampRequis:
        case jet::err::NullDansIndex:
        case jet::err::NullIncorrect:
        case jet::err::TexteVideRefuse:
        case jet::err::RegleValidation:
        case jet::err::ContrainteRefusee:
        case jet::err::EnregistrementLieRequis:
        case jet::err::ValeurTropLongue:
        case jet::err::TypeIncompatible:
        case jet::err::Depassement:
        case jet::err::ElementIntrouvable:
            return true;
        default:
            return false;
    }
}

namespace {

// A value as the reject list shows it: its first characters, an ellipsis when cut.
std::string Abrege(const Valeur& v) {
    constexpr std::size_t Longueur = 40;
    std::string t;
    try {
        t = v.Texte();
    } catch (const std::exception&) {
        t = Decrit(v);
    }
    // A text of exactly 40 characters is shown whole; one of 41 becomes its first 40 and the
    // ellipsis.
    return texte::Len(t) > Longueur ? texte::Left(t, Longueur) + "…" : t;
}

}  // namespace

Course::Course(int ligne, Base source, Base dest, Dates dates)
    : ligne_(ligne), source_(std::move(source)), dest_(std::move(dest)), dates_(dates),
      compte_(run::NbConv(ligne)), total_(run::NbTot(ligne)) {
    run::SetProgress(0, total_);
    // The handler captures this, so it must not stay registered after the course. Courses that
    // overlap must end in reverse order of creation, because each destructor puts back the handler
    // its constructor found.
    surveillancePrecedente_ = data::DefinitSurveillance([this](const data::Inadaptee& i) { Inadapte(i); });
}

Course::~Course() {
    // After Termine the lists are empty and this does nothing. When the body left by an exception,
    // the tables are closed here without any date correction.
    Ferme();
    data::DefinitSurveillance(std::move(surveillancePrecedente_));
}

void Course::Inadapte(const data::Inadaptee& i) {
    const std::string table = i.rs.Name(), champ(i.champ);
    if (i.absent) {
        // The whole table lacks it: named once, its records carried without it.
        if (nommes_.insert(table + "\n" + champ).second)
            Rejets::Nomme(ligne_, Rejet{table, "", "Le champ manque à la table d'origine : ses enregistrements sont repris sans lui.",
                                        champ, ""});
        return;
    }
    const std::string valeur = Abrege(i.lue);
    // A key that does not fit cannot stand for its record: the record is refused (Essaie names it).
    for (const auto& c : ChampsClePrimaire(*source_, i.rs))
        if (texte::EgalSansCasse(c, champ))
            throw jet::Erreur(jet::err::TypeIncompatible, "La valeur « " + valeur + " » du champ '" + champ +
                                                              "' ne convient pas à son type : l'enregistrement n'est pas repris.");
    const std::string cle = ClePrimaire(*source_, i.rs);
    // The line breaks keep the parts apart, and the key in the middle lets the same field be named
    // again for another record.
    if (!nommes_.insert(table + "\n" + cle + "\n" + champ).second) return;
    Rejets::Nomme(ligne_, Rejet{table, cle, "La valeur ne convient pas au type du champ : l'enregistrement est repris avec sa valeur par défaut.",
                                champ, valeur});
}

jet::Recordset& Course::Source(std::string_view table, int type) {
    return Garde(data::OuvreTable(source_, table, type));
}

jet::Recordset& Course::Destination(std::string_view table) {
    return Destination(table, dates_ == Dates::Corrigees);
}

jet::Recordset& Course::Destination(std::string_view table, bool corriger) {
    return Garde(data::OuvreTable(dest_, table), corriger ? table : std::string_view());
}

jet::Recordset& Course::Garde(std::unique_ptr<jet::Recordset> rs, std::string_view corriger) {
    if (!corriger.empty()) aCorriger_.emplace_back(corriger);
    // The vector holds pointers, so references already handed out stay valid when it grows; they
    // end with Ferme.
    ouverts_.push_back(std::move(rs));
    return *ouverts_.back();
}

void Course::Compte() { run::NbConvertis(ligne_, ++compte_); }

void Course::Position() { run::SetProgress(++position_, total_); }

void Course::Avance() {
    // The first of Avance and Ecarte wins for a record. Only Parcourt lowers the flag again, so a
    // routine with its own loop needs Compte and Position instead.
    if (avanceFaite_) return;
    avanceFaite_ = true;
    Compte();
    Position();
}

void Course::Ecarte() {
    if (avanceFaite_) return;
    avanceFaite_ = true;
    Position();
}

void Course::Refuse(Refus refus) {
    Ecarte();
    run::Refuse(ligne_, std::move(refus));
}

void Course::EcartePar(std::string_view regle) {
    Ecarte();
    Ecartes::Compte(ligne_, regle, passagesEcartes_);
}

void Course::AbandonneEnCours() {
    for (auto& rs : ouverts_)
        if (rs->EditMode() != 0) rs->CancelUpdate();
}

bool Course::Essaie(const jet::Recordset& origine, const std::function<void()>& travail) {
    try {
        travail();
        return true;
    } catch (const std::exception& e) {
        if (!EstRefusEnreg(e)) throw;
        AbandonneEnCours();
        Rejets::NommeErreur(ligne_, origine.Name(), ClePrimaire(*source_, origine), e);
        // Work tried on another recordset than the walked one, such as a related record, must not
        // use up the walked record's single move.
        if (&origine == parcouru_) Ecarte();
        return false;
    }
}

void Course::Parcourt(jet::Recordset& source, const std::function<void()>& parEnreg) {
    const jet::Recordset* avant = parcouru_;
    parcouru_ = &source;
    struct Remet {
        const jet::Recordset*& p;
        const jet::Recordset* v;
        ~Remet() { p = v; }
    } remet{parcouru_, avant};
    // Of three records with the second refused, the position ends at 3 and the processed count
    // grows by 2: Ecarte has already raised the flag when Avance is called for the refused one.
    while (!source.Eof() && !appli::ArretDemande) {
        avanceFaite_ = false;
        Essaie(source, parEnreg);
        Avance();
        avanceFaite_ = false;
        source.MoveNext();
    }
}

bool Course::SourceVide(jet::Recordset& source) {
    if (!data::TableVide(source)) return false;
    run::SetProgress(1, 1);
    // Also drops a count inherited from an earlier stage, so a later Compte starts again from 1.
    compte_ = 0;
    run::NbConvertis(ligne_, 0);
    return true;
}

bool Course::Stocke(jet::Recordset& dest) {
    try {
        data::EcritEnreg(dest);
        return true;
    } catch (const std::exception& e) {
        if (!EstRefusEnreg(e)) throw;
        // The key is read from the pending record itself, so this must come before CancelUpdate.
        // The counters are left alone: unless the routine calls Ecarte, Parcourt still counts the
        // source record as converted.
        Rejets::NommeErreur(ligne_, dest.Name(), ClePrimaire(*dest_, dest), e);
        dest.CancelUpdate();
        return false;
    }
}

bool Course::StockeOuNomme(jet::Recordset& dest, const jet::Recordset& origine) {
    try {
        data::EcritEnreg(dest);
        return true;
    } catch (const std::exception& e) {
        if (!EstRefusEnreg(e)) throw;
        Rejets::NommeErreur(ligne_, origine.Name(), ClePrimaire(*source_, origine), e);
        dest.CancelUpdate();
        if (&origine == parcouru_) Ecarte();
        return false;
    }
}

bool Course::StockeSansDouble(jet::Recordset& dest) {
    try {
        data::EcritEnreg(dest);
        return true;
    } catch (const std::exception& e) {
        // Narrower than Stocke: a Null in a required field is rethrown here, and under Parcourt it
        // is Essaie that names the record and cancels the store.
        if (!EstDouble(e)) throw;
        dest.CancelUpdate();
        return false;
    }
}

void Course::Termine() {
    // Must precede Ferme, which empties aCorriger_.
    for (const auto& t : aCorriger_) data::CorrigeDates(t);
    Ferme();
}

void Course::Ferme() {
    for (auto& rs : ouverts_) data::FermeTable(rs);
    ouverts_.clear();
    aCorriger_.clear();
}

bool Execute(std::string_view tag, const std::function<bool()>& corps) {
    try {
        return corps();
    } catch (const std::exception& e) {
        if (!tag.empty()) ui::RapportErreur(std::string(tag), e);
        // Only an exception counts as a failure; a body that simply answers false leaves NbErreurs
        // unchanged.
        ++Etat().NbErreurs;
        return false;
    }
}

}  // namespace convtol::run

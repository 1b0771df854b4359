// The record course common to both stages; see course.h.
#include "run/course.h"

#include "contexte/appli.h"
#include "data/acces.h"
#include "data/corrige_dates.h"
#include "run/catalogue.h"
#include "run/etat.h"
#include "ui/message.h"

namespace convtol::run {

bool EstDouble(const std::exception& e) {
    const auto* j = dynamic_cast<const jet::Erreur*>(&e);
    return j && j->Numero() == jet::err::ValeurEnDouble;
}

Course::Course(int ligne, Base source, Base dest, Dates dates)
    : ligne_(ligne), source_(std::move(source)), dest_(std::move(dest)), dates_(dates),
      compte_(run::NbConv(ligne)), total_(run::NbTot(ligne)) {
    run::SetProgress(0, total_);
}

Course::~Course() { Ferme(); }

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
    ouverts_.push_back(std::move(rs));
    return *ouverts_.back();
}

void Course::Compte() { run::NbConvertis(ligne_, ++compte_); }

void Course::Position() { run::SetProgress(++position_, total_); }

void Course::Avance() {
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

void Course::Parcourt(jet::Recordset& source, const std::function<void()>& parEnreg) {
    while (!source.Eof() && !appli::ArretDemande) {
        avanceFaite_ = false;
        parEnreg();
        Avance();
        avanceFaite_ = false;
        source.MoveNext();
    }
}

bool Course::SourceVide(jet::Recordset& source) {
    if (!data::TableVide(source)) return false;
    run::SetProgress(1, 1);
    compte_ = 0;
    run::NbConvertis(ligne_, 0);
    return true;
}

bool Course::Stocke(jet::Recordset& dest) {
    try {
        data::EcritEnreg(dest);
        return true;
    } catch (const std::exception& e) {
        // Passed over (a duplicate) or ending the routine (anything else): named either way, by
        // the key of the record it would have been.
        Rejets::NommeErreur(ligne_, dest.Name(), ClePrimaire(*dest_, dest), e);
        if (!EstDouble(e)) throw;
        dest.CancelUpdate();
        return false;
    }
}

void Course::StockeOuNomme(jet::Recordset& dest, const jet::Recordset& origine) {
    try {
        data::EcritEnreg(dest);
    } catch (const std::exception& e) {
        Rejets::NommeErreur(ligne_, origine.Name(), ClePrimaire(*source_, origine), e);
        throw;
    }
}

bool Course::StockeSansDouble(jet::Recordset& dest) {
    try {
        data::EcritEnreg(dest);
        return true;
    } catch (const std::exception& e) {
        if (!EstDouble(e)) throw;
        dest.CancelUpdate();
        return false;
    }
}

void Course::Termine() {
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
        ++Etat().NbErreurs;
        return false;
    }
}

}  // namespace convtol::run

// The common course of a Windows-to-Vantorel routine; see course.h.
#include "convert_win/course.h"

#include <exception>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/corrige_dates.h"
#include "run/etat.h"
#include "run/rejets.h"
#include "ui/message.h"

namespace convtol::convwin {

Course::Course(int ligne)
    : ligne_(ligne), compte_(catalogue::NbConv(ligne)), total_(catalogue::NbTot(ligne)) {
    catalogue::SetProgress(0, total_);
}

Course::~Course() { Ferme(); }

jet::Recordset& Course::Origine(std::string_view table) {
    return Garde(data::OuvreTable(data::BaseSource, table, jet::dbOpenSnapshot));
}

jet::Recordset& Course::Destination(std::string_view table, bool corriger) {
    return Garde(data::OuvreTable(data::BaseDest, table, jet::dbOpenTable), corriger ? table : std::string_view());
}

jet::Recordset& Course::Garde(std::unique_ptr<jet::Recordset> rs, std::string_view corriger) {
    if (!corriger.empty()) aCorriger_.emplace_back(corriger);
    ouverts_.push_back(std::move(rs));
    return *ouverts_.back();
}

void Course::Avance() {
    if (avanceFaite_) return;
    avanceFaite_ = true;
    catalogue::NbConvertis(ligne_, ++compte_);
    catalogue::SetProgress(++position_, total_);
}

void Course::Ecarte() {
    if (avanceFaite_) return;
    avanceFaite_ = true;
    catalogue::SetProgress(++position_, total_);
}

void Course::Parcourt(jet::Recordset& origine, const std::function<void()>& parEnreg) {
    while (!origine.Eof() && !appli::ArretDemande) {
        avanceFaite_ = false;
        parEnreg();
        Avance();
        avanceFaite_ = false;
        origine.MoveNext();
    }
}

void Course::Ajoute(jet::Recordset& destination, std::span<const Correspondance> table, const jet::Recordset& origine,
                    const std::function<void()>& suite) {
    destination.AddNew();
    Remplit(table, origine, destination);
    if (suite) suite();
    try {
        data::EcritEnreg(destination);
    } catch (const std::exception& e) {
        // The routine ends on the error (Execute reports it); the record it could not store is
        // named first, by its origin key.
        run::Rejets::NommeErreur(ligne_, origine.Name(), run::ClePrimaire(*data::BaseSource, origine), e);
        throw;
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

bool Execute(int ligne, std::string_view tag, const std::function<void(Course&)>& corps) {
    try {
        // The course closes its recordsets when it goes out of scope, so they are released
        // before the report waits on the operator.
        Course course(ligne);
        corps(course);
        course.Termine();
        return true;
    } catch (const std::exception& e) {
        ui::RapportErreur(std::string(tag), e);
        ++run::Etat().NbErreurs;
        return false;
    }
}

}  // namespace convtol::convwin

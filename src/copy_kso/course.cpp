// The common course of a Vantorel-to-KSO copy; see course.h.
#include "copy_kso/course.h"

#include <exception>

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "copy_kso/copie.h"
#include "data/acces.h"
#include "platform/texte.h"
#include "run/rejets.h"
#include "ui/message.h"

namespace convtol::copiekso {

// Carries one item's copy from opening its tables to closing them. ExecuteKso builds a CourseKso,
// passes it to the body and turns an exception into false; CopieCommune supplies the usual body,
// looping over the source records. The processed count resumes from the catalogue's figure,
// whereas the bar's position starts at zero.
CourseKso::CourseKso(int ligne, Base source, Base dest)
    : ligne_(ligne), source_(std::move(source)), dest_(std::move(dest)),
      compte_(catalogue::NbConv(ligne)), total_(catalogue::NbTot(ligne)) {
    catalogue::SetProgress(0, total_);
}

CourseKso::~CourseKso() { Ferme(); }

jet::Recordset& CourseKso::Source(std::string_view table) { return Garde(data::OuvreTable(source_, table)); }

jet::Recordset& CourseKso::Destination(std::string_view table) { return Garde(data::OuvreTable(dest_, table)); }

jet::Recordset& CourseKso::Garde(std::unique_ptr<jet::Recordset> rs) {
    // The vector may reallocate as tables are added, but it moves only the pointers, so references
    // handed out earlier hold until Ferme.
    ouverts_.push_back(std::move(rs));
    return *ouverts_.back();
}

bool CourseKso::SourceVide(jet::Recordset& source) {
    if (!data::TableVide(source)) return false;
    catalogue::SetProgress(1, 1);
    compte_ = 0;
    catalogue::NbConvertis(ligne_, 0);
    return true;
}

bool CourseKso::Stocke(jet::Recordset& dest) {
    try {
        data::EcritEnreg(dest);
        return true;
    } catch (const std::exception& e) {
        // Passed over (a duplicate) or ending the copy (anything else): named either way, by the
        // key of the record it would have been.
        run::Rejets::NommeErreur(ligne_, dest.Name(), run::ClePrimaire(*dest_, dest), e);
        const auto* j = dynamic_cast<const jet::Erreur*>(&e);
        // The cast gives null for an exception that is not an engine error, so that one is
        // rethrown too, with its type intact.
        if (!j || j->Numero() != jet::err::ValeurEnDouble) throw;
        // Comes after the naming above, which is given the recordset with its record still
        // pending.
        dest.CancelUpdate();
        return false;
    }
}

void CourseKso::Compte() { catalogue::NbConvertis(ligne_, ++compte_); }

void CourseKso::Position() { catalogue::SetProgress(++position_, total_); }

void CourseKso::Ferme() {
    for (auto& rs : ouverts_) data::FermeTable(rs);
    ouverts_.clear();
}

bool ExecuteKso(int ligne, const Base& source, const Base& dest, std::string_view tag,
                const std::function<bool(CourseKso&)>& corps) {
    try {
        // Declared inside the try so that unwinding destroys it, closing its recordsets, before
        // the handler runs.
        CourseKso course(ligne, source, dest);
        return corps(course);
    } catch (const std::exception& e) {
        if (!tag.empty()) ui::RapportErreur(std::string(tag), e);
        return false;
    }
}

bool CopieCommune(int ligne, const Base& source, const Base& dest, const Copie& copie) {
    const std::string_view nomDest = copie.destination.empty() ? copie.source : copie.destination;
    return ExecuteKso(ligne, source, dest, copie.tag, [&](CourseKso& c) {
        auto& src = c.Source(copie.source);
        // Done before the destination is opened, and before the empty test, so even an empty
        // source gives the table its fields.
        if (copie.supplements) AjouteChampsSupplement(src, *dest, nomDest);
        auto& dst = c.Destination(nomDest);
        if (c.SourceVide(src)) return true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            dst.AddNew();
            if (!CopieEnreg(src, dst)) return false;
            if (copie.assigne && !copie.assigne(src, dst)) return false;
            // Of three records with one duplicate, the count gains 2 and the position 3.
            if (c.Stocke(dst)) c.Compte();
            c.Position();
            src.MoveNext();
        }
        return true;
    });
}

bool MemeCle(const Valeur& a, const Valeur& b) {
    // Null matches only Null. Loops over children use this answer to detect the end of a
    // document's records.
    if (a.EstNull() || b.EstNull()) return a.EstNull() && b.EstNull();
    if (a.EstTexte() || b.EstTexte()) return texte::EgalSansCasse(a.Texte(), b.Texte());
    return a.Nombre() == b.Nombre();
}

}  // namespace convtol::copiekso

// The common course of a Vantorel-to-KSO copy; see course.h.
#include "copy_kso/course.h"

#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "platform/texte.h"

namespace convtol::copiekso {

bool ExecuteKso(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, std::string_view tag,
                const std::function<bool(CourseKso&)>& corps) {
    return run::Execute(tag, [&] {
        CourseKso course(ctx, ligne, source, dest);
        return corps(course);
    });
}

bool CopieCommune(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, const Copie& copie) {
    const std::string_view nomDest = copie.destination.empty() ? copie.source : copie.destination;
    return ExecuteKso(ctx, ligne, source, dest, copie.tag, [&](CourseKso& c) {
        auto& src = c.Source(copie.source);
        if (copie.supplements) AjouteChampsSupplement(src, *dest, nomDest);
        auto& dst = c.Destination(nomDest);
        if (c.SourceVide(src)) return true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            bool arrete = false;
            // A record the engine refuses for its own values is named and the copy goes on.
            c.Essaie(src, [&] {
                dst.AddNew();
                arrete = !CopieEnreg(src, dst) || (copie.assigne && !copie.assigne(src, dst));
                if (!arrete && c.Stocke(dst)) c.Compte();
            });
            if (arrete) return false;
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

// The course of a Windows-to-Vantorel routine; see course.h.
#include "convert_win/course.h"

#include <string>

#include "run/etapes.h"

namespace convtol::convwin {

Course::Course(const run::ContexteRun& ctx, int ligne)
    : run::Course(ligne, ctx.source, ctx.dest, run::Dates::Corrigees), ctx_(ctx) {
    // A record this stage leaves out is not in Vantorel, so the copy to KSO never meets it either.
    PassagesEcartes(ctx.etat.EtapeArrivee == run::etape::Kso ? 2 : 1);
}

jet::Recordset& Course::Origine(std::string_view table) { return Source(table, jet::dbOpenSnapshot); }

bool Course::Ajoute(jet::Recordset& destination, std::span<const Correspondance> table, const jet::Recordset& origine,
                    const std::function<void()>& suite) {
    destination.AddNew();
    Remplit(table, origine, destination);
    if (suite) suite();
    return StockeOuNomme(destination, origine);
}

void Course::RefuseCodeEnDouble(std::string_view table, std::string_view code) {
    Refuse({std::string(table), "Code=\"" + std::string(code) + "\"", std::string(RaisonCodeEnDouble)});
}

bool Execute(const run::ContexteRun& ctx, int ligne, std::string_view tag, const std::function<void(Course&)>& corps) {
    return run::Execute(tag, [&] {
        Course course(ctx, ligne);
        corps(course);
        course.Termine();
        return true;
    });
}

}  // namespace convtol::convwin

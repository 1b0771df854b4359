// The course of a Windows-to-Vantorel routine; see course.h.
#include "convert_win/course.h"

#include <string>


namespace convtol::convwin {

Course::Course(const run::ContexteRun& ctx, int ligne)
    : run::Course(ligne, ctx.source, ctx.dest, run::Dates::Corrigees), ctx_(ctx) {}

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

// The estimation of the record counts; see estimation.h.
#include "run/estimation.h"

#include "run/catalogue.h"
#include "run/contexte_run.h"
#include "run/elements.h"
#include "data/acces.h"
#include "run/etat.h"
#include "run/routines.h"
#include "ui/message.h"
#include "ui/operateur.h"

namespace convtol::run {
namespace {


// Record count of an open table: a move to its last and first record first (their errors are
// ignored: an empty table has neither).
long Compte(jet::Recordset& rs) {
    try {
        rs.MoveLast();
    } catch (const std::exception&) {
    }
    try {
        rs.MoveFirst();
    } catch (const std::exception&) {
    }
    return rs.RecordCount();
}

// The caller lends one recordset slot, reused from table to table: the previous table is closed
// before the next one opens, and the last one stays open until FinEstimation closes it.
long CompteTable(const std::shared_ptr<jet::Database>& base, const std::string& table,
                 std::unique_ptr<jet::Recordset>& rs) {
    data::FermeTable(rs);
    rs = data::OuvreTable(base, table);
    return Compte(*rs);
}

// The row's counters and grid line once its count is known.
void AjouteEstimation(int ligne, long compte) {
    // Counts accumulate in NbTot, so a run that makes both estimations gets their sum. The grid
    // shows that sum just before the counter takes it: a row already at 80 given 5 more shows and
    // then holds 85.
    auto& e = Element(ligne);
    auto& op = ui::Op();
    op.CelluleGrille(ligne, 1, run::TexteCompteur(e.NbTot + compte));
    op.CelluleGrille(ligne, 2, "");
    op.ImageGrille(ligne, ui::Image::Aucune);
    op.Evenements();
    e.NbTot += compte;
    e.NbConv = 0;
    run::SetProgress(ligne, NbElements);
}

// The closing of both estimations, whatever their outcome.
void FinEstimation(std::unique_ptr<jet::Recordset>& rs) {
    // Called after the try block of both estimations, so it also runs after an error or a stop;
    // this is why they declare their recordset outside the try.
    data::FermeTable(rs);
    ui::Op().LigneCourante(1);
    ui::Op().Sablier(false);
}

// A destination table created when it is missing; the creating function belongs to the routines.
void CreeSiAbsente(const ContexteRun& ctx, const char* table, const char* creation) {
    if (!TableExiste(ctx.dest, table)) CreeTable(ctx, creation);
}

}  // namespace

bool TableExiste(const std::shared_ptr<jet::Database>& base, const std::string& table) {
    // The handler for an abandoned lock must stay ahead of the catch-all. Otherwise a stopping run
    // would get false here, and the callers would go on to create a table that may well exist.
    try {
        auto rs = data::OuvreTable(base, table);
        data::FermeTable(rs);
        return true;
    } catch (const jet::VerrouAbandonne&) {
        throw;  // the run is stopping: a table is not missing for that
    } catch (...) {
        return false;
    }
}

int NombreEtapesElements() {
    const auto& e = Etat();
    // The DOS stage is done by the external converter and processes no catalogue row, so it is
    // taken off: DOS to KSO gives 3 - 0 - 1 = 2, the same as Windows to KSO with 3 - 1 = 2.
    if (e.EtapeDepart == etape::Dos && e.EtapeArrivee != etape::Windows) return e.EtapeArrivee - e.EtapeDepart - 1;
    return e.EtapeArrivee - e.EtapeDepart;
}

bool InitGrille(bool efface) {
    run::InitGrilleAffichage(efface);
    if (efface) return true;
    const ContexteRun ctx = ContexteProgramme();
    const auto& e = ctx.etat;
    // A run from DOS or Windows to KSO makes both estimations, and a failed first one prevents the
    // second. Vantorel to KSO makes only the second; DOS to Windows makes neither and returns
    // true.
    if (e.EtapeArrivee > etape::Windows && e.EtapeDepart < etape::Vantorel && !EstimeWin(ctx)) return false;
    if (e.EtapeArrivee > etape::Vantorel && !EstimeKso(ctx)) return false;
    return true;
}

bool EstimeWin(const ContexteRun& ctx) {
    const auto& source = ctx.source;
    std::unique_ptr<jet::Recordset> rs;
    bool ok = false;
    try {
        run::SetProgress(0, NbElements);
        const long k = NombreEtapesElements();
        for (int i = 1; i <= NbElements && !ctx.arret; ++i) {
            const DescriptionElement& d = Description(i);
            const Creation& creation = d.estimation.creationVantorel;
            // EstimeKso later looks for the optional tables in this same database, so a table
            // created here is found there and its row is kept.
            if (creation.absente) CreeSiAbsente(ctx, creation.absente, creation.fonction);
            long compte = 0;
            if (*d.tableWin) compte = CompteTable(source, d.tableWin, rs) * k;
            // These records serve the KSO stage only, so they are not multiplied by k. Row 26 with
            // 10 follow-ups, 4 quotes and 6 invoices, from Windows to KSO, gives 10 * 2 + 4 + 6 =
            // 30. A row listed here must have a Windows table, since its name is opened untested.
            if (ctx.etat.EtapeArrivee == etape::Kso)
                for (int autre : d.estimation.lignesWinAjoutees)
                    if (autre != 0) compte += CompteTable(source, Description(autre).tableWin, rs);
            AjouteEstimation(i, compte);
        }
        // A stop request leaves the loop without an exception and therefore also ends in true.
        ok = true;
    } catch (const std::exception& ex) {
        ui::RapportErreur("Estimation", ex);
    }
    FinEstimation(rs);
    return ok;
}

bool EstimeKso(const ContexteRun& ctx) {
    // The names shift by one stage from EstimeWin: the source is now the Vantorel database, which
    // was the destination there.
    const auto& source = ctx.dest;
    const auto& dest = ctx.kso;
    std::unique_ptr<jet::Recordset> rs;
    bool ok = false;
    auto& tables = ctx.etat.TablesVantor;
    try {
        const int version = ctx.etat.VersionVantorel;
        const bool recente = version >= VersionVantorelFinanc;
        tables[0].clear();
        for (int i = 1; i <= NbElements; ++i) {
            const TablesVantorel& t = Description(i).tableVantorel;
            const char* table = t.Pour(version);
            // Only a recent edition is checked for the optional tables. For an older one the name
            // is kept untested, and a missing table makes the opening below fail the estimation.
            tables[static_cast<std::size_t>(i)] = recente && t.siPresente && !TableExiste(source, table) ? "" : table;
        }
        run::SetProgress(0, NbElements);
        for (int i = 1; i <= NbElements && !ctx.arret; ++i) {
            const Estimation& e = Description(i).estimation;
            std::string& table = tables[static_cast<std::size_t>(i)];
            long compte = 0;
            // A row without a table counts 0 and creates nothing in the KSO database. Its name
            // stays empty, which is what Condition::TableVantorRenseignee looks at.
            if (!table.empty()) {
                data::FermeTable(rs);
                rs = data::OuvreTable(source, table);
                if (!data::TableVide(*rs)) compte = Compte(*rs);
                if (e.ksoSansCompteApresWindows && ctx.etat.EtapeDepart <= etape::Windows) compte = 0;
                for (const char* autre : e.tablesVantorelAjoutees)
                    if (autre) compte += CompteTable(source, autre, rs);
                const Creation& creation = e.creationKso;
                if (creation.absente && !TableExiste(dest, creation.absente)) {
                    CreeTable(ctx, creation.fonction);
                    // The reference writes straight into TablesVantor, after the counting under
                    // the old name. When the KSO database lacks "Journaux", row 10 goes from
                    // "Journaux" to "BqRemise"; when it has it, the name stays.
                    if (creation.retenue) table = creation.retenue;
                }
            }
            AjouteEstimation(i, compte);
        }
        ok = true;
    } catch (const std::exception& ex) {
        ui::RapportErreur("Estimation", ex);
    }
    FinEstimation(rs);
    return ok;
}

}  // namespace convtol::run

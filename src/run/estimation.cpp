// The estimation of the record counts; see estimation.h.
#include "run/estimation.h"

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "data/acces.h"
#include "data/bases.h"
#include "run/etat.h"
#include "run/routines.h"
#include "ui/message.h"
#include "ui/operateur.h"

namespace convtol::run {
namespace {

using catalogue::Element;
using catalogue::NbElements;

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

long CompteTable(const std::shared_ptr<jet::Database>& base, const std::string& table,
                 std::unique_ptr<jet::Recordset>& rs) {
    data::FermeTable(rs);
    rs = data::OuvreTable(base, table);
    return Compte(*rs);
}

// The row's counters and grid line once its count is known.
void AjouteEstimation(int ligne, long compte) {
    auto& e = Element(ligne);
    auto& op = ui::Op();
    op.CelluleGrille(ligne, 1, catalogue::TexteCompteur(e.NbTot + compte));
    op.CelluleGrille(ligne, 2, "");
    op.ImageGrille(ligne, ui::Image::Aucune);
    op.Evenements();
    e.NbTot += compte;
    e.NbConv = 0;
    catalogue::SetProgress(ligne, NbElements);
}

// The closing of both estimations, whatever their outcome.
void FinEstimation(std::unique_ptr<jet::Recordset>& rs) {
    data::FermeTable(rs);
    ui::Op().LigneCourante(1);
    ui::Op().Sablier(false);
}

// A destination table created when it is missing; the creating function belongs to the routines.
void CreeSiAbsente(const std::shared_ptr<jet::Database>& base, const char* table, const char* creation) {
    if (!TableExiste(base, table)) CreeTable(creation);
}

}  // namespace

bool TableExiste(const std::shared_ptr<jet::Database>& base, const std::string& table) {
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
    if (e.EtapeDepart == etape::Dos && e.EtapeArrivee != etape::Windows) return e.EtapeArrivee - e.EtapeDepart - 1;
    return e.EtapeArrivee - e.EtapeDepart;
}

bool InitGrille(bool efface) {
    catalogue::InitGrilleAffichage(efface);
    if (efface) return true;
    const auto& e = Etat();
    if (e.EtapeArrivee > etape::Windows && e.EtapeDepart < etape::Vantorel &&
        !EstimeWin(data::BaseSource, data::BaseDest))
        return false;
    if (e.EtapeArrivee > etape::Vantorel && !EstimeKso(data::BaseDest, data::BaseKso)) return false;
    return true;
}

bool EstimeWin(const std::shared_ptr<jet::Database>& source, const std::shared_ptr<jet::Database>& dest) {
    std::unique_ptr<jet::Recordset> rs;
    bool ok = false;
    try {
        catalogue::SetProgress(0, NbElements);
        const long k = NombreEtapesElements();
        for (int i = 1; i <= NbElements && !appli::ArretDemande; ++i) {
            if (i == 10) CreeSiAbsente(dest, "Journaux", "CreeTableJournaux");
            if (i == 23) CreeSiAbsente(dest, "Reglement", "CreeTableReglement");
            if (i == 24) CreeSiAbsente(dest, "Lien", "CreeTableLien");
            long compte = 0;
            const std::string& table = Element(i).TableWin;
            if (!table.empty()) compte = CompteTable(source, table, rs) * k;
            if (i == 26 && Etat().EtapeArrivee == etape::Kso)
                for (int autre : {17, 18}) compte += CompteTable(source, Element(autre).TableWin, rs);
            AjouteEstimation(i, compte);
        }
        ok = true;
    } catch (const std::exception& ex) {
        ui::RapportErreur("Estimation", ex);
    }
    FinEstimation(rs);
    return ok;
}

bool EstimeKso(const std::shared_ptr<jet::Database>& source, const std::shared_ptr<jet::Database>& dest) {
    std::unique_ptr<jet::Recordset> rs;
    bool ok = false;
    try {
        if (Etat().VersionVantorel < VersionVantorelFinanc) {
            Element(4).TableVantor = "ModeReglement";
            Element(22).TableVantor = "Echeance";
            Element(10).TableVantor = "Journaux";
            Element(24).TableVantor = "Lien";
            Element(23).TableVantor = "Reglement";
        } else {
            Element(4).TableVantor = "FinancModeReg";
            Element(22).TableVantor = "FinancEcheancier";
            for (auto [ligne, table] : {std::pair{10, "Journaux"}, {24, "Lien"}, {23, "Reglement"}})
                Element(ligne).TableVantor = TableExiste(source, table) ? table : "";
        }
        catalogue::SetProgress(0, NbElements);
        for (int i = 1; i <= NbElements && !appli::ArretDemande; ++i) {
            long compte = 0;
            const std::string table = Element(i).TableVantor;
            if (!table.empty()) {
                data::FermeTable(rs);
                rs = data::OuvreTable(source, table);
                if (!data::TableVide(*rs)) compte = Compte(*rs);
                if (i == 3 && Etat().EtapeDepart <= etape::Windows) compte = 0;
                if (i == 26)
                    for (const char* autre : {"Devis", "facture"}) compte += CompteTable(source, autre, rs);
                if (i == 10 && !TableExiste(dest, "Journaux")) {
                    CreeTable("CreeTableBqRemise");
                    Element(10).TableVantor = "BqRemise";
                }
                if (i == 24 && !TableExiste(dest, "Lien")) {
                    CreeTable("CreeTableLienKso");
                    Element(24).TableVantor = "Lien";
                }
                if (i == 23 && !TableExiste(dest, "Reglement")) {
                    CreeTable("CreeTableReglementKso");
                    Element(23).TableVantor = "Reglement";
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

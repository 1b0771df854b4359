// ConvWin_Ouvrage and ConvWin_CompoOuvrage: the ouvrages, each followed by its composition lines
// and the recomputation of its prices from them.
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "contexte/appli.h"
#include "convert_win/correspondance.h"
#include "convert_win/course.h"
#include "convert_win/elements.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "data/valeurs.h"
#include "platform/texte.h"
#include "run/course.h"
#include "run/etat.h"
#include "run/rejets.h"
#include "run/routines.h"
#include "run/valeurs_win.h"
#include "ui/message.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kOuvrage[] = {
    champ::Coupe("Code", "Code"),
    champ::Libelle("libelle", "Nom", LibelleADefinir),
    // A Memo: the labelled text whole.
    champ::Libelle("LibelleStd", "NomCom", LibelleADefinir),
    champ::Copie("LibelleTec", "NomTec"),
    champ::Coupe("Unite", "Unite"),
    champ::Famille("Famille", "Famille"),
    champ::Coupe("MotCle", "MotCle"),
    champ::Copie("FgF", "PFGF"),
    champ::Copie("FgMO", "PFGM"),
    // The origin has one rate for labour and machinery.
    champ::Copie("FgMat", "PFGM"),
    champ::Copie("Ben", "PBenefice"),
    champ::Copie("Note", "Memo"),
    champ::Coupe("Biblio", "Biblio"),
};

// The composition lines of `code`, read from the origin's table-type recordset on index "Code".
void CopieCompo(const run::ContexteRun& ctx, const std::string& code, jet::Recordset& origine, jet::Recordset& dest) {
    try {
        if (!data::Cherche(origine, ">=", {Valeur(code)})) return;
        while (!origine.Eof() && texte::EgalSansCasse(data::LitChamp(origine, "Code").Texte(), code)) {
            try {
                dest.AddNew();
                dest.Set("CodeOuv", Valeur(Coupe(data::LitChamp(origine, "Code"), dest, "CodeOuv")));
                dest.Set("CodeCompo", Valeur(Coupe(data::LitChamp(origine, "CodeComp"), dest, "CodeCompo")));
                dest.Set("Numlig", data::LitChamp(origine, "LigneComp"));
                dest.Set("Quantite",
                         Valeur(data::Arrondi(data::ValNum(data::LitChamp(origine, "QteComp")), run::DecimalesQuantite)));
                data::EcritEnreg(dest);
            } catch (const jet::Erreur& e) {
                // A line refused for its own values (a number taken twice, …) is named alone; the
                // ouvrage's other lines follow.
                if (!run::EstRefusEnreg(e)) throw;
                if (dest.EditMode() != 0) dest.CancelUpdate();
                run::RefuseLigneEnCours({"Composition Ouvrage", run::Cle(origine, {"Code", "LigneComp"}), run::TexteErreur(e),
                                         run::ChampErreur(e.Description())});
            }
            origine.MoveNext();
        }
    } catch (const std::exception& e) {
        // The ouvrage goes on without the lines left: its recomputation and the next ouvrage follow.
        if (dest.EditMode() != 0) dest.CancelUpdate();
        ui::RapportErreur("CompoOuv", e);
        ++ctx.etat.NbErreurs;
    }
}

std::unique_ptr<jet::Recordset> OuvreCompoOrigine(const std::shared_ptr<jet::Database>& source) {
    auto rs = data::OuvreTable(source, "Composition Ouvrage", jet::dbOpenTable);
    rs->SetIndex("Code");
    return rs;
}

// The composition lines whose ouvrage the origin lacks: no ouvrage's walk reaches them, so they
// are named here, each once, instead of being left behind with nobody told. `ouvrages` holds
// every code the walk met (cut and in capitals, as the lines are sought), refused ones included:
// those are named with their own header already.
void NommeOrphelines(int ligne, jet::Recordset& compoOrigine, const jet::Recordset& ouv,
                     const std::set<std::string>& ouvrages) {
    if (data::AucunEnreg(compoOrigine)) return;
    for (; !compoOrigine.Eof(); compoOrigine.MoveNext()) {
        const Valeur code = data::LitChamp(compoOrigine, "Code");
        if (ouvrages.count(texte::UCase(Coupe(code, ouv, "Code")))) continue;
        run::Refuse(ligne, {"Composition Ouvrage", run::Cle(compoOrigine, {"Code", "LigneComp"}),
                            "ligne de composition d'un ouvrage absent de la table des ouvrages ; elle n'est pas reprise",
                            "Code", code.EstNull() ? std::string("Null") : code.Texte()});
    }
}

}  // namespace

void ConvWin_CompoOuvrage(const run::ContexteRun& ctx, const std::string& code) {
    std::unique_ptr<jet::Recordset> origine, dest;
    try {
        origine = OuvreCompoOrigine(ctx.source);
        dest = data::OuvreTable(ctx.dest, "ElementCompo", jet::dbOpenTable);
    } catch (const std::exception& e) {
        data::FermeTable(origine);
        ui::RapportErreur("CompoOuv", e);
        ++ctx.etat.NbErreurs;
        return;
    }
    CopieCompo(ctx, code, *origine, *dest);
    data::FermeTable(origine);
    data::FermeTable(dest);
}

void ConvWin_Ouvrage(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "Ouv", [](Course& c) {
        auto& origine = c.Origine("Ouvrage");
        auto& ouv = c.Destination("ElementOuv");
        auto& art = c.Destination("ElementArt");
        auto& compo = c.Destination("ElementCompo");
        // The lines of the sub-ouvrages, sought while `compo` walks the ouvrage's own.
        auto& compoSous = c.Destination("ElementCompo", false);
        // One recordset on the origin's lines for the whole loop: each ouvrage seeks its own.
        auto& compoOrigine = c.Garde(OuvreCompoOrigine(c.BaseSource()));
        ouv.SetIndex("Code");
        // Ouvrages with a component not converted yet (an ouvrage later in the origin): worked
        // out again once every ouvrage is in.
        std::vector<std::string> aRevoir;
        std::set<std::string> rencontres;
        c.Parcourt(origine, [&] {
            const std::string code = Coupe(data::LitChamp(origine, "Code"), ouv, "Code");
            rencontres.insert(texte::UCase(code));
            if (data::Cherche(ouv, "=", {Valeur(code)})) {
                c.RefuseCodeEnDouble("ElementOuv", code);
                return;
            }
            ouv.AddNew();
            Remplit(kOuvrage, origine, ouv);
            data::EcritEnreg(ouv);
            CopieCompo(c.Contexte(), code, compoOrigine, compo);
            bool inconnu = false;
            RecalculOuvrage(c.Contexte(), code, ouv, art, compo, &inconnu, &compoSous);
            if (inconnu) aRevoir.push_back(code);
        });
        if (appli::ArretDemande) return;
        NommeOrphelines(c.Ligne(), compoOrigine, ouv, rencontres);
        for (const auto& code : aRevoir) RecalculOuvrage(c.Contexte(), code, ouv, art, compo, nullptr, &compoSous);
    });
}

CONVTOL_ROUTINE("ConvWin_Ouvrage", &ConvWin_Ouvrage);

}  // namespace convtol::convwin

// ConvWin_DefSte: the company record and its accounting settings, and, for a destination edition
// before 13000, the purchase and sale journals those settings name.
#include "run/catalogue.h"
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "data/valeurs.h"
#include "run/etat.h"
#include "run/routines.h"
#include "run/valeurs_win.h"
#include "ui/message.h"
#include "platform/versions.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kDefSte[] = {
    champ::Libelle("RS", "Nom", RaisonADefinir),
    champ::Coupe("Adr", "Adresse"),
    champ::Coupe("SuiteAdr", "SuiteAdr"),
    champ::Coupe("CP", "CodePostal"),
    champ::Coupe("Ville", "Ville"),
    champ::Coupe("Tel", "Telephone"),
    champ::Coupe("Fax", "Fax"),
    champ::Coupe("Siret", "Siret"),
    champ::Coupe("RG", "RG"),
    champ::Arrondi("FgF", "PFGF", 2),
    champ::Arrondi("FgMO", "PFGM", 2),
    // The origin has one overhead rate for labour and material.
    champ::Arrondi("FgMat", "PFGM", 2),
    champ::Arrondi("Ben", "BPR", 2),
};
constexpr Correspondance kDefSte14000[] = {champ::Copie("NHJ", "NHJ")};
constexpr Correspondance kDefSteConstantes[] = {
    champ::Constante("ModeCalcPVOuv", "D"),
    champ::Constante("DecQte", run::DecimalesQuantite),
};

constexpr Correspondance kCompta[] = {
    champ::Constante("Rep", ""),
    champ::Constante("NUMSOC", ""),
    champ::Constante("Soc", ""),
};
// The origin's purchase journal becomes the purchase journal, its sale journal the sale journal.
constexpr Correspondance kJalAchat[] = {champ::Coupe("JalAchat", "JournalA")};
constexpr Correspondance kJalVente[] = {champ::Coupe("JalVente", "JournalV")};
constexpr Correspondance kComptes[] = {
    champ::Compte("CompteF", "CompteF"),
    champ::Compte("CompteMO", "CompteMO"),
    // The origin has one account for labour and material.
    champ::Compte("CompteMat", "CompteMO"),
    champ::Compte("CompteRP", "CompteRP"),
    champ::Compte("CompteMP", "CompteMP"),
    champ::Compte("CompteRG", "CompteRG"),
    champ::CopieSiNonVide("DateDernTrans", "DerTransfertVente"),
};

// The journal named by the settings, for a destination that keeps its journals in "Journaux".
// The purchase and sale settings may name the same journal: it is then added once.
void AjouteJournal(jet::Recordset* journaux, const Valeur& code, const char* libelle, const char* type) {
    if (!journaux || data::EstVide(code)) return;
    journaux->SetIndex("Code");
    if (data::Cherche(*journaux, "=", {code})) return;
    journaux->AddNew();
    journaux->Set("Code", code);
    journaux->Set("libelle", Valeur(libelle));
    journaux->Set("Type", Valeur(type));
    data::EcritEnreg(*journaux);
}

}  // namespace

void ConvWin_DefSte(const run::ContexteRun& ctx, int ligne) {
    const bool fait = Execute(ctx, ligne, "CRS", [&ctx](Course& c) {
        auto& origine = c.Origine("DefSte");
        auto& defste = c.Destination("DefSte");
        auto& compta = c.Destination("DefSteCompta");
        jet::Recordset* journaux = c.Contexte().etat.VersionVantorel < run::VersionVantorelFinanc ? &c.Destination("Journaux") : nullptr;
        c.Parcourt(origine, [&] {
            defste.AddNew();
            compta.AddNew();
            Remplit(kDefSte, origine, defste);
            ctx.win.RaisonSociale = data::LitChamp(defste, "RS").Texte();
            if (c.Contexte().etat.VersionVantorel >= versions::VantorelTravaux) Remplit(kDefSte14000, origine, defste);
            Remplit(kDefSteConstantes, origine, defste);

            Remplit(kCompta, origine, compta);
            Remplit(kJalAchat, origine, compta);
            AjouteJournal(journaux, data::LitChamp(compta, "JalAchat"), "Achats", "A");
            Remplit(kJalVente, origine, compta);
            AjouteJournal(journaux, data::LitChamp(compta, "JalVente"), "Ventes", "V");
            data::EcritIniVantor("FM", "Journal", Valeur(data::LitChamp(origine, "JournalT").Texte()));
            Remplit(kComptes, origine, compta);

            data::EcritEnreg(compta);
            c.Avance();
            data::EcritEnreg(defste);
        });
    });
    if (!fait) return;
    // The company record stays open for the later items (overhead rates of the articles).
    try {
        data::FermeTable(ctx.win.DefSteDest);
        ctx.win.DefSteDest = data::OuvreTable(ctx.dest, "DefSte", jet::dbOpenSnapshot);
    } catch (const std::exception& e) {
        ui::RapportErreur("CRS", e);
        ++ctx.etat.NbErreurs;
    }
}

CONVTOL_ROUTINE("ConvWin_DefSte", &ConvWin_DefSte);

}  // namespace convtol::convwin

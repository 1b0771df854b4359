// ConvWin_Client, ConvWin_Fournisseur and ConvWin_Salarie: the third parties, each a mapping
// table walked by one small loop that stores the record or names it when its code is taken.
#include "convert_win/tiers.h"

#include <span>

#include "convert_win/correspondance.h"
#include "convert_win/course.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kClient[] = {
    champ::Coupe("Code", "Code"),
    champ::Libelle("Nom", "Nom", NomADefinir),
    champ::Coupe("Civilite", "Civilite"),
    champ::Coupe("Interloc", "Interlocuteur"),
    champ::Coupe("Adr", "Adresse"),
    champ::Coupe("SuiteAdr", "SuiteAdr"),
    champ::Coupe("CP", "CodePostal"),
    champ::Coupe("Ville", "Ville"),
    champ::Coupe("Pays", "Pays"),
    champ::Coupe("Tel", "Telephone"),
    champ::Coupe("Fax", "Fax"),
    champ::Compte("Compte", "Compte"),
    champ::Coupe("ModeReg", "ModReg"),
    champ::Coupe("Info", "Info"),
    champ::Copie("PlafondEncours", "Encours"),
    champ::Copie("Solde", "Solde"),
    champ::Copie("Note", "Memo"),
};

constexpr Correspondance kFournisseur[] = {
    champ::Coupe("Code", "Code"),
    champ::Libelle("Nom", "Nom", NomADefinir),
    champ::Coupe("Civilite", "Civilite"),
    champ::Coupe("Adr", "Adresse"),
    champ::Coupe("SuiteAdr", "SuiteAdr"),
    champ::Coupe("CP", "CodePostal"),
    champ::Coupe("Ville", "Ville"),
    champ::Coupe("Tel", "Telephone"),
    champ::Coupe("Fax", "Fax"),
    champ::Coupe("Interloc", "Interlocuteur"),
    champ::Compte("Compte", "Compte"),
    champ::Coupe("Info", "Info"),
    champ::Coupe("SuiteInfo", "SuiteInfo"),
    champ::Coupe("ModeReg", "ModReg"),
    champ::Copie("CA", "CA"),
    champ::Copie("Solde", "Solde"),
    champ::Copie("Note", "Memo"),
};

constexpr Correspondance kSalarie[] = {
    champ::Copie("Code", "Code"),
    champ::Libelle("Nom", "Nom", NomADefinir),
    champ::Coupe("Adr", "Adresse"),
    champ::Coupe("SuiteAdr", "SuiteAdr"),
    champ::Coupe("CP", "CodePostal"),
    champ::Coupe("Ville", "Ville"),
    champ::Coupe("Pays", "Pays"),
    champ::Coupe("Tel", "Telephone"),
    champ::Coupe("Info", "Info"),
    champ::Coupe("SuiteInfo", "SuiteInfo"),
};
// The employee's costs, raised by the company's labour overhead rate.
struct Cout {
    std::string_view destination, origine;
};
constexpr Cout kCouts[] = {
    {"CoutTrav", "CoutAchat"},
    {"CoutAbsence", "CoutAbscence"},
    {"CoutIntemp", "CoutIntemp"},
};
constexpr Correspondance kSalarieNote[] = {champ::Copie("Note", "Memo")};

// The walk shared by the three: one destination record per origin record, filled from the table
// and by `suite`, stored; a code the destination already holds is named and passed over.
void ConvertitTiers(const run::ContexteRun& ctx, int ligne, std::string_view tag, std::string_view table,
                    std::span<const Correspondance> champs,
                    bool corriger, const std::function<void(Course&)>& prepare,
                    const std::function<void(const jet::Recordset&, jet::Recordset&)>& suite) {
    Execute(ctx, ligne, tag, [&](Course& c) {
        auto& origine = c.Origine(table);
        auto& dest = c.Destination(table, corriger);
        if (prepare) prepare(c);
        c.Parcourt(origine, [&] {
            dest.AddNew();
            Remplit(champs, origine, dest);
            if (suite) suite(origine, dest);
            const std::string code = data::LitChamp(dest, "Code").Texte();
            if (!c.StockeSansDouble(dest)) c.RefuseCodeEnDouble(table, code);
        });
    });
}

}  // namespace

void ConvWin_Client(const run::ContexteRun& ctx, int ligne) {
    ConvertitTiers(ctx, ligne, "Client", "Client", kClient, true, {}, {});
}

// The supplier writes no date: its table takes no date correction. Its counters move once the
// record is stored, like every other item's, so that a supplier that fails to be stored is never
// counted as converted.
void ConvWin_Fournisseur(const run::ContexteRun& ctx, int ligne) {
    ConvertitTiers(ctx, ligne, "Four", "Fournisseur", kFournisseur, false, {}, {});
}

void ConvWin_Salarie(const run::ContexteRun& ctx, int ligne) {
    double coef = 1;
    ConvertitTiers(
        ctx, ligne, "Sal", "Salarie", kSalarie, true,
        [&](Course& c) {
            auto& societe = c.Garde(data::OuvreTable(c.BaseSource(), "DefSte", jet::dbOpenTable));
            if (!data::TableVide(societe)) coef = 1 + data::ValNum(data::LitChamp(societe, "PFGM")) / 100;
        },
        [&](const jet::Recordset& origine, jet::Recordset& dest) {
            for (const auto& k : kCouts)
                dest.Set(k.destination, Valeur(data::Arrondi(coef * data::ValNum(data::LitChamp(origine, k.origine)), 2)));
            Remplit(kSalarieNote, origine, dest);
        });
}

CONVTOL_ROUTINE("ConvWin_Client", &ConvWin_Client);
CONVTOL_ROUTINE("ConvWin_Fournisseur", &ConvWin_Fournisseur);
CONVTOL_ROUTINE("ConvWin_Salarie", &ConvWin_Salarie);

}  // namespace convtol::convwin

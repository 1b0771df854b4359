// ConvWin_ModeReglement: the payment terms. A destination edition before 13000 keeps a term as one
// record with its cash share and two instalments; from 13000 on a term is a header with one line
// per share that is not 0.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "platform/dates.h"
#include "run/etat.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kEntete[] = {
    champ::Coupe("Code", "Code"),
    champ::Libelle("libelle", "Nom", LibelleADefinir),
};
constexpr Correspondance kAncienneDisposition[] = {
    champ::Arrondi("PcComptant", "PComptant", 2),
    champ::Arrondi("PcEch1", "PEch1", 2),
    champ::Arrondi("PcEch2", "PEch2", 2),
    champ::Copie("NbJEch1", "NbJEch1"),
    champ::Copie("NbJEch2", "NbJEch2"),
    champ::Coupe("TypeEch1", "TypEch1"),
    champ::Coupe("TypeEch2", "TypEch2"),
    champ::Copie("NbJFDMEch1", "NbJFdm1"),
    champ::Copie("NbJFDMEch2", "NbJFdm2"),
};

// The shares of a term, in line order: origin fields of the share, the days and the day of month.
// The cash share has neither.
struct Part {
    std::string_view part, jours, jourDuMois;
};
constexpr Part kParts[] = {
    {"PComptant", {}, {}},
    {"PEch1", "NbJEch1", "NbJFdm1"},
    {"PEch2", "NbJEch2", "NbJFdm2"},
};

// Payment type of a line: cash when no days, else end of month on a given day, or net days.
std::string_view TypePaiement(double nj, double jour) {
    if (nj == 0) return "C";
    return jour != 0 ? "M" : "N";
}

}  // namespace

void ConvWin_ModeReglement(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "MRgt", [](Course& c) {
        auto& origine = c.Origine("Mode de Reglement");
        if (c.Contexte().etat.VersionVantorel < run::VersionVantorelFinanc) {
            auto& dest = c.Destination("ModeReglement");
            c.Parcourt(origine, [&] {
                dest.AddNew();
                Remplit(kEntete, origine, dest);
                Remplit(kAncienneDisposition, origine, dest);
                data::EcritEnreg(dest);
            });
            return;
        }
        auto& entete = c.Destination("FinancModeReg");
        auto& lignes = c.Destination("FinancModeRegLig");
        c.Parcourt(origine, [&] {
            entete.AddNew();
            Remplit(kEntete, origine, entete);
            const Valeur code = data::LitChamp(entete, "Code");
            const double jour = dates::Aujourdhui();
            entete.Set("DateCreation", Valeur::Date(jour));
            entete.Set("DateModification", Valeur::Date(jour));
            int lig = 0;
            for (const auto& p : kParts) {
                const double part = ArrondiA(data::LitChamp(origine, p.part), 2);
                if (part == 0) continue;
                const double nj = p.jours.empty() ? 0 : data::ValNum(data::LitChamp(origine, p.jours));
                const double jm = p.jourDuMois.empty() ? 0 : data::ValNum(data::LitChamp(origine, p.jourDuMois));
                lignes.AddNew();
                lignes.Set("Code", code);
                lignes.Set("Lig", Valeur(++lig));
                lignes.Set("Pour", Valeur(part));
                lignes.Set("Jour", Valeur(jm));
                lignes.Set("NJ", Valeur(nj));
                lignes.Set("ModeP", Valeur("C"));
                lignes.Set("TypeP", Valeur(TypePaiement(nj, jm)));
                lignes.Set("MoisEntier", Valeur(false));
                data::EcritEnreg(lignes);
            }
            data::EcritEnreg(entete);
        });
    });
}

CONVTOL_ROUTINE("ConvWin_ModeReglement", &ConvWin_ModeReglement);

}  // namespace convtol::convwin

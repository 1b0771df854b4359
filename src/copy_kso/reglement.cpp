// CopieKso_Reglement and CopieKso_Lien: payments, then their matchings against due dates. A
// payment keeps its Vantorel number (the matchings name it); a matching whose payment is not in
// KSO after the payment copy is named rather than stored, as is any record a copy cannot store.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "contexte/appli.h"
#include "copy_kso/compta.h"
#include "copy_kso/copie.h"
#include "data/acces.h"
#include "run/rejets.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

// A field copied from the source name to the destination name.
struct Champ {
    std::string_view source, destination;
};

constexpr Champ kReglementAvant[] = {
    {"Journal", {}}, {"TypeRgl", {}}, {"TypeTiers", {}}, {"Code", {}}, {"Piece", {}},
    {"DateR", {}},   {"DateE", {}},   {"CalculEuro", {}},
};
// KSO's one amount: the euro amounts of a payment computed in euros, the franc amounts otherwise.
constexpr Champ kMontantsEuro[] = {{"MontantEuro", "Montant"}, {"MontantPointeEuro", "MontantPointe"}};
constexpr Champ kMontantsFranc[] = {{"Montant", {}}, {"MontantPointe", {}}};
constexpr Champ kReglementApres[] = {
    {"Remise", {}},   {"HSPlace", {}},   {"ModeR", {}},     {"Domiciliation", {}}, {"Libelle", {}},
    {"Reference", {}}, {"Acompte", {}},  {"Transfert", {}}, {"Impaye", {}},        {"TypeEcart", {}},
    {"Lien", {}},     {"Acp", {}},       {"Rembourse", {}}, {"CodeBanque", {}},    {"CompteBanque", {}},
    {"Guichet", {}},  {"CleRIB", {}},
};

constexpr Champ kLienAvant[] = {{"TypeTiers", {}}, {"Piece", {}}, {"NumeroEcheance", {}}, {"NumeroReglement", {}}};
constexpr Champ kLienEuro[] = {{"MontantEuro", "Montant"}};
constexpr Champ kLienFranc[] = {{"Montant", {}}};
constexpr Champ kLienApres[] = {{"CalculEuro", {}}};

// The first field of the list that could not be copied, or nullopt when all were.
std::optional<std::string_view> PremierRefus(std::span<const Champ> champs, const jet::Recordset& src, jet::Recordset& dst) {
    for (const auto& c : champs)
        if (!CopieChamp(src, c.source, dst, c.destination)) return c.source;
    return std::nullopt;
}

std::optional<std::string_view> CopieChamps(std::initializer_list<std::span<const Champ>> listes, const jet::Recordset& src,
                                            jet::Recordset& dst) {
    for (const auto& l : listes)
        if (auto refus = PremierRefus(l, src, dst)) return refus;
    return std::nullopt;
}

std::string Texte(const jet::Recordset& rs, std::string_view champ) { return data::LitChamp(rs, champ).Texte(); }

std::string ClesReglement(const jet::Recordset& src) {
    return run::TexteCles({{"Numero", Texte(src, "Numero")},
                            {"TypeTiers", Texte(src, "TypeTiers")},
                            {"Code", Texte(src, "Code")},
                            {"Piece", Texte(src, "Piece")}});
}

std::string ClesLien(const jet::Recordset& src) {
    return run::TexteCles({{"TypeTiers", Texte(src, "TypeTiers")},
                            {"Piece", Texte(src, "Piece")},
                            {"NumeroEcheance", Texte(src, "NumeroEcheance")},
                            {"NumeroReglement", Texte(src, "NumeroReglement")}});
}

// A record the copy leaves out: its pending destination record dropped, the source named.
void NonRepris(const CourseKso& c, jet::Recordset& dst, std::string_view table, const std::string& cles,
               const std::string& raison) {
    if (dst.EditMode() != 0) dst.CancelUpdate();
    run::Refuse(c.Ligne(), {std::string(table), std::string(cles), std::string(raison)});
}

std::string ChampRefuse(std::string_view champ) {
    return "Le champ " + std::string(champ) + " n'a pas pu être copié.";
}

}  // namespace

bool CopieKso_Reglement(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie Règlements", [](CourseKso& c) {
        auto& src = c.Source("Reglement");
        auto& dst = c.Destination("Reglement");
        if (c.SourceVide(src)) return true;
        bool tous = true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            dst.AddNew();
            dst.SetCompteur(src.Get("Numero"));
            const bool euros = data::LitChamp(src, "CalculEuro").Vrai();
            if (auto refus = CopieChamps({kReglementAvant, euros ? std::span<const Champ>(kMontantsEuro) : kMontantsFranc,
                                          kReglementApres},
                                         src, dst)) {
                NonRepris(c, dst, "Reglement", ClesReglement(src), ChampRefuse(*refus));
                tous = false;
            } else if (c.Stocke(dst)) {
                c.Compte();
            } else {
                tous = false;  // named by Stocke, with the engine's reason
            }
            c.Position();
            src.MoveNext();
        }
        return tous;
    });
}

bool CopieKso_Lien(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie Pointage des échéances", [](CourseKso& c) {
        auto& src = c.Source("Lien");
        auto& dst = c.Destination("Lien");
        auto& reglements = c.Destination("Reglement");
        reglements.SetIndex("Reglement");
        if (c.SourceVide(src)) return true;
        bool tous = true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            const bool euros = data::LitChamp(src, "CalculEuro").Vrai();
            // The payment keeps its number in KSO: a matching whose number finds no payment there
            // would credit a due date with nothing.
            if (!data::Cherche(reglements, "=", {data::LitChamp(src, "NumeroReglement")})) {
                NonRepris(c, dst, "Lien", ClesLien(src), "Le règlement pointé n'existe pas dans la destination.");
                tous = false;
            } else {
                dst.AddNew();
                if (auto refus = CopieChamps({kLienAvant, euros ? std::span<const Champ>(kLienEuro) : kLienFranc, kLienApres},
                                             src, dst)) {
                    NonRepris(c, dst, "Lien", ClesLien(src), ChampRefuse(*refus));
                    tous = false;
                } else if (c.Stocke(dst)) {
                    c.Compte();
                } else {
                    tous = false;  // named by Stocke, with the engine's reason
                }
            }
            c.Position();
            src.MoveNext();
        }
        return tous;
    });
}

CONVTOL_ROUTINE("CopieKso_Reglement", &CopieKso_Reglement);
CONVTOL_ROUTINE("CopieKso_Lien", &CopieKso_Lien);

}  // namespace convtol::copiekso

// ConvWin_Devis: the quotes, with their postes, lines and métrés, each then recomputed.
#include "convert_win/documents.h"
#include "convert_win/recalcul.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

// Describes the quote to the shared course as data: mapping tables from origin fields to header
// fields, and the names of the tables to read and write. ConvWin_Devis only passes this
// description to ConvertitDocuments, which applies the history mapping first and the detail
// mappings after it, all on one pending header record.
constexpr Correspondance kHistorique[] = {
    champ::Coupe("Code", "Code"),
    champ::Copie("Etat", "Etat"),
    champ::Coupe("CodeClient", "Client"),
    champ::Copie("ModReg", "ModReg"),
    champ::Copie("TotalPV", "TotalHTBrut"),
    champ::Copie("TotalHT", "TotalHTNet1"),
    champ::Copie("TotalHTNet", "TotalHTNet2"),
    champ::Copie("Actua", "Actua"),
    champ::Copie("TotalTva", "TotalTVA"),
    champ::Copie("TotalTTC", "TotalTTC"),
    champ::Copie("Acompte", "Acompte"),
    champ::Copie("TransFac", "Trans"),
};
// Applied only when the quote has a detail record; without one the course takes the name and
// address from the origin's client record.
constexpr Correspondance kDetail[] = {
    champ::Copie("Date", "Date"),
    champ::Coupe("Civilite", "Civilite"),
    champ::Coupe("Nom", "Nom"),
    champ::Coupe("Interloc", "Interlocuteur"),
    champ::Coupe("Adr", "Adresse"),
    champ::Coupe("AdrSuite", "SuiteAdr"),
    champ::Coupe("CP", "CodePostal"),
    champ::Coupe("Ville", "Ville"),
    champ::Coupe("Tel", "Telephone"),
    champ::Copie("Sujet", "DescTrav"),
};
// Applied right after kDetail, and only when the destination version reaches VantorelTravaux.
constexpr Correspondance kDetail14000[] = {
    champ::Coupe("AdrTrav", "AdrTrav"),
    champ::Coupe("AdrSuiteTrav", "SuiteAdrTrav"),
    champ::Coupe("CPTrav", "CPTrav"),
    champ::Coupe("VilleTrav", "VilleTrav"),
    champ::Copie("DateTrav", "DateTrav"),
    champ::Coupe("Effectif", "Effectif"),
};
constexpr Correspondance kDetailFin[] = {
    champ::Copie("LettreEntete", "LettreEntete"),
    champ::Copie("Note", "Memo"),
    champ::Copie("LettrePied", "LettrePied"),
};

}  // namespace

void ConvWin_Devis(const run::ContexteRun& ctx, int ligne) {
    // Static, so built once; its spans point to the constant tables above, which live as long as
    // the program. With facture false, the totals are not restored from the history after the
    // recalculation.
    static const GenreDocument devis{
        .facture = false,
        .tag = "Devis",
        .typeRecalcul = DevisClient,
        .historique = "Historique Devis",
        .detail = "Devis",
        .lignes = "DevLig",
        .metres = "Métré Devis",
        .entete = "Devis",
        .lignesDest = "DevisLigne",
        .postesDest = "DevisPoste",
        .depuisHistorique = kHistorique,
        .depuisDetail = kDetail,
        .depuisDetail14000 = kDetail14000,
        .depuisDetailFin = kDetailFin,
    };
    ConvertitDocuments(ctx, ligne, devis);
}

CONVTOL_ROUTINE("ConvWin_Devis", &ConvWin_Devis);

}  // namespace convtol::convwin

// ConvWin_Facture: the invoices and credit notes, with their postes, lines and métrés, each then
// recomputed; an invoice keeps the totals it was issued with.
#include "convert_win/documents.h"
#include "convert_win/recalcul.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

// Two origin tables feed an invoice here, "Historique Facture" through this table and "Facture"
// through the three below it, each pairing a destination field with the origin field it comes
// from. ConvWin_Facture gathers them with the table names of both sides into one constant
// descriptor and hands it to ConvertitDocuments, which does the conversion. Changing a pairing or
// a table name here therefore changes what is converted without touching any control flow.
constexpr Correspondance kHistorique[] = {
    champ::Coupe("Code", "Code"),
    champ::Copie("TotalPV", "TotalHTBrut"),
    champ::Copie("Actua", "Actua"),
    champ::Copie("TotalHT", "TotalHTNet1"),
    champ::Copie("TotalHTNet", "TotalHTNet2"),
    champ::Copie("TotalTva", "TotalTVA"),
    champ::Copie("TotalTTC", "TotalTTC"),
    champ::Copie("RG", "RetGar"),
    champ::Copie("DateRG", "RetGarDate"),
    champ::Copie("ModReg", "ModReg"),
    champ::CoupeSaufZero("DevOrig", "DevOrig"),
    champ::CoupeSaufZero("FacPrec", "FacPrec"),
    champ::CoupeSaufZero("FacSuiv", "FacSuiv"),
    champ::Copie("Acompte", "Acompte"),
    champ::Copie("TransCompta", "Trans"),
};
// Pairs for the "Facture" table are split in three, and each part goes to its own member of the
// descriptor, so a field moved from one part to another is handed over under different terms.
constexpr Correspondance kDetail[] = {
    champ::Copie("Date", "Date"),
    champ::Coupe("CodeClient", "Client"),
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
constexpr Correspondance kDetail14000[] = {
    champ::Coupe("AdrTrav", "AdrTrav"),
    champ::Coupe("AdrSuiteTrav", "SuiteAdrTrav"),
    champ::Coupe("CPTrav", "CPTrav"),
    champ::Coupe("VilleTrav", "VilleTrav"),
    champ::Copie("DateTrav", "DateTrav"),
};
constexpr Correspondance kDetailFin[] = {
    champ::Copie("LettreEntete", "LettreEntete"),
    champ::Copie("Note", "Memo"),
    champ::Copie("LettrePied", "LettrePied"),
    champ::Copie("Comptant", "Comptant"),
    champ::Copie("Ech1", "Ech1"),
    champ::Copie("Ech2", "Ech2"),
    champ::Copie("DateEch1", "Ech1Date"),
    champ::Copie("DateEch2", "Ech2Date"),
};

}  // namespace

void ConvWin_Facture(const run::ContexteRun& ctx, int ligne) {
    // Built on the first call and constant afterwards. Designated initialisers must follow the
    // declaration order of GenreDocument, or the code no longer compiles. "Facture" appears twice,
    // as the detail table and as the header table.
    static const GenreDocument factures{
        .facture = true,
        .tag = "Factures",
        .typeRecalcul = FactureClient,
        .historique = "Historique Facture",
        .detail = "Facture",
        .lignes = "FacLig",
        .metres = "Métré Facture",
        .entete = "Facture",
        .lignesDest = "FactureLigne",
        .postesDest = "FacturePoste",
        .depuisHistorique = kHistorique,
        .depuisDetail = kDetail,
        .depuisDetail14000 = kDetail14000,
        .depuisDetailFin = kDetailFin,
    };
    ConvertitDocuments(ctx, ligne, factures);
}

CONVTOL_ROUTINE("ConvWin_Facture", &ConvWin_Facture);

}  // namespace convtol::convwin

// ConvWin_FactureFour: supplier invoices with their lines. The destination numbers them "1", "2",
// … in the order of their creation dates; the supplier's own number becomes the reference, through
// which the due dates, payments and matchings find the invoice later.
#include <string>

#include "convert_win/achats.h"
#include "convert_win/course.h"
#include "convert_win/monnaie.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "platform/texte.h"
#include "run/etat.h"
#include "run/routines.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {
namespace {

// Each supplier invoice is read from "EntFou", stored as a header under a running number, then
// completed with its lines from "LigFou". The supplier and the supplier's full invoice number find
// those lines, while the running number ties them to the header in the destination. The constant
// tables say which origin field fills which destination field, and Remplit and RemplitEuros apply
// them to a record already opened by AddNew. A destination of the older layout also receives
// instalments and euro amounts; a newer one receives a net amount to pay.
constexpr Correspondance kEntete[] = {
    champ::Copie("Date", "Date"),
    champ::Coupe("CodeFou", "Code Fournisseur"),
    champ::Arrondi("TotalHT", "Total Ht", 2),
    champ::Arrondi("TotalTva", "Total TVA", 2),
    champ::Arrondi("TotalTTC", "Total TTC", 2),
    champ::Arrondi("TotalNet", "Total TTC", 2),
};
constexpr Correspondance kFin[] = {
    champ::Copie("ModeReg", "Code Reglement"),
    champ::Copie("TransCompta", "Flag Transfert"),
};
// With the quantity fixed at 1, the unit price PA carries the whole amount of the line: 250.40 in
// the origin becomes 1 at 250.40. Id and Numlig both take the origin's line number.
constexpr Correspondance kLigne[] = {
    champ::Copie("Id", "Numero Ligne"),
    champ::Copie("Numlig", "Numero Ligne"),
    champ::Constante("TypeLig", "N"),
    champ::Constante("CodeElem", ""),
    champ::Copie("libelle", "Description"),
    champ::Coupe("Compte", "Compte Comptable"),
    champ::Constante("Qte", 1),
    champ::Arrondi("PA", "Montant Ht", 2),
};

// Amounts of the older layout, kept in francs and in euros; the instalments too.
struct Euro {
    std::string_view destination, origine;
};
constexpr Euro kEuros[] = {
    {"TotalHTEuro", "Total Ht"},
    {"TotalTvaEuro", "Total TVA"},
    {"TotalTTCEuro", "Total TTC"},
    {"TotalNetEuro", "Total TTC"},
};
// Used for the older layout only, together with kEurosEcheances, which reads the same three
// amounts again to convert them.
constexpr Correspondance kEcheances[] = {
    champ::Arrondi("MontantComptant", "Montant Comptant", 2),
    champ::Arrondi("MontantEch1", "Montant Echeance1", 2),
    champ::Arrondi("MontantEch2", "Montant Echeance2", 2),
    champ::Copie("DateEch1", "Date Echeance1"),
    champ::Copie("DateEch2", "Date Echeance2"),
};
constexpr Euro kEurosEcheances[] = {
    {"MontantComptantEuro", "Montant Comptant"},
    {"MontantEch1Euro", "Montant Echeance1"},
    {"MontantEch2Euro", "Montant Echeance2"},
};

// A franc amount in euros, rounded to the cent.
Valeur EnEuros(const jet::Recordset& origine, std::string_view champ) {
    // The amount is read from the origin record, not from the rounded franc field already set in
    // the destination, so it is not rounded twice. At the legal rate of 6.55957, 1000 francs give
    // 152.45 euros.
    return Valeur(FrancsVersEuros(data::ValNum(data::LitChamp(origine, champ)), run::FrancsParEuro));
}

void RemplitEuros(std::span<const Euro> euros, const jet::Recordset& origine, jet::Recordset& dest) {
    for (const auto& e : euros) dest.Set(e.destination, EnEuros(origine, e.origine));
}

}  // namespace

void ConvWin_FactureFour(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "FactureFour", [](Course& c) {
        // Opened as a table because an index can be chosen only on a table-type recordset; the
        // order of this index decides which number each invoice receives.
        auto& origine = c.Garde(data::OuvreTable(c.BaseSource(), "EntFou", jet::dbOpenTable));
        origine.SetIndex("Date Creation");
        origine.SetLockEdits(false);
        auto& lignes = c.Garde(data::OuvreTable(c.BaseSource(), "LigFou", jet::dbOpenTable));
        lignes.SetIndex("Cle");
        lignes.SetLockEdits(false);
        auto& entete = c.Destination("FactureFour");
        auto& destLignes = c.Destination("FactureFourLigne");
        const bool ancienne = c.Contexte().etat.VersionVantorel < run::VersionVantorelFinanc;
        if (data::AucunEnreg(origine)) return;

        long numero = 1;
        c.Parcourt(origine, [&] {
            const Valeur code(std::to_string(numero));
            const Valeur fournisseur = data::LitChamp(origine, "Code Fournisseur");
            const std::string facture = data::LitChamp(origine, "Numero Facture").Texte();
            entete.AddNew();
            entete.Set("Code", code);
            entete.Set("Reference", Valeur(texte::Left(facture, TailleCoupe(entete.FieldDef(entete.FieldPosition("Code"))))));
            Remplit(kEntete, origine, entete);
            // Anything other than exactly "F" makes a credit note, an empty type included.
            entete.Set("Avoir", Valeur(data::LitChamp(origine, "Type").Texte() != "F"));
            if (ancienne) {
                RemplitEuros(kEuros, origine, entete);
                Remplit(kEcheances, origine, entete);
                RemplitEuros(kEurosEcheances, origine, entete);
            } else {
                // Reads back the value that kEntete has just put in the record being added, so
                // this must come after that Remplit; the result is the origin's "Total TTC"
                // rounded to two decimals.
                entete.Set("NetAPayer", data::LitChamp(entete, "TotalNet"));
            }
            Remplit(kFin, origine, entete);
            data::EcritEnreg(entete);

            // The lines carry the supplier's full number, which may be longer than the reference.
            if (data::Cherche(lignes, ">=", {fournisseur, Valeur(facture)})) {
                // The ">=" search stops at the first key equal or greater, which may belong to
                // another invoice: a search for "A7" without lines can land on "A8", and this test
                // then ends the loop at once. End of table is tested first, since no field can be
                // read there.
                while (!lignes.Eof() && data::LitChamp(lignes, "Code Fournisseur").Nombre() == fournisseur.Nombre() &&
                       texte::EgalSansCasse(data::LitChamp(lignes, "Numero Facture").Texte(), facture)) {
                    destLignes.AddNew();
                    destLignes.Set("Code", code);
                    Remplit(kLigne, lignes, destLignes);
                    if (ancienne) destLignes.Set("PAEuro", EnEuros(lignes, "Montant Ht"));
                    destLignes.Set("CodeTva", Valeur(data::ValNum(data::LitChamp(lignes, "Code TVA"))));
                    data::EcritEnreg(destLignes);
                    lignes.MoveNext();
                }
            }
            ++numero;
        });
    });
}

CONVTOL_ROUTINE("ConvWin_FactureFour", &ConvWin_FactureFour);

}  // namespace convtol::convwin

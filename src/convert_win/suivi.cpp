// ConvWin_Suivi: the walk over the tracked sites, the tranche table, the element codes, the client
// of a site and the delivery history. The plan of a support is in suivi_plan.cpp, the labour in
// suivi_mo.cpp.
#include "convert_win/suivi.h"

#include <cstdio>
#include <exception>

#include "convert_win/course.h"
#include "convert_win/regles.h"
#include "convert_win/suivi_outils.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "platform/texte.h"
#include "run/etat.h"
#include "run/rejets.h"
#include "run/routines.h"
#include "run/valeurs_win.h"
#include "ui/message.h"

namespace convtol::convwin {

// The three digits are a minimum width, not a cut: 12 and 3 give "012003", while 1000 and 1 give
// "1000001". The consumption, delivery and labour steps all build their keys here, since a key
// padded in another way would miss the table.
std::string CleTranche(int tranche, int sousTranche) {
    char cle[32];
    std::snprintf(cle, sizeof cle, "%03d%03d", tranche, sousTranche);
    return cle;
}

// The 0 for an absent key is not treated as an error: the callers store it as the tranche, so the
// line is kept without a tranche instead of being lost.
long NumeroTranche(const TablesSuivi& t, std::string_view cle) {
    const auto i = t.tranchesOrigine.find(cle);
    return i == t.tranchesOrigine.end() ? 0 : i->second;
}

void VideTranches(TablesSuivi& t) { t.tranchesOrigine.clear(); }

// The leading space carries the meaning, so callers must pass the code untrimmed. Exactly one
// space counts: with two in front, the code comes out as plain trimmed text. A blank code gives
// "".
std::string CodeElementSuivi(std::string_view code) {
    const std::string net = texte::Trim(code);
    if (!net.empty() && code == " " + net) return "(" + net + ")";
    return net;
}

// The recordset must already be on an index whose first field is the name. An empty table or an
// unknown name both answer "", and the caller goes on with the name alone.
std::string CodeClientParNom(jet::Recordset& clientsParNom, std::string_view nom) {
    if (data::TableVide(clientsParNom)) return {};
    if (!data::Cherche(clientsParNom, "=", {Valeur(texte::Trim(nom))})) return {};
    return data::LitChamp(clientsParNom, "Code").Texte();
}

// Errors are caught here, line by line, so one delivery that fails is reported and counted while
// Livraisons goes on with the next.
void EcritConsoHisto(TablesSuivi& t, const jet::Recordset& histo, long tranche) {
    try {
        jet::Recordset& dest = *t.consoHisto;
        const std::string code = data::LitChamp(histo, "Code").Texte();
        // Cut but deliberately not trimmed: the leading space is still needed by CodeElementSuivi
        // and by the search on the origin lines further down.
        const std::string elem = Coupe(data::LitChamp(histo, "CodeArticle"), dest, "CodeElem");
        if (texte::Trim(elem).empty()) {
            run::Refuse(t.ligne, {"Histo Ligne Suivi FOU", run::Cle(histo, {"Code", "Date", "CodeArticle"}),
                                  "Une livraison sans code d'élément ne peut pas être rattachée au suivi."});
            return;
        }
        dest.AddNew();
        const std::string codeSuivi = Coupe(Valeur(code), dest, "CodeSuivi");
        dest.Set("CodeSuivi", Valeur(codeSuivi));
        // Cut a second time because the parentheses make the code one character longer than the
        // text they replace: " XY" has three characters, "(XY)" four.
        dest.Set("CodeElem", Valeur(Coupe(Valeur(CodeElementSuivi(elem)), dest, "CodeElem")));
        dest.Set("Tranche", Valeur(tranche));
        dest.Set("Date", data::LitChamp(histo, "Date"));
        dest.Set("Quantite", Valeur(ArrondiA(data::LitChamp(histo, "QteLigne"), run::DecimalesQuantite)));
        dest.Set("Prix", Valeur(ArrondiA(data::LitChamp(histo, "PuLigne"), 2)));
        // The search uses the code as the origin writes it, not the parenthesised form. When no
        // line matches, Fg is left unset.
        if (data::Cherche(*t.lignesFouElem, "=", {Valeur(codeSuivi), Valeur(elem)}))
            dest.Set("Fg", Valeur(ArrondiA(data::LitChamp(*t.lignesFouElem, "FGFO"), 4)));
        data::EcritEnreg(dest);
    } catch (const std::exception& e) {
        // The record begun by AddNew may still be pending, and the next delivery will call AddNew
        // on the same recordset.
        AnnuleEnCours(*t.consoHisto);
        ui::RapportErreur("ConsoHisto", e);
        ++t.etat->NbErreurs;
    }
}

namespace {

// Realised consumption of a site: every line of the site but its titles.
void ConsommationRealisee(TablesSuivi& t, const std::string& code) {
    jet::Recordset& lignes = *t.lignesFou;
    jet::Recordset& dest = *t.conso;
    // ">=" lands on the first line at or after the code, which may belong to another site; the
    // MemeCode test in the loop settles that and ends the walk at the first foreign line.
    if (!data::Cherche(lignes, ">=", {Valeur(code)})) return;
    for (; !lignes.Eof() && MemeCode(data::LitChamp(lignes, "Code").Texte(), code); lignes.MoveNext()) {
        if (texte::UCase(texte::Trim(data::LitChamp(lignes, "TypeLigne").Texte())) == "T") continue;
        const std::string cle = CleTranche(static_cast<int>(data::ValNum(data::LitChamp(lignes, "Tranche"))),
                                           static_cast<int>(data::ValNum(data::LitChamp(lignes, "SsTranche"))));
        dest.AddNew();
        dest.Set("CodeSuivi", Valeur(code));
        dest.Set("CodeElem",
                 Valeur(Coupe(Valeur(CodeElementSuivi(data::LitChamp(lignes, "CodeLigne").Texte())), dest, "CodeElem")));
        dest.Set("Tranche", Valeur(NumeroTranche(t, cle)));
        dest.Set("Quantite", Valeur(ArrondiA(data::LitChamp(lignes, "QteRealisee"), run::DecimalesQuantite)));
        // Nothing is caught in this function: an error here leaves it and ends the whole walk over
        // the headers, unlike a failed delivery.
        data::EcritEnreg(dest);
    }
}

// Delivery history of a site.
void Livraisons(TablesSuivi& t, const std::string& code) {
    jet::Recordset& histo = *t.histo;
    if (!data::Cherche(histo, ">=", {Valeur(code)})) return;
    for (; !histo.Eof() && MemeCode(data::LitChamp(histo, "Code").Texte(), code); histo.MoveNext()) {
        const std::string cle = CleTranche(static_cast<int>(data::ValNum(data::LitChamp(histo, "Tranche"))),
                                           static_cast<int>(data::ValNum(data::LitChamp(histo, "SsTranche"))));
        EcritConsoHisto(t, histo, NumeroTranche(t, cle));
    }
}

// The destination payroll rubric codes, read once for the labour lines.
std::set<std::string, std::less<>> CodesRubriques(const std::shared_ptr<jet::Database>& dest) {
    // Read once before the first header, so the payroll rubrics must already be in the destination
    // when this item runs. A rubric missing from the set does not drop a labour line, it only gets
    // the line named in the reject list.
    std::set<std::string, std::less<>> codes;
    auto rs = data::OuvreTable(dest, "RubriquePaye", jet::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) codes.insert(texte::UCase(texte::Trim(data::LitChamp(*rs, "Code").Texte())));
    data::FermeTable(rs);
    return codes;
}

}  // namespace

void ConvWin_Suivi(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "Suivi", [](Course& c) {
        auto& entetes = c.Origine("Entete Suivi");
        TablesSuivi t;
        t.ligne = c.Ligne();
        t.etat = &c.Contexte().etat;
        // Each call opens a recordset of its own, so one table can be held on two indexes with
        // independent positions. The course keeps them, and TablesSuivi only borrows the pointers.
        auto origine = [&](std::string_view table, std::string_view index) {
            auto& rs = c.Garde(data::OuvreTable(c.BaseSource(), table, jet::dbOpenTable));
            rs.SetIndex(index);
            return &rs;
        };
        // An empty index name leaves the recordset without one, which suits the two labour tables:
        // ConvWin_SuiviMO adds to them and never searches them.
        auto destination = [&](std::string_view table, std::string_view index, bool corriger) {
            auto& rs = c.Garde(data::OuvreTable(c.BaseDest(), table, jet::dbOpenTable),
                               corriger ? table : std::string_view());
            if (!index.empty()) rs.SetIndex(index);
            return &rs;
        };
        t.origineTranches = origine("Tranches Suivi", "CodeTrancheSsTranche");
        t.lignesFou = origine("Ligne Suivi FOU", "Code");
        t.lignesFouElem = origine("Ligne Suivi FOU", "CodeCodeLigne");
        t.histo = origine("Histo Ligne Suivi FOU", "Cle1");
        t.lignesMO = origine("Ligne Suivi MO", "CodeSalarie");
        // A second recordset on the table being walked: ConvWin_SuiviMO searches it for the site's
        // FGMO, which would otherwise move the walk off its current header.
        t.entetes = origine("Entete Suivi", "Code");
        auto* clients = origine("Client", "Nom");
        t.suivi = destination("Suivi", "Code", true);
        t.tranches = destination("SuiviTranche", "SuiviSupportNumBuf", false);
        t.tranchesCode = destination("SuiviTranche", "Code", false);
        t.consoPrev = destination("SuiviConsoPrev", "Code", true);
        t.consoLib = destination("SuiviConsoLib", "Code", false);
        t.conso = destination("SuiviConso", "SuiviElement", true);
        t.consoHisto = destination("SuiviConsoHisto", "SuiviElement", true);
        t.mo = destination("SuiviMO", "", true);
        t.moHisto = destination("SuiviMOHisto", "", true);
        t.lignesDevis = destination("DevisLigne", "CodeNumLig", false);
        t.lignesFacture = destination("FactureLigne", "CodeNumLig", false);
        t.lignesDevisBuf = destination("DevisLigne", "CodeNumBuf", false);
        t.lignesFactureBuf = destination("FactureLigne", "CodeNumBuf", false);
        t.rubriques = CodesRubriques(c.BaseDest());
        t.conso->SetIndex("Code");

        // The origin keys consumption, deliveries and labour by site code only; a site followed on
        // several supports has one header per support, and its lines belong to it once.
        std::set<std::string, std::less<>> rattaches;
        c.Parcourt(entetes, [&] {
            const std::string code = texte::Trim(data::LitChamp(entetes, "Code").Texte());
            const std::string nom = texte::Trim(data::LitChamp(entetes, "NomClient").Texte());
            const std::string client = CodeClientParNom(*clients, nom);
            // Must come first, as it fills the tranche table that the three steps below read. Its
            // result is not tested: after a failure the lines are still attached, with tranche 0
            // for the keys not found.
            CreeSuivi(t, code, data::LitChamp(entetes, "TypeSupport").Texte(), client,
                      data::LitChamp(entetes, "NumSupport").Texte(), nom);
            // The insertion succeeds only for the first header of a code, whatever its case, so
            // "ab1" and "AB1" count as one site. A blank code has its header handled but no lines
            // attached.
            if (!code.empty() && rattaches.insert(texte::UCase(code)).second) {
                ConsommationRealisee(t, code);
                Livraisons(t, code);
                ConvWin_SuiviMO(t, code);
            }
            // Keys such as "001001" recur from site to site; left in place, they would attach the
            // next site's lines to this one's tranches.
            VideTranches(t);
        });
    });
}

CONVTOL_ROUTINE("ConvWin_Suivi", &ConvWin_Suivi);

}  // namespace convtol::convwin

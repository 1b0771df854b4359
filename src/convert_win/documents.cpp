// The shared course of the quote and invoice conversions; see documents.h.
#include "convert_win/documents.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert_win/course.h"
#include "convert_win/ligne_origine.h"
#include "convert_win/monnaie.h"
#include "convert_win/numerotation.h"
#include "convert_win/recalcul.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/convertit_metre.h"
#include "data/nombres.h"
#include "platform/texte.h"
#include "run/rejets.h"
#include "run/valeurs_win.h"
#include "platform/versions.h"

namespace convtol::convwin {
namespace {

// A line image this long cannot be the origin's: the document's lines are not converted.
constexpr std::size_t DataligMax = 65536;
constexpr std::string_view HorsTranche = "<Hors Tranche>";
constexpr std::string_view NomADefinirDocument = "<A définir>";
// The VAT codes whose rates a header carries from the conversion.
constexpr int CodesTvaEntete = 4;

// Cuts the text to the definition of the very field it is stored in, so callers need not know the
// field's width.
void MetCoupe(jet::Recordset& rs, std::string_view champ, const std::string& t) {
    rs.Set(champ, Valeur(Coupe(Valeur(t), rs, champ)));
}

// The fallback for a document without a detail record: the client's present name and address stand
// in for those of the document.
constexpr Correspondance kDepuisClient[] = {
    champ::Coupe("Civilite", "Civilite"), champ::Coupe("Nom", "Nom"),
    champ::Coupe("Interloc", "Interlocuteur"), champ::Coupe("Adr", "Adresse"),
    champ::Coupe("AdrSuite", "SuiteAdr"), champ::Coupe("CP", "CodePostal"),
    champ::Coupe("Ville", "Ville"), champ::Coupe("Tel", "Telephone"),
};

// The order number of an invoice in its chain of situation invoices: 1 plus the invoices reached by
// following FacPrec. A chain that comes back on itself ends at the invoice already met; the lengths
// of chains already walked are kept, so that every invoice of a long chain is not walked again.
class Chaines {
public:
    // The index is set once here because NumOrdre looks up each predecessor by its code.
    explicit Chaines(jet::Recordset& historique) : h_(historique) { h_.SetIndex("Code"); }

    // Counts the earlier invoices, then adds 1. Invoice 30 with FacPrec 20, itself after 10, walks
    // 20 and 10 and gives 3; the map then holds 30:2, 20:1, 10:0. A later invoice 40 after 30
    // finds 30 at once and gives 2 + 1 + 1 = 4.
    int NumOrdre(long code, long facPrec) {
        std::vector<long> chemin{code};
        long anterieures = 0;
        bool boucle = false;
        long suivante = facPrec;
        while (suivante != 0) {
            // The map holds numbers of earlier invoices, not order numbers, so the known invoice
            // itself is added with the + 1.
            if (auto connue = connues_.find(suivante); connue != connues_.end()) {
                anterieures += connue->second + 1;
                break;
            }
            // The path starts with the invoice asked for, so a chain leading back to it is caught
            // too. With 5 after 6 and 6 after 5, invoice 5 counts 6 once and gets 2.
            if (std::find(chemin.begin(), chemin.end(), suivante) != chemin.end()) {
                boucle = true;
                break;
            }
            // A predecessor missing from the history ends the chain and is not counted.
            if (!data::Cherche(h_, "=", {Valeur(static_cast<double>(suivante))})) break;
            chemin.push_back(suivante);
            ++anterieures;
            suivante = static_cast<long>(data::ValNum(data::LitChamp(h_, "FacPrec")));
        }
        // Within a loop the count depends on where the walk started: only open chains are kept.
        if (!boucle)
            for (std::size_t i = 0; i < chemin.size(); ++i) connues_.emplace(chemin[i], anterieures - static_cast<long>(i));
        // Capped at 32767, the largest 16-bit integer.
        return static_cast<int>(std::min<long>(anterieures + 1, 32767));
    }

private:
    // Seeks move this recordset, so it must not be the one the course is walking through.
    jet::Recordset& h_;
    std::unordered_map<long, long> connues_;
};

// The tables of one run of the course.
struct Tables {
    // Stays on the document under way until Document returns; its fields are read again after the
    // recalculation.
    jet::Recordset& historique;
    jet::Recordset* chaines;  // invoices: the history again, table-type
    jet::Recordset& detail;
    // Lignes and Ligne share its position: Ligne moves it forward over the continuation texts it
    // consumes.
    jet::Recordset& lignes;
    jet::Recordset& metres;
    jet::Recordset& clientsOrigine;
    jet::Recordset& entete;
    jet::Recordset& lignesDest;
    jet::Recordset& postesDest;
    jet::Recordset& clientsDest;
};

// Converts one document per call of Document. The fields carry the current document's codes, flags
// and numbering between the steps, and are reset at the start of Document or Lignes; only the
// chain lengths and the field positions for the recalculation serve the whole run.
class Conversion {
public:
    Conversion(const run::ContexteRun& ctx, int ligne, const GenreDocument& g, Tables& t)
        : ctx_(ctx), valeurs_(ctx.win), ligne_(ligne), g_(g), t_(t) {
        if (t.chaines) chaines_.emplace(*t.chaines);
    }

    void Document();

private:
    // Names in the reject list what of the document under way did not reach the destination.
    void Rejette(std::string_view table, const std::string& raison) const {
        // Gives the origin's uncut code, so that the document can be found there even when its
        // destination code was shortened.
        run::Refuse(ligne_, {std::string(table), "Code=\"" + codeOrigine_ + "\"", raison});
    }
    void Postes();
    void DepuisDetailOuClient();
    bool Lignes();  // false when the lines are defective
    void Ligne(const LigneOrigine& l, long numLig);
    void Nettoie();

    const run::ContexteRun& ctx_;      // the run: its Vantorel database and version
    const run::ValeursWin& valeurs_;  // the VAT rates of the run, filled by the VAT item
    int ligne_;
    const GenreDocument& g_;
    Tables& t_;
    // Empty for quotes, which have no chain table; Document tests it before asking for an order
    // number.
    std::optional<Chaines> chaines_;
    // The document under way.
    std::string codeOrigine_;
    // The code cut to the destination field; it keys what is written or deleted in the
    // destination, while numerique_ keys the lookups in the origin's detail, lines and métrés.
    std::string code_;
    Valeur numerique_;
    double actua_ = 0;
    // Set when the detail is missing or the lines are rejected: the header is then stored locked
    // and not recomputed.
    bool defectueux_ = false;
    // Numbering state.
    Numerotation numerotation_;
    // nivTr_ keeps the level of the last tranche met, so the ordinary lines below it are stored
    // with that level.
    std::int16_t tranche_ = 0, sousTranche_ = 0, nivTr_ = 0;
    // The document's lines as stored, for its recalculation.
    std::optional<ChampsLigneCalcul> champsCalcul_;
    std::vector<LigneCalcul> ecrites_;
};

// Each text has a fixed layout: a percentage after a leading '%' in characters 2 to 14, or an
// amount in characters 1 to 14, then the label from character 15. Empty texts use no number: if
// only RemMaj2 is filled, its poste is number 1.
void Conversion::Postes() {
    int numero = 1;
    for (const char* champ : {"RemMaj1", "RemMaj2", "RemMaj3"}) {
        const std::string t = texte::RTrim(data::LitChamp(t_.historique, champ).Texte());
        if (t.empty()) continue;
        jet::Recordset& p = t_.postesDest;
        p.AddNew();
        p.Set("Code", Valeur(code_));
        p.Set("Numlig", Valeur::Entier(numero++));
        const bool pourCent = t[0] == '%';
        if (pourCent)
            p.Set("PourCent", Valeur(data::ValNum(Valeur(texte::Mid(t, 2, 13)))));
        else
            p.Set("Montant", Valeur(data::ValNum(Valeur(texte::Left(t, 14)))));
        p.Set("ChoixPC", Valeur(pourCent));
        MetCoupe(p, "libelle", texte::RTrim(texte::Mid(t, 15)));
        data::EcritEnreg(p);
    }
}

// Completes the pending header and does not store it, since Lignes may still have to lock it.
void Conversion::DepuisDetailOuClient() {
    jet::Recordset& e = t_.entete;
    if (data::Cherche(t_.detail, "=", {numerique_})) {
        Remplit(g_.depuisDetail, t_.detail, e);
        if (ctx_.etat.VersionVantorel >= versions::VantorelTravaux) Remplit(g_.depuisDetail14000, t_.detail, e);
        Remplit(g_.depuisDetailFin, t_.detail, e);
        // Taux1 to Taux4 come from the run's values and not from the document, so the VAT item
        // must have filled them before.
        for (int n = 1; n <= CodesTvaEntete; ++n) e.Set("Taux" + std::to_string(n), Valeur(valeurs_.TauxTva(n)));
        return;
    }
    // Without its detail the document is kept locked, as the history and the client describe it.
    defectueux_ = true;
    e.Set("Locked", Valeur(true));
    e.Set("Date", data::LitChamp(t_.historique, "Date"));
    const Valeur client = data::LitChamp(t_.historique, "Client");
    e.Set("CodeClient", Valeur(Coupe(client, DefinitionChamp(e, "CodeClient"))));
    // Looks up the client with the uncut code, since this is the origin's own table; only the code
    // stored in the header is cut.
    if (!data::EstVide(client) && data::Cherche(t_.clientsOrigine, "=", {client}))
        Remplit(kDepuisClient, t_.clientsOrigine, e);
}

// Stores one origin line, with its continuation texts, as one destination line, and keeps a copy
// for the recalculation. Lines must come in document order, because the tranche numbers and the
// line numbering build on the lines before.
void Conversion::Ligne(const LigneOrigine& l, long numLig) {
    const RegleType regle = RegleDeType(l.type);
    const char origine = regle.origine;
    std::string numeroTranche;
    std::string libelle = texte::Trim(l.libelle);
    if (origine == 'T') {
        nivTr_ = 1;
        if (numLig == 0) {
            libelle = std::string(HorsTranche);
        } else {
            ++tranche_;
            sousTranche_ = 0;
        }
        numeroTranche = std::to_string(tranche_);
    } else if (origine == 't') {
        nivTr_ = 2;
        ++sousTranche_;
        numeroTranche = std::to_string(tranche_) + "." + std::to_string(sousTranche_);
    }
    // Decided before the continuation texts are added, which would make the label differ from the
    // mark.
    const bool horsTranche = texte::Trim(libelle) == HorsTranche;

    jet::Recordset& d = t_.lignesDest;
    const Cout cout = CoutLigne(l, regle);
    const std::string type(1, regle.destination);
    d.AddNew();
    d.Set("Code", Valeur(code_));
    d.Set("Numlig", Valeur(static_cast<double>(numLig)));
    d.Set("NumBuf", Valeur(static_cast<double>(numLig)));
    MetCoupe(d, "IdTranche", l.idTranche);
    d.Set("NivTr", Valeur::Entier(nivTr_));
    d.Set("NivOuv", Valeur::Entier(l.nivOuv));
    // A tranche has the number worked out above as its code; the code held in the origin line is
    // used for the other types only.
    if (origine == 'T' || origine == 't')
        d.Set("CodeElem", Valeur(numeroTranche));
    else
        d.Set("CodeElem", Valeur(texte::Trim(Coupe(Valeur(l.code), DefinitionChamp(d, "CodeElem")))));
    d.Set("Tva", Valeur::Entier(static_cast<int>(texte::Val(l.tva))));
    d.Set("Type", Valeur(type));
    d.Set("Deb", Valeur(cout.deb));
    d.Set("Pr", Valeur(cout.pr));
    d.Set("FgF", Valeur(l.fgF));
    d.Set("FgMO", Valeur(l.fgMO));
    // The line image gives one overhead rate for labour and material, so both fields receive it.
    d.Set("FgMat", Valeur(l.fgMO));
    d.Set("Ben", Valeur(l.ben));
    d.Set("Fg", Valeur(cout.fg));
    // Overheads and profit are percentages applied one on the other: 10 and 20 give 1.1 * 1.2 =
    // 1.32.
    d.Set("Coef", Valeur((1 + cout.fg / 100) * (1 + l.ben / 100)));
    d.Set("PV", Valeur(l.pv));
    d.Set("PvEuro", Valeur(FrancsVersEuros(l.pv, run::FrancsParEuro)));
    d.Set("PvNet", Valeur(l.pvNet));
    d.Set("PvNetEuro", Valeur(FrancsVersEuros(l.pvNet, run::FrancsParEuro)));
    d.Set("Qte", Valeur(l.qte));
    MetCoupe(d, "Compte", l.compte);
    MetCoupe(d, "Unite", l.unite);
    if (g_.facture) {
        d.Set("PvOrig", Valeur(l.pvOrig));
        d.Set("QteOrig", Valeur(l.qteOrig));
        const double base = l.qteOrig * l.pvOrig;
        // Progress in percent of the original amount: 5 at 100 against an original 10 at 100 gives
        // 50. With an original amount of zero the field is left unset, which avoids the division.
        if (base != 0) d.Set("Avt", Valeur(data::Arrondi(l.qte * l.pv / base * 100, 2)));
    } else {
        d.Set("Temps", Valeur(l.temps));
        d.Set("NonEdit", Valeur(l.Drapeau(3) == 'N'));
        d.Set("SautPage", Valeur(l.Drapeau(2) == 'P'));
    }
    d.Set("FourSsTrait", Valeur(CoupeSaufZero(Valeur(static_cast<int>(l.ssTrait)), DefinitionChamp(d, "FourSsTrait"))));
    // A métré number of 0 means the line has none; otherwise the métré is found by document and
    // number, and if it is absent the two fields stay unset.
    if (l.metre != 0 && data::Cherche(t_.metres, "=", {numerique_, Valeur::Entier(l.metre)})) {
        std::string formule, resultat;
        data::ConvertitMetre(data::LitChamp(t_.metres, "Lignes").Texte(), formule, resultat,
                             ctx_.etat.VersionVantorel);
        d.Set("FormuleMetre", Valeur(formule));
        d.Set("ResultatMetre", Valeur(resultat));
    }

    // Continuation texts join the line's label; the table is left on the last one consumed.
    if (regle.continuation != 0) {
        const std::string separateur = l.Drapeau(1) == 'R' ? " \r\n" : " ";
        jet::Recordset& o = t_.lignes;
        // Starts on the line itself, so that without any continuation the table returns to it. The
        // MoveNext in Lignes then goes on to the first record not consumed, neither skipping a
        // line nor converting a continuation twice.
        jet::Signet dernier = o.Bookmark();
        for (o.MoveNext(); !o.Eof(); o.MoveNext()) {
            if (data::ValNum(data::LitChamp(o, "Code")) != numerique_.Nombre()) break;
            const std::string memo = data::LitChamp(o, "Datalig").Texte();
            // The first line of another type ends the label, even if more continuation texts
            // follow it.
            if (TypeDatalig(memo) != regle.continuation) break;
            libelle += separateur + texte::Trim(DecodeDatalig(memo).libelle);
            dernier = o.Bookmark();
        }
        o.SetBookmark(dernier);
    }
    // Set only now, as the label is complete only after the continuation texts.
    d.Set("libelle", Valeur(libelle));

    const std::string numero =
        horsTranche ? std::string()
                    : numerotation_.NumeroteLigne({type, l.nivOuv, LigneValorisee(l.qte, cout.deb, cout.pr, l.pv)}, nivTr_);
    MetCoupe(d, "Numerotation", numero);
    // The recalculation totals the lines as stored here rather than reading them back.
    if (!champsCalcul_) champsCalcul_.emplace(d);
    // Read while the new record is still pending in d, before EcritEnreg stores it.
    ecrites_.push_back(LitLigneCalcul(d, *champsCalcul_));
    data::EcritEnreg(d);
}

// Walks the document's lines in index order and passes each to Ligne. Numbering and the kept lines
// start afresh, so nothing carries over from the previous document. A document without lines
// returns true and is still recomputed.
bool Conversion::Lignes() {
    ecrites_.clear();
    numerotation_ = Numerotation();
    tranche_ = sousTranche_ = nivTr_ = 0;
    jet::Recordset& o = t_.lignes;
    // Only the first part of the key is given, so the seek lands on the document's first line or,
    // if it has none, on a later document, which the code test in the loop stops at.
    if (!data::Cherche(o, ">=", {numerique_})) return true;
    for (; !o.Eof(); o.MoveNext()) {
        if (data::ValNum(data::LitChamp(o, "Code")) != numerique_.Nombre()) break;
        const long numLig = static_cast<long>(data::ValNum(data::LitChamp(o, "NumLig")));
        if (numLig < 0) continue;
        const std::string memo = data::LitChamp(o, "Datalig").Texte();
        if (memo.size() > DataligMax && texte::Len(memo) > DataligMax) {  // never more characters than bytes
            // Lines stored before the oversized one are removed too, so the document keeps all its
            // lines or none. The header is still pending here, so setting Locked is enough and
            // Document stores it.
            ctx_.dest->Execute("DELETE FROM " + std::string(g_.lignesDest) + " WHERE Code = ?", {Valeur(code_)});
            t_.entete.Set("Locked", Valeur(true));
            const std::string raison = "Ligne " + std::to_string(numLig) + " : image de " +
                                       std::to_string(texte::Len(memo)) + " caractères (au plus " +
                                       std::to_string(DataligMax) + ") ; lignes non converties";
            Rejette(g_.lignes, raison);
            return false;
        }
        Ligne(DecodeDatalig(memo), numLig);
    }
    return true;
}

// Undoes a failed document. Pending additions or edits are cancelled first, then the stored
// records are deleted by code. The client table is only cancelled, never deleted from, as its
// records do not belong to one document.
void Conversion::Nettoie() {
    for (jet::Recordset* rs : {&t_.entete, &t_.lignesDest, &t_.postesDest, &t_.clientsDest}) {
        try {
            if (rs->EditMode() != 0) rs->CancelUpdate();
        } catch (const std::exception&) {
            // Nothing pending after all: nothing to cancel.
        }
    }
    // The code was free when the document started (Document checks it), so every record under it
    // is this document's own.
    for (std::string_view table : {g_.lignesDest, g_.entete, g_.postesDest})
        ctx_.dest->Execute("DELETE FROM " + std::string(table) + " WHERE Code = ?", {Valeur(code_)});
}

// Builds the header as a pending record, writes the postes and lines meanwhile, stores the header
// last and then has the whole recomputed. An exception at any step removes the document and names
// it in the reject list, and does not leave this method, so the course goes on to the next
// document.
void Conversion::Document() {
    jet::Recordset& h = t_.historique;
    jet::Recordset& e = t_.entete;
    const Valeur codeOrigine = data::LitChamp(h, "Code");
    codeOrigine_ = codeOrigine.EstNull() ? std::string("Null") : codeOrigine.Texte();
    // The numeric form is what the origin's detail, line and métré tables are searched with.
    numerique_ = Valeur(data::ValNum(codeOrigine));
    code_ = Coupe(codeOrigine, DefinitionChamp(e, "Code"));
    defectueux_ = false;
    // Two origin codes may cut to the same destination code: the second document cannot be stored
    // without touching the first, so it is refused before anything is written.
    e.SetIndex("Code");
    if (data::Cherche(e, "=", {Valeur(code_)})) {
        const std::string raison = "Le document " + codeOrigine.Texte() +
                                   " a le même code dans la destination qu'un document déjà converti ; il n'est pas "
                                   "converti.";
        Rejette(g_.historique, raison);
        return;
    }
    try {
        const int version = ctx_.etat.VersionVantorel;
        e.AddNew();
        Remplit(g_.depuisHistorique, h, e);
        actua_ = data::ValNum(data::LitChamp(h, "Actua"));
        if (g_.facture) {
            // An invoice linked to no quote and no other invoice gets no order number.
            const bool chainee = !data::EstVide(data::LitChamp(e, "DevOrig")) ||
                                 !data::EstVide(data::LitChamp(e, "FacPrec")) ||
                                 !data::EstVide(data::LitChamp(e, "FacSuiv"));
            if (chainee && chaines_) {
                const long facPrec = static_cast<long>(data::ValNum(data::LitChamp(h, "FacPrec")));
                e.Set("NumOrdre", Valeur::Entier(chaines_->NumOrdre(static_cast<long>(numerique_.Nombre()), facPrec)));
            }
            // Any type other than "F" is treated as a credit note, here and in the choice of
            // recalculation below.
            e.Set("Avoir", Valeur(data::LitChamp(h, "Type").Texte() != "F"));
        }
        // What remains due after the deposit: 1200 less 300 gives 900. It reads the pending
        // header, so the history mapping must come first.
        if (version >= versions::VantorelFinanc)
            e.Set("NetAPayer", Valeur(data::Arrondi(data::ValNum(data::LitChamp(e, "TotalTTC")) -
                                                        data::ValNum(data::LitChamp(e, "Acompte")), 4)));
        Postes();
        DepuisDetailOuClient();
        if (data::EstVide(data::LitChamp(e, "Nom"))) e.Set("Nom", Valeur(NomADefinirDocument));
        if (!Lignes()) defectueux_ = true;
        data::EcritEnreg(e);
        // A defective document keeps the totals copied from the history, since a recalculation
        // would need its detail and lines.
        if (defectueux_) return;

        const bool avoir = g_.facture && data::LitChamp(h, "Type").Texte() != "F";
        TablesRecalcul r{e, t_.lignesDest, t_.postesDest, t_.clientsDest};
        // A quote's Actua is a percentage: 5 gives 1.05, and 0 gives 1. Invoices always use 1.
        const double coefficient = g_.facture || actua_ == 0 ? 1 : 1 + actua_ / 100;
        RecalculDocument(ctx_, r, avoir ? AvoirClient : g_.typeRecalcul, code_, coefficient, &ecrites_);
        if (!g_.facture) return;
        // An invoice keeps the totals it was issued with.
        e.SetIndex("Code");
        // The header was stored before the recalculation, so it has to be found again before it
        // can be edited.
        if (!data::Cherche(e, "=", {Valeur(code_)})) return;
        e.Edit();
        e.Set("Actua", Valeur(actua_));
        // The history table is still on this document's record, so the issued totals are read
        // straight from it.
        e.Set("TotalHTNet", data::LitChamp(h, "TotalHTNet2"));
        e.Set("TotalTva", data::LitChamp(h, "TotalTVA"));
        e.Set("TotalTTC", data::LitChamp(h, "TotalTTC"));
        // Worked out again, because TotalTTC has just been put back to the issued amount.
        if (version >= versions::VantorelFinanc)
            e.Set("NetAPayer", Valeur(data::Arrondi(data::ValNum(data::LitChamp(e, "TotalTTC")) -
                                                        data::ValNum(data::LitChamp(e, "Acompte")), 4)));
        data::EcritEnreg(e);
    } catch (const std::exception& erreur) {
        try {
            Nettoie();
        } catch (const std::exception&) {
            // The reject below names the document; what could not be removed stays with it.
        }
        // Reported even when the clean-up itself failed, since that failure is caught separately.
        Rejette(g_.historique, run::TexteErreur(erreur));
    }
}

}  // namespace

// Opens the tables, then runs Document once for each history record. The tables are handed to the
// course object, and one Conversion serves the whole run, so chain lengths learnt on one invoice
// help the next.
void ConvertitDocuments(const run::ContexteRun& ctx, int ligne, const GenreDocument& g) {
    Execute(ctx, ligne, std::string(g.tag), [&ctx, &g, ligne](Course& c) {
        auto table = [&c](const std::shared_ptr<jet::Database>& base, std::string_view nom, std::string_view index,
                          bool verrous, std::string_view corriger) -> jet::Recordset& {
            // Opened table-type because the lookups need an index, which the DAO engine offers
            // only on that kind of recordset.
            auto& rs = c.Garde(data::OuvreTable(base, nom, jet::dbOpenTable), corriger);
            if (!index.empty()) rs.SetIndex(index);
            if (!verrous) rs.SetLockEdits(false);
            return rs;
        };
        auto& historique = c.Origine(g.historique);
        // A second opening of the history, so that following a chain does not move the record
        // being converted.
        jet::Recordset* chaines = g.facture ? &table(c.BaseSource(), g.historique, "Code", false, {}) : nullptr;
        // The order must match the fields of Tables: most are recordsets of the same type, so two
        // swapped entries would still compile.
        Tables t{historique,
                 chaines,
                 table(c.BaseSource(), g.detail, "Code", false, {}),
                 table(c.BaseSource(), g.lignes, "CodeNumLig", true, {}),
                 table(c.BaseSource(), g.metres, "Code", true, {}),
                 table(c.BaseSource(), "Client", "Code", false, {}),
                 table(c.BaseDest(), g.entete, "Code", false, g.entete),
                 table(c.BaseDest(), g.lignesDest, "CodeNumLig", false, g.lignesDest),
                 table(c.BaseDest(), g.postesDest, "CodeNumLig", false, g.postesDest),
                 table(c.BaseDest(), "Client", "Code", false, {})};
        Conversion conversion(ctx, ligne, g, t);
        c.Parcourt(historique, [&] { conversion.Document(); });
    });
}

}  // namespace convtol::convwin

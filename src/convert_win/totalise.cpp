// The line totalling of the document recalculation: the recursive walk of a document's blocks
// (sections, ouvrages, component ouvrages) and the sums of its level-1 sections; see recalcul.h.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "convert_win/recalcul.h"
#include "convert_win/numerotation.h"
#include "convert_win/repartit.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "platform/texte.h"

namespace convtol::convwin {
namespace {

double R2(double x) { return data::Arrondi(x, 2); }

// The VAT code of a line as an index of the rows; a code outside 0..5 bears no tax.
int CodeTva(int code) { return code >= 0 && code < NbCodesTva ? code : 0; }

// Rates are percentages: 100 at a rate of 20 gives 120. The code indexes the rates unchecked, so
// it must have gone through CodeTva first.
double AvecTaxe(double montant, const TauxParCode& taux, int code) {
    return code == 0 ? montant : montant * (1 + taux[static_cast<std::size_t>(code)] / 100);
}

bool EstFeuille(char t) { return t == 'F' || t == ' ' || t == 'M' || t == 'A'; }
bool EstConteneur(char t) { return t == 'T' || t == 'O' || t == 'o'; }

// Slot of TotauxBloc::temps that a leaf's time goes to. RecalculLignes adds slots 0 and 1 only, so
// the time of 'A' lines stays out of the document's working time.
int GenreTemps(char t) { return t == 'M' ? 1 : t == 'A' ? 2 : 0; }

// Tells whether the walk of a block goes on through `l`; the first line refused ends the block. A
// level-1 'T' keeps level-2 titles and lines of other types, and ends at the next level-1 'T'. An
// 'O' with nivOuv 1 ends at the next 'O' or at a line with nivOuv 0.
bool EstMembre(const LigneCalcul* bloc, const LigneCalcul& l) {
    if (!bloc) return true;  // the whole document
    if (bloc->type == 'T') return l.type != 'T' || l.nivTr > bloc->nivTr;
    return l.type != bloc->type && l.nivOuv >= bloc->nivOuv;
}

// Adds a member's totals, times its quantity, each product to the cent.
void AjouteMembre(TotauxBloc& t, const TotauxBloc& m, bool variante) {
    const double q = m.qte;
    if (!variante) {
        for (std::size_t k = 0; k < t.temps.size(); ++k) t.temps[k] += R2(m.temps[k] * q);
        for (std::size_t d = 0; d < 2; ++d)
            for (std::size_t c = 0; c < NbCodesTva; ++c) t.net[d][c] += R2(m.net[d][c] * q);
    }
    // Optional amounts go up even from a member that is not itself optional, since it may hold
    // optional lines deeper down.
    for (std::size_t d = 0; d < 2; ++d) t.variante[d] += R2(m.variante[d] * q);
}

}  // namespace

ChampsLigneCalcul::ChampsLigneCalcul(const jet::Recordset& lignes)
    : code(lignes.FieldPosition("Code")), numlig(lignes.FieldPosition("Numlig")), type(lignes.FieldPosition("Type")),
      nivTr(lignes.FieldPosition("NivTr")), nivOuv(lignes.FieldPosition("NivOuv")),
      variante(lignes.FieldPosition("Variante")), qte(lignes.FieldPosition("Qte")), deb(lignes.FieldPosition("Deb")),
      pr(lignes.FieldPosition("Pr")), pv(lignes.FieldPosition("PV")), pvEuro(lignes.FieldPosition("PvEuro")),
      pvNet(lignes.FieldPosition("PvNet")), pvNetEuro(lignes.FieldPosition("PvNetEuro")),
      temps(lignes.FieldPosition("Temps")), tva(lignes.FieldPosition("Tva")) {}

LigneCalcul LitLigneCalcul(const jet::Recordset& lignes, const ChampsLigneCalcul& c) {
    LigneCalcul l;
    l.numlig = static_cast<long>(data::ValNum(data::LitChamp(lignes, c.numlig)));
    const std::string type = data::LitChamp(lignes, c.type).Texte();
    // An empty type becomes a blank, which EstFeuille takes as a leaf.
    l.type = type.empty() ? ' ' : type[0];
    l.nivTr = static_cast<int>(data::ValNum(data::LitChamp(lignes, c.nivTr)));
    l.nivOuv = static_cast<int>(data::ValNum(data::LitChamp(lignes, c.nivOuv)));
    l.variante = data::LitChamp(lignes, c.variante).Vrai();
    l.qte = data::ValNum(data::LitChamp(lignes, c.qte));
    l.deb = data::ValNum(data::LitChamp(lignes, c.deb));
    l.pr = data::ValNum(data::LitChamp(lignes, c.pr));
    l.pv = data::ValNum(data::LitChamp(lignes, c.pv));
    l.pvEuro = data::ValNum(data::LitChamp(lignes, c.pvEuro));
    l.pvNet = data::ValNum(data::LitChamp(lignes, c.pvNet));
    l.pvNetEuro = data::ValNum(data::LitChamp(lignes, c.pvNetEuro));
    l.temps = data::ValNum(data::LitChamp(lignes, c.temps));
    l.tva = static_cast<int>(data::ValNum(data::LitChamp(lignes, c.tva)));
    return l;
}

// Moves the caller's recordset and leaves it on the "CodeNumLig" index. Totalise finds blocks by
// the succession of lines, so the order read here must be kept.
std::vector<LigneCalcul> LitLignesDocument(jet::Recordset& lignes, std::string_view code) {
    std::vector<LigneCalcul> v;
    lignes.SetIndex("CodeNumLig");
    if (!data::Cherche(lignes, ">=", {Valeur(code)})) return v;
    const ChampsLigneCalcul champs(lignes);
    for (; !lignes.Eof(); lignes.MoveNext()) {
        // The ">=" search can land on another document's line when this one has none; the result
        // is then empty.
        if (!texte::EgalSansCasse(data::LitChamp(lignes, champs.code).Texte(), code)) break;
        v.push_back(LitLigneCalcul(lignes, champs));
    }
    return v;
}

namespace {

// Blocks nest by their types and levels; a damaged document can chain containers line after line.
// Past this depth the document is refused rather than the stack exhausted.
constexpr int ProfondeurMax = 256;

// Totals one unit of the block at `indice`, or the whole document when it is negative, and returns
// the index of the last line consumed. The quantity is only noted in `t.qte`: AjouteMembre applies
// it when the parent adds the block.
long Totalise(std::span<const LigneCalcul> lignes, const TauxParCode& taux, long indice, bool varianteHeritee,
              TotauxBloc& t, int profondeur) {
    if (profondeur > ProfondeurMax)
        throw std::runtime_error("Document dont les blocs s'emboîtent sur plus de " + std::to_string(ProfondeurMax) +
                                 " niveaux");
    t = TotauxBloc{};
    const long n = static_cast<long>(lignes.size());
    const LigneCalcul* bloc = nullptr;
    if (indice >= 0) {
        if (indice >= n) return indice;
        bloc = &lignes[static_cast<std::size_t>(indice)];
    }
    // Once a block is optional, so is everything nested in it.
    const bool variante = varianteHeritee || (bloc && bloc->variante);
    if (bloc && EstFeuille(bloc->type)) {
        const int code = CodeTva(bloc->tva);
        if (variante) {
            // Optional amounts are kept with tax, because their total has no split by VAT code
            // through which to add it later.
            for (int d = 0; d < 2; ++d) t.variante[static_cast<std::size_t>(d)] = AvecTaxe(bloc->PvNet(d), taux, code);
        } else {
            t.temps[static_cast<std::size_t>(GenreTemps(bloc->type))] = bloc->temps;
            for (int d = 0; d < 2; ++d) t.net[static_cast<std::size_t>(d)][static_cast<std::size_t>(code)] = bloc->PvNet(d);
        }
        t.qte = bloc->qte;
        return indice;
    }
    if (bloc && !EstConteneur(bloc->type)) return indice;

    // The walk of the members. The whole document starts on its line numbered 0 and has nothing to
    // walk without one.
    long position = indice;
    if (!bloc) {
        const auto zero = std::find_if(lignes.begin(), lignes.end(), [](const LigneCalcul& l) { return l.numlig == 0; });
        if (zero == lignes.end()) return -1;
        position = static_cast<long>(zero - lignes.begin()) - 1;
    }
    // Each round consumes at least one line, so the walk ends within the document.
    while (position + 1 < n) {
        const long suivant = position + 1;
        const LigneCalcul& l = lignes[static_cast<std::size_t>(suivant)];
        if (!EstMembre(bloc, l)) break;
        if (l.type != 'S' && LigneValorisee(l.qte, l.deb, l.pr, l.pv)) {
            TotauxBloc m;
            position = std::max(suivant, Totalise(lignes, taux, suivant, variante, m, profondeur + 1));
            AjouteMembre(t, m, variante);
        } else {
            // Only this line is passed over. If it is a container, the lines under it are then
            // tested as members of the current block.
            position = suivant;
        }
    }
    if (!bloc) return position;

    const int code = CodeTva(bloc->tva);
    if (variante) {
        // With a VAT code, the block's own price replaces the sum of its optional members; with
        // code 0 that sum stands.
        if (bloc->tva != 0)
            for (int d = 0; d < 2; ++d) t.variante[static_cast<std::size_t>(d)] = AvecTaxe(bloc->PvNet(d), taux, code);
    } else {
        // Both sides are for one unit here, as the block's quantity is applied later by the
        // parent.
        for (int d = 0; d < 2; ++d) RepartitEcart(bloc->PvNet(d), t.net[static_cast<std::size_t>(d)]);
    }
    t.qte = bloc->qte;
    return position;
}

}  // namespace

long TotaliseBloc(std::span<const LigneCalcul> lignes, const TauxParCode& taux, long indice, bool varianteHeritee,
                  TotauxBloc& totaux) {
    return Totalise(lignes, taux, indice, varianteHeritee, totaux, 0);
}

// Per-code amounts, optional amounts and times come from the recursive walk, while cost, prices
// and net come from the level-1 titles' own fields.
TotauxDocument RecalculLignes(std::span<const LigneCalcul> lignes, const TauxParCode& taux) {
    TotauxDocument r;
    TotauxBloc tout;
    TotaliseBloc(lignes, taux, -1, false, tout);
    r.netParCode = tout.net;
    r.variante = tout.variante;
    // Machinery time is not working time.
    r.temps = tout.temps[0] + tout.temps[1];
    // Each product is rounded before it is added: a quantity of 2 at 10.333 adds 20.67.
    for (const auto& l : lignes) {
        if (l.type != 'T' || l.nivTr != 1 || l.variante) continue;
        r.deb += R2(l.qte * l.deb);
        r.pr += R2(l.qte * l.pr);
        r.pv[Francs] += R2(l.qte * l.pv);
        r.pv[Euros] += R2(l.qte * l.pvEuro);
        r.net[Francs] += R2(l.qte * l.pvNet);
        r.net[Euros] += R2(l.qte * l.pvNetEuro);
    }
    // Has to follow the loop, which completes the net totals passed here.
    for (int d = 0; d < 2; ++d) RepartitEcart(r.net[static_cast<std::size_t>(d)], r.netParCode[static_cast<std::size_t>(d)]);
    return r;
}

}  // namespace convtol::convwin

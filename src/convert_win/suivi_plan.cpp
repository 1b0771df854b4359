// CreeSuivi: the destination header of a site and the plan of one support document. The support's
// lines (already converted) are read in their order; titles and ouvrages become tranches nested
// by level, element lines add their planned consumption and planned amounts to the tranche they
// belong to, and the titles are paired with the origin's tranches so that the origin's
// consumption and labour find their destination tranche (the tranche table).
#include <array>
#include <exception>

#include "convert_win/regles.h"
#include "convert_win/suivi.h"
#include "convert_win/suivi_outils.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "data/transactions.h"
#include "platform/dates.h"
#include "platform/texte.h"
#include "ui/message.h"

namespace convtol::convwin {
namespace {

// The plan is written in transactions of this many stores or deletions.
constexpr int PasParTransaction = 200;
// The tranches of the k-th support of a site are ordered from k × this + 1.
constexpr long DecalageSupport = 1000;

// Planned amounts of a tranche, by kind of element line: cost, cost price, sale price, time.
struct ChampsPrevus {
    const char* deb;
    const char* pr;
    const char* pv;
    const char* temps;  // nullptr: no time
};
constexpr ChampsPrevus kFour{"PrevDebFour", "PrevPrFour", "PrevPvFour", nullptr};
constexpr ChampsPrevus kMO{"PrevDebMO", "PrevPrMO", "PrevPvMO", "PrevTpsMO"};
constexpr ChampsPrevus kMat{"PrevDebMat", "PrevPrMat", "PrevPvMat", "PrevTpsMat"};
constexpr const char* kTousPrevus[] = {
    "PrevDebFour", "PrevPrFour", "PrevPvFour", "PrevDebMO", "PrevPrMO", "PrevPvMO", "PrevTpsMO",
    "PrevDebMat",  "PrevPrMat",  "PrevPvMat",  "PrevTpsMat",
};
const ChampsPrevus* PrevusDuType(const std::string& type) {
    if (type == "F") return &kFour;
    if (type == "M") return &kMO;
    if (type == "A") return &kMat;
    return nullptr;
}

// One line of the support, as the plan reads it.
struct LigneSupport {
    long numBuf = 0, numLig = 0;
    std::string type;
    int nivTr = 0, nivOuv = 0;
    bool variante = false;
    double qte = 0, deb = 0, pr = 0, pv = 0, fg = 0, temps = 0;
    std::string codeElem, libelle, unite;
    bool ssTrait = false;  // the line names a subcontractor
};
LigneSupport LitLigne(const jet::Recordset& rs) {
    auto n = [&](const char* champ) { return data::ValNum(data::LitChamp(rs, champ)); };
    auto t = [&](const char* champ) { return data::LitChamp(rs, champ).Texte(); };
    LigneSupport l;
    l.numBuf = static_cast<long>(n("NumBuf"));
    l.numLig = static_cast<long>(n("Numlig"));
    l.type = t("Type");
    l.nivTr = static_cast<int>(n("NivTr"));
    l.nivOuv = static_cast<int>(n("NivOuv"));
    l.variante = n("Variante") != 0;
    l.qte = n("Qte"), l.deb = n("Deb"), l.pr = n("Pr"), l.pv = n("PV"), l.fg = n("Fg"), l.temps = n("Temps");
    l.codeElem = texte::Trim(t("CodeElem"));
    l.libelle = texte::Trim(t("libelle"));
    l.unite = texte::Left(texte::Trim(t("Unite")), 3);
    l.ssTrait = !texte::Trim(t("FourSsTrait")).empty();
    return l;
}

// The support numbers of a header: a tab, then each number followed by a tab. Adds the number
// when missing and answers its rank from 1.
long RangSupport(std::string& liste, const std::string& numero) {
    std::string reste = liste;
    if (!reste.empty() && reste.front() == '\t') reste.erase(0, 1);
    long rang = 0;
    bool trouve = false;
    for (std::size_t debut = 0; debut < reste.size();) {
        std::size_t fin = reste.find('\t', debut);
        if (fin == std::string::npos) fin = reste.size();
        ++rang;
        if (MemeCode(reste.substr(debut, fin - debut), numero)) {
            trouve = true;
            break;
        }
        debut = fin + 1;
    }
    if (!trouve) {
        reste += numero + "\t";
        rang = 0;
        for (char c : reste) rang += c == '\t';
    }
    liste = "\t" + reste;
    return rang;
}

// The origin's tranches of the header, walked in order while the titles of the support take them.
class Appariement {
public:
    Appariement(jet::Recordset& rs, const std::string& code, TableTranches& table)
        : rs_(rs), code_(code), table_(table) {
        restent_ = data::Cherche(rs_, ">=", {Valeur(code_)});
        Verifie();
    }

    // The title `l`, whose tranche is `tranche`, takes the origin tranche it stands for.
    void Titre(const LigneSupport& l, long tranche) {
        auto& table = table_;
        // The document's line 0 stands outside any tranche: the key of no tranche, then the first
        // origin tranche waits for the next title.
        if (l.numLig == 0) {
            table[CleTranche(0, 0)] = tranche;
            Charge();
            return;
        }
        if (!charge_) Charge();
        if (!charge_) return;  // no origin tranche remains
        if (l.nivTr == 1) {
            if (t_ != 0 && s_ != 0) {
                // The sub-tranche waits for a title of the next level.
                table.try_emplace(CleTranche(t_, 0), tranche);
                return;
            }
            table[CleTranche(t_, s_)] = tranche;
            Avance();
            return;
        }
        if (s_ != 0) table[CleTranche(t_, s_)] = tranche;
        // A sub-title meeting a whole tranche passes it over.
        Avance();
    }

private:
    jet::Recordset& rs_;
    std::string code_;
    TableTranches& table_;
    bool restent_ = false, charge_ = false;
    int t_ = 0, s_ = 0;

    // Still on a tranche of the header; a record of tranche 0 and sub-tranche 0 (the key line 0
    // has taken) is passed over.
    void Verifie() {
        while (restent_) {
            if (rs_.Eof() || !MemeCode(data::LitChamp(rs_, "Code").Texte(), code_)) {
                restent_ = false;
                return;
            }
            if (data::ValNum(data::LitChamp(rs_, "Tranche")) != 0 || data::ValNum(data::LitChamp(rs_, "SsTranche")) != 0)
                return;
            rs_.MoveNext();
        }
    }
    void Charge() {
        charge_ = restent_;
        if (!charge_) return;
        t_ = static_cast<int>(data::ValNum(data::LitChamp(rs_, "Tranche")));
        s_ = static_cast<int>(data::ValNum(data::LitChamp(rs_, "SsTranche")));
    }
    void Avance() {
        if (restent_) {
            rs_.MoveNext();
            Verifie();
        }
        Charge();
    }
};

// The plan of one support, built line by line.
class Plan {
public:
    Plan(TablesSuivi& t, const std::string& code, const std::string& type, const std::string& support, long rang,
         long& libres)
        : t_(t), code_(code), type_(type), support_(support), ordre_(rang * DecalageSupport), libres_(libres),
          lignes_(type == "D" ? *t.lignesDevis : *t.lignesFacture),
          lignesBuf_(type == "D" ? *t.lignesDevisBuf : *t.lignesFactureBuf),
          appariement_(*t.origineTranches, code, t.tranchesOrigine) {}

    // False when a commit failed: ValideTrans has reported it and undone the plan's last part.
    bool Construit() {
        data::DebutTrans();
        try {
            Retire();
            if (data::Cherche(lignes_, ">=", {Valeur(support_)})) {
                for (; !lignes_.Eof() && MemeCode(data::LitChamp(lignes_, "Code").Texte(), support_);
                     lignes_.MoveNext())
                    Ligne(LitLigne(lignes_));
            }
        } catch (const ValidationPerdue&) {
            return false;
        }
        return data::ValideTrans();
    }
    // After a failure: what was stored is kept.
    void Abandonne() {
        for (auto* rs : {t_.tranches, t_.tranchesCode, t_.consoPrev, t_.consoLib}) AnnuleEnCours(*rs);
        if (data::NiveauTrans() > 0) data::ValideTrans(true);
    }

private:
    struct Niveau {
        double multiplicateur = 1;
        long tranche = 0;
        bool ssTrait = false;
    };
    TablesSuivi& t_;
    const std::string& code_;
    std::string type_, support_;
    long ordre_;
    long& libres_;
    jet::Recordset& lignes_;
    jet::Recordset& lignesBuf_;
    Appariement appariement_;
    std::array<Niveau, 4> niveaux_{};
    int courant_ = -1;
    long derniere_ = 0;  // the tranche found or created last
    int pas_ = 0;

    // Raised by Pas when a commit failed: the rest of the plan must not be stored without it.
    struct ValidationPerdue {};

    void Pas() {
        if (++pas_ % PasParTransaction != 0) return;
        if (!data::ValideTrans()) throw ValidationPerdue{};
        data::DebutTrans();
    }
    void VideApres(int n) {
        for (int k = n + 1; k < 4; ++k) niveaux_[static_cast<std::size_t>(k)] = Niveau{};
    }

    // The previous plan of this support: its planned consumption, and the tranches whose line is
    // gone from the support.
    void Retire() {
        jet::Recordset& tr = *t_.tranches;
        if (!data::Cherche(tr, ">=", {Valeur(code_), Valeur(support_)})) return;
        for (; !tr.Eof() && MemeCode(data::LitChamp(tr, "CodeSuivi").Texte(), code_) &&
               MemeCode(data::LitChamp(tr, "CodeSupport").Texte(), support_);
             tr.MoveNext()) {
            const Valeur tranche = data::LitChamp(tr, "Code");
            jet::Recordset& prev = *t_.consoPrev;
            if (data::Cherche(prev, ">=", {Valeur(code_), tranche})) {
                for (; !prev.Eof() && MemeCode(data::LitChamp(prev, "CodeSuivi").Texte(), code_) &&
                       data::ValNum(data::LitChamp(prev, "Tranche")) == tranche.Nombre();
                     prev.MoveNext()) {
                    data::SupprimeEnreg(prev);
                    Pas();
                }
            }
            if (!data::Cherche(lignesBuf_, "=", {Valeur(support_), data::LitChamp(tr, "IdNumBuf")})) {
                data::SupprimeEnreg(tr);
                Pas();
            }
        }
    }

    void Ligne(const LigneSupport& l) {
        if (l.type == "T") {
            courant_ = l.nivTr >= 2 ? 1 : 0;
            const long tranche = Tranche(l);
            appariement_.Titre(l, tranche);
            Ouvre(l, tranche);
        } else if (l.type == "O" || l.type == "o") {
            courant_ = l.type == "O" ? 2 : 3;
            Ouvre(l, Tranche(l));
        } else if (l.type == "F" || l.type == "M" || l.type == "A" || l.type == " " || l.type.empty()) {
            Element(l);
        }
    }

    void Ouvre(const LigneSupport& l, long tranche) {
        VideApres(courant_);
        if (courant_ >= 0) niveaux_[static_cast<std::size_t>(courant_)] = {l.qte, tranche, l.ssTrait};
    }

    // The tranche of a title or an ouvrage line, found again by its line or created.
    long Tranche(const LigneSupport& l) {
        if (l.variante) return derniere_;
        long pere = 0;
        bool herite = false;
        double q = l.qte;
        for (int k = 0; k < courant_; ++k) {
            const Niveau& n = niveaux_[static_cast<std::size_t>(k)];
            q *= n.multiplicateur;
            if (n.tranche != 0) pere = n.tranche, herite = n.ssTrait;
        }
        const bool titre = l.type == "T";
        std::string nom = texte::Left(l.libelle, 40);
        if (l.numLig == 0)
            nom = texte::Left("<Hors Tranche> [" + std::string(type_ == "D" ? "Devis " : "Facture ") + support_ + "]", 40);
        else if (nom.empty())
            nom = !titre ? "<Ligne sans nom>"
                  : l.numBuf == 0 ? "<Hors Tranche>"
                                  : "<Tranche " + std::to_string(l.numBuf) + ">";
        const int niveau = l.numLig == 0 ? 0 : l.type == "O" ? 3 : l.type == "o" ? 4 : l.nivTr;

        jet::Recordset& tr = *t_.tranches;
        if (data::Cherche(tr, "=", {Valeur(code_), Valeur(support_), Valeur(l.numBuf)})) {
            tr.Edit();
            // A tranche kept from the previous plan of the support gathers its amounts anew.
            for (const char* champ : kTousPrevus) {
                tr.Set(champ, Valeur(0.0));
                tr.Set(std::string(champ) + "SsTrait", Valeur(0.0));
            }
        } else {
            tr.AddNew();
            tr.Set("CodeSuivi", Valeur(code_));
            tr.Set("CodeSupport", Valeur(support_));
            tr.Set("IdNumBuf", Valeur(l.numBuf));
        }
        tr.Set("Nom", Valeur(nom));
        tr.Set("Niveau", Valeur(niveau));
        tr.Set("TranchePere", Valeur(pere));
        tr.Set("Ordre", Valeur(++ordre_));
        tr.Set("Quantite", Valeur(q));
        tr.Set("Unite", Valeur(l.unite));
        tr.Set("SsTraitee", Valeur(herite || l.ssTrait));
        data::EcritEnreg(tr);
        Pas();
        tr.SetBookmark(tr.LastModified());
        derniere_ = static_cast<long>(data::ValNum(data::LitChamp(tr, "Code")));
        return derniere_;
    }

    void Element(const LigneSupport& l) {
        if (2 + l.nivOuv <= courant_) {
            courant_ = l.nivOuv == 0 ? 1 : 2;
            VideApres(courant_);
        }
        if (l.variante) return;
        long tranche = 0;
        int niveau = -1;
        bool ss = false;
        double q = l.qte;
        for (int k = 0; k < 4; ++k) {
            const Niveau& n = niveaux_[static_cast<std::size_t>(k)];
            q *= n.multiplicateur;
            if (n.tranche != 0) tranche = n.tranche, niveau = k, ss = n.ssTrait;
        }
        if (q <= 0) return;
        if (l.type != "M") ConsommationPrevue(l, tranche, q);
        if ((l.type == "M" || l.type == "A") && l.ssTrait) ss = true;
        const ChampsPrevus* champs = PrevusDuType(l.type);
        if (!champs || tranche == 0) return;
        jet::Recordset& tr = *t_.tranchesCode;
        if (!data::Cherche(tr, "=", {Valeur(tranche)})) return;
        const double m = l.qte * niveaux_[static_cast<std::size_t>(niveau)].multiplicateur;
        const std::string suffixe = ss ? "SsTrait" : "";
        tr.Edit();
        auto ajoute = [&](const char* champ, double v) {
            const std::string nom = champ + suffixe;
            tr.Set(nom, Valeur(data::ValNum(data::LitChamp(tr, nom)) + data::Arrondi(v * m, 2)));
        };
        ajoute(champs->deb, l.deb);
        ajoute(champs->pr, l.pr);
        ajoute(champs->pv, l.pv);
        if (champs->temps) ajoute(champs->temps, l.temps);
        data::EcritEnreg(tr);
        Pas();
    }

    void ConsommationPrevue(const LigneSupport& l, long tranche, double q) {
        std::string elem = l.codeElem;
        if (elem.empty()) {
            elem = "(" + std::to_string(++libres_) + ")";
            jet::Recordset& lib = *t_.consoLib;
            if (data::Cherche(lib, "=", {Valeur(code_), Valeur(elem)})) {
                lib.Edit();
            } else {
                lib.AddNew();
                lib.Set("CodeSuivi", Valeur(code_));
                lib.Set("CodeElem", Valeur(elem));
            }
            lib.Set("Libelle", Valeur(texte::Left(l.libelle, 50)));
            lib.Set("Prix", Valeur(l.deb));
            data::EcritEnreg(lib);
            Pas();
        }
        jet::Recordset& prev = *t_.consoPrev;
        if (data::Cherche(prev, "=", {Valeur(code_), Valeur(tranche), Valeur(elem)})) {
            prev.Edit();
            prev.Set("Quantite", Valeur(data::ValNum(data::LitChamp(prev, "Quantite")) + q));
        } else {
            prev.AddNew();
            prev.Set("CodeSuivi", Valeur(code_));
            prev.Set("CodeElem", Valeur(elem));
            prev.Set("Tranche", Valeur(tranche));
            prev.Set("Quantite", Valeur(q));
            prev.Set("Unite", Valeur(l.unite));
            prev.Set("Prix", Valeur(l.deb));
            prev.Set("Fg", Valeur(l.fg));
        }
        data::EcritEnreg(prev);
        Pas();
    }
};

}  // namespace

bool CreeSuivi(TablesSuivi& t, const std::string& code, const std::string& typeSupport, const std::string& codeClient,
               const std::string& support, const std::string& nomClient) {
    if (code.empty()) return true;
    jet::Recordset& s = *t.suivi;
    try {
        const std::string type = texte::UCase(texte::Trim(typeSupport));
        const std::string numero = texte::Trim(support);
        const double aujourdhui = dates::Aujourdhui();
        if (data::Cherche(s, "=", {Valeur(code)})) {
            s.Edit();
        } else {
            s.AddNew();
            s.Set("Code", Valeur(Coupe(Valeur(code), s, "Code")));
            s.Set("CodeClient", Valeur(Coupe(Valeur(codeClient), s, "CodeClient")));
            s.Set("libelle", Valeur(Coupe(Valeur(nomClient), s, "libelle")));
            s.Set("DateCreation", Valeur::Date(aujourdhui));
        }
        long libres = static_cast<long>(texte::Val(data::LitChamp(s, "LibelleSuivi").Texte()));
        s.Set("TypeSupport", Valeur(Coupe(Valeur(type), s, "TypeSupport")));
        long rang = 0;
        if (!numero.empty()) {
            std::string liste = data::LitChamp(s, "Support").Texte();
            rang = RangSupport(liste, numero);
            s.Set("Support", Valeur(liste));
        }
        s.Set("DateMaj", Valeur::Date(aujourdhui));
        data::EcritEnreg(s);
        if ((type != "D" && type != "F") || numero.empty()) return true;

        Plan plan(t, code, type, numero, rang, libres);
        bool construit = false;
        try {
            construit = plan.Construit();
        } catch (...) {
            plan.Abandonne();
            throw;
        }
        if (!construit) {
            plan.Abandonne();
            AnnuleEnCours(s);
            return false;
        }
        if (data::Cherche(s, "=", {Valeur(code)})) {
            s.Edit();
            s.Set("LibelleSuivi", Valeur(std::to_string(libres)));
            data::EcritEnreg(s);
        }
        return true;
    } catch (const std::exception& e) {
        AnnuleEnCours(s);
        ui::RapportErreur("Suivi (IS)", e);
        return false;
    }
}

}  // namespace convtol::convwin

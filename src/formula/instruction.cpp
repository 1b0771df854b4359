// Statements and their tokens; see instruction.h.
#include "formula/instruction.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "formula/mots_cles.h"
#include "formula/textes_metre.h"
#include "platform/texte.h"

namespace convtol::formule {

namespace {

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// Reads one statement: builds tokens, pushes them with their priorities, decides conditions.
class Lecteur {
public:
    Lecteur(std::string_view s, Contexte& contexte) : s_(s), fin_(s.size()), pile_(contexte) {}

    FinInstruction Lit() {
        bool termine = false;
        while (!termine && i_ < fin_) {
            const char c = s_[i_];
            if (c == '"') {
                LitGuillemets();
            } else if (c == '[') {
                LitCrochets();
            } else if (const Delimiteur* d = DelimiteurEn(s_.substr(0, fin_), i_)) {
                const Suite suite = Pousse(std::exchange(courant_, {}));
                if (suite == Suite::Termine) termine = true;
                else if (suite == Suite::Continue) LitDelimiteur(*d);
            } else {
                courant_ += c;
                ++i_;
            }
        }
        if (!termine && Pousse(std::exchange(courant_, {})) != Suite::Termine) pile_.Reduit();
        FinInstruction r;
        r.valeur = pile_.Vide() ? ValeurMetre::Texte("") : pile_.Operande(pile_.Taille());
        r.affectation = pile_.affectation;
        r.nomAffecte = pile_.nomAffecte;
        return r;
    }

private:
    enum class Suite { Continue, Saute, Termine };

    // A double quote and what follows it up to the next one (not included; the closing quote is
    // skipped). Without a closing quote, only the quote: the character after it is skipped.
    void LitGuillemets() {
        const auto j = s_.find('"', i_ + 1);
        if (j != std::string_view::npos && j < fin_) {
            courant_.append(s_.substr(i_, j - i_));
            i_ = j + 1;
            return;
        }
        courant_ += '"';
        ++i_;
        if (i_ < fin_) {
            std::size_t k = i_;
            texte::Lit(s_.substr(0, fin_), k);
            i_ = k;
        }
    }

    // "[" … "]" kept whole, so a bracketed name may hold spaces; a "[" never closed is dropped.
    void LitCrochets() {
        const auto j = s_.find(']', i_ + 1);
        if (j != std::string_view::npos && j < fin_) {
            courant_.append(s_.substr(i_, j - i_ + 1));
            i_ = j + 1;
        } else {
            ++i_;
        }
    }

    void LitDelimiteur(const Delimiteur& d) {
        switch (d.sorte) {
            case SorteDelimiteur::Operateur: {
                std::string_view op = d.texte;
                const std::string_view deux = s_.substr(i_, std::min<std::size_t>(2, fin_ - i_));
                for (auto double_ : OperateursDoubles)
                    if (deux == double_) op = double_;
                i_ += op.size();
                Pousse(std::string(op));
                break;
            }
            case SorteDelimiteur::Ouvrante:
                niveau_ += PrioriteParNiveau;
                ++i_;
                break;
            case SorteDelimiteur::Fermante:
                niveau_ -= PrioriteParNiveau;
                ++i_;
                break;
            default: ++i_; break;  // a space or "," only ends the token
        }
    }

    long long Priorite(std::string_view mot) {
        const int base = PrioriteMot(pile_.contexte().motsCles, mot);
        return base == 0 ? 0 : base + niveau_;
    }

    Suite Pousse(std::string jeton) {
        if (jeton.find_first_not_of(' ') == std::string::npos) return Suite::Continue;
        if (Chiffre(jeton[0])) {
            pile_.Empile(std::move(jeton), 0);
            return Suite::Continue;
        }
        if (texte::Len(jeton) == 1) {
            if (jeton == "=" && affectation_) {
                jeton = ":=";
                affectation_ = false;
            }
            const long long p = Priorite(jeton);
            pile_.Empile(std::move(jeton), p);
            return Suite::Continue;
        }
        const std::string mot = Majuscules(jeton);
        if (mot == MotSi) {
            affectation_ = false;  // so that "=" compares
            return Suite::Continue;
        }
        if (MotsVides.find(mot) != std::string_view::npos) return Suite::Continue;
        if (mot == MotAlors) {
            affectation_ = true;
            return Condition();
        }
        const long long p = Priorite(mot);
        pile_.Empile(std::move(jeton), p);
        return Suite::Continue;
    }

    // At ALORS: the stack is reduced and its top is the condition, taken off. True: the statement
    // ends just before the next SINON (outside parentheses); false: reading resumes after it, or
    // the statement ends when there is none.
    Suite Condition() {
        if (pile_.Reduit()) return Suite::Termine;
        if (pile_.Vide()) throw ErreurLigne(ErrOperandeManquante);
        const bool vrai = EnLogique(pile_.Operande(pile_.Taille()));
        pile_.RetireDernier();
        const std::size_t p = Sinon();
        if (vrai) {
            if (p != 0) fin_ = p - 1;
            return Suite::Continue;
        }
        if (p == 0) return Suite::Termine;
        i_ = p - 1 + MotSinon.size();
        return Suite::Saute;
    }

    // The position (1-based) of the first SINON after the current one that lies wholly before the
    // end of the statement, or 0.
    std::size_t Sinon() {
        if (!sinons_) sinons_ = OccurrencesMot(s_, MotSinon, true);
        const auto it = std::upper_bound(sinons_->begin(), sinons_->end(), i_);
        if (it == sinons_->end() || *it - 1 + MotSinon.size() > fin_) return 0;
        return *it;
    }

    std::string_view s_;
    std::size_t fin_;
    std::size_t i_ = 0;
    std::string courant_;
    long long niveau_ = 0;
    bool affectation_ = true;  // the first "=" assigns
    Pile pile_;
    std::optional<std::vector<std::size_t>> sinons_;
};

}  // namespace

FinInstruction EvalueInstruction(std::string_view instruction, Contexte& contexte) {
    return Lecteur(instruction, contexte).Lit();
}

ValeurMetre EvalueTexte(std::string_view texte, int colonne, int& typeLigne, Contexte& contexte) {
    typeLigne = -1;
    std::optional<FinInstruction> derniere;
    try {
        std::size_t debut = 0;
        while (debut <= texte.size()) {
            const auto cr = texte.find('\r', debut);
            const std::string ligne = texte::Trim(texte.substr(debut, cr == std::string_view::npos ? std::string_view::npos : cr - debut));
            // Statements: cut at each ":" with an even number of double quotes before it.
            std::size_t guillemets = 0, morceau = 0;
            for (std::size_t k = 0; k <= ligne.size(); ++k) {
                if (k < ligne.size() && ligne[k] == '"') ++guillemets;
                if (k < ligne.size() && !(ligne[k] == ':' && guillemets % 2 == 0)) continue;
                const std::string instruction = texte::RTrim(std::string_view(ligne).substr(morceau, k - morceau));
                morceau = k + 1;
                if (!instruction.empty()) derniere = EvalueInstruction(instruction, contexte);
            }
            if (cr == std::string_view::npos) break;
            debut = cr + 1;
        }
    } catch (const ErreurLigne& e) {
        return ValeurMetre::Erreur(e.code);
    }
    if (!derniere) return ValeurMetre::Texte("");
    if (derniere->affectation) {
        const std::string nom = Majuscules(derniere->nomAffecte);
        const bool total = (colonne == 0 && nom == "[QUANTIT\xC3\x89]") || (colonne == 1 && nom == "[PRIX VENTE]");
        typeLigne = total ? 5 : 4;
    }
    return derniere->valeur;
}

}  // namespace convtol::formule

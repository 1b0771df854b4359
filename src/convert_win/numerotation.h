// The numbering of a converted document's lines (`Numerotation`): sections "1", "2", their
// sub-sections "2.1", the lines inside "2.1.1", "2.1.2", ouvrages numbered like lines and their
// components not numbered. One state per document, reset before its lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace convtol::convwin {

// The number that follows `precedent` (given at level `niveauPrecedent`) at level `niveau`:
//   ("1", 1, 2) -> "1.1";  ("1.1", 2, 2) -> "1.2";  ("1.2", 2, 1) -> "2";  ("B", 1, 1) -> "C";
//   a blank previous number, or one whose last component is empty ("1."), gives "".
std::string NumeroSuivant(std::string_view precedent, int niveauPrecedent, int niveau);

// False when quantity, cost, cost price and sale price are all 0.
bool LigneValorisee(double qte, double deb, double pr, double pv);

// What the numbering looks at in a new destination line.
struct LigneANumeroter {
    std::string_view type;  // destination type
    int nivOuv = 0;
    bool valorisee = true;
};

class Numerotation {
public:
    // The number of the line (possibly empty) at section level nivTr; moves the state on when the
    // line is numbered.
    std::string NumeroteLigne(const LigneANumeroter& l, int nivTr);

private:
    std::string precedent_;
    std::int16_t niveauPrecedent_ = 1;
};

}  // namespace convtol::convwin

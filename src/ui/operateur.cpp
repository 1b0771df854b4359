// The silent operator used until a front end installs its own; see operateur.h.
#include "ui/operateur.h"

namespace convtol::ui {
namespace {

// Every message gets 0, so a question is never taken as confirmed. FenetreActive is not overridden
// because the base version already does nothing.
class OperateurMuet final : public Operateur {
public:
    int Message(const std::string&, const std::string&, const std::string&, int) override { return 0; }
    void AideLig(const std::string&) override {}
    void CelluleGrille(int, int, const std::string&) override {}
    void ImageGrille(int, Image) override {}
    void LigneCourante(int) override {}
    void BarreProgression(int) override {}
    void ValiderActif(bool) override {}
    void Sablier(bool) override {}
    void AfficheProgression(const EtatProgression&) override {}
    void FermeProgression() override {}
    void Evenements() override {}
};

OperateurMuet muet;
Operateur* actuel = &muet;

}  // namespace

Operateur& Op() { return *actuel; }
// Mapping null to muet lets Op() dereference without a test. An installed operator must outlive
// its use: replace it here before destroying it.
void DefinitOperateur(Operateur* op) { actuel = op ? op : &muet; }

}  // namespace convtol::ui

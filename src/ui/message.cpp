// AfficheMessage, the current error and RapportErreur; see message.h.
#include "ui/message.h"

#include "contexte/appli.h"
#include "platform/jet/jet.h"
#include "ui/operateur.h"

namespace convtol::ui {
namespace {
long& Alertes() {
    static long n = 0;
    return n;
}
}  // namespace

long NbAlertes() { return Alertes(); }

int AfficheMessage(const std::string& texte, const std::string& titre, const std::string& boutons,
                   int aideContexte) {
    // An empty text reads as the red icon too (texte_message.h).
    if (texte.empty() || texte[0] == '!') ++Alertes();
    // The operator may take his time: grouped stores go to the files and read locks are freed
    // before the engine waits on him.
    jet::Idle(jet::dbFreeLocks);
    return Op().Message(texte, titre.empty() ? appli::TitreApplication : titre,
                        boutons.empty() ? "-+&Ok" : boutons, aideContexte);
}

void ErreurCourante::Depuis(const std::exception& e) {
    if (auto* j = dynamic_cast<const jet::Erreur*>(&e))
        Definit(j->Numero(), j->Description());
    else
        Definit(5, e.what());
}

ErreurCourante& Err() {
    static ErreurCourante err;
    return err;
}

void RapportErreur(const std::string& tag) {
    const auto& e = Err();
    std::string texte = "!#Erreur " + std::to_string(e.numero) + "\r\n" + e.description;
    AfficheMessage(texte, tag);
    Err().Efface();
}

void RapportErreur(const std::string& tag, const std::exception& e) {
    Err().Depuis(e);
    RapportErreur(tag);
}

}  // namespace convtol::ui

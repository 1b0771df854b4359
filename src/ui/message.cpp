// AfficheMessage, the current error and RapportErreur; see message.h.
#include "ui/message.h"

#include "contexte/appli.h"
#include "platform/jet/jet.h"
#include "ui/operateur.h"

namespace convtol::ui {

int AfficheMessage(const std::string& texte, const std::string& titre, const std::string& boutons,
                   int aideContexte) {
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

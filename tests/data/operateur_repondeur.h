// A scripted operator for the data layer's tests: it records every message shown and answers
// each one from a script (a queue of button numbers, then a default answer), optionally running a
// hook first (to look at the layer's state from inside the dialog).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/operateur.h"

namespace convtol::test {

struct MessageVu {
    std::string texte, titre, boutons;
};

class OperateurRepondeur final : public ui::Operateur {
public:
    OperateurRepondeur() { ui::DefinitOperateur(this); }
    ~OperateurRepondeur() override { ui::DefinitOperateur(nullptr); }

    std::vector<MessageVu> messages;
    std::deque<int> reponses;       // answers in order
    int reponseParDefaut = 1;       // once the script is used up
    std::function<void(const MessageVu&)> avantReponse;
    int evenements = 0;
    int sabliers = 0;

    int Message(const std::string& texte, const std::string& titre, const std::string& boutons, int) override {
        messages.push_back({texte, titre, boutons});
        if (avantReponse) avantReponse(messages.back());
        if (reponses.empty()) return reponseParDefaut;
        int r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void AideLig(const std::string&) override {}
    void CelluleGrille(int, int, const std::string&) override {}
    void ImageGrille(int, ui::Image) override {}
    void LigneCourante(int) override {}
    void BarreProgression(int) override {}
    void ValiderActif(bool) override {}
    void Sablier(bool occupe) override { sabliers += occupe ? 1 : 0; }
    void AfficheProgression(const ui::EtatProgression&) override {}
    void FermeProgression() override {}
    void Evenements() override { ++evenements; }
};

}  // namespace convtol::test

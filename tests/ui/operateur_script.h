// A scripted operator for the tests: answers messages from a queue (else with the cancel button,
// as the silent operator does), and records everything the core shows. Install it for the
// lifetime of a test with OperateurScript::Installe.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/operateur.h"
#include "ui/texte_message.h"

namespace convtol::test {

class OperateurScript final : public ui::Operateur {
public:
    struct MessageVu {
        std::string texte, titre, boutons;
        int aide = 0;
    };

    OperateurScript() { ui::DefinitOperateur(this); }
    ~OperateurScript() override { ui::DefinitOperateur(nullptr); }
    OperateurScript(const OperateurScript&) = delete;
    OperateurScript& operator=(const OperateurScript&) = delete;

    // Next answers, in order (1-based button numbers; 0 stands for "not shown").
    void Repond(std::initializer_list<int> reponses) { reponses_.insert(reponses_.end(), reponses); }
    // Called from Evenements (a click arriving while the core lets events run).
    std::function<void()> surEvenements;

    int Message(const std::string& texte, const std::string& titre, const std::string& boutons,
                int aide) override {
        messages.push_back({texte, titre, boutons, aide});
        if (!reponses_.empty()) {
            int r = reponses_.front();
            reponses_.pop_front();
            return r;
        }
        const auto jeu = ui::AnalyseBoutons(boutons, aide);
        return jeu.annuler >= 0 ? jeu.annuler + 1 : 0;
    }
    void AideLig(const std::string& texte) override { aides.push_back(texte); }
    void CelluleGrille(int ligne, int colonne, const std::string& texte) override {
        cellules[{ligne, colonne}] = texte;
    }
    void ImageGrille(int ligne, ui::Image image) override { images[ligne] = image; }
    void LigneCourante(int ligne) override { ligneCourante = ligne; }
    void BarreProgression(int pourcent) override { barres.push_back(pourcent); }
    void ValiderActif(bool actif) override { valider = actif; }
    void Sablier(bool occupe) override { sablier = occupe; }
    void FenetreActive(bool actif) override { fenetreActive = actif; }
    void AfficheProgression(const ui::EtatProgression& etat) override {
        progression = etat;
        progressionOuverte = true;
        ++affichagesProgression;
        pourcentages.push_back(etat.pourcent);
    }
    void FermeProgression() override {
        progressionOuverte = false;
        ++fermeturesProgression;
    }
    void Evenements() override {
        ++evenements;
        if (surEvenements) surEvenements();
    }
    // A front end that lists the rejects (detail) or keeps the run's report (rapport).
    bool DetailDisponible() const override { return detail; }
    void DetailRejets() override { ++detailsOuverts; }
    void FinConversion() override { messagesAvantFin.push_back(messages.size()); }
    bool RapportDisponible() const override { return rapport; }
    void OuvreRapport() override { ++rapportsOuverts; }

    std::vector<MessageVu> messages;
    std::vector<std::string> aides;
    std::map<std::pair<int, int>, std::string> cellules;
    std::map<int, ui::Image> images;
    std::vector<int> barres;
    int ligneCourante = 0;
    bool valider = true, sablier = false, fenetreActive = true;
    ui::EtatProgression progression;
    bool progressionOuverte = false;
    int affichagesProgression = 0, fermeturesProgression = 0, evenements = 0;
    bool detail = false, rapport = false;
    int detailsOuverts = 0, rapportsOuverts = 0;
    std::vector<std::size_t> messagesAvantFin;  // at each FinConversion, the messages seen so far
    std::vector<int> pourcentages;  // the bar of every progress window shown, in order

private:
    std::deque<int> reponses_;
};

}  // namespace convtol::test

// Test helper for the Qt windows: answers the message boxes that the code under test shows
// (they are modal), with scripted button numbers, and records what each box said.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <deque>
#include <string>
#include <vector>

#include "platform/qt/controles.h"
#include "ui/qt/frm_message.h"

namespace convtol::test {

class Guichet {
public:
    struct Vu {
        std::string titre, texte;
        std::vector<std::string> boutons;
        int reponse = 0;
    };

    // reponses: 1-based button numbers, in order; once they run out, boxes are left alone.
    explicit Guichet(std::initializer_list<int> reponses = {}) : reponses_(reponses) {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] { Regarde(); });
        minuterie_.start(10);
    }
    void Repond(std::initializer_list<int> reponses) { reponses_.insert(reponses_.end(), reponses); }

    std::vector<Vu> vus;

private:
    void Regarde() {
        auto* boite = ui::qt::FrmMessage::Visible();
        if (!boite || boite->property("guichet").toBool() || reponses_.empty()) return;
        boite->setProperty("guichet", true);
        Vu v;
        v.titre = boite->windowTitle().toStdString();
        v.texte = boite->Texte()->text().toStdString();
        for (int i = 0; i < boite->NbBoutons(); ++i) v.boutons.push_back(boite->Bouton(i)->text().toStdString());
        v.reponse = reponses_.front();
        reponses_.pop_front();
        vus.push_back(v);
        boite->Bouton(v.reponse - 1)->click();
    }

    QTimer minuterie_;
    std::deque<int> reponses_;
};

}  // namespace convtol::test

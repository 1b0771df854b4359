// What a front end showed the operator during a run, kept for the run's report: each message with
// the catalogue row under way when it came and its icon, each row's outcome picture and its time.
// The batch's console and the window each fill one; the report is gathered from it
// (cli/rapport.h), so that both front ends write the same report.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "run/catalogue.h"
#include "ui/operateur.h"
#include "ui/texte_message.h"

namespace convtol::cli {

struct MessageMontre {
    int ligne = 0;  // catalogue row under way (run::Etat().LigneEnCours), 0 outside the items
    ui::Icone icone = ui::Icone::Aucune;
    std::string titre;
    std::string texte;  // the lines shown, joined by "\n"
};

struct Montre {
    std::vector<MessageMontre> messages;  // in the order shown
    std::array<ui::Image, run::NbElements> images{};  // row 1 at index 0; Aucune for a row that did not run
    std::array<double, run::NbElements> durees{};     // seconds from the row's start to its picture
};

}  // namespace convtol::cli

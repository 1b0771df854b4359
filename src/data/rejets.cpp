// Records left out, named to the operator; see rejets.h.
#include "data/rejets.h"

#include "ui/message.h"

namespace convtol::data {

namespace {
// Stays null until a receiver is registered; rejects are then only shown.
ReceveurRejets receveur = nullptr;
}  // namespace

void DefinitReceveurRejets(ReceveurRejets r) { receveur = r; }

void NommeRejet(std::string_view table, std::string_view cles, std::string_view raison) {
    // The record is handed over before the message is shown, so it is already listed while the
    // operator reads.
    if (receveur) receveur(table, cles, raison);
    ui::AfficheMessage("!#" + std::string(raison) + "@" + std::string(cles), "<<Non repris>> " + std::string(table));
}

std::string TexteCles(std::initializer_list<std::pair<std::string_view, std::string>> cles) {
    std::string t;
    for (const auto& [nom, valeur] : cles) {
        // The separator goes before each pair but the first, so an empty list gives an empty text.
        if (!t.empty()) t += ", ";
        t += std::string(nom) + "=" + valeur;
    }
    return t;
}

}  // namespace convtol::data

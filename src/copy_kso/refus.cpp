// Records passed over by the third-party and catalogue copies; see refus.h.
#include "copy_kso/refus.h"

#include <string>

#include "ui/message.h"

namespace convtol::copiekso {

void RefuseEnregKso(std::string_view tag, std::string_view table, std::string_view cle, std::string_view raison) {
    ui::AfficheMessage("!#Enregistrement non copié : table « " + std::string(table) + " », code « " + std::string(cle) +
                           " ».@" + std::string(raison),
                       std::string(tag));
}

}  // namespace convtol::copiekso

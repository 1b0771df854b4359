// Records of the third parties and the catalogue that a Vantorel-to-KSO copy passes over (a
// code the KSO table already holds). The copy's course leaves the processed count where it was;
// RefuseEnregKso names the record to the operator with its table, its key and the reason. Every
// such case of these copies goes through it, the one place that hands them on.
#pragma once

#include <string_view>

namespace convtol::copiekso {

inline constexpr std::string_view RaisonDoubleKso =
    "Un enregistrement de ce code existe déjà dans la table de Gorvelle KSO.";

void RefuseEnregKso(std::string_view tag, std::string_view table, std::string_view cle, std::string_view raison);

}  // namespace convtol::copiekso

// The batch command takes the same single-instance lock as the window (platform/qt/instance.h).
#include "platform/qt/instance.h"

#include <QString>

#include "cli/instance.h"

namespace {

const bool branche = convtol::cli::DefinitPriseInstance([](const std::string& dossier) -> std::shared_ptr<void> {
    auto verrou = std::make_shared<convtol::plateforme::InstanceUnique>();
    if (!verrou->Prend(QString::fromStdString(dossier))) return nullptr;
    return verrou;
});

}  // namespace

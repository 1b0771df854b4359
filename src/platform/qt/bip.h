// The workstation's beep.
#pragma once

namespace convtol::plateforme {

// One beep. Several in a row are spaced so that each is heard.
void Bip(int fois = 1);
// Number of beeps sounded since start (tests read it: the offscreen platform is silent).
int BipsEmis();

}  // namespace convtol::plateforme

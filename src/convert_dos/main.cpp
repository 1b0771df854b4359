// "convert.ex": the external DOS converter (see convertisseur.h).
#include <iostream>

#include "convert_dos/convertisseur.h"

int main(int argc, char** argv) {
    return convtol::dos::Convertit(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}

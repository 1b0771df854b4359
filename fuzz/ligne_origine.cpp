// Fuzz target of the packed origin line: arbitrary bytes as a line image, raw and through the Memo
// text that holds it, then the line-type rules, the numbering and the cost of the decoded line.
// Nothing may crash or leak; texts keep within their field's size, numbers come back finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "convert_win/ligne_origine.h"
#include "convert_win/numerotation.h"
#include "platform/texte.h"

namespace {

void Verifie(bool condition) {
    if (!condition) std::abort();
}

void VerifieLigne(const convtol::convwin::LigneOrigine& l) {
    using namespace convtol;
    for (const auto& c : convwin::ChampsImage()) {
        if (c.nature == convwin::NatureImage::Texte) Verifie(texte::Len(l.*c.texte) <= c.taille);
        if (c.nature == convwin::NatureImage::Reel) Verifie(std::isfinite(l.*c.reel));
    }
    const auto regle = convwin::RegleDeType(l.type);
    const auto cout = convwin::CoutLigne(l, regle);
    (void)cout;
    convwin::Numerotation n;
    const std::string numero = n.NumeroteLigne({std::string(1, regle.destination), l.nivOuv, true}, l.nivOuv % 3);
    (void)convwin::NumeroSuivant(l.libelle, l.nivOuv, l.metre);
    (void)convwin::NumeroSuivant(numero + "." + l.code, l.metre, l.nivOuv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace convtol;
    const std::string_view octets(reinterpret_cast<const char*>(data), size);
    VerifieLigne(convwin::DecodeLigneOrigine(octets));
    // The Memo form: the bytes read in Windows-1252, and the bytes taken as UTF-8 text as they come.
    VerifieLigne(convwin::DecodeDatalig(texte::DepuisAnsi(octets)));
    VerifieLigne(convwin::DecodeDatalig(octets));
    return 0;
}

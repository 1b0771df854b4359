// The DOS edition's company files and where their data goes in the "Tolbrane Windows" edition:
// one dBase III file per table, each field carried to one Windows field. This table is the one
// place that knows the DOS layout: the converter walks it to read, the sample company's writer
// walks it to write.
//
// A field's conversion follows from its dBase type: 'C' text in code page 850 (blank: empty),
// 'N' number (no decimals: a whole number), 'D' date YYYYMMDD, 'L' logical (T, Y, O: true).
//
// Three forms of table:
// - Fiche: one DOS record makes one Windows record.
// - Ligne: a quote or invoice line. The DOS edition kept each part of a line in a field of its
//   own; the Windows edition packs them into the 288-byte line image of its field `image`
//   ("Datalig"). A field with an image place goes there (a text in Windows-1252 padded with
//   spaces, a whole number little-endian on `taille` bytes, a number with decimals as an 8-byte
//   double); the others go by name, as in a Fiche.
// - Texte: a métré. The DOS edition kept one record per line of text; the records that follow
//   one another with the same key (the fields carried by name) make one Windows record, their
//   field `texte` joined with CR LF into the Windows field `image`.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "convert_dos/dbf.h"

namespace convtol::dos {

inline constexpr std::size_t TailleImage = 288;

struct ChampDos {
    const char* dos;      // dBase field name, at most 10 characters
    char type;            // 'C', 'N', 'D' or 'L'
    int largeur;
    int decimales;
    // The Windows edition's field; for a field of the line image, the name of its part (the
    // sample company's writer finds the value by it).
    const char* windows;
    int octet = -1;  // first byte in the line image, -1 for a field carried by name
    int taille = 0;  // bytes in the line image
};

enum class Forme : char { Fiche, Ligne, Texte };

struct TableDos {
    const char* fichier;  // file name pattern in the DOS company folder ("?" one character)
    const char* ecrit;    // the name the sample company writes (a pattern's NN is "01")
    const char* windows;  // the Windows edition's table
    std::span<const ChampDos> champs;
    Forme forme = Forme::Fiche;
    const char* image = nullptr;  // Ligne and Texte: the Windows field made of several DOS fields or records
    const char* texte = nullptr;  // Texte: the DOS field that holds one line of the text
    // Ligne: the image's line total, which the Windows edition keeps after the net price and the
    // DOS edition did not store: the product of two doubles of the image (price and quantity).
    struct Produit {
        int octet = -1, facteur1 = -1, facteur2 = -1;
    } total{};
};

// Every DOS table in conversion order.
std::span<const TableDos> TablesDos();

// The fields of a table as the dBase writer declares them.
std::vector<ChampDbf> ChampsDbf(const TableDos& t);

// The fields of the line image that hold texts: the empty image has spaces there, zeros elsewhere.
bool EstTexteImage(const ChampDos& c);

}  // namespace convtol::dos

// The DOS edition's company files and where their data goes in the "Tolbrane Windows" edition:
// one dBase III file per table, each field carried to one Windows field. This table is the one
// place that knows the DOS layout: the converter walks it to read, the sample company's writer
// walks it to write.
//
// A field's conversion follows from its dBase type: 'C' text in code page 850 (blank: empty),
// 'N' number (no decimals: a whole number), 'D' date YYYYMMDD, 'L' logical (T, Y, O: true).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "convert_dos/dbf.h"

namespace convtol::dos {

struct ChampDos {
    const char* dos;      // dBase field name, at most 10 characters
    char type;            // 'C', 'N', 'D' or 'L'
    int largeur;
    int decimales;
    const char* windows;  // the Windows edition's field
};

struct TableDos {
    const char* fichier;  // file name pattern in the DOS company folder ("?" one character)
    const char* ecrit;    // the name the sample company writes (a pattern's NN is "01")
    const char* windows;  // the Windows edition's table
    std::span<const ChampDos> champs;
};

// Every DOS table in conversion order.
std::span<const TableDos> TablesDos();

// The fields of a table as the dBase writer declares them.
std::vector<ChampDbf> ChampsDbf(const TableDos& t);

}  // namespace convtol::dos

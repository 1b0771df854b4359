// dBase III files, the DOS edition's tables, read and written through shapelib. A file is checked
// when it is opened (its header, its field descriptors, its length against its record count), so
// that a damaged file is refused whole before anything of it is used. Texts are handled as the
// bytes stored (code page 850); the caller converts them.
//
// Records are read and written whole as their stored bytes: shapelib's field readers trim the
// leading spaces of a text and its writers stop at a NUL byte, and both are data here (a line's
// flags " P", the NUL separators of a métré).
//
// Failures are raised as dos::ErreurDbf with a French reason that does not name the file (the
// caller names it). One object owns one open file.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::dos {

class ErreurDbf : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field as dBase III declares it: name (at most 10 characters), type 'C' text, 'N' number,
// 'D' date (YYYYMMDD), 'L' logical; width and decimals in characters.
struct ChampDbf {
    std::string nom;
    char type = 'C';
    int largeur = 0;
    int decimales = 0;
};

class LecteurDbf {
public:
    explicit LecteurDbf(const std::string& chemin);
    ~LecteurDbf();
    LecteurDbf(const LecteurDbf&) = delete;
    LecteurDbf& operator=(const LecteurDbf&) = delete;

    int NbEnregistrements() const { return nb_; }
    const std::vector<ChampDbf>& Champs() const { return champs_; }
    // Position of the field named nom (any case), -1 when the file has none.
    int Champ(std::string_view nom) const;
    bool Supprime(int enreg) const;
    // The field's stored bytes without their padding (the trailing spaces; for a number, a date
    // or a logical the leading ones too); raises when the record cannot be read.
    std::string Brut(int enreg, int champ) const;

private:
    void* h_ = nullptr;  // DBFHandle
    int nb_ = 0;
    std::vector<ChampDbf> champs_;
    std::vector<std::size_t> debuts_;  // each field's first byte in the record
};

class EcrivainDbf {
public:
    // Creates the file (replacing one that exists) with these fields, marked as code page 850.
    EcrivainDbf(const std::string& chemin, const std::vector<ChampDbf>& champs);
    ~EcrivainDbf();
    EcrivainDbf(const EcrivainDbf&) = delete;
    EcrivainDbf& operator=(const EcrivainDbf&) = delete;

    // Appends a record: one text per field, as it is to be stored ("" leaves the field blank):
    // code page 850 bytes for 'C', the number for 'N' ("12.50"), "YYYYMMDD" for 'D', "T"/"F" for 'L'.
    void Ajoute(const std::vector<std::string>& valeurs);
    // Marks the last record appended as deleted, as dBase leaves a record removed from a table.
    void SupprimeDernier();
    // Writes the header and closes the file; raises when it could not be written.
    void Ferme();

private:
    void* h_ = nullptr;
    std::string chemin_;
    std::vector<ChampDbf> champs_;
    std::size_t longueur_ = 1;  // bytes of a record, its deletion mark included
    int nb_ = 0;
};

}  // namespace convtol::dos

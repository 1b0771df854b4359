// Writing the sample companies through the engine: a small record writer over a table-type
// recordset, the packed line image of origin quote and invoice lines, and the writers of each
// table family of both editions (exemple_win_*.cpp, exemple_vantor_*.cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exemple/exemple_societe.h"
#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::exemple {

// Adds records to one table and counts them. Texts are cut to their field's size, as the edition's
// own input does; a date of 0 and an Empty value leave the field unset (Null).
class Table {
public:
    Table(jet::Database& base, std::string_view nom, long& compteur);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void Nouveau();  // AddNew
    void Met(std::string_view champ, const Valeur& v);
    void Texte(std::string_view champ, std::string_view v) { Met(champ, Valeur(v)); }
    void Date(std::string_view champ, double serie);
    void Ecrit();  // Update
    Valeur Lit(std::string_view champ) const;  // the pending record's value (a counter's number)

private:
    int Position(std::string_view champ);
    std::unique_ptr<jet::Recordset> rs_;
    // Field positions by name; looked up without making a string (heterogeneous lookup).
    struct Hache {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hache, std::equal_to<>> positions_;
    // Records are mostly filled in the same field order: the order of the first record, and where
    // the current one has reached in it.
    std::vector<std::pair<std::string, int>> ordre_;
    std::size_t curseur_ = 0;
    bool premier_ = true;
    long& compteur_;
};

// The 288-byte image of an origin line (Datalig), bytes in the Windows-1252 code page; its length
// is the line's `longueur` (shorter images stop early, longer ones are padded with spaces).
std::string ImageLigne(const LigneDoc& l);
// The Memo text that holds an image: each byte read in Windows-1252, the bytes the code page
// leaves undefined becoming the control character of the same number.
std::string TexteImage(std::string_view octets);

// "Tolbrane Windows": company database and print settings.
void EcritReferenceWin(const Societe& s, jet::Database& base, long& n);
void EcritTiersWin(const Societe& s, jet::Database& base, long& n);
void EcritCatalogueWin(const Societe& s, jet::Database& base, long& n);
void EcritDocumentsWin(const Societe& s, jet::Database& base, long& n);
void EcritAchatsWin(const Societe& s, jet::Database& base, long& n);
void EcritComptaWin(const Societe& s, jet::Database& base, long& n);
void EcritSuiviWin(const Societe& s, jet::Database& base, long& n);
void EcritImportsWin(const Societe& s, jet::Database& base, long& n);
void EcritParametresEdition(jet::Database& base, long& n);

// "Gorvelle Vantorel" (its 14000 layout, with the tables a conversion makes).
void AjouteChampsSupplementVantor(jet::Database& base);
void EcritReferenceVantor(const Societe& s, jet::Database& base, long& n);
void EcritTiersVantor(const Societe& s, jet::Database& base, long& n);
void EcritCatalogueVantor(const Societe& s, jet::Database& base, long& n);
void EcritDocumentsVantor(const Societe& s, jet::Database& base, long& n);
void EcritAchatsVantor(const Societe& s, jet::Database& base, long& n);
void EcritComptaVantor(const Societe& s, jet::Database& base, long& n);
void EcritSuiviVantor(const Societe& s, jet::Database& base, long& n);
void EcritDates(jet::Database& base, long& n);

}  // namespace convtol::exemple

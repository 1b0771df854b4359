// Writing the sample companies: the record writer of one table whatever the edition's files
// (`Enregistreur`), the files of one edition opened by the Windows edition's table names
// (`Edition`), its form over a table-type recordset of the engine (`Table`, `EditionWin`), the
// packed line image of origin quote and invoice lines, and the writers of each table family
// (exemple_win_*.cpp, exemple_vantor_*.cpp). The Windows records that the DOS edition also keeps
// are written once, into an `Edition`: the Windows database, or the DOS files (exemple_dos.cpp).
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

// Adds records to one table of a sample company, its fields named as the Windows edition (or, for
// Vantorel, that edition) names them. Texts are cut to their field's size, as the edition's own
// input does; a date of 0 and an Empty value leave the field unset.
class Enregistreur {
public:
    virtual ~Enregistreur() = default;
    virtual void Nouveau() = 0;  // AddNew
    virtual void Met(std::string_view champ, const Valeur& v) = 0;
    void Texte(std::string_view champ, std::string_view v) { Met(champ, Valeur(v)); }
    void Date(std::string_view champ, double serie) {
        if (serie != 0) Met(champ, Valeur::Date(serie));
    }
    virtual void Ecrit() = 0;  // Update; the record is counted
    // Ends the table; raises when what was written could not be kept. A table destroyed without
    // it (after a failure elsewhere) closes without raising: the first failure is what is told.
    virtual void Ferme() = 0;
};

// The company files of one edition, filled with the Windows edition's records.
class Edition {
public:
    virtual ~Edition() = default;
    // A table by its Windows name.
    virtual std::unique_ptr<Enregistreur> Ouvre(std::string_view table) = 0;
    // What a quote or invoice line holds after its key (Code, NumLig): the Windows edition packs
    // it into the line image, the DOS edition kept each part in a field of its own.
    virtual void MetLigne(Enregistreur& t, const LigneDoc& l) = 0;
};

// A table of an engine database; Null for the fields not given.
class Table final : public Enregistreur {
public:
    Table(jet::Database& base, std::string_view nom, long& compteur);
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void Nouveau() override;
    void Met(std::string_view champ, const Valeur& v) override;
    void Ecrit() override;
    void Ferme() override;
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

// A "Tolbrane Windows" company database.
class EditionWin final : public Edition {
public:
    EditionWin(jet::Database& base, long& compteur) : base_(base), compteur_(compteur) {}
    std::unique_ptr<Enregistreur> Ouvre(std::string_view table) override;
    void MetLigne(Enregistreur& t, const LigneDoc& l) override;

private:
    jet::Database& base_;
    long& compteur_;
};

// The records that both Tolbrane editions keep, in the Windows edition's words.
void EcritSociete(const Societe& s, Edition& e);  // company details, VAT rates, payment terms, families
void EcritTiers(const Societe& s, Edition& e);
void EcritCatalogue(const Societe& s, Edition& e);
void EcritDocuments(const Societe& s, Edition& e);
void EcritAchats(const Societe& s, Edition& e);
void EcritCompta(const Societe& s, Edition& e);
void EcritSuivi(const Societe& s, Edition& e);

// One of them into a "Tolbrane Windows" company database.
template <void (&Ecrit)(const Societe&, Edition&)>
void DansBaseWin(const Societe& s, jet::Database& base, long& n) {
    EditionWin e(base, n);
    Ecrit(s, e);
}

// "Tolbrane Windows": company database and print settings.
void EcritReferenceWin(const Societe& s, jet::Database& base, long& n);  // EcritSociete, and the rest
inline constexpr auto& EcritTiersWin = DansBaseWin<EcritTiers>;
inline constexpr auto& EcritCatalogueWin = DansBaseWin<EcritCatalogue>;
inline constexpr auto& EcritDocumentsWin = DansBaseWin<EcritDocuments>;
inline constexpr auto& EcritAchatsWin = DansBaseWin<EcritAchats>;
inline constexpr auto& EcritComptaWin = DansBaseWin<EcritCompta>;
inline constexpr auto& EcritSuiviWin = DansBaseWin<EcritSuivi>;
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

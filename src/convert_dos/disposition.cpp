// The DOS edition's company files; see disposition.h.
#include "convert_dos/disposition.h"

namespace convtol::dos {
namespace {

// The company file is the one that identifies a DOS company folder.
constexpr ChampDos kDefSte[] = {
    {"NOM", 'C', 40, 0, "Nom"},          {"ADRESSE", 'C', 40, 0, "Adresse"},
    {"SUITEADR", 'C', 40, 0, "SuiteAdr"}, {"CODEPOST", 'C', 5, 0, "CodePostal"},
    {"VILLE", 'C', 30, 0, "Ville"},       {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"FAX", 'C', 20, 0, "Fax"},           {"SIRET", 'C', 14, 0, "Siret"},
    {"APE", 'C', 5, 0, "Ape"},            {"RG", 'C', 20, 0, "RG"},
    {"PFGF", 'N', 8, 2, "PFGF"},          {"PFGM", 'N', 8, 2, "PFGM"},
    {"BPR", 'N', 8, 2, "BPR"},            {"NHJ", 'N', 6, 2, "NHJ"},
    {"JOURNALV", 'C', 5, 0, "JournalV"},  {"JOURNALA", 'C', 5, 0, "JournalA"},
    {"JOURNALT", 'C', 5, 0, "JournalT"},  {"COMPTEF", 'C', 9, 0, "CompteF"},
    {"COMPTEMO", 'C', 9, 0, "CompteMO"},  {"COMPTERP", 'C', 9, 0, "CompteRP"},
    {"COMPTEMP", 'C', 9, 0, "CompteMP"},  {"COMPTERG", 'C', 9, 0, "CompteRG"},
    {"DERTRVTE", 'D', 8, 0, "DerTransfertVente"},
};

// A width counts every stored character, the decimal point included: TAUX, 6 wide with 2 decimals,
// holds at most 999.99, and CODE a single digit.
constexpr ChampDos kTva[] = {
    {"CODE", 'N', 1, 0, "Code"},
    {"TAUX", 'N', 6, 2, "Taux"},
    {"CPTTVACOL", 'C', 9, 0, "CompteTvaCol"},
    {"CPTTVADED", 'C', 9, 0, "CompteTvaDed"},
};

// CODE is 4 characters wide, like MODREG in kClient and kFournisseur: widen the three together,
// because EcrivainDbf::Ajoute raises on a value longer than its field.
constexpr ChampDos kModeReglement[] = {
    {"CODE", 'C', 4, 0, "Code"},       {"NOM", 'C', 40, 0, "Nom"},         {"PCOMPTANT", 'N', 6, 2, "PComptant"},
    {"PECH1", 'N', 6, 2, "PEch1"},     {"NBJECH1", 'N', 3, 0, "NbJEch1"},  {"TYPECH1", 'C', 1, 0, "TypEch1"},
    {"NBJFDM1", 'N', 3, 0, "NbJFdm1"}, {"PECH2", 'N', 6, 2, "PEch2"},      {"NBJECH2", 'N', 3, 0, "NbJEch2"},
    {"TYPECH2", 'C', 1, 0, "TypEch2"}, {"NBJFDM2", 'N', 3, 0, "NbJFdm2"},
};

// One layout serves both FAMART.DBF and FAMOUV.DBF in kTables, so a change here alters the two
// tables at once.
constexpr ChampDos kFamille[] = {
    {"CODE", 'C', 12, 0, "Code"},
    {"CODEFMT", 'C', 15, 0, "CodeFmt"},
    {"NOM", 'C', 40, 0, "Nom"},
};

// CODE is text here, so its leading zeros and spaces are kept when read. ENCOURS and SOLDE, 12
// wide with 2 decimals, reach 999999999.99, or -99999999.99 since the sign takes a place.
constexpr ChampDos kClient[] = {
    {"CODE", 'C', 8, 0, "Code"},           {"NOM", 'C', 40, 0, "Nom"},
    {"CIVILITE", 'C', 15, 0, "Civilite"},  {"INTERLOC", 'C', 30, 0, "Interlocuteur"},
    {"ADRESSE", 'C', 40, 0, "Adresse"},    {"SUITEADR", 'C', 40, 0, "SuiteAdr"},
    {"CODEPOST", 'C', 5, 0, "CodePostal"}, {"VILLE", 'C', 30, 0, "Ville"},
    {"PAYS", 'C', 20, 0, "Pays"},          {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"FAX", 'C', 20, 0, "Fax"},            {"COMPTE", 'C', 9, 0, "Compte"},
    {"MODREG", 'C', 4, 0, "ModReg"},       {"INFO", 'C', 40, 0, "Info"},
    {"ENCOURS", 'N', 12, 2, "Encours"},    {"SOLDE", 'N', 12, 2, "Solde"},
};

// CODE is a number here, unlike the client's: "42" is stored after four spaces, and
// LecteurDbf::Brut strips them again.
constexpr ChampDos kFournisseur[] = {
    {"CODE", 'N', 6, 0, "Code"},             {"NOM", 'C', 40, 0, "Nom"},
    {"CIVILITE", 'C', 15, 0, "Civilite"},    {"ADRESSE", 'C', 40, 0, "Adresse"},
    {"SUITEADR", 'C', 40, 0, "SuiteAdr"},    {"CODEPOST", 'C', 5, 0, "CodePostal"},
    {"VILLE", 'C', 30, 0, "Ville"},          {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"FAX", 'C', 20, 0, "Fax"},              {"INTERLOC", 'C', 30, 0, "Interlocuteur"},
    {"COMPTE", 'C', 9, 0, "Compte"},         {"INFO", 'C', 40, 0, "Info"},
    {"SUITEINFO", 'C', 40, 0, "SuiteInfo"},  {"MODREG", 'C', 4, 0, "ModReg"},
    {"CA", 'N', 12, 2, "CA"},                {"SOLDE", 'N', 12, 2, "Solde"},
};

// The order of the rows is the order of conversion: MODEREG.DBF comes before the clients and
// suppliers that carry a MODREG code. Only the company file has a pattern, with "DEFSTE01.DAT" as
// one name that matches it.
constexpr TableDos kTables[] = {
    {"DEFSTE??.DAT", "DEFSTE01.DAT", "DefSte", kDefSte},
    {"TVA.DBF", "TVA.DBF", "TVA", kTva},
    {"MODEREG.DBF", "MODEREG.DBF", "Mode de Reglement", kModeReglement},
    {"FAMART.DBF", "FAMART.DBF", "Famille Article", kFamille},
    {"FAMOUV.DBF", "FAMOUV.DBF", "Famille Ouvrage", kFamille},
    {"CLIENT.DBF", "CLIENT.DBF", "Client", kClient},
    {"FOURNIS.DBF", "FOURNIS.DBF", "Fournisseur", kFournisseur},
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it and
// free nothing.
std::span<const TableDos> TablesDos() { return kTables; }

// Keeps the order of t.champs, so position i means the same field in both lists;
// EcrivainDbf::Ajoute expects its values in that order. The Windows names are left out, as the
// dBase file has no place for them.
std::vector<ChampDbf> ChampsDbf(const TableDos& t) {
    std::vector<ChampDbf> champs;
    for (const auto& c : t.champs) champs.push_back({c.dos, c.type, c.largeur, c.decimales});
    return champs;
}

}  // namespace convtol::dos

// The date correction of the converted tables; see corrige_dates.h.
#include "data/corrige_dates.h"

#include <cctype>
#include <vector>

#include "data/acces.h"
#include "data/bases.h"
#include "platform/dates.h"
#include "platform/poste.h"
#include "platform/texte.h"

namespace convtol::data {
namespace {

struct TableADates {
    std::string nom;
    std::vector<std::string> champs;  // Date fields, in field order
};

// Names are copied into a list before a recordset is opened, so no correction runs while the table
// collection is being walked. An unknown table name gives an empty list.
std::vector<TableADates> TablesADates(jet::Database& base, const std::string& table) {
    std::vector<TableADates> tables;
    auto defs = base.GetTableDefs();
    defs.Refresh();
    const int n = defs.Count();
    for (int i = 0; i < n; ++i) {
        const jet::TableDef& def = defs.Item(i);
        if (def.Systeme || (!table.empty() && !texte::EgalSansCasse(def.Name, table))) continue;
        TableADates t{def.Name, {}};
        for (const auto& f : def.Fields)
            if (f.Type == jet::dbDate) t.champs.push_back(f.Name);
        if (!t.champs.empty()) tables.push_back(std::move(t));
    }
    return tables;
}

// A plain name as it is; any other between brackets (blanks, accents), as the dialect asks.
std::string NomSql(const std::string& nom) {
    // Bytes from 0x80 up force brackets even where the locale counts them as letters. Date_Piece
    // stays as it is, Date Piece becomes [Date Piece].
    for (unsigned char c : nom)
        if (!(std::isalnum(c) && c < 0x80) && c != '_') return "[" + nom + "]";
    return nom;
}

// dd/mm/20yy with the workstation's separator, read back by the engine in the workstation's order.
std::string DateDuSiecle(double serie) {
    const std::string sep(1, poste::Actuels().separateurDate);
    return dates::Formate(serie, "dd") + sep + dates::Formate(serie, "mm") + sep + "20" + dates::Formate(serie, "yy");
}

void CorrigeChamp(jet::Database& base, const std::string& table, const std::string& champ) {
    // 31 cannot be a month, so the literal has one reading. Corrected dates fall in 2000 to 2099,
    // past this limit, so a second run leaves them alone.
    const std::string sql = "Select * from " + NomSql(table) + " where " + NomSql(champ) + " <= #31/12/1929#";
    auto rs = base.OpenRecordset(sql, jet::dbOpenDynaset);
    try {
        if (!TableVide(*rs)) {
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                const Valeur v = rs->Get(champ);
                // Tested before Edit, so a skipped record leaves no edit pending.
                if (!v.EstDate()) continue;
                rs->Edit();
                rs->Set(champ, Valeur(DateDuSiecle(v.SerieDate())));
                EcritEnreg(*rs);
            }
        }
    } catch (...) {
        // FermeTable swallows its own errors, so the failure rethrown is the original one. Records
        // already stored are not undone here.
        FermeTable(rs);
        throw;
    }
    FermeTable(rs);
}

}  // namespace

double DateCorrigee(double serie) {
    if (serie > dates::Serie(1929, 12, 31)) return serie;
    // 1915 % 100 = 15 gives 2015. This must agree with DateDuSiecle, or a lookup by corrected date
    // misses the stored record. A 29 February stays valid, as 2000 plus a leap year's last two
    // digits is again a leap year.
    const auto p = dates::Decompose(serie);
    return dates::Serie(2000 + p.annee % 100, p.mois, p.jour);
}

void CorrigeDates(jet::Database& base, const std::string& table) {
    // Each Date field gets its own pass, so a record with two early dates is edited twice.
    for (const auto& t : TablesADates(base, table))
        for (const auto& champ : t.champs) CorrigeChamp(base, t.nom, champ);
}

void CorrigeDates(const std::string& table) {
    if (!BaseDest) ObjetNonDefini();
    CorrigeDates(*BaseDest, table);
}

}  // namespace convtol::data

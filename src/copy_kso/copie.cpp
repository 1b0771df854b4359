// Field-by-field copy and supplementary fields; see copie.h.
#include "copy_kso/copie.h"

#include <exception>
#include <string>

#include "data/acces.h"
#include "platform/proprietes.h"
#include "run/course.h"
#include "platform/texte.h"
#include "ui/message.h"

namespace convtol::copiekso {
namespace {

// Fits source values into a destination record by field name and adds user-defined fields to a
// destination table. CopieEnreg lists the source's fields and hands each name to CopieChamp, which
// turns a missing field or a refused value into false. The caller opens the pending record
// beforehand and stores it afterwards. AjouteChampsSupplement alters the table itself, so it has
// to run before the copy that relies on the new fields.
bool EstTexte(int type) { return type == jet::dbText || type == jet::dbMemo; }

// The value a required field receives for a Null: its default expression, a text one without
// the quotes that enclose it.
Valeur ValeurParDefaut(const jet::Field& f) {
    std::string d = f.DefaultValue;
    if (EstTexte(f.Type)) {
        const std::size_t n = texte::Len(d);
        // Drops the first and last characters: "ABC" with its quotes has 5, so 3 are kept from
        // position 2; two bare quotes give an empty text, as does anything shorter.
        d = n >= 2 ? texte::Mid(d, 2, n - 2) : std::string();
    }
    return Valeur(d);
}

// CopieChamp once the two fields are found; champ: the source field's name as asked.
bool CopieValeur(const jet::Recordset& source, int ps, std::string_view champ, jet::Recordset& dest, int pd) {
    const Valeur v = source.Get(ps);
    try {
        const jet::Field& f = dest.FieldDef(pd);
        if (v.EstNull() && f.Required)
            dest.Set(pd, ValeurParDefaut(f));
        else if (f.Type == jet::dbText && !v.EstNull())
            dest.Set(pd, Valeur(texte::Left(v.Texte(), static_cast<std::size_t>(f.Size))));
        else
            dest.Set(pd, v);
        return true;
    } catch (const jet::Erreur& e) {
        // A value the field refuses for its type: the field keeps its default, and the record is
        // named with the value it had (a key that does not fit refuses its record). Any other
        // refusal (a counter the destination numbers itself, …) passes the field over.
        if (v.EstNull() || (e.Numero() != jet::err::TypeIncompatible && e.Numero() != jet::err::Depassement)) return false;
    } catch (const std::exception&) {
        return false;
    }
    data::SignaleInadaptee(source, champ, v);
    return false;
}

}  // namespace

bool CopieChamp(const jet::Recordset& source, std::string_view champ, jet::Recordset& dest,
                std::string_view champDest) {
    if (champDest.empty()) champDest = champ;
    // A field on one side only is the common case of a copy by name: told apart without an error.
    const int ps = source.ChercheChamp(champ);
    const int pd = dest.ChercheChamp(champDest);
    if (ps < 0 || pd < 0) return false;
    return CopieValeur(source, ps, champ, dest, pd);
}

CopieParNom::CopieParNom(const jet::Recordset& source, const jet::Recordset& dest) {
    const int n = source.FieldCount();
    for (int i = 0; i < n; ++i) {
        const std::string& nom = source.FieldDef(i).Name;
        const int ps = source.ChercheChamp(nom);
        const int pd = dest.ChercheChamp(nom);
        if (ps >= 0 && pd >= 0) champs_.push_back({ps, pd, nom});
    }
}

bool CopieParNom::Copie(const jet::Recordset& source, jet::Recordset& dest) const {
    try {
        for (const auto& c : champs_) CopieValeur(source, c.source, c.nom, dest, c.dest);
        return true;
    } catch (const jet::Erreur& e) {
        // A record refused for its own values goes to the course, which names it and goes on.
        if (run::EstRefusEnreg(e) && e.Numero() != jet::err::ValeurEnDouble) throw;
        if (e.Numero() != jet::err::ValeurEnDouble)
            ui::RapportErreur("Copie Enreg (" + source.Name() + " -> " + dest.Name() + ")", e);
        return false;
    } catch (const std::exception& e) {
        ui::RapportErreur("Copie Enreg (" + source.Name() + " -> " + dest.Name() + ")", e);
        return false;
    }
}

bool CopieEnreg(const jet::Recordset& source, jet::Recordset& dest) { return CopieParNom(source, dest).Copie(source, dest); }

int AjouteChampsSupplement(const jet::Recordset& source, jet::Database& base, std::string_view table, int deja) {
    int n = deja;
    const int nb = source.FieldCount();
    // With deja at 8, at most two fields are added and 10 is returned.
    for (int i = 0; i < nb && n < MaxChampsSupplement; ++i) {
        const jet::Field& s = source.FieldDef(i);
        if (!s.Properties.Contient(schema::PropSupplement)) continue;
        jet::Field f;
        f.Name = s.Name;
        f.Type = s.Type;
        f.Size = s.Size;
        if (s.Type != jet::dbDate && s.Type != jet::dbDouble) f.AllowZeroLength = s.AllowZeroLength;
        f.DefaultValue = s.DefaultValue;
        f.Required = s.Required;
        base.AppendField(table, f);
        auto texte = [&](std::string_view nom) {
            base.AppendProperty(table, f.Name,
                                {std::string(nom), jet::dbText, s.Properties.Item(nom).Value, false});
        };
        texte(schema::PropNomClair);
        texte(schema::PropQEZFormat);
        // Written as True whatever the source holds, because the test above looks only for the
        // property's presence.
        base.AppendProperty(table, f.Name, {std::string(schema::PropSupplement), jet::dbBoolean, Valeur(true), false});
        texte(schema::PropFormatSaisie);
        base.GetTableDefs().Refresh();
        ++n;
    }
    return n;
}

}  // namespace convtol::copiekso

// The "Tolbrane DOS" sample company; see exemple_dos.h.
#include "exemple/exemple_dos.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "convert_dos/cp850.h"
#include "convert_dos/dbf.h"
#include "convert_dos/disposition.h"
#include "platform/dates.h"
#include "platform/fichiers.h"
#include "platform/valeur.h"

namespace convtol::exemple {
namespace {

// A record by the Windows edition's field names; the DOS layout says where each value goes.
using Fiche = std::map<std::string, Valeur>;

// The stored text of a value in a field of the DOS layout.
std::string Stocke(const dos::ChampDos& c, const Valeur& v) {
    if (v.EstNull() || v.EstEmpty()) return "";
    char tampon[64];
    switch (c.type) {
        case 'C': return dos::VersCp850(v.Texte()).substr(0, static_cast<std::size_t>(c.largeur));
        case 'N': std::snprintf(tampon, sizeof tampon, "%.*f", c.decimales, v.Nombre()); return tampon;
        case 'D': {
            const auto p = dates::Decompose(v.Nombre());
            std::snprintf(tampon, sizeof tampon, "%04d%02d%02d", p.annee, p.mois, p.jour);
            return tampon;
        }
        default: return v.Nombre() != 0 ? "T" : "F";
    }
}

// Writes one DOS table from its records; the last one is marked deleted when `dernierSupprime`.
void Ecrit(const std::string& dossier, const char* table, const std::vector<Fiche>& fiches, long& n,
           bool dernierSupprime = false) {
    for (const auto& t : dos::TablesDos()) {
        if (std::string(t.windows) != table) continue;
        dos::EcrivainDbf f(fichiers::Joint(dossier, t.ecrit), dos::ChampsDbf(t));
        for (const auto& fiche : fiches) {
            std::vector<std::string> valeurs;
            for (const auto& c : t.champs) {
                auto it = fiche.find(c.windows);
                valeurs.push_back(it == fiche.end() ? "" : Stocke(c, it->second));
            }
            f.Ajoute(valeurs);
            ++n;
        }
        if (dernierSupprime) f.SupprimeDernier();
        f.Ferme();
        return;
    }
    throw std::logic_error(std::string("table Dos inconnue : ") + table);
}

Fiche FicheAdresse(const Adresse& a) {
    return {{"Adresse", a.adresse}, {"SuiteAdr", a.suite}, {"CodePostal", a.cp}, {"Ville", a.ville}};
}

}  // namespace

void EcritDos(const Societe& s, const std::string& dossier, long& n) {
    Fiche ste = FicheAdresse(s.adresse);
    ste.insert({{"Nom", s.raisonSociale}, {"Telephone", s.tel}, {"Fax", s.fax}, {"Siret", s.siret},
                {"Ape", s.ape}, {"RG", "RCS Nantes B 389 123 456"}, {"PFGF", s.fgF}, {"PFGM", s.fgMO},
                {"BPR", s.ben}, {"NHJ", s.nhj}, {"JournalV", "VT"}, {"JournalA", "AC"}, {"JournalT", "BQ1"},
                {"CompteF", "601100"}, {"CompteMO", "641100"}, {"CompteMP", "604000"}, {"CompteRG", "411700"},
                {"DerTransfertVente", Valeur::Date(dates::Serie(2001, 9, 30))}});
    Ecrit(dossier, "DefSte", {ste}, n);

    // Codes 1 to 5 are the company's rates; the DOS edition kept no code 0.
    std::vector<Fiche> tva;
    for (int code = 1; code <= 5; ++code)
        tva.push_back({{"Code", Valeur::Entier(code)}, {"Taux", TauxTva(code)},
                       {"CompteTvaCol", "44571" + std::to_string(code)}, {"CompteTvaDed", "44566" + std::to_string(code)}});
    Ecrit(dossier, "TVA", tva, n);

    std::vector<Fiche> modes;
    for (const auto& m : s.modesReglement)
        modes.push_back({{"Code", m.code}, {"Nom", m.nom}, {"PComptant", m.pComptant}, {"PEch1", m.pEch1},
                         {"NbJEch1", Valeur::Entier(m.nbJEch1)}, {"TypEch1", m.typEch1},
                         {"NbJFdm1", Valeur::Entier(m.nbJFdm1)}, {"PEch2", m.pEch2},
                         {"NbJEch2", Valeur::Entier(m.nbJEch2)}, {"TypEch2", m.typEch2},
                         {"NbJFdm2", Valeur::Entier(m.nbJFdm2)}});
    Ecrit(dossier, "Mode de Reglement", modes, n);

    for (bool ouvrage : {false, true}) {
        std::vector<Fiche> familles;
        for (const auto& f : ouvrage ? s.famillesOuvrage : s.famillesArticle)
            familles.push_back({{"Code", f.code}, {"CodeFmt", f.codeFmt}, {"Nom", f.nom}});
        Ecrit(dossier, ouvrage ? "Famille Ouvrage" : "Famille Article", familles, n);
    }

    std::vector<Fiche> clients;
    for (const auto& c : s.clients) {
        Fiche f = FicheAdresse(c.adr);
        f.insert({{"Code", c.code}, {"Nom", c.nom}, {"Civilite", c.civilite}, {"Interlocuteur", c.interlocuteur},
                  {"Pays", c.adr.pays}, {"Telephone", c.tel}, {"Fax", c.fax}, {"Compte", c.compte},
                  {"ModReg", c.modReg}, {"Info", c.info}, {"Encours", c.encours}, {"Solde", c.solde}});
        clients.push_back(std::move(f));
    }
    // A client removed in the DOS edition: still in the file, marked deleted, never converted.
    clients.push_back({{"Code", "SUPPRIME"}, {"Nom", "Client supprimé"}});
    Ecrit(dossier, "Client", clients, n, true);
    --n;

    std::vector<Fiche> fournisseurs;
    for (const auto& x : s.fournisseurs) {
        Fiche f = FicheAdresse(x.adr);
        f.insert({{"Code", Valeur::EntierLong(x.code)}, {"Nom", x.nom}, {"Civilite", x.civilite},
                  {"Telephone", x.tel}, {"Fax", x.fax}, {"Interlocuteur", x.interlocuteur}, {"Compte", x.compte},
                  {"Info", x.info}, {"SuiteInfo", x.suiteInfo}, {"ModReg", x.modReg}, {"CA", x.ca}, {"Solde", x.solde}});
        fournisseurs.push_back(std::move(f));
    }
    Ecrit(dossier, "Fournisseur", fournisseurs, n);
}

}  // namespace convtol::exemple

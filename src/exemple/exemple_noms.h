// Word lists of the sample companies: French names, places, the catalogue of a building firm,
// section titles, texts and métrés. Plain data, read by the generators of exemple_*.cpp.
#pragma once

#include <cstddef>
#include <string_view>

#include "exemple/exemple_alea.h"

namespace convtol::exemple {

template <class T>
struct Liste {
    const T* elements;
    std::size_t taille;
    const T& operator[](std::size_t i) const { return elements[i % taille]; }
};

struct Ville {
    const char* cp;
    const char* nom;
};

// An element of the building firm's catalogue: family, label, unit, type ("F" supplies, "M" labour,
// "A" machinery), purchase price range in francs.
struct ModeleArticle {
    const char* famille;
    const char* libelle;
    const char* unite;
    const char* type;
    double paMin, paMax;
};

struct ModeleFamille {
    const char* code;     // the Windows code ("MAC", "MACBET", "PLA-ISO")
    const char* codeFmt;  // its formatted form, "" when the company left it blank
    const char* nom;
};

struct ModeleOuvrage {
    const char* famille;
    const char* libelle;
    const char* unite;
};

// An element of the list drawn from a stream.
template <class T>
const T& Tire(Alea& a, const Liste<T>& l) {
    return l[static_cast<std::size_t>(a.Entre(0, static_cast<int>(l.taille) - 1))];
}

extern const Liste<const char*> NomsFamille;
extern const Liste<const char*> Prenoms;
extern const Liste<const char*> Societes;      // names of companies and public clients
extern const Liste<const char*> Rues;
extern const Liste<Ville> Villes;
extern const Liste<const char*> Civilites;
extern const Liste<ModeleFamille> FamillesArticle;
extern const Liste<ModeleFamille> FamillesOuvrage;
extern const Liste<ModeleArticle> Articles;
extern const Liste<const char*> Variantes;     // label suffixes that make catalogue variants
extern const Liste<ModeleOuvrage> Ouvrages;
extern const Liste<const char*> Sections;
extern const Liste<const char*> SousSections;
extern const Liste<const char*> Sujets;        // subjects of quotes and invoices
extern const Liste<const char*> Suites;        // continuation texts of document lines
extern const Liste<std::string_view> Metres;   // métré texts in the formula language (CR LF, NUL)
extern const Liste<const char*> Fournisseurs;  // supplier names
extern const Liste<const char*> Unites;

}  // namespace convtol::exemple

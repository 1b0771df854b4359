// The "Tolbrane DOS" sample company; see exemple_dos.h.
#include "exemple/exemple_dos.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "convert_dos/cp850.h"
#include "convert_dos/dbf.h"
#include "convert_dos/disposition.h"
#include "platform/dates.h"
#include "platform/fichiers.h"
#include "platform/valeur.h"

namespace convtol::exemple {
namespace {

const dos::TableDos& TableDe(const char* windows) {
    for (const auto& t : dos::TablesDos())
        if (std::strcmp(t.windows, windows) == 0) return t;
    throw std::logic_error(std::string("table Dos inconnue : ") + windows);
}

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

// One DOS table being written, its values given by the Windows names of their fields (for a part
// of a line image, the part's name; for a field that goes nowhere by name, its DOS name), in the
// words of the Windows sample's writers. A value not given leaves the field blank; a date of 0 is
// no date.
class Ecrite {
public:
    Ecrite(const std::string& dossier, const char* windows, long& n)
        : t_(TableDe(windows)), f_(fichiers::Joint(dossier, t_.ecrit), dos::ChampsDbf(t_)),
          valeurs_(t_.champs.size()), n_(n) {}

    void Met(const char* champ, const Valeur& v) {
        const std::size_t i = Position(champ);
        valeurs_[i] = Stocke(t_.champs[i], v);
    }
    void Date(const char* champ, double serie) {
        if (serie != 0) Met(champ, Valeur::Date(serie));
    }
    void Ecrit() {
        f_.Ajoute(valeurs_);
        for (auto& v : valeurs_) v.clear();
        ++n_;
    }
    // The last record written is marked deleted, as dBase leaves a record removed: not counted.
    void SupprimeDernier() {
        f_.SupprimeDernier();
        --n_;
    }
    void Ferme() { f_.Ferme(); }

private:
    // Records are filled in field order mostly: the search starts after the last field found.
    std::size_t Position(const char* champ) {
        const std::size_t n = t_.champs.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (curseur_ + k) % n;
            const auto& c = t_.champs[i];
            if (std::strcmp(c.windows ? c.windows : c.dos, champ) == 0) {
                curseur_ = i + 1;
                return i;
            }
        }
        throw std::logic_error(std::string("champ Dos inconnu : ") + t_.windows + "." + champ);
    }

    const dos::TableDos& t_;
    dos::EcrivainDbf f_;
    std::vector<std::string> valeurs_;
    std::size_t curseur_ = 0;
    long& n_;
};

void MetAdresse(Ecrite& t, const Adresse& a) {
    t.Met("Adresse", a.adresse);
    t.Met("SuiteAdr", a.suite);
    t.Met("CodePostal", a.cp);
    t.Met("Ville", a.ville);
}

void Reference(const Societe& s, const std::string& dossier, long& n) {
    {
        Ecrite t(dossier, "DefSte", n);
        t.Met("Nom", s.raisonSociale);
        MetAdresse(t, s.adresse);
        t.Met("Telephone", s.tel);
        t.Met("Fax", s.fax);
        t.Met("Siret", s.siret);
        t.Met("Ape", s.ape);
        t.Met("RG", "RCS Nantes B 389 123 456");
        t.Met("PFGF", s.fgF);
        t.Met("PFGM", s.fgMO);
        t.Met("BPR", s.ben);
        t.Met("NHJ", s.nhj);
        t.Met("JournalV", "VT");
        t.Met("JournalA", "AC");
        t.Met("JournalT", "BQ1");
        t.Met("CompteF", "601100");
        t.Met("CompteMO", "641100");
        t.Met("CompteRP", "44");
        t.Met("CompteMP", "604000");
        t.Met("CompteRG", "411700");
        t.Date("DerTransfertVente", dates::Serie(2001, 9, 30));
        t.Ecrit();
        t.Ferme();
    }
    {
        // Codes 1 to 5 are the company's rates; the DOS edition kept no code 0.
        static const char* comptes[][2] = {{"445710", "445660"}, {"445712", "445662"}, {"445713", "445663"},
                                           {"445714", "445664"}, {"445715", "445665"}};
        Ecrite t(dossier, "TVA", n);
        for (int code = 1; code <= 5; ++code) {
            t.Met("Code", Valeur::Entier(code));
            t.Met("Taux", TauxTva(code));
            t.Met("CompteTvaCol", comptes[code - 1][0]);
            t.Met("CompteTvaDed", comptes[code - 1][1]);
            t.Ecrit();
        }
        t.Ferme();
    }
    {
        Ecrite t(dossier, "Mode de Reglement", n);
        for (const auto& m : s.modesReglement) {
            t.Met("Code", m.code);
            t.Met("Nom", m.nom);
            t.Met("PComptant", m.pComptant);
            t.Met("PEch1", m.pEch1);
            t.Met("NbJEch1", Valeur::Entier(m.nbJEch1));
            t.Met("TypEch1", m.typEch1);
            t.Met("NbJFdm1", Valeur::Entier(m.nbJFdm1));
            t.Met("PEch2", m.pEch2);
            t.Met("NbJEch2", Valeur::Entier(m.nbJEch2));
            t.Met("TypEch2", m.typEch2);
            t.Met("NbJFdm2", Valeur::Entier(m.nbJFdm2));
            t.Ecrit();
        }
        t.Ferme();
    }
    for (bool ouvrage : {false, true}) {
        Ecrite t(dossier, ouvrage ? "Famille Ouvrage" : "Famille Article", n);
        for (const auto& f : ouvrage ? s.famillesOuvrage : s.famillesArticle) {
            t.Met("Code", f.code);
            t.Met("CodeFmt", f.codeFmt);
            t.Met("Nom", f.nom);
            t.Ecrit();
        }
        t.Ferme();
    }
}

void Tiers(const Societe& s, const std::string& dossier, long& n) {
    {
        Ecrite t(dossier, "Client", n);
        for (const auto& c : s.clients) {
            t.Met("Code", c.code);
            t.Met("Nom", c.nom);
            t.Met("Civilite", c.civilite);
            t.Met("Interlocuteur", c.interlocuteur);
            MetAdresse(t, c.adr);
            t.Met("Pays", c.adr.pays);
            t.Met("Telephone", c.tel);
            t.Met("Fax", c.fax);
            t.Met("Compte", c.compte);
            t.Met("ModReg", c.modReg);
            t.Met("Info", c.info);
            t.Met("Encours", c.encours);
            t.Met("Solde", c.solde);
            t.Ecrit();
        }
        // A client removed in the DOS edition: still in the file, marked deleted, never converted.
        t.Met("Code", "SUPPRIME");
        t.Met("Nom", "Client supprimé");
        t.Ecrit();
        t.SupprimeDernier();
        t.Ferme();
    }
    {
        Ecrite t(dossier, "Fournisseur", n);
        for (const auto& f : s.fournisseurs) {
            t.Met("Code", Valeur::EntierLong(f.code));
            t.Met("Nom", f.nom);
            t.Met("Civilite", f.civilite);
            MetAdresse(t, f.adr);
            t.Met("Telephone", f.tel);
            t.Met("Fax", f.fax);
            t.Met("Interlocuteur", f.interlocuteur);
            t.Met("Compte", f.compte);
            t.Met("Info", f.info);
            t.Met("SuiteInfo", f.suiteInfo);
            t.Met("ModReg", f.modReg);
            t.Met("CA", f.ca);
            t.Met("Solde", f.solde);
            t.Ecrit();
        }
        t.Ferme();
    }
    Ecrite t(dossier, "Salarie", n);
    for (const auto& x : s.salaries) {
        t.Met("Code", x.code);
        t.Met("Nom", x.nom);
        MetAdresse(t, x.adr);
        t.Met("Pays", x.adr.pays);
        t.Met("Telephone", x.tel);
        t.Met("Info", x.info);
        t.Met("SuiteInfo", x.suiteInfo);
        t.Met("CoutAchat", x.coutAchat);
        t.Met("CoutAbscence", x.coutAbsence);
        t.Met("CoutIntemp", x.coutIntemp);
        t.Ecrit();
    }
    t.Ferme();
}

void Catalogue(const Societe& s, const std::string& dossier, long& n) {
    {
        Ecrite t(dossier, "Article", n);
        for (const auto& a : s.articles) {
            t.Met("Code", a.code);
            t.Met("Nom", a.nom);
            t.Met("Type", a.type);
            t.Met("Unite", a.unite);
            t.Met("Famille", a.famille);
            t.Met("MotCle", a.motCle);
            t.Met("PA", a.pa);
            t.Met("Coef", a.coef);
            t.Met("PV", a.pv);
            t.Met("Tva", a.tva);
            t.Met("Compte", a.compte);
            t.Met("Fournisseur", Valeur::EntierLong(a.fournisseur));
            t.Met("QteMini", a.qteMini);
            t.Met("QteStock", a.qteStock);
            t.Met("QteCons", a.qteCons);
            t.Met("PAMP", a.pamp);
            t.Date("DateMaj", a.dateMaj);
            t.Met("Biblio", a.biblio);
            t.Ecrit();
        }
        t.Ferme();
    }
    Ecrite t(dossier, "Ouvrage", n);
    Ecrite c(dossier, "Composition Ouvrage", n);
    for (const auto& o : s.ouvrages) {
        t.Met("Code", o.code);
        t.Met("Nom", o.nom);
        t.Met("NomCom", o.nomCom);
        t.Met("NomTec", o.nomTec);
        t.Met("Unite", o.unite);
        t.Met("Famille", o.famille);
        t.Met("MotCle", o.motCle);
        t.Met("PFGF", o.pfgf);
        t.Met("PFGM", o.pfgm);
        t.Met("PBenefice", o.pbenefice);
        t.Date("DateMaj", o.dateMaj);
        t.Met("Biblio", o.biblio);
        t.Ecrit();
        for (const auto& k : o.compo) {
            c.Met("Code", o.code);
            c.Met("LigneComp", Valeur::Entier(k.ligne));
            c.Met("CodeComp", k.code);
            c.Met("QteComp", k.qte);
            c.Ecrit();
        }
    }
    t.Ferme();
    c.Ferme();
}

struct TablesDocuments {
    Ecrite histo, detail, lignes, metres;
    void Ferme() {
        histo.Ferme();
        detail.Ferme();
        lignes.Ferme();
        metres.Ferme();
    }
};

void MetLigne(Ecrite& t, long code, const LigneDoc& l) {
    t.Met("Code", Valeur::EntierLong(static_cast<int>(code)));
    t.Met("NumLig", Valeur::EntierLong(l.numLig));
    t.Met("IdTranche", l.idTranche);
    t.Met("NivOuv", Valeur::Entier(l.nivOuv));
    t.Met("Type", std::string(1, l.type));
    t.Met("CodeElement", l.code);
    t.Met("Libelle", l.libelle);
    t.Met("Drapeaux", l.drapeaux);
    t.Met("Qte", l.qte);
    t.Met("QteInit", l.qteInit);
    t.Met("DebF", l.debF);
    t.Met("DebM", l.debM);
    t.Met("DebA", l.debA);
    t.Met("FgF", l.fgF);
    t.Met("FgM", l.fgM);
    t.Met("Ben", l.ben);
    t.Met("PrF", l.prF);
    t.Met("PrMA", l.prMA);
    t.Met("Pv", l.pv);
    t.Met("PvInit", l.pvInit);
    t.Met("PvNet", l.pvNet);
    t.Met("Tva", std::string(1, l.tva));
    t.Met("Compte", l.compte);
    t.Met("Unite", l.unite);
    t.Met("Metre", Valeur::Entier(l.metre));
    t.Met("SsTrait", Valeur::EntierLong(l.ssTrait));
    t.Met("Temps", l.temps);
    t.Ecrit();
}

// A métré, one record per line of its text (CR LF ends a line).
void MetMetre(Ecrite& t, long code, const LigneDoc& l) {
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = l.metreTexte.find("\r\n", debut);
        t.Met("Code", Valeur::EntierLong(static_cast<int>(code)));
        t.Met("Numero", Valeur::Entier(l.metre));
        t.Met("TEXTE", l.metreTexte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        t.Ecrit();
        if (fin == std::string::npos) return;
        debut = fin + 2;
    }
}

void EcritDocument(const Societe& s, const Document& d, TablesDocuments& t) {
    const Client& c = s.clients[static_cast<std::size_t>(d.client)];
    const Valeur code = Valeur::EntierLong(static_cast<int>(d.code));
    t.histo.Met("Code", code);
    t.histo.Date("Date", d.date);
    t.histo.Met("Client", c.code);
    if (!d.facture) t.histo.Met("Etat", Valeur::Entier(d.etat));
    t.histo.Met("ModReg", d.modReg);
    t.histo.Met("TotalHTBrut", d.totalBrut);
    static const char* postes[] = {"RemMaj1", "RemMaj2", "RemMaj3"};
    for (std::size_t k = 0; k < d.postes.size() && k < 3; ++k) t.histo.Met(postes[k], TextePoste(d.postes[k]));
    t.histo.Met("TotalHTNet1", d.totalNet1);
    t.histo.Met("TotalHTNet2", d.totalNet2);
    t.histo.Met("Actua", d.actua);
    t.histo.Met("TotalTVA", d.totalTva);
    t.histo.Met("TotalTTC", d.totalTtc);
    t.histo.Met("Acompte", d.acompte);
    t.histo.Met("Trans", d.trans);
    if (d.facture) {
        t.histo.Met("Type", std::string(1, d.typeFac));
        t.histo.Met("RetGar", d.retGar);
        t.histo.Date("RetGarDate", d.retGarDate);
        t.histo.Met("DevOrig", Valeur::EntierLong(static_cast<int>(d.devOrig)));
        t.histo.Met("FacPrec", Valeur::EntierLong(static_cast<int>(d.facPrec)));
        t.histo.Met("FacSuiv", Valeur::EntierLong(static_cast<int>(d.facSuiv)));
    }
    t.histo.Ecrit();

    if (d.avecDetail) {
        t.detail.Met("Code", code);
        t.detail.Date("Date", d.date);
        if (d.facture) t.detail.Met("Client", c.code);
        t.detail.Met("Civilite", c.civilite);
        t.detail.Met("Nom", c.nom);
        t.detail.Met("Interlocuteur", c.interlocuteur);
        MetAdresse(t.detail, c.adr);
        t.detail.Met("Telephone", c.tel);
        t.detail.Met("DescTrav", d.sujet);
        t.detail.Met("AdrTrav", d.trav.adresse);
        t.detail.Met("SuiteAdrTrav", d.trav.suite);
        t.detail.Met("CPTrav", d.trav.cp);
        t.detail.Met("VilleTrav", d.trav.ville);
        t.detail.Date("DateTrav", d.dateTrav);
        if (!d.facture) t.detail.Met("Effectif", d.effectif);
        t.detail.Met("LettreEntete", d.lettreEntete);
        t.detail.Met("LettrePied", d.lettrePied);
        if (d.facture) {
            t.detail.Met("Comptant", d.comptant);
            t.detail.Met("Ech1", d.ech1);
            t.detail.Date("Ech1Date", d.ech1Date);
            t.detail.Met("Ech2", d.ech2);
            t.detail.Date("Ech2Date", d.ech2Date);
        }
        t.detail.Ecrit();
    }

    for (const auto& l : d.lignes) {
        MetLigne(t.lignes, d.code, l);
        if (l.metre != 0) MetMetre(t.metres, d.code, l);
    }
}

void Documents(const Societe& s, const std::string& dossier, long& n) {
    {
        TablesDocuments t{{dossier, "Historique Devis", n}, {dossier, "Devis", n}, {dossier, "DevLig", n},
                          {dossier, "Métré Devis", n}};
        for (int i = 0; i < s.n.devis; ++i) EcritDocument(s, s.Devis(i), t);
        t.Ferme();
    }
    TablesDocuments t{{dossier, "Historique Facture", n}, {dossier, "Facture", n}, {dossier, "FacLig", n},
                      {dossier, "Métré Facture", n}};
    for (int i = 0; i < s.n.factures; ++i) EcritDocument(s, s.Facture(i), t);
    t.Ferme();
}

void Achats(const Societe& s, const std::string& dossier, long& n) {
    {
        Ecrite te(dossier, "Entete Commande Fournisseur", n);
        Ecrite tl(dossier, "Ligne Commande Fournisseur", n);
        for (const auto& c : s.commandes) {
            te.Met("Piece", Valeur::EntierLong(static_cast<int>(c.piece)));
            te.Date("Date", c.date);
            te.Met("Fourni", Valeur::EntierLong(c.fournisseur));
            te.Met("Adresse", c.livraison.adresse);
            te.Met("Suite", c.livraison.suite);
            te.Met("Codepostal", c.livraison.cp);
            te.Met("Ville", c.livraison.ville);
            te.Met("Comment1", c.comment1);
            te.Met("Comment2", c.comment2);
            te.Met("Ht", c.ht);
            te.Met("Tva", c.tva);
            te.Ecrit();
            for (const auto& l : c.lignes) {
                tl.Met("Piece", Valeur::EntierLong(static_cast<int>(c.piece)));
                tl.Met("NumLig", Valeur::Entier(l.numLig));
                tl.Met("Code", l.code);
                tl.Met("Nom", l.nom);
                tl.Met("Quantite", l.quantite);
                tl.Met("PrixAchat", l.prixAchat);
                tl.Met("CodeTva", Valeur::Entier(l.codeTva));
                tl.Met("CodeSuivi", l.codeSuivi);
                tl.Ecrit();
            }
        }
        te.Ferme();
        tl.Ferme();
    }
    {
        Ecrite te(dossier, "EntFou", n);
        Ecrite tl(dossier, "LigFou", n);
        for (const auto& f : s.facturesFour) {
            te.Met("Code Fournisseur", Valeur::EntierLong(f.fournisseur));
            te.Met("Numero Facture", f.numero);
            te.Met("Type", std::string(1, f.type));
            te.Date("Date", f.date);
            te.Date("Date Creation", f.dateCreation);
            te.Met("Total Ht", f.totalHt);
            te.Met("Total TVA", f.totalTva);
            te.Met("Total TTC", f.totalTtc);
            te.Met("Montant Comptant", f.comptant);
            te.Met("Montant Echeance1", f.ech1);
            te.Date("Date Echeance1", f.dateEch1);
            te.Met("Montant Echeance2", f.ech2);
            te.Date("Date Echeance2", f.dateEch2);
            te.Met("Code Reglement", f.codeReglement);
            te.Met("Flag Transfert", f.transfert);
            te.Ecrit();
            for (const auto& l : f.lignes) {
                tl.Met("Code Fournisseur", Valeur::EntierLong(f.fournisseur));
                tl.Met("Numero Facture", f.numero);
                tl.Met("Numero Ligne", Valeur::Entier(l.numero));
                tl.Met("Description", l.description);
                tl.Met("Compte Comptable", l.compte);
                tl.Met("Montant Ht", l.montantHt);
                tl.Met("Code TVA", l.codeTva);
                tl.Ecrit();
            }
        }
        te.Ferme();
        tl.Ferme();
    }
    Ecrite t(dossier, "Entree Sortie Stock", n);
    for (const auto& m : s.mouvements) {
        t.Met("Code", m.code);
        t.Met("Type", m.type);
        t.Date("Date", m.date);
        t.Met("Quantite", m.quantite);
        t.Met("PrixAchat", m.prixAchat);
        t.Met("Fourni", Valeur::EntierLong(m.fournisseur));
        t.Met("Commentaire", m.commentaire);
        t.Ecrit();
    }
    t.Ferme();
}

void Compta(const Societe& s, const std::string& dossier, long& n) {
    {
        Ecrite t(dossier, "Echeance", n);
        for (const auto& e : s.echeances) {
            t.Met("TypeTiers", e.typeTiers);
            t.Met("CodeTiers", e.codeTiers);
            t.Met("NumeroPiece", e.piece);
            t.Met("Numero", Valeur::Entier(e.numero));
            t.Date("DatePiece", e.datePiece);
            t.Date("DateEcheance", e.dateEcheance);
            t.Met("Libelle Echeance", e.libelle);
            t.Met("Montant", e.montant);
            t.Met("MontantRegle", e.montantRegle);
            t.Met("Pointe", e.pointe);
            t.Met("RetGar", e.retGar);
            t.Met("Relance", Valeur::Entier(e.relance));
            t.Ecrit();
        }
        t.Ferme();
    }
    {
        Ecrite t(dossier, "Reglement", n);
        for (const auto& r : s.reglements) {
            t.Met("TypeTiers", r.typeTiers);
            t.Met("Tiers", r.tiers);
            t.Date("Date", r.date);
            t.Met("NumeroOrdre", Valeur::Entier(r.numeroOrdre));
            t.Met("Piece", r.piece);
            t.Met("Journal", r.journal);
            t.Met("TypeReglement", r.typeReglement);
            t.Met("Libelle", r.libelle);
            t.Met("Montant", r.montant);
            t.Met("MontantPointe", r.montantPointe);
            t.Met("EcartReglement", r.ecart);
            t.Met("Domiciliation", r.domiciliation);
            t.Date("Echeance", r.echeance);
            t.Met("Pointe", r.pointe);
            t.Met("Remise", r.remise);
            t.Met("Reference", r.reference);
            t.Met("Acompte", r.acompte);
            t.Met("Transfert", r.transfert);
            t.Met("Impaye", r.impaye);
            t.Ecrit();
        }
        t.Ferme();
    }
    Ecrite t(dossier, "Lien", n);
    for (const auto& l : s.liens) {
        t.Met("TypeTiers", l.typeTiers);
        t.Met("Tiers", l.tiers);
        t.Met("NumeroPiece", l.piece);
        t.Met("NumeroEcheance", Valeur::Entier(l.numeroEcheance));
        t.Date("DateReglement", l.dateReglement);
        t.Met("NumeroReglement", Valeur::Entier(l.numeroReglement));
        t.Met("Montant Lien", l.montant);
        t.Ecrit();
    }
    t.Ferme();
}

void Suivi(const Societe& s, const std::string& dossier, long& n) {
    Ecrite te(dossier, "Entete Suivi", n);
    Ecrite tt(dossier, "Tranches Suivi", n);
    Ecrite tf(dossier, "Ligne Suivi FOU", n);
    Ecrite th(dossier, "Histo Ligne Suivi FOU", n);
    Ecrite tm(dossier, "Ligne Suivi MO", n);
    for (const auto& c : s.chantiers) {
        te.Met("Code", c.code);
        te.Met("NomClient", c.nomClient);
        te.Met("TypeSupport", c.typeSupport);
        te.Met("NumSupport", c.support != 0 ? std::to_string(c.support) : "");
        te.Met("Niveau", Valeur::Entier(c.niveau));
        te.Met("FGMO", c.fgmo);
        te.Ecrit();
        for (const auto& x : c.tranches) {
            tt.Met("Code", c.code);
            tt.Met("Tranche", Valeur::Entier(x.tranche));
            tt.Met("SsTranche", Valeur::Entier(x.sousTranche));
            tt.Met("Nom", x.nom);
            tt.Ecrit();
        }
        for (const auto& x : c.consos) {
            tf.Met("Code", c.code);
            tf.Met("NumLigne", Valeur::Entier(x.numLigne));
            tf.Met("TypeLigne", x.typeLigne);
            tf.Met("CodeLigne", x.codeLigne);
            tf.Met("Nom", x.nom);
            tf.Met("Tranche", Valeur::Entier(x.tranche));
            tf.Met("SsTranche", Valeur::Entier(x.sousTranche));
            tf.Met("QtePrevue", x.qtePrevue);
            tf.Met("QteRealisee", x.qteRealisee);
            tf.Met("FGFO", x.fgfo);
            tf.Ecrit();
        }
        for (const auto& x : c.livraisons) {
            th.Met("Code", c.code);
            th.Met("CodeArticle", x.codeArticle);
            th.Met("Tranche", Valeur::Entier(x.tranche));
            th.Met("SsTranche", Valeur::Entier(x.sousTranche));
            th.Date("Date", x.date);
            th.Met("QteLigne", x.qte);
            th.Met("PuLigne", x.pu);
            th.Ecrit();
        }
        for (const auto& x : c.mainOeuvre) {
            static const char* champs[4][3] = {{"Repart1", "Tranche1", "SsTranche1"},
                                               {"Repart2", "Tranche2", "SsTranche2"},
                                               {"Repart3", "Tranche3", "SsTranche3"},
                                               {"Repart4", "Tranche4", "SsTranche4"}};
            tm.Met("Code", c.code);
            tm.Met("Salarie", x.salarie);
            tm.Date("Date", x.date);
            tm.Met("Rubrique", Valeur::Entier(x.rubrique));
            tm.Met("Quantite", x.quantite);
            tm.Met("PrixUnitaire", x.prixUnitaire);
            for (int k = 0; k < 4; ++k) {
                tm.Met(champs[k][0], x.repart[k]);
                tm.Met(champs[k][1], Valeur::Entier(x.tranche[k]));
                tm.Met(champs[k][2], Valeur::Entier(x.sousTranche[k]));
            }
            tm.Ecrit();
        }
    }
    for (Ecrite* t : {&te, &tt, &tf, &th, &tm}) t->Ferme();
}

}  // namespace

void EcritDos(const Societe& s, const std::string& dossier, long& n) {
    Reference(s, dossier, n);
    Tiers(s, dossier, n);
    Catalogue(s, dossier, n);
    Documents(s, dossier, n);
    Achats(s, dossier, n);
    Compta(s, dossier, n);
    Suivi(s, dossier, n);
}

}  // namespace convtol::exemple

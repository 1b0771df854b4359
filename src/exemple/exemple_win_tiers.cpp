// The Tolbrane samples' clients, suppliers, employees, and the catalogue (articles, ouvrages and
// their compositions), written into the Windows database or the DOS files.
#include "exemple/exemple_ecriture.h"

namespace convtol::exemple {

// Writes the clients, suppliers and employees of a Societe, then its articles and ouvrages,
// through the recorders that an Edition opens by table name. Each list is copied in its own order,
// one record per element, and a table is closed after its last record. The codes written here are
// the keys that other records quote, so they must stay equal to those used for documents,
// purchases and site tracking. An ouvrage is split into a main record and component records that
// repeat its code.
void EcritTiers(const Societe& s, Edition& e) {
    {
        const auto t = e.Ouvre("Client");
        // Documents find a client by its position in this same list and then write its code, so
        // reordering the list changes which client a document belongs to.
        for (const auto& c : s.clients) {
            t->Nouveau();
            t->Texte("Code", c.code);
            t->Texte("Nom", c.nom);
            t->Texte("Civilite", c.civilite);
            t->Texte("Interlocuteur", c.interlocuteur);
            t->Texte("Adresse", c.adr.adresse);
            t->Texte("SuiteAdr", c.adr.suite);
            t->Texte("CodePostal", c.adr.cp);
            t->Texte("Ville", c.adr.ville);
            t->Texte("Pays", c.adr.pays);
            t->Texte("Telephone", c.tel);
            t->Texte("Fax", c.fax);
            t->Texte("Compte", c.compte);
            t->Texte("ModReg", c.modReg);
            t->Texte("Info", c.info);
            t->Met("Encours", c.encours);
            t->Met("Solde", c.solde);
            // The memo is set only when there is one, which leaves the field unset for the other
            // clients. Suppliers and articles follow the same rule.
            if (!c.memo.empty()) t->Texte("Memo", c.memo);
            t->Ecrit();
        }
        t->Ferme();
    }
    {
        const auto t = e.Ouvre("Fournisseur");
        for (const auto& f : s.fournisseurs) {
            t->Nouveau();
            // A supplier's code is a long integer, unlike the text codes of clients and employees.
            // Articles, supplier orders and stock movements quote it in the same form.
            t->Met("Code", Valeur::EntierLong(f.code));
            t->Texte("Nom", f.nom);
            t->Texte("Civilite", f.civilite);
            t->Texte("Adresse", f.adr.adresse);
            t->Texte("SuiteAdr", f.adr.suite);
            t->Texte("CodePostal", f.adr.cp);
            t->Texte("Ville", f.adr.ville);
            t->Texte("Telephone", f.tel);
            t->Texte("Fax", f.fax);
            t->Texte("Interlocuteur", f.interlocuteur);
            t->Texte("Compte", f.compte);
            t->Texte("Info", f.info);
            t->Texte("SuiteInfo", f.suiteInfo);
            t->Texte("ModReg", f.modReg);
            t->Met("CA", f.ca);
            t->Met("Solde", f.solde);
            if (!f.memo.empty()) t->Texte("Memo", f.memo);
            t->Ecrit();
        }
        t->Ferme();
    }
    const auto t = e.Ouvre("Salarie");
    for (const auto& x : s.salaries) {
        t->Nouveau();
        t->Texte("Code", x.code);
        t->Texte("Nom", x.nom);
        t->Texte("Adresse", x.adr.adresse);
        t->Texte("SuiteAdr", x.adr.suite);
        t->Texte("CodePostal", x.adr.cp);
        t->Texte("Ville", x.adr.ville);
        t->Texte("Pays", x.adr.pays);
        t->Texte("Telephone", x.tel);
        t->Texte("Info", x.info);
        t->Texte("SuiteInfo", x.suiteInfo);
        t->Met("CoutAchat", x.coutAchat);
        // The table spells this field CoutAbscence while the member is coutAbsence. The text must
        // keep the table's spelling, since it is the name under which the value is set.
        t->Met("CoutAbscence", x.coutAbsence);
        t->Met("CoutIntemp", x.coutIntemp);
        t->Ecrit();
    }
    t->Ferme();
}

// Writes the articles first and closes their table, then the ouvrages together with their
// components. No total is worked out from the components: the percentages and quantities are
// copied as they stand.
void EcritCatalogue(const Societe& s, Edition& e) {
    {
        const auto t = e.Ouvre("Article");
        for (const auto& a : s.articles) {
            t->Nouveau();
            t->Texte("Code", a.code);
            t->Texte("Nom", a.nom);
            t->Texte("Type", a.type);
            t->Texte("Unite", a.unite);
            t->Texte("Famille", a.famille);
            t->Texte("MotCle", a.motCle);
            t->Met("PA", a.pa);
            t->Met("Coef", a.coef);
            t->Met("PV", a.pv);
            t->Texte("Tva", a.tva);
            t->Texte("Compte", a.compte);
            // Holds the supplier's integer code, the value written as Code in the Fournisseur
            // table. Nothing here checks that the supplier exists.
            t->Met("Fournisseur", Valeur::EntierLong(a.fournisseur));
            t->Met("QteMini", a.qteMini);
            t->Met("QteStock", a.qteStock);
            t->Met("QteCons", a.qteCons);
            t->Met("PAMP", a.pamp);
            t->Date("DateMaj", a.dateMaj);
            t->Texte("Biblio", a.biblio);
            if (!a.memo.empty()) t->Texte("Memo", a.memo);
            t->Ecrit();
        }
        t->Ferme();
    }
    const auto t = e.Ouvre("Ouvrage");
    // Opened beside the ouvrage table because the components are written while the ouvrages are
    // being read.
    const auto c = e.Ouvre("Composition Ouvrage");
    for (const auto& o : s.ouvrages) {
        t->Nouveau();
        t->Texte("Code", o.code);
        t->Texte("Nom", o.nom);
        t->Texte("NomCom", o.nomCom);
        t->Texte("NomTec", o.nomTec);
        t->Texte("Unite", o.unite);
        t->Texte("Famille", o.famille);
        t->Texte("MotCle", o.motCle);
        t->Met("PFGF", o.pfgf);
        t->Met("PFGM", o.pfgm);
        t->Met("PBenefice", o.pbenefice);
        t->Date("DateMaj", o.dateMaj);
        t->Texte("Biblio", o.biblio);
        t->Ecrit();
        // Each component record joins the ouvrage's code to a line number, the component's own
        // code and its quantity. An ouvrage with no components gets its main record alone.
        for (const auto& k : o.compo) {
            c->Nouveau();
            c->Texte("Code", o.code);
            c->Met("LigneComp", Valeur::Entier(k.ligne));
            c->Texte("CodeComp", k.code);
            c->Met("QteComp", k.qte);
            c->Ecrit();
        }
    }
    // The components are closed before the ouvrages they belong to, as the line tables are
    // elsewhere.
    c->Ferme();
    t->Ferme();
}

}  // namespace convtol::exemple

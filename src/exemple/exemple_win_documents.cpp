// The Tolbrane samples' quotes and invoices, each as a history record, a detail record, its lines
// and the métrés of its lines, written into the Windows database or the DOS files.
#include "exemple/exemple_ecriture.h"

namespace convtol::exemple {

namespace {

// Writes quotes and invoices with one shared routine, the facture flag of each document choosing
// the fields that differ. EcritDocuments opens a set of four tables, passes it to Ecrit for each
// document of one kind, and closes it before opening the set for the other kind. The document code
// is repeated in the history, detail, line and métré records and holds them together.
struct Tables {
    // Members are initialised in the order declared here, so this order is also the order in which
    // the tables are opened.
    std::unique_ptr<Enregistreur> histo, detail, lignes, metres;
    Tables(Edition& e, const char* histo_, const char* detail_, const char* lignes_, const char* metres_)
        : histo(e.Ouvre(histo_)), detail(e.Ouvre(detail_)), lignes(e.Ouvre(lignes_)), metres(e.Ouvre(metres_)) {}
    // Closes in the reverse of the opening order. Call it once, after the last document, because
    // the pointers stay set afterwards.
    void Ferme() {
        for (Enregistreur* t : {metres.get(), lignes.get(), detail.get(), histo.get()}) t->Ferme();
    }
};

void Ecrit(const Societe& s, Edition& e, const Document& d, Tables& t) {
    // The client is a position in the company's list, not a client code: 0 is the first client. It
    // is not checked here, so it must lie within the list.
    const Client& c = s.clients[static_cast<std::size_t>(d.client)];
    Enregistreur& h = *t.histo;
    h.Nouveau();
    h.Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
    h.Date("Date", d.date);
    h.Texte("Client", c.code);
    if (!d.facture) h.Met("Etat", Valeur::Entier(d.etat));
    h.Texte("ModReg", d.modReg);
    h.Met("TotalHTBrut", d.totalBrut);
    // The table has three columns for these items. Five items fill RemMaj1 to RemMaj3 and the
    // other two are left out; a single item leaves RemMaj2 and RemMaj3 unset.
    for (std::size_t k = 0; k < d.postes.size() && k < 3; ++k)
        h.Texte("RemMaj" + std::to_string(k + 1), TextePoste(d.postes[k]));
    h.Met("TotalHTNet1", d.totalNet1);
    h.Met("TotalHTNet2", d.totalNet2);
    h.Met("Actua", d.actua);
    h.Met("TotalTVA", d.totalTva);
    h.Met("TotalTTC", d.totalTtc);
    h.Met("Acompte", d.acompte);
    h.Met("Trans", d.trans);
    if (d.facture) {
        h.Texte("Type", std::string(1, d.typeFac));
        h.Met("RetGar", d.retGar);
        h.Date("RetGarDate", d.retGarDate);
        h.Met("DevOrig", Valeur::EntierLong(static_cast<int>(d.devOrig)));
        h.Met("FacPrec", Valeur::EntierLong(static_cast<int>(d.facPrec)));
        h.Met("FacSuiv", Valeur::EntierLong(static_cast<int>(d.facSuiv)));
    }
    h.Ecrit();

    // A document without detail still gets its history record and its lines.
    if (d.avecDetail) {
        Enregistreur& x = *t.detail;
        x.Nouveau();
        x.Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
        x.Date("Date", d.date);
        // The client's name and address are copied into the detail record; the client code goes
        // there for invoices only.
        if (d.facture) x.Texte("Client", c.code);
        x.Texte("Civilite", c.civilite);
        x.Texte("Nom", c.nom);
        x.Texte("Interlocuteur", c.interlocuteur);
        x.Texte("Adresse", c.adr.adresse);
        x.Texte("SuiteAdr", c.adr.suite);
        x.Texte("CodePostal", c.adr.cp);
        x.Texte("Ville", c.adr.ville);
        x.Texte("Telephone", c.tel);
        x.Texte("DescTrav", d.sujet);
        x.Texte("AdrTrav", d.trav.adresse);
        x.Texte("SuiteAdrTrav", d.trav.suite);
        x.Texte("CPTrav", d.trav.cp);
        x.Texte("VilleTrav", d.trav.ville);
        x.Date("DateTrav", d.dateTrav);
        if (!d.facture) x.Texte("Effectif", d.effectif);
        x.Texte("LettreEntete", d.lettreEntete);
        x.Texte("LettrePied", d.lettrePied);
        // An empty memo leaves the field unset instead of storing an empty text.
        if (!d.memo.empty()) x.Texte("Memo", d.memo);
        if (d.facture) {
            x.Met("Comptant", d.comptant);
            x.Met("Ech1", d.ech1);
            x.Date("Ech1Date", d.ech1Date);
            x.Met("Ech2", d.ech2);
            x.Date("Ech2Date", d.ech2Date);
        }
        x.Ecrit();
    }

    for (const auto& l : d.lignes) {
        t.lignes->Nouveau();
        t.lignes->Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
        t.lignes->Met("NumLig", Valeur::EntierLong(l.numLig));
        // The Edition fills the remaining line fields, so their layout can differ from one output
        // to another while the key stays the same.
        e.MetLigne(*t.lignes, l);
        t.lignes->Ecrit();
        // Zero means that the line has no métré. A line with metre 4 adds one record numbered 4
        // under the document's code.
        if (l.metre == 0) continue;
        t.metres->Nouveau();
        t.metres->Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
        t.metres->Met("Numero", Valeur::Entier(l.metre));
        t.metres->Texte("Lignes", l.metreTexte);
        t.metres->Ecrit();
    }
}

}  // namespace

void EcritDocuments(const Societe& s, Edition& e) {
    {
        Tables t(e, "Historique Devis", "Devis", "DevLig", "Métré Devis");
        for (int i = 0; i < s.n.devis; ++i) Ecrit(s, e, s.Devis(i), t);
        t.Ferme();
    }
    Tables t(e, "Historique Facture", "Facture", "FacLig", "Métré Facture");
    for (int i = 0; i < s.n.factures; ++i) Ecrit(s, e, s.Facture(i), t);
    t.Ferme();
}

}  // namespace convtol::exemple

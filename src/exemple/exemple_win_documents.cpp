// "Tolbrane Windows" sample: quotes and invoices, each as a history record, a detail record, its
// packed line images and the métrés of its lines.
#include "exemple/exemple_ecriture.h"

namespace convtol::exemple {

namespace {

struct Tables {
    Table histo, detail, lignes, metres;
};

void Ecrit(const Societe& s, const Document& d, Tables& t) {
    const Client& c = s.clients[static_cast<std::size_t>(d.client)];
    t.histo.Nouveau();
    t.histo.Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
    t.histo.Date("Date", d.date);
    t.histo.Texte("Client", c.code);
    if (!d.facture) t.histo.Met("Etat", Valeur::Entier(d.etat));
    t.histo.Texte("ModReg", d.modReg);
    t.histo.Met("TotalHTBrut", d.totalBrut);
    for (std::size_t k = 0; k < d.postes.size() && k < 3; ++k)
        t.histo.Texte("RemMaj" + std::to_string(k + 1), TextePoste(d.postes[k]));
    t.histo.Met("TotalHTNet1", d.totalNet1);
    t.histo.Met("TotalHTNet2", d.totalNet2);
    t.histo.Met("Actua", d.actua);
    t.histo.Met("TotalTVA", d.totalTva);
    t.histo.Met("TotalTTC", d.totalTtc);
    t.histo.Met("Acompte", d.acompte);
    t.histo.Met("Trans", d.trans);
    if (d.facture) {
        t.histo.Texte("Type", std::string(1, d.typeFac));
        t.histo.Met("RetGar", d.retGar);
        t.histo.Date("RetGarDate", d.retGarDate);
        t.histo.Met("DevOrig", Valeur::EntierLong(static_cast<int>(d.devOrig)));
        t.histo.Met("FacPrec", Valeur::EntierLong(static_cast<int>(d.facPrec)));
        t.histo.Met("FacSuiv", Valeur::EntierLong(static_cast<int>(d.facSuiv)));
    }
    t.histo.Ecrit();

    if (d.avecDetail) {
        t.detail.Nouveau();
        t.detail.Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
        t.detail.Date("Date", d.date);
        if (d.facture) t.detail.Texte("Client", c.code);
        t.detail.Texte("Civilite", c.civilite);
        t.detail.Texte("Nom", c.nom);
        t.detail.Texte("Interlocuteur", c.interlocuteur);
        t.detail.Texte("Adresse", c.adr.adresse);
        t.detail.Texte("SuiteAdr", c.adr.suite);
        t.detail.Texte("CodePostal", c.adr.cp);
        t.detail.Texte("Ville", c.adr.ville);
        t.detail.Texte("Telephone", c.tel);
        t.detail.Texte("DescTrav", d.sujet);
        t.detail.Texte("AdrTrav", d.trav.adresse);
        t.detail.Texte("SuiteAdrTrav", d.trav.suite);
        t.detail.Texte("CPTrav", d.trav.cp);
        t.detail.Texte("VilleTrav", d.trav.ville);
        t.detail.Date("DateTrav", d.dateTrav);
        if (!d.facture) t.detail.Texte("Effectif", d.effectif);
        t.detail.Texte("LettreEntete", d.lettreEntete);
        t.detail.Texte("LettrePied", d.lettrePied);
        if (!d.memo.empty()) t.detail.Texte("Memo", d.memo);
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
        t.lignes.Nouveau();
        t.lignes.Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
        t.lignes.Met("NumLig", Valeur::EntierLong(l.numLig));
        t.lignes.Texte("Datalig", TexteImage(ImageLigne(l)));
        t.lignes.Ecrit();
        if (l.metre == 0) continue;
        t.metres.Nouveau();
        t.metres.Met("Code", Valeur::EntierLong(static_cast<int>(d.code)));
        t.metres.Met("Numero", Valeur::Entier(l.metre));
        t.metres.Texte("Lignes", l.metreTexte);
        t.metres.Ecrit();
    }
}

}  // namespace

void EcritDocumentsWin(const Societe& s, jet::Database& base, long& n) {
    {
        Tables t{{base, "Historique Devis", n}, {base, "Devis", n}, {base, "DevLig", n}, {base, "Métré Devis", n}};
        for (int i = 0; i < s.n.devis; ++i) Ecrit(s, s.Devis(i), t);
    }
    Tables t{{base, "Historique Facture", n}, {base, "Facture", n}, {base, "FacLig", n}, {base, "Métré Facture", n}};
    for (int i = 0; i < s.n.factures; ++i) Ecrit(s, s.Facture(i), t);
}

}  // namespace convtol::exemple

// The Tolbrane samples' supplier orders and invoices, stock movements, due dates, payments and
// their matching, and the site tracking, written into the Windows database or the DOS files.
#include "exemple/exemple_ecriture.h"

namespace convtol::exemple {

// Writes the purchasing, ledger and site tracking records of a Societe through an Edition, which
// hands out one recorder per named table. Each record starts with Nouveau, is filled by Met, Texte
// and Date, and is stored by Ecrit; Ferme comes after a table's last record. Where a header has
// lines, both tables stay open together and each line repeats the header's key, since that key is
// the only link between them. The functions share nothing but the company and the Edition, and
// they change neither the lists nor the amounts they copy.
void EcritAchats(const Societe& s, Edition& e) {
    {
        const auto te = e.Ouvre("Entete Commande Fournisseur");
        const auto tl = e.Ouvre("Ligne Commande Fournisseur");
        for (const auto& c : s.commandes) {
            te->Nouveau();
            // The piece number is narrowed to int for the long integer field, so it must fit in
            // that range; the order lines below apply the same cast, which keeps the two keys
            // equal.
            te->Met("Piece", Valeur::EntierLong(static_cast<int>(c.piece)));
            te->Date("Date", c.date);
            te->Met("Fourni", Valeur::EntierLong(c.fournisseur));
            te->Texte("Adresse", c.livraison.adresse);
            te->Texte("Suite", c.livraison.suite);
            te->Texte("Codepostal", c.livraison.cp);
            te->Texte("Ville", c.livraison.ville);
            te->Texte("Comment1", c.comment1);
            te->Texte("Comment2", c.comment2);
            te->Met("Ht", c.ht);
            te->Met("Tva", c.tva);
            te->Ecrit();
            // Lines go out straight after their header and carry its piece number. An order with
            // an empty list leaves a header with no lines.
            for (const auto& l : c.lignes) {
                tl->Nouveau();
                tl->Met("Piece", Valeur::EntierLong(static_cast<int>(c.piece)));
                tl->Met("NumLig", Valeur::Entier(l.numLig));
                tl->Texte("Code", l.code);
                tl->Texte("Nom", l.nom);
                tl->Met("Quantite", l.quantite);
                tl->Met("PrixAchat", l.prixAchat);
                tl->Met("CodeTva", Valeur::Entier(l.codeTva));
                tl->Texte("CodeSuivi", l.codeSuivi);
                tl->Ecrit();
            }
        }
        // The line table is closed before its header table, the reverse of the opening order. Both
        // are finished before the invoice tables are opened in the next block.
        tl->Ferme();
        te->Ferme();
    }
    {
        const auto te = e.Ouvre("EntFou");
        const auto tl = e.Ouvre("LigFou");
        for (const auto& f : s.facturesFour) {
            te->Nouveau();
            // An invoice is keyed by supplier and number together, so the same number may occur
            // for two suppliers. Both fields must be repeated on each line.
            te->Met("Code Fournisseur", Valeur::EntierLong(f.fournisseur));
            te->Texte("Numero Facture", f.numero);
            // The type is a single character turned into a one-character text: 'F' would give "F".
            // The result has length one whatever the character is.
            te->Texte("Type", std::string(1, f.type));
            te->Date("Date", f.date);
            te->Date("Date Creation", f.dateCreation);
            te->Met("Total Ht", f.totalHt);
            te->Met("Total TVA", f.totalTva);
            te->Met("Total TTC", f.totalTtc);
            // The cash part has no date of its own, while each of the two instalments has an
            // amount and a due date. The amounts are copied as they stand, so their agreement with
            // the total depends on the data in Societe.
            te->Met("Montant Comptant", f.comptant);
            te->Met("Montant Echeance1", f.ech1);
            te->Date("Date Echeance1", f.dateEch1);
            te->Met("Montant Echeance2", f.ech2);
            te->Date("Date Echeance2", f.dateEch2);
            te->Texte("Code Reglement", f.codeReglement);
            te->Met("Flag Transfert", f.transfert);
            te->Ecrit();
            for (const auto& l : f.lignes) {
                tl->Nouveau();
                tl->Met("Code Fournisseur", Valeur::EntierLong(f.fournisseur));
                tl->Texte("Numero Facture", f.numero);
                tl->Met("Numero Ligne", Valeur::Entier(l.numero));
                tl->Texte("Description", l.description);
                tl->Texte("Compte Comptable", l.compte);
                tl->Met("Montant Ht", l.montantHt);
                // The VAT code is text in this table, whereas the supplier order lines above store
                // it as an integer.
                tl->Texte("Code TVA", l.codeTva);
                tl->Ecrit();
            }
        }
        tl->Ferme();
        te->Ferme();
    }
    const auto t = e.Ouvre("Entree Sortie Stock");
    for (const auto& m : s.mouvements) {
        t->Nouveau();
        t->Texte("Code", m.code);
        t->Texte("Type", m.type);
        t->Date("Date", m.date);
        t->Met("Quantite", m.quantite);
        t->Met("PrixAchat", m.prixAchat);
        t->Met("Fourni", Valeur::EntierLong(m.fournisseur));
        t->Texte("Commentaire", m.commentaire);
        t->Ecrit();
    }
    t->Ferme();
}

// Writes due dates, then payments, then the links that match one to the other. A link holds no
// data of its own except the amount matched; the rest of its fields repeat the keys of the two
// records it joins, so a key changed in one loop must change in the link loop too.
void EcritCompta(const Societe& s, Edition& e) {
    {
        const auto t = e.Ouvre("Echeance");
        // Inside this loop e is the due date and hides the Edition parameter, so the table has to
        // be opened before the loop starts.
        for (const auto& e : s.echeances) {
            t->Nouveau();
            t->Texte("TypeTiers", e.typeTiers);
            // The third party's code is called CodeTiers in this table but Tiers in the payments
            // and links. The names are those of the tables and cannot be made uniform here.
            t->Texte("CodeTiers", e.codeTiers);
            t->Texte("NumeroPiece", e.piece);
            t->Met("Numero", Valeur::Entier(e.numero));
            t->Date("DatePiece", e.datePiece);
            t->Date("DateEcheance", e.dateEcheance);
            t->Texte("Libelle Echeance", e.libelle);
            t->Met("Montant", e.montant);
            t->Met("MontantRegle", e.montantRegle);
            t->Met("Pointe", e.pointe);
            t->Met("RetGar", e.retGar);
            t->Met("Relance", Valeur::Entier(e.relance));
            t->Ecrit();
        }
        t->Ferme();
    }
    {
        const auto t = e.Ouvre("Reglement");
        for (const auto& r : s.reglements) {
            t->Nouveau();
            t->Texte("TypeTiers", r.typeTiers);
            t->Texte("Tiers", r.tiers);
            t->Date("Date", r.date);
            // The order number goes with the third party and the date to tell payments apart; the
            // links quote it as NumeroReglement.
            t->Met("NumeroOrdre", Valeur::Entier(r.numeroOrdre));
            t->Texte("Piece", r.piece);
            t->Texte("Journal", r.journal);
            t->Texte("TypeReglement", r.typeReglement);
            t->Texte("Libelle", r.libelle);
            t->Met("Montant", r.montant);
            t->Met("MontantPointe", r.montantPointe);
            t->Met("EcartReglement", r.ecart);
            t->Texte("Domiciliation", r.domiciliation);
            t->Date("Echeance", r.echeance);
            t->Met("Pointe", r.pointe);
            t->Met("Remise", r.remise);
            t->Texte("Reference", r.reference);
            t->Met("Acompte", r.acompte);
            t->Met("Transfert", r.transfert);
            t->Met("Impaye", r.impaye);
            t->Ecrit();
        }
        t->Ferme();
    }
    const auto t = e.Ouvre("Lien");
    // One due date may appear in several links, and so may one payment, which lets a part payment
    // or a grouped payment be described. TypeTiers, Tiers, NumeroPiece and NumeroEcheance lead to
    // the due date; TypeTiers, Tiers, DateReglement and NumeroReglement lead to the payment.
    for (const auto& l : s.liens) {
        t->Nouveau();
        t->Texte("TypeTiers", l.typeTiers);
        t->Texte("Tiers", l.tiers);
        t->Texte("NumeroPiece", l.piece);
        t->Met("NumeroEcheance", Valeur::Entier(l.numeroEcheance));
        t->Date("DateReglement", l.dateReglement);
        t->Met("NumeroReglement", Valeur::Entier(l.numeroReglement));
        t->Met("Montant Lien", l.montant);
        t->Ecrit();
    }
    t->Ferme();
}

// Writes the sites with their phases, consumptions, deliveries and labour. The five tables are
// opened once and stay open because each site may add records to all of them; the site code,
// repeated in every child record, ties them together.
void EcritSuivi(const Societe& s, Edition& e) {
    const auto te = e.Ouvre("Entete Suivi");
    const auto tt = e.Ouvre("Tranches Suivi");
    const auto tf = e.Ouvre("Ligne Suivi FOU");
    const auto th = e.Ouvre("Histo Ligne Suivi FOU");
    const auto tm = e.Ouvre("Ligne Suivi MO");
    for (const auto& c : s.chantiers) {
        te->Nouveau();
        te->Texte("Code", c.code);
        te->Texte("NomClient", c.nomClient);
        te->Texte("TypeSupport", c.typeSupport);
        // Zero means that the site has no supporting document and gives an empty text rather than
        // "0"; 1024 would give "1024".
        te->Texte("NumSupport", c.support != 0 ? std::to_string(c.support) : "");
        te->Met("Niveau", Valeur::Entier(c.niveau));
        te->Met("FGMO", c.fgmo);
        te->Ecrit();
        for (const auto& x : c.tranches) {
            tt->Nouveau();
            tt->Texte("Code", c.code);
            tt->Met("Tranche", Valeur::Entier(x.tranche));
            tt->Met("SsTranche", Valeur::Entier(x.sousTranche));
            tt->Texte("Nom", x.nom);
            tt->Ecrit();
        }
        // Each consumption keeps the planned and the actual quantity side by side, and names its
        // phase by the same Tranche and SsTranche pair as the phase records.
        for (const auto& x : c.consos) {
            tf->Nouveau();
            tf->Texte("Code", c.code);
            tf->Met("NumLigne", Valeur::Entier(x.numLigne));
            tf->Texte("TypeLigne", x.typeLigne);
            tf->Texte("CodeLigne", x.codeLigne);
            tf->Texte("Nom", x.nom);
            tf->Met("Tranche", Valeur::Entier(x.tranche));
            tf->Met("SsTranche", Valeur::Entier(x.sousTranche));
            tf->Met("QtePrevue", x.qtePrevue);
            tf->Met("QteRealisee", x.qteRealisee);
            tf->Met("FGFO", x.fgfo);
            tf->Ecrit();
        }
        // A delivery has no line number: it is placed by site, article, phase and date.
        for (const auto& x : c.livraisons) {
            th->Nouveau();
            th->Texte("Code", c.code);
            th->Texte("CodeArticle", x.codeArticle);
            th->Met("Tranche", Valeur::Entier(x.tranche));
            th->Met("SsTranche", Valeur::Entier(x.sousTranche));
            th->Date("Date", x.date);
            th->Met("QteLigne", x.qte);
            th->Met("PuLigne", x.pu);
            th->Ecrit();
        }
        for (const auto& x : c.mainOeuvre) {
            tm->Nouveau();
            tm->Texte("Code", c.code);
            tm->Texte("Salarie", x.salarie);
            tm->Date("Date", x.date);
            tm->Met("Rubrique", Valeur::Entier(x.rubrique));
            tm->Met("Quantite", x.quantite);
            tm->Met("PrixUnitaire", x.prixUnitaire);
            // The labour of one record is spread over four numbered column groups: k = 0 fills
            // Repart1, Tranche1 and SsTranche1, and k = 3 fills Repart4, Tranche4 and SsTranche4.
            // All four groups are written even when fewer are in use, so the source arrays need
            // four elements.
            for (int k = 0; k < 4; ++k) {
                std::string i = std::to_string(k + 1);
                tm->Met("Repart" + i, x.repart[k]);
                tm->Met("Tranche" + i, Valeur::Entier(x.tranche[k]));
                tm->Met("SsTranche" + i, Valeur::Entier(x.sousTranche[k]));
            }
            tm->Ecrit();
        }
    }
    // The list runs from the last table opened to the first, so the header table is closed last.
    // It holds plain pointers because the owning pointers cannot be copied into it; ownership
    // stays with the local variables.
    for (Enregistreur* t : {tm.get(), th.get(), tf.get(), tt.get(), te.get()}) t->Ferme();
}

}  // namespace convtol::exemple

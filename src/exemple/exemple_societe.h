// The sample company, independent of any edition: its third parties, catalogue, documents,
// purchases, accounting and sites, drawn from a seed. The writers of exemple_win_*.cpp and
// exemple_vantor_*.cpp store the same company in the "Tolbrane Windows" and "Gorvelle Vantorel"
// layouts.
//
// Small families (third parties, catalogue, …) are drawn once and kept; documents are drawn on
// demand from their own number (Devis(i), Facture(i)), so that a large company is never held in
// memory whole. The first records of each family are the edge cases, the same for every seed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "exemple/exemple_alea.h"

namespace convtol::exemple {

enum class Taille { Petite, Grande };

// How many records of each family.
struct Effectifs {
    int clients, fournisseurs, salaries, articles, ouvrages;
    int devis, factures, lignesMin, lignesMax;
    int commandes, facturesFour, mouvements, chantiers;
    // Documents of the Vantorel sample: the first ones of the Windows sample (half of them in a
    // large company, whose Vantorel sample serves the Vantorel-to-KSO path only).
    int devisVantorel, facturesVantorel;
    static Effectifs Pour(Taille t);
};

struct Adresse {
    std::string adresse, suite, cp, ville, pays;
};

struct Client {
    std::string code, nom, civilite, interlocuteur;
    Adresse adr;
    std::string tel, fax, compte, modReg, info;
    double encours = 0, solde = 0;
    std::string memo;
};

struct Fournisseur {
    int code = 0;  // suppliers are numbered in the Windows edition
    std::string nom, civilite, interlocuteur;
    Adresse adr;
    std::string tel, fax, compte, info, suiteInfo, modReg;
    double ca = 0, solde = 0;
    std::string memo;
};

struct Salarie {
    std::string code, nom;
    Adresse adr;
    std::string tel, info, suiteInfo;
    double coutAchat = 0, coutAbsence = 0, coutIntemp = 0;
    std::string memo;
};

struct Famille {
    std::string code, codeFmt, nom;
};

struct Article {
    std::string code, nom;
    std::string type;  // as the company typed it ("F", "M", "A", and a few odd ones)
    char categorie = 'F';  // 'F', 'M' or 'A': how the documents use it
    std::string unite, famille, motCle;
    double pa = 0, coef = 1, pv = 0;
    std::string tva, compte;
    int fournisseur = 0;  // 0: none
    double qteMini = 0, qteStock = 0, qteCons = 0, pamp = 0;
    double dateMaj = 0;  // 0: none
    std::string biblio, memo;
};

struct Composant {
    std::string code;  // article, ouvrage, or a code of neither (an edge case)
    int ligne = 0;
    double qte = 0;
};

struct Ouvrage {
    std::string code, nom, nomCom, nomTec, unite, famille, motCle;
    double pfgf = 0, pfgm = 0, pbenefice = 0, dateMaj = 0;
    std::string biblio, memo;
    std::vector<Composant> compo;
};

struct ModeReglement {
    std::string code, nom;
    double pComptant = 0, pEch1 = 0, pEch2 = 0;
    int nbJEch1 = 0, nbJFdm1 = 0, nbJEch2 = 0, nbJFdm2 = 0;
    std::string typEch1, typEch2;
};

// A line of a customer document, in the terms of the origin's packed line image.
struct LigneDoc {
    int numLig = 0;
    char type = ' ';  // ' ', 'F', 'M', 'a', 'T', 't', 'O', 'o', 'D', 'd', 's'
    int nivOuv = 0;
    std::string idTranche, code, libelle, drapeaux;  // drapeaux: up to 5 characters ("R", " P", "  N")
    double qte = 0, qteInit = 0;
    double debF = 0, debM = 0, debA = 0;  // costs of the supplies, labour and machinery parts
    double fgF = 0, fgM = 0, ben = 0;     // overhead rates and profit margin, percent
    double prF = 0, prMA = 0;             // cost prices of the supplies and of the other parts
    double pv = 0, pvInit = 0, pvNet = 0;
    char tva = '1';
    std::string compte, unite;
    int metre = 0;        // métré number, 0 for none
    std::string metreTexte;
    int ssTrait = 0;      // subcontractor supplier code, 0 for none
    double temps = 0;
    int longueur = 288;   // bytes of the image stored (shorter images and a huge one are edge cases)
    bool variante = false;
    int nivTr = 0;        // section level after this line (1 in a section, 2 in a sub-section)
    int tranche = 0, sousTranche = 0;  // origin tranche of the line for site tracking
};

struct Poste {
    bool pourcent = false;
    double valeur = 0;
    std::string libelle;
};

struct Document {
    bool facture = false;
    long code = 0;
    double date = 0;
    int client = 0;  // index in Societe::clients
    int etat = 0;
    std::string modReg;
    double actua = 0, acompte = 0;
    bool trans = false;
    std::vector<Poste> postes;
    double totalBrut = 0, totalNet1 = 0, totalNet2 = 0, totalTva = 0, totalTtc = 0;
    double htParCode[6] = {0, 0, 0, 0, 0, 0};   // net amounts per VAT code before the postes
    double tvaParCode[6] = {0, 0, 0, 0, 0, 0};
    bool avecDetail = true;
    std::string sujet;
    Adresse trav;
    double dateTrav = 0;
    std::string effectif, lettreEntete, lettrePied, memo;
    bool calculEuro = false;
    // Invoices only.
    char typeFac = 'F';  // 'F' invoice, 'A' credit note
    double retGar = 0, retGarDate = 0;
    long devOrig = 0, facPrec = 0, facSuiv = 0;
    double comptant = 100, ech1 = 0, ech2 = 0, ech1Date = 0, ech2Date = 0;
    std::vector<LigneDoc> lignes;
};

// A supplier order and its lines.
struct LigneCommande {
    int numLig = 0;
    std::string code, nom, codeSuivi;
    double quantite = 0, prixAchat = 0;
    int codeTva = 1;
};
struct Commande {
    long piece = 0;
    double date = 0;
    int fournisseur = 0;  // supplier code
    Adresse livraison;
    std::string comment1, comment2, codeSuivi;
    double ht = 0, tva = 0;
    std::vector<LigneCommande> lignes;
};

// A supplier invoice and its lines.
struct LigneFactureFour {
    int numero = 0;
    std::string description, compte, codeTva;
    double montantHt = 0;
};
struct FactureFour {
    int fournisseur = 0;
    std::string numero;  // the supplier's own invoice number
    char type = 'F';
    double date = 0, dateCreation = 0;
    double totalHt = 0, totalTva = 0, totalTtc = 0;
    double comptant = 0, ech1 = 0, ech2 = 0, dateEch1 = 0, dateEch2 = 0;
    std::string codeReglement;
    bool transfert = false;
    std::vector<LigneFactureFour> lignes;
};

struct MouvementStock {
    std::string code, type, commentaire;
    double date = 0, quantite = 0, prixAchat = 0;
    int fournisseur = 0;
};

// Due dates, payments and their matching, as the origin names them.
struct Echeance {
    std::string typeTiers, codeTiers, piece;
    int numero = 0;
    double datePiece = 0, dateEcheance = 0;
    std::string libelle;
    double montant = 0, montantRegle = 0;
    bool pointe = false, retGar = false;
    int relance = 0;
};
struct Reglement {
    std::string typeTiers, tiers, piece, journal, typeReglement, libelle, domiciliation, reference;
    double date = 0, echeance = 0;
    int numeroOrdre = 0;
    double montant = 0, montantPointe = 0, ecart = 0, remise = 0;
    bool pointe = false, acompte = false, transfert = false, impaye = false;
};
struct Lien {
    std::string typeTiers, tiers, piece;
    int numeroEcheance = 0, numeroReglement = 0;
    double dateReglement = 0, montant = 0;
};

// A tracked site: one header per support document.
struct TrancheSuivi {
    int tranche = 0, sousTranche = 0;
    std::string nom;
};
struct ConsoSuivi {
    int numLigne = 0;
    std::string typeLigne, codeLigne, nom;
    int tranche = 0, sousTranche = 0;
    double qtePrevue = 0, qteRealisee = 0, fgfo = 0;
};
struct LivraisonSuivi {
    std::string codeArticle;
    int tranche = 0, sousTranche = 0;
    double date = 0, qte = 0, pu = 0;
};
struct MainOeuvreSuivi {
    std::string salarie;
    double date = 0;
    int rubrique = 1;
    double quantite = 0, prixUnitaire = 0;
    double repart[4] = {0, 0, 0, 0};
    int tranche[4] = {0, 0, 0, 0}, sousTranche[4] = {0, 0, 0, 0};
};
struct Chantier {
    std::string code, nomClient;
    int client = 0;
    std::string typeSupport;  // "D", "F", or another letter (an edge case)
    long support = 0;         // 0: no support number
    int niveau = 0;
    double fgmo = 0;
    std::vector<TrancheSuivi> tranches;
    std::vector<ConsoSuivi> consos;
    std::vector<LivraisonSuivi> livraisons;
    std::vector<MainOeuvreSuivi> mainOeuvre;
};

class Societe {
public:
    Societe(Taille taille, std::uint64_t graine);

    Taille taille;
    std::uint64_t graine;
    Effectifs n;

    // Company details.
    std::string raisonSociale;
    Adresse adresse;
    std::string tel, fax, siret, ape;
    double fgF = 10, fgMO = 25, ben = 15, nhj = 7.8;

    std::vector<Client> clients;
    std::vector<Fournisseur> fournisseurs;
    std::vector<Salarie> salaries;
    std::vector<Famille> famillesArticle, famillesOuvrage;
    std::vector<Article> articles;
    std::vector<Ouvrage> ouvrages;
    std::vector<ModeReglement> modesReglement;
    std::vector<Commande> commandes;
    std::vector<FactureFour> facturesFour;
    std::vector<MouvementStock> mouvements;
    std::vector<Echeance> echeances;
    std::vector<Reglement> reglements;
    std::vector<Lien> liens;
    std::vector<Chantier> chantiers;

    // Documents, drawn from their number (0 to n.devis − 1, 0 to n.factures − 1).
    Document Devis(int i) const;
    Document Facture(int i) const;
    long CodeDevis(int i) const { return 100001 + i; }
    long CodeFacture(int i) const { return 200001 + i; }

    const Article* TrouveArticle(const std::string& code) const;
    const Ouvrage* TrouveOuvrage(const std::string& code) const;

private:
    void Tiers();
    void Catalogue();
    void Achats();
    void Compta();
    void Chantiers();
    Document Lignes(Document d, Alea a, double avancement) const;
    std::unordered_map<std::string, std::size_t> indexArticles_, indexOuvrages_;
    void Totaux(Document& d) const;
};

// The VAT rates of the company, code 0 to 5.
double TauxTva(int code);
// The text of a poste as the origin history keeps it: the number in characters 1 to 14 ("%" first
// for a percentage), the label from character 15.
std::string TextePoste(const Poste& p);

}  // namespace convtol::exemple
